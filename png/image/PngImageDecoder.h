#pragma once
// Turns the image data of a file into the picture in memory: inflates the
// zlib stream that runs through consecutive IDAT chunks (checking each chunk's
// CRC), undoes the row filters, walks the Adam7 passes of an interlaced
// picture and converts samples into pixels, alpha and low bytes.

#include "png/codec/PngZlib.h"
#include "png/image/PngBuffer.h"

#include <array>
#include <cstdint>

class TPngPicture;
class TChunkIHDR;
class TStream;

class TPngImageDecoder {
public:
    // The stream stands at the data of the first IDAT chunk, which is length bytes long.
    TPngImageDecoder(TPngPicture& picture, TStream& stream, std::uint32_t length);
    void Decode();

private:
    // The next row of count bytes (its filter-type byte first), unfiltered
    // in place later; fewer bytes when the data runs out.
    std::size_t PullRow(std::size_t count);
    // Inflates up to room bytes into out; fewer when the file's data runs
    // out or the zlib stream ends.
    std::size_t InflateInto(std::uint8_t* out, std::size_t room);
    // Moves the bytes not yet handed out to the front of the inflated block,
    // the row above copied aside first when it lies in the block.
    void MakeRoomForRows(std::size_t rowBytes);
    void StartNextDataChunk();
    void CheckChunkCrc();
    void InstallGreyPalette();
    void DecodeSequential();
    void DecodeInterlaced();
    // Undoes the row's filter against the row above and makes it the row above.
    void UndoFilter(std::size_t n);
    // Grey and RGB pictures with a tRNS chunk get a mask of the pixels whose
    // samples equal the key, found here before gamma touches them.
    void StartColorKeyMask();
    void MarkColorKey(const std::uint8_t* samples, int y, int firstX, int stepX);
    // Puts the samples of a row (or of a pass's row) into image row y at x = firstX, firstX + stepX, ...
    void ConvertRow(const std::uint8_t* samples, int y, int firstX, int stepX);

    TPngPicture& picture_;
    TChunkIHDR& header_;
    TStream& stream_;
    int width_, height_;
    std::size_t rowLength_, stride_;
    std::int64_t dataEnd_;
    std::uint32_t crc_;
    TInflater inflater_;
    TPngBuffer input_;
    std::size_t imageBytesLeft_;
    // Many rows inflated at once: zlib then takes its fast road for all but
    // a block's last bytes and copies only its window's worth into its window.
    // A small picture's block holds just its rows.
    TPngBuffer inflated_;
    std::size_t filled_ = 0, handedOut_ = 0;
    std::uint8_t* row_ = nullptr;  // the row last pulled, its filter-type byte first
    const std::uint8_t* above_ = nullptr;  // the unfiltered row above, its data only
    TPngBuffer zeroRow_, aboveKept_;
    bool streamEnded_ = false;
    std::array<unsigned, 3> key_{};
};
