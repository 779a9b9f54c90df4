#pragma once
// Writes the picture in memory as image data: each row in file sample
// layout, filtered by the chosen filter, deflated as one zlib stream and cut
// into IDAT chunks of at most MaxDataChunkSize bytes. Each row buffer keeps
// a byte in front for the filter type, so that a row goes to deflate in one
// call, and the raw rows take turns as the row and the row above. Colour
// rows under Sub alone skip the raw row: they are filtered as they are
// turned into the file's order.

#include "png/codec/PngZlib.h"
#include "png/image/PngBuffer.h"
#include "png/image/PngRowFilters.h"

#include <array>
#include <bitset>
#include <cstdint>

class TPngPicture;
class TChunkIHDR;
class TStream;

using TFilterSet = std::bitset<5>;

class TPngImageEncoder {
public:
    TPngImageEncoder(TPngPicture& picture, TStream& stream);
    void Encode();

    // The filter for the raw row of n bytes under the previous raw row: fills
    // buffers[f] for each allowed filter f but None, whose bytes are the row's own.
    static TPngFilter ChooseRowFilter(const TFilterSet& filters, const std::uint8_t* row,
                                      const std::uint8_t* previous, std::array<std::uint8_t*, 5> buffers,
                                      std::size_t n, std::size_t stride);

private:
    void EncodeSequential();
    void EncodeInterlaced();
    void EncodeRow(int y, int firstX, int stepX, std::size_t n);
    // The row's filter-type byte and its n filtered bytes.
    std::uint8_t* FilteredRow(int y, int firstX, int stepX, std::size_t n);
    // A whole colour row, Sub-filtered as it is turned into the file's order.
    std::uint8_t* SubFilteredTurnedRow(int y);
    // Puts image row y's pixels x = firstX, firstX + stepX, ... into the raw row.
    void ConvertRow(int y, int firstX, int stepX);
    // Pixels of the colour key are written as the key itself and no other
    // pixel is, so that levels written back through gamma neither lose nor
    // gain transparency on the next load.
    void WriteColorKeyExactly(int y, int firstX, int stepX);
    void Feed(const std::uint8_t* bytes, std::size_t count);
    // Bytes of zlib's frame, put where zlib's own output goes.
    void PutFrameBytes(const std::uint8_t* bytes, std::size_t count);
    void Finish();
    void EmitDataChunk(const std::uint8_t* bytes, std::size_t count);
    void ResetOutput();

    TPngPicture& picture_;
    TChunkIHDR& header_;
    TStream& stream_;
    int width_, height_;
    std::size_t rowLength_, stride_;
    // Without gamma 8-bit colour rows are copied whole pixels at a time.
    bool levelsKept_;
    // Sub alone needs no raw row: those colour rows are filtered as they are turned.
    bool subFilteredAsTurned_;
    TPngBuffer row_, previousRow_;
    std::array<TPngBuffer, 5> filterBuffers_;
    TDeflater deflater_;
    std::uint32_t checksum_;
    TPngBuffer output_;
};
