/*
 * Checks the report page's geometry without a printer: paper codes, own sizes, orientation,
 * margins and columns, then how bands are fitted to the page and how it survives saving and
 * loading. Paper, margins and columns are in millimetres, while Width, Height and band positions
 * are in report pixels, with fr01cm as the factor between them. The setters depend on one another:
 * orientation turns paper and margins, and the column width follows from what the margins leave,
 * so the order of calls in a test is part of what it checks.
 */
#include "report/bands/Band.h"
#include "report/bands/DataBand.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/utils/ReportUnits.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The order is left, right, top, bottom, and the brace lists below rely on it: {10, 20, 10, 10}
// has its 20 on the right.
struct Margins {
    double left, right, top, bottom;
};

Margins MarginsOf(const TrpReportPage& p) { return {p.LeftMargin, p.RightMargin, p.TopMargin, p.BottomMargin}; }

// Tests with columns call this before SetColumns, which works out the column width from the
// margins it finds.
void SetMargins(TrpReportPage& p, Margins m) {
    p.LeftMargin = m.left;
    p.RightMargin = m.right;
    p.TopMargin = m.top;
    p.BottomMargin = m.bottom;
}

TEST(PageTest, NewReportPageIsA4PortraitSizedAsTheSheet) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_DOUBLE_EQ(page->PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(page->PaperHeight(), 297);
    EXPECT_EQ(page->Orientation(), TPrinterOrientation::poPortrait);
    // The pixel size is rounded to a whole number, whereas the paper size in millimetres is kept
    // as it is.
    EXPECT_DOUBLE_EQ(page->Width(), std::round(210 * fr01cm));
    EXPECT_DOUBLE_EQ(page->Height(), std::round(297 * fr01cm));
    EXPECT_EQ(page->Bin, 7);
    EXPECT_EQ(page->BinOtherPages, 7);
    EXPECT_EQ(page->PageCount(), 1);
    EXPECT_EQ(page->Color(), clNone);
    EXPECT_DOUBLE_EQ(page->LeftMargin, 0);
    page->GiveUniqueName();
    EXPECT_EQ(page->Name(), "Page1");
}

TEST(PageTest, PaperSizeTakesKnownPapersTurnedForLandscape) {
    struct Case {
        const char* what;
        TPrinterOrientation orientation;
        int code;
        double width, height;
        int storedCode;
    };
    const Case cases[] = {
        {"A3 portrait", TPrinterOrientation::poPortrait, 8, 297, 420, 8},
        {"A5 landscape", TPrinterOrientation::poLandscape, 11, 210, 148, 11},
        {"Letter portrait", TPrinterOrientation::poPortrait, 1, 215.9, 279.4, 1},
        {"unknown code keeps the size", TPrinterOrientation::poPortrait, 48, 210, 297, 48},
        {"custom keeps the size", TPrinterOrientation::poPortrait, 256, 210, 297, 256},
    };
    for (const Case& c : cases) {
        TrpReportPage page(nullptr);
        // The orientation comes before the paper code, so SetPaperSize itself has to turn the
        // known size: A5 is 148 x 210 upright and must come out as 210 x 148.
        page.SetOrientation(c.orientation);
        if (c.orientation == TPrinterOrientation::poLandscape) page.SetPaperSize(9);
        page.SetPaperSize(c.code);
        // The code is stored even when it names no known paper; then just the dimensions stay,
        // here the 210 x 297 of a new page.
        EXPECT_EQ(page.PaperSize(), c.storedCode) << c.what;
        EXPECT_NEAR(page.PaperWidth(), c.width, 1e-9) << c.what;
        EXPECT_NEAR(page.PaperHeight(), c.height, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(page.Width(), std::round(c.width * fr01cm)) << c.what;
    }
}

TEST(PageTest, OwnPaperSizeMakesThePaperCustomAndStays) {
    TrpReportPage page(nullptr);
    page.SetPaperWidth(100.123456789);
    EXPECT_EQ(page.PaperSize(), 256);
    // Sizes are rounded to eight decimals, so 100.123456789 is kept as 100.12345679, and the pixel
    // width is taken from the rounded value.
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 100.12345679);
    EXPECT_DOUBLE_EQ(page.Width(), std::round(100.12345679 * fr01cm));
    page.SetPaperHeight(50);
    // Choosing the custom code again must not bring back a standard size.
    page.SetPaperSize(256);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 100.12345679);
    EXPECT_DOUBLE_EQ(page.PaperHeight(), 50);
}

TEST(PageTest, OrientationTurnsPaperAndMarginsAndBackAgain) {
    TrpReportPage page(nullptr);
    SetMargins(page, {1, 2, 3, 4});
    page.SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 297);
    EXPECT_DOUBLE_EQ(page.PaperHeight(), 210);
    const Margins turned = MarginsOf(page);
    // The margins make a quarter turn with the sheet: the old top (3) becomes the left, the bottom
    // (4) the right, the right (2) the top and the left (1) the bottom.
    EXPECT_DOUBLE_EQ(turned.left, 3);
    EXPECT_DOUBLE_EQ(turned.right, 4);
    EXPECT_DOUBLE_EQ(turned.top, 2);
    EXPECT_DOUBLE_EQ(turned.bottom, 1);
    EXPECT_DOUBLE_EQ(page.Width(), std::round(297 * fr01cm));
    // Setting the same orientation again turns nothing.
    page.SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 297);
    page.SetOrientation(TPrinterOrientation::poPortrait);
    // Going back needs the opposite turn. Repeating the first one would give left 2, right 1, top
    // 4, bottom 3 instead of the original 1, 2, 3, 4.
    const Margins back = MarginsOf(page);
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(page.PaperHeight(), 297);
    EXPECT_DOUBLE_EQ(back.left, 1);
    EXPECT_DOUBLE_EQ(back.right, 2);
    EXPECT_DOUBLE_EQ(back.top, 3);
    EXPECT_DOUBLE_EQ(back.bottom, 4);
}

TEST(PageTest, ColumnsSplitThePrintableWidth) {
    TrpReportPage page(nullptr);
    SetMargins(page, {10, 10, 10, 10});
    page.SetColumns(3);
    // 210 mm less the 10 mm margins on both sides leaves 190, so a column is 63.33 mm wide and the
    // three start at 0, 63.33 and 126.67.
    EXPECT_NEAR(page.ColumnWidth, 190.0 / 3, 1e-12);
    ASSERT_EQ(page.ColumnPositions()->Count(), 3);
    EXPECT_EQ(page.ColumnPositions()->Strings(0), "0");
    // Positions are kept as text, so they are turned back into numbers and compared with a
    // tolerance.
    EXPECT_NEAR(StrToFloat(page.ColumnPositions()->Strings(1)), 190.0 / 3, 1e-9);
    EXPECT_NEAR(StrToFloat(page.ColumnPositions()->Strings(2)), 2 * 190.0 / 3, 1e-9);
    // Zero is a valid count: it empties the positions instead of being ignored like a count that
    // is too large.
    page.SetColumns(0);
    EXPECT_EQ(page.ColumnPositions()->Count(), 0);
    EXPECT_EQ(page.Columns(), 0);
}

TEST(PageTest, UnknownPaperCodesKeepTheDimensions) {
    // Codes that only look like a known paper when cut to 16 bits are unknown too.
    for (int code : {200, -1, 9 - 65536, 9 + 65536 * 100 - 65536 * 200}) {
        SCOPED_TRACE(code);
        TrpReportPage page(nullptr);
        // A size unlike the default, so that falling back to A4 would show. The last two codes
        // both have 9, the code of A4, in their low 16 bits.
        page.SetPaperWidth(100);
        page.SetPaperHeight(50);
        page.SetPaperSize(code);
        EXPECT_EQ(page.PaperSize(), code);
        EXPECT_DOUBLE_EQ(page.PaperWidth(), 100);
        EXPECT_DOUBLE_EQ(page.PaperHeight(), 50);
    }
}

TEST(PageTest, ColumnCountsPastTheBoundAreIgnored) {
    for (int count : {TrpReportPage::kMaxColumns, TrpReportPage::kMaxColumns + 1, 2'000'000'000}) {
        SCOPED_TRACE(count);
        TrpReportPage page(nullptr);
        // Starting from two columns tells an ignored count from one that resets the page: after a
        // refusal the count, the positions and the 105 mm width must all still be those of two
        // columns.
        page.SetColumns(2);
        page.SetColumns(count);
        const int expected = count <= TrpReportPage::kMaxColumns ? count : 2;
        EXPECT_EQ(page.Columns(), expected);
        EXPECT_EQ(page.ColumnPositions()->Count(), expected);
        EXPECT_NEAR(page.ColumnWidth, 210.0 / expected, 1e-9);
    }
}

TEST(PageTest, PageCountBelowOneIsIgnored) {
    TrpReportPage page(nullptr);
    page.SetPageCount(4);
    page.SetPageCount(0);
    page.SetPageCount(-3);
    EXPECT_EQ(page.PageCount(), 4);
}

TEST(PageTest, ArrangingFitsBandsToThePrintableAreaAndKeepsTheSheet) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    SetMargins(*page, {10, 20, 10, 10});
    page->SetColumns(2);
    auto* header = new TrpPageHeader(page);
    auto* data = new TrpMasterData(page);
    auto* vertical = new TrpMasterData(page);
    vertical->SetVertical(true);
    vertical->SetTop(30);
    header->SetLeft(5);
    auto* memo = new TrpMemoView(header);
    memo->SetAlign(TrpAlign::baClient);
    page->ArrangeChildren();
    // The margins of 10 and 20 mm leave 180 mm across. The 5 and 30 given to the bands are pixels,
    // so they are subtracted after the conversion.
    const double printableWidth = (210 - 30) * fr01cm;
    // The page header spans both columns, from its own left to the printable edge; the data band
    // below gets a single column of 90 mm.
    EXPECT_DOUBLE_EQ(header->Width(), printableWidth - 5);
    EXPECT_DOUBLE_EQ(data->Width(), 90 * fr01cm);
    // A vertical band is stretched down instead of across, from its top at 30 to the end of the
    // printable height.
    EXPECT_DOUBLE_EQ(vertical->Height(), (297 - 20) * fr01cm - 30);
    // The memo fills its band, so it has to be arranged after the header has received its final
    // width.
    EXPECT_DOUBLE_EQ(memo->Width(), header->Width());
    EXPECT_DOUBLE_EQ(page->Width(), std::round(210 * fr01cm));
    EXPECT_DOUBLE_EQ(page->Height(), std::round(297 * fr01cm));
}

TEST(PageTest, FindBandAnswersTheFirstDirectBandOfTheClass) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    new TrpPageHeader(page);
    auto* data = new TrpMasterData(page);
    new TrpMasterData(page);
    EXPECT_EQ(page->FindBand(TrpMasterData::StaticClass()), data);
    // A base class matches too, so asking for data bands finds the first master band and passes
    // over the header created before it.
    EXPECT_EQ(page->FindBand(TrpDataBand::StaticClass()), data);
    EXPECT_EQ(page->FindBand(TrpPageFooter::StaticClass()), nullptr);
}

TEST(PageTest, PageGeometryRoundTripsThroughTheReportXmlForm) {
    // The classes must be known before loading, which creates objects from the element names in
    // the XML.
    RegisterReportClasses();
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    SetMargins(*page, {10, 10, 12.5, 10});
    page->SetPaperSize(8);
    // Turning the sheet moves the 12.5 mm top margin to the left. SetColumns follows and so
    // divides the turned width: (420 - 12.5 - 10) / 2 = 198.75 mm a column.
    page->SetOrientation(TPrinterOrientation::poLandscape);
    page->SetColumns(2);
    page->Duplex = TrpDuplexMode::dmHorizontal;
    page->SetColor(clRed);
    page->Frame()->SetTyp(TrpFrameTypes::FromMask(15));
    page->PrintIfEmpty = false;
    page->OnBeforePrint = "Page1OnBeforePrint";
    page->HGuides()->Add("12.5");
    TMemoryStream stream;
    report.SaveToStream(stream);

    TrpReport copy(nullptr);
    // Saving leaves the stream at its end, so it is rewound before it is read.
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    // Problems met while loading are collected in Errors, so an empty list is checked before the
    // values.
    EXPECT_EQ(copy.Errors().Count(), 0) << copy.Errors().Text();
    auto* read = dynamic_cast<TrpReportPage*>(copy.FindObject("Page1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->PaperSize(), 8);
    EXPECT_EQ(read->Orientation(), TPrinterOrientation::poLandscape);
    // The stored size is already turned. If reading the orientation turned it once more, the page
    // would come back as 297 x 420.
    EXPECT_DOUBLE_EQ(read->PaperWidth(), 420);
    EXPECT_DOUBLE_EQ(read->PaperHeight(), 297);
    EXPECT_DOUBLE_EQ(read->LeftMargin, page->LeftMargin);
    EXPECT_DOUBLE_EQ(read->TopMargin, page->TopMargin);
    EXPECT_EQ(read->Columns(), 2);
    EXPECT_DOUBLE_EQ(read->ColumnWidth, page->ColumnWidth);
    EXPECT_EQ(read->ColumnPositions()->Text(), page->ColumnPositions()->Text());
    EXPECT_EQ(read->Duplex, TrpDuplexMode::dmHorizontal);
    EXPECT_EQ(read->Color(), clRed);
    EXPECT_EQ(read->Frame()->Typ().Mask(), 15u);
    EXPECT_FALSE(read->PrintIfEmpty);
    EXPECT_EQ(read->OnBeforePrint, "Page1OnBeforePrint");
    // The text of the list ends each entry with a line break, including the last.
    EXPECT_EQ(read->HGuides()->Text(), "12.5\r\n");
    EXPECT_DOUBLE_EQ(read->Width(), std::round(420 * fr01cm));
}

TEST(PageTest, DataPageIsAThousandSquareWithoutAStoredSize) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    // The element carries just a name, so the size has to come from the page itself.
    TStringStream in(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<TrpReport><TrpDataPage Name=\"Data\"/></TrpReport>\r\n");
    report.LoadFromStream(in);
    auto* data = dynamic_cast<TrpDataPage*>(report.FindObject("Data"));
    ASSERT_NE(data, nullptr);
    EXPECT_DOUBLE_EQ(data->Width(), 1000);
    EXPECT_DOUBLE_EQ(data->Height(), 1000);
}

}  // namespace
