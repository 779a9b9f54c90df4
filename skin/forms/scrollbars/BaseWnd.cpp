/*
 * Adds to the general scroll handling what a client area painted as a whole needs. Without a skin,
 * or once unhooked, messages go straight to the base class. Otherwise skin commands are dealt with
 * first, a few window messages are stopped or mark the background as out of date, and the rest
 * pass through the base class before the bars and frame catch up with the state it left.
 */
#include "skin/forms/scrollbars/BaseWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/forms/Messages.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"

namespace {

// The reflected key-down the window would act on a second time.
constexpr platform::UINT kReflectedKeyDown = 0x2000 + platform::WM_KEYDOWN;

}  // namespace

void TxBaseWnd::WndProc(TMessage& message) {
    if (Unhooked || !SkinData || !SkinData->HasSkin()) {
        TxScrollWnd::WndProc(message);
        return;
    }
    if (message.Msg == SkinCommandMsg) {
        const auto command = SkinCommandOf(message.WParam);
        if (command == ScRefresh && FromOwnManager(*this, message.LParam)) {
            TxScrollWnd::WndProc(message);
            if (platform::IsWindowVisible(WindowHandle)) platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
            return;
        }
        if (command == ScRebuildFrame) PaintWindowCache(*SkinData, WindowHandle, false);
        TxScrollWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_SIZE:
        // Marked before the base class runs, so painting done during that call already sees the
        // cache as stale.
        case platform::WM_EXITSIZEMOVE: SkinData->BgDirty = true; break;
        case platform::WM_SETCURSOR: CallPrev(message); return;
        case kReflectedKeyDown: return;
        default: break;
    }
    TxScrollWnd::WndProc(message);
    // The base call may have unhooked the wrapper, so the flag is read again before the follow-up.
    if (!Unhooked) AfterScrollMessage(message);
}

void TxBaseWnd::AfterScrollMessage(const TMessage& message) {
    switch (message.Msg) {
        case platform::WM_SIZE:
        case platform::WM_HSCROLL:
        case platform::WM_VSCROLL:
            if (!Scrolling) UpdateScrolls(true);
            break;
        case platform::WM_ENABLE:
        case CM_ENABLEDCHANGED:
            if (platform::IsWindowVisible(WindowHandle)) platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
            break;
        default: break;
    }
}
