#include "report/forms/PasswordForm.h"

#include "report/resources/Resources.h"

#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/graphics/Canvas.h"

#include <string>

namespace {

constexpr int FormWidth = 252, FormHeight = 92;
constexpr int PictureSize = 32;
constexpr int TextLeft = 52;
constexpr int ButtonWidth = 75, ButtonHeight = 25;

// A language file may name the texts; the built-in table has neither.
std::string TextOr(const char* id, const char* own) {
    std::string text = rpResourceManager().Get(id);
    return text == id ? own : text;
}

// A padlock.
void DrawLock(TCanvas& canvas) {
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect({0, 0, PictureSize, PictureSize});
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetWidth(3);
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Ellipse(9, 3, 23, 21);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(clOlive);
    canvas.Rectangle(5, 13, 27, 30);
    canvas.Brush()->SetColor(clBlack);
    canvas.FillRect({15, 18, 17, 25});
}

}  // namespace

const TClassInfo& TrpPasswordForm::StaticClass() {
    static const TClassInfo info = TPublished<TrpPasswordForm>("TrpPasswordForm", TForm::StaticClass()).Build();
    return info;
}

TrpPasswordForm::TrpPasswordForm(TComponent* owner) : TForm(owner) {
    SetName("rpPasswordForm");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(FormWidth, FormHeight);

    Image1 = PlaceControl<TImage>(this, "Image1", 10, 10, PictureSize, PictureSize);
    DrawLock(*Image1->Canvas());
    PasswordL = PlaceControl<TLabel>(this, "PasswordL", TextLeft, 10);
    PasswordE = PlaceControl<TEdit>(this, "PasswordE", TextLeft, 28, FormWidth - TextLeft - 10);
    PasswordE->SetPasswordChar(U'*');
    OkB = PlaceControl<TButton>(this, "OkB", FormWidth - 2 * ButtonWidth - 16, FormHeight - ButtonHeight - 8,
                                ButtonWidth, ButtonHeight);
    OkB->SetDefault(true);
    OkB->ModalResult = mrOk;
    CancelB = PlaceControl<TButton>(this, "CancelB", FormWidth - ButtonWidth - 8, FormHeight - ButtonHeight - 8,
                                    ButtonWidth, ButtonHeight);
    CancelB->Cancel = true;
    CancelB->ModalResult = mrCancel;

    SetCaption(TextOr("5000", "Password"));
    PasswordL->SetCaption(TextOr("5001", "Enter the password:"));
    OkB->SetCaption(rpTextById(1));
    CancelB->SetCaption(rpTextById(2));
}
