/*
 * Keeps a picture's pixels in a GDI bitmap section that stays selected in its own memory device
 * context, so GDI drawing and direct row access share the same bytes. Allocate, Release and
 * TakeFrom change the handles, the bits pointer and the dimensions together, which keeps an object
 * either whole or empty. Up to 8 bits a pixel, SetColourTable updates both the copy held here and
 * the section's own table. The pixel helpers work on a bare row and touch no member.
 */
#include "png/image/PngDib.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "png/codec/PngExceptions.h"

#include <utility>

namespace {

// The bitmap header with room for a whole colour table, all black.
struct TDibHeader {
    // The colours must follow the header directly, since the struct is passed as a BITMAPINFO.
    platform::BITMAPINFOHEADER Header{};
    platform::RGBQUAD Colors[256]{};
};

std::vector<platform::RGBQUAD> PlatformColours(const TPngDib::TColourTable& table) {
    std::vector<platform::RGBQUAD> colours(table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        colours[i] = {table[i].Blue, table[i].Green, table[i].Red, 0};
    return colours;
}

}  // namespace

void TPngDib::Allocate(int width, int height, int bitsPerPixel) {
    Release();
    TDibHeader info;
    info.Header.biSize = sizeof(platform::BITMAPINFOHEADER);
    info.Header.biWidth = width;
    info.Header.biHeight = height;  // positive: rows bottom-up
    info.Header.biPlanes = 1;
    info.Header.biBitCount = platform::WORD(bitsPerPixel);
    info.Header.biCompression = platform::BI_RGB;
    dc_ = platform::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    if (dc_)
        bitmap_ = platform::CreateDIBSection(dc_, reinterpret_cast<const platform::BITMAPINFO*>(&info),
                                             platform::DIB_RGB_COLORS, &bits, nullptr, 0);
    // Release also frees a device context left without a bitmap; the size fields are set only
    // after this point.
    if (!bitmap_) {
        Release();
        throw EPNGOutMemory();
    }
    oldBitmap_ = platform::SelectObject(dc_, bitmap_);
    bits_ = static_cast<std::uint8_t*>(bits);
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    rowSize_ = DibRowSizeFor(width, bitsPerPixel);
    colourTable_ = {};
}

void TPngDib::Release() {
    // A bitmap should not be deleted while selected in a device context, so the old one goes back
    // first.
    if (dc_ && oldBitmap_) platform::SelectObject(dc_, oldBitmap_);
    if (bitmap_) platform::DeleteObject(bitmap_);
    if (dc_) platform::DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    oldBitmap_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = bitsPerPixel_ = 0;
    rowSize_ = 0;
}

TPngDib& TPngDib::operator=(TPngDib&& other) noexcept {
    // Releasing first would destroy the source if an object were moved onto itself.
    if (this != &other) {
        Release();
        TakeFrom(other);
    }
    return *this;
}

void TPngDib::TakeFrom(TPngDib& other) noexcept {
    // Overwrites the handles without freeing them, so this object must already be empty; the
    // source is left with nulls and has nothing to free.
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    bitsPerPixel_ = std::exchange(other.bitsPerPixel_, 0);
    rowSize_ = std::exchange(other.rowSize_, 0);
    colourTable_ = other.colourTable_;
    UsedColours = other.UsedColours;
    dc_ = std::exchange(other.dc_, nullptr);
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    oldBitmap_ = std::exchange(other.oldBitmap_, nullptr);
    bits_ = std::exchange(other.bits_, nullptr);
}

void TPngDib::SetColourTable(const TColourTable& table) {
    colourTable_ = table;
    if (dc_ && bitsPerPixel_ <= 8) {
        const auto colours = PlatformColours(table);
        platform::SetDIBColorTable(dc_, 0, platform::UINT(colours.size()), colours.data());
    }
}

unsigned TPngDib::PixelBits(const std::uint8_t* row, int x, int bitsPerPixel) {
    switch (bitsPerPixel) {
        // The leftmost pixel is in the highest bit: x = 10 is byte 1, shifted right by 5.
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
        default: return row[x];
    }
}

void TPngDib::SetPixelBits(std::uint8_t* row, int x, int bitsPerPixel, unsigned value) {
    switch (bitsPerPixel) {
        case 1: {
            // For x = 10 the mask is 0x20, and the other seven pixels of the byte keep their bits.
            std::uint8_t mask = std::uint8_t(0x80 >> (x & 7));
            row[x >> 3] = std::uint8_t((value & 1) ? row[x >> 3] | mask : row[x >> 3] & ~mask);
            break;
        }
        case 4:
            if (x & 1) row[x >> 1] = std::uint8_t((row[x >> 1] & 0xF0) | (value & 0x0F));
            else row[x >> 1] = std::uint8_t((row[x >> 1] & 0x0F) | ((value & 0x0F) << 4));
            break;
        default: row[x] = std::uint8_t(value);
    }
}
