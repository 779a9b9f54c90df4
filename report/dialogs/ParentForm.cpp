/*
 * Maintains one hidden form, made on demand, as a parent for controls that have no other window.
 * The form also creates and destroys control handles on request by message.
 */
#include "report/dialogs/ParentForm.h"

#include "platform/window/WindowTree.h"
#include "ui/core/PublishedProperties.h"

namespace {

// Freed only by the library's end: at process exit the window system may
// already be gone.
TParentForm*& HiddenParentFormSlot() {
    static TParentForm* form = nullptr;
    return form;
}

}  // namespace

const TClassInfo& TParentForm::StaticClass() {
    static const TClassInfo info = TPublished<TParentForm>("TParentForm", TForm::StaticClass()).Build();
    return info;
}

void TParentForm::WndProc(TMessage& message) {
    // Only the two handle messages carry a control here. For others WParam means something else,
    // so the pointer must not be used.
    auto* control = reinterpret_cast<TWinControl*>(message.WParam);
    switch (message.Msg) {
        case kMakeControlHandle:
            if (control) control->HandleNeeded();
            return;
        case kDestroyControlHandle:
            // Windows lets only the creating thread destroy a window, and a sent message runs in
            // the thread of the receiving window.
            if (control && control->HandleAllocated()) platform::DestroyWindow(control->Handle());
            return;
        default:
            TForm::WndProc(message);
    }
}

TParentForm& HiddenParentForm() {
    TParentForm*& form = HiddenParentFormSlot();
    if (!form) form = new TParentForm(nullptr);
    return *form;
}

void ReleaseParentedControls() {
    // Checks the slot directly, since HiddenParentForm() would create a form just to empty it.
    if (!HiddenParentFormSlot()) return;
    TParentForm& form = *HiddenParentFormSlot();
    while (form.ControlCount() > 0) form.Controls(0)->SetParent(nullptr);
}

void FreeHiddenParentForm() {
    ReleaseParentedControls();
    delete HiddenParentFormSlot();
    // Clearing the slot lets a later HiddenParentForm() make a new form.
    HiddenParentFormSlot() = nullptr;
}
