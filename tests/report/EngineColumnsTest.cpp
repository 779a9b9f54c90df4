/*
 * Builds small report templates, prepares them and compares the result with expected places: bands
 * as cells with left, top and text, outline items with depth, page and top, and anchors by page.
 * The tests cover data bands set in columns, pages set in columns, and groups kept together that
 * move to a new page or column. Each one binds fields to a data set, adds bands, then calls
 * PreparePages, and reads pages or outline only after that succeeds. Page heights are chosen so
 * that one more band would just overrun the page.
 */
#include "tests/report/EngineFixture.h"
#include "report/engine/CustomOutline.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine_fixture;

TEST(EngineColumnsTest, ADataBandFillsRowsOfCellsAndARowThatRunsOffThePageMovesWhole) {
    Fixture f(50);
    TrpUserDataSet* rows = f.Data("Rows", 8);
    // Records count from 0, so the cells read 1 to 8 in print order.
    f.fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
    auto* band = f.AddBand<TrpMasterData>("Cell", 0, 20);
    band->SetDataSet(rows);
    // Width 100 plus gap 10 gives a step of 110, so the cells stand at 0, 110 and 220. Eight
    // records make rows of three, three and two, and each row uses the band's height of 20 once.
    band->SetColumns(3);
    band->SetColumnWidth(100);
    band->SetColumnGap(10);
    f.Memo(band, "No", u"[No]");
    // The last row holds only cells 7 and 8 but still takes its full 20, so the footer lands at 20
    // and not beside them.
    f.Memo(f.AddBand<TrpFooter>("Total", 40, 10), "Count", u"", 0, 0, 10);

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 2);
    const std::vector<Cell> first = {
        {"Cell", 0, 0, u"1"},  {"Cell", 110, 0, u"2"},  {"Cell", 220, 0, u"3"},
        {"Cell", 0, 20, u"4"}, {"Cell", 110, 20, u"5"}, {"Cell", 220, 20, u"6"},
    };
    EXPECT_EQ(CellsOf(*f.Pages().PageAt(0)), first);
    // The third row would end at 60 on a page of 50: it starts the next page, and the
    // footer follows the row's bottom.
    const std::vector<Cell> second = {{"Cell", 0, 0, u"7"}, {"Cell", 110, 0, u"8"}, {"Total", 0, 20, u""}};
    EXPECT_EQ(CellsOf(*f.Pages().PageAt(1)), second);
    // The template is read back after the run: look the band up again.
    TrpComponent* design = f.report.FindObject("Cell");
    ASSERT_NE(design, nullptr);
    // The last cell printed stood at left 110, so a column shift left in the template would show
    // here.
    EXPECT_EQ(design->Left(), 0) << "the band's design place comes back";
}

// Rows 20 high on a page of 100: the first in a group of its own, the other
// three in a second group kept together, which does not fit after the first.
struct KeptGroups {
    Fixture f{100};
    // Both pointers serve to change the template before PreparePages. The run reads the template
    // back, so they must not be used after it.
    TrpGroupHeader* group;
    TrpMasterData* band;

    KeptGroups() {
        TrpUserDataSet* rows = f.Data("Rows", 4);
        f.fields["Group"] = {rows, [](int rec) { return Variant(rec == 0 ? 1 : 2); }};
        f.fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
        // The second group starts at the header's own design top, where the store keeps no top.
        group = f.AddBand<TrpGroupHeader>("GH", 40, 20);
        group->SetCondition("Group");
        // The first group ends at 40. The second needs 20 for its header and 60 for its rows,
        // which would end at 120 on this page of 100.
        group->KeepTogether = true;
        band = f.AddBand<TrpMasterData>("Row", 60, 20);
        band->SetDataSet(rows);
        f.Memo(band, "No", u"[No]");
    }
};

TEST(EngineColumnsTest, AKeptGroupMovesToTheNextPageInItsOwnLayout) {
    KeptGroups groups;
    Fixture& f = groups.f;

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 2);
    // Without KeepTogether the second header and records 2 and 3 would still fit here, ending
    // exactly at 100.
    EXPECT_EQ(CellsOf(*f.Pages().PageAt(0)), (std::vector<Cell>{{"GH", 0, 0, u""}, {"Row", 0, 20, u"1"}}));
    const std::vector<Cell> second = {
        {"GH", 0, 0, u""}, {"Row", 0, 20, u"2"}, {"Row", 0, 40, u"3"}, {"Row", 0, 60, u"4"},
    };
    EXPECT_EQ(CellsOf(*f.Pages().PageAt(1)), second);
}

// Each outline item with its depth, page and top, in tree order.
struct OutlineEntry {
    int depth;
    std::string text;
    // The page counts from 0, unlike the anchor pages tested further down, which count from 1.
    int page, top;
    // Needed to compare whole vectors of entries, field by field.
    bool operator==(const OutlineEntry&) const = default;
};

// Lets a failed comparison print readable entries; it shares the namespace of OutlineEntry so that
// the test library finds it.
std::ostream& operator<<(std::ostream& out, const OutlineEntry& e) {
    return out << "{" << e.depth << " '" << e.text << "' p" << e.page << " @" << e.top << "}";
}

// Walks the outline depth first through its single cursor. ItemCount, ReadItem and EnterItem all
// work on the level where the cursor stands, so each EnterItem needs its LevelUp before the next
// index is used. An item without children has a count of 0, which ends the recursion.
void ReadOutline(TrpCustomOutline& outline, int depth, std::vector<OutlineEntry>& entries) {
    for (int i = 0; i < outline.ItemCount(); ++i) {
        TrpOutlineItem item;
        outline.ReadItem(i, item);
        entries.push_back({depth, item.Text, item.Page, item.Top});
        outline.EnterItem(i);
        ReadOutline(outline, depth + 1, entries);
        outline.LevelUp();
    }
}

std::vector<OutlineEntry> OutlineOf(TrpCustomOutline& outline) {
    std::vector<OutlineEntry> entries;
    // The cursor may stand at any level after a run, so the walk first puts it at the root.
    outline.LevelRoot();
    ReadOutline(outline, 0, entries);
    return entries;
}

TEST(EngineColumnsTest, AKeptGroupMovedToTheNextPageTakesItsOutlineItems) {
    KeptGroups groups;
    Fixture& f = groups.f;
    // Outline texts are expressions. Group gives 1 or 2 and No gives the record number, so the
    // text "1" appears once as a group and once as its row.
    groups.group->SetOutlineText("Group");
    groups.band->SetOutlineText("No");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 2);
    // Groups at the root, their rows below them. The second group, with its
    // first two rows, went to the second page whole; the page break leaves
    // the outline at its root for the last row.
    const std::vector<OutlineEntry> expected = {
        {0, "1", 0, 0}, {1, "1", 0, 20}, {0, "2", 1, 0}, {1, "2", 1, 20}, {1, "3", 1, 40}, {0, "4", 1, 60},
    };
    EXPECT_EQ(OutlineOf(*f.Pages().Outline()), expected);
}

// The kept group is the first item of its level: nothing before it marks
// where its items begin, and they still go with it.
TEST(EngineColumnsTest, AKeptGroupWithTheFirstOutlineItemTakesItsItems) {
    Fixture f(100);
    TrpUserDataSet* rows = f.Data("Rows", 3);
    f.fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
    // The title fills 0 to 40 and has no outline text. The header and two rows reach 100, so the
    // third row, ending at 120, makes the whole group move.
    f.AddBand<TrpReportTitle>("Title", 0, 40);
    auto* group = f.AddBand<TrpGroupHeader>("GH", 40, 20);
    // A constant condition never changes, so all three records fall into one group.
    group->SetCondition("1");
    group->KeepTogether = true;
    // The inner quotes make this a string literal and not the field name Group.
    group->SetOutlineText("'Group'");
    auto* band = f.AddBand<TrpMasterData>("Row", 60, 20);
    band->SetDataSet(rows);
    band->SetOutlineText("No");
    f.Memo(band, "No", u"[No]");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 2);
    const std::vector<OutlineEntry> expected = {
        {0, "Group", 1, 0}, {1, "1", 1, 20}, {1, "2", 1, 40}, {0, "3", 1, 60},
    };
    EXPECT_EQ(OutlineOf(*f.Pages().Outline()), expected);
}

TEST(EngineColumnsTest, AGroupChangeClosesAPartlyFilledRow) {
    Fixture f(500);
    TrpUserDataSet* rows = f.Data("Rows", 5);
    f.fields["Group"] = {rows, [](int rec) { return Variant(rec < 2 ? 1 : 2); }};
    f.fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
    auto* group = f.AddBand<TrpGroupHeader>("GH", 0, 10);
    group->SetCondition("Group");
    f.Memo(group, "G", u"[Group]", 0, 0, 10);
    auto* band = f.AddBand<TrpMasterData>("Cell", 20, 20);
    band->SetDataSet(rows);
    // No gap is set, so the cells stand at 0, 100 and 200.
    band->SetColumns(3);
    band->SetColumnWidth(100);
    f.Memo(band, "No", u"[No]");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 1);
    // The second header waits for the bottom of the open row, 10 + 20 = 30, although the third
    // column is still free. Its cells then start again in the first column, at 40.
    const std::vector<Cell> expected = {
        {"GH", 0, 0, u"1"},    {"Cell", 0, 10, u"1"}, {"Cell", 100, 10, u"2"}, {"GH", 0, 30, u"2"},
        {"Cell", 0, 40, u"3"}, {"Cell", 100, 40, u"4"}, {"Cell", 200, 40, u"5"},
    };
    EXPECT_EQ(CellsOf(*f.Pages().PageAt(0)), expected);
}

TEST(EngineColumnsTest, PageColumnsFillTopDownWithTheirHeadersAndFooters) {
    Fixture f(90);
    f.page->SetColumns(2);
    // The second column starts at half the paper width, converted to pixels. Rounding to three
    // decimals here and on the printed cells lets them be compared exactly.
    const double second = std::round(f.page->PaperWidth() / 2 * fr01cm * 1000) / 1000;
    TrpUserDataSet* rows = f.Data("Rows", 5);
    f.fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
    f.Memo(f.AddBand<TrpPageHeader>("PH", 0, 20), "Title", u"Лист");
    f.Memo(f.AddBand<TrpColumnHeader>("CH", 30, 20), "Head", u"Колонка");
    auto* band = f.AddBand<TrpMasterData>("Row", 60, 20);
    band->SetDataSet(rows);
    f.Memo(band, "No", u"[No]");
    f.AddBand<TrpColumnFooter>("CF", 90, 10);

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 2);
    std::vector<Cell> first = CellsOf(*f.Pages().PageAt(0));
    for (Cell& cell : first) cell.left = std::round(cell.left * 1000) / 1000;
    // Page header 20, column header 20, two rows and a footer of 10 fill the 90 exactly. The page
    // header prints once, so the second column starts below it at 20 with a column header of its
    // own.
    const std::vector<Cell> expectedFirst = {
        {"PH", 0, 0, u"Лист"},       {"CH", 0, 20, u"Колонка"},      {"Row", 0, 40, u"1"},
        {"Row", 0, 60, u"2"},        {"CF", 0, 80, u""},             {"CH", second, 20, u"Колонка"},
        {"Row", second, 40, u"3"},   {"Row", second, 60, u"4"},      {"CF", second, 80, u""},
    };
    EXPECT_EQ(first, expectedFirst);
    // One row is left, so the column footer follows it at 60 rather than at 80, and the second
    // column is not started. Every left is 0, so no rounding is needed.
    const std::vector<Cell> expectedSecond = {
        {"PH", 0, 0, u"Лист"}, {"CH", 0, 20, u"Колонка"}, {"Row", 0, 40, u"5"}, {"CF", 0, 60, u""},
    };
    EXPECT_EQ(CellsOf(*f.Pages().PageAt(1)), expectedSecond);
}

}  // namespace

// A kept group that moves to the next column of its page keeps its anchor on that page.
TEST(EngineColumnsTest, AnAnchorInAGroupMovedToTheNextColumnStaysOnItsPage) {
    Fixture f(100);
    f.page->SetColumns(2);
    TrpUserDataSet* rows = f.Data("Rows", 4);
    f.fields["Group"] = {rows, [](int rec) { return Variant(rec == 0 ? 1 : 2); }};
    f.fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
    auto* group = f.AddBand<TrpGroupHeader>("GH", 0, 20);
    group->SetCondition("Group");
    group->KeepTogether = true;
    f.Memo(group, "G", u"[Group]");
    auto* band = f.AddBand<TrpMasterData>("Row", 20, 20);
    band->SetDataSet(rows);
    f.Memo(band, "No", u"[No]");
    // Numbers the anchors and also proves that moving a group does not print its header memo a
    // second time.
    int groups = 0;
    f.report.OnBeforePrint = [&](TrpReportComponent* sender) {
        if (sender->Name() == "G") f.Pages().AddAnchor("group " + std::to_string(++groups));
    };

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 1) << "the second group goes on in the second column";
    ASSERT_EQ(groups, 2);
    EXPECT_EQ(f.Pages().GetAnchorPage("group 1"), 1);
    // The anchor was added before the move to the second column, which must not count as a page
    // change.
    EXPECT_EQ(f.Pages().GetAnchorPage("group 2"), 1);
}

// Outline items and anchors stand at the nearest pixel, halves to the even one.
TEST(EngineColumnsTest, OutlineAndAnchorTopsRoundHalvesToEven) {
    // The row stands right below the title, so the title height is the unrounded top of both the
    // outline item and the anchor.
    struct Row {
        double titleHeight;
        int top;
    };
    // 10.5 must give 10, where rounding halves up would give 11, and 11.5 must give 12, where
    // cutting off would give 11.
    for (const Row& row : {Row{10, 10}, Row{10.5, 10}, Row{11.5, 12}, Row{10.25, 10}}) {
        SCOPED_TRACE(row.titleHeight);
        Fixture f(500);
        f.AddBand<TrpReportTitle>("Title", 0, row.titleHeight);
        auto* band = f.AddBand<TrpMasterData>("Row", 40, 20);
        band->SetDataSet(f.Data("Rows", 1));
        band->SetOutlineText("'Row'");
        f.Memo(band, "RowMemo", u"x");
        f.report.OnBeforePrint = [&](TrpReportComponent* sender) {
            if (sender->Name() == "RowMemo") f.Pages().AddAnchor("row");
        };
        ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
        const std::vector<OutlineEntry> expected = {{0, "Row", 0, row.top}};
        EXPECT_EQ(OutlineOf(*f.Pages().Outline()), expected);
        // Anchors are kept in the XML document of the prepared pages, with the top stored as
        // whole-number text.
        TrpXMLItem* anchors = f.Pages().Document().Root().FindItem("anchors");
        ASSERT_TRUE(anchors && anchors->Count() == 1);
        EXPECT_EQ(anchors->Items(0)->Prop("top"), std::to_string(row.top));
    }
}
