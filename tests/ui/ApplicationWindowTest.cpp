/*
 * Sends messages to the application's own window and to forms on a headless display, then checks
 * what the hooks, window states and icons answer. Application is one object shared by the tests,
 * so whatever a test hooks has to be taken off again: the fixture keeps the hook ids in `hooks`
 * and unhooks them in its destructor. The hooks note their calls in `seen`, which a test clears
 * between steps so that each expectation covers one step.
 */
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Focus.h"
#include "platform/window/Icons.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Numbers from WM_USER up are private to a window, so a standard system message does not carry
// this one. The tests use kProbe + 1 as a second message that no hook here handles.
constexpr platform::UINT kProbe = platform::WM_USER + 7;

class ApplicationWindow : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite touches Application or a form.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    ~ApplicationWindow() override {
        // The hooks capture the fixture, so one left behind would write into a destroyed `seen` at
        // the next message. Some ids were already unhooked by their test, such as `second` and
        // `victim`; unhooking them again must do no harm.
        for (int hook : hooks) Application->UnhookMainWindow(hook);
    }
    // A hook that writes `name` and the message into `seen` and handles `handles`.
    int Hook(const std::string& name, platform::UINT handles = 0) {
        // `name` and `handles` are captured by value because the hook is called long after this
        // function has returned.
        hooks.push_back(Application->HookMainWindow([this, name, handles](TMessage& m) {
            seen.push_back(name + ":" + std::to_string(m.Msg));
            // With the default of 0 neither kProbe nor kProbe + 1 matches, so the hook notes the
            // message and lets it go on.
            if (m.Msg != handles) return false;
            // The sender gets this back as the result of SendMessage, which shows that the hook's
            // answer reached it.
            m.Result = 42;
            return true;
        }));
        return hooks.back();
    }
    std::vector<int> hooks;
    std::vector<std::string> seen;
};

TEST_F(ApplicationWindow, HooksRunFromTheLastHookedAndAHandledMessageStops) {
    Hook("first");
    const int second = Hook("second", kProbe);
    const platform::HWND window = Application->Handle();
    ASSERT_TRUE(platform::IsWindow(window));
    EXPECT_FALSE(platform::IsWindowVisible(window));
    EXPECT_EQ(platform::SendMessage(window, kProbe, 0, 0), 42);
    EXPECT_EQ(seen, std::vector<std::string>{"second:" + std::to_string(kProbe)});
    seen.clear();
    // Neither hook handles kProbe + 1, so both run, the later one first.
    platform::SendMessage(window, kProbe + 1, 0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"second:" + std::to_string(kProbe + 1),
                                              "first:" + std::to_string(kProbe + 1)}));
    seen.clear();
    Application->UnhookMainWindow(second);
    EXPECT_EQ(platform::SendMessage(window, kProbe, 0, 0), 0) << "unhooked: the window's own handling";
    EXPECT_EQ(seen, std::vector<std::string>{"first:" + std::to_string(kProbe)});
}

TEST_F(ApplicationWindow, AHookMayUnhookItselfWhileItRuns) {
    Hook("outer");
    int self = 0;
    // `self` is captured by reference because the id exists only once HookMainWindow returns. The
    // hook goes on using its captures after unhooking itself, so the callable must stay alive
    // until it returns.
    self = Application->HookMainWindow([&](TMessage&) {
        Application->UnhookMainWindow(self);
        seen.push_back("gone");
        return false;
    });
    platform::SendMessage(Application->Handle(), kProbe, 0, 0);
    platform::SendMessage(Application->Handle(), kProbe, 0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"gone", "outer:" + std::to_string(kProbe),
                                              "outer:" + std::to_string(kProbe)}));
}

TEST_F(ApplicationWindow, AHookUnhookedByAnotherDuringAMessageDoesNotRun) {
    const int victim = Hook("victim");
    // Hooked after the victim and therefore run before it: the victim is unhooked while the same
    // message is still on its way to it.
    hooks.push_back(Application->HookMainWindow([&](TMessage&) {
        Application->UnhookMainWindow(victim);
        return false;
    }));
    platform::SendMessage(Application->Handle(), kProbe, 0, 0);
    EXPECT_TRUE(seen.empty()) << "a freed owner's hook must not be called";
}

TEST_F(ApplicationWindow, TheApplicationBecomingActiveReachesTheHooksOnce) {
    Hook("hook");
    TForm first(nullptr), second(nullptr);
    first.Show();
    second.Show();
    // Makes the application inactive first, so that activating a form below is a change for the
    // whole application.
    platform::SetActiveWindow(nullptr);
    platform::testing::PumpMessages();
    seen.clear();
    platform::SetActiveWindow(first.Handle());
    platform::testing::PumpMessages();
    const std::string activate = "hook:" + std::to_string(CM_ACTIVATE);
    // Activation brings other messages as well, so this one is counted instead of comparing the
    // whole list.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), activate), 1);
    seen.clear();
    platform::SetActiveWindow(second.Handle());
    platform::testing::PumpMessages();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), activate), 0) << "another form of an active application";
}

TEST_F(ApplicationWindow, MinimisingTheApplicationMinimisesItsShownFormsAndRestoreGivesEachItsState) {
    // `hidden` is never shown, which sets it apart from the other two when the application is
    // minimised.
    TForm maximised(nullptr), normal(nullptr), hidden(nullptr);
    maximised.SetWindowState(TWindowState::wsMaximized);
    maximised.Show();
    normal.Show();
    auto gone = std::make_unique<TForm>(nullptr);
    gone->Show();
    Application->Minimize();
    EXPECT_TRUE(Application->Minimized());
    for (TForm* form : {&maximised, &normal, gone.get()}) EXPECT_EQ(form->WindowState(), TWindowState::wsMinimized);
    EXPECT_EQ(hidden.WindowState(), TWindowState::wsNormal) << "a hidden form stays as it is";
    // A form freed while the application is minimised is not restored.
    gone.reset();
    Application->Restore();
    EXPECT_FALSE(Application->Minimized());
    EXPECT_EQ(maximised.WindowState(), TWindowState::wsMaximized);
    EXPECT_EQ(normal.WindowState(), TWindowState::wsNormal);
    Application->Restore();
    EXPECT_EQ(maximised.WindowState(), TWindowState::wsMaximized) << "a second restore changes nothing";
}

// The application window and every form without an icon of its own carry
// the program's icon; a form's own icon replaces it, and clearing it brings
// the program's back.
TEST_F(ApplicationWindow, FormsShowTheirOwnIconElseTheApplications) {
    auto message = [](platform::HWND window, platform::WPARAM which) {
        return reinterpret_cast<platform::HICON>(platform::SendMessage(window, platform::WM_GETICON, which, 0));
    };
    TIcon* program = Application->Icon();
    ASSERT_FALSE(program->Empty());
    EXPECT_EQ(program->Width(), platform::GetSystemMetrics(platform::SM_CXICON));
    // The application window is asked for its small icon and the forms below for the big one; both
    // answer with the same program icon handle.
    EXPECT_EQ(message(Application->Handle(), platform::ICON_SMALL2), program->Handle());

    TForm form(nullptr);
    EXPECT_EQ(message(form.Handle(), platform::ICON_BIG), program->Handle());
    form.Icon()->SetHandle(platform::CreateIconFromImage(platform::IconImage{1, 1, {0xFF00FF00}}));
    EXPECT_EQ(message(form.Handle(), platform::ICON_BIG), form.Icon()->Handle());
    EXPECT_NE(form.Icon()->Handle(), program->Handle());
    form.Icon()->SetHandle(nullptr);
    EXPECT_EQ(message(form.Handle(), platform::ICON_BIG), program->Handle());
}

}  // namespace
