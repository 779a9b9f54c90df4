/*
 * Moves two 32-bit pixel densities and a unit byte between the chunk's fields and its nine data
 * bytes, big-endian; the data is laid out afresh from the fields at each write.
 */
#include "png/chunks/PngPhysicalSizeChunk.h"

#include "ui/core/BigEndian.h"

void TChunkpHYs::CopyFrom(const TChunk& source) {
    if (auto* size = dynamic_cast<const TChunkpHYs*>(&source)) {
        PixelsPerUnitX = size->PixelsPerUnitX;
        PixelsPerUnitY = size->PixelsPerUnitY;
        UnitSpecifier = size->UnitSpecifier;
    }
}

bool TChunkpHYs::ReadFromStream(TStream& stream, const TChunkType& type, std::uint32_t length) {
    TChunk::ReadFromStream(stream, type, length);
    // Any other length leaves the fields unchanged and still answers true.
    if (DataLength() != 9) return true;
    PixelsPerUnitX = ReadBigEndian32(Data());
    PixelsPerUnitY = ReadBigEndian32(Data() + 4);
    UnitSpecifier = Data()[8];
    return true;
}

bool TChunkpHYs::WriteToStream(TStream& stream) {
    ResizeData(9);
    WriteBigEndian32(Data(), PixelsPerUnitX);
    WriteBigEndian32(Data() + 4, PixelsPerUnitY);
    Data()[8] = UnitSpecifier;
    return WriteChunkBytes(stream);
}
