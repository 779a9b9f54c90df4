/*
 * Paints small bordered pictures into 32-bit bitmaps and checks the outcome pixel by pixel. In the
 * usual path, rows of letters become a picture, a mask record describes its frames and borders, a
 * draw call paints it over a plain bitmap, and the bitmap is turned back into letters. Plain
 * pictures with key-coloured corners come first. Later tests use pictures whose mask lies in the
 * rows below, single stretched pieces, the variant that cuts a region, and stretched pieces kept
 * between draws. The records refer to an owner that belongs to the fixture, and without one
 * nothing is painted.
 */
#include "SkinPaintFixtures.h"

#include "skin/core/masks/BorderMask.h"
#include "skin/core/masks/MaskPieces.h"
#include "skin/core/parentbg/ParentCache.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/display/Display.h"

#include <gtest/gtest.h>

namespace {

// Upper case and digits: opaque picture pixels; '.' background; 'K' key; 'p' parent.
const TLegend kLegend{{'K', kKey},        {'.', 0xFF000000}, {'A', 0xFF0000A0}, {'a', 0xFF0000A1},
                      {'B', 0xFF0000B0},  {'b', 0xFF0000B1}, {'C', 0xFF0000C0}, {'c', 0xFF0000C1},
                      {'D', 0xFF0000D0},  {'d', 0xFF0000D1}, {'E', 0xFF0000E0}, {'e', 0xFF0000E1},
                      {'1', 0xFF000010},  {'2', 0xFF000020}, {'p', 0xFF707070}, {'q', 0x80707070}};

// The two pixels of a side differ by one in blue (A is 0xA0, a is 0xA1), so a repeat that starts
// on the wrong pixel or a side turned round shows up as the wrong letter.
class BorderMask : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the headless display is chosen before a
    // bitmap or region is made.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    // Two 4 x 4 frames: keyed corners, sides of two pixels each.
    TSkMaskData KeyedMask(int flags, int cornerMode = 0) {
        // Columns 0 to 3 are frame 0 and columns 4 to 7 are frame 1, with borders one pixel thick.
        // Frame 1 is all '1', so the output tells at once which frame was used.
        return MaskOver(Shared(FromRows({"KAaK1111", "BCcD1111", "bcCd1111", "KEeK1111"}, kLegend)), owner, 2, 0, 1,
                        flags, cornerMode);
    }
    // Each call starts from a new opaque black bitmap. Black is '.' in the legend, so a '.' in the
    // result is a pixel that still has the background's colour.
    std::vector<std::string> Draw(const TSkMaskData& mask, int w, int h, int state,
                                  const TSkParentCache& cache = DefaultParentCache, bool fill = true) {
        auto bitmap = SolidBitmap32(w, h, 0xFF000000);
        DrawBorderMask(*bitmap, TRect(0, 0, w, h), state, mask, cache, fill);
        return ToRows(*bitmap, kLegend);
    }
    // KeyedMask hands this object to each record it makes, so a record is good only while the
    // fixture lives.
    TSkinManager owner{nullptr};
};

}  // namespace

TEST(BorderWidths, ShrinkToMeetInTheMiddle) {
    struct Case {
        TSkBorderWidths in;
        int w, h;
        TSkBorderWidths out;
    };
    // Opposite borders shrink only when together they exceed the size. 5 + 6 in 8 becomes 4 + 4,
    // while 3 + 3 in 30 stays. An odd size leaves the extra pixel at the top: 3 + 3 in 5 becomes 3
    // + 2, and 2 + 2 in 1 becomes 1 + 0.
    for (const Case& c : {Case{{5, 5, 6, 6}, 8, 8, {4, 4, 4, 4}}, Case{{5, 5, 5, 5}, 8, 8, {4, 4, 4, 4}},
                          Case{{5, 3, 5, 3}, 20, 5, {5, 3, 5, 2}}, Case{{2, 2, 2, 2}, 0, 1, {0, 1, 0, 0}},
                          Case{{3, 3, 3, 3}, 30, 30, {3, 3, 3, 3}}}) {
        TSkBorderWidths w = WorkingBorders(c.in, c.w, c.h);
        EXPECT_EQ(std::vector({w.Left, w.Top, w.Right, w.Bottom}),
                  std::vector({c.out.Left, c.out.Top, c.out.Right, c.out.Bottom}))
            << c.w << "x" << c.h;
    }
}

// A width of 7 leaves 5 pixels between the corners, so the two-pixel side "Aa" runs twice and is
// cut in its third turn: "AaAaA". With the default cache the key pixels in the corners are copied
// as they are; with a ready cache they are treated as transparent.
TEST_F(BorderMask, KeyedRepeatsSidesAndLeavesCentre) {
    EXPECT_EQ(Draw(KeyedMask(0), 7, 5, 0), (std::vector<std::string>{"KAaAaAK", "B.....D", "b.....d", "B.....D", "KEeEeEK"}));
}

// The 2 x 2 centre "Cc" over "cC" keeps its own phase from the top left of the inner area, so the
// third inner row begins again with "CcCcC".
TEST_F(BorderMask, CentreFlagPaintsCentreRepeatedInTwoDimensions) {
    EXPECT_EQ(Draw(KeyedMask(kMaskPaintCentre), 7, 5, 0),
              (std::vector<std::string>{"KAaAaAK", "BCcCcCD", "bcCcCcd", "BCcCcCD", "KEeEeEK"}));
}

// The inner 4 x 4 area is exactly twice the source, so each source pixel becomes two: "Aa" turns
// into "AAaa", and each centre row appears twice. The corners keep their single pixel.
TEST_F(BorderMask, StretchFlagStretchesSides) {
    EXPECT_EQ(Draw(KeyedMask(kMaskStretch | kMaskPaintCentre), 6, 6, 0),
              (std::vector<std::string>{"KAAaaK", "BCCccD", "BCCccD", "bccCCd", "bccCCd", "KEEeeK"}));
}

// State 1 is the second of two frames. State 7 has no frame of its own and falls back to the last
// one instead of reading past the picture's right edge.
TEST_F(BorderMask, StatesPickFramesAndTheLastFrameBeyond) {
    const std::vector<std::string> second{"1111", "1..1", "1111"};
    EXPECT_EQ(Draw(KeyedMask(0), 4, 3, 1), second);
    EXPECT_EQ(Draw(KeyedMask(0), 4, 3, 7), second);
}

// The flag silences state 0 only; state 1 still paints its frame, which shows that the record
// itself is usable.
TEST_F(BorderMask, NoNormalStateFlagDrawsNothingInStateZero) {
    EXPECT_EQ(Draw(KeyedMask(kMaskNoNormalState), 4, 3, 0), (std::vector<std::string>{"....", "....", "...."}));
    EXPECT_EQ(Draw(KeyedMask(kMaskNoNormalState), 4, 3, 1), (std::vector<std::string>{"1111", "1..1", "1111"}));
}

// One column can't hold a left and a right border of one pixel each, so the draw is given up as a
// whole and not even the left side appears.
TEST_F(BorderMask, TooSmallOrUnownedDrawsNothing) {
    EXPECT_EQ(Draw(KeyedMask(0), 1, 3, 0), (std::vector<std::string>{".", ".", "."}));
    TSkMaskData unowned = KeyedMask(0);
    unowned.Owner = nullptr;
    EXPECT_EQ(Draw(unowned, 4, 3, 0), (std::vector<std::string>{"....", "....", "...."}));
}

// With a ready cache, three things must come together before a corner's key pixel takes the
// parent's colour: the key, CornerMode 1 and the fill flag. If either of the last two is absent,
// the pixel is skipped and the background stays.
TEST_F(BorderMask, CornerKeysShowTheParentOnlyWithCornerModeAndFill) {
    auto parent = SolidBitmap32(20, 20, 0xFF707070);
    // The control sits at (3, 3) on the parent, so its 4 x 3 pixels reach no further than (6, 5)
    // and every corner finds a parent pixel in the 20 x 20 bitmap.
    const TSkParentCache cache = MakeParentCache(parent.get(), 3, 3);
    const std::vector<std::string> filled{"pAap", "B..D", "pEep"};
    EXPECT_EQ(Draw(KeyedMask(0, 1), 4, 3, 0, cache, true), filled);
    // Without the fill flag, or CornerMode 0, key pixels leave what was there.
    const std::vector<std::string> left{".Aa.", "B..D", ".Ee."};
    EXPECT_EQ(Draw(KeyedMask(0, 1), 4, 3, 0, cache, false), left);
    EXPECT_EQ(Draw(KeyedMask(0, 0), 4, 3, 0, cache, true), left);
}

// The frame has the key in its four corners and also in the middle of its top side. Only the
// corners are looked up in the parent; the side pixel arrives as 'K', though CornerMode and fill
// are both on.
TEST_F(BorderMask, KeyInASideIsCopiedWhileInACornerItIsTransparent) {
    TSkMaskData mask = MaskOver(Shared(FromRows({"KKK", "BCD", "KEK"}, kLegend)), owner, 1, 0, 1, 0, 1);
    auto parent = SolidBitmap32(10, 10, 0xFF707070);
    EXPECT_EQ(Draw(mask, 3, 3, 0, MakeParentCache(parent.get(), 0, 0), true),
              (std::vector<std::string>{"pKp", "B.D", "pEp"}));
}

// The parent is 2 x 2, so only the corner at (0, 0) has a parent pixel. The corners at (3, 0), (0,
// 2) and (3, 2) fall outside it and keep the background.
TEST_F(BorderMask, ParentPointsOutsideTheCacheLeaveTheirPixels) {
    auto parent = SolidBitmap32(2, 2, 0xFF707070);
    EXPECT_EQ(Draw(KeyedMask(0, 1), 4, 3, 0, MakeParentCache(parent.get(), 0, 0), true),
              (std::vector<std::string>{"pAa.", "B..D", ".Ee."}));
}

TEST_F(BorderMask, ImageOverMaskBlendsThroughTheMask) {
    // Picture above, mask below: 0 gives the picture, 255 keeps the destination, 0x80 mixes.
    auto picture = MakeBitmap32(3, 6,
                                {kKey, 0xFF0000A0, kKey,        //
                                 0xFF0000B0, 0xFF0000C0, 0xFF0000D0,  //
                                 kKey, 0xFF0000E0, kKey,        //
                                 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,  //
                                 0xFF000000, 0xFF000000, 0xFF808080,  //
                                 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    // The picture is 3 x 6, but its frame is 3 x 3: the lower three rows are the mask. A mask
    // value m weighs the destination by m and the picture by 256 - m, which is why 255 still lets
    // 1/256 of the picture through before the shift drops it.
    TSkMaskData mask = MaskOver(Shared(std::move(picture)), owner, 1, 1, 1, kMaskPaintCentre, 1);
    auto bitmap = SolidBitmap32(3, 3, 0xFF000040);
    // The parent's alpha is 0x11 so that the test can tell a copied alpha from the 255 expected in
    // the corners.
    auto parent = SolidBitmap32(3, 3, 0x11707070);
    DrawBorderMask(*bitmap, TRect(0, 0, 3, 3), 0, mask, MakeParentCache(parent.get(), 0, 0), true);
    EXPECT_EQ(PixelsOf(*bitmap), (std::vector<std::uint32_t>{
                                     0xFF707070, 0xFF0000A0, 0xFF707070,  // corners: parent colours, alpha 255
                                     0xFF0000B0, 0xFF0000C0, 0xFF000088,  // (0xD0 * 128 + 0x40 * 128) >> 8
                                     0xFF707070, 0xFF000040, 0xFF707070}));  // (0xE0 + 0x40 * 255) >> 8
}

// With borders of one, a 2 x 2 bitmap consists of corners alone. The two key pixels take the
// cache's colour with red and blue exchanged and alpha 0: 0x00123456 is written as 0x00563412. The
// other two have mask 0 and show the picture.
TEST_F(BorderMask, ImageOverMaskWithoutReadyCacheWritesTheCacheColourInCorners) {
    auto picture = MakeBitmap32(2, 4, {kKey, 0xFF0000A0, 0xFF0000B0, kKey,  //
                                       0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
    TSkMaskData mask = MaskOver(Shared(std::move(picture)), owner, 1, 1, 1, 0, 1);
    auto bitmap = SolidBitmap32(2, 2, 0xFF000040);
    TSkParentCache cache = DefaultParentCache;
    cache.Color = 0x00123456;
    DrawBorderMask(*bitmap, TRect(0, 0, 2, 2), 0, mask, cache, true);
    EXPECT_EQ(PixelsOf(*bitmap), (std::vector<std::uint32_t>{0x00563412, 0xFF0000A0, 0xFF0000B0, 0x00563412}));
}

// The record claims a 40 x 40 frame with borders of 15, while the picture has only 8 x 4 pixels,
// so nearly all of what the draw asks for lies outside. Repeating the draw on the same record also
// covers whatever the first one left there, and the third goes through the stretching path.
TEST_F(BorderMask, LargeControlOverADamagedSourceRectReadsNothingOutside) {
    TSkMaskData mask = KeyedMask(kMaskPaintCentre);
    mask.FrameCount = 1;
    mask.SourceRect = {0, 0, 40, 40};  // far beyond the 8 x 4 picture
    mask.BorderLeft = mask.BorderRight = mask.BorderTop = mask.BorderBottom = 15;
    auto bitmap = SolidBitmap32(200, 100, 0xFF000000);
    DrawBorderMask(*bitmap, TRect(0, 0, 200, 100), 0, mask, DefaultParentCache, true);
    DrawBorderMask(*bitmap, TRect(0, 0, 200, 100), 0, mask, DefaultParentCache, true);
    mask.DrawFlags = kMaskStretch | kMaskPaintCentre;
    DrawBorderMask(*bitmap, TRect(0, 0, 200, 100), 0, mask, DefaultParentCache, true);
    // The picture's pixels were copied where they exist; the rest is the background.
    EXPECT_EQ(ReadPixel32(*bitmap, 1, 0), 0xFF0000A0u);
    // (100, 50) is in the centre, whose source begins at (15, 15), beyond the picture, so the
    // black background must remain.
    EXPECT_EQ(ReadPixel32(*bitmap, 100, 50), 0xFF000000u);
}

// The picture is one column of two pixels: the colour, then its mask value. Mask 0 takes the
// colour with its alpha, and 255 leaves the destination. 0x80 gives (0xC0 * 128 + 0x40 * 128) >> 8
// = 0x80 in blue and keeps the destination's alpha 0x7F.
TEST_F(BorderMask, OneByOneMaskedCentreFillsByItsSingleMaskValue) {
    struct Case {
        std::uint32_t mask, expected;
    };
    for (const Case& c : {Case{0xFF000000, 0xFF0000C0}, Case{0xFFFFFFFF, 0x7F000040}, Case{0xFF808080, 0x7F000080}}) {
        auto picture = MakeBitmap32(1, 2, {0xFF0000C0, c.mask});
        auto bitmap = SolidBitmap32(4, 4, 0x7F000040);
        StretchMaskedPiece(TRect(1, 1, 3, 3), true, 1, *picture, *bitmap, TRect(0, 0, 1, 1));
        EXPECT_EQ(ReadPixel32(*bitmap, 2, 2), c.expected) << std::hex << c.mask;
        // (0, 0) lies outside the target (1, 1, 3, 3), so it shows that the fill stays within its
        // rectangle.
        EXPECT_EQ(ReadPixel32(*bitmap, 0, 0), 0x7F000040u);
    }
}

TEST_F(BorderMask, StretchedMaskedSidesAreResampledToSize) {
    // A 4 x 2 side piece over a uniform mask of 0 shrinks to 2 x 2 keeping its flat colour.
    auto picture = SolidBitmap32(4, 4, 0xFF336699);
    // The lower two rows become the mask. Black means mask value 0, so the resampled colour lands
    // without any of the destination mixed in.
    for (int y = 2; y < 4; ++y)
        for (int x = 0; x < 4; ++x) WritePixel32(*picture, x, y, 0xFF000000);
    auto bitmap = SolidBitmap32(4, 4, 0xFF000000);
    StretchMaskedPiece(TRect(0, 0, 2, 2), false, 2, *picture, *bitmap, TRect(0, 0, 4, 2));
    const std::uint32_t p = ReadPixel32(*bitmap, 1, 1);
    // A flat colour should survive resampling, but rounding may move a channel slightly, so a
    // difference of 2 is allowed.
    EXPECT_NEAR(int(ChannelOf(p, kRedShift)), 0x33, 2);
    EXPECT_NEAR(int(ChannelOf(p, kBlueShift)), 0x99, 2);
    EXPECT_EQ(ReadPixel32(*bitmap, 3, 3), 0xFF000000u);
}

// Instead of taking a parent's colour, a key pixel in a corner is removed from the window's shape:
// the bitmap keeps its background there, and the same point leaves the region.
TEST_F(BorderMask, RegionVariantCutsCornerKeysOutOfTheRegion) {
    auto bitmap = SolidBitmap32(6, 4, 0xFF000000);
    // The region starts as the whole 6 x 4 area and is changed in place. It still belongs to the
    // test, which deletes it after the last query.
    platform::HRGN region = platform::CreateRectRgn(0, 0, 6, 4);
    DrawBorderMaskWithRegion(*bitmap, region, true, 0, KeyedMask(kMaskPaintCentre));
    EXPECT_EQ(ToRows(*bitmap, kLegend), (std::vector<std::string>{".AaAa.", "BCcCcD", "bcCcCd", ".EeEe."}));
    for (auto [x, y] : {std::pair{0, 0}, {5, 0}, {0, 3}, {5, 3}}) EXPECT_FALSE(platform::PtInRegion(region, x, y));
    EXPECT_TRUE(platform::PtInRegion(region, 1, 0));
    EXPECT_TRUE(platform::PtInRegion(region, 2, 2));
    platform::DeleteObject(region);
    // Without a region it still paints; a 1-pixel bitmap is left alone.
    auto thin = SolidBitmap32(1, 4, 0xFF000000);
    DrawBorderMaskWithRegion(*thin, nullptr, true, 0, KeyedMask(0));
    EXPECT_EQ(ToRows(*thin, kLegend), (std::vector<std::string>{".", ".", ".", "."}));
}

// Over a mask, the region variant keeps the key only in the corners: a
// key-coloured side or centre pixel blends through its mask like any other.
TEST_F(BorderMask, RegionVariantBlendsKeyColouredSidesAndCentreThroughTheMask) {
    // One 3 x 3 frame of key colour over an opaque mask (0: the picture's pixel).
    const TLegend legend{{'K', kKey}, {'.', 0xFF000000}, {'k', 0xFFFF00FF}};
    const TSkMaskData mask = MaskOver(Shared(FromRows({"KKK", "KKK", "KKK", "...", "...", "..."}, legend)), owner, 1,
                                      1, 1, kMaskPaintCentre);
    // The blended pixels are expected as 0xFFFF00FF, which has its own letter 'k', so a key pixel
    // copied without blending would show as 'K'.
    auto bitmap = SolidBitmap32(5, 3, 0xFF000000);
    platform::HRGN region = platform::CreateRectRgn(0, 0, 5, 3);
    DrawBorderMaskWithRegion(*bitmap, region, true, 0, mask);
    EXPECT_EQ(ToRows(*bitmap, legend), (std::vector<std::string>{".kkk.", "kkkkk", ".kkk."}));
    EXPECT_FALSE(platform::PtInRegion(region, 0, 0));
    EXPECT_TRUE(platform::PtInRegion(region, 1, 0));
    platform::DeleteObject(region);
}

// The widths run left, top, right, bottom, so the 2 makes the right strip two pixels wide. The
// colour has red in its low byte: 0x0000A0 becomes the pixel 0xFFA00000, with alpha 255.
TEST(BorderFrame, FillsFourStripsInTheColour) {
    auto bitmap = SolidBitmap32(5, 4, 0xFF000000);
    FillBorderFrame32(*bitmap, TRect(0, 0, 5, 4), {1, 1, 2, 1}, 0x0000A0);
    const TLegend legend{{'.', 0xFF000000}, {'#', 0xFFA00000}};
    EXPECT_EQ(ToRows(*bitmap, legend), (std::vector<std::string>{"#####", "#..##", "#..##", "#####"}));
}

// The source has borders of 2 around a 2 x 1 centre. Limits of 255 exceed the borders and change
// nothing, so the inner "xy" simply repeats to fill four columns.
TEST(ImageByBorders, LimitsMakeLShapedCornersAndModesRepeatOrStretch) {
    const TLegend legend{{'.', 0xFF000000}, {'A', 0xFF0000A0}, {'B', 0xFF0000B0}, {'C', 0xFF0000C0},
                         {'x', 0xFF0000D0}, {'y', 0xFF0000E0}};
    auto source = FromRows({"AAxyAA", "AAxyAA", "BBCCBB", "AAxyAA", "AAxyAA"}, legend);
    auto full = SolidBitmap32(8, 5, 0xFF000000);
    DrawImageByBorders(*full, *source, TRect(0, 0, 8, 5), true, dmRepeat, {dmRepeat, dmRepeat, dmRepeat, dmRepeat},
                       {255, 255, 255, 255}, {2, 2, 2, 2}, TRect(0, 0, 6, 5));
    EXPECT_EQ(ToRows(*full, legend), (std::vector<std::string>{"AAxyxyAA", "AAxyxyAA", "BBCCCCBB", "AAxyxyAA", "AAxyxyAA"}));
    auto limited = SolidBitmap32(8, 5, 0xFF000000);
    // A limit of 1 keeps only the outermost row and column of each border. A 2 x 2 corner thus
    // loses its inner pixel and becomes an L. The top and bottom are stretched here, so "xy"
    // becomes "xxyy", and the centre is switched off.
    DrawImageByBorders(*limited, *source, TRect(0, 0, 8, 5), false, dmRepeat,
                       {dmRepeat, dmStretch, dmRepeat, dmStretch}, {1, 1, 1, 1}, {2, 2, 2, 2}, TRect(0, 0, 6, 5));
    EXPECT_EQ(ToRows(*limited, legend), (std::vector<std::string>{"AAxxyyAA", "A......A", "B......B", "A......A", "AAxxyyAA"}));
}

TEST_F(BorderMask, StretchedPiecesAreKeptPerSizeAndPaintAsAFreshResample) {
    // One 6 x 6 frame over its mask: colours and mask values vary, so a
    // piece sized for another size or taken from another picture shows.
    auto Picture = [](std::uint32_t base) {
        auto p = SolidBitmap32(6, 12, 0xFF000000);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                // Colour changes with both x and y, and the mask value rises by 40 per column from
                // 0 to 200, so a piece of the wrong size or place gives different blended pixels.
                WritePixel32(*p, x, y, 0xFF000000u | (base + std::uint32_t(x * 0x2A + y * 0x1100)));
                WritePixel32(*p, x, y + 6, MakePixel(0xFF, (x * 40) & 0xFF, (x * 40) & 0xFF, (x * 40) & 0xFF));
            }
        return Shared(std::move(p));
    };
    TSkMaskData mask = MaskOver(Picture(0x100000), owner, 1, 1, 2, kMaskStretch | kMaskPaintCentre);
    auto Paint = [](const TSkMaskData& m, int w, int h) {
        auto bitmap = SolidBitmap32(w, h, 0xFF204060);
        DrawBorderMask(*bitmap, TRect(0, 0, w, h), 0, m, DefaultParentCache, false);
        return PixelsOf(*bitmap);
    };
    // Gives the reference result. The copied record would share the kept pieces with the original,
    // so it gets an empty store and must resample everything.
    auto Fresh = [&](int w, int h) {
        TSkMaskData alone = mask;
        alone.SizedPieces = std::make_shared<TSkSizedPieces>();
        return Paint(alone, w, h);
    };
    struct Size {
        int w, h;
    };
    // 20 x 9 comes twice in a row and once more after 7 x 30. This shows that pieces are reused
    // and that another size in between doesn't push them out.
    for (const Size s : {Size{20, 9}, Size{20, 9}, Size{7, 30}, Size{20, 9}}) {
        const std::size_t keptBefore = mask.SizedPieces->Count();
        EXPECT_EQ(Paint(mask, s.w, s.h), Fresh(s.w, s.h)) << s.w << "x" << s.h;
        // The first round starts with nothing kept and may add pieces. From then on a 20 x 9 draw
        // must find its own, so the count can't grow.
        if (keptBefore > 0 && s.w == 20) {
            EXPECT_EQ(mask.SizedPieces->Count(), keptBefore) << "20x9 resampled again";
        }
    }
    EXPECT_GT(mask.SizedPieces->Count(), 0u);
    // A record given another picture never paints the old one's pieces.
    mask.Image = Picture(0x003000);
    EXPECT_EQ(Paint(mask, 20, 9), Fresh(20, 9));
}
