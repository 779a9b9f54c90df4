// module: platform
// Every window repaint fills and copies full-screen 32-bit bitmaps: the chart
// buffer is blitted to the window, and forms fill their backgrounds.
#include "platform/gdi/AlphaBlending.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A memory DC holding a full-HD top-down 32-bit DIB section.
class Screen {
public:
    Screen() {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = kWidth;
        // The negative height is what makes the rows run from the top.
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        // The pointer to the pixels is not asked for, as the benchmarks reach them only through
        // the DC.
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        // The DC's first bitmap is kept so that the destructor can put it back.
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Screen() {
        // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the
        // old one returns first.
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC Dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// Counts destination bytes only, 1920 x 1080 x 4 = 8,294,400 an iteration; a copy's source reads
// are not added, so fills and copies compare by pixels written.
void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kWidth) * kHeight * 4);
}

}  // namespace

static void BM_FillRect1080p(benchmark::State& state) {
    Screen screen;
    // Made once outside the loop, so that only the fill is timed.
    HBRUSH brush = CreateSolidBrush(RGB(212, 208, 200));
    RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) benchmark::DoNotOptimize(FillRect(screen.Dc(), &all, brush));
    DeleteObject(brush);
    SetBytes(state);
}
BENCHMARK(BM_FillRect1080p)->Unit(benchmark::kMillisecond);

static void BM_PatBltInvert1080p(benchmark::State& state) {
    Screen screen;
    // DSTINVERT needs neither source nor brush: it reads and rewrites each destination pixel, and
    // a second pass restores the first one's input.
    for (auto _ : state) benchmark::DoNotOptimize(PatBlt(screen.Dc(), 0, 0, kWidth, kHeight, DSTINVERT));
    SetBytes(state);
}
BENCHMARK(BM_PatBltInvert1080p)->Unit(benchmark::kMillisecond);

static void BM_BitBltCopy1080p(benchmark::State& state) {
    // Two separate bitmaps, so source and destination never overlap.
    Screen source, dest;
    for (auto _ : state) benchmark::DoNotOptimize(BitBlt(dest.Dc(), 0, 0, kWidth, kHeight, source.Dc(), 0, 0, SRCCOPY));
    SetBytes(state);
}
BENCHMARK(BM_BitBltCopy1080p)->Unit(benchmark::kMillisecond);

static void BM_BitBltAnd1080p(benchmark::State& state) {
    Screen source, dest;
    // Unlike SRCCOPY, SRCAND has to read the destination too, since each result combines both
    // pixels.
    for (auto _ : state) benchmark::DoNotOptimize(BitBlt(dest.Dc(), 0, 0, kWidth, kHeight, source.Dc(), 0, 0, SRCAND));
    SetBytes(state);
}
BENCHMARK(BM_BitBltAnd1080p)->Unit(benchmark::kMillisecond);

static void BM_AlphaBlend1080p(benchmark::State& state) {
    Screen source, dest;
    // Constant alpha 128 and per-pixel alpha apply together, so the source is first scaled by
    // about half and then laid over by its own alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, AC_SRC_ALPHA};
    for (auto _ : state)
        benchmark::DoNotOptimize(AlphaBlend(dest.Dc(), 0, 0, kWidth, kHeight, source.Dc(), 0, 0, kWidth, kHeight, blend));
    SetBytes(state);
}
BENCHMARK(BM_AlphaBlend1080p)->Unit(benchmark::kMillisecond);

// A chart's dotted grid over the whole screen: one-pixel lines a pen of dots
// draws, every 20 pixels across and down.
static void BM_DottedGrid1080p(benchmark::State& state) {
    Screen screen;
    constexpr int kGridStep = 20;
    HPEN pen = CreatePen(PS_DOT, 1, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(screen.Dc(), pen);
    // The argument picks what happens between the dots: 0 leaves the pixels there alone, 1 paints
    // them in the background colour.
    SetBkMode(screen.Dc(), state.range(0) ? OPAQUE : TRANSPARENT);
    for (auto _ : state) {
        // Lines stand at x = 20 to 1900 and y = 20 to 1060, which makes 95 + 53 = 148 in a pass.
        for (int x = kGridStep; x < kWidth; x += kGridStep) {
            MoveToEx(screen.Dc(), x, 0, nullptr);
            // LineTo leaves out its end point, so ending at kHeight still covers the last row,
            // 1079.
            LineTo(screen.Dc(), x, kHeight);
        }
        for (int y = kGridStep; y < kHeight; y += kGridStep) {
            MoveToEx(screen.Dc(), 0, y, nullptr);
            LineTo(screen.Dc(), kWidth, y);
        }
    }
    // The pen must leave the DC before it can be deleted.
    SelectObject(screen.Dc(), old);
    DeleteObject(pen);
}
BENCHMARK(BM_DottedGrid1080p)->ArgName("opaque")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
