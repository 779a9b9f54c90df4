/*
 * Drives check boxes, push buttons and radio buttons with simulated mouse and keyboard input and
 * checks their state and their OnClick calls. Tests that send input add the controls and set
 * captions and handlers first, then call ShowForm, and only then click or type. Handlers append to
 * a local list or counter, so a missing, extra or misplaced click shows in the final comparison.
 * The tests with marked letters also keep an edit in focus, to catch a letter that is typed as
 * text instead of clicking.
 */
#include "ControlFixture.h"

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/CustomEdit.h"

namespace {

using ButtonControls = ControlFixture;

TEST_F(ButtonControls, ACheckBoxCyclesByMouseAndSpace) {
    auto* box = Add<TCheckBox>(10, 10, 120);
    box->SetCaption("Начало");
    std::vector<TCheckBoxState> clicks;
    // Reads the state inside the handler, so the list also proves that the box has changed before
    // OnClick runs.
    box->OnClick = [&](TObject*) { clicks.push_back(box->State()); };
    ShowForm();
    ClickAt(box, 5, 8);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->Focused());
    Key(platform::VK_SPACE);
    EXPECT_FALSE(box->Checked());

    box->AllowGrayed = true;
    // The mouse and the first space left the box unchecked. With AllowGrayed three more presses go
    // to grayed, checked and unchecked, the last three entries of the list.
    for (int i = 0; i < 3; ++i) Key(platform::VK_SPACE);
    using S = TCheckBoxState;
    EXPECT_EQ(clicks, (std::vector<S>{S::cbChecked, S::cbUnchecked, S::cbGrayed, S::cbChecked, S::cbUnchecked}));

    box->ReadOnly = true;
    ClickAt(box, 5, 8);
    Key(platform::VK_SPACE);
    // Still the five clicks from before: a read-only box ignores both the mouse and the space key.
    EXPECT_EQ(clicks.size(), 5u);
}

TEST_F(ButtonControls, SettingCheckedFromCodeClicksOnlyOnAChange) {
    auto* box = Add<TCheckBox>(10, 10);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    // From false to true clicks, true again does not, back to false does: two clicks from three
    // calls.
    box->SetChecked(true);
    box->SetChecked(true);
    box->SetChecked(false);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonControls, APressThatLeavesTheControlIsNoClick) {
    auto* button = Add<TButton>(10, 10);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    ShowForm();
    TPoint inside = button->ClientToScreen({10, 10});
    TPoint outside = button->ClientToScreen({200, 10});
    platform::testing::MoveMouse(inside.X, inside.Y);
    platform::testing::PressMouse(0);
    Pump();
    EXPECT_TRUE(button->Pushed());
    platform::testing::MoveMouse(outside.X, outside.Y);
    Pump();
    // Dragging off lifts the button, and coming back before the release does not revive the press.
    // The full click afterwards shows that the button is not left stuck.
    EXPECT_FALSE(button->Pushed());
    platform::testing::MoveMouse(inside.X, inside.Y);
    platform::testing::ReleaseMouse(0);
    Pump();
    EXPECT_EQ(clicks, 0);
    ClickAt(button, 10, 10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonControls, RadioButtonsOfOneParentUncheckEachOther) {
    auto* a = Add<TRadioButton>(10, 10);
    auto* b = Add<TRadioButton>(10, 30);
    auto* box = Add<TCheckBox>(10, 50);
    // Checked beforehand under the same parent, so that a radio click clearing more than radio
    // buttons would show.
    box->SetChecked(true);
    std::vector<std::string> clicks;
    a->OnClick = [&](TObject*) { clicks.push_back("a"); };
    b->OnClick = [&](TObject*) { clicks.push_back("b"); };
    ShowForm();
    ClickAt(a, 5, 8);
    // Unchecks `a` without running its OnClick, which is why "a" stands in the list once.
    ClickAt(b, 5, 8);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(box->Checked());  // not a radio button
    ClickAt(b, 5, 8);             // already checked: nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ButtonControls, EnterAndEscapeReachTheDefaultAndCancelButtons) {
    // A check box holds the focus here and does not take Enter or Escape, so the keys go on to the
    // default and the cancel button.
    auto* edit = Add<TCheckBox>(10, 10);
    auto* ok = Add<TButton>(10, 40);
    ok->SetDefault(true);
    auto* cancel = Add<TButton>(100, 40);
    cancel->Cancel = true;
    std::vector<std::string> clicks;
    ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
    cancel->OnClick = [&](TObject*) { clicks.push_back("cancel"); };
    ShowForm();
    Focus(edit);
    Key(platform::VK_RETURN);
    Key(platform::VK_ESCAPE);
    Focus(cancel);
    Key(platform::VK_RETURN);  // the focused button takes Enter
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "cancel", "cancel"}));
}

TEST_F(ButtonControls, AltAndTheMarkedLetterFocusesAndClicks) {
    auto* edit = Add<TEdit>(10, 100);
    auto* save = Add<TButton>(10, 10);
    save->SetCaption("&Save");
    auto* collate = Add<TCheckBox>(10, 40);
    collate->SetCaption("C&ollate");
    int saves = 0;
    save->OnClick = [&](TObject*) { ++saves; };
    ShowForm();
    Focus(edit);
    KeyWith(platform::VK_MENU, 'O');
    EXPECT_TRUE(collate->Checked());
    EXPECT_TRUE(collate->Focused());
    // A letter without an owner must change nothing: `collate` stays checked and `saves` stays 0.
    KeyWith(platform::VK_MENU, 'Q');  // no control marks it
    EXPECT_TRUE(collate->Checked());
    EXPECT_EQ(saves, 0);
    KeyWith(platform::VK_MENU, 'S');
    EXPECT_EQ(saves, 1);
}

// A Cyrillic marked letter answers Alt and its key in either layout: the
// key reports the same virtual key in both (Т lies on N, Н on Y), and the
// letter the Russian layout types with Alt held types nothing.
TEST_F(ButtonControls, AltAndACyrillicMarkedLetterClicksInEitherLayoutAndTypesNothing) {
    auto* edit = Add<TEdit>(10, 100);
    auto* test = Add<TButton>(10, 10);
    test->SetCaption("&Тест");
    auto* no = Add<TButton>(10, 40);
    no->SetCaption("&Нет");
    std::vector<std::string> clicks;
    test->OnClick = [&](TObject*) { clicks.push_back("test"); };
    no->OnClick = [&](TObject*) { clicks.push_back("no"); };
    ShowForm();
    Focus(edit);
    // Known text in the edit, so that a letter leaking through while Alt is held would alter it.
    Type("Тест");
    // The Latin layout: the key alone.
    KeyWith(platform::VK_MENU, 'N');
    Focus(edit);
    // The Russian layout: the key and the letter it types.
    platform::testing::PressKey(platform::VK_MENU);
    // The letter has to arrive while Alt and the key are both down, as a real layout sends it;
    // hence the separate press and release calls instead of KeyWith.
    platform::testing::PressKey('Y');
    platform::testing::TypeText("н");
    platform::testing::ReleaseKey('Y');
    platform::testing::ReleaseKey(platform::VK_MENU);
    Pump();
    EXPECT_EQ(clicks, (std::vector<std::string>{"test", "no"}));
    EXPECT_EQ(edit->Text(), "Тест");
    // Without Alt the same letter types.
    Focus(edit);
    // Puts the caret behind the text, so the letter is appended whatever focusing did to the caret
    // or selection.
    Key(platform::VK_END);
    Type("н");
    EXPECT_EQ(edit->Text(), "Тестн");
}

}  // namespace

// The Russian letters that lie on the Latin layout's punctuation keys answer
// Alt and their key as the other letters do.
TEST_F(ButtonControls, AltAndARussianLetterOnAPunctuationKeyClicks) {
    // Each caption is paired with the key its marked letter lies on. The mark may stand inside the
    // word, as in "Под&ъезд".
    const struct {
        const char* caption;
        platform::UINT key;
    } cases[] = {
        {"&Жест", platform::VK_OEM_1},       {"&Эхо", platform::VK_OEM_7},      {"&Хлеб", platform::VK_OEM_4},
        {"Под&ъезд", platform::VK_OEM_6},    {"&Буфер", platform::VK_OEM_COMMA}, {"&Юг", platform::VK_OEM_PERIOD},
        {"&Ёлка", platform::VK_OEM_3},
    };
    auto* edit = Add<TEdit>(10, 300);
    std::vector<std::string> clicks;
    int top = 10;
    for (const auto& each : cases) {
        auto* button = Add<TButton>(10, top);
        // The seven buttons start at 10 to 220, above the edit at 300.
        top += 35;
        button->SetCaption(each.caption);
        button->OnClick = [&clicks, caption = std::string(each.caption)](TObject*) { clicks.push_back(caption); };
    }
    ShowForm();
    for (const auto& each : cases) {
        clicks.clear();
        // A marked letter can move the focus to its control, so each round starts in the edit
        // again. A letter typed by mistake would land there and fail the last check.
        Focus(edit);
        KeyWith(platform::VK_MENU, each.key);
        EXPECT_EQ(clicks, std::vector<std::string>{each.caption});
    }
    EXPECT_EQ(edit->Text(), "");
}
