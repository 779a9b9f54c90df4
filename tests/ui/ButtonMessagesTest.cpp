/*
 * Checks the messages a button exchanges with its surroundings: WM_COMMAND notices sent to the
 * form, BM_ messages sent to the control, and owner-draw and notify messages that the form
 * reflects back to a child. CommandSpy stands in front of the form's window procedure and collects
 * the notices, while TReflected answers the reflected messages and notes them. The spy's state is
 * static, so it serves one window at a time and Install has to come before the input being
 * watched.
 */
#include "ControlFixture.h"

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Icons.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// What the form's window hears of WM_COMMAND, put in front of the form's
// own procedure as code wrapping a window would be.
struct CommandSpy {
    // The procedure that was replaced, to which messages are handed on. It is static, like the
    // rest, because a window procedure is a plain function without an object.
    static inline platform::WNDPROC previous = nullptr;
    static inline std::vector<platform::WPARAM> commands;
    // When false, the form's own procedure does not hear control notices and so cannot reflect
    // them to the button.
    static inline bool passOn = true;
    static platform::LRESULT Procedure(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
        // A control puts its window handle in lParam; a menu or accelerator command has 0 there
        // and goes straight on to the form.
        if (msg == platform::WM_COMMAND && lParam != 0) {
            commands.push_back(wParam);
            if (!passOn) return 0;
        }
        return platform::CallWindowProc(previous, window, msg, wParam, lParam);
    }
    // Clears what an earlier test left in the static list. Install once per window: a second call
    // would store Procedure itself as `previous`, and it would then call itself without end.
    static void Install(platform::HWND window, bool passOnCommands) {
        commands.clear();
        passOn = passOnCommands;
        previous = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
            window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&Procedure)));
    }
};

using ButtonMessages = ControlFixture;

TEST_F(ButtonMessages, EveryClickIsOneClickedNoticeAndOneOnClick) {
    struct Case {
        const char* Name;
        bool ParentPassesOn;
    };
    for (const Case& c : {Case{"the form reflects the notice", true}, Case{"the notice stops at the parent", false}}) {
        SCOPED_TRACE(c.Name);
        // Each round sets up and tears down the fixture by hand. googletest makes the same calls
        // around the whole test, so both must bear being called more than once on one object.
        SetUp();
        auto* button = Add<TButton>(10, 10);
        int clicks = 0;
        button->OnClick = [&](TObject*) { ++clicks; };
        ShowForm();
        CommandSpy::Install(form->Handle(), c.ParentPassesOn);
        // The notice as the parent should see it: the control's id in the low word and BN_CLICKED
        // in the high word.
        const platform::WPARAM clicked = platform::MAKEWPARAM(
            static_cast<platform::WORD>(platform::GetDlgCtrlID(button->Handle())), platform::BN_CLICKED);

        ClickAt(button, 10, 10);
        // The counts are the same in both cases, so OnClick does not depend on the form reflecting
        // the notice.
        EXPECT_EQ(clicks, 1);
        Key(platform::VK_SPACE);
        EXPECT_EQ(clicks, 2);
        platform::SendMessage(button->Handle(), platform::BM_CLICK, 0, 0);
        EXPECT_EQ(clicks, 3);
        // One notice each for the mouse, the space key and BM_CLICK, also when the spy keeps them
        // from the form.
        EXPECT_EQ(CommandSpy::commands, (std::vector<platform::WPARAM>(3, clicked)));
        // A click from code runs OnClick alone, as it always did.
        button->Click();
        EXPECT_EQ(clicks, 4);
        EXPECT_EQ(CommandSpy::commands.size(), 3u);
        TearDown();
    }
}

TEST_F(ButtonMessages, ACheckBoxShowsItsNewMarkWhenTheParentHearsTheClick) {
    auto* box = Add<TCheckBox>(10, 10, 120);
    std::vector<std::string> heard;
    box->OnClick = [&](TObject*) { heard.push_back("OnClick"); };
    ShowForm();
    CommandSpy::Install(form->Handle(), true);
    ClickAt(box, 5, 8);
    ASSERT_EQ(CommandSpy::commands.size(), 1u);
    EXPECT_EQ(platform::HIWORD(CommandSpy::commands[0]), platform::BN_CLICKED);
    // Read after the click is finished: the box is checked, one notice was sent and OnClick ran
    // once.
    EXPECT_EQ(platform::SendMessage(box->Handle(), platform::BM_GETCHECK, 0, 0), platform::BST_CHECKED);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnClick"}));
}

TEST_F(ButtonMessages, CheckMessagesChangeTheMarkQuietly) {
    auto* box = Add<TCheckBox>(10, 10);
    auto* radio = Add<TRadioButton>(10, 40);
    int clicks = 0;
    // Both controls share the handler, so a click from either would show in `clicks`.
    box->OnClick = radio->OnClick = [&](TObject*) { ++clicks; };
    struct Case {
        platform::WPARAM Set;
        TCheckBoxState Box;
        platform::LRESULT Read;
    };
    // The indeterminate state is accepted although this test does not set AllowGrayed; the message
    // sets the mark directly instead of cycling.
    for (const Case& c : {Case{platform::BST_CHECKED, TCheckBoxState::cbChecked, platform::BST_CHECKED},
                          Case{platform::BST_INDETERMINATE, TCheckBoxState::cbGrayed, platform::BST_INDETERMINATE},
                          Case{platform::BST_UNCHECKED, TCheckBoxState::cbUnchecked, platform::BST_UNCHECKED}}) {
        platform::SendMessage(box->Handle(), platform::BM_SETCHECK, c.Set, 0);
        EXPECT_EQ(box->State(), c.Box);
        EXPECT_EQ(platform::SendMessage(box->Handle(), platform::BM_GETCHECK, 0, 0), c.Read);
        // The low two bits of the state hold the check mark, 0 to 2; the mask drops the pushed,
        // focus and hot bits.
        EXPECT_EQ(platform::SendMessage(box->Handle(), platform::BM_GETSTATE, 0, 0) & 3, c.Read);
    }
    platform::SendMessage(radio->Handle(), platform::BM_SETCHECK, platform::BST_CHECKED, 0);
    EXPECT_TRUE(radio->Checked());
    EXPECT_EQ(clicks, 0);
    auto* button = Add<TButton>(10, 70);
    // A push button has no mark, so setting one is ignored and reads back as unchecked.
    platform::SendMessage(button->Handle(), platform::BM_SETCHECK, platform::BST_CHECKED, 0);
    EXPECT_EQ(platform::SendMessage(button->Handle(), platform::BM_GETCHECK, 0, 0), platform::BST_UNCHECKED);
}

TEST_F(ButtonMessages, StateTellsPushedFocusedAndHot) {
    auto* button = Add<TButton>(10, 10);
    auto* other = Add<TButton>(10, 100);
    ShowForm();
    // Takes the focus away from `button`, so that its state starts at 0.
    Focus(other);
    auto state = [&] { return platform::SendMessage(button->Handle(), platform::BM_GETSTATE, 0, 0); };
    EXPECT_EQ(state(), 0);
    TPoint inside = button->ClientToScreen({10, 10});
    platform::testing::MoveMouse(inside.X, inside.Y);
    Pump();
    EXPECT_EQ(state(), platform::BST_HOT);
    platform::testing::PressMouse(0);
    Pump();
    // The press adds pushed and focus, while hot stays because the pointer is still over the
    // button.
    EXPECT_EQ(state(), platform::BST_HOT | platform::BST_PUSHED | platform::BST_FOCUS);
    platform::testing::ReleaseMouse(0);
    TPoint away = other->ClientToScreen({10, 10});
    platform::testing::MoveMouse(away.X, away.Y);
    Pump();
    // The release ends pushed and moving away ends hot, but the focus stays where the press put
    // it.
    EXPECT_EQ(state(), platform::BST_FOCUS);

    platform::SendMessage(button->Handle(), platform::BM_SETSTATE, 1, 0);
    EXPECT_TRUE(button->Pushed());
    // Masked, because the button still has the focus from the click above.
    EXPECT_EQ(state() & platform::BST_PUSHED, platform::BST_PUSHED);
    platform::SendMessage(button->Handle(), platform::BM_SETSTATE, 0, 0);
    EXPECT_FALSE(button->Pushed());
}

TEST_F(ButtonMessages, ImagesAreKeptByKindAndTheOldOneAnswered) {
    auto* button = Add<TButton>(10, 10);
    platform::HWND w = button->Handle();
    // Plain numbers in place of handles; the test only checks that the button gives them back
    // unchanged.
    const platform::LPARAM bitmap = 0x1234, icon = 0x5678;
    EXPECT_EQ(platform::SendMessage(w, platform::BM_SETIMAGE, platform::IMAGE_BITMAP, bitmap), 0);
    // Answers 0 although a bitmap is set: each kind has its own place, and the answer is the old
    // image of the same kind.
    EXPECT_EQ(platform::SendMessage(w, platform::BM_SETIMAGE, platform::IMAGE_ICON, icon), 0);
    EXPECT_EQ(platform::SendMessage(w, platform::BM_GETIMAGE, platform::IMAGE_BITMAP, 0), bitmap);
    EXPECT_EQ(platform::SendMessage(w, platform::BM_GETIMAGE, platform::IMAGE_ICON, 0), icon);
    // Setting 0 removes the bitmap and hands it back, so the caller can dispose of it.
    EXPECT_EQ(platform::SendMessage(w, platform::BM_SETIMAGE, platform::IMAGE_BITMAP, 0), bitmap);
    EXPECT_EQ(platform::SendMessage(w, platform::BM_GETIMAGE, platform::IMAGE_BITMAP, 0), 0);
    EXPECT_EQ(platform::SendMessage(w, platform::BM_GETIMAGE, platform::IMAGE_CURSOR, 0), 0);
}

TEST_F(ButtonMessages, TheWindowStyleTellsTheButtonsKind) {
    auto* button = Add<TButton>(10, 10);
    auto* box = Add<TCheckBox>(10, 40);
    auto* grayed = Add<TCheckBox>(10, 60);
    grayed->AllowGrayed = true;
    auto* radio = Add<TRadioButton>(10, 80);
    // Cuts the style down to the button's kind, without bits such as WS_CHILD that share the same
    // value.
    auto kind = [](TWinControl* c) {
        return platform::GetWindowLongPtr(c->Handle(), platform::GWL_STYLE) & platform::BS_TYPEMASK;
    };
    EXPECT_EQ(kind(button), platform::BS_PUSHBUTTON);
    EXPECT_EQ(kind(box), platform::BS_AUTOCHECKBOX);
    EXPECT_EQ(kind(grayed), platform::BS_AUTO3STATE);
    EXPECT_EQ(kind(radio), platform::BS_AUTORADIOBUTTON);
    button->SetDefault(true);
    EXPECT_EQ(kind(button), platform::BS_DEFPUSHBUTTON);
    // Changing the kind of an existing window must leave the other style bits alone.
    EXPECT_TRUE(platform::GetWindowLongPtr(button->Handle(), platform::GWL_STYLE) & platform::WS_CHILD);
    button->SetDefault(false);
    EXPECT_EQ(kind(button), platform::BS_PUSHBUTTON);
    auto* late = Add<TButton>(10, 120);
    // Here the default is set before the test first asks for the handle, unlike `button`, whose
    // window already existed.
    late->SetDefault(true);
    EXPECT_EQ(kind(late), platform::BS_DEFPUSHBUTTON);
}

// A control that answers the messages reflected to it.
class TReflected : public TWinControl {
public:
    using TWinControl::TWinControl;
    // The reflected messages in the order they came, so a message sent to the wrong child shows up
    // in that child's list.
    std::vector<platform::UINT> heard;
    void Dispatch(TMessage& m) override {
        if (m.Msg == CN_DRAWITEM || m.Msg == CN_MEASUREITEM || m.Msg == CN_NOTIFY) {
            heard.push_back(m.Msg);
            // Comes back as the result of the message sent to the form, which shows that the form
            // returns the child's answer.
            m.Result = 7;
            return;
        }
        // Everything else keeps the normal handling; without this call the control would lose its
        // ordinary window behaviour.
        TWinControl::Dispatch(m);
    }
};

TEST_F(ButtonMessages, OwnerDrawAndNoticesGoBackToTheChildTheyAreAbout) {
    auto* first = Add<TReflected>(10, 10, 50, 20);
    auto* second = Add<TReflected>(10, 40, 50, 20);
    platform::HWND parent = form->Handle();
    // WM_MEASUREITEM names its child by id alone, so two equal ids would make the target
    // ambiguous.
    ASSERT_NE(platform::GetDlgCtrlID(first->Handle()), platform::GetDlgCtrlID(second->Handle()));

    platform::DRAWITEMSTRUCT draw;
    draw.CtlType = platform::ODT_BUTTON;
    // The three messages name their child in different ways: drawing by hwndItem, measuring by
    // CtlID and the notice by hwndFrom.
    draw.hwndItem = second->Handle();
    EXPECT_EQ(platform::SendMessage(parent, platform::WM_DRAWITEM, 0, reinterpret_cast<platform::LPARAM>(&draw)), 7);
    platform::MEASUREITEMSTRUCT measure;
    measure.CtlType = platform::ODT_BUTTON;
    measure.CtlID = static_cast<platform::UINT>(platform::GetDlgCtrlID(first->Handle()));
    EXPECT_EQ(platform::SendMessage(parent, platform::WM_MEASUREITEM, measure.CtlID,
                                    reinterpret_cast<platform::LPARAM>(&measure)),
              7);
    platform::NMHDR notice;
    notice.hwndFrom = first->Handle();
    EXPECT_EQ(platform::SendMessage(parent, platform::WM_NOTIFY, 0, reinterpret_cast<platform::LPARAM>(&notice)), 7);
    EXPECT_EQ(first->heard, (std::vector<platform::UINT>{CN_MEASUREITEM, CN_NOTIFY}));
    EXPECT_EQ(second->heard, (std::vector<platform::UINT>{CN_DRAWITEM}));

    // A menu's owner draw stays with the form.
    draw.CtlType = platform::ODT_MENU;
    // hwndItem still names `second`, so the changed CtlType alone has to keep the message from
    // being reflected; its list stays at one entry.
    platform::SendMessage(parent, platform::WM_DRAWITEM, 0, reinterpret_cast<platform::LPARAM>(&draw));
    EXPECT_EQ(second->heard.size(), 1u);
}

}  // namespace
