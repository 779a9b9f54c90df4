/*
 * Copies, keys or blends a picture's pixels onto a 32-bit pixel rectangle. The drawing functions
 * share one loop over the target, which works out the picture pixel behind each target pixel and
 * hands both to a small per-pixel function. That function decides from alpha, key mask or palette
 * index whether and how the target changes, and its writes keep the target's top byte.
 * DrawThroughPixels supplies such a target for a device context: it copies the pixels out, runs
 * the caller's paint function and copies the result back.
 */
#include "png/image/PngDrawing.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "png/PngPicture.h"
#include "png/chunks/PngHeaderChunk.h"
#include "png/chunks/PngPaletteChunk.h"
#include "png/chunks/PngTransparencyChunk.h"
#include "png/codec/PngExceptions.h"

#include <algorithm>

namespace {

// Source column or row of target position c when `target` positions show `source` ones.
int SourceIndex(int c, int target, int source) {
    // The product is taken in 64 bits, so a large position times a large source size does not
    // overflow an int. The division rounds down: 3 source columns over 7 target ones give 0 0 0 1
    // 1 2 2.
    return int(std::min<std::int64_t>(std::int64_t(c) * source / target, source - 1));
}

// The colour the DIB shows at (x, y), as 0x00RRGGBB.
std::uint32_t ShownColor(const TChunkIHDR& header, int x, int y) {
    // Pictures below 24 bits are looked up in the DIB's own colour table, not in the PLTE chunk,
    // so the result is what the device context would show. The top byte is zero, which WithColor
    // and Blend rely on.
    const std::uint8_t* row = header.Image.Row(y);
    const int bits = header.Image.BitsPerPixel();
    if (bits == 24) {
        const std::uint8_t* px = row + 3 * x;
        return (std::uint32_t(px[2]) << 16) | (std::uint32_t(px[1]) << 8) | px[0];
    }
    const TRgbQuad& q = header.Image.ColourTable()[TPngDib::PixelBits(row, x, bits)];
    return (std::uint32_t(q.Red) << 16) | (std::uint32_t(q.Green) << 8) | q.Blue;
}

// Adding 255 before the shift makes both ends exact and keeps each channel within 8 bits, so
// nothing spills into the next one. Source 200 at alpha 128 over 100 gives (25600 + 12700 + 255)
// >> 8 = 150.
std::uint32_t Blend(std::uint32_t source, unsigned alpha, std::uint32_t target) {
    std::uint32_t result = target & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        unsigned s = (source >> shift) & 0xFF, t = (target >> shift) & 0xFF;
        result |= std::uint32_t((s * alpha + (255 - alpha) * t + 255) >> 8) << shift;
    }
    return result;
}

// The colour must have a zero top byte, since it is or-ed in without a mask.
std::uint32_t WithColor(std::uint32_t target, std::uint32_t color) { return (target & 0xFF000000u) | color; }

// A palette picture's key is its entry of alpha 0, whatever colour that entry
// shares with others.
bool TransparentEntryAt(const TChunkIHDR& header, const TChunktRNS* transparency, int x, int y) {
    // Without a tRNS chunk no entry counts as transparent. The index read works for 1, 4 and 8
    // bits per pixel, so callers come here with palette pictures.
    const unsigned index = TPngDib::PixelBits(header.Image.Row(y), x, header.Image.BitsPerPixel());
    return transparency && transparency->AlphaValues[index] == 0;
}

// Calls put with a reference to the target pixel and the picture's x and y for it. A target of
// zero width or height runs no inner step, so SourceIndex does not divide by zero.
template <class PutPixel>
void ForEachTargetPixel(const TChunkIHDR& header, const TPixelTarget& target, PutPixel put) {
    for (int r = 0; r < target.Height; ++r) {
        const int y = SourceIndex(r, target.Height, header.Height);
        std::uint32_t* out = target.Row(r);
        for (int c = 0; c < target.Width; ++c) put(out[c], SourceIndex(c, target.Width, header.Width), y);
    }
}

}  // namespace

void StretchPictureOnto(const TPngPicture& picture, const TPixelTarget& target) {
    if (picture.Empty()) return;
    const TChunkIHDR& header = picture.HeaderChunk();
    ForEachTargetPixel(header, target, [&](std::uint32_t& t, int x, int y) { t = WithColor(t, ShownColor(header, x, y)); });
}

void DrawColorKeyedOnto(const TPngPicture& picture, const TPixelTarget& target) {
    if (picture.Empty()) return;
    const TChunkIHDR& header = picture.HeaderChunk();
    // TPngColor has red in the low byte while ShownColor has blue there, so the key is turned
    // round once before the loop: pure red is 0x0000FF as a TPngColor and 0xFF0000 as shown.
    const TPngColor keyColor = picture.TransparentColorValue();
    const std::uint32_t shownKey =
        (std::uint32_t(RedOf(keyColor)) << 16) | (std::uint32_t(GreenOf(keyColor)) << 8) | BlueOf(keyColor);
    const bool palette = header.ColorType == ctPalette;
    const TChunktRNS* transparency = picture.ChunkList.FindChunkOfClass<TChunktRNS>();
    ForEachTargetPixel(header, target, [&](std::uint32_t& t, int x, int y) {
        std::uint32_t shown = ShownColor(header, x, y);
        // The mask comes first because different samples can show the same colour, after gamma or
        // when 16-bit samples are shown by their high bytes. Comparing shown colours is the last
        // resort, for grey or RGB without a mask.
        const bool keyed = header.HasColorKeyMask() ? header.ColorKeyRow(y)[x] != 0
                           : palette                ? TransparentEntryAt(header, transparency, x, y)
                                                    : shown == shownKey;
        if (!keyed) t = WithColor(t, shown);
    });
}

// Here x and y are picture coordinates, not target ones. A grey or RGB picture without a mask
// answers false, even where DrawColorKeyedOnto would match the key by its shown colour.
bool IsKeyedPixel(const TPngPicture& picture, int x, int y) {
    const TChunkIHDR& header = picture.HeaderChunk();
    if (header.HasColorKeyMask()) return header.ColorKeyRow(y)[x] != 0;
    if (header.ColorType != ctPalette) return false;
    return TransparentEntryAt(header, picture.ChunkList.FindChunkOfClass<TChunktRNS>(), x, y);
}

void BlendPictureOnto(const TPngPicture& picture, const TPixelTarget& target) {
    const TChunkIHDR& header = picture.HeaderChunk();
    if (target.Width <= 0 || target.Height <= 0) return;
    if (header.HasAlpha() || header.Image.BitsPerPixel() == 24) {
        // Grey with alpha shows through its grey palette, gamma included, like grey without.
        const bool hasAlpha = header.HasAlpha();
        ForEachTargetPixel(header, target, [&](std::uint32_t& t, int x, int y) {
            // A 24-bit picture without an alpha plane counts as opaque throughout. The shortcuts
            // at 0 and 255 give what Blend would, without the arithmetic.
            unsigned a = hasAlpha ? header.AlphaRow(y)[x] : 255;
            if (a == 0) return;
            std::uint32_t s = ShownColor(header, x, y);
            t = a == 255 ? WithColor(t, s) : Blend(s, a, t);
        });
    } else {
        const int bits = header.Image.BitsPerPixel();
        auto* transparency = picture.ChunkList.FindChunkOfClass<TChunktRNS>();
        auto* palette = picture.ChunkList.FindChunkOfClass<TChunkPLTE>();
        ForEachTargetPixel(header, target, [&](std::uint32_t& t, int x, int y) {
            unsigned i = TPngDib::PixelBits(header.Image.Row(y), x, bits);
            if (!palette) throw EPngError(PngNoSuchPaletteEntryText);
            // The alpha belongs to the palette index, so two entries of the same colour can blend
            // differently. Without tRNS the alpha is 255 and Blend copies the entry's colour.
            unsigned a = transparency ? transparency->AlphaValues[i] : 255;
            t = Blend(palette->EntryColor(int(i)), a, t);
        });
    }
}

void DrawThroughPixels(platform::HDC dc, TRect rect, const std::function<void(const TPixelTarget&)>& paint) {
    if (rect.Left > rect.Right) std::swap(rect.Left, rect.Right);
    if (rect.Top > rect.Bottom) std::swap(rect.Top, rect.Bottom);
    const int w = rect.Width(), h = rect.Height();
    if (w == 0 || h == 0) return;
    platform::BITMAPINFO info{};
    info.bmiHeader.biWidth = w;
    // A negative height makes the section top-down, so its first row in memory is the top one, as
    // TPixelTarget::Row expects. At 32 bits per pixel rows need no padding, which is why the
    // stride passed to paint equals the width.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = platform::BI_RGB;
    void* bits = nullptr;
    platform::HDC memory = platform::CreateCompatibleDC(dc);
    platform::HBITMAP section =
        memory ? platform::CreateDIBSection(memory, &info, platform::DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    // The Release guard does not exist yet at this point, so whichever of the two objects was made
    // is freed by hand before the exception.
    if (!section || !bits) {
        if (section) platform::DeleteObject(section);
        if (memory) platform::DeleteDC(memory);
        throw EPNGOutMemory();
    }
    platform::HGDIOBJ previous = platform::SelectObject(memory, section);
    // Cleans up when paint throws as well; the copy back is then skipped and the device context
    // keeps its old pixels. The order matters: GDI does not delete a bitmap that is still
    // selected, so the previous one goes back in first.
    struct Release {
        platform::HDC memory;
        platform::HBITMAP section;
        platform::HGDIOBJ previous;
        ~Release() {
            platform::SelectObject(memory, previous);
            platform::DeleteObject(section);
            platform::DeleteDC(memory);
        }
    } release{memory, section, previous};
    // The present pixels have to come in before paint runs, because blending reads them and keyed
    // drawing leaves some of them as they are.
    platform::BitBlt(memory, 0, 0, w, h, dc, rect.Left, rect.Top, platform::SRCCOPY);
    paint({static_cast<std::uint32_t*>(bits), w, h, std::size_t(w)});
    platform::BitBlt(dc, rect.Left, rect.Top, w, h, memory, 0, 0, platform::SRCCOPY);
}
