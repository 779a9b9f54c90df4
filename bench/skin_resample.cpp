// module: skin_core
// The skin stretches masked pieces of its pictures to the size of each
// control with the Mitchell filter; a window's first paint makes dozens.
#include "skin/core/resample/SkinResample.h"

#include "ui/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kPieceWidth = 60;
constexpr int kPieceHeight = 40;

void ResamplePiece(benchmark::State& state, TPixelFormat format) {
    TBitmap piece(kPieceWidth, kPieceHeight, format);
    const int bytesPerPixel = format == TPixelFormat::pf32bit ? 4 : 3;
    for (int y = 0; y < kPieceHeight; ++y) {
        auto* row = static_cast<std::uint8_t*>(piece.ScanLine(y));
        for (int i = 0; i < kPieceWidth * bytesPerPixel; ++i) row[i] = static_cast<std::uint8_t>(i * 29 + y * 71);
    }
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    TBitmap sized;
    for (auto _ : state) {
        ResampleBitmap(piece, sized, width, rfMitchell, height);
        benchmark::DoNotOptimize(sized.ScanLine(0));
    }
}

void BM_ResamplePiece32(benchmark::State& state) { ResamplePiece(state, TPixelFormat::pf32bit); }
void BM_ResamplePiece24(benchmark::State& state) { ResamplePiece(state, TPixelFormat::pf24bit); }

}  // namespace

// Enlarged to a wide button, and shrunk to a small glyph.
BENCHMARK(BM_ResamplePiece32)->Args({240, 120})->Args({24, 16})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResamplePiece24)->Args({240, 120})->Unit(benchmark::kMicrosecond);
