#pragma once
// JPEG compression and decompression of 24-bit pixels over libjpeg, with its
// failures as a message instead of a jump out of the library.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace jpegcodec {

// Rows from the top, three bytes a pixel in red, green, blue order.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Pictures with more pixels are refused before any memory is taken for them.
inline constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 26;

// Baseline, 4:2:0, at `quality` (1-100). False with the library's reason in
// `error` when it fails.
bool Compress(const RgbImage& image, int quality, std::vector<std::uint8_t>& out, std::string& error);
// Where decoded rows go, one at a time, so the pixels are held only where
// the reader wants them. Start learns the size once the header is read,
// before any row; Row(y) gives room for row y from the top, width × 3 bytes
// in red, green, blue order, and Decoded(y) follows once the row is there.
// An exception from any of them ends the decoding and goes on to the caller.
class RgbRowSink {
public:
    virtual void Start(int width, int height) = 0;
    virtual std::uint8_t* Row(int y) = 0;
    virtual void Decoded(int /*y*/) {}

protected:
    ~RgbRowSink() = default;
};

// Any colour space the library converts to RGB. A damaged or cut-off file is
// a failure too: the library's warnings about its data count as errors.
// False with what is wrong with the file, in Russian, in `error`.
bool Decompress(const std::uint8_t* data, std::size_t size, RgbRowSink& into, std::string& error);
// The same into one buffer of rows.
bool Decompress(const std::uint8_t* data, std::size_t size, RgbImage& out, std::string& error);

}  // namespace jpegcodec
