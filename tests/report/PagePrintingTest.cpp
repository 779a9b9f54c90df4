#include "tests/report/PrintedReport.h"
#include "../support/PdfPages.h"
#include "../support/PrivatePrintServer.h"
#include "../support/TempFolder.h"

#include "report/prepared/PreviewPages.h"
#include "report/printers/PagePrinting.h"
#include "report/printers/Printers.h"
#include "report/printers/SheetCounts.h"
#include "report/printers/VirtualPrinter.h"
#include "report/printers/detail/PrintJob.h"
#include "report/utils/ErrorReporting.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int RenderDpi = 72;

struct PagePrintingTest : ::testing::Test {
    std::unique_ptr<PrivatePrintServer> server;
    TempFolder folder;
    std::vector<std::string> shown;
    void SetUp() override {
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            shown.push_back(text);
            return 1;
        });
    }
    void TearDown() override { Application->SetMessageBoxFunction(nullptr); }

    // Prints into a file through the queue's printer; the file's name.
    std::string PrintToFile(TwoPageReport& r, TrpPrintOptions& options, bool& printed) {
        TrpPrinters printers;
        std::string file = (folder.Path() / "report.pdf").string();
        printers.Printer()->FileName = file;
        printed = PrintPreparedPages(r.store, options, printers);
        return file;
    }
};

TEST_F(PagePrintingTest, TwoPagesReachAFileWithTheirPaperAndMargins) {
    TwoPageReport r(9);
    ASSERT_EQ(r.store.PageCount(), 2);
    TrpPrintOptions options;
    bool printed = false;
    std::string file = PrintToFile(r, options, printed);
    ASSERT_TRUE(printed) << (shown.empty() ? "" : shown.front());
    ASSERT_EQ(pdfpages::PageCount(file), 2);
    for (int page = 1; page <= 2; ++page) {
        auto size = pdfpages::PageSize(file, page);
        EXPECT_NEAR(size.width, 595, 2);
        EXPECT_NEAR(size.height, 842, 2);
        auto pixels = pdfpages::RenderPage(file, page, RenderDpi);
        // The memo: from 10 mm (28 points) for 100 report pixels (75 points) across, 15 down.
        EXPECT_LT(pixels.Gray(35, 35), 100) << page;
        EXPECT_LT(pixels.Gray(95, 38), 100) << page;
        EXPECT_GT(pixels.Gray(20, 20), 200) << page;   // the margin
        EXPECT_GT(pixels.Gray(110, 35), 200) << page;  // right of the memo
        EXPECT_GT(pixels.Gray(60, 50), 200) << page;   // below it
    }
    EXPECT_EQ(r.store.CopyNo, 0);
}

TEST_F(PagePrintingTest, ScaleModeFitsAnA5PageOnAnA4Sheet) {
    TwoPageReport r(11);
    TrpPrintOptions options;
    options.PrintMode = TrpPrintMode::pmScale;
    options.PrintOnSheet = 9;
    options.PageNumbers = "2";
    bool printed = false;
    std::string file = PrintToFile(r, options, printed);
    ASSERT_TRUE(printed) << (shown.empty() ? "" : shown.front());
    ASSERT_EQ(pdfpages::PageCount(file), 1);
    auto size = pdfpages::PageSize(file, 1);
    EXPECT_NEAR(size.width, 595, 2);
    EXPECT_NEAR(size.height, 842, 2);
    // Scaled by 210 / 148: the memo runs from 40 to 146 points across, 40 to 61 down.
    auto pixels = pdfpages::RenderPage(file, 1, RenderDpi);
    EXPECT_LT(pixels.Gray(130, 55), 100);
    EXPECT_GT(pixels.Gray(30, 30), 200);
    EXPECT_GT(pixels.Gray(155, 50), 200);
}

// A sheet of another shape: each direction keeps its own scale, so the page
// fills the sheet both ways. An A4 page on Letter grows across, shrinks down.
TEST_F(PagePrintingTest, ScaleModeScalesAcrossAndDownEachByItsOwnRatio) {
    TwoPageReport r(9);
    TrpPrintOptions options;
    options.PrintMode = TrpPrintMode::pmScale;
    options.PrintOnSheet = 1;
    options.PageNumbers = "1";
    bool printed = false;
    std::string file = PrintToFile(r, options, printed);
    ASSERT_TRUE(printed) << (shown.empty() ? "" : shown.front());
    ASSERT_EQ(pdfpages::PageCount(file), 1);
    auto size = pdfpages::PageSize(file, 1);
    EXPECT_NEAR(size.width, 612, 2);
    EXPECT_NEAR(size.height, 792, 2);
    // Across by 215.9 / 210 the memo ends at 106 points (97 with the lesser
    // scale); down by 279.4 / 297 it ends at 41 points (45 with the greater).
    auto pixels = pdfpages::RenderPage(file, 1, RenderDpi);
    EXPECT_LT(pixels.Gray(90, 35), 100);
    EXPECT_LT(pixels.Gray(102, 35), 100) << "scaled across by the sheet's width";
    EXPECT_GT(pixels.Gray(110, 35), 200);
    EXPECT_GT(pixels.Gray(60, 43), 200) << "scaled down by the sheet's height";
}

TEST_F(PagePrintingTest, PagesAndCopiesAreChosenByTheOptions) {
    struct Case {
        const char* numbers;
        TrpPrintPages pages;
        int copies;
        bool collate;
        int sheets;
    } cases[] = {{"", TrpPrintPages::ppAll, 0, true, 2},  {"2-", TrpPrintPages::ppAll, 1, true, 1},
                 {"7", TrpPrintPages::ppAll, 1, true, 0}, {"", TrpPrintPages::ppEven, 1, true, 1},
                 {"", TrpPrintPages::ppAll, 2, true, 4},  {"", TrpPrintPages::ppAll, 3, false, 6},
                 {"2", TrpPrintPages::ppAll, 3, false, 3}};
    for (const Case& c : cases) {
        TwoPageReport r(9);
        TrpPrintOptions options;
        options.PageNumbers = c.numbers;
        options.PrintPages = c.pages;
        options.Copies = c.copies;
        options.Collate = c.collate;
        bool printed = false;
        shown.clear();
        std::string file = PrintToFile(r, options, printed);
        // A choice that leaves no page is refused, saying so, rather than printed as nothing.
        EXPECT_EQ(printed, c.sheets > 0) << c.numbers;
        EXPECT_EQ(shown.size(), c.sheets > 0 ? 0u : 1u) << c.numbers;
        if (c.sheets == 0)
            EXPECT_FALSE(std::filesystem::exists(file)) << c.numbers;
        else
            EXPECT_EQ(pdfpages::PageCount(file), c.sheets) << c.numbers << " " << c.copies;
        std::filesystem::remove(file);
    }
}

// The page handler may read other pages (a preview painting does): with a
// cache of one page that drops the page being printed, which must live on.
TEST_F(PagePrintingTest, APrintedPageOutlivesTheCacheWhileItsHandlerReadsOtherPages) {
    struct Case {
        TrpPrintMode mode;
        int paper;
        int sheets;
    };
    // Joined: two A5 pages side by side on one turned A4 sheet.
    for (Case c : {Case{TrpPrintMode::pmDefault, 9, 2}, Case{TrpPrintMode::pmScale, 9, 2},
                   Case{TrpPrintMode::pmSplit, 9, 2}, Case{TrpPrintMode::pmJoin, 11, 1}}) {
        TwoPageReport r(c.paper);
        r.report.PreviewOptions().PagesInCache = 1;
        int handled = 0;
        std::vector<std::string> names;
        r.report.OnPrintPage = [&](TrpReportPage& page, int) {
            ++handled;
            r.store.PageAt(0);
            r.store.PageAt(1);
            names.push_back(page.Name());
        };
        TrpPrintOptions options;
        options.PrintMode = c.mode;
        options.PrintOnSheet = 9;
        bool printed = false;
        shown.clear();
        std::string file = PrintToFile(r, options, printed);
        ASSERT_TRUE(printed) << (shown.empty() ? "" : shown.front());
        EXPECT_EQ(handled, 2) << static_cast<int>(c.mode);
        EXPECT_EQ(names, (std::vector<std::string>{"Page1", "Page1"})) << static_cast<int>(c.mode);
        EXPECT_EQ(pdfpages::PageCount(file), c.sheets) << static_cast<int>(c.mode);
        std::filesystem::remove(file);
    }
}

// A printer that cannot take a page's paper says so in a message box, then
// goes on with the paper it has.
class PaperRefusingPrinter : public TrpVirtualPrinter {
public:
    using TrpVirtualPrinter::TrpVirtualPrinter;
    void SetJobParams(int paper, TPrinterOrientation orientation, int copies, TrpDuplexMode duplex, int bin,
                      double height, double width) override {
        rpShowError("Принтер не может печатать так");
        TrpVirtualPrinter::SetJobParams(paper, orientation, copies, duplex, bin, height, width);
    }
};

// While that box is open the preview repaints, reading other pages: with a
// cache of one page that drops the page being printed, which must live on.
TEST(PrintJobMessageBox, APrintedPageOutlivesTheCacheWhileThePrintersBoxIsOpen) {
    TempFolder folder;
    TwoPageReport r(9);
    r.report.PreviewOptions().PagesInCache = 1;
    int boxes = 0;
    Application->SetMessageBoxFunction([&](const std::string&, const std::string&, unsigned) {
        ++boxes;
        r.store.PageAt(1);
        r.store.PageAt(0);
        return 1;
    });
    ScopeExit noBoxes([] { Application->SetMessageBoxFunction(nullptr); });
    PaperRefusingPrinter printer("Virtual", "");
    printer.Initialize();
    printer.FileName = (folder.Path() / "report.pdf").string();
    TrpPrintOptions options;
    EXPECT_TRUE(TrpPrintJob(r.store, options, printer).Run());
    EXPECT_EQ(boxes, 1) << "the second page takes the same paper";
    EXPECT_EQ(pdfpages::PageCount(printer.FileName), 2);
}

// A printer that notes the paper widths it is asked to set up.
class PaperNotingPrinter : public TrpVirtualPrinter {
public:
    using TrpVirtualPrinter::TrpVirtualPrinter;
    void SetJobParams(int paper, TPrinterOrientation orientation, int copies, TrpDuplexMode duplex, int bin,
                      double height, double width) override {
        widths.push_back(width);
        TrpVirtualPrinter::SetJobParams(paper, orientation, copies, duplex, bin, height, width);
    }
    std::vector<double> widths;
};

// The paper is set up again only when a page's width, to the nearest
// millimetre with halves to even, differs from the page before.
TEST(PrintJobPaper, APageOfAnotherWholeMillimetreWidthSetsThePaperAgain) {
    struct Case {
        double first, second;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {150.4, 150.6, {150.4, 150.6}},
        {150.2, 150.4, {150.2}},
        {149.5, 150.5, {149.5}},
        {150.5, 151.4, {150.5, 151.4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        RegisterReportClasses();
        TrpReport report(nullptr);
        auto* page = new TrpReportPage(&report);
        page->SetName("Page1");
        THeadlessPreviewPages store(&report);
        store.RegisterSourcePage(page);
        store.OpenPage(page);
        store.OpenPage(page);
        store.SetPageSize(0, c.first, 200);
        store.SetPageSize(1, c.second, 200);
        TempFolder folder;
        PaperNotingPrinter printer("Virtual", "");
        printer.Initialize();
        printer.FileName = (folder.Path() / "report.pdf").string();
        TrpPrintOptions options;
        ASSERT_TRUE(TrpPrintJob(store, options, printer).Run());
        EXPECT_EQ(printer.widths, c.expected);
    }
}

TEST_F(PagePrintingTest, ARefusedJobIsReportedToCallerAndUser) {
    TwoPageReport r(9);
    TrpPrintOptions options;
    options.Printer = PrivatePrintServer::ClosedQueue;
    TrpPrinters printers;
    EXPECT_FALSE(PrintPreparedPages(r.store, options, printers));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.front().find("Документ не напечатан"), std::string::npos) << shown.front();
}

TEST_F(PagePrintingTest, SplitModeTilesAnA3PageOverTurnedA4Sheets) {
    TwoPageReport r(8);
    TrpPrintOptions options;
    options.PrintMode = TrpPrintMode::pmSplit;
    options.PrintOnSheet = 9;
    options.PageNumbers = "1";
    bool printed = false;
    std::string file = PrintToFile(r, options, printed);
    ASSERT_TRUE(printed) << (shown.empty() ? "" : shown.front());
    // 297 mm across fit one turned sheet; 420 mm down need three of its
    // 199 mm (210 less 4 + 4 mm of margins and the 3 mm overlap).
    ASSERT_EQ(pdfpages::PageCount(file), 3);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        auto size = pdfpages::PageSize(file, sheet);
        EXPECT_NEAR(size.width, 842, 2) << sheet;
        EXPECT_NEAR(size.height, 595, 2) << sheet;
    }
    // The memo's corner of the page is on the first sheet, at its own place.
    auto first = pdfpages::RenderPage(file, 1, RenderDpi);
    EXPECT_LT(first.Gray(35, 35), 100);
    EXPECT_LT(first.Gray(95, 38), 100);
    EXPECT_GT(first.Gray(110, 35), 200);
    auto second = pdfpages::RenderPage(file, 2, RenderDpi);
    EXPECT_GT(second.Gray(35, 35), 200);
}

TEST_F(PagePrintingTest, JoinModePutsTwoA5PagesAndTheirCopiesSideBySide) {
    TwoPageReport r(11);
    TrpPrintOptions options;
    options.PrintMode = TrpPrintMode::pmJoin;
    options.PrintOnSheet = 9;
    options.Copies = 2;
    bool printed = false;
    std::string file = PrintToFile(r, options, printed);
    ASSERT_TRUE(printed) << (shown.empty() ? "" : shown.front());
    // Two 148 mm cells across a turned A4 sheet: a page and its copy on each
    // sheet, not a copy of the whole run per collated copy.
    ASSERT_EQ(pdfpages::PageCount(file), 2);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        auto size = pdfpages::PageSize(file, sheet);
        EXPECT_NEAR(size.width, 842, 2) << sheet;
        EXPECT_NEAR(size.height, 595, 2) << sheet;
        auto pixels = pdfpages::RenderPage(file, sheet, RenderDpi);
        // Memos at 10 mm and at 148 + 10 mm (28 and 448 points), nothing between.
        EXPECT_LT(pixels.Gray(35, 35), 100) << sheet;
        EXPECT_LT(pixels.Gray(455, 35), 100) << sheet;
        EXPECT_GT(pixels.Gray(300, 35), 200) << sheet;
        EXPECT_GT(pixels.Gray(35, 60), 200) << sheet;
    }
}

TEST(SheetCounts, SplitAndJoinGrids) {
    struct Case {
        double pageWidth, pageHeight, sheetWidth, sheetHeight;
        bool split;
        int across, down;
        bool turned;
    } cases[] = {
        {297, 420, 210, 297, true, 1, 3, true},    // A3 over A4, margins and overlap taken off
        {210, 297, 210, 297, true, 1, 1, false},   // the same size: one sheet
        {215, 300, 210, 297, true, 1, 1, false},   // a little larger: still one sheet
        {5, 5, 210, 297, true, 1, 1, false},       // a tiny page still gets its sheet
        {594, 841, 210, 297, true, 3, 3, false},   // A1 over A4
        {148, 210, 210, 297, false, 2, 1, true},   // A5 pages on A4: two on a turned sheet
        {105, 148, 210, 297, false, 2, 2, false},  // A6 pages: four upright
        {210, 297, 210, 297, false, 1, 1, false},
        {420, 594, 210, 297, false, 1, 1, false},  // a bigger page: one a sheet, never none
    };
    for (const Case& c : cases) {
        TrpSheetGrid grid = c.split ? SplitGrid(c.pageWidth, c.pageHeight, c.sheetWidth, c.sheetHeight, 11, 11)
                                    : JoinGrid(c.pageWidth, c.pageHeight, c.sheetWidth, c.sheetHeight);
        EXPECT_EQ(grid.Across, c.across) << c.pageWidth << " x " << c.pageHeight << (c.split ? " split" : " join");
        EXPECT_EQ(grid.Down, c.down) << c.pageWidth << " x " << c.pageHeight << (c.split ? " split" : " join");
        EXPECT_EQ(grid.Turned, c.turned) << c.pageWidth << " x " << c.pageHeight << (c.split ? " split" : " join");
    }
}

}  // namespace
