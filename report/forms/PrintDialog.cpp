/*
 * Lays out the print dialog and fills it from the language resources and the printer list. The
 * constructor runs Build and then FillLists, which writes into the controls Build has made; the
 * form's own show and key handlers are attached after both. Choosing a printer runs
 * PrintersCBClick, and FillLists calls it too, so the first printer goes the same way as a later
 * choice. The collation pictures are drawn once into hidden images, and CopiesPB is repainted when
 * the collate box is clicked.
 */
#include "report/forms/PrintDialog.h"

#include "report/forms/PrintDialogArt.h"
#include "report/printers/Printers.h"
#include "report/resources/Resources.h"

#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"
#include "ui/printers/Printer.h"

#include "platform/window/Input.h"

namespace {

constexpr int PrintFormWidth = 557, PrintFormHeight = 333;
constexpr int ScreenDpi = 96;
constexpr int Row = 24;
constexpr int Gap = 8;
// The left column ends at 8 + 268 = 276, and the right one starts 8 pixels on, at 284. Boxes on
// the right take what the form's width leaves, 557 - 284 - 8 = 265.
constexpr int LeftColumn = 8, RightColumn = 284, ColumnWidth = 268;
constexpr int PrinterTop = 4, PrinterHeight = 80;
constexpr int PagesTop = 88, PagesHeight = 120;
constexpr int ModeTop = 210, ModeHeight = 90;
constexpr int ButtonTop = 304, PrintButtonWidth = 80, PrintButtonHeight = 25;
// What a combo box adds around its item.
constexpr int ComboFrame = 6;

template <class T>
T* Place(TWinControl* parent, TrpPrintDialog* form, const char* name, int left, int top, int width = 0,
         int height = 0) {
    return PlaceControl<T>(parent, form, name, left, top, width, height);
}

TComboBox* DropDownList(TWinControl* parent, TrpPrintDialog* form, const char* name, int left, int top, int width) {
    auto* list = Place<TComboBox>(parent, form, name, left, top, width);
    list->SetStyle(TComboBoxStyle::csDropDownList);
    return list;
}

// Takes resource keys, not texts. The items keep the order of the keys, so a choice can be told by
// its index in any language.
void FillFromTable(TComboBox* list, std::initializer_list<const char*> names) {
    list->Items().Clear();
    for (const char* name : names) list->Items().Add(rpResourceManager().Get(name));
}

}  // namespace

const TClassInfo& TrpPrintDialog::StaticClass() {
    static const TClassInfo info = TPublished<TrpPrintDialog>("TrpPrintDialog", TForm::StaticClass()).Build();
    return info;
}

TrpPrintDialog::TrpPrintDialog(TComponent* owner) : TrpPrintDialog(owner, GlobalPrinters()) {}

// The printers are held by reference and have to outlive the dialog.
TrpPrintDialog::TrpPrintDialog(TComponent* owner, TrpPrinters& printers) : TForm(owner), printers_(printers) {
    SetName("rpPrintDialog");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(PrintFormWidth, PrintFormHeight);
    // Lets the form see a key before the focused control does, so F1 works from any of them.
    KeyPreview = true;
    Build();
    FillLists();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, platform::WORD& key, TShiftState shift) { FormKeyDown(s, key, shift); };
}

void TrpPrintDialog::Build() {
    Label12 = Place<TGroupBox>(this, this, "Label12", LeftColumn, PrinterTop, PrintFormWidth - 2 * LeftColumn, PrinterHeight);
    NameL = Place<TLabel>(Label12, this, "NameL", 12, 24);
    PrintersCB = Place<TComboBox>(Label12, this, "PrintersCB", 70, 20, 280);
    PrintersCB->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    // An owner-drawn list of fixed height doesn't measure its items, so the row height is given
    // here, with a separate one for screens above 96 dots per inch.
    PrintersCB->SetItemHeight(Screen->PixelsPerInch > ScreenDpi ? PrinterItemHeightAbove96Dpi : PrinterItemHeight);
    PrintersCB->OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState) {
        DrawPrinterItem(index, rect);
    };
    PrintersCB->OnChange = [this](TObject* s) { PrintersCBClick(s); };
    PropButton = Place<TButton>(Label12, this, "PropButton", 380, 18, 150, PrintButtonHeight);
    PropButton->OnClick = [this](TObject* s) { PropButtonClick(s); };
    WhereL = Place<TLabel>(Label12, this, "WhereL", 12, 52);
    WhereL1 = Place<TLabel>(Label12, this, "WhereL1", 70, 52);
    FileCB = Place<TCheckBox>(Label12, this, "FileCB", 380, 50, 150);

    Label1 = Place<TGroupBox>(this, this, "Label1", LeftColumn, PagesTop, ColumnWidth, PagesHeight);
    AllRB = Place<TRadioButton>(Label1, this, "AllRB", 12, 18, 240);
    CurPageRB = Place<TRadioButton>(Label1, this, "CurPageRB", 12, 18 + Row - 4, 240);
    PageNumbersRB = Place<TRadioButton>(Label1, this, "PageNumbersRB", 12, 18 + 2 * (Row - 4), 90);
    PageNumbersE = Place<TEdit>(Label1, this, "PageNumbersE", 104, 56, 150);
    // The edit and its radio button work as a pair: entering the edit checks the button, and
    // clicking the button moves the focus into the edit.
    PageNumbersE->OnEnter = [this](TObject*) { PageNumbersRB->SetChecked(true); };
    PageNumbersRB->OnClick = [this](TObject*) {
        // Focus can go only to a control that is shown and enabled, and the button may be checked
        // from code while the form is still hidden.
        if (Visible() && PageNumbersE->CanFocus()) PageNumbersE->SetFocus();
    };
    DescrL = Place<TLabel>(Label1, this, "DescrL", 12, 82, 244, 34);
    // Without automatic sizing the label keeps its 244 by 34 pixels, and the hint set in FillLists
    // wraps inside them.
    DescrL->SetAutoSize(false);
    DescrL->SetWordWrap(true);
    AllRB->SetChecked(true);

    Label2 = Place<TGroupBox>(this, this, "Label2", RightColumn, PagesTop, PrintFormWidth - RightColumn - LeftColumn,
                              PagesHeight);
    CopiesL = Place<TLabel>(Label2, this, "CopiesL", 12, 24);
    CopiesE = Place<TEdit>(Label2, this, "CopiesE", 160, 20, 56);
    CopiesE->SetNumbersOnly(true);
    UpDown1 = Place<TUpDown>(Label2, this, "UpDown1", 216, 20);
    // The range comes before the edit is attached, so a number the arrows put there already lies
    // between 1 and kMaxPrintCopies. The arrows stand flush with the edit, at 160 + 56 = 216.
    UpDown1->SetMin(1);
    UpDown1->SetMax(kMaxPrintCopies);
    // The copies field takes four digits and reads them back as a number: no grouping.
    UpDown1->SetThousands(false);
    UpDown1->SetAssociate(CopiesE);
    UpDown1->SetPosition(1);
    // Both pictures stay hidden and share the place and size of CopiesPB, the control that is
    // painted.
    CollateImg = CopiesImage("CollateImg", true);
    NonCollateImg = CopiesImage("NonCollateImg", false);
    CopiesPB = Place<TPaintBox>(Label2, this, "CopiesPB", 12, 52, CopiesPictureWidth, CopiesPictureHeight);
    CopiesPB->OnPaint = [this](TObject*) { CopiesPBPaint(); };
    CollateCB = Place<TCheckBox>(Label2, this, "CollateCB", 160, 66, 100);
    CollateCB->SetChecked(true);
    // Attached after the box is checked, so only later changes ask for a repaint.
    CollateCB->OnClick = [this](TObject*) { CopiesPB->Invalidate(); };

    ScaleGB = Place<TGroupBox>(this, this, "ScaleGB", LeftColumn, ModeTop, ColumnWidth, ModeHeight);
    PrintModeCB = Place<TComboBox>(ScaleGB, this, "PrintModeCB", 12, 18, 244);
    PrintModeCB->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    PrintModeCB->SetItemHeight(PrintModeItemHeight);
    // The closed box has to hold a whole picture row plus its frame, so its height follows the
    // item height.
    PrintModeCB->SetHeight(PrintModeItemHeight + ComboFrame);
    PrintModeCB->OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState) {
        DrawPrintModeItem(index, rect);
    };
    PrintModeCB->OnChange = [this](TObject* s) { PrintModeCBClick(s); };
    // Made with the form as owner, which frees it; the same goes for FileDlg below.
    PrintModeIL = new TImageList(this);
    PrintModeIL->SetName("PrintModeIL");
    AddPrintModePictures(*PrintModeIL);
    PagSizeL = Place<TLabel>(ScaleGB, this, "PagSizeL", 12, 66);
    PagPageSizeCB = DropDownList(ScaleGB, this, "PagPageSizeCB", 120, 62, 136);

    OtherGB = Place<TGroupBox>(this, this, "OtherGB", RightColumn, ModeTop, PrintFormWidth - RightColumn - LeftColumn,
                               ModeHeight);
    PrintL = Place<TLabel>(OtherGB, this, "PrintL", 12, 20);
    // The three lists stand 24 pixels apart, at 16, 40 and 64, each label 4 lower than its list.
    PrintPagesCB = DropDownList(OtherGB, this, "PrintPagesCB", 120, 16, 136);
    OrderL = Place<TLabel>(OtherGB, this, "OrderL", 12, 20 + Row);
    OrderCB = DropDownList(OtherGB, this, "OrderCB", 120, 16 + Row, 136);
    DuplexL = Place<TLabel>(OtherGB, this, "DuplexL", 12, 20 + 2 * Row);
    DuplexCB = DropDownList(OtherGB, this, "DuplexCB", 120, 16 + 2 * Row, 136);

    OkB = Place<TButton>(this, this, "OkB", PrintFormWidth - 2 * (PrintButtonWidth + Gap), ButtonTop, PrintButtonWidth, PrintButtonHeight);
    OkB->SetDefault(true);
    // OK goes through OkBClick, while Cancel closes the dialog by its ModalResult alone.
    OkB->OnClick = [this](TObject* s) { OkBClick(s); };
    CancelB = Place<TButton>(this, this, "CancelB", PrintFormWidth - PrintButtonWidth - Gap, ButtonTop, PrintButtonWidth,
                             PrintButtonHeight);
    CancelB->Cancel = true;
    CancelB->ModalResult = mrCancel;

    FileDlg = new TSaveDialog(this);
    FileDlg->SetName("FileDlg");
}

// Meant to run once: the tables clear their lists before filling them, but the printer names are
// only appended, and a second call would list them twice.
void TrpPrintDialog::FillLists() {
    SetCaption(rpTextById(200));
    Label12->SetCaption(rpTextById(201));
    DescrL->SetCaption(rpTextById(9));
    Label1->SetCaption(rpTextById(202));
    CopiesL->SetCaption(rpTextById(203));
    CollateCB->SetCaption(rpTextById(204));
    Label2->SetCaption(rpTextById(205));
    PrintL->SetCaption(rpTextById(206));
    WhereL->SetCaption(rpTextById(208));
    OkB->SetCaption(rpTextById(1));
    CancelB->SetCaption(rpTextById(2));
    PropButton->SetCaption(rpTextById(209));
    AllRB->SetCaption(rpTextById(3));
    CurPageRB->SetCaption(rpTextById(4));
    PageNumbersRB->SetCaption(rpTextById(5));
    FileCB->SetCaption(rpTextById(210));
    NameL->SetCaption(rpTextById(212));
    ScaleGB->SetCaption(rpTextById(213));
    PagSizeL->SetCaption(rpTextById(214));
    DuplexL->SetCaption(rpTextById(216));
    OtherGB->SetCaption(rpTextById(207));
    OrderL->SetCaption(rpTextById(211));
    // The print layer writes a PDF document into the file it is given.
    FileDlg->Title = rpTextById(507);
    FileDlg->Filter = "PDF (*.pdf)|*.pdf";
    // Added by the save dialog to a name typed without an extension.
    FileDlg->SetDefaultExt("pdf");

    // The first key of each table is the choice the dialog starts with, so a new key belongs after
    // it.
    FillFromTable(OrderCB, {"poDirect", "poReverse"});
    OrderCB->SetItemIndex(0);
    FillFromTable(PrintPagesCB, {"ppAll", "ppOdd", "ppEven"});
    PrintPagesCB->SetItemIndex(0);
    FillFromTable(DuplexCB, {"dupDefault", "dupVert", "dupHorz", "dupSimpl"});
    DuplexCB->SetItemIndex(0);
    FillFromTable(PrintModeCB, {"pmDefault", "pmSplit", "pmJoin", "pmScale"});
    PrintModeCB->SetItemIndex(0);

    // Added in the order of printers_, so PrinterIndex can be used directly as the list's index.
    for (const std::string& name : printers_.Names()) PrintersCB->Items().Add(name);
    PrintersCB->SetItemIndex(printers_.PrinterIndex());
    // Called directly, so that what depends on the printer is set up without waiting for the user
    // to pick one.
    PrintersCBClick(PrintersCB);
    // Read after PrintersCBClick, so it records the printer that is current once the handler has
    // finished.
    printerIndexAtCreation_ = printers_.PrinterIndex();
}

// Makes one hidden picture of the sheets, collated or not. The bitmap gets its size before
// anything is drawn on it, and the backing colour fills it before the sheets, so whatever they
// leave uncovered becomes transparent.
TImage* TrpPrintDialog::CopiesImage(const char* name, bool collate) {
    auto* image = Place<TImage>(Label2, this, name, 12, 52, CopiesPictureWidth, CopiesPictureHeight);
    image->SetVisible(false);
    TBitmap& sheets = *image->Picture()->Bitmap();
    sheets.SetSize(CopiesPictureWidth, CopiesPictureHeight);
    TCanvas& canvas = *sheets.Canvas();
    // A colour no sheet is drawn in, left out when the picture is drawn.
    canvas.Brush()->SetColor(clFuchsia);
    canvas.FillRect({0, 0, CopiesPictureWidth, CopiesPictureHeight});
    DrawCopiesPicture(canvas, collate);
    image->SetTransparent(true);
    return image;
}

void TrpPrintDialog::FormKeyDown(TObject*, platform::WORD& Key, TShiftState) {
    // The class name serves as the help topic. Key is left as it is, so the focused control still
    // receives F1.
    if (Key == platform::VK_F1) rpResourceManager().Help(ClassName());
}
