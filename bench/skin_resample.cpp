// module: skin_core
// The skin stretches masked pieces of its pictures to the size of each
// control with the Mitchell filter; a window's first paint makes dozens.
#include "skin/core/masks/MaskPieces.h"
#include "skin/core/resample/SkinResample.h"

#include "ui/core/Types.h"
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

namespace {

// A piece of a skin's master picture brought to a control's size the first
// time it is painted: a 10 x 10 centre to a panel, a 16 x 16 side down a
// tall one (width kept).
void BM_SizedMaskPieceFromPicture(benchmark::State& state) {
    constexpr int kPictureWidth = 255, kPictureHeight = 231;
    TBitmap picture(kPictureWidth, kPictureHeight, TPixelFormat::pf32bit);
    for (int y = 0; y < kPictureHeight; ++y) {
        auto* row = static_cast<std::uint8_t*>(picture.ScanLine(y));
        for (int i = 0; i < kPictureWidth * 4; ++i) row[i] = static_cast<std::uint8_t>(i * 13 + y * 7);
    }
    const TRect piece = state.range(0) == 0 ? TRect(75, 3, 85, 13) : TRect(76, 36, 92, 52);
    const int width = state.range(0) == 0 ? 276 : 16, height = state.range(0) == 0 ? 110 : 617;
    for (auto _ : state) {
        auto sized = SizedMaskPiece(picture, piece, width, height, true, rfMitchell, nullptr);
        benchmark::DoNotOptimize(sized->ScanLine(0));
    }
}

}  // namespace

BENCHMARK(BM_SizedMaskPieceFromPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
