// A csSimple combo box: its list is a child window always shown below the
// edit line, as tall as the rest of the control, scrolled by the keys that
// pick and picked from by a click, and it never drops down.

#include "ControlFixture.h"

#include "ui/controls/ComboBox.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>
#include <vector>

namespace {

// Exercises a csSimple combo box on a shown form, checking the list's placement, its scrolling and
// marking, and the events that reach the program. Each test builds the combo with MakeSimple,
// shows the form, then drives it by keys, clicks, messages or setters. Results are read from the
// combo and, through ListSend, from the list window itself, so the two must agree. The handlers
// set in MakeSimple append to the shared events log, which shows both what fired and in which
// order.
struct ComboBoxSimple : ControlFixture {
    TComboBox* MakeSimple(int items, int height = 120) {
        auto* combo = Add<TComboBox>(10, 10, 150, height);
        combo->SetStyle(TComboBoxStyle::csSimple);
        // Captions count from 1 while indexes count from 0, so index 2 reads "Канал 3".
        for (int i = 0; i < items; ++i) combo->AddItem("Канал " + std::to_string(i + 1));
        // Logs the text as it stands during the call, so a handler run before the edit line was
        // updated would show up as a wrong entry.
        combo->OnChange = [this, combo](TObject*) { events.push_back("change " + combo->Text()); };
        combo->OnSelect = [this](TObject*) { events.push_back("select"); };
        combo->OnDropDown = [this](TObject*) { events.push_back("drop"); };
        combo->OnCloseUp = [this](TObject*) { events.push_back("close"); };
        return combo;
    }
    static platform::RECT WindowRectOf(platform::HWND window) {
        platform::RECT r{};
        platform::GetWindowRect(window, &r);
        return r;
    }
    // Needs the list window to exist already. Both message parameters are zero, so it suits only
    // queries that take no arguments.
    static platform::LRESULT ListSend(TComboBox* c, platform::UINT msg) {
        return platform::SendMessage(c->ListWindow()->Handle(), msg, 0, 0);
    }
    std::vector<std::string> events;
};

TEST_F(ComboBoxSimple, TheListIsShownBelowTheEditLineAndFillsTheRestOfTheControl) {
    auto* combo = MakeSimple(5);
    ShowForm();
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(combo->ListWindow(), nullptr) << "made with the combo's window, not on a drop";
    const platform::HWND list = combo->ListWindow()->Handle();
    EXPECT_TRUE(platform::IsWindowVisible(list));
    EXPECT_EQ(platform::GetParent(list), combo->Handle());
    EXPECT_NE(platform::GetWindowLongPtr(list, platform::GWL_STYLE) & platform::WS_CHILD, 0);

    const platform::RECT box = WindowRectOf(combo->Handle()), shown = WindowRectOf(list);
    // Both rectangles are in screen coordinates, so the difference is the list's offset within the
    // control.
    EXPECT_EQ(shown.top - box.top, combo->SimpleEditHeight());
    EXPECT_EQ(shown.bottom, box.bottom);
    EXPECT_EQ(shown.left, box.left);
    EXPECT_EQ(shown.right, box.right);
    // The edit line lies above the list.
    const platform::RECT edit = WindowRectOf(combo->EditHandle());
    EXPECT_LE(edit.bottom, shown.top);

    // A taller control gives the list the height.
    combo->SetBounds(10, 10, 150, 180);
    Pump();
    // The handle fetched before the resize is used again, so the list window must be resized in
    // place, not made anew.
    EXPECT_EQ(WindowRectOf(list).bottom - WindowRectOf(list).top, 180 - combo->SimpleEditHeight());
}

TEST_F(ComboBoxSimple, ItNeverDropsDown) {
    auto* combo = MakeSimple(5);
    ShowForm();
    Focus(combo);
    Key(platform::VK_F4);
    KeyWith(platform::VK_MENU, platform::VK_DOWN);
    platform::SendMessage(combo->Handle(), platform::CB_SHOWDROPDOWN, 1, 0);
    Pump();
    ClickAt(combo, combo->Width() - 4, 8);  // where another style has its button
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(platform::SendMessage(combo->Handle(), platform::CB_GETDROPPEDSTATE, 0, 0), 0);
    // Other events are let through, since the keys and the click may pick an item; only dropping
    // and closing are ruled out.
    for (const std::string& e : events) EXPECT_TRUE(e != "drop" && e != "close") << e;
}

TEST_F(ComboBoxSimple, KeysPickItemsAndTheListScrollsToShowThem) {
    auto* combo = MakeSimple(30);
    ShowForm();
    // The 2 taken off is the list's top and bottom border, a pixel each. The division discards a
    // partly visible last row.
    const int rows = static_cast<int>(
        (WindowRectOf(combo->ListWindow()->Handle()).bottom - WindowRectOf(combo->ListWindow()->Handle()).top - 2) /
        combo->ItemHeight());
    ASSERT_GT(rows, 2);
    ASSERT_LT(rows, 30);
    // More items than rows: the bar covers them all, a page of `rows`.
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    ASSERT_TRUE(platform::GetScrollInfo(combo->ListWindow()->Handle(), platform::SB_VERT, &info));
    // The range ends at the last index, not at the count: 30 items give 29.
    EXPECT_EQ(info.nMax, 29);
    EXPECT_EQ(static_cast<int>(info.nPage), rows);

    Focus(combo);
    Key(platform::VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(ListSend(combo, platform::LB_GETCURSEL), 0) << "the list marks the chosen item";
    // The first Down went from no item to index 0, so rows + 2 more end at index rows + 2. With
    // that row at the bottom, the top one is (rows + 2) - (rows - 1) = 3.
    for (int i = 0; i < rows + 2; ++i) Key(platform::VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), rows + 2);
    EXPECT_EQ(ListSend(combo, platform::LB_GETCURSEL), rows + 2);
    EXPECT_EQ(ListSend(combo, platform::LB_GETTOPINDEX), 3) << "scrolled the least to show it";
    EXPECT_EQ(combo->Text(), "Канал " + std::to_string(rows + 3));
    EXPECT_FALSE(combo->DroppedDown());
    // Setting the item from code shows it too.
    combo->SetItemIndex(0);
    EXPECT_EQ(ListSend(combo, platform::LB_GETTOPINDEX), 0);
    EXPECT_EQ(ListSend(combo, platform::LB_GETCURSEL), 0);
}

TEST_F(ComboBoxSimple, AClickInTheListPicksAndFocusesTheEditLine) {
    auto* combo = MakeSimple(5);
    // Takes the focus first, so that the combo having it at the end can only come from the click.
    // It sits to the right of the combo, whose edge is at 160.
    auto* other = Add<TComboBox>(200, 10);
    ShowForm();
    Focus(other);
    const int row = combo->ItemHeight();
    // The extra pixel steps over the list's top border; adding row / 2 then aims at the middle of
    // a row.
    const int listTop = combo->SimpleEditHeight() + 1;
    // Hovering marks nothing: only a pick does.
    platform::testing::MoveMouse(combo->ClientToScreen({20, listTop + 3 * row + row / 2}).X,
                                 combo->ClientToScreen({20, listTop + 3 * row + row / 2}).Y);
    Pump();
    EXPECT_EQ(ListSend(combo, platform::LB_GETCURSEL), platform::LB_ERR);
    ClickAt(combo, 20, listTop + 2 * row + row / 2);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "Канал 3");
    EXPECT_TRUE(combo->Focused());
    // The system focus belongs to the edit window inside the combo, while Focused() answers for
    // the control as a whole.
    EXPECT_EQ(platform::GetFocus(), combo->EditHandle());
    EXPECT_TRUE(platform::IsWindowVisible(combo->ListWindow()->Handle())) << "the list stays";
    // The whole log is compared, so each event must come exactly once, change before select, with
    // no drop or close.
    EXPECT_EQ(events, (std::vector<std::string>{"change Канал 3", "select"}));
}

TEST_F(ComboBoxSimple, ChangingTheStyleMakesTheOtherKindOfListWindow) {
    auto* combo = MakeSimple(5);
    ShowForm();
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    Pump();
    // Either no list window or one without a handle passes; the order of the tests keeps Handle()
    // from being reached in those cases.
    EXPECT_FALSE(combo->ListWindow() && combo->ListWindow()->HandleAllocated() &&
                 platform::IsWindowVisible(combo->ListWindow()->Handle()))
        << "no list shows until it drops";
    combo->SetDroppedDown(true);
    Pump();
    ASSERT_TRUE(combo->ListWindow()->HandleAllocated());
    // The handle is fetched afresh after each style change, as a popup and a child list need not
    // be the same window.
    EXPECT_NE(platform::GetWindowLongPtr(combo->ListWindow()->Handle(), platform::GWL_STYLE) & platform::WS_POPUP, 0);
    combo->SetDroppedDown(false);
    combo->SetStyle(TComboBoxStyle::csSimple);
    Pump();
    EXPECT_NE(platform::GetWindowLongPtr(combo->ListWindow()->Handle(), platform::GWL_STYLE) & platform::WS_CHILD, 0);
    EXPECT_TRUE(platform::IsWindowVisible(combo->ListWindow()->Handle()));
}

// Typing an item's text marks it in the list.
TEST_F(ComboBoxSimple, TypingAnItemsTextMarksItInTheList) {
    auto* combo = MakeSimple(5);
    // With completion off, the match rests on the typed characters alone. The five items differ
    // only in their last one, so index 3 is settled by the final "4".
    combo->AutoComplete = false;
    ShowForm();
    Focus(combo);
    Type("Канал 4");
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_EQ(ListSend(combo, platform::LB_GETCURSEL), 3);
}

}  // namespace
