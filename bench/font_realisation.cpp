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
#include <iterator>

namespace {

using namespace platform;

// More turns than the realised-font cache keeps, so every realisation is new.
constexpr int kTurns = 3600;

// The faces windows, charts and reports ask for, in two weights and the
// sizes of text on screen: more than the realised fonts and their measured
// letters keep, so every realisation measures anew.
constexpr const char* kFreshFaces[] = {"Arial",   "Times New Roman", "Courier New",  "Tahoma",
                                       "Verdana", "Georgia",         "Lucida Console"};
constexpr int kFreshFaceCount = static_cast<int>(std::size(kFreshFaces));
constexpr LONG kFreshWeights[] = {400, 700};
constexpr LONG kSmallestFreshHeight = 9;
constexpr int kFreshHeights = 20;

LONG RealisedHeight(HDC dc, LONG height, LONG escapement, BYTE underline, const char* face = "Arial",
                    LONG weight = 0) {
    LOGFONTA logFont;
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    logFont.lfEscapement = escapement;
    logFont.lfUnderline = underline;
    std::strcpy(logFont.lfFaceName, face);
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
        const char* face = kFreshFaces[step % kFreshFaceCount];
        const LONG weight = kFreshWeights[step / kFreshFaceCount % 2];
        const LONG size = kSmallestFreshHeight + step / (kFreshFaceCount * 2);
        height = RealisedHeight(dc, sign * size, 0, 0, face, weight);
        benchmark::DoNotOptimize(height);
        step = (step + 1) % (kFreshFaceCount * 2 * kFreshHeights);
    }
    state.counters["cell height"] = static_cast<double>(height);
    DeleteDC(dc);
}
BENCHMARK(BM_RealiseFreshSize)->ArgName("cell")->Arg(0)->Arg(1);

}  // namespace
