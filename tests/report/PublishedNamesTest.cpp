// Every published name of the report's classes, looked up by name as the
// report's XML form, form data and scripts find it: of its kind, holding
// after construction the default its class gives, events included (most
// report events are the names of script procedures, so strings), and the
// names inside published parts (a memo's `Frame.…`, `Highlight.…`,
// `DisplayFormat.…`, an object's `Font.…`, the report's option objects);
// and the components the report's windows publish, found by name.

#include "report/bands/Band.h"
#include "report/bands/DataBand.h"
#include "report/bands/Subreport.h"
#include "report/data/UserDataSet.h"
#include "report/dialogs/DialogControl.h"
#include "report/engine/Engine.h"
#include "report/forms/PageSettingsForm.h"
#include "report/forms/PasswordForm.h"
#include "report/forms/PrintDialog.h"
#include "report/forms/ProgressForm.h"
#include "report/forms/SearchDialog.h"
#include "report/objects/DotMatrix.h"
#include "report/objects/LineView.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/PictureView.h"
#include "report/objects/Report.h"
#include "report/objects/ShapeView.h"
#include "report/options/ReportDataSets.h"
#include "report/options/Styles.h"
#include "report/preview/control/Preview.h"
#include "report/preview/controls/FlatComboBox.h"
#include "report/preview/window/PreviewForm.h"
#include "report/resources/Resources.h"
#include "report/variables/Variables.h"
#include "tests/support/PublishedRows.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace published_rows;

// Colours are held as 64-bit integers like the other ordinal defaults, so one row type can carry a
// colour, an enumeration's ordinal or a set's bits. Red sits in the lowest byte of a colour, so
// 255 is full red and 0xFFFFFF has all three channels full.
constexpr std::int64_t kNone = clNone;
constexpr std::int64_t kBlack = 0;
constexpr std::int64_t kRed = 255;
constexpr std::int64_t kWhite = 0xFFFFFF;
constexpr std::int64_t kDefaultCharset = 1;

// What every report object keeps of the component it is.
std::vector<Prop> ComponentRows() { return {Text("Name", ""), Ord("Tag", TTK::tkInteger, 0)}; }

// A font made with its holder: the face, size and character set, and the
// colour when the holder gives one (the font class declares another default).
std::vector<Prop> FontRows(const std::string& at, const std::string& name, int size,
                           std::optional<std::int64_t> color = std::nullopt) {
    // These inner names are still bare here. They become paths such as Font.Size only when Within
    // puts the holder's name in front of them below.
    std::vector<Prop> rows = {Text("Name", name), Ord("Size", TTK::tkInteger, size),
                              Ord("Charset", TTK::tkInteger, kDefaultCharset)};
    // The colour row exists only when the caller passes a colour; the dialog page and the style
    // item pass none, so their lists say nothing about Font.Color. ValueOnly is there because the
    // holder's colour differs from the default the font class declares, so only the value held can
    // be expected to match.
    if (color) rows.push_back(ValueOnly(Ord("Color", TTK::tkInteger, *color)));
    // The part itself comes first and its inner names follow. For "Font" with a colour that gives
    // five rows: Font, Font.Name, Font.Size, Font.Charset and Font.Color.
    return Join({Part(at)}, Within(at, rows));
}
// The font shared by the memos, the bands, the dialog control, the report page and the data page.
// Changing a value here changes what is expected of all of them at once; a class with its own face
// or size calls FontRows directly, as the dot-matrix and dialog pages do.
std::vector<Prop> ReportFontRows() { return FontRows("Font", "Arial", 10, kBlack); }

// What every view publishes, and what the views that show text, a frame or
// a data field add.
std::vector<Prop> ViewRows() {
    // Enumeration defaults are written as ordinals, so putting a new member in front of smAlways
    // would move it from 1 and fail this row for each view class. The bounds carry std::nullopt,
    // which states no expected value: the list claims that Left, Top, Width and Height exist as
    // numbers, not what they hold after construction.
    return Join(ComponentRows(),
                {Ord("Align", TTK::tkEnumeration, 0),  // baNone
                 Bool("Printable", true), Ord("ShiftMode", TTK::tkEnumeration, 1),  // smAlways
                 Number("Left", std::nullopt), Number("Top", std::nullopt), Number("Width", std::nullopt),
                 Number("Height", std::nullopt), Ord("GroupIndex", TTK::tkInteger, 0),
                 Ord("Restrictions", TTK::tkSet, 0), Bool("Visible", true), Text("OnAfterData", ""),
                 Text("OnAfterPrint", ""), Text("OnBeforePrint", ""), Text("OnPreviewClick", ""),
                 Text("OnPreviewDblClick", ""), Text("Hint", ""), Bool("ShowHint", false),
                 Text("Description", "")});
}

// Used for views, report pages and style items alike, so a changed frame default shows up as
// failures in many classes. The four sides are parts with their own colour, style and width, which
// makes this list two levels deep.
std::vector<Prop> FrameRows() {
    // One list serves the four sides, since a new frame gives them equal defaults. If one side
    // ever gets a default of its own, it needs its own list rather than an edit here.
    const std::vector<Prop> line = {Ord("Color", TTK::tkInteger, kBlack), Ord("Style", TTK::tkEnumeration, 0),
                                    Number("Width", 1)};
    // ShadowWidth starts at 4 although DropShadow is off, and Typ starts as an empty set, so the
    // frame has its widths and colours ready while no side is switched on.
    std::vector<Prop> rows = {Ord("Color", TTK::tkInteger, kBlack), Bool("DropShadow", false),
                              Ord("ShadowColor", TTK::tkInteger, kBlack), Number("ShadowWidth", 4),
                              Ord("Style", TTK::tkEnumeration, 0), Ord("Typ", TTK::tkSet, 0), Number("Width", 1),
                              Part("LeftLine"), Part("TopLine"), Part("RightLine"), Part("BottomLine")};
    // Each pass puts a side's name in front of the three line rows, and the outer Within then adds
    // Frame, so Color turns into LeftLine.Color and finally Frame.LeftLine.Color. The 11 rows
    // above plus 4 times 3 make 23, and the Frame part itself makes 24.
    for (const char* side : {"LeftLine", "TopLine", "RightLine", "BottomLine"}) rows = Join(rows, Within(side, line));
    return Join({Part("Frame")}, Within("Frame", rows));
}

// FontRows is nested here, so its names gain two prefixes, as in Highlight.Font.Color. That font
// is red where the object's own font is black, which is why the colour is passed in and
// ReportFontRows is not reused. Highlight.Color is a separate row beside the font's colour and
// starts as none.
std::vector<Prop> HighlightRows() {
    return Join({Part("Highlight")},
                Within("Highlight", Join(FontRows("Font", "Arial", 10, kRed),
                                         {Bool("Active", false), Ord("Color", TTK::tkInteger, kNone),
                                          Text("Condition", "")})));
}

// The two separators state no expected value, while the format string must start empty and the
// kind at its first member. A fixed separator must not be written in here unless the class is
// known to give that same text wherever the test runs.
std::vector<Prop> DisplayFormatRows() {
    return Join({Part("DisplayFormat")},
                Within("DisplayFormat", {Text("DecimalSeparator", std::nullopt), Text("ThousandSeparator", std::nullopt),
                                         Text("FormatStr", ""), Ord("Kind", TTK::tkEnumeration, 0)}));
}

// For objects bound to a single field, such as the memo and the picture. Data bands, pages and the
// report bind to a data set without a field, so they list DataSet and DataSetName themselves and
// leave DataField out.
std::vector<Prop> DataFieldRows() {
    return {Text("DataField", ""), Part("DataSet"), Text("DataSetName", "")};
}

// What every memo has from the stretching view and the memo base.
std::vector<Prop> CustomMemoRows() {
    // Shared by the plain, system and dot-matrix memos, each of which joins it to ViewRows.
    // Shapes, lines and pictures do not use it: where they publish Cursor, TagStr or URL, those
    // rows stand in their own lists.
    return {Ord("StretchMode", TTK::tkEnumeration, 0),  // smDontStretch
            Bool("FirstParaBreak", false), Bool("LastParaBreak", false), Ord("Cursor", TTK::tkInteger, 0),
            Text("TagStr", ""), Text("URL", "")};
}

// The list is built from the shared groups outward, and only what the memo adds itself is written
// in the last block. A property moved to a base class the system memo also has should move to the
// matching shared group, or it will be expected of the plain memo alone.
std::vector<Prop> MemoViewRows() {
    return Join(Join(Join(Join(Join(ViewRows(), CustomMemoRows()), FrameRows()),
                          Join(HighlightRows(), DisplayFormatRows())),
                     Join(DataFieldRows(), ReportFontRows())),
                {Bool("AutoWidth", false), Bool("AllowExpressions", true), Bool("AllowHTMLTags", false),
                 Ord("BrushStyle", TTK::tkEnumeration, 0), Number("CharSpacing", 0), Bool("Clipped", true),
                 Ord("Color", TTK::tkInteger, kNone), Text("ExpressionDelimiters", "[,]"), Part("FlowTo"),
                 Number("GapX", 2), Number("GapY", 1), Ord("HAlign", TTK::tkEnumeration, 0),
                 Bool("HideZeros", false), Number("LineSpacing", 2), Part("Memo"), Number("ParagraphGap", 0),
                 Bool("ParentFont", true), Ord("Rotation", TTK::tkInteger, 0), Bool("RTLReading", false),
                 Text("Style", ""), Bool("SuppressRepeated", false), Bool("Underlines", false),
                 Bool("UseDefaultCharset", false), Bool("WordBreak", false), Bool("WordWrap", true),
                 Bool("Wysiwyg", true), Ord("VAlign", TTK::tkEnumeration, 0)});
}

// This list is written out on its own rather than cut down from MemoViewRows. It has no data field
// rows and none for expressions, HTML tags, clipping, line spacing or text flow, so a default
// common to both memos, such as GapX 2, has to be changed in two places.
std::vector<Prop> SysMemoViewRows() {
    return Join(Join(Join(Join(ViewRows(), CustomMemoRows()), FrameRows()),
                     Join(Join(HighlightRows(), DisplayFormatRows()), ReportFontRows())),
                {Bool("AutoWidth", false), Ord("BrushStyle", TTK::tkEnumeration, 0), Number("CharSpacing", 0),
                 Ord("Color", TTK::tkInteger, kNone), Number("GapX", 2), Number("GapY", 1),
                 Ord("HAlign", TTK::tkEnumeration, 0), Bool("HideZeros", false), Part("Memo"),
                 Bool("ParentFont", true), Ord("Rotation", TTK::tkInteger, 0), Bool("RTLReading", false),
                 Text("Style", ""), Bool("SuppressRepeated", false), Ord("VAlign", TTK::tkEnumeration, 0),
                 Bool("WordWrap", true)});
}

// What every band publishes.
std::vector<Prop> BandRows() {
    // Bands do not start from ViewRows although some names coincide: they have a font and
    // Vertical, but no Align, Printable, ShiftMode or hint rows. Their events are Text rows,
    // because a band's event holds the name of a script procedure and is empty until one is
    // assigned.
    return Join(Join(ComponentRows(), ReportFontRows()),
                {Number("Height", std::nullopt), Number("Left", std::nullopt), Bool("ParentFont", true),
                 Ord("Restrictions", TTK::tkSet, 0), Number("Top", std::nullopt), Bool("Vertical", false),
                 Bool("Visible", true), Number("Width", std::nullopt), Text("OnAfterCalcHeight", ""),
                 Text("OnAfterPrint", ""), Text("OnBeforePrint", ""), Bool("Overflow", false),
                 Text("Description", "")});
}

// Used for the report title, the summary and the child band, which publish the same names with the
// same defaults. Headers and footers differ by a few rows and so join their own additions to
// BandRows.
std::vector<Prop> TitleRows() {
    return Join(BandRows(), {Bool("AllowSplit", false), Part("Child"), Bool("KeepChild", false),
                             Bool("PrintChildIfInvisible", false), Bool("StartNewPage", false),
                             Bool("Stretched", false)});
}

// Serves the six data bands, from master data to the sixth level, so one wrong default here is
// reported six times, once under each class name. OnMasterDetail is a script procedure's name like
// the band's other events, hence a string row.
std::vector<Prop> DataBandRows() {
    return Join(BandRows(), {Bool("AllowSplit", false), Part("Child"), Ord("Columns", TTK::tkInteger, 0),
                             Number("ColumnWidth", 0), Number("ColumnGap", 0), Part("DataSet"),
                             Text("DataSetName", ""), Bool("FooterAfterEach", false), Bool("KeepChild", false),
                             Bool("KeepFooter", false), Bool("KeepHeader", false), Bool("KeepTogether", false),
                             Text("OutlineText", ""), Bool("PrintChildIfInvisible", false),
                             Bool("PrintIfDetailEmpty", false), Ord("RowCount", TTK::tkInteger, 0),
                             Bool("StartNewPage", false), Bool("Stretched", false), Text("OnMasterDetail", "")});
}

// Unlike those of views and bands, these events are handlers set from code, so they are Event rows
// and not strings. OnCheckEOF names its handler type because its signature differs from the plain
// notification that OnFirst, OnNext and OnPrior use.
std::vector<Prop> DataSetRows() {
    return Join(ComponentRows(), {Text("Description", ""), Bool("Enabled", true),
                                  Ord("RangeBegin", TTK::tkEnumeration, 0),  // rbFirst
                                  Ord("RangeEnd", TTK::tkEnumeration, 0),    // reLast
                                  Ord("RangeEndCount", TTK::tkInteger, 0), Text("UserName", ""),
                                  Event<TrpCheckEofEvent>("OnCheckEOF"), Event("OnFirst"), Event("OnNext"),
                                  Event("OnPrior")});
}

// The page font is the holder's to give.
std::vector<Prop> PageRows(std::vector<Prop> font) {
    // The font rows are a parameter because pages differ in them: Arial 10 on report and data
    // pages, Courier New 12 on the dot-matrix page and Tahoma 8 on the dialog page.
    return Join(Join(ComponentRows(), font), {Bool("Visible", true)});
}

// A new page is A4 portrait; a dot-matrix page rounds it to whole character
// cells (83 columns of 9.6 units, 66 rows of 17, at 3.77953 units a millimetre).
constexpr double kA4Width = 210, kA4Height = 297;
// A4 width is 210 * 3.77953 = 793.7 units, or 82.7 columns of 9.6, which rounds to 83; the height
// is 1122.5 units, or 66.03 rows of 17, which rounds to 66.
constexpr double kUnitsPerMm = 3.77953;
// Back in millimetres the page is 796.8 / 3.77953 = about 210.82 wide and 1122 / 3.77953 = about
// 296.86 high, so rounding to cells widens it slightly and shortens it slightly. 66 * 17 is
// whole-number arithmetic, but dividing by a double keeps the fraction.
constexpr double kCellA4Width = 83 * 9.6 / kUnitsPerMm, kCellA4Height = 66 * 17 / kUnitsPerMm;

// The paper size can be replaced so that the dot-matrix page can reuse the list with its rounded
// millimetres. The PaperSize row is not a parameter: both kinds of page must report the same paper
// code, 9, even though their width and height differ.
std::vector<Prop> ReportPageRows(std::vector<Prop> font, double paperWidth = kA4Width,
                                 double paperHeight = kA4Height) {
    // PageRows takes the font rows by value, so they are moved on and must not be read again in
    // this function. The margins and the column width state no expected value, while the paper's
    // width and height must match.
    return Join(Join(PageRows(std::move(font)), FrameRows()),
                {Ord("Orientation", TTK::tkEnumeration, 0),  // poPortrait
                 Number("PaperWidth", paperWidth), Number("PaperHeight", paperHeight),
                 Ord("PaperSize", TTK::tkInteger, 9), Number("LeftMargin", std::nullopt),
                 Number("RightMargin", std::nullopt), Number("TopMargin", std::nullopt),
                 Number("BottomMargin", std::nullopt), Bool("MirrorMargins", false), Ord("Columns", TTK::tkInteger, 0),
                 Number("ColumnWidth", std::nullopt), Part("ColumnPositions"), Ord("Bin", TTK::tkInteger, 7),
                 Ord("BinOtherPages", TTK::tkInteger, 7), Part("BackPicture"), Bool("BackPictureVisible", true),
                 Bool("BackPicturePrintable", true), Ord("PageCount", TTK::tkInteger, 1),
                 Ord("Color", TTK::tkInteger, kNone), Part("DataSet"), Text("DataSetName", ""),
                 Ord("Duplex", TTK::tkEnumeration, 0), Bool("EndlessHeight", false), Bool("EndlessWidth", false),
                 Bool("LargeDesignHeight", false), Text("OutlineText", ""), Bool("PrintIfEmpty", true),
                 Bool("PrintOnPreviousPage", false), Bool("ResetPageNumbers", false), Bool("TitleBeforeHeader", true),
                 Part("HGuides"), Part("VGuides"), Text("OnAfterPrint", ""), Text("OnBeforePrint", ""),
                 Text("OnManualBuild", "")});
}

// The report's own names and the names inside its four option objects are built as separate lists,
// then joined under their part's name. The option objects belong to the report, so they are
// reached by path and have no entry of their own among the classes.
std::vector<Prop> ReportRows() {
    // DoublePass appears here as an option and again in EngineRows as a property of the running
    // engine. They are two separate values on two objects, and both must start false.
    const std::vector<Prop> engineOptions = {
        Bool("ConvertNulls", true), Bool("DoublePass", false), Ord("MaxMemSize", TTK::tkInteger, 10),
        Bool("PrintIfEmpty", true), Bool("SilentMode", false), Ord("NewSilentMode", TTK::tkEnumeration, 0),
        Text("TempDir", ""), Bool("UseFileCache", false), Bool("IgnoreDevByZero", false)};
    // Set defaults are written as their bits. 4095 is 2 to the power 12 minus 1, so the twelve
    // lowest members of Buttons are expected to be on; adding a member that is on by default would
    // double the range, to 8191.
    const std::vector<Prop> previewOptions = {
        Bool("AllowEdit", true), Ord("Buttons", TTK::tkSet, 4095), Bool("DoubleBuffered", true),
        Bool("Maximized", true), Bool("MDIChild", false), Bool("Modal", true), Bool("OutlineExpand", true),
        Bool("OutlineVisible", false), Ord("OutlineWidth", TTK::tkInteger, 120),
        Ord("PagesInCache", TTK::tkInteger, 50), Bool("ThumbnailVisible", false), Bool("ShowCaptions", false),
        Number("Zoom", 1.0), Ord("ZoomMode", TTK::tkEnumeration, 0), Bool("PictureCacheInFile", false)};
    // The expected Printer text is read from the resource manager when the list is built, so the
    // row follows the loaded resource text and not a literal. A change to the prDefault text
    // therefore needs no change here.
    const std::vector<Prop> printOptions = {
        Ord("Copies", TTK::tkInteger, 1), Bool("Collate", true), Text("PageNumbers", ""),
        Text("Printer", rpResourceManager().Get("prDefault")),
        Ord("PrintMode", TTK::tkEnumeration, 0), Ord("PrintOnSheet", TTK::tkInteger, 0),
        Ord("PrintPages", TTK::tkEnumeration, 0), Bool("Reverse", false), Bool("ShowDialog", true),
        Bool("SwapPageSize", false)};
    // The creation and last-change dates state no expected value, so the list holds on whatever
    // day it runs. The Name here becomes ReportOptions.Name and does not clash with the report's
    // own component Name.
    const std::vector<Prop> reportOptions = {
        Text("Author", ""), Bool("Compressed", false), Text("ConnectionName", ""), Number("CreateDate", std::nullopt),
        Part("Description"), Text("InitString", ""), Text("Name", ""), Number("LastChange", std::nullopt),
        Text("Password", ""), Part("Picture"), Text("VersionBuild", ""), Text("VersionMajor", ""),
        Text("VersionMinor", ""), Text("VersionRelease", "")};
    // Two kinds of event stand side by side. OnRunDialogs, OnStartReport, OnStopReport and
    // OnReportPrint hold the names of script procedures and so are Text rows starting empty; the
    // others are handlers set from code. A new report property needs a row here for its kind and
    // default, and also a place in the ordered list of the last test.
    std::vector<Prop> rows = {
        Text("Name", std::nullopt), Ord("Tag", TTK::tkInteger, 0), Text("Version", "1.0.0"),
        Text("ParentReport", ""), Part("DataSet"), Text("DataSetName", ""), Bool("DotMatrixReport", false),
        Part("EngineOptions"), Text("IniFile", "\\Software\\Deda Vozodiv"), Bool("OldStyleProgress", false),
        Part("Preview"), Part("PreviewOptions"), Part("PrintOptions"), Part("ReportOptions"),
        Text("ScriptLanguage", "PascalScript"), Part("ScriptText"), Bool("ShowProgress", true),
        Bool("StoreInForm", true),
        EventNamed("OnAfterPrint"), EventNamed("OnBeforeConnect"), EventNamed("OnAfterDisconnect"),
        EventNamed("OnBeforePrint"), Event("OnBeginDoc"), EventNamed("OnClickObject"),
        EventNamed("OnDblClickObject"), Event("OnEndDoc"), Event<TrpGetValueEvent>("OnGetValue"),
        Event<TrpNewGetValueEvent>("OnNewGetValue"), EventNamed("OnManualBuild"), EventNamed("OnMouseOverObject"),
        Event("OnPreview"), EventNamed("OnPrintPage"), Event("OnPrintReport"), Event("OnAfterPrintReport"),
        EventNamed("OnProgressStart"), EventNamed("OnProgress"), EventNamed("OnProgressStop"),
        Text("OnRunDialogs", ""), Text("OnStartReport", ""), Text("OnStopReport", ""), Text("OnReportPrint", ""),
        Event<TrpUserFunctionEvent>("OnUserFunction"), EventNamed("OnLoadTemplate"), Event("OnClosePreview"),
        Event("OnAfterScriptCompile")};
    // Each option list gets its part's name in front, so DoublePass is looked up as
    // EngineOptions.DoublePass. The parts themselves already have their Part rows above, which is
    // why only the inner names are joined here.
    rows = Join(rows, Within("EngineOptions", engineOptions));
    rows = Join(rows, Within("PreviewOptions", previewOptions));
    rows = Join(rows, Within("PrintOptions", printOptions));
    return Join(rows, Within("ReportOptions", reportOptions));
}

// The engine is made but never run in this test, so the rows describe its state before a report is
// built: no pages, and neither the double nor the final pass on. Positions, page size, start date
// and time and the column counters state no expected value.
std::vector<Prop> EngineRows() {
    return {Ord("CurColumn", TTK::tkInteger), Ord("CurVColumn", TTK::tkInteger), Number("CurX", std::nullopt),
            Number("CurY", std::nullopt), Bool("DoublePass", false), Bool("FinalPass", false),
            Number("PageHeight", std::nullopt), Number("PageWidth", std::nullopt), Number("StartDate", std::nullopt),
            Number("StartTime", std::nullopt), Ord("TotalPages", TTK::tkInteger, 0),
            Bool("SecondScriptCall", false)};
}

// A class and its list, on an instance made in a report with one page.
struct ClassList {
    // Must be the exact name the instance reports for itself, since the test compares the two
    // before it looks at a single property. It also labels the failures for this entry.
    const char* className;
    // Returns a plain pointer whose ownership varies: it may be the report or page passed in, an
    // item of one of the report's collections, or a new object made with one of them. The caller
    // must not delete it as a matter of course.
    std::function<TPersistent*(TrpReport&, TrpReportPage&)> make;
    std::vector<Prop> props;
};

// Makes the factory for a class built directly on a page: an OnPage<TrpMemoView>() entry calls new
// TrpMemoView(&page). The lambda captures nothing, so the entry can be built long before the page
// exists, and the object is made on the page of the report under test.
template <class T>
std::function<TPersistent*(TrpReport&, TrpReportPage&)> OnPage() {
    return [](TrpReport&, TrpReportPage& page) -> TPersistent* { return new T(&page); };
}

// Holds one entry for each class tested. Classes that fit the page constructor use OnPage, and the
// rest have a lambda of their own. To cover a new class, add an entry with its exact class name
// and compose its rows from the shared groups above.
std::vector<ClassList> Lists() {
    // Kept apart because only the solid line view has arrows. The dot-matrix line lists its few
    // extra rows in its own entry and has no frame, arrow or Diagonal rows.
    const std::vector<Prop> lineView = {Bool("ArrowEnd", false), Ord("ArrowLength", TTK::tkInteger, 20),
                                        Bool("ArrowSolid", false), Bool("ArrowStart", false),
                                        Ord("ArrowWidth", TTK::tkInteger, 5), Bool("Diagonal", false),
                                        Text("TagStr", ""), Ord("StretchMode", TTK::tkEnumeration, 0)};
    // Its font, colour, fill, highlight, gaps and spacings are not published.
    const std::vector<Prop> dmpMemo = {
        Bool("AutoWidth", false), Bool("AllowExpressions", true), Text("DataField", ""), Part("DataSet"),
        Text("DataSetName", ""), Text("ExpressionDelimiters", "[,]"), Part("FlowTo"),
        Ord("FontStyle", TTK::tkSet, 0), Ord("HAlign", TTK::tkEnumeration, 0),
        Bool("HideZeros", false), Part("Memo"), Bool("ParentFont", true), Bool("RTLReading", false),
        Bool("SuppressRepeated", false), Bool("WordWrap", true), Named("TruncOutboundText", TTK::tkEnumeration),
        Ord("VAlign", TTK::tkEnumeration, 0)};
    // The lambdas with their own bodies follow three patterns: the report and its page return the
    // object passed in, the variable, data set item and style come from Add() on the report's
    // collections, and the others are constructed on the report. Named rows give a name and kind
    // with no value, for properties whose state after construction is not fixed by the class
    // alone.
    return {
        {"TrpMemoView", OnPage<TrpMemoView>(), MemoViewRows()},
        {"TrpSysMemoView", OnPage<TrpSysMemoView>(), SysMemoViewRows()},
        {"TrpShapeView", OnPage<TrpShapeView>(),
         Join(Join(ViewRows(), FrameRows()),
              {Ord("BrushStyle", TTK::tkEnumeration, 0), Ord("Color", TTK::tkInteger, kNone),
               Ord("Cursor", TTK::tkInteger, 0), Ord("Curve", TTK::tkInteger, 0),
               Ord("Shape", TTK::tkEnumeration, 0), Text("TagStr", ""), Text("URL", "")})},
        {"TrpLineView", OnPage<TrpLineView>(), Join(Join(ViewRows(), FrameRows()), lineView)},
        {"TrpPictureView", OnPage<TrpPictureView>(),
         Join(Join(ViewRows(), FrameRows()),
              Join(DataFieldRows(),
                   {Bool("AutoSize", false), Bool("Center", false), Text("FileLink", ""),
                    Named("ImageIndex", TTK::tkInteger), Bool("KeepAspectRatio", true), Part("Picture"),
                    Bool("Stretched", true), Named("HightQuality", TTK::tkEnumeration),
                    Named("Transparent", TTK::tkEnumeration), Ord("TransparentColor", TTK::tkInteger, kWhite),
                    Ord("Cursor", TTK::tkInteger, 0), Text("TagStr", ""), Text("URL", "")}))},
        {"TrpSubreport", OnPage<TrpSubreport>(), Join(ViewRows(), {Part("Page"), Bool("PrintOnParent", false)})},
        {"TrpDMPMemoView", OnPage<TrpDMPMemoView>(),
         Join(Join(Join(ViewRows(), CustomMemoRows()), Join(FrameRows(), DisplayFormatRows())), dmpMemo)},
        {"TrpDMPLineView", OnPage<TrpDMPLineView>(),
         Join(ViewRows(), {Ord("StretchMode", TTK::tkEnumeration, 0), Text("TagStr", ""),
                           Ord("FontStyle", TTK::tkSet, 0), Bool("ParentFont", true)})},
        {"TrpDMPCommand", OnPage<TrpDMPCommand>(), Join(ViewRows(), {Text("Command", "")})},
        {"TrpReportTitle", OnPage<TrpReportTitle>(), TitleRows()},
        {"TrpReportSummary", OnPage<TrpReportSummary>(), TitleRows()},
        {"TrpChild", OnPage<TrpChild>(), TitleRows()},
        {"TrpPageHeader", OnPage<TrpPageHeader>(),
         Join(BandRows(), {Part("Child"), Bool("PrintChildIfInvisible", false), Bool("PrintOnFirstPage", true),
                           Bool("Stretched", false)})},
        {"TrpPageFooter", OnPage<TrpPageFooter>(),
         Join(BandRows(), {Bool("PrintOnFirstPage", true), Bool("PrintOnLastPage", true)})},
        {"TrpHeader", OnPage<TrpHeader>(),
         Join(BandRows(), {Bool("AllowSplit", false), Part("Child"), Bool("KeepChild", false),
                           Bool("PrintChildIfInvisible", false), Bool("ReprintOnNewPage", false),
                           Bool("StartNewPage", false), Bool("Stretched", false)})},
        {"TrpFooter", OnPage<TrpFooter>(),
         Join(BandRows(), {Bool("AllowSplit", false), Part("Child"), Bool("KeepChild", false),
                           Bool("PrintChildIfInvisible", false), Bool("Stretched", false)})},
        {"TrpMasterData", OnPage<TrpMasterData>(), DataBandRows()},
        {"TrpDetailData", OnPage<TrpDetailData>(), DataBandRows()},
        {"TrpSubdetailData", OnPage<TrpSubdetailData>(), DataBandRows()},
        {"TrpDataBand4", OnPage<TrpDataBand4>(), DataBandRows()},
        {"TrpDataBand5", OnPage<TrpDataBand5>(), DataBandRows()},
        {"TrpDataBand6", OnPage<TrpDataBand6>(), DataBandRows()},
        {"TrpGroupHeader", OnPage<TrpGroupHeader>(),
         Join(BandRows(), {Bool("AllowSplit", false), Part("Child"), Text("Condition", ""), Bool("DrillDown", false),
                           Bool("ExpandDrillDown", false), Bool("KeepChild", false), Bool("KeepTogether", false),
                           Bool("ReprintOnNewPage", false), Text("OutlineText", ""),
                           Bool("PrintChildIfInvisible", false), Bool("ResetPageNumbers", false),
                           Bool("ShowFooterIfDrillDown", false), Bool("ShowChildIfDrillDown", false),
                           Bool("StartNewPage", false), Bool("Stretched", false), Text("DrillName", "")})},
        {"TrpGroupFooter", OnPage<TrpGroupFooter>(),
         Join(BandRows(), {Bool("AllowSplit", false), Part("Child"), Bool("HideIfSingleDataRecord", false),
                           Bool("KeepChild", false), Bool("PrintChildIfInvisible", false), Bool("Stretched", false)})},
        {"TrpColumnHeader", OnPage<TrpColumnHeader>(), Join(BandRows(), {Part("Child"), Bool("Stretched", false)})},
        {"TrpColumnFooter", OnPage<TrpColumnFooter>(), BandRows()},
        {"TrpOverlay", OnPage<TrpOverlay>(), Join(BandRows(), {Bool("PrintOnTop", false)})},
        {"TrpNullBand", OnPage<TrpNullBand>(), BandRows()},
        {"TrpUserDataSet", OnPage<TrpUserDataSet>(),
         Join(DataSetRows(), {Part("Fields"), Event<TrpGetValueEvent>("OnGetValue"),
                              Event<TrpNewGetValueEvent>("OnNewGetValue")})},
        {"TrpCustomDBDataSet", OnPage<TrpCustomDBDataSet>(),
         Join(DataSetRows(), {Bool("CloseDataSource", false), Part("FieldAliases"), Bool("OpenDataSource", true),
                              Event("OnClose"), Event("OnOpen")})},
        // The bounds, enabled state and hint belong to the wrapped control, which a bare one has not.
        {"TrpDialogControl", OnPage<TrpDialogControl>(),
         Join(Join(ComponentRows(), ReportFontRows()),
              {Named("Left", TTK::tkFloat), Named("Top", TTK::tkFloat), Named("Width", TTK::tkFloat),
               Named("Height", TTK::tkFloat), Ord("GroupIndex", TTK::tkInteger, 0), Bool("ParentFont", true),
               Named("Enabled", TTK::tkEnumeration), Named("Hint", TTK::tkString),
               Named("ShowHint", TTK::tkEnumeration), Bool("Visible", true), Text("Description", "")})},
        {"TrpReportPage", [](TrpReport&, TrpReportPage& page) -> TPersistent* { return &page; },
         ReportPageRows(ReportFontRows())},
        {"TrpDMPPage", [](TrpReport& report, TrpReportPage&) -> TPersistent* { return new TrpDMPPage(&report); },
         Join(ReportPageRows(FontRows("Font", "Courier New", 12, kBlack), kCellA4Width, kCellA4Height),
              {Ord("FontStyle", TTK::tkSet, 0)})},
        {"TrpDialogPage",
         [](TrpReport& report, TrpReportPage&) -> TPersistent* { return new TrpDialogPage(&report); },
         Join(PageRows(FontRows("Font", "Tahoma", 8)),
              {Ord("BorderStyle", TTK::tkEnumeration, 2),  // bsSizeable
               Text("Caption", std::nullopt), Ord("Color", TTK::tkInteger, -16777201), Named("Height", TTK::tkFloat),
               Named("ClientHeight", TTK::tkFloat), Named("Left", TTK::tkFloat),
               Ord("Position", TTK::tkEnumeration, 4),  // poScreenCenter
               Named("Top", TTK::tkFloat), Named("Width", TTK::tkFloat), Named("ClientWidth", TTK::tkFloat),
               Ord("WindowState", TTK::tkEnumeration, 0), Text("OnActivate", ""), Text("OnClick", ""),
               Text("OnCloseQuery", ""), Text("OnDeactivate", ""), Text("OnHide", ""), Text("OnKeyDown", ""),
               Text("OnKeyPress", ""), Text("OnKeyUp", ""), Text("OnShow", ""), Text("OnResize", "")})},
        {"TrpDataPage", [](TrpReport& report, TrpReportPage&) -> TPersistent* { return new TrpDataPage(&report); },
         Join(PageRows(ReportFontRows()), {Number("Height", 1000), Number("Left", std::nullopt),
                                           Number("Top", std::nullopt), Number("Width", 1000)})},
        {"TrpReport", [](TrpReport& report, TrpReportPage&) -> TPersistent* { return &report; }, ReportRows()},
        {"TrpEngine", [](TrpReport& report, TrpReportPage&) -> TPersistent* { return new TrpEngine(&report); },
         EngineRows()},
        {"TrpVariable",
         [](TrpReport& report, TrpReportPage&) -> TPersistent* { return report.Variables().Add(); },
         {Text("Name", ""), Named("Value", TTK::tkVariant)}},
        {"TrpDataSetItem",
         [](TrpReport& report, TrpReportPage&) -> TPersistent* { return report.OfferedDataSets().Add(); },
         {Part("DataSet"), Text("DataSetName", "")}},
        {"TrpStyleItem", [](TrpReport& report, TrpReportPage&) -> TPersistent* { return report.Styles().Add(); },
         Join(Join({Text("Name", ""), Ord("Color", TTK::tkInteger, 536870911)}, FontRows("Font", "Arial", 10)),
              FrameRows())},
        {"TrpPreview", [](TrpReport& report, TrpReportPage&) -> TPersistent* { return new TrpPreview(&report); },
         {Ord("Align", TTK::tkEnumeration, 0), Ord("ActiveFrameColor", TTK::tkInteger, 8405024),
          Ord("BackColor", TTK::tkInteger, 8421504), Ord("BevelEdges", TTK::tkSet, 15),
          Ord("BevelInner", TTK::tkEnumeration, 2),  // bvRaised
          Ord("BevelKind", TTK::tkEnumeration, 0), Ord("BevelOuter", TTK::tkEnumeration, 1),  // bvLowered
          Ord("BorderStyle", TTK::tkEnumeration, 1),  // bsSingle
          Ord("BorderWidth", TTK::tkInteger, 0), Ord("FrameColor", TTK::tkInteger, 0),
          Ord("OutlineColor", TTK::tkInteger, clWindow), Named("OutlineVisible", TTK::tkEnumeration),
          Named("OutlineWidth", TTK::tkInteger), Named("ThumbnailVisible", TTK::tkEnumeration),
          Event("OnClick"), Event("OnDblClick"), EventNamed("OnPageChanged"), Event<TMouseEvent>("OnMouseDown"),
          Named("Anchors", TTK::tkSet), Named("UseReportHints", TTK::tkEnumeration), Part("PopupMenu")}},
        {"TrpComboBox", [](TrpReport& report, TrpReportPage&) -> TPersistent* { return new TrpComboBox(&report); },
         {Part("Items"), Ord("ListWidth", TTK::tkInteger, 0), Bool("ReadOnly", false)}},
    };
}

// All four tests use this fixture and so form one suite. The last two stand outside the unnamed
// namespace but can still name the class, because they are in the same source file.
class ReportPublishedNames : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the headless display is
    // chosen before a report, preview or window is constructed. A test moved to another fixture
    // would lose that and would need the same call.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
};

// The two counters only feed the closing message. Failures are reported row by row as they are
// found, so one run shows the bad names of all the classes instead of stopping at the first.
TEST_F(ReportPublishedNames, EveryNameOfTheReportClassesIsFoundByNameWithItsKindAndDefault) {
    int missing = 0, total = 0;
    // Lists() is evaluated once, before the first report is made, so expected values read from the
    // resources are fixed for the whole loop.
    for (const ClassList& list : Lists()) {
        // A new report for each entry keeps one class from changing what the next one finds, for
        // example through an added style, variable or second page. It lives on the stack and ends
        // with the pass, so nothing taken from it may be kept for a later one.
        TrpReport report(nullptr);
        // The page is made with the report as its holder and is not deleted here. It is created
        // for entries that do not use it too, so the factories can share one signature.
        auto* page = new TrpReportPage(&report);
        TPersistent* instance = list.make(report, *page);
        // A wrong class makes its row list meaningless, so this is an ASSERT: it ends the whole
        // test at once, and the classes after it in the list are not checked in that run.
        ASSERT_EQ(instance->ClassName(), list.className);
        // The returned number is added to the running total of rows not found, and the class name
        // is passed along to identify the failures.
        missing += ExpectRowsPublished(*instance, list.className, list.props);
        total += static_cast<int>(list.props.size());
        // The engine is the one instance the loop deletes, and it does so while the report it was
        // made with still exists. The delete cannot be made general: the TrpReport entry returns
        // the report on the stack, and the TrpReportPage entry returns the page made above.
        if (dynamic_cast<TrpEngine*>(instance)) delete instance;
    }
    EXPECT_EQ(missing, 0) << "of " << total;
}

// A window's published components: found by name among what it owns, of the
// class its list gives (none where the list names no class).
struct Owned {
    // The name exactly as the window gives it to the component, odd spellings included, since it
    // is looked up as text.
    const char* name;
    // Defaults to null so that an entry can be just a name: {"OpenB"} asks only that the component
    // exists, while {"PageE", "TEdit"} also fixes its class.
    const char* className = nullptr;
};

struct WindowList {
    const char* className;
    // Hands ownership to the caller, unlike the factory in ClassList, because a window stands
    // alone and has no report to hold it.
    std::function<std::unique_ptr<TForm>()> make;
    std::vector<Owned> components;
};

// The window is constructed with no owner, so the unique_ptr alone decides when it is destroyed.
// The lambda returns a pointer to T, which std::function converts to one to TForm.
template <class T>
std::function<std::unique_ptr<TForm>()> Window() {
    return [] { return std::make_unique<T>(nullptr); };
}

// The components are listed flat, although many sit inside a panel or group box on screen: lookup
// goes by owner, and the window owns them whatever their visual parent is. Moving a button to
// another panel therefore changes nothing here, while renaming it does.
std::vector<WindowList> Windows() {
    return {
        {"TrpPreviewForm", Window<TrpPreviewForm>(),
         {{"ToolBar", "TToolBar"}, {"OpenB"}, {"SaveB"}, {"PrintB"}, {"ExportB"}, {"FindB"}, {"PageSettingsB"},
          {"Sep3", "TrpTBPanel"}, {"ZoomCB", "TrpComboBox"}, {"Sep1"}, {"Sep2"}, {"FirstB"}, {"PriorB"},
          {"Sep4", "TrpTBPanel"}, {"PageE", "TEdit"}, {"NextB"}, {"LastB"}, {"StatusBar", "TStatusBar"},
          {"ZoomMinusB"}, {"Sep5"}, {"ZoomPlusB"}, {"DesignerB"}, {"frTBPanel1"}, {"CancelB", "TSpeedButton"},
          {"ExportPopup", "TPopupMenu"}, {"HiddenMenu", "TPopupMenu"}, {"Showtemplate1", "TMenuItem"},
          {"RightMenu", "TPopupMenu"}, {"FullScreenBtn"}, {"EmailB"}, {"PdfB"}, {"OutlineB"}, {"ThumbB"},
          {"N1", "TMenuItem"}, {"ExpandMI", "TMenuItem"}, {"CollapseMI", "TMenuItem"}}},
        {"TrpPrintDialog", Window<TrpPrintDialog>(),
         {{"OkB"}, {"CancelB"}, {"FileDlg", "TSaveDialog"}, {"Label12", "TGroupBox"}, {"WhereL"}, {"WhereL1"},
          {"PrintersCB"}, {"PropButton"}, {"FileCB"}, {"Label1", "TGroupBox"}, {"DescrL"}, {"AllRB"},
          {"CurPageRB"}, {"PageNumbersRB"}, {"PageNumbersE"}, {"Label2", "TGroupBox"}, {"CopiesL"},
          {"CollateImg", "TImage"}, {"NonCollateImg", "TImage"}, {"CopiesPB", "TPaintBox"},
          {"CopiesE"}, {"CollateCB"}, {"UpDown1"}, {"ScaleGB", "TGroupBox"}, {"PagPageSizeCB"}, {"NameL"},
          {"PagSizeL"}, {"PrintModeCB"}, {"PrintModeIL"}, {"OtherGB", "TGroupBox"}, {"PrintL"}, {"DuplexL"},
          {"PrintPagesCB"}, {"DuplexCB"}, {"OrderL"}, {"OrderCB"}}},
        {"TrpPageSettingsForm", Window<TrpPageSettingsForm>(),
         {{"OKB"}, {"CancelB"}, {"SizeL", "TGroupBox"}, {"WidthL"}, {"HeightL"}, {"UnitL1"}, {"UnitL2"}, {"WidthE"},
          {"HeightE"}, {"SizeCB"}, {"OrientationL", "TGroupBox"}, {"PortraitImg"}, {"LandscapeImg"}, {"PortraitRB"},
          {"LandscapeRB"}, {"MarginsL", "TGroupBox"}, {"LeftL"}, {"TopL"}, {"RightL"}, {"BottomL"}, {"UnitL3"},
          {"UnitL4"}, {"UnitL5"}, {"UnitL6"}, {"MarginLeftE"}, {"MarginTopE"}, {"MarginRightE"}, {"MarginBottomE"},
          {"OtherL", "TGroupBox"}, {"ApplyToCurRB"}, {"ApplyToAllRB"}}},
        {"TrpSearchDialog", Window<TrpSearchDialog>(),
         {{"ReplacePanel"}, {"ReplaceL"}, {"ReplaceE"}, {"Panel2"}, {"TextL"}, {"TextE"}, {"Panel3"}, {"OkB"},
          {"CancelB"}, {"SearchL", "TGroupBox"}, {"CaseCB"}, {"TopCB"}}},
        {"TrpProgress", Window<TrpProgress>(), {{"Panel1"}, {"LMessage"}, {"Bar"}, {"CancelB"}}},
        {"TrpPasswordForm", Window<TrpPasswordForm>(),
         {{"OkB"}, {"CancelB"}, {"PasswordE"}, {"PasswordL"}, {"Image1"}}},
    };
}

// Only names and classes are checked, not positions, captions or handlers. The windows are
// constructed but never shown.
TEST_F(ReportPublishedNames, EveryComponentOfTheReportWindowsIsFoundByNameWithItsClass) {
    int missing = 0, total = 0;
    for (const WindowList& list : Windows()) {
        // Destroyed at the end of the pass together with the components it owns, so component
        // pointers are good only inside the loop body.
        std::unique_ptr<TForm> window = list.make();
        ASSERT_EQ(window->ClassName(), list.className);
        for (const Owned& row : list.components) {
            // Adds the full name, such as TrpProgress.Bar, to a failure reported in this pass.
            // Without it the "not found" message below would not say which component it means.
            SCOPED_TRACE(std::string(list.className) + "." + row.name);
            ++total;
            TComponent* component = window->FindComponent(row.name);
            // A component that is not found is counted and skipped, so the remaining names are
            // still checked and the null pointer never reaches the class comparison.
            if (!component) {
                ++missing;
                ADD_FAILURE() << "not found";
                continue;
            }
            // The comparison is with the exact class name, so a component of a derived class fails
            // too. Such a mismatch fails the test but is not added to missing, which counts only
            // names that were not found.
            if (row.className) {
                EXPECT_EQ(component->ClassName(), row.className);
            }
        }
    }
    EXPECT_EQ(missing, 0) << "of " << total;
}

}  // namespace

// The preview's own names come in the order they are written in.
TEST_F(ReportPublishedNames, ThePreviewsOwnNamesComeInTheirOrder) {
    // Holds only part of what the preview publishes: Align, Anchors and the bevel names are
    // expected in its class list above but have no place in this order.
    const std::vector<std::string> expected = {
        "ActiveFrameColor", "BackColor", "BorderStyle", "FrameColor", "OutlineColor", "OutlineVisible",
        "OutlineWidth", "PopupMenu", "ThumbnailVisible", "OnClick", "OnDblClick", "OnPageChanged", "OnMouseDown",
        "UseReportHints"};
    std::vector<std::string> found;
    // Walks the class's properties in their own order and keeps those in the expected list. The
    // single comparison below then catches a name that is gone, out of place or present twice. A
    // new property that is not in the list is passed over and does not fail the test.
    for (const TPropInfo* p : TrpPreview::StaticClass().Properties())
        if (std::find(expected.begin(), expected.end(), p->Name) != expected.end()) found.push_back(p->Name);
    EXPECT_EQ(found, expected);
}

// The report's own names come in their declared order, events last with the
// names of script procedures among them where the report declares them.
TEST_F(ReportPublishedNames, TheReportsNamesComeInTheirDeclaredOrder) {
    // This order must match the declarations in the class, so a new property goes at the position
    // where it is declared and not at the end of the list.
    const std::vector<std::string> declared = {
        "Version", "ParentReport", "DataSet", "DataSetName", "DotMatrixReport", "EngineOptions", "IniFile",
        "OldStyleProgress", "Preview", "PreviewOptions", "PrintOptions", "ReportOptions", "ScriptLanguage",
        "ScriptText", "ShowProgress", "StoreInForm", "OnAfterPrint", "OnBeforeConnect", "OnAfterDisconnect",
        "OnBeforePrint", "OnBeginDoc", "OnClickObject", "OnDblClickObject", "OnEndDoc", "OnGetValue",
        "OnNewGetValue", "OnManualBuild", "OnMouseOverObject", "OnPreview", "OnPrintPage", "OnPrintReport",
        "OnAfterPrintReport", "OnProgressStart", "OnProgress", "OnProgressStop", "OnRunDialogs", "OnStartReport",
        "OnStopReport", "OnReportPrint", "OnUserFunction", "OnLoadTemplate", "OnClosePreview",
        "OnAfterScriptCompile"};
    std::vector<std::string> own;
    // The filter works the other way round from the preview's: everything is kept except names
    // that TrpComponent already has, such as Name and Tag. A property added to the report
    // therefore fails this test until it is listed above, and one that repeats a TrpComponent name
    // is left out.
    for (const TPropInfo* p : TrpReport::StaticClass().Properties())
        if (!TrpComponent::StaticClass().FindProperty(p->Name)) own.push_back(p->Name);
    EXPECT_EQ(own, declared);
}
