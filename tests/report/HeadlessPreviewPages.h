#pragma once
// The prepared-page store with no preview window behind it: what only the
// preview asks of a store does nothing here.

#include "report/prepared/PreviewPages.h"

class THeadlessPreviewPages : public TrpPreviewPages {
public:
    using TrpPreviewPages::TrpPreviewPages;
    TCursor HandlePointer(const TrpPointerInput&) override { return crDefault; }
    void AppendReport(TrpReport*) override {}
    bool Print() override { return false; }
    bool ExportTo(TrpExportFilter*) override { return false; }
    void CachePicture(TrpView*) override {}
};
