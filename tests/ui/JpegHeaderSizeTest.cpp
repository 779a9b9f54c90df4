// A JPEG's size read from its frame header alone: what a reader checks
// before it decodes a picture whose few bytes may promise gigabytes.
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/JpegImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Builds a real file through the encoder. The bytes are copied out with their length, since the
// stream ends with this function and the data may contain zero bytes.
std::string SavedJpeg(int width, int height) {
    TBitmap bitmap(width, height, TPixelFormat::pf24bit);
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    TMemoryStream stream;
    jpeg.SaveToStream(stream);
    return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

// The saved file with its frame header claiming another size.
std::string WithClaimedSize(std::string file, int width, int height) {
    // FF C0 marks a baseline frame header. After the marker come two bytes of length and one of
    // sample precision, so height starts at offset 5 and width at 7, high byte first: 8000 is
    // 0x1F40, stored as 1F 40. The picture data stays that of the small picture.
    const std::size_t frame = file.find("\xFF\xC0");
    EXPECT_NE(frame, std::string::npos);
    file[frame + 5] = char(height >> 8);
    file[frame + 6] = char(height & 0xFF);
    file[frame + 7] = char(width >> 8);
    file[frame + 8] = char(width & 0xFF);
    return file;
}

// Puts the file behind a prefix and the stream at its end, so a reader that counted from the start
// of the stream would fail. The kept position is checked for refused files too.
std::optional<TJPEGImage::TJpegSize> SizeAfter(const std::string& prefix, const std::string& file) {
    TMemoryStream stream;
    const std::string bytes = prefix + file;
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(std::int64_t(prefix.size()));
    std::optional<TJPEGImage::TJpegSize> size = TJPEGImage::HeaderSize(stream);
    EXPECT_EQ(stream.Position(), std::int64_t(prefix.size())) << "the position is kept";
    return size;
}

}  // namespace

TEST(JpegHeaderSize, TheFrameHeadersSizeIsReadWithoutDecoding) {
    const std::string saved = SavedJpeg(37, 21);
    const std::size_t frame = saved.find("\xFF\xC0");
    // A comment and fill bytes before the frame, as other writers leave them.
    std::string commented = saved;
    // Goes in after the two bytes of the start-of-image marker. The length 5 counts its own two
    // bytes and "hi!", and the last FF is fill before the next marker. The size 8 is given because
    // the text contains a zero byte, at which a plain literal would end.
    commented.insert(2, std::string("\xFF\xFE\x00\x05hi!\xFF", 8));
    // A row without a size expects no answer at all. Cutting at frame + 6 leaves the first height
    // byte and loses the rest; the handmade starts put a bad segment before a frame that is itself
    // whole, so a reader that merely searched for FF C0 would wrongly accept them.
    const struct {
        const char* what;
        std::string prefix, file;
        std::optional<std::pair<int, int>> size;
    } cases[] = {
        {"a saved picture", "", saved, std::pair{37, 21}},
        {"from the stream's position", "head", saved, std::pair{37, 21}},
        {"a claim far beyond its bytes", "", WithClaimedSize(saved, 8000, 8000), std::pair{8000, 8000}},
        {"the largest claim", "", WithClaimedSize(saved, 65535, 65535), std::pair{65535, 65535}},
        {"a comment and fill bytes first", "", commented, std::pair{37, 21}},
        {"cut inside the frame header", "", saved.substr(0, frame + 6), std::nullopt},
        {"cut before the frame", "", saved.substr(0, frame), std::nullopt},
        {"no start of image", "", saved.substr(2), std::nullopt},
        {"a PNG", "", "\x89PNG\r\n\x1A\n", std::nullopt},
        {"empty", "", "", std::nullopt},
        {"a scan before any frame", "", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6) + saved.substr(2), std::nullopt},
        {"a length shorter than its own field", "", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6) + saved.substr(2),
         std::nullopt},
        {"a segment running past the end", "", std::string("\xFF\xD8\xFF\xE0\xFF\xF0", 6) + saved.substr(2),
         std::nullopt},
        {"garbage between segments", "", std::string("\xFF\xD8\x00", 3) + saved.substr(2), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<TJPEGImage::TJpegSize> size = SizeAfter(c.prefix, c.file);
        // Ends the test on a mismatch, so past the next line both sides are known to hold a size.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (!size) continue;
        EXPECT_EQ(size->Width, c.size->first);
        EXPECT_EQ(size->Height, c.size->second);
    }
}
