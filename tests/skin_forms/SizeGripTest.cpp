// The size grip of a sizeable skinned form: the skin's grip image at its
// place in the bottom-right corner, over what the form shows there anyway.

#include "FormSkinFixture.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"

#include "platform/window/Painting.h"

namespace {

constexpr std::uint32_t kSizeGripMarker = 0x123456;

class SizeGrip : public FormSkinTest {
protected:
    TForm& Shown(TFormBorderStyle style, TGripMode mode) {
        TForm& form = NewForm(style, 300, 200, "Уголок");
        lastProvider->GripMode = mode;
        form.Show();
        Settle();
        return form;
    }
    // The grip image's own pixels: those its frame paints over a marker.
    std::vector<std::pair<TPoint, std::uint32_t>> GripInk(int& width, int& height) {
        const TSkMaskData& grip = GlobalMask("GRIPIMAGE");
        width = MaskFrameWidth(grip);
        height = MaskFrameHeight(grip);
        TBitmap probe(width, height, TPixelFormat::pf32bit);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) static_cast<std::uint32_t*>(probe.ScanLine(y))[x] = kSizeGripMarker;
        DrawMaskFrame(probe, {0, 0}, 0, MakeParentCache(&probe, 0, 0), grip, kMaskFrameNormal);
        std::vector<std::pair<TPoint, std::uint32_t>> ink;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Rgb(probe, x, y) != kSizeGripMarker) ink.push_back({{x, y}, Rgb(probe, x, y)});
        return ink;
    }
};

TEST_F(SizeGrip, ASizeableFormShowsTheGripImageOverItsOwnCorner) {
    int w = 0, h = 0;
    const auto ink = GripInk(w, h);
    ASSERT_FALSE(ink.empty());
    // Each form is read while it is the active one: an inactive form wears
    // the skin's inactive look, client included.
    TForm& plain = Shown(TFormBorderStyle::bsSizeable, TGripMode::gmNone);
    const auto without = platform::testing::WindowPixels(plain.Handle());
    TForm& gripped = Shown(TFormBorderStyle::bsSizeable, TGripMode::gmRightBottom);
    TSkinProvider& p = Provider(gripped);
    ASSERT_TRUE(p.GripVisible());
    const TPoint at = p.GripPosition(manager.Skin().StdIndexes.GlobalMask("GRIPIMAGE"));
    EXPECT_EQ(at.X, gripped.Width() - w - p.FrameWidth(true) - 1);
    EXPECT_EQ(at.Y, gripped.Height() - h - p.FrameWidth(true) - 1);
    const auto withGrip = platform::testing::WindowPixels(gripped.Handle());
    ASSERT_TRUE(withGrip && without);
    int inkShown = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t shown = withGrip->Get(at.X + x, at.Y + y) & 0xFFFFFFu;
            auto found = std::find_if(ink.begin(), ink.end(), [&](const auto& i) { return i.first == TPoint{x, y}; });
            if (found != ink.end()) {
                EXPECT_EQ(shown, found->second) << "grip pixel " << x << "," << y;
                ++inkShown;
            } else {
                EXPECT_EQ(shown, without->Get(at.X + x, at.Y + y) & 0xFFFFFFu) << "behind the grip " << x << "," << y;
            }
        }
    EXPECT_EQ(inkShown, static_cast<int>(ink.size()));
    // Outside the grip the two forms look alike.
    EXPECT_EQ(withGrip->Get(at.X - 1, at.Y - 1), without->Get(at.X - 1, at.Y - 1));
}

// A plain background is filled in the client area by colour, so the grip is
// painted there as the background is erased.
TEST_F(SizeGrip, OverAPlainBackgroundTheGripIsPaintedAsTheBackgroundIsErased) {
    int w = 0, h = 0;
    const auto ink = GripInk(w, h);
    TForm& form = Shown(TFormBorderStyle::bsSizeable, TGripMode::gmRightBottom);
    TSkinProvider& p = Provider(form);
    p.SkinData().PaintState |= kPlainBackgroundBit;
    platform::RedrawWindow(form.Handle(), nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ERASENOW | platform::RDW_UPDATENOW);
    Settle();
    const TPoint at = p.GripPosition(manager.Skin().StdIndexes.GlobalMask("GRIPIMAGE"));
    const auto shown = platform::testing::WindowPixels(form.Handle());
    for (const auto& [point, rgb] : ink)
        EXPECT_EQ(shown->Get(at.X + point.X, at.Y + point.Y) & 0xFFFFFFu, rgb) << point.X << "," << point.Y;
    // Beside the grip, the client shows the form's colour.
    EXPECT_EQ(shown->Get(at.X - 2, at.Y - 2) & 0xFFFFFFu, ExchangeRedBlue(p.FormColor()) & 0xFFFFFFu);
}

// The grip image's see-through pixels show what lies behind the grip,
// never the skin's key colour, over a skinned and over a plain background.
TEST_F(SizeGrip, TheBackgroundShowsThroughTheGripImage) {
    constexpr std::uint32_t kKeyColour = 0xFF00FF;
    for (const bool plain : {false, true}) {
        TForm& form = Shown(TFormBorderStyle::bsSizeable, TGripMode::gmRightBottom);
        TSkinProvider& p = Provider(form);
        if (plain) p.SkinData().PaintState |= kPlainBackgroundBit;
        p.SkinData().BgDirty = true;
        platform::RedrawWindow(form.Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_FRAME |
                                   platform::RDW_ERASENOW | platform::RDW_UPDATENOW);
        Settle();
        const TSkMaskData& grip = GlobalMask("GRIPIMAGE");
        const TPoint at = p.GripPosition(manager.Skin().StdIndexes.GlobalMask("GRIPIMAGE"));
        const auto shown = platform::testing::WindowPixels(form.Handle());
        ASSERT_NE(shown, nullptr);
        int keyed = 0;
        for (int y = 0; y < MaskFrameHeight(grip); ++y)
            for (int x = 0; x < MaskFrameWidth(grip); ++x)
                if ((shown->Get(at.X + x, at.Y + y) & 0xFFFFFFu) == kKeyColour) ++keyed;
        EXPECT_EQ(keyed, 0) << (plain ? "plain" : "skinned");
        forms.clear();
    }
}

TEST_F(SizeGrip, NoGripWithoutTheModeOrASizingFrameOrWhenMaximized) {
    struct Case {
        TFormBorderStyle style;
        TGripMode mode;
        bool maximize;
        bool visible;
    };
    for (const Case& c : std::vector<Case>{{TFormBorderStyle::bsSizeable, TGripMode::gmRightBottom, false, true},
                                           {TFormBorderStyle::bsSizeable, TGripMode::gmNone, false, false},
                                           {TFormBorderStyle::bsSingle, TGripMode::gmRightBottom, false, false},
                                           {TFormBorderStyle::bsSizeable, TGripMode::gmRightBottom, true, false}}) {
        TForm& form = Shown(c.style, c.mode);
        if (c.maximize) {
            form.SetWindowState(TWindowState::wsMaximized);
            Settle();
        }
        EXPECT_EQ(Provider(form).GripVisible(), c.visible) << static_cast<int>(c.style) << " " << c.maximize;
    }
}

}  // namespace
