#pragma once
// The dialogs built in code put each of their controls in place the same
// way: made, named, parented and sized (a width or height of 0 keeps the
// control's own).

#include "ui/dialogs/StandardDialogForm.h"
#include "ui/forms/Form.h"

#include <memory>
#include <string>

template <class T>
T* PlaceControl(TWinControl* parent, TComponent* owner, const std::string& name, int left, int top, int width = 0,
                int height = 0) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width ? width : c->Width(), height ? height : c->Height());
    return c;
}

// Straight on a form that also owns it.
template <class T>
T* PlaceControl(TForm* form, const std::string& name, int left, int top, int width = 0, int height = 0) {
    return PlaceControl<T>(form, form, name, left, top, width, height);
}

// The window of a dialog built in code: a standard dialog with a fixed
// dialog border and only the system menu, centred on the screen, in the
// face colour.
inline std::unique_ptr<TForm> MakeDialogForm(const std::string& caption, int clientWidth, int clientHeight) {
    std::unique_ptr<TForm> form = std::make_unique<TStandardDialogForm>(nullptr);
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    form->SetBorderIcons({TBorderIcon::biSystemMenu});
    form->SetPosition(TPosition::poScreenCenter);
    form->SetCaption(caption);
    form->SetColor(clBtnFace);
    form->SetClientSize(clientWidth, clientHeight);
    return form;
}
