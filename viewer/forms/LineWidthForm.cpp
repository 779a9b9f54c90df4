/*
 * Builds the line-width dialog and carries its choices to the settings file and the chart. The
 * constructor makes three alike groups in a loop, each with a spin edit limited to 1 to 3, and
 * stores each edit in its member. OK settles the typed values, writes them through
 * WriteLineWidthSettings, has the main window apply the widths and closes the dialog.
 */
#include "viewer/forms/LineWidthForm.h"

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/labels/SkLabel.h"
#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/PlaceControl.h"
#include "viewer/mainform/MainForm.h"
#include "viewer/settings/DisplaySettings.h"

TForm9* Form9 = nullptr;

namespace {

constexpr int kThinnest = 1, kThickest = 3;

}  // namespace

const TClassInfo& TForm9::StaticClass() {
    static const TClassInfo info = TPublished<TForm9>("TForm9", TForm::StaticClass()).Build();
    return info;
}

TForm9::TForm9(TComponent* owner) : TViewerDialog(owner) {
    SetName("Form9");
    SetCaption("Настройка толщины линий графика");
    SetClientSize(300, 250);
    const char* const groups[] = {"Маркеры времени", "Маркеры событий", "Графики"};
    // Addresses of the members, so that the loop can set them by index; the order must match the
    // captions above.
    TSkSpinEdit** spins[] = {&skSpinEdit1, &skSpinEdit2, &skSpinEdit3};
    for (int i = 0; i < 3; ++i) {
        // The groups are 64 pixels apart and 56 high: their tops are at 8, 72 and 136, and the
        // last one ends at 192, above the button at 214.
        auto* box = PlaceControl<TSkGroupBox>(this, "GroupBox" + std::to_string(i + 1), 8, 8 + i * 64, 284, 56);
        box->SetCaption(groups[i]);
        auto* caption = PlaceControl<TSkLabel>(box, this, "", 12, 24, 120, 16);
        caption->SetCaption("Толщина линии:");
        TSkSpinEdit* spin = PlaceControl<TSkSpinEdit>(box, this, "skSpinEdit" + std::to_string(i + 1), 150, 20, 60, 22);
        spin->MinValue = kThinnest;
        spin->MaxValue = kThickest;
        spin->SetValue(kThinnest);
        *spins[i] = spin;
    }
    Button1 = PlaceControl<TSkButton>(this, "Button1", 202, 214, 90, 26);
    Button1->SetCaption("ОК");
    Button1->SetDefault(true);
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
}

void TForm9::Button1Click(TObject*) {
    // Enter reaches OK while a typed width is still in its field, unchecked.
    for (TSkSpinEdit* spin : {skSpinEdit1, skSpinEdit2, skSpinEdit3}) spin->SetValue(spin->Value());
    // The values must be settled by now, as the writer takes them from this dialog.
    WriteLineWidthSettings(*this, Form1->SettingsFileToWrite());
    Form1->ApplyLineWidths();
    Close();
}
