/*
 * Keeps an icon as one 32-bit bitmap with premultiplied alpha, the form that drawing needs.
 * Loading picks one picture out of an icon file and converts it into that bitmap; saving and
 * making a system icon turn the pixels back into straight colours. The system icon is built on the
 * first call of Handle() and cached, so whatever replaces the bitmap has to call FreeHandle()
 * first.
 */
#include "ui/graphics/Icon.h"

#include "ui/graphics/IconFile.h"

#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Stream.h"

#include "platform/gdi/AlphaBlending.h"
#include "platform/window/Icons.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void IconNotValid() { throw EInvalidGraphic("Значок повреждён или это не значок"); }

// Reads a little-endian number, lowest byte first: 28 00 gives 0x0028, or 40. Reading past the end
// raises EInvalidGraphic, which is how truncated files are caught.
std::uint32_t Get(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    if (at + static_cast<std::size_t>(bytes) > b.size()) IconNotValid();
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

// Bytes in a row, padded to a multiple of four: 33 pixels of 1 bit give (33 + 31) / 32 = 2 units,
// so 8 bytes.
int IconStride(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// 0xAARRGGBB with straight colours to the premultiplied form pictures keep.
std::uint32_t Premultiplied(std::uint32_t p) {
    const std::uint32_t alpha = p >> 24;
    // Adding 127 rounds to nearest: 0x80FF0000 has alpha 128, its red becomes (255 * 128 + 127) /
    // 255 = 128, and the result is 0x80800000.
    auto scale = [&](int shift) { return ((((p >> shift) & 0xFF) * alpha + 127) / 255) << shift; };
    return alpha << 24 | scale(16) | scale(8) | scale(0);
}

std::uint32_t Straight(std::uint32_t p) {
    const std::uint32_t alpha = p >> 24;
    auto unscale = [&](int shift) {
        // Alpha 0 has no colour to recover and would divide by zero, so it gives 0. The cap covers
        // channels larger than their alpha.
        return alpha ? std::min((((p >> shift) & 0xFF) * 255 + alpha / 2) / alpha, 255u) << shift : 0u;
    };
    return alpha << 24 | unscale(16) | unscale(8) | unscale(0);
}

}  // namespace

const TClassInfo& TIcon::StaticClass() {
    static const TClassInfo info = TPublished<TIcon>("TIcon", TGraphic::StaticClass()).Build();
    return info;
}

// The other methods read the rows as 32-bit values, so the format is fixed from the start.
TIcon::TIcon() { image_.SetPixelFormat(TPixelFormat::pf32bit); }

TIcon::~TIcon() { FreeHandle(); }

void TIcon::FreeHandle() {
    if (handle_) platform::DestroyIcon(handle_);
    handle_ = nullptr;
}

platform::HICON TIcon::Handle() {
    // An empty icon makes no system object and returns null.
    if (handle_ || Empty()) return handle_;
    platform::IconImage picture{Width(), Height(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()));
    for (int y = 0; y < Height(); ++y) {
        const auto* row = static_cast<const std::uint32_t*>(image_.ScanLine(y));
        for (int x = 0; x < Width(); ++x) picture.pixels.push_back(Straight(row[x]));
    }
    handle_ = platform::CreateIconFromImage(picture);
    return handle_;
}

void TIcon::SetHandle(platform::HICON icon) {
    if (icon == handle_) return;
    const platform::IconImage picture = platform::IconImageOf(icon);
    TBitmap image(std::max(picture.width, 0), std::max(picture.height, 0), TPixelFormat::pf32bit);
    for (int y = 0; y < picture.height; ++y) {
        auto* out = static_cast<std::uint32_t*>(image.ScanLine(y));
        for (int x = 0; x < picture.width; ++x)
            out[x] = Premultiplied(picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                                  static_cast<std::size_t>(x)]);
    }
    FreeHandle();
    image_.Assign(&image);
    // The icon now belongs to this object, and FreeHandle() will destroy it; the caller must not.
    // If it is no valid icon, Handle() makes one from the copied pixels when asked.
    handle_ = platform::IsIcon(icon) ? icon : nullptr;
    Changed();
}

void TIcon::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }
void TIcon::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }

void TIcon::LoadFromStream(TStream& stream) {
    std::int64_t size = stream.Size() - stream.Position();
    // The icon takes the whole rest of the stream, at least the 6-byte header and at most 64 MiB.
    if (size < 6 || size > (64 << 20)) IconNotValid();
    std::vector<unsigned char> b(static_cast<std::size_t>(size));
    stream.ReadBuffer(b.data(), size);
    if (Get(b, 0, 2) != 0 || (Get(b, 2, 2) != 1 && Get(b, 2, 2) != 2)) IconNotValid();
    std::uint32_t count = Get(b, 4, 2);
    if (count == 0) IconNotValid();
    // The largest picture, the deepest among equals.
    std::size_t best = 0;
    std::uint64_t bestScore = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::size_t e = 6 + 16 * static_cast<std::size_t>(i);
        // The size bytes cannot hold 256, so 0 stands for it.
        std::uint64_t w = Get(b, e, 1) ? Get(b, e, 1) : 256, h = Get(b, e + 1, 1) ? Get(b, e + 1, 1) : 256;
        // The area sits above the depth: 48x48 at 8 bits scores 2304 * 256 + 8 = 589832 and beats
        // 32x32 at 32 bits with 262176.
        std::uint64_t score = (w * h << 8) | Get(b, e + 6, 2);
        if (score > bestScore) bestScore = score, best = e;
    }
    std::size_t at = Get(b, best + 12, 4);
    if (at + 8 <= b.size() && std::memcmp(&b[at], "\x89PNG", 4) == 0) IconNotValid();
    if (Get(b, at, 4) < 40) IconNotValid();
    int width = static_cast<std::int32_t>(Get(b, at + 4, 4));
    int height = static_cast<std::int32_t>(Get(b, at + 8, 4)) / 2;  // the AND mask doubles it
    int bits = static_cast<int>(Get(b, at + 14, 2));
    if (Get(b, at + 16, 4) != 0 || width <= 0 || height <= 0 || width > 1024 || height > 1024) IconNotValid();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) IconNotValid();
    std::size_t colors = at + Get(b, at, 4);
    // A count of 0 means the full palette, 16 colours for 4 bits. Above 8 bits no palette is read.
    std::size_t colorCount = bits <= 8 ? (Get(b, at + 32, 4) ? Get(b, at + 32, 4) : 1u << bits) : 0;
    if (colorCount > 256) IconNotValid();
    std::size_t xorRows = colors + 4 * colorCount;
    std::size_t andRows = xorRows + static_cast<std::size_t>(IconStride(width, bits)) * static_cast<std::size_t>(height);
    // The unchecked reads of `b` below, for palette indexes and mask bits, rely on this test.
    if (andRows + static_cast<std::size_t>(IconStride(width, 1)) * static_cast<std::size_t>(height) > b.size()) IconNotValid();

    auto colorAt = [&](int x, int y) -> std::uint32_t {  // 0x00RRGGBB; y counts from the bottom
        std::size_t row = xorRows + static_cast<std::size_t>(y) * static_cast<std::size_t>(IconStride(width, bits));
        if (bits == 32) return Get(b, row + 4 * static_cast<std::size_t>(x), 4);
        if (bits == 24) return Get(b, row + 3 * static_cast<std::size_t>(x), 3);
        int perByte = 8 / bits;
        std::uint32_t byte = b[row + static_cast<std::size_t>(x / perByte)];
        // The leftmost pixel has the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
        std::uint32_t index = (byte >> (8 - bits * (x % perByte + 1))) & ((1u << bits) - 1);
        if (index >= colorCount) IconNotValid();
        return Get(b, colors + 4 * index, 4) & 0xFFFFFF;
    };
    // A 32-bit picture whose alpha is zero throughout would vanish, so it takes its transparency
    // from the mask, as the lower depths do.
    bool hasAlpha = false;
    if (bits == 32)
        for (int y = 0; y < height && !hasAlpha; ++y)
            for (int x = 0; x < width && !hasAlpha; ++x) hasAlpha = (colorAt(x, y) >> 24) != 0;

    TBitmap image(width, height, TPixelFormat::pf32bit);
    for (int y = 0; y < height; ++y) {
        // The file stores its rows from the bottom up, so row 0 goes to the last scan line.
        auto* out = static_cast<std::uint32_t*>(image.ScanLine(height - 1 - y));
        std::size_t maskRow = andRows + static_cast<std::size_t>(y) * static_cast<std::size_t>(IconStride(width, 1));
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = colorAt(x, y);
            // A set mask bit means transparent; bit 7 is the leftmost pixel of its byte.
            std::uint32_t alpha = hasAlpha ? c >> 24 : ((b[maskRow + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1) ? 0 : 255;
            out[x] = Premultiplied(alpha << 24 | (c & 0xFFFFFF));
        }
    }
    // Reached only once everything has been read, so a damaged file leaves the previous picture in
    // place.
    FreeHandle();
    image_.Assign(&image);
    Changed();
}

void TIcon::SaveToStream(TStream& stream) {
    const int w = Width(), h = Height();
    std::vector<std::uint32_t> pixels;
    std::vector<bool> transparent;
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    transparent.reserve(pixels.capacity());
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(image_.ScanLine(y));
        for (int x = 0; x < w; ++x) {
            pixels.push_back(Straight(row[x]));
            // Recorded separately because Straight() turns such pixels into plain 0; partly
            // transparent pixels do not count.
            transparent.push_back(row[x] >> 24 == 0);
        }
    }
    const std::vector<std::uint8_t> file = SinglePictureIconFile(w, h, pixels, transparent);
    stream.WriteBuffer(file.data(), static_cast<std::int64_t>(file.size()));
}

void TIcon::Assign(const TPersistent* source) {
    auto* icon = dynamic_cast<const TIcon*>(source);
    if (!icon) {
        TGraphic::Assign(source);
        return;
    }
    // Only the picture is copied. Sharing the system icon would have both objects destroy it, so
    // this one makes its own when needed.
    FreeHandle();
    image_.Assign(&icon->image_);
    Changed();
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
    platform::BLENDFUNCTION blend;
    // Per-pixel alpha expects premultiplied colours, which is why the bitmap is kept that way.
    blend.AlphaFormat = platform::AC_SRC_ALPHA;
    platform::AlphaBlend(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), image_.Canvas()->Handle(),
                         0, 0, Width(), Height(), blend);
}
