#include "tests/report/HeadlessPreviewPages.h"
#include "tests/report/TemplateReadBack.h"
#include "../support/PdfPages.h"
#include "../support/PrivatePrintServer.h"
#include "../support/TempFolder.h"

#include "report/bands/Band.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/printers/Printers.h"
#include "report/printers/ReportPrinting.h"
#include "report/text/Utf16Text.h"
#include "report/variables/ReportValue.h"
#include "report/variables/Variables.h"

#include "ui/core/StringList.h"
#include "ui/forms/Application.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ReportPrintEventsRenderDpi = 72;

// A prepared report of numbered A4 pages, each with a black memo at the top
// left of the printable area reading "Страница <n>".
struct NumberedPages {
    TrpReport report{nullptr};
    THeadlessPreviewPages store{&report};

    explicit NumberedPages(int count) {
        RegisterReportClasses();
        auto* page = new TrpReportPage(&report);
        page->SetName("Page1");
        page->SetPaperSize(DMPAPER_A4);
        page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 10;
        auto* row = new TrpReportTitle(page);
        row->SetName("Row");
        row->SetBounds(0, 0, 700, 20);
        auto* memo = new TrpMemoView(row);
        memo->SetName("Memo");
        memo->SetBounds(0, 0, 100, 20);
        memo->SetColor(clBlack);
        store.RegisterSourcePage(page);
        for (int n = 1; n <= count; ++n) {
            store.OpenPage(page);
            row->PrintStart();
            memo->Memo()->SetText(Utf8ToUtf16("Страница " + std::to_string(n)));
            store.PutOnPage(row);
            row->PrintEnd();
        }
    }
    static constexpr int DMPAPER_A4 = 9;
};

// The memo a prepared page holds.
TrpMemoView* MemoOn(TrpReportPage& page) {
    for (TrpComponent* object : page.AllObjects())
        if (auto* memo = dynamic_cast<TrpMemoView*>(object)) return memo;
    return nullptr;
}

// "<page number>/<copy>" of a page as the print handler sees it.
std::string Seen(TrpReportPage& page, int copyNo) {
    TrpMemoView* memo = MemoOn(page);
    std::string text = memo ? Utf16ToUtf8(memo->Memo()->Text()) : "?";
    if (text.ends_with("\r\n")) text.resize(text.size() - 2);
    return text.substr(text.rfind(' ') + 1) + "/" + std::to_string(copyNo);
}

struct ReportPrintEventsTest : ::testing::Test {
    std::unique_ptr<PrivatePrintServer> server;
    std::unique_ptr<TrpPrinters> printers;
    TempFolder folder;
    std::vector<std::string> shown;
    std::vector<std::string> events;

    // The progress window shows while pages print.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
        printers = std::make_unique<TrpPrinters>();
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            shown.push_back(text);
            return 1;
        });
    }
    void TearDown() override { Application->SetMessageBoxFunction(nullptr); }

    std::string File() const { return (folder.Path() / "printed.pdf").string(); }

    // Every print event of the report noted in `events`; no dialog, into File().
    void Listen(NumberedPages& r) {
        r.report.PrintOptions().ShowDialog = false;
        printers->Printer()->FileName = File();
        r.report.OnPrintReport = [this](TObject*) { events.push_back("start"); };
        r.report.OnAfterPrintReport = [this](TObject*) { events.push_back("end"); };
        r.report.OnPrintPage = [this](TrpReportPage& page, int copyNo) { events.push_back(Seen(page, copyNo)); };
    }
    std::string Events() const {
        std::string all;
        for (const std::string& e : events) all += (all.empty() ? "" : " ") + e;
        return all;
    }
};

TEST_F(ReportPrintEventsTest, EachPageIsAnnouncedWithItsCopyBetweenTheRunsEvents) {
    struct Case {
        int copies;
        bool collate;
        const char* numbers;
        bool reverse;
        TrpPrintMode mode;
        const char* events;
        int sheets;
    } cases[] = {
        {2, true, "", false, TrpPrintMode::pmDefault, "start 1/1 2/1 3/1 1/2 2/2 3/2 end", 6},
        // Into a file no queue makes the copies: each page's copies follow it, each as copy 1.
        {3, false, "", false, TrpPrintMode::pmDefault, "start 1/1 1/1 1/1 2/1 2/1 2/1 3/1 3/1 3/1 end", 9},
        {1, true, "2-", true, TrpPrintMode::pmDefault, "start 3/1 2/1 end", 2},
        // No page 7: refused before the run starts.
        {0, true, "7", false, TrpPrintMode::pmDefault, "", 0},
        {1, true, "1", false, TrpPrintMode::pmScale, "start 1/1 end", 1},
        // Joined, each copy of a page has a cell of its own.
        {2, true, "1-2", false, TrpPrintMode::pmJoin, "start 1/1 1/2 2/1 2/2 end", 4},
    };
    for (const Case& c : cases) {
        NumberedPages r(3);
        Listen(r);
        TrpPrintOptions& options = r.report.PrintOptions();
        options.Copies = c.copies;
        options.Collate = c.collate;
        options.PageNumbers = c.numbers;
        options.Reverse = c.reverse;
        options.PrintMode = c.mode;
        options.PrintOnSheet = NumberedPages::DMPAPER_A4;
        events.clear();
        shown.clear();
        EXPECT_EQ(PrintReport(r.report, r.store, *printers), c.sheets > 0) << (shown.empty() ? "" : shown.front());
        EXPECT_EQ(shown.size(), c.sheets > 0 ? 0u : 1u) << c.numbers;
        EXPECT_EQ(Events(), c.events) << c.numbers << " " << c.copies;
        if (c.sheets == 0)
            EXPECT_FALSE(std::filesystem::exists(File())) << c.events;
        else
            EXPECT_EQ(pdfpages::PageCount(File()), c.sheets) << c.events;
        EXPECT_EQ(r.store.CopyNo, 0);
        std::filesystem::remove(File());
    }
}

TEST_F(ReportPrintEventsTest, WhatThePageHandlerChangesIsWhatThePrinterGets) {
    NumberedPages r(2);
    Listen(r);
    r.report.PrintOptions().Copies = 2;
    r.report.PrintOptions().PageNumbers = "1";
    // The second copy's memo is made white before it is drawn.
    r.report.OnPrintPage = [](TrpReportPage& page, int copyNo) {
        if (copyNo == 2) MemoOn(page)->SetColor(clWhite);
    };
    ASSERT_TRUE(PrintReport(r.report, r.store, *printers)) << (shown.empty() ? "" : shown.front());
    ASSERT_EQ(pdfpages::PageCount(File()), 2);
    // The memo from 10 mm (28 points), 75 points across and 15 down.
    EXPECT_LT(pdfpages::RenderPage(File(), 1, ReportPrintEventsRenderDpi).Gray(35, 35), 100);
    EXPECT_GT(pdfpages::RenderPage(File(), 2, ReportPrintEventsRenderDpi).Gray(35, 35), 200);
}

TEST_F(ReportPrintEventsTest, APageHandlerThatStopsTheReportAbortsTheJob) {
    NumberedPages r(3);
    Listen(r);
    r.report.OnPrintPage = [&](TrpReportPage& page, int copyNo) {
        events.push_back(Seen(page, copyNo));
        r.report.SetTerminated(true);
    };
    // Ran, and was stopped: the page announced was the last one.
    EXPECT_TRUE(PrintReport(r.report, r.store, *printers));
    EXPECT_EQ(Events(), "start 1/1 end");
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(printers->Printer()->Printing());
}

TEST_F(ReportPrintEventsTest, ARefusedJobStillEndsTheRunsEvents) {
    NumberedPages r(2);
    Listen(r);
    r.report.PrintOptions().Printer = PrivatePrintServer::ClosedQueue;
    EXPECT_FALSE(PrintReport(r.report, r.store, *printers));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(events.back(), "end");
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ReportPrintEventsTest, TheScriptsPrintProcedureRunsAfterTheHandlerAndBeforeThePages) {
    NumberedPages r(2);
    Listen(r);
    TStringList script;
    script.SetText(
        "procedure ReportPrint(Sender: TObject);\r\n"
        "begin\r\n"
        "  Report.Variables['bySelf'] := Sender = Report;\r\n"
        "  Report.Variables['copies'] := Report.PrintOptions.Copies;\r\n"
        "end;\r\n"
        "begin\r\nend.");
    r.report.SetScriptText(&script);
    r.report.EngineOptions().DestroyForms = false;
    ASSERT_TRUE(r.report.PrepareScript()) << r.report.Errors().Text();
    r.report.SetOnReportPrint("ReportPrint");
    auto ran = [&r] { return !ValueToVariant(r.report.Variables().Variables("bySelf")).IsNull(); };
    r.report.OnPrintReport = [&](TObject*) { events.push_back(ran() ? "late" : "start"); };
    r.report.OnPrintPage = [&](TrpReportPage& page, int copyNo) {
        events.push_back(ran() ? Seen(page, copyNo) : "early");
    };
    r.report.PrintOptions().Copies = 1;
    ASSERT_TRUE(PrintReport(r.report, r.store, *printers)) << (shown.empty() ? "" : shown.front());
    EXPECT_EQ(Events(), "start 1/1 2/1 end");
    EXPECT_EQ(ValueToVariant(r.report.Variables().Variables("bySelf")), Variant(true));
    EXPECT_EQ(ValueToVariant(r.report.Variables().Variables("copies")), Variant(1));
}

// A report built in code as the program builds its settings sheet, prepared
// by the library's engine into its own page store and printed through the
// shared printers into a file, as the sheet's print button does: two A4 pages,
// each with a black memo at the top left of its printable area.
struct PrintRoadTest : ::testing::Test {
    std::unique_ptr<PrivatePrintServer> server;
    TempFolder folder;
    std::vector<std::string> shown;
    TrpReport report{nullptr};

    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
        GlobalPrinters().FillPrinters();
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            shown.push_back(text);
            return 1;
        });
        report.EngineOptions().NewSilentMode = TrpSilentMode::simSilent;
        report.PrintOptions().ShowDialog = false;
        for (const std::string name : {"Page1", "Page2"}) {
            auto* page = new TrpReportPage(&report);
            page->SetName(name);
            page->SetPaperSize(TrpReportPage::kA4);
            page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 10;
            auto* title = new TrpReportTitle(page);
            title->SetName("Title" + name);
            title->SetBounds(0, 0, 700, 20);
            auto* memo = new TrpMemoView(title);
            memo->SetName("Memo" + name);
            memo->SetBounds(0, 0, 100, 20);
            memo->SetColor(clBlack);
        }
    }
    void TearDown() override {
        Application->SetMessageBoxFunction(nullptr);
        server.reset();
        GlobalPrinters().FillPrinters();
    }

    std::string File() const { return (folder.Path() / "printed.pdf").string(); }
    bool Print() {
        if (!report.PreparePages(true)) return false;
        GlobalPrinters().Printer()->FileName = File();
        return report.Print();
    }
};

// The page handler may read other pages (a script does, or the preview
// repainting under the progress window): with a cache of one page that drops
// the page being printed, and what the handler changed in it is printed all
// the same, not the page as the store keeps it.
TEST_F(PrintRoadTest, WhatThePageHandlerChangesIsPrintedWhileItReadsOtherPages) {
    report.PreviewOptions().PagesInCache = 1;
    report.OnPrintPage = [this](TrpReportPage& page, int) {
        if (page.Name() == "Page1") MemoOn(page)->SetColor(clWhite);
        TrpCustomPreviewPages& pages = *report.PreviewPages();
        for (int i = 0; i < pages.PageCount(); ++i) pages.PageAt(i);
    };
    for (TrpPrintMode mode :
         {TrpPrintMode::pmDefault, TrpPrintMode::pmScale, TrpPrintMode::pmSplit, TrpPrintMode::pmJoin}) {
        const int modeNumber = static_cast<int>(mode);
        report.PrintOptions().PrintMode = mode;
        report.PrintOptions().PrintOnSheet = TrpReportPage::kA4;
        shown.clear();
        ASSERT_TRUE(Print()) << (shown.empty() ? "" : shown.front());
        ASSERT_EQ(pdfpages::PageCount(File()), 2) << modeNumber;
        // The memo from 10 mm (28 points), 75 points across and 15 down: made
        // white on the first page, left black on the second.
        EXPECT_GT(pdfpages::RenderPage(File(), 1, ReportPrintEventsRenderDpi).Gray(35, 35), 200) << modeNumber;
        EXPECT_LT(pdfpages::RenderPage(File(), 2, ReportPrintEventsRenderDpi).Gray(35, 35), 100) << modeNumber;
        std::filesystem::remove(File());
    }
}

TEST(ReportPrintProcedure, TheProcedureNameTravelsWithTheTemplateAndOutlivesClear) {
    TrpReport saved(nullptr);
    saved.SetOnReportPrint("ReportPrint");
    TrpReport loaded(nullptr);
    ReadTemplateBack(saved, loaded);
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    EXPECT_EQ(loaded.OnReportPrint(), "ReportPrint");
    // Clear empties the preparation's procedures only.
    loaded.SetOnStartReport("Starting");
    loaded.Clear();
    EXPECT_EQ(loaded.OnStartReport(), "");
    EXPECT_EQ(loaded.OnReportPrint(), "ReportPrint");
}

}  // namespace
