/*
 * Paints and builds the pictures of title-bar items, working on 32-bit pixels. StretchNinePieces
 * copies the four corners pixel by pixel through CopyKeyed, which leaves key pixels out, and
 * stretches the sides and centre with GDI, which copies every pixel. MakeMenuButtonImage draws the
 * default button frames in two passes, first plain colours, then premultiplied alpha. Rectangles
 * given to CopyKeyed include their right and bottom edge; the others exclude it.
 */
#include "skin/forms/titlebar/TitleBarBitmaps.h"

#include "skin/core/pixels/AlphaPixels.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"

#include <algorithm>

void CopyKeyed(TBitmap& destination, TBitmap& source, int x, const TRect& sourceRect, int y) {
    if (!IsBitmap32(&destination) || !IsBitmap32(&source)) return;
    // Clipping only limits the loops; target positions still count from the unclipped rectangle.
    // With sourceRect.Left = -2 and x = 10, the first pixel read is 0 and it lands at 12, not 10.
    const int left = std::max(0, sourceRect.Left);
    const int top = std::max(0, sourceRect.Top);
    const int right = std::min(source.Width() - 1, sourceRect.Right);
    const int bottom = std::min(source.Height() - 1, sourceRect.Bottom);
    for (int sy = top; sy <= bottom; ++sy) {
        const int dy = y + sy - sourceRect.Top;
        if (dy < 0 || dy >= destination.Height()) continue;
        const std::uint32_t* from = PixelRow(source, sy);
        std::uint32_t* to = PixelRow(destination, dy);
        for (int sx = left; sx <= right; ++sx) {
            const int dx = x + sx - sourceRect.Left;
            // The key must match in all 32 bits, so an opaque magenta pixel is copied. Other
            // pixels replace the target, alpha included, without blending.
            if (dx < 0 || dx >= destination.Width() || IsExactKeyPixel(from[sx])) continue;
            to[dx] = from[sx];
        }
    }
}

namespace {

// A keyed corner of `width` x `height` from (sx, sy) to (dx, dy).
void CopyNineCorner(TBitmap& destination, TBitmap& source, int dx, int dy, int sx, int sy, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // CopyKeyed takes inclusive edges, hence the - 1: a width of 4 from sx = 10 covers 10 to 13.
    CopyKeyed(destination, source, dx, TRect(sx, sy, sx + width - 1, sy + height - 1), dy);
}

void StretchNinePart(platform::HDC to, platform::HDC from, const TRect& into, int sx, int sy, int sw, int sh) {
    // StretchBlt mirrors the picture when the signs of source and target sizes differ, so a target
    // smaller than its borders must stop here.
    if (into.Width() <= 0 || into.Height() <= 0 || sw <= 0 || sh <= 0) return;
    platform::StretchBlt(to, into.Left, into.Top, into.Width(), into.Height(), from, sx, sy, sw, sh,
                         platform::SRCCOPY);
}

}  // namespace

void StretchNinePieces(TBitmap& destination, TBitmap& sourceBitmap, const TRect& dest, const TxBorderWidths& b,
                       const TRect& source) {
    constexpr TColor kNineKey = 0xFF00FF;
    destination.SetTransparentColor(kNineKey);
    sourceBitmap.SetTransparentColor(kNineKey);
    CopyNineCorner(destination, sourceBitmap, dest.Left, dest.Top, source.Left, source.Top, b.Left, b.Top);
    CopyNineCorner(destination, sourceBitmap, dest.Left, dest.Bottom - b.Bottom, source.Left, source.Bottom - b.Bottom,
                   b.Left, b.Bottom);
    CopyNineCorner(destination, sourceBitmap, dest.Right - b.Right, dest.Top, source.Right - b.Right, source.Top,
                   b.Right, b.Top);
    CopyNineCorner(destination, sourceBitmap, dest.Right - b.Right, dest.Bottom - b.Bottom, source.Right - b.Right,
                   source.Bottom - b.Bottom, b.Right, b.Bottom);

    // A source 17 wide with borders of 4 and 4 leaves 9 to stretch; one 6 wide would give -2,
    // which becomes 0 and drops the top and bottom strips.
    const int centreWidth = std::max(0, source.Width() - b.Left - b.Right);
    const int centreHeight = std::max(0, source.Height() - b.Top - b.Bottom);
    const platform::HDC to = destination.Canvas()->Handle();
    const platform::HDC from = sourceBitmap.Canvas()->Handle();
    // This mode drops or repeats pixels instead of averaging them, so no mixed colours appear.
    platform::SetStretchBltMode(to, platform::COLORONCOLOR);
    const int innerTop = dest.Top + b.Top, innerBottom = dest.Bottom - b.Bottom;
    const int innerLeft = dest.Left + b.Left, innerRight = dest.Right - b.Right;
    if (centreHeight > 0) {
        StretchNinePart(to, from, TRect(dest.Left, innerTop, innerLeft, innerBottom), source.Left,
                        source.Top + b.Top, b.Left, centreHeight);
        StretchNinePart(to, from, TRect(innerRight, innerTop, dest.Right, innerBottom), source.Right - b.Right,
                        source.Top + b.Top, b.Right, centreHeight);
    }
    if (centreWidth > 0) {
        StretchNinePart(to, from, TRect(innerLeft, dest.Top, innerRight, innerTop), source.Left + b.Left, source.Top,
                        centreWidth, b.Top);
        StretchNinePart(to, from, TRect(innerLeft, innerBottom, innerRight, dest.Bottom), source.Left + b.Left,
                        source.Bottom - b.Bottom, centreWidth, b.Bottom);
    }
    // Needs no test of its own: StretchNinePart returns when either centre size is 0.
    StretchNinePart(to, from, TRect(innerLeft, innerTop, innerRight, innerBottom), source.Left + b.Left,
                    source.Top + b.Top, centreWidth, centreHeight);
}

namespace {

// Fill colours (0xRRGGBB) of the three frames: normal, hot, pressed.
constexpr std::uint32_t kMenuButtonFill[3] = {0x2B6CB0, 0x3D8BDB, 0x1F4F85};
constexpr std::uint32_t kMenuButtonEdge = 0x0E3A66;
// Must stay the value IsExactKeyPixel tests, or the second pass would make the corners opaque.
constexpr std::uint32_t kMenuButtonKey = 0x00FF00FF;

}  // namespace

// A rounded button in each frame, the corners outside it keyed, drawn here
// rather than shipped as a picture.
std::unique_ptr<TBitmap> MakeMenuButtonImage() {
    auto image = std::make_unique<TBitmap>(kMenuButtonImageWidth, kMenuButtonImageHeight, TPixelFormat::pf32bit);
    const int frame = kMenuButtonImageWidth / 3;
    for (int y = 0; y < kMenuButtonImageHeight; ++y) {
        std::uint32_t* row = PixelRow(*image, y);
        for (int x = 0; x < kMenuButtonImageWidth; ++x) {
            // Frames are 51 / 3 = 17 wide, so x = 20 is frame 1 at fx = 3. The min keeps the index
            // within the three fills should the width not divide evenly.
            const int f = std::min(2, x / frame);
            const int fx = x - f * frame;
            const bool corner = (fx == 0 || fx == frame - 1) && (y == 0 || y == kMenuButtonImageHeight - 1);
            const bool edge = fx == 0 || fx == frame - 1 || y == 0 || y == kMenuButtonImageHeight - 1;
            row[x] = corner ? kMenuButtonKey : (edge ? kMenuButtonEdge : kMenuButtonFill[f]);
        }
    }
    // As a 24-bit picture made 32-bit: every pixel but the key opaque and premultiplied.
    for (int y = 0; y < kMenuButtonImageHeight; ++y) {
        std::uint32_t* row = PixelRow(*image, y);
        for (int x = 0; x < kMenuButtonImageWidth; ++x) {
            if (IsExactKeyPixel(row[x])) continue;
            const std::uint32_t alpha = 255;
            std::uint32_t p = alpha << kAlphaShift;
            // The shift divides by 256, not 255, so each non-zero channel loses one: the normal
            // fill 2B 6C B0 becomes 2A 6B AF.
            for (const int shift : kColorShifts) p |= ((ChannelOf(row[x], shift) * alpha) >> 8) << shift;
            row[x] = p;
        }
    }
    return image;
}
