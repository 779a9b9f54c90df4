/*
 * Turns image files into bitmaps, gives pictures without alpha a transparent background and brings
 * pictures to a wanted size. The three functions share no state and can be used singly; the two
 * that create a bitmap hand its ownership to the caller.
 */
#include "skin/controls/images/ImageDecoding.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/png/PngGraphic.h"
#include "skin/core/resample/SkinResample.h"

#include "ui/core/Stream.h"
#include "ui/graphics/Bitmap.h"

#include <algorithm>

namespace {
constexpr std::uint32_t kAlphaBits = 0xFF000000u;
constexpr std::uint32_t kColorBits = 0x00FFFFFFu;
constexpr int kSmallestFiltered = 2;
}  // namespace

std::unique_ptr<TBitmap> ReadImageFile(TSkImageFormat format, TStream& data) {
    // Reading starts at the beginning wherever the caller left the stream, and the old position is
    // not restored.
    data.SetPosition(0);
    // Each format other than PNG is read as a plain bitmap.
    std::unique_ptr<TBitmap> picture =
        format == TSkImageFormat::ifPNG ? std::make_unique<TPNGGraphic>() : std::make_unique<TBitmap>();
    picture->LoadFromStream(data);
    return picture;
}

void MakeAlphaFromCorner(TBitmap& bitmap) {
    if (!IsBitmap32(&bitmap) || bitmap.Empty()) return;
    const int w = bitmap.Width(), h = bitmap.Height();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = PixelRow(bitmap, y);
        // A single pixel with alpha is enough to leave the whole bitmap unchanged.
        if (std::any_of(row, row + w, [](std::uint32_t p) { return (p & kAlphaBits) != 0; })) return;
    }
    // Pixels of the key colour keep alpha 0. With a key of 0x00FF00FF, a pixel 0x00102030 becomes
    // 0xFF102030.
    const std::uint32_t key = PixelRow(bitmap, h - 1)[0] & kColorBits;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = PixelRow(bitmap, y);
        for (int x = 0; x < w; ++x)
            if ((row[x] & kColorBits) != key) row[x] |= kAlphaBits;
    }
}

// A source too small to filter is converted to 32 bits in place, so the caller's bitmap may change
// its format.
std::unique_ptr<TBitmap> ResizeImage(TBitmap& source, int width, int height) {
    if (source.Width() >= kSmallestFiltered && source.Height() >= kSmallestFiltered) {
        auto result = std::make_unique<TBitmap>();
        ResampleBitmap(source, *result, width, rfMitchell, height);
        if (!IsBitmap32(result.get())) result->SetPixelFormat(TPixelFormat::pf32bit);
        return result;
    }
    if (!IsBitmap32(&source)) source.SetPixelFormat(TPixelFormat::pf32bit);
    auto result = NewBitmap32(width, height);
    for (int y = 0; y < height; ++y) {
        // Integer division picks the source row: going from 4 rows to 8, row 3 reads 3 * 4 / 8 =
        // 1. The index stays below the source height because y is below height.
        const std::uint32_t* in = PixelRow(source, y * source.Height() / height);
        std::uint32_t* out = PixelRow(*result, y);
        for (int x = 0; x < width; ++x) out[x] = in[x * source.Width() / width];
    }
    return result;
}
