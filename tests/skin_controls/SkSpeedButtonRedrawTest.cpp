// The skinned speed button's own repaint (its picture put straight on the
// parent's window) and the cross-fade between its looks.

#include "SkSpeedButtonFixture.h"

#include "skin/controls/panels/SkPanel.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/options/SkinOptions.h"
#include "skin/core/pixels/AlphaPixels.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/system/Clock.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What the form shows at a point of its client.
std::uint32_t FormPixelAt(TForm& form, TPoint at) {
    platform::POINT p{at.X, at.Y};
    platform::ClientToScreen(form.Handle(), &p);
    platform::RECT window{};
    platform::GetWindowRect(form.Handle(), &window);
    return platform::testing::WindowPixel(form.Handle(), p.x - window.left, p.y - window.top) & 0xFFFFFFu;
}

// A button whose OnPaint paints over its whole picture, corners and all.
void PaintAllRed(TSkSpeedButton& b) {
    b.OnPaint = [](TObject*, TBitmap* picture) {
        picture->Canvas()->Brush()->SetStyle(TBrushStyle::bsSolid);
        picture->Canvas()->Brush()->SetColor(clRed);
        picture->Canvas()->FillRect(TRect(0, 0, picture->Width(), picture->Height()));
    };
}

// clRed as the form shows it.
constexpr std::uint32_t kRedOnForm = 0xFF0000u;

}  // namespace

// Skin command 13 makes the button show its picture, made anew, at once.
TEST_F(SkSpeedButtonTest, SkinCommand13ShowsTheButtonsPictureMadeAnew) {
    auto* b = AddSpeed();
    ShowForm();
    const std::uint32_t normal = CentreOnForm(*b);
    // Hot, with nobody told: only the button's own repaint shows it.
    b->SkinData()->MouseInside = true;
    b->SkinData()->BgDirty = true;
    b->Perform(SkinCommandMsg, MakeSkinWParam(ScRedraw), 0);
    EXPECT_NE(CentreOnForm(*b), normal);
}

// A new look goes straight onto the form's window: the form does not paint
// itself again for it.
TEST_F(SkSpeedButtonTest, ANewLookReachesTheFormWithoutTheFormPaintingAgain) {
    auto* b = AddSpeed();
    b->AnimatEvents = TxAnimatEvents{};  // no fade: the new look at once
    ShowForm();
    const std::uint32_t normal = CentreOnForm(*b);
    int formPaints = 0;
    form->OnPaint = [&formPaints](TObject*) { ++formPaints; };
    b->Perform(CM_MOUSEENTER, 0, 0);
    Settle();
    EXPECT_NE(CentreOnForm(*b), normal);
    EXPECT_EQ(formPaints, 0);
}

// While the window it lies on is hidden the button makes no picture; shown
// again, it shows the change it missed.
TEST_F(SkSpeedButtonTest, NoPictureIsMadeWhileTheParentWindowIsHidden) {
    for (const bool onPanel : {true, false}) {
        SCOPED_TRACE(onPanel ? "its panel hidden" : "its form hidden");
        TWinControl* parent = form.get();
        if (onPanel) parent = Add<TSkPanel>(10, 10, 200, 100);
        auto* b = new TSkSpeedButton(form.get());
        b->SetParent(parent);
        b->SetBounds(10, 10, 100, 30);
        b->SetCaption("Шаг");
        ShowForm();
        int pictures = 0;
        b->OnPaint = [&pictures](TObject*, TBitmap*) { ++pictures; };
        parent->SetVisible(false);
        Settle();
        b->SetTextOffset(b->TextOffset() + 4);
        EXPECT_EQ(pictures, 0);
        parent->SetVisible(true);
        Settle();
        EXPECT_EQ(pictures, 1);
        delete b;
        if (onPanel) delete parent;
        form->Hide();
        Settle();
    }
}

TEST_F(SkSpeedButtonTest, TheLookFadesToHotStepByStepOnTheClock) {
    const platform::testing::VirtualClockScope clock;
    auto* b = AddSpeed();
    b->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
    ShowForm();
    const std::uint32_t normal = CentreOnForm(*b);
    b->Perform(CM_MOUSEENTER, 0, 0);
    std::vector<std::uint32_t> steps;
    for (int step = 0; step < 12; ++step) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
        steps.push_back(CentreOnForm(*b));
    }
    const std::uint32_t hot = steps.back();
    ASSERT_NE(hot, normal);
    auto distance = [hot](std::uint32_t p) { return std::abs(int(p & 0xFF) - int(hot & 0xFF)); };
    int between = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_LE(distance(steps[i]), distance(steps[i - 1]));
        if (steps[i] != normal && steps[i] != hot) ++between;
    }
    EXPECT_GT(between, 0);  // a cross-fade, not a jump
}

// A look changes at once, step-free, where the section does not fade or a skin is being read.
TEST_F(SkSpeedButtonTest, TheLookChangesAtOnceWithoutFadingInTheSectionOrWhileASkinLoads) {
    const platform::testing::VirtualClockScope clock;
    struct Case {
        const char* fading;
        bool loading;
    } cases[] = {{"0", false}, {"1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("FADINGENABLED=") + c.fading + (c.loading ? ", loading" : ""));
        UseClassicSkinWithOptions("SPEEDBUTTON", {{"FADINGENABLED", c.fading}, {"FADINGITERATIONS", "5"}});
        auto* b = AddSpeed();
        b->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
        ShowForm();
        const std::uint32_t normal = CentreOnForm(*b);
        {
            SkinLoadInProgress = c.loading ? 1 : 0;
            ScopeExit loaded([] { SkinLoadInProgress = 0; });
            b->Perform(CM_MOUSEENTER, 0, 0);
        }
        Settle();
        const std::uint32_t atOnce = CentreOnForm(*b);
        EXPECT_NE(atOnce, normal);
        for (int step = 0; step < 8; ++step) {
            platform::testing::AdvanceClock(kFadeIntervalMs);
            Settle();
            EXPECT_EQ(CentreOnForm(*b), atOnce) << step;
        }
        delete b;
        Settle();
    }
}

TEST_F(SkSpeedButtonTest, AFadeKeepsAnOverlappingSiblingInEveryStep) {
    const platform::testing::VirtualClockScope clock;
    auto* block = new TSolidBlock(form.get(), clRed, true);
    block->SetParent(form.get());
    block->SetBounds(90, 35, 60, 35);
    auto* b = AddSpeed(20, 20);
    b->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
    ShowForm();
    auto overlap = [this] {
        platform::POINT p{95, 40};
        platform::ClientToScreen(form->Handle(), &p);
        platform::RECT window{};
        platform::GetWindowRect(form->Handle(), &window);
        return platform::testing::WindowPixel(form->Handle(), p.x - window.left, p.y - window.top) & 0xFFFFFFu;
    };
    const std::uint32_t normal = CentreOnForm(*b);
    b->Perform(CM_MOUSEENTER, 0, 0);
    for (int step = 0; step < 12; ++step) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
        EXPECT_EQ(overlap(), 0xFF0000u) << "step " << step;
    }
    EXPECT_NE(CentreOnForm(*b), normal);
}

// A fade shows its first step at once and the new look itself at its last
// step: five steps, four ticks of the clock after the first.
TEST_F(SkSpeedButtonTest, AFadeShowsItsFirstStepAtOnceAndTheNewLookAtItsLast) {
    const platform::testing::VirtualClockScope clock;
    auto* b = AddSpeed();
    ShowForm();
    const std::uint32_t normal = CentreOnForm(*b);
    const std::uint32_t hot = HotLookWithoutFade(*b);
    ASSERT_EQ(CentreOnForm(*b), normal);
    ASSERT_NE(hot, normal);
    b->Perform(CM_MOUSEENTER, 0, 0);
    Settle();
    const std::uint32_t first = CentreOnForm(*b);
    EXPECT_NE(first, normal);
    EXPECT_NE(first, hot);
    for (int tick = 1; tick <= 3; ++tick) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
        EXPECT_NE(CentreOnForm(*b), hot) << "tick " << tick;
    }
    platform::testing::AdvanceClock(kFadeIntervalMs);
    Settle();
    EXPECT_EQ(CentreOnForm(*b), hot);
}

// A sibling lying on one of the button's rounded corners stays there in
// every step of a fade.
TEST_F(SkSpeedButtonTest, AFadeKeepsASiblingLyingOnTheButtonsCorner) {
    const platform::testing::VirtualClockScope clock;
    auto* block = new TSolidBlock(form.get(), clRed, true);
    block->SetParent(form.get());
    auto* b = AddSpeed(20, 20);  // 100 x 30
    // Its top-left corner on the button's bottom-right corner piece.
    constexpr int kOverlap = 4;
    block->SetBounds(b->Left() + b->Width() - kOverlap, b->Top() + b->Height() - kOverlap, 40, 30);
    block->SendToBack();
    b->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
    ShowForm();
    auto cornerShowsBlock = [&] {
        for (int y = 0; y < kOverlap; ++y)
            for (int x = 0; x < kOverlap; ++x)
                if (FormPixelAt(*form, {block->Left() + x, block->Top() + y}) != 0xFF0000u) return false;
        return true;
    };
    ASSERT_TRUE(cornerShowsBlock());
    b->Perform(CM_MOUSEENTER, 0, 0);
    Settle();
    EXPECT_TRUE(cornerShowsBlock()) << "first step";
    for (int step = 0; step < 8; ++step) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
        EXPECT_TRUE(cornerShowsBlock()) << "tick " << step + 1;
    }
}

// A shown button that fades on entry, its OnPaint painting all of its
// picture red, corners and all.
class SkSpeedButtonRedFadeTest : public SkSpeedButtonTest {
protected:
    void SetUp() override {
        SkSpeedButtonTest::SetUp();
        button = AddSpeed();
        button->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
        PaintAllRed(*button);
        ShowForm();
        corner = {button->Left() + button->Width() - 1, button->Top() + button->Height() - 1};
    }
    TSkSpeedButton* button = nullptr;
    // The button's bottom-right pixel on the form.
    TPoint corner;
};

// The first step of a fade dissolves into the new look with the skin's
// rounded corners cut out of it again, whatever OnPaint drew over them.
TEST_F(SkSpeedButtonRedFadeTest, AFadesFirstStepHasItsCornersCutRound) {
    const platform::testing::VirtualClockScope clock;
    TSkSpeedButton& b = *button;
    ASSERT_EQ(FormPixelAt(*form, corner), kRedOnForm);
    b.Perform(CM_MOUSEENTER, 0, 0);
    Settle();
    EXPECT_EQ(FormPixelAt(*form, {b.Left() + b.Width() / 2, b.Top() + b.Height() / 2}), kRedOnForm);
    EXPECT_NE(FormPixelAt(*form, corner), kRedOnForm);
}

// Each later step heads for the picture the button makes now, so the fade
// ends where the button's look ends, with no jump at its last step.
TEST_F(SkSpeedButtonRedFadeTest, AFadesLaterStepsHeadForTheLookTheButtonEndsWith) {
    const platform::testing::VirtualClockScope clock;
    button->Perform(CM_MOUSEENTER, 0, 0);
    Settle();
    std::vector<std::uint32_t> steps;
    for (int tick = 0; tick < 8; ++tick) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
        steps.push_back(FormPixelAt(*form, corner));
    }
    const std::uint32_t last = steps.back();
    ASSERT_EQ(last, kRedOnForm);
    auto distance = [last](std::uint32_t p) {
        int sum = 0;
        for (int shift : {0, 8, 16}) sum += std::abs(int((p >> shift) & 0xFF) - int((last >> shift) & 0xFF));
        return sum;
    };
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(distance(steps[i]), distance(steps[i - 1])) << "tick " << i + 1;
}

// A section asking for a step count out of reason still fades in a bounded
// number of steps, ending at the new look.
TEST_F(SkSpeedButtonTest, AFadeOfAnOutOfRangeStepCountEndsAtTheNewLook) {
    const platform::testing::VirtualClockScope clock;
    for (const char* iterations : {"2000000000", "-5"}) {
        SCOPED_TRACE(std::string("FADINGITERATIONS=") + iterations);
        UseClassicSkinWithOptions("SPEEDBUTTON", {{"FADINGITERATIONS", iterations}});
        auto* b = AddSpeed();
        ShowForm();
        const std::uint32_t hot = HotLookWithoutFade(*b);
        ASSERT_NE(CentreOnForm(*b), hot);
        b->Perform(CM_MOUSEENTER, 0, 0);
        for (int tick = 0; tick <= kMostFadingIterations + 1; ++tick) {
            platform::testing::AdvanceClock(kFadeIntervalMs);
            Settle();
        }
        EXPECT_EQ(CentreOnForm(*b), hot);
        delete b;
        form->Hide();
        Settle();
    }
}

// A section fading in no steps runs its timer for one tick and shows the
// new look when the timer stops.
TEST_F(SkSpeedButtonTest, AFadeOfNoStepsShowsTheNewLookWhenItsTimerStops) {
    const platform::testing::VirtualClockScope clock;
    UseClassicSkinWithOptions("SPEEDBUTTON", {{"FADINGENABLED", "1"}, {"FADINGITERATIONS", "0"}});
    auto* b = AddSpeed();
    b->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
    ShowForm();
    const std::uint32_t before = CentreOnForm(*b);
    b->Perform(CM_MOUSEENTER, 0, 0);
    Settle();
    EXPECT_EQ(CentreOnForm(*b), before) << "no step shown before the tick";
    platform::testing::AdvanceClock(kFadeIntervalMs);
    Settle();
    EXPECT_NE(CentreOnForm(*b), before);
}

// A fade stopped while the button is designed leaves the picture as it is;
// otherwise the button makes it anew and shows it.
TEST_F(SkSpeedButtonTest, AStoppedFadeMakesThePictureAnewUnlessTheButtonIsDesigned) {
    const platform::testing::VirtualClockScope clock;
    for (const bool designed : {false, true}) {
        SCOPED_TRACE(designed ? "designed" : "running");
        auto* b = AddSpeed();
        b->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
        ShowForm();
        b->Perform(CM_MOUSEENTER, 0, 0);
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
        int pictures = 0;
        b->OnPaint = [&pictures](TObject*, TBitmap*) { ++pictures; };
        b->SetComponentStateItem(TComponentStateItem::csDesigning, designed);
        b->Perform(SkinCommandMsg, MakeSkinWParam(ScStopFading), 0);
        Settle();
        EXPECT_EQ(pictures, designed ? 0 : 1);
        b->SetComponentStateItem(TComponentStateItem::csDesigning, false);
        delete b;
        form->Hide();
        Settle();
    }
}
