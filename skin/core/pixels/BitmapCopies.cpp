/*
 * Creates 32-bit bitmaps and moves pixels between bitmaps without mixing them. The makers return a
 * new bitmap owned by the caller, or null where rotation or mask splitting gets unsuitable input.
 * The keyed copies write into an existing destination and leave key pixels as they were there;
 * both turn the key from a colour value into pixel order before comparing.
 */
#include "skin/core/pixels/BitmapCopies.h"

#include "skin/core/pixels/AlphaPixels.h"

#include "ui/graphics/Bitmap.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kCopyOpaque = 0xFF000000u;
constexpr std::uint32_t kCopyColorBits = 0x00FFFFFFu;

// The 24-bit colour bytes of pixel x of a 24-bit row, as 0x00RRGGBB.
std::uint32_t Pixel24(const std::uint8_t* row, int x) {
    // The bytes are stored blue, green, red, so composing them from the low end gives the same
    // order as a 32-bit pixel with its top byte 0.
    const std::uint8_t* p = row + x * 3;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
}

}  // namespace

std::unique_ptr<TBitmap> NewBitmap32(int width, int height) {
    // Negative sizes become 0, so a bitmap is returned in any case.
    return std::make_unique<TBitmap>(std::max(width, 0), std::max(height, 0), TPixelFormat::pf32bit);
}

std::unique_ptr<TBitmap> CopyAs32Bit(const TBitmap& bitmap) {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(&bitmap);
    // Assign takes over the source's format, hence the conversion afterwards on the copy alone. A
    // device-format bitmap is converted too, although IsBitmap32 would accept it.
    if (copy->PixelFormat() != TPixelFormat::pf32bit) copy->SetPixelFormat(TPixelFormat::pf32bit);
    return copy;
}

std::unique_ptr<TBitmap> NewBitmapSameFormat(const TBitmap& bitmap) {
    return std::make_unique<TBitmap>(bitmap.Width(), bitmap.Height(), bitmap.PixelFormat());
}

void MirrorBitmap32(TBitmap& bitmap, bool leftRight) {
    const int w = bitmap.Width(), h = bitmap.Height();
    if (leftRight) {
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<std::uint32_t*>(bitmap.ScanLine(y));
            std::reverse(row, row + w);
        }
        return;
    }
    // Stops at half the height, since going on would swap the rows back. With 5 rows, 0 and 4 then
    // 1 and 3 change places and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        auto* top = static_cast<std::uint32_t*>(bitmap.ScanLine(y));
        auto* bottom = static_cast<std::uint32_t*>(bitmap.ScanLine(h - 1 - y));
        std::swap_ranges(top, top + w, bottom);
    }
}

std::unique_ptr<TBitmap> RotateBitmap90(const TBitmap& constSource, bool clockwise) {
    if (!IsBitmap32(&constSource)) return nullptr;
    TBitmap& source = const_cast<TBitmap&>(constSource);  // ScanLine is the only row access
    int w = source.Width(), h = source.Height();
    auto result = NewBitmap32(h, w);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = PixelRow(source, y);
        for (int x = 0; x < w; ++x) {
            // For a 3 x 2 source the result is 2 wide and 3 high. Pixel (0, 0) goes to column 1 of
            // row 0 when turned clockwise, the top right, and to column 0 of row 2 otherwise, the
            // bottom left.
            if (clockwise)
                PixelRow(*result, x)[h - 1 - y] = row[x];
            else
                PixelRow(*result, w - 1 - x)[y] = row[x];
        }
    }
    return result;
}

std::unique_ptr<TBitmap> BitmapFromMaskPair(TBitmap& bitmap, const TRect& rect) {
    // An odd height leaves its last row unused: height 5 gives two image rows and two mask rows.
    int w = rect.Width(), half = rect.Height() / 2;
    if (w <= 0 || half <= 0 || !IsBitmap32(&bitmap)) return nullptr;
    // Tests 2 * half rather than the rectangle's bottom, so that unused odd row may lie outside
    // the bitmap.
    if (rect.Left < 0 || rect.Top < 0 || rect.Right > bitmap.Width() || rect.Top + 2 * half > bitmap.Height())
        return nullptr;
    auto result = NewBitmap32(w, half);
    for (int y = 0; y < half; ++y) {
        const std::uint32_t* image = PixelRow(bitmap, rect.Top + y) + rect.Left;
        const std::uint32_t* mask = PixelRow(bitmap, rect.Top + half + y) + rect.Left;
        std::uint32_t* out = PixelRow(*result, y);
        // Mask red 0 gives alpha 255, opaque, and red 255 gives alpha 0. The colours are copied as
        // they are, not premultiplied.
        for (int x = 0; x < w; ++x)
            out[x] = (image[x] & kCopyColorBits) | ((255 - ChannelOf(mask[x], kRedShift)) << kAlphaShift);
    }
    return result;
}

void CopyByteChannel(TBitmap& bitmap32, TBitmap& bitmap8, int channel, bool toByteBitmap) {
    // The channel is the byte's position within the pixel, 0 for blue up to 3 for alpha.
    if (!IsBitmap32(&bitmap32) || bitmap8.PixelFormat() != TPixelFormat::pf8bit || channel < 0 || channel > 3) return;
    // When the sizes differ, only the shared top left area is copied.
    int w = std::min(bitmap32.Width(), bitmap8.Width()), h = std::min(bitmap32.Height(), bitmap8.Height());
    for (int y = 0; y < h; ++y) {
        auto* wide = static_cast<std::uint8_t*>(bitmap32.ScanLine(y));
        auto* narrow = static_cast<std::uint8_t*>(bitmap8.ScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (toByteBitmap)
                narrow[x] = wide[x * 4 + channel];
            else
                wide[x * 4 + channel] = narrow[x];
        }
    }
}

void PutBitmapKeyed(TBitmap& destination, TBitmap& source, int x, std::uint32_t key, int y) {
    if (!IsBitmap32(&destination)) return;
    bool wide = IsBitmap32(&source);
    // Another format is read through a 24-bit copy; the caller's bitmap stays as it is.
    TBitmap converted;
    TBitmap* from = &source;
    if (!wide && source.PixelFormat() != TPixelFormat::pf24bit) {
        converted.Assign(&source);
        converted.SetPixelFormat(TPixelFormat::pf24bit);
        from = &converted;
    }
    std::uint32_t pixelKey = ColorToPixel32(key);
    // Clipping the target also keeps the source index in range: with x -2 the first target column
    // 0 reads source column 2.
    TRect target = ClipToBitmap(Bounds(x, y, source.Width(), source.Height()), destination);
    for (int ty = target.Top; ty < target.Bottom; ++ty) {
        auto* in = static_cast<const std::uint8_t*>(from->ScanLine(ty - y));
        std::uint32_t* out = PixelRow(destination, ty);
        for (int tx = target.Left; tx < target.Right; ++tx) {
            std::uint32_t p = wide ? reinterpret_cast<const std::uint32_t*>(in)[tx - x] : Pixel24(in, tx - x);
            // A 32-bit source is compared with its alpha, so for key 0x00FF00FF a pixel 0xFFFF00FF
            // is copied. The 24-bit path has no alpha, so the key's top byte is dropped first.
            bool isKey = wide ? p == pixelKey : p == (pixelKey & kCopyColorBits);
            if (!isKey) out[tx] = (p & kCopyColorBits) | kCopyOpaque;
        }
    }
}

void CopyRectKeyed(TBitmap& destination, TBitmap& source, int x, std::uint32_t key, const TRect& sourceRect, int y) {
    if (!IsBitmap32(&destination) || !IsBitmap32(&source)) return;
    std::uint32_t pixelKey = ColorToPixel32(key);
    // Right and bottom belong to the rectangle, hence <=: 0,0,3,3 copies 4 x 4 pixels.
    for (int sy = std::max(sourceRect.Top, 0); sy <= sourceRect.Bottom && sy < source.Height(); ++sy) {
        // Measured from the unclipped top, so a rectangle starting at -2 puts source row 0 at y +
        // 2.
        int ty = y + sy - sourceRect.Top;
        // Rows above the destination are skipped because later ones may still land inside; past
        // the bottom none can, so the loop ends. Columns follow the same pattern.
        if (ty < 0) continue;
        if (ty >= destination.Height()) break;
        const std::uint32_t* in = PixelRow(source, sy);
        std::uint32_t* out = PixelRow(destination, ty);
        for (int sx = std::max(sourceRect.Left, 0); sx <= sourceRect.Right && sx < source.Width(); ++sx) {
            int tx = x + sx - sourceRect.Left;
            if (tx < 0) continue;
            if (tx >= destination.Width()) break;
            // The source's alpha comes along unchanged, where PutBitmapKeyed would set 255.
            if (in[sx] != pixelKey) out[tx] = in[sx];
        }
    }
}
