/*
 * Edits the paper, orientation and margins of Page through one modal dialog. The constructor
 * builds the controls; FormShow loads them from Page, so Page and Report have to be set before
 * Execute. While the dialog is open, a new paper or orientation goes to the current printer, and
 * the edits then show the size the printer reports. Execute calls FormHide on OK, and only there
 * is the page written. Sizes are held in millimetres and pass through Show and Entered, while
 * updating_ keeps the handlers from answering changes the form makes itself.
 */
#include "report/forms/PageSettingsForm.h"

#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/printers/Printers.h"
#include "report/resources/Resources.h"
#include "report/utils/Conversions.h"

#include "ui/core/Exceptions.h"
#include "ui/core/IniFiles.h"
#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/graphics/Canvas.h"

#include "platform/window/Input.h"

#include <cmath>

namespace {

constexpr int FormWidth = 286, FormHeight = 359;
constexpr double MmPerCentimetre = 10;
constexpr double MmPerInch = 25.4;
// The unit labels start 6 pixels past the edits, which end at 90 + 70 = 160; a change to one of
// the three needs the others looked at.
constexpr int EditLeft = 90, EditWidth = 70, UnitLeft = 166;
constexpr int ButtonWidth = 75, ButtonHeight = 25;
constexpr int PictureSize = 40;
constexpr const char* SettingsSection = "Form.TrpDesignerForm";

// A sheet upright or on its side, with lines of text.
void DrawSheet(TImage* image, bool landscape) {
    TCanvas& c = *image->Canvas();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect({0, 0, PictureSize, PictureSize});
    // Upright, the 26 by 36 sheet starts at (7, 2) in the 40-pixel picture and gets seven lines,
    // at 7, 11 and so on to 31. On its side it starts at (2, 7) and gets five, from 12 to 28.
    int w = landscape ? 36 : 26, h = landscape ? 26 : 36;
    int x = (PictureSize - w) / 2, y = (PictureSize - h) / 2;
    c.Brush()->SetColor(clWhite);
    c.Pen()->SetColor(clBlack);
    c.Rectangle(x, y, x + w, y + h);
    for (int line = y + 5; line < y + h - 4; line += 4) {
        c.MoveTo(x + 4, line);
        c.LineTo(x + w - 4, line);
    }
}

}  // namespace

const TClassInfo& TrpPageSettingsForm::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpPageSettingsForm>("TrpPageSettingsForm", TForm::StaticClass()).Build();
    return info;
}

TrpPageSettingsForm::TrpPageSettingsForm(TComponent* owner) : TrpPageSettingsForm(owner, GlobalPrinters()) {}

// The printers are kept by reference, so they must outlive the form.
TrpPageSettingsForm::TrpPageSettingsForm(TComponent* owner, TrpPrinters& printers)
    : TForm(owner), printers_(printers) {
    SetName("rpPageSettingsForm");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(FormWidth, FormHeight);
    KeyPreview = true;
    Build();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, platform::WORD& key, TShiftState shift) { FormKeyDown(s, key, shift); };
}

void TrpPageSettingsForm::Build() {
    auto edit = [this](TWinControl* parent, const char* name, int top) {
        auto* e = PlaceControl<TEdit>(parent, this, name, EditLeft, top, EditWidth);
        // Typing a width or height moves the paper list to its first entry. Texts the form sets
        // itself, with updating_ on, leave the chosen paper alone.
        e->OnChange = [this](TObject*) {
            if (!updating_) SizeCB->SetItemIndex(0);
        };
        return e;
    };
    SizeL = PlaceControl<TGroupBox>(this, "SizeL", 8, 4, FormWidth - 16, 100);
    SizeCB = PlaceControl<TComboBox>(SizeL, this, "SizeCB", 12, 20, FormWidth - 40);
    SizeCB->SetStyle(TComboBoxStyle::csDropDownList);
    SizeCB->OnChange = [this](TObject* s) { SizeCBClick(s); };
    WidthL = PlaceControl<TLabel>(SizeL, this, "WidthL", 12, 50);
    WidthE = edit(SizeL, "WidthE", 46);
    UnitL1 = PlaceControl<TLabel>(SizeL, this, "UnitL1", UnitLeft, 50);
    HeightL = PlaceControl<TLabel>(SizeL, this, "HeightL", 12, 74);
    HeightE = edit(SizeL, "HeightE", 70);
    UnitL2 = PlaceControl<TLabel>(SizeL, this, "UnitL2", UnitLeft, 74);

    OrientationL = PlaceControl<TGroupBox>(this, "OrientationL", 8, 108, FormWidth - 16, 64);
    PortraitImg = PlaceControl<TImage>(OrientationL, this, "PortraitImg", 12, 18, PictureSize, PictureSize);
    DrawSheet(PortraitImg, false);
    LandscapeImg = PlaceControl<TImage>(OrientationL, this, "LandscapeImg", 12, 18, PictureSize, PictureSize);
    DrawSheet(LandscapeImg, true);
    PortraitRB = PlaceControl<TRadioButton>(OrientationL, this, "PortraitRB", 70, 18, 180);
    LandscapeRB = PlaceControl<TRadioButton>(OrientationL, this, "LandscapeRB", 70, 40, 180);
    // Checked before the click handler is attached, so building the form doesn't run
    // OrientationClick, which would turn to the printer.
    PortraitRB->SetChecked(true);
    PortraitRB->OnClick = LandscapeRB->OnClick = [this](TObject* s) { OrientationClick(s); };

    MarginsL = PlaceControl<TGroupBox>(this, "MarginsL", 8, 176, FormWidth - 16, 110);
    // The tables hold the addresses of the member pointers, so the loop fills the fields
    // themselves. All six must keep the order left, top, right, bottom, or a name would end up on
    // another field. The margin edits get no OnChange, as margins have no bearing on the chosen
    // paper.
    TLabel** labels[] = {&LeftL, &TopL, &RightL, &BottomL};
    TLabel** units[] = {&UnitL3, &UnitL4, &UnitL5, &UnitL6};
    TEdit** edits[] = {&MarginLeftE, &MarginTopE, &MarginRightE, &MarginBottomE};
    const char* labelNames[] = {"LeftL", "TopL", "RightL", "BottomL"};
    const char* unitNames[] = {"UnitL3", "UnitL4", "UnitL5", "UnitL6"};
    const char* editNames[] = {"MarginLeftE", "MarginTopE", "MarginRightE", "MarginBottomE"};
    for (int i = 0; i < 4; ++i) {
        // Rows stand 22 pixels apart, at 20, 42, 64 and 86; the labels sit 4 lower to line up with
        // the text in the edits.
        int top = 20 + i * 22;
        *labels[i] = PlaceControl<TLabel>(MarginsL, this, labelNames[i], 12, top + 4);
        *edits[i] = PlaceControl<TEdit>(MarginsL, this, editNames[i], EditLeft, top, EditWidth);
        *units[i] = PlaceControl<TLabel>(MarginsL, this, unitNames[i], UnitLeft, top + 4);
    }

    OtherL = PlaceControl<TGroupBox>(this, "OtherL", 8, 290, FormWidth - 16, 36);
    ApplyToCurRB = PlaceControl<TRadioButton>(OtherL, this, "ApplyToCurRB", 12, 14, 120);
    ApplyToAllRB = PlaceControl<TRadioButton>(OtherL, this, "ApplyToAllRB", 136, 14, 120);
    ApplyToCurRB->SetChecked(true);

    OKB = PlaceControl<TButton>(this, "OKB", FormWidth - 2 * ButtonWidth - 16, FormHeight - ButtonHeight - 4,
                                ButtonWidth, ButtonHeight);
    OKB->SetDefault(true);
    // OK sets no ModalResult here, since OKBClick must first find the entries readable; Cancel
    // closes straight through its own.
    OKB->OnClick = [this](TObject* s) { OKBClick(s); };
    CancelB = PlaceControl<TButton>(this, "CancelB", FormWidth - ButtonWidth - 8, FormHeight - ButtonHeight - 4,
                                    ButtonWidth, ButtonHeight);
    CancelB->Cancel = true;
    CancelB->ModalResult = mrCancel;
}

// Units 0, 2 and 3 all show as centimetres, so 210 mm gives 21; in inches 215.9 mm gives 8.5.
// FromDisplay has to accept the same units, or a typed size would not come back as it was shown.
double TrpPageSettingsForm::ToDisplay(double mm, int units) {
    if (units == UnitsInches) return mm / MmPerInch;
    return units == 0 || units == 2 || units == 3 ? mm / MmPerCentimetre : 0;
}

double TrpPageSettingsForm::FromDisplay(double value, int units) {
    if (units == UnitsInches) return value * MmPerInch;
    return units == 0 || units == 2 || units == 3 ? value * MmPerCentimetre : 0;
}

std::string TrpPageSettingsForm::DisplayText(double value) { return rpFloatToText(value); }

void TrpPageSettingsForm::Show(TEdit* edit, double mm) {
    std::string text = DisplayText(ToDisplay(mm, units_));
    edit->SetText(text);
    // Text and exact value are stored together, in the unit of this moment. If units_ changed
    // afterwards, the edits would have to be shown again.
    shown_[edit] = {text, mm};
}

// Gives the millimetres an edit stands for. With an unchanged text that is the stored value: 210
// mm is 8.2677 inches, and reading it back from 8.27 would make it 210.058. Any other text is
// parsed, and one that is no number raises EConvertError, which the caller has to expect.
double TrpPageSettingsForm::Entered(TEdit* edit) const {
    auto given = shown_.find(edit);
    if (given != shown_.end() && given->second.first == edit->Text()) return given->second.second;
    return FromDisplay(rpTextToFloat(edit->Text()), units_);
}

bool TrpPageSettingsForm::Execute() {
    // Any result but mrOk leaves the page as it was, because FormShow only reads it.
    if (ShowModal() != mrOk) return false;
    FormHide();
    return true;
}

void TrpPageSettingsForm::FormKeyDown(TObject*, platform::WORD& Key, TShiftState) {
    if (Key == platform::VK_F1) rpResourceManager().Help(ClassName());
}

void TrpPageSettingsForm::FormShow(TObject*) {
    if (!Page) return;
    // Filling the controls may set off their handlers. Unguarded, those would reset the paper list
    // and send a half-filled form to the printer.
    updating_ = true;
    SetCaption(rpTextById(400));
    WidthL->SetCaption(rpTextById(401));
    HeightL->SetCaption(rpTextById(402));
    SizeL->SetCaption(rpTextById(403));
    OrientationL->SetCaption(rpTextById(404));
    LeftL->SetCaption(rpTextById(405));
    TopL->SetCaption(rpTextById(406));
    RightL->SetCaption(rpTextById(407));
    BottomL->SetCaption(rpTextById(408));
    MarginsL->SetCaption(rpTextById(409));
    PortraitRB->SetCaption(rpTextById(410));
    LandscapeRB->SetCaption(rpTextById(411));
    OKB->SetCaption(rpTextById(1));
    CancelB->SetCaption(rpTextById(2));
    OtherL->SetCaption(rpTextById(412));
    ApplyToCurRB->SetCaption(rpTextById(413));
    ApplyToAllRB->SetCaption(rpTextById(414));
    // Read before the Show calls below, which convert with units_.
    units_ = Report ? Report->SettingsStore()->ReadInteger(SettingsSection, "Units", UnitsCentimetres)
                    : UnitsCentimetres;
    std::string unit = rpResourceManager().Get(units_ == UnitsInches ? "uInch" : "uCm");
    for (TLabel* label : {UnitL1, UnitL2, UnitL3, UnitL4, UnitL5, UnitL6}) label->SetCaption(unit);

    SizeCB->Items().Clear();
    TrpCustomPrinter* printer = printers_.Printer();
    int chosen = 0;
    if (printer) {
        const TrpNamedNumbers& papers = printer->Papers();
        // Names are added in the printer's own order, so an index from PaperIndex can be used on
        // the list as it is.
        for (int i = 0; i < papers.Count(); ++i) SizeCB->Items().Add(papers.Name(i));
        int index = printer->PaperIndex(Page->PaperSize());
        // A page whose paper this printer lacks falls back to the custom entry. If that is missing
        // too, the negative index is raised to 0 below; without a printer the list stays empty.
        chosen = index >= 0 ? index : printer->PaperIndex(TrpCustomPrinter::CustomPaper);
    }
    SizeCB->SetItemIndex(std::max(chosen, 0));
    Show(WidthE, Page->PaperWidth());
    Show(HeightE, Page->PaperHeight());
    Show(MarginLeftE, Page->LeftMargin);
    Show(MarginRightE, Page->RightMargin);
    Show(MarginTopE, Page->TopMargin);
    Show(MarginBottomE, Page->BottomMargin);
    bool landscape = Page->Orientation() == TPrinterOrientation::poLandscape;
    (landscape ? LandscapeRB : PortraitRB)->SetChecked(true);
    PortraitImg->SetVisible(!landscape);
    LandscapeImg->SetVisible(landscape);
    updating_ = false;
}

// The two pictures lie on the same spot, so exactly the checked one is shown. This comes before
// the updating_ test because it holds whoever changed the buttons.
void TrpPageSettingsForm::OrientationClick(TObject*) {
    PortraitImg->SetVisible(PortraitRB->Checked());
    LandscapeImg->SetVisible(LandscapeRB->Checked());
    if (updating_) return;
    TrpCustomPrinter* printer = printers_.Printer();
    // A size of one's own turns with the sheet.
    if (printer && printer->PaperNameToNumber(SizeCB->Text()) == TrpCustomPrinter::CustomPaper) {
        // A custom 100 by 150 becomes 150 by 100. The guard keeps the edits' OnChange from moving
        // the list off the custom paper halfway through the swap.
        updating_ = true;
        std::string width = WidthE->Text();
        WidthE->SetText(HeightE->Text());
        HeightE->SetText(width);
        // Cleared before SizeCBClick is called, which returns at once while it is set.
        updating_ = false;
    }
    SizeCBClick(SizeCB);
}

// Hands the paper, orientation and entered size to the printer, then shows the size it reports.
// SetPageGeometry takes the height before the width. If an edit can't be read, Entered throws
// before the call is made, and the printer keeps its geometry.
void TrpPageSettingsForm::SizeCBClick(TObject*) {
    if (updating_) return;
    TrpCustomPrinter* printer = printers_.Printer();
    if (!printer) return;
    updating_ = true;
    try {
        printer->SetPageGeometry(printer->PaperNameToNumber(SizeCB->Text()),
                                 LandscapeRB->Checked() ? TPrinterOrientation::poLandscape
                                                        : TPrinterOrientation::poPortrait,
                                 Entered(HeightE), Entered(WidthE));
    } catch (const EConvertError&) {
        // A half-typed size: the printer's paper is shown as it is.
    }
    Show(WidthE, printer->PaperWidth());
    Show(HeightE, printer->PaperHeight());
    updating_ = false;
}

void TrpPageSettingsForm::OKBClick(TObject*) {
    try {
        // The values are thrown away; the calls only test that each text can be read. On failure
        // ModalResult stays unset and the dialog open, and FormHide can later convert the same
        // texts without a handler of its own.
        for (TEdit* e : {WidthE, HeightE, MarginLeftE, MarginTopE, MarginRightE, MarginBottomE}) Entered(e);
    } catch (const EConvertError&) {
        MessageDlg("Размеры и поля вводятся числами.", TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
        return;
    }
    ModalResult = mrOk;
}

void TrpPageSettingsForm::FormHide() {
    if (!Page) return;
    Page->SetOrientation(LandscapeRB->Checked() ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait);
    Page->SetPaperWidth(Entered(WidthE));
    Page->SetPaperHeight(Entered(HeightE));
    // With no printer there is nothing to turn the name into a number, so the page keeps its paper
    // code.
    if (TrpCustomPrinter* printer = printers_.Printer()) Page->SetPaperSize(printer->PaperNameToNumber(SizeCB->Text()));
    Page->LeftMargin = Entered(MarginLeftE);
    Page->TopMargin = Entered(MarginTopE);
    Page->RightMargin = Entered(MarginRightE);
    Page->BottomMargin = Entered(MarginBottomE);
    // Comes last, when the size and all four margins are in place.
    Page->ArrangeChildren();
}
