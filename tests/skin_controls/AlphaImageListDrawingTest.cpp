/*
 * Draws image lists into 32-bit bitmaps and device contexts and compares the pixels that come out
 * with values worked out here. The composition tests share a 12x4 strip whose alpha varies, and an
 * independent model, Expected with Mix, that says what a target must hold after one draw. The
 * remaining tests build small lists of their own from in-memory PNG, BMP and icon files or raw
 * pixels, and look at colour keys, caching, resampling, damaged data and change notices. Lists
 * made from files follow one order: set the size, add the items, call GenerateStdList, then draw
 * or fetch bitmaps.
 */
#include "skin/controls/images/ImageListDrawing.h"
#include "skin/controls/images/SkAlphaImageList.h"
#include "tests/skin_controls/ImageFixtures.h"
#include "tests/support/PixelCanvas.h"

#include "ui/graphics/Colors.h"
#include "ui/graphics/ImagePixels.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace image_fixtures;

namespace {

constexpr std::uint32_t kBackground = 0xFF336699u;
constexpr int kListWidth = 12, kListHeight = 4;

// Alpha from clear to opaque across, colours that differ in every channel.
Picture Strip() {
    // Column 0 is fully clear whatever the row; elsewhere alpha grows by 23 a column and 40 a row
    // until it is capped. Pixel (1,0) gets 23, while (11,3) would get 253 + 120 = 373 and is held
    // at 255. The colours need no cap: 20 * 11 = 220 and 60 * 3 = 180 fit a byte.
    return MakePicture(kListWidth, kListHeight, [](int x, int y) {
        std::uint32_t alpha = x == 0 ? 0u : std::min(255u, static_cast<std::uint32_t>(x * 23 + y * 40));
        return MakePixel(alpha, static_cast<std::uint32_t>(20 * x), static_cast<std::uint32_t>(60 * y), 200u);
    });
}

// Weighs s by w/256 and d by the rest, dropping the fraction, while the top byte is simply the
// alpha passed in. Weight 0 returns d's colour exactly, but 255 falls just short of s: 255 over 0
// gives 255 * 255 >> 8 = 254. Expected values for opaque pixels therefore go through Mix too
// instead of being compared with the source colour.
std::uint32_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t w, std::uint32_t alpha) {
    std::uint32_t out = alpha << 24;
    for (int shift : {0, 8, 16}) out |= ((((s >> shift) & 0xFF) * w + ((d >> shift) & 0xFF) * (256 - w)) >> 8) << shift;
    return out;
}

// Blend is the percentage of opacity taken away, so 0 leaves the picture's own alpha. X and Y
// place the frame's top left corner in the target. Frames may be 0, which Expected treats as 1.
struct DrawCase {
    const char* Name;
    int Frame, Frames, Blend;
    bool Reflected;
    int X, Y;
};

// What the target must hold after one draw over kBackground: the frame laid
// over by its alpha (weakened by the blend), and with a mirror image fading
// out below it.
std::uint32_t Expected(const DrawCase& c, const Picture& p, int targetHeight, int x, int y) {
    const int frames = std::max(c.Frames, 1);
    const int fw = kListWidth / frames;
    // A frame number past the end is held at the last one: frame 5 of 3 becomes frame 2, which
    // starts at column 4 * 2 = 8 of the strip.
    const int left = fw * std::min(c.Frame, frames - 1);
    const int col = x - c.X;
    if (col < 0 || col >= fw || y < c.Y) return kBackground;
    if (y < c.Y + kListHeight) {
        std::uint32_t s = p.At(left + col, y - c.Y);
        std::uint32_t a = s >> 24;
        // Without a blend the pixel's own alpha is the weight, and the result keeps the larger of
        // the two alphas, which is 255 over this opaque background.
        if (c.Blend == 0) return Mix(s, kBackground, a, std::max(a, kBackground >> 24));
        // The order of the integer steps matters to the last bit: at a blend of 40 an opaque pixel
        // weighs 60 * 255 / 100 = 153.
        return Mix(s, kBackground, static_cast<std::uint32_t>(100 - c.Blend) * a / 100, kBackground >> 24);
    }
    // Here k counts rows below the image, from 0. The mirror is at most half the image's height,
    // so two rows for this strip.
    const int k = y - c.Y - kListHeight, half = kListHeight / 2;
    // The target's last row is never part of the mirror. With height 12 and Y = 2 there are 12 - 6
    // - 1 = 5 rows to spare and both mirror rows appear; with height 6 and Y = 0 only 6 - 4 - 1 =
    // 1 does.
    const int rows = std::min(half, targetHeight - (c.Y + kListHeight) - 1);
    if (!c.Reflected || k >= rows) return kBackground;
    // The fade runs from 255 in the first mirror row to 255 - 127 = 128 in the second.
    const int strength = 255 - k * (255 / half);
    // Rows are read upwards from the image's bottom edge: k = 0 takes row 3, k = 1 takes row 2.
    std::uint32_t s = p.At(left + col, kListHeight - 1 - k);
    int a = static_cast<int>(s >> 24);
    // The mirror starts at a third of the image's opacity. An opaque pixel weighs 85 and then 128
    // * 85 / 255 = 42 without a blend; at a blend of 50 it weighs 50 * 255 / 300 = 42 and then 42
    // * 128 / 255 = 21. The two forms divide in a different order, so merging them would change
    // the rounding.
    int w = c.Blend > 0 ? (100 - c.Blend) * a / 300 * strength / 255 : strength * (a / 3) / 255;
    return Mix(s, kBackground, static_cast<std::uint32_t>(std::clamp(w, 0, 255)), kBackground >> 24);
}

// The caller owns the bitmap. Each pixel is written, alpha included, so a pixel the drawing leaves
// alone can be told by comparing it with the fill.
std::unique_ptr<TBitmap> Target(int width, int height, std::uint32_t fill = kBackground) {
    auto target = NewBitmap32(width, height);
    for (int y = 0; y < height; ++y) std::fill_n(PixelRow(*target, y), width, fill);
    return target;
}

// Holds one list with a single PNG item, at index 0, made from the strip. The picture stays beside
// it because Expected reads its source pixels from there.
class AlphaImageListDrawing : public ::testing::Test {
protected:
    AlphaImageListDrawing() {
        list.SetSize(kListWidth, kListHeight);
        AddItem(list, TSkImageFormat::ifPNG, PngFile(picture));
        list.GenerateStdList();
    }
    Picture picture = Strip();
    TSkAlphaImageList list{nullptr};
};

TEST_F(AlphaImageListDrawing, FramesBlendAndMirrorGiveTheComposedPixels) {
    const DrawCase cases[] = {
        {"whole image", 0, 1, 0, false, 3, 2},
        {"middle of three frames", 1, 3, 0, false, 5, 1},
        {"frame past the last draws the last", 5, 3, 0, false, 0, 0},
        {"forty percent more transparent", 0, 1, 40, false, 2, 3},
        {"mirror under the last frame", 2, 3, 0, true, 7, 2},
        {"mirror of a half-transparent image", 0, 1, 50, true, 1, 1},
        {"no frames counts as one", 0, 0, 0, false, 4, 4},
    };
    // Larger than any case needs: the widest reaches column 16 and the lowest image ends at row 8.
    // The untouched surroundings are compared as well, so drawing outside the frame fails the
    // case.
    const int width = 20, height = 12;
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto target = Target(width, height);
        TSkFrameSize size =
            DrawImageListItem(&list, *target, c.X, c.Y, 0, c.Blend, kNoKeyColor, c.Frame, c.Frames, c.Reflected);
        EXPECT_EQ(size.Width, kListWidth / std::max(c.Frames, 1));
        EXPECT_EQ(size.Height, kListHeight);
        // Counts all differing pixels but prints just the first three, since the increment runs
        // for each mismatch and the limit only guards the message.
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ReadPixel32(*target, x, y) != Expected(c, picture, height, x, y) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << ReadPixel32(*target, x, y)
                                  << " instead of " << Expected(c, picture, height, x, y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(AlphaImageListDrawing, NothingIsDrawnForAMissingImage) {
    // The list has one item, so 1 is the first index past its end and -1 the one before its start.
    // A width of 0 is how the caller learns that nothing was drawn.
    for (int index : {-1, 1}) {
        auto target = Target(16, 8);
        TSkFrameSize size = DrawImageListItem(&list, *target, 0, 0, index, 0, kNoKeyColor, 0, 1, false);
        EXPECT_EQ(size.Width, 0) << index;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(ReadPixel32(*target, x, y), kBackground) << index;
    }
}

TEST_F(AlphaImageListDrawing, ToADeviceContextWithRoomForTheMirror) {
    // The mirror needs half the list's height below the image.
    PixelCanvas canvas(kListWidth + 4, kListHeight + kListHeight / 2 + 4, platform::RGB(0x33, 0x66, 0x99));
    DrawImageListItemToDC(&list, canvas.Dc(), 2, 1, 0, 0, kNoKeyColor, 0, 1, true);
    // The position is (0,0) here although the call draws at (2,1): the expectation is worked out
    // in the scratch bitmap's coordinates, and the loop below adds the offset when it reads the
    // canvas.
    const DrawCase c{"dc", 0, 1, 0, true, 0, 0};
    // The image and its mirror reach the context; the mirror keeps one row
    // clear of the scratch bitmap's bottom edge.
    const int scratchHeight = kListHeight + kListHeight / 2;
    // The scratch height of 6 leaves room for one mirror row, so row 5 must show the plain
    // background. The top byte is masked off because only the colour is compared on a device
    // context.
    for (int y = 0; y < scratchHeight; ++y)
        for (int x = 0; x < kListWidth; ++x)
            ASSERT_EQ(canvas.RawAt(x + 2, y + 1) & 0xFFFFFF, Expected(c, picture, scratchHeight, x, y) & 0xFFFFFF)
                << x << "," << y;
    EXPECT_EQ(canvas.RawAt(1, 1) & 0xFFFFFF, kBackground & 0xFFFFFF);
}

TEST(AlphaImageListPictures, ABitmapWithoutAlphaIsTransparentWhereItsBottomLeftColourIs) {
    // Magenta bottom-left and a dot of it elsewhere; the rest opaque.
    Picture p = MakePicture(4, 4, [](int x, int y) {
        // Both colours have a zero alpha byte, so the 32-bit file carries no more transparency
        // than the 24-bit one, and both formats must give the same result.
        return (x == 0 && y == 3) || (x == 2 && y == 1) ? 0x00FF00FFu : 0x0010C020u;
    });
    for (TPixelFormat format : {TPixelFormat::pf32bit, TPixelFormat::pf24bit}) {
        TSkAlphaImageList list(nullptr);
        list.SetSize(4, 4);
        AddItem(list, TSkImageFormat::ifBMP32, BmpFile(p, format));
        list.GenerateStdList();
        TBitmap out;
        ASSERT_TRUE(GetImageBitmap32(&list, 0, &out));
        ASSERT_EQ(out.Width(), 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // The key is the colour at (0,3). It makes that pixel and the dot at (2,1) clear,
                // and the other 14 must come out with alpha 255.
                bool key = (p.At(x, y) & 0xFFFFFF) == 0xFF00FF;
                EXPECT_EQ(ReadPixel32(out, x, y) >> 24, key ? 0u : 255u) << x << "," << y;
            }
    }
}

TEST(AlphaImageListPictures, ALargerPictureIsResampledOnceAndCachedUntilCachingStops) {
    Picture big = MakePicture(32, 32, [](int, int) { return 0xFF4080C0u; });
    TSkAlphaImageList list(nullptr);
    list.SetSize(16, 16);
    TSkImgListItem* item = AddItem(list, TSkImageFormat::ifPNG, PngFile(big));
    list.GenerateStdList();
    // The decoded width is that of the file's picture, not the list's 16.
    EXPECT_EQ(item->DecodedWidth, 32);

    auto target = Target(16, 16);
    DrawImageListItem(&list, *target, 0, 0, 0, 0, kNoKeyColor, 0, 1, false);
    ASSERT_TRUE(item->ItemCache);
    EXPECT_EQ(item->ItemCache->Width(), 16);
    // The filter may round a channel down by one.
    const std::uint32_t resampled = ReadPixel32(*item->ItemCache, 8, 8);
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(static_cast<int>((resampled >> shift) & 0xFF), static_cast<int>((0xFF4080C0u >> shift) & 0xFF), 2);
    // The expectation starts from the cached pixel rather than the source colour, so the filter's
    // rounding cannot upset the exact comparison.
    const std::uint32_t drawn = Mix(resampled, kBackground, resampled >> 24, 255);
    EXPECT_EQ(ReadPixel32(*target, 8, 8), drawn);
    // With the file damaged, a second draw still shows the cached picture.
    item->ImgData().SetSize(8);
    // Comparing the pointers shows that the second draw kept the very same bitmap; equal pixels
    // alone would not rule out a new one.
    const TBitmap* cached = item->ItemCache.get();
    auto again = Target(16, 16);
    DrawImageListItem(&list, *again, 0, 0, 0, 0, kNoKeyColor, 0, 1, false);
    EXPECT_EQ(item->ItemCache.get(), cached);
    EXPECT_EQ(ReadPixel32(*again, 8, 8), drawn);

    // Turning caching off must drop the bitmap already held, not merely stop new ones from being
    // stored; otherwise the next draw would still show the old picture.
    list.SetUseCache(false);
    EXPECT_FALSE(item->ItemCache);
    auto uncached = Target(16, 16);
    DrawImageListItem(&list, *uncached, 0, 0, 0, 0, kNoKeyColor, 0, 1, false);
    EXPECT_EQ(ReadPixel32(*uncached, 8, 8), kBackground) << "the damaged file is read now and draws nothing";
    EXPECT_FALSE(item->ItemCache);
}

TEST(AlphaImageListPictures, APictureUnderTwoByTwoIsCopiedToTheListSize) {
    TSkAlphaImageList list(nullptr);
    list.SetSize(8, 8);
    AddItem(list, TSkImageFormat::ifPNG, PngFile(MakePicture(1, 1, [](int, int) { return 0xFF20A040u; })));
    // Stretched from 2 to 8 columns, each source pixel fills four: column 3 still belongs to the
    // first and column 4 to the second. The exact values checked below, half-transparent alpha
    // included, show that no mixing happens at the seam.
    AddItem(list, TSkImageFormat::ifPNG,
            PngFile(MakePicture(2, 1, [](int x, int) { return x == 0 ? 0xFF0000FFu : 0x80FF0000u; })));
    list.GenerateStdList();
    auto one = Target(8, 8);
    ASSERT_NO_THROW(DrawImageListItem(&list, *one, 0, 0, 0, 0, kNoKeyColor, 0, 1, false));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(ReadPixel32(*one, x, y), Mix(0xFF20A040u, kBackground, 255, 255)) << x << "," << y;
    TBitmap two;
    ASSERT_TRUE(GetImageBitmap32(&list, 1, &two));
    EXPECT_EQ(ReadPixel32(two, 3, 5), 0xFF0000FFu);
    EXPECT_EQ(ReadPixel32(two, 4, 0), 0x80FF0000u);
}

TEST(AlphaImageListPictures, ADamagedFileKeepsTheLaterItemsAtTheirIndexes) {
    TSkAlphaImageList list(nullptr);
    list.SetSize(4, 4);
    // Begins like a PNG signature but goes wrong at the fifth byte. The item must still take index
    // 0, or the good picture would move down from index 1.
    AddItem(list, TSkImageFormat::ifPNG, "\x89PNG broken");
    AddItem(list, TSkImageFormat::ifBMP32, BmpFile(MakePicture(4, 4, [](int, int) { return 0xFF112233u; })));
    ASSERT_NO_THROW(list.GenerateStdList());
    ASSERT_EQ(list.Count(), 2);
    // Wide enough for both items side by side, so column 1 shows what the damaged one drew and
    // column 5 what the good one did.
    auto target = Target(8, 4);
    DrawImageListItem(&list, *target, 0, 0, 0, 0, kNoKeyColor, 0, 1, false);
    DrawImageListItem(&list, *target, 4, 0, 1, 0, kNoKeyColor, 0, 1, false);
    EXPECT_EQ(ReadPixel32(*target, 1, 1), kBackground);
    EXPECT_EQ(ReadPixel32(*target, 5, 1), Mix(0xFF112233u, kBackground, 255, 255));
    TBitmap bitmap;
    EXPECT_FALSE(GetImageBitmap32(&list, 0, &bitmap));
}

TEST(AlphaImageListPictures, AnIconItemDrawsFromTheListsOwnImage) {
    // The left two columns are opaque and the right two clear, so one row is enough to check both
    // the colour and the icon's transparency.
    Picture p = MakePicture(4, 4, [](int x, int) { return x < 2 ? 0xFFC01020u : 0u; });
    TSkAlphaImageList list(nullptr);
    list.SetSize(4, 4);
    TSkImgListItem* item = AddItem(list, TSkImageFormat::ifICO, IcoFile(p));
    list.GenerateStdList();
    EXPECT_EQ(item->DecodedWidth, 4);
    auto target = Target(4, 4);
    DrawImageListItem(&list, *target, 0, 0, 0, 0, kNoKeyColor, 0, 1, false);
    EXPECT_EQ(ReadPixel32(*target, 0, 2), Mix(0xFFC01020u, kBackground, 255, 255));
    EXPECT_EQ(ReadPixel32(*target, 3, 2), kBackground);
    TBitmap bitmap;
    EXPECT_FALSE(GetImageBitmap32(&list, 0, &bitmap)) << "icon items give no 32-bit picture";
}

TEST(AlphaImageListPictures, AListOfImagesWithoutItemsDrawsItsOwnImages) {
    TSkAlphaImageList list(nullptr);
    list.SetSize(2, 2);
    // The pixels run row by row: green and clear, then clear and blue. Drawn at (1,1), they leave
    // the white canvas visible at (2,1).
    ASSERT_EQ(list.AddPixels({0xFF00FF00u, 0u, 0u, 0xFF0000FFu}), 0);
    PixelCanvas canvas(4, 4, platform::RGB(255, 255, 255));
    TCanvas target;
    target.SetHandle(canvas.Dc());
    list.Draw(&target, 1, 1, 0);
    // The context comes from the PixelCanvas, so the drawing canvas lets go of it before the
    // pixels are read.
    target.SetHandle(nullptr);
    EXPECT_EQ(canvas.At(1, 1), platform::RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(2, 1), platform::RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(2, 2), platform::RGB(0, 0, 255));
    TBitmap bitmap;
    ASSERT_TRUE(GetImageBitmap32(&list, 0, &bitmap));
    EXPECT_EQ(ReadPixel32(bitmap, 0, 0), 0xFF00FF00u);
}

TEST(AlphaImageListPictures, AnotherImageListDrawsOverACopyOfTheTarget) {
    TImageList plain(nullptr);
    plain.SetSize(6, 2);
    plain.AddPixels(std::vector<std::uint32_t>(12, 0x80FF0000u));
    auto target = Target(8, 4, 0xFF0000FFu);
    // Frame 1 of 3 in a picture 6 wide is 2 wide and lands on columns 1 and 2 of the target.
    // Column 3 is therefore the first one past it and must stay blue, which fails if the whole
    // picture is drawn.
    TSkFrameSize size = DrawImageListItem(&plain, *target, 1, 1, 0, 0, kNoKeyColor, 1, 3, false);
    EXPECT_EQ(size.Width, 2);
    // Half red over blue inside the two-pixel frame, blue around it.
    std::uint32_t inside = ReadPixel32(*target, 2, 2) & 0xFFFFFF;
    EXPECT_NEAR(static_cast<int>((inside >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(inside & 0xFF), 127, 2);
    EXPECT_EQ(ReadPixel32(*target, 3, 2) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(ReadPixel32(*target, 0, 2) & 0xFFFFFF, 0x0000FFu);
}

}  // namespace

namespace {

TEST(AlphaImageListPictures, TheListsOwnDrawingBlendsAFileItemOverTheCanvas) {
    Picture p = MakePicture(2, 2, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0x800000FFu; });
    TSkAlphaImageList list(nullptr);
    list.SetSize(2, 2);
    AddItem(list, TSkImageFormat::ifPNG, PngFile(p));
    list.GenerateStdList();
    PixelCanvas canvas(4, 4, platform::RGB(0, 255, 0));
    TCanvas target;
    target.SetHandle(canvas.Dc());
    list.Draw(&target, 2, 1, 0);
    target.SetHandle(nullptr);
    // The opaque pixel gives 0xFE0000 by Mix's rounding. The half-transparent one weighs 128 and
    // leaves green and blue at 255 * 128 >> 8 = 127 each.
    EXPECT_EQ(canvas.RawAt(2, 1) & 0xFFFFFF, Mix(0xFFFF0000u, 0x0000FF00u, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(canvas.RawAt(3, 2) & 0xFFFFFF, Mix(0x800000FFu, 0x0000FF00u, 0x80, 0) & 0xFFFFFF);
    EXPECT_EQ(canvas.RawAt(1, 1) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace

namespace {

// Images put straight into a list built from its items: one without alpha
// (24-bit, or 32-bit with every alpha byte 0) is opaque but for its
// 0xFF00FF pixels, which show what lies behind; one with alpha keeps it,
// magenta and all, even when every pixel is opaque; the list's listeners
// hear of each.
TEST(AlphaImageListPictures, AnImageAddedWithoutAlphaIsSeeThroughWhereItIsMagenta) {
    TSkAlphaImageList list(nullptr);
    list.SetSize(2, 2);
    AddItem(list, TSkImageFormat::ifPNG, PngFile(MakePicture(2, 2, [](int, int) { return 0xFF808080u; })));
    list.GenerateStdList();
    int heard = 0;
    // Attached after the list is built, so the count covers just the four additions below.
    list.OnChange = [&](TObject*) { ++heard; };

    TBitmap plain(2, 2, TPixelFormat::pf24bit);
    plain.Canvas()->SetPixel(0, 0, clRed);
    plain.Canvas()->SetPixel(1, 0, clFuchsia);
    plain.Canvas()->SetPixel(0, 1, clLime);
    plain.Canvas()->SetPixel(1, 1, clFuchsia);
    // The PNG item holds index 0, so added images are numbered from 1.
    ASSERT_EQ(list.Add(&plain, nullptr), 1);
    TBitmap withAlpha(2, 2, TPixelFormat::pf32bit);
    WritePixels(withAlpha, 2, 2, {0xFFFF00FFu, 0x800000FFu, 0xFFFF00FFu, 0xFF00FF00u});
    ASSERT_EQ(list.Add(&withAlpha, nullptr), 2);
    TBitmap allOpaque(2, 2, TPixelFormat::pf32bit);
    WritePixels(allOpaque, 2, 2, {0xFFFF00FFu, 0xFFFF0000u, 0xFF00FF00u, 0xFFFF00FFu});
    ASSERT_EQ(list.Add(&allOpaque, nullptr), 3);
    // Differs from the all-opaque bitmap above in its alpha bytes alone, which is what decides
    // whether magenta is a key or a colour.
    TBitmap noAlphaBytes(2, 2, TPixelFormat::pf32bit);
    WritePixels(noAlphaBytes, 2, 2, {0x00FF00FFu, 0x00FF0000u, 0x0000FF00u, 0x00FF00FFu});
    ASSERT_EQ(list.Add(&noAlphaBytes, nullptr), 4);
    EXPECT_EQ(heard, 4);

    // Draws on white, so a see-through pixel reads as white. The results run left to right, top
    // row first, in the same order as the pixel lists above.
    const auto drawn = [&](int index) {
        PixelCanvas canvas(2, 2, platform::RGB(255, 255, 255));
        TCanvas target;
        target.SetHandle(canvas.Dc());
        list.Draw(&target, 0, 0, index);
        target.SetHandle(nullptr);
        return std::vector<platform::COLORREF>{canvas.At(0, 0), canvas.At(1, 0), canvas.At(0, 1), canvas.At(1, 1)};
    };
    const platform::COLORREF white = platform::RGB(255, 255, 255), magenta = platform::RGB(255, 0, 255);
    EXPECT_EQ(drawn(1), (std::vector<platform::COLORREF>{platform::RGB(255, 0, 0), white, platform::RGB(0, 255, 0), white}));
    const std::vector<platform::COLORREF> kept = drawn(2);
    EXPECT_EQ(kept[0], magenta);
    EXPECT_EQ(kept[2], magenta);
    const platform::COLORREF red = platform::RGB(255, 0, 0), lime = platform::RGB(0, 255, 0);
    EXPECT_EQ(drawn(3), (std::vector<platform::COLORREF>{magenta, red, lime, magenta})) << "opaque magenta stays";
    EXPECT_EQ(drawn(4), (std::vector<platform::COLORREF>{white, red, lime, white})) << "no alpha bytes at all";
    // Drawn last, after the four additions, to show that they left index 0 as it was.
    EXPECT_EQ(drawn(0)[0], platform::RGB(128, 128, 128)) << "the item's own image is untouched";
}

}  // namespace
