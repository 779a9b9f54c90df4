/*
 * Lets the user choose printer, paper, tray and orientation and applies them to the program's
 * printer object. The object itself may change while the form is open, through the properties
 * button or a refused OK, so SetupChoices keeps its first state and Execute calls Restore when the
 * form is not confirmed. Choosing another printer in the list only refreshes what is offered; the
 * printer object is switched on OK or for the properties.
 */
#include "ui/dialogs/PrinterSetupDialog.h"

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Label.h"
#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/dialogs/PrinterChoiceLists.h"
#include "ui/dialogs/PrinterRow.h"
#include "ui/forms/Form.h"
#include "ui/printers/Printer.h"

#include <memory>
#include <vector>

namespace {

constexpr int SetupMargin = 8, SetupFormWidth = 380, SetupFormHeight = 176, PaperTop = 44, TrayTop = 76, OrientationTop = 110,
              RadioLeft = 110, SetupButtonWidth = 75, SetupButtonHeight = 25;

// The form for one Execute, with the printer's state from before it. The handlers capture `this`,
// so the object has to outlive the modal run.
class SetupChoices {
public:
    // index_ and mode_ are read through printer_, so printer_ must stay declared before them;
    // members are initialised in the order of declaration. The state is taken before Build, ahead
    // of anything the user can do.
    SetupChoices() : printer_(Printer()), index_(printer_->PrinterIndex()), mode_(printer_->DeviceMode()) { Build(); }
    TForm& Form() { return *form_; }

    // What the properties or a refused OK changed goes back.
    void Restore() {
        if (!touched_) return;
        // The printer first, then the mode, so that the mode returns to the printer it was read
        // from.
        printer_->SetPrinterIndex(index_);
        printer_->SetDeviceMode(mode_);
    }

private:
    void Build() {
        form_ = MakeDialogForm("Настройка печати", SetupFormWidth, SetupFormHeight);
        TForm* f = form_.get();

        row_ = std::make_unique<PrinterRow>(f);
        // Confirmed properties have already changed the printer object: Cancel must now undo them,
        // and the controls must show the new mode.
        row_->OnPropertiesConfirmed = [this] {
            touched_ = true;
            ShowMode(printer_->Capabilities(), printer_->DeviceMode());
        };
        row_->List()->OnChange = [this](TObject*) { ShowPrinterOffer(); };

        const platform::PrinterCapabilities* caps = printer_->Capabilities();
        // Kept as members because the lists hold only names; ChosenCode needs the same vectors to
        // get back to the codes.
        papers_ = PaperChoices(caps);
        trays_ = TrayChoices(caps);
        paper_ = PlaceChoiceList(f, "Paper", "&Бумага:", PaperTop, papers_, mode_.dmPaperSize);
        tray_ = PlaceChoiceList(f, "Tray", "&Лоток:", TrayTop, trays_, mode_.dmDefaultSource);
        auto* orientation = PlaceControl<TLabel>(f, "OrientationLabel", SetupMargin, OrientationTop);
        orientation->SetCaption("Ориентация:");
        portrait_ = PlaceControl<TRadioButton>(f, "Portrait", RadioLeft, OrientationTop - 3, 95);
        portrait_->SetCaption("&Книжная");
        landscape_ = PlaceControl<TRadioButton>(f, "Landscape", RadioLeft + 100, OrientationTop - 3, 95);
        landscape_->SetCaption("&Альбомная");
        ShowOrientation(mode_);

        int buttonTop = SetupFormHeight - SetupMargin - SetupButtonHeight;
        auto* ok = PlaceControl<TButton>(f, "OK", SetupFormWidth - 2 * (SetupButtonWidth + SetupMargin), buttonTop, SetupButtonWidth,
                                         SetupButtonHeight);
        ok->SetCaption("OK");
        ok->SetDefault(true);
        ok->OnClick = [this](TObject*) { Confirm(); };
        auto* cancel =
            PlaceControl<TButton>(f, "Cancel", SetupFormWidth - SetupButtonWidth - SetupMargin, buttonTop, SetupButtonWidth, SetupButtonHeight);
        cancel->SetCaption("Отмена");
        cancel->Cancel = true;
        cancel->ModalResult = mrCancel;
    }

    void ShowOrientation(const platform::DEVMODEA& mode) {
        (mode.dmOrientation == platform::DMORIENT_LANDSCAPE ? landscape_ : portrait_)->SetChecked(true);
    }

    // Vectors and lists are replaced together, as a list filled from one vector and read against
    // another would give wrong codes.
    void ShowMode(const platform::PrinterCapabilities* caps, const platform::DEVMODEA& mode) {
        papers_ = PaperChoices(caps);
        trays_ = TrayChoices(caps);
        FillChoiceList(paper_, papers_, mode.dmPaperSize);
        FillChoiceList(tray_, trays_, mode.dmDefaultSource);
        ShowOrientation(mode);
    }

    // Another printer in the list offers its own papers and trays; what was
    // chosen stays chosen where that printer offers it too.
    void ShowPrinterOffer() {
        int index = row_->List()->ItemIndex();
        if (index < 0) return;
        // Asked by name, without selecting the printer, so merely browsing the list leaves the
        // printer object alone. The local is enough, since ShowMode copies the names and codes out
        // of it.
        platform::PrinterCapabilities caps;
        bool known = platform::GetPrinterCapabilities(row_->List()->Items().Item(index), caps);
        // Chosen runs before ShowMode replaces the vectors, so it still reads the old lists with
        // their own codes. With A3 chosen and a new printer offering A4 and A3, item 1 is
        // selected; if it offers only A4, item 0 is. An unknown printer gets the standard papers.
        ShowMode(known ? &caps : nullptr, Chosen(printer_->DeviceMode()));
    }

    // `mode` with the paper, tray and orientation shown.
    platform::DEVMODEA Chosen(platform::DEVMODEA mode) const {
        mode.dmFields |= platform::DM_PAPERSIZE | platform::DM_ORIENTATION | platform::DM_DEFAULTSOURCE;
        mode.dmPaperSize = ChosenCode(paper_, papers_);
        mode.dmDefaultSource = ChosenCode(tray_, trays_);
        mode.dmOrientation = landscape_->Checked() ? platform::DMORIENT_LANDSCAPE : platform::DMORIENT_PORTRAIT;
        return mode;
    }

    void Confirm() {
        // Set before the attempt: SetPrinterIndex may succeed and SetDeviceMode then throw, and a
        // later Cancel has to undo the half that went through.
        touched_ = true;
        try {
            if (!row_->Empty()) printer_->SetPrinterIndex(row_->List()->ItemIndex());
            // The mode is read after the printer was switched, so the choices are laid over the
            // mode that goes with it.
            printer_->SetDeviceMode(Chosen(printer_->DeviceMode()));
            form_->ModalResult = mrOk;
        } catch (const EPrinter& e) {
            MessageDlg(e.Message(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        }
    }

    TPrinter* printer_;
    int index_;
    platform::DEVMODEA mode_;
    // True once the printer object may differ from index_ and mode_; while false, Restore leaves
    // it alone.
    bool touched_ = false;
    // The row points at controls of the form, so it is declared after it and destroyed before it.
    std::unique_ptr<TForm> form_;
    std::unique_ptr<PrinterRow> row_;
    std::vector<PrinterChoice> papers_, trays_;
    TComboBox *paper_ = nullptr, *tray_ = nullptr;
    TRadioButton *portrait_ = nullptr, *landscape_ = nullptr;
};

}  // namespace

// Publishes nothing beyond what TCommonDialog has.
const TClassInfo& TPrinterSetupDialog::StaticClass() {
    static const TClassInfo info =
        TPublished<TPrinterSetupDialog>("TPrinterSetupDialog", TCommonDialog::StaticClass()).Build();
    return info;
}

TPrinterSetupDialog::TPrinterSetupDialog(TComponent* owner) : TCommonDialog(owner) {}

// A confirmed run leaves the printer as Confirm set it; every other way out goes through Restore.
bool TPrinterSetupDialog::Execute() {
    SetupChoices choices;
    if (RunModal(choices.Form())) return true;
    choices.Restore();
    return false;
}
