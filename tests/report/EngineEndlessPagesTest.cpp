/*
 * Prepares reports whose page has no fixed height and checks that the prepared sheets come out as
 * tall as their bands, loose objects and margins need. EndlessReport builds the template on the
 * shared fixture; on a sheet, rows stack from the top and the page footer follows the last band
 * instead of sitting at a paper edge. The tests adjust that template first, then call
 * PreparePages, then compare BandsOf and PageSizeAt of the stored pages. Band tops are counted
 * without the margins, whereas a sheet's height includes both.
 */
#include "tests/report/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine_fixture;

// Endless pages 500 pixels wide with margins of 10 mm above and below, a
// page footer and rows of 20 pixels in groups.
struct EndlessReport {
    // The 500 is the paper height handed to the fixture. With EndlessHeight set it must not cause
    // a break, although 30 rows of 20 pixels already need 600.
    Fixture f{500};
    TrpUserDataSet* rows;
    // Top and bottom margins together in pixels: fr01cm converts millimetres, so 10 + 10 mm become
    // 20 * fr01cm.
    static constexpr double kMargins = 20 * fr01cm;

    EndlessReport(int records, int firstGroupSize) {
        f.page->EndlessHeight = true;
        f.page->TopMargin = 10;
        f.page->BottomMargin = 10;
        rows = f.Data("Rows", records);
        // Records count from zero: with a first group of 3, records 0 to 2 give 0 and later ones
        // give 1. A size equal to the record count leaves a single group.
        f.fields["Group"] = {rows, [firstGroupSize](int rec) { return Variant(rec < firstGroupSize ? 0 : 1); }};
        f.fields["Value"] = {rows, [](int rec) { return Variant(rec + 1); }};
        auto* row = f.AddBand<TrpMasterData>("Row", 60, 20);
        row->SetDataSet(rows);
        f.Memo(row, "RowValue", u"[Value]");
        f.Memo(f.AddBand<TrpPageFooter>("PF", 200, 20), "Foot", u"Подвал");
    }

    // A second report page printing on the previous page: a title `height` high, "Хвост".
    void TailPage(double height) {
        auto* next = new TrpReportPage(&f.report);
        next->SetName("Page2");
        // The title goes on the last sheet already prepared, so the tests expect no extra sheet
        // from this page.
        next->PrintOnPreviousPage = true;
        auto* title = new TrpReportTitle(next);
        title->SetName("Tail");
        title->SetBounds(0, 0, 500, height);
        f.Memo(title, "TailText", u"Хвост");
    }

    // A sheet for each record of the page's data set: two rows on the first, five on the second.
    void TwoSheets() {
        TrpUserDataSet* sheets = f.Data("Sheets", 2);
        f.page->SetDataSet(sheets);
        // OnFirst fires as the rows start for a sheet, so the count is chosen anew from the
        // sheet's record and replaces the one given to the constructor. The init capture copies
        // the member pointer, so the handler does not hold `this`.
        rows->OnFirst = [sheets, rows = rows](TObject*) { rows->SetRangeEndCount(sheets->RecNo() == 0 ? 2 : 5); };
    }
};

TEST(EngineEndlessPagesTest, AnEndlessHighPageIsAsHighAsWhatItHolds) {
    struct Case {
        const char* name;
        double summaryHeight;
        double footerTop;
    };
    for (const Case c : {Case{"rows and footer", 0, 600}, Case{"with a summary", 30, 630}}) {
        SCOPED_TRACE(c.name);
        EndlessReport r(30, 30);
        // A height of zero means that no summary band is made, rather than an empty one. Otherwise
        // its 30 pixels follow the rows and push the footer from 600 to 630.
        if (c.summaryHeight > 0) r.f.Memo(r.f.AddBand<TrpReportSummary>("RS", 300, c.summaryHeight), "End", u"Конец");
        ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
        ASSERT_EQ(r.f.Pages().PageCount(), 1) << "an endless page never breaks for room";
        const std::vector<Placed> placed = BandsOf(*r.f.Pages().PageAt(0));
        ASSERT_EQ(placed.size(), 30u + (c.summaryHeight > 0 ? 1 : 0) + 1);
        EXPECT_EQ(placed[29], (Placed{"Row", 580, u"30"}));
        EXPECT_EQ(placed.back(), (Placed{"PF", c.footerTop, u"Подвал"}));
        const TrpPageSize size = r.f.Pages().PageSizeAt(0);
        // The footer's 20 pixels and the margins are added before rounding, since the margins need
        // not be whole pixels.
        EXPECT_EQ(size.Height, std::lround(c.footerTop + 20 + EndlessReport::kMargins));
        EXPECT_EQ(size.Width, 700) << "the width is not endless: the paper's";
    }
}

TEST(EngineEndlessPagesTest, EachPageOfAnEndlessHighReportKeepsItsOwnHeight) {
    // A new page for each group: three rows on the first page, five on the second.
    EndlessReport r(8, 3);
    auto* group = r.f.AddBand<TrpGroupHeader>("GH", 20, 20);
    group->SetCondition("Group");
    group->SetStartNewPage(true);
    r.f.Memo(group, "GroupName", u"Группа [Group]");
    ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
    ASSERT_EQ(r.f.Pages().PageCount(), 2);

    const std::vector<Placed> first = {
        {"GH", 0, u"Группа 0"}, {"Row", 20, u"1"}, {"Row", 40, u"2"}, {"Row", 60, u"3"}, {"PF", 80, u"Подвал"},
    };
    EXPECT_EQ(BandsOf(*r.f.Pages().PageAt(0)), first);
    const std::vector<Placed> second = {
        {"GH", 0, u"Группа 1"}, {"Row", 20, u"4"},  {"Row", 40, u"5"},       {"Row", 60, u"6"},
        {"Row", 80, u"7"},      {"Row", 100, u"8"}, {"PF", 120, u"Подвал"},
    };
    EXPECT_EQ(BandsOf(*r.f.Pages().PageAt(1)), second);
    EXPECT_EQ(r.f.Pages().PageSizeAt(0).Height, std::lround(100 + EndlessReport::kMargins));
    EXPECT_EQ(r.f.Pages().PageSizeAt(1).Height, std::lround(140 + EndlessReport::kMargins));
}

TEST(EngineEndlessPagesTest, APageReadWhileItWasFillingKeepsItsBandsWhenItIsSized) {
    // A preview paints each page as it opens; the engine then reads the page
    // back to give it its height, and must see everything placed since.
    EndlessReport r(8, 3);
    auto* group = r.f.AddBand<TrpGroupHeader>("GH", 20, 20);
    group->SetCondition("Group");
    group->SetStartNewPage(true);
    r.f.Memo(group, "GroupName", u"Группа [Group]");
    int painted = 0;
    // Reading the current page from the progress handler happens while that page is still being
    // filled. If the store went on using what it read then, the bands placed later would be lost
    // and the height would come out too small.
    r.f.report.OnProgress = [&](TrpReport&, TrpReport::TrpProgressType type, int) {
        if (type != TrpReport::TrpProgressType::ptRunning) return;
        Store& pages = r.f.Pages();
        if (pages.PageAt(pages.CurrentPage())) ++painted;
    };
    ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
    ASSERT_EQ(r.f.Pages().PageCount(), 2);
    EXPECT_EQ(painted, 2) << "each page was read as it opened";
    EXPECT_EQ(BandsOf(*r.f.Pages().PageAt(0)),
              (std::vector<Placed>{{"GH", 0, u"Группа 0"}, {"Row", 20, u"1"}, {"Row", 40, u"2"}, {"Row", 60, u"3"},
                                   {"PF", 80, u"Подвал"}}));
    EXPECT_EQ(r.f.Pages().PageSizeAt(0).Height, std::lround(100 + EndlessReport::kMargins));
    EXPECT_EQ(BandsOf(*r.f.Pages().PageAt(1)).size(), 7u);
}

TEST(EngineEndlessPagesTest, EachRecordOfThePagesDataSetGetsAPageOfItsOwnHeight) {
    EndlessReport r(5, 5);
    r.TwoSheets();
    ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
    ASSERT_EQ(r.f.Pages().PageCount(), 2);
    // Two rows end at 40, where the footer starts, and five end at 100; the footer's own 20 pixels
    // give the 60 and 120 below.
    EXPECT_EQ(BandsOf(*r.f.Pages().PageAt(0)).back(), (Placed{"PF", 40, u"Подвал"}));
    EXPECT_EQ(BandsOf(*r.f.Pages().PageAt(1)).back(), (Placed{"PF", 100, u"Подвал"}));
    EXPECT_EQ(r.f.Pages().PageSizeAt(0).Height, std::lround(60 + EndlessReport::kMargins));
    EXPECT_EQ(r.f.Pages().PageSizeAt(1).Height, std::lround(120 + EndlessReport::kMargins));
}

TEST(EngineEndlessPagesTest, APagePrintedOnASizedEndlessPageAddsItsBandsBelowTheOthers) {
    // A page continuing on the second sheet.
    EndlessReport r(5, 5);
    r.TwoSheets();
    r.TailPage(20);
    ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
    ASSERT_EQ(r.f.Pages().PageCount(), 2);
    const std::vector<Placed> last = BandsOf(*r.f.Pages().PageAt(1));
    ASSERT_EQ(last.size(), 7u);
    EXPECT_EQ(last[5], (Placed{"PF", 100, u"Подвал"}));
    // The title starts where the rows end, at 5 * 20 = 100, and shares that top with the footer.
    // Both are 20 high, so the sheet still ends at 120.
    EXPECT_EQ(last[6], (Placed{"Tail", 100, u"Хвост"})) << "below the rows, not at the top";
    EXPECT_EQ(r.f.Pages().PageSizeAt(1).Height, std::lround(120 + EndlessReport::kMargins));
}

TEST(EngineEndlessPagesTest, APagePrintedOnAnEndlessPageMakesItHighEnoughForItsBands) {
    // Two rows and the footer: 60 pixels used, then a title 200 high below the rows.
    EndlessReport r(2, 2);
    r.TailPage(200);
    ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
    ASSERT_EQ(r.f.Pages().PageCount(), 1);
    const std::vector<Placed> placed = BandsOf(*r.f.Pages().PageAt(0));
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed.back(), (Placed{"Tail", 40, u"Хвост"}));
    // The title runs from 40 to 40 + 200 = 240, past the footer's end at 60, so it decides the
    // height.
    EXPECT_EQ(r.f.Pages().PageSizeAt(0).Height, std::lround(240 + EndlessReport::kMargins))
        << "the sheet reaches below the title";
}

TEST(EngineEndlessPagesTest, APageContinuedOnAnEndlessPageReachesBelowItsLooseObjectsToo) {
    struct Case {
        const char* name;
        double looseTop;
        long height;  // without the margins
    };
    // Two rows and the footer use 60 pixels; the title goes over the footer's place.
    const Case cases[] = {
        {"a loose memo below the bands", 300, 320},
        {"a loose memo among the bands", 10, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndlessReport r(2, 2);
        // This memo is a child of the page itself, not of a band. At 300 it ends at 320 and
        // decides the sheet's height; at 10 it ends at 30, inside the 60 pixels the bands already
        // use.
        r.f.Memo(r.f.page, "Loose", u"Сбоку", 0, c.looseTop, 20);
        r.TailPage(20);
        ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
        ASSERT_EQ(r.f.Pages().PageCount(), 1);
        EXPECT_EQ(r.f.Pages().PageSizeAt(0).Height, std::lround(c.height + EndlessReport::kMargins));
    }
}

}  // namespace
