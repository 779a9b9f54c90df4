/*
 * Loads, saves, converts, draws and edits a PNG picture held as an ordered list of chunks. The
 * header chunk at index 0 owns the pixels and their side planes, so size, colour and row access go
 * through it and fail when it is absent. Loading appends chunks in file order and lets each read
 * its own data; saving walks the same list. Bitmaps come in by building such a list by hand and go
 * out by drawing onto them. The gamma tables belong to the picture and not to a chunk, so clearing
 * and copying handle them separately.
 */
#include "png/PngPicture.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "png/chunks/PngChunkRegistry.h"
#include "png/chunks/PngHeaderChunk.h"
#include "png/chunks/PngImageDataChunk.h"
#include "png/chunks/PngPaletteChunk.h"
#include "png/chunks/PngTransparencyChunk.h"
#include "png/codec/PngExceptions.h"
#include "png/codec/PngStreamRead.h"
#include "png/image/PngDrawing.h"
#include "ui/core/BigEndian.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Stream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/Picture.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Opens the stream in SaveToStream and is compared byte for byte in LoadFromStream before any
// chunk is read.
constexpr std::uint8_t Signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// The nearest colour of the palette by the distance in red, green and blue.
unsigned NearestPaletteIndex(const TPngPalette& palette, TPngColor color) {
    // On equal distances the lower index wins, since only a strictly smaller one replaces it. An
    // empty palette gives 0. The largest distance, 3 * 255 * 255 = 195075, fits an int easily.
    unsigned best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int dr = palette[i].Red - RedOf(color), dg = palette[i].Green - GreenOf(color),
            db = palette[i].Blue - BlueOf(color);
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = unsigned(i);
        }
    }
    return best;
}

}  // namespace

const TClassInfo& TPngPicture::StaticClass() {
    // Built on the first call, so the registration that runs while the program's statics are being
    // set up finds it ready.
    static const TClassInfo info = TPublished<TPngPicture>("TPngPicture", TGraphic::StaticClass()).Build();
    return info;
}

void RegisterPngPictureFormat() {
    TPicture::RegisterFileFormat("png", "Portable Network Graphics", TPngPicture::StaticClass());
}

namespace {

// The picture class opens ".png" files with this class.
const bool RegisteredAsPictureFormat = (RegisterPngPictureFormat(), true);

}  // namespace

// The tables start zero-filled, and grey pixels are read through GammaTable; without the identity
// tables set here each of them would read as black.
TPngPicture::TPngPicture() { ClearImage(); }

TPngPicture::~TPngPicture() { ClearImage(); }

// Resets what belongs to the image: both gamma tables become the identity and the chunks go. The
// encoder settings (interlace, filters, deflate level, chunk size) survive, so they may be set
// before an image is assigned or loaded.
void TPngPicture::ClearImage() {
    for (int i = 0; i < 256; ++i) GammaTable[std::size_t(i)] = InverseGammaTable[std::size_t(i)] = std::uint8_t(i);
    ChunkList.Clear();
}

void TPngPicture::Assign(const TPersistent* source) {
    if (!source) {
        ClearImage();
    } else if (auto* picture = dynamic_cast<const TPngPicture*>(source)) {
        CopyFromPNG(*picture);
    } else if (auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        // The bitmap answers its automatic transparent colour by reading a pixel.
        auto& readable = const_cast<TBitmap&>(*bitmap);
        AssignBitmapHandle(readable.Handle(), readable.Transparent(), ColorToRGB(readable.TransparentColor()));
    } else {
        TGraphic::Assign(source);
    }
}

namespace {

// The bitmap format a picture is copied into.
TPixelFormat BitmapPixelFormat(const TPngPicture& picture) {
    // A colour key needs a colour of its own, which a palette of twins cannot give.
    if (picture.TransparencyKind() != 0) return TPixelFormat::pf24bit;
    const TChunkIHDR& header = picture.HeaderChunk();
    // Only opaque pictures get this far. Depth 2 widens to 4 bits, whose 16 colours have room for
    // its 4. Grey of 8 or 16 bits becomes 24-bit, while grey of lower depth keeps a palette
    // format. Pictures with an alpha channel have already returned with 24 bits.
    switch (header.BitDepth) {
        case 1: return TPixelFormat::pf1bit;
        case 2:
        case 4: return TPixelFormat::pf4bit;
        case 8:
        case 16:
            if (header.ColorType == ctGrey || header.ColorType == ctRgb) return TPixelFormat::pf24bit;
            if (header.ColorType == ctPalette) return TPixelFormat::pf8bit;
            break;
        default: break;
    }
    throw Exception("");
}

// A bitmap marks transparency by one colour: the keyed pixels get the key's
// colour, and an opaque pixel that shows it moves one red level away.
void ShowColorKeyExactly(const TPngPicture& picture, TBitmap& bitmap) {
    const TPngColor key = picture.TransparentColorValue();
    const std::uint8_t red = RedOf(key), green = GreenOf(key), blue = BlueOf(key);
    // Adding one to 255 would wrap to 0, so a full red steps down instead. With the key (255, 0,
    // 255) an opaque pixel of that colour becomes (254, 0, 255); with (0, 0, 0) it becomes (1, 0,
    // 0).
    const std::uint8_t nearRed = red == 255 ? 254 : std::uint8_t(red + 1);
    for (int y = 0; y < picture.Height(); ++y) {
        // Steps three bytes per pixel, blue first, so the bitmap must be 24-bit. BitmapPixelFormat
        // ensures that for each picture with transparency.
        auto* px = static_cast<std::uint8_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < picture.Width(); ++x, px += 3) {
            // The drawing before this leaves transparent pixels out, so they still show what the
            // bitmap held and must be given the key's colour here.
            if (IsKeyedPixel(picture, x, y)) {
                px[0] = blue;
                px[1] = green;
                px[2] = red;
            } else if (px[0] == blue && px[1] == green && px[2] == red) {
                px[2] = nearRed;
            }
        }
    }
}

}  // namespace

// Another picture gets a full copy, chunks included. A bitmap gets only what can be drawn, and
// only from a picture with a header; other cases go to the base class.
void TPngPicture::AssignTo(TPersistent* destination) const {
    auto* bitmap = dynamic_cast<TBitmap*>(destination);
    if (auto* picture = dynamic_cast<TPngPicture*>(destination)) {
        picture->CopyFromPNG(*this);
    } else if (bitmap && HasHeader()) {
        // Format and size come before drawing, because the canvas paints into the pixels they set
        // up.
        bitmap->SetPixelFormat(BitmapPixelFormat(*this));
        bitmap->SetSize(Width(), Height());
        // Drawing does not change the picture; the canvas asks for a changeable graphic.
        bitmap->Canvas()->Draw(0, 0, const_cast<TPngPicture*>(this));
        // Alpha per pixel (kind 2) cannot be expressed by one transparent colour, so such a
        // picture stays blended into the bitmap and the bitmap is not marked transparent.
        if (TransparencyKind() == 1) {
            ShowColorKeyExactly(*this, *bitmap);
            bitmap->SetTransparentColor(TColor(TransparentColorValue()));
            bitmap->SetTransparent(true);
        }
    } else {
        TGraphic::AssignTo(destination);
    }
}

void TPngPicture::Draw(TCanvas& canvas, const TRect& rect) {
    // Must precede TransparencyKind, which throws on a picture without a header.
    if (Empty()) return;
    const int kind = TransparencyKind();
    // Palette pictures draw with each entry's own alpha, also with one transparent entry.
    const bool byAlpha = kind == 2 || (kind == 1 && HeaderChunk().ColorType == ctPalette);
    DrawThroughPixels(canvas.Handle(), rect, [&](const TPixelTarget& target) {
        // Tested before the colour key, because a palette picture with one transparent entry has
        // kind 1 as well and would otherwise take the second branch.
        if (byAlpha) BlendPictureOnto(*this, target);
        else if (kind == 1) DrawColorKeyedOnto(*this, target);
        else StretchPictureOnto(*this, target);
    });
}

void TPngPicture::CopyFromPNG(const TPngPicture& source) {
    // clearing first would free the chunks about to be copied
    if (&source == this) return;
    InterlaceKind = source.InterlaceKind;
    SetMaxDataChunkSize(source.MaxDataChunkSize());
    DeflateLevel = source.DeflateLevel;
    RowFilters = source.RowFilters;
    // Has to come before the gamma tables are copied, since it sets both back to the identity.
    ClearImage();
    // The copied pixels are shown through the source's gamma; saved without
    // its tables they would be written as file samples and shown lighter.
    GammaTable = source.GammaTable;
    InverseGammaTable = source.InverseGammaTable;
    for (std::size_t i = 0; i < source.ChunkList.Count(); ++i) {
        const TChunk* original = source.ChunkList.Item(i);
        // The new chunk gets this picture as its owner and stands in the list before it is filled.
        // An empty slot is copied as an empty slot, so index i means the same chunk in both lists.
        ChunkList.Add(original ? original->CreateSameClass(this) : nullptr);
        if (original) ChunkList.Item(i)->CopyFrom(*original);
    }
}

namespace {

// A memory device context, deleted with its holder.
class TScreenCompatibleDC {
public:
    // A null reference context asks for a memory context that matches the screen.
    TScreenCompatibleDC() : dc_(platform::CreateCompatibleDC(nullptr)) {}
    ~TScreenCompatibleDC() {
        if (dc_) platform::DeleteDC(dc_);
    }
    // A copy would delete the same context a second time.
    TScreenCompatibleDC(const TScreenCompatibleDC&) = delete;
    TScreenCompatibleDC& operator=(const TScreenCompatibleDC&) = delete;
    platform::HDC Handle() const { return dc_; }

private:
    platform::HDC dc_;
};

}  // namespace

// Fetches the pixels into a new header first, then installs the chunks in the order SaveToStream
// will write them: header, palette, transparency, image data, end. Palette entries and the
// transparent colour are filled in once the list is complete.
void TPngPicture::AssignBitmapHandle(platform::HBITMAP bitmap, bool transparent, TPngColor color) {
    platform::BITMAP description;
    const bool described = platform::GetObjectType(bitmap) == platform::OBJ_BITMAP &&
                           platform::GetObject(bitmap, sizeof description, &description) != 0;
    const int bitsPerPixel = description.bmBitsPixel;
    if (!described || (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel < 16))
        throw EInvalidGraphic("Картинка BMP повреждена или это не BMP");
    // Comes after the check, so a refused bitmap leaves the present picture as it was.
    ClearImage();
    auto header = std::make_unique<TChunkIHDR>(this);
    header->Width = description.bmWidth;
    header->Height = description.bmHeight < 0 ? -description.bmHeight : description.bmHeight;
    // A 4-bit bitmap gives depth 4 with a palette; one of 16, 24 or 32 bits gives RGB with 8 bits
    // per channel.
    header->BitDepth = std::uint8_t(bitsPerPixel < 16 ? bitsPerPixel : 8);
    header->ColorType = bitsPerPixel < 16 ? ctPalette : ctRgb;
    // Needs the size, depth and colour type set above, and provides the pixels that GetDIBits
    // fills below.
    header->AllocateImage();

    // GetDIBits expects the colour table directly behind the header, so room for the largest one,
    // 256 entries, follows it. Zero-filled, so entries beyond the bitmap's own table start out
    // black.
    struct {
        platform::BITMAPINFOHEADER Header;
        platform::RGBQUAD Colors[256];
    } info{};
    info.Header.biWidth = header->Width;
    // A positive height asks for the rows from the bottom up.
    info.Header.biHeight = header->Height;
    info.Header.biBitCount = platform::WORD(header->BitsPerDibPixel());
    info.Header.biCompression = platform::BI_RGB;
    // Rows of a palette bitmap come through its colours, so the table goes in first.
    if (bitsPerPixel <= 8) {
        auto object = platform::LookupGdiObjectAs<platform::BitmapObject>(bitmap);
        const auto& colors = object->Surface()->Colors();
        // Bounded by what the depth can address: a 4-bit bitmap copies at most 1 << 4 = 16
        // colours, fewer if its table is shorter.
        std::size_t count = std::min<std::size_t>(colors.size(), std::size_t(1) << bitsPerPixel);
        std::copy(colors.begin(), colors.begin() + std::ptrdiff_t(count), info.Colors);
        info.Header.biClrUsed = platform::DWORD(count);
    }
    TScreenCompatibleDC dc;
    platform::GetDIBits(dc.Handle(), bitmap, 0, platform::UINT(header->Height), header->Image.Pixels(),
                        reinterpret_cast<platform::BITMAPINFO*>(&info), platform::DIB_RGB_COLORS);

    // The list takes ownership on the next line and leaves `header` null; this reference stays
    // good because the chunk itself does not move.
    TChunkIHDR& installed = *header;
    ChunkList.Add(std::move(header));
    TChunkPLTE* palette = nullptr;
    if (installed.UsesPalette()) {
        ChunkList.Add(std::make_unique<TChunkPLTE>(this));
        palette = static_cast<TChunkPLTE*>(ChunkList.Item(ChunkList.Count() - 1));
    }
    TChunktRNS* transparency = nullptr;
    if (transparent) {
        ChunkList.Add(std::make_unique<TChunktRNS>(this));
        transparency = static_cast<TChunktRNS*>(ChunkList.Item(ChunkList.Count() - 1));
    }
    // Carries no pixels of its own: when saved, it encodes them from the picture.
    ChunkList.Add(std::make_unique<TChunkIDAT>(this));
    ChunkList.Add(std::make_unique<TChunkIEND>(this));
    if (palette) {
        // Always the full range for the depth, for example 16 entries at 4 bits, so each index a
        // pixel can hold has an entry.
        palette->EntryCount = 1 << bitsPerPixel;
        TPngPalette entries(static_cast<std::size_t>(palette->EntryCount));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const platform::RGBQUAD& q = info.Colors[i];
            entries[i] = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
        }
        // The image's colour table is what ReadPixelColor looks palette colours up in, so it gets
        // the same entries as the header's palette.
        installed.Image.SetColourTable(ColourTableOf(entries));
        installed.Image.UsedColours = palette->EntryCount;
        installed.ReplacePalette(entries, false);
    }
    // Left to the end so that a palette picture already has its entries when the colour is made
    // transparent.
    if (transparency) transparency->MakeColorTransparent(color);
}

// Each turn reads one chunk head, length and type, and either skips the chunk or adds it to the
// list and lets it read itself. The loop ends normally at IEND or when a chunk asks to stop.
void TPngPicture::LoadFromStream(TStream& stream) {
    ClearImage();
    std::uint8_t signature[8];
    if (ReadAvailable(stream, signature, 8) != 8 || std::memcmp(signature, Signature, 8) != 0) throw EPNGInvalidFileHeader();
    bool hasImageData = false;
    std::size_t chunksWalked = 0;
    std::uint64_t keptBytes = 0;
    for (;;) {
        std::uint8_t head[8];
        // Also catches a file that simply ends without IEND.
        if (ReadAvailable(stream, head, 8) < 8) throw EPngUnexpectedEnd();
        // The length is stored high byte first and counts the data alone, not the type or the CRC:
        // bytes 0, 0, 0, 13 mean 13 bytes of data.
        std::uint32_t length = ReadBigEndian32(head);
        TChunkType type;
        std::memcpy(type.data(), head + 4, 4);
        // Later chunks and the image decoder work on the picture the header describes, so nothing
        // may come before it.
        if (ChunkList.Count() == 0 && !IsChunkType(type, "IHDR")) throw EPNGIHDRNotFirst();
        // A second header would allocate a picture nobody draws, of any size the file names.
        if (ChunkList.Count() > 0 && IsChunkType(type, "IHDR")) throw EPngInvalidIHDR();
        // Counts skipped chunks too, so a file cannot run on with chunks that are never kept.
        // Number 4096 still passes; the next one throws.
        if (++chunksWalked > MaxPngChunks)
            throw EPNGChunksExceed("Изображение PNG не прочитано: в нём больше " + std::to_string(MaxPngChunks) +
                                   " блоков.");
        // The first IDAT chunk consumed its whole run; later ones are not part of the picture.
        if ((IsChunkType(type, "IDAT") && hasImageData) || IsChunkType(type, "cHRM")) {
            // The 4 is the CRC behind the data. Widening before the addition keeps a length near
            // the 32-bit limit from wrapping to a small step.
            stream.Seek(std::int64_t(length) + 4, TSeekOrigin::soCurrent);
            continue;
        }
        // The image data is decoded as it streams in; every other chunk is kept whole.
        if (!IsChunkType(type, "IDAT")) keptBytes += length;
        // Checked before the chunk reads, so the claimed length is refused before memory is spent
        // on it. The sum is 64-bit and cannot wrap within the allowed number of chunks.
        if (keptBytes > MaxKeptChunkBytes)
            throw EPNGChunksExceed("Изображение PNG не прочитано: его блоки, кроме самого изображения, занимают больше " +
                                   std::to_string(MaxKeptChunkBytes >> 20) + " МБ.");
        // Added before it reads, so the list owns the chunk even if reading throws.
        ChunkList.Add(CreateChunkByType(this, type));
        TChunk* chunk = ChunkList.Item(ChunkList.Count() - 1);
        // Compares the exact class: a plain TChunk means no special class handles this type. That
        // is acceptable for an optional chunk, but a critical one is needed to show the picture
        // correctly.
        if (typeid(*chunk) == typeid(TChunk) && IsCriticalChunk(type)) throw EPNGUnknownCriticalChunk();
        // The chunk must leave the stream at the next chunk's head. For IDAT this call decodes the
        // whole picture, which is why later IDAT chunks are skipped.
        bool goOn = chunk->ReadFromStream(stream, type, length);
        if (IsChunkType(type, "IDAT")) hasImageData = true;
        if (!goOn || IsChunkType(type, "IEND")) break;
    }
    if (!hasImageData) throw EPNGNoImageData();
}

// The list is already in file order, so each chunk writes itself in turn. The image data is
// encoded at this point, with the pixels and settings of the moment.
void TPngPicture::SaveToStream(TStream& stream) {
    stream.WriteBuffer(Signature, 8);
    for (std::size_t i = 0; i < ChunkList.Count(); ++i)
        if (TChunk* chunk = ChunkList.Item(i)) chunk->WriteToStream(stream);
}

bool TPngPicture::HasHeader() const {
    // Only index 0 counts: a header anywhere else, or an empty first slot, is treated as none.
    return ChunkList.Count() > 0 && dynamic_cast<TChunkIHDR*>(ChunkList.Item(0)) != nullptr;
}

// Gives a changeable header even from a const picture, which lets the const row accessors return
// writable memory. The static cast relies on the type check in HasHeader.
TChunkIHDR& TPngPicture::HeaderChunk() const {
    if (!HasHeader()) throw EPNGHeaderNotPresent();
    return static_cast<TChunkIHDR&>(*ChunkList.Item(0));
}

// Zero without a header instead of throwing. SetHeight on an empty picture therefore asks for
// width 0, which ResizeImage refuses.
int TPngPicture::Width() const { return HasHeader() ? HeaderChunk().Width : 0; }

int TPngPicture::Height() const { return HasHeader() ? HeaderChunk().Height : 0; }

const TPngPalette& TPngPicture::GetPalette() const {
    // Shared and static, so the reference returned for a picture without a palette stays valid.
    static const TPngPalette none;
    const auto& palette = HeaderChunk().Palette();
    return palette ? *palette : none;
}

int TPngPicture::TransparencyKind() const {
    const TChunkIHDR& header = HeaderChunk();
    auto* transparency = ChunkList.FindChunkOfClass<TChunktRNS>();
    // For grey and RGB a transparency chunk means one key colour. In a palette picture it may give
    // alpha to several entries, and then the picture counts as kind 2. Types with an alpha channel
    // are kind 2 with or without that chunk.
    switch (header.ColorType) {
        case ctGrey:
        case ctRgb: return transparency ? 1 : 0;
        case ctPalette:
            if (!transparency) return 0;
            return transparency->SingleTransparentColor ? 1 : 2;
        case ctGreyAlpha:
        case ctRgbAlpha: return 2;
        default: return 0;
    }
}

TPngColor TPngPicture::TransparentColorValue() const {
    auto* transparency = ChunkList.FindChunkOfClass<TChunktRNS>();
    // 0 is also plain black, so ask TransparencyKind whether there is a transparent colour at all.
    return transparency ? transparency->TransparentColorOf() : 0;
}

TPngColor TPngPicture::ReadPixelColor(int x, int y) const {
    TChunkIHDR& header = HeaderChunk();
    if (x < 0 || y < 0 || x >= header.Width || y >= header.Height) return 0;
    const std::uint8_t* row = header.Image.Row(y);
    const int bits = header.Image.BitsPerPixel();
    switch (header.ColorType) {
        case ctGrey: {
            unsigned v = TPngDib::PixelBits(row, x, bits);
            // Stretches the sample to the table's 0 to 255 range: one bit gives 0 or 255, and four
            // bits are multiplied by 17, so 7 becomes 119 and 15 becomes 255.
            std::uint8_t grey = GammaTable[bits == 1 ? 255 * v : bits == 4 ? v * 17 : v];
            return RgbColor(grey, grey, grey);
        }
        case ctPalette: {
            const TRgbQuad& q = header.Image.ColourTable()[TPngDib::PixelBits(row, x, bits)];
            return RgbColor(q.Red, q.Green, q.Blue);
        }
        case ctGreyAlpha: {
            // Through the grey palette, so gamma applies as it does to grey without alpha.
            const TRgbQuad& q = header.Image.ColourTable()[row[x]];
            return RgbColor(q.Red, q.Green, q.Blue);
        }
        default: {
            // Three bytes per pixel, stored blue, green, red.
            const std::uint8_t* px = row + 3 * x;
            return RgbColor(px[2], px[1], px[0]);
        }
    }
}

void TPngPicture::WritePixelColor(int x, int y, TPngColor color) {
    TChunkIHDR& header = HeaderChunk();
    if (x < 0 || y < 0 || x >= header.Width || y >= header.Height) return;
    std::uint8_t* row = header.Image.Row(y);
    switch (header.ColorType) {
        case ctGrey:
        case ctPalette:
            // The image stores indices here, so the colour written is the closest one the palette
            // has and may read back slightly different.
            TPngDib::SetPixelBits(row, x, header.Image.BitsPerPixel(), NearestPaletteIndex(GetPalette(), color));
            break;
        case ctGreyAlpha: {
            // Only the red level decides the grey: (200, 10, 10) is written as grey 200.
            const std::uint8_t grey = RedOf(color);
            row[x] = std::uint8_t(NearestPaletteIndex(GetPalette(), RgbColor(grey, grey, grey)));
            break;
        }
        default: {
            std::uint8_t* px = row + 3 * x;
            px[0] = BlueOf(color);
            px[1] = GreenOf(color);
            px[2] = RedOf(color);
        }
    }
    // A pixel written in the key's colour is transparent, any other opaque.
    if (header.HasColorKeyMask()) header.ColorKeyRow(y)[x] = color == TransparentColorValue();
}

std::uint8_t* TPngPicture::RowAddress(int y) const { return HeaderChunk().Image.Row(y); }

std::uint8_t* TPngPicture::LowByteRowAddress(int y) const {
    TChunkIHDR& header = HeaderChunk();
    // Null when the picture keeps no low bytes, so callers must test the result.
    return header.LowBytePlane.Empty() ? nullptr : header.LowByteRow(y);
}

std::uint8_t* TPngPicture::AlphaRowAddress(int y) const {
    TChunkIHDR& header = HeaderChunk();
    return header.HasAlpha() ? header.AlphaRow(y) : nullptr;
}

// Builds the new image and its planes completely before touching the header, so an allocation that
// throws leaves the old picture whole.
void TPngPicture::ResizeImage(int width, int height) {
    if (width < 1 || height < 1) throw EPNGInvalidNewSize();
    TChunkIHDR& header = HeaderChunk();
    // A size asked for in the program, not read from a file.
    if (PictureBytes(width, height, header.ColorType, header.BitDepth) > MaxPictureBytes) throw EPNGOutMemory();
    const int keptRows = std::min(height, header.Height);
    TPngDib image;
    image.Allocate(width, height, header.Image.BitsPerPixel());
    // The pixels of a palette image are indices, so the colour table has to move along with them.
    image.SetColourTable(header.Image.ColourTable());
    image.UsedColours = header.Image.UsedColours;
    // The shorter of the two rows bounds the copy, so narrowing does not write past the new row
    // and widening does not read past the old one.
    const std::size_t rowBytes = std::min(image.RowSize(), header.Image.RowSize());
    for (int y = 0; y < keptRows; ++y) std::memcpy(image.Row(y), header.Image.Row(y), rowBytes);
    TPngBuffer alpha, low, keyMask;
    const std::size_t keptColumns = std::size_t(std::min(width, header.Width));
    if (header.HasAlpha()) {
        // Starts fully opaque; the copy below then restores the old values in the part that is
        // kept. One byte per pixel, rows from the top without padding.
        alpha = TPngBuffer(std::size_t(width) * std::size_t(height), 255);
        for (int y = 0; y < keptRows; ++y)
            std::memcpy(alpha.Data() + std::size_t(y) * std::size_t(width), header.AlphaRow(y), keptColumns);
    }
    // New pixels are opaque here too.
    if (header.HasColorKeyMask()) {
        // Here 0 means opaque, the reverse of the alpha plane: WritePixelColor stores 1 for a
        // pixel in the key's colour.
        keyMask = TPngBuffer(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < keptRows; ++y)
            std::memcpy(keyMask.Data() + std::size_t(y) * std::size_t(width), header.ColorKeyRow(y), keptColumns);
    }
    if (header.BitDepth == 16) {
        // Laid out like the image, with the same row size and the bottom row first: at height 4,
        // row 0 starts at 3 * RowSize.
        low = TPngBuffer(image.ByteSize());
        for (int y = 0; y < keptRows; ++y)
            std::memcpy(low.Data() + image.RowSize() * std::size_t(height - 1 - y), header.LowByteRow(y), rowBytes);
    }
    // The canvas turns to the new image's context before the next line replaces the old image it
    // was drawing on.
    ImageCanvas.SetHandle(image.Handle());
    header.Image = std::move(image);
    header.AlphaPlane = std::move(alpha);
    header.LowBytePlane = std::move(low);
    header.ColorKeyMask = std::move(keyMask);
    header.Width = width;
    header.Height = height;
}

void TPngPicture::ReplacePalette(const TPngPalette& palette, bool copyEntries) {
    // Throws EPNGHeaderNotPresent on an empty picture, and so does SetPalette, which comes through
    // here.
    HeaderChunk().ReplacePalette(palette, copyEntries);
}
