/*
 * Runs small Pascal-style scripts against a report and checks from C++ what they left behind. A
 * test sets up the objects, hands the script text to Run, and expects an empty error string before
 * it looks at the memos, the band, the page or the outline. Values a script computes come back
 * through Report.Variables, which the C++ side reads with Variable. One test has no report at all
 * and drives TscScript directly through compile and execute.
 */
#include "tests/report/ScriptedReport.h"
#include "report/bands/Band.h"
#include "report/engine/CustomOutline.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/library/ReportLibrary.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/text/Utf16Text.h"
#include "report/variables/ReportValue.h"
#include "report/variables/Variables.h"
#include "script/component/Script.h"
#include "script/core/CustomVariable.h"
#include "ui/core/CalendarDates.h"
#include "ui/core/StringList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drops one trailing line end, so a memo holding "120 м\r\n" compares equal to "120 м". Line ends
// between lines stay, and so would an empty last line.
std::string MemoText(const TrpMemoView& memo) {
    std::u16string text = memo.Memo().Text();
    if (text.ends_with(u"\r\n")) text.resize(text.size() - 2);
    return Utf16ToUtf8(text);
}

}  // namespace

TEST(ReportBindingTest, AReportScriptReadsAndChangesItsObjects) {
    ScriptedReport r;
    // The scripts reach the band by this name, so a different name would fail here and not as a
    // script error further on.
    ASSERT_EQ(r.band->Name(), "PageHeader1");
    const std::string error = r.Run(
        "begin\r\n"
        "  Memo1.Text := 'Апогей: ' + Memo2.Text;\r\n"
        "  PageHeader1.Height := PageHeader1.Height + 17;\r\n"
        "  Page1.LeftMargin := 25;\r\n"
        "  if Memo1.Parent = PageHeader1 then Memo2.TagStr := 'в заголовке';\r\n"
        "  Memo2.SetBounds(5, 6, 70, 18);\r\n"
        "  Report.Variables['Found'] := Page1.FindObject('Memo2') = Memo2;\r\n"
        "  Report.Variables['Overflow'] := PageHeader1.Overflow;\r\n"
        "end.");
    ASSERT_EQ(error, "");
    EXPECT_EQ(MemoText(*r.memo1), "Апогей: 120 м");
    // The band starts at 40 and the script adds 17, which shows that the height is both read and
    // written.
    EXPECT_DOUBLE_EQ(r.band->Height(), 57);
    EXPECT_DOUBLE_EQ(r.page->LeftMargin, 25);
    EXPECT_EQ(r.memo2->TagStr(), "в заголовке");
    EXPECT_DOUBLE_EQ(r.memo2->Left(), 5);
    EXPECT_DOUBLE_EQ(r.memo2->Height(), 18);
    // Comparing two objects in the script yields a boolean, true here because FindObject gives
    // back the very object that the name Memo2 stands for.
    EXPECT_EQ(r.Variable("Found"), Variant(true));
    EXPECT_EQ(r.Variable("Overflow"), Variant(false));
    // The report keeps its own error list apart from the string Run returns, so both have to be
    // empty.
    EXPECT_EQ(r.report.Errors().Count(), 0) << r.report.Errors().Text();
}

// CurY is fractional and an outline item's Top is an int, so the value is rounded to the nearest
// whole: 12.6 gives 13 where truncation would give 12, and -7.4 gives -7 where rounding down would
// give -8.
TEST(ReportBindingTest, AnOutlineItemAddedByTheScriptStandsAtTheEnginesNearestRow) {
    // A row past the 32-bit range stops at its end rather than wrapping.
    const struct {
        const char* curY;
        // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an
        // int before the minus is applied.
        int top;
    } rows[] = {{"12.6", 13}, {"-7.4", -7}, {"5E9", 2147483647}, {"-1E300", -2147483647 - 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.curY);
        // A new report for each row keeps the outline empty at the start, which the count of 1
        // below relies on.
        ScriptedReport r;
        ASSERT_TRUE(r.report.PreviewPages());
        TrpCustomOutline& outline = *r.report.PreviewPages()->Outline();
        ASSERT_EQ(r.Run(std::string("begin Engine.CurY := ") + row.curY + "; Outline.AddItem('Апогей'); end."), "");
        // Go back to the root level first, so that the count and index 0 refer to the top of the
        // outline wherever AddItem left the current position.
        outline.LevelRoot();
        ASSERT_EQ(outline.ItemCount(), 1);
        TrpOutlineItem item;
        outline.ReadItem(0, item);
        EXPECT_EQ(item.Text, "Апогей");
        EXPECT_EQ(item.Top, row.top);
    }
}

TEST(ReportBindingTest, ConstantsEnumerationsAndDateFunctionsAreKnown) {
    ScriptedReport r;
    // The date is stored from C++ and the script fetches it with Get('When'). Day 11 and month 12
    // differ, so swapping the two would show.
    r.report.Variables().SetVariables("When", CalendarDateToDays(2026, 12, 11));
    const std::string error = r.Run(
        "begin\r\n"
        "  Report.Variables['cm'] := fr1cm;\r\n"
        "  Report.Variables['row'] := fr1CharY;\r\n"
        "  Report.Variables['hand'] := crHand;\r\n"
        "  Report.Variables['right'] := baRight;\r\n"
        "  Report.Variables['day'] := DayOf(Get('When'));\r\n"
        "  Report.Variables['month'] := MonthOf(Get('When'));\r\n"
        "  Report.Variables['year'] := YearOf(Get('When'));\r\n"
        "  Report.Variables['iif'] := IIF(True, 1, 2);\r\n"
        "end.");
    ASSERT_EQ(error, "");
    // Integers, enumeration constants and fractions are all compared as doubles. EXPECT_DOUBLE_EQ
    // allows only a few units in the last place, so fr1cm has to be 37.7953 itself and not a
    // longer fraction near it.
    const struct {
        const char* name;
        double expected;
    } cases[] = {{"cm", 37.7953}, {"row", 17}, {"hand", 150}, {"right", 2},
                 {"day", 11},     {"month", 12}, {"year", 2026}, {"iif", 1}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(r.Variable(c.name).AsDouble(), c.expected) << c.name;
}

TEST(ReportBindingTest, ScriptCalcErrorsNameTheirOrigin) {
    ScriptedReport r;
    try {
        r.Run("begin\r\n  Report.Calc('1 +* 2');\r\nend.");
        // Reached only if Run returns normally. The error in the inner expression has to arrive as
        // an exception, not as Run's returned text.
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // rfind with position 0 can match only at the start, so this is a prefix test. The rest of
        // the message is left open.
        EXPECT_EQ(e.Message().rfind("Error in Calc expression: ", 0), 0u) << e.Message();
    }
    // Not one of the report's own errors.
    EXPECT_EQ(r.report.Errors().Count(), 0) << r.report.Errors().Text();
}

TEST(ReportBindingTest, WithoutAReportIifAndAggregatesAnswerNothing) {
    // No ScriptedReport is built here, so the test starts the library itself before the script
    // asks for the registered functions.
    rpStartReportLibrary();
    TscScript script(nullptr);
    script.AddRTTI();
    TStringList lines;
    // There is no Report object to store results in, so they go into script variables that Find
    // can reach after the run.
    lines.SetText("var a, b: Variant;\r\nbegin\r\n  a := IIF(True, 1, 2);\r\n  b := SUM(5);\r\nend.");
    script.SetLines(lines);
    ASSERT_TRUE(script.Compile()) << script.ErrorMessage();
    script.Execute();
    // The same call gives 1 when a report is there, as the constants test shows. Without one the
    // answer is 0, though the condition is True.
    EXPECT_EQ(script.Find("a")->GetValue(), Variant(0));
    EXPECT_EQ(script.Find("b")->GetValue(), Variant(0));
}

TEST(ReportBindingTest, MemoLinesAndWideStringListsTravelBetweenObjects) {
    ScriptedReport r;
    r.memo2->Memo()->SetText(u"первая\r\nвторая");
    const std::string error = r.Run(
        "var l: TWideStrings;\r\n"
        "begin\r\n"
        "  l := TWideStrings.Create;\r\n"
        "  l.Add('один');\r\n"
        "  l.Add(Memo2.Lines[1]);\r\n"
        "  Memo1.Lines := l;\r\n"
        "  Report.Variables['count'] := Memo2.Lines.Count;\r\n"
        "  l.Free;\r\n"
        "end.");
    ASSERT_EQ(error, "");
    // The script frees its list right after assigning it, and the memo still has both lines, so
    // the assignment has to copy the contents and not keep the list. Lines[1] is the second line
    // because the index starts at 0.
    EXPECT_EQ(MemoText(*r.memo1), "один\r\nвторая");
    EXPECT_EQ(r.Variable("count"), Variant(2));
}

// A published set property takes the constants of its set, as a variable of the set does.
TEST(ReportBindingTest, PublishedSetsTakeTheConstantsOfTheirSet) {
    ScriptedReport r;
    const std::string error = r.Run(
        "begin\r\n"
        "  Memo1.Frame.Width := 2;\r\n"
        "  Memo1.Frame.Typ := ftLeft + ftBottom;\r\n"
        "  Memo2.Restrictions := rfDontSize + rfDontMove;\r\n"
        "end.");
    ASSERT_EQ(error, "");
    EXPECT_EQ(r.memo1->Frame()->Width(), 2);
    // Each constant is one bit of the mask: ftLeft is bit 0 and ftBottom bit 3, so their sum is 1
    // + 8 = 0b1001.
    EXPECT_EQ(r.memo1->Frame()->Typ().Mask(), 0b1001u);
    // rfDontSize is bit 1 and rfDontMove bit 2, which gives 2 + 4 = 0b0110.
    EXPECT_EQ(r.memo2->Restrictions().Mask(), 0b0110u);
}

// A script's strings are the program's UTF-8 text whatever the memo's
// character set: Text takes them as they are, AnsiText gives and takes what
// the set's code page holds of them, as UTF-8 too.
TEST(ReportBindingTest, AMemoOfARussianFontTakesScriptTextAsItIs) {
    const struct {
        const char* text;
        const char* ansi;
    } cases[] = {
        {"Апогей", "Апогей\r\n"},
        {"Апогей α", "Апогей ?\r\n"},  // no alpha in code page 1251
    };
    for (const auto& c : cases) {
        ScriptedReport r;
        // The memo stops following its parent's font before the character set changes, so the set
        // is applied to a font of its own.
        r.memo1->SetParentFont(false);
        r.memo1->Font()->SetCharset(204);
        const std::string error = r.Run(std::string("begin\r\n  Memo1.Text := '") + c.text +
                                        "';\r\n"
                                        "  Report.Variables['ansi'] := Memo1.AnsiText;\r\n"
                                        "  Memo2.Text := Memo1.AnsiText;\r\n"
                                        "end.");
        ASSERT_EQ(error, "");
        // Text keeps the alpha even though the font's code page lacks it. Only the way through
        // AnsiText turns it into a question mark.
        EXPECT_EQ(MemoText(*r.memo1), c.text);
        EXPECT_EQ(r.Variable("ansi").AsString(), c.ansi);
        // MemoText has cut the final line end, so it is put back to match the ansi column.
        // Assigning text that already ends in one must not add an empty line.
        EXPECT_EQ(MemoText(*r.memo2) + "\r\n", c.ansi);
    }
}

// A set constructor, or a set variable holding one, is a set a published set takes.
TEST(ReportBindingTest, PublishedSetsTakeSetConstructors) {
    struct Case {
        const char* statement;
        std::uint32_t typ, restrictions;
        bool bold;
    };
    // The bits are ftLeft 0, ftRight 1, ftTop 2 and ftBottom 3, so [ftRight, ftBottom] is 2 + 8 =
    // 0b1010. The first two cases write the same set as a sum and as a constructor and expect the
    // same mask.
    for (const Case& c : {Case{"Memo1.Frame.Typ := ftLeft + ftTop;", 0b0101u, 0, false},
                          Case{"Memo1.Frame.Typ := [ftLeft, ftTop];", 0b0101u, 0, false},
                          Case{"s := [ftRight, ftBottom]; Memo1.Frame.Typ := s;", 0b1010u, 0, false},
                          Case{"Memo1.Restrictions := [rfDontMove];", 0, 0b0100u, false},
                          Case{"Memo1.Font.Style := [fsBold];", 0, 0, true}}) {
        SCOPED_TRACE(c.statement);
        ScriptedReport r;
        // Starting from ftBottom shows that an assignment replaces the set: ftLeft with ftTop must
        // give 0b0101, not 0b1101.
        r.memo1->Frame()->SetTyp({TrpFrameType::ftBottom});
        const std::string error =
            r.Run(std::string("var s: TrpFrameTypes;\r\nbegin\r\n  ") + c.statement + "\r\nend.");
        ASSERT_EQ(error, "");
        // Statements that leave the frame alone must keep the starting 0b1000, so their typ column
        // is not used. A new case counts as a frame case as soon as its text contains "Frame".
        const bool framed = std::string_view(c.statement).find("Frame") != std::string_view::npos;
        EXPECT_EQ(r.memo1->Frame()->Typ().Mask(), framed ? c.typ : 0b1000u);
        EXPECT_EQ(r.memo1->Restrictions().Mask(), c.restrictions);
        EXPECT_EQ(r.memo1->Font()->Style().Contains(TFontStyle::fsBold), c.bold);
    }
}
