/*
 * Holds a report page's dialog window open through a close handler that refuses by default, and
 * adds a move notice and key claims to the base form's message handling.
 */
#include "report/forms/DialogForm.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Messages.h"

#include "platform/window/WindowMessages.h"

namespace {

constexpr int FormWidth = 115, FormHeight = 59;

}  // namespace

const TClassInfo& TrpDialogForm::StaticClass() {
    static const TClassInfo info = TPublished<TrpDialogForm>("TrpDialogForm", TForm::StaticClass()).Build();
    return info;
}

TrpDialogForm::TrpDialogForm(TComponent* owner) : TForm(nullptr) {
    threadSafe_ = owner && owner->Tag() == ThreadSafeOwnerTag;
    SetCaption(" ");
    SetClientSize(FormWidth, FormHeight);
    KeyPreview = true;
    OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
}

void TrpDialogForm::WndProc(TMessage& message) {
    // The base goes first, so the key flags below are added to the Result it leaves.
    TForm::WndProc(message);
    if (message.Msg == platform::WM_EXITSIZEMOVE) FireEvent(OnModify, this);
    if (message.Msg == platform::WM_GETDLGCODE) message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB;
}
