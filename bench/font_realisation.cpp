// module: platform
// Windows made at start-up realise their fonts as labels and captions are
// measured; the chart turns its axis titles, and links and headers underline
// a face at a size already realised for plain text.
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextMetrics.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace platform;

// More turns than the realised-font cache keeps, so every realisation is new.
constexpr int kTurns = 3600;

LONG RealisedHeight(HDC dc, LONG height, LONG escapement, BYTE underline) {
    LOGFONTA logFont;
    logFont.lfHeight = height;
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

}  // namespace
