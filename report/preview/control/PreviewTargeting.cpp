#include "report/preview/control/Preview.h"

#include "report/engine/CustomPreview.h"
#include "report/objects/Report.h"
#include "report/prepared/PreviewPages.h"
#include "report/preview/workspace/PreviewWorkspace.h"

void TrpPreview::TargetStore(bool on) {
    auto* store = dynamic_cast<TrpPreviewPages*>(pages_);
    if (!store) return;
    if (on) store->Preview = this;
    else if (store->Preview == this) store->Preview = nullptr;
}

void TrpPreview::SetStatusText(int index, const std::string& text) {
    // Straight into the window: the pointer is being answered, and a
    // message let in now could free the page under it.
    if (!report_ || report_->EngineOptions().ThreadSafeMode || !report_->PreviewForm()) return;
    report_->PreviewForm()->PutStatusText(text, index == kHintStatusText);
}

void TrpPreview::ShowObjectHint(const std::string& text) {
    pageArea_->SetHint(text);
    pageArea_->SetShowHint(true);
}

void TrpPreview::HideObjectHint() { pageArea_->SetShowHint(false); }

void TrpPreview::ShowPage(int pageNo, int top) {
    // The page becomes the current one even when every page is in view.
    SetPageNo(pageNo);
    GoToPosition(pageNo, top);
}

void TrpPreview::RepaintPages() {
    pageArea_->Invalidate();
    thumbnailStrip_->Invalidate();
}
