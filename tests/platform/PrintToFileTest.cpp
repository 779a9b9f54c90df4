// Printing without a print server: the file-only printer's pages, their
// sizes and their pixels as a PDF reader shows them.
#include "../support/PdfPages.h"
#include "../support/TempFolder.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/RectFills.h"
#include "platform/print/PrintJobs.h"
#include "platform/print/PrinterContexts.h"
#include "platform/system/LastError.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextOut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

// A4 is 210 x 297 mm: 210 / 25.4 x 72 = 595.276 points and 297 / 25.4 x 72 = 841.89.
constexpr double A4WidthPoints = 595.276, A4HeightPoints = 841.89;
constexpr double PointTolerance = 0.5;
// Lower than the resolutions drawn at, so positions are scaled down before a pixel is read.
constexpr int RenderDpi = 100;

DEVMODEA ModeAt(int dpi, short orientation = DMORIENT_PORTRAIT) {
    DEVMODEA mode;
    // Only members named in this mask count, so a test that sets further members has to add their
    // bits.
    mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_PRINTQUALITY;
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmOrientation = orientation;
    mode.dmPrintQuality = static_cast<short>(dpi);
    return mode;
}

// Deletes the device context at the end of the scope, which also covers a test left early by a
// failed assertion.
struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using ScopedDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Holds null when the mode is refused; the deleter is not run for a null pointer.
ScopedDc FileDc(const DEVMODEA& mode) { return ScopedDc(CreateDCA(nullptr, FILE_ONLY_PRINTER, nullptr, &mode)); }

// Returns a positive job number or SP_ERROR. The structure only points into the caller's string,
// which outlives the call.
int StartDocTo(HDC dc, const std::string& file) {
    DOCINFOA info;
    info.lpszDocName = "Проверка";
    info.lpszOutput = file.c_str();
    return StartDocA(dc, &info);
}

// Takes the rectangle by value so that callers can pass a constant or a braced list.
void FillBlack(HDC dc, RECT r) { FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); }

// A device pixel of the page (drawn at `dpi`) seen on the rendered page.
int GrayAt(const pdfpages::Pixels& page, int dpi, int x, int y) {
    // At 300 dpi, for example, x = 310 becomes 310 x 100 / 300 = 103; the fraction is dropped.
    return page.Gray(x * RenderDpi / dpi, y * RenderDpi / dpi);
}

TEST(PrinterDeviceCaps, A4AtThreeAndSixHundredDotsPerInch) {
    const struct {
        int dpi;
        short orientation;
        // Sizes are rounded to the nearest pixel: 210 mm at 300 dpi is 2480.3, so 2480, while at
        // 600 dpi it is 4960.6, so 4961. Landscape swaps the two.
        int width, height;  // pixels of the sheet
    } cases[] = {
        {300, DMORIENT_PORTRAIT, 2480, 3508},
        {600, DMORIENT_PORTRAIT, 4961, 7016},
        {300, DMORIENT_LANDSCAPE, 3508, 2480},
        {600, DMORIENT_LANDSCAPE, 7016, 4961},
    };
    for (const auto& c : cases) {
        ScopedDc dc = FileDc(ModeAt(c.dpi, c.orientation));
        ASSERT_TRUE(dc) << c.dpi;
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi, orientation " + std::to_string(c.orientation));
        EXPECT_EQ(GetDeviceCaps(dc.get(), LOGPIXELSX), c.dpi);
        EXPECT_EQ(GetDeviceCaps(dc.get(), LOGPIXELSY), c.dpi);
        EXPECT_EQ(GetDeviceCaps(dc.get(), PHYSICALWIDTH), c.width);
        EXPECT_EQ(GetDeviceCaps(dc.get(), PHYSICALHEIGHT), c.height);
        // No margins on a file: the printable area is the whole sheet.
        EXPECT_EQ(GetDeviceCaps(dc.get(), HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(dc.get(), VERTRES), c.height);
        EXPECT_EQ(GetDeviceCaps(dc.get(), PHYSICALOFFSETX), 0);
        EXPECT_EQ(GetDeviceCaps(dc.get(), PHYSICALOFFSETY), 0);
        bool portrait = c.orientation == DMORIENT_PORTRAIT;
        // These are millimetres, so they follow the orientation but not the resolution.
        EXPECT_EQ(GetDeviceCaps(dc.get(), HORZSIZE), portrait ? 210 : 297);
        EXPECT_EQ(GetDeviceCaps(dc.get(), VERTSIZE), portrait ? 297 : 210);
    }
}

TEST(PrinterDeviceCaps, AnInformationContextAnswersTheSameAndPrintsNothing) {
    DEVMODEA mode = ModeAt(600);
    ScopedDc ic(CreateICA(nullptr, FILE_ONLY_PRINTER, nullptr, &mode));
    ASSERT_TRUE(ic);
    EXPECT_EQ(GetDeviceCaps(ic.get(), HORZRES), 4961);
    EXPECT_EQ(GetDeviceCaps(ic.get(), LOGPIXELSY), 600);
    // Drawing without a page goes nowhere and harms nothing.
    Rectangle(ic.get(), 10, 10, 100, 100);
    // The length counts bytes, not letters: six Cyrillic letters take two bytes each in UTF-8.
    TextOutA(ic.get(), 10, 10, "Высота", 12);
    TempFolder folder;
    std::string file = (folder.Path() / "x.pdf").string();
    // An information context answers questions but cannot start a job, and the refusal comes
    // before a file is made.
    EXPECT_EQ(StartDocTo(ic.get(), file), SP_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(PrinterDeviceCaps, ModesThatCannotBePrintedAreRefused) {
    DEVMODEA unknownPaper = ModeAt(300);
    unknownPaper.dmPaperSize = 48;  // no such standard paper
    DEVMODEA tooFine = ModeAt(4800);
    DEVMODEA noCustomSize = ModeAt(300);
    // A custom size without the width and length bits in the mask gives no size to work with.
    noCustomSize.dmPaperSize = DMPAPER_USER;
    DEVMODEA oddOrientation = ModeAt(300);
    // Neither portrait (1) nor landscape (2).
    oddOrientation.dmOrientation = 3;
    for (const DEVMODEA* mode : {&unknownPaper, &tooFine, &noCustomSize, &oddOrientation}) {
        // Cleared in each round, so an error left by the round before cannot pass for this one's.
        SetLastError(0);
        EXPECT_EQ(CreateDCA(nullptr, FILE_ONLY_PRINTER, nullptr, mode), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    DEVMODEA custom = ModeAt(100);
    // Adds to the bits set by ModeAt; replacing them would drop the paper size and the resolution.
    custom.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    custom.dmPaperSize = DMPAPER_USER;
    custom.dmPaperWidth = 1000;  // 10 x 5 cm
    custom.dmPaperLength = 500;
    ScopedDc dc = FileDc(custom);
    ASSERT_TRUE(dc);
    // 100 mm at 100 dpi is 393.7 pixels, rounded to 394, and 50 mm is 196.9, rounded to 197.
    EXPECT_EQ(GetDeviceCaps(dc.get(), PHYSICALWIDTH), 394);
    EXPECT_EQ(GetDeviceCaps(dc.get(), PHYSICALHEIGHT), 197);
}

struct PrintToFileTest : ::testing::Test {
    // Must stay above the file name, whose initializer uses it: members are initialized in the
    // order they are declared.
    TempFolder folder;
    std::string file = (folder.Path() / "pages.pdf").string();
};

TEST_F(PrintToFileTest, TwoPagesPortraitThenLandscapeWithTheirRectangles) {
    constexpr int dpi = 300;
    ScopedDc dc = FileDc(ModeAt(dpi));
    ASSERT_TRUE(dc);
    ASSERT_GT(StartDocTo(dc.get(), file), 0);
    const RECT first{300, 600, 900, 1200};
    ASSERT_GT(StartPage(dc.get()), 0);
    FillBlack(dc.get(), first);
    ASSERT_GT(EndPage(dc.get()), 0);
    DEVMODEA landscape = ModeAt(dpi, DMORIENT_LANDSCAPE);
    // Changes the mode between two pages of the same job. Success returns the same handle, so the
    // job goes on with it.
    ASSERT_EQ(ResetDCA(dc.get(), &landscape), dc.get());
    EXPECT_EQ(GetDeviceCaps(dc.get(), HORZRES), 3508);
    // Does not overlap the first rectangle, so ink carried from one page to the other would show
    // at the places checked below.
    const RECT second{1500, 1500, 2100, 2100};
    ASSERT_GT(StartPage(dc.get()), 0);
    FillBlack(dc.get(), second);
    ASSERT_GT(EndPage(dc.get()), 0);
    ASSERT_GT(EndDoc(dc.get()), 0);

    ASSERT_EQ(pdfpages::PageCount(file), 2);
    auto size1 = pdfpages::PageSize(file, 1), size2 = pdfpages::PageSize(file, 2);
    EXPECT_NEAR(size1.width, A4WidthPoints, PointTolerance);
    EXPECT_NEAR(size1.height, A4HeightPoints, PointTolerance);
    EXPECT_NEAR(size2.width, A4HeightPoints, PointTolerance);
    EXPECT_NEAR(size2.height, A4WidthPoints, PointTolerance);

    auto page1 = pdfpages::RenderPage(file, 1, RenderDpi);
    auto page2 = pdfpages::RenderPage(file, 2, RenderDpi);
    EXPECT_EQ(page2.width, page1.height);
    // Inside each rectangle black, just outside it white; the first page
    // keeps its own drawing though the raster was drawn over for the second.
    EXPECT_LT(GrayAt(page1, dpi, 310, 610), 40);
    // The rectangle covers 100 to 300 across on the rendered page. Here 890 becomes 296, just
    // inside, while 290 below becomes 96 and 920 becomes 306, both just outside.
    EXPECT_LT(GrayAt(page1, dpi, 890, 1190), 40);
    EXPECT_GT(GrayAt(page1, dpi, 290, 600), 215);
    EXPECT_GT(GrayAt(page1, dpi, 920, 1220), 215);
    EXPECT_GT(GrayAt(page1, dpi, 1800, 1800), 215);  // the second page's place
    EXPECT_LT(GrayAt(page2, dpi, 1510, 1510), 40);
    EXPECT_LT(GrayAt(page2, dpi, 2090, 2090), 40);
    EXPECT_GT(GrayAt(page2, dpi, 1480, 1800), 215);
    EXPECT_GT(GrayAt(page2, dpi, 600, 900), 215);  // the first page's place
}

TEST_F(PrintToFileTest, TheFileOnlyPrinterNeedsAFile) {
    ScopedDc dc = FileDc(ModeAt(300));
    DOCINFOA toPrinter;
    toPrinter.lpszDocName = "x";
    // Without an output file the job would need a real printer, and this name stands for none.
    EXPECT_EQ(StartDocA(dc.get(), &toPrinter), SP_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
}

TEST_F(PrintToFileTest, AnAbortedJobLeavesTheOldFileAsItWas) {
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the job starts.
        std::ofstream(file) << "kept";
    }
    ScopedDc dc = FileDc(ModeAt(300));
    ASSERT_GT(StartDocTo(dc.get(), file), 0);
    ASSERT_GT(StartPage(dc.get()), 0);
    FillBlack(dc.get(), {0, 0, 100, 100});
    ASSERT_GT(EndPage(dc.get()), 0);
    // Aborted after a complete page, so there was output that could have replaced the old file.
    ASSERT_GT(AbortDoc(dc.get()), 0);
    std::ifstream in(file);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "kept");
    // Nothing else is left in the folder either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(PrintToFileTest, ADeletedDcDropsItsJob) {
    ScopedDc dc = FileDc(ModeAt(300));
    ASSERT_GT(StartDocTo(dc.get(), file), 0);
    ASSERT_GT(StartPage(dc.get()), 0);
    // Deletes the context in the middle of a page, without EndDoc or AbortDoc. The folder must
    // then hold neither a finished nor a partial file.
    dc.reset();
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(PrintToFileTest, AFileThatCannotBeMadeFailsAtTheStart) {
    ScopedDc dc = FileDc(ModeAt(300));
    const struct {
        std::string file;
        std::uint32_t error;
    } cases[] = {
        {(folder.Path() / "no-such-folder" / "x.pdf").string(), ERROR_PATH_NOT_FOUND},
        {folder.Path().string(), ERROR_DIRECTORY_NOT_SUPPORTED},
    };
    // Both cases use one context, so this also shows that a failed start leaves no job open;
    // otherwise the second would report ERROR_BUSY instead of its own error.
    for (const auto& c : cases) {
        EXPECT_EQ(StartDocTo(dc.get(), c.file), SP_ERROR) << c.file;
        EXPECT_EQ(GetLastError(), c.error) << c.file;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(PrintToFileTest, PagesOutOfOrderAreRefused) {
    ScopedDc dc = FileDc(ModeAt(300));
    EXPECT_EQ(StartPage(dc.get()), SP_ERROR);  // no document
    ASSERT_GT(StartDocTo(dc.get(), file), 0);
    // A context holds one job at a time, and the refused second start leaves the first one open.
    EXPECT_EQ(StartDocTo(dc.get(), file), SP_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_BUSY);
    EXPECT_EQ(EndPage(dc.get()), SP_ERROR);  // no page
    ASSERT_GT(StartPage(dc.get()), 0);
    EXPECT_EQ(StartPage(dc.get()), SP_ERROR);
    DEVMODEA other = ModeAt(600);
    EXPECT_EQ(ResetDCA(dc.get(), &other), nullptr);  // not inside a page
    // The refused reset changed nothing: the resolution is still the one the page was begun with.
    EXPECT_EQ(GetDeviceCaps(dc.get(), LOGPIXELSX), 300);
    // EndDoc ends the open page too.
    ASSERT_GT(EndDoc(dc.get()), 0);
    // One page only: the refused StartPage calls added none.
    EXPECT_EQ(pdfpages::PageCount(file), 1);
}

}  // namespace

namespace {

// Ink (brightness below 128) anywhere in a box of device pixels of the page drawn at `dpi`.
bool InkIn(const pdfpages::Pixels& page, int dpi, RECT box) {
    // The box is scaled to the rendered page first, and its right and bottom stay exclusive: 300
    // to 700 at 300 dpi reads columns 100 to 232. A box too small to cover a rendered pixel counts
    // as having no ink.
    for (int y = box.top * RenderDpi / dpi; y < box.bottom * RenderDpi / dpi; ++y)
        for (int x = box.left * RenderDpi / dpi; x < box.right * RenderDpi / dpi; ++x)
            if (page.Gray(x, y) < 128) return true;
    return false;
}

TEST_F(PrintToFileTest, TextReachesThePageAsTextWhereItWasWrittenAndClipped) {
    constexpr int dpi = 300;
    constexpr int em = -60;  // pixels at 300 dpi: about 14 points
    ScopedDc dc = FileDc(ModeAt(dpi));
    ASSERT_TRUE(dc);
    ASSERT_GT(StartDocTo(dc.get(), file), 0);
    ASSERT_GT(StartPage(dc.get()), 0);
    HFONT bold = CreateFontA(em, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    // Angles are in tenths of a degree, so 900 turns the text a quarter anticlockwise.
    HFONT turned = CreateFontA(em, 0, 900, 900, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Times New Roman");
    // The previous font is kept so that it can be selected again before the two new ones are
    // deleted.
    HGDIOBJ before = SelectObject(dc.get(), bold);
    const std::string upright = "Полёт 7", up = "Высота", cut = "Обрезано";
    ASSERT_TRUE(TextOutA(dc.get(), 300, 300, upright.c_str(), static_cast<int>(upright.size())));
    // Only the first 100 pixels of this one may show.
    const RECT clip{300, 900, 400, 1000};
    ASSERT_TRUE(ExtTextOutA(dc.get(), 300, 900, ETO_CLIPPED, &clip, cut.c_str(), static_cast<UINT>(cut.size()), nullptr));
    SelectObject(dc.get(), turned);
    ASSERT_TRUE(TextOutA(dc.get(), 1500, 1500, up.c_str(), static_cast<int>(up.size())));  // reads upwards
    SelectObject(dc.get(), before);
    DeleteObject(bold);
    DeleteObject(turned);
    ASSERT_GT(EndPage(dc.get()), 0);
    ASSERT_GT(EndDoc(dc.get()), 0);

    // Finding the strings shows that the page holds characters and not merely their picture. The
    // clipped string is checked only by its pixels.
    const std::string text = pdfpages::Text(file);
    EXPECT_NE(text.find(upright), std::string::npos) << text;
    EXPECT_NE(text.find(up), std::string::npos) << text;
    auto page = pdfpages::RenderPage(file, 1, RenderDpi);
    EXPECT_TRUE(InkIn(page, dpi, {300, 300, 700, 360}));
    // The written position is the top of the character cell, so ink starts at y = 300 or below.
    // The box stops at 295 to leave room for smoothed edges, as do the other empty boxes.
    EXPECT_FALSE(InkIn(page, dpi, {300, 240, 900, 295}));  // nothing above the cell
    EXPECT_TRUE(InkIn(page, dpi, {300, 900, 400, 960}));
    EXPECT_FALSE(InkIn(page, dpi, {405, 880, 800, 1000}));  // clipped away
    // Turned a quarter: from its start upwards, left of it nothing.
    EXPECT_TRUE(InkIn(page, dpi, {1500, 1200, 1560, 1500}));
    EXPECT_FALSE(InkIn(page, dpi, {1400, 1200, 1495, 1500}));
    // The text runs upwards from y = 1500, so nothing may appear below its start.
    EXPECT_FALSE(InkIn(page, dpi, {1500, 1505, 1560, 1700}));
}

}  // namespace
