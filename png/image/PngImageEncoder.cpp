/*
 * Writes a picture's rows as IDAT chunks, turning the DIB back into PNG samples. For each row the
 * samples are rebuilt, the enabled filters are tried, and the chosen result with its filter-type
 * byte is fed to the deflater. Its output gathers in one buffer the size of the largest allowed
 * chunk, and each time that is full it becomes a chunk. The zlib header and the closing checksum
 * are put into the same buffer by hand, around the deflated data. The constructor already places
 * the header, so an encoder serves for one Encode call.
 */
#include "png/image/PngImageEncoder.h"

#include "png/PngPicture.h"
#include "png/chunks/PngHeaderChunk.h"
#include "png/chunks/PngTransparencyChunk.h"
#include "png/codec/PngAdler32.h"
#include "png/codec/PngCrc.h"
#include "png/codec/PngExceptions.h"
#include "png/image/PngRgbOrder.h"
#include "png/image/PngRowLayout.h"
#include "ui/core/BigEndian.h"
#include "ui/core/Stream.h"

#include <cstring>
#include <utility>

namespace {

// 2-bit pictures are held with 4 bits per pixel and written so.
TChunkIHDR& HeaderForWriting(TPngPicture& picture) {
    // Runs while the constructor initialises header_, before the row length and stride are taken
    // from the depth. It changes the picture's own header: a row of 10 pixels then takes 5 bytes
    // instead of 3.
    TChunkIHDR& header = picture.HeaderChunk();
    header.WidenTwoBitDepth();
    return header;
}

}  // namespace

// The combined shortcut in subFilteredAsTurned_ needs every one of its conditions: levels that
// gamma leaves alone, 8-bit RGB samples, no key to restore and Sub as the sole filter. Only then
// can a row go from the DIB to its filtered form in one pass.
TPngImageEncoder::TPngImageEncoder(TPngPicture& picture, TStream& stream)
    : picture_(picture),
      header_(HeaderForWriting(picture)),
      stream_(stream),
      width_(header_.Width),
      height_(header_.Height),
      rowLength_(PngRowLength(header_.ColorType, header_.BitDepth, std::size_t(width_))),
      stride_(PngPixelStride(header_.ColorType, header_.BitDepth)),
      levelsKept_(LeavesLevelsAsTheyAre(picture.InverseGammaTable)),
      subFilteredAsTurned_(levelsKept_ && header_.BitDepth == 8 &&
                           (header_.ColorType == ctRgb || header_.ColorType == ctRgbAlpha) &&
                           !header_.HasColorKeyMask() && picture.RowFilters == TFilterSet(1u << pfSub)),
      row_(rowLength_ + 1),
      previousRow_(rowLength_ + 1),
      deflater_(picture.DeflateLevel),
      checksum_(Adler32Start),
      output_(std::size_t(picture.MaxDataChunkSize())) {
    // A filter that is not enabled keeps an empty buffer, and FilteredRow goes by that.
    for (int f = pfSub; f <= pfPaeth; ++f)
        if (picture.RowFilters.test(std::size_t(f))) filterBuffers_[std::size_t(f)] = TPngBuffer(rowLength_ + 1);
    // The output position must be set before the header bytes, as PutFrameBytes writes at that
    // position.
    ResetOutput();
    const auto header = deflater_.StreamHeader();
    PutFrameBytes(header.data(), header.size());
}

void TPngImageEncoder::Encode() {
    if (picture_.InterlaceKind == 1) EncodeInterlaced();
    else EncodeSequential();
    Finish();
}

void TPngImageEncoder::EncodeSequential() {
    for (int y = 0; y < height_; ++y) EncodeRow(y, 0, 1, rowLength_);
}

void TPngImageEncoder::EncodeInterlaced() {
    for (const TAdam7Pass& pass : Adam7Passes) {
        std::size_t n = PngRowLength(header_.ColorType, header_.BitDepth, pass.Width(std::size_t(width_)));
        // FilteredRow leaves the last row of the pass before in previousRow_. A decoder starts
        // each pass with zeros above, so the encoder must do the same or Up, Average and Paeth
        // would not be undone correctly.
        std::memset(previousRow_.Data() + 1, 0, n);
        if (n == 0) continue;
        for (int y = pass.FirstRow; y < height_; y += pass.RowStep) EncodeRow(y, pass.FirstColumn, pass.ColumnStep, n);
    }
}

// The shortcut covers full-width rows, which a step of 1 guarantees: those without interlace and
// those of the last Adam7 pass. The count fed includes the filter-type byte.
void TPngImageEncoder::EncodeRow(int y, int firstX, int stepX, std::size_t n) {
    Feed(stepX == 1 && subFilteredAsTurned_ ? SubFilteredTurnedRow(y) : FilteredRow(y, firstX, stepX, n), n + 1);
}

// Returns the filter-type byte followed by the row, inside one of the encoder's own buffers. The
// caller must use it before the next row is built.
std::uint8_t* TPngImageEncoder::FilteredRow(int y, int firstX, int stepX, std::size_t n) {
    ConvertRow(y, firstX, stepX);
    std::array<std::uint8_t*, 5> buffers{};
    // The pointers skip the filter-type byte, and filters not enabled stay null; ChooseRowFilter
    // touches just the enabled ones.
    for (std::size_t f = pfSub; f <= pfPaeth; ++f)
        if (!filterBuffers_[f].Empty()) buffers[f] = filterBuffers_[f].Data() + 1;
    const TPngFilter filter =
        ChooseRowFilter(picture_.RowFilters, row_.Data() + 1, previousRow_.Data() + 1, buffers, n, stride_);
    // Taken before the swap, because afterwards the name row_ means the other buffer. The swap
    // makes this row's unfiltered samples the row above for the next call without copying them.
    std::uint8_t* typeAndRow = filter == pfNone ? row_.Data() : filterBuffers_[filter].Data();
    typeAndRow[0] = filter;
    std::swap(row_, previousRow_);
    return typeAndRow;
}

// Neither row_ nor previousRow_ is kept up to date here. That is enough because Sub refers to the
// pixel on the left in the same row and not to the row above.
std::uint8_t* TPngImageEncoder::SubFilteredTurnedRow(int y) {
    std::uint8_t* typeAndRow = filterBuffers_[pfSub].Data();
    typeAndRow[0] = pfSub;
    const std::uint8_t* dib = header_.Image.Row(y);
    if (header_.ColorType == ctRgbAlpha)
        ReverseRgbPixelsAddingAlphaSubFiltered(dib, header_.AlphaRow(y), typeAndRow + 1, std::size_t(width_));
    else ReverseRgbPixelsSubFiltered(dib, typeAndRow + 1, std::size_t(width_));
    return typeAndRow;
}

// Runs every enabled filter and picks the one whose result has the most repeated bytes, as counted
// by RepeatedByteCount. With no filter enabled, or just None, the row goes out as it is; a single
// enabled filter is taken without counting.
TPngFilter TPngImageEncoder::ChooseRowFilter(const TFilterSet& filters, const std::uint8_t* row,
                                             const std::uint8_t* previous, std::array<std::uint8_t*, 5> buffers,
                                             std::size_t n, std::size_t stride) {
    for (int f = pfSub; f <= pfPaeth; ++f)
        if (filters.test(std::size_t(f))) ApplyRowFilter(TPngFilter(f), row, previous, buffers[std::size_t(f)], n, stride);
    if (filters.none() || filters == TFilterSet(1u << pfNone)) return pfNone;
    TPngFilter best = pfNone;
    std::size_t bestCount = 0;
    for (int f = pfNone; f <= pfPaeth; ++f) {
        if (!filters.test(std::size_t(f))) continue;
        if (filters.count() == 1) return TPngFilter(f);
        const std::size_t count = RepeatedByteCount(f == pfNone ? row : buffers[std::size_t(f)], n);
        // The strict comparison lets the earlier filter win a tie: counts of 12 for None, 40 for
        // Sub and 40 for Up choose Sub.
        if (count > bestCount) {
            best = TPngFilter(f);
            bestCount = count;
        }
    }
    return best;
}

// The reverse of the decoder's conversion. It fills row_ behind the filter-type byte, with an
// interlaced pass's pixels packed side by side.
void TPngImageEncoder::ConvertRow(int y, int firstX, int stepX) {
    const auto& inverse = picture_.InverseGammaTable;
    const std::uint8_t* dib = header_.Image.Row(y);
    std::uint8_t* out = row_.Data() + 1;
    const int d = header_.BitDepth;
    switch (header_.ColorType) {
        case ctGrey:
        case ctPalette:
            if (d == 16) {
                const std::uint8_t* low = header_.LowByteRow(y);
                for (int x = firstX; x < width_; x += stepX, out += 2) {
                    out[0] = dib[x];
                    out[1] = low[x];
                }
            } else if (stepX == 1) {
                // The DIB packs grey and palette pixels just as the file does, so whole bytes can
                // be copied. The length is the file row's and leaves out the DIB's padding to 32
                // bits.
                std::memcpy(out, dib, rowLength_);
            } else {
                const int bits = header_.Image.BitsPerPixel();
                // Clearing first gives the unused bits at the end of the last byte a fixed value.
                // Then x walks the image while k counts the packed pixels: with a column step of
                // 8, columns 0, 8 and 16 become pixels 0, 1 and 2.
                std::memset(out, 0, rowLength_);
                int k = 0;
                for (int x = firstX; x < width_; x += stepX, ++k)
                    TPngDib::SetPixelBits(out, k, d, TPngDib::PixelBits(dib, x, bits));
            }
            break;
        case ctRgb:
        case ctRgbAlpha: {
            const bool alpha = header_.ColorType == ctRgbAlpha;
            const std::uint8_t* alphaRow = alpha ? header_.AlphaRow(y) : nullptr;
            // With levels that stay as they are, the row needs just its byte order changed, which
            // the shared routines do for the whole width.
            if (d == 8 && stepX == 1 && levelsKept_) {
                if (alpha) ReverseRgbPixelsAddingAlpha(dib, alphaRow, out, std::size_t(width_));
                else ReverseRgbPixels(dib, out, std::size_t(width_));
            } else if (d == 8) {
                for (int x = firstX; x < width_; x += stepX) {
                    // The DIB holds blue, green, red, and the file wants red first, so the indices
                    // run from 2 down to 0. Alpha takes no part in gamma.
                    const std::uint8_t* px = dib + 3 * x;
                    *out++ = inverse[px[2]];
                    *out++ = inverse[px[1]];
                    *out++ = inverse[px[0]];
                    if (alpha) *out++ = alphaRow[x];
                }
            } else {
                // Each 16-bit sample is the level after inverse gamma as the high byte, followed
                // by the low byte kept from the file. A red level of 0x12 with a low byte of 0x34
                // is written as 12 34 when gamma changes nothing.
                const std::uint8_t* low = header_.LowByteRow(y);
                for (int x = firstX; x < width_; x += stepX) {
                    const std::uint8_t* px = dib + 3 * x;
                    const std::uint8_t* lx = low + 3 * x;
                    *out++ = inverse[px[2]];
                    *out++ = lx[2];
                    *out++ = inverse[px[1]];
                    *out++ = lx[1];
                    *out++ = inverse[px[0]];
                    *out++ = lx[0];
                    if (alpha) {
                        // The low byte of alpha was not kept: a level × 257 keeps opaque opaque.
                        *out++ = alphaRow[x];
                        *out++ = alphaRow[x];
                    }
                }
            }
            break;
        }
        case ctGreyAlpha: {
            const std::uint8_t* alphaRow = header_.AlphaRow(y);
            const std::uint8_t* low = d == 16 ? header_.LowByteRow(y) : nullptr;
            for (int x = firstX; x < width_; x += stepX) {
                *out++ = dib[x];
                if (low) *out++ = low[x];
                *out++ = alphaRow[x];
                // Alpha is doubled as for RGB: 0x80 becomes 0x8080 and 255 becomes 65535.
                if (low) *out++ = alphaRow[x];
            }
            break;
        }
        default: break;
    }
    // Has to come after the samples are in row_, since it corrects them there, and before the
    // filters read them.
    if (header_.HasColorKeyMask()) WriteColorKeyExactly(y, firstX, stepX);
}

// Going through gamma and back can shift a sample by rounding, so a key pixel might miss the key
// and another might hit it. The mask made while decoding says which pixels really were the key,
// and the row is made to agree with it.
void TPngImageEncoder::WriteColorKeyExactly(int y, int firstX, int stepX) {
    auto* transparency = picture_.ChunkList.FindChunkOfClass<TChunktRNS>();
    const int channels = header_.ColorType == ctRgb ? 3 : 1;
    const int d = header_.BitDepth;
    // A key too large for the depth cannot be written as a sample, so the row is left as
    // converted.
    if (!transparency || !transparency->KeyFitsDepth(channels, d)) return;
    const unsigned key[3] = {transparency->KeySample(0), transparency->KeySample(1), transparency->KeySample(2)};
    const unsigned largest = (1u << d) - 1;
    std::uint8_t* out = row_.Data() + 1;
    // Positions count samples in the packed row, not bytes or pixels.
    auto sampleAt = [&](std::size_t at) -> unsigned {
        if (d == 16) return ReadBigEndian16(out + 2 * at);
        return d == 8 ? out[at] : TPngDib::PixelBits(out, int(at), d);
    };
    auto setSample = [&](std::size_t at, unsigned value) {
        if (d == 16)
            WriteBigEndian16(out + 2 * at, std::uint16_t(value));
        else
            TPngDib::SetPixelBits(out, int(at), d, value);
    };
    const std::uint8_t* mask = header_.ColorKeyRow(y);
    // Moves by pixels as they are packed, while x moves by image columns. In an RGB pass with a
    // step of 8, column 8 starts at sample 3.
    std::size_t first = 0;
    for (int x = firstX; x < width_; x += stepX, first += std::size_t(channels)) {
        if (mask[x]) {
            for (int c = 0; c < channels; ++c) setSample(first + std::size_t(c), key[c]);
            continue;
        }
        // Changing the first channel is enough to differ from the key. It goes up by one, or down
        // when it is already the largest value: with an 8-bit key of 255, 0, 0 an unmarked pixel
        // of that colour is written as 254, 0, 0.
        bool isKey = true;
        for (int c = 0; c < channels && isKey; ++c) isKey = sampleAt(first + std::size_t(c)) == key[c];
        // An opaque pixel that gamma levels wrote back as the key moves one level away.
        if (isKey) setSample(first, key[0] == largest ? key[0] - 1 : key[0] + 1);
    }
}

// Call this once the buffer's bytes have been written out, because the next output overwrites them
// from the start.
void TPngImageEncoder::ResetOutput() {
    z_stream& z = deflater_.Stream();
    z.next_out = output_.Data();
    z.avail_out = uInt(output_.Size());
}

void TPngImageEncoder::Feed(const std::uint8_t* bytes, std::size_t count) {
    // The zlib checksum covers the bytes before compression, filter-type bytes included.
    checksum_ = UpdateAdler32(checksum_, bytes, count);
    z_stream& z = deflater_.Stream();
    // zlib declares its input pointer without const, but deflate just reads from it.
    z.next_in = const_cast<Bytef*>(bytes);
    z.avail_in = uInt(count);
    // Returns when the deflater has taken the whole row, so the caller may reuse the row's buffer.
    // Compressed bytes may still wait inside the deflater or in output_ until later rows or
    // Finish.
    while (z.avail_in > 0) {
        int result = deflate(&z, Z_NO_FLUSH);
        if (result != Z_OK) throw ZlibErrorFor(result);
        if (z.avail_out == 0) {
            EmitDataChunk(output_.Data(), output_.Size());
            ResetOutput();
        }
    }
}

void TPngImageEncoder::Finish() {
    z_stream& z = deflater_.Stream();
    for (;;) {
        int result = deflate(&z, Z_FINISH);
        // The checksum goes in big-endian, as the zlib format asks, straight after the last
        // deflated byte. With 3 bytes of room left, three of its bytes fill this chunk and the
        // fourth opens the next. The last chunk therefore holds at least one byte.
        if (result == Z_STREAM_END) {
            std::uint8_t trailer[4];
            WriteBigEndian32(trailer, checksum_);
            PutFrameBytes(trailer, sizeof trailer);
            EmitDataChunk(output_.Data(), output_.Size() - z.avail_out);
            return;
        }
        // Z_OK here means that the deflater has more to give than the buffer could hold, so the
        // bytes go out as a chunk and the loop asks again.
        std::size_t used = output_.Size() - z.avail_out;
        // A failing compressor must stop here rather than emit empty chunks for ever.
        if (result != Z_OK || used == 0) throw ZlibErrorFor(result == Z_OK ? Z_BUF_ERROR : result);
        EmitDataChunk(output_.Data(), used);
        ResetOutput();
    }
}

// Writes past the deflater at the position where it would continue, so bytes put here and
// compressed bytes keep their order. The room is tested before each byte; a buffer filled by the
// last one is left for the caller or the next write to emit.
void TPngImageEncoder::PutFrameBytes(const std::uint8_t* bytes, std::size_t count) {
    z_stream& z = deflater_.Stream();
    for (std::size_t i = 0; i < count; ++i) {
        if (z.avail_out == 0) {
            EmitDataChunk(output_.Data(), output_.Size());
            ResetOutput();
        }
        *z.next_out++ = bytes[i];
        --z.avail_out;
    }
}

// The length counts the data alone, while the CRC covers type and data. The CRC is inverted at the
// end, which the decoder mirrors when it checks the chunk.
void TPngImageEncoder::EmitDataChunk(const std::uint8_t* bytes, std::size_t count) {
    std::uint8_t word[4];
    WriteBigEndian32(word, std::uint32_t(count));
    stream_.WriteBuffer(word, 4);
    stream_.WriteBuffer("IDAT", 4);
    stream_.WriteBuffer(bytes, std::int64_t(count));
    WriteBigEndian32(word, ~UpdatePngCrc(UpdatePngCrc(PngCrcStart, "IDAT", 4), bytes, count));
    stream_.WriteBuffer(word, 4);
}
