/*
 * Turns key presses into scrolling, page changes and preview commands. The base control gets each
 * key first, then come the keys that work with or without Ctrl, and last the Ctrl letters. A
 * command runs only while its button is among the preview's enabled buttons.
 */
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/PreviewWorkspace.h"

#include "platform/window/Input.h"

namespace {

constexpr int KeyLineStep = 8;
constexpr int KeyPageStep = 300;
// The platform names no F3.
constexpr platform::WORD KeyF3 = 0x72;

}  // namespace

// Returns true when the key is used up. That includes a command whose button is off: Ctrl+P
// without pbPrint prints nothing, yet the key goes no further.
bool TrpPreview::DoKeyDown(platform::WORD& key, TShiftState shift) {
    if (TCustomControl::DoKeyDown(key, shift)) return true;
    const bool ctrl = shift.Contains(TShiftStateItem::ssCtrl);
    TrpPreviewWorkspace& area = *pageArea_;
    switch (key) {
        case platform::VK_UP: area.SetScrollY(area.ScrollY() - KeyLineStep); return true;
        case platform::VK_DOWN: area.SetScrollY(area.ScrollY() + KeyLineStep); return true;
        case platform::VK_LEFT: area.SetScrollX(area.ScrollX() - KeyLineStep); return true;
        case platform::VK_RIGHT: area.SetScrollX(area.ScrollX() + KeyLineStep); return true;
        // With Ctrl the page keys move by whole pages, without it by KeyPageStep within the
        // scrolled area.
        case platform::VK_PRIOR:
            if (ctrl) Prior();
            else area.SetScrollY(area.ScrollY() - KeyPageStep);
            return true;
        case platform::VK_NEXT:
            if (ctrl) Next();
            else area.SetScrollY(area.ScrollY() + KeyPageStep);
            return true;
        case platform::VK_HOME: First(); return true;
        case platform::VK_END: Last(); return true;
        case KeyF3:
            if (Buttons(TrpPreviewButton::pbFind)) FindNext();
            return true;
        default: break;
    }
    if (!ctrl) return false;
    // Letter keys arrive as their upper-case character codes, whatever the state of Shift.
    switch (key) {
        case 'P':
            if (Buttons(TrpPreviewButton::pbPrint)) Print();
            return true;
        case 'S':
            if (Buttons(TrpPreviewButton::pbSave)) SavePrepared();
            return true;
        case 'F':
            if (Buttons(TrpPreviewButton::pbFind)) AskAndFind();
            return true;
        case 'O':
            if (Buttons(TrpPreviewButton::pbLoad)) OpenPrepared();
            return true;
        default: return false;
    }
}
