// The up-down's messages: the range and position read and set by UDM_, and
// UDN_DELTAPOS asking the parent window before each step.

#include "ui/controls/UpDown.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

namespace {

// Going through SHORT keeps the sign in 16 bits: -5 becomes 0xFFFB, and Short turns that back into
// -5.
platform::WORD Word(int value) { return static_cast<platform::WORD>(static_cast<platform::SHORT>(value)); }
int Short(platform::WORD value) { return static_cast<platform::SHORT>(value); }

}  // namespace

bool TCustomUpDown::UpDownMessage(TMessage& m) {
    switch (m.Msg) {
        case platform::UDM_SETRANGE:
            // The low word carries the maximum and the high word the minimum, each signed.
            SetMax(Short(platform::LOWORD(static_cast<std::uintptr_t>(m.LParam))));
            SetMin(Short(platform::HIWORD(static_cast<std::uintptr_t>(m.LParam))));
            return true;
        case platform::UDM_GETRANGE: m.Result = platform::MAKELONG(Word(Max()), Word(Min())); return true;
        case platform::UDM_SETRANGE32:
            // The values arrive with 32 bits, but the setters still clamp them to -32767..32767,
            // so the 16-bit replies lose nothing.
            SetMin(static_cast<int>(m.WParam));
            SetMax(static_cast<int>(m.LParam));
            return true;
        case platform::UDM_GETRANGE32:
            // Either pointer may be null when the sender wants only one end.
            if (auto* low = reinterpret_cast<int*>(m.WParam)) *low = Min();
            if (auto* high = reinterpret_cast<int*>(m.LParam)) *high = Max();
            return true;
        case platform::UDM_SETPOS:
        case platform::UDM_SETPOS32:
            // The reply is the position before the change, so it is read first.
            m.Result = Position();
            SetPosition(m.Msg == platform::UDM_SETPOS ? Short(platform::LOWORD(static_cast<std::uintptr_t>(m.LParam)))
                                                      : static_cast<int>(m.LParam));
            return true;
        case platform::UDM_GETPOS: m.Result = platform::MAKELONG(Word(Position()), 0); return true;
        case platform::UDM_GETPOS32:
            if (auto* failed = reinterpret_cast<platform::BOOL*>(m.LParam)) *failed = 0;
            m.Result = Position();
            return true;
        default: return false;
    }
}

// Without a window or a parent there is nobody to ask, and the step goes on. The delta is the real
// move after clamping or wrapping: from 100 across to 0 it is -100, and at a limit without Wrap it
// is 0.
bool TCustomUpDown::ParentRefuses(int delta) {
    if (!HandleAllocated()) return false;
    platform::HWND parent = platform::GetParent(Handle());
    if (!parent) return false;
    platform::NMUPDOWN notice;
    notice.hdr.hwndFrom = Handle();
    notice.hdr.idFrom = static_cast<platform::UINT_PTR>(platform::GetDlgCtrlID(Handle()));
    notice.hdr.code = platform::UDN_DELTAPOS;
    notice.iPos = Position();
    notice.iDelta = delta;
    // SendMessage returns only after the parent has answered, so the notice can live on the stack.
    return platform::SendMessage(parent, platform::WM_NOTIFY, notice.hdr.idFrom,
                                 reinterpret_cast<platform::LPARAM>(&notice)) != 0;
}
