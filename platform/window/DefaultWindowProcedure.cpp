/*
 * Answers the messages a window procedure passes on, from creation and painting to keys, icons and
 * focus. Input often travels in steps: a press on the frame or a menu key becomes a WM_SYSCOMMAND
 * sent through the window's own procedure, which may take it, and if it is passed on,
 * SystemCommand carries it out. Child windows hand cursor, wheel, context menu and activation
 * questions up to their parent. Text, font, icons and style live in the Window record, which may
 * no longer be found. The last key pressed is kept per thread to tell a lone Alt from a
 * combination.
 */
#include "platform/window/DefaultWindowProcedure.h"

#include <algorithm>
#include <cstring>

#include "platform/display/Display.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/MenuTracking.h"
#include "platform/menus/SystemMenu.h"
#include "platform/menus/detail/MenuObject.h"
#include "platform/text/MarkedLetter.h"
#include "platform/window/Cursors.h"
#include "platform/window/Focus.h"
#include "platform/window/FramePainting.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowPrinting.h"
#include "platform/window/WindowTree.h"
#include "platform/window/detail/PaintState.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

// Null text is stored as an empty string. The frame is redrawn just for a window with a full
// caption, and the display hears of the new title just for a window without a parent.
LRESULT SetText(HWND window, const char* text) {
    Window* object = FindWindowQuietly(window);
    if (!object) return FALSE;
    object->text = text ? text : "";
    // WS_CAPTION is more than one bit, and a plain border shares one of them, so the whole mask is
    // compared.
    if ((object->style & WS_CAPTION) == WS_CAPTION) InvalidateFrame(window);
    if (!object->parent) DisplayTitleChanged(window);
    return TRUE;
}

// The size counts the closing null: "Hello" read with size 4 gives "Hel" and answers 3. Size 0 is
// turned away first, since size - 1 would wrap round to a huge count.
LRESULT GetText(HWND window, WPARAM size, char* buffer) {
    Window* object = FindWindowQuietly(window);
    if (!object || !buffer || size == 0) return 0;
    size_t count = std::min(object->text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, object->text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

// The last key pressed and the window it went down in, so that Alt or F10
// let go in that window with no key between enters the menu bar. When the
// window manager takes Alt+F4, Alt goes down in the window that closes and
// comes up in the next one, which must not enter its menu.
thread_local WPARAM lastKeyDown = 0;
thread_local HWND lastKeyWindow = nullptr;

void NoteKeyDown(HWND window, WPARAM key) {
    lastKeyDown = key;
    lastKeyWindow = window;
}

// Alt and a letter: the bar's item marked with it, its popup opened (an
// item without one is chosen at once); Alt and Space: the system menu.
void KeyMenu(HWND window, char32_t letter) {
    // Space is tested before the bar is looked up, so the system menu opens for a window without a
    // menu too.
    if (letter == ' ') {
        TrackSystemMenu(window, SystemMenuPoint(window));
        return;
    }
    HMENU bar = GetMenu(window);
    Menu* menu = FindMenuObject(bar);
    if (!menu) return;
    // No letter means Alt or F10 was pressed and let go alone: the bar is entered with no popup
    // opened.
    if (letter == 0) {
        TrackMenuBarByKeyboard(window, 0, false);
        return;
    }
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (IsSeparator(item) || !ChoosesMarkedLetter(letter, ItemMnemonic(item))) continue;
        if (item.submenu)
            TrackMenuBarByKeyboard(window, static_cast<int>(i), true);
        else if (!IsDisabled(item))
            PostMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item.id), 0), 0);
        // The first item marked with the letter ends the search, even a disabled one that does
        // nothing.
        return;
    }
}

// The hit codes of the edges and the WMSZ_ codes run in the same order, so the distance from
// HTLEFT carries over: HTRIGHT, one past HTLEFT, gives SC_SIZE + WMSZ_RIGHT.
WPARAM SizeCommandFor(LRESULT hit) {
    return SC_SIZE + static_cast<WPARAM>(hit - HTLEFT) + WMSZ_LEFT;
}

LRESULT SystemCommand(HWND window, WPARAM command, LPARAM lParam) {
    Window* object = FindWindowQuietly(window);
    if (!object) return 0;
    POINT start{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The low four bits carry a detail such as the edge or the hit code and are masked off to find
    // the command: SC_MOVE | HTCAPTION is 0xF012 and comes out as SC_MOVE, 0xF010.
    switch (command & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE:
            // A zero lParam means the command came without a mouse position, and the loop gets no
            // start point. The full command is passed, as its low bits name the edge.
            RunMoveSizeLoop(window, command, lParam ? &start : nullptr);
            return 0;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(window, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); return 0;
        case SC_CLOSE:
            // Sent as a message and not destroyed here, so the window's procedure can ask the user
            // or refuse. Passed on, WM_CLOSE comes back to DefWindowProc, which destroys the
            // window.
            if (!(object->windowClass->style & CS_NOCLOSE)) SendMessage(window, WM_CLOSE, 0, 0);
            return 0;
        case SC_KEYMENU: KeyMenu(window, static_cast<char32_t>(lParam)); return 0;
        case SC_MOUSEMENU:
            // A window without the system-menu style has no icon to drop its menu from.
            if (static_cast<LRESULT>(command & 0x000F) == HTSYSMENU) {
                if (object->style & WS_SYSMENU) TrackSystemMenu(window, SystemMenuPoint(window));
            } else {
                TrackMenuBarByMouse(window, start);
            }
            return 0;
        default: return 0;  // SC_CONTEXTHELP and the rest do nothing here
    }
}

// The system's caption buttons, and the codes past them that a window
// answers for elements of its own title.
bool IsButtonHit(LRESULT hit) {
    return hit == HTMINBUTTON || hit == HTMAXBUTTON || hit >= HTCLOSE;
}

// Turns a press on the frame into a system command sent to the window itself, so that its
// procedure sees the command before SystemCommand does. Scroll bars are the exception and are
// tracked directly.
LRESULT NonClientPress(HWND window, LRESULT hit, LPARAM lParam) {
    Window* object = FindWindowQuietly(window);
    if (!object) return 0;
    switch (hit) {
        case HTCAPTION:
            SendMessage(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            return 0;
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOM:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
            // Without WS_THICKFRAME a press on an edge is swallowed and starts no sizing.
            if (object->style & WS_THICKFRAME) SendMessage(window, WM_SYSCOMMAND, SizeCommandFor(hit), lParam);
            return 0;
        case HTMENU:
        case HTSYSMENU:
            SendMessage(window, WM_SYSCOMMAND, SC_MOUSEMENU | static_cast<WPARAM>(hit), lParam);
            return 0;
        case HTVSCROLL:
        case HTHSCROLL:
            TrackScrollBar(window, hit == HTVSCROLL ? SB_VERT : SB_HORZ, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case HTCLOSE:
        case HTMINBUTTON:
        case HTMAXBUTTON:
        case HTHELP: {
            // Lives to the end of this block, so it spans both the tracking and the command sent
            // afterwards.
            PressedCaptionButton pressed(window, hit);
            // When tracking answers false the press is dropped and no command goes out.
            if (!TrackCaptionButton(window, hit)) return 0;
            WPARAM command = hit == HTCLOSE       ? SC_CLOSE
                             : hit == HTMINBUTTON ? SC_MINIMIZE
                             : hit == HTHELP      ? SC_CONTEXTHELP
                             : IsZoomed(window)   ? SC_RESTORE
                                                  : SC_MAXIMIZE;
            SendMessage(window, WM_SYSCOMMAND, command, lParam);
            return 0;
        }
        default: return 0;
    }
}

// The parent is asked first, and a nonzero answer settles it. A parent that passes the question on
// here for a client hit sets its own class cursor and answers FALSE; the child then sets its
// cursor over it, or keeps the parent's if its class has none.
LRESULT DefaultSetCursor(HWND window, WPARAM wParam, LPARAM lParam) {
    HWND parent = GetAncestor(window, GA_PARENT);
    if (parent && parent != GetDesktopWindow() && (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) &&
        SendMessage(parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // Hit codes can be negative, so the low word is widened with its sign: 0xFFFE becomes -2, not
    // 65534.
    LRESULT hit = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    switch (hit) {
        case HTLEFT:
        case HTRIGHT: SetCursor(LoadCursor(nullptr, IDC_SIZEWE)); return TRUE;
        case HTTOP:
        case HTBOTTOM: SetCursor(LoadCursor(nullptr, IDC_SIZENS)); return TRUE;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: SetCursor(LoadCursor(nullptr, IDC_SIZENWSE)); return TRUE;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: SetCursor(LoadCursor(nullptr, IDC_SIZENESW)); return TRUE;
        case HTCLIENT: {
            Window* object = FindWindowQuietly(window);
            if (object && object->windowClass->cursor) SetCursor(object->windowClass->cursor);
            return FALSE;
        }
        default: SetCursor(LoadCursor(nullptr, IDC_ARROW)); return FALSE;
    }
}

}  // namespace

// Runs on the thread that handles the message and may send further messages to the same window
// before it returns. A message without a case of its own answers 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
            // A name that is a resource number is not a pointer and must not be read as text.
            if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) SetText(window, create->lpszName);
            // Nonzero lets the creation go on; 0 would make it fail.
            return TRUE;
        }
        case WM_NCCALCSIZE:
            DefaultCalcSize(window, reinterpret_cast<RECT*>(lParam));
            return 0;
        case WM_NCHITTEST: return DefaultHitTest(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_NCPAINT: PaintDefaultFrame(window); return 0;
        case WM_NCACTIVATE:
            SetFrameActive(window, wParam != 0);
            InvalidateFrame(window);
            return TRUE;
        case WM_ERASEBKGND: return EraseWithClassBackground(window, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
        // The pair draws nothing, but it marks the update region as painted. Without it WM_PAINT
        // would keep coming back.
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINT: PrintWindowInto(window, reinterpret_cast<HDC>(wParam), static_cast<DWORD>(lParam)); return 0;
        case WM_PRINTCLIENT: return 0;
        case WM_SETREDRAW: {
            // Painting stops for the window and its children by taking the
            // visible bit away, without the messages of hiding.
            Window* object = FindWindowQuietly(window);
            if (!object) return 0;
            // Turning drawing back on restores the bit and repaints nothing, so the caller must
            // invalidate what changed meanwhile.
            if (wParam)
                object->style |= WS_VISIBLE;
            else
                object->style &= ~WS_VISIBLE;
            return 0;
        }
        case WM_SETTEXT: return SetText(window, reinterpret_cast<const char*>(lParam));
        case WM_GETTEXT: return GetText(window, wParam, reinterpret_cast<char*>(lParam));
        // The closing null is not counted, so a buffer for WM_GETTEXT needs one byte more.
        case WM_GETTEXTLENGTH: {
            Window* object = FindWindowQuietly(window);
            return object ? static_cast<LRESULT>(object->text.size()) : 0;
        }
        case WM_SETFONT: {
            Window* object = FindWindowQuietly(window);
            if (object) object->font = reinterpret_cast<void*>(wParam);
            // A nonzero lParam asks for a repaint at once; otherwise the new font shows at the
            // next painting.
            if (lParam) InvalidateRect(window, nullptr, TRUE);
            return 0;
        }
        case WM_GETFONT: {
            Window* object = FindWindowQuietly(window);
            return object ? reinterpret_cast<LRESULT>(object->font) : 0;
        }
        case WM_SETICON: {
            Window* object = FindWindowQuietly(window);
            // ICON_SMALL2 can be asked for but not set.
            if (!object || (wParam != ICON_BIG && wParam != ICON_SMALL)) return 0;
            HICON& slot = wParam == ICON_BIG ? object->bigIcon : object->smallIcon;
            HICON old = slot;
            slot = reinterpret_cast<HICON>(lParam);
            // The desktop shows a top-level window's icon too.
            if (!object->parent && old != slot) DisplayWindowChanged(window);
            return reinterpret_cast<LRESULT>(old);
        }
        case WM_GETICON: {
            Window* object = FindWindowQuietly(window);
            if (!object) return 0;
            HICON answer = wParam == ICON_BIG ? object->bigIcon : object->smallIcon;
            // ICON_SMALL2: the small icon, or the large one the system would shrink.
            if (wParam == ICON_SMALL2 && !answer) answer = object->bigIcon;
            return reinterpret_cast<LRESULT>(answer);
        }
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_QUERYENDSESSION: return TRUE;
        case WM_SYSCOMMAND: return SystemCommand(window, wParam, lParam);
        case WM_NCLBUTTONDOWN: return NonClientPress(window, static_cast<LRESULT>(wParam), lParam);
        case WM_NCLBUTTONDBLCLK:
            // Without a maximize box, a double click on the caption falls through the whole chain
            // and does nothing.
            if (wParam == static_cast<WPARAM>(HTCAPTION) && (GetWindowLongPtr(window, GWL_STYLE) & WS_MAXIMIZEBOX))
                SendMessage(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, lParam);
            else if (wParam == static_cast<WPARAM>(HTSYSMENU))
                SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
            // Where a double click means nothing of its own, its second press
            // is a press: a quick second click on the bar opens the menu.
            else if (wParam == static_cast<WPARAM>(HTMENU) || wParam == static_cast<WPARAM>(HTVSCROLL) ||
                     wParam == static_cast<WPARAM>(HTHSCROLL))
                return NonClientPress(window, static_cast<LRESULT>(wParam), lParam);
            // On a caption button, or an element only the window's own
            // procedure knows, the second press goes back through that
            // procedure, so a window drawing its own title loses no click.
            else if (IsButtonHit(static_cast<LRESULT>(wParam)))
                return SendMessage(window, WM_NCLBUTTONDOWN, wParam, lParam);
            return 0;
        case WM_SYSKEYDOWN:
            // Bit 30 is set when the key was already down. Repeats are left out, so an Alt still
            // held from another window, or from a finished Alt+letter, is not taken for a new
            // press here.
            if (!(lParam & (1 << 30))) NoteKeyDown(window, wParam);
            // The focus may be in a child, so the close goes to the root window.
            if (wParam == VK_F4 && (GetKeyState(VK_MENU) & 0x8000))
                SendMessage(GetAncestor(window, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_KEYDOWN:
            // Every key is noted, not just F10, so that a key pressed between breaks the lone
            // press that WM_KEYUP looks for.
            NoteKeyDown(window, wParam);
            // The menu key and Shift+F10 ask for the context menu at the focus.
            if (wParam == VK_APPS || (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000)))
                SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MakePointParam(-1, -1));
            return 0;
        case WM_RBUTTONUP: {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // WM_CONTEXTMENU carries screen coordinates, while this message has client ones.
            ClientToScreen(window, &at);
            SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MakePointParam(at.x, at.y));
            return 0;
        }
        case WM_SYSKEYUP:
        case WM_KEYUP:
            if ((wParam == VK_MENU || wParam == VK_F10) && lastKeyDown == wParam && lastKeyWindow == window) {
                // Forgotten at once, so one press enters the menu bar once.
                lastKeyDown = 0;
                // The zero lParam reaches KeyMenu as "no letter".
                SendMessage(GetAncestor(window, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, 0);
            }
            return 0;
        case WM_SYSCHAR:
            // The Alt released after Alt+letter then finds no matching key and does not enter the
            // bar as well.
            lastKeyDown = 0;
            SendMessage(GetAncestor(window, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
            return 0;
        // Climbs from child to parent until a procedure answers it, with wParam still naming the
        // window first clicked. At the top it opens the system menu for a point on the caption or
        // the system-menu icon.
        case WM_CONTEXTMENU: {
            HWND parent = GetAncestor(window, GA_PARENT);
            if ((GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) && parent && parent != GetDesktopWindow())
                return SendMessage(parent, message, wParam, lParam);
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Both -1 is the mark of a menu asked for by keyboard: there is no point to test.
            if (at.x == -1 && at.y == -1) return 0;
            LRESULT hit = DefaultHitTest(window, at);
            if (hit == HTCAPTION || hit == HTSYSMENU) TrackSystemMenu(window, at);
            return 0;
        }
        case WM_NCRBUTTONUP:
            if (wParam == static_cast<WPARAM>(HTCAPTION) || wParam == static_cast<WPARAM>(HTSYSMENU))
                SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), lParam);
            return 0;
        case WM_POPUPSYSTEMMENU:
            TrackSystemMenu(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_SETCURSOR: return DefaultSetCursor(window, wParam, lParam);
        case WM_MOUSEACTIVATE: {
            HWND parent = GetAncestor(window, GA_PARENT);
            if ((GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) && parent && parent != GetDesktopWindow()) {
                LRESULT answer = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam);
                // A parent's nonzero answer stands, so it can keep a click on its child from
                // activating.
                if (answer) return answer;
            }
            return MA_ACTIVATE;
        }
        case WM_ACTIVATE:
            // The high word is nonzero for a minimized window, which gets no focus.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(window);
            return 0;
        // Climbs through the parents until one scrolls; a top-level window drops it.
        case WM_MOUSEWHEEL: {
            HWND parent = GetAncestor(window, GA_PARENT);
            if ((GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) && parent && parent != GetDesktopWindow())
                return SendMessage(parent, message, wParam, lParam);
            return 0;
        }
        case WM_WINDOWPOSCHANGED: {
            auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (!position) return 0;
            // WM_MOVE and WM_SIZE come from here, so a procedure that handles this message without
            // passing it on does not get them from this step.
            if (!(position->flags & SWP_NOMOVE)) SendMove(window);
            // A changed frame can alter the client area while the outer size stays, so it counts
            // as a size.
            if (!(position->flags & SWP_NOSIZE) || (position->flags & SWP_FRAMECHANGED)) SendSize(window);
            return 0;
        }
        default: return 0;
    }
}

}  // namespace platform
