/*
 * Builds a small fixed dialog with two lines of text and one button, and hands out its single
 * instance. WarningForm passes the global Form17 to the application, which makes the window on
 * first use; callers place and show it themselves.
 */
#include "settings/dialogs/WarningForm.h"

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/labels/SkLabel.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Application.h"

TForm17* Form17 = nullptr;

namespace {

constexpr int kWarningClientWidth = 349;
constexpr int kWarningClientHeight = 122;
constexpr int kTextHeight = 13;

}  // namespace

TForm17& WarningForm() { return Application->FormOnFirstUse(Form17); }

const TClassInfo& TForm17::StaticClass() {
    static const TClassInfo info = TPublished<TForm17>("TForm17", TForm::StaticClass()).Build();
    return info;
}

TForm17::TForm17(TComponent* owner) : TForm(owner) {
    SetName("Form17");
    SetCaption("Warning");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    // Holds only until a caller sets another position, as the file chooser does before showing the
    // window.
    SetPosition(TPosition::poDesktopCenter);
    SetClientSize(kWarningClientWidth, kWarningClientHeight);
    Label1 = new TSkLabel(this);
    Label1->SetParent(this);
    Label1->SetCaption("Внимание!");
    Label1->Font()->SetHeight(kTextHeight);
    Label1->SetBounds(16, 12, 317, 18);
    Label2 = new TSkLabel(this);
    Label2->SetParent(this);
    Label2->SetCaption("Будет создан файл с настройками по умолчанию.");
    Label2->Font()->SetHeight(kTextHeight);
    Label2->SetBounds(16, 40, 317, 18);
    Button1 = new TSkButton(this);
    Button1->SetParent(this);
    Button1->SetCaption("OK");
    // The default button answers to Enter.
    Button1->SetDefault(true);
    // 349 / 2 - 40 is 134, so the button spans 134 to 214, around the middle of the window.
    Button1->SetBounds(kWarningClientWidth / 2 - 40, 80, 80, 28);
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
}

void TForm17::Button1Click(TObject*) { Close(); }
