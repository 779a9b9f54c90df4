/*
 * Keeps a menu bar for top-level windows, lays it out in the frame, paints it and finds what lies
 * under the mouse. SetMenu stores the menu in a map by window; Layout then places the items and
 * marks the menu as belonging to that window. Painting lays out first, whereas the hit tests rely
 * on the rectangles of the last layout. With a maximized MDI document the bar also holds the
 * document's icon on the left and its three buttons on the right. Rectangles here are relative to
 * the window's outer corner, so screen points are converted first.
 */
#include "platform/menus/MenuBar.h"

#include <algorithm>
#include <map>

#include "platform/gdi/RectFills.h"
#include "platform/gdi/SystemColors.h"
#include "platform/menus/SystemMenu.h"
#include "platform/menus/detail/MenuLayout.h"
#include "platform/system/LastError.h"
#include "platform/window/FramePainting.h"
#include "platform/window/Icons.h"
#include "platform/window/MdiClient.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

struct Bar {
    HMENU menu = nullptr;
    // Index of the highlighted item, -1 for none.
    int selected = -1;
};

// Bars by window; entries of windows that have gone are dropped as found.
std::map<HWND, Bar>& Bars() {
    static std::map<HWND, Bar> bars;
    return bars;
}

// The pointer goes into the map: it outlives the adding of other bars but not the removal of this
// one, so look it up again after SetMenu.
Bar* FindBar(HWND window) {
    auto& bars = Bars();
    auto found = bars.find(window);
    if (found == bars.end()) return nullptr;
    if (!FindWindowQuietly(window)) {
        bars.erase(found);
        return nullptr;
    }
    return &found->second;
}

// A maximized document with a system menu has its icon at the bar's first
// place, a square of the bar's row height; none otherwise. A skin that
// draws the document's buttons itself takes WS_SYSMENU away after it was
// made: the menu stays the document's, and so does the place.
HWND DocumentWithIcon(HWND window) {
    HWND document = MaximizedMDIChildOf(window);
    Window* object = document ? FindWindowQuietly(document) : nullptr;
    return object && object->hadSystemMenu ? document : nullptr;
}

int DocumentIconWidth(HWND window) { return DocumentWithIcon(window) ? GetSystemMetrics(SM_CYMENU) : 0; }

// Lays the bar out for the window as it stands; its height, 0 without one.
int Layout(HWND window, int width) {
    Bar* bar = FindBar(window);
    Window* object = FindWindowQuietly(window);
    if (!bar || !object || (object->style & WS_CHILD)) return 0;
    Menu* menu = FindMenuObject(bar->menu);
    if (!menu) return 0;
    // The scroll bar styles are taken out so that scroll bars do not narrow the bar; the other
    // places that compute insets here must do the same to match.
    RECT insets = FrameInsets(object->style & ~(WS_VSCROLL | WS_HSCROLL), object->exStyle);
    // The item rectangles now hold for this window. A menu set on two windows belongs to the one
    // laid out last, which MenuBarItemAt checks.
    menu->window = window;
    return LayoutBar(*menu, window, insets.left, insets.top, width - insets.left - insets.right,
                     DocumentIconWidth(window));
}

// The document's icon place in window coordinates, after a layout.
RECT DocumentIconRect(HWND window) {
    Window* object = FindWindowQuietly(window);
    const int size = DocumentIconWidth(window);
    if (!object || size == 0) return {};
    const RECT insets = FrameInsets(object->style & ~(WS_VSCROLL | WS_HSCROLL), object->exStyle);
    return RECT{insets.left, insets.top, insets.left + size, insets.top + size};
}

void PaintDocumentIcon(HWND window, HDC hdc) {
    HWND document = DocumentWithIcon(window);
    if (!document) return;
    auto icon = reinterpret_cast<HICON>(SendMessage(document, WM_GETICON, ICON_SMALL2, 0));
    // A document that gives no icon still gets one, so its place is never blank.
    if (!icon) icon = LoadIcon(nullptr, IDI_APPLICATION);
    RECT place = DocumentIconRect(window);
    // Leaves a margin of one pixel: a place of 20 by 20 gives an icon of 18 by 18.
    InflateRect(&place, -1, -1);
    DrawIconEx(hdc, place.left, place.top, icon, RectWidth(place), RectHeight(place), 0, nullptr, DI_NORMAL);
}

// A maximized document's minimize, restore and close buttons at the bar's
// right end, in window coordinates; false while no document is maximized.
struct MdiBarButtons {
    HWND document = nullptr;
    RECT rects[3]{};  // minimize, restore, close
};
// Both tables follow the order of MdiBarButtons::rects; the three are indexed together.
constexpr LRESULT kMdiBarHits[3] = {HTMINBUTTON, HTMAXBUTTON, HTCLOSE};
constexpr WPARAM kMdiBarCommands[3] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};

bool MdiBarButtonsOf(HWND window, const Menu& menu, MdiBarButtons& out) {
    out.document = MaximizedMDIChildOf(window);
    if (!out.document || menu.items.empty()) return false;
    // The last item's row sets the buttons' height and position, so this needs a layout before it
    // and a menu with items.
    const RECT& line = menu.items.back().rect;
    Window* object = FindWindowQuietly(window);
    if (!object) return false;
    const RECT insets = FrameInsets(object->style & ~(WS_VSCROLL | WS_HSCROLL), object->exStyle);
    const int size = std::max(0, RectHeight(line) - 2);
    int right = RectWidth(object->rect) - insets.right - 1;
    // Goes from the right edge leftwards with a gap of 2 beside close only. In a window 800 wide
    // with a right inset of 4 and a row 20 high, close spans 777 to 795, restore 757 to 775 and
    // minimize 739 to 757.
    for (int i = 2; i >= 0; --i) {
        out.rects[i] = RECT{right - size, line.top + 1, right, line.top + 1 + size};
        right -= size + (i == 2 ? 2 : 0);
    }
    return true;
}

void RepaintFrame(HWND window) {
    // Nothing moves or changes size; SWP_FRAMECHANGED has the frame worked out afresh, which a bar
    // that appears or goes needs.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

BOOL SetMenu(HWND window, HMENU menu) {
    Window* object = FindWindowObject(window);
    if (!object) return FALSE;
    if (object->style & WS_CHILD) return FALSE;
    if (menu && !IsMenu(menu)) return FALSE;
    // The old menu lets go of the window only if it still names this one, since another window may
    // have laid it out since. The menu itself is not destroyed.
    if (Bar* old = FindBar(window))
        if (Menu* oldMenu = FindMenuObject(old->menu); oldMenu && oldMenu->window == window) oldMenu->window = nullptr;
    if (menu)
        Bars()[window] = Bar{menu, -1};
    else
        Bars().erase(window);
    // Comes after the map is changed, so that the new frame is measured with the new bar.
    RepaintFrame(window);
    return TRUE;
}

HMENU GetMenu(HWND window) {
    Bar* bar = FindBar(window);
    // A menu destroyed while set leaves its handle in the map; it counts as no menu.
    return bar && IsMenu(bar->menu) ? bar->menu : nullptr;
}

BOOL DrawMenuBar(HWND window) {
    if (!GetMenu(window)) return FALSE;
    RepaintFrame(window);
    return TRUE;
}

// Measuring is not free of effects: it also writes the item rectangles and the menu's window.
int MenuBarHeight(HWND window, int width) { return Layout(window, width); }

void PaintMenuBarInto(HWND window, HDC hdc) {
    Window* object = FindWindowQuietly(window);
    Bar* bar = FindBar(window);
    if (!object || !bar) return;
    Menu* menu = FindMenuObject(bar->menu);
    int width = RectWidth(object->rect);
    // Must come before the painting below, which uses the rectangles this sets for the items and,
    // through the last item, for the buttons.
    int height = Layout(window, width);
    if (!menu || height == 0) return;
    RECT insets = FrameInsets(object->style & ~(WS_VSCROLL | WS_HSCROLL), object->exStyle);
    RECT area{insets.left, insets.top, width - insets.right, insets.top + height};
    FillRect(hdc, &area, GetSysColorBrush(COLOR_MENU));
    for (int i = 0; i < static_cast<int>(menu->items.size()); ++i)
        PaintMenuItem(hdc, *menu, i, window, i == bar->selected, true);
    // Drawn after the background fill, which would cover it.
    PaintDocumentIcon(window, hdc);
    MdiBarButtons buttons;
    if (MdiBarButtonsOf(window, *menu, buttons))
        for (int i = 0; i < 3; ++i) PaintCaptionButton(hdc, buttons.rects[i], kMdiBarHits[i], true, false);
}

bool ClickMdiBarButton(HWND window, POINT screenPoint) {
    Bar* bar = FindBar(window);
    Menu* menu = bar ? FindMenuObject(bar->menu) : nullptr;
    MdiBarButtons buttons;
    RECT outer;
    if (!menu || !MdiBarButtonsOf(window, *menu, buttons) || !GetWindowRect(window, &outer)) return false;
    const POINT p{screenPoint.x - outer.left, screenPoint.y - outer.top};
    // The icon opens the document's system menu at its lower left corner, turned back into screen
    // coordinates. An empty rectangle, when there is no icon, contains no point.
    if (const RECT icon = DocumentIconRect(window); PtInRect(&icon, p)) {
        TrackSystemMenu(buttons.document, POINT{outer.left + icon.left, outer.top + icon.bottom});
        return true;
    }
    for (int i = 0; i < 3; ++i)
        if (PtInRect(&buttons.rects[i], p)) {
            // The command goes to the document, not to the window that has the bar.
            SendMessage(buttons.document, WM_SYSCOMMAND, kMdiBarCommands[i], 0);
            return true;
        }
    return false;
}

int MenuBarItemAt(HWND window, POINT screenPoint) {
    Bar* bar = FindBar(window);
    Menu* menu = bar ? FindMenuObject(bar->menu) : nullptr;
    RECT outer;
    // The rectangles may come from another window's layout of the same menu and would then give a
    // wrong item.
    if (!menu || menu->window != window || !GetWindowRect(window, &outer)) return -1;
    // For a window at 100, 50 the screen point 130, 90 becomes 30, 40.
    POINT p{screenPoint.x - outer.left, screenPoint.y - outer.top};
    for (std::size_t i = 0; i < menu->items.size(); ++i)
        if (PtInRect(&menu->items[i].rect, p)) return static_cast<int>(i);
    return -1;
}

void PaintMenuBarItem(HWND window, int item, bool selected) {
    Bar* bar = FindBar(window);
    Menu* menu = bar ? FindMenuObject(bar->menu) : nullptr;
    if (!menu) return;
    int old = bar->selected;
    // Deselecting an item clears the selection only if that item holds it: with 3 selected,
    // deselecting 2 leaves 3.
    bar->selected = selected ? item : (bar->selected == item ? -1 : bar->selected);
    // The bar lies outside the client area, so the DC has to cover the whole window. The selection
    // is already stored, and the next full painting shows it even if no DC is to be had.
    HDC hdc = GetWindowDC(window);
    if (!hdc) return;
    // Takes the highlight off the item that has just lost the selection, so callers need not
    // deselect it first.
    if (old >= 0 && old != bar->selected) PaintMenuItem(hdc, *menu, old, window, false, true);
    if (item >= 0) PaintMenuItem(hdc, *menu, item, window, selected, true);
    ReleaseDC(window, hdc);
}

}  // namespace platform
