// Printing through a real print server the test starts for itself, and
// what the platform reports with no server at all.
#include "../support/PdfPages.h"
#include "../support/PrivatePrintServer.h"
#include "../support/TempFolder.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RectFills.h"
#include "platform/print/PrintJobs.h"
#include "platform/print/PrinterContexts.h"
#include "platform/print/Printers.h"
#include "platform/system/LastError.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;

namespace {

// The longest wait for a job's output, as printing goes on in the server after EndDoc has
// returned.
constexpr int JobMs = 60000;
// 12 points are 12 / 72 of an inch, or 4.23 mm, which gives 42 tenths of a millimetre.
constexpr int MarginTenths = 42;  // the test printer's 12 points

// Starts a server for each test, so a test that takes its server down does not disturb the next
// one.
struct PrintServerTest : ::testing::Test {
    std::unique_ptr<PrivatePrintServer> server;
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so no test meets a null server.
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
    }
};

// Prints one black rectangle as a single page and tells whether each step succeeded. Once a step
// fails, the later job steps are skipped, but the device context is deleted in any case. No output
// file is named, so the job goes to the queue.
bool PrintOnePage(const char* queue, const DEVMODEA* mode) {
    HDC dc = CreateDCA(nullptr, queue, nullptr, mode);
    if (!dc) return false;
    DOCINFOA info;
    info.lpszDocName = "Полёт 7";
    bool done = StartDocA(dc, &info) > 0 && StartPage(dc) > 0;
    RECT box{100, 100, 400, 300};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    done = done && EndPage(dc) > 0 && EndDoc(dc) > 0;
    DeleteDC(dc);
    return done;
}

TEST_F(PrintServerTest, ListsItsQueuesWithTheDefaultFirstOrMarked) {
    auto printers = EnumPrinters();
    ASSERT_EQ(printers.size(), 2u);
    EXPECT_EQ(GetDefaultPrinterName(), PrivatePrintServer::OpenQueue);
    for (const PrinterInfo& p : printers) {
        // Compares both ways: the default queue must be marked and the other must not be.
        EXPECT_EQ(p.isDefault, p.name == PrivatePrintServer::OpenQueue) << p.name;
        EXPECT_EQ(p.location, "Test bench");
    }
}

TEST_F(PrintServerTest, APrinterTellsItsPapersResolutionsAndMargins) {
    PrinterCapabilities caps;
    ASSERT_TRUE(GetPrinterCapabilities(PrivatePrintServer::OpenQueue, caps));
    ASSERT_EQ(caps.papers.size(), 2u);
    EXPECT_EQ(caps.papers[0].code, DMPAPER_A4);
    EXPECT_EQ(caps.papers[0].name, "A4");
    // Paper sizes are in tenths of a millimetre, so A4 is 2100 x 2970. One unit of slack allows
    // for rounding.
    EXPECT_NEAR(caps.papers[0].width, 2100, 1);
    EXPECT_NEAR(caps.papers[0].height, 2970, 1);
    EXPECT_EQ(caps.papers[0].margins.left, MarginTenths);
    EXPECT_EQ(caps.papers[1].code, DMPAPER_LETTER);
    EXPECT_EQ(caps.defaultPaper, DMPAPER_A4);
    EXPECT_EQ(caps.resolutions, (std::vector<int>{300, 600}));
    EXPECT_EQ(caps.defaultResolution, 300);
    EXPECT_TRUE(caps.color);
    EXPECT_FALSE(caps.duplex);
    ASSERT_FALSE(caps.trays.empty());
    EXPECT_EQ(caps.trays[0].code, DMBIN_AUTO);

    EXPECT_FALSE(GetPrinterCapabilities("Nobody", caps));
    // The error is read straight after the failing call, before another call can replace it.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    EXPECT_EQ(CreateDCA(nullptr, "Nobody", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
}

TEST_F(PrintServerTest, APrinterDcHasThePrintersMarginsAtItsResolution) {
    const struct {
        short dpi;  // 0: the printer's own
        // The left margin of 42 tenths of a millimetre is 42 x 300 / 254 = 49.6, so 50 pixels, and
        // 99 at 600 dpi. The printable width is the sheet less both margins: 2479 - 2 x 50 = 2379
        // and 4958 - 2 x 99 = 4760.
        int dpiSeen, physicalWidth, offset, printableWidth;
    } cases[] = {
        {0, 300, 2479, 50, 2379},
        {600, 600, 4958, 99, 4760},
    };
    for (const auto& c : cases) {
        DEVMODEA mode;
        // The field mask decides whether the quality member counts. With no bit set the printer's
        // default of 300 applies.
        mode.dmFields = c.dpi ? DM_PRINTQUALITY : 0;
        mode.dmPrintQuality = c.dpi;
        HDC dc = CreateDCA(nullptr, PrivatePrintServer::OpenQueue, nullptr, &mode);
        ASSERT_TRUE(dc);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.dpiSeen);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.physicalWidth);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), c.offset);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), c.offset);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.printableWidth);
        DeleteDC(dc);
    }
}

TEST_F(PrintServerTest, AJobReachesThePrintersDeviceWithItsCopies) {
    DEVMODEA mode;
    mode.dmFields = DM_COPIES;
    mode.dmCopies = 2;
    ASSERT_TRUE(PrintOnePage(PrivatePrintServer::OpenQueue, &mode)) << GetLastError() << " " << LastPrintServerMessage();
    std::string out = server->OutputFile();
    // The device file is complete once the PDF reader can count its pages.
    ASSERT_TRUE(PrivatePrintServer::WaitFor(
        [&] {
            // A file that is still being written may make the reader throw. That means "not yet",
            // so the wait goes on. Two pages are expected because one page was printed in two
            // copies.
            try {
                return std::filesystem::exists(out) && pdfpages::PageCount(out) == 2;
            } catch (const std::exception&) {
                return false;
            }
        },
        JobMs))
        << "no job output; see " << server->Path("error_log");
    auto size = pdfpages::PageSize(out, 1);
    EXPECT_NEAR(size.width, 595, 1);
    EXPECT_NEAR(size.height, 842, 1);
    // The rectangle, drawn from the printable area's corner, is on the paper
    // that much further in.
    auto page = pdfpages::RenderPage(out, 1, 100);
    // Integer arithmetic gives 16 pixels for the 12-point margin at the 100 dpi used for
    // rendering.
    int margin = 12 * 100 / 72;
    // The box starts at 100 pixels of 300 dpi, about 33 rendered pixels, so with the margin its
    // corner is near 49. The point tested here is 16 + 33 + 5 = 54, just inside; the next one is
    // 16 + 30 = 46, just outside.
    EXPECT_LT(page.Gray(margin + 200 * 100 / 300 / 2 + 5, margin + 200 * 100 / 300 / 2 + 5), 40);
    EXPECT_GT(page.Gray(margin + 90 * 100 / 300, margin + 90 * 100 / 300), 215);
}

TEST_F(PrintServerTest, AJobTheServerRefusesIsAFailure) {
    HDC dc = CreateDCA(nullptr, PrivatePrintServer::ClosedQueue, nullptr, nullptr);
    ASSERT_TRUE(dc);
    DOCINFOA info;
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    // The refusal shows only here: the earlier calls succeed because the job is handed over when
    // the document ends.
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
    EXPECT_FALSE(LastPrintServerMessage().empty());
    DeleteDC(dc);
}

TEST_F(PrintServerTest, AServerGoneDownMidJobIsAFailureToldInRussian) {
    HDC dc = CreateDCA(nullptr, PrivatePrintServer::OpenQueue, nullptr, nullptr);
    ASSERT_TRUE(dc);
    DOCINFOA info;
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    // Stopped after the page is finished, so EndDoc is the first call to need the server again.
    server->GoDown();
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(LastPrintServerMessage().rfind("сервер печати недоступен", 0), 0u) << LastPrintServerMessage();
    DeleteDC(dc);
}

TEST_F(PrintServerTest, APrinterWhoseServerWentDownStillPrintsIntoAFile) {
    PrinterCapabilities before;
    // Asked while the server is still up. The result also gives the resolution that the context
    // must report once the server is gone.
    ASSERT_TRUE(GetPrinterCapabilities(PrivatePrintServer::OpenQueue, before));
    server->GoDown();
    HDC dc = CreateDCA(nullptr, PrivatePrintServer::OpenQueue, nullptr, nullptr);
    ASSERT_TRUE(dc) << GetLastError();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), before.defaultResolution);
    TempFolder folder;
    const std::string file = (folder.Path() / "kept.pdf").string();
    DOCINFOA info;
    info.lpszOutput = file.c_str();
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    // The page was not ended explicitly; EndDoc finishes it, and the file holds one page.
    ASSERT_GT(EndDoc(dc), 0) << GetLastError();
    DeleteDC(dc);
    EXPECT_EQ(pdfpages::PageCount(file), 1);
    // A name the server never listed is still unknown.
    EXPECT_EQ(CreateDCA(nullptr, "Velzar_Never", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
}

TEST(NoPrintServer, NoPrintersAndPrintingToAFileStillWorks) {
    TempFolder folder;
    std::string nowhere = (folder.Path() / "no-server.sock").string();
    // Points the CUPS client at a socket path in the new folder where nothing listens.
    cupsSetServer(nowhere.c_str());
    EXPECT_TRUE(EnumPrinters().empty());
    EXPECT_EQ(GetDefaultPrinterName(), "");
    EXPECT_EQ(CreateDCA(nullptr, "Velzar_PDF", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    HDC dc = CreateDCA(nullptr, FILE_ONLY_PRINTER, nullptr, nullptr);
    ASSERT_TRUE(dc);
    std::string file = (folder.Path() / "out.pdf").string();
    DOCINFOA info;
    info.lpszOutput = file.c_str();
    EXPECT_GT(StartDocA(dc, &info), 0);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    // The server setting outlives this test's variables, so it is put back to the default.
    cupsSetServer(nullptr);
    EXPECT_EQ(pdfpages::PageCount(file), 1);
}

}  // namespace
