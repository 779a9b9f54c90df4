#include "report/objects/Report.h"

#include "report/engine/CustomEngine.h"
#include "report/engine/CustomPreview.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/forms/ProgressForm.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include <utility>

namespace {

TrpReport::PreviewFormMaker& PreviewFormMakerSlot() {
    static TrpReport::PreviewFormMaker maker;
    return maker;
}

}  // namespace

void TrpReport::SetDefaultPreviewFormMaker(PreviewFormMaker maker) { PreviewFormMakerSlot() = std::move(maker); }

void TrpReport::SetPreview(TrpCustomPreview* value) {
    if (value == preview_) {
        if (preview_) preview_->SetReport(this, previewPages_.get());
        return;
    }
    // A control shows one report's pages: another report holding it lets go.
    if (value && value->PreviewOf()) value->PreviewOf()->SetPreview(nullptr);
    // A control let go of keeps no pointer to this report.
    if (preview_) {
        preview_->SetPreviewOf(nullptr);
        preview_->SetReport(nullptr, nullptr);
        previewForm_ = nullptr;
    }
    preview_ = value;
    if (!preview_) return;
    preview_->SetPreviewOf(this);
    preview_->SetReport(this, previewPages_.get());
}

void TrpReport::ShowPreparedPages() {
    previewForm_ = nullptr;
    if (preview_) {
        preview_->SetReport(this, previewPages_.get());
        return;
    }
    const PreviewFormMaker& make = PreviewFormMakerSlot();
    TrpCustomPreviewForm* window = make ? make() : nullptr;
    if (!window) return;
    window->ShowPages(this, previewPages_.get());
    preview_ = &window->PreviewControl();
    preview_->SetPreviewOf(this);
    FireEvent(OnPreview, this);
    TCustomForm& form = window->Form();
    if (previewOptions_.Maximized) form.SetPosition(TPosition::poDesigned);
    const bool freeOnClose = !previewOptions_.Modal;
    // The report is reached through the control: one freed or let go has none.
    form.OnClose = [window, freeOnClose](TObject*, TCloseAction& action) {
        if (freeOnClose) action = TCloseAction::caFree;
        if (TrpReport* report = window->PreviewControl().PreviewOf()) FireEvent(report->OnClosePreview, &window->Form());
    };
    if (previewOptions_.Modal) {
        // The report's window while shown: it takes the status texts, and a
        // failed preparation ends its loop.
        previewForm_ = window;
        previewFormModal_ = true;
        // Freeing the window destroys its control, which detaches itself.
        ScopeExit free([&] {
            previewForm_ = nullptr;
            previewFormModal_ = false;
            delete &form;
        });
        form.ShowModal();
        return;
    }
    if (!previewOptions_.MDIChild) window->SetAppWindow(true);
    form.Show();
    previewForm_ = window;
}

void TrpReport::ClosePreview(bool tellHost) {
    TrpCustomPreviewForm* window = std::exchange(previewForm_, nullptr);
    if (window && previewFormModal_ && tellHost) {
        // Its loop ends; the window's close tells the host and ShowPreparedPages frees it.
        window->Form().Close();
        return;
    }
    if (window) {
        TrpCustomPreview& control = window->PreviewControl();
        // The window's close tells the host through this report, unless the
        // report is being freed.
        if (!tellHost) control.SetPreviewOf(nullptr);
        // Freed later by the application; then it no longer knows this report.
        window->Form().Close();
        if (preview_ == &control) preview_ = nullptr;
        control.SetPreviewOf(nullptr);
        control.SetReport(nullptr, nullptr);
    }
    SetPreview(nullptr);
}

void TrpReport::ShowProgressText(const std::string& value, bool isHint) {
    if (engineOptions_.ThreadSafeMode) return;
    if (oldStyleProgress_ && showProgress_ && progressForm_ && engine_ && engine_->Running())
        progressForm_->SetMessage(value);
    if (previewForm_) previewForm_->SetStatusText(value, isHint);
    Application->ProcessMessages();
}
