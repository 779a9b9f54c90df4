#pragma once
// The report's print dialog: the printer (owner-drawn list, its port, its
// properties, print into a file), the pages (all, the current one, a list),
// copies and collation with their picture, the print mode with the sheet
// it prints on, odd or even pages, the order and two-sided printing. It
// edits the report's print options; the printer chosen becomes current.

#include "report/objects/Page.h"

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Image.h"
#include "ui/controls/Label.h"
#include "ui/controls/PaintBox.h"
#include "ui/controls/Panels.h"
#include "ui/controls/UpDown.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/forms/Form.h"
#include "ui/graphics/ImageList.h"

class TrpCustomPreviewPages;
class TrpPrinters;
class TrpReport;

class TrpPrintDialog : public TForm {
    DECLARE_CLASS_INFO
public:
    static constexpr int PrinterItemHeight = 16;
    static constexpr int PrinterItemHeightAbove96Dpi = 19;
    static constexpr int PrintModeItemHeight = 34;

    // The printers it offers and makes current (the process's list by default).
    explicit TrpPrintDialog(TComponent* owner);
    TrpPrintDialog(TComponent* owner, TrpPrinters& printers);

    TButton* OkB;
    TButton* CancelB;
    TSaveDialog* FileDlg;
    TGroupBox* Label12;  // "Printer"
    TLabel* WhereL;
    TLabel* WhereL1;  // the printer's port
    TComboBox* PrintersCB;
    TButton* PropButton;
    TCheckBox* FileCB;
    TGroupBox* Label1;  // "Pages"
    TLabel* DescrL;
    TRadioButton* AllRB;
    TRadioButton* CurPageRB;
    TRadioButton* PageNumbersRB;
    TEdit* PageNumbersE;
    TGroupBox* Label2;  // "Copies"
    TLabel* CopiesL;
    TImage* CollateImg;     // hidden: the sheets collated
    TImage* NonCollateImg;  // hidden: the sheets not collated
    TPaintBox* CopiesPB;
    TEdit* CopiesE;
    TCheckBox* CollateCB;
    TUpDown* UpDown1;
    TGroupBox* ScaleGB;
    TComboBox* PagPageSizeCB;
    TLabel* NameL;
    TLabel* PagSizeL;
    TComboBox* PrintModeCB;
    TCustomImageList* PrintModeIL;
    TGroupBox* OtherGB;
    TLabel* PrintL;
    TLabel* DuplexL;
    TComboBox* PrintPagesCB;
    TComboBox* DuplexCB;
    TLabel* OrderL;
    TComboBox* OrderCB;

    // The report whose print options it edits, and the store whose current
    // page "Current page" prints.
    TrpReport* Report = nullptr;
    TrpCustomPreviewPages* Pages = nullptr;
    // 0 the printer's default, 1 vertical, 2 horizontal, 3 simplex.
    int Duplex = 0;

    // Shown modally; true when the user confirmed (and chose the output
    // file when printing into one). Only then are the options changed;
    // otherwise the printer current before the dialog is current again.
    bool Execute();

    void FormShow(TObject* Sender);
    // The choices into the options after OK; false when the file to print
    // into was not chosen.
    bool FormHide();
    void PrintersCBClick(TObject* Sender);
    void PrintModeCBClick(TObject* Sender);
    void PropButtonClick(TObject* Sender);
    void OkBClick(TObject* Sender);
    void CopiesPBPaint();
    void FormKeyDown(TObject* Sender, platform::WORD& Key, TShiftState Shift);

private:
    void Build();
    // A hidden picture of the copies' sheets, collated or not.
    TImage* CopiesImage(const char* name, bool collate);
    void FillLists();
    void DrawPrinterItem(int index, TRect rect);
    void DrawPrintModeItem(int index, TRect rect);
    // The list position of a paper number in PagPageSizeCB; 0 ("Default")
    // when the printer lacks it.
    int SheetPosition(int paper) const;

    TrpPrinters& printers_;
    int printerIndexAtCreation_ = -1;
};
