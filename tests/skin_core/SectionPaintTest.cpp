/*
 * Paints skin sections into small bitmaps and compares the resulting pixels with exact values.
 * Each test appends sections and masks to the fixture's own skin content, refers to them by the
 * index returned, and paints over opaque black so that untouched pixels can be told apart. The
 * parent behind a control comes in through a parent cache: a bitmap with an offset, a plain
 * colour, or nothing known. Section colours hold red in the low byte while bitmap pixels hold it
 * in bits 16 to 23, so colour 0x0000A0 is expected as pixel 0xFFA00000.
 */
#include "SkinPaintFixtures.h"

#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionLayers.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/textures/Textures.h"

#include "ui/core/Rounding.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;

// Every test gets a fresh manager and empty skin content, so indices start at 0 in each. The
// headless display is set once, before the first test's fixture is built.
class SectionPaint : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    // Sections are only appended, so an index stays good for the whole test. The section is taken
    // by value: later changes to the caller's copy do not reach the skin.
    int AddSection(TSkGeneralData section) {
        skin.GeneralData.push_back(std::move(section));
        return static_cast<int>(skin.GeneralData.size()) - 1;
    }
    int AddMask(TSkMaskData mask) {
        skin.Masks.push_back(std::move(mask));
        return static_cast<int>(skin.Masks.size()) - 1;
    }
    // A 6 x 4 bitmap with one section painted over all of it.
    std::unique_ptr<TBitmap> Paint(int index, const TSkParentCache& cache, int state = 0, TPoint point = {0, 0}) {
        auto bitmap = SolidBitmap32(6, 4, kBlack);
        // The name is read from the stored section so that it agrees with the index; the index
        // must therefore exist, and tests of a missing section call PaintSection themselves.
        PaintSection(skin, index, skin.GeneralData[std::size_t(index)].SectionName, cache, -1, -1, *bitmap, point,
                     TRect(0, 0, 6, 4), state);
        return bitmap;
    }
    // A parent whose pixels tell their own position: 0xFF00yyxx.
    static std::unique_ptr<TBitmap> PositionParent() {
        // Positions below 32 fit one byte each, so a wrong offset shows in the failed value
        // itself: 0xFF000203 is column 3, row 2.
        auto parent = SolidBitmap32(32, 32, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) WritePixel32(*parent, x, y, 0xFF000000u | std::uint32_t(y) << 8 | std::uint32_t(x));
        return parent;
    }
    // 24 is the 6 x 4 pixels of the bitmap Paint makes.
    static std::vector<std::uint32_t> Solid(std::uint32_t pixel) { return std::vector<std::uint32_t>(24, pixel); }

    // Declared before skin, so it is destroyed after the masks that were made with it.
    TSkinManager owner{nullptr};
    TSkinContent skin;
};

// Both ends have the same colour, so the expected pixel does not depend on the row or column.
TSkGradArray FlatGradient(std::uint32_t color) { return {TSkGradStep{std::int32_t(color), std::int32_t(color), 100, 0, 0}}; }

}  // namespace

TEST_F(SectionPaint, OpaqueColourFillsAndHotOnOneStateIsNormal) {
    TSkGeneralData s = PlainSection("FLAT", 0x0000A0);
    s.HotColor = 0x00A000;
    const int index = AddSection(s);
    EXPECT_EQ(PixelsOf(*Paint(index, DefaultParentCache)), Solid(0xFFA00000));
    // The section has a single state, so state 1 falls back to the normal colour and HotColor is
    // not used.
    EXPECT_EQ(PixelsOf(*Paint(index, DefaultParentCache, 1)), Solid(0xFFA00000));
}

TEST_F(SectionPaint, HotStateOfATwoStateSectionTakesHotFields) {
    TSkGeneralData s = PlainSection("TWO", 0x0000A0, 2);
    s.HotColor = 0x00B000;
    const int index = AddSection(s);
    EXPECT_EQ(PixelsOf(*Paint(index, DefaultParentCache, 1)), Solid(0xFF00B000));
    // A state past the last one is painted as the last: 9 gives the hot colour here.
    EXPECT_EQ(PixelsOf(*Paint(index, DefaultParentCache, 9)), Solid(0xFF00B000));
}

TEST_F(SectionPaint, FullTransparencyOverAReadyParentCopiesItOnly) {
    TSkGeneralData s = PlainSection("GLASS", 0x0000A0);
    s.Transparency = 100;
    // The gradient and the percents are set only to show that they are skipped: at transparency
    // 100 the parent's pixels arrive unmixed.
    s.ImagePercent = 50;
    s.GradientPercent = 50;
    s.GradientArray = FlatGradient(0x00FF00);
    const int index = AddSection(s);
    auto parent = PositionParent();
    auto bitmap = Paint(index, MakeParentCache(parent.get(), 2, 1), 0, TPoint{1, 1});
    // Cache offset and point add up: pixel (0, 0) reads the parent at (2 + 1, 1 + 1) = (3, 2), and
    // (5, 3) reads (8, 5).
    EXPECT_EQ(ReadPixel32(*bitmap, 0, 0), 0xFF000203u);
    EXPECT_EQ(ReadPixel32(*bitmap, 5, 3), 0xFF000508u);
}

TEST_F(SectionPaint, ParentBackgroundIsCopiedOnlyWhereTheParentHasPixels) {
    // Each case gives the control's offset in the parent, the point added to it and the rectangle
    // to fill. With offset 27, 29 and point 1, 0 only columns 0 to 3 and rows 0 to 2 find a parent
    // pixel, since column 4 would read 32.
    struct Case {
        int cacheX, cacheY;
        TPoint point;
        TRect rect;
    } cases[] = {
        {2, 1, {1, 1}, TRect(0, 0, 6, 4)},
        // The parent's left and top edges cut the copy.
        {-3, -2, {0, 0}, TRect(0, 0, 6, 4)},
        // Its right and bottom edges.
        {27, 29, {1, 0}, TRect(0, 0, 6, 4)},
        // A rectangle partly off the bitmap, and one inside it.
        {0, 0, {4, 4}, TRect(-2, 2, 9, 7)},
        {5, 6, {0, 0}, TRect(1, 1, 4, 3)},
        // Wholly beside the parent.
        {40, 0, {0, 0}, TRect(0, 0, 6, 4)},
    };
    auto parent = PositionParent();
    for (const Case& c : cases) {
        auto bitmap = SolidBitmap32(6, 4, kBlack);
        CopyParentBackground(*bitmap, c.rect, MakeParentCache(parent.get(), c.cacheX, c.cacheY), c.point);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const int px = x + c.point.X + c.cacheX, py = y + c.point.Y + c.cacheY;
                // Worked out per pixel, apart from any clipping of rectangles: a pixel changes
                // only if it lies in the rectangle and its source lies in the 32 x 32 parent. All
                // others must stay black, which also catches copying too much.
                const bool copied = c.rect.Contains(TPoint{x, y}) && px >= 0 && py >= 0 && px < 32 && py < 32;
                const std::uint32_t expected =
                    copied ? 0xFF000000u | std::uint32_t(py) << 8 | std::uint32_t(px) : kBlack;
                EXPECT_EQ(ReadPixel32(*bitmap, x, y), expected) << c.cacheX << "," << c.cacheY << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(SectionPaint, FullTransparencyWithNothingKnownBehindIsOpaqueOwnColour) {
    TSkGeneralData s = PlainSection("GLASS", 0x0000A0);
    s.Transparency = 100;
    const int index = AddSection(s);
    EXPECT_EQ(PixelsOf(*Paint(index, DefaultParentCache)), Solid(0xFFA00000));
    // A cache without a bitmap can still carry a colour, which then replaces the section's own at
    // full transparency: 0x123456 becomes pixel 0xFF563412.
    TSkParentCache colour = DefaultParentCache;
    colour.Color = 0x123456;
    EXPECT_EQ(PixelsOf(*Paint(index, colour)), Solid(0xFF563412));
}

TEST_F(SectionPaint, HalfTransparencyBlendsOverTheParentOrMixesColours) {
    TSkGeneralData s = PlainSection("HALF", 0xFFFFFF);
    s.Transparency = 50;
    const int index = AddSection(s);
    auto parent = SolidBitmap32(10, 10, 0xFF000000);
    // The background keeps Round(50 * 2.55) = 127 (2.55 is a little below itself in binary),
    // the layers 129: 255 * 129 >> 8 = 128.
    EXPECT_EQ(PixelsOf(*Paint(index, MakeParentCache(parent.get(), 0, 0))), Solid(0xFF808080));
    TSkParentCache colour = DefaultParentCache;
    colour.Color = 0x000000;
    s.Transparency = 40;
    // AddSection stored a copy, so the new transparency has to be written back into the skin.
    skin.GeneralData[std::size_t(index)] = s;
    // Round(0.4 * 0 + 0.6 * 255) = 153
    EXPECT_EQ(PixelsOf(*Paint(index, colour)), Solid(0xFF999999));
}

TEST_F(SectionPaint, CustomColourIsOpaqueWithoutTextureOrGradient) {
    TSkGeneralData s = PlainSection("CUSTOM", 0x0000A0);
    s.Transparency = 50;
    s.GradientPercent = 100;
    s.GradientArray = FlatGradient(0x00FF00);
    const int index = AddSection(s);
    auto parent = SolidBitmap32(10, 10, 0xFF000000);
    auto bitmap = SolidBitmap32(6, 4, kBlack);
    // Called directly because the custom colour is an argument that the fixture's Paint does not
    // pass. Neither the half transparency nor the full gradient may show: the result is the custom
    // colour alone.
    PaintSectionBackground(skin, index, "CUSTOM", MakeParentCache(parent.get(), 0, 0), 0x123456, -1, -1, *bitmap,
                           TPoint{0, 0}, TRect(0, 0, 6, 4), 0);
    EXPECT_EQ(PixelsOf(*bitmap), Solid(0xFF563412));
}

TEST_F(SectionPaint, GradientAtFullPercentPaintsTheGradient) {
    TSkGeneralData s = PlainSection("GRAD", 0x0000A0);
    s.GradientPercent = 100;
    s.GradientArray = FlatGradient(0x00C000);
    const int index = AddSection(s);
    EXPECT_EQ(PixelsOf(*Paint(index, DefaultParentCache)), Solid(0xFF00C000));
    // An empty description paints the colour instead.
    skin.GeneralData[std::size_t(index)].GradientArray.clear();
    // GradientPercent is still 100 here; without any steps its share goes to the section colour.
    EXPECT_EQ(PixelsOf(*Paint(index, DefaultParentCache)), Solid(0xFFA00000));
}

TEST_F(SectionPaint, TextureGradientAndColourMixByTheirPercents) {
    const int texture = AddMask(MaskOver(Shared(SolidBitmap32(2, 2, 0xFF204060)), owner, 1, 0, 0, fmStretch));
    TSkGeneralData s = PlainSection("MIX", 0x0000FF);  // colour red 255
    s.ImagePercent = 30;
    s.GradientPercent = 50;
    s.GradientArray = FlatGradient(0x00C000);
    s.TextureIndex = texture;
    const int index = AddSection(s);
    // The texture keeps 76/256 under the gradient, then the colour takes 20 %.
    auto channel = [](int tex, int grad, int colour) {
        // With these inputs red is (32 * 76) >> 8 = 9, then 9 * 0.8 + 255 * 0.2 = 58; green is
        // 154, then 123; blue is 28, then 22. The shift drops the fraction before the colour is
        // mixed in, so merging both steps into one could change a channel by one.
        int layered = (grad * (256 - 76) + tex * 76) >> 8;
        return std::uint32_t(Round(layered * 0.8 + colour * 0.2));
    };
    const std::uint32_t expected = MakePixel(0xFF, channel(0x20, 0x00, 0xFF), channel(0x40, 0xC0, 0), channel(0x60, 0, 0));
    EXPECT_EQ(PixelsOf(*Paint(index, DefaultParentCache)), Solid(expected));
}

TEST_F(SectionPaint, StripTextureLeavesTheRestInTheSectionColour) {
    const int texture = AddMask(MaskOver(Shared(SolidBitmap32(2, 1, 0xFF0000C0)), owner, 1, 0, 0, fmTopStrip));
    TSkGeneralData s = PlainSection("STRIP", 0x0000A0);
    s.ImagePercent = 100;
    s.TextureIndex = texture;
    const int index = AddSection(s);
    auto bitmap = Paint(index, DefaultParentCache);
    // The picture is 2 x 1, yet column 3 has its colour too: the strip runs along the top, one row
    // high. The rows below keep the section colour although ImagePercent is 100.
    EXPECT_EQ(ReadPixel32(*bitmap, 3, 0), 0xFF0000C0u);
    EXPECT_EQ(ReadPixel32(*bitmap, 3, 1), 0xFFA00000u);
    EXPECT_EQ(ReadPixel32(*bitmap, 5, 3), 0xFFA00000u);
}

TEST_F(SectionPaint, MissingTextureLeavesItsShareToTheColour) {
    TSkGeneralData s = PlainSection("NOTEX", 0x0000A0);
    s.ImagePercent = 100;
    // The skin has no masks at all, so this index points past the end; the section must paint as
    // if it had no texture.
    s.TextureIndex = 77;
    const int index = AddSection(s);
    EXPECT_EQ(PixelsOf(*Paint(index, DefaultParentCache)), Solid(0xFFA00000));
}

TEST_F(SectionPaint, BorderMaskCornersShowTheParentAtTheControlsPlace) {
    const TLegend legend{{'K', kKey}, {'A', 0xFF0000A0}};
    const int mask = AddMask(MaskOver(Shared(FromRows({"KAK", "AAA", "KAK"}, legend)), owner, 1, 0, 1, 0, 1));
    TSkGeneralData s = PlainSection("FRAMED", 0x00C000);
    s.BorderMaskIndex = mask;
    const int index = AddSection(s);
    auto parent = PositionParent();
    // The control lies at (4, 2) in its parent.
    auto bitmap = Paint(index, MakeParentCache(parent.get(), 4, 2));
    EXPECT_EQ(ReadPixel32(*bitmap, 0, 0), 0xFF000204u);
    EXPECT_EQ(ReadPixel32(*bitmap, 5, 0), 0xFF000209u);
    EXPECT_EQ(ReadPixel32(*bitmap, 0, 3), 0xFF000504u);
    EXPECT_EQ(ReadPixel32(*bitmap, 5, 3), 0xFF000509u);
    EXPECT_EQ(ReadPixel32(*bitmap, 1, 0), 0xFF0000A0u);
    // The middle of the mask picture is also 'A', but the inside shows the section colour: only
    // the frame of the mask is drawn here.
    EXPECT_EQ(ReadPixel32(*bitmap, 2, 2), 0xFF00C000u);
}

TEST_F(SectionPaint, CornerImagesKeepWhatIsPaintedUnderTheirKeys) {
    const TLegend legend{{'K', kKey}, {'A', 0xFF0000A0}};
    const int corner = AddMask(MaskOver(Shared(FromRows({"AK", "KK"}, legend)), owner, 1, 0, 0, 0));
    TSkGeneralData s = PlainSection("CORNERS", 0x00C000);
    // The first entry goes to the top left and the last to the bottom right, where the 2 x 2
    // picture starts at (4, 2); -1 means no image, so (4, 0) keeps the section colour.
    s.CornerImages = {corner, -1, -1, corner};
    const int index = AddSection(s);
    auto bitmap = Paint(index, DefaultParentCache);
    EXPECT_EQ(ReadPixel32(*bitmap, 0, 0), 0xFF0000A0u);
    EXPECT_EQ(ReadPixel32(*bitmap, 1, 0), 0xFF00C000u);
    EXPECT_EQ(ReadPixel32(*bitmap, 4, 2), 0xFF0000A0u);
    EXPECT_EQ(ReadPixel32(*bitmap, 5, 3), 0xFF00C000u);
    EXPECT_EQ(ReadPixel32(*bitmap, 4, 0), 0xFF00C000u);
}

// A corner image over a mask is drawn as every skin image is: where its
// mask is 255 the section under it stays exactly as painted.
TEST_F(SectionPaint, CornerImagesOverAMaskLeaveTheSectionWhereTheMaskIsClear) {
    const TLegend legend{{'A', 0xFF0000A0}, {'w', 0xFFFFFFFF}, {'.', 0xFF000000}};
    // Picture row: A A; mask row: 255 (clear), 0 (opaque).
    const int corner = AddMask(MaskOver(Shared(FromRows({"AA", "w."}, legend)), owner, 1, 1, 0, 0));
    TSkGeneralData s = PlainSection("CORNERS", 0x00C000);
    s.CornerImages = {corner, -1, -1, -1};
    auto bitmap = Paint(AddSection(s), DefaultParentCache);
    EXPECT_EQ(ReadPixel32(*bitmap, 0, 0), 0xFF00C000u);
    EXPECT_EQ(ReadPixel32(*bitmap, 1, 0), 0xFF0000A0u);
}

TEST_F(SectionPaint, RectangleLeavingTheBitmapPaintsNothing) {
    const int index = AddSection(PlainSection("FLAT", 0x0000A0));
    auto bitmap = SolidBitmap32(6, 4, kBlack);
    // A rectangle that sticks out by one column on either side is refused whole, not clipped as
    // CopyParentBackground does. The third call uses an index past the only section.
    PaintSection(skin, index, "FLAT", DefaultParentCache, -1, -1, *bitmap, TPoint{0, 0}, TRect(0, 0, 7, 4), 0);
    PaintSection(skin, index, "FLAT", DefaultParentCache, -1, -1, *bitmap, TPoint{0, 0}, TRect(-1, 0, 3, 4), 0);
    PaintSection(skin, 5, "NONE", DefaultParentCache, -1, -1, *bitmap, TPoint{0, 0}, TRect(0, 0, 6, 4), 0);
    EXPECT_EQ(PixelsOf(*bitmap), Solid(kBlack));
}

TEST_F(SectionPaint, MaskedWholeTileTextureShowsTheParentBetweenTiles) {
    const TLegend legend{{'A', 0xFF0000A0}, {'K', kKey}, {'.', 0xFF000000}};
    // The upper two rows are the picture and the lower two its mask, all 0 and so opaque; the gaps
    // come from the key pixels alone.
    const int texture = AddMask(MaskOver(Shared(FromRows({"AK", "KA", "..", ".."}, legend)), owner, 1, 1, 0, fmWholeTiles));
    TSkGeneralData s = PlainSection("TILES", 0x00C000);
    s.ImagePercent = 100;
    s.TextureIndex = texture;
    const int index = AddSection(s);
    auto parent = SolidBitmap32(10, 10, 0xFF707070);
    auto bitmap = SolidBitmap32(5, 3, kBlack);
    PaintSection(skin, index, "TILES", MakeParentCache(parent.get(), 0, 0), -1, -1, *bitmap, TPoint{0, 0},
                 TRect(0, 0, 5, 3), 0);
    const TLegend out{{'A', 0xFF0000A0}, {'p', 0xFF707070}, {'c', 0xFF00C000}};
    // Two 2 x 2 tiles fit across 5 columns and one fits down 3 rows, which leaves the last column
    // and row without a tile. There and under the keys the parent shows; 'c' is in the legend so
    // that a leak of the section colour would be readable.
    EXPECT_EQ(ToRows(*bitmap, out), (std::vector<std::string>{"ApApp", "pApAp", "ppppp"}));
}

TEST_F(SectionPaint, ByNameWithoutSuchSectionsReturnsMinusOneAndPaintsNothing) {
    auto bitmap = SolidBitmap32(3, 3, kBlack);
    // Neither name exists in the manager's skin, so the result is -1 instead of an index and the
    // bitmap stays as it was.
    EXPECT_EQ(PaintSectionByName(*bitmap, "NOPE", "NEITHER", nullptr, 0, TPoint{0, 0}, &owner, 0), -1);
    EXPECT_EQ(PixelsOf(*bitmap), std::vector<std::uint32_t>(9, kBlack));
}
