/*
 * Reads and checks the picture's size and sample format, then builds the memory the pixels are
 * decoded into. AllocateImage is the centre: it works from the public fields, so reading and
 * copying set those first and call it afterwards. It drops the old picture, checks the size, makes
 * the rows and planes and sets a starting palette. The owner's ImageCanvas borrows the image's
 * handle, which ReleaseImage takes back before the image goes.
 */
#include "png/chunks/PngHeaderChunk.h"

#include "png/PngPicture.h"
#include "png/chunks/PngTransparencyChunk.h"
#include "png/codec/PngExceptions.h"
#include "ui/core/BigEndian.h"

#include <cstring>
#include <string>

bool IsValidSampleFormat(int colorType, int bitDepth) {
    switch (colorType) {
        case ctGrey: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
        case ctPalette: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        case ctRgb:
        case ctGreyAlpha:
        case ctRgbAlpha: return bitDepth == 8 || bitDepth == 16;
        default: return false;
    }
}

namespace {

int BitsPerDibPixelFor(int colorType, int bitDepth) {
    // At 16 bits a sample still takes 8 bits here, as its low byte goes to LowBytePlane.
    if (colorType == ctRgb || colorType == ctRgbAlpha) return 24;
    switch (bitDepth) {
        case 1: return 1;
        // 2-bit samples are held in 4-bit pixels, which is why saving has to widen the bit depth.
        case 2:
        case 4: return 4;
        default: return 8;
    }
}

}  // namespace

std::uint64_t PictureBytes(std::int64_t width, std::int64_t height, int colorType, int bitDepth) {
    const std::uint64_t rows = std::uint64_t(DibRowSizeFor(width, BitsPerDibPixelFor(colorType, bitDepth))) *
                               std::uint64_t(height);
    // The byte per pixel is counted for every format, with or without alpha. For 7680 × 4320 RGB
    // with alpha at 16 bits, the rows take 99,532,800 bytes, the low bytes as much again and the
    // last plane 33,177,600: 232,243,200 in all, below the limit of 268,435,456.
    return rows + (bitDepth == 16 ? rows : 0) + std::uint64_t(width) * std::uint64_t(height);
}

void CheckPictureSize(std::int64_t width, std::int64_t height, int colorType, int bitDepth) {
    // The file claims too much, whatever memory is free: said as what is wrong with it.
    if (PictureBytes(width, height, colorType, bitDepth) > MaxPictureBytes)
        throw EPNGSizeExceeds("Изображение PNG не поддерживается: в нём " + std::to_string(width) + " × " +
                              std::to_string(height) + " точек, а открываются изображения не больше " +
                              std::to_string(MaxPictureBytes >> 20) + " МБ в памяти.");
}

int TChunkIHDR::BitsPerDibPixel() const { return BitsPerDibPixelFor(ColorType, BitDepth); }

bool TChunkIHDR::ReadFromStream(TStream& stream, const TChunkType& type, std::uint32_t length) {
    TChunk::ReadFromStream(stream, type, length);
    // The fields below read bytes 0 to 12; a longer chunk is accepted and its extra bytes are
    // ignored.
    if (DataLength() < 13) throw EPngInvalidIHDR();
    const std::uint8_t* d = Data();
    std::uint32_t width = ReadBigEndian32(d);
    std::uint32_t height = ReadBigEndian32(d + 4);
    BitDepth = d[8];
    ColorType = d[9];
    CompressionMethod = d[10];
    FilterMethod = d[11];
    InterlaceMethod = d[12];
    // Tested while still unsigned, so a value beyond the signed range is refused here and cannot
    // turn negative in the casts below.
    if (width > 65535 || height > 65535) throw EPNGSizeExceeds();
    Width = std::int32_t(width);
    Height = std::int32_t(height);
    if (CompressionMethod != 0) throw EPNGUnknownCompression();
    if (InterlaceMethod > 1) throw EPNGUnknownInterlace();
    // An empty picture or a sample format without a row layout cannot be decoded.
    if (Width == 0 || Height == 0 || !IsValidSampleFormat(ColorType, BitDepth)) throw EPngInvalidIHDR();
    // Saving writes the owner's InterlaceKind, not InterlaceMethod, so the file's choice has to be
    // passed on here.
    Owner()->InterlaceKind = InterlaceMethod;
    AllocateImage();
    return true;
}

void TChunkIHDR::WidenTwoBitDepth() {
    // The depth is changed for good, so a second save stops here and does not multiply the key
    // again.
    if (BitDepth != 2) return;
    BitDepth = 4;
    auto* transparency = Owner()->ChunkList.FindChunkOfClass<TChunktRNS>();
    if (ColorType != ctGrey || !transparency) return;
    const std::uint16_t key = transparency->KeySample(0);
    // Multiplying by 5 repeats the two bits: key 2, binary 10, becomes 10, binary 1010. A key
    // above 3 is no 2-bit sample and is left alone.
    if (key <= 3) transparency->AlphaValues[1] = std::uint8_t(key * 5);
}

bool TChunkIHDR::WriteToStream(TStream& stream) {
    // 2-bit pictures are held with 4 bits per pixel, so they are written as such.
    WidenTwoBitDepth();
    // The data is rebuilt from the fields on each save, so changes made to the raw bytes alone are
    // lost.
    ResizeData(13);
    std::uint8_t* d = Data();
    WriteBigEndian32(d, std::uint32_t(Width));
    WriteBigEndian32(d + 4, std::uint32_t(Height));
    d[8] = BitDepth;
    d[9] = ColorType;
    d[10] = CompressionMethod;
    d[11] = FilterMethod;
    d[12] = Owner()->InterlaceKind;
    return WriteChunkBytes(stream);
}

void TChunkIHDR::CopyFrom(const TChunk& source) {
    auto* header = dynamic_cast<const TChunkIHDR*>(&source);
    if (!header) throw EPngError(PngIncompatibleChunksText);
    // Allocating first would free the very picture about to be copied.
    if (header == this) return;
    Width = header->Width;
    Height = header->Height;
    BitDepth = header->BitDepth;
    ColorType = header->ColorType;
    CompressionMethod = header->CompressionMethod;
    FilterMethod = header->FilterMethod;
    InterlaceMethod = header->InterlaceMethod;
    // This must come after the fields are set, as they decide the buffer sizes compared below.
    AllocateImage();
    // Equal sizes are required because the source may hold no picture, or fields changed since its
    // buffers were made; the new pixels then stay zero.
    if (header->Image.ByteSize() == Image.ByteSize() && Image.ByteSize() > 0)
        std::memcpy(Image.Pixels(), header->Image.Pixels(), Image.ByteSize());
    if (header->AlphaPlane.Size() == AlphaPlane.Size() && !AlphaPlane.Empty())
        std::memcpy(AlphaPlane.Data(), header->AlphaPlane.Data(), AlphaPlane.Size());
    // The copy is saved with its own low bytes and keeps its colour key.
    if (header->LowBytePlane.Size() == LowBytePlane.Size() && !LowBytePlane.Empty())
        std::memcpy(LowBytePlane.Data(), header->LowBytePlane.Data(), LowBytePlane.Size());
    // AllocateImage leaves the mask empty, so it is made here at the source's size.
    if (header->HasColorKeyMask()) {
        ColorKeyMask = TPngBuffer(header->ColorKeyMask.Size());
        std::memcpy(ColorKeyMask.Data(), header->ColorKeyMask.Data(), ColorKeyMask.Size());
    }
    Image.SetColourTable(header->Image.ColourTable());
    Image.UsedColours = header->Image.UsedColours;
    // Replaces the starting palette that AllocateImage has just set.
    if (usesPalette_ && header->palette_) palette_ = header->palette_;
}

TPngDib::TColourTable ColourTableOf(const TPngPalette& palette) {
    TPngDib::TColourTable table{};
    for (std::size_t i = 0; i < palette.size() && i < table.size(); ++i)
        table[i] = {palette[i].Blue, palette[i].Green, palette[i].Red, 0};
    return table;
}

TPngPalette TChunkIHDR::GreyPalette(int entries) const {
    const auto& gamma = Owner()->GammaTable;
    TPngPalette palette(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        // Adding half the divisor rounds to the nearest level: with 4 entries the levels before
        // gamma are 0, 85, 170 and 255. A single entry takes level 0, which avoids dividing by
        // zero.
        std::uint8_t level = gamma[std::size_t(entries > 1 ? (i * 255 + (entries - 1) / 2) / (entries - 1) : 0)];
        palette[std::size_t(i)] = {level, level, level, 0};
    }
    return palette;
}

void TChunkIHDR::AllocateImage() {
    // Released before the size check, so after EPNGSizeExceeds the header holds no picture.
    ReleaseImage();
    CheckPictureSize(Width, Height, ColorType, BitDepth);
    Image.UsedColours = 0;
    int bits = BitsPerDibPixel();
    usesPalette_ = bits <= 8;
    Image.Allocate(Width, Height, bits);
    if (Owner()) Owner()->ImageCanvas.SetHandle(Image.Handle());
    if (HasAlpha()) AlphaPlane = TPngBuffer(std::size_t(Width) * std::size_t(Height));
    // Sized like the image, row padding included, because LowByteRow steps by the image's row
    // size.
    if (BitDepth == 16) LowBytePlane = TPngBuffer(Image.ByteSize());
    if (!usesPalette_) return;
    // A palette picture gets its colours from PLTE; until then they are black.
    TPngPalette palette;
    // 16-bit grey is shown by its high byte and so needs 256 levels. 2-bit grey gets 4 levels, and
    // the resize below fills the other 12 places of its 4-bit table with black.
    if (ColorType != ctPalette) palette = GreyPalette(BitDepth == 16 ? 256 : 1 << BitDepth);
    palette.resize(std::size_t(1) << bits);
    palette_ = palette;
    Image.UsedColours = int(palette.size());
    Image.SetColourTable(ColourTableOf(palette));
}

// ReleaseImage reaches into the owner's ImageCanvas, so the owner must still have its canvas when
// its header is destroyed.
TChunkIHDR::~TChunkIHDR() { ReleaseImage(); }

// The canvas is let go only if it still holds this image's handle, since another header's picture
// may have taken its place. Calling this again with nothing allocated is harmless.
void TChunkIHDR::ReleaseImage() {
    // The picture's canvas must not draw on a context that is gone.
    if (Owner() && Image.Handle() && Owner()->ImageCanvas.HandleAllocated() &&
        Owner()->ImageCanvas.Handle() == Image.Handle())
        Owner()->ImageCanvas.SetHandle(nullptr);
    Image.Release();
    AlphaPlane.Reset();
    LowBytePlane.Reset();
    ColorKeyMask.Reset();
    palette_.reset();
}

// Without copyEntries only the stored palette changes, and the shown colours and UsedColours stay.
// With it, table entries past the new palette's end keep their old colours.
void TChunkIHDR::ReplacePalette(const TPngPalette& palette, bool copyEntries) {
    if (!usesPalette_) return;
    if (copyEntries) {
        TPngDib::TColourTable table = Image.ColourTable();
        const std::size_t count = std::min<std::size_t>(palette.size(), table.size());
        for (std::size_t i = 0; i < count; ++i) table[i] = {palette[i].Blue, palette[i].Green, palette[i].Red, 0};
        Image.SetColourTable(table);
        Image.UsedColours = int(count);
    }
    palette_ = palette;
}
