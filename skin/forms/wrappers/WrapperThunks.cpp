/*
 * Routes window messages to wrapper objects through one shared procedure and a table keyed by
 * window handle. An entry with a wrapper delivers to it; one without passes messages to the saved
 * procedure, and a window not in the table gets the default handling.
 */
#include "skin/forms/wrappers/detail/WrapperThunks.h"

#include "skin/forms/wrappers/MainWnd.h"

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowTree.h"

#include <unordered_map>

namespace {

struct ThunkTarget {
    TxMainWnd* Wrapper = nullptr;
    platform::WNDPROC Saved = nullptr;
};

std::unordered_map<platform::HWND, ThunkTarget>& Targets() {
    // Created on first use, so it does not depend on the initialisation order of other files.
    static std::unordered_map<platform::HWND, ThunkTarget> targets;
    return targets;
}

platform::LRESULT WrapperProcedure(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                   platform::LPARAM lParam) {
    auto found = Targets().find(window);
    if (found == Targets().end()) return platform::DefWindowProc(window, msg, wParam, lParam);
    if (TxMainWnd* wrapper = found->second.Wrapper) {
        TMessage message{msg, wParam, lParam, 0};
        wrapper->Deliver(message);
        return message.Result;
    }
    // Copied out first, because erasing the entry invalidates the iterator. WM_NCDESTROY is the
    // last message a window gets, so its entry goes here.
    const platform::WNDPROC saved = found->second.Saved;
    if (msg == platform::WM_NCDESTROY) Targets().erase(found);
    return saved ? platform::CallWindowProc(saved, window, msg, wParam, lParam)
                 : platform::DefWindowProc(window, msg, wParam, lParam);
}

}  // namespace

platform::WNDPROC InstallThunk(platform::HWND window, TxMainWnd* wrapper) {
    // The entry exists before the caller can install the returned procedure; the saved one follows
    // through SetThunkTarget.
    Targets()[window] = ThunkTarget{wrapper, nullptr};
    return &WrapperProcedure;
}

void SetThunkTarget(platform::HWND window, TxMainWnd* wrapper, platform::WNDPROC saved) {
    Targets()[window] = ThunkTarget{wrapper, saved};
}

void RemoveThunk(platform::HWND window) { Targets().erase(window); }

// A living window may still call the shared procedure, so its entry stays and only loses the
// wrapper; messages then flow to the saved procedure.
void ReleaseThunk(platform::HWND window) {
    auto found = Targets().find(window);
    if (found == Targets().end()) return;
    // A window already gone needs no pass-through.
    if (platform::IsWindow(window)) found->second.Wrapper = nullptr;
    else Targets().erase(found);
}
