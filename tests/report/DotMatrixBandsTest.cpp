// Bands on a dot-matrix page: placed on whole character cells, and a
// stretched band keeps a row for the bottom frame line of its lowest text.
#include "tests/report/EngineFixture.h"
#include "report/objects/DotMatrix.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine_fixture;

// A cell is 9.6 wide and 17 high, and a value goes to the nearest whole cell, with halves to the
// even one. A height of 42.5 is 2.5 rows and becomes 2 rows, 34; a top of 25.5 is 1.5 rows and
// becomes 2 rows, also 34; a top of -9 is just past half a row and becomes -17.
TEST(DotMatrixBandsTest, BandsSnapToCellsOnlyOnADotMatrixPage) {
    enum Setter { Left, Top, Height };
    const struct {
        Setter setter;
        double value;
        double onDotMatrixPage;
    } cases[] = {
        {Left, 5, 9.6},     {Left, 14.4, 19.2}, {Left, 4.8, 0},  // halves of a column to the even column
        {Top, 25, 17},      {Top, 25.5, 34},    {Top, 8.5, 0},  {Top, -9, -17},
        {Height, 40, 34},   {Height, 42.5, 34}, {Height, 17, 17},
    };
    TrpReport report(nullptr);
    auto* dotMatrix = new TrpDMPPage(&report);
    auto* plain = new TrpReportPage(&report);
    for (const auto& c : cases) {
        // The cast gives both list elements one type, without which the loop's list could not be
        // deduced.
        for (TrpReportPage* page : {static_cast<TrpReportPage*>(dotMatrix), plain}) {
            SCOPED_TRACE(std::to_string(c.setter) + " " + std::to_string(c.value) + " on " + page->ClassName());
            // A new band for every value keeps one setter's result from touching the next, and it
            // is gone before the next band is put on the page.
            auto band = std::make_unique<TrpMasterData>(page);
            // The rounding depends on the page the band stands on, so the checks below would mean
            // nothing if the constructor had not made this page the parent.
            ASSERT_EQ(band->Parent(), page);
            const double expected = page == plain ? c.value : c.onDotMatrixPage;
            switch (c.setter) {
                case Left: band->SetLeft(c.value); EXPECT_NEAR(band->Left(), expected, 1e-9); break;
                case Top: band->SetTop(c.value); EXPECT_NEAR(band->Top(), expected, 1e-9); break;
                case Height: band->SetHeight(c.value); EXPECT_NEAR(band->Height(), expected, 1e-9); break;
            }
        }
    }
}

// The printed height of the title is read from where the summary lands, since the summary follows
// right below it. The lowest text ends at 34, two rows down; a dot-matrix text with a bottom line
// adds one row, which makes 51.
TEST(DotMatrixBandsTest, AStretchedBandKeepsARowForItsLowestTextsBottomFrame) {
    const struct {
        const char* name;
        TrpFrameTypes frame;
        bool dotMatrixText;
        double titleHeight;
    } cases[] = {
        {"bottom line", {TrpFrameType::ftBottom}, true, 34 + 17},
        {"all four sides", {TrpFrameType::ftLeft, TrpFrameType::ftTop, TrpFrameType::ftRight, TrpFrameType::ftBottom},
         true, 34 + 17},
        {"no bottom line", {TrpFrameType::ftTop, TrpFrameType::ftLeft}, true, 34},
        {"a plain memo", {TrpFrameType::ftBottom}, false, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Makers makers;
        TrpReport report(nullptr);
        report.EngineOptions().NewSilentMode = TrpSilentMode::simSilent;
        auto* page = new TrpDMPPage(&report);
        page->SetName("Page1");
        page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 0;
        auto* title = new TrpReportTitle(page);
        title->SetName("Title");
        // The title is one row high, less than its lowest text needs, so its printed height comes
        // from stretching and not from the design.
        title->SetBounds(0, 0, 480, 17);
        title->SetStretched(true);
        // A shorter text first: the lowest one decides.
        auto* upper = new TrpDMPMemoView(title);
        // This text has a bottom line in every case. Were the extra row given for just any framed
        // text, the case without a bottom line on the lowest text would come out at 51 instead of
        // 34.
        upper->SetBounds(0, 0, 96, 17);
        upper->Frame()->SetTyp({TrpFrameType::ftBottom});
        TrpCustomMemoView* lowest = c.dotMatrixText ? static_cast<TrpCustomMemoView*>(new TrpDMPMemoView(title))
                                                    : new TrpMemoView(title);
        // It stands beside the upper text and ends at 34, one row below that text's end, which
        // makes it the lowest.
        lowest->SetBounds(96, 0, 96, 34);
        lowest->Frame()->SetTyp(c.frame);
        auto* summary = new TrpReportSummary(page);
        summary->SetName("End");
        // The designed top of 200 is far from both expected distances, so a summary left at its
        // designed place would fail the check.
        summary->SetBounds(0, 200, 480, 17);

        ASSERT_TRUE(report.PreparePages()) << report.Errors().Text();
        auto& pages = *static_cast<Store*>(report.PreviewPages());
        ASSERT_EQ(pages.PageCount(), 1);
        const std::vector<Placed> placed = BandsOf(*pages.PageAt(0));
        // The size is asserted before the elements are read, because indexing an empty vector is
        // undefined.
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_EQ(placed[0].band, "Title");
        EXPECT_EQ(placed[1].band, "End");
        EXPECT_NEAR(placed[1].top - placed[0].top, c.titleHeight, 1e-6);
    }
}

// The text is one row high and stretches to the height of its band, four rows of 17. With a bottom
// line on a dot-matrix text it stops one row short, at 51, so that the line, which is drawn below
// the text, still falls inside the band.
TEST(DotMatrixBandsTest, AFullHeightTextLeavesItsBandsLastRowToItsBottomFrame) {
    constexpr double kBandHeight = 68;
    const struct {
        const char* name;
        TrpFrameTypes frame;
        bool dotMatrixText;
        double height;
    } cases[] = {
        {"bottom line", {TrpFrameType::ftBottom}, true, kBandHeight - 17},
        {"no bottom line", {TrpFrameType::ftTop}, true, kBandHeight},
        {"a plain memo", {TrpFrameType::ftBottom}, false, kBandHeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Makers makers;
        TrpReport report(nullptr);
        report.EngineOptions().NewSilentMode = TrpSilentMode::simSilent;
        auto* page = new TrpDMPPage(&report);
        page->SetName("Page1");
        page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 0;
        auto* title = new TrpReportTitle(page);
        title->SetName("Title");
        title->SetBounds(0, 0, 480, kBandHeight);
        TrpCustomMemoView* text = c.dotMatrixText ? static_cast<TrpCustomMemoView*>(new TrpDMPMemoView(title))
                                                  : new TrpMemoView(title);
        // The printed copy is found on the prepared page by this name.
        text->SetName("Text");
        text->SetBounds(0, 0, 96, 17);
        text->Frame()->SetTyp(c.frame);
        text->SetStretchMode(TrpStretchMode::smMaxHeight);

        ASSERT_TRUE(report.PreparePages()) << report.Errors().Text();
        auto& pages = *static_cast<Store*>(report.PreviewPages());
        ASSERT_EQ(pages.PageCount(), 1);
        TrpComponent* printed = pages.PageAt(0)->FindObject("Text");
        ASSERT_NE(printed, nullptr);
        // The height is taken from the printed object and not from the designed one, which was set
        // to 17.
        EXPECT_NEAR(printed->Height(), c.height, 1e-6);
    }
}

}  // namespace
