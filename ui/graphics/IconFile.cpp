/*
 * Builds in memory the bytes of an ICO file with one 32-bit picture, and can load a TIcon from
 * them. SinglePictureIconFile appends every field in file order, so the order of its calls is the
 * file's layout: directory, entry, info header, colours, mask. SinglePictureIcon passes those
 * bytes through a memory stream to TIcon::LoadFromStream, so a picture made in memory takes the
 * same way in as an icon file.
 */
#include "ui/graphics/IconFile.h"

#include "ui/core/MemoryStream.h"

#include <cstddef>

namespace {

constexpr std::uint32_t kDirectorySize = 6, kEntrySize = 16, kInfoHeaderSize = 40, kBitsPerPixel = 32;
constexpr int kLargestSideInAByte = 256;  // an entry says 0 for it
constexpr int kInfoHeaderZeroFields = 6;  // compression, image size, resolutions, colour counts

// Low byte first: 40 in four bytes becomes 28 00 00 00 in hex. Bits beyond `count` bytes are
// dropped.
void AppendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t EntrySide(int side) { return side >= kLargestSideInAByte ? 0 : static_cast<std::uint32_t>(side); }

}  // namespace

std::vector<std::uint8_t> SinglePictureIconFile(int width, int height, const std::vector<std::uint32_t>& pixels,
                                                const std::vector<bool>& transparent) {
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // Mask rows hold one bit per pixel, padded to whole 32-bit units: 16 pixels take 4 bytes, 48
    // take 8.
    const std::size_t maskStride = (w + 31) / 32 * 4;
    // For 16 x 16 that is 40 + 1024 + 64 = 1128 bytes.
    const auto imageBytes = static_cast<std::uint32_t>(kInfoHeaderSize + 4 * w * h + maskStride * h);
    std::vector<std::uint8_t> b;
    AppendLittleEndian(b, 0, 2), AppendLittleEndian(b, 1, 2), AppendLittleEndian(b, 1, 2);
    AppendLittleEndian(b, EntrySide(width), 1), AppendLittleEndian(b, EntrySide(height), 1);
    AppendLittleEndian(b, 0, 1), AppendLittleEndian(b, 0, 1), AppendLittleEndian(b, 1, 2), AppendLittleEndian(b, kBitsPerPixel, 2);
    AppendLittleEndian(b, imageBytes, 4), AppendLittleEndian(b, kDirectorySize + kEntrySize, 4);
    AppendLittleEndian(b, kInfoHeaderSize, 4), AppendLittleEndian(b, static_cast<std::uint32_t>(width), 4);
    // The header's height counts colour rows and mask rows together: 32 for a 16-row icon.
    AppendLittleEndian(b, static_cast<std::uint32_t>(2 * height), 4);
    AppendLittleEndian(b, 1, 2), AppendLittleEndian(b, kBitsPerPixel, 2);
    for (int i = 0; i < kInfoHeaderZeroFields; ++i) AppendLittleEndian(b, 0, 4);
    // Both the colours and the mask go from the bottom row up.
    for (std::size_t y = h; y-- > 0;)
        for (std::size_t x = 0; x < w; ++x) AppendLittleEndian(b, pixels[y * w + x], 4);
    for (std::size_t y = h; y-- > 0;) {
        const std::size_t row = b.size();
        // The new bytes are zero, so opaque pixels and the row padding need no writing.
        b.resize(row + maskStride, 0);
        for (std::size_t x = 0; x < w; ++x)
            if (transparent[y * w + x]) b[row + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return b;
}

std::unique_ptr<TIcon> SinglePictureIcon(int width, int height, const std::vector<std::uint32_t>& pixels,
                                         const std::vector<bool>& transparent) {
    const std::vector<std::uint8_t> file = SinglePictureIconFile(width, height, pixels, transparent);
    TMemoryStream stream;
    stream.WriteBuffer(file.data(), static_cast<std::int64_t>(file.size()));
    // Back to the start, so that the loader meets the directory first.
    stream.SetPosition(0);
    auto icon = std::make_unique<TIcon>();
    icon->LoadFromStream(stream);
    return icon;
}
