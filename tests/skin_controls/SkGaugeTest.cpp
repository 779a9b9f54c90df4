// The skinned gauge: its percentage truncated as the table says, the range
// checks, when it repaints, the skinned bars against images composed from
// the skin's sections, the plain exclusive-or painting, and the glare's
// sweeps on the stepped clock.

#include "SkinnedControlFixture.h"

#include "skin/controls/gauges/SkGauge.h"
#include "skin/controls/panels/SkPanel.h"

#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/core/Exceptions.h"
#include "ui/graphics/Bitmap.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include "platform/system/Clock.h"
#include "platform/window/Placement.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// Most painting tests here follow one pattern: Capture takes what the screen shows,
// PaintSectionOver or a second Capture gives the picture to compare with, and At compares colours
// without alpha.
class SkGaugeTest : public SkinnedControlTest {
protected:
    TSkGauge* AddGauge(int width, int height) { return Add<TSkGauge>(20, 20, width, height); }
    // Each end is checked against the other as it stands, so the order of the two calls matters.
    // Going from 0..100 to 200..300, a low end of 200 would be refused until the high end is 300;
    // going to -20..-10, the low end has to move first. Expects low not above high.
    static void SetRange(TSkGauge& gauge, int low, int high) {
        if (low > gauge.MaxValue()) {
            gauge.SetMaxValue(high);
            gauge.SetMinValue(low);
        } else {
            gauge.SetMinValue(low);
            gauge.SetMaxValue(high);
        }
    }
    // The gauge's pixels as its form's window shows them.
    std::unique_ptr<TBitmap> Capture(TSkGauge* gauge) {
        platform::RECT window{};
        platform::GetWindowRect(form->Handle(), &window);
        platform::POINT client{0, 0};
        platform::ClientToScreen(form->Handle(), &client);
        const Shot shot(form->Handle());
        // The shot counts from the window's outer corner, frame and title included, while Left and
        // Top count from the client area; the client origin's offset joins the two. This holds
        // only for a gauge placed directly on the form.
        const int dx = client.x - window.left + gauge->Left(), dy = client.y - window.top + gauge->Top();
        // Alpha is forced to 0xFF below, so the bitmap can also serve as an opaque background for
        // PaintSectionOver.
        auto bitmap = std::make_unique<TBitmap>(gauge->Width(), gauge->Height(), TPixelFormat::pf32bit);
        for (int y = 0; y < gauge->Height(); ++y)
            for (int x = 0; x < gauge->Width(); ++x) PixelRow(*bitmap, y)[x] = shot(x + dx, y + dy) | 0xFF000000u;
        return bitmap;
    }
    static std::uint32_t At(TBitmap& image, int x, int y) { return PixelRow(image, y)[x] & 0xFFFFFFu; }
    // Paints a skin section onto part of an image in place. The rectangle must lie inside the
    // image, as the copy back does no clipping. A missing section fails the test but returns only
    // from this helper, so the caller goes on with the image unchanged.
    void PaintSectionOver(TBitmap& image, const std::string& section, const TRect& r) {
        const int index = manager.FindSectionIndex(section);
        ASSERT_GE(index, 0) << section;
        TBitmap block(r.Width(), r.Height(), TPixelFormat::pf32bit);
        // The image itself acts as the parent's background, shifted to the rectangle's corner, so
        // the section is painted against the very pixels it will replace. It goes to a separate
        // block first, which keeps the source unaltered while painting.
        PaintSection(index, section, MovedParentCache(MakeParentCache(&image, 0, 0), r.Left, r.Top), -1, -1, &manager,
                     block, {0, 0}, TRect(0, 0, r.Width(), r.Height()), 0, true);
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) PixelRow(image, r.Top + y)[r.Left + x] = PixelRow(block, y)[x];
    }
    // Counts every differing pixel but reports just the first five, so a wholly wrong picture does
    // not flood the log. The loops use the size of the shown image; the expected one must be at
    // least as large.
    static int Differences(TBitmap& shown, TBitmap& expected) {
        int differences = 0;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x) {
                if (At(shown, x, y) == At(expected, x, y)) continue;
                if (++differences <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << std::hex << At(shown, x, y)
                                  << " instead of " << At(expected, x, y);
            }
        return differences;
    }
};

TEST_F(SkGaugeTest, ThePercentIsTruncatedNotRoundedAndTheFillFollowsIt) {
    struct Case {
        int Low, High, Set;
        int Progress, Percent;
        const char* Text;
        int FillOf120;
    };
    // The fill is taken from the truncated percent, not from the exact share: 2 of 0..3 is 66 %,
    // and 120 * 66 / 100 gives 79, where two thirds of 120 would be 80. Values outside the range
    // are clamped, and an empty range such as 5..5 counts as 0 %.
    const Case cases[] = {
        {0, 100, 47, 47, 47, "47%", 56},
        // Exact shares: a hundredth in floating point would make the first 47.
        {0, 100, 40, 40, 40, "40%", 48},
        {0, 10, 7, 7, 70, "70%", 84},
        {0, 100, 150, 100, 100, "100%", 120},
        {0, 100, -5, 0, 0, "0%", 0},
        {5, 5, 9, 5, 0, "0%", 0},
        {0, 3, 2, 2, 66, "66%", 79},
        {-3, 0, -1, -1, 66, "66%", 79},
        {0, 7, 1, 1, 14, "14%", 16},
        {0, 1000, 999, 999, 99, "99%", 118},
        // The whole integer range: no overflow on the way.
        {-INT_MAX, INT_MAX, 0, 0, 50, "50%", 60},
    };
    auto* gauge = AddGauge(120, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Low) + ".." + std::to_string(c.High) + " at " + std::to_string(c.Set));
        // One gauge serves all rows, so each range is set from the one before it. The range has to
        // come before the progress: 999 set while 0..7 was still in force would be cut to 7.
        SetRange(*gauge, c.Low, c.High);
        gauge->SetProgress(c.Set);
        EXPECT_EQ(gauge->Progress(), c.Progress);
        EXPECT_EQ(gauge->Percent(), c.Percent);
        EXPECT_EQ(gauge->ValueText(), c.Text);
        EXPECT_EQ(gauge->FillLength(120), c.FillOf120);
    }
}

TEST_F(SkGaugeTest, WithoutPercentsTheTextShowsTheValueAndOnPaintTextHasTheLastWord) {
    auto* gauge = AddGauge(120, 30);
    SetRange(*gauge, 0, 1000);
    gauge->SetProgress(250);
    // This changes the text only. The fill still goes by the percent: 250 of 1000 is 25 %, and a
    // quarter of 120 is 30.
    gauge->SetCalcPercents(false);
    gauge->SetSuffix(" байт");
    EXPECT_EQ(gauge->ValueText(), "250 байт");
    EXPECT_EQ(gauge->FillLength(120), 30) << "a quarter of the bar";
    // The handler receives the finished text, suffix included, and whatever it leaves in the
    // string is the result.
    gauge->OnPaintText = [](TObject*, std::string& text) { text = "[" + text + "]"; };
    EXPECT_EQ(gauge->ValueText(), "[250 байт]");
}

TEST_F(SkGaugeTest, ARangeTheWrongWayRoundIsRefusedAtRunTimeAndAcceptedWhileLoading) {
    auto* gauge = AddGauge(120, 30);
    try {
        // One above the current high end of 100. The limit named in the message is one below that
        // end, 99, and the lowest is -INT_MAX rather than INT_MIN.
        gauge->SetMinValue(101);
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Value must be between -2147483647 and 99");
    }
    try {
        gauge->SetMaxValue(-1);
        // The same check from the other side: with the low end at 0, the message names 1 as the
        // smallest value.
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Value must be between 1 and 2147483647");
    }
    // A refused value leaves both ends and the progress as they were; 47 is the progress a new
    // gauge starts with.
    EXPECT_EQ(gauge->MinValue(), 0);
    EXPECT_EQ(gauge->MaxValue(), 100);
    EXPECT_EQ(gauge->Progress(), 47);

    // While loading, the ends arrive one at a time and may cross for a moment: here the low end is
    // 200 while the high end is still 100. The range is in order again before Loaded is called.
    gauge->SetComponentStateItem(TComponentStateItem::csLoading, true);
    gauge->SetMinValue(200);
    EXPECT_EQ(gauge->MinValue(), 200);
    EXPECT_EQ(gauge->Progress(), 200) << "raised to the new low end";
    gauge->SetMaxValue(300);
    gauge->Loaded();
    EXPECT_EQ(gauge->MaxValue(), 300);
}

TEST_F(SkGaugeTest, OnChangeFiresForEveryNewValueButOnlyANewPercentRepaints) {
    auto* gauge = AddGauge(120, 30);
    // Glare ticks would repaint the gauge by themselves and upset the count of text draws.
    gauge->SetAnimated(false);
    SetRange(*gauge, 0, 1000);
    gauge->SetProgress(250);
    ShowForm();
    int changes = 0, texts = 0;
    // The handlers are attached after the form is shown, so the first painting is not counted.
    gauge->OnChange = [&changes](TObject*) { ++changes; };
    gauge->OnPaintText = [&texts](TObject*, std::string&) { ++texts; };

    gauge->SetProgress(250);
    Settle();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(texts, 0);

    gauge->SetProgress(251);  // still 25 %
    Settle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(texts, 0) << "not painted";

    // 260 of 1000 is 26 %, the first value here to leave 25 %, so it both fires OnChange and
    // repaints.
    gauge->SetProgress(260);
    Settle();
    EXPECT_EQ(changes, 2);
    // A skinned bar draws its text twice a paint: on the control and on the bar.
    EXPECT_GE(texts, 2);
    // The number of paints is left open; whatever it is, two draws a paint make the count even.
    EXPECT_EQ(texts % 2, 0);
}

TEST_F(SkGaugeTest, ASkinnedBarIsTheBarSectionOverTheGaugeSectionForItsShare) {
    struct Case {
        const char* Name;
        TSkGaugeKind Kind;
        int Width, Height;
        const char* Section;
        TRect Fill;
    };
    // 40 % of 120 is 48 across; 40 % of 90 is 36 up from the bottom.
    const Case cases[] = {
        {"across", TSkGaugeKind::gkHorizontalBar, 120, 30, "PROGRESSH", {0, 0, 48, 30}},
        {"upwards", TSkGaugeKind::gkVerticalBar, 30, 90, "PROGRESSV", {0, 54, 30, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* gauge = AddGauge(c.Width, c.Height);
        // The glare and the text would both add pixels that the composed picture does not have.
        gauge->SetAnimated(false);
        gauge->SetShowText(false);
        gauge->SetKind(c.Kind);
        // At 0 % there is no bar, so this capture is the empty gauge and becomes the base on which
        // the expected bar is painted.
        gauge->SetProgress(0);
        ShowForm();
        std::unique_ptr<TBitmap> expected = Capture(gauge);
        gauge->SetProgress(40);
        Settle();
        PaintSectionOver(*expected, c.Section, c.Fill);
        std::unique_ptr<TBitmap> shown = Capture(gauge);
        EXPECT_EQ(Differences(*shown, *expected), 0);
        EXPECT_EQ(gauge->SkinData()->CacheBitmap, nullptr) << "no cache kept between paints";
        // Both cases put their gauge at (20, 20), so the first must be gone before the second is
        // captured.
        delete gauge;
    }
}

TEST_F(SkGaugeTest, PlainPaintingExclusiveOrsTheBarAndTheText) {
    manager.SetActive(false);
    auto* gauge = AddGauge(120, 30);
    gauge->SetForeColor(clBlue);
    gauge->SetProgress(50);
    gauge->SetShowText(false);
    ShowForm();
    std::unique_ptr<TBitmap> bar = Capture(gauge);
    // The border stays black; inside, the fill is Rect(1, 1, f, H) with f half of 119.
    EXPECT_EQ(At(*bar, 0, 0), 0u);
    EXPECT_EQ(At(*bar, 119, 15), 0u);
    EXPECT_EQ(At(*bar, 60, 29), 0u);
    EXPECT_EQ(At(*bar, 1, 1), 0x0000FFu) << "blue";
    // Half of 119 is 59 after truncation, and a rectangle's right edge is exclusive: column 58 is
    // the last blue one and column 59 the first white one.
    EXPECT_EQ(At(*bar, 58, 28), 0x0000FFu);
    EXPECT_EQ(At(*bar, 59, 15), 0xFFFFFFu) << "past the fill, white";
    EXPECT_EQ(At(*bar, 118, 28), 0xFFFFFFu);

    gauge->SetShowText(true);
    Settle();
    std::unique_ptr<TBitmap> text = Capture(gauge);
    // The white text exclusive-ored in: a glyph pixel of level v leaves the
    // white part grey (255 - v), and the blue part (v, v, 255 - v), yellow
    // where the glyph is strong. Nothing else changes.
    bool darkOverWhite = false, yellowOverBlue = false;
    // The one-pixel border is left out, as its black is neither of the two backgrounds handled
    // below.
    for (int y = 1; y < 29; ++y)
        for (int x = 1; x < 119; ++x) {
            const std::uint32_t was = At(*bar, x, y), now = At(*text, x, y);
            if (was == now) continue;
            EXPECT_TRUE(x > 30 && x < 90) << "text at " << x << ", " << y;
            const std::uint32_t r = now >> 16, g = (now >> 8) & 0xFF, b = now & 0xFF;
            if (was == 0xFFFFFFu) {
                EXPECT_TRUE(r == g && g == b) << std::hex << now;
                darkOverWhite = darkOverWhite || r < 0x80;
            } else {
                ASSERT_EQ(was, 0x0000FFu);
                // Exclusive-or with a grey level v turns blue (0, 0, 255) into (v, v, 255 - v), so
                // red and green agree and blue is their complement. Full white text, v = 255,
                // gives (255, 255, 0).
                EXPECT_TRUE(r == g && b == 0xFF - r) << std::hex << now;
                yellowOverBlue = yellowOverBlue || r >= 0x80;
            }
        }
    // The checks in the loop would also pass if no text were drawn. These two require strong glyph
    // pixels on both sides of the fill's edge.
    EXPECT_TRUE(darkOverWhite);
    EXPECT_TRUE(yellowOverBlue);
}

TEST_F(SkGaugeTest, TheGlareStepsAtLeastFifteenPixelsATick) {
    struct Case {
        int Length, Step;
    };
    // length / (2222 / 44), nearest, at least 15.
    const Case cases[] = {{0, 15}, {120, 15}, {757, 15}, {808, 16}, {1010, 20}, {2020, 40}};
    // 2222 / 44 is 50.5, so 1010 pixels give 20 a tick, while 120 would give about 2 and is lifted
    // to 15. Even a length of 0 gets a step, so the glare always advances.
    for (const Case& c : cases) EXPECT_EQ(TSkGauge::GlareStep(c.Length), c.Step) << c.Length;
}

TEST_F(SkGaugeTest, TheGlareSweepsTheBarThenWaitsForTheNextPeriod) {
    // The stepped clock is in place before the gauge exists, so its timer runs only as far as the
    // test advances it.
    platform::testing::VirtualClockScope clock;
    auto* gauge = AddGauge(120, 30);
    gauge->SetShowText(false);
    gauge->SetProgress(50);
    ShowForm();
    // The reference picture is taken with the animation off; switching it on again below must
    // start the timer anew.
    gauge->SetAnimated(false);
    Settle();
    std::unique_ptr<TBitmap> still = Capture(gauge);
    gauge->SetAnimated(true);
    ASSERT_TRUE(gauge->AnimTimer().Enabled());
    EXPECT_EQ(gauge->AnimTimer().Interval(), 22u);
    // One timer interval exactly, then the messages it caused are handled, so each call is one
    // tick and its repaint.
    auto tick = [] {
        platform::testing::AdvanceClock(22);
        Settle();
    };

    // The first tick starts a sweep 300 pixels before the bar.
    tick();
    // The step for 120 pixels is 15, and a tick paints first and moves after: from -300 to -285.
    EXPECT_EQ(gauge->GlarePos(), -285);
    EXPECT_EQ(gauge->AnimCounter(), 22);
    // Tick n paints at -300 + 15 * (n - 1), which for n = 12 is -135.
    for (int n = 2; n <= 12; ++n) tick();
    // Tick 12 painted the glare from -135: its bright middle lies over the filled half.
    std::unique_ptr<TBitmap> glaring = Capture(gauge);
    int brighter = 0;
    for (int x = 0; x < 60; ++x) {
        const std::uint32_t a = At(*glaring, x, 15), b = At(*still, x, 15);
        // The glare may only lighten. The background under the fill is compared by its blue
        // channel, along one row through the middle.
        EXPECT_GE(a & 0xFF, b & 0xFF) << x;
        if (a != b) ++brighter;
    }
    EXPECT_GT(brighter, 20);
    // The fill at 50 % ends at column 60, and the glare must be cut off there even where it
    // reaches further.
    for (int x = 60; x < 120; ++x) ASSERT_EQ(At(*glaring, x, 15), At(*still, x, 15)) << "the empty part, " << x;

    // Tick 28 moves the glare past the bar's end: the sweep is over.
    for (int n = 13; n <= 28; ++n) tick();
    // -300 + 28 * 15 = 120, the bar's length; the glare then rests there while the counter runs
    // on.
    EXPECT_EQ(gauge->GlarePos(), 120);
    for (int n = 29; n <= 102; ++n) {
        tick();
        ASSERT_EQ(gauge->GlarePos(), 120) << "tick " << n;
    }
    // Tick 101 brings the counter to 2222 exactly, which does not yet end the period, as tick 102
    // still finds the glare at rest. At 2244 it is past, so tick 103 starts over and the counter
    // begins again from zero.
    EXPECT_EQ(gauge->AnimCounter(), 102 * 22);
    // The counter passed 2222: the next sweep begins.
    tick();
    EXPECT_EQ(gauge->GlarePos(), -285);
    EXPECT_EQ(gauge->AnimCounter(), 22);

    // Without the skin the next tick stops the timer.
    manager.SetActive(false);
    Settle();
    tick();
    EXPECT_FALSE(gauge->AnimTimer().Enabled());
}

TEST_F(SkGaugeTest, AGaugeMadeInCodeGlaresWithoutBeingLoadedAndALoadingOneWaitsForLoaded) {
    platform::testing::VirtualClockScope clock;
    auto* made = AddGauge(120, 30);
    made->SetProgress(50);
    // Built by hand rather than with Add, because the loading state has to be set before the gauge
    // gets its parent; placing it would otherwise start the timer.
    auto* loading = new TSkGauge(form.get());
    loading->SetComponentStateItem(TComponentStateItem::csLoading, true);
    loading->SetParent(form.get());
    loading->SetBounds(20, 80, 120, 30);
    ShowForm();
    EXPECT_TRUE(made->AnimTimer().Enabled());
    EXPECT_FALSE(loading->AnimTimer().Enabled()) << "still loading";
    platform::testing::AdvanceClock(22);
    Settle();
    EXPECT_EQ(made->GlarePos(), -285) << "the first tick started a sweep";
    EXPECT_EQ(made->AnimCounter(), 22);

    // Loading ends in two steps: the state is cleared first, then Loaded starts the timer that
    // placing the gauge had held back.
    loading->SetComponentStateItem(TComponentStateItem::csLoading, false);
    loading->Loaded();
    EXPECT_TRUE(loading->AnimTimer().Enabled());

    auto* still = new TSkGauge(form.get());
    still->SetAnimated(false);
    still->SetParent(form.get());
    EXPECT_FALSE(still->AnimTimer().Enabled()) << "Animated off stays off when placed";
}

// The gauge has no window of its own: a right click on it still brings its
// pop-up menu, at the click, and an item chosen there runs; without a menu
// of its own, the form's comes.
TEST_F(SkGaugeTest, ARightClickOnAGaugeMadeInCodeShowsItsPopupMenu) {
    auto* gauge = AddGauge(150, 24);
    auto* menu = new TPopupMenu(form.get());
    auto* item = new TMenuItem(menu);
    item->SetCaption("Сбросить");
    std::vector<std::string> chosen;
    item->OnClick = [&chosen](TObject*) { chosen.push_back("Сбросить"); };
    menu->Items()->Add(item);
    gauge->SetPopupMenu(menu);
    ShowForm();
    // The click needs screen coordinates; the same point is later compared with the place where
    // the menu came up.
    const TPoint at = gauge->ClientToScreen({30, 10});
    const auto rightClickAndChoose = [&at] {
        platform::testing::Click(at.X, at.Y, 1);
        // Down selects the menu's single item and Return chooses it.
        for (platform::UINT key : {platform::VK_DOWN, platform::VK_RETURN}) {
            platform::testing::PressKey(key);
            platform::testing::ReleaseKey(key);
        }
        Settle();
    };
    rightClickAndChoose();
    EXPECT_EQ(chosen, std::vector<std::string>{"Сбросить"});
    EXPECT_EQ(menu->PopupComponent, gauge);
    EXPECT_EQ(menu->PopupPoint(), at);

    // The same menu moves to the form, so PopupComponent is what tells whose menu came up. The
    // list of choices is not emptied, hence two entries afterwards.
    gauge->SetPopupMenu(nullptr);
    form->SetPopupMenu(menu);
    rightClickAndChoose();
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_EQ(menu->PopupComponent, form.get());
}

// Inside a panel, as the main window holds its gauge, a right click asks the
// gauge first, then the panel, then the form; a disabled gauge is passed by.
TEST_F(SkGaugeTest, ARightClickOnAGaugeInAPanelTakesTheNearestMenu) {
    auto* panel = Add<TSkPanel>(10, 10, 300, 120);
    auto* gauge = new TSkGauge(form.get());
    gauge->SetParent(panel);
    gauge->SetBounds(20, 40, 200, 24);
    auto* menu = new TPopupMenu(form.get());
    auto* item = new TMenuItem(menu);
    item->SetCaption("Сбросить");
    int chosen = 0;
    item->OnClick = [&chosen](TObject*) { ++chosen; };
    menu->Items()->Add(item);
    ShowForm();
    const TPoint at = gauge->ClientToScreen({30, 10});
    // Holder is the one control given the menu, and expected is the control it should come up for.
    // Null means no menu at all: a disabled gauge's own menu is skipped, and neither the panel nor
    // the form has one to offer.
    const struct {
        const char* name;
        TControl* holder;
        bool gaugeEnabled;
        TControl* expected;
    } cases[] = {
        {"the gauge's own", gauge, true, gauge},
        {"the panel's", panel, true, panel},
        {"the form's", form.get(), true, form.get()},
        {"a disabled gauge's is passed by", gauge, false, nullptr},
        {"a disabled gauge on the panel", panel, false, panel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row clears the menu from the two controls that do not hold it, so nothing carries
        // over from the row before.
        for (TControl* control : {static_cast<TControl*>(gauge), static_cast<TControl*>(panel),
                                  static_cast<TControl*>(form.get())})
            control->SetPopupMenu(control == c.holder ? menu : nullptr);
        gauge->SetEnabled(c.gaugeEnabled);
        // Without this reset, a row that expects no menu would still see the component of the
        // previous one.
        menu->PopupComponent = nullptr;
        const int before = chosen;
        platform::testing::Click(at.X, at.Y, 1);
        for (platform::UINT key : {platform::VK_DOWN, platform::VK_RETURN}) {
            platform::testing::PressKey(key);
            platform::testing::ReleaseKey(key);
        }
        Settle();
        EXPECT_EQ(menu->PopupComponent, c.expected);
        // Counted as a difference because the total runs on over the rows. Where no menu is
        // expected, the two keys must choose nothing.
        EXPECT_EQ(chosen - before, c.expected ? 1 : 0);
    }
}

}  // namespace
