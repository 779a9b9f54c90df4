// A wrapper let go during one of its own messages lives until the outermost
// of them returns, whichever way the message reached it.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/MainWnd.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/Panels.h"
#include "ui/core/ScopeGuards.h"

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowTree.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// These tests let a wrapper go at different moments and use a shared log to see exactly when its
// destructor runs. The probe messages are private ones that the test wrapper answers itself: the
// outer probe sends the inner one, and the inner one runs a callback that releases the wrapper
// while both calls are still on the stack. The free probe destroys it outright instead. The last
// test leaves the probes aside and checks how a global option marks the skin data of a wrapped
// window.
constexpr platform::UINT kOuterProbe = platform::WM_USER + 71;
constexpr platform::UINT kInnerProbe = platform::WM_USER + 72;
constexpr platform::UINT kFreeProbe = platform::WM_USER + 73;

class TReleasingWrapper : public TxMainWnd {
public:
    TReleasingWrapper(platform::HWND window, TSkinManager* manager, TSkCommonData* data, std::vector<std::string>& log)
        : TxMainWnd(window, "PANEL", manager, data), log_(log) {}
    // The log shows when the object really dies, which can be later than when its owner's pointer
    // becomes null.
    ~TReleasingWrapper() override { log_.push_back("freed"); }

    std::function<void()> Inner;
    // Sends the inner probe the way the window gets its messages.
    std::function<void()> SendInner;

    // After SendInner and Inner return, the outer and inner branches still read Caption and log_,
    // so the object has to outlive its release until both have finished.
    void WndProc(TMessage& message) override {
        if (message.Msg == kOuterProbe) {
            SendInner();
            log_.push_back("outer ends with " + Caption);
            return;
        }
        if (message.Msg == kFreeProbe) {
            // The callback destroys this object, so the branch returns at once and touches no
            // member afterwards.
            Inner();
            return;
        }
        if (message.Msg == kInnerProbe) {
            Inner();
            log_.push_back("inner ends with " + Caption);
            return;
        }
        TxMainWnd::WndProc(message);
    }

private:
    // The log belongs to the test and is declared before the wrapper, so it is still there when
    // the destructor writes to it.
    std::vector<std::string>& log_;
};

platform::LRESULT ReleaseProbeProc(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                   platform::LPARAM lParam) {
    return platform::DefWindowProc(window, msg, wParam, lParam);
}

class WrapperReleaseTest : public FormSkinTest {};

TEST_F(WrapperReleaseTest, AWrapperReleasedInItsOwnNestedMessageIsFreedWhenTheOutermostReturns) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 10, 100, 50);
    Settle();
    TSkCommonData panelData(panel, false);
    panelData.SetSkinManager(&manager);

    // A window class name can be registered only once per process, so a static keeps the result
    // should the test run again.
    static const bool registered = [] {
        platform::WNDCLASS windowClass;
        windowClass.lpfnWndProc = &ReleaseProbeProc;
        windowClass.lpszClassName = "VelzarReleaseProbe";
        return platform::RegisterClass(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    platform::HWND bare = platform::CreateWindowEx(0, "VelzarReleaseProbe", "", platform::WS_CHILD | platform::WS_VISIBLE,
                                                   0, 0, 40, 20, form.Handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    TSkCommonData bareData(nullptr, false);
    bareData.SetSkinManager(&manager);

    struct Case {
        const char* what;
        platform::HWND window;
        TSkCommonData* data;
        // The two ways in differ: Perform calls the control's window procedure directly, while
        // SendMessage goes through the window's own.
        std::function<platform::LRESULT(platform::UINT)> send;
    } cases[] = {
        {"a control's", panel->Handle(), &panelData, [panel](platform::UINT msg) { return panel->Perform(msg); }},
        {"a bare window's", bare, &bareData,
         [bare](platform::UINT msg) { return platform::SendMessage(bare, msg, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        auto wrapper = MakeWrapper<TReleasingWrapper>(false, c.window, &manager, c.data, log);
        wrapper->Caption = "live";
        wrapper->SendInner = [&c] { c.send(kInnerProbe); };
        // The owner's pointer is captured by reference, because ReleaseWrapper has to clear that
        // very pointer.
        wrapper->Inner = [&wrapper, &log] {
            // Detached first, so messages that come after the release no longer reach the wrapper.
            wrapper->DetachWndProc(false);
            ReleaseWrapper(wrapper);
            log.push_back("released");
        };
        c.send(kOuterProbe);
        EXPECT_EQ(wrapper, nullptr);
        // "freed" comes last, after both probes have read the caption. A wrapper freed at once
        // would put it before "released".
        EXPECT_EQ(log, (std::vector<std::string>{"released", "inner ends with live", "outer ends with live", "freed"}));
    }
    platform::DestroyWindow(bare);
}

// An owner that frees its wrapper outright during the wrapper's own message
// (the sanitizers see any touch of it after that).
TEST_F(WrapperReleaseTest, AWrapperFreedOutrightInItsOwnMessageIsNotTouchedAfterwards) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    Settle();
    TSkCommonData data(panel, false);
    data.SetSkinManager(&manager);
    std::vector<std::string> log;
    auto wrapper = MakeWrapper<TReleasingWrapper>(false, panel->Handle(), &manager, &data, log);
    wrapper->Inner = [&wrapper] {
        wrapper->DetachWndProc(false);
        // This skips ReleaseWrapper, so nothing puts off the destructor: it runs inside the
        // message still being handled.
        wrapper.reset();
    };
    panel->Perform(kFreeProbe);
    EXPECT_EQ(wrapper, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"freed"}));
    // The control's own procedure is back and answers.
    EXPECT_EQ(panel->Perform(platform::WM_GETTEXTLENGTH), 0);
}

TEST_F(WrapperReleaseTest, AWrapperReleasedOutsideItsMessagesIsFreedAtOnce) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    Settle();
    TSkCommonData data(panel, false);
    data.SetSkinManager(&manager);
    std::vector<std::string> log;
    auto wrapper = MakeWrapper<TReleasingWrapper>(false, panel->Handle(), &manager, &data, log);
    wrapper->DetachWndProc(false);
    // No message of the wrapper is being handled, so there is nothing to wait for and the
    // destructor runs inside this call.
    ReleaseWrapper(wrapper);
    EXPECT_EQ(log, (std::vector<std::string>{"freed"}));
}

}  // namespace

// The library's option to keep fonts marks every wrapped window's skin data,
// its own or the one it is given; off, the data keeps what it had.
TEST_F(WrapperReleaseTest, TheKeepFontsOptionMarksTheWrappedWindowsSkinData) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    static const bool registered = [] {
        platform::WNDCLASS windowClass;
        windowClass.lpfnWndProc = &ReleaseProbeProc;
        windowClass.lpszClassName = "VelzarFontProbe";
        return platform::RegisterClass(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    platform::HWND bare = platform::CreateWindowEx(0, "VelzarFontProbe", "", platform::WS_CHILD | platform::WS_VISIBLE,
                                                   0, 0, 40, 20, form.Handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    struct Case {
        bool option, given, dataHad, expected;
    };
    // The last case has the option off and data that was already marked: the mark must survive, so
    // the option may set it but not clear it.
    for (const Case c : {Case{false, false, false, false}, Case{true, false, false, true}, Case{false, true, false, false},
                         Case{true, true, false, true}, Case{false, true, true, true}}) {
        WrappedWindowsKeepFonts = c.option;
        // The option is global, so it is switched off at the end of each pass and does not leak
        // into other tests.
        ScopeExit off([] { WrappedWindowsKeepFonts = false; });
        TSkCommonData given(nullptr, false);
        given.SetSkinManager(&manager);
        given.SetCustomFont(c.dataHad);
        std::vector<std::string> log;
        // Given no data, the wrapper has to make its own, which is why SkinData can be read in
        // every case.
        auto wrapper = MakeWrapper<TReleasingWrapper>(false, bare, &manager, c.given ? &given : nullptr, log);
        EXPECT_EQ(wrapper->SkinData->CustomFont(), c.expected)
            << "option " << c.option << ", given data " << c.given << ", data had " << c.dataHad;
        wrapper.reset();
    }
    platform::DestroyWindow(bare);
}
