/*
 * Checks that a dot-matrix page keeps its sheet in whole character cells and hands its font style
 * to the objects that follow it. The page gives its sizes in millimetres, so two helpers turn them
 * into columns and rows, which can be compared with whole numbers. Setting a paper size rounds to
 * the nearest cell, whereas the defaults cut down, so that the sheet never outgrows the paper. The
 * last test sends a page through a stream into a second report and expects its class, style and
 * rounded width to survive.
 */
#include "report/objects/DotMatrix.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/utils/ReportUnits.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Millimetres times fr01cm are report units, and those divided by the cell's width are columns:
// 100 mm come to 39.37.
double Columns(double mm) { return mm * fr01cm / kDotMatrixCellWidth; }
double Rows(double mm) { return mm * fr01cm / kDotMatrixCellHeight; }

// Measures the distance to the nearest whole number on either side, so 81.9999999 counts as whole,
// which cutting off the fraction would miss.
bool Whole(double cells) { return std::abs(cells - std::round(cells)) < 1e-6; }

}  // namespace

TEST(DotMatrixPageTest, PaperIsRoundedToWholeCells) {
    TrpDMPPage page(nullptr);
    // A4 (210 x 297 mm) becomes 83 columns by 66 rows.
    EXPECT_NEAR(Columns(page.PaperWidth()), 83, 1e-6);
    EXPECT_NEAR(Rows(page.PaperHeight()), 66, 1e-6);
    EXPECT_NEAR(page.PaperWidth(), 210.82, 0.01);
    // The paper keeps its A4 kind although its width is no longer exactly 210 mm.
    EXPECT_EQ(page.PaperSize(), TrpReportPage::kA4);
    page.SetPaperWidth(100);  // 39.37 columns
    EXPECT_NEAR(Columns(page.PaperWidth()), 39, 1e-6);
    page.SetPaperHeight(100);  // 22.23 rows
    EXPECT_NEAR(Rows(page.PaperHeight()), 22, 1e-6);
    // The page object is as big as the rounded sheet, in whole pixels.
    EXPECT_EQ(page.Width(), std::round(39 * kDotMatrixCellWidth));
}

TEST(DotMatrixPageTest, DefaultsCutThePaperDownAndLeaveOneCellOfMargin) {
    // The default paper can differ between machines, so a plain page with the same defaults serves
    // as the measure instead of fixed numbers.
    TrpReportPage plain(nullptr);
    plain.SetDefaults();
    TrpDMPPage page(nullptr);
    page.SetDefaults();
    EXPECT_TRUE(Whole(Columns(page.PaperWidth())));
    EXPECT_TRUE(Whole(Rows(page.PaperHeight())));
    // Never bigger than the printer's paper, and less than a cell smaller.
    EXPECT_LE(page.PaperWidth(), plain.PaperWidth() + 1e-9);
    // The comparison is strict: a sheet a full cell smaller would have lost a column that still
    // fitted.
    EXPECT_GT(Columns(page.PaperWidth()), Columns(plain.PaperWidth()) - 1);
    EXPECT_LE(page.PaperHeight(), plain.PaperHeight() + 1e-9);
    EXPECT_GT(Rows(page.PaperHeight()), Rows(plain.PaperHeight()) - 1);
    EXPECT_NEAR(Columns(page.LeftMargin), 1, 1e-9);
    EXPECT_NEAR(Columns(page.RightMargin), 1, 1e-9);
    EXPECT_NEAR(Rows(page.TopMargin), 1, 1e-9);
    EXPECT_NEAR(Rows(page.BottomMargin), 1, 1e-9);
}

TEST(DotMatrixPageTest, ThePagesStyleReachesTheObjectsThatFollowIt) {
    TrpReport report(nullptr);
    auto* page = new TrpDMPPage(&report);
    page->SetParent(&report);
    auto* follower = new TrpDMPMemoView(&report);
    auto* own = new TrpDMPMemoView(&report);
    auto* line = new TrpDMPLineView(&report);
    for (TrpComponent* object : std::initializer_list<TrpComponent*>{follower, own, line}) object->SetParent(page);
    // Setting a style of its own also switches ParentFont off, and that is what keeps the page's
    // style away from this memo later on.
    own->SetFontStyle({TrpDMPFontStyle::fsxBold});
    // The line is told to follow its parent, while the follower memo does so without being asked.
    // This has to come before the page's style is set below.
    line->SetParentFont(true);

    page->SetFontStyle({TrpDMPFontStyle::fsxItalic, TrpDMPFontStyle::fsxCondensed});
    const TrpDMPFontStyles italic{TrpDMPFontStyle::fsxItalic, TrpDMPFontStyle::fsxCondensed};
    EXPECT_EQ(page->Font()->Name(), "Courier New");
    EXPECT_TRUE(page->Font()->Style().Contains(TFontStyle::fsItalic));
    EXPECT_EQ(follower->FontStyle(), italic);
    EXPECT_TRUE(follower->Font()->Style().Contains(TFontStyle::fsItalic));
    EXPECT_EQ(follower->Font()->Name(), "Courier New");
    EXPECT_EQ(line->FontStyle(), italic);
    // An object with a style of its own keeps it.
    EXPECT_EQ(own->FontStyle(), TrpDMPFontStyles{TrpDMPFontStyle::fsxBold});
    EXPECT_FALSE(own->Font()->Style().Contains(TFontStyle::fsItalic));
}

TEST(DotMatrixPageTest, ADotMatrixPageIsReadBackByClassName) {
    // The reader makes objects from the class names in the stream, so the classes are registered
    // before loading.
    RegisterReportClasses();
    TMemoryStream stream;
    {
        // The writing report ends with this block, so what is read back can come from the stream
        // alone.
        TrpReport report(nullptr);
        auto* page = new TrpDMPPage(&report);
        page->SetParent(&report);
        page->GiveUniqueName();
        page->SetFontStyle({TrpDMPFontStyle::fsxUnderline});
        page->SetPaperWidth(100);
        report.SaveToStream(stream);
    }
    // Writing left the position at the end of the stream, where nothing would be read.
    stream.SetPosition(0);
    TrpReport report(nullptr);
    report.LoadFromStream(stream);
    EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
    // The cast gives null if the page came back as a plain report page, and the next check then
    // stops the test.
    auto* page = dynamic_cast<TrpDMPPage*>(report.Objects().back());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->FontStyle(), TrpDMPFontStyles{TrpDMPFontStyle::fsxUnderline});
    EXPECT_TRUE(page->Font()->Style().Contains(TFontStyle::fsUnderline));
    EXPECT_NEAR(Columns(page->PaperWidth()), 39, 1e-6);
}
