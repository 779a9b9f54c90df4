/*
 * Drives a TUpDown with simulated mouse, keys and clock and with window messages, then checks its
 * position, its associate edit and the notices it sends. The fixture's handler records each
 * proposed step and answers from a shared flag, so a test sets the flag before it clicks and reads
 * the record afterwards. A step passes the parent window first, then the handler, and only then
 * changes the position.
 */
#include "ControlFixture.h"

#include "ui/controls/CustomEdit.h"
#include "ui/controls/UpDown.h"

#include "platform/system/Clock.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"

namespace {

struct UpDownControl : ControlFixture {
    // The control is 24 high, so clicks at y 4 and y 20 land in different halves.
    TUpDown* MakeUpDown() {
        auto* ud = Add<TUpDown>(100, 10, 16, 24);
        ud->OnChangingEx = [this](TObject*, bool& allow, short value, TUpDownDirection dir) {
            // Recorded before the answer is given, so a refused step is in the list too.
            steps.push_back({value, dir});
            allow = !refuse;
        };
        return ud;
    }
    struct Seen {
        short value;
        TUpDownDirection dir;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> steps;
    bool refuse = false;
};

TEST_F(UpDownControl, ClicksOnTheHalvesStepAndTellTheDirectionEvenAtALimit) {
    auto* ud = MakeUpDown();
    ud->SetMax(2);
    ShowForm();
    using D = TUpDownDirection;
    // The steps propose 1, 2 and 2 again: Max holds the third back, yet the handler is still
    // asked.
    for (int i = 0; i < 3; ++i) ClickAt(ud, 8, 4);  // the top half
    ClickAt(ud, 8, 20);
    EXPECT_EQ(ud->Position(), 1);
    EXPECT_EQ(steps, (std::vector<Seen>{{1, D::updUp}, {2, D::updUp}, {2, D::updUp}, {1, D::updDown}}));

    ud->SetWrap(true);
    // From 1 this click reaches 0, which is Min; the next one wraps.
    ClickAt(ud, 8, 20);
    ClickAt(ud, 8, 20);  // below Min: round to Max
    EXPECT_EQ(ud->Position(), 2);

    refuse = true;
    ClickAt(ud, 8, 20);
    EXPECT_EQ(ud->Position(), 2);
}

TEST_F(UpDownControl, HoldingAHalfRepeatsAfterAPause) {
    // Repeats follow this clock, so PassTime can stop one tick short of the pause.
    platform::testing::VirtualClockScope clock;
    auto* ud = MakeUpDown();
    ShowForm();
    TPoint p = ud->ClientToScreen({8, 4});
    platform::testing::MoveMouse(p.X, p.Y);
    platform::testing::PressMouse(0);
    Pump();
    EXPECT_EQ(ud->Position(), 1);
    // The press itself gave 1. The first repeat is due at 400: 399 brings nothing, one more brings
    // 2.
    PassTime(399);
    EXPECT_EQ(ud->Position(), 1);
    PassTime(1);
    EXPECT_EQ(ud->Position(), 2);
    // After the pause a repeat comes every 100, so 2 becomes 5.
    for (int i = 0; i < 3; ++i) PassTime(100);
    EXPECT_EQ(ud->Position(), 5);
    platform::testing::ReleaseMouse(0);
    Pump();
    PassTime(1000);
    EXPECT_EQ(ud->Position(), 5);
}

TEST_F(UpDownControl, TheAssociateShowsThePositionAndItsArrowKeysStep) {
    auto* edit = Add<TEdit>(10, 10, 80);
    auto* ud = MakeUpDown();
    // Attaching writes the position into the edit and moves the control to the edit's right side.
    ud->SetAssociate(edit);
    EXPECT_EQ(edit->Text(), "0");
    EXPECT_EQ(ud->Left(), edit->Left() + edit->Width());
    ShowForm();
    // The keys go to the edit, which passes them on as steps: 0, 1, 2, 1.
    Focus(edit);
    Key(platform::VK_UP);
    Key(platform::VK_UP);
    Key(platform::VK_DOWN);
    EXPECT_EQ(ud->Position(), 1);
    EXPECT_EQ(edit->Text(), "1");
    EXPECT_EQ(steps.size(), 3u);
    delete edit;  // the up-down forgets it
    // Setting the position would write to the deleted edit if the link were still held.
    ud->SetPosition(4);
    EXPECT_EQ(ud->Associate(), nullptr);
}

// The associate groups the position's thousands unless Thousands is off.
TEST_F(UpDownControl, TheAssociateGroupsThousandsUnlessTold) {
    auto* edit = Add<TEdit>(10, 10, 80);
    auto* ud = MakeUpDown();
    // The range must be widened first, or the positions below would be clamped.
    ud->SetMin(-20000);
    ud->SetMax(20000);
    ud->SetAssociate(edit);
    EXPECT_TRUE(ud->Thousands()) << "on by default";
    const struct {
        int position;
        bool thousands;
        const char* shown;
    } cases[] = {{1500, true, "1 500"}, {-12345, true, "-12 345"}, {999, true, "999"},
                 {1500, false, "1500"}, {-12345, false, "-12345"}};
    for (const auto& c : cases) {
        ud->SetThousands(c.thousands);
        ud->SetPosition(c.position);
        EXPECT_EQ(edit->Text(), c.shown) << c.position << (c.thousands ? " grouped" : "");
    }
}

TEST_F(UpDownControl, TheUpDownMessagesReadAndSetRangeAndPosition) {
    auto* ud = MakeUpDown();
    ShowForm();
    const platform::HWND h = ud->Handle();
    using platform::SendMessage;
    // Max travels in the low word and Min in the high word; -20 is packed as 65516 and read back
    // through SHORT.
    SendMessage(h, platform::UDM_SETRANGE, 0, platform::MAKELPARAM(static_cast<platform::WORD>(50),
                                                                   static_cast<platform::WORD>(-20)));
    EXPECT_EQ(ud->Min(), -20);
    EXPECT_EQ(ud->Max(), 50);
    const auto range = static_cast<std::uintptr_t>(SendMessage(h, platform::UDM_GETRANGE, 0, 0));
    EXPECT_EQ(static_cast<platform::SHORT>(platform::LOWORD(range)), 50);
    EXPECT_EQ(static_cast<platform::SHORT>(platform::HIWORD(range)), -20);

    struct Case {
        platform::UINT message;
        int value;
        int position;  // after the range clamps it
    } cases[] = {{platform::UDM_SETPOS, -7, -7}, {platform::UDM_SETPOS, 80, 50}, {platform::UDM_SETPOS32, 12, 12},
                 {platform::UDM_SETPOS32, -300, -20}};
    // Each set message returns the position it replaces, so this carries over from row to row.
    int before = ud->Position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const platform::LPARAM value =
            c.message == platform::UDM_SETPOS ? platform::MAKELPARAM(static_cast<platform::WORD>(c.value), 0) : c.value;
        EXPECT_EQ(SendMessage(h, c.message, 0, value), before);  // the old position
        EXPECT_EQ(ud->Position(), c.position);
        EXPECT_EQ(static_cast<platform::SHORT>(platform::LOWORD(
                      static_cast<std::uintptr_t>(SendMessage(h, platform::UDM_GETPOS, 0, 0)))),
                  c.position);
        // Starts at 1, so that a 0 afterwards proves the message wrote it.
        platform::BOOL failed = 1;
        EXPECT_EQ(SendMessage(h, platform::UDM_GETPOS32, 0, reinterpret_cast<platform::LPARAM>(&failed)), c.position);
        EXPECT_EQ(failed, 0);
        before = c.position;
    }

    SendMessage(h, platform::UDM_SETRANGE32, 100000, 200000);
    int low = 0, high = 0;
    SendMessage(h, platform::UDM_GETRANGE32, reinterpret_cast<platform::WPARAM>(&low),
                reinterpret_cast<platform::LPARAM>(&high));
    EXPECT_EQ(low, ud->Min());
    EXPECT_EQ(high, ud->Max());
    EXPECT_NE(low, -20);
}

TEST_F(UpDownControl, TheParentHearsEachStepFirstAndMayRefuseIt) {
    auto* ud = MakeUpDown();
    ud->SetPosition(3);
    std::vector<std::pair<int, int>> heard;  // position and delta
    bool parentRefuses = false;
    // Kept to pass other messages on, and to be put back at the end.
    auto formProc = form->WindowProc;
    form->WindowProc = [&](TMessage& m) {
        if (m.Msg == platform::WM_NOTIFY) {
            auto* notice = reinterpret_cast<platform::NMUPDOWN*>(m.LParam);
            if (notice->hdr.code == platform::UDN_DELTAPOS && notice->hdr.hwndFrom == ud->Handle()) {
                heard.emplace_back(notice->iPos, notice->iDelta);
                // A nonzero result refuses the step.
                m.Result = parentRefuses ? 1 : 0;
                return;
            }
        }
        formProc(m);
    };
    ShowForm();
    ClickAt(ud, 8, 4);
    ClickAt(ud, 8, 20);
    ud->SetPosition(100);
    ClickAt(ud, 8, 4);  // at Max: the step proposes no change
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{3, 1}, {4, -1}, {100, 0}}));
    EXPECT_EQ(steps.size(), 3u);

    parentRefuses = true;
    ClickAt(ud, 8, 20);
    EXPECT_EQ(ud->Position(), 100);
    EXPECT_EQ(steps.size(), 3u);  // the handlers are not asked after a refusal
    // The replacement refers to locals of this test, so it must go before they do.
    form->WindowProc = formProc;
}

}  // namespace
