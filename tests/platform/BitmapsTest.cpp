/*
 * Checks how bitmaps are created, laid out in memory and converted between pixel formats. Most
 * tests create a bitmap from a header, write its bits through the returned pointer or a call, and
 * read them back through GetDIBits, in 32-bit rows that are easy to compare. The headers come from
 * one helper, in which a negative height means that the top row is first in memory. Others check
 * sizes, colour tables, channel masks and the calls that must fail.
 */
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/system/LastError.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// A BITMAPINFO with room for a full 8-bit colour table.
struct InfoWithTable {
    // The table must follow the header directly, as it does in BITMAPINFO, because AsInfo casts
    // one to the other. BITMAPINFO itself declares room for a single entry.
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

// Fields not set here stay zero, so the compression is BI_RGB and biClrUsed names no count.
InfoWithTable BitmapsInfo(LONG width, LONG height, WORD bitCount) {
    InfoWithTable info{};
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biBitCount = bitCount;
    return info;
}

// The result points into the argument, so it is good only as long as that object lives.
const BITMAPINFO* AsInfo(const InfoWithTable& info) { return reinterpret_cast<const BITMAPINFO*>(&info); }

}  // namespace

// A row is rounded up to a multiple of 4 bytes. Nine 24-bit pixels take 27 bytes and get 28; 33
// one-bit pixels take 5 bytes and get 8.
TEST(Bitmaps, DibSectionsOfEveryDepthHavePaddedRows) {
    struct Case {
        WORD bits;
        LONG width;
        LONG stride;
    } cases[] = {{1, 9, 4}, {4, 9, 8}, {8, 9, 12}, {16, 9, 20}, {24, 9, 28}, {32, 9, 36}, {24, 1, 4}, {1, 33, 8}};
    for (const Case& c : cases) {
        auto info = BitmapsInfo(c.width, 3, c.bits);
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr) << c.bits;
        EXPECT_NE(bits, nullptr);
        DIBSECTION ds{};
        // Asking with the size of a DIBSECTION also returns the info header, which the size check
        // below reads.
        EXPECT_EQ(GetObject(bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride) << c.bits << " bits, width " << c.width;
        EXPECT_EQ(ds.dsBm.bmBits, bits);
        EXPECT_EQ(ds.dsBmih.biSizeImage, static_cast<DWORD>(c.stride * 3));
        DeleteObject(bitmap);
    }
}

// Besides zero and negative widths and unknown depths, the table has sizes whose byte count does
// not fit 32 bits: 100000 x 100000 x 4 is 40,000,000,000. INT_MIN is there because its height
// cannot be negated in a 32-bit integer.
TEST(Bitmaps, BadAndHugeSizesFail) {
    struct Case {
        LONG width, height;
        WORD bits;
    } cases[] = {{0, 5, 32}, {5, 0, 32}, {-5, 5, 32}, {5, 5, 7}, {5, 5, 0},
                 {100000, 100000, 32}, {INT_MAX, 2, 32}, {2, INT_MIN, 32}, {INT_MAX, INT_MAX, 1}};
    for (const Case& c : cases) {
        auto info = BitmapsInfo(c.width, c.height, c.bits);
        // Starts as a pointer that is not null, so the check below proves that the failing call
        // itself cleared it.
        void* bits = reinterpret_cast<void*>(1);
        // Cleared for each case, so the error read afterwards comes from this call and not from an
        // earlier one.
        SetLastError(0);
        EXPECT_EQ(CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr)
            << c.width << "x" << c.height << "x" << c.bits;
        EXPECT_EQ(bits, nullptr);
        EXPECT_NE(GetLastError(), 0u);
        EXPECT_EQ(CreateBitmap(c.width, c.height, 1, c.bits, nullptr), nullptr);
    }
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 10), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 10), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(reinterpret_cast<HDC>(0x7FFF0004), 10, 10), nullptr);
    DeleteDC(dc);
}

TEST(Bitmaps, BottomUpAndTopDownRowsMeetInGetDIBits) {
    // A 2x2 bottom-up 24-bit picture: red bottom-left, green top-right.
    for (bool topDown : {false, true}) {
        // Both passes hold the same picture; only the order of its rows in memory differs.
        auto info = BitmapsInfo(2, topDown ? -2 : 2, 24);
        void* raw = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &raw, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        auto* bytes = static_cast<BYTE*>(raw);
        // Two 24-bit pixels take 6 bytes, padded to 8, so the second row in memory starts at byte
        // 8.
        BYTE* bottomRow = topDown ? bytes + 8 : bytes;
        BYTE* topRow = topDown ? bytes : bytes + 8;
        // Bytes within a pixel go blue, green, red: red is at offset 2, and the second pixel's
        // green at 3 + 1.
        bottomRow[2] = 255;    // red at (0, bottom)
        topRow[3 + 1] = 255;   // green at (1, top)

        // Read it back as a top-down 32-bit picture.
        HDC dc = CreateCompatibleDC(nullptr);
        // The output is top-down in both passes, so pixels[1] is top right and pixels[2] bottom
        // left however the source is stored.
        auto out = BitmapsInfo(2, -2, 32);
        std::uint32_t pixels[4] = {};
        EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, pixels, reinterpret_cast<BITMAPINFO*>(&out), DIB_RGB_COLORS), 2);
        EXPECT_EQ(pixels[0], 0u) << topDown;
        EXPECT_EQ(pixels[1], 0x0000FF00u);
        EXPECT_EQ(pixels[2], 0x00FF0000u);
        EXPECT_EQ(pixels[3], 0u);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

// Every channel byte distinct, an odd width (padded 24-bit rows) and an
// alpha byte that a 24-bit row cannot keep.
TEST(Bitmaps, RowsConvertBetween24And32BitsChannelForChannel) {
    constexpr LONG width = 5, height = 3;
    auto info24 = BitmapsInfo(width, height, 24);
    void* raw24 = nullptr;
    HBITMAP bitmap24 = CreateDIBSection(nullptr, AsInfo(info24), DIB_RGB_COLORS, &raw24, nullptr, 0);
    ASSERT_NE(bitmap24, nullptr);
    // Five pixels take 15 bytes, so each row ends in one padding byte.
    constexpr LONG stride24 = 16;
    auto* bytes = static_cast<BYTE*>(raw24);
    // Padding is filled as well, so a conversion that forgets to skip it shifts the later rows and
    // fails. Stepping by 7 modulo 256 repeats no value within the 48 bytes.
    for (LONG i = 0; i < stride24 * height; ++i) bytes[i] = static_cast<BYTE>(i * 7 + 1);

    HDC dc = CreateCompatibleDC(nullptr);
    // The height is positive here as in the 24-bit picture, so row y is the same row in both
    // buffers.
    auto out32 = BitmapsInfo(width, height, 32);
    std::vector<std::uint32_t> pixels(width * height);
    EXPECT_EQ(GetDIBits(dc, bitmap24, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&out32), DIB_RGB_COLORS),
              height);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            const BYTE* p = bytes + y * stride24 + x * 3;
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * width + x)],
                      (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0])
                << x << "," << y;
        }

    // Back the other way: 32-bit rows into the 24-bit picture drop the alpha.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xA0000000u | static_cast<std::uint32_t>(i * 0x010203u);
    EXPECT_EQ(SetDIBits(dc, bitmap24, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&out32), DIB_RGB_COLORS),
              height);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            const std::uint32_t value = pixels[static_cast<std::size_t>(y * width + x)];
            const BYTE* p = bytes + y * stride24 + x * 3;
            EXPECT_EQ(p[0], static_cast<BYTE>(value)) << x << "," << y;
            EXPECT_EQ(p[1], static_cast<BYTE>(value >> 8));
            EXPECT_EQ(p[2], static_cast<BYTE>(value >> 16));
        }
    DeleteDC(dc);
    DeleteObject(bitmap24);
}

TEST(Bitmaps, ColourTablesMapIndexesAndNearestColours) {
    auto info = BitmapsInfo(8, 1, 8);
    // Only the first three entries are given. An RGBQUAD lists blue, green, red and a reserved
    // byte, which is why the third number is the red one.
    info.header.biClrUsed = 3;
    info.colors[0] = {0, 0, 0, 0};
    info.colors[1] = {0, 0, 200, 0};    // red
    info.colors[2] = {200, 200, 200, 0};
    void* raw = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &raw, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    auto* index = static_cast<BYTE*>(raw);
    index[0] = 1;
    index[1] = 2;

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RGBQUAD table[4] = {};
    // The count returned is that of the four entries asked for, not the three in biClrUsed.
    EXPECT_EQ(GetDIBColorTable(dc, 0, 4, table), 4u);
    EXPECT_EQ(table[1].rgbRed, 200);

    // 32-bit rows written into the 8-bit bitmap pick the nearest entry.
    auto in = BitmapsInfo(8, 1, 32);
    // Red 240 is 40 away from the entry with red 200, and 0xC0 is 192, only 8 a channel from the
    // grey. Blue 16 is closest to black.
    std::uint32_t pixels[8] = {0x00F00000, 0x00C0C0C0, 0x00000010};
    // The index bytes checked below are read straight from the bitmap's memory, so they show which
    // entry was picked and not just its colour.
    EXPECT_EQ(SetDIBits(dc, bitmap, 0, 1, pixels, reinterpret_cast<BITMAPINFO*>(&in), DIB_RGB_COLORS), 1);
    EXPECT_EQ(index[0], 1);
    EXPECT_EQ(index[1], 2);
    EXPECT_EQ(index[2], 0);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(Bitmaps, MonochromeBitmapBitsAreMostSignificantFirst) {
    const BYTE rows[] = {0x80, 0x00, 0x01, 0x00};  // 16-bit padded rows of 8 pixels
    HBITMAP mask = CreateBitmap(8, 2, 1, 1, rows);
    ASSERT_NE(mask, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    auto out = BitmapsInfo(8, -2, 32);
    std::uint32_t pixels[16] = {};
    EXPECT_EQ(GetDIBits(dc, mask, 0, 2, pixels, reinterpret_cast<BITMAPINFO*>(&out), DIB_RGB_COLORS), 2);
    // 0x80 sets the leftmost pixel of the first row. The 0x01 in the second row sets its last
    // pixel, number 8 + 7 = 15. Set bits come out white and clear bits black.
    EXPECT_EQ(pixels[0], 0x00FFFFFFu);
    EXPECT_EQ(pixels[1], 0u);
    EXPECT_EQ(pixels[15], 0x00FFFFFFu);
    EXPECT_EQ(pixels[8], 0u);
    DeleteDC(dc);
    DeleteObject(mask);
}

TEST(Bitmaps, BitFieldLayoutsTheSystemDrawsAreReadOthersRefused) {
    struct Case {
        WORD bits;
        DWORD masks[3];
        bool accepted;
    } cases[] = {{16, {0x7C00, 0x03E0, 0x001F}, true},
                 {16, {0xF800, 0x07E0, 0x001F}, true},
                 {16, {0x001F, 0x07E0, 0xF800}, false},  // would come out in wrong colours
                 {32, {0xFF0000, 0x00FF00, 0x0000FF}, true},
                 {32, {0x0000FF, 0x00FF00, 0xFF0000}, false},
                 {24, {0xFF0000, 0x00FF00, 0x0000FF}, false}};
    for (const Case& c : cases) {
        // BI_BITFIELDS expects the three masks right behind the header, in the order red, green,
        // blue.
        struct {
            BITMAPINFOHEADER header;
            DWORD masks[3];
        } info{};
        info.header.biWidth = 2;
        info.header.biHeight = 2;
        info.header.biBitCount = c.bits;
        info.header.biCompression = BI_BITFIELDS;
        std::memcpy(info.masks, c.masks, sizeof info.masks);
        HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, nullptr,
                                          nullptr, 0);
        EXPECT_EQ(bitmap != nullptr, c.accepted) << c.bits << " bits, red mask " << std::hex << c.masks[0];
        // Refused layouts end here; the round trip needs a bitmap.
        if (!bitmap) continue;
        // Pure green through the layout and back.
        HDC dc = CreateCompatibleDC(nullptr);
        auto out = BitmapsInfo(2, -2, 32);
        // Green 255 is stored as 31 in the five-bit layout and must come back as 255. Merely
        // shifting it up again would give 31 * 8 = 248.
        std::uint32_t green[4] = {0x0000FF00, 0x0000FF00, 0x0000FF00, 0x0000FF00}, back[4] = {};
        EXPECT_EQ(SetDIBits(dc, bitmap, 0, 2, green, reinterpret_cast<BITMAPINFO*>(&out), DIB_RGB_COLORS), 2);
        EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, back, reinterpret_cast<BITMAPINFO*>(&out), DIB_RGB_COLORS), 2);
        EXPECT_EQ(back[0], 0x0000FF00u) << c.bits << " bits, red mask " << std::hex << c.masks[0];
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}
