/*
 * Keeps dot-matrix memos, lines, commands and pages on a grid of character cells. The position
 * setters round a value to the grid and pass the result to the base class's setter, so the stored
 * position is already snapped. A style set given to an object makes it stop following its parent's
 * font, while one given to the page is handed down to the objects that still follow. Paper sizes
 * are kept in millimetres, so they are converted to grid units, rounded and converted back.
 */
#include "report/objects/DotMatrix.h"

#include "report/data/DataSet.h"
#include "report/design/ObjectRegistry.h"
#include "report/objects/detail/DeviceSelection.h"
#include "report/utils/ReportUnits.h"
#include "report/xml/XmlText.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/Rounding.h"

#include <cmath>

namespace {

constexpr double kHalfCellWidth = kDotMatrixCellWidth / 2;
constexpr double kHalfCellHeight = kDotMatrixCellHeight / 2.0;
constexpr const char* kDotMatrixFontName = "Courier New";
constexpr int kDotMatrixFontSize = 12;

// Drops the part of a cell, towards zero: 25 is 2.6 columns and gives 19.2, while -5 gives 0.
// Callers that can get negative values must allow for that direction.
double WholeColumns(double v) { return std::trunc(v / kDotMatrixCellWidth) * kDotMatrixCellWidth; }
double WholeRows(double v) { return std::trunc(v / kDotMatrixCellHeight) * kDotMatrixCellHeight; }

// Courier New 12 in the set's bold, italic and underline; the owner no
// longer answers changes of this font.
void ApplyDotMatrixFont(TFont& font, TrpDMPFontStyles styles) {
    // The handler goes first, so that none of the setters below can call it.
    font.OnChange = nullptr;
    font.SetName(kDotMatrixFontName);
    font.SetSize(kDotMatrixFontSize);
    // Only three members of the set reach the font. The others, such as fsxWide, stay in the
    // owner's style set and are written out with it, but change nothing here.
    TFontStyles style;
    if (styles.Contains(TrpDMPFontStyle::fsxBold)) style.Include(TFontStyle::fsBold);
    if (styles.Contains(TrpDMPFontStyle::fsxItalic)) style.Include(TFontStyle::fsItalic);
    if (styles.Contains(TrpDMPFontStyle::fsxUnderline)) style.Include(TFontStyle::fsUnderline);
    font.SetStyle(style);
}

// The page's style set for an object that follows its parent's font on a dot-matrix page.
bool PageFontStyle(const TrpComponent& object, TrpDMPFontStyles& style) {
    // With no page, or a page of another class, `style` is left as it was, so callers may ignore
    // the result and keep their own set.
    auto* page = dynamic_cast<TrpDMPPage*>(object.Page());
    if (!page) return false;
    style = page->FontStyle();
    return true;
}

std::string FontStyleAttribute(TrpDMPFontStyles style, TrpDMPFontStyles reference) {
    // An equal set gives an empty text, so callers can append the result without a test of their
    // own.
    if (style == reference) return {};
    return AttributeText("FontStyle", std::to_string(style.Mask()));
}

}  // namespace

double NearestColumn(double v) { return Round(v / kDotMatrixCellWidth) * kDotMatrixCellWidth; }
// 25.5 is 1.5 rows and gives 2 rows, 34; 42.5 is 2.5 rows and also gives 34. WholeRows would give
// 17 for the first.
double NearestRow(double v) { return Round(v / kDotMatrixCellHeight) * kDotMatrixCellHeight; }

const TEnumInfo& TrpDMPFontStyleInfo() {
    // The names follow the order of the TrpDMPFontStyle enumerators; keep the two lists alike.
    static const TEnumInfo info("TrpDMPFontStyle", {"fsxBold", "fsxItalic", "fsxUnderline", "fsxSuperScript",
                                                    "fsxSubScript", "fsxCondensed", "fsxWide", "fsx12cpi", "fsx15cpi"},
                                "TrpDMPFontStyles");
    return info;
}

const TClassInfo& TrpDMPMemoView::StaticClass() {
    using M = TrpCustomMemoView;
    // FontStyle is stored only for a memo that does not follow its parent, because a following
    // memo takes the set from its dot-matrix page. The delimiters are stored only when they differ
    // from "[,]".
    static const TClassInfo info =
        TPublished<TrpDMPMemoView>("TrpDMPMemoView", TrpCustomMemoView::StaticClass())
            .Boolean("AutoWidth", &M::AutoWidth, &M::AutoWidth, false)
            .Boolean("AllowExpressions", &M::AllowExpressions, &M::AllowExpressions, true)
            .String("DataField", &TrpView::DataField, &TrpView::SetDataField)
            .Object("DataSet", &TrpDataSet::StaticClass,
                    [](TrpDMPMemoView& m) -> TObject* { return m.DataSet(); }, &TrpView::SetDataSet)
            .String("DataSetName", &TrpView::DataSetName, &TrpView::SetDataSetName)
            .Object("DisplayFormat", &TrpFormat::StaticClass, [](TrpDMPMemoView& m) { return m.DisplayFormat(); },
                    &M::SetDisplayFormat)
            .String("ExpressionDelimiters", &M::ExpressionDelimiters, &M::ExpressionDelimiters)
            .Stored([](const TrpDMPMemoView& m) { return m.ExpressionDelimiters != "[,]"; })
            .Object("FlowTo", &TrpCustomMemoView::StaticClass,
                    [](TrpDMPMemoView& m) -> TObject* { return m.FlowTo(); }, &M::SetFlowTo)
            .Set("FontStyle", TrpDMPFontStyleInfo(), &TrpDMPMemoView::FontStyle, &TrpDMPMemoView::SetFontStyle)
            .Stored([](const TrpDMPMemoView& m) { return !m.ParentFont(); })
            .Object("Frame", &TrpFrame::StaticClass, [](TrpDMPMemoView& m) { return m.Frame(); }, &TrpView::SetFrame)
            .Enumeration("HAlign", TrpHAlignInfo(), &M::HAlign, &M::HAlign, 0)
            .Boolean("HideZeros", &M::HideZeros, &M::HideZeros, false)
            .Object("Memo", &TWideStrings::StaticClass, [](TrpDMPMemoView& m) { return m.Memo(); }, &M::SetMemo)
            .Boolean("ParentFont", &TrpComponent::ParentFont, &TrpComponent::SetParentFont, true)
            .Boolean("RTLReading", &M::RTLReading, &M::RTLReading, false)
            .Boolean("SuppressRepeated", &M::SuppressRepeated, &M::SuppressRepeated, false)
            .Boolean("WordWrap", &M::WordWrap, &M::WordWrap, true)
            .Boolean("TruncOutboundText", &TrpDMPMemoView::TruncOutboundText, &TrpDMPMemoView::TruncOutboundText)
            .Enumeration("VAlign", TrpVAlignInfo(), &M::VAlign, &M::VAlign, 0)
            .Build();
    return info;
}

// Virtual calls made while the base class is being constructed do not reach this class, so the
// dot-matrix font and spacing are set here.
TrpDMPMemoView::TrpDMPMemoView(TComponent* owner) : TrpCustomMemoView(owner) { ApplyFontStyle(); }

void TrpDMPMemoView::SetFontStyle(TrpDMPFontStyles value) {
    fontStyle_ = value;
    // This calls the override below, which leaves fontStyle_ alone when given false. The font is
    // applied after it, so it ends up as the new set demands whatever the base class did to it.
    SetParentFont(false);
    ApplyFontStyle();
}

void TrpDMPMemoView::ApplyFontStyle() {
    ApplyDotMatrixFont(*Font(), fontStyle_);
    // Extra spacing or gaps would push the characters off the cells that the position setters snap
    // to.
    CharSpacing = 0;
    LineSpacing = 1;
    GapX = 0;
    GapY = 0;
}

void TrpDMPMemoView::SetParentFont(bool value) {
    TrpCustomMemoView::SetParentFont(value);
    // Only the style set is taken here; the font itself is what the base call made of it. Off a
    // dot-matrix page the memo keeps the set it had.
    if (value) PageFontStyle(*this, fontStyle_);
}

void TrpDMPMemoView::SetLeft(double value) {
    // A right-aligned memo is cut down to a whole column, so a positive left edge never moves to
    // the right: 25 becomes 19.2, where other alignments give 28.8.
    TrpCustomMemoView::SetLeft(Align() == TrpAlign::baRight ? WholeColumns(value) : NearestColumn(value));
}
void TrpDMPMemoView::SetTop(double value) { TrpCustomMemoView::SetTop(NearestRow(value)); }
void TrpDMPMemoView::SetWidth(double value) { TrpCustomMemoView::SetWidth(NearestColumn(value)); }
void TrpDMPMemoView::SetHeight(double value) { TrpCustomMemoView::SetHeight(NearestRow(value)); }
double TrpDMPMemoView::CalcHeight() { return NearestRow(TrpCustomMemoView::CalcHeight()); }
double TrpDMPMemoView::CalcWidth() { return NearestColumn(TrpCustomMemoView::CalcWidth()); }

void TrpDMPMemoView::PaintFrame() {
    const double sx = ScaleX(), sy = ScaleY();
    using report_detail::Rnd;
    // Must come before the base class paints, as it sets the rectangle for the frame. With scale 1
    // and no offset, a memo at 96 with width 48 gets a frame from 91.2 to 148.8 before rounding,
    // which is 4.8 beyond the text on either side.
    SetDevice(Rnd((AbsLeft() - kHalfCellWidth) * sx + OffsetX()), Rnd((AbsTop() - kHalfCellHeight) * sy + OffsetY()),
              Rnd((AbsLeft() + Width() + kHalfCellWidth) * sx + OffsetX()),
              Rnd((AbsTop() + Height() + kHalfCellHeight) * sy + OffsetY()));
    TrpCustomMemoView::PaintFrame();
}

std::string TrpDMPMemoView::DifferenceText(const TrpComponent& reference) const {
    std::string text = TrpCustomMemoView::DifferenceText(reference);
    // A reference of another class has no style set to compare with, so only the base class's
    // differences are returned.
    if (auto* r = dynamic_cast<const TrpDMPMemoView*>(&reference)) text += FontStyleAttribute(fontStyle_, r->fontStyle_);
    return text;
}

const TClassInfo& TrpDMPLineView::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpDMPLineView>("TrpDMPLineView", TrpCustomLineView::StaticClass())
            .Set("FontStyle", TrpDMPFontStyleInfo(), &TrpDMPLineView::FontStyle, &TrpDMPLineView::SetFontStyle)
            .Stored([](const TrpDMPLineView& l) { return !l.ParentFont(); })
            .Boolean("ParentFont", &TrpComponent::ParentFont, &TrpComponent::SetParentFont, true)
            .Build();
    return info;
}

void TrpDMPLineView::SetFontStyle(TrpDMPFontStyles value) {
    fontStyle_ = value;
    // Nothing more than the set is kept for a line, so unlike the memo there is no font to apply
    // afterwards.
    SetParentFont(false);
}

void TrpDMPLineView::SetParentFont(bool value) {
    TrpCustomLineView::SetParentFont(value);
    if (value) PageFontStyle(*this, fontStyle_);
}

void TrpDMPLineView::SetLeft(double value) {
    double snapped = 0;
    // Truncation goes towards zero, so below zero the half cell is subtracted to reach the middle
    // of the cell that holds the value: -5 lies between -9.6 and 0 and gives -4.8. From zero up it
    // is added: 25 gives 19.2 + 4.8 = 24. A right-aligned line takes the middle of the column
    // before the nearest boundary: 23 gives 19.2 - 4.8 = 14.4.
    if (value < 0) snapped = WholeColumns(value) - kHalfCellWidth;
    else if (Align() == TrpAlign::baRight) snapped = NearestColumn(value) - kHalfCellWidth;
    else snapped = WholeColumns(value) + kHalfCellWidth;
    TrpCustomLineView::SetLeft(snapped);
}
// For example, 40 lies in the row that starts at 34 and gives 34 + 8.5 = 42.5.
void TrpDMPLineView::SetTop(double value) { TrpCustomLineView::SetTop(WholeRows(value) + kHalfCellHeight); }
void TrpDMPLineView::SetWidth(double value) {
    // A line as wide as its parent is cut down so that it does not grow past the width given: 105
    // gives 96, where the nearest column would be 105.6.
    TrpCustomLineView::SetWidth(Align() == TrpAlign::baWidth ? WholeColumns(value) : NearestColumn(value));
}

std::string TrpDMPLineView::DifferenceText(const TrpComponent& reference) const {
    std::string text = TrpCustomLineView::DifferenceText(reference);
    if (auto* r = dynamic_cast<const TrpDMPLineView*>(&reference)) text += FontStyleAttribute(fontStyle_, r->fontStyle_);
    return text;
}

const TClassInfo& TrpDMPCommand::StaticClass() {
    static const TClassInfo info = TPublished<TrpDMPCommand>("TrpDMPCommand", TrpView::StaticClass())
                                       .String("Command", &TrpDMPCommand::Command, &TrpDMPCommand::Command)
                                       .Build();
    return info;
}

// A command sits on cell boundaries like a memo, not in the middle of cells like a line. Its width
// and height are not snapped.
void TrpDMPCommand::SetLeft(double value) { TrpView::SetLeft(NearestColumn(value)); }
void TrpDMPCommand::SetTop(double value) { TrpView::SetTop(NearestRow(value)); }

std::string TrpDMPCommand::DifferenceText(const TrpComponent& reference) const {
    std::string text = TrpView::DifferenceText(reference);
    auto* r = dynamic_cast<const TrpDMPCommand*>(&reference);
    // The command is free text, so it is escaped before it becomes an attribute value; the style
    // masks are plain numbers and need no escaping.
    if (r && Command != r->Command) text += AttributeText("Command", EscapeAttrText(Command));
    return text;
}

const TClassInfo& TrpDMPPage::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpDMPPage>("TrpDMPPage", TrpReportPage::StaticClass())
            .Set("FontStyle", TrpDMPFontStyleInfo(), &TrpDMPPage::FontStyle, &TrpDMPPage::SetFontStyle)
            .Build();
    return info;
}

TrpDMPPage::TrpDMPPage(TComponent* owner) : TrpReportPage(owner) {
    // The report page sized itself before this class's rounding was there.
    SetPaperSize(PaperSize());
    ApplyFontStyle();
}

void TrpDMPPage::ApplyFontStyle() { ApplyDotMatrixFont(*Font(), fontStyle_); }

void TrpDMPPage::SetFontStyle(TrpDMPFontStyles value) {
    // The set must be stored before the loop below: SetParentFont(true) makes each dot-matrix memo
    // and line read it back from this page.
    fontStyle_ = value;
    ApplyFontStyle();
    // Parents come before their children, so each takes its parent's new font.
    for (TrpComponent* object : AllObjects())
        if (object->ParentFont()) object->SetParentFont(true);
}

namespace {

// Converts millimetres to grid units, rounds to whole cells and converts back. A column is a tenth
// of an inch, or 2.54 mm, so 210 mm is 82.7 columns and becomes 83, about 210.8 mm.
double WholeColumnsOfMm(double mm) { return Round(mm * fr01cm / kDotMatrixCellWidth) * kDotMatrixCellWidth / fr01cm; }
double WholeRowsOfMm(double mm) { return Round(mm * fr01cm / kDotMatrixCellHeight) * kDotMatrixCellHeight / fr01cm; }

}  // namespace

void TrpDMPPage::SetPaperWidth(double value) {
    TrpReportPage::SetPaperWidth(value);
    // The width is read back after the base call, so the rounding works on what the page really
    // holds. Calling SetPaperWidth again here would recurse without end.
    StorePaperDimensions(WholeColumnsOfMm(PaperWidth()), PaperHeight());
}

void TrpDMPPage::SetPaperHeight(double value) {
    TrpReportPage::SetPaperHeight(value);
    StorePaperDimensions(PaperWidth(), WholeRowsOfMm(PaperHeight()));
}

void TrpDMPPage::SetPaperSize(int value) {
    TrpReportPage::SetPaperSize(value);
    // While the defaults are being taken the size must stay unrounded, because SetDefaults cuts it
    // down itself. If 210 mm were first rounded up to 83 columns, the cut could no longer arrive
    // at the 82 that fit.
    if (takingDefaults_) return;
    StorePaperDimensions(WholeColumnsOfMm(PaperWidth()), WholeRowsOfMm(PaperHeight()));
}

void TrpDMPPage::SetDefaults() {
    {
        takingDefaults_ = true;
        // Clears the flag at the end of the block, even if the base call throws; otherwise later
        // paper sizes would never be rounded.
        ScopeExit done([this] { takingDefaults_ = false; });
        TrpReportPage::SetDefaults();
    }
    // One cell converted from grid units to millimetres, the unit of the margins.
    LeftMargin = RightMargin = kDotMatrixCellWidth / fr01cm;
    TopMargin = BottomMargin = kDotMatrixCellHeight / fr01cm;
    // Cut down, never up, so the paper holds every cell.
    StorePaperDimensions(std::trunc(PaperWidth() * fr01cm / kDotMatrixCellWidth) * kDotMatrixCellWidth / fr01cm,
                         std::trunc(PaperHeight() * fr01cm / kDotMatrixCellHeight) * kDotMatrixCellHeight / fr01cm);
}

namespace {

constexpr std::uint8_t kDotMatrixCategory = 8;
constexpr int kMemoImage = 2, kLineImage = 5, kCommandImage = 21;

}  // namespace

void RegisterDotMatrixObjects() {
    // The registry is given addresses of class infos, which stay valid because each StaticClass
    // returns a static object.
    TrpObjectCollection& registry = rpObjectRegistry();
    registry.RegisterObject(&TrpDMPMemoView::StaticClass(), nullptr, kDotMatrixCategory, kMemoImage);
    registry.RegisterObject(&TrpDMPLineView::StaticClass(), nullptr, kDotMatrixCategory, kLineImage);
    registry.RegisterObject(&TrpDMPCommand::StaticClass(), nullptr, kDotMatrixCategory, kCommandImage);
}

void UnregisterDotMatrixObjects() {
    TrpObjectCollection& registry = rpObjectRegistry();
    // StaticClass returns the same objects that were registered. Keep this list in step with
    // RegisterDotMatrixObjects.
    for (const TClassInfo* info :
         {&TrpDMPMemoView::StaticClass(), &TrpDMPLineView::StaticClass(), &TrpDMPCommand::StaticClass()})
        registry.Unregister(*info);
}
