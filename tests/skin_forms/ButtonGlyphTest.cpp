/*
 * Checks what DrawBtnGlyph paints for a fake button: which frame, how see-through, with what tint,
 * and whether into the button's cache bitmap or onto the canvas passed in. Each test fills in the
 * button's Props, calls DrawBtnGlyph and then reads single pixels back, or the arguments that a
 * fake alpha list recorded. The picture comes from a glyph bitmap, an alpha list or a plain image
 * list, and these sources follow different rules. The section name given to the button decides
 * whether it has a skin, so the fixture sets the skin up before a button is made.
 */
#include "tests/skin_forms/GlyphFixtures.h"

#include "skin/forms/glyphs/ButtonGlyph.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/ImageBlend.h"

#include "tests/support/InternalSkinSetUp.h"
#include "tests/support/TempFolder.h"

#include "platform/display/Display.h"

#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"

#include <gtest/gtest.h>

using namespace glyphtest;

namespace {

using ButtonGlyphKind = TSkGlyphButtonKind;

// The glyph rectangle's centre pixel of the fixture's button.
constexpr int kCx = 14, kCy = 12;

// Gives each test a headless display and a newly set up classic internal skin. A fixture object
// lives for one test, so changes to this manager do not reach the next one.
class ButtonGlyph : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override { UseClassicInternalSkin(manager, folder); }
    void TearDown() override { SetSkinMessageBoxFunction(nullptr); }

    // Looks the colour up by the section index stored in the button. The index is not checked
    // here, so call this only when Data.HasSkin() is true, as the tint test does.
    std::uint32_t SectionColor(const TFakeGlyphButton& button) {
        return static_cast<std::uint32_t>(
            manager.Skin().GeneralData[static_cast<std::size_t>(button.Data.SectionIndex)].Color);
    }

    // Declared before the manager and therefore destroyed after it, so the folder outlives the
    // manager that was set up with it.
    TempFolder folder;
    TSkinManager manager{nullptr};
};

TEST_F(ButtonGlyph, AThirtyTwoBitGlyphPaintsTheFrameOfItsStateIntoTheCache) {
    struct Case {
        int state, numGlyphs, blend;
        std::uint32_t centre;
    };
    for (const Case& c : std::vector<Case>{
             {0, 3, 0, kRed}, {1, 3, 0, kGreen}, {2, 3, 0, kWhite}, {2, 2, 0, kGreen},  // past the last frame: the last
             {1, 3, 60, kGreen},                                                      // blend only in the normal state
             {1, 0, 0, kRed},                                                         // no frames counts as one
         }) {
        TFakeGlyphButton button("BUTTON");
        // The glyph holds three 8x8 frames whatever numGlyphs says. In the row with state 2 and
        // two frames a white third frame is there to be reached, so green shows that the count
        // passed in sets the limit.
        auto glyph = Frames(8, 8, {kRed, kGreen, kWhite});
        // The braced list is built in full before the assignment, so it still reads the fixture's
        // own GlyphRect while the other fields are replaced.
        button.Props = {ButtonGlyphKind::SpeedButton, nullptr, glyph.get(), -1, nullptr, button.Props.GlyphRect, c.numGlyphs,
                        c.blend, false, false, c.state, dgBlended, false};
        DrawBtnGlyph(&button, nullptr);
        // A full alpha leaves 1/256 of the cache.
        EXPECT_TRUE(Near(At(button.Cache(), kCx, kCy), c.centre, 1))
            << "state " << c.state << ", frames " << c.numGlyphs << ": " << std::hex << At(button.Cache(), kCx, kCy);
        // The glyph rectangle is 8x8 at (10, 8), which makes (17, 15) its last pixel. The points
        // (9, 8) and (18, 15) lie one column outside it and must keep the cache's colour.
        EXPECT_TRUE(Near(At(button.Cache(), 17, 15), c.centre, 1));
        EXPECT_EQ(At(button.Cache(), 9, 8), TFakeGlyphButton::kCacheBack);
        EXPECT_EQ(At(button.Cache(), 18, 15), TFakeGlyphButton::kCacheBack);
    }

    // Blend 50 in the normal state: half the glyph over the cache.
    TFakeGlyphButton button("BUTTON");
    auto glyph = Frames(8, 8, {kRed});
    button.Props.Glyph = glyph.get();
    button.Props.Kind = ButtonGlyphKind::BitBtn;
    button.Props.Blend = 50;
    DrawBtnGlyph(&button, nullptr);
    // The glyph's red and the cache's blue are both halved from 255 to about 0x80. The tolerance
    // of 2 takes up the rounding.
    EXPECT_TRUE(Near(At(button.Cache(), kCx, kCy), 0xFF800080, 2)) << std::hex << At(button.Cache(), kCx, kCy);
}

// For a disabled button a glyph with alpha 0 throughout is turned into a 24-bit one and drawn by
// its transparent colour. For an enabled button it stays 32-bit and its alpha counts, so nothing
// shows.
TEST_F(ButtonGlyph, AGlyphWithoutAnyAlphaIsTakenAsPlainOnlyForADisabledButton) {
    for (bool enabled : {false, true}) {
        TFakeGlyphButton button("BUTTON");
        button.SetEnabled(enabled);
        // Red with a magenta bottom-left pixel (the plain glyph's transparent colour), alpha 0 throughout.
        auto glyph = Filled(8, 8, kRed & 0x00FFFFFF);
        // Row 7, column 0 of the glyph lands on (10, 15) in the cache, the corner pixel read
        // below.
        PixelRow(*glyph, 7)[0] = kMagenta & 0x00FFFFFF;
        int changes = 0;
        // Attached after the pixels are edited, so it counts only what DrawBtnGlyph itself raises.
        // The conversion to 24 bits must not reach this handler, yet the handler has to be in
        // place again afterwards.
        glyph->OnChange = [&](TObject*) { ++changes; };
        button.Props.Kind = ButtonGlyphKind::BitBtn;
        button.Props.Glyph = glyph.get();
        // With no disabled look chosen the glyph is not blended, so its red can be compared
        // exactly.
        button.Props.DisabledGlyphKind = 0;
        DrawBtnGlyph(&button, nullptr);
        if (enabled) {
            EXPECT_EQ(glyph->PixelFormat(), TPixelFormat::pf32bit);
            EXPECT_TRUE(button.CacheUntouched());  // every pixel see-through
        } else {
            EXPECT_EQ(glyph->PixelFormat(), TPixelFormat::pf24bit);
            EXPECT_EQ(At(button.Cache(), kCx, kCy) & 0xFFFFFF, kRed & 0xFFFFFF);
            EXPECT_EQ(At(button.Cache(), 10, 15), TFakeGlyphButton::kCacheBack);  // its transparent corner
        }
        EXPECT_EQ(changes, 0) << "the glyph's owner is not told";
        EXPECT_TRUE(glyph->OnChange) << "the handler is put back";
    }
}

// The glyph is red and the list's image green, so the colour found tells which source was used. In
// the second half the glyph is still set, but it must not stand in for the absent list.
TEST_F(ButtonGlyph, APushButtonTakesItsPictureFromItsImagesNeverFromAGlyph) {
    TFakeGlyphButton button("BUTTON");
    auto glyph = Frames(8, 8, {kRed});
    TImageList images(nullptr);
    images.SetSize(8, 8);
    images.AddPixels(TPixels(64, kGreen));
    button.Props.Kind = ButtonGlyphKind::Button;
    button.Props.Glyph = glyph.get();
    button.Props.Images = &images;
    button.Props.ImageIndex = 0;
    DrawBtnGlyph(&button, nullptr);
    EXPECT_EQ(At(button.Cache(), kCx, kCy) & 0xFFFFFF, kGreen & 0xFFFFFF);

    button.Props.Images = nullptr;
    // The first draw left green in the old cache, and CacheUntouched would fail on that, so the
    // second draw starts from a new one.
    button.Data.CacheBitmap = Filled(40, 30, TFakeGlyphButton::kCacheBack);
    DrawBtnGlyph(&button, nullptr);
    EXPECT_TRUE(button.CacheUntouched());
}

// With three images the valid indices are 0 to 2. The rows for 2 and 0 show that the same set-up
// does paint, so an untouched cache for -1, 3 and 9 is due to the index.
TEST_F(ButtonGlyph, AnImageIndexOutsideTheListPaintsNothing) {
    TImageList images(nullptr);
    images.SetSize(8, 8);
    for (int i = 0; i < 3; ++i) images.AddPixels(TPixels(64, kGreen));
    for (auto [index, painted] : std::vector<std::pair<int, bool>>{{-1, false}, {3, false}, {9, false}, {2, true}, {0, true}}) {
        TFakeGlyphButton button("BUTTON");
        button.Props.Kind = ButtonGlyphKind::SpeedButton;
        button.Props.Images = &images;
        button.Props.ImageIndex = index;
        DrawBtnGlyph(&button, nullptr);
        EXPECT_EQ(!button.CacheUntouched(), painted) << "index " << index;
    }
    EXPECT_EQ(GetImageCount(&images), 3);
    EXPECT_EQ(GetImageCount(nullptr), 0);
}

// Black over white turns the fading into one number, 255 times the share taken from the glyph.
// Blend 30 gives 255 * 0.3, about 77. A disabled button with dgBlended uses the larger of Blend
// and 50, so 30 counts as 50 and gives 128, while 70 stays and gives 179.
TEST_F(ButtonGlyph, OnAForeignCanvasTheBlendLeavesItsShareOfTheGlyphAlpha) {
    struct Case {
        bool enabled;
        int blend, state, kinds;
        int grey;  // each channel of black laid over white
    };
    for (const Case& c : std::vector<Case>{
             {true, 30, 0, dgBlended, 77},    // 70 % of the alpha
             {true, 30, 1, dgBlended, 0},     // only the normal state fades
             {false, 30, 0, dgBlended, 128},  // disabled blended: at least half
             {false, 70, 0, dgBlended, 179},
             {false, 30, 0, 0, 77},
         }) {
        TFakeGlyphButton button("BUTTON");
        button.SetEnabled(c.enabled);
        // Both frames are black, so a change of state alters the blending but not the picture.
        auto glyph = Frames(8, 8, {kBlack, kBlack});
        auto target = Filled(40, 30, kWhite);
        button.Props.Kind = ButtonGlyphKind::SpeedButton;
        button.Props.Glyph = glyph.get();
        button.Props.NumGlyphs = 2;
        button.Props.Blend = c.blend;
        button.Props.State = c.state;
        button.Props.DisabledGlyphKind = c.kinds;
        DrawBtnGlyph(&button, target->Canvas());
        // Multiplying by 0x010101 copies the byte into the three channels: 77 is 0x4D and becomes
        // 0x4D4D4D.
        const std::uint32_t want = 0xFF000000u | static_cast<std::uint32_t>(c.grey) * 0x010101u;
        EXPECT_TRUE(Near(At(*target, kCx, kCy), want, 2))
            << "blend " << c.blend << " state " << c.state << ": " << std::hex << At(*target, kCx, kCy);
        EXPECT_EQ(At(*target, 5, 5) & 0xFFFFFF, 0xFFFFFFu);
        // This button has a skin, yet its bitmap glyph goes to the canvas passed in. An alpha
        // list's picture goes into the cache in the same situation, as the tint test shows.
        EXPECT_TRUE(button.CacheUntouched());
        EXPECT_EQ(glyph->PixelFormat(), TPixelFormat::pf32bit);
    }
}

// A pressed button asks for frame 2 although its state is 1; in the other rows the frame equals
// the state. Blend counts only in state 0, and a disabled button with dgBlended raises it to at
// least 50, so 20 becomes 50 and 70 stays 70.
TEST_F(ButtonGlyph, AnAlphaListDrawsTheStateFrameWithTheButtonsTransparency) {
    struct Case {
        bool down, enabled;
        int state, blend, kinds;
        int frame, transparency;
    };
    for (const Case& c : std::vector<Case>{
             {false, true, 0, 30, dgBlended, 0, 30},
             {true, true, 1, 30, dgBlended, 2, 0},
             {false, true, 2, 30, dgBlended, 2, 0},
             {false, false, 0, 20, dgBlended, 0, 50},
             {false, false, 0, 70, dgBlended, 0, 70},
             {false, false, 0, 20, dgGrayed, 0, 20},
         }) {
        TFakeGlyphButton button("BUTTON");
        button.SetEnabled(c.enabled);
        TFakeAlphaList list(2);
        button.Props = {ButtonGlyphKind::BitBtn, &list, nullptr, 1, nullptr, button.Props.GlyphRect, 4, c.blend, c.down,
                        false, c.state, c.kinds, true};
        DrawBtnGlyph(&button, nullptr);
        // An assertion that ends the test, because Calls[0] is read next and must exist.
        ASSERT_EQ(list.Calls.size(), 1u);
        const auto& call = list.Calls[0];
        EXPECT_EQ(call.Bitmap, &button.Cache());
        EXPECT_EQ(call.FrameIndex, c.frame) << "state " << c.state;
        EXPECT_EQ(call.Transparency, c.transparency) << "state " << c.state << " blend " << c.blend;
        EXPECT_EQ(std::make_tuple(call.X, call.Y, call.FrameCount, call.ImageIndex, call.Reflected),
                  std::make_tuple(10, 8, 4, 1, true));
    }
}

// Two ways lead to the tint: Grayed in the normal state, or a disabled button whose kinds are
// dgGrayed. The other rows must pass kNoTint to the list.
TEST_F(ButtonGlyph, TheGreyLookTintsWithTheSectionColourOrTheButtonFace) {
    struct Case {
        const char* section;
        bool enabled, grayed;
        int state, kinds;
        bool grey;
    };
    for (const Case& c : std::vector<Case>{
             {"BUTTON", true, true, 0, dgBlended, true},
             {"BUTTON", true, true, 1, dgBlended, false},  // grayed shows only in the normal state
             {"BUTTON", false, false, 0, dgGrayed, true},
             {"BUTTON", false, false, 0, dgBlended, false},
             {"NO SUCH SECTION", true, true, 0, dgBlended, true},
         }) {
        TFakeGlyphButton button(c.section);
        button.SetEnabled(c.enabled);
        TFakeAlphaList list(1);
        auto target = Filled(40, 30, kWhite);
        button.Props.Kind = ButtonGlyphKind::SpeedButton;
        button.Props.Images = &list;
        button.Props.ImageIndex = 0;
        button.Props.Grayed = c.grayed;
        button.Props.State = c.state;
        button.Props.DisabledGlyphKind = c.kinds;
        DrawBtnGlyph(&button, target->Canvas());
        ASSERT_EQ(list.Calls.size(), 1u);
        const auto& call = list.Calls[0];
        const bool skinned = button.Data.HasSkin();
        const std::uint32_t grey = skinned ? SectionColor(button) : ColorToRGB(clBtnFace);
        EXPECT_EQ(call.Tint, c.grey ? grey : kNoTint) << c.section << " state " << c.state;
        // With a skin the picture goes into the cache whatever the canvas.
        EXPECT_EQ(call.Bitmap, skinned ? &button.Cache() : nullptr);
        EXPECT_EQ(call.Dc, skinned ? nullptr : target->Canvas()->Handle());
    }
    // If the button face colour equalled kNoTint, the row without a skin could pass with no tint
    // applied.
    EXPECT_NE(ColorToRGB(clBtnFace), kNoTint);
}

// An image of a plain list: a red 4x4 square in the middle of clear pixels.
class PlainListGlyph : public ButtonGlyph {
protected:
    // The square covers 2 to 5 in both directions. With the glyph rectangle at (10, 8) it lands on
    // (12, 10) to (15, 13), so the centre pixel lies inside it and the rectangle's corners
    // outside.
    void SetUp() override {
        ButtonGlyph::SetUp();
        images.SetSize(8, 8);
        TPixels pixels(64, 0);
        for (int y = 2; y < 6; ++y)
            for (int x = 2; x < 6; ++x) pixels[static_cast<std::size_t>(y * 8 + x)] = kRed;
        images.AddPixels(pixels);
    }
    TImageList images{nullptr};
};

// Blend 40 keeps 40 % of the cache's blue, which gives red 153 and blue 102. A disabled button
// with dgBlended mixes half and half even at Blend 0. Without dgBlended it puts the image down
// solid and ignores Blend 40, unlike a bitmap glyph, which still fades then.
TEST_F(PlainListGlyph, TheImageGoesIntoTheCacheByItsKeyPutOrBlended) {
    struct Case {
        bool enabled;
        int blend, kinds;
        double backShare;  // of the cache's colour in the square
    };
    for (const Case& c : std::vector<Case>{
             {true, 0, dgBlended, 0.0}, {true, 40, dgBlended, 0.4}, {false, 0, dgBlended, 0.5}, {false, 40, 0, 0.0}}) {
        TFakeGlyphButton button("BUTTON");
        button.SetEnabled(c.enabled);
        button.Props.Kind = ButtonGlyphKind::SpeedButton;
        button.Props.Images = &images;
        button.Props.ImageIndex = 0;
        button.Props.Blend = c.blend;
        button.Props.DisabledGlyphKind = c.kinds;
        DrawBtnGlyph(&button, nullptr);
        // Only red and blue are mixed, so the two always add up to 255. Adding 0.5 rounds instead
        // of cutting off: a share of 0.5 gives 128 and 127.
        const int red = static_cast<int>(255 - c.backShare * 255 + 0.5), blue = 255 - red;
        EXPECT_TRUE(Near(At(button.Cache(), kCx, kCy), 0xFF000000u | (red << 16) | blue, 1))
            << "blend " << c.blend << ": " << std::hex << At(button.Cache(), kCx, kCy);
        // The key colour around the square is left out.
        EXPECT_EQ(At(button.Cache(), 10, 8), TFakeGlyphButton::kCacheBack);
        EXPECT_EQ(At(button.Cache(), 17, 15), TFakeGlyphButton::kCacheBack);
    }
}

// An unknown section leaves the button without a skin, so the image goes to the canvas and the
// cache stays as it was. The pixel at (10, 8) belongs to the image's clear margin and keeps the
// canvas's white.
TEST_F(PlainListGlyph, WithoutASkinTheImageIsDrawnOnTheCanvasByItsKey) {
    TFakeGlyphButton button("NO SUCH SECTION");
    auto target = Filled(40, 30, kWhite);
    button.Props.Kind = ButtonGlyphKind::SpeedButton;
    button.Props.Images = &images;
    button.Props.ImageIndex = 0;
    DrawBtnGlyph(&button, target->Canvas());
    EXPECT_EQ(At(*target, kCx, kCy) & 0xFFFFFF, kRed & 0xFFFFFF);
    EXPECT_EQ(At(*target, 10, 8) & 0xFFFFFF, kWhite & 0xFFFFFF);
    EXPECT_TRUE(button.CacheUntouched());
}

// Both a control of another class and a null one must come back without a mark on the canvas. The
// assertion stops at the first wrong pixel instead of reporting up to 1200 of them.
TEST_F(ButtonGlyph, AControlThatIsNoSkinnedButtonIsLeftAlone) {
    TGraphicControl other(nullptr);
    other.SetBounds(0, 0, 40, 30);
    auto target = Filled(40, 30, kWhite);
    DrawBtnGlyph(&other, target->Canvas());
    DrawBtnGlyph(nullptr, target->Canvas());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(At(*target, x, y), kWhite);
}

}  // namespace
