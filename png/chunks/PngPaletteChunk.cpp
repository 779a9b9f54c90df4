/*
 * Turns the file's RGB triples into the owner's palette through the gamma table, and back through
 * the inverse table on saving. A gamma chunk therefore has to be read before the palette to affect
 * it. Saving takes the colours from the header's palette, not from the bytes once read.
 */
#include "png/chunks/PngPaletteChunk.h"

#include "png/PngPicture.h"
#include "png/chunks/PngHeaderChunk.h"
#include "png/codec/PngExceptions.h"

void TChunkPLTE::CopyFrom(const TChunk& source) {
    auto* palette = dynamic_cast<const TChunkPLTE*>(&source);
    if (!palette) throw EPngError(PngIncompatibleChunksText);
    // The count is enough: the colours are copied with the header, and saving rebuilds the data
    // from there.
    EntryCount = palette->EntryCount;
}

bool TChunkPLTE::ReadFromStream(TStream& stream, const TChunkType& type, std::uint32_t length) {
    TChunk::ReadFromStream(stream, type, length);
    // 768 bytes are 256 entries of 3 bytes.
    if (DataLength() % 3 != 0 || DataLength() > 768) throw EPNGInvalidPalette();
    EntryCount = int(DataLength() / 3);
    const auto& gamma = Owner()->GammaTable;
    TPngPalette palette(static_cast<std::size_t>(EntryCount));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::uint8_t* rgb = Data() + 3 * i;
        palette[i] = {gamma[rgb[0]], gamma[rgb[1]], gamma[rgb[2]], 0};
    }
    Owner()->SetPalette(palette);
    return true;
}

bool TChunkPLTE::WriteToStream(TStream& stream) {
    TChunkIHDR& header = OwnerHeader();
    // A chunk without a count of its own takes the picture's: a freshly allocated 4-bit picture
    // has 16 colours, which makes 48 bytes.
    if (EntryCount == 0) EntryCount = header.Image.UsedColours;
    ResizeData(std::size_t(EntryCount) * 3);
    const auto& inverse = Owner()->InverseGammaTable;
    const auto& palette = header.Palette();
    for (std::size_t i = 0; i < std::size_t(EntryCount); ++i) {
        TPaletteEntry entry;
        if (palette && i < palette->size() && i < 256) entry = (*palette)[i];
        std::uint8_t* rgb = Data() + 3 * i;
        // Where gamma merged several levels into one, the highest of them is written.
        rgb[0] = inverse[entry.Red];
        rgb[1] = inverse[entry.Green];
        rgb[2] = inverse[entry.Blue];
    }
    return WriteChunkBytes(stream);
}

std::uint32_t TChunkPLTE::EntryColor(int index) const {
    if (index < 0 || index > EntryCount - 1 || index > 255) throw EPngError(PngNoSuchPaletteEntryText);
    const TRgbQuad& q = OwnerHeader().Image.ColourTable()[std::size_t(index)];
    // Packed with red on top: red 255, green 128, blue 0 gives 0xFF8000. These are the shown
    // colours, after gamma.
    return (std::uint32_t(q.Red) << 16) | (std::uint32_t(q.Green) << 8) | q.Blue;
}
