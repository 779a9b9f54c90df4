// module: platform
// Windows made at start-up realise their fonts as labels and captions are
// measured; the chart turns its axis titles, and links and headers underline
// a face at a size already realised for plain text; every new size measures
// how far the face's letters reach, a cell height several times over.
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextMetrics.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace platform;

// More turns than the realised-font cache keeps, so every realisation is new.
constexpr int kTurns = 3600;

// More sizes than the realised fonts and their measured letters keep, so
// every realisation measures anew.
constexpr int kFreshHeights = 8;
constexpr int kFreshWidths = 40;

LONG RealisedHeight(HDC dc, LONG height, LONG escapement, BYTE underline, LONG width = 0) {
    LOGFONTA logFont;
    logFont.lfHeight = height;
    logFont.lfWidth = width;
    logFont.lfEscapement = escapement;
    logFont.lfUnderline = underline;
    std::strcpy(logFont.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&logFont);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    DeleteObject(font);
    return metrics.tmHeight;
}

// The same face and size in another turn or with an underline.
void BM_RealiseTwinOfRealisedFont(benchmark::State& state) {
    HDC dc = CreateCompatibleDC(nullptr);
    RealisedHeight(dc, -11, 0, 0);
    int turn = 1;
    LONG height = 0;
    for (auto _ : state) {
        height = RealisedHeight(dc, -11, turn, static_cast<BYTE>(turn % 2));
        benchmark::DoNotOptimize(height);
        turn = turn % (kTurns - 1) + 1;
    }
    // Shows that the font was realised (a failed call leaves 0).
    state.counters["cell height"] = static_cast<double>(height);
    DeleteDC(dc);
}
BENCHMARK(BM_RealiseTwinOfRealisedFont);

// A size not realised before; negative heights are the em, positive ones a
// cell the font has to fit in.
void BM_RealiseFreshSize(benchmark::State& state) {
    const LONG sign = state.range(0) != 0 ? 1 : -1;
    HDC dc = CreateCompatibleDC(nullptr);
    RealisedHeight(dc, -11, 0, 0);
    int step = 0;
    LONG height = 0;
    for (auto _ : state) {
        const LONG size = 9 + step % kFreshHeights;
        const LONG width = 1 + step / kFreshHeights;
        height = RealisedHeight(dc, sign * size, 0, 0, width);
        benchmark::DoNotOptimize(height);
        step = (step + 1) % (kFreshHeights * kFreshWidths);
    }
    state.counters["cell height"] = static_cast<double>(height);
    DeleteDC(dc);
}
BENCHMARK(BM_RealiseFreshSize)->ArgName("cell")->Arg(0)->Arg(1);

}  // namespace
