/*
 * Follows a memo from its expressions to its pixels: values are formatted, bracketed expressions
 * replaced, sizes measured, a paragraph cut in two, and drawings counted or compared pixel by
 * pixel. Tests that need values share ReportWithValues, whose Fetch sets the text, calls FetchData
 * and returns the result, while the OnGetValue hook answers from a table and notes what was asked.
 * Tests that count ink paint the bitmap white first, then call Draw and read the canvas back.
 */
#include "report/data/UserDataSet.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/text/Utf16Text.h"
#include "report/variables/Variables.h"
#include "tests/support/PngDump.h"
#include "ui/core/Exceptions.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A report whose names are answered from a table through its OnGetValue
// hook, each asked name kept.
struct ReportWithValues {
    // The report has to be declared first: members are initialised in order of declaration, and
    // both the page and the memo take its address.
    TrpReport report{nullptr};
    TrpReportPage* page = new TrpReportPage(&report);
    TrpMemoView* memo = new TrpMemoView(&report);
    std::map<std::string, Variant> values;
    std::vector<std::string> asked;
    ReportWithValues() {
        page->SetParent(&report);
        memo->SetParent(page);
        memo->SetBounds(10, 10, 200, 40);
        // The hook captures this, so the object must stay where it was built; a copy's report
        // would still answer from the first one's table.
        report.OnGetValue = [this](const std::string& name, Variant& value) {
            asked.push_back(name);
            auto found = values.find(name);
            // A name missing from the table leaves the value as it was handed in.
            if (found != values.end()) value = found->second;
        };
    }
    // FetchData writes its result over the memo's text, so every call sets the template again
    // before fetching.
    std::string Fetch(std::u16string_view text) {
        memo->Memo()->SetText(text);
        memo->FetchData();
        std::u16string result = memo->Memo()->Text();
        // The text comes back with a line break after its last line. Only that one is cut; breaks
        // between lines stay.
        if (result.ends_with(u"\r\n")) result.resize(result.size() - 2);
        return Utf16ToUtf8(result);
    }
};

TEST(MemoViewTest, ValuesShowInTheirFormats) {
    struct Case {
        const char* name;
        Variant value;
        TrpFormatKind kind;
        const char* formatStr;
        const char* decimal;
        const char* thousand;
        const char* expected;
    };
    // An empty separator falls back to a comma for decimals and a blank for thousands, so
    // 1234567.891 under "%n" gives "1 234 567,89"; a case's own separators replace both. Width
    // counts the whole result: "%8.1f" puts five blanks before "3,5". Null gives an empty text and
    // a string passes through a number format unchanged.
    const Case cases[] = {
        {"null", Variant::Null(), TrpFormatKind::fkNumeric, "%2.2f", "", "", ""},
        {"fixed, decimal comma", 3.14159, TrpFormatKind::fkNumeric, "%2.2f", "", "", "3,14"},
        {"fixed, own point", 3.14159, TrpFormatKind::fkNumeric, "%2.2f", ".", "", "3.14"},
        {"width pads", 3.5, TrpFormatKind::fkNumeric, "%8.1f", "", "", "     3,5"},
        {"integer", std::int64_t{42}, TrpFormatKind::fkNumeric, "%d", "", "", "42"},
        {"integer with digits", std::int64_t{7}, TrpFormatKind::fkNumeric, "%.3d", "", "", "007"},
        {"number with thousands", 1234567.891, TrpFormatKind::fkNumeric, "%n", "", "", "1 234 567,89"},
        {"thousands replaced", 1234567.891, TrpFormatKind::fkNumeric, "%n", ".", ",", "1,234,567.89"},
        {"picture", 1234.5, TrpFormatKind::fkNumeric, "#,##0.00", "", "", "1 234,50"},
        {"picture, own separators", 1234.5, TrpFormatKind::fkNumeric, "#,##0.00", ".", "'", "1'234.50"},
        {"text under a number format", "abc", TrpFormatKind::fkNumeric, "%2.2f", "", "", "abc"},
        {"date", Variant::FromDate(45000.5), TrpFormatKind::fkDateTime, "dd.mm.yyyy hh:nn", "", "", "15.03.2023 12:00"},
        {"boolean true", true, TrpFormatKind::fkBoolean, "Да,Нет", "", "", "Да"},
        {"boolean false", false, TrpFormatKind::fkBoolean, "Да,Нет", "", "", "Нет"},
        {"text", 2.5, TrpFormatKind::fkText, "", "", "", "2,5"},
    };
    // Formatting needs no report behind the memo, and one memo can serve all cases because each
    // passes its own format.
    TrpMemoView memo(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrpFormat format;
        format.Kind = c.kind;
        format.FormatStr = c.formatStr;
        format.DecimalSeparator = c.decimal;
        format.ThousandSeparator = c.thousand;
        EXPECT_EQ(Utf16ToUtf8(memo.FormatValue(c.value, &format)), c.expected);
    }
    memo.DisplayFormat()->Kind = TrpFormatKind::fkNumeric;
    memo.DisplayFormat()->FormatStr = "%.1f";
    // 2.25 is exact in binary, so one decimal is a tie, and the expected result is the even
    // neighbour 2,2, not 2,3.
    EXPECT_EQ(Utf16ToUtf8(memo.FormatValue(2.25, nullptr)), "2,2");  // the memo's own format
}

TEST(MemoViewTest, BracketedExpressionsAreReplacedByTheirValues) {
    struct Case {
        const char* name;
        std::u16string text;
        const char* expected;
        std::vector<std::string> asked;
    };
    // The asked names show where an expression was cut. Brackets nest, and one inside quotes does
    // not close the expression. A suffix after # is split off: in "#ddd.mm.yyyy" the first d names
    // the kind and "dd.mm.yyyy" is the format, while in "#n%2,2f" the comma before the last digits
    // becomes the decimal separator. The # inside IIF's parentheses starts no suffix.
    const Case cases[] = {
        {"sum", u"Sum: [2+3]", "Sum: 5", {"2+3"}},
        {"nested brackets are one expression", u"[[1+1]]", "2", {"[1+1]"}},
        {"brackets inside quotes", u"['a]b']", "ab", {"'a]b'"}},
        {"number suffix", u"[Pi #n%2.2f]", "3.14", {"Pi"}},
        {"number suffix with comma", u"[Pi #n%2,2f]", "3,14", {"Pi"}},
        {"boolean suffix", u"[Flag #bYes,No]", "Yes", {"Flag"}},
        {"date suffix", u"[Day #ddd.mm.yyyy]", "15.03.2023", {"Day"}},
        {"parenthesis keeps the whole", u"[IIF(a, 'x #1', b)]", "", {"IIF(a, 'x #1', b)"}},
        {"values are not expanded again", u"[Bracket] and [2+3]", "[2+3] and 5", {"Bracket", "2+3"}},
        {"unclosed takes the rest", u"a [2+3", "a 5", {"2+3"}},
        {"no brackets", u"Высота, м\r\nline two", "Высота, м\r\nline two", {}},
        {"total pages marker", u"Page of [TotalPages#]", "Page of [TotalPages#]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new report for each case keeps the asked names of one case out of the next.
        ReportWithValues r;
        // A date counts days, with the time as the fraction: 45000 is 15.03.2023 at midnight, and
        // 45000.5 would be noon. The value of Bracket looks like an expression itself and must
        // reach the result unevaluated.
        r.values = {{"2+3", std::int64_t{5}}, {"[1+1]", std::int64_t{2}}, {"'a]b'", "ab"}, {"Pi", 3.14159},
                    {"Flag", true}, {"Day", Variant::FromDate(45000)}, {"Bracket", "[2+3]"},
                    {"IIF(a, 'x #1', b)", Variant::Null()}};
        EXPECT_EQ(r.Fetch(c.text), c.expected);
        // An empty list is a check too: the total pages marker must never be asked of the report
        // as a name.
        EXPECT_EQ(r.asked, c.asked);
    }
}

TEST(MemoViewTest, OwnDelimitersLeaveSquareBracketsAsText) {
    ReportWithValues r;
    r.values = {{"1+1", std::int64_t{2}}};
    // One string holds both delimiters, opening and closing, with a comma between them.
    r.memo->ExpressionDelimiters = "<%,%>";
    EXPECT_EQ(r.Fetch(u"<%1+1%> and [1+1]"), "2 and [1+1]");
    // With expressions off, even the memo's own delimiters are plain text.
    r.memo->AllowExpressions = false;
    EXPECT_EQ(r.Fetch(u"<%1+1%>"), "<%1+1%>");
}

TEST(MemoViewTest, HiddenZerosAndSuppressedRepeats) {
    ReportWithValues r;
    r.values = {{"Zero", std::int64_t{0}}, {"ZeroText", "0"}, {"X", "same"}};
    r.memo->HideZeros = true;
    EXPECT_EQ(r.Fetch(u"[Zero]"), "");
    // Hiding zeros looks at the value and not at how it prints: the number 0 vanishes, the string
    // "0" stays.
    EXPECT_EQ(r.Fetch(u"[ZeroText]"), "0");
    r.memo->HideZeros = false;
    r.memo->SuppressRepeated = true;
    EXPECT_EQ(r.Fetch(u"[X]"), "same");
    // The value equals the one from the fetch before, so nothing is shown, until ResetLastValue
    // makes the memo forget it.
    EXPECT_EQ(r.Fetch(u"[X]"), "");
    r.memo->ResetLastValue();
    EXPECT_EQ(r.Fetch(u"[X]"), "same");
}

TEST(MemoViewTest, AnExpressionThatFailsRaisesAndIsListed) {
    TrpReport report(nullptr);
    auto* memo = new TrpMemoView(&report);
    // No hook answers a or b here, so the evaluation fails. The exception reaches the caller, and
    // the report's error list gets one entry that quotes the expression without its brackets.
    memo->Memo()->SetText(u"[a+b]");
    EXPECT_THROW(memo->FetchData(), Exception);
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_NE(report.Errors().Strings(0).find("Error in expression 'a+b'"), std::string::npos);
}

TEST(MemoViewTest, PageTotalsAndCopyNamesAreFilledWhenDrawn) {
    TrpMemoView memo(nullptr);
    // The first marker is in lower case on purpose: markers are matched without regard to case.
    memo.Memo()->SetText(u"[totalpages#] / [CopyName#]");
    memo.TotalPages = 12;
    memo.CopyNo = 1;
    // The copy number completes the variable's name: CopyNo 1 looks up CopyName1.
    rpGlobalVariables().SetVariables("CopyName1", std::string("Копия"));
    memo.FillPageTotals();
    EXPECT_EQ(memo.Memo()->Text(), u"12 / Копия\r\n");
}

TEST(MemoViewTest, RotationKeepsTheSignOfItsRemainder) {
    TrpMemoView memo(nullptr);
    // The angle is reduced as C++ takes a remainder, with the sign of the dividend: -90 stays -90
    // and does not become 270, while 450 becomes 90.
    memo.SetRotation(-90);
    EXPECT_EQ(memo.Rotation(), -90);
    memo.SetRotation(450);
    EXPECT_EQ(memo.Rotation(), 90);
}

TEST(MemoViewTest, TextRectangleLeavesOutFrameAndGaps) {
    TrpMemoView memo(nullptr);
    memo.SetBounds(10, 20, 100, 30);
    // The memo spans 10 to 110 by 20 to 50. The text starts 2 units in from the left and 1 from
    // the top, and ends at 109 and 50.
    EXPECT_EQ(memo.TextRectAt(1, 1, 0, 0), TRect(12, 21, 109, 50));
    memo.Frame()->SetTyp({TrpFrameType::ftLeft, TrpFrameType::ftRight, TrpFrameType::ftTop, TrpFrameType::ftBottom});
    memo.Frame()->SetWidth(3);
    // At scale 2 with an offset of 5 the memo spans 25 to 225 by 45 to 105. Frame and gaps
    // together take 6 pixels on the left and right and 4 at the top and bottom.
    EXPECT_EQ(memo.TextRectAt(2, 2, 5, 5), TRect(31, 49, 219, 101));  // 2.5 rounds to 2
}

TEST(MemoViewTest, AutoWidthKeepsTheRightEdgeOrTheCentre) {
    for (TrpHAlign align : {TrpHAlign::haLeft, TrpHAlign::haRight, TrpHAlign::haCenter}) {
        ReportWithValues r;
        r.memo->AutoWidth = true;
        r.memo->HAlign = align;
        r.memo->Memo()->SetText(u"Текст");
        // The width is measured before drawing, because Draw is what resizes an AutoWidth memo.
        const double width = r.memo->CalcWidth();
        EXPECT_GT(width, 20);
        EXPECT_LT(width, 200);
        TBitmap bitmap(300, 100);
        r.memo->Draw(*bitmap.Canvas(), 1, 1, 0, 0);
        EXPECT_NEAR(r.memo->Width(), width, 1);
        const double left = r.memo->Left();
        // Picks the point that must not move for this alignment: the left edge, the right edge or
        // the centre. The memo starts as 10 to 210, so these are 10, 210 and 110.
        const double kept = align == TrpHAlign::haLeft    ? left
                            : align == TrpHAlign::haRight ? left + r.memo->Width()
                                                          : left + r.memo->Width() / 2;
        EXPECT_NEAR(kept, align == TrpHAlign::haLeft ? 10 : align == TrpHAlign::haRight ? 210 : 110, 1e-9);
    }
}

TEST(MemoViewTest, HeightGrowsWithTheWrappedText) {
    ReportWithValues r;
    r.memo->SetBounds(0, 0, 60, 20);
    r.memo->Memo()->SetText(u"one");
    const double one = r.memo->CalcHeight();
    r.memo->Memo()->SetText(u"one two three four five six seven eight");
    const double many = r.memo->CalcHeight();
    // One line's height includes the gaps, which 2 * one counts twice, so a text of two lines may
    // fall a little short of it; the 4 allows for that.
    EXPECT_GT(many, 2 * one - 4);
}

TEST(MemoViewTest, CuttingAParagraphRecordsTheBreakForTheNextPart) {
    ReportWithValues r;
    r.memo->SetBounds(0, 0, 60, 20);
    r.memo->Memo()->SetText(u"one two three four five six seven eight");
    const double full = r.memo->CalcHeight();
    // Half the full height leaves room for some of the wrapped lines only, so the cut has to fall
    // inside the paragraph.
    r.memo->SetHeight(full / 2);
    // StartParts comes before the first CutPart. After the cut the memo holds the lines that fit,
    // PartText the rest, and the returned value is the height left unused.
    r.memo->StartParts();
    const double spare = r.memo->CutPart();
    EXPECT_GT(spare, 0);
    EXPECT_TRUE(r.memo->LastParaBreak);
    const std::u16string kept = r.memo->Memo()->Text();
    EXPECT_FALSE(r.memo->PartText().empty());
    // The kept part ends in a two-character line break the source never had there. Taking it off
    // and putting back the blank at which the line wrapped must rebuild the whole text, with no
    // word lost or doubled.
    EXPECT_EQ(kept.substr(0, kept.size() - 2) + u" " + r.memo->PartText(),
              u"one two three four five six seven eight\r\n");

    TrpMemoView reference(nullptr);
    // DifferenceText does more than write what differs from the reference. It puts out the break
    // flag for the part just cut, then turns the flags over for the next part, so the order of
    // this call and the checks after it matters.
    const std::string attributes = r.memo->DifferenceText(reference);
    EXPECT_NE(attributes.find("LastParaBreak=\"1\""), std::string::npos);
    EXPECT_TRUE(r.memo->FirstParaBreak);  // the next part continues the paragraph
    EXPECT_FALSE(r.memo->LastParaBreak);
}

// A fragment of a page: wrapped, justified, centred, hyphenated, turned
// and tagged memos with frames, drawn at 200 %. Each memo's ink stays in its
// frame; VELZAR_DUMP_DIR=/some/folder keeps the picture for a person.
TEST(MemoViewTest, APageFragmentKeepsEveryMemoInsideItsFrame) {
    constexpr double kScale = 2;
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    page->SetParent(&report);
    struct Spec {
        double left, top, width, height;
        std::u16string text;
        TrpHAlign align;
        int rotation;
        bool wordBreak, tags;
    };
    const Spec specs[] = {
        {10, 10, 170, 70, u"Активный участок подъёма продолжался до выгорания топлива второй ступени.",
         TrpHAlign::haBlock, 0, true, false},
        {190, 10, 150, 70, u"The quick brown fox jumps over the lazy dog near the launch pad.", TrpHAlign::haCenter, 0,
         false, false},
        {350, 10, 40, 160, u"Повёрнутый текст", TrpHAlign::haLeft, 90, false, false},
        {10, 90, 170, 80, u"Скорость <b>312,5</b> м/с, высота <font color=\"#C00000\">1250</font> м, H<sub>2</sub>O",
         TrpHAlign::haLeft, 0, false, true},
        {190, 90, 150, 80, u"Программирование контроллера выполнено; параметры записаны.", TrpHAlign::haRight, 0, true,
         false},
    };
    std::vector<TrpMemoView*> memos;
    for (const Spec& spec : specs) {
        auto* memo = new TrpMemoView(&report);
        memo->SetParent(page);
        memo->SetBounds(spec.left, spec.top, spec.width, spec.height);
        memo->SetParentFont(false);
        memo->Font()->SetName("Arial");
        memo->Font()->SetSize(10);
        memo->Font()->SetColor(clBlack);
        memo->HAlign = spec.align;
        memo->SetRotation(spec.rotation);
        memo->WordBreak = spec.wordBreak;
        memo->AllowHTMLTags = spec.tags;
        memo->Frame()->SetTyp({TrpFrameType::ftLeft, TrpFrameType::ftRight, TrpFrameType::ftTop,
                               TrpFrameType::ftBottom});
        memo->Frame()->SetColor(clBlue);
        memo->Memo()->SetText(spec.text);
        memos.push_back(memo);
    }
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(static_cast<int>(400 * kScale), static_cast<int>(180 * kScale));
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect(0, 0, bitmap.Width(), bitmap.Height()));
    // Drawing comes before the scan below, which uses the Device rectangle of each memo to tell
    // whose pixel it is looking at.
    for (TrpMemoView* memo : memos) memo->Draw(canvas, kScale, kScale, 0, 0);

    for (std::size_t m = 0; m < memos.size(); ++m) {
        // The same scale and offset as in Draw, so that the text rectangle is in the bitmap's own
        // pixels.
        const TRect inside = memos[m]->TextRectAt(kScale, kScale, 0, 0);
        int text = 0, outside = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                const TColor c = canvas.Pixels(x, y);
                // The low byte of a colour is red and the third byte blue. White paper fails the
                // first test and the pure blue frame the second.
                const bool ink = (c & 0xFF) < 0x80 && (c >> 16 & 0xFF) < 0x80;  // black or red, not the blue frame
                if (!ink) continue;
                const auto& d = memos[m]->Device();
                // Only ink within this memo's own rectangle is counted for it; ink there but
                // beyond its text rectangle has run into the gaps or the frame.
                if (x >= d.X && x <= d.X1 && y >= d.Y && y <= d.Y1) {
                    if (inside.Contains({x, y})) ++text;
                    else ++outside;
                }
            }
        // Without a least amount of ink, a memo that drew nothing would pass the check for stray
        // pixels.
        EXPECT_GT(text, 200) << m;
        EXPECT_EQ(outside, 0) << m;
    }
    if (const char* dir = std::getenv("VELZAR_DUMP_DIR")) {
        std::vector<std::uint32_t> rows;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                const TColor c = canvas.Pixels(x, y);
                // The picture wants red in the third byte and full opacity on top, so red and blue
                // change places: 0x1060C0 becomes 0xFFC06010.
                rows.push_back(0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
            }
        png_dump::WritePng(std::string(dir) + "/report-memos.png", rows.data(), bitmap.Width(), bitmap.Height(),
                           bitmap.Width());
    }
}

}  // namespace

// The highlight's condition is taken as a Boolean, as a number is: zebra rows
// by "Line mod 2" light every other record.
TEST(MemoViewTest, AHighlightConditionLightsTheMemoWhenItsValueIsTrue) {
    struct Case {
        const char* condition;
        Variant value;
        bool active;
    };
    // Any number but zero counts as true, 0.5 included, and the strings "True" and "False" are
    // read as the values they name. Null is false. An empty condition never lights the memo, even
    // though the table would answer true for the empty name.
    for (const Case& c : {Case{"Height > 100", Variant(true), true}, Case{"Height < 100", Variant(false), false},
                          Case{"Line mod 2", Variant(std::int64_t{1}), true},
                          Case{"Line mod 2", Variant(std::int64_t{0}), false}, Case{"Part", Variant(0.5), true},
                          Case{"Text", Variant("True"), true}, Case{"Text", Variant("False"), false},
                          Case{"Nothing", Variant::Null(), false}, Case{"", Variant(true), false}}) {
        SCOPED_TRACE(std::string(c.condition) + " = " + (c.value.IsNull() ? "Null" : c.value.AsString()));
        ReportWithValues r;
        r.values = {{c.condition, c.value}};
        r.memo->Highlight()->Condition = c.condition;
        // The condition is evaluated as part of FetchData. The text "x" holds no expression, so
        // only the condition needs a value.
        r.Fetch(u"x");
        EXPECT_EQ(r.memo->Highlight()->Active, c.active);
    }
}

// The pixels of a memo drawn alone at twice the size.
std::vector<TColor> DrawnAlone(TrpMemoView& memo) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    // Room for a memo of 120 by 30 units placed at 0, 0 and drawn at scale 2; a larger one would
    // be cut off and its comparison would miss the rest.
    bitmap.SetSize(240, 60);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect(0, 0, bitmap.Width(), bitmap.Height()));
    memo.Draw(canvas, 2, 2, 0, 0);
    std::vector<TColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back(canvas.Pixels(x, y));
    return pixels;
}

// In a designer a memo bound to a data field shows where its text comes
// from; its own text stays as it was.
TEST(MemoViewTest, ADesignedDataMemoShowsItsDataSetAndField) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    page->SetParent(&report);
    auto* data = new TrpUserDataSet(&report);
    data->SetUserName("Полёты");
    // All memos made here share position and size, so their pictures can differ only by text and
    // by the designing flag. Each is drawn by itself, so the others on the page do not show.
    auto make = [&](bool designing, const std::u16string& text) {
        auto* memo = dynamic_cast<TrpMemoView*>(TrpComponent::CreateForDesign(TrpMemoView::StaticClass(), page, 0));
        memo->SetDesigning(designing);
        memo->SetBounds(0, 0, 120, 30);
        memo->Memo()->SetText(text);
        return memo;
    };
    TrpMemoView* bound = make(true, u"шаблон");
    bound->SetDataSet(data);
    bound->SetDataField("Высота");
    const std::vector<TColor> designed = DrawnAlone(*bound);
    EXPECT_EQ(bound->Memo()->Text(), u"шаблон\r\n");
    // The expected picture comes from a memo outside the designer whose own text is the data set's
    // name and the quoted field in brackets. DrawnAlone never fetches data, so the brackets are
    // drawn as they stand.
    EXPECT_EQ(designed, DrawnAlone(*make(false, u"[Полёты.\"Высота\"]")));
    // Guards the comparison above: the binding must really replace what the memo shows.
    EXPECT_NE(designed, DrawnAlone(*make(false, u"шаблон")));
    bound->SetDesigning(false);
    EXPECT_EQ(DrawnAlone(*bound), DrawnAlone(*make(false, u"шаблон"))) << "outside a designer its own text";
}

// The memo's text for others: the first page-total marker becomes the count.
TEST(MemoViewTest, ComponentTextFillsTheFirstPageTotalMarker) {
    struct Case {
        std::u16string text;
        bool expressions;
        const char* expected;
    };
    // The marker here has no #, unlike the one FillPageTotals fills. Its case does not matter, a
    // second marker stays as text, and with expressions off the first one stays too.
    for (const Case& c : {Case{u"Страниц: [TotalPages]", true, "Страниц: 7\r\n"},
                          Case{u"[totalpages] и [TOTALPAGES]", true, "7 и [TOTALPAGES]\r\n"},
                          Case{u"Страниц: [TotalPages]", false, "Страниц: [TotalPages]\r\n"},
                          Case{u"Без отметки", true, "Без отметки\r\n"}}) {
        TrpMemoView memo(nullptr);
        memo.TotalPages = 7;
        memo.AllowExpressions = c.expressions;
        memo.Memo()->SetText(c.text);
        EXPECT_EQ(memo.ComponentText(), c.expected);
    }
}

// A character spacing of any size, up to 1E300, puts each character of a
// narrow memo on a line of its own and never makes the text narrower.
TEST(MemoViewTest, AnyCharacterSpacingGivesEachCharacterALine) {
    double narrowest = 0, heightAtFirst = 0;
    for (double spacing : {1e8, 1e9, 2e9, 1e300}) {
        SCOPED_TRACE(spacing);
        ReportWithValues r;
        r.memo->SetBounds(0, 0, 60, 20);
        r.memo->Memo()->SetText(u"abc def");
        r.memo->CharSpacing = spacing;
        const double width = r.memo->CalcWidth();
        const double height = r.memo->CalcHeight();
        // The first and smallest spacing sets the measure for the others. It comes from the same
        // literal, so comparing doubles for equality is exact here.
        if (spacing == 1e8) {
            narrowest = width;
            heightAtFirst = height;
        }
        EXPECT_GE(width, narrowest);
        // Once every character stands on its own line, more spacing cannot add lines, so the
        // height must not move.
        EXPECT_EQ(height, heightAtFirst);
        TBitmap bitmap(100, 100);
        // Nothing of the picture is examined; the drawing has only to finish at spacings far
        // beyond the range of an int.
        r.memo->Draw(*bitmap.Canvas(), 1, 1, 0, 0);
    }
    // The width must contain the spacing itself; a width clamped to something small would pass the
    // comparisons in the loop.
    EXPECT_GT(narrowest, 1e7);
}

// A line spacing near 2^32 / 3 pixels brought the lines after the first
// back onto the memo once their place wrapped in 32 bits; the first line
// is all that shows of any line spacing that large.
TEST(MemoViewTest, AHugeLineSpacingNeverBringsLaterLinesBack) {
    auto inked = [](const std::u16string& text, double spacing) {
        ReportWithValues r;
        r.memo->SetBounds(0, 0, 90, 90);
        r.memo->Memo()->SetText(text);
        r.memo->LineSpacing = spacing;
        TBitmap bitmap(100, 100);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(TRect(0, 0, 100, 100));
        r.memo->Draw(*bitmap.Canvas(), 1, 1, 0, 0);
        int ink = 0;
        // Each comparison adds 1 for a pixel that is not white, so softened glyph edges count as
        // ink as well.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) ink += bitmap.Canvas()->Pixels(x, y) != clWhite;
        return ink;
    };
    // The line step is the spacing plus the font's 13.28 units. Six steps of 715827883.28 pass
    // 2^32 by about 3.7, and three of 1431655766.28 by about 2.8, so in 32 bits the seventh or the
    // fourth line would land back near the top of the memo.
    for (double spacing : {715827870.0, 1431655753.0, 1431655760.0, 1e300}) {
        SCOPED_TRACE(spacing);
        const int firstLine = inked(u"a", spacing);
        EXPECT_GT(firstLine, 0);
        // Seven lines must leave exactly as much ink as the first alone, so even one stray pixel
        // of a later line is noticed.
        EXPECT_EQ(inked(u"a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng", spacing), firstLine);
    }
}

// Underlines: one line every line step from below the first text line. A
// step far under a pixel, or a first line 1E12 above the memo, draws the
// rows that show and ends at once; ordinary steps draw their own rows.
TEST(MemoViewTest, UnderlinesOfAnyStepDrawWhatShows) {
    // The rows an underline covers in a column left of the memo's text.
    auto underlineRows = [](double lineSpacing, double gapY) {
        ReportWithValues r;
        r.memo->SetBounds(0, 0, 90, 90);
        // With no text to draw, black pixels in the column can come only from the underlines.
        r.memo->Memo()->SetText(u"");
        r.memo->Underlines = true;
        r.memo->LineSpacing = lineSpacing;
        r.memo->GapY = gapY;
        r.memo->Frame()->SetColor(clBlack);
        TBitmap bitmap(100, 100);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(TRect(0, 0, 100, 100));
        r.memo->Draw(*bitmap.Canvas(), 1, 1, 0, 0);
        std::vector<int> rows;
        for (int y = 0; y < 100; ++y)
            if (bitmap.Canvas()->Pixels(1, y) == clBlack) rows.push_back(y);
        return rows;
    };
    const std::vector<int> ordinary = underlineRows(2, 1);
    ASSERT_GT(ordinary.size(), 3u);
    // Arial 10 measures 83 pixels at 600 dpi: 13.28 report units a line, so
    // with the first line a million steps above, the lines come at the same
    // rows and one more, a step above the first, at the memo's top.
    const double step = 83 / 6.25 + 2;
    std::vector<int> withTop = ordinary;
    withTop.insert(withTop.begin(), 0);
    // The gap moves the first line up by a whole number of steps, so the rows inside the memo must
    // coincide with the ordinary ones.
    EXPECT_EQ(underlineRows(2, 1 - 1e6 * step), withTop);
    // At 15.28 units a step, some 65 billion underlines lie above the memo; the drawing has to
    // skip them, not walk through them.
    const std::vector<int> far = underlineRows(2, -1e12);
    EXPECT_GT(far.size(), 3u);
    // A line spacing of minus the font's 13.28 units and 1E-9 steps 1E-9
    // units: every row from the first line down is underlined.
    const std::vector<int> dense = underlineRows(-83 / 6.25 + 1e-9, 1);
    ASSERT_GT(dense.size(), 70u);
    // The rows are in ascending order without repeats, so a span equal to their count means that
    // none is missing between the first and the last.
    EXPECT_EQ(dense.back() - dense.front() + 1, static_cast<int>(dense.size()));
}
