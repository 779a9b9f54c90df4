// The size a JPEG file's frame header gives, found by walking its marker
// segments up to the first start-of-frame: nothing is decoded and only the
// headers are read, so a reader can refuse a picture too big for it before
// it costs any memory.
#include "ui/graphics/JpegImage.h"

#include "ui/core/BigEndian.h"
#include "ui/core/Stream.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::uint8_t kJpegMarkerLead = 0xFF;
constexpr std::uint8_t kJpegStartOfImage = 0xD8;
constexpr std::uint8_t kJpegEndOfImage = 0xD9;
constexpr std::uint8_t kJpegStartOfScan = 0xDA;
constexpr std::uint8_t kJpegFirstFrame = 0xC0;
constexpr std::uint8_t kJpegLastFrame = 0xCF;
// In the frame markers' range but no frame: Huffman tables, a reserved
// extension and arithmetic coding conditions.
constexpr std::uint8_t kJpegHuffmanTables = 0xC4;
constexpr std::uint8_t kJpegExtension = 0xC8;
constexpr std::uint8_t kJpegArithmeticTables = 0xCC;
// Markers that stand alone, with no length after them.
constexpr std::uint8_t kJpegTemporary = 0x01;
constexpr std::uint8_t kJpegFirstRestart = 0xD0;
constexpr std::uint8_t kJpegLastRestart = 0xD7;
// Precision, then the height and the width, big-endian.
constexpr int kJpegFrameSizeBytes = 5;

bool ReadJpegBytes(TStream& stream, std::uint8_t* bytes, std::int64_t count) {
    return stream.Read(bytes, count) == count;
}

bool IsJpegFrameMarker(std::uint8_t marker) {
    return marker >= kJpegFirstFrame && marker <= kJpegLastFrame && marker != kJpegHuffmanTables &&
           marker != kJpegExtension && marker != kJpegArithmeticTables;
}

bool StandsAlone(std::uint8_t marker) {
    return marker == kJpegTemporary || (marker >= kJpegFirstRestart && marker <= kJpegLastRestart);
}

// The marker after a segment: 0xFF, any fill bytes of 0xFF, then the code.
bool NextJpegMarker(TStream& stream, std::uint8_t& marker) {
    std::uint8_t byte = 0;
    if (!ReadJpegBytes(stream, &byte, 1) || byte != kJpegMarkerLead) return false;
    do {
        if (!ReadJpegBytes(stream, &byte, 1)) return false;
    } while (byte == kJpegMarkerLead);
    marker = byte;
    return true;
}

std::optional<TJPEGImage::TJpegSize> FrameSize(TStream& stream) {
    std::array<std::uint8_t, 2> start{};
    if (!ReadJpegBytes(stream, start.data(), 2) || start[0] != kJpegMarkerLead || start[1] != kJpegStartOfImage)
        return std::nullopt;
    for (;;) {
        std::uint8_t marker = 0;
        if (!NextJpegMarker(stream, marker)) return std::nullopt;
        if (StandsAlone(marker)) continue;
        if (marker == kJpegStartOfScan || marker == kJpegEndOfImage || marker == kJpegStartOfImage)
            return std::nullopt;
        std::array<std::uint8_t, 2> length{};
        if (!ReadJpegBytes(stream, length.data(), 2)) return std::nullopt;
        const int bodyBytes = ReadBigEndian16(length.data()) - 2;
        if (bodyBytes < 0) return std::nullopt;
        if (IsJpegFrameMarker(marker)) {
            std::array<std::uint8_t, kJpegFrameSizeBytes> frame{};
            if (bodyBytes < kJpegFrameSizeBytes || !ReadJpegBytes(stream, frame.data(), kJpegFrameSizeBytes))
                return std::nullopt;
            return TJPEGImage::TJpegSize{ReadBigEndian16(&frame[3]), ReadBigEndian16(&frame[1])};
        }
        if (stream.Seek(bodyBytes, TSeekOrigin::soCurrent) > stream.Size()) return std::nullopt;
    }
}

}  // namespace

std::optional<TJPEGImage::TJpegSize> TJPEGImage::HeaderSize(TStream& stream) {
    const std::int64_t start = stream.Position();
    std::optional<TJpegSize> size = FrameSize(stream);
    stream.SetPosition(start);
    return size;
}
