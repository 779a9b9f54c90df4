/*
 * Builds a small modal prompt: a padlock picture, a masked edit and two buttons. The constructor
 * does all the work, and the form has no handlers; the buttons' modal results end it, and the
 * typed text stays in PasswordE for the code that showed it.
 */
#include "report/forms/PasswordForm.h"

#include "report/resources/Resources.h"

#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/graphics/Canvas.h"

#include <string>

namespace {

constexpr int PasswordFormWidth = 252, PasswordFormHeight = 92;
constexpr int PasswordPictureSize = 32;
constexpr int TextLeft = 52;
constexpr int PasswordButtonWidth = 75, PasswordButtonHeight = 25;

// A language file may name the texts; the built-in table has neither.
std::string TextOr(const char* id, const char* own) {
    // A text equal to its id counts as not found: if "5000" comes back as "5000", the caption
    // becomes "Password".
    std::string text = rpResourceManager().Get(id);
    return text == id ? own : text;
}

// A padlock.
void DrawLock(TCanvas& canvas) {
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect({0, 0, PasswordPictureSize, PasswordPictureSize});
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetWidth(3);
    // The shackle is an unfilled ring from 3 to 21. The body is drawn after it and covers
    // everything from 13 down, leaving just the arch in view.
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Ellipse(9, 3, 23, 21);
    canvas.Pen()->SetWidth(1);
    // The brush must be solid again, or the ring's lower half would show through the body.
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(clOlive);
    canvas.Rectangle(5, 13, 27, 30);
    canvas.Brush()->SetColor(clBlack);
    canvas.FillRect({15, 18, 17, 25});
}

}  // namespace

const TClassInfo& TrpPasswordForm::StaticClass() {
    // Built on the first call, which also fetches the base's info, so the order in which static
    // objects start up doesn't matter.
    static const TClassInfo info = TPublished<TrpPasswordForm>("TrpPasswordForm", TForm::StaticClass()).Build();
    return info;
}

TrpPasswordForm::TrpPasswordForm(TComponent* owner) : TForm(owner) {
    SetName("rpPasswordForm");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(PasswordFormWidth, PasswordFormHeight);

    Image1 = PlaceControl<TImage>(this, "Image1", 10, 10, PasswordPictureSize, PasswordPictureSize);
    DrawLock(*Image1->Canvas());
    PasswordL = PlaceControl<TLabel>(this, "PasswordL", TextLeft, 10);
    PasswordE = PlaceControl<TEdit>(this, "PasswordE", TextLeft, 28, PasswordFormWidth - TextLeft - 10);
    PasswordE->SetPasswordChar(U'*');
    OkB = PlaceControl<TButton>(this, "OkB", PasswordFormWidth - 2 * PasswordButtonWidth - 16, PasswordFormHeight - PasswordButtonHeight - 8,
                                PasswordButtonWidth, PasswordButtonHeight);
    OkB->SetDefault(true);
    // Enter and Escape work through the Default and Cancel flags and end in the same results as
    // clicks.
    OkB->ModalResult = mrOk;
    CancelB = PlaceControl<TButton>(this, "CancelB", PasswordFormWidth - PasswordButtonWidth - 8, PasswordFormHeight - PasswordButtonHeight - 8,
                                    PasswordButtonWidth, PasswordButtonHeight);
    CancelB->Cancel = true;
    CancelB->ModalResult = mrCancel;

    SetCaption(TextOr("5000", "Password"));
    PasswordL->SetCaption(TextOr("5001", "Enter the password:"));
    OkB->SetCaption(rpTextById(1));
    CancelB->SetCaption(rpTextById(2));
}
