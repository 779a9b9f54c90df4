#include "ControlFixture.h"

#include "ui/controls/ListBox.h"
#include "ui/controls/WheelScroll.h"

#include "platform/display/DisplayTesting.h"
#include "platform/system/Geometry.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>

namespace {

using ListBoxControl = ControlFixture;

TEST_F(ListBoxControl, KeysClicksAndTypeAheadPickAndTell) {
    auto* list = Add<TListBox>(10, 10, 150, 80);
    for (const char* s : {"flight1.log", "flight2.log", "settings.cfg", "test.log"}) list->AddItem(s);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    list->SetItemIndex(0);
    EXPECT_EQ(clicks, 0);
    ShowForm();
    Focus(list);
    Key(platform::VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 1);
    Key(platform::VK_END);
    EXPECT_EQ(list->ItemIndex(), 3);
    Type("s");
    EXPECT_EQ(list->ItemIndex(), 2);
    int h = list->ItemHeight();
    ClickAt(list, 20, h / 2);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(list->ItemAtPos(20, 3 * h + 1), 3);
}

TEST_F(ListBoxControl, MultiSelectByCtrlClickAndSpace) {
    auto* list = Add<TListBox>(10, 10, 150, 80);
    for (const char* s : {"a", "b", "c"}) list->AddItem(s);
    list->SetMultiSelect(true);
    ShowForm();
    int h = list->ItemHeight();
    ClickAt(list, 20, h / 2);
    platform::testing::PressKey(platform::VK_CONTROL);
    ClickAt(list, 20, 2 * h + h / 2);
    platform::testing::ReleaseKey(platform::VK_CONTROL);
    Pump();
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_TRUE(list->Selected(2));
    Type(" ");  // the current row toggles
    EXPECT_FALSE(list->Selected(2));
    EXPECT_EQ(list->SelCount(), 1);
}

// The list messages read and set the rows, the pick and the top row, as
// the skin's wrappers and outside code send them.
TEST_F(ListBoxControl, AnswersTheListMessagesWithItsRowsPickAndTopRow) {
    auto* list = Add<TListBox>(10, 10, 150, 80);
    ShowForm();
    const platform::HWND window = list->Handle();
    const auto send = [window](platform::UINT msg, platform::WPARAM w, platform::LPARAM l = 0) {
        return platform::SendMessage(window, msg, w, l);
    };
    const auto text = [](const char* s) { return reinterpret_cast<platform::LPARAM>(s); };
    EXPECT_EQ(send(platform::LB_GETCOUNT, 0), 0);
    EXPECT_EQ(send(platform::LB_GETCURSEL, 0), platform::LB_ERR);
    for (int i = 0; i < 30; ++i) {
        const std::string row = "Канал " + std::to_string(i);
        EXPECT_EQ(send(platform::LB_ADDSTRING, 0, text(row.c_str())), i);
    }
    EXPECT_EQ(send(platform::LB_INSERTSTRING, 1, text("Первый")), 1);
    EXPECT_EQ(send(platform::LB_INSERTSTRING, static_cast<platform::WPARAM>(-1), text("Последний")), 31);
    EXPECT_EQ(list->Items().Item(1), "Первый");
    EXPECT_EQ(list->Items().Item(31), "Последний");
    EXPECT_EQ(send(platform::LB_GETCOUNT, 0), 32);

    // A row far down picked from code scrolls the list: the top row it answers is the real one.
    EXPECT_EQ(send(platform::LB_SETCURSEL, 25), 25);
    EXPECT_EQ(list->ItemIndex(), 25);
    EXPECT_EQ(send(platform::LB_GETCURSEL, 0), 25);
    ASSERT_GT(list->TopIndex(), 0);
    EXPECT_EQ(send(platform::LB_GETTOPINDEX, 0), list->TopIndex());
    EXPECT_EQ(send(platform::LB_SETTOPINDEX, 3), 0);
    EXPECT_EQ(list->TopIndex(), 3);
    EXPECT_EQ(send(platform::LB_GETTOPINDEX, 0), 3);

    // Bad input changes nothing and says so.
    const struct {
        const char* what;
        platform::UINT msg;
        platform::WPARAM w;
        platform::LPARAM l;
    } refused[] = {
        {"no text", platform::LB_ADDSTRING, 0, 0},
        {"insert past the end", platform::LB_INSERTSTRING, 40, text("x")},
        {"top past the end", platform::LB_SETTOPINDEX, 32, 0},
        {"pick past the end", platform::LB_SETCURSEL, 32, 0},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(send(c.msg, c.w, c.l), platform::LB_ERR) << c.what;
    }
    EXPECT_EQ(send(platform::LB_GETCOUNT, 0), 32);
    EXPECT_EQ(list->TopIndex(), 3);
    // A pick past the end leaves no row picked, as the system's list does.
    EXPECT_EQ(list->ItemIndex(), -1);
}

}  // namespace

// More rows than fit bring a vertical bar that scrolls them, as the wheel
// does; rows cleared through the model take the bar away again.
TEST_F(ListBoxControl, RowsPastTheBottomBringABarThatScrollsThemAsTheWheelDoes) {
    auto* list = Add<TListBox>(10, 10, 150, 80);
    ShowForm();
    const platform::HWND window = list->Handle();
    const auto barShown = [window] {
        return (platform::GetWindowLongPtr(window, platform::GWL_STYLE) & platform::WS_VSCROLL) != 0;
    };
    for (int i = 1; i <= 25; ++i) list->AddItem("flight" + std::to_string(i) + ".log");
    Pump();
    ASSERT_TRUE(barShown());
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    ASSERT_TRUE(platform::GetScrollInfo(window, platform::SB_VERT, &info));
    const int rows = list->ClientHeight() / list->ItemHeight();
    EXPECT_EQ(info.nMax - info.nMin + 1, 25);
    EXPECT_EQ(static_cast<int>(info.nPage), rows);
    EXPECT_EQ(info.nPos, 0);

    platform::SendMessage(window, platform::WM_VSCROLL, platform::SB_LINEDOWN, 0);
    EXPECT_EQ(list->TopIndex(), 1);
    platform::SendMessage(window, platform::WM_VSCROLL, platform::SB_PAGEDOWN, 0);
    EXPECT_EQ(list->TopIndex(), 1 + rows);
    EXPECT_EQ(platform::GetScrollPos(window, platform::SB_VERT), 1 + rows);
    platform::SendMessage(window, platform::WM_VSCROLL, platform::SB_BOTTOM, 0);
    EXPECT_EQ(list->TopIndex(), 25 - rows);

    const TPoint inside = list->ClientToScreen({50, 30});
    platform::testing::MoveMouse(inside.X, inside.Y);
    platform::testing::TurnWheel(120);
    Pump();
    EXPECT_EQ(list->TopIndex(), 25 - rows - WheelScrollLines(120));
    EXPECT_EQ(platform::GetScrollPos(window, platform::SB_VERT), list->TopIndex());

    // Picking the last row by the keys keeps the bar with the rows.
    Focus(list);
    Key(platform::VK_END);
    EXPECT_EQ(platform::GetScrollPos(window, platform::SB_VERT), 25 - rows);

    list->Items().Clear();
    Pump();
    EXPECT_FALSE(barShown());
}

// The sunken edge is the list's frame: a vertical bar stands inside it, the
// edge round rows and bar alike, and the rows start at the client's top.
TEST_F(ListBoxControl, TheEdgeFramesTheBarAsWellAsTheRows) {
    auto* list = Add<TListBox>(10, 10, 150, 80);
    list->SetColor(clWhite);
    for (int i = 1; i <= 25; ++i) list->AddItem("flight" + std::to_string(i) + ".log");
    ShowForm();
    const platform::HWND window = list->Handle();
    const platform::RECT bar = platform::ScrollBarRect(window, platform::SB_VERT);
    ASSERT_FALSE(platform::IsRectEmpty(&bar));
    constexpr int kEdge = 2;
    EXPECT_EQ(bar.top, kEdge);
    EXPECT_EQ(bar.right, list->Width() - kEdge);
    EXPECT_EQ(bar.bottom, list->Height() - kEdge);
    // Outside the bar, the edge's own pixels; the first row fills the client's top.
    const int middle = (bar.top + bar.bottom) / 2;
    EXPECT_NE(platform::testing::WindowPixel(window, list->Width() - 1, middle) & 0xFFFFFF,
              platform::testing::WindowPixel(window, bar.left + 1, middle) & 0xFFFFFF);
    EXPECT_EQ(list->ItemAtPos(20, 0), 0);
    EXPECT_EQ(ClientPixel(list, list->ClientWidth() - 4, 0), PixelColor(clWhite));
}

// Without a border the rows and the bar take the whole window, the edge
// going and coming back with the style.
TEST_F(ListBoxControl, WithoutABorderTheRowsAndBarTakeTheWholeWindow) {
    auto* list = Add<TListBox>(10, 10, 150, 80);
    for (int i = 1; i <= 25; ++i) list->AddItem("flight" + std::to_string(i) + ".log");
    ShowForm();
    list->SetBorderStyle(TBorderStyle::bsNone);
    Pump();
    const platform::RECT bar = platform::ScrollBarRect(list->Handle(), platform::SB_VERT);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.right, list->Width());
    EXPECT_EQ(list->ClientHeight(), list->Height());
    EXPECT_EQ(list->ItemAtPos(20, 0), 0);
    list->SetBorderStyle(TBorderStyle::bsSingle);
    Pump();
    EXPECT_EQ(list->ClientHeight(), list->Height() - 4);
}

namespace {

// A focused list shows its focus mark on the row the keys act on, the first
// one while nothing is selected; an unfocused one shows none.
TEST_F(ListBoxControl, AFocusedListMarksItsCurrentRowAlsoWithNothingSelected) {
    auto* list = Add<TListBox>(10, 10, 150, 80);
    auto* other = Add<TListBox>(10, 100, 150, 40);
    list->SetColor(clWhite);
    for (const char* s : {"a", "b"}) list->AddItem(s);
    ShowForm();
    const struct {
        bool focused;
        int itemIndex;
        int markedRow;
    } cases[] = {{true, -1, 0}, {true, 1, 1}, {false, -1, -1}};
    const int h = list->ItemHeight();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focused ? "focused" : "unfocused") + " index " + std::to_string(c.itemIndex));
        Focus(c.focused ? list : other);
        list->SetItemIndex(c.itemIndex);
        list->Invalidate();
        Pump();
        // The right half of each row's bottom line: past the text, inside the frame.
        for (int row = 0; row < 2; ++row) {
            int marked = 0;
            const int y = row * h + h - 1;
            for (int x = list->ClientWidth() / 2; x < list->ClientWidth() - 4; ++x) {
                const std::uint32_t p = ClientPixel(list, x, y);
                const bool inRow = row == c.itemIndex;
                if (!inRow && p != PixelColor(clWhite)) ++marked;
                if (inRow && p != PixelColor(clHighlight)) ++marked;
            }
            if (row == c.markedRow) {
                EXPECT_GT(marked, 0) << "row " << row;
            } else {
                EXPECT_EQ(marked, 0) << "row " << row;
            }
        }
    }
}

// The selected row takes the colours the list's window gives when asked, as
// a combo's do: a skin answers with its own.
TEST_F(ListBoxControl, TheSelectedRowTakesTheColoursItsWindowGives) {
    auto* list = Add<TListBox>(10, 10, 150, 80);
    for (const char* s : {"a", "b"}) list->AddItem(s);
    auto previous = list->WindowProc;
    list->WindowProc = [previous](TMessage& m) {
        if (m.Msg == CM_SELECTIONCOLORS) {
            *reinterpret_cast<TSelectionColors*>(m.LParam) = {clRed, clYellow};
            return;
        }
        previous(m);
    };
    list->SetItemIndex(1);
    ShowForm();
    const int h = list->ItemHeight();
    EXPECT_EQ(ClientPixel(list, list->ClientWidth() - 10, h + h / 2), PixelColor(clRed));
    EXPECT_NE(ClientPixel(list, list->ClientWidth() - 10, h / 2), PixelColor(clRed));
}

}  // namespace
