/*
 * Provides the dialog page's window, with a small starting size and its own handling of two window
 * messages. Other messages go to TForm unchanged.
 */
#include "report/dialogs/DialogForm.h"

#include "platform/window/WindowMessages.h"
#include "ui/core/PublishedProperties.h"

namespace {

constexpr int kInitialWidth = 115;
constexpr int kInitialHeight = 59;

}  // namespace

const TClassInfo& TrpDialogForm::StaticClass() {
    static const TClassInfo info = TPublished<TrpDialogForm>("TrpDialogForm", TForm::StaticClass()).Build();
    return info;
}

TrpDialogForm::TrpDialogForm(TComponent* owner)
    : TForm(nullptr), threadSafe_(owner && owner->Tag() == kThreadSafeTag) {
    SetCaption(" ");
    SetBounds(Left(), Top(), kInitialWidth, kInitialHeight);
    KeyPreview = true;
    // Refuses every close until another handler is assigned to OnCloseQuery.
    OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
}

void TrpDialogForm::WndProc(TMessage& message) {
    switch (message.Msg) {
        case platform::WM_GETDLGCODE:
            // Claims these keys so that dialog navigation does not consume them; TForm is not
            // asked.
            message.Result = DLGC_WANTARROWS | DLGC_WANTTAB;
            return;
        case platform::WM_EXITSIZEMOVE:
            // TForm handles the message before OnModify runs. Windows sends it once when a drag
            // ends, so listeners are not called for each step.
            TForm::WndProc(message);
            FireEvent(OnModify, this);
            return;
        default:
            TForm::WndProc(message);
    }
}
