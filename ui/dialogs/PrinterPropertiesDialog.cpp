/*
 * Edits paper, orientation, sides and tray of the given printer in a modal form built on the spot.
 * The printer's mode is copied at the start, shown in the controls, and on OK copied again,
 * overlaid with the choices and handed to SetDeviceMode. The function returns true only if the
 * printer took the new mode.
 */
#include "ui/dialogs/PrinterPropertiesDialog.h"

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Panels.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/dialogs/PrinterChoiceLists.h"
#include "ui/forms/Form.h"
#include "ui/printers/Printer.h"

#include <memory>
#include <vector>

namespace {

constexpr int PropertiesMargin = 8, Width = 320, Height = 196, PropertiesListLeft = 110;

// One list for filling the drop-down and for reading it back, so that positions match; being
// static, it outlives the references returned.
const std::vector<PrinterChoice>& Sides() {
    static const std::vector<PrinterChoice> sides = {{platform::DMDUP_SIMPLEX, "Односторонняя"},
                                                     {platform::DMDUP_VERTICAL, "Двусторонняя (длинный край)"},
                                                     {platform::DMDUP_HORIZONTAL, "Двусторонняя (короткий край)"}};
    return sides;
}

}  // namespace

bool EditPrinterProperties(TPrinter& printer) {
    const platform::PrinterCapabilities* caps = printer.Capabilities();
    platform::DEVMODEA mode = printer.DeviceMode();
    std::vector<PrinterChoice> papers = PaperChoices(caps), trays = TrayChoices(caps);

    std::unique_ptr<TForm> form = MakeDialogForm("Свойства", Width, Height);
    TForm* f = form.get();

    auto* paper = PlaceChoiceList(f, "Paper", "&Бумага:", PropertiesMargin, papers, mode.dmPaperSize);
    auto* portrait = PlaceControl<TRadioButton>(f, "Portrait", PropertiesListLeft, 40, 95);
    portrait->SetCaption("&Книжная");
    auto* landscape = PlaceControl<TRadioButton>(f, "Landscape", PropertiesListLeft + 100, 40, 95);
    landscape->SetCaption("&Альбомная");
    (mode.dmOrientation == platform::DMORIENT_LANDSCAPE ? landscape : portrait)->SetChecked(true);
    auto* sides = PlaceChoiceList(f, "Sides", "&Стороны:", 72, Sides(), mode.dmDuplex);
    // Without a printer, or with one that cannot print on both sides, the choice is shown but
    // locked.
    sides->SetEnabled(caps && caps->duplex);
    auto* tray = PlaceChoiceList(f, "Tray", "&Лоток:", 104, trays, mode.dmDefaultSource);

    // From the right edge as in the print dialog: OK at 320 - 2 * 83 = 154, Cancel at 320 - 83 =
    // 237, both at 196 - 8 - 25 = 163.
    int buttonTop = Height - PropertiesMargin - 25;
    auto* ok = PlaceControl<TButton>(f, "OK", Width - 2 * (75 + PropertiesMargin), buttonTop, 75, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    auto* cancel = PlaceControl<TButton>(f, "Cancel", Width - 75 - PropertiesMargin, buttonTop, 75, 25);
    cancel->SetCaption("Отмена");
    cancel->Cancel = true;
    cancel->ModalResult = mrCancel;
    // Captures the locals by reference, which holds because ShowModal below returns before they go
    // out of scope.
    ok->OnClick = [&](TObject*) {
        // Starts afresh from the mode read at the beginning, so a second try after a refusal
        // carries nothing over from the first.
        platform::DEVMODEA changed = mode;
        // dmFields tells which members of the mode count; the bits are added to those already set,
        // so the other settings stay in force.
        changed.dmFields |= platform::DM_PAPERSIZE | platform::DM_ORIENTATION | platform::DM_DEFAULTSOURCE;
        changed.dmPaperSize = ChosenCode(paper, papers);
        changed.dmOrientation = landscape->Checked() ? platform::DMORIENT_LANDSCAPE : platform::DMORIENT_PORTRAIT;
        changed.dmDefaultSource = ChosenCode(tray, trays);
        // A locked list still has a selection, so the duplex setting is passed on only when the
        // user could choose it.
        if (sides->Enabled()) {
            changed.dmFields |= platform::DM_DUPLEX;
            changed.dmDuplex = ChosenCode(sides, Sides());
        }
        // A refusal is shown and leaves ModalResult unset, so the form stays open for another
        // choice.
        try {
            printer.SetDeviceMode(changed);
            f->ModalResult = mrOk;
        } catch (const EPrinter& e) {
            MessageDlg(e.Message(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        }
    };
    return f->ShowModal() == mrOk;
}
