/*
 * Shows a modal print form filled from the dialog's properties and carries the confirmed choices
 * to two places. Execute makes a PrintChoices, whose Build lays out the form. OK runs Confirm,
 * which checks the input, lets StorePrinter hand the settings to the program's printer object and
 * only then sets mrOk to end the modal run. After that Execute calls Store, which reads the same
 * controls back into the TPrintDialog. The checks sit in Confirm alone, so StorePrinter and Store
 * count on numbers already in range.
 */
#include "ui/dialogs/PrintDialog.h"

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/controls/Panels.h"
#include "ui/controls/UpDown.h"
#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/dialogs/PrinterRow.h"
#include "ui/forms/Form.h"
#include "ui/printers/Printer.h"

#include <algorithm>
#include <memory>

namespace {

// Names in the order of the TPrintRange enumerators in the header; an enumerator added there needs
// its name at the same place here.
const TEnumInfo& PrintRangeInfo() {
    static const TEnumInfo info("TPrintRange", {"prAllPages", "prSelection", "prPageNums"});
    return info;
}

// Options is published as a set, so the info carries the name of the set type besides that of the
// single option.
const TEnumInfo& PrintDialogOptionInfo() {
    static const TEnumInfo info("TPrintDialogOption", {"poPrintToFile", "poPageNums", "poSelection", "poWarning",
                                                       "poHelp", "poDisablePrintToFile"},
                                "TPrintDialogOptions");
    return info;
}

// In pixels. The form is 380 wide because PrinterRow lays out its list and button for that width.
constexpr int PrintMargin = 8, PrintFormWidth = 380, PrintFormHeight = 244, GroupTop = 70;

// A number typed into an edit; -1 when there is none.
int NumberIn(const TEdit* edit) {
    // Six digits at most keep std::stoi within int: "1234567" gives -1, just as an empty field
    // does. std::stoi throws on text without a leading number, so the edits passed here must be
    // set to numbers only.
    std::string text = edit->Text();
    if (text.empty() || text.size() > 6) return -1;
    return std::stoi(text);
}

// One run of the dialog: the form, its controls and the way back. The handlers capture `this`, so
// the object must stay at its address until the modal run is over; Execute keeps it on its stack
// for that long.
class PrintChoices {
public:
    explicit PrintChoices(TPrintDialog& dialog) : dialog_(dialog) { Build(); }
    TForm& Form() { return *form_; }

    // The choices back into the dialog.
    void Store() {
        // All pages is the fallback when neither of the other two buttons is checked.
        TPrintRange range = pages_->Checked() ? TPrintRange::prPageNums
                            : selection_->Checked() ? TPrintRange::prSelection
                                                    : TPrintRange::prAllPages;
        dialog_.PrintRange = range;
        // With another range chosen the page fields may be empty, so FromPage and ToPage keep what
        // the caller set instead of becoming -1.
        if (range == TPrintRange::prPageNums) {
            dialog_.FromPage = NumberIn(from_);
            dialog_.ToPage = NumberIn(to_);
        }
        // Confirm has let only 1 to kMaxPrintCopies through, so the -1 of an empty field does not
        // arrive here.
        dialog_.Copies = NumberIn(copies_);
        dialog_.Collate = collate_->Checked();
        dialog_.PrintToFile = toFile_->Checked();
    }

    // The choices that belong to the printer; false when the user gave up
    // choosing the output file.
    bool StorePrinter() {
        // The file is asked for before anything is set, so giving up the save dialog leaves the
        // printer as it was.
        TPrinter* printer = Printer();
        std::string outputFile;
        if (toFile_->Checked() && !AskOutputFile(outputFile)) return false;
        // Select first, then read the mode: the copies and collation below are put into the mode
        // the printer object has with the chosen printer. An empty list has no index to give.
        if (!row_->Empty()) printer->SetPrinterIndex(row_->List()->ItemIndex());
        platform::DEVMODEA mode = printer->DeviceMode();
        // The field takes four digits, so even 9999 fits a short.
        mode.dmCopies = static_cast<short>(NumberIn(copies_));
        mode.dmCollate = collate_->Checked() ? platform::DMCOLLATE_TRUE : platform::DMCOLLATE_FALSE;
        printer->SetDeviceMode(mode);
        // Still empty when the box is unchecked, which clears a file name kept from an earlier
        // print.
        printer->OutputFile = outputFile;
        return true;
    }

private:
    // The printer row comes first because the file box depends on whether its list is empty. The
    // controls are owned by the form, so the plain pointers kept in the members are valid as long
    // as form_ lives.
    void Build() {
        const TPrintDialogOptions& o = dialog_.Options;
        form_ = MakeDialogForm("Печать", PrintFormWidth, PrintFormHeight);
        TForm* f = form_.get();

        row_ = std::make_unique<PrinterRow>(f);
        NoteNoPrinter(f);
        toFile_ = PlaceControl<TCheckBox>(f, f, "PrintToFile", 250, 40, 120);
        toFile_->SetCaption("Печать в &файл PDF");
        bool noPrinter = row_->Empty();
        // A PDF file is always there to print into, whatever the print server
        // does: without a printer not even the caller's option takes it away.
        toFile_->SetEnabled(noPrinter || !o.Contains(TPrintDialogOption::poDisablePrintToFile));
        // Without a printer the box starts checked even if PrintToFile is false, as Confirm would
        // refuse to print otherwise.
        toFile_->SetChecked(dialog_.PrintToFile || (noPrinter && toFile_->Enabled()));

        // The group box is the parent of the three radio buttons, which makes them exclude one
        // another; the form remains the owner.
        auto* range = PlaceControl<TGroupBox>(f, f, "Range", PrintMargin, GroupTop, 180, 124);
        range->SetCaption("Диапазон печати");
        all_ = PlaceControl<TRadioButton>(range, f, "All", 10, 22, 150);
        all_->SetCaption("&Все");
        pages_ = PlaceControl<TRadioButton>(range, f, "Pages", 10, 46, 150);
        pages_->SetCaption("&Страницы");
        pages_->SetEnabled(o.Contains(TPrintDialogOption::poPageNums));
        auto* fromLabel = PlaceControl<TLabel>(range, f, "FromLabel", 28, 72);
        fromLabel->SetCaption("&с:");
        from_ = PlaceControl<TEdit>(range, f, "From", 62, 69, 40);
        fromLabel->FocusControl = from_;
        auto* toLabel = PlaceControl<TLabel>(range, f, "ToLabel", 108, 72);
        toLabel->SetCaption("п&о:");
        to_ = PlaceControl<TEdit>(range, f, "To", 128, 69, 40);
        toLabel->FocusControl = to_;
        for (TEdit* e : {from_, to_}) {
            e->SetNumbersOnly(true);
            e->SetMaxLength(6);
            e->SetEnabled(pages_->Enabled());
            // Typing a page number chooses the page range.
            e->OnChange = [this](TObject*) {
                // Build writes the first numbers into the fields with refreshing_ set, so that
                // filling them does not count as typing and choose the page range.
                if (!refreshing_ && pages_->Enabled() && !pages_->Checked()) pages_->SetChecked(true);
            };
        }
        selection_ = PlaceControl<TRadioButton>(range, f, "Selection", 10, 96, 150);
        selection_->SetCaption("В&ыделенный фрагмент");
        selection_->SetEnabled(o.Contains(TPrintDialogOption::poSelection));

        auto* copies = PlaceControl<TGroupBox>(f, f, "CopiesBox", 196, GroupTop, 176, 124);
        copies->SetCaption("Копии");
        auto* copiesLabel = PlaceControl<TLabel>(copies, f, "CopiesLabel", 10, 26);
        copiesLabel->SetCaption("Число &копий:");
        copies_ = PlaceControl<TEdit>(copies, f, "Copies", 118, 22, 36);
        copies_->SetNumbersOnly(true);
        copies_->SetMaxLength(4);
        copiesLabel->FocusControl = copies_;
        auto* updown = PlaceControl<TUpDown>(copies, f, "CopiesUpDown", 154, 22, 16, 22);
        updown->SetMin(1);
        updown->SetMax(kMaxPrintCopies);
        // The copies field takes four digits and reads them back as a number: no grouping.
        updown->SetThousands(false);
        // Tied to the edit, the up-down shows its position there; this is how the starting number
        // gets into copies_, which is given no text of its own.
        updown->SetAssociate(copies_);
        collate_ = PlaceControl<TCheckBox>(copies, f, "Collate", 10, 60, 160);
        collate_->SetCaption("&Разобрать по копиям");
        collate_->SetChecked(dialog_.Collate);

        // Laid out from the right edge: OK starts at 380 - 2 * 83 = 214 and Cancel at 380 - 75 - 8
        // = 297, which leaves 8 between them and 8 to the border. Both stand at 244 - 8 - 25 =
        // 211.
        int buttonTop = PrintFormHeight - PrintMargin - 25;
        auto* ok = PlaceControl<TButton>(f, f, "OK", PrintFormWidth - 2 * (75 + PrintMargin), buttonTop, 75, 25);
        ok->SetCaption("OK");
        ok->SetDefault(true);
        // OK has no ModalResult of its own, so a click cannot close the form before Confirm has
        // accepted the input.
        ok->OnClick = [this](TObject*) { Confirm(); };
        auto* cancel = PlaceControl<TButton>(f, f, "Cancel", PrintFormWidth - 75 - PrintMargin, buttonTop, 75, 25);
        cancel->SetCaption("Отмена");
        cancel->Cancel = true;
        cancel->ModalResult = mrCancel;
        if (o.Contains(TPrintDialogOption::poHelp)) {
            auto* help = PlaceControl<TButton>(f, f, "Help", PrintMargin, buttonTop, 75, 25);
            help->SetCaption("Спр&авка");
        }

        refreshing_ = true;
        // Clamping turns the default of 0 copies into 1 and cuts a larger number down to
        // kMaxPrintCopies.
        updown->SetPosition(std::clamp(dialog_.Copies, 1, kMaxPrintCopies));
        if (pages_->Enabled()) {
            from_->SetText(std::to_string(dialog_.FromPage));
            to_->SetText(std::to_string(dialog_.ToPage));
        }
        refreshing_ = false;
        // A range whose button is disabled is not taken over: prPageNums without poPageNums opens
        // with all pages chosen.
        TRadioButton* chosen = dialog_.PrintRange == TPrintRange::prPageNums && pages_->Enabled()       ? pages_
                               : dialog_.PrintRange == TPrintRange::prSelection && selection_->Enabled() ? selection_
                                                                                                         : all_;
        chosen->SetChecked(true);
    }

    // With no printer in the system it says so under the printer row.
    void NoteNoPrinter(TForm* f) {
        if (!row_->Empty()) return;
        auto* note = PlaceControl<TLabel>(f, "NoPrinter", PrintMargin, 42);
        note->SetCaption("Нет принтера: печать только в файл.");
    }

    // Proposes the file the printer object last had. `file` is written only when the user
    // confirms, so a false result leaves it untouched.
    bool AskOutputFile(std::string& file) {
        TSaveDialog save(nullptr);
        save.Title = "Печать в файл";
        save.Filter = "PDF (*.pdf)|*.pdf";
        save.SetDefaultExt("pdf");
        save.FileName = Printer()->OutputFile;
        save.Options.Include(TOpenOption::ofOverwritePrompt);
        if (!save.Execute()) return false;
        file = save.FileName;
        return true;
    }

    // Checks from the printer to the pages and stops at the first problem with a message, leaving
    // the form open for a correction. The save dialog comes last, inside StorePrinter, so nobody
    // picks a file only to hear that the copies are wrong.
    void Confirm() {
        if (!toFile_->Checked() && row_->Empty()) {
            MessageDlg(NoPrinterMessage, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
            return;
        }
        // An empty field reads as -1 and fails the lower limit, so it needs no check of its own.
        int copies = NumberIn(copies_);
        if (copies < 1 || copies > kMaxPrintCopies) {
            MessageDlg("Введите число копий от 1 до " + std::to_string(kMaxPrintCopies) + ".",
                       TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
            return;
        }
        // The page fields count only for the page range; under the other two they may hold
        // anything. An empty one gives -1, which PageRangeError reports as out of range.
        if (pages_->Checked()) {
            std::string error = PageRangeError(NumberIn(from_), NumberIn(to_), dialog_.MinPage, dialog_.MaxPage);
            if (!error.empty()) {
                MessageDlg(error, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
                return;
            }
        }
        // A save dialog given up leaves the print dialog open.
        if (StorePrinter()) form_->ModalResult = mrOk;
    }

    // form_ stands before row_, so the row, which points at controls of the form, is destroyed
    // first.
    TPrintDialog& dialog_;
    std::unique_ptr<TForm> form_;
    std::unique_ptr<PrinterRow> row_;
    TCheckBox* toFile_ = nullptr;
    TRadioButton *all_ = nullptr, *pages_ = nullptr, *selection_ = nullptr;
    TEdit *from_ = nullptr, *to_ = nullptr, *copies_ = nullptr;
    TCheckBox* collate_ = nullptr;
    // True only while Build fills the fields; silences the OnChange of the page edits.
    bool refreshing_ = false;
};

}  // namespace

std::string PageRangeError(int from, int to, int minPage, int maxPage) {
    // Pages count from 1, so a MinPage of 0 still makes 1 the lowest number allowed and the one
    // named in the message.
    int low = std::max(minPage, 1);
    // Limits are judged before order. With limits 0 and 10, pages 5 to 3 are both within 1..10 and
    // get the message about order, while 0 to 3 gets "от 1 до 10". With a maxPage of 0 the message
    // names only the lower limit.
    bool within = from >= low && to >= low && (maxPage <= 0 || (from <= maxPage && to <= maxPage));
    if (within && from <= to) return {};
    if (!within) {
        if (maxPage > 0)
            return "Значение вне диапазона страниц.\nВведите число от " + std::to_string(low) + " до " +
                   std::to_string(maxPage) + ".";
        return "Значение вне диапазона страниц.\nВведите число не меньше " + std::to_string(low) + ".";
    }
    return "Первая страница стоит после последней.\nУкажите сначала меньший номер.";
}

// Built once, on the first call, which also gets the parent's info ready before it is used. The
// member pointers stand twice because each property is both read and written straight through its
// field.
const TClassInfo& TPrintDialog::StaticClass() {
    static const TClassInfo info =
        TPublished<TPrintDialog>("TPrintDialog", TCommonDialog::StaticClass())
            .Integer("Copies", &TPrintDialog::Copies, &TPrintDialog::Copies, 0)
            .Boolean("Collate", &TPrintDialog::Collate, &TPrintDialog::Collate, false)
            .Integer("FromPage", &TPrintDialog::FromPage, &TPrintDialog::FromPage, 0)
            .Integer("ToPage", &TPrintDialog::ToPage, &TPrintDialog::ToPage, 0)
            .Integer("MinPage", &TPrintDialog::MinPage, &TPrintDialog::MinPage, 0)
            .Integer("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::MaxPage, 0)
            .Enumeration("PrintRange", PrintRangeInfo(), &TPrintDialog::PrintRange, &TPrintDialog::PrintRange, 0)
            .Boolean("PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::PrintToFile, false)
            .Set("Options", PrintDialogOptionInfo(), &TPrintDialog::Options, &TPrintDialog::Options, 0)
            .Build();
    return info;
}

TPrintDialog::TPrintDialog(TComponent* owner) : TCommonDialog(owner) {}

// The dialog's properties change only after a confirmed run; by then Confirm has already given the
// printer its settings.
bool TPrintDialog::Execute() {
    PrintChoices choices(*this);
    if (!RunModal(choices.Form())) return false;
    choices.Store();
    return true;
}
