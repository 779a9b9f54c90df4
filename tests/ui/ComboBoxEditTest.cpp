// The edit line of an editable combo box: a real child window that takes
// the focus and draws the caret, keys that pass through the combo box
// first, the notices of typed changes, completion to the items and the
// edit selection messages.

#include "ControlFixture.h"

#include "ui/controls/ComboBox.h"
#include "ui/controls/CustomEdit.h"

#include "platform/window/ComboBoxEditMessages.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fixture for combos with an edit line. It can listen to the notices the form receives and read
// the edit selection back.
struct ComboBoxEdit : ControlFixture {
    TComboBox* MakeCombo(std::initializer_list<const char*> items = {"1200", "2400", "9600"}) {
        auto* combo = Add<TComboBox>(10, 10, 150);
        combo->SetStyle(TComboBoxStyle::csDropDown);
        for (const char* s : items) combo->AddItem(s);
        return combo;
    }
    // Hooks the form's window procedure and keeps the notice code, the high word of WPARAM, of
    // each WM_COMMAND whose LPARAM names this combo. Messages still go on to the former handler.
    // Call it once in a test: the hook reads previous when it runs, so after a second call the
    // first hook would forward to itself.
    void Listen(TComboBox* combo) {
        previous = form->WindowProc;
        form->WindowProc = [this, combo](TMessage& m) {
            if (m.Msg == platform::WM_COMMAND && reinterpret_cast<platform::HWND>(m.LParam) == combo->Handle())
                codes.push_back(platform::HIWORD(static_cast<platform::DWORD>(m.WParam)));
            previous(m);
        };
    }
    void TearDown() override {
        // The hook captures the fixture and a combo, so the form gets its own handler back before
        // the base fixture tears down.
        if (previous) form->WindowProc = previous;
        ControlFixture::TearDown();
    }
    // The selection as CB_GETEDITSEL tells it, through both ways it answers.
    static std::pair<int, int> EditSel(TComboBox* combo) {
        // No case expects 99, so an answer that leaves either value unwritten is noticed.
        platform::DWORD start = 99, end = 99;
        // The same two positions come back twice: written through the pointers, and packed in the
        // result with the start in the low word and the end in the high word. The checks below
        // hold both answers to each other.
        const auto packed = platform::SendMessage(combo->Handle(), platform::CB_GETEDITSEL,
                                                  reinterpret_cast<platform::WPARAM>(&start),
                                                  reinterpret_cast<platform::LPARAM>(&end));
        EXPECT_EQ(platform::LOWORD(static_cast<platform::DWORD>(packed)), start);
        EXPECT_EQ(platform::HIWORD(static_cast<platform::DWORD>(packed)), end);
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    // Pixels of the edit window's middle row painted in the text colour.
    static int DarkPixelsInEditRow(platform::HWND edit) {
        platform::RECT r;
        platform::GetClientRect(edit, &r);
        int dark = 0;
        // The pixel's top byte is masked off, so only its colour is compared with the text colour.
        for (int x = 0; x < r.right; ++x)
            if ((platform::testing::WindowPixel(edit, x, r.bottom / 2) & 0xFFFFFF) == Rgb(clWindowText)) ++dark;
        return dark;
    }
    // Empty until Listen runs, which is how TearDown knows whether there is a handler to put back.
    std::function<void(TMessage&)> previous;
    std::vector<platform::WORD> codes;
};

TEST_F(ComboBoxEdit, AnEditableComboHoldsAnEditWindowThatTakesTheFocusAndShowsTheCaret) {
    auto* combo = MakeCombo();
    auto* other = Add<TEdit>(10, 60);
    auto* list = Add<TComboBox>(10, 100);
    list->SetStyle(TComboBoxStyle::csDropDownList);
    ShowForm();
    const platform::HWND edit = combo->EditHandle();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(platform::GetParent(edit), combo->Handle());
    EXPECT_EQ(list->EditHandle(), nullptr);
    // Without an edit line the question is refused with CB_ERR, which differs from the 0 that an
    // empty selection at the start would give.
    EXPECT_EQ(platform::SendMessage(list->Handle(), platform::CB_GETEDITSEL, 0, 0), platform::CB_ERR);

    // The focus first goes elsewhere to get a count without a caret. The line is empty, so pixels
    // that turn up in the same row after Focus(combo) can only be the caret.
    Focus(other);
    EXPECT_EQ(DarkPixelsInEditRow(edit), 0);
    Focus(combo);
    // The system focus is in the child window, yet the combo box calls itself focused and is the
    // form's active control. Code that compares GetFocus() with the combo's own handle would miss
    // this.
    EXPECT_EQ(platform::GetFocus(), edit);
    EXPECT_TRUE(combo->Focused());
    EXPECT_EQ(form->ActiveControl(), combo);
    EXPECT_GT(DarkPixelsInEditRow(edit), 0) << "a focused empty edit line draws its caret";

    // Tab leaves the combo box and Shift+Tab comes back into its edit line.
    Key(platform::VK_TAB);
    // The combo box and its edit window are one tab stop: a single Tab reaches the next control
    // and a single Shift+Tab comes back.
    EXPECT_EQ(platform::GetFocus(), other->Handle());
    KeyWith(platform::VK_SHIFT, platform::VK_TAB);
    EXPECT_EQ(platform::GetFocus(), edit);
    // Going back from the first control wraps round to the last one, the drop-down list.
    KeyWith(platform::VK_SHIFT, platform::VK_TAB);
    EXPECT_EQ(platform::GetFocus(), list->Handle());
}

TEST_F(ComboBoxEdit, KeysReachTheComboBoxFirstAndTheEditLineGetsTheRest) {
    auto* combo = MakeCombo();
    combo->AutoComplete = false;
    std::vector<platform::WORD> keys;
    // The handler gets the key by reference but leaves it as it is, so the key goes on to the
    // combo box and then to the edit line.
    combo->OnKeyDown = [&](TObject*, platform::WORD& key, TShiftState) { keys.push_back(key); };
    combo->SetItemIndex(0);
    ShowForm();
    Focus(combo);
    Key(platform::VK_DOWN);  // the next item
    EXPECT_EQ(combo->Text(), "2400");
    Key(platform::VK_F4);
    EXPECT_TRUE(combo->DroppedDown());
    Key(platform::VK_DOWN);
    Key(platform::VK_ESCAPE);  // back to what it was before the drop
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "2400");
    // End puts the caret behind 2400, Backspace leaves 240 and the typed 1 makes 2401. No item has
    // that text, so the index falls to -1.
    Key(platform::VK_END);  // the edit line's own keys
    Key(platform::VK_BACK);
    Type("1");
    EXPECT_EQ(combo->Text(), "2401");
    EXPECT_EQ(combo->ItemIndex(), -1);
    // Keys the combo box uses itself and keys meant for the edit line are both heard here, in the
    // order pressed. The character sent by Type adds no entry.
    EXPECT_EQ(keys, (std::vector<platform::WORD>{platform::VK_DOWN, platform::VK_F4, platform::VK_DOWN,
                                                 platform::VK_ESCAPE, platform::VK_END, platform::VK_BACK}));
}

TEST_F(ComboBoxEdit, TypedChangesAreAnnouncedBeforeAndAfterAndCodeWritesAreQuiet) {
    auto* combo = MakeCombo();
    combo->AutoComplete = false;
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    ShowForm();
    Focus(combo);
    // Listening starts once the form is shown and focused, so codes holds only what the typing
    // brings.
    Listen(combo);
    Type("96");
    Key(platform::VK_BACK);
    // Two characters and one Backspace are three edits, and each is told as an update followed by
    // a change. Type("96") is thus two edits, not one.
    EXPECT_EQ(codes, (std::vector<platform::WORD>{platform::CBN_EDITUPDATE, platform::CBN_EDITCHANGE,
                                                  platform::CBN_EDITUPDATE, platform::CBN_EDITCHANGE,
                                                  platform::CBN_EDITUPDATE, platform::CBN_EDITCHANGE}));
    EXPECT_EQ(changes, 3);
    codes.clear();
    // Three ways for code to write: the text, the index and the message. None of them may reach
    // the parent or OnChange, and the last one leaves item 1, 2400.
    combo->SetText("1200");
    combo->SetItemIndex(2);
    platform::SendMessage(combo->Handle(), platform::CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(combo->Text(), "2400");
}

TEST_F(ComboBoxEdit, TypingAtTheEndCompletesToTheFirstItemItBegins) {
    struct Case {
        const char* keys;  // typed; '<' is Home
        const char* text;
        // Start and end count characters, not bytes: "Высота" is twelve bytes long, but its end is
        // 6.
        std::pair<int, int> selection;
        int itemIndex;
    };
    // The completed part stays selected, so the next key replaces it. With "96", the 9 shows 9600
    // with 1 to 4 selected, the 6 takes the place of that part, and completion runs again and
    // selects 2 to 4. In the last case Home drops the selection and the 1 goes in front of 9600.
    const Case cases[] = {
        {"2", "2400", {1, 4}, 1},
        {"9", "9600", {1, 4}, 2},
        {"96", "9600", {2, 4}, 2},
        {"вы", "Высота", {2, 6}, 3},  // case ignored, the item's own text shown
        {"x", "x", {1, 1}, -1},
        {"24x", "24x", {3, 3}, -1},
        {"9<1", "19600", {1, 1}, -1},  // typed before the end: no completion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case has a combo of its own, deleted at the end of the pass, so no text, selection
        // or focus carries over to the next.
        auto* combo = MakeCombo({"1200", "2400", "9600", "Высота"});
        ShowForm();
        Focus(combo);
        for (const char* k = c.keys; *k;) {
            if (*k == '<') {
                Key(platform::VK_HOME);
                ++k;
                continue;
            }
            // Continuation bytes have the form 10xxxxxx, so the loop below steps over them and a
            // Cyrillic letter of two bytes reaches Type in one piece. The ending zero does not
            // have that form and stops the loop.
            const char* next = k + 1;
            while ((*next & 0xC0) == 0x80) ++next;  // one whole UTF-8 character
            Type(std::string(k, next).c_str());
            k = next;
        }
        EXPECT_EQ(combo->Text(), c.text);
        EXPECT_EQ(EditSel(combo), c.selection);
        EXPECT_EQ(combo->ItemIndex(), c.itemIndex);
        delete combo;
    }
}

TEST_F(ComboBoxEdit, ACharCaseKeepsTheEditLineAndEveryItemInIt) {
    auto* combo = MakeCombo({"Высота", "alt"});
    // The text and two items are there before the case is set and a third item comes after it, so
    // both the conversion of what is present and that of later additions are checked.
    combo->SetText("Спуск");
    combo->SetCharCase(TEditCharCase::ecUpperCase);
    combo->AddItem("Ёмкость");
    std::vector<std::string> items;
    for (int i = 0; i < combo->Items().Count(); ++i) items.push_back(combo->Items().Item(i));
    EXPECT_EQ(items, (std::vector<std::string>{"ВЫСОТА", "ALT", "ЁМКОСТЬ"}));
    EXPECT_EQ(combo->Text(), "СПУСК");
    ShowForm();
    Focus(combo);
    Key(platform::VK_END);
    // Most Cyrillic small letters here lie 0x20 above their capitals, but ё (U+0451) lies 0x50
    // above Ё (U+0401), so one fixed distance for all letters would fail on it.
    Type("ё");
    EXPECT_EQ(combo->Text(), "СПУСКЁ");
}

TEST_F(ComboBoxEdit, AutoDropDownDropsTheListAtTheFirstTypedCharacter) {
    for (const TComboBoxStyle style : {TComboBoxStyle::csDropDown, TComboBoxStyle::csDropDownList}) {
        for (const bool autoDropDown : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(style)) + (autoDropDown ? " auto" : " plain"));
            auto* combo = MakeCombo();
            combo->SetStyle(style);
            combo->AutoDropDown = autoDropDown;
            ShowForm();
            Focus(combo);
            // The editable style takes the 2 as text and completes it, the list style takes it as
            // type-ahead. Both end at item 1, and only AutoDropDown decides whether the list
            // opens.
            Type("2");
            EXPECT_EQ(combo->DroppedDown(), autoDropDown);
            EXPECT_EQ(combo->ItemIndex(), 1);
            // With AutoDropDown on, the combo is deleted while its list is still down.
            delete combo;
        }
    }
}

TEST_F(ComboBoxEdit, EditSelectionMessagesSetAndReadTheEditLine) {
    auto* combo = MakeCombo();
    combo->SetText("Скорость");  // eight characters
    ShowForm();
    struct Case {
        int start, end;
        std::pair<int, int> read;
    };
    // A reversed pair reads back in order, an end of -1 means the end of the text, and an end of
    // 100 is cut to 8. The text is sixteen bytes long, so the 8 shows that positions count
    // characters.
    const Case cases[] = {{2, 5, {2, 5}}, {5, 2, {2, 5}}, {0, -1, {0, 8}}, {3, 100, {3, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        // Both positions travel in one LPARAM, the start in the low word and the end in the high
        // word, so -1 arrives as 0xFFFF.
        EXPECT_EQ(platform::SendMessage(combo->Handle(), platform::CB_SETEDITSEL, 0,
                                        platform::MAKELPARAM(static_cast<platform::WORD>(c.start),
                                                             static_cast<platform::WORD>(c.end))),
                  1);
        EXPECT_EQ(EditSel(combo), c.read);
    }
    // Start -1 drops the selection and keeps the caret.
    platform::SendMessage(combo->Handle(), platform::CB_SETEDITSEL, 0, platform::MAKELPARAM(0, 4));
    // The message before this one selected 0 to 4, so there is a selection to drop.
    platform::SendMessage(combo->Handle(), platform::CB_SETEDITSEL, 0,
                          platform::MAKELPARAM(static_cast<platform::WORD>(-1), 0));
    const auto [start, end] = EditSel(combo);
    EXPECT_EQ(start, end);
}

TEST_F(ComboBoxEdit, TheEditWindowGoesWithTheStyleAndWithTheComboBox) {
    auto* combo = MakeCombo();
    auto* other = Add<TEdit>(10, 60);
    ShowForm();
    const platform::HWND first = combo->EditHandle();
    ASSERT_TRUE(platform::IsWindow(first));
    // Leaving the editable styles destroys the edit window and returning to one creates a window
    // again, so a handle kept from EditHandle() must be asked for anew after such a change.
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    EXPECT_FALSE(platform::IsWindow(first));
    EXPECT_EQ(combo->EditHandle(), nullptr);
    combo->SetStyle(TComboBoxStyle::csSimple);
    const platform::HWND second = combo->EditHandle();
    ASSERT_TRUE(platform::IsWindow(second));
    // A simple combo has no button: its edit line reaches nearly across.
    platform::RECT r;
    platform::GetClientRect(second, &r);
    EXPECT_GT(r.right, combo->Width() - 10);

    // The focus leaving the edit line closes a dropped list.
    combo->SetStyle(TComboBoxStyle::csDropDown);
    Pump();
    Focus(combo);
    combo->SetDroppedDown(true);
    Focus(other);
    EXPECT_FALSE(combo->DroppedDown());

    // Read before the delete, because the combo box cannot be asked for it afterwards.
    const platform::HWND last = combo->EditHandle();
    delete combo;
    EXPECT_FALSE(platform::IsWindow(last));
}

}  // namespace

namespace {

TEST_F(ComboBoxEdit, AltAndAnArrowDropTheListWithoutWakingTheMenuBar) {
    std::vector<platform::WPARAM> commands;
    auto before = form->WindowProc;
    form->WindowProc = [&commands, before](TMessage& m) {
        // The system uses the low four bits of this WPARAM for itself, so they are masked off
        // before the value is compared with SC_KEYMENU.
        if (m.Msg == platform::WM_SYSCOMMAND) commands.push_back(m.WParam & 0xFFF0);
        before(m);
    };
    for (TComboBoxStyle style : {TComboBoxStyle::csDropDown, TComboBoxStyle::csDropDownList}) {
        SCOPED_TRACE(static_cast<int>(style));
        auto* combo = MakeCombo();
        combo->SetStyle(style);
        ShowForm();
        Focus(combo);
        KeyWith(platform::VK_MENU, platform::VK_DOWN);
        EXPECT_TRUE(combo->DroppedDown());
        // The commands are not cleared between the two styles, so the second pass counts over
        // both.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), platform::SC_KEYMENU), 0)
            << "Alt let go after the arrow is no menu key";
        Key(platform::VK_ESCAPE);
        EXPECT_FALSE(combo->DroppedDown());
        delete combo;
    }
    // The hook refers to the local commands vector, so it comes off before that vector goes.
    form->WindowProc = before;
}

}  // namespace
