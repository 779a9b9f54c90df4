/*
 * Gives scroll tests a real window whose own procedure obeys and records scroll messages, so a
 * test can compare what a wrapper sent with where the window ended up. MakeTarget creates the
 * window, Wrap puts a wrapper on it, and ScrollTargetProc writes into two logs keyed by window
 * handle, which Scrolls and Count read back. The logs and ScrollTrackState are shared by the whole
 * process, so SetUp resets the latter and TearDown empties the former.
 */
#pragma once
// A bare window that scrolls by its own WM_HSCROLL and WM_VSCROLL (line 1,
// page as its page) and logs the messages it gets, wrapped by the skinned
// scrolling wrapper over the internal skin.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/scrollbars/ScrollTrackState.h"
#include "skin/forms/scrollbars/ScrollWnd.h"

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <map>
#include <ostream>
#include <utility>
#include <vector>

struct LoggedScroll {
    platform::UINT Message = 0;
    int Code = 0;
    // The signed high word of the message, not the resulting position: an SB_LINEDOWN logs 0 here
    // even though it moves the window from 0 to 1.
    int Pos = 0;
    friend bool operator==(const LoggedScroll&, const LoggedScroll&) = default;
    friend void PrintTo(const LoggedScroll& s, std::ostream* out) {
        *out << (s.Message == platform::WM_HSCROLL ? "WM_HSCROLL" : "WM_VSCROLL") << " code " << s.Code << " pos "
             << s.Pos;
    }
};

// Entries outlive their window, so a test can still count WM_DESTROY and WM_NCDESTROY afterwards.
inline std::map<platform::HWND, std::vector<platform::UINT>>& TargetMessages() {
    static std::map<platform::HWND, std::vector<platform::UINT>> log;
    return log;
}
inline std::map<platform::HWND, std::vector<LoggedScroll>>& TargetScrolls() {
    static std::map<platform::HWND, std::vector<LoggedScroll>> log;
    return log;
}

inline platform::LRESULT ScrollTargetProc(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
    // Logged before the message is sorted, so scroll messages are counted here as well as in
    // TargetScrolls.
    TargetMessages()[window].push_back(msg);
    if (msg == platform::WM_HSCROLL || msg == platform::WM_VSCROLL) {
        const int code = platform::LOWORD(wParam);
        const int bar = msg == platform::WM_HSCROLL ? platform::SB_HORZ : platform::SB_VERT;
        platform::SCROLLINFO info;
        info.fMask = platform::SIF_ALL;
        platform::GetScrollInfo(window, bar, &info);
        // The cast to SHORT keeps a negative thumb position negative: 0xFFFF becomes -1, not
        // 65535.
        const int thumb = static_cast<platform::SHORT>(platform::HIWORD(wParam));
        TargetScrolls()[window].push_back({msg, code, thumb});
        // Only the position is written back; the range and page just read serve the calculation
        // and stay as set.
        info.fMask = platform::SIF_POS;
        info.nPos = platform::ScrollPosAfter(info, static_cast<platform::WORD>(code), 1,
                                             static_cast<int>(info.nPage), thumb);
        platform::SetScrollInfo(window, bar, &info, platform::TRUE);
        return 0;
    }
    return platform::DefWindowProc(window, msg, wParam, lParam);
}

class ScrollWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        // A class name can be registered only once per process, so the static runs this for the
        // first test and later ones reuse the result.
        static const bool registered = [] {
            platform::WNDCLASS windowClass;
            windowClass.lpfnWndProc = &ScrollTargetProc;
            windowClass.lpszClassName = "VelzarScrollTarget";
            return platform::RegisterClass(&windowClass) != 0;
        }();
        ASSERT_TRUE(registered);
        ScrollTrackState() = TxScrollTrackState{};
    }
    void TearDown() override {
        // Wrappers go while the windows still standing exist, and the logs are emptied after the
        // windows because DestroyWindow itself sends messages that get recorded.
        wrappers.clear();
        for (platform::HWND window : windows)
            if (platform::IsWindow(window)) platform::DestroyWindow(window);
        TargetMessages().clear();
        TargetScrolls().clear();
        FormSkinTest::TearDown();
    }

    // A shown top-level window with both bars over 0..99, page 10.
    platform::HWND MakeTarget(int x, int y, int width, int height,
                              platform::DWORD style = platform::WS_HSCROLL | platform::WS_VSCROLL) {
        platform::HWND window = platform::CreateWindowEx(0, "VelzarScrollTarget", "", platform::WS_POPUP | style, x, y,
                                                         width, height, nullptr, nullptr, nullptr, nullptr);
        windows.push_back(window);
        for (int bar : {platform::SB_HORZ, platform::SB_VERT}) SetRange(window, bar, 0, 99, 10, 0);
        platform::ShowWindow(window, platform::SW_SHOW);
        Settle();
        return window;
    }
    // SIF_DISABLENOSCROLL keeps a bar with nothing to scroll in place but disabled. The highest
    // position is max - page + 1, so 0..99 with page 10 ends at 90.
    static void SetRange(platform::HWND window, int bar, int min, int max, platform::UINT page, int pos) {
        platform::SCROLLINFO info;
        info.fMask = platform::SIF_ALL | platform::SIF_DISABLENOSCROLL;
        info.nMin = min;
        info.nMax = max;
        info.nPage = page;
        info.nPos = pos;
        platform::SetScrollInfo(window, bar, &info, platform::TRUE);
    }
    // The fixture owns the wrapper. The vector holds pointers, so the reference survives further
    // Wrap calls and ends with wrappers.clear().
    TxScrollWnd& Wrap(platform::HWND window) {
        wrappers.push_back(MakeWrapper<TxScrollWnd>(true, window, "EDIT", &manager, nullptr));
        Settle();
        return *wrappers.back();
    }
    // Map references survive later insertions, so a test may keep this one and watch the log grow.
    static std::vector<LoggedScroll>& Scrolls(platform::HWND window) { return TargetScrolls()[window]; }
    static int Count(platform::HWND window, platform::UINT msg) {
        int n = 0;
        for (platform::UINT m : TargetMessages()[window]) n += m == msg ? 1 : 0;
        return n;
    }

    std::vector<platform::HWND> windows;
    std::vector<std::unique_ptr<TxScrollWnd>> wrappers;
};
