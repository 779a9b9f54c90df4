/*
 * Offers two ways into the single-stage settings window: make a new file, after a warning, or open
 * one. Both handlers hide the chooser first, hand the work to Form14 and close the chooser at the
 * end.
 */
#include "settings/dialogs/FileChooserForm.h"

#include "settings/dialogs/WarningForm.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/controls/buttons/SkButton.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Application.h"

TForm16* Form16 = nullptr;

namespace {

constexpr int kClientWidth = 284;
constexpr int kClientHeight = 138;
// The warning stands this far into the single-stage window.
constexpr int kWarningDx = 110;
constexpr int kWarningDy = 150;

}  // namespace

// Built on the first call, so the base class information is ready whatever order the program's
// globals are initialized in.
const TClassInfo& TForm16::StaticClass() {
    static const TClassInfo info = TPublished<TForm16>("TForm16", TForm::StaticClass()).Build();
    return info;
}

TForm16::TForm16(TComponent* owner) : TForm(owner) {
    SetName("Form16");
    SetCaption("");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetClientSize(kClientWidth, kClientHeight);
    const auto add = [this](int top, const std::string& caption, TNotifyEvent onClick) {
        auto* button = new TSkButton(this);
        button->SetParent(this);
        button->SetCaption(caption);
        button->Font()->SetStyle({TFontStyle::fsBold});
        // Each button is 284 - 32 = 252 wide, which leaves 16 on either side.
        button->SetBounds(16, top, kClientWidth - 32, 40);
        button->OnClick = std::move(onClick);
        return button;
    };
    Button1 = add(16, "Создать новый файл настроек", [this](TObject* s) { Button1Click(s); });
    Button2 = add(76, "Открыть файл настроек", [this](TObject* s) { Button2Click(s); });
}

void TForm16::Button1Click(TObject*) {
    TForm17& warning = WarningForm();
    TForm14& settings = Application->FormOnFirstUse(Form14);
    // The warning's constructor asks for the desktop centre; poDesigned has to replace that for
    // the bounds set next to hold. With the settings window at 200, 100 the warning opens at 310,
    // 250.
    warning.SetPosition(TPosition::poDesigned);
    warning.SetBounds(settings.Left() + kWarningDx, settings.Top() + kWarningDy, warning.Width(), warning.Height());
    Hide();
    warning.ShowModal();
    // Form14 is read again below, because the settings reference would dangle if that window was
    // destroyed meanwhile.
    Application->ProcessMessages();
    // The window may have gone while the warning was up.
    if (Form14) Form14->NewEasySettingsFile();
    Close();
}

void TForm16::Button2Click(TObject*) {
    Hide();
    Application->ProcessMessages();
    Application->FormOnFirstUse(Form14).OpenEasySettingsFile();
    Close();
}
