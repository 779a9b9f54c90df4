/*
 * Checks how a tool button's image is chosen, placed and drawn, without a skin or a visible
 * window. The set of draw states becomes an image state of 0, 1 or 2; together with the bar's
 * settings this decides the image's rectangle and the list it comes from, and the drawing call
 * joins these steps on a small bitmap. The tests share one button of 23 by 22 and a list of 16 by
 * 16 images, built anew for each test. The last test reads the same settings from a real tool bar.
 */
#include "tests/skin_forms/GlyphFixtures.h"

#include "skin/forms/glyphs/ToolButtonGlyph.h"

#include "skin/core/pixels/ImageBlend.h"

#include "platform/display/Display.h"

#include "ui/controls/ToolBar.h"
#include "ui/graphics/Canvas.h"

#include <gtest/gtest.h>

using namespace glyphtest;

namespace {

using Item = TCustomDrawStateItem;

class ToolButtonGlyph : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        images.SetSize(16, 16);
        button.SetBounds(0, 0, 23, 22);
        button.SetImageIndex(0);
        bar.Images = &images;
    }
    // Declared before the bar settings, which only point to it, so the list is destroyed after
    // them.
    TImageList images{nullptr};
    TToolButton button{nullptr};
    TSkToolBarImages bar;
};

// Selected or checked wins over hot, and hot wins over disabled: a disabled button in the hot
// state still gives 1. Focus counts as hot.
TEST_F(ToolButtonGlyph, TheStateSetGivesNormalHotOrPressed) {
    for (auto [state, index] : std::vector<std::pair<TCustomDrawState, int>>{
             {{}, 0},
             {{Item::cdsDisabled}, 0},
             {{Item::cdsHot}, 1},
             {{Item::cdsDisabled, Item::cdsHot}, 1},
             {{Item::cdsFocused}, 1},
             {{Item::cdsSelected}, 2},
             {{Item::cdsChecked, Item::cdsHot}, 2},
         })
        EXPECT_EQ(ToolButtonImageState(state), index);
}

TEST_F(ToolButtonGlyph, TheImageLiesCentredAboveItsCaptionOrAtTheLeftOfAList) {
    struct Case {
        TToolButtonStyle style;
        bool list, captions;
        int imageState, captionHeight;
        TRect want;
    };
    using S = TToolButtonStyle;
    // Without captions the top is (22 - 16) / 2 = 3. A caption takes its height and 3 more: with a
    // height of 3 that leaves (22 - 16 - 6) / 2 = 0. A drop-down's image moves 8 to the left, from
    // 4 to -4, to make room for the arrow.
    for (const Case& c : std::vector<Case>{
             {S::tbsButton, false, false, 1, 0, TRect(4, 3, 20, 19)},
             {S::tbsButton, false, false, 2, 0, TRect(5, 4, 21, 20)},  // pressed: one right, one down
             {S::tbsDropDown, false, false, 1, 0, TRect(-4, 3, 12, 19)},
             {S::tbsButton, false, true, 1, 10, TRect(4, -3, 20, 13)},  // (22 - 16 - 13) div 2 toward zero
             {S::tbsButton, false, true, 1, 3, TRect(4, 0, 20, 16)},
             {S::tbsDropDown, true, true, 0, 10, TRect(5, 3, 21, 19)},  // a list ignores captions and style
         }) {
        button.SetStyle(c.style);
        bar.List = c.list;
        bar.ShowCaptions = c.captions;
        EXPECT_EQ(ToolButtonImageRect(bar, button, c.imageState, c.captionHeight), c.want)
            << "style " << static_cast<int>(c.style) << " list " << c.list << " captions " << c.captions;
    }
}

TEST_F(ToolButtonGlyph, HotAndDisabledListsAreTakenWhenTheyApply) {
    TImageList hot(nullptr), disabled(nullptr);
    hot.SetSize(16, 16);
    // The hot list gets one image, so index 0 is within it and index 1 is not. The disabled list
    // stays empty and is still expected, so its count plays no part in the choice.
    hot.AddPixels(TPixels(256, kRed));
    bar.HotImages = &hot;
    bar.DisabledImages = &disabled;
    struct Case {
        int imageState, imageIndex;
        bool enabled;
        TCustomImageList* want;
    };
    // Any image state but 0 tries the hot list first, even for a disabled button; the disabled
    // list comes next and the plain one last.
    for (const Case& c : std::vector<Case>{
             {1, 0, true, &hot},
             {2, 0, false, &hot},
             {1, 1, true, &images},      // beyond the hot list
             {1, 1, false, &disabled},
             {0, 0, false, &disabled},
             {0, 0, true, &images},
         }) {
        button.SetImageIndex(c.imageIndex);
        button.SetEnabled(c.enabled);
        EXPECT_EQ(ToolButtonImageList(bar, button, c.imageState), c.want)
            << "state " << c.imageState << " index " << c.imageIndex << " enabled " << c.enabled;
    }
    // With neither extra list set, a hot button falls back to the plain one.
    bar.HotImages = bar.DisabledImages = nullptr;
    EXPECT_EQ(ToolButtonImageList(bar, button, 1), &images);
}

TEST_F(ToolButtonGlyph, APlainListImageIsPutByItsKeyAtItsPlace) {
    TPixels pixels(256, 0);
    // The green square covers 4 to 11 both ways; the zero pixels around it are the key and must
    // let the blue ground through.
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) pixels[static_cast<std::size_t>(y * 16 + x)] = kGreen;
    images.AddPixels(pixels);
    // One dx serves both directions, since a pressed image moves one right and one down.
    for (auto [state, dx] : std::vector<std::pair<TCustomDrawState, int>>{{{Item::cdsHot}, 0}, {{Item::cdsSelected}, 1}}) {
        auto bitmap = Filled(23, 22, kBlue);
        DrawToolBtnGlyph(bar, button, state, *bitmap);
        // Image at (4, 3), its square at (8, 7)..(15, 14); pressed one further.
        for (auto [x, y, colour] : std::vector<std::tuple<int, int, std::uint32_t>>{
                 {8, 7, kGreen}, {15, 14, kGreen}, {7, 7, kBlue}, {8, 6, kBlue}, {16, 14, kBlue}, {4, 3, kBlue}})
            EXPECT_EQ(At(*bitmap, x + dx, y + dx) & 0xFFFFFF, colour & 0xFFFFFF) << x + dx << "," << y + dx;
    }
}

TEST_F(ToolButtonGlyph, AnAlphaListDrawsTheSingleFrameUntinted) {
    TFakeAlphaList alpha(2);
    alpha.SetSize(16, 16);
    alpha.AddPixels(TPixels(256, kRed));
    bar.Images = &alpha;
    button.SetImageIndex(0);
    auto bitmap = Filled(23, 22, kBlue);
    DrawToolBtnGlyph(bar, button, {Item::cdsChecked}, *bitmap);
    ASSERT_EQ(alpha.Calls.size(), 1u);
    const auto& call = alpha.Calls[0];
    EXPECT_EQ(call.Bitmap, bitmap.get());
    // Checked gives the pressed place, (5, 4) instead of (4, 3), but neither the frame nor the
    // tint follows the state.
    EXPECT_EQ(std::make_tuple(call.X, call.Y, call.Reflected, call.FrameCount, call.FrameIndex, call.Tint,
                              call.Transparency, call.ImageIndex),
              std::make_tuple(5, 4, false, 1, 0, kNoTint, 0, 0));
}

// A hot state would want an image, so the missing list has to end the drawing before it is used;
// the whole bitmap is checked to have kept its colour.
TEST_F(ToolButtonGlyph, ABarWithoutImagesDrawsNothing) {
    bar.Images = nullptr;
    auto bitmap = Filled(23, 22, kBlue);
    DrawToolBtnGlyph(bar, button, {Item::cdsHot}, *bitmap);
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 23; ++x) ASSERT_EQ(At(*bitmap, x, y), kBlue);
}

TEST_F(ToolButtonGlyph, TheLibrarysBarGivesItsImagesCaptionsAndListStyle) {
    // Both values are tried so that a List field stuck at its default would fail one round.
    for (bool list : {false, true}) {
        SCOPED_TRACE(list);
        TToolBar real(nullptr);
        real.SetImages(&images);
        real.SetShowCaptions(true);
        real.SetList(list);
        const TSkToolBarImages taken = ToolBarImages(real);
        EXPECT_EQ(taken.Images, &images);
        EXPECT_TRUE(taken.ShowCaptions);
        EXPECT_EQ(taken.List, list);
    }
}

}  // namespace
