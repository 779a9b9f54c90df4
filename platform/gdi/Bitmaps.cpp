/*
 * Creates bitmap objects and copies pixels and colour tables between them and device-independent
 * layouts in caller memory. The creation calls build a BitmapSurface and pass it to
 * RegisterBitmap, which turns it into a handle. GetDIBits and SetDIBits validate the caller's
 * header, then move one row at a time through a scratch surface in the caller's layout, with
 * CopyRowConverted changing the depth. Both count lines from the bottom of the picture. The colour
 * table calls work on the surface selected into a device context.
 */
#include "platform/gdi/Bitmaps.h"

#include "platform/gdi/detail/DeviceContextState.h"
#include "platform/system/LastError.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Takes over the surface. A null one, meaning Create refused it, becomes ERROR_INVALID_PARAMETER
// here, so callers wanting another error must test first, as CreateDIBSection does. The flag
// decides whether Describe reveals the pixel address.
HBITMAP RegisterBitmap(std::shared_ptr<BitmapSurface> surface, bool isDibSection) {
    if (!surface) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HBITMAP>(RegisterGdiObject(std::make_shared<BitmapObject>(std::move(surface), isDibSection)));
}

}  // namespace

// Refuses a height of INT32_MIN because it has no positive counterpart and AbsHeight negates
// heights. For BI_RGB the bit count is not checked here; BitmapSurface::Create turns down depths
// it cannot store.
bool SupportedDibLayout(const BITMAPINFO& info) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == INT32_MIN || header.biPlanes != 1)
        return false;
    if (header.biCompression == BI_RGB) return true;
    // Bit fields are read in the layouts the system draws (5-5-5, 5-6-5 and
    // 8-8-8); other masks are refused rather than shown in wrong colours.
    if (header.biCompression != BI_BITFIELDS || (header.biBitCount != 16 && header.biBitCount != 32)) return false;
    const auto* masks = reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(&info) + header.biSize);
    if (header.biBitCount == 32) return masks[0] == 0xFF0000 && masks[1] == 0x00FF00 && masks[2] == 0x0000FF;
    return (masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F) ||
           (masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F);
}

// The green mask alone tells the two accepted 16-bit layouts apart, 0x07E0 against 0x03E0, once
// SupportedDibLayout has checked all three.
bool IsFiveSixFive(const BITMAPINFO& info) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (header.biCompression != BI_BITFIELDS || header.biBitCount != 16) return false;
    const auto* masks = reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(&info) + header.biSize);
    return masks[1] == 0x07E0;
}

namespace {

bool ValidHeader(const BITMAPINFO& info) { return SupportedDibLayout(info); }

// Callers must have ruled out INT32_MIN, whose negation overflows.
LONG AbsHeight(const BITMAPINFOHEADER& header) { return header.biHeight < 0 ? -header.biHeight : header.biHeight; }

// Copies one row between layouts of the same depth, or converts through
// 32-bit pixel values when the depths differ.
void CopyRowConverted(const BitmapSurface& from, LONG fromY, BitmapSurface& to, LONG toY) {
    // The narrower width bounds the copy, so neither row is read or written past its end.
    LONG width = std::min(from.Width(), to.Width());
    // Rows with colour tables are kept out of the byte copy: the same index can mean different
    // colours in two tables, so they go through Get and Set below.
    if (from.BitCount() == to.BitCount() && from.BitCount() > 8) {
        std::memcpy(to.Row(toY), from.Row(fromY), static_cast<std::size_t>(BitmapSurface::StrideFor(width, to.BitCount())));
        return;
    }
    // Picture loading turns 24-bit rows into 32-bit ones and back: a plain loop
    // over the bytes, the same values Get and Set give.
    if (from.BitCount() == 24 && to.BitCount() == 32) {
        const BYTE* in = from.Row(fromY);
        auto* out = reinterpret_cast<Pixel*>(to.Row(toY));
        // The result's top byte is zero, since 24-bit rows carry no alpha.
        for (LONG x = 0; x < width; ++x, in += 3)
            out[x] = (static_cast<Pixel>(in[2]) << 16) | (static_cast<Pixel>(in[1]) << 8) | in[0];
        return;
    }
    if (from.BitCount() == 32 && to.BitCount() == 24) {
        const auto* in = reinterpret_cast<const Pixel*>(from.Row(fromY));
        BYTE* out = to.Row(toY);
        for (LONG x = 0; x < width; ++x, out += 3) {
            out[0] = static_cast<BYTE>(in[x]);
            out[1] = static_cast<BYTE>(in[x] >> 8);
            out[2] = static_cast<BYTE>(in[x] >> 16);
        }
        return;
    }
    // Covers the remaining pairs of depths. For a target of 8 bits or fewer, each Set searches the
    // colour table for the nearest entry.
    for (LONG x = 0; x < width; ++x) to.Set(x, toY, from.Get(x, fromY));
}

// One row in the info's layout: the DIB copy calls pass the caller's rows
// through it one at a time, so a copy never holds a second whole picture.
std::shared_ptr<BitmapSurface> RowInCallerLayout(const BITMAPINFO& info) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    // Being one row high, its Row(0) is the whole buffer, and its stride is also the step between
    // the caller's rows. A depth Create cannot store gives null, which both copy calls report as a
    // failure.
    auto row = BitmapSurface::Create(header.biWidth, 1, header.biBitCount, true, ColorTableOf(info));
    if (row) row->SetFiveSixFive(IsFiveSixFive(info));
    return row;
}

}  // namespace

// A DIB section asked for at least sizeof(DIBSECTION) bytes gets the long form; otherwise a BITMAP
// is returned, cut to size if the buffer is shorter. A null buffer writes nothing and returns the
// size of the form that was chosen.
int BitmapObject::Describe(int size, void* buffer) const {
    const BitmapSurface& s = *surface_;
    BITMAP bm;
    bm.bmType = 0;
    bm.bmWidth = s.Width();
    bm.bmHeight = s.Height();
    bm.bmWidthBytes = s.Stride();
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(s.BitCount());
    bm.bmBits = isDibSection_ ? const_cast<BYTE*>(s.Bits()) : nullptr;
    if (isDibSection_ && size >= static_cast<int>(sizeof(DIBSECTION))) {
        if (!buffer) return sizeof(DIBSECTION);
        DIBSECTION ds;
        ds.dsBm = bm;
        ds.dsBmih.biWidth = s.Width();
        // The sign carries the row order: a top-down surface 10 rows high reports -10.
        ds.dsBmih.biHeight = s.TopDown() ? -s.Height() : s.Height();
        ds.dsBmih.biBitCount = static_cast<WORD>(s.BitCount());
        ds.dsBmih.biSizeImage = static_cast<DWORD>(s.SizeBytes());
        ds.dsBmih.biClrUsed = static_cast<DWORD>(s.Colors().size());
        std::memcpy(buffer, &ds, sizeof ds);
        return sizeof(DIBSECTION);
    }
    if (!buffer) return sizeof(BITMAP);
    int bytes = std::min(size, static_cast<int>(sizeof(BITMAP)));
    std::memcpy(buffer, &bm, static_cast<std::size_t>(bytes));
    return bytes;
}

// Reads the table that follows the header, so the caller's memory must hold that many entries. A
// biClrUsed of zero means a full table, and larger counts are capped: at 4 bits, 0 and 300 both
// give 16, while 10 gives 10. Depths above 8 bits have none.
std::vector<RGBQUAD> ColorTableOf(const BITMAPINFO& info) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (header.biBitCount > 8) return {};
    std::size_t count = header.biClrUsed ? header.biClrUsed : (std::size_t{1} << header.biBitCount);
    count = std::min<std::size_t>(count, std::size_t{1} << header.biBitCount);
    const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(&info) + header.biSize);
    return std::vector<RGBQUAD>(table, table + count);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
    if (planes != 1 || width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Device bitmaps store rows padded to two bytes; ours are padded to four.
    auto surface = BitmapSurface::Create(width, height, static_cast<int>(bitCount), true);
    if (surface && bits) {
        // Ten 1-bit pixels take 2 bytes in the caller's rows but 4 in the surface, so each row is
        // copied on its own and the extra bytes stay zero.
        std::size_t rowBytes = ((static_cast<std::size_t>(width) * bitCount + 15) / 16) * 2;
        const BYTE* source = static_cast<const BYTE*>(bits);
        for (LONG y = 0; y < height; ++y)
            std::memcpy(surface->Row(y), source + rowBytes * static_cast<std::size_t>(y),
                        std::min<std::size_t>(rowBytes, static_cast<std::size_t>(surface->Stride())));
    }
    return RegisterBitmap(std::move(surface), false);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    auto dc = DcOrFail(hdc);
    if (!dc) return nullptr;
    // A memory DC's bitmaps take the depth of the bitmap selected into it,
    // so a fresh memory DC makes monochrome ones.
    int bitCount = dc->Surface() ? dc->Surface()->BitCount() : 32;
    // The colour table is copied along with the depth, so indices mean the same colours in the new
    // bitmap. Without a selected surface the bitmap is 32 bits and needs no table.
    std::vector<RGBQUAD> colors = dc->Surface() ? dc->Surface()->Colors() : std::vector<RGBQUAD>{};
    return RegisterBitmap(BitmapSurface::Create(width, height, bitCount, true, colors), false);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    // Cleared before any check, so every failure below leaves the caller a null pointer.
    if (bits) *bits = nullptr;
    if (!info || !ValidHeader(*info) || usage != DIB_RGB_COLORS || section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // A negative height selects top-down rows; only its magnitude sizes the surface.
    auto surface = BitmapSurface::Create(header.biWidth, AbsHeight(header), header.biBitCount, header.biHeight < 0,
                                         ColorTableOf(*info));
    if (!surface) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    surface->SetFiveSixFive(IsFiveSixFive(*info));
    // Read before the move below empties the local pointer. The address belongs to the surface, so
    // it is usable only as long as the bitmap object keeps that surface.
    if (bits) *bits = surface->Bits();
    return RegisterBitmap(std::move(surface), true);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
    if (!header || header->biWidth <= 0 || header->biHeight == 0 || header->biHeight == INT32_MIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto dc = LookupDC(hdc);
    // The depth follows the device context, not the header: 1 bit if a monochrome surface is
    // selected, otherwise 32, also when the handle finds no context.
    int bitCount = dc && dc->Surface() && dc->Surface()->BitCount() == 1 ? 1 : 32;
    HBITMAP bitmap = RegisterBitmap(BitmapSurface::Create(header->biWidth, AbsHeight(*header), bitCount, true), false);
    // The bitmap is already registered, so if no line could be set it must be deleted here or its
    // handle would leak. Without CBM_INIT, bits or info it is returned zeroed.
    if (bitmap && (init & CBM_INIT) && bits && info &&
        SetDIBits(hdc, bitmap, 0, static_cast<UINT>(AbsHeight(*header)), bits, info, usage) == 0) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    auto object = LookupGdiObjectAs<BitmapObject>(bitmap);
    if (!LookupDC(hdc) || !object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (!info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const BitmapSurface& source = *object->Surface();
    BITMAPINFOHEADER& header = info->bmiHeader;
    // Query mode: no pixels are copied. The header is filled in only if its biBitCount is zero,
    // and the height is returned either way.
    if (!bits) {
        if (header.biBitCount == 0) {
            header.biWidth = source.Width();
            header.biHeight = source.Height();
            header.biPlanes = 1;
            header.biBitCount = static_cast<WORD>(source.BitCount());
            header.biCompression = BI_RGB;
            header.biSizeImage = static_cast<DWORD>(source.SizeBytes());
            header.biClrUsed = 0;
        }
        return static_cast<int>(source.Height());
    }
    // The width must match exactly here, while the heights may differ and only limit the line
    // count.
    if (!ValidHeader(*info) || header.biWidth != source.Width()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto row = RowInCallerLayout(*info);
    if (!row) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    const LONG height = AbsHeight(header);
    const bool topDown = header.biHeight < 0;
    // Lines count from the bottom of the picture, as in a bottom-up layout.
    LONG first = static_cast<LONG>(std::min<UINT>(start, static_cast<UINT>(height)));
    // Clamped as unsigned before the cast, so huge arguments cannot turn negative. With a height
    // of 10, start 4 and 100 lines, first is 4 and count is 6.
    LONG count = static_cast<LONG>(std::min<UINT>(lines, static_cast<UINT>(height - first)));
    // The picture may be shorter than the header says. A start above its top makes the count zero
    // or negative, and nothing is copied.
    count = std::min(count, source.Height() - first);
    if (count <= 0) return 0;
    LONG stride = row->Stride();
    BYTE* out = static_cast<BYTE*>(bits);
    for (LONG i = 0; i < count; ++i) {
        LONG fromBottom = first + i;
        LONG sourceRow = source.Height() - 1 - fromBottom;
        CopyRowConverted(source, sourceRow, *row, 0);
        // Rows leave in the caller's order: bottom-up headers start at line `start`.
        LONG outIndex = topDown ? (height - 1 - fromBottom) : i;
        std::memcpy(out + static_cast<std::ptrdiff_t>(outIndex) * stride, row->Row(0), static_cast<std::size_t>(stride));
    }
    // Writes the surface's whole table behind the header, so info needs room for all 2, 16 or 256
    // entries whatever biClrUsed says.
    if (source.BitCount() <= 8 && header.biBitCount == source.BitCount()) {
        auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + header.biSize);
        std::copy(source.Colors().begin(), source.Colors().end(), table);
    }
    return static_cast<int>(count);
}

// The device context is not used. The widths may differ, since CopyRowConverted stops at the
// narrower one.
int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    auto object = LookupGdiObjectAs<BitmapObject>(bitmap);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (!info || !bits || usage != DIB_RGB_COLORS || !ValidHeader(*info)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto row = RowInCallerLayout(*info);
    if (!row) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    BitmapSurface& target = *object->Surface();
    const LONG height = AbsHeight(info->bmiHeader);
    const bool topDown = info->bmiHeader.biHeight < 0;
    LONG first = static_cast<LONG>(std::min<UINT>(start, static_cast<UINT>(height)));
    LONG count = static_cast<LONG>(std::min<UINT>(lines, static_cast<UINT>(height - first)));
    // Goes negative when start lies above the target's top: height 5 and first 8 give -3. The loop
    // is then skipped and the return value is raised to 0.
    count = std::min(count, target.Height() - first);
    const BYTE* in = static_cast<const BYTE*>(bits);
    LONG stride = row->Stride();
    for (LONG i = 0; i < count; ++i) {
        LONG fromBottom = first + i;
        LONG inIndex = topDown ? (height - 1 - fromBottom) : i;
        // The caller's bytes are copied into the scratch row first, so the conversion reads pixels
        // from the surface's own storage and the input needs no alignment.
        std::memcpy(row->Row(0), in + static_cast<std::ptrdiff_t>(inIndex) * stride, static_cast<std::size_t>(stride));
        CopyRowConverted(*row, 0, target, target.Height() - 1 - fromBottom);
    }
    return static_cast<int>(std::max<LONG>(count, 0));
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
    auto dc = LookupDC(hdc);
    if (!dc || !dc->Surface() || !colors) return 0;
    const auto& table = dc->Surface()->Colors();
    UINT copied = 0;
    // Stops at the end of the table or after count entries: start 14 and count 5 on 16 entries
    // copy 2. A start past the end copies none.
    for (UINT i = start; i < table.size() && copied < count; ++i) colors[copied++] = table[i];
    return copied;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
    auto dc = LookupDC(hdc);
    if (!dc || !dc->Surface() || !colors) return 0;
    // Edits a copy of the table and writes it back whole, so entries outside the range keep their
    // colours. The pixel indices do not change, so pixels using an edited entry read back in its
    // new colour.
    std::vector<RGBQUAD> table = dc->Surface()->Colors();
    UINT copied = 0;
    for (UINT i = start; i < table.size() && copied < count; ++i) table[i] = colors[copied++];
    dc->Surface()->SetColors(table);
    return copied;
}

}  // namespace platform
