/*
 * Runs the colour dialog either as the platform's own or as a skinned form. For the skinned one,
 * Execute copies palettes, options and the current colour into a form made for that call, shows it
 * modally, and copies the results back before the form is freed. The properties published here
 * store only what differs from their defaults.
 */
#include "skin/controls/dialogs/SkColorDialog.h"

#include "skin/controls/buttons/SkBitBtn.h"
#include "skin/controls/dialogs/SkColorDialogForm.h"
#include "skin/controls/panels/SkColorsPanel.h"
#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/manager/SkinManager.h"

#include "ui/controls/Shape.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/StringList.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Application.h"

namespace {

// The option names the platform dialog stores.
const TEnumInfo& SkColorDialogOptionInfo() {
    return *TColorDialog::StaticClass().FindProperty("Options")->EnumType;
}

}  // namespace

// Options again: this dialog opens full by default, so only a set without
// cdFullOpen is worth storing.
const TClassInfo& TSkColorDialog::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkColorDialog>("TSkColorDialog", TColorDialog::StaticClass())
            .Set("Options", SkColorDialogOptionInfo(), &TSkColorDialog::Options, &TSkColorDialog::Options,
                 TColorDialogOptions{TColorDialogOption::cdFullOpen}.Mask())
            .Object("CustomColors", &TStrings::StaticClass, &TSkColorDialog::CustomColors, nullptr)
            .Object("MainColors", &TStrings::StaticClass, &TSkColorDialog::MainColors, &TSkColorDialog::SetMainColors)
            .Boolean("StandardDlg", &TSkColorDialog::StandardDlg, &TSkColorDialog::StandardDlg, false)
            .Build();
    return info;
}

TSkColorDialog::TSkColorDialog(TComponent* owner)
    : TColorDialog(owner), mainColors_(std::make_unique<TStringList>()) {
    // Must match the default given for Options in StaticClass: a set equal to that default is not
    // stored, so on loading it comes from here.
    Options = {TColorDialogOption::cdFullOpen};
}

TSkColorDialog::~TSkColorDialog() = default;

// Copies the lines, so the caller keeps its list; null leaves the palette empty, and Execute then
// keeps the form's own main colours.
void TSkColorDialog::SetMainColors(const TStrings* value) {
    mainColors_->Clear();
    if (value) mainColors_->AddStrings(*value);
}

bool TSkColorDialog::Execute() {
    if (StandardDlg || !DefaultSkinManager) return TColorDialog::Execute();
    auto window = std::make_unique<TSkColorDialogForm>(Application);
    window->SetTexts();
    window->ColorDialog = this;
    if (CustomColors()->Count() > 0) {
        window->AddPal->Colors()->Assign(CustomColors());
        window->AddPal->UpdateColors();
    }
    if (mainColors_->Count() > 0) {
        window->MainPal->Colors()->Assign(mainColors_.get());
        window->MainPal->UpdateColors();
    }
    window->SetBorderStyle(TFormBorderStyle::bsSingle);
    const bool mayWiden = !Options.Contains(TColorDialogOption::cdFullOpen);
    // With cdFullOpen the form opens at 545 and this button is disabled. Without it the form opens
    // at 235, and the button works unless cdPreventFullOpen is set.
    window->skBitBtn4->SetEnabled(mayWiden && !Options.Contains(TColorDialogOption::cdPreventFullOpen));
    window->SetWidth(mayWiden ? kNarrowWidth : kFullWidth);
    window->skBitBtn5->SetVisible(Options.Contains(TColorDialogOption::cdShowHelp));
    window->skSkinProvider1->PrepareForm();
    window->SelectedPanel->Brush()->SetColor(Color);
    const TModalResult result = window->ShowModal();
    // The custom colours are kept even when the dialog is cancelled; Color changes only on mrOk.
    CustomColors()->Assign(window->AddPal->Colors());
    DoClose();
    if (result == mrOk) Color = window->SelectedPanel->Brush()->Color();
    return result == mrOk;
}
