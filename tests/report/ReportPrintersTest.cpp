/*
 * Exercises the printer classes in two settings: with no print server, where one virtual printer
 * writes PDF files, and against a private cupsd with one queue that takes jobs and one that
 * refuses them. A printer built directly needs Initialize before use. A page job then runs
 * StartJob, StartSheet, drawing on the canvas, EndSheet and EndJob or AbortJob; a raw job runs
 * StartRawJob, WriteRaw and EndRawJob. A FileName set before StartJob sends the output into that
 * file instead of the queue. Failures come back as false with the reason in LastError, and results
 * are checked in the rendered PDF, the mode record or the server's job list.
 */
#include "../support/PdfPages.h"
#include "../support/PrivatePrintServer.h"
#include "../support/TempFolder.h"

#include "report/printers/PaperDimensions.h"
#include "report/printers/Printer.h"
#include "report/printers/Printers.h"
#include "report/printers/VirtualPrinter.h"

#include "platform/print/DeviceMode.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

// One pixel to a PDF point, so an inch drawn on the printer's canvas covers 72 pixels.
constexpr int ReportPrintersRenderDpi = 72;

// The client library pointed at a socket nobody listens on.
struct NoPrintServer {
    // Must stay above the socket path, which is built from it during initialization.
    TempFolder folder;
    // CUPS takes a name that begins with a slash as a local socket. No such file is created, so
    // connecting fails.
    std::string socket = (folder.Path() / "none.sock").string();
    NoPrintServer() { cupsSetServer(socket.c_str()); }
    // Null puts the default server back; otherwise later tests would still ask the dead socket.
    ~NoPrintServer() { cupsSetServer(nullptr); }
};

// The rectangle is in the printer's own pixels, so the same inch is 600 wide on the virtual
// printer and 300 on the test queue.
void FillBlack(TCanvas* canvas, const TRect& r) {
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(r);
}

TEST(ReportPaperDimensionsTest, StandardNumbersHaveSizesAndOthersNone) {
    // Sizes are in millimetres, upright: 215.9 × 279.4 is 8.5 × 11 inches. 48 and 49 are gaps in
    // the numbering, and 256 is the custom paper, which has no fixed size.
    struct Case {
        int paper;
        bool known;
        double width, height;
    } cases[] = {{9, true, 210, 297}, {8, true, 297, 420}, {1, true, 215.9, 279.4}, {68, true, 322, 445},
                 {48, false, 0, 0},   {49, false, 0, 0},   {256, false, 0, 0},        {0, false, 0, 0}};
    for (const Case& c : cases) {
        TrpPaperDimensions size;
        EXPECT_EQ(PaperDimensions(c.paper, size), c.known) << c.paper;
        // For an unknown number the size must be zero as well, not just the result false.
        EXPECT_DOUBLE_EQ(size.Width, c.width) << c.paper;
        EXPECT_DOUBLE_EQ(size.Height, c.height) << c.paper;
    }
}

TEST(ReportPrintersTest, WithoutQueuesTheVirtualPrinterStandsIn) {
    // Has to come before the printers, which look for queues when they are built.
    NoPrintServer none;
    TrpPrinters printers;
    EXPECT_FALSE(printers.HasPhysicalPrinters());
    ASSERT_EQ(printers.Count(), 1);
    EXPECT_EQ(printers.PrinterIndex(), 0);
    TrpCustomPrinter* printer = printers.Printer();
    EXPECT_EQ(printer->Name(), "Virtual");
    // Names are matched without regard to case; a missing name gives -1.
    EXPECT_EQ(printers.IndexOf("VIRTUAL"), 0);
    EXPECT_EQ(printers.IndexOf("Other"), -1);
    // An index out of range gives null, not an exception.
    EXPECT_EQ(printers.PrinterAt(-1), nullptr);
    // No Initialize call was needed: the list has already initialized its current printer.
    EXPECT_TRUE(printer->Initialized());
    EXPECT_EQ(printer->DPIX(), 600);
    EXPECT_EQ(printer->DPIY(), 600);
    EXPECT_EQ(printer->PaperNumber(), 9);
    EXPECT_DOUBLE_EQ(printer->PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(printer->PaperHeight(), 297);
    for (double margin : {printer->LeftMargin(), printer->TopMargin(), printer->RightMargin(), printer->BottomMargin()})
        EXPECT_DOUBLE_EQ(margin, 5);
    // "Custom" first, then the 66 standard papers.
    EXPECT_EQ(printer->Papers().Count(), 67);
    // "Custom" carries 256, which is also what an unknown paper name or number falls back to.
    EXPECT_EQ(printer->Papers().Number(0), 256);
    EXPECT_EQ(printer->PaperIndex(9), 9);  // codes 1 to 9 follow "Custom" in order
    // A number without a paper has no place in the list, which is told apart from "Custom" at
    // index 0.
    EXPECT_EQ(printer->PaperIndex(48), -1);
    EXPECT_EQ(printer->PaperNameToNumber("no such paper"), 256);
    // Each paper is offered by a name of its own, which leads back to it.
    std::set<std::string> names;
    // Two papers of one name would lead the name lookup to the wrong number, so uniqueness and the
    // way back are checked together.
    for (int i = 0; i < printer->Papers().Count(); ++i) {
        const std::string& name = printer->Papers().Name(i);
        EXPECT_FALSE(name.empty()) << printer->Papers().Number(i);
        // The insertion reports false when the name was there before.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(printer->PaperNameToNumber(name), printer->Papers().Number(i)) << name;
    }
    // The size stands in the name with a decimal comma, 215,9 for 215.9.
    EXPECT_EQ(printer->Papers().Name(printer->PaperIndex(1)), "Letter 215,9 × 279,4 мм");
    // It prints nothing, and says so.
    EXPECT_FALSE(printer->StartJob());
    EXPECT_FALSE(printer->LastError().empty());
}

TEST(ReportPrintersTest, TheVirtualPrinterPrintsSheetsIntoAPdfFileFromThePapersCorner) {
    NoPrintServer none;
    TrpVirtualPrinter printer("Virtual", "");
    printer.Initialize();
    // Set before StartJob; this is what lets the virtual printer print at all.
    printer.FileName = (none.folder.Path() / "virtual.pdf").string();
    ASSERT_TRUE(printer.StartJob()) << printer.LastError();
    // The margins are 0 while the job runs and return to 5 after EndJob, so a layout that reads
    // them has to do so at the right time.
    EXPECT_DOUBLE_EQ(printer.LeftMargin(), 0);  // the file's page has no edge out of reach
    ASSERT_TRUE(printer.StartSheet());
    FillBlack(printer.Canvas(), {0, 0, 600, 600});  // an inch at 600 dpi
    ASSERT_TRUE(printer.EndSheet());
    // Called between two sheets, so it applies from the next one: page 1 stays upright and page 2
    // turns. The zero sizes do no harm, as paper 9 brings its own.
    printer.SetJobParams(9, TPrinterOrientation::poLandscape, 1, TrpDuplexMode::dmNone, 7, 0, 0);
    ASSERT_TRUE(printer.StartSheet());
    ASSERT_TRUE(printer.EndSheet());
    ASSERT_TRUE(printer.EndJob()) << printer.LastError();
    EXPECT_FALSE(printer.Printing());
    EXPECT_DOUBLE_EQ(printer.LeftMargin(), 5);
    ASSERT_EQ(pdfpages::PageCount(printer.FileName), 2);
    auto portrait = pdfpages::PageSize(printer.FileName, 1), landscape = pdfpages::PageSize(printer.FileName, 2);
    EXPECT_NEAR(portrait.width, 595, 1);
    // Turned on its side, the page is 297 mm wide, which is 842 points.
    EXPECT_NEAR(landscape.width, 842, 1);
    auto page = pdfpages::RenderPage(printer.FileName, 1, ReportPrintersRenderDpi);
    // Black this close to the edge shows that the canvas starts at the paper's corner and not at a
    // margin.
    EXPECT_LT(page.Gray(2, 2), 40);
    // The square of 600 pixels at 600 dpi ends at 72 points: 70 is still black, 75 is white again.
    EXPECT_LT(page.Gray(70, 70), 40);
    EXPECT_GT(page.Gray(75, 75), 215);
}

TEST(ReportPrintersTest, VirtualPrinterGeometry) {
    TrpVirtualPrinter printer("Virtual", "");
    printer.Initialize();
    // Paper 8 is 297 × 420 upright, so landscape swaps the sides to 420 × 297.
    printer.SetPageGeometry(8, TPrinterOrientation::poLandscape, 0, 0);
    EXPECT_EQ(printer.PaperNumber(), 8);
    EXPECT_DOUBLE_EQ(printer.PaperWidth(), 420);
    EXPECT_DOUBLE_EQ(printer.PaperHeight(), 297);
    // 48 is no standard paper, so the given size is used under number 256. The height comes before
    // the width: 150, 100 gives a page 100 wide and 150 high.
    printer.SetPageGeometry(48, TPrinterOrientation::poPortrait, 150, 100);
    EXPECT_EQ(printer.PaperNumber(), 256);
    EXPECT_DOUBLE_EQ(printer.PaperWidth(), 100);
    EXPECT_DOUBLE_EQ(printer.PaperHeight(), 150);
}

// Matching a font to the printer changes its resolution but must keep its point size. At 10 points
// the height grows from about 13 pixels at 96 dpi to about 83 at 600.
TEST(ReportPrintersTest, CanvasFontTakesThePrinterResolution) {
    TrpVirtualPrinter printer("Virtual", "");
    printer.Initialize();
    TFont* font = printer.Canvas()->Font();
    font->PixelsPerInch = 96;
    font->SetSize(10);
    printer.Canvas()->MatchFontToPrinter();
    EXPECT_EQ(font->PixelsPerInch, 600);
    EXPECT_EQ(font->Size(), 10);
}

struct ReportPrinterWithServerTest : ::testing::Test {
    // Stays null when the test is skipped; otherwise each test has a server of its own and no jobs
    // from others.
    std::unique_ptr<PrivatePrintServer> server;
    TempFolder folder;
    void SetUp() override {
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
    }
    // Waits until the queue's output file holds the given number of pages. The server writes it
    // after EndJob has returned, so one look would often come too early.
    bool JobOutputHasPages(int pages) const {
        std::string out = server->OutputFile();
        return PrivatePrintServer::WaitFor(
            [&] {
                try {
                    return std::filesystem::exists(out) && pdfpages::PageCount(out) == pages;
                } catch (const std::exception&) {
                    // A file that is still being written may not parse yet. That counts as not
                    // ready, and the wait goes on.
                    return false;
                }
            },
            60000);
    }
};

TEST_F(ReportPrinterWithServerTest, ListsTheQueuesWithTheDefaultCurrent) {
    TrpPrinters printers;
    EXPECT_TRUE(printers.HasPhysicalPrinters());
    // Just the two queues; the virtual printer isn't added when real ones exist.
    EXPECT_EQ(printers.Count(), 2);
    ASSERT_NE(printers.Printer(), nullptr);
    // The server's default becomes current, even though it isn't the first in the list.
    EXPECT_EQ(printers.Printer()->Name(), PrivatePrintServer::OpenQueue);
    TrpCustomPrinter* printer = printers.Printer();
    ASSERT_TRUE(printer->Initialized());
    EXPECT_EQ(printer->DPIY(), 300);
    EXPECT_DOUBLE_EQ(printer->PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(printer->PaperHeight(), 297);
    // 12 points of margin is 4.2 mm, to the nearest millimetre.
    EXPECT_DOUBLE_EQ(printer->LeftMargin(), 4);
    EXPECT_DOUBLE_EQ(printer->TopMargin(), 4);
    // The papers the queue offers come after "Custom", whatever their count.
    EXPECT_EQ(printer->Papers().Count(), 3);
    // Their order is left to the queue; 1 or more merely rules out "Custom" and "not found".
    EXPECT_GE(printer->PaperIndex(9), 1);
    EXPECT_GE(printer->PaperIndex(1), 1);
    EXPECT_EQ(printer->Bins().Number(0), 7);
}

// Checks the driver's mode record directly after SetJobParams, with no job started.
TEST_F(ReportPrinterWithServerTest, JobParamsReachTheModeRecord) {
    TrpPrinter printer(PrivatePrintServer::OpenQueue, "");
    printer.Initialize();
    ASSERT_TRUE(printer.Initialized()) << printer.LastError();
    // Pairs the report's duplex modes with the device constants, whose names differ: dmVertical
    // must become DMDUP_VERTICAL, and so on.
    struct Case {
        TrpDuplexMode duplex;
        short device;
    } cases[] = {{TrpDuplexMode::dmVertical, platform::DMDUP_VERTICAL},
                 {TrpDuplexMode::dmHorizontal, platform::DMDUP_HORIZONTAL},
                 {TrpDuplexMode::dmSimplex, platform::DMDUP_SIMPLEX}};
    for (const Case& c : cases) {
        printer.SetJobParams(9, TPrinterOrientation::poPortrait, 2, c.duplex, 7, 297, 210);
        EXPECT_EQ(printer.DeviceMode()->dmDuplex, c.device);
        EXPECT_EQ(printer.DeviceMode()->dmCopies, 2);
    }
    // A custom size in landscape: the driver's width is the page's height.
    printer.SetJobParams(256, TPrinterOrientation::poLandscape, 1, TrpDuplexMode::dmNone, 7, 150, 100);
    // The record counts in tenths of a millimetre, so 150 becomes 1500 and 100 becomes 1000.
    EXPECT_EQ(printer.DeviceMode()->dmPaperWidth, 1500);
    EXPECT_EQ(printer.DeviceMode()->dmPaperLength, 1000);
    printer.SetJobParams(8, TPrinterOrientation::poLandscape, 1, TrpDuplexMode::dmNone, 7, 297, 420);
    // Going back to a standard paper must clear the custom width; a leftover 1500 would contradict
    // the paper number.
    EXPECT_EQ(printer.DeviceMode()->dmPaperWidth, 0);
    EXPECT_EQ(printer.DeviceMode()->dmOrientation, platform::DMORIENT_LANDSCAPE);
}

TEST_F(ReportPrinterWithServerTest, PrintsSheetsThroughTheQueue) {
    TrpPrinter printer(PrivatePrintServer::OpenQueue, "");
    printer.Initialize();
    ASSERT_TRUE(printer.Initialized()) << printer.LastError();
    // A title outside ASCII must not keep the job from being accepted.
    printer.Title = "Полёт";
    ASSERT_TRUE(printer.StartJob()) << printer.LastError();
    for (int sheet = 0; sheet < 2; ++sheet) {
        ASSERT_TRUE(printer.StartSheet());
        // An inch at this queue's 300 dpi, measured from the corner of the printable area.
        FillBlack(printer.Canvas(), {0, 0, 300, 300});
        ASSERT_TRUE(printer.EndSheet());
    }
    EXPECT_TRUE(printer.EndJob()) << printer.LastError();
    EXPECT_FALSE(printer.Printing());
    // EndJob tells that the queue took the job, not that the pages are out, so the output is
    // waited for.
    ASSERT_TRUE(JobOutputHasPages(2)) << "no job output; see " << server->Path("error_log");
    auto page = pdfpages::RenderPage(server->OutputFile(), 2, ReportPrintersRenderDpi);
    // The square starts at the 12 point margin and ends near 84, so (30, 30) is black and (5, 5)
    // is bare margin. The virtual printer's file has black there.
    EXPECT_LT(page.Gray(30, 30), 40);
    EXPECT_GT(page.Gray(5, 5), 215);
}

// Starting and drawing succeed even on the closed queue; the refusal shows at EndJob, which is the
// result a caller has to check.
TEST_F(ReportPrinterWithServerTest, ARefusedJobIsAFailureNeverSuccess) {
    TrpPrinter printer(PrivatePrintServer::ClosedQueue, "");
    printer.Initialize();
    ASSERT_TRUE(printer.Initialized()) << printer.LastError();
    ASSERT_TRUE(printer.StartJob()) << printer.LastError();
    ASSERT_TRUE(printer.StartSheet());
    FillBlack(printer.Canvas(), {0, 0, 300, 300});
    ASSERT_TRUE(printer.EndSheet());
    EXPECT_FALSE(printer.EndJob());
    EXPECT_NE(printer.LastError().find("Документ не напечатан"), std::string::npos) << printer.LastError();
    // The printer must not stay in the printing state after a failed job.
    EXPECT_FALSE(printer.Printing());
}

TEST_F(ReportPrinterWithServerTest, AnAbortedJobLeavesNothingQueuedOrWritten) {
    TrpPrinter printer(PrivatePrintServer::OpenQueue, "");
    printer.Initialize();
    printer.FileName = (folder.Path() / "aborted.pdf").string();
    ASSERT_TRUE(printer.StartJob()) << printer.LastError();
    ASSERT_TRUE(printer.StartSheet());
    FillBlack(printer.Canvas(), {0, 0, 300, 300});
    ASSERT_TRUE(printer.EndSheet());
    // Takes the place of EndJob: the finished sheet is dropped, and neither the file nor the queue
    // gets anything.
    printer.AbortJob();
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(std::filesystem::exists(printer.FileName));
    cups_job_t* jobs = nullptr;
    // Finished and cancelled jobs are counted as well. A failed query gives -1 and would not pass
    // for an empty queue.
    int count = cupsGetJobs(&jobs, PrivatePrintServer::OpenQueue, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    EXPECT_EQ(count, 0);
}

TEST_F(ReportPrinterWithServerTest, AJobEndedOrAbortedPutsTheDefaultBinAndDuplexBack) {
    // Both ways of leaving a job have to restore the mode record, each tried on a new printer.
    for (bool aborted : {false, true}) {
        SCOPED_TRACE(aborted ? "aborted" : "ended");
        TrpPrinter printer(PrivatePrintServer::OpenQueue, "");
        printer.Initialize();
        ASSERT_TRUE(printer.Initialized()) << printer.LastError();
        // The defaults are noted after Initialize, which fills the record, and before SetJobParams
        // overwrites them.
        const short bin = printer.DeviceMode()->dmDefaultSource;
        const short duplex = printer.DeviceMode()->dmDuplex;
        printer.FileName = (folder.Path() / "job.pdf").string();
        constexpr int kOtherBin = 15;
        printer.SetJobParams(9, TPrinterOrientation::poPortrait, 1, TrpDuplexMode::dmHorizontal, kOtherBin, 297, 210);
        ASSERT_EQ(printer.DeviceMode()->dmDefaultSource, kOtherBin);
        // If the default were already this duplex mode, the check after the job would pass without
        // anything being restored.
        ASSERT_NE(printer.DeviceMode()->dmDuplex, duplex);
        ASSERT_TRUE(printer.StartJob()) << printer.LastError();
        ASSERT_TRUE(printer.StartSheet());
        ASSERT_TRUE(printer.EndSheet());
        if (aborted) printer.AbortJob();
        else ASSERT_TRUE(printer.EndJob()) << printer.LastError();
        EXPECT_EQ(printer.DeviceMode()->dmDefaultSource, bin);
        EXPECT_EQ(printer.DeviceMode()->dmDuplex, duplex);
        // The driver heeds a member of the record if its bit is set in dmFields, so restoring the
        // values without the bits would have no effect.
        EXPECT_TRUE(printer.DeviceMode()->dmFields & platform::DM_DEFAULTSOURCE);
        EXPECT_TRUE(printer.DeviceMode()->dmFields & platform::DM_DUPLEX);
    }
}

TEST_F(ReportPrinterWithServerTest, PrintsIntoAFileInsteadOfTheQueue) {
    TrpPrinter printer(PrivatePrintServer::OpenQueue, "");
    printer.Initialize();
    // Same queue as before, but the name set ahead of StartJob diverts the output; the sheet keeps
    // the queue's A4 size.
    printer.FileName = (folder.Path() / "report.pdf").string();
    ASSERT_TRUE(printer.StartJob()) << printer.LastError();
    ASSERT_TRUE(printer.StartSheet());
    ASSERT_TRUE(printer.EndSheet());
    ASSERT_TRUE(printer.EndJob()) << printer.LastError();
    ASSERT_TRUE(std::filesystem::exists(printer.FileName));
    auto size = pdfpages::PageSize(printer.FileName, 1);
    EXPECT_NEAR(size.width, 595, 2);
    EXPECT_NEAR(size.height, 842, 2);
}

TEST_F(ReportPrinterWithServerTest, AMissingQueueStaysUninitialized) {
    TrpPrinter printer("Velzar_Gone", "");
    // For an unknown queue Initialize doesn't throw. It leaves Initialized false and the reason in
    // LastError, and StartJob then refuses.
    printer.Initialize();
    EXPECT_FALSE(printer.Initialized());
    EXPECT_NE(printer.LastError().find("Printer selected is not valid"), std::string::npos) << printer.LastError();
    EXPECT_FALSE(printer.StartJob());
}

TEST_F(ReportPrinterWithServerTest, RawDataReachesTheQueueByteForByteAsRawData) {
    TrpPrinter printer(PrivatePrintServer::OpenQueue, "");
    printer.Initialize();
    ASSERT_TRUE(printer.Initialized()) << printer.LastError();
    printer.Title = "Этикетка";
    // The first 14 bytes are ESC, @, five Cyrillic letters of two bytes each, CR and LF. The zero
    // byte that follows would cut the data short if it were handled as a C string.
    const std::string data = std::string("\x1b@Полёт\r\n", 14) + std::string(1, '\0') + "\x0c";
    ASSERT_TRUE(printer.StartRawJob()) << printer.LastError();
    // Five bytes end in the middle of the second Cyrillic letter, so the pieces have to be joined
    // as bytes and not as text.
    ASSERT_TRUE(printer.WriteRaw(data.substr(0, 5))) << printer.LastError();
    ASSERT_TRUE(printer.WriteRaw(data.substr(5))) << printer.LastError();
    ASSERT_TRUE(printer.EndRawJob()) << printer.LastError();

    cups_job_t* jobs = nullptr;
    int count = cupsGetJobs(&jobs, PrivatePrintServer::OpenQueue, 0, CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(count, 1);
    // Copied into strings first, because cupsFreeJobs releases the texts the job records point to.
    const std::string format = jobs[0].format, title = jobs[0].title;
    const int id = jobs[0].id;
    cupsFreeJobs(count, jobs);
    EXPECT_EQ(format, CUPS_FORMAT_RAW) << "no filter may touch the bytes";
    EXPECT_EQ(title, "Этикетка");
    // The server keeps what it was given in its spool.
    char name[32];
    // The spool file is named by the job number in five digits and the document number: job 1
    // gives "spool/d00001-001".
    std::snprintf(name, sizeof name, "spool/d%05d-001", id);
    // Binary mode and a plain byte copy, so that line ends and the zero byte are compared as they
    // are.
    std::ifstream spooled(server->Path(name), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(spooled), {}), data);
}

TEST_F(ReportPrinterWithServerTest, ARawJobNotTakenIsAFailureWithTheReason) {
    // The case that takes the server down stands last, since the rounds share one server.
    struct Case {
        const char* queue;
        bool serverDown;
        const char* reason;
    } cases[] = {{PrivatePrintServer::ClosedQueue, false, "сервер печати не принял задание"},
                 {PrivatePrintServer::OpenQueue, true, "сервер печати недоступен"}};
    for (const Case& c : cases) {
        TrpPrinter printer(c.queue, "");
        printer.Initialize();
        ASSERT_TRUE(printer.Initialized()) << printer.LastError();
        ASSERT_TRUE(printer.StartRawJob()) << printer.LastError();
        ASSERT_TRUE(printer.WriteRaw("\x1b@text\x0c")) << printer.LastError();
        // Goes down after the data was written: starting and writing succeed without an error, and
        // EndRawJob is where the missing server shows.
        if (c.serverDown) server->GoDown();
        EXPECT_FALSE(printer.EndRawJob()) << c.queue;
        EXPECT_NE(printer.LastError().find("Документ не напечатан"), std::string::npos) << printer.LastError();
        // Besides the general text the message has to name the cause, which differs between a
        // refusal and an unreachable server.
        EXPECT_NE(printer.LastError().find(c.reason), std::string::npos) << printer.LastError();
    }
}

TEST(ReportPrintersTest, TheVirtualPrinterRefusesRawDataSayingWhy) {
    TrpVirtualPrinter printer("Virtual printer", "");
    printer.Initialize();
    EXPECT_FALSE(printer.StartRawJob());
    EXPECT_EQ(printer.LastError(), NoPrinterForRawDataText);
    // No raw job was opened, so writing and ending are refused as well.
    EXPECT_FALSE(printer.WriteRaw("x"));
    EXPECT_FALSE(printer.EndRawJob());
}

}  // namespace
