// The combo box as the system's controls are asked: its CB_* and its list's
// LB_* answers, item texts that are copied whole into a buffer sized by the
// length question, the CBN_* notices its parent gets by mouse and by
// keyboard, and the one brush it gives its list for its colour.

#include "ControlFixture.h"

#include "ui/controls/ComboBox.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/UnmanagedWindows.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>
#include <vector>

namespace {

// Fixture for asking a combo box by message, with a recorder for the notices its parent hears.
struct ComboBoxMessages : ControlFixture {
    // No item is chosen at first: CB_GETCURSEL answers CB_ERR until a test picks one.
    TComboBox* MakeCombo() {
        auto* combo = Add<TComboBox>(10, 10, 150);
        combo->SetStyle(TComboBoxStyle::csDropDownList);
        for (const char* s : {"Высота", "Скорость", "Ускорение", "Температура"}) combo->AddItem(s);
        return combo;
    }
    // Records the CBN_* codes the form gets from `combo` in WM_COMMAND.
    void Listen(TComboBox* combo) {
        // The hook forwards through this field each time it runs, so Listen may be called once in
        // a test. A second call would store the first hook here and make it forward to itself.
        previous = form->WindowProc;
        form->WindowProc = [this, combo](TMessage& m) {
            if (m.Msg == platform::WM_COMMAND && reinterpret_cast<platform::HWND>(m.LParam) == combo->Handle())
                codes.push_back(platform::HIWORD(static_cast<platform::DWORD>(m.WParam)));
            previous(m);
        };
    }
    void TearDown() override {
        // Also puts the handler back for the owner-draw test, which fills previous by hand instead
        // of calling Listen.
        if (previous) form->WindowProc = previous;
        ControlFixture::TearDown();
    }
    static platform::LRESULT Send(TWinControl* c, platform::UINT msg, platform::WPARAM w = 0, platform::LPARAM l = 0) {
        return platform::SendMessage(c->Handle(), msg, w, l);
    }
    std::function<void(TMessage&)> previous;
    std::vector<platform::WORD> codes;
};

TEST_F(ComboBoxMessages, TheParentHearsDropDownSelChangeAndCloseUpByMouse) {
    auto* combo = MakeCombo();
    ShowForm();
    Listen(combo);
    ClickAt(combo, 20, 10);
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(codes, (std::vector<platform::WORD>{platform::CBN_DROPDOWN}));
    const int row = combo->ItemHeight();
    ClickAt(combo, 20, combo->Height() + 2 * row + row / 2);
    EXPECT_EQ(combo->ItemIndex(), 2);
    // The codes were not cleared after the drop, so they show the whole sequence: the change is
    // told before the list closes.
    EXPECT_EQ(codes, (std::vector<platform::WORD>{platform::CBN_DROPDOWN, platform::CBN_SELCHANGE,
                                                  platform::CBN_CLOSEUP}));
    // Picking the chosen item again: no change to tell.
    codes.clear();
    ClickAt(combo, 20, 10);
    ClickAt(combo, 20, combo->Height() + 2 * row + row / 2);
    EXPECT_EQ(codes, (std::vector<platform::WORD>{platform::CBN_DROPDOWN, platform::CBN_CLOSEUP}));
}

TEST_F(ComboBoxMessages, TheParentHearsTheSameByKeyboardAndEscapeTellsTheWayBack) {
    auto* combo = MakeCombo();
    combo->SetItemIndex(0);
    ShowForm();
    Focus(combo);
    Listen(combo);
    using Codes = std::vector<platform::WORD>;
    // One key press with the notices it alone must bring, since codes is cleared before each
    // press, and the item chosen after it.
    struct Step {
        const char* Name;
        std::function<void()> Press;
        Codes Heard;
        int Index;
    };
    // Each step starts from the state the last one left, so their order matters. Escape returns to
    // the item chosen when the list was last dropped: that is 2, at Alt+Down, and not the 1 at F4,
    // because Enter had kept 2 in between. The way back is told as a change, before the close.
    const Step steps[] = {
        {"down while closed", [] { Key(platform::VK_DOWN); }, {platform::CBN_SELCHANGE}, 1},
        {"F4 drops", [] { Key(platform::VK_F4); }, {platform::CBN_DROPDOWN}, 1},
        {"down in the list", [] { Key(platform::VK_DOWN); }, {platform::CBN_SELCHANGE}, 2},
        {"Enter keeps it", [] { Key(platform::VK_RETURN); }, {platform::CBN_CLOSEUP}, 2},
        {"Alt+Down drops", [] { KeyWith(platform::VK_MENU, platform::VK_DOWN); }, {platform::CBN_DROPDOWN}, 2},
        {"down in the list again", [] { Key(platform::VK_DOWN); }, {platform::CBN_SELCHANGE}, 3},
        {"Escape goes back", [] { Key(platform::VK_ESCAPE); }, {platform::CBN_SELCHANGE, platform::CBN_CLOSEUP}, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        codes.clear();
        s.Press();
        EXPECT_EQ(codes, s.Heard);
        EXPECT_EQ(combo->ItemIndex(), s.Index);
    }
    // Code changes the selection without a word to the parent.
    codes.clear();
    // The last step left item 2, so 0 and then 3 are both real changes, and the silence is not for
    // want of one.
    Send(combo, platform::CB_SETCURSEL, 0);
    combo->SetItemIndex(3);
    EXPECT_TRUE(codes.empty());
}

TEST_F(ComboBoxMessages, ItemQuestionsAnswerTheItemsAndRefuseOnesThatAreNotThere) {
    auto* combo = MakeCombo();
    ShowForm();
    EXPECT_EQ(Send(combo, platform::CB_GETCOUNT), 4);
    EXPECT_EQ(Send(combo, platform::CB_GETCURSEL), platform::CB_ERR);
    EXPECT_EQ(Send(combo, platform::CB_SETCURSEL, 3), 3);
    EXPECT_EQ(combo->ItemIndex(), 3);
    // A missing index does more than fail: it also clears the choice of item 3 made just before.
    EXPECT_EQ(Send(combo, platform::CB_SETCURSEL, 9), platform::CB_ERR) << "no such item: none chosen";
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(Send(combo, platform::CB_GETITEMHEIGHT), combo->ItemHeight());
    EXPECT_EQ(Send(combo, platform::CB_GETDROPPEDSTATE), 0);

    // "Температура" is 22 bytes in UTF-8: the length question sizes the buffer exactly.
    const auto length = Send(combo, platform::CB_GETLBTEXTLEN, 3);
    EXPECT_EQ(length, 22);
    // One byte for the ending zero and one more that must keep its '#'.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 2, '#');
    EXPECT_EQ(Send(combo, platform::CB_GETLBTEXT, 3, reinterpret_cast<platform::LPARAM>(buffer.data())), length);
    EXPECT_EQ(std::string(buffer.data()), "Температура");
    EXPECT_EQ(buffer[static_cast<std::size_t>(length) + 1], '#') << "nothing written past the ending zero";
    // 4 is the first index past the end, and -1 becomes the largest value of the unsigned WPARAM.
    // The length and the text question both refuse them.
    for (platform::WPARAM missing : {platform::WPARAM{4}, static_cast<platform::WPARAM>(-1)}) {
        EXPECT_EQ(Send(combo, platform::CB_GETLBTEXTLEN, missing), platform::CB_ERR);
        EXPECT_EQ(Send(combo, platform::CB_GETLBTEXT, missing, reinterpret_cast<platform::LPARAM>(buffer.data())),
                  platform::CB_ERR);
    }

    // The dropped list answers as a list box.
    combo->SetItemIndex(1);
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    EXPECT_EQ(Send(combo, platform::CB_GETDROPPEDSTATE), 1);
    TComboListWindow* list = combo->ListWindow();
    // Ends the test here on null, because Send goes through this pointer.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Send(list, platform::LB_GETCOUNT), 4);
    EXPECT_EQ(Send(list, platform::LB_GETCURSEL), 1);
    EXPECT_EQ(Send(list, platform::LB_GETTOPINDEX), 0);
    // "Высота" is six letters of two bytes each, so 12. The buffer, sized for the longest item,
    // has 24 bytes and can be used again.
    EXPECT_EQ(Send(list, platform::LB_GETTEXTLEN, 0), 12);
    EXPECT_EQ(Send(list, platform::LB_GETTEXT, 0, reinterpret_cast<platform::LPARAM>(buffer.data())), 12);
    EXPECT_EQ(std::string(buffer.data()), "Высота");
    EXPECT_EQ(Send(list, platform::LB_GETTEXT, 7, reinterpret_cast<platform::LPARAM>(buffer.data())), platform::LB_ERR);
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboBoxMessages, TheListAsksItsColoursAndGetsOneBrushPerColour) {
    auto* combo = MakeCombo();
    ShowForm();
    std::vector<platform::HWND> asked;
    auto before = combo->WindowProc;
    // The list puts its colour question to the combo box and not to the form, so the hook sits on
    // the combo.
    combo->WindowProc = [&asked, before](TMessage& m) {
        if (m.Msg == platform::WM_CTLCOLORLISTBOX) asked.push_back(reinterpret_cast<platform::HWND>(m.LParam));
        before(m);
    };
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Pump();
    ASSERT_NE(combo->ListWindow(), nullptr);
    ASSERT_FALSE(asked.empty()) << "the list asks while it paints";
    EXPECT_EQ(asked.front(), combo->ListWindow()->Handle()) << "and hands its window over";
    // The hook comes off once the painting has been seen, so the questions sent by hand below are
    // not recorded.
    combo->WindowProc = before;

    const auto first = Send(combo, platform::WM_CTLCOLORLISTBOX, 0, 0);
    ASSERT_NE(first, 0);
    // The list asks whenever it paints, so a new brush for each question would pile up GDI
    // objects. The same handle fifty times shows that the first brush is used again.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Send(combo, platform::WM_CTLCOLORLISTBOX, 0, 0), first) << "one brush, kept";
    platform::LOGBRUSH brush{};
    // Fills brush and also tells whether the handle is still alive, since GetObject answers 0 for
    // one that names no object.
    auto brushOf = [&brush](platform::LRESULT handle) {
        return platform::GetObject(reinterpret_cast<platform::HGDIOBJ>(handle), sizeof brush, &brush);
    };
    ASSERT_NE(brushOf(first), 0);
    EXPECT_EQ(brush.lbColor, ColorToRGB(clWindow));
    combo->SetColor(clYellow);
    // The change of colour shows in the next answer: a new brush in yellow, while the handle given
    // out before stops being valid. A caller must not keep a brush across SetColor.
    const auto yellow = Send(combo, platform::WM_CTLCOLORLISTBOX, 0, 0);
    EXPECT_EQ(brushOf(first), 0) << "the old colour's brush freed";
    ASSERT_NE(brushOf(yellow), 0);
    EXPECT_EQ(brush.lbColor, ColorToRGB(clYellow));
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
    delete combo;
    // Only the handle's number was kept, so it can still be looked up after the combo box is gone.
    EXPECT_EQ(brushOf(yellow), 0) << "freed with the combo box";
}

TEST_F(ComboBoxMessages, OwnerDrawnItemsGoThroughTheParentAndComeBackToOnDrawItem) {
    auto* combo = MakeCombo();
    combo->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    std::vector<std::pair<int, bool>> drawn;  // index, edit area
    // The handler draws nothing and only notes which item it was asked for and whether it was for
    // the edit area.
    combo->OnDrawItem = [&drawn](TWinControl*, int index, TRect, TOwnerDrawState state) {
        drawn.emplace_back(index, state.Contains(TOwnerDrawStateItem::odComboBoxEdit));
    };
    std::vector<platform::DRAWITEMSTRUCT> requests;
    // Listen records only WM_COMMAND, so this test sets its own hook, through the same field so
    // that TearDown can undo it.
    previous = form->WindowProc;
    form->WindowProc = [this, &requests](TMessage& m) {
        // The structure is copied, because the one behind LPARAM need not outlive the message.
        if (m.Msg == platform::WM_DRAWITEM) requests.push_back(*reinterpret_cast<platform::DRAWITEMSTRUCT*>(m.LParam));
        previous(m);
    };
    combo->SetItemIndex(1);
    ShowForm();
    ASSERT_FALSE(requests.empty()) << "the edit area is asked of the parent";
    // The last request is looked at, so it does not matter how many times the edit area was
    // painted while the form came up.
    EXPECT_EQ(requests.back().CtlType, platform::ODT_COMBOBOX);
    EXPECT_EQ(requests.back().hwndItem, combo->Handle());
    EXPECT_EQ(requests.back().itemID, 1u);
    EXPECT_NE(requests.back().itemState & platform::ODS_COMBOBOXEDIT, 0u);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), std::make_pair(1, true)) << "the reflected request reached OnDrawItem";

    requests.clear();
    drawn.clear();
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Pump();
    std::vector<platform::UINT> listed;
    // The edit area may be painted again while the list drops. Its requests carry ODS_COMBOBOXEDIT
    // and are left out, so only the list's own rows are counted.
    for (const auto& r : requests)
        if (!(r.itemState & platform::ODS_COMBOBOXEDIT)) listed.push_back(r.itemID);
    EXPECT_EQ(listed, (std::vector<platform::UINT>{0, 1, 2, 3})) << "each list item once";
    std::vector<int> drawnInList;
    for (const auto& [index, edit] : drawn)
        if (!edit) drawnInList.push_back(index);
    // The handler saw the same four items in the same order, so each request that went to the
    // parent came back as one draw.
    EXPECT_EQ(drawnInList, (std::vector<int>{0, 1, 2, 3}));
    Send(combo, platform::CB_SHOWDROPDOWN, 0);

    // A plain drop-down list draws its own items and asks nobody.
    requests.clear();
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    combo->Repaint();
    Pump();
    EXPECT_TRUE(requests.empty());
}

TEST_F(ComboBoxMessages, AListLongerThanItsRowsScrollsWithItsBarAndFollowsTheKeys) {
    auto* combo = MakeCombo();
    // With the four from MakeCombo this makes 30 items, of which 8 rows show at a time.
    for (int i = 0; i < 26; ++i) combo->AddItem("Канал " + std::to_string(i));
    combo->DropDownCount = 8;
    ShowForm();
    Focus(combo);
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Pump();
    const platform::HWND list = combo->ListWindow()->Handle();
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    ASSERT_TRUE(platform::GetScrollInfo(list, platform::SB_VERT, &info));
    // The range ends at the last item's index, 30 - 1 = 29, and the page is the number of rows
    // shown. The last possible top is therefore 30 - 8 = 22.
    EXPECT_EQ(info.nMax, 29);
    EXPECT_EQ(info.nPage, 8u);
    EXPECT_EQ(info.nPos, 0);

    struct Step {
        platform::WORD Code;
        platform::LRESULT Top;
    };
    // The steps build on each other: a line down gives 1, a page of 8 more gives 9, the bottom is
    // 22, and a further line down stays there.
    for (const Step& step : {Step{platform::SB_LINEDOWN, 1}, Step{platform::SB_PAGEDOWN, 9},
                             Step{platform::SB_BOTTOM, 22}, Step{platform::SB_LINEDOWN, 22}, Step{platform::SB_TOP, 0}}) {
        platform::SendMessage(list, platform::WM_VSCROLL, step.Code, 0);
        EXPECT_EQ(platform::SendMessage(list, platform::LB_GETTOPINDEX, 0, 0), step.Top) << step.Code;
        ASSERT_TRUE(platform::GetScrollInfo(list, platform::SB_VERT, &info));
        EXPECT_EQ(info.nPos, step.Top) << "the bar follows, " << step.Code;
    }
    // The keys move the selection; the list scrolls to keep it in sight.
    for (int i = 0; i < 12; ++i) Key(platform::VK_DOWN);
    // No item was chosen, so the first Down picks item 0 and the twelfth reaches 11. As the last
    // of 8 visible rows it puts the top at 11 - 7 = 4.
    EXPECT_EQ(combo->ItemIndex(), 11);
    EXPECT_EQ(platform::SendMessage(list, platform::LB_GETTOPINDEX, 0, 0), 4);
    ASSERT_TRUE(platform::GetScrollInfo(list, platform::SB_VERT, &info));
    EXPECT_EQ(info.nPos, 4);
    Send(combo, platform::CB_SHOWDROPDOWN, 0);

    // A list that shows everything has no bar.
    auto* shortOne = MakeCombo();
    Send(shortOne, platform::CB_SHOWDROPDOWN, 1);
    Pump();
    // Cleared, so that the long list's 29 cannot be taken for the short list's answer.
    info = {};
    info.fMask = platform::SIF_ALL;
    platform::GetScrollInfo(shortOne->ListWindow()->Handle(), platform::SB_VERT, &info);
    EXPECT_EQ(info.nMax, 0);
    EXPECT_EQ(platform::GetWindowLongPtr(shortOne->ListWindow()->Handle(), platform::GWL_STYLE) & platform::WS_VSCROLL,
              0);
    Send(shortOne, platform::CB_SHOWDROPDOWN, 0);
}

TEST_F(ComboBoxMessages, TheDroppedListIsAnUnmanagedWindowThatNeverTakesTheFocus) {
    auto* combo = MakeCombo();
    auto* other = MakeCombo();
    ShowForm();
    // The focus is given to another combo box and the list is dropped by message, so a list that
    // took the focus would be noticed.
    Focus(other);
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Pump();
    EXPECT_EQ(platform::GetFocus(), other->Handle());
    // Not handed to the desktop's window manager to decorate or focus.
    EXPECT_TRUE(platform::IsUnmanagedWindow(combo->ListWindow()->Handle()));
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
}

}  // namespace
