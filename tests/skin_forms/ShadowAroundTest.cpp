#include "skin/forms/borders/ShadowAround.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::uint32_t kShadowBody = 0xFF123456;
constexpr std::uint32_t kShadowKey = 0x00FF00FF;
constexpr std::uint32_t kShadowMaskSolid = 0xFF808080;

// Every pixel of the picture tells where it came from.
std::uint32_t ShadowSourcePixel(int x, int y) { return 0x40000000u | std::uint32_t(x) << 8 | std::uint32_t(y); }

std::unique_ptr<TBitmap> ShadowPicture(int size) {
    auto picture = NewBitmap32(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) WritePixel32(*picture, x, y, ShadowSourcePixel(x, y));
    return picture;
}

std::unique_ptr<TBitmap> ShadowFormImage(int width, int height) {
    auto image = NewBitmap32(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) WritePixel32(*image, x, y, kShadowBody);
    return image;
}

// A one-frame mask of its own picture, solid but for the listed key pixels.
int AddShadowMask(TSkinContent& skin, const char* key, int width, int height, TSkBorderWidths borders,
                  std::initializer_list<TPoint> keyed = {}) {
    auto picture = NewBitmap32(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) WritePixel32(*picture, x, y, kShadowMaskSolid);
    for (TPoint p : keyed) WritePixel32(*picture, p.X, p.Y, kShadowKey);
    TSkMaskData mask;
    mask.Section = "SHADOWTEST";
    mask.Key = key;
    mask.Image = std::shared_ptr<TBitmap>(picture.release());
    mask.SourceRect = {0, 0, width, height};
    mask.FrameCount = 1;
    mask.BorderLeft = std::int16_t(borders.Left), mask.BorderTop = std::int16_t(borders.Top);
    mask.BorderRight = std::int16_t(borders.Right), mask.BorderBottom = std::int16_t(borders.Bottom);
    skin.Masks.push_back(mask);
    return int(skin.Masks.size()) - 1;
}

// The top margin row: the picture's corner goes as wide as its border width,
// then the side follows, repeated or stretched.
TEST(ShadowAround, PiecesFollowTheExBorderWidthsAndDrawMode) {
    const TRect margins(3, 3, 3, 3);
    auto picture = ShadowPicture(7);
    struct Case {
        const char* what;
        bool exBorder;
        int drawFlags;
        int x;
        std::uint32_t expected;
    } cases[] = {
        {"(size - 1) div 2: a corner three wide", false, 0, 2, ShadowSourcePixel(2, 0)},
        {"EXBORDER draw mode 0: the side repeats", true, 0, 6, ShadowSourcePixel(1, 0)},
        {"EXBORDER draw mode 0: and goes on", true, 0, 7, ShadowSourcePixel(2, 0)},
    };
    for (const Case& c : cases) {
        TSkinContent skin;
        if (c.exBorder) {
            const int index = AddShadowMask(skin, "EXBORDER", 7, 7, {1, 1, 1, 1});
            skin.Masks[std::size_t(index)].DrawFlags = std::int16_t(c.drawFlags);
            skin.StdIndexes.GlobalMasks["EXBORDER"] = index;
        }
        auto image = ShadowFormImage(20, 20);
        PaintShadowAround(*image, *picture, margins, skin, {});
        EXPECT_EQ(ReadPixel32(*image, c.x, 0), c.expected) << c.what;
        EXPECT_EQ(ReadPixel32(*image, 10, 10), kShadowBody) << c.what << ": the inside stays";
    }
    // Stretched, the one side column that repeats at x = 6 is spread instead.
    TSkinContent skin;
    const int index = AddShadowMask(skin, "EXBORDER", 7, 7, {1, 1, 1, 1});
    skin.Masks[std::size_t(index)].DrawFlags = 1;
    skin.StdIndexes.GlobalMasks["EXBORDER"] = index;
    auto image = ShadowFormImage(20, 20);
    PaintShadowAround(*image, *picture, margins, skin, {});
    EXPECT_EQ(ReadPixel32(*image, 1, 0), ShadowSourcePixel(1, 0));
    EXPECT_NE(ReadPixel32(*image, 6, 0), ShadowSourcePixel(1, 0));
    EXPECT_EQ(ReadPixel32(*image, 18, 0), ShadowSourcePixel(5, 0));
}

// The form's rectangle is (3, 3, 17, 17) in a 20 x 20 image; key pixels of a
// mask's corners show the shadow picture there, solid ones keep the form.
TEST(ShadowAround, TransparentCornersOfTheBorderMasksLetTheShadowThrough) {
    const TRect margins(3, 3, 3, 3);
    auto picture = ShadowPicture(15);
    struct Probe {
        int x, y;
        std::uint32_t expected;
    };
    struct Case {
        const char* what;
        bool title, form;
        std::vector<Probe> probes;
    } cases[] = {
        {"title mask: its top corners",
         true,
         false,
         {{3, 3, ShadowSourcePixel(3, 3)},
          {4, 3, kShadowBody},
          {16, 3, ShadowSourcePixel(15 - 3 - 2 + 1, 3)},
          {3, 16, kShadowBody}}},
        {"form mask alone: top corners of at most 8, and the bottom ones",
         false,
         true,
         {{3, 3, ShadowSourcePixel(3, 3)},
          {12, 3, kShadowBody},
          {16, 3, kShadowBody},
          {3, 16, ShadowSourcePixel(3, 15 - 3 - 2 + 1)},
          {16, 16, ShadowSourcePixel(15 - 3 - 2 + 1, 15 - 3 - 2 + 1)},
          {4, 16, kShadowBody}}},
        {"both: the title's top corners win",
         true,
         true,
         {{3, 3, ShadowSourcePixel(3, 3)}, {16, 3, ShadowSourcePixel(11, 3)}, {3, 16, ShadowSourcePixel(3, 11)}}},
    };
    for (const Case& c : cases) {
        TSkinContent skin;
        TSkShadowCornerMasks corners;
        if (c.title) corners.Title = AddShadowMask(skin, "BORDERSMASK", 6, 6, {2, 2, 2, 2}, {{0, 0}, {5, 0}});
        // The form's mask: 14 wide with corners of 10, key pixels at (0, 0),
        // (9, 0) beyond the 8 the top corners may take, and both bottom corners.
        if (c.form)
            corners.Form = AddShadowMask(skin, "BORDERSMASK", 24, 6, {10, 2, 2, 2}, {{0, 0}, {9, 0}, {0, 5}, {23, 5}});
        auto image = ShadowFormImage(20, 20);
        PaintShadowAround(*image, *picture, margins, skin, corners);
        for (const Probe& p : c.probes)
            EXPECT_EQ(ReadPixel32(*image, p.x, p.y), p.expected) << c.what << " at " << p.x << ", " << p.y;
    }
}

// Masks that cannot fit, or a picture smaller than the margins, draw what
// fits and touch nothing outside.
TEST(ShadowAround, OversizedMasksStayInsideTheImage) {
    TSkinContent skin;
    const int exborder = AddShadowMask(skin, "EXBORDER", 3, 3, {40, 40, 40, 40});
    skin.StdIndexes.GlobalMasks["EXBORDER"] = exborder;
    TSkShadowCornerMasks corners{AddShadowMask(skin, "BORDERSMASK", 4, 4, {30, 30, 30, 30}, {{0, 0}}),
                                 AddShadowMask(skin, "BORDERSMASK", 4, 4, {30, 30, 30, 30}, {{3, 3}})};
    auto picture = ShadowPicture(3);
    auto image = ShadowFormImage(12, 12);
    PaintShadowAround(*image, *picture, TRect(4, 4, 4, 4), skin, corners);
    EXPECT_EQ(ReadPixel32(*image, 6, 6), kShadowBody);
    EXPECT_NE(ReadPixel32(*image, 0, 0), kShadowBody);
}

}  // namespace

namespace {

// As the whole frame the picture leaves only the client part below the
// caption: frame 2, caption 6, margins 3 in a 30 x 40 image.
TEST(ShadowAround, AsTheFrameItCoversTheTitleAndLeavesTheClient) {
    const int caption = 6, frame = 2;
    const TRect margins(3, 3, 3, 3);
    auto picture = ShadowPicture(31);
    TSkinContent skin;
    const int index = AddShadowMask(skin, "EXBORDER", 31, 31, {12, 12, 12, 12});
    skin.StdIndexes.GlobalMasks["EXBORDER"] = index;
    struct Probe {
        const char* what;
        int x, y;
        bool shadow;
    } probes[] = {
        {"inside the title", 4, 3 + caption - 1, true},
        {"frame left of the client", 3 + frame - 1, 20, true},
        {"client's top left", 3 + frame, 3 + caption, false},
        {"client's bottom", 15, 40 - 3 - frame - 2 - 1, false},
        {"two rows over the bottom frame", 15, 40 - 3 - frame - 2, true},
    };
    auto image = ShadowFormImage(30, 40);
    PaintShadowAsFrame(*image, *picture, margins, skin, caption, frame);
    for (const Probe& p : probes)
        EXPECT_EQ(ReadPixel32(*image, p.x, p.y) != kShadowBody, p.shadow) << p.what;
    // The top corner keeps its place, the picture is not moved.
    EXPECT_EQ(ReadPixel32(*image, 0, 0), ShadowSourcePixel(0, 0));
    EXPECT_EQ(ReadPixel32(*image, 5, 5), ShadowSourcePixel(5, 5));
}

// On a window too low for both ends the top keeps the caption and half the
// rest, the bottom the other half: nothing of the bottom end reaches above.
TEST(ShadowAround, AsTheFrameOnALowWindowTheEndsShareTheHeight) {
    const int caption = 4;
    auto picture = ShadowPicture(41);
    TSkinContent skin;
    const int index = AddShadowMask(skin, "EXBORDER", 41, 41, {2, 20, 2, 20});
    skin.StdIndexes.GlobalMasks["EXBORDER"] = index;
    auto image = ShadowFormImage(20, 14);
    // Margins as deep as the window leave the ends alone to share it.
    PaintShadowAsFrame(*image, *picture, TRect(0, 20, 0, 20), skin, caption, 0);
    // (14 - 4) div 2 = 5: rows 0..8 from the picture's top, 9..13 from its bottom.
    EXPECT_EQ(ReadPixel32(*image, 0, 8), ShadowSourcePixel(0, 8));
    EXPECT_EQ(ReadPixel32(*image, 0, 9), ShadowSourcePixel(0, 41 - 5));
    EXPECT_EQ(ReadPixel32(*image, 0, 13), ShadowSourcePixel(0, 40));
}

}  // namespace
