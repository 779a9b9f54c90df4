#pragma once
// An export of prepared pages: the store hands a filter each page and the
// objects on it (TrpPreviewPages::ExportTo); the filter writes them in its
// own form.

#include <string>

class TrpComponent;
class TrpReport;
class TrpReportPage;

class TrpExportFilter {
public:
    virtual ~TrpExportFilter() = default;

    // The report being exported, set by the store.
    TrpReport* Report = nullptr;
    // Ask the user first (Execute); a cancelled dialog stops the export.
    bool ShowDialog = false;
    // Only the page the preview shows.
    bool CurrentPage = false;
    // "1,3,5-7"; empty for every page.
    std::string PageNumbers;
    bool ShowProgress = true;
    // Page headers only on the first page, page footers only on the last.
    bool SuppressPageHeadersFooters = false;

    // What the preview's export menu calls the filter.
    virtual std::string Description() const { return {}; }
    // The filter's dialog; true for OK.
    virtual bool Execute() { return true; }
    // False refuses the export before any page.
    virtual bool Start() = 0;
    virtual void StartPage(TrpReportPage& page, int index) = 0;
    // An object of the page, positioned relative to the page's printable area.
    virtual void ExportObject(TrpComponent& object) = 0;
    virtual void FinishPage(TrpReportPage& page, int index) = 0;
    virtual void Finish() = 0;
};
