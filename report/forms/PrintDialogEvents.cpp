/*
 * Moves the user's choices between the dialog's controls and the report's print options. Execute
 * runs the dialog, FormShow loads the options into the controls, and FormHide writes them back
 * after OK. Choosing a printer takes effect in the shared printer list at once, because the port
 * and the paper sizes are read from the current printer; Execute undoes that choice on Cancel. The
 * paper list and SheetPosition rely on the same numbering of entries.
 */
#include "report/forms/PrintDialog.h"

#include "report/engine/CustomPreviewPages.h"
#include "report/forms/PrintDialogArt.h"
#include "report/objects/Report.h"
#include "report/printers/Printers.h"
#include "report/resources/Resources.h"

#include "ui/dialogs/MessageDialogs.h"
#include "ui/graphics/Bitmap.h"

#include <filesystem>
#include <string>

namespace {

constexpr int A4 = 9;
constexpr int PrinterPicture = 2;

// The duplex the printer's properties chose, as the dialog's choice (0: none).
int DuplexChoiceOf(int deviceDuplex) {
    // Device value 1 becomes choice 3 (simplex), 2 becomes 1 (vertical) and 3 becomes 2
    // (horizontal). Other values give 0, which PropButtonClick takes as no change.
    switch (deviceDuplex) {
        case 1: return 3;
        case 2: return 1;
        case 3: return 2;
        default: return 0;
    }
}

// A whole number of copies from 1 up, or 0.
int CopiesIn(const std::string& text, int most) {
    // At most four characters reach the conversion, so the number cannot overflow an int. With a
    // limit of 100, "250" converts but still gives 0.
    if (text.empty() || text.size() > 4) return 0;
    int copies = std::stoi(text);
    return copies >= 1 && copies <= most ? copies : 0;
}

}  // namespace

bool TrpPrintDialog::Execute() {
    // Only Cancel brings the old printer back; a cancelled file name keeps the one chosen.
    if (ShowModal() != mrOk) {
        printers_.SetPrinterIndex(printerIndexAtCreation_);
        return false;
    }
    return FormHide();
}

void TrpPrintDialog::FormShow(TObject*) {
    if (!Report) return;
    const TrpPrintOptions& options = Report->PrintOptions();
    UpDown1->SetPosition(options.Copies);
    CollateCB->SetChecked(options.Collate);
    CopiesPB->Invalidate();
    PageNumbersE->SetText(options.PageNumbers);
    // FormHide stores the current page as a plain number, so an earlier "current page" choice
    // comes back here as a page list such as "5".
    if (!options.PageNumbers.empty()) PageNumbersRB->SetChecked(true);
    PrintPagesCB->SetItemIndex(static_cast<int>(options.PrintPages));
    OrderCB->SetItemIndex(options.Reverse ? 1 : 0);
    PrintModeCB->SetItemIndex(static_cast<int>(options.PrintMode));
    DuplexCB->SetItemIndex(Duplex);
    // Runs before the saved sheet is selected. In the default mode it resets and disables the
    // paper list; in the others it enables the list and may pick A4, which the next line replaces
    // with the saved paper.
    PrintModeCBClick(PrintModeCB);
    if (options.PrintMode != TrpPrintMode::pmDefault) PagPageSizeCB->SetItemIndex(SheetPosition(options.PrintOnSheet));
}

bool TrpPrintDialog::FormHide() {
    TrpCustomPrinter* printer = printers_.Printer();
    if (!printer || !Report) return false;
    // Cleared first, so that a file name from an earlier print into a file does not stay on the
    // printer.
    printer->FileName.clear();
    if (FileCB->Checked()) {
        // Asked before the first option is written, so cancelling here leaves the report's options
        // as they were.
        if (!FileDlg->Execute()) {
            ModalResult = mrCancel;
            return false;
        }
        // Whatever extension was typed is replaced: "list" and "list.txt" both become "list.pdf".
        printer->FileName = std::filesystem::path(FileDlg->FileName).replace_extension(".pdf").string();
    }
    TrpPrintOptions& options = Report->PrintOptions();
    // OkBClick sets mrOk only when this same call gives at least 1, so the two must use the same
    // limit.
    options.Copies = CopiesIn(CopiesE->Text(), UpDown1->Max());
    options.Collate = CollateCB->Checked();
    // An empty list stands for all pages. The current page becomes a list of one number, or an
    // empty list when no page store is set.
    if (AllRB->Checked())
        options.PageNumbers.clear();
    else if (CurPageRB->Checked())
        options.PageNumbers = Pages ? std::to_string(Pages->CurrentPage()) : std::string();
    else
        options.PageNumbers = PageNumbersE->Text();
    options.PrintPages = static_cast<TrpPrintPages>(PrintPagesCB->ItemIndex());
    Duplex = DuplexCB->ItemIndex();
    options.Reverse = OrderCB->ItemIndex() == 1;
    options.PrintMode = static_cast<TrpPrintMode>(PrintModeCB->ItemIndex());
    options.PrintOnSheet = printer->PaperNameToNumber(PagPageSizeCB->Text());
    return true;
}

void TrpPrintDialog::OkBClick(TObject*) {
    // An empty or zero count would print nothing or fail the conversion: asked again.
    if (CopiesIn(CopiesE->Text(), UpDown1->Max()) == 0) {
        MessageDlg("Введите число копий от 1 до " + std::to_string(UpDown1->Max()) + ".", TMsgDlgType::mtWarning,
                   {TMsgDlgBtn::mbOK});
        return;
    }
    ModalResult = mrOk;
}

int TrpPrintDialog::SheetPosition(int paper) const {
    TrpCustomPrinter* printer = printers_.Printer();
    if (!printer) return 0;
    // Entry 0 is "Default", so papers count from 1. Custom paper is skipped just as
    // PrintersCBClick skips it when filling the list; the two loops must agree. With Letter,
    // custom and A4 in the printer's list, A4 is at position 2.
    int position = 1;
    const TrpNamedNumbers& papers = printer->Papers();
    for (int i = 0; i < papers.Count(); ++i) {
        if (papers.Number(i) == TrpCustomPrinter::CustomPaper) continue;
        if (papers.Number(i) == paper) return position;
        ++position;
    }
    return 0;
}

void TrpPrintDialog::PrintersCBClick(TObject*) {
    TrpCustomPrinter* before = printers_.Printer();
    int remembered = 0;
    // The paper is remembered by number, since its place in the list can differ on the next
    // printer. The name must be looked up before the switch, while the old printer is still
    // current.
    if (before && PagPageSizeCB->ItemIndex() > 0) remembered = before->PaperNameToNumber(PagPageSizeCB->Text());
    printers_.SetPrinterIndex(PrintersCB->ItemIndex());
    TrpCustomPrinter* printer = printers_.Printer();
    WhereL1->SetCaption(printer ? printer->Port() : std::string());
    // Without a print queue the PDF file is the one place to print into.
    bool fileOnly = !printers_.HasPhysicalPrinters();
    if (fileOnly) FileCB->SetChecked(true);
    FileCB->SetEnabled(!fileOnly);
    PagPageSizeCB->Items().Clear();
    PagPageSizeCB->Items().Add(rpResourceManager().Get("pgDefault"));
    if (printer) {
        const TrpNamedNumbers& papers = printer->Papers();
        for (int i = 0; i < papers.Count(); ++i)
            if (papers.Number(i) != TrpCustomPrinter::CustomPaper) PagPageSizeCB->Items().Add(papers.Name(i));
    }
    // Falls back to "Default" when nothing was remembered or the new printer lacks that paper.
    PagPageSizeCB->SetItemIndex(remembered ? SheetPosition(remembered) : 0);
}

void TrpPrintDialog::PrintModeCBClick(TObject*) {
    if (PrintModeCB->ItemIndex() == static_cast<int>(TrpPrintMode::pmDefault)) {
        PagPageSizeCB->SetItemIndex(0);
        PagPageSizeCB->SetEnabled(false);
        return;
    }
    PagPageSizeCB->SetEnabled(true);
    // A sheet already chosen survives a change between the non-default modes; A4 is tried only
    // when "Default" or nothing is selected.
    if (PagPageSizeCB->ItemIndex() <= 0) PagPageSizeCB->SetItemIndex(SheetPosition(A4));
}

void TrpPrintDialog::PropButtonClick(TObject*) {
    TrpCustomPrinter* printer = printers_.Printer();
    if (!printer || !printer->ShowProperties()) return;
    int choice = DuplexChoiceOf(printer->ChosenDuplex());
    // Without a definite duplex from the printer, the choice already in the list stays.
    if (choice > 0) DuplexCB->SetItemIndex(choice);
}

void TrpPrintDialog::CopiesPBPaint() {
    TCanvas& canvas = *CopiesPB->Canvas();
    canvas.Brush()->SetColor(clWindow);
    canvas.FillRect({0, 0, CopiesPB->Width(), CopiesPB->Height()});
    TImage* sheets = CollateCB->Checked() ? CollateImg : NonCollateImg;
    canvas.Draw(0, 0, sheets->Picture()->Graphic());
}

void TrpPrintDialog::DrawPrinterItem(int index, TRect rect) {
    TCanvas& canvas = *PrintersCB->Canvas();
    canvas.FillRect(rect);
    rpResourceManager().PreviewIcons().Draw(&canvas, rect.Left + 2, rect.Top, PrinterPicture);
    canvas.TextOut(rect.Left + 24, rect.Top + 1, PrintersCB->Items().Item(index));
}

void TrpPrintDialog::DrawPrintModeItem(int index, TRect rect) {
    TCanvas& canvas = *PrintModeCB->Canvas();
    canvas.FillRect(rect);
    // The picture is 32 pixels high in a row of 34, hence the one pixel above it. The text starts
    // at 74: 2 for the margin, 64 for the picture and 8 for the gap.
    PrintModeIL->Draw(&canvas, rect.Left + 2, rect.Top + 1, index);
    canvas.TextOut(rect.Left + 74, rect.Top + 10, PrintModeCB->Items().Item(index));
}
