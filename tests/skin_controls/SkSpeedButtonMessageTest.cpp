// How the skinned speed button answers the messages that move, size, enter
// and stop it.
#include "SkSpeedButtonFixture.h"

#include "skin/controls/panels/SkPanel.h"
#include "skin/core/effects/FadeTimers.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include "platform/system/Clock.h"
#include "platform/window/MessageQueue.h"

namespace {

// A speed button that counts its paints.
class TCountedSpeedButton : public TSkSpeedButton {
public:
    using TSkSpeedButton::TSkSpeedButton;
    int paints = 0;
    using TSkSpeedButton::FadePicture;

protected:
    void Paint() override {
        ++paints;
        TSkSpeedButton::Paint();
    }
};

// A designed button shows itself anew when it is moved or sized; one in use
// leaves that to its parent's own painting.
TEST_F(SkSpeedButtonTest, ADesignedButtonRepaintsWhenItIsMovedOrSized) {
    ShowForm();
    for (const platform::UINT msg : {platform::WM_MOVE, platform::WM_SIZE, platform::WM_WINDOWPOSCHANGED}) {
        for (const bool designing : {false, true}) {
            SCOPED_TRACE(testing::Message() << "message " << msg << (designing ? " designed" : " in use"));
            auto* b = Add<TCountedSpeedButton>(20, 20, 100, 30);
            Settle();
            b->SetComponentStateItem(TComponentStateItem::csDesigning, designing);
            const int before = b->paints;
            b->Perform(msg, 0, 0);
            EXPECT_EQ(b->paints > before, designing);
            b->SetComponentStateItem(TComponentStateItem::csDesigning, false);
            delete b;
            Settle();
        }
    }
}

// Entering is the mouse's own news: a button whose hot role another took,
// the mouse never having left it, is not entered again by a repeated entry.
TEST_F(SkSpeedButtonTest, ARepeatedEntryWithoutALeaveDoesNotEnterAgain) {
    auto* first = AddSpeed(20, 20);
    auto* second = AddSpeed(20, 80);
    ShowForm();
    int entries = 0;
    first->OnMouseEnter = [&entries](TObject*) { ++entries; };
    first->Perform(CM_MOUSEENTER, 0, 0);
    ASSERT_EQ(entries, 1);
    second->Perform(CM_MOUSEENTER, 0, 0);
    ASSERT_EQ(manager.HotGraphicControl(), second);
    ASSERT_FALSE(first->SkinData()->MouseInside);
    first->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(manager.HotGraphicControl(), second);
    first->Perform(CM_MOUSELEAVE, 0, 0);
    first->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(manager.HotGraphicControl(), first);
}

// A fade whose skin went away ends with its last step as any other: its
// timer does not run on for the skin's return.
TEST_F(SkSpeedButtonTest, AFadeEndsWhenItsSkinWentAwayMeanwhile) {
    const platform::testing::VirtualClockScope clock;
    auto* b = Add<TCountedSpeedButton>(20, 20, 100, 30);
    b->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
    ShowForm();
    b->Perform(CM_MOUSEENTER, 0, 0);
    platform::testing::AdvanceClock(kFadeIntervalMs);
    Settle();
    ASSERT_NE(b->FadePicture(), nullptr);
    manager.SetActive(false);
    for (int step = 0; step < 40; ++step) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
    }
    EXPECT_EQ(b->FadePicture(), nullptr);
}

// A release that follows no press of a speed button leaves the hints as the
// program set them since.
TEST_F(SkSpeedButtonTest, AReleaseWithoutAPressLeavesTheHintsAsTheyAre) {
    auto* b = AddSpeed();
    ShowForm();
    ScopeExit hintsOn([] { Application->ShowHint = true; });
    Application->ShowHint = true;
    b->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    b->Perform(platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 5));
    ASSERT_TRUE(Application->ShowHint);
    Application->ShowHint = false;
    b->Perform(platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 5));
    EXPECT_FALSE(Application->ShowHint);
}

}  // namespace

// The mouse entering a skinned panel leaves every speed button inside that still shows
// hot, except the control it entered by.
TEST_F(SkSpeedButtonTest, EnteringAPanelLeavesTheSpeedButtonsInside) {
    auto* panel = Add<TSkPanel>(10, 10, 300, 200);
    auto* first = new TSkSpeedButton(form.get());
    first->SetParent(panel);
    first->SetBounds(10, 10, 80, 30);
    auto* second = new TSkSpeedButton(form.get());
    second->SetParent(panel);
    second->SetBounds(10, 60, 80, 30);
    ShowForm();
    struct Row {
        TControl* enteredBy;
        bool firstStaysHot;
    };
    for (const Row& row : {Row{nullptr, false}, Row{second, false}, Row{first, true}}) {
        first->SkinData()->MouseInside = true;
        panel->Perform(CM_MOUSEENTER, 0, reinterpret_cast<platform::LPARAM>(row.enteredBy));
        EXPECT_EQ(first->SkinData()->MouseInside, row.firstStaysHot) << (row.enteredBy ? row.enteredBy->Name() : "none");
        panel->Perform(CM_MOUSELEAVE, 0, 0);
    }
}
