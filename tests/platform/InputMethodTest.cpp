// The display follows the focused window's use of the input method and
// places the composition window at that window's caret.

#include "platform/window/Caret.h"
#include "platform/window/InputMethod.h"
#include "tests/platform/WindowFixture.h"

using namespace windowtest;

namespace {

// One form with three child windows: off_ and on_ are given a use explicitly, while untouched_ and
// the form keep the default. Tests move the focus among them and read the display's state back
// through Shown().
class InputMethod : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form_ = Make(WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
        off_ = Make(WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, form_);
        on_ = Make(WS_CHILD | WS_VISIBLE, 10, 40, 100, 20, form_);
        untouched_ = Make(WS_CHILD | WS_VISIBLE, 10, 70, 100, 20, form_);
        SetWindowInputMethod(off_, InputMethodUse::Off);
        SetWindowInputMethod(on_, InputMethodUse::On);
    }
    void TearDown() override {
        // The caret belongs to one of the windows, so it goes before the base class tears down.
        DestroyCaret();
        WindowTest::TearDown();
    }
    static InputMethodFocus Shown() { return platform::testing::DisplayedInputMethod(); }

    HWND form_ = nullptr, off_ = nullptr, on_ = nullptr, untouched_ = nullptr;
};

TEST_F(InputMethod, TheDisplayTakesComposedTextAsTheFocusedWindowUsesIt) {
    struct Row {
        HWND window;
        InputMethodUse use;
        bool composes;
    };
    // off_ comes up twice, the second time straight after on_, so a use that stuck from the
    // previous window would show.
    const Row rows[] = {{off_, InputMethodUse::Off, false},
                        {untouched_, InputMethodUse::Default, true},
                        {on_, InputMethodUse::On, true},
                        {off_, InputMethodUse::Off, false},
                        {form_, InputMethodUse::Default, true}};
    for (const Row& row : rows) {
        SetFocus(row.window);
        const InputMethodFocus shown = Shown();
        EXPECT_EQ(shown.window, row.window);
        EXPECT_EQ(shown.use, row.use);
        EXPECT_EQ(shown.TakesComposedText(), row.composes);
    }
    // Without a focused window the display falls back to taking composed text, as for the default
    // use.
    SetFocus(nullptr);
    EXPECT_EQ(Shown().window, nullptr);
    EXPECT_TRUE(Shown().TakesComposedText());
}

TEST_F(InputMethod, ANewUseShowsAtOnceOnlyForTheFocusedWindow) {
    SetFocus(untouched_);
    SetWindowInputMethod(on_, InputMethodUse::Off);
    EXPECT_TRUE(Shown().TakesComposedText()) << "a window without the focus changed the display";
    SetWindowInputMethod(untouched_, InputMethodUse::Off);
    EXPECT_EQ(Shown().window, untouched_);
    EXPECT_FALSE(Shown().TakesComposedText());
    EXPECT_EQ(WindowInputMethod(untouched_), InputMethodUse::Off);
}

TEST_F(InputMethod, TheFocusLeavingAWindowThatGoesTakesItsUseAlong) {
    SetFocus(off_);
    ASSERT_FALSE(Shown().TakesComposedText());
    // The focus passes to the parent form, which has the default use; the Off of the destroyed
    // child must not linger.
    DestroyWindow(off_);
    EXPECT_EQ(Shown().window, form_);
    EXPECT_TRUE(Shown().TakesComposedText());
}

TEST_F(InputMethod, TheCompositionGoesToTheFocusedWindowsCaret) {
    SetFocus(on_);
    EXPECT_FALSE(Shown().caret.has_value()) << "no caret yet";
    ASSERT_TRUE(CreateCaret(on_, nullptr, 2, 16));
    SetCaretPos(5, 3);
    POINT origin{0, 0};
    // The reported rectangle is in screen coordinates. The client area of on_ starts at (110,
    // 140), so a 2 by 16 caret at (5, 3) gives left 115, top 143, right 117, bottom 159.
    ClientToScreen(on_, &origin);
    ASSERT_TRUE(Shown().caret.has_value());
    EXPECT_EQ(*Shown().caret, (RECT{origin.x + 5, origin.y + 3, origin.x + 7, origin.y + 19}));
    // Another window's caret is not where the focused window types.
    ASSERT_TRUE(CreateCaret(untouched_, nullptr, 2, 16));
    // Creating a caret for untouched_ replaced the one in on_, which still has the focus; once the
    // focus follows, the same caret is reported.
    EXPECT_FALSE(Shown().caret.has_value());
    SetFocus(untouched_);
    ASSERT_TRUE(Shown().caret.has_value());
    DestroyCaret();
    EXPECT_FALSE(Shown().caret.has_value());
}

}  // namespace
