/*
 * Decodes PNG image data row by row into the picture's DIB, alpha plane, low-byte plane and
 * colour-key mask. Compressed bytes go from the stream through an input block into zlib, whose
 * output collects in a larger block from which rows are handed out one at a time. Each row is
 * unfiltered in place against the one above, then converted, so the raw samples stay available as
 * the next row's reference. The stream position, the chunk's end and its running CRC move
 * together, so every byte read from a chunk is added to the CRC once. Decode runs once per
 * decoder, starting where the constructor found the stream.
 */
#include "png/image/PngImageDecoder.h"

#include "png/PngPicture.h"
#include "png/chunks/PngHeaderChunk.h"
#include "png/chunks/PngTransparencyChunk.h"
#include "png/codec/PngCrc.h"
#include "png/codec/PngExceptions.h"
#include "png/codec/PngStreamRead.h"
#include "png/image/PngRgbOrder.h"
#include "png/image/PngRowFilters.h"
#include "png/image/PngRowLayout.h"
#include "ui/core/BigEndian.h"
#include "ui/core/Stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The common rows, 8-bit samples one after another, in a loop of their own:
// the general one reads the sample size and the 16-bit and alpha choices
// again for every pixel.
template <int PixelBytes, bool WithGamma>
void ConvertEightBitRgbRow(const std::uint8_t* s, const std::array<std::uint8_t, 256>& gamma, std::uint8_t* dib,
                           std::uint8_t* alphaRow, int firstX, int width) {
    // WithGamma is a template argument, so the choice is settled at compile time and not tested
    // for each sample.
    const auto level = [&gamma](std::uint8_t sample) { return WithGamma ? gamma[sample] : sample; };
    for (int x = firstX; x < width; ++x, s += PixelBytes) {
        std::uint8_t* px = dib + 3 * x;
        px[0] = level(s[2]);
        px[1] = level(s[1]);
        px[2] = level(s[0]);
        if constexpr (PixelBytes == 4) alphaRow[x] = s[3];
    }
}

template <int PixelBytes>
void ConvertEightBitRgbRow(const std::uint8_t* s, const std::array<std::uint8_t, 256>& gamma, std::uint8_t* dib,
                           std::uint8_t* alphaRow, int firstX, int width) {
    // A gamma table that changes nothing lets RGB rows go to the plain byte-reversing routine, and
    // RGBA rows skip the table look-up. The source pointer is already at the first pixel while the
    // DIB pointer is at column 0, so just the latter is moved by firstX. The max keeps a negative
    // pixel count from becoming a huge size_t.
    if (!LeavesLevelsAsTheyAre(gamma)) ConvertEightBitRgbRow<PixelBytes, true>(s, gamma, dib, alphaRow, firstX, width);
    else if constexpr (PixelBytes == 3) ReverseRgbPixels(s, dib + 3 * firstX, std::size_t(std::max(width - firstX, 0)));
    else ConvertEightBitRgbRow<PixelBytes, false>(s, gamma, dib, alphaRow, firstX, width);
}

}  // namespace

namespace {

// The most compressed bytes taken from the stream in one read; also the size of the input buffer.
constexpr std::size_t InputBlock = 65535;
// Bytes inflated at once when rows are shorter.
constexpr std::size_t InflatedBlock = std::size_t{256} << 10;

}  // namespace

// Members are initialised in the order of their declaration, and inflated_ needs rowLength_ and
// imageBytesLeft_ ready before it. Its block holds at least one row with its filter-type byte,
// even when that exceeds InflatedBlock. An 8-bit RGB picture of 100 × 50 without interlace has
// rows of 301 bytes, so 15050 bytes are enough for all of it. The CRC starts with the chunk type
// because a PNG chunk's CRC covers type and data, but not the length.
TPngImageDecoder::TPngImageDecoder(TPngPicture& picture, TStream& stream, std::uint32_t length)
    : picture_(picture),
      header_(picture.HeaderChunk()),
      stream_(stream),
      width_(header_.Width),
      height_(header_.Height),
      rowLength_(PngRowLength(header_.ColorType, header_.BitDepth, std::size_t(width_))),
      stride_(PngPixelStride(header_.ColorType, header_.BitDepth)),
      dataEnd_(stream.Position() + std::int64_t(length)),
      crc_(UpdatePngCrc(PngCrcStart, "IDAT", 4)),
      input_(InputBlock),
      imageBytesLeft_(PngImageDataBytes(header_.ColorType, header_.BitDepth, std::size_t(width_), std::size_t(height_),
                                        picture.InterlaceKind == 1)),
      inflated_(std::max(std::min(InflatedBlock, imageBytesLeft_), rowLength_ + 1)),
      zeroRow_(rowLength_),
      aboveKept_(rowLength_) {
    // Each chunk's CRC already covers every compressed byte, so zlib's own
    // sum over the inflated bytes would only check them a second time.
    inflateValidate(&inflater_.Stream(), 0);
}

// The key mask must exist before the first row, since ConvertRow looks for it each time and
// earlier rows would stay unmarked.
void TPngImageDecoder::Decode() {
    if (header_.UsesPalette()) InstallGreyPalette();
    StartColorKeyMask();
    if (picture_.InterlaceKind == 1) DecodeInterlaced();
    else DecodeSequential();

    // The last rows may end before the chunk's data does: the rest still counts for its CRC.
    while (stream_.Position() < dataEnd_) {
        // Bytes zlib was given but did not use are in the CRC already, because they were added
        // when read; this loop takes just what is still in the stream. When the stream ends early
        // the loop stops, and the CRC check then fails for want of its four bytes.
        std::size_t want = std::size_t(std::min<std::int64_t>(InputBlock, dataEnd_ - stream_.Position()));
        std::size_t got = ReadAvailable(stream_, input_.Data(), want);
        crc_ = UpdatePngCrc(crc_, input_.Data(), got);
        if (got < want) break;
    }
    CheckChunkCrc();
}

void TPngImageDecoder::CheckChunkCrc() {
    // Expects the stream right behind the chunk's data. The running CRC is kept without PNG's
    // final inversion, so it is inverted for the comparison. A stream too short for the four bytes
    // raises the same exception as a wrong sum.
    std::uint8_t stored[4];
    if (ReadAvailable(stream_, stored, 4) != 4 || !PngCrcMatches(ReadBigEndian32(stored), ~crc_))
        throw EPngInvalidCRC();
}

// The order follows the file: the old chunk's CRC, then the new chunk's length and type. Coming
// here means that zlib still wants input, so a chunk of another type is an error and not the end
// of the data.
void TPngImageDecoder::StartNextDataChunk() {
    CheckChunkCrc();
    std::uint8_t head[8];
    if (ReadAvailable(stream_, head, 8) != 8) throw EPngUnexpectedEnd();
    if (std::memcmp(head + 4, "IDAT", 4) != 0) throw EPNGMissingMultipleIDAT();
    crc_ = UpdatePngCrc(PngCrcStart, head + 4, 4);
    dataEnd_ = stream_.Position() + std::int64_t(ReadBigEndian32(head));
}

// Input that zlib has not used stays in its stream between calls, so the next call goes on with it
// before reading more.
std::size_t TPngImageDecoder::InflateInto(std::uint8_t* out, std::size_t room) {
    z_stream& z = inflater_.Stream();
    z.next_out = out;
    z.avail_out = uInt(room);
    while (z.avail_out > 0) {
        // Both conditions are needed: moving on while zlib still has input would drop nothing but
        // would start the next chunk's CRC too early for the buffer refill order, and while the
        // stream is inside the chunk there is more of it to read.
        if (z.avail_in == 0 && stream_.Position() >= dataEnd_) StartNextDataChunk();
        if (z.avail_in == 0) {
            std::size_t want = std::size_t(std::min<std::int64_t>(InputBlock, dataEnd_ - stream_.Position()));
            std::size_t got = want ? ReadAvailable(stream_, input_.Data(), want) : 0;
            // The file ends inside a chunk: the caller gets what was inflated so far instead of an
            // exception.
            if (want && got == 0) break;
            crc_ = UpdatePngCrc(crc_, input_.Data(), got);
            z.next_in = input_.Data();
            z.avail_in = uInt(got);
            if (got == 0) continue;  // an empty IDAT chunk: go on to the next one
        }
        int result = inflate(&z, Z_NO_FLUSH);
        // Z_NEED_DICT is a positive code, so the test for negative results would miss it; there is
        // no dictionary to give.
        if (result < 0 || result == Z_NEED_DICT) throw ZlibErrorFor(result);
        if (result == Z_STREAM_END) {
            streamEnded_ = true;
            break;
        }
    }
    return room - z.avail_out;
}

// The row above usually lies in the part about to be overwritten, and the next row's filter still
// needs it, so it is saved before the move. rowBytes counts the filter-type byte, which above_
// leaves out. With 1000 bytes filled and 903 handed out, 97 bytes move to the front and the rest
// of the block is free. The two ranges may overlap, hence memmove.
void TPngImageDecoder::MakeRoomForRows(std::size_t rowBytes) {
    std::uint8_t* block = inflated_.Data();
    if (above_ >= block && above_ < block + inflated_.Size()) {
        std::memcpy(aboveKept_.Data(), above_, rowBytes - 1);
        above_ = aboveKept_.Data();
    }
    std::memmove(block, block + handedOut_, filled_ - handedOut_);
    filled_ -= handedOut_;
    handedOut_ = 0;
}

std::size_t TPngImageDecoder::PullRow(std::size_t count) {
    if (filled_ - handedOut_ < count && !streamEnded_) {
        MakeRoomForRows(count);
        // The limit by imageBytesLeft_ keeps zlib from being asked for more bytes than the
        // picture's rows take up, so surplus data is left uninflated.
        const std::size_t room = std::min(inflated_.Size() - filled_, imageBytesLeft_);
        const std::size_t got = room ? InflateInto(inflated_.Data() + filled_, room) : 0;
        filled_ += got;
        imageBytesLeft_ -= got;
    }
    // Data that runs out with the file gives a short row, or 0, and the callers stop; a zlib
    // stream that ended too soon raises an exception instead.
    const std::size_t got = std::min(count, filled_ - handedOut_);
    // The zlib stream ended while rows still need bytes: nothing more can come.
    if (got < count && streamEnded_) throw ZlibErrorFor(Z_STREAM_END);
    // The pointer goes into the shared block and holds until a later PullRow has to refill it.
    row_ = inflated_.Data() + handedOut_;
    handedOut_ += got;
    return got;
}

// Must run before ConvertRow, which expects real samples. The row stays in place without gamma
// applied, as the next row's filter refers to the file's own bytes.
void TPngImageDecoder::UndoFilter(std::size_t n) {
    UndoRowFilter(row_[0], row_ + 1, above_, n, stride_);
    above_ = row_ + 1;
}

// Grey samples are stored unchanged and get their shown colours from this palette, one entry for
// each value of a DIB pixel: 16 entries at 4 bits.
void TPngImageDecoder::InstallGreyPalette() {
    if (header_.ColorType != ctGrey && header_.ColorType != ctGreyAlpha) return;
    picture_.SetPalette(header_.GreyPalette(1 << header_.BitsPerDibPixel()));
}

void TPngImageDecoder::DecodeSequential() {
    // PNG filters treat the row above the first one as zeros.
    above_ = zeroRow_.Data();
    for (int y = 0; y < height_; ++y) {
        std::size_t got = PullRow(rowLength_ + 1);
        // Rows that have no data at all keep what the image held before.
        if (got == 0) return;
        UndoFilter(rowLength_);
        ConvertRow(row_ + 1, y, 0, 1);
        if (got < rowLength_ + 1) return;
    }
}

void TPngImageDecoder::DecodeInterlaced() {
    for (const TAdam7Pass& pass : Adam7Passes) {
        // Each pass is filtered as a small picture of its own, so its row length is computed anew
        // and the row above starts as zeros again. A pass without columns has no bytes in the
        // data, not even filter types: at width 3 the second pass, which starts at column 4, is
        // skipped.
        std::size_t n = PngRowLength(header_.ColorType, header_.BitDepth, pass.Width(std::size_t(width_)));
        above_ = zeroRow_.Data();
        if (n == 0) continue;
        for (int y = pass.FirstRow; y < height_; y += pass.RowStep) {
            std::size_t got = PullRow(n + 1);
            if (got == 0) break;
            UndoFilter(n);
            ConvertRow(row_ + 1, y, pass.FirstColumn, pass.ColumnStep);
        }
    }
}

// Palette pictures find their key by index, and pictures with an alpha channel have no key, so
// neither gets a mask. The tRNS chunk must have been read already. The mask has one byte per pixel
// and belongs to the header, so drawing and encoding can use it after the decoder is gone.
void TPngImageDecoder::StartColorKeyMask() {
    if (header_.ColorType != ctGrey && header_.ColorType != ctRgb) return;
    auto* transparency = picture_.ChunkList.FindChunkOfClass<TChunktRNS>();
    if (!transparency) return;
    const int channels = header_.ColorType == ctRgb ? 3 : 1;
    for (int c = 0; c < channels; ++c) key_[std::size_t(c)] = transparency->KeySample(c);
    header_.ColorKeyMask = TPngBuffer(std::size_t(width_) * std::size_t(height_));
}

// Compares whole samples, both bytes at depth 16, and steps through the columns exactly as
// ConvertRow does.
void TPngImageDecoder::MarkColorKey(const std::uint8_t* s, int y, int firstX, int stepX) {
    const int d = header_.BitDepth;
    std::uint8_t* mask = header_.ColorKeyRow(y);
    if (header_.ColorType == ctRgb) {
        const int b = d / 8;  // bytes per sample
        auto sample = [b](const std::uint8_t* at) { return b == 2 ? unsigned(ReadBigEndian16(at)) : unsigned(at[0]); };
        for (int x = firstX; x < width_; x += stepX, s += 3 * b)
            mask[x] = sample(s) == key_[0] && sample(s + b) == key_[1] && sample(s + 2 * b) == key_[2];
        return;
    }
    const unsigned bitMask = d == 16 ? 0xFFFF : (1u << d) - 1;
    std::size_t bit = 0;
    for (int x = firstX; x < width_; x += stepX, bit += std::size_t(d)) {
        const std::uint8_t* at = s + (bit >> 3);
        // Samples are packed from the high bits down. At depth 2 the third pixel starts at bit 4,
        // so the byte is shifted right by 8 − 2 − 4 = 2 and masked with 3. At depth 8 the shift is
        // 0.
        const unsigned sample = d == 16 ? unsigned(ReadBigEndian16(at)) : (at[0] >> (8 - d - int(bit & 7))) & bitMask;
        mask[x] = sample == key_[0];
    }
}

void TPngImageDecoder::ConvertRow(const std::uint8_t* s, int y, int firstX, int stepX) {
    if (header_.HasColorKeyMask()) MarkColorKey(s, y, firstX, stepX);
    const auto& gamma = picture_.GammaTable;
    std::uint8_t* dib = header_.Image.Row(y);
    const int d = header_.BitDepth;
    switch (header_.ColorType) {
        case ctGrey:
        case ctPalette:
            // The DIB shows the high byte, and the low byte goes to a plane of its own so that the
            // encoder can write the full sample again.
            if (d == 16) {
                std::uint8_t* low = header_.LowByteRow(y);
                for (int x = firstX; x < width_; x += stepX, s += 2) {
                    dib[x] = s[0];
                    low[x] = s[1];
                }
            } else if (d == 8) {
                for (int x = firstX; x < width_; x += stepX) dib[x] = *s++;
            } else {
                const int bits = header_.Image.BitsPerPixel();
                const unsigned mask = (1u << d) - 1;
                // Two-bit samples sit in 4-bit pixels. Grey levels are spread over the 16-entry
                // grey palette, so 0 1 2 3 become 0 5 10 15, while palette indices must stay as
                // they are.
                const bool greyTwoBit = d == 2 && header_.ColorType == ctGrey;
                std::size_t bit = 0;
                for (int x = firstX; x < width_; x += stepX, bit += std::size_t(d)) {
                    unsigned v = (s[bit >> 3] >> (8 - d - int(bit & 7))) & mask;
                    TPngDib::SetPixelBits(dib, x, bits, greyTwoBit ? v * 5 : v);
                }
            }
            break;
        case ctRgb:
        case ctRgbAlpha: {
            const bool alpha = header_.ColorType == ctRgbAlpha;
            // A step of 1 means adjacent pixels: rows without interlace, and the last Adam7 pass.
            if (d == 8 && stepX == 1) {
                if (alpha) ConvertEightBitRgbRow<4>(s, gamma, dib, header_.AlphaRow(y), firstX, width_);
                else ConvertEightBitRgbRow<3>(s, gamma, dib, nullptr, firstX, width_);
                break;
            }
            const int b = d / 8;  // bytes per sample
            const int pixelBytes = (alpha ? 4 : 3) * b;
            std::uint8_t* alphaRow = alpha ? header_.AlphaRow(y) : nullptr;
            std::uint8_t* low = d == 16 ? header_.LowByteRow(y) : nullptr;
            for (int x = firstX; x < width_; x += stepX, s += pixelBytes) {
                std::uint8_t* px = dib + 3 * x;
                // Samples are big-endian, so offsets 0, b and 2b reach the high bytes at depth 16
                // and the whole samples at depth 8. They are stored in the DIB's blue, green, red
                // order.
                px[0] = gamma[s[2 * b]];
                px[1] = gamma[s[b]];
                px[2] = gamma[s[0]];
                // A low byte is no level of its own: it is kept as the file has it.
                if (low) {
                    std::uint8_t* lx = low + 3 * x;
                    // Offsets 1, 3 and 5 are the low bytes of red, green and blue, put in the same
                    // order as the DIB's pixel so that the encoder can pair them by index.
                    lx[0] = s[5];
                    lx[1] = s[3];
                    lx[2] = s[1];
                }
                // Alpha is taken without gamma, and at depth 16 its low byte is dropped.
                if (alphaRow) alphaRow[x] = s[3 * b];
            }
            break;
        }
        case ctGreyAlpha: {
            const int b = d / 8;
            std::uint8_t* alphaRow = header_.AlphaRow(y);
            std::uint8_t* low = d == 16 ? header_.LowByteRow(y) : nullptr;
            for (int x = firstX; x < width_; x += stepX, s += 2 * b) {
                dib[x] = s[0];
                if (low) low[x] = s[1];
                // Alpha follows the grey sample: s[1] at depth 8, s[2] at depth 16.
                alphaRow[x] = s[b];
            }
            break;
        }
        default: break;
    }
}
