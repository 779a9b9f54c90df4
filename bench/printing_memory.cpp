// module: platform
// Fifty A4 pages at 300 dots per inch printed into a PDF file: memory should
// stay about one page's raster, since each page goes into the document as it
// ends. Counters: the raster of one page and the growth of the process's
// peak resident memory while printing, both in MiB.
#include "bench/PeakResident.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RectFills.h"
#include "platform/print/PrintJobs.h"
#include "platform/print/PrinterContexts.h"

#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int Pages = 50;
constexpr int Dpi = 300;

void PrintFiftyPages(benchmark::State& state) {
    // In a folder of this process's own: two runs at once would write one file.
    const TempFolder folder;
    const std::string file = (folder.Path() / "print.pdf").string();
    platform::DEVMODEA mode;
    mode.dmFields = platform::DM_PAPERSIZE | platform::DM_PRINTQUALITY;
    mode.dmPaperSize = platform::DMPAPER_A4;
    mode.dmPrintQuality = Dpi;
    double before = PeakResidentMiB();
    double raster = 0;
    for (auto _ : state) {
        platform::HDC dc = platform::CreateDCA(nullptr, platform::FILE_ONLY_PRINTER, nullptr, &mode);
        raster = 4.0 * platform::GetDeviceCaps(dc, platform::HORZRES) * platform::GetDeviceCaps(dc, platform::VERTRES) / kBytesPerMiB;
        platform::DOCINFOA info;
        info.lpszOutput = file.c_str();
        platform::StartDocA(dc, &info);
        for (int page = 0; page < Pages; ++page) {
            platform::StartPage(dc);
            platform::RECT box{100 + page * 40, 100 + page * 60, 600 + page * 40, 400 + page * 60};
            platform::FillRect(dc, &box, static_cast<platform::HBRUSH>(platform::GetStockObject(platform::BLACK_BRUSH)));
            platform::EndPage(dc);
        }
        if (platform::EndDoc(dc) <= 0) state.SkipWithError("the document was not written");
        platform::DeleteDC(dc);
    }
    state.counters["page_raster_MiB"] = raster;
    state.counters["peak_rss_growth_MiB"] = PeakResidentMiB() - before;
}

}  // namespace

BENCHMARK(PrintFiftyPages)->Iterations(1)->Unit(benchmark::kMillisecond);
