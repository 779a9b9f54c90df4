/*
 * Paints small textures into small bitmaps and compares the result as rows of letters, each letter
 * standing for one pixel value of the legend. PaintTexture takes its rectangle by reference and
 * leaves in it the part still to be painted, so many tests check the rectangle as well as the
 * picture. PaintMaskedTexture also takes a parent cache, whose picture or plain colour shows where
 * the texture has key pixels and in strips too small for a whole tile.
 */
#include "SkinPaintFixtures.h"

#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/png/PngIcons.h"
#include "ui/graphics/Icon.h"
#include "skin/core/textures/Textures.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

namespace {

// The dot is the black each target starts with, so it marks pixels nobody painted. The letter p is
// the parent's picture. Both k and j are the cache colour 0x123456 with red and blue swapped into
// pixel order; they differ only in alpha, 0xFF for k and 0 for j.
const TLegend kTextureFillLegend{{'.', 0xFF000000}, {'A', 0xFF0000A0}, {'B', 0xFF0000B0}, {'C', 0xFF0000C0},
                      {'D', 0xFF0000D0}, {'K', kKey},       {'p', 0xFF707070}, {'k', 0xFF563412},
                      {'j', 0x00563412}};

class TextureFill : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    // Masks point at this manager, so it belongs to the fixture and outlives the masks made inside
    // a test.
    TSkinManager owner{nullptr};
};

}  // namespace

TEST_F(TextureFill, EachModePaintsItsPartAndReportsTheRest) {
    struct Case {
        int mode;
        std::vector<std::string> rows;
        TRect uncovered;
    };
    const TRect none = kAllCovered;
    // The picture is two pixels wide and one high. Stretched over five columns, column x takes
    // source column x * 2 / 5, which gives 0, 0, 0, 1, 1 and so "AAABB". A strip covers one row or
    // two columns and hands back the rest: after the top strip rows 1 and 2 remain. The bare 9
    // paints the same columns as fmRightStrip but hands back those columns, 3 to 5, as the
    // rectangle.
    const std::vector<Case> cases{
        {fmTile, {"ABABA", "ABABA", "ABABA"}, none},
        {fmStretch, {"AAABB", "AAABB", "AAABB"}, none},
        {fmTopStrip, {"ABABA", ".....", "....."}, TRect(0, 1, 5, 3)},
        {fmLeftStrip, {"AB...", "AB...", "AB..."}, TRect(2, 0, 5, 3)},
        {fmStretchTop, {"AAABB", ".....", "....."}, TRect(0, 1, 5, 3)},
        {fmStretchLeft, {"AB...", "AB...", "AB..."}, TRect(2, 0, 5, 3)},
        {fmBottomStrip, {".....", ".....", "ABABA"}, TRect(0, 0, 5, 2)},
        {fmRightStrip, {"...AB", "...AB", "...AB"}, TRect(0, 0, 3, 3)},
        {fmWholeTiles, {"ABABA", "ABABA", "ABABA"}, none},
        {9, {"...AB", "...AB", "...AB"}, TRect(3, 0, 5, 3)},
    };
    const TSkMaskData mask = MaskOver(Shared(FromRows({"AB"}, kTextureFillLegend)), owner, 1, 0, 0, 0);
    for (const Case& c : cases) {
        auto bitmap = SolidBitmap32(5, 3, 0xFF000000);
        // Made anew for each case, because the call below overwrites it.
        TRect rect(0, 0, 5, 3);
        PaintTexture(*bitmap, rect, nullptr, c.mode, &mask);
        EXPECT_EQ(ToRows(*bitmap, kTextureFillLegend), c.rows) << "mode " << c.mode;
        EXPECT_EQ(rect, c.uncovered) << "mode " << c.mode;
    }
}

// A rectangle smaller than one tile each way: the strips along the bottom
// and right edges keep the tile on that edge, and a tile stretched along
// one edge is cut across it, not squeezed.
TEST_F(TextureFill, ARectangleSmallerThanATileKeepsTheStripsOnTheirEdges) {
    struct Case {
        int mode;
        std::vector<std::string> rows;
    };
    // The target shows a 2 by 2 part of a 4 by 4 tile. The bottom strip takes rows 2 and 3, "CD"
    // and "DA"; the right strip takes columns 2 and 3 and reads the same because the picture is
    // symmetric about its diagonal. Stretching along the top squeezes four columns into two,
    // keeping 0 and 2, so the first row is "AC", while the rows are cut and not squeezed.
    const std::vector<Case> cases{
        {fmTopStrip, {"AB", "BC"}},   {fmLeftStrip, {"AB", "BC"}},  {fmStretchTop, {"AC", "BD"}},
        {fmStretchLeft, {"AB", "CD"}}, {fmBottomStrip, {"CD", "DA"}}, {fmRightStrip, {"CD", "DA"}},
        {9, {"CD", "DA"}},
    };
    const TSkMaskData mask =
        MaskOver(Shared(FromRows({"ABCD", "BCDA", "CDAB", "DABC"}, kTextureFillLegend)), owner, 1, 0, 0, 0);
    for (const Case& c : cases) {
        auto bitmap = SolidBitmap32(2, 2, 0xFF000000);
        TRect rect(0, 0, 2, 2);
        PaintTexture(*bitmap, rect, nullptr, c.mode, &mask);
        EXPECT_EQ(ToRows(*bitmap, kTextureFillLegend), c.rows) << "mode " << c.mode;
    }
}

TEST_F(TextureFill, WholeTilesCutTheLastColumnButNoRow) {
    const TSkMaskData mask = MaskOver(Shared(FromRows({"AB", "CD"}, kTextureFillLegend)), owner, 1, 0, 0, fmWholeTiles);
    auto bitmap = SolidBitmap32(5, 3, 0xFF000000);
    TRect rect(0, 0, 5, 3);
    PaintTexture(*bitmap, rect, nullptr, fmWholeTiles, &mask);
    // Across five columns the third tile is cut to one column, but in three rows only one tile of
    // two rows fits, so the last row keeps the background.
    EXPECT_EQ(ToRows(*bitmap, kTextureFillLegend), (std::vector<std::string>{"ABABA", "CDCDC", "....."}));
}

TEST_F(TextureFill, TileSmallerRectangleGetsOneCutTile) {
    const TSkMaskData mask = MaskOver(Shared(FromRows({"ABC", "DCB"}, kTextureFillLegend)), owner, 1, 0, 0, fmTile);
    auto bitmap = SolidBitmap32(3, 2, 0xFF000000);
    TRect rect(1, 1, 3, 2);
    PaintTexture(*bitmap, rect, nullptr, fmTile, &mask);
    // The tile starts at the rectangle's own corner (1, 1), not at the bitmap's, so the one
    // visible row begins with A.
    EXPECT_EQ(ToRows(*bitmap, kTextureFillLegend), (std::vector<std::string>{"...", ".AB"}));
}

TEST_F(TextureFill, MaskWithoutManagerLeavesTheRectangle) {
    TSkMaskData mask = MaskOver(Shared(FromRows({"AB"}, kTextureFillLegend)), owner, 1, 0, 0, 0);
    // Without a manager the call returns with the rectangle unchanged, so the caller can still see
    // that the whole area needs painting.
    mask.Owner = nullptr;
    auto bitmap = SolidBitmap32(3, 1, 0xFF000000);
    TRect rect(0, 0, 3, 1);
    PaintTexture(*bitmap, rect, nullptr, fmTile, &mask);
    EXPECT_EQ(rect, TRect(0, 0, 3, 1));
    EXPECT_EQ(ToRows(*bitmap, kTextureFillLegend), (std::vector<std::string>{"..."}));
}

TEST_F(TextureFill, PatternPictureTilesWholeAndCoversAll) {
    auto pattern = FromRows({"AB", "CD"}, kTextureFillLegend);
    auto bitmap = SolidBitmap32(3, 3, 0xFF000000);
    TRect rect(0, 0, 3, 3);
    // With a pattern picture and no mask the mode has no effect: fmStretch is passed, yet the 2 by
    // 2 picture is tiled and cut at the third column and row.
    PaintTexture(*bitmap, rect, pattern.get(), fmStretch, nullptr);
    EXPECT_EQ(ToRows(*bitmap, kTextureFillLegend), (std::vector<std::string>{"ABA", "CDC", "ABA"}));
    EXPECT_EQ(rect, kAllCovered);
}

// A pattern is a bitmap or a JPEG picture: an icon paints nothing.
TEST_F(TextureFill, APatternOfAnotherClassPaintsNothing) {
    auto picture = FromRows({"AB", "CD"}, kTextureFillLegend);
    std::unique_ptr<TIcon> icon = BitmapToIcon(*picture);
    // Makes sure the icon holds a picture, so that nothing being painted comes from its class and
    // not from its being empty.
    ASSERT_TRUE(icon && !icon->Empty());
    auto bitmap = SolidBitmap32(3, 3, 0xFF000000);
    TRect rect(0, 0, 3, 3);
    PaintTexture(*bitmap, rect, icon.get(), fmTile, nullptr);
    EXPECT_EQ(ToRows(*bitmap, kTextureFillLegend), (std::vector<std::string>{"...", "...", "..."}));
    // The rectangle comes back as covered even though no pixel changed, so a caller will not paint
    // the area another way.
    EXPECT_EQ(rect, kAllCovered);
}

TEST_F(TextureFill, MaskedTileModesShowTheParentThroughKeysAndStrips) {
    // Picture rows "AK", "KA" over a mask of zeros (the source shows).
    auto picture = FromRows({"AK", "KA", "..", ".."}, kTextureFillLegend);
    // The lower half of the picture is its mask, so four rows give a tile two rows high.
    const TSkMaskData mask = MaskOver(Shared(std::move(picture)), owner, 1, 1, 0, 0);
    auto parent = SolidBitmap32(10, 10, 0xFF707070);
    const TSkParentCache ready = MakeParentCache(parent.get(), 0, 0);
    // This cache has no parent picture, only a colour, so the keys and strips take that colour.
    TSkParentCache colour = DefaultParentCache;
    colour.Color = 0x123456;
    struct Case {
        int mode;
        const TSkParentCache* cache;
        std::vector<std::string> rows;
    };
    // Two tiles of two columns fit in five, and one tile of two rows fits in three. fmTile fills
    // the fifth column with a cut tile and leaves the third row as it was. fmWholeTiles gives both
    // the fifth column and the third row to the parent. With the plain colour the keys come out
    // with alpha 0, as j, and the strips opaque, as k.
    for (const Case& c : {Case{fmTile, &ready, {"ApApA", "pApAp", "....."}},
                          Case{fmWholeTiles, &ready, {"ApApp", "pApAp", "ppppp"}},
                          Case{fmTile, &colour, {"AjAjA", "jAjAj", "....."}},
                          Case{fmWholeTiles, &colour, {"AjAjk", "jAjAk", "kkkkk"}}}) {
        auto bitmap = SolidBitmap32(5, 3, 0xFF000000);
        TRect rect(0, 0, 5, 3);
        PaintMaskedTexture(*bitmap, rect, *c.cache, c.mode, mask);
        EXPECT_EQ(ToRows(*bitmap, kTextureFillLegend), c.rows) << "mode " << c.mode << (c.cache->Ready ? " ready" : " colour");
        EXPECT_EQ(rect, kAllCovered);
    }
    auto bitmap = SolidBitmap32(2, 2, 0xFF000000);
    TRect rect(0, 0, 2, 2);
    // Stretching is not done for masked textures here: the rectangle and the pixels stay as they
    // were, and the area remains the caller's to paint.
    PaintMaskedTexture(*bitmap, rect, ready, fmStretch, mask);
    EXPECT_EQ(rect, TRect(0, 0, 2, 2));
    EXPECT_EQ(ToRows(*bitmap, kTextureFillLegend), (std::vector<std::string>{"..", ".."}));
}

TEST_F(TextureFill, MaskedTilesThatFitExactlyAreAllPainted) {
    auto picture = FromRows({"AK", "KA", "..", ".."}, kTextureFillLegend);
    const TSkMaskData mask = MaskOver(Shared(std::move(picture)), owner, 1, 1, 0, 0);
    auto parent = SolidBitmap32(10, 10, 0xFF707070);
    const TSkParentCache ready = MakeParentCache(parent.get(), 0, 0);
    struct Case {
        int mode;
        int width, height;
        std::vector<std::string> rows;
    };
    // The last row and column that fit exactly are tiles, not gaps or the parent.
    for (const Case& c : {Case{fmTile, 4, 2, {"ApAp", "pApA"}},
                          Case{fmWholeTiles, 4, 2, {"ApAp", "pApA"}},
                          Case{fmTile, 2, 4, {"Ap", "pA", "Ap", "pA"}},
                          Case{fmWholeTiles, 2, 4, {"Ap", "pA", "Ap", "pA"}},
                          Case{fmWholeTiles, 3, 3, {"App", "pAp", "ppp"}}}) {
        auto bitmap = SolidBitmap32(c.width, c.height, 0xFF000000);
        TRect rect(0, 0, c.width, c.height);
        PaintMaskedTexture(*bitmap, rect, ready, c.mode, mask);
        EXPECT_EQ(ToRows(*bitmap, kTextureFillLegend), c.rows) << "mode " << c.mode << " " << c.width << "x" << c.height;
    }
}
