#include "skin/core/png/PngIcons.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Icon.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kTransparentWhite = 0x00FFFFFFu;
constexpr std::uint32_t kIconAlphaBits = 0xFF000000u;
constexpr std::uint32_t kIconColorBits = 0x00FFFFFFu;
constexpr int kPngIconDirSize = 6, kIconEntrySize = 16, kPngIconInfoHeaderSize = 40, kIconBits = 32;
constexpr int kMaxEntrySide = 256;

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The icon of 32-bit colours and a mask (true: transparent). Where the
// colours carry alpha, masked pixels get alpha 0 too, as the icon then
// goes by the alpha.
std::unique_ptr<TIcon> MakeIcon(TBitmap& colors, const std::vector<bool>& transparent) {
    int w = colors.Width(), h = colors.Height();
    int maskStride = ((w + 31) / 32) * 4;
    bool hasAlpha = false;
    for (int y = 0; y < h && !hasAlpha; ++y)
        for (int x = 0; x < w && !hasAlpha; ++x) hasAlpha = (PixelRow(colors, y)[x] & kIconAlphaBits) != 0;
    std::uint32_t imageBytes = std::uint32_t(kPngIconInfoHeaderSize + 4 * w * h + maskStride * h);
    std::vector<std::uint8_t> ico;
    PutLE(ico, 0, 2), PutLE(ico, 1, 2), PutLE(ico, 1, 2);
    PutLE(ico, w >= kMaxEntrySide ? 0 : std::uint32_t(w), 1), PutLE(ico, h >= kMaxEntrySide ? 0 : std::uint32_t(h), 1);
    PutLE(ico, 0, 1), PutLE(ico, 0, 1), PutLE(ico, 1, 2), PutLE(ico, kIconBits, 2);
    PutLE(ico, imageBytes, 4), PutLE(ico, kPngIconDirSize + kIconEntrySize, 4);
    PutLE(ico, kPngIconInfoHeaderSize, 4), PutLE(ico, std::uint32_t(w), 4), PutLE(ico, std::uint32_t(2 * h), 4);
    PutLE(ico, 1, 2), PutLE(ico, kIconBits, 2), PutLE(ico, 0, 4), PutLE(ico, 0, 4);
    PutLE(ico, 0, 4), PutLE(ico, 0, 4), PutLE(ico, 0, 4), PutLE(ico, 0, 4);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = PixelRow(colors, y)[x];
            if (hasAlpha && transparent[std::size_t(y * w + x)]) p &= kIconColorBits;
            PutLE(ico, p, 4);
        }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(maskStride), 0);
        for (int x = 0; x < w; ++x)
            if (transparent[std::size_t(y * w + x)]) row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        ico.insert(ico.end(), row.begin(), row.end());
    }
    TMemoryStream stream;
    stream.WriteBuffer(ico.data(), std::int64_t(ico.size()));
    stream.SetPosition(0);
    auto icon = std::make_unique<TIcon>();
    icon->LoadFromStream(stream);
    return icon;
}

}  // namespace

std::unique_ptr<TIcon> BitmapToIcon(const TBitmap& bitmap) {
    if (bitmap.Empty()) return nullptr;
    auto copy = CopyAs32Bit(bitmap);
    TBitmap& colors = *copy;
    std::uint32_t key = PixelRow(colors, 0)[0];
    std::vector<bool> transparent;
    for (int y = 0; y < colors.Height(); ++y)
        for (int x = 0; x < colors.Width(); ++x) transparent.push_back(PixelRow(colors, y)[x] == key);
    return MakeIcon(colors, transparent);
}

std::unique_ptr<TIcon> GraphicToIcon(const TBitmap& graphic) {
    if (graphic.Empty()) return nullptr;
    bool wide = graphic.PixelFormat() == TPixelFormat::pf32bit;
    auto copy = CopyAs32Bit(graphic);
    TBitmap& colors = *copy;
    std::vector<bool> transparent;
    for (int y = 0; y < colors.Height(); ++y) {
        std::uint32_t* row = PixelRow(colors, y);
        for (int x = 0; x < colors.Width(); ++x) {
            // A bitmap without alpha has none to go by: its key colour is the transparent part.
            if (!wide) row[x] = IsColorKeyPixel(row[x]) ? (row[x] & kIconColorBits) : (row[x] | kIconAlphaBits);
            transparent.push_back((row[x] & kIconAlphaBits) == 0);
        }
    }
    return MakeIcon(colors, transparent);
}

void ZeroTransparentWhite(TBitmap& bitmap) {
    if (!IsBitmap32(&bitmap)) return;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint32_t* row = PixelRow(bitmap, y);
        for (int x = 0; x < bitmap.Width(); ++x)
            if (row[x] == kTransparentWhite) row[x] = 0;
    }
}
