/*
 * Puts a handler in front of a header window's procedure and takes it out again. Hook records the
 * old procedure in a table keyed by window and installs Procedure, which finds the hook there and
 * runs its handler. Procedure does not pass messages on by itself: a handler that wants the
 * earlier behaviour calls CallPrevious. Unhook restores the old procedure, or leaves a
 * pass-through entry when it cannot.
 */
#include "skin/forms/wrappers/HeaderHook.h"

#include "ui/forms/Application.h"

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <unordered_map>

namespace {

// A hooked header's hook, or none once the hook let go while another procedure sat over it.
struct THeaderHookEntry {
    THeaderHook* Hook = nullptr;
    platform::WNDPROC Previous = nullptr;
};

std::unordered_map<platform::HWND, THeaderHookEntry>& HeaderHookEntries() {
    static std::unordered_map<platform::HWND, THeaderHookEntry> entries;
    return entries;
}

}  // namespace

THeaderHook::~THeaderHook() { Unhook(); }

void THeaderHook::Hook(platform::HWND header, THandler handler) {
    // One object serves one header at a time, so an earlier one is let go first.
    Unhook();
    if (!header || !platform::IsWindow(header)) return;
    header_ = header;
    handler_ = std::move(handler);
    previous_ = reinterpret_cast<platform::WNDPROC>(platform::GetWindowLongPtr(header, platform::GWLP_WNDPROC));
    // The entry must exist before the procedure is swapped, as Procedure looks it up from its
    // first message on.
    HeaderHookEntries()[header] = THeaderHookEntry{this, previous_};
    platform::SetWindowLongPtr(header, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&Procedure));
}

void THeaderHook::Unhook() {
    // Emptying header_ at once makes a second call harmless, including the one from the
    // destructor.
    const platform::HWND header = std::exchange(header_, nullptr);
    handler_ = nullptr;
    if (!header) return;
    auto found = HeaderHookEntries().find(header);
    if (found == HeaderHookEntries().end()) return;
    const auto current = reinterpret_cast<platform::WNDPROC>(platform::GetWindowLongPtr(header, platform::GWLP_WNDPROC));
    if (!platform::IsWindow(header) || current == &Procedure) {
        if (platform::IsWindow(header))
            platform::SetWindowLongPtr(header, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(previous_));
        HeaderHookEntries().erase(found);
    } else {
        // Someone else's procedure was installed on top and may still call Procedure. Writing the
        // old one back would cut that procedure out, so the entry stays and just forwards
        // messages.
        found->second.Hook = nullptr;
    }
}

// Uses header_, which Unhook empties, so a handler that wants both has to call this before it
// unhooks.
void THeaderHook::CallPrevious(TMessage& m) const {
    m.Result = previous_ ? platform::CallWindowProc(previous_, header_, m.Msg, m.WParam, m.LParam)
                         : platform::DefWindowProc(header_, m.Msg, m.WParam, m.LParam);
}

platform::LRESULT THeaderHook::Procedure(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                         platform::LPARAM lParam) {
    auto found = HeaderHookEntries().find(window);
    if (found == HeaderHookEntries().end()) return platform::DefWindowProc(window, msg, wParam, lParam);
    // Copied, because the handler may change the table and leave the iterator invalid.
    THeaderHookEntry entry = found->second;
    if (!entry.Hook) {
        if (msg == platform::WM_NCDESTROY) HeaderHookEntries().erase(found);
        return entry.Previous ? platform::CallWindowProc(entry.Previous, window, msg, wParam, lParam)
                              : platform::DefWindowProc(window, msg, wParam, lParam);
    }
    TMessage message{msg, wParam, lParam, 0};
    // A copy: the handler may unhook while it runs.
    const THandler handler = entry.Hook->handler_;
    // An exception must not escape through the system code that called this procedure, so it is
    // reported here; the result is then whatever the handler had set, or 0.
    try {
        if (handler) handler(message);
    } catch (...) {
        Application->HandleException(nullptr);
    }
    if (msg == platform::WM_NCDESTROY) {
        // The header is gone: nothing to give back.
        auto still = HeaderHookEntries().find(window);
        // Looked up again, since the handler may have unhooked meanwhile. Erasing the entry keeps
        // a later window with the same handle value from finding this one.
        if (still != HeaderHookEntries().end() && still->second.Hook) {
            still->second.Hook->header_ = nullptr;
            still->second.Hook->handler_ = nullptr;
        }
        HeaderHookEntries().erase(window);
    }
    return message.Result;
}
