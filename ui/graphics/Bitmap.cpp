/*
 * Holds a picture as a device-independent section whose pixel memory is reached both directly,
 * through bits_, and by GDI, through a canvas made on demand. The sections are made with the
 * header from InfoFor, so their rows run from the top, which ScanLine, Assign and the BMP reader
 * and writer rely on. Size and format changes go through Rebuild, which makes a new section,
 * carries the old pixels over and then swaps it in. The canvas keeps the section selected in its
 * memory context, so FreeContext has to run before the section is deleted or selected elsewhere.
 */
#include "ui/graphics/Bitmap.h"

#include "ui/core/Exceptions.h"
#include "ui/core/LittleEndian.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/Stream.h"

#include "platform/gdi/AlphaBlending.h"
#include "platform/gdi/BitmapSurface.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// BITMAPINFO declares room for one colour only. This has the same layout with room for the 256 of
// an 8-bit palette, and is cast to BITMAPINFO for the GDI calls.
struct FullInfo {
    platform::BITMAPINFOHEADER header;
    platform::RGBQUAD colors[256];
};

// Bits a pixel takes in memory, not its colour depth: pf15bit takes 16 like pf16bit. A format not
// listed is stored as 32 bits.
int BitsOf(TPixelFormat format) {
    switch (format) {
        case TPixelFormat::pf1bit: return 1;
        case TPixelFormat::pf4bit: return 4;
        case TPixelFormat::pf8bit: return 8;
        case TPixelFormat::pf15bit:
        case TPixelFormat::pf16bit: return 16;
        case TPixelFormat::pf24bit: return 24;
        default: return 32;
    }
}

// Bytes in a row, rounded up to whole 32-bit words as DIB rows must be. Ten pixels of 24 bits:
// (240 + 31) / 32 = 8 words, 32 bytes, of which 30 hold pixels.
int Stride(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// Why a bitmap of this size could not be made, in the user's words: larger
// than any bitmap may be, or no memory for it now.
std::string NoBitmapText(int width, int height, int bits) {
    const std::string size = std::to_string(width) + " × " + std::to_string(height) + " точек";
    // The same rounding as Stride, in 64 bits, because the sizes that end up here may be too large
    // for an int.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits) + 31) / 32 * 4;
    if (rowBytes * static_cast<std::uint64_t>(height) > platform::kLargestSurfaceBytes)
        return "Картинка " + size + " слишком велика: больше " +
               std::to_string(platform::kLargestSurfaceBytes >> 20) + " МБ";
    return "Для картинки " + size + " не хватило памяти";
}

// The colour table a new bitmap of a palette format starts with.
void DefaultColors(int bits, platform::RGBQUAD* colors) {
    auto set = [&](int i, int r, int g, int b) {
        colors[i].rgbRed = static_cast<platform::BYTE>(r);
        colors[i].rgbGreen = static_cast<platform::BYTE>(g);
        colors[i].rgbBlue = static_cast<platform::BYTE>(b);
    };
    if (bits == 1) {
        set(0, 0, 0, 0);
        set(1, 255, 255, 255);
    } else if (bits == 4) {
        static constexpr int kVga[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                            {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                                            {192, 192, 192}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                                            {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (int i = 0; i < 16; ++i) set(i, kVga[i][0], kVga[i][1], kVga[i][2]);
    } else if (bits == 8) {
        // A cube of 6 × 6 × 6 = 216 colours in steps of 51 (0 to 255), then greys in the 40 places
        // left: k runs from 0 to 39, so the last one is 39 * 255 / 39 = 255.
        int i = 0;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) set(i++, r * 51, g * 51, b * 51);
        for (int k = 0; i < 256; ++i, ++k) set(i, k * 255 / 39, k * 255 / 39, k * 255 / 39);
    }
}

// The header for a new section or for a pixel transfer. Palette formats also get their default
// colours here; LoadFromStream replaces them with the file's.
FullInfo InfoFor(int width, int height, TPixelFormat format) {
    FullInfo info{};
    info.header.biWidth = width;
    info.header.biHeight = -height;  // rows from the top
    info.header.biBitCount = static_cast<platform::WORD>(BitsOf(format));
    info.header.biCompression = platform::BI_RGB;
    // Plain BI_RGB at 16 bits means 5-5-5, which is what pf15bit gets. For 5-6-5 the three masks
    // have to be given, and they stand where the colour table would start.
    if (format == TPixelFormat::pf16bit) {
        info.header.biCompression = platform::BI_BITFIELDS;
        auto* masks = reinterpret_cast<platform::DWORD*>(info.colors);
        masks[0] = 0xF800;
        masks[1] = 0x07E0;
        masks[2] = 0x001F;
    } else if (info.header.biBitCount <= 8) {
        info.header.biClrUsed = 1u << info.header.biBitCount;
        DefaultColors(info.header.biBitCount, info.colors);
    }
    return info;
}

// The pixels as 32-bit rows from the top, into room for all of them.
void BitmapReadPixels32(platform::HBITMAP bitmap, int width, int height, void* into) {
    FullInfo info = InfoFor(width, height, TPixelFormat::pf32bit);
    platform::HDC dc = platform::CreateCompatibleDC(nullptr);
    platform::GetDIBits(dc, bitmap, 0, static_cast<platform::UINT>(height), into,
                        reinterpret_cast<platform::BITMAPINFO*>(&info), platform::DIB_RGB_COLORS);
    platform::DeleteDC(dc);
}

// Gives every format as 32-bit pixels without padding, so the pixel at x, y is at y * width + x.
std::vector<std::uint32_t> Pixels32(platform::HBITMAP bitmap, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    BitmapReadPixels32(bitmap, width, height, pixels.data());
    return pixels;
}

// 32-bit bitmaps are rows of the same pixel values the copy calls take, top
// row first, so a new one is filled in place.
constexpr int kDirectBits = 32;
// The top byte, which BI_RGB leaves unused, is zero.
constexpr std::uint32_t kWhitePixel = 0x00FFFFFF;
// 24-bit pixels are three bytes of blue, green and red.
constexpr int kThreeBytePixelBits = 24;

// White rows of `width`, with the top-left part of `old` (rows of
// `oldWidth`) kept where it fits.
void FillWhiteKeeping(std::uint32_t* pixels, int width, int height, const std::vector<std::uint32_t>& old,
                      int oldWidth) {
    // An empty `old` gives a height of 0, so every row comes out white.
    const int oldHeight = oldWidth > 0 ? static_cast<int>(old.size() / static_cast<std::size_t>(oldWidth)) : 0;
    const int kept = std::min(width, oldWidth);
    // Rows are copied from one white row: a block copy, not a store a pixel.
    const std::vector<std::uint32_t> white(static_cast<std::size_t>(width), kWhitePixel);
    for (int y = 0; y < height; ++y) {
        // Growing from 2 to 5 pixels a row keeps 2 and whitens the last 3; shrinking from 5 to 2
        // copies 2 and whitens none.
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
        int from = 0;
        if (y < oldHeight) {
            std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(y) * oldWidth, kept, row);
            from = kept;
        }
        std::copy(white.begin() + from, white.end(), row + from);
    }
}

// Being noreturn, it lets the reader's switch leave `format` unset in its default case.
[[noreturn]] void BmpNotValid() { throw EInvalidGraphic("Картинка BMP повреждена или это не BMP"); }

}  // namespace

// The canvas over the bitmap: a memory context holding the bitmap's section.
class TBitmap::TBitmapCanvas : public TCanvas {
public:
    // Drawing on the canvas is reported as a change of the bitmap.
    explicit TBitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) { OnChange = [this](TObject*) { bitmap_.Changed(); }; }
    ~TBitmapCanvas() override { Release(); }

    // Gives the section back but leaves the canvas usable. The order matters: the canvas lets go
    // of the handle first, then the context's first bitmap is selected again, which frees ours,
    // and only then is the context deleted. A second call does nothing.
    void Release() {
        if (!dc_) return;
        SetHandle(nullptr);
        if (old_) platform::SelectObject(dc_, old_);
        platform::DeleteDC(dc_);
        old_ = nullptr;
        dc_ = nullptr;
    }

protected:
    void CreateHandle() override {
        dc_ = platform::CreateCompatibleDC(nullptr);
        // An empty bitmap draws into the context's own one-pixel bitmap.
        if (bitmap_.handle_) old_ = platform::SelectObject(dc_, bitmap_.handle_);
        SetHandle(dc_);
    }

private:
    TBitmap& bitmap_;
    platform::HDC dc_ = nullptr;
    platform::HGDIOBJ old_ = nullptr;
};

const TClassInfo& TBitmap::StaticClass() {
    static const TClassInfo info = TPublished<TBitmap>("TBitmap", TGraphic::StaticClass()).Build();
    return info;
}

TBitmap::TBitmap() = default;

// The format is set before SetSize, so the first section is already made in it. With a size of 0
// by 0 no section is made.
TBitmap::TBitmap(int width, int height, TPixelFormat format) : format_(format) { SetSize(width, height); }

// The canvas goes first: its context holds the section, and GDI does not delete a bitmap that is
// selected.
TBitmap::~TBitmap() {
    canvas_.reset();
    if (handle_) platform::DeleteObject(handle_);
}

void TBitmap::FreeContext() {
    if (canvas_) canvas_->Release();
}

// Replaces the section by one of the given size and format, white except for the old pixels when
// `keep` is set. The members change only after the new section is filled, so when it cannot be
// made the old picture stays. A width or height of zero or less leaves no section. Callers report
// the change themselves.
void TBitmap::Rebuild(int width, int height, TPixelFormat format, bool keep) {
    // A 32-bit copy of the same size takes every old pixel: read straight into
    // it, with no white to overwrite and no copy between.
    const bool whole = keep && handle_ && BitsOf(format) == kDirectBits && width == width_ && height == height_;
    std::vector<std::uint32_t> old;
    // Read before the swap, through 32 bits, so that any old format can go into any new one.
    if (keep && handle_ && !whole) old = Pixels32(handle_, width_, height_);
    platform::HBITMAP fresh = nullptr;
    void* bits = nullptr;
    if (width > 0 && height > 0) {
        FullInfo info = InfoFor(width, height, format);
        fresh = platform::CreateDIBSection(nullptr, reinterpret_cast<platform::BITMAPINFO*>(&info),
                                           platform::DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!fresh) throw EOutOfResources(NoBitmapText(width, height, BitsOf(format)));
        // White, with the old pixels where they still fit.
        if (whole) {
            BitmapReadPixels32(handle_, width, height, bits);
        } else if (BitsOf(format) == kDirectBits) {
            FillWhiteKeeping(static_cast<std::uint32_t*>(bits), width, height, old, width_);
        } else if (BitsOf(format) == kThreeBytePixelBits && old.empty()) {
            // White is every byte 0xFF: a new bitmap needs no 32-bit copy to convert.
            const int stride = Stride(width, kThreeBytePixelBits);
            for (int y = 0; y < height; ++y)
                std::memset(static_cast<unsigned char*>(bits) + static_cast<std::ptrdiff_t>(y) * stride, 0xFF,
                            static_cast<std::size_t>(width) * 3);
        } else {
            // The other formats are composed in 32 bits and converted by SetDIBits, which matches
            // palette formats to the colour table of the new section.
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
            FillWhiteKeeping(pixels.data(), width, height, old, width_);
            FullInfo source = InfoFor(width, height, TPixelFormat::pf32bit);
            platform::HDC dc = platform::CreateCompatibleDC(nullptr);
            platform::SetDIBits(dc, fresh, 0, static_cast<platform::UINT>(height), pixels.data(),
                                reinterpret_cast<platform::BITMAPINFO*>(&source), platform::DIB_RGB_COLORS);
            platform::DeleteDC(dc);
        }
    }
    // The swap: the canvas lets go of the old section before it is deleted. Pointers got from
    // ScanLine are invalid from here on, while the TCanvas object lives on and selects the new
    // section at its next use.
    FreeContext();
    if (handle_) platform::DeleteObject(handle_);
    handle_ = fresh;
    bits_ = static_cast<unsigned char*>(bits);
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    format_ = format;
}

// Negative sizes count as 0. The same size returns early, without a rebuild or a change notice.
void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    Rebuild(width, height, format_, true);
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == format_) return;
    // Without a section there is nothing to convert; the format is kept for the next SetSize.
    if (handle_) Rebuild(width_, height_, format, true);
    else format_ = format;
    Changed();
}

int TBitmap::BytesPerRow() const { return Stride(width_, BitsOf(format_)); }

// Row 0 is the top one. Writing through the pointer raises no change notice, and the pointer is
// good only until the section is replaced.
void* TBitmap::ScanLine(int row) {
    if (row < 0 || row >= height_ || !bits_) throw EInvalidGraphicOperation("Scan line index out of range");
    return bits_ + static_cast<std::ptrdiff_t>(row) * BytesPerRow();
}

// Made at the first use and kept until the bitmap is destroyed, so the pointer stays the same
// through size and format changes.
TCanvas* TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TBitmapCanvas>(*this);
    return canvas_.get();
}

// A fixed colour wins; otherwise the bottom left pixel is taken as the background, so the answer
// follows the picture. An empty bitmap has no such pixel and gives clDefault.
TColor TBitmap::TransparentColor() {
    if (transparentMode_ == TTransparentMode::tmFixed && transparentColor_ != clDefault) return transparentColor_;
    if (Empty()) return clDefault;
    return Canvas()->Pixels(0, height_ - 1);
}

// clDefault stands for no fixed colour and switches back to the bottom left pixel.
void TBitmap::SetTransparentColor(TColor color) {
    transparentColor_ = color;
    transparentMode_ = color == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
    Changed();
}

// Stretches the whole bitmap over `rect`. CopyMode counts only for the opaque copy; the
// transparent one leaves out the pixels of the transparent colour.
void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
    platform::HDC source = Canvas()->Handle();
    if (Transparent())
        platform::TransparentBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0,
                                 width_, height_, ColorToRGB(TransparentColor()));
    else
        platform::StretchBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, width_,
                             height_, canvas.CopyMode);
}

// Makes a copy with a section of its own. The old picture is released first, so if the new section
// cannot be made this bitmap is left empty. A source that is not a bitmap, or is null, goes to the
// base class.
void TBitmap::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TBitmap*>(source);
    if (!other) {
        TGraphic::Assign(source);
        return;
    }
    if (other == this) return;
    FreeContext();
    if (handle_) platform::DeleteObject(handle_);
    handle_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = 0;
    format_ = other->format_;
    if (other->handle_) {
        Rebuild(other->width_, other->height_, other->format_, false);
        // Size and format are equal now, so both sections have the same row length and one block
        // copy takes all rows, padding included.
        std::memcpy(bits_, other->bits_, static_cast<std::size_t>(BytesPerRow()) * height_);
        // The bytes copied for a palette format are indexes into the colour table, and Rebuild
        // gave the default one, so the source's table has to follow. GDI reads and sets the table
        // of the section selected in the context.
        if (BitsOf(format_) <= 8) {
            platform::RGBQUAD colors[256];
            platform::UINT count = 1u << BitsOf(format_);
            const_cast<TBitmap*>(other)->FreeContext();  // its section may sit in one context only
            platform::HDC dc = platform::CreateCompatibleDC(nullptr);
            platform::HGDIOBJ old = platform::SelectObject(dc, other->handle_);
            platform::GetDIBColorTable(dc, 0, count, colors);
            // Selecting ours also frees the source's section from the context.
            platform::SelectObject(dc, handle_);
            platform::SetDIBColorTable(dc, 0, count, colors);
            platform::SelectObject(dc, old);
            platform::DeleteDC(dc);
        }
    }
    transparentColor_ = other->transparentColor_;
    transparentMode_ = other->transparentMode_;
    SetTransparent(other->Transparent());
    Changed();
}

// Reads an uncompressed BMP of 1, 4, 8, 16, 24 or 32 bits. Everything is checked and read into a
// new section before the members change, so a failed load leaves the current picture as it was.
void TBitmap::LoadFromStream(TStream& stream) {
    unsigned char file[14];
    if (stream.Read(file, 14) != 14 || file[0] != 'B' || file[1] != 'M') BmpNotValid();
    // Offsets in the file count from its first byte, which need not be the start of the stream: a
    // BMP may lie inside a larger one.
    std::int64_t start = stream.Position() - 14;
    unsigned char header[40];
    if (stream.Read(header, 40) != 40 || ReadLittleEndian<std::uint32_t>(header) < 40) BmpNotValid();
    std::int32_t width = ReadLittleEndian<std::int32_t>(header + 4);
    std::int32_t height = ReadLittleEndian<std::int32_t>(header + 8);
    std::uint16_t bits = ReadLittleEndian<std::uint16_t>(header + 14);
    std::uint32_t compression = ReadLittleEndian<std::uint32_t>(header + 16);
    std::uint32_t used = ReadLittleEndian<std::uint32_t>(header + 32);
    bool topDown = height < 0;
    if (topDown) height = -height;
    TPixelFormat format;
    // 16 bits means 5-5-5 unless the masks below say 5-6-5.
    switch (bits) {
        case 1: format = TPixelFormat::pf1bit; break;
        case 4: format = TPixelFormat::pf4bit; break;
        case 8: format = TPixelFormat::pf8bit; break;
        case 16: format = TPixelFormat::pf15bit; break;
        case 24: format = TPixelFormat::pf24bit; break;
        case 32: format = TPixelFormat::pf32bit; break;
        default: BmpNotValid();
    }
    bool standardMasks = false;
    if (compression == platform::BI_BITFIELDS && (bits == 16 || bits == 32)) {
        unsigned char masks[12];
        stream.SetPosition(start + 14 + ReadLittleEndian<std::uint32_t>(header));
        if (stream.Read(masks, 12) != 12) BmpNotValid();
        std::uint32_t r = ReadLittleEndian<std::uint32_t>(masks), g = ReadLittleEndian<std::uint32_t>(masks + 4), b = ReadLittleEndian<std::uint32_t>(masks + 8);
        // Only the layouts our own formats have are taken, since the rows are copied without
        // converting pixels.
        if (bits == 32 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF) standardMasks = true;
        else if (bits == 16 && r == 0x7C00 && g == 0x3E0 && b == 0x1F) standardMasks = true;
        else if (bits == 16 && r == 0xF800 && g == 0x7E0 && b == 0x1F) standardMasks = true, format = TPixelFormat::pf16bit;
    }
    if ((compression != platform::BI_RGB && !standardMasks) || width <= 0 || height <= 0 || width > 0x8000 ||
        height > 0x8000)
        BmpNotValid();
    // A count of 0 in the header means the full table: 16 colours at 4 bits.
    std::uint32_t colors = bits <= 8 ? (used ? used : 1u << bits) : 0;
    // Keeps the copy below within the 256 places of info.colors; 20 colours at 4 bits are refused.
    if (colors > (1u << std::min<int>(bits, 8)) && bits <= 8) BmpNotValid();
    FullInfo info = InfoFor(width, height, format);
    if (colors) {
        stream.SetPosition(start + 14 + ReadLittleEndian<std::uint32_t>(header));
        std::vector<unsigned char> table(colors * 4);
        if (stream.Read(table.data(), static_cast<std::int64_t>(table.size())) != static_cast<std::int64_t>(table.size()))
            BmpNotValid();
        // A file may bring fewer colours than the format has. The rest become black instead of
        // keeping the defaults.
        std::fill(std::begin(info.colors), std::end(info.colors), platform::RGBQUAD{});
        std::memcpy(info.colors, table.data(), table.size());
        info.header.biClrUsed = 1u << bits;
    }
    const int stride = Stride(width, bits);
    // In 64 bits: 32768 × 32768 pixels of 4 bytes are 2^32, too many for an int.
    const std::int64_t needed = static_cast<std::int64_t>(stride) * height;
    // Refused from the header: a picture larger than any bitmap may be is
    // never read, whatever its file holds.
    if (static_cast<std::uint64_t>(needed) > platform::kLargestSurfaceBytes)
        throw EInvalidGraphic("Картинка BMP слишком велика: " + std::to_string(width) + " × " +
                              std::to_string(height) + " точек по " + std::to_string(bits) + " бит, больше " +
                              std::to_string(platform::kLargestSurfaceBytes >> 20) + " МБ");
    stream.SetPosition(start + ReadLittleEndian<std::uint32_t>(file + 10));
    // A stream too short for the rows is refused before the section is made.
    if (stream.Size() - stream.Position() < needed) BmpNotValid();

    void* dibBits = nullptr;
    platform::HBITMAP fresh = platform::CreateDIBSection(nullptr, reinterpret_cast<platform::BITMAPINFO*>(&info),
                                                         platform::DIB_RGB_COLORS, &dibBits, nullptr, 0);
    if (!fresh) throw EOutOfResources("Для картинки BMP не хватило памяти");
    // ReadBuffer may throw in the middle of the picture; the new section is then deleted. Dismiss
    // hands it over once all rows are in.
    ScopeExit dropFresh([fresh] { platform::DeleteObject(fresh); });
    // Rows go straight into the bitmap (top row first): no second copy of the pixels.
    for (int row = 0; row < height; ++row) {
        // BMP rows usually run from the bottom. With a height of 3, file rows 0, 1, 2 go to 2, 1,
        // 0; a file with a negative height is already in our order.
        const int y = topDown ? row : height - 1 - row;
        stream.ReadBuffer(static_cast<unsigned char*>(dibBits) + static_cast<std::ptrdiff_t>(y) * stride, stride);
    }
    dropFresh.Dismiss();
    FreeContext();
    if (handle_) platform::DeleteObject(handle_);
    handle_ = fresh;
    bits_ = static_cast<unsigned char*>(dibBits);
    width_ = width;
    height_ = height;
    format_ = format;
    Changed();
}

// Writes the file header, the 40-byte info header, the masks or colour table, then the rows. An
// empty bitmap writes no rows.
void TBitmap::SaveToStream(TStream& stream) {
    int bits = BitsOf(format_);
    int colors = bits <= 8 ? 1 << bits : 0;
    bool masks = format_ == TPixelFormat::pf16bit;
    std::uint32_t tableBytes = static_cast<std::uint32_t>(colors * 4 + (masks ? 12 : 0));
    int stride = Stride(width_, bits);
    std::uint32_t imageBytes = static_cast<std::uint32_t>(stride) * static_cast<std::uint32_t>(height_);
    std::vector<unsigned char> out(14 + 40 + tableBytes);
    out[0] = 'B';
    out[1] = 'M';
    WriteLittleEndian<std::uint32_t>(&out[2], static_cast<std::uint32_t>(out.size()) + imageBytes);
    // Where the pixels start: 54 at 24 bits, 54 + 16 * 4 = 118 at 4 bits, 54 + 12 = 66 for the
    // masks of pf16bit.
    WriteLittleEndian<std::uint32_t>(&out[10], static_cast<std::uint32_t>(out.size()));
    unsigned char* h = &out[14];
    WriteLittleEndian<std::uint32_t>(h, 40);
    WriteLittleEndian<std::int32_t>(h + 4, width_);
    WriteLittleEndian<std::int32_t>(h + 8, height_);
    WriteLittleEndian<std::uint16_t>(h + 12, 1);
    WriteLittleEndian<std::uint16_t>(h + 14, static_cast<std::uint16_t>(bits));
    WriteLittleEndian<std::uint32_t>(h + 16, masks ? platform::BI_BITFIELDS : platform::BI_RGB);
    WriteLittleEndian<std::uint32_t>(h + 20, imageBytes);
    // Pixels per metre: 96 / 0.0254 is about 3780.
    WriteLittleEndian<std::int32_t>(h + 24, 3780);  // 96 dpi
    WriteLittleEndian<std::int32_t>(h + 28, 3780);
    WriteLittleEndian<std::uint32_t>(h + 32, static_cast<std::uint32_t>(colors));
    if (masks) {
        // The masks start at byte 54, right after the two headers (14 + 40), where LoadFromStream
        // looks for them.
        WriteLittleEndian<std::uint32_t>(&out[54], 0xF800);
        WriteLittleEndian<std::uint32_t>(&out[58], 0x07E0);
        WriteLittleEndian<std::uint32_t>(&out[62], 0x001F);
    } else if (colors && handle_) {
        // The canvas may hold the section, and it can be selected into one context at a time.
        FreeContext();
        platform::HDC dc = platform::CreateCompatibleDC(nullptr);
        platform::HGDIOBJ old = platform::SelectObject(dc, handle_);
        platform::GetDIBColorTable(dc, 0, static_cast<platform::UINT>(colors),
                                   reinterpret_cast<platform::RGBQUAD*>(&out[54]));
        platform::SelectObject(dc, old);
        platform::DeleteDC(dc);
    }
    stream.WriteBuffer(out.data(), static_cast<std::int64_t>(out.size()));
    // The height was written as positive, which means the bottom row comes first, so the rows go
    // out in reverse.
    for (int y = height_ - 1; y >= 0 && bits_; --y)
        stream.WriteBuffer(bits_ + static_cast<std::ptrdiff_t>(y) * stride, stride);
}
