#pragma once
// What a report designer offers the preview: editing a copy of a prepared
// page and showing the template's pages. The program has no designer, so
// none is set and the preview's edit and show-template commands change
// nothing; one set here is used by every preview.

#include <functional>
#include <vector>

class TrpReport;
class TrpReportPage;

struct TrpPreviewDesigner {
    // Edits the one page of `report`; true when it changed it.
    std::function<bool(TrpReport& report)> EditPreparedPage;
    // Shows the template's pages (modally); they stay the store's.
    std::function<void(const std::vector<TrpReportPage*>& pages)> OpenDesigner;
};

TrpPreviewDesigner& rpPreviewDesigner();
