#pragma once
// The prepared-page store with no preview window behind it: what only the
// preview asks of a store does nothing here; an export only notes its
// filter and the page marked current.

#include "report/prepared/PreviewPages.h"

#include <vector>

class THeadlessPreviewPages : public TrpPreviewPages {
public:
    using TrpPreviewPages::TrpPreviewPages;
    // Nothing under the pointer changes the cursor it starts from, unless the
    // store answers the pointer as the library's own does.
    TCursor HandlePointer(const TrpPointerInput& pointer) override {
        return AnswersPointer ? TrpPreviewPages::HandlePointer(pointer) : pointer.Cursor;
    }
    bool AnswersPointer = false;
    void AppendReport(TrpReport*) override {}
    bool Print() override { return false; }
    bool ExportTo(TrpExportFilter* filter) override {
        Exported.push_back({filter, CurrentPage()});
        return false;
    }
    struct Export {
        TrpExportFilter* Filter;
        int CurrentPage;
    };
    std::vector<Export> Exported;
    void CachePicture(TrpView*) override {}
};
