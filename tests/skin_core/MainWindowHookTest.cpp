/*
 * Sends hand-made messages to the main window hook and checks its answer together with what it did
 * to the form, the manager and the menu services. A true answer means the hook has dealt with the
 * message; false leaves it to the window's own handling. Minimizing and restoring run either
 * plainly or through the form's StartMinimizing and StartRestoring, depending on the manager's
 * animation switch, and ShowState keeps the last of these commands the hook took up. The closing
 * fade needs a stopped message loop, so those cases run in child processes that report through
 * their exit codes.
 */
#include "SkinnedTestWindows.h"

#include "skin/internal/InternalSkin.h"

#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/startup/MainWindowHook.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/TempFolder.h"
#include "tests/support/InternalSkinSetUp.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/Placement.h"
#include "platform/window/TaskbarPreviews.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A main form whose skinning notes what the hook asks of it.
class TMinimizingForm : public TSkinnedTestForm {
public:
    using TSkinnedTestForm::TSkinnedTestForm;
    int borderFreed = 0, minimizing = 0, restoring = 0, previews = 0;
    TPoint thumbnail;
    void SetIconicThumbnail(int width, int height) override { thumbnail = TPoint{width, height}; }
    void SetLivePreviewBitmap() override { ++previews; }
    // The answer StartRestoring gives: true tells the hook that the form takes over the restore,
    // false leaves the restoring to the hook.
    bool restoreStarts = false;
    void FreeBorderWindow() override { ++borderFreed; }
    void StartMinimizing() override { ++minimizing; }
    // Called as the closing fade takes the form's picture.
    std::function<void()> beforePicture;
    std::unique_ptr<TBitmap> MakeFormBitmap() override {
        if (beforePicture) beforePicture();
        return TSkinnedTestForm::MakeFormBitmap();
    }
    bool StartRestoring() override {
        ++restoring;
        return restoreStarts;
    }
};

// The application's main form under the internal skin.
class MainWindowMinimize : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        UseClassicInternalSkin(manager, folder);
        // The form created next is expected to become the main form, which works only if the
        // previous test's form is gone.
        ASSERT_EQ(Application->MainForm(), nullptr);
        Application->CreateForm(main);
        main->SetBounds(20, 20, 200, 120);
        main->Show();
    }
    void TearDown() override {
        // The form has to go before the manager and the folder, which are members and outlive
        // TearDown. If SetUp stopped early, main is still null and the delete does nothing.
        delete main;
        SetSkinMessageBoxFunction(nullptr);
    }
    // Calls the hook directly, not through the window procedure. When it answers false nothing
    // else handles the command, so the form stays as it was.
    bool Command(platform::WPARAM command) {
        TMessage message{platform::WM_SYSCOMMAND, command, 0, 0};
        return MainWindowHook(manager, message);
    }
    bool Iconic() const { return platform::IsIconic(main->Handle()); }

    TempFolder folder;
    TSkinManager manager{nullptr};
    TMinimizingForm* main = nullptr;
};

TEST_F(MainWindowMinimize, WithoutTheAnimationTheBorderWindowGoesAndTheFormIsMinimized) {
    manager.AnimEffects().Minimizing()->Active = false;
    EXPECT_TRUE(Command(platform::SC_MINIMIZE));
    EXPECT_EQ(manager.ShowState(), TxShowState::ssMinimize);
    EXPECT_EQ(main->borderFreed, 1);
    EXPECT_EQ(main->minimizing, 0);
    EXPECT_TRUE(Iconic());
    // Restored plainly: the animation is off.
    EXPECT_FALSE(Command(platform::SC_RESTORE));
    // The state is noted even though the hook declined the message, so ShowState alone does not
    // tell who carries out the restore.
    EXPECT_EQ(manager.ShowState(), TxShowState::ssRestore);
    EXPECT_EQ(main->restoring, 0);
}

TEST_F(MainWindowMinimize, TheAnimatedMinimizeAndRestoreRunThroughTheFormsSkinning) {
    manager.AnimEffects().Minimizing()->Active = true;
    EXPECT_TRUE(Command(platform::SC_MINIMIZE | 0x2));  // the system's low bits are ignored
    EXPECT_EQ(main->minimizing, 1);
    // StartMinimizing only counts in this form, so the flag must have been set outside it, and
    // nothing here ends the animation.
    EXPECT_TRUE(main->InAnimation);
    EXPECT_EQ(main->borderFreed, 0);
    EXPECT_TRUE(Iconic());
    // A restore the skinning does not start is done by the hook.
    EXPECT_TRUE(Command(platform::SC_RESTORE));
    EXPECT_EQ(main->restoring, 1);
    EXPECT_FALSE(Iconic());
    // One it starts is left to it.
    platform::ShowWindow(main->Handle(), platform::SW_MINIMIZE);
    // The form was minimized again directly, without the hook. Since this StartRestoring does
    // nothing but answer true, the form staying iconic proves that the hook did not restore it as
    // well.
    main->restoreStarts = true;
    EXPECT_TRUE(Command(platform::SC_RESTORE));
    EXPECT_EQ(main->restoring, 2);
    EXPECT_TRUE(Iconic());
}

TEST_F(MainWindowMinimize, AFormHiddenByTheCloseAnimationIsRestoredAtOnce) {
    // For a form marked this way the hook clears the mark and restores the window itself, without
    // asking StartRestoring.
    main->MarkedHidden = true;
    platform::ShowWindow(main->Handle(), platform::SW_MINIMIZE);
    EXPECT_TRUE(Command(platform::SC_RESTORE));
    EXPECT_FALSE(main->MarkedHidden);
    EXPECT_FALSE(Iconic());
    EXPECT_EQ(main->restoring, 0);
}

// The title bar's minimize and restore reach the hook through the main form.
TEST_F(MainWindowMinimize, TheMainFormsOwnMinimizeAndRestoreGoThroughTheHook) {
    manager.AnimEffects().Minimizing()->Active = false;
    // SendMessage goes through the form's window procedure, unlike Command, so this also covers
    // the way from the form to the hook.
    platform::SendMessage(main->Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    EXPECT_EQ(manager.ShowState(), TxShowState::ssMinimize);
    EXPECT_EQ(main->borderFreed, 1);
    EXPECT_TRUE(Iconic());
    platform::SendMessage(main->Handle(), platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
    EXPECT_EQ(manager.ShowState(), TxShowState::ssRestore);
    EXPECT_FALSE(Iconic()) << "the form's own restore, the hook leaving it";
    // Another form's commands are its own.
    TSkinnedTestForm other(Application);
    other.Show();
    platform::SendMessage(other.Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    // Still the state left by the main form's restore: the other form's minimize has changed
    // neither it nor the border count.
    EXPECT_EQ(manager.ShowState(), TxShowState::ssRestore);
    EXPECT_EQ(main->borderFreed, 1);
}

TEST_F(MainWindowMinimize, OtherCommandsAndNoSkinLeaveTheMessageAlone) {
    EXPECT_FALSE(Command(platform::SC_MAXIMIZE));
    EXPECT_EQ(manager.ShowState(), TxShowState::ssIgnore);
    // An inactive skin makes the hook decline even a minimize, which it would otherwise carry out.
    manager.SetActive(false);
    EXPECT_FALSE(Command(platform::SC_MINIMIZE));
    EXPECT_EQ(manager.ShowState(), TxShowState::ssIgnore);
    EXPECT_FALSE(Iconic());
}

TEST_F(MainWindowMinimize, TheTaskbarsPicturesComeFromTheFormOnlyWithTheSwitchOn) {
    auto send = [&](platform::UINT msg, platform::LPARAM lParam) {
        // Result starts at 7 so that both outcomes can be told apart: a handled message must
        // overwrite it with 0 and a declined one must leave it alone.
        TMessage message{msg, 0, lParam, 7};
        const bool handled = MainWindowHook(manager, message);
        EXPECT_EQ(message.Result, handled ? 0 : 7);
        return handled;
    };
    ASSERT_FALSE(TaskbarThumbnails);
    // The thumbnail size is packed with the width in the high word and the height in the low one:
    // (160 << 16) | 90 is 0x00A0005A, which is read back below as 160 by 90.
    EXPECT_FALSE(send(platform::WM_DWMSENDICONICTHUMBNAIL, (160 << 16) | 90));
    EXPECT_FALSE(send(platform::WM_DWMSENDICONICLIVEPREVIEWBITMAP, 0));
    EXPECT_EQ(main->previews, 0);
    TaskbarThumbnails = true;
    // The switch is global, so it is turned off again however the test ends.
    ScopeExit off([] { TaskbarThumbnails = false; });
    EXPECT_TRUE(send(platform::WM_DWMSENDICONICTHUMBNAIL, (160 << 16) | 90));
    EXPECT_EQ(main->thumbnail.X, 160);
    EXPECT_EQ(main->thumbnail.Y, 90);
    EXPECT_TRUE(send(platform::WM_DWMSENDICONICLIVEPREVIEWBITMAP, 0));
    EXPECT_EQ(main->previews, 1);
}

// At the end of the program the hook sees the main form hidden after the
// message loop stopped. The loop's end cannot be undone, so each case runs
// in a process of its own; its exit code tells whether the form faded out.
TEST_F(MainWindowMinimize, AtTheEndTheMainFormFadesOutOnlyWhenItAllowsAnimation) {
    // In this style the child starts the test program afresh and runs this test, SetUp included,
    // up to the statement under test, so it has its own form and manager.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both codes differ from 0, which the child uses when the hook claims the message.
    constexpr int kFaded = 1, kHiddenAtOnce = 2;
    manager.AnimEffects().FormHide()->Active = true;
    manager.AnimEffects().FormHide()->Time = 120;
    for (const bool allow : {true, false}) {
        auto programEnds = [&] {
            // Opened before the loop is ended and the hook called, so the whole fade runs under
            // the virtual clock.
            platform::testing::VirtualClockScope clock;
            main->AllowAnimation = allow;
            Application->Terminate();
            // Zeroed first so that hiding is the only change the message reports. The hook reads
            // the structure through lParam during the call, so a local variable lives long enough.
            platform::WINDOWPOS position{};
            position.hwnd = main->Handle();
            position.flags = platform::SWP_HIDEWINDOW;
            TMessage message{platform::WM_WINDOWPOSCHANGED, 0, reinterpret_cast<platform::LPARAM>(&position), 0};
            // The hook may run the fade but must still pass the message on. Leaving with 0 matches
            // neither expected code and so fails the case.
            if (MainWindowHook(manager, message)) std::_Exit(0);
            // The loop has stopped: the fade runs to its end before the hook returns.
            const bool faded = main->InAnimation && main->after == std::vector<TxAnimEvent>{TxAnimEvent::aeHiding};
            std::_Exit(faded ? kFaded : kHiddenAtOnce);
        };
        EXPECT_EXIT(programEnds(), ::testing::ExitedWithCode(allow ? kFaded : kHiddenAtOnce), "")
            << (allow ? "allowed" : "not allowed");
    }
}

// Before the closing fade takes its picture, the main form is marked hidden (a later restore
// brings it back), its border window has its region and the form is layered just under opaque.
TEST_F(MainWindowMinimize, AtTheEndTheMainFormIsReadiedBeforeItsPictureIsTaken) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // One bit for each condition, so the exit code shows which one was missing: 7 is all three,
    // while 5 would mean that only the region was not set.
    constexpr int kMarked = 1, kRegion = 2, kNearlyOpaque = 4;
    manager.AnimEffects().FormHide()->Active = true;
    manager.AnimEffects().FormHide()->Time = 120;
    auto programEnds = [&] {
        platform::testing::VirtualClockScope clock;
        // Stays 0 if the picture is never taken, so a fade that does not run fails as well.
        int seen = 0;
        main->beforePicture = [&] {
            const platform::HWND window = main->Handle();
            platform::BYTE alpha = 0;
            const bool layered =
                platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED;
            platform::GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr);
            // Evaluated just before the base class makes the picture. The border steps must be
            // exactly one region step, and 254 is one below fully opaque. The alpha counts only
            // with the layered style set.
            seen = (main->MarkedHidden ? kMarked : 0) |
                   (main->borderSteps == std::vector<std::string>{"region"} ? kRegion : 0) |
                   (layered && alpha == 254 ? kNearlyOpaque : 0);
        };
        Application->Terminate();
        platform::WINDOWPOS position{};
        position.hwnd = main->Handle();
        position.flags = platform::SWP_HIDEWINDOW;
        TMessage message{platform::WM_WINDOWPOSCHANGED, 0, reinterpret_cast<platform::LPARAM>(&position), 0};
        MainWindowHook(manager, message);
        std::_Exit(seen);
    };
    EXPECT_EXIT(programEnds(), ::testing::ExitedWithCode(kMarked | kRegion | kNearlyOpaque), "");
}

// The popup-menu border requests go to the skinned menus while popups are skinned.
std::vector<platform::LPARAM> itemBorders;
// Kept outside the test so that the service functions below can record into them without capturing
// anything.
std::vector<platform::HWND> windowBorders;

TEST(MainWindowHook, PopupMenuBordersArePaintedWhilePopupsAreSkinned) {
    platform::testing::UseHeadlessDisplay();
    TSkinManager manager(nullptr);
    const TSkFormServices saved = SkinFormServices();
    ScopeExit restore([saved] { SetSkinFormServices(saved); });
    // Starts from the saved services so that only the two border functions are replaced and the
    // others keep working.
    TSkFormServices services = saved;
    services.DrawItemMenuBorder = [](TSkinManager&, platform::LPARAM item) { itemBorders.push_back(item); };
    services.DrawWindowMenuBorder = [](TSkinManager&, platform::HWND window) { windowBorders.push_back(window); };
    SetSkinFormServices(services);
    const platform::HWND menu =
        platform::CreateWindowEx(0, platform::MAKEINTATOM(platform::MenuClassAtom), "", platform::WS_POPUP, 0, 0, 50,
                                 40, nullptr, nullptr, nullptr, nullptr);
    const platform::HWND other =
        platform::CreateWindowEx(0, platform::MAKEINTATOM(platform::DialogClassAtom), "", platform::WS_POPUP, 0, 0, 50,
                                 40, nullptr, nullptr, nullptr, nullptr);
    ScopeExit destroy([menu, other] {
        platform::DestroyWindow(menu);
        platform::DestroyWindow(other);
    });
    auto send = [&](platform::UINT msg, platform::LPARAM lParam) {
        TMessage message{msg, 0, lParam, 0};
        return MainWindowHook(manager, message);
    };
    // The first message hands its lParam to DrawItemMenuBorder as an item; the second carries a
    // window handle for DrawWindowMenuBorder.
    EXPECT_TRUE(send(0xBCB3, 0x1234));
    EXPECT_TRUE(send(0xBCB4, reinterpret_cast<platform::LPARAM>(menu)));
    // The request counts as handled for the dialog window too, although nothing is painted for it.
    EXPECT_TRUE(send(0xBCB4, reinterpret_cast<platform::LPARAM>(other)));
    EXPECT_EQ(itemBorders, std::vector<platform::LPARAM>{0x1234});
    EXPECT_EQ(windowBorders, std::vector<platform::HWND>{menu}) << "only a popup menu's window";
    manager.SetSkinnedPopups(false);
    EXPECT_FALSE(send(0xBCB3, 0x5678));
    EXPECT_FALSE(send(0xBCB4, reinterpret_cast<platform::LPARAM>(menu)));
    EXPECT_EQ(itemBorders.size(), 1u);
    EXPECT_EQ(windowBorders.size(), 1u);
}

}  // namespace
