#include "tests/report/HeadlessPreviewPages.h"
#include "../support/PdfPages.h"
#include "../support/PrivatePrintServer.h"
#include "../support/TempFolder.h"

#include "report/bands/Band.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/prepared/PreviewPages.h"
#include "report/printers/PagePrinting.h"
#include "report/printers/Printers.h"

#include "ui/forms/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int RenderDpi = 72;

using Store = THeadlessPreviewPages;

// A report whose pages each hold one black memo at the top left of the
// printable area: 100 x 20 report pixels behind 10 mm margins.
struct TwoPageReport {
    TrpReport report{nullptr};
    TrpReportPage* page;
    TrpBand* row;
    TrpMemoView* memo;
    Store store{&report};

    explicit TwoPageReport(int paper) {
        RegisterReportClasses();
        page = new TrpReportPage(&report);
        page->SetName("Page1");
        page->SetPaperSize(paper);
        page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 10;
        row = new TrpReportTitle(page);
        row->SetName("Row");
        row->SetBounds(0, 0, 700, 20);
        memo = new TrpMemoView(row);
        memo->SetName("Memo");
        memo->SetBounds(0, 0, 100, 20);
        memo->SetColor(clBlack);
        store.RegisterSourcePage(page);
        for (int n = 0; n < 2; ++n) {
            store.OpenPage(page);
            row->PrintStart();
            memo->Memo()->SetText(u"Страница");
            store.PutOnPage(row);
            row->PrintEnd();
        }
    }
};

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

TEST_F(PagePrintingTest, PagesAndCopiesAreChosenByTheOptions) {
    struct Case {
        const char* numbers;
        TrpPrintPages pages;
        int copies;
        int sheets;
    } cases[] = {{"", TrpPrintPages::ppAll, 0, 2},  {"2-", TrpPrintPages::ppAll, 1, 1}, {"7", TrpPrintPages::ppAll, 1, 0},
                 {"", TrpPrintPages::ppEven, 1, 1}, {"", TrpPrintPages::ppAll, 2, 4}};
    for (const Case& c : cases) {
        TwoPageReport r(9);
        TrpPrintOptions options;
        options.PageNumbers = c.numbers;
        options.PrintPages = c.pages;
        options.Copies = c.copies;
        bool printed = false;
        std::string file = PrintToFile(r, options, printed);
        EXPECT_TRUE(printed) << c.numbers;
        if (c.sheets == 0)
            EXPECT_FALSE(std::filesystem::exists(file)) << c.numbers;
        else
            EXPECT_EQ(pdfpages::PageCount(file), c.sheets) << c.numbers << " " << c.copies;
        std::filesystem::remove(file);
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

TEST_F(PagePrintingTest, SplitAndJoinAreRefusedNotPrintedWrong) {
    for (TrpPrintMode mode : {TrpPrintMode::pmSplit, TrpPrintMode::pmJoin}) {
        TwoPageReport r(9);
        TrpPrintOptions options;
        options.PrintMode = mode;
        bool printed = true;
        std::string file = PrintToFile(r, options, printed);
        EXPECT_FALSE(printed);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
