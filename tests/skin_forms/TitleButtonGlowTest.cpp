// The glow of a title button: over the button under the mouse a layered
// window fades in on 12 ms steps, stays while the mouse does, shows the
// pressed look at once and fades out when the button goes back to normal.

#include "EditedSkinFixture.h"
#include "FormSkinFixture.h"
#include "LayerShowWatch.h"

#include "skin/forms/animations/TitleButtonGlow.h"
#include "skin/forms/provider/TitleButtons.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/animation/CoverWindows.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaRects.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include "platform/display/Display.h"
#include "platform/gdi/Blits.h"
#include "platform/system/Clock.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace {

using platform::testing::MoveMouse;

class TitleButtonGlow : public FormSkinTest {
protected:
    TPoint OnScreen(TForm& form, const TRect& r) {
        platform::RECT box{};
        platform::GetWindowRect(form.Handle(), &box);
        return {box.left + (r.Left + r.Right) / 2, box.top + (r.Top + r.Bottom) / 2};
    }
    // The alpha after each 12 ms step while the glow runs.
    std::vector<int> Steps(TitleButtonData& button, int most) {
        std::vector<int> alphas;
        for (int i = 0; i < most && button.Animation && button.Animation->Enabled(); ++i) {
            platform::testing::AdvanceClock(TxSBAnimation::kIntervalMs);
            Settle();
            alphas.push_back(button.Animation ? button.Animation->ShownAlpha() : -1);
        }
        return alphas;
    }

    platform::testing::VirtualClockScope clock;
};

TEST_F(TitleButtonGlow, TheHotGlowFadesInStaysAndFadesOutWhenTheMouseLeaves) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Свечение");
    TSkinProvider& provider = Provider(form);
    const TPoint close = OnScreen(form, provider.CloseButton.Rect);
    MoveMouse(close.X, close.Y);
    Settle();
    TxSBAnimation* glow = provider.CloseButton.Animation;
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(glow->GlowWindow(), nullptr);
    // Made and shown clear a step ahead of the first: the desktop maps it meanwhile.
    EXPECT_EQ(glow->ShownAlpha(), 0);
    EXPECT_TRUE(platform::IsWindowVisible(glow->GlowWindow()->Handle()));
    // Over the button, never taking the mouse or the activation.
    platform::RECT shown{};
    platform::GetWindowRect(glow->GlowWindow()->Handle(), &shown);
    platform::RECT box{};
    platform::GetWindowRect(form.Handle(), &box);
    const TRect& r = provider.CloseButton.Rect;
    EXPECT_EQ(TRect(shown), TRect(box.left + r.Left, box.top + r.Top, box.left + r.Right, box.top + r.Bottom));
    const auto exStyle = static_cast<platform::DWORD>(platform::GetWindowLong(glow->GlowWindow()->Handle(),
                                                                              platform::GWL_EXSTYLE));
    EXPECT_TRUE(exStyle & platform::WS_EX_TRANSPARENT);
    EXPECT_TRUE(exStyle & platform::WS_EX_NOACTIVATE);
    EXPECT_EQ(platform::WindowFromPoint({close.X, close.Y}), form.Handle()) << "the mouse goes through";

    EXPECT_EQ(Steps(provider.CloseButton, 10), (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225, 255}));
    // Held while the mouse stays.
    platform::testing::AdvanceClock(10 * TxSBAnimation::kIntervalMs);
    Settle();
    ASSERT_EQ(provider.CloseButton.Animation, glow);
    EXPECT_EQ(glow->ShownAlpha(), 255);

    MoveMouse(box.left + 160, box.top + 120);
    Settle();
    ASSERT_EQ(provider.CloseButton.State, kStateNormal);
    EXPECT_EQ(glow->ShownAlpha(), 255) << "the fade out starts from the step shown, not from the first";
    const std::vector<int> out = Steps(provider.CloseButton, 20);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), 225);
    EXPECT_EQ(out.size(), 10u);
    EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend())) << "falling";
    ASSERT_EQ(provider.CloseButton.Animation, glow);
    EXPECT_EQ(glow->GlowWindow(), nullptr) << "the glow is gone once faded out";
    EXPECT_FALSE(glow->Enabled());
}

// The hot look grows on the glow alone: the button below keeps its normal
// look in the window and in the form image, also when the image is rebuilt
// while the fade runs, and until the glow has faded out again.
TEST_F(TitleButtonGlow, TheButtonBelowItsFadeKeepsItsNormalLook) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Свечение");
    TSkinProvider& provider = Provider(form);
    const TRect r = provider.CloseButton.Rect;
    // The button's pixels in the window and in the form image.
    const auto look = [&] {
        const auto window = platform::testing::WindowPixels(form.Handle());
        const TBitmap& image = *provider.SkinData().CacheBitmap;
        std::vector<std::uint32_t> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) pixels.push_back(window->Get(x, y) & 0xFFFFFFu);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) pixels.push_back(Rgb(image, x, y));
        return pixels;
    };
    const auto normal = look();
    const TPoint close = OnScreen(form, r);
    MoveMouse(close.X, close.Y);
    Settle();
    ASSERT_EQ(provider.CloseButton.State, kStateHot);
    ASSERT_NE(provider.CloseButton.Animation, nullptr);
    Steps(provider.CloseButton, 1);
    EXPECT_EQ(provider.CloseButton.Animation->ShownAlpha(), 25);
    EXPECT_EQ(look(), normal) << "the fade's first step";
    Steps(provider.CloseButton, 3);
    form.SetCaption("Свечение, заголовок сменился");
    Settle();
    EXPECT_EQ(look(), normal) << "the image rebuilt mid-fade";
    Steps(provider.CloseButton, 20);
    EXPECT_EQ(provider.CloseButton.Animation->ShownAlpha(), 255);
    EXPECT_EQ(look(), normal) << "the glow held";

    platform::RECT box{};
    platform::GetWindowRect(form.Handle(), &box);
    MoveMouse(box.left + 160, box.top + 120);
    Settle();
    Steps(provider.CloseButton, 20);
    EXPECT_EQ(look(), normal) << "faded out";

    // Without glowing the hot look is painted on the button at once, and
    // the glow left from before goes.
    manager.Effects().SetAllowGlowing(false);
    const ScopeExit glowingBack([&] { manager.Effects().SetAllowGlowing(true); });
    MoveMouse(close.X, close.Y);
    Settle();
    EXPECT_EQ(provider.CloseButton.Animation, nullptr);
    EXPECT_NE(look(), normal);
}

// The glow's window has each step's picture before it shows (hidden
// mid-fade, it shows again on the next step).
TEST_F(TitleButtonGlow, TheGlowWindowHasItsStepsPictureBeforeItShows) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Свечение");
    TSkinProvider& provider = Provider(form);
    const TPoint close = OnScreen(form, provider.CloseButton.Rect);
    // From inside the form, wherever the mouse was left.
    MoveMouse(close.X - 100, close.Y + 100);
    Settle();
    MoveMouse(close.X, close.Y);
    Settle();
    TxSBAnimation* glow = provider.CloseButton.Animation;
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(glow->GlowWindow(), nullptr);
    const int firstAlpha = glow->ShownAlpha();
    EXPECT_TRUE(ShowsWithItsNewPicture(glow->GlowWindow()->Handle(), [&] { glow->Tick(); }))
        << "the window showed the previous step's picture";
    EXPECT_GT(glow->ShownAlpha(), firstAlpha);
}

// Where the desktop cannot blend a layered window (no compositor: a glow
// window would be cut at half and show no step), the steps are painted
// into the title itself: the button's pixels go from the normal look to
// the hot one a step at a time, and back when the mouse leaves.
TEST_F(TitleButtonGlow, WithoutBlendingTheStepsArePaintedIntoTheTitle) {
    const platform::testing::CompositorAnswerScope noCompositor(false);
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Свечение");
    TSkinProvider& provider = Provider(form);
    const TRect r = provider.CloseButton.Rect;
    const auto look = [&] {
        const auto window = platform::testing::WindowPixels(form.Handle());
        std::vector<int> channels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                for (int shift : {0, 8, 16}) channels.push_back(static_cast<int>((window->Get(x, y) >> shift) & 0xFF));
        return channels;
    };
    const TPoint close = OnScreen(form, r);
    platform::RECT box{};
    platform::GetWindowRect(form.Handle(), &box);
    const TPoint inside{box.left + 160, box.top + 120};
    // From inside the form, wherever the mouse was left.
    MoveMouse(inside.X, inside.Y);
    Settle();
    const auto normal = look();
    // The hot look as painted at once without glowing.
    manager.Effects().SetAllowGlowing(false);
    MoveMouse(close.X, close.Y);
    Settle();
    ASSERT_EQ(provider.CloseButton.State, kStateHot);
    const auto hot = look();
    MoveMouse(inside.X, inside.Y);
    Settle();
    manager.Effects().SetAllowGlowing(true);
    ASSERT_EQ(look(), normal);
    ASSERT_NE(hot, normal);
    // How far the button's pixels have gone from the normal look to the hot one, in percent.
    const auto way = [&] {
        const auto now = look();
        long done = 0, whole = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            done += std::abs(now[i] - normal[i]), whole += std::abs(hot[i] - normal[i]);
        return static_cast<int>(100 * done / whole);
    };
    const auto stepsShown = [&](int most) {
        std::vector<int> ways{way()};
        for (int i = 0; i < most && provider.CloseButton.Animation && provider.CloseButton.Animation->Enabled(); ++i) {
            platform::testing::AdvanceClock(TxSBAnimation::kIntervalMs);
            Settle();
            ways.push_back(way());
        }
        return ways;
    };

    MoveMouse(close.X, close.Y);
    Settle();
    ASSERT_NE(provider.CloseButton.Animation, nullptr);
    EXPECT_TRUE(provider.CloseButton.Animation->PaintsIntoTitle());
    EXPECT_EQ(provider.CloseButton.Animation->GlowWindow(), nullptr) << "no window to cut the glow at half";
    // Shown at once, then a step on each tick.
    const std::vector<int> in = stepsShown(TxSBAnimation::kHotSteps - 1);
    ASSERT_EQ(in.size(), 10u);
    EXPECT_TRUE(std::is_sorted(in.begin(), in.end())) << ::testing::PrintToString(in);
    EXPECT_EQ(std::set<int>(in.begin(), in.end()).size(), in.size()) << "each step its own look";
    EXPECT_GT(in.front(), 0);
    EXPECT_LT(in.front(), 20) << "the first step is a tenth of the way";
    // The hot look blended whole over the normal one: the same but for rounding.
    const auto near = [](const std::vector<int>& a, const std::vector<int>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i] - b[i]) > 1) return false;
        return a.size() == b.size();
    };
    EXPECT_TRUE(near(look(), hot)) << "grown whole";
    // Held; a repaint of the frame shows the step, not the normal look.
    platform::testing::AdvanceClock(10 * TxSBAnimation::kIntervalMs);
    platform::SendMessage(form.Handle(), platform::WM_NCPAINT, 1, 0);
    Settle();
    EXPECT_TRUE(near(look(), hot)) << "held";

    MoveMouse(inside.X, inside.Y);
    Settle();
    const std::vector<int> out = stepsShown(20);
    EXPECT_GT(out.size(), 8u);
    EXPECT_EQ(out.front(), 100) << "the fade out starts where the fade in ended";
    EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend())) << ::testing::PrintToString(out);
    EXPECT_EQ(look(), normal) << "faded out";
    ASSERT_NE(provider.CloseButton.Animation, nullptr);
    EXPECT_FALSE(provider.CloseButton.Animation->Running());

    // A move frees the glow mid-fade: its step goes with it, and the
    // button shows its own hot look.
    MoveMouse(close.X, close.Y);
    Settle();
    stepsShown(3);
    ASSERT_LT(way(), 90);
    form.SetBounds(form.Left() + 10, form.Top(), form.Width(), form.Height());
    Settle();
    EXPECT_EQ(provider.CloseButton.Animation, nullptr);
    EXPECT_EQ(look(), hot) << "a step left in the title";
}

// A minimized main form's minimize button brings the form back: repainted
// in a new state, straight into the image or on its glow, it shows the
// restore image, the skin's or else the form section's.
TEST_F(TitleButtonGlow, AMinimizedMainFormsMinimizeButtonShowsTheRestoreImage) {
    for (const char* restoreSection : {"GLOBALINFO", "FORM"}) {
        SCOPED_TRACE(restoreSection);
        if (std::string(restoreSection) != "GLOBALINFO")
            UseEditedInternalSkin(manager, [restoreSection](const std::string& options) {
                return WithSkinKeyMoved(options, "GLOBALINFO", "BICONNORM", restoreSection);
            });
        const int restore =
            manager.FindMaskIndex(manager.FindSectionIndex(restoreSection), restoreSection, "BICONNORM");
        ASSERT_GE(restore, 0);
        TForm* main = nullptr;
        Application->CreateForm(main);
        const std::unique_ptr<TForm> owned(main);
        ASSERT_EQ(Application->MainForm(), main);
        main->SetBorderStyle(TFormBorderStyle::bsSizeable);
        main->SetBounds(40, 30, 320, 200);
        main->SetCaption("Главное");
        new TSkinProvider(main);
        main->Show();
        Settle();
        main->SetWindowState(TWindowState::wsMinimized);
        Settle();
        ASSERT_TRUE(platform::IsIconic(main->Handle()));
        TSkinProvider& provider = Provider(*main);
        ASSERT_EQ(provider.FormFlags, 0u);
        const int minimize = manager.Skin().StdIndexes.GlobalMask("BICONMIN");
        ASSERT_EQ(provider.MinButton.ButtonMaskIndex, minimize) << "the whole image keeps the minimize image";
        const TRect r = provider.MinButton.Rect;
        ASSERT_FALSE(r.IsEmpty());
        const auto pixels = [](const TBitmap& bitmap, const TRect& area) {
            std::vector<std::uint32_t> all;
            for (int y = area.Top; y < area.Bottom; ++y)
                for (int x = area.Left; x < area.Right; ++x) all.push_back(Rgb(bitmap, x, y));
            return all;
        };
        const TBitmap& image = *provider.SkinData().CacheBitmap;
        // The hot button of a mask: in the image over its clean title strip, and as its glow shows it.
        const auto hotInImage = [&](int mask) {
            TBitmap copy;
            copy.Assign(&image);
            TBitmap& strip = *provider.ButtonStripBitmap;
            const int stripLeft = copy.Width() - strip.Width() - 1;
            platform::BitBlt(copy.Canvas()->Handle(), r.Left, r.Top, r.Width(), r.Height(), strip.Canvas()->Handle(),
                             r.Left - stripLeft, r.Top, platform::SRCCOPY);
            DrawMaskFrame(copy, r.TopLeft(), kStateHot, MakeParentCache(&copy, 0, 0),
                          manager.Skin().Masks.at(static_cast<std::size_t>(mask)), kMaskFrameNormal);
            return pixels(copy, r);
        };
        const auto hotOnGlow = [&](int mask) {
            std::unique_ptr<TBitmap> glow = NewBlackBitmap32(r.Width(), r.Height());
            DrawMaskFrame(*glow, {0, 0}, kStateHot, MakeParentCache(glow.get(), 0, 0),
                          manager.Skin().Masks.at(static_cast<std::size_t>(mask)), kMaskFrameNormal);
            PremultiplyBitmap(*glow);
            std::vector<std::uint32_t> all;
            for (int y = 0; y < glow->Height(); ++y)
                for (int x = 0; x < glow->Width(); ++x)
                    all.push_back(static_cast<std::uint32_t*>(glow->ScanLine(y))[x]);
            return all;
        };
        const auto restoreInImage = hotInImage(restore);
        ASSERT_NE(restoreInImage, hotInImage(minimize));

        manager.Effects().SetAllowGlowing(false);
        const ScopeExit glowingBack([&] { manager.Effects().SetAllowGlowing(true); });
        provider.SetHotElement(kHitMinimize, true);
        Settle();
        ASSERT_EQ(provider.MinButton.Animation, nullptr);
        EXPECT_EQ(pixels(image, r), restoreInImage) << "painted straight on";
        provider.SetHotElement(0, true);

        manager.Effects().SetAllowGlowing(true);
        provider.SetHotElement(kHitMinimize, true);
        Settle();
        ASSERT_NE(provider.MinButton.Animation, nullptr);
        // Grown whole; the mouse is not over the button, so a step more would let it go.
        Steps(provider.MinButton, TxSBAnimation::kHotSteps);
        ASSERT_NE(provider.MinButton.Animation, nullptr);
        ASSERT_EQ(provider.MinButton.Animation->ShownAlpha(), 255);
        const auto shown = platform::testing::WindowPixels(provider.MinButton.Animation->GlowWindow()->Handle());
        ASSERT_NE(shown, nullptr);
        std::vector<std::uint32_t> glowPixels;
        for (int y = 0; y < static_cast<int>(shown->Height()); ++y)
            for (int x = 0; x < static_cast<int>(shown->Width()); ++x) glowPixels.push_back(shown->Get(x, y));
        EXPECT_EQ(glowPixels, hotOnGlow(restore)) << "on its glow";
        EXPECT_NE(glowPixels, hotOnGlow(minimize));
        provider.SetHotElement(0, true);
        Steps(provider.MinButton, 20);
    }
}

TEST_F(TitleButtonGlow, APressShowsThePressedLookAtOnce) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Свечение");
    TSkinProvider& provider = Provider(form);
    const TPoint max = OnScreen(form, provider.MaxButton.Rect);
    MoveMouse(max.X, max.Y);
    Settle();
    ASSERT_NE(provider.MaxButton.Animation, nullptr);
    Steps(provider.MaxButton, 1);
    EXPECT_EQ(provider.MaxButton.Animation->ShownAlpha(), 25);
    platform::testing::PressMouse(0);
    Settle();
    ASSERT_NE(provider.MaxButton.Animation, nullptr);
    EXPECT_EQ(provider.MaxButton.Animation->TargetState, kStatePressed);
    EXPECT_EQ(provider.MaxButton.Animation->ShownAlpha(), 255);
    // Let go outside: no command, and the glow fades out.
    platform::RECT box{};
    platform::GetWindowRect(form.Handle(), &box);
    MoveMouse(box.left + 160, box.top + 120);
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_FALSE(platform::IsZoomed(form.Handle()));
    Steps(provider.MaxButton, 20);
    ASSERT_NE(provider.MaxButton.Animation, nullptr);
    EXPECT_EQ(provider.MaxButton.Animation->GlowWindow(), nullptr);
}

TEST_F(TitleButtonGlow, NothingGlowsWhenTheManagerForbidsItAndAMoveFreesTheGlows) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Свечение");
    TSkinProvider& provider = Provider(form);
    const TPoint close = OnScreen(form, provider.CloseButton.Rect);
    MoveMouse(close.X, close.Y);
    Settle();
    ASSERT_NE(provider.CloseButton.Animation, nullptr);
    form.SetBounds(form.Left() + 10, form.Top(), form.Width(), form.Height());
    Settle();
    EXPECT_EQ(provider.CloseButton.Animation, nullptr);

    manager.Effects().SetAllowGlowing(false);
    TForm& plain = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Без свечения");
    const TPoint plainClose = OnScreen(plain, Provider(plain).CloseButton.Rect);
    MoveMouse(plainClose.X - 200, plainClose.Y + 100);
    Settle();
    MoveMouse(plainClose.X, plainClose.Y);
    Settle();
    EXPECT_EQ(Provider(plain).CloseButton.State, kStateHot);
    EXPECT_EQ(Provider(plain).CloseButton.Animation, nullptr);
    manager.Effects().SetAllowGlowing(true);
}

// A keyed button picture glows without its key colour: what the picture
// keys out is see-through on the glow, what it draws is opaque.
TEST_F(TitleButtonGlow, TheKeyColourOfTheButtonsPictureNeverShowsOnTheGlow) {
    constexpr std::uint32_t kKey = 0x00FF00FFu;
    constexpr int kKeyed = 4;  // a keyed square in the hot picture's corner
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Свечение");
    TSkinProvider& provider = Provider(form);
    const TSkMaskData& mask = manager.Skin().Masks.at(static_cast<std::size_t>(provider.CloseButton.ButtonMaskIndex));
    ASSERT_EQ(mask.MaskMode, 0) << "a keyed picture";
    ASSERT_EQ(mask.Image, nullptr);
    TBitmap& picture = *manager.Skin().PictureOf(mask);
    const int left = mask.SourceRect.left + MaskFrameWidth(mask) * kStateHot, top = mask.SourceRect.top;
    std::vector<std::uint32_t> kept;
    for (int y = top; y < top + kKeyed; ++y)
        for (int x = left; x < left + kKeyed; ++x) {
            auto* pixel = static_cast<std::uint32_t*>(picture.ScanLine(y)) + x;
            kept.push_back(*pixel);
            *pixel = kKey;
        }
    ScopeExit restore([&] {
        auto was = kept.begin();
        for (int y = top; y < top + kKeyed; ++y)
            for (int x = left; x < left + kKeyed; ++x) static_cast<std::uint32_t*>(picture.ScanLine(y))[x] = *was++;
    });
    const TPoint close = OnScreen(form, provider.CloseButton.Rect);
    MoveMouse(close.X - 200, close.Y + 100);
    Settle();
    MoveMouse(close.X, close.Y);
    Settle();
    ASSERT_NE(provider.CloseButton.Animation, nullptr);
    Steps(provider.CloseButton, 20);
    ASSERT_EQ(provider.CloseButton.Animation->ShownAlpha(), 255);
    const auto pixels = platform::testing::WindowPixels(provider.CloseButton.Animation->GlowWindow()->Handle());
    ASSERT_NE(pixels, nullptr);
    for (int y = 0; y < kKeyed; ++y)
        for (int x = 0; x < kKeyed; ++x) EXPECT_EQ(pixels->Get(x, y) >> 24, 0u) << x << "," << y;
    EXPECT_EQ(pixels->Get(kKeyed, kKeyed) >> 24, 255u) << "the picture's own pixels";
    EXPECT_EQ(pixels->Get(kKeyed + 3, 2) >> 24, 255u);
}

// A user button's glow shows its glyph (the button's look on the title
// would otherwise vanish under the glow), a pixel lower while pressed.
TEST_F(TitleButtonGlow, AUserButtonsGlowShowsItsGlyph) {
    constexpr std::uint32_t kGlyphRgb = 0x0000FF;  // blue
    TBitmap glyph(6, 6, TPixelFormat::pf32bit);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) static_cast<std::uint32_t*>(glyph.ScanLine(y))[x] = 0xFF000000u | kGlyphRgb;
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 240, "Свечение");
    TSkTitleButton& user = lastProvider->TitleButtons().Add();
    user.SetGlyph(&glyph);
    form.Show();
    Settle();
    const TRect r = user.Data.Rect;
    ASSERT_FALSE(r.IsEmpty());
    const TPoint at = OnScreen(form, r);
    MoveMouse(at.X, at.Y);
    Settle();
    ASSERT_NE(user.Data.Animation, nullptr);
    Steps(user.Data, 20);
    ASSERT_NE(user.Data.Animation, nullptr);
    ASSERT_EQ(user.Data.Animation->ShownAlpha(), 255);
    const auto pixels = platform::testing::WindowPixels(user.Data.Animation->GlowWindow()->Handle());
    ASSERT_NE(pixels, nullptr);
    const int w = static_cast<int>(pixels->Width()), h = static_cast<int>(pixels->Height());
    const int left = (w - 6) / 2, top = (h - 6) / 2;
    // Blue as the glyph, give or take the premultiplying's rounding.
    const auto glyphBlue = [](std::uint32_t pixel) { return (pixel & 0xFFFF00u) == 0 && (pixel & 0xFFu) >= 250; };
    EXPECT_TRUE(glyphBlue(pixels->Get(left, top))) << "the glyph's corner";
    EXPECT_TRUE(glyphBlue(pixels->Get(left + 5, top + 5)));
    EXPECT_FALSE(glyphBlue(pixels->Get(left - 1, top))) << "left of the glyph";

    platform::testing::PressMouse(0);
    Settle();
    const auto pressed = platform::testing::WindowPixels(user.Data.Animation->GlowWindow()->Handle());
    ASSERT_NE(pressed, nullptr);
    EXPECT_TRUE(glyphBlue(pressed->Get(left + 6, top + 6))) << "a pixel right and down";
    EXPECT_FALSE(glyphBlue(pressed->Get(left, top)));
    platform::testing::ReleaseMouse(0);
    Settle();
}

// A user button's glow goes with the button: freed, replaced by a copied-in
// collection, or given another glyph while its glow runs, the button leaves
// no glow behind that would go on stepping over it.
TEST_F(TitleButtonGlow, AUserButtonsGlowGoesWithTheButtonOrItsGlyph) {
    struct Case {
        const char* what;
        std::function<void(TSkinProvider&)> change;
        bool buttonStays;
    };
    TBitmap other(5, 5, TPixelFormat::pf32bit);
    const std::vector<Case> cases = {
        {"freed", [](TSkinProvider& p) { delete &p.TitleButtons().Items(0); }, false},
        {"collection assigned",
         [](TSkinProvider& p) {
             TSkTitleButtons copy;
             copy.Add().Hint = "Копия";
             p.SetTitleButtons(copy);
         },
         false},
        {"glyph changed", [&other](TSkinProvider& p) { p.TitleButtons().Items(0).SetGlyph(&other); }, true},
    };
    for (const Case& c : cases) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 240, c.what);
        TSkinProvider& provider = *lastProvider;
        provider.TitleButtons().Add();
        form.Show();
        Settle();
        const TPoint at = OnScreen(form, provider.TitleButtons().Items(0).Data.Rect);
        MoveMouse(0, 0);
        Settle();
        MoveMouse(at.X, at.Y);
        Settle();
        ASSERT_NE(provider.TitleButtons().Items(0).Data.Animation, nullptr) << c.what;
        const auto glows = [&provider] {
            int count = 0;
            for (int i = 0; i < provider.ComponentCount(); ++i)
                count += dynamic_cast<TxSBAnimation*>(provider.Components(i)) != nullptr;
            return count;
        };
        ASSERT_EQ(glows(), 1) << c.what;
        c.change(provider);
        EXPECT_EQ(glows(), 0) << c.what;
        if (c.buttonStays) {
            EXPECT_EQ(provider.TitleButtons().Items(0).Data.Animation, nullptr) << c.what;
        }
        // Steps of a glow left behind would read the freed button.
        for (int i = 0; i < 12; ++i) {
            platform::testing::AdvanceClock(TxSBAnimation::kIntervalMs);
            Settle();
        }
    }
    MoveMouse(0, 0);
    Settle();
}

}  // namespace
