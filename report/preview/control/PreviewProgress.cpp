#include "report/engine/CustomPreviewPages.h"
#include "report/objects/Report.h"
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "ui/forms/Application.h"

#include "platform/system/Clock.h"

namespace {

// Pages laid out while they are made; later ones wait for the end.
constexpr int LivePages = 50;

}  // namespace

void TrpPreview::ProgressStart() {
    if (refreshing_) return;
    Clear();
    // A fresh run shows every group as the template says; only a refresh
    // keeps the groups the user opened or closed.
    if (report_) report_->DrillState().Clear();
    running_ = true;
    FireEvent(OnStateChanged);
}

void TrpPreview::ProgressStep(int pageIndex, bool finalPass) {
    if (refreshing_) {
        FirePageChanged();
        return;
    }
    if (finalPass && pageIndex < LivePages && pages_) {
        TrpPageSize size = pages_->PageSizeAt(pageIndex);
        pageArea_->AddPage(size.Width, size.Height);
        pageArea_->LayOut();
    }
    if (pageIndex == 0) {
        SetPageNo(1);
        if (finalPass) RelayoutPages();
        refreshInterval_ = platform::GetTickCount64();
        FireEvent(OnStateChanged);
    } else if (pageIndex == 1) {
        std::uint64_t elapsed = platform::GetTickCount64() - refreshInterval_;
        refreshInterval_ = elapsed < 5 ? 50 : elapsed < 10 ? 20 : 5;
        SetPageNo(1);
        if (finalPass) RelayoutPages();
    } else if (refreshInterval_ > 0 && static_cast<std::uint64_t>(pageIndex) % refreshInterval_ == 0) {
        FirePageChanged();
        if (finalPass) pageArea_->SetVirtualSize();
    }
    Application->ProcessMessages();
}

void TrpPreview::ProgressStop() {
    if (refreshing_) return;
    running_ = false;
    FirePageChanged();
    pageArea_->SetVirtualSize();
    thumbnailStrip_->SetVirtualSize();
    RelayoutPages();
    RebuildOutline();
    FireEvent(OnStateChanged);
}
