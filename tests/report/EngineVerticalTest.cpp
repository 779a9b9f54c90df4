/*
 * Prepares reports in which vertical bands cross horizontal ones and checks where each text lands,
 * on which page and in what order. A typical test builds a CrossTable, changes its bands or the
 * page options, calls PreparePages, and compares what TextsOf reads from a page with a list worked
 * out by hand. Changes have to come before PreparePages, because that call does the layout and the
 * results are then read from the fixture's Pages(). The expected numbers follow from a page 700
 * wide and 500 high, a name column and data columns of 100 each, and rows of 20.
 */
#include "tests/report/EngineFixture.h"
#include "report/engine/CustomOutline.h"
#include "script/component/Script.h"
#include "script/core/CustomVariable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace {

using namespace engine_fixture;

// Every memo of a prepared page: its band, its left within the band, the band's top, its text.
struct PrintedText {
    std::string band;
    double left, top;
    std::u16string text;
    // Positions are computed as doubles, so they match within a thousandth of a pixel, while band
    // names and texts must be identical.
    bool operator==(const PrintedText& other) const {
        return band == other.band && std::fabs(left - other.left) < 1e-3 && std::fabs(top - other.top) < 1e-3 &&
               text == other.text;
    }
};

// GoogleTest uses this operator to show a mismatch. Characters outside ASCII come out as '?', so a
// failing "К1" reads as "?1" and the position has to tell the cells apart.
std::ostream& operator<<(std::ostream& out, const PrintedText& t) {
    std::string text;
    for (char16_t ch : t.text) text += ch < 128 ? static_cast<char>(ch) : '?';
    return out << "{" << t.band << " " << t.left << "," << t.top << " '" << text << "'}";
}

// Walks the page's bands in their stored order and each band's direct children in theirs.
// Comparing the result with a list therefore checks the printing order as well as the positions.
std::vector<PrintedText> TextsOf(TrpReportPage& page) {
    std::vector<PrintedText> texts;
    for (TrpComponent* band : page.Objects())
        for (TrpComponent* object : band->Objects())
            if (auto* memo = dynamic_cast<TrpMemoView*>(object)) {
                // A memo's text can end with the line break of its last line. It is cut off so
                // that the expected texts can be written without one.
                std::u16string text = memo->Memo()->Text();
                while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
                // The left is the memo's own, relative to its band, but the top is the band's. A
                // memo shifted down inside its band would go unnoticed here.
                texts.push_back({band->Name(), object->Left(), band->Top(), text});
            }
    return texts;
}

// A cross table: rows of "Rows" down, columns of "Cols" across, a title column at the left.
struct CrossTable {
    // The fixture must be built before anything else, since the constructor takes every band and
    // data set from it. The 500 is the page height.
    Fixture f{500};
    TrpUserDataSet* rows;
    TrpUserDataSet* cols;
    TrpHeader* names;
    TrpMasterData* column;

    // The vertical bands mark off strips of the template: 0 to 100 for the names and 120 to 220
    // for the data columns. A memo's left decides which strip it falls in, so memos at 0 print
    // with the names and memos at 120 repeat for each record of "Cols".
    CrossTable(int rowCount, int colCount) {
        rows = f.Data("Rows", rowCount);
        cols = f.Data("Cols", colCount);
        // Record numbers start at 0, so one is added to make the printed numbers start at 1.
        f.fields["RowNo"] = {rows, [](int rec) { return Variant(rec + 1); }};
        f.fields["ColNo"] = {cols, [](int rec) { return Variant(rec + 1); }};
        names = f.AddBand<TrpHeader>("Names", 0, 200);
        names->SetVertical(true);
        names->SetBounds(0, 0, 100, 200);
        column = f.AddBand<TrpMasterData>("Col", 0, 200);
        column->SetVertical(true);
        // The gap of 20 between the two vertical bands exists only in the template. On the page
        // the columns are set side by side, so the first one lands at 100, not 120.
        column->SetBounds(120, 0, 100, 200);
        column->SetDataSet(cols);

        f.Memo(f.AddBand<TrpHeader>("Head", 0, 20), "HeadCell", u"К[ColNo]", 120, 0)->SetWidth(100);
        auto* row = f.AddBand<TrpMasterData>("Row", 40, 20);
        row->SetDataSet(rows);
        f.Memo(row, "Label", u"С[RowNo]", 0, 0)->SetWidth(100);
        f.Memo(row, "Cell", u"[RowNo]x[ColNo]", 120, 0)->SetWidth(100);
        auto* total = f.AddBand<TrpFooter>("Total", 80, 20);
        f.Memo(total, "TotalLabel", u"И", 0, 0)->SetWidth(100);
        // The sum has to be kept separately for each column. With three rows, column 2 gives 1*2 +
        // 2*2 + 3*2 = 12.
        f.Memo(total, "Sum", u"[SUM(<RowNo> * <ColNo>)]", 120, 0)->SetWidth(100);
    }
};

// The basic layout that the other tests vary. Column n lands at 100 * n and the rows follow the 20
// pixel header at 20, 40 and 60. "Head" has no memo over the name column, so nothing is printed at
// its left 0.
TEST(EngineVerticalTest, VerticalBandsCrossTheRowsIntoATable) {
    CrossTable t(3, 3);
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_EQ(t.f.Pages().PageCount(), 1);
    const std::vector<PrintedText> expected = {
        {"Head", 100, 0, u"К1"},   {"Head", 200, 0, u"К2"},   {"Head", 300, 0, u"К3"},
        {"Row", 0, 20, u"С1"},     {"Row", 100, 20, u"1x1"},  {"Row", 200, 20, u"1x2"},  {"Row", 300, 20, u"1x3"},
        {"Row", 0, 40, u"С2"},     {"Row", 100, 40, u"2x1"},  {"Row", 200, 40, u"2x2"},  {"Row", 300, 40, u"2x3"},
        {"Row", 0, 60, u"С3"},     {"Row", 100, 60, u"3x1"},  {"Row", 200, 60, u"3x2"},  {"Row", 300, 60, u"3x3"},
        {"Total", 0, 80, u"И"},    {"Total", 100, 80, u"6"},  {"Total", 200, 80, u"12"}, {"Total", 300, 80, u"18"},
    };
    EXPECT_EQ(TextsOf(*t.f.Pages().PageAt(0)), expected);

    // The template is whole again: each cell back in its band, at its place.
    auto* cell = t.f.report.FindObject("Cell");
    // Printing moves and repeats the cells, so the template is checked afterwards: the cell must
    // be back at its template left of 120, and "Row" must hold just its label and its one cell.
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Parent()->Name(), "Row");
    EXPECT_EQ(cell->Left(), 120);
    EXPECT_EQ(t.f.report.FindObject("Row")->Objects().size(), 2u) << "no copies left behind";
}

// Four marks are collected in the script variable Trace: '<' and '>' by the host's handlers, 'c'
// and 'C' by the script's procedures. Both sides write to the same variable, so its text shows
// their true order.
TEST(EngineVerticalTest, AVerticalBandsHostHandlersRunBeforeItsProcedures) {
    CrossTable t(1, 1);
    t.column->OnBeforePrint = "ColBefore";
    t.column->OnAfterPrint = "ColAfter";
    t.f.report.ScriptText()->SetText(
        "var Trace: String;\r\n"
        "procedure ColBefore(Sender: TObject); begin Trace := Trace + 'c' end;\r\n"
        "procedure ColAfter(Sender: TObject); begin Trace := Trace + 'C' end;\r\n"
        "begin\r\n  Trace := ''\r\nend.");
    auto note = [&t](TrpReportComponent* sender, const char* mark) {
        if (sender != t.f.report.FindObject("Col")) return;
        TscCustomVariable* trace = t.f.report.Script().Find("Trace");
        // Inside a lambda ASSERT_NE leaves only the lambda, so a missing variable is reported and
        // not dereferenced while the preparation goes on.
        ASSERT_NE(trace, nullptr);
        trace->SetValue(Variant(trace->GetValue().AsString() + mark));
    };
    t.f.report.OnBeforePrint = [&](TrpReportComponent* sender) { note(sender, "<"); };
    t.f.report.OnAfterPrint = [&](TrpReportComponent* sender) { note(sender, ">"); };
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    const std::string trace = t.f.report.Calc("Trace").AsString();
    ASSERT_FALSE(trace.empty());
    // The number of crossings is left open. Whole groups of four marks are added until the trace's
    // length is reached, so a trace that stops in the middle of a group also fails.
    std::string expected;
    while (expected.size() < trace.size()) expected += "<c>C";
    EXPECT_EQ(trace, expected) << "for each crossing: host, procedure; host, procedure";
}

// A cell printed across a row gets its after-print event once per column,
// with the text it printed, after the row's own before-print events.
TEST(EngineVerticalTest, EachCellOfAVerticalBandFiresItsAfterPrintEvent) {
    // Two rows by three columns give six cells, enough to tell events grouped by row from events
    // paired cell by cell.
    CrossTable t(2, 3);
    auto* cell = static_cast<TrpMemoView*>(t.f.report.FindObject("Cell"));
    ASSERT_NE(cell, nullptr);
    cell->OnBeforePrint = "CellBefore";
    cell->OnAfterPrint = "CellAfter";
    t.f.report.ScriptText()->SetText(
        "var Trace: String;\r\n"
        "procedure CellBefore(Sender: TObject); begin Trace := Trace + 'B' end;\r\n"
        "procedure CellAfter(Sender: TObject); begin Trace := Trace + 'A' end;\r\n"
        "begin\r\n  Trace := ''\r\nend.");
    std::vector<std::u16string> printed;
    // The text is read at the moment of the event. All the copies come from one template memo, so
    // this shows that each event sees its own column's text and not the last one's.
    t.f.report.OnAfterPrint = [&](TrpReportComponent* sender) {
        auto* memo = dynamic_cast<TrpMemoView*>(sender);
        if (!memo) return;
        std::u16string text = memo->Memo()->Text();
        while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
        if (text.find(u'x') != std::u16string::npos) printed.push_back(text);  // only the cells read "RxC"
    };
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    // For each row the three before-print events come first and the three after-print events
    // follow, so a handler can't count on a cell's two events being adjacent.
    EXPECT_EQ(t.f.report.Calc("Trace").AsString(), "BBBAAABBBAAA");
    EXPECT_EQ(printed, (std::vector<std::u16string>{u"1x1", u"1x2", u"1x3", u"2x1", u"2x2", u"2x3"}));
}

// The caption lies at 120, right over the data column's strip, yet it is printed once and keeps
// its left of 120, where a cell of the table would be moved to 100. The header's 20 pixels push
// the table down: head at 20, row at 40, total at 60.
TEST(EngineVerticalTest, APageHeadersObjectsOverAVerticalBandStayInIt) {
    CrossTable t(1, 2);
    t.f.Memo(t.f.AddBand<TrpPageHeader>("PH", 0, 20), "Caption", u"Шапка", 120, 0)->SetWidth(100);
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_EQ(t.f.Pages().PageCount(), 1);
    const std::vector<PrintedText> texts = TextsOf(*t.f.Pages().PageAt(0));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), (PrintedText{"PH", 120, 0, u"Шапка"}));
    EXPECT_EQ(texts.back(), (PrintedText{"Total", 200, 60, u"2"})) << "the table goes on below the header";
}

// The names take 100 and six columns 600, which fills the 700 pixels, so columns 7 and 8 go on to
// a second page. With the names reprinted there, they start at 100 again.
TEST(EngineVerticalTest, ColumnsBeyondThePageWidthGoOnTheNextPageWithTheRepeatedHeader) {
    CrossTable t(2, 8);
    t.names->SetReprintOnNewPage(true);
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_EQ(t.f.Pages().PageCount(), 2);
    std::vector<PrintedText> first = TextsOf(*t.f.Pages().PageAt(0));
    // Six header cells, two rows of a name and six cells, and a total line of seven: 6 + 14 + 7 =
    // 27 texts.
    ASSERT_EQ(first.size(), 6u + 2 * 7 + 7) << "six columns and the names fit 700 pixels";
    EXPECT_EQ(first[5], (PrintedText{"Head", 600, 0, u"К6"}));
    const std::vector<PrintedText> second = {
        {"Head", 100, 0, u"К7"},  {"Head", 200, 0, u"К8"},
        {"Row", 0, 20, u"С1"},    {"Row", 100, 20, u"1x7"},  {"Row", 200, 20, u"1x8"},
        {"Row", 0, 40, u"С2"},    {"Row", 100, 40, u"2x7"},  {"Row", 200, 40, u"2x8"},
        {"Total", 0, 60, u"И"},   {"Total", 100, 60, u"21"}, {"Total", 200, 60, u"24"},
    };
    EXPECT_EQ(TextsOf(*t.f.Pages().PageAt(1)), second);
}

// Combines page bands with the overflow of the columns. The page header takes the top 20 pixels of
// both pages, and the footer stands at 500 - 20 = 480.
TEST(EngineVerticalTest, PagesCarryingColumnsPastTheWidthGetTheirPageHeaderAndFooter) {
    CrossTable t(2, 8);
    t.names->SetReprintOnNewPage(true);
    // Clear of the vertical bands, so the objects stay in their page bands.
    t.f.Memo(t.f.AddBand<TrpPageHeader>("PH", 0, 20), "Caption", u"Шапка", 300, 0);
    t.f.Memo(t.f.AddBand<TrpPageFooter>("PF", 400, 20), "PageNo", u"Стр. [Page#]", 300, 0);
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_EQ(t.f.Pages().PageCount(), 2);
    std::vector<PrintedText> first = TextsOf(*t.f.Pages().PageAt(0));
    // The 27 texts of the table plus one for the page header and one for the page footer.
    ASSERT_EQ(first.size(), 1u + 6 + 2 * 7 + 7 + 1);
    EXPECT_EQ(first.front(), (PrintedText{"PH", 300, 0, u"Шапка"}));
    EXPECT_EQ(first[1], (PrintedText{"Head", 100, 20, u"К1"}));
    EXPECT_EQ(first.back(), (PrintedText{"PF", 300, 480, u"Стр. 1"}));
    // The rows go on at the heights they have on the first page; the footer
    // came when the page was opened for the header's columns.
    const std::vector<PrintedText> second = {
        {"PH", 300, 0, u"Шапка"},
        {"Head", 100, 20, u"К7"}, {"Head", 200, 20, u"К8"},
        {"PF", 300, 480, u"Стр. 2"},
        {"Row", 0, 40, u"С1"},    {"Row", 100, 40, u"1x7"},  {"Row", 200, 40, u"1x8"},
        {"Row", 0, 60, u"С2"},    {"Row", 100, 60, u"2x7"},  {"Row", 200, 60, u"2x8"},
        {"Total", 0, 80, u"И"},   {"Total", 100, 80, u"21"}, {"Total", 200, 80, u"24"},
    };
    EXPECT_EQ(TextsOf(*t.f.Pages().PageAt(1)), second);
}

// A page opened for the columns past the width is a page of the report like
// any other: the page's outline entry points at it too.
TEST(EngineVerticalTest, PagesCarryingColumnsPastTheWidthGetTheirOutlineEntry) {
    CrossTable t(2, 8);
    // The outline text is an expression, so the title stands in quotes of its own to be read as a
    // string.
    t.f.page->OutlineText = "'Таблица'";
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_EQ(t.f.Pages().PageCount(), 2);
    TrpCustomOutline& outline = *t.f.Pages().Outline();
    // The items are read by index at the current level, so the outline is first set to its root.
    outline.LevelRoot();
    std::vector<int> pages;
    for (int i = 0; i < outline.ItemCount(); ++i) {
        TrpOutlineItem item;
        outline.ReadItem(i, item);
        EXPECT_EQ(item.Text, "Таблица");
        pages.push_back(item.Page);
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1})) << "by page index";
}

// A row kept with its child moves whole when the child does not fit: its
// columns past the width leave their page with it.
TEST(EngineVerticalTest, AKeptRowMovesWithTheColumnsItCarriedPastTheWidth) {
    // Row and note take 20 + 430 = 450 pixels. The first pair ends at 470 under the header, the
    // second row alone would still fit up to 490, but its note would not, so the pair moves on.
    // Each pair needs two pages for its eight columns, which makes four.
    CrossTable t(2, 8);
    t.names->SetReprintOnNewPage(true);
    auto* row = static_cast<TrpBand*>(t.f.report.FindObject("Row"));
    auto* note = t.f.AddBand<TrpChild>("Note", 60, 430);
    t.f.Memo(note, "NoteText", u"Н", 300, 0);
    row->SetChild(note);
    row->SetKeepChild(true);
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_EQ(t.f.Pages().PageCount(), 4);
    const auto rowsOf = [&](int page) {
        std::vector<PrintedText> rows;
        for (const PrintedText& text : TextsOf(*t.f.Pages().PageAt(page)))
            if (text.band == "Row") rows.push_back(text);
        return rows;
    };
    // Fourteen texts here would mean that the second row had been left behind or printed twice.
    EXPECT_EQ(rowsOf(0).size(), 7u) << "the first row's six columns and its name";
    EXPECT_EQ(rowsOf(1), (std::vector<PrintedText>{{"Row", 0, 20, u"С1"}, {"Row", 100, 20, u"1x7"}, {"Row", 200, 20, u"1x8"}}))
        << "the second row left with its note";
    EXPECT_EQ(rowsOf(2).front(), (PrintedText{"Row", 0, 0, u"С2"}));
    // The moved row starts at the top of its pages, for "Head" is not repeated there. The name
    // column is, so columns 7 and 8 still start at 100.
    EXPECT_EQ(rowsOf(3), (std::vector<PrintedText>{{"Row", 0, 0, u"С2"}, {"Row", 100, 0, u"2x7"}, {"Row", 200, 0, u"2x8"}}));
    const std::vector<PrintedText> fourth = TextsOf(*t.f.Pages().PageAt(3));
    // The total follows the moved row and its note at 20 + 430 = 450, and its columns past the
    // width go to the page that already holds those of the row. Column 8 sums to 1*8 + 2*8 = 24.
    EXPECT_EQ(fourth.back(), (PrintedText{"Total", 200, 450, u"24"})) << "the total goes on beside its row";
}

// When the block itself opened the pages for its columns, they go with it and
// leave no page behind, nor an outline entry for one.
TEST(EngineVerticalTest, AKeptHeaderLeavesNoPageItOpenedForItsColumns) {
    // The title takes 50 pixels and header, row and note take 20 + 20 + 430 = 470, together 520 on
    // a page of 500. The kept header therefore moves to the next page with its row, after its
    // columns 7 and 8 had already opened a page of their own.
    CrossTable t(1, 8);
    t.f.page->OutlineText = "'Таблица'";
    t.f.Memo(t.f.AddBand<TrpReportTitle>("Title", 0, 50), "TitleText", u"Отчёт", 300, 0);
    auto* row = static_cast<TrpMasterData*>(t.f.report.FindObject("Row"));
    auto* note = t.f.AddBand<TrpChild>("Note", 60, 430);
    t.f.Memo(note, "NoteText", u"Н", 300, 0);
    row->SetChild(note);
    row->KeepHeader = true;
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_EQ(t.f.Pages().PageCount(), 3);
    EXPECT_EQ(TextsOf(*t.f.Pages().PageAt(0)), (std::vector<PrintedText>{{"Title", 300, 0, u"Отчёт"}}));
    const std::vector<PrintedText> second = TextsOf(*t.f.Pages().PageAt(1));
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), (PrintedText{"Head", 100, 0, u"К1"}));
    // The names are not reprinted in this test, so columns 7 and 8 start at the left edge instead
    // of at 100. The total stands at 470, below header, row and note.
    const std::vector<PrintedText> third = {
        {"Head", 0, 0, u"К7"},  {"Head", 100, 0, u"К8"},
        {"Row", 0, 20, u"1x7"}, {"Row", 100, 20, u"1x8"},
        {"Total", 0, 470, u"7"}, {"Total", 100, 470, u"8"},
    };
    EXPECT_EQ(TextsOf(*t.f.Pages().PageAt(2)), third);
    TrpCustomOutline& outline = *t.f.Pages().Outline();
    outline.LevelRoot();
    std::vector<int> pages;
    for (int i = 0; i < outline.ItemCount(); ++i) {
        TrpOutlineItem item;
        outline.ReadItem(i, item);
        pages.push_back(item.Page);
    }
    // One entry for each page that remains: the title's, the one with the first six columns and
    // the one with the last two. An entry for the dropped page would show up as a fourth number.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2}));
}

// With an endless width the columns that would go to a second page stay on the first, and the page
// grows to hold them.
TEST(EngineVerticalTest, AnEndlessWidePageRecordsTheWidthItsColumnsUsed) {
    CrossTable t(2, 8);
    t.f.page->EndlessWidth = true;
    t.f.page->LeftMargin = 10;
    t.f.page->RightMargin = 5;
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_EQ(t.f.Pages().PageCount(), 1);
    // The names and eight columns, 100 pixels each, and both margins; the height stays the paper's.
    const TrpPageSize size = t.f.Pages().PageSizeAt(0);
    // The margins 10 and 5 are turned into pixels by fr01cm and the sum is rounded to a whole
    // number, as the recorded size is.
    EXPECT_EQ(size.Width, std::lround(900 + 15 * fr01cm));
    EXPECT_EQ(size.Height, 500);
    EXPECT_EQ(TextsOf(*t.f.Pages().PageAt(0)).back(), (PrintedText{"Total", 800, 60, u"24"}));
}

// A band crossed by vertical bands is never split, even when it allows it:
// one taller than the rest of the page moves whole to the next page.
TEST(EngineVerticalTest, ACrossedBandTallerThanThePageMovesWholeInsteadOfSplitting) {
    // At 600 the row is taller than even an empty page of 500, so moving it can't make it fit. It
    // must still come out in one piece.
    CrossTable t(1, 2);
    auto* row = static_cast<TrpBand*>(t.f.report.FindObject("Row"));
    row->SetHeight(600);
    row->SetAllowSplit(true);
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_GE(t.f.Pages().PageCount(), 2);
    // Just the column headings remain on the first page. A split row would have left its first
    // part below them.
    EXPECT_EQ(TextsOf(*t.f.Pages().PageAt(0)),
              (std::vector<PrintedText>{{"Head", 100, 0, u"К1"}, {"Head", 200, 0, u"К2"}}));
    std::vector<PrintedText> rows;
    for (const PrintedText& text : TextsOf(*t.f.Pages().PageAt(1)))
        if (text.band == "Row") rows.push_back(text);
    EXPECT_EQ(rows, (std::vector<PrintedText>{{"Row", 0, 0, u"С1"}, {"Row", 100, 0, u"1x1"}, {"Row", 200, 0, u"1x2"}}));
}

// The vertical run turns the crossed band's splitting off; a run that keeps
// the template (forms not destroyed) leaves it so, the usual run reads the
// template back as it was.
TEST(EngineVerticalTest, TheVerticalRunTurnsTheCrossedBandsSplittingOff) {
    // The two passes need tables of their own, since the run with the template kept changes the
    // band for good.
    for (bool destroyForms : {true, false}) {
        SCOPED_TRACE(destroyForms ? "template read back" : "template kept");
        CrossTable t(1, 2);
        t.f.report.EngineOptions().DestroyForms = destroyForms;
        static_cast<TrpBand*>(t.f.report.FindObject("Row"))->SetAllowSplit(true);
        ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
        // The band is looked up again after the run, so the check doesn't depend on the earlier
        // object outliving the reading back of the template. The expected value equals
        // destroyForms: true when the template was read back, false when it was kept.
        EXPECT_EQ(static_cast<TrpBand*>(t.f.report.FindObject("Row"))->AllowSplit(), destroyForms);
    }
}

// Keeping together and multiple columns are settings for bands that run down the page. Set on the
// vertical band, they must give the same texts at the same places as an untouched table.
TEST(EngineVerticalTest, KeepingAndColumnsOfVerticalBandsChangeNothing) {
    CrossTable plain(2, 3);
    ASSERT_TRUE(plain.f.report.PreparePages()) << plain.f.report.Errors().Text();
    const std::vector<PrintedText> expected = TextsOf(*plain.f.Pages().PageAt(0));
    // Three headings, two rows of a name and three cells, and four totals make 15. The check
    // guards against comparing two tables that are equally empty.
    ASSERT_EQ(expected.size(), 3u + 2 * 4 + 4);

    const std::vector<std::pair<const char*, std::function<void(TrpMasterData&)>>> settings = {
        {"keep together", [](TrpMasterData& b) { b.KeepTogether = true; }},
        {"keep header", [](TrpMasterData& b) { b.KeepHeader = true; }},
        {"keep footer", [](TrpMasterData& b) { b.KeepFooter = true; }},
        {"keep child", [](TrpMasterData& b) { b.SetKeepChild(true); }},
        {"three columns",
         [](TrpMasterData& b) {
             b.SetColumns(3);
             b.SetColumnWidth(40);
         }},
    };
    for (const auto& [name, set] : settings) {
        // Names the setting in a failure message, as all the cases share the same assertions.
        SCOPED_TRACE(name);
        CrossTable t(2, 3);
        set(*t.column);
        ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
        ASSERT_EQ(t.f.Pages().PageCount(), 1);
        EXPECT_EQ(TextsOf(*t.f.Pages().PageAt(0)), expected);
    }
}

// Each data column gets a narrower detail column, 50 wide, except the second. Skipping that column
// puts column 3 at 100 + 100 + 50 = 250. Printing it anyway puts "1x2" at 250 with no "s2" behind
// it, and column 3 at 350.
TEST(EngineVerticalTest, AColumnWhoseDetailIsEmptyIsSkippedUnlessItPrintsAnyway) {
    struct Case {
        bool printIfDetailEmpty;
        std::vector<PrintedText> row;
    };
    const Case cases[] = {
        {false, {{"Row", 0, 20, u"С1"}, {"Row", 100, 20, u"1x1"}, {"Row", 200, 20, u"s1"},
                 {"Row", 250, 20, u"1x3"}, {"Row", 350, 20, u"s3"}}},
        {true, {{"Row", 0, 20, u"С1"}, {"Row", 100, 20, u"1x1"}, {"Row", 200, 20, u"s1"},
                {"Row", 250, 20, u"1x2"}, {"Row", 350, 20, u"1x3"}, {"Row", 450, 20, u"s3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printIfDetailEmpty);
        CrossTable t(1, 3);
        t.column->PrintIfDetailEmpty = c.printIfDetailEmpty;
        // The second column has no sub-column.
        TrpUserDataSet* subs = t.f.Data("Subs", 1);
        // The detail's record count is set when its data set goes to the first record, according
        // to the master's current one. RecNo counts from 0, so 1 is the second column.
        subs->OnFirst = [&t, subs](TObject*) { subs->SetRangeEndCount(t.cols->RecNo() == 1 ? 0 : 1); };
        auto* sub = t.f.AddBand<TrpDetailData>("Sub", 0, 200);
        sub->SetVertical(true);
        sub->SetBounds(240, 0, 50, 200);
        sub->SetDataSet(subs);
        // The memo's left of 240 puts it over the detail band's strip, so it prints with the
        // detail column rather than with the data column.
        t.f.Memo(t.f.report.FindObject("Row"), "SubCell", u"s[ColNo]", 240, 0)->SetWidth(50);
        ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
        std::vector<PrintedText> row;
        for (const PrintedText& text : TextsOf(*t.f.Pages().PageAt(0)))
            if (text.band == "Row") row.push_back(text);
        EXPECT_EQ(row, c.row);
    }
}

// A vertical group header gets a column of its own in front of the columns of its group. There are
// no names here, so the table starts at the left edge.
TEST(EngineVerticalTest, VerticalGroupsHeadTheirColumns) {
    Fixture f(500);
    TrpUserDataSet* rows = f.Data("Rows", 1);
    TrpUserDataSet* cols = f.Data("Cols", 4);
    f.fields["RowNo"] = {rows, [](int rec) { return Variant(rec + 1); }};
    f.fields["ColNo"] = {cols, [](int rec) { return Variant(rec + 1); }};
    // Integer division puts two records into each group: 0 and 1 give 0, 2 and 3 give 1.
    f.fields["ColGroup"] = {cols, [](int rec) { return Variant(rec / 2); }};
    auto* group = f.AddBand<TrpGroupHeader>("ColGroupHead", 0, 200);
    group->SetVertical(true);
    group->SetBounds(120, 0, 50, 200);
    group->SetCondition("ColGroup");
    auto* column = f.AddBand<TrpMasterData>("Col", 0, 200);
    column->SetVertical(true);
    column->SetBounds(200, 0, 100, 200);
    column->SetDataSet(cols);
    auto* head = f.AddBand<TrpHeader>("Head", 0, 20);
    f.Memo(head, "GroupCell", u"Г[ColGroup]", 120, 0)->SetWidth(50);
    f.Memo(head, "HeadCell", u"К[ColNo]", 200, 0)->SetWidth(100);
    auto* row = f.AddBand<TrpMasterData>("Row", 40, 20);
    row->SetDataSet(rows);
    // "Row" has no memo over the group header's strip, but the strip keeps its width. The cells
    // therefore start at 50, and the third follows the second group's 50 pixels at 250 + 50 = 300.
    f.Memo(row, "Cell", u"[RowNo]x[ColNo]", 200, 0)->SetWidth(100);

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    const std::vector<PrintedText> expected = {
        {"Head", 0, 0, u"Г0"},    {"Head", 50, 0, u"К1"},   {"Head", 150, 0, u"К2"},
        {"Head", 250, 0, u"Г1"},  {"Head", 300, 0, u"К3"},  {"Head", 400, 0, u"К4"},
        {"Row", 50, 20, u"1x1"},  {"Row", 150, 20, u"1x2"}, {"Row", 300, 20, u"1x3"}, {"Row", 400, 20, u"1x4"},
    };
    EXPECT_EQ(TextsOf(*f.Pages().PageAt(0)), expected);
}

// One column more than the totals can hold must make PreparePages fail with a message instead of
// printing.
TEST(EngineVerticalTest, TooManyColumnsForTheirTotalsIsAnErrorNotAWritePastTheTable) {
    CrossTable t(1, TrpAggregateItem::kMaxColumn + 1);
    // The endless width keeps the columns on one page, so the limit is reached without any page
    // breaks.
    t.f.page->EndlessWidth = true;
    EXPECT_FALSE(t.f.report.PreparePages());
    ASSERT_GE(t.f.report.Errors().Count(), 1);
    const std::string message = t.f.report.Errors().Strings(t.f.report.Errors().Count() - 1);
    EXPECT_NE(message.find("вертикальных колонок"), std::string::npos) << message;
    // The message must name the number of columns asked for, kMaxColumn + 1.
    EXPECT_NE(message.find("1001"), std::string::npos) << message;
    EXPECT_EQ(t.f.report.FindObject("Cell")->Parent()->Name(), "Row") << "the template is whole after the failure";
}

// The largest number of columns allowed must still work. The last one shows that the totals reach
// that far without mixing: its two rows add up to 1000 + 2000 = 3000.
TEST(EngineVerticalTest, AThousandColumnsKeepTheirOwnTotals) {
    CrossTable t(2, TrpAggregateItem::kMaxColumn);
    t.f.page->EndlessWidth = true;
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    std::vector<PrintedText> texts = TextsOf(*t.f.Pages().PageAt(0));
    ASSERT_FALSE(texts.empty());
    // Column n stands at 100 * n, so the last left is 100 times the number of columns. The total's
    // top is 20 for the header plus two rows of 20.
    EXPECT_EQ(texts.back(), (PrintedText{"Total", 100.0 * TrpAggregateItem::kMaxColumn, 60, u"3000"}));
}

}  // namespace

// An anchor set in a kept block goes with the block to the page it lands on,
// past the pages its columns had taken.
TEST(EngineVerticalTest, AnAnchorInAKeptRowGoesToThePageTheRowLandsOn) {
    // The layout is that of the kept row above: each row and its note take 450 pixels, so the
    // second pair moves, and the eight columns spread each pair over two pages.
    CrossTable t(2, 8);
    t.names->SetReprintOnNewPage(true);
    auto* row = static_cast<TrpBand*>(t.f.report.FindObject("Row"));
    auto* note = t.f.AddBand<TrpChild>("Note", 60, 430);
    t.f.Memo(note, "NoteText", u"Н", 300, 0);
    row->SetChild(note);
    row->SetKeepChild(true);
    int labels = 0;
    t.f.report.OnBeforePrint = [&](TrpReportComponent* sender) {
        // The name is printed again on the page with the columns past the width, so a row sets two
        // anchors. The counter gives each one a name of its own.
        if (sender->Name() == "Label") t.f.Pages().AddAnchor("label " + std::to_string(++labels));
    };
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_EQ(t.f.Pages().PageCount(), 4);
    // A row's anchors name the page the row starts on: the first row's page,
    // then the page the second row moved to, two on.
    std::vector<int> pages;
    for (int i = 1; i <= labels; ++i) pages.push_back(t.f.Pages().GetAnchorPage("label " + std::to_string(i)));
    // Anchor pages count from 1. The second label of each row is printed one page further on, yet
    // its anchor still names the page where its row starts.
    EXPECT_EQ(pages, (std::vector<int>{1, 1, 3, 3}));
}

// The page a kept header had opened for its columns and left empty is gone
// from the page numbers too, and the anchors after it come one page back.
TEST(EngineVerticalTest, APageAKeptHeaderLeftCountsNoMore) {
    // As above, title, header, row and note need 520 pixels, so the kept header leaves the title's
    // page and the page opened there for its columns is dropped.
    CrossTable t(1, 8);
    t.f.report.EngineOptions().DoublePass = true;  // for the totals
    t.f.Memo(t.f.AddBand<TrpReportTitle>("Title", 0, 50), "TitleText", u"Отчёт", 300, 0);
    auto* row = static_cast<TrpMasterData*>(t.f.report.FindObject("Row"));
    auto* note = t.f.AddBand<TrpChild>("Note", 60, 430);
    t.f.Memo(note, "NoteText", u"Н", 300, 0);
    row->SetChild(note);
    row->KeepHeader = true;
    bool anchored = false;
    t.f.report.OnBeforePrint = [&](TrpReportComponent* sender) {
        // The flag is tested before it is set and is not reset between the two passes, so the
        // anchor is added once, at the first "Label" printed.
        if (sender->Name() == "Label" && !anchored) t.f.Pages().AddAnchor("row");
        anchored = anchored || sender->Name() == "Label";
    };
    ASSERT_TRUE(t.f.report.PreparePages()) << t.f.report.Errors().Text();
    ASSERT_EQ(t.f.Pages().PageCount(), 3);
    std::vector<std::pair<int, int>> numbers;
    for (int page = 0; page < 3; ++page) {
        // The logical number and total are read for the current page, so each page is made current
        // first.
        t.f.Pages().SetCurrentPage(page);
        numbers.emplace_back(t.f.Pages().LogicalPageNumber(), t.f.Pages().LogicalPageTotal());
    }
    EXPECT_EQ(numbers, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(t.f.Pages().GetAnchorPage("row"), 2) << "the row starts on the second page";
}
