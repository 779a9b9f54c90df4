/*
 * Runs a modal menu loop over a stack of open levels, from the bar or the top popup down to the
 * deepest submenu. The entry points at the end build a Tracker, and Track sends the opening
 * notices, opens the first level and calls Run. Run captures the mouse and hands input to Mouse,
 * Key or Mnemonic, which change the stack through Select, CloseTo and OpenPopup until done_ is
 * set. The identifier chosen is then posted to the owner or returned. Sent messages run the
 * owner's code in the middle of these steps, so menus are looked up again by handle and the owner
 * is tested again along the way.
 */
#include "platform/menus/MenuTracking.h"

#include <algorithm>
#include <optional>

#include "platform/menus/MenuBar.h"
#include "platform/menus/SystemMenu.h"
#include "platform/menus/detail/MenuLayout.h"
#include "platform/menus/detail/MenuWindow.h"
#include "platform/text/LetterCase.h"
#include "platform/text/LowerCase.h"
#include "platform/text/MarkedLetter.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

namespace platform {
namespace {

// One open menu in the stack. The first level is the bar or the top popup; a later one is the
// submenu of the item selected in the level before it, so a level's selection changes only after
// the levels above it are closed.
struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;  // the popup's window; the owner for the bar
    bool bar = false;
    int selected = -1;
};

class Tracker {
public:
    // `barMode` stays true for the whole loop, even while a popup of the bar has the keys;
    // Level::bar tells whether one given level is the bar.
    Tracker(HWND owner, UINT flags, bool barMode) : owner_(owner), flags_(flags), barMode_(barMode) {}

    // Runs the loop from the levels set up before; the chosen identifier
    // (ChosenFrom: the menu that holds it), or 0.
    UINT Run();
    void End() { done_ = true; }
    bool OpenTopPopup(HMENU menu, int x, int y);
    void StartBar(HMENU bar, int item, bool open, bool selectFirst);
    HMENU ChosenFrom() const { return chosenFrom_; }
    // The bar is skipped because its level holds the owner's window, which is no popup.
    const Level* FindLevel(HWND window) const {
        for (const Level& level : levels_)
            if (!level.bar && level.window == window) return &level;
        return nullptr;
    }
    HWND Owner() const { return owner_; }

private:
    bool Notify() const { return !(flags_ & TPM_NONOTIFY); }
    bool OpenPopup(HMENU menu, int parentIndex, POINT at, const RECT* beside);
    void OpenSelectedSubmenu(bool selectFirst);
    void CloseTo(std::size_t count);
    void Select(std::size_t level, int item);
    void SelectBar(int item, bool open, bool selectFirst);
    void Step(int direction);
    void Choose(std::size_t level, int item);
    // The deepest level under a screen point, and the item there (-1 none).
    int LevelAt(POINT point, int* item) const;
    void Mouse(const MSG& message);
    void Key(WPARAM key);
    // The item of the open popups that shows Alt+F4 and can be chosen; false when none.
    bool FindCloseItem(std::size_t* level, int* item) const;
    // Whether a key message ends the loop left queued, after an Alt press.
    bool EndsAltPress(const MSG& message) const;
    void Mnemonic(char32_t letter);
    // Null for -1, for a position past the end and for a menu that is gone, so callers can pass a
    // selection unchecked. The pointer leads into the menu's own vector and must not be kept
    // across a message that lets the owner change the items.
    const MenuItem* ItemOf(std::size_t level, int item) const {
        Menu* menu = FindMenuObject(levels_[level].menu);
        if (!menu || item < 0 || item >= static_cast<int>(menu->items.size())) return nullptr;
        return &menu->items[static_cast<std::size_t>(item)];
    }

    HWND owner_;
    UINT flags_;
    bool barMode_;
    bool done_ = false;
    // Alt went down in the loop and no other key since.
    bool altPressed_ = false;
    // Empty before the first level opens and again after CloseTo(0); Run's loop stops when it is
    // empty, so the handlers may take back() without a test.
    std::vector<Level> levels_;
    // 0 stands for no choice, so an item whose identifier is 0 ends the loop like a dismissal.
    UINT chosen_ = 0;
    HMENU chosenFrom_ = nullptr;
    // A press outside the bar that ended the loop while no popup showed: it
    // goes on to what lies under it once the loop lets the mouse go.
    std::optional<MSG> pressPassedOn_;
};

// The loop now running, or nullptr. It points to a Tracker on the stack of an entry point, so Run
// must put the former value back before it returns. The entry points refuse to start while it is
// set.
Tracker* active = nullptr;

// A left press on the owner's system menu icon that ended the loop, kept with its time so that a
// later press there can be matched against it.
struct IconPress {
    bool ended = false;
    DWORD time = 0;
};
IconPress lastIconPress;

// The left press outside the menu that ended the last loop.
struct EndingPress {
    bool ended = false;
    POINT point{};
    DWORD time = 0;
};
// Like lastIconPress, cleared when Run starts, so it describes the latest loop only and outlives
// the Tracker that wrote it.
EndingPress lastEndingPress;

// Disabled items pass here: keys can select them, but Choosable keeps them from being chosen.
bool Selectable(const MenuItem* item) { return item && !IsSeparator(*item); }
bool Choosable(const MenuItem* item) { return Selectable(item) && !IsDisabled(*item) && !item->submenu; }

bool IsKeyDown(const MSG& message) { return message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN; }
// Bit 29 of lParam is the context code, set while Alt is held down.
bool IsAltF4(const MSG& message) {
    return message.message == WM_SYSKEYDOWN && message.wParam == VK_F4 && (message.lParam & (1 << 29));
}

// The first range ends at the middle button's double click, so wheel messages are not taken as
// mouse input here and Run dispatches them.
bool IsMouse(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Maps a non-client mouse message to its client twin, as both groups run in the same order:
// WM_NCLBUTTONDOWN 0x00A1 - 0x00A0 + 0x0200 gives 0x0201, WM_LBUTTONDOWN. Mouse then needs one set
// of cases.
UINT ClientMouse(UINT message) {
    return message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK ? message - WM_NCMOUSEMOVE + WM_MOUSEMOVE
                                                                        : message;
}

}  // namespace

bool Tracker::OpenPopup(HMENU handle, int parentIndex, POINT at, const RECT* beside) {
    // Sent before the menu is looked up, because the owner may fill, change or destroy the menu in
    // answer. A menu still empty afterwards does not open.
    if (Notify())
        SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle),
                    MAKELPARAM(static_cast<WORD>(parentIndex), IsSystemMenu(handle) ? 1 : 0));
    Menu* menu = FindMenuObject(handle);
    if (!menu || menu->items.empty() || !IsWindow(owner_)) return false;
    SIZE items = LayoutPopup(*menu, owner_);
    // The layout measures the items alone; the frame is added on both sides.
    int width = items.cx + 2 * PopupFrameWidth, height = items.cy + 2 * PopupFrameWidth;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int x = at.x, y = at.y;
    if (beside) {
        // A submenu opens right of its item, or left when there is no room.
        if (x + width > screenWidth) x = beside->left - width + PopupFrameWidth;
    } else {
        // Alignment flags apply to a popup placed at a point. One under a bar item comes this way
        // too, but bar loops pass no flags, so its left top corner stays at the point.
        if (flags_ & TPM_RIGHTALIGN) x -= width;
        else if (flags_ & TPM_CENTERALIGN) x -= width / 2;
        if (flags_ & TPM_BOTTOMALIGN) y -= height;
        else if (flags_ & TPM_VCENTERALIGN) y -= height / 2;
        // Flips the popup to the left of the point, or pushes it against the right edge when the
        // left has no room either. On a screen 1920 wide, a popup 200 wide at x 1900 moves to
        // 1700.
        if (x + width > screenWidth) x = x - width >= 0 ? x - width : screenWidth - width;
    }
    // Pushes the popup up just enough: 300 high at y 1000 on a screen 1080 high lands at 780. One
    // taller than the screen starts at 0, so its top items stay in reach.
    if (y + height > screenHeight) y = std::max(0, screenHeight - height);
    x = std::max(0, x);
    y = std::max(0, y);
    HWND window = CreateMenuWindow(owner_, x, y, width, height);
    if (!window) return false;
    // Marks the menu as shown; GetMenuItemRect depends on it, and CloseTo clears it.
    menu->window = window;
    // The level is added before the window is shown, so a submenu can be found by MenuLoopOwnerOf
    // as soon as its window needs painting.
    levels_.push_back(Level{handle, window, false, -1});
    // Shown without activation, so the owner stays the active window while its menu is open.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return true;
}

bool Tracker::OpenTopPopup(HMENU menu, int x, int y) { return OpenPopup(menu, 0, POINT{x, y}, nullptr); }

// Does nothing when the deepest level's selected item has no submenu or is disabled. With
// `selectFirst`, used for the keyboard, the new popup starts with its first selectable item
// selected; the mouse opens it with none.
void Tracker::OpenSelectedSubmenu(bool selectFirst) {
    std::size_t parent = levels_.size() - 1;
    const Level& level = levels_[parent];
    const MenuItem* item = ItemOf(parent, level.selected);
    if (!item || !item->submenu || IsDisabled(*item)) return;
    // Copied out before OpenPopup, which sends a message that may change the items and adds to
    // levels_, after which `item` and `level` may dangle.
    HMENU submenu = item->submenu;
    RECT itemRect = item->rect;
    int index = level.selected;
    bool opened;
    if (level.bar) {
        RECT window;
        GetWindowRect(owner_, &window);
        // Bar item rectangles are relative to the window's corner, not to its client area, so the
        // window rectangle is the origin here.
        opened = OpenPopup(submenu, index, POINT{window.left + itemRect.left, window.top + itemRect.bottom}, nullptr);
    } else {
        RECT parentWindow;
        GetWindowRect(level.window, &parentWindow);
        POINT origin{0, 0};
        ClientToScreen(level.window, &origin);
        // Overlaps the parent by one frame width and lifts the popup by the same, so its first
        // item lines up with the item that opened it.
        opened = OpenPopup(submenu, index,
                           POINT{parentWindow.right - PopupFrameWidth, origin.y + itemRect.top - PopupFrameWidth},
                           &parentWindow);
    }
    if (opened && selectFirst) Step(1);
}

// Closes from the deepest level down until `count` remain: CloseTo(index + 1) keeps level `index`,
// CloseTo(0) closes everything. Each level leaves the stack before its window is destroyed and the
// owner is told, so code run by those steps no longer finds it.
void Tracker::CloseTo(std::size_t count) {
    while (levels_.size() > count) {
        Level level = levels_.back();
        levels_.pop_back();
        if (level.bar) {
            PaintMenuBarItem(owner_, level.selected, false);
            continue;
        }
        // Cleared only if the menu still names this window, so that a later showing of the same
        // menu is not forgotten.
        if (Menu* menu = FindMenuObject(level.menu); menu && menu->window == level.window) menu->window = nullptr;
        DestroyWindow(level.window);
        if (Notify() && IsWindow(owner_)) SendMessage(owner_, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level.menu), 0);
    }
}

void Tracker::Select(std::size_t index, int item) {
    Level& level = levels_[index];
    // Selecting the same item again sends no second WM_MENUSELECT and repaints nothing.
    if (level.selected == item) return;
    level.selected = item;
    if (level.bar)
        PaintMenuBarItem(owner_, item, true);
    else
        InvalidateRect(level.window, nullptr, TRUE);
    const MenuItem* chosen = ItemOf(index, item);
    if (Notify() && chosen) {
        UINT state = GetMenuState(level.menu, static_cast<UINT>(item), MF_BYPOSITION) & 0xFFFF;
        // WM_MENUSELECT carries the position of an item with a submenu, and the identifier of any
        // other.
        WORD id = static_cast<WORD>(chosen->submenu ? static_cast<UINT>(item) : chosen->id);
        SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(id, static_cast<WORD>(state | MF_HILITE)),
                    reinterpret_cast<LPARAM>(level.menu));
    }
}

void Tracker::SelectBar(int item, bool open, bool selectFirst) {
    // Popups of the former item go first, leaving the bar as the deepest level, which is the one
    // OpenSelectedSubmenu works on.
    CloseTo(1);
    Select(0, item);
    if (open) OpenSelectedSubmenu(selectFirst);
}

void Tracker::Step(int direction) {
    std::size_t index = levels_.size() - 1;
    Menu* menu = FindMenuObject(levels_[index].menu);
    if (!menu || menu->items.empty()) return;
    int count = static_cast<int>(menu->items.size());
    int at = levels_[index].selected;
    // With nothing selected, start just outside the list. In a menu of 5, down goes from -1 to (-1
    // + 1 + 5) % 5 = 0 and up from 5 to (5 - 1 + 5) % 5 = 4.
    if (at < 0) at = direction > 0 ? -1 : count;
    // At most one full round, so a menu of separators alone leaves the selection as it was.
    for (int tries = 0; tries < count; ++tries) {
        at = (at + direction + count) % count;
        if (Selectable(ItemOf(index, at))) {
            Select(index, at);
            return;
        }
    }
}

void Tracker::Choose(std::size_t level, int item) {
    const MenuItem* found = ItemOf(level, item);
    // A separator, a disabled item or one with a submenu leaves the loop running with its menu
    // open.
    if (!Choosable(found)) return;
    chosen_ = found->id;
    chosenFrom_ = levels_[level].menu;
    done_ = true;
}

int Tracker::LevelAt(POINT point, int* item) const {
    *item = -1;
    // Deepest first, since a submenu overlaps its parent and lies on top of it.
    for (int i = static_cast<int>(levels_.size()) - 1; i >= 0; --i) {
        const Level& level = levels_[static_cast<std::size_t>(i)];
        if (level.bar) {
            *item = MenuBarItemAt(owner_, point);
            // The bar counts as hit only on an item; a press on its empty part is a press outside
            // the menu.
            if (*item >= 0) return i;
            continue;
        }
        RECT window;
        GetWindowRect(level.window, &window);
        if (!PtInRect(&window, point)) continue;
        POINT client = point;
        ScreenToClient(level.window, &client);
        if (Menu* menu = FindMenuObject(level.menu))
            for (std::size_t k = 0; k < menu->items.size(); ++k)
                if (PtInRect(&menu->items[k].rect, client)) *item = static_cast<int>(k);
        // A popup is hit even where no item lies, as on its frame, with `item` left at -1; such a
        // press does not dismiss the menu.
        return i;
    }
    return -1;
}

void Tracker::Mouse(const MSG& message) {
    int item;
    int found = LevelAt(message.pt, &item);
    UINT kind = ClientMouse(message.message);
    if (found < 0) {
        // A press outside every part of the menu dismisses it.
        if (kind == WM_LBUTTONDOWN || kind == WM_LBUTTONDBLCLK || kind == WM_RBUTTONDOWN || kind == WM_MBUTTONDOWN) {
            done_ = true;
            const bool left = kind != WM_RBUTTONDOWN && kind != WM_MBUTTONDOWN;
            if (left) lastEndingPress = EndingPress{true, message.pt, message.time};
            if (left && DefaultHitTest(owner_, message.pt) == HTSYSMENU) lastIconPress = IconPress{true, message.time};
            // With a popup open, the press only dismisses the menu and is used up.
            if (levels_.size() == 1 && levels_[0].bar) pressPassedOn_ = message;
        }
        return;
    }
    auto index = static_cast<std::size_t>(found);
    const Level& level = levels_[index];
    switch (kind) {
        case WM_MOUSEMOVE:
            // Moving within the selected item must not close the submenu it has open.
            if (item < 0 || item == level.selected) return;
            if (level.bar) {
                // Moving along the bar switches popups only while one is open; otherwise a click
                // or key has to open the first.
                if (levels_.size() > 1) SelectBar(item, true, false);
                return;
            }
            CloseTo(index + 1);
            Select(index, item);
            OpenSelectedSubmenu(false);
            return;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (level.bar) {
                // A press on the bar item whose popup is open closes the menu.
                if (item == level.selected && levels_.size() > 1) done_ = true;
                else if (item >= 0) SelectBar(item, true, false);
                return;
            }
            if (item < 0 || item == level.selected) return;
            CloseTo(index + 1);
            Select(index, item);
            OpenSelectedSubmenu(false);
            return;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            // In a popup loop the right button chooses only with TPM_RIGHTBUTTON; over a bar
            // either button does.
            if (kind == WM_RBUTTONUP && !(flags_ & TPM_RIGHTBUTTON) && !barMode_) return;
            // Releasing the button after opening a bar item's popup changes nothing, because
            // Choose refuses items with a submenu. A bar item without one is chosen here.
            if (item >= 0) Choose(index, item);
            return;
        default: return;
    }
}

void Tracker::Key(WPARAM key) {
    std::size_t top = levels_.size() - 1;
    const Level& level = levels_[top];
    bool inBar = level.bar;
    // True when the deepest level was opened from another popup, so that Left goes back one level
    // instead of to the neighbouring bar item.
    bool submenuOfPopup = top >= 1 && !levels_[top - 1].bar;
    switch (key) {
        case VK_ESCAPE:
            // Escape goes back one level at a time: from a bar's popup to the bar, and only from
            // the bar or a lone top popup out of the loop.
            if (inBar || (!barMode_ && top == 0)) done_ = true;
            else CloseTo(top);
            return;
        case VK_F10: done_ = true; return;
        case VK_UP:
        case VK_DOWN:
            if (inBar) OpenSelectedSubmenu(true);
            else Step(key == VK_DOWN ? 1 : -1);
            return;
        case VK_RIGHT: {
            const MenuItem* item = ItemOf(top, level.selected);
            if (!inBar && item && item->submenu && !IsDisabled(*item)) {
                OpenSelectedSubmenu(true);
                return;
            }
            if (barMode_) {
                Menu* bar = FindMenuObject(levels_[0].menu);
                int count = bar ? static_cast<int>(bar->items.size()) : 0;
                // Wraps at the end, and opens the neighbour's popup only if one was open: with
                // just the bar active, the selection moves alone.
                if (count) SelectBar((levels_[0].selected + 1) % count, !inBar, true);
            }
            return;
        }
        case VK_LEFT:
            if (submenuOfPopup) {
                CloseTo(top);
                return;
            }
            if (barMode_) {
                Menu* bar = FindMenuObject(levels_[0].menu);
                int count = bar ? static_cast<int>(bar->items.size()) : 0;
                // Adding `count` first keeps the remainder from going negative: from item 0 of 5,
                // (0 + 5 - 1) % 5 = 4, the last one.
                if (count) SelectBar((levels_[0].selected + count - 1) % count, !inBar, true);
            }
            return;
        case VK_RETURN: {
            const MenuItem* item = ItemOf(top, level.selected);
            if (item && item->submenu) OpenSelectedSubmenu(true);
            else Choose(top, level.selected);
            return;
        }
        default:
            // Virtual key codes of letters and digits equal their ASCII codes, so the key serves
            // as the character.
            if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) Mnemonic(static_cast<char32_t>(key));
            return;
    }
}

// Searches from the deepest popup outward and leaves the bar out. The outputs are set only when an
// item is found.
bool Tracker::FindCloseItem(std::size_t* level, int* item) const {
    for (std::size_t at = levels_.size(); at-- > 0;) {
        const Menu* menu = levels_[at].bar ? nullptr : FindMenuObject(levels_[at].menu);
        if (!menu) continue;
        for (std::size_t i = 0; i < menu->items.size(); ++i)
            if (Choosable(&menu->items[i]) && LowerCase(ItemShortcutText(menu->items[i])) == "alt+f4") {
                *level = at;
                *item = static_cast<int>(i);
                return true;
            }
    }
    return false;
}

// True for any key going down except Alt itself and an Alt+F4 that an open popup can answer, and
// for Alt coming up.
bool Tracker::EndsAltPress(const MSG& message) const {
    std::size_t level;
    int item;
    if (IsKeyDown(message)) return message.wParam != VK_MENU && !(IsAltF4(message) && FindCloseItem(&level, &item));
    return (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) && message.wParam == VK_MENU;
}

void Tracker::Mnemonic(char32_t letter) {
    letter = LowerLetter(letter);
    std::size_t top = levels_.size() - 1;
    Menu* menu = FindMenuObject(levels_[top].menu);
    if (!menu) return;
    std::vector<int> matches;
    for (std::size_t i = 0; i < menu->items.size(); ++i)
        if (Selectable(&menu->items[i]) && ChoosesMarkedLetter(letter, ItemMnemonic(menu->items[i])))
            matches.push_back(static_cast<int>(i));
    // No item has the letter, so the owner decides through WM_MENUCHAR: the low word of its answer
    // is an item position, the high word what to do with it.
    if (matches.empty()) {
        if (!Notify()) return;
        LRESULT answer = SendMessage(owner_, WM_MENUCHAR,
                                     MAKEWPARAM(static_cast<WORD>(letter), static_cast<WORD>(levels_[top].bar ? 0 : MF_POPUP)),
                                     reinterpret_cast<LPARAM>(levels_[top].menu));
        int index = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(answer)));
        switch (HIWORD(static_cast<std::uintptr_t>(answer))) {
            case MNC_CLOSE: done_ = true; return;
            // Treated as a single match below, so the item is opened or chosen as if its letter
            // had been pressed.
            case MNC_EXECUTE: matches.push_back(index); break;
            case MNC_SELECT: Select(top, index); return;
            default: return;
        }
    }
    if (matches.size() > 1) {
        // Several items share the letter: each press selects the next.
        auto next = std::upper_bound(matches.begin(), matches.end(), levels_[top].selected);
        Select(top, next == matches.end() ? matches.front() : *next);
        return;
    }
    int item = matches.front();
    if (levels_[top].bar) {
        SelectBar(item, true, true);
        // A bar item without a submenu has nothing to open, so its letter chooses it at once.
        if (!ItemOf(0, item) || !ItemOf(0, item)->submenu) Choose(0, item);
        return;
    }
    Select(top, item);
    const MenuItem* found = ItemOf(top, item);
    if (found && found->submenu) OpenSelectedSubmenu(true);
    else Choose(top, item);
}

void Tracker::StartBar(HMENU bar, int item, bool open, bool selectFirst) {
    levels_.push_back(Level{bar, owner_, true, -1});
    SelectBar(item, open, selectFirst);
}

UINT Tracker::Run() {
    lastIconPress = IconPress{};
    lastEndingPress = EndingPress{};
    Tracker* outer = active;
    active = this;
    // Capture brings the owner's thread the mouse input while the menu is up; losing it to another
    // window ends the loop below.
    SetCapture(owner_);
    while (!done_ && !levels_.empty()) {
        if (!IsWindow(owner_) || GetCapture() != owner_) break;
        MSG message;
        // Alt ends the loop, but only at the next key, which stays queued for
        // the window as when Alt alone ended it: Alt+F4 reaches the menu first
        // and chooses the item that shows it (a system menu's Close).
        if (altPressed_ && PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE) && EndsAltPress(message)) {
            done_ = true;
            continue;
        }
        if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            HWND shown = levels_.back().bar ? owner_ : levels_.back().window;
            if (Notify()) SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(shown));
            // The owner's WM_ENTERIDLE handler may have ended the loop or left a message, so both
            // are tested again before the thread goes to sleep.
            if (!done_ && !PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) WaitMessage();
            continue;
        }
        if (message.message == WM_QUIT) {
            // Posted again so that the message loop outside this one also sees the quit.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (IsMouse(message.message)) {
            Mouse(message);
            continue;
        }
        switch (message.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN: {
                std::size_t level;
                int item;
                // A repeat, or Alt held from before the loop, is no press here.
                if (message.wParam == VK_MENU) altPressed_ = altPressed_ || !(message.lParam & (1 << 30));
                else if (IsAltF4(message) && FindCloseItem(&level, &item)) Choose(level, item);
                else Key(message.wParam);
                continue;
            }
            // Key releases are dropped here; the release of Alt that ends the loop is caught above
            // while still queued.
            case WM_KEYUP:
            case WM_SYSKEYUP: continue;
            case WM_CHAR:
            case WM_SYSCHAR:
                // Leaves out the space and control characters such as Enter and Escape, which are
                // not item letters.
                if (message.wParam > ' ') Mnemonic(static_cast<char32_t>(message.wParam));
                continue;
            case WM_CANCELMODE: done_ = true; continue;
            default: DispatchMessage(&message);
        }
    }
    CloseTo(0);
    // Released only if still held, so a capture that another window took during the loop stays
    // with it.
    if (GetCapture() == owner_) ReleaseCapture();
    // Restored before the press is passed on, as its handling may start a menu loop, which is
    // refused while `active` is set.
    active = outer;
    if (pressPassedOn_) RouteMouseAgain(*pressPassedOn_);
    return chosen_;
}

// Lets a popup's window find the menu and selection it shows. The outputs are written only when
// the result is not nullptr.
HWND MenuLoopOwnerOf(HWND menuWindow, HMENU* menu, int* selected) {
    if (!active) return nullptr;
    const Level* level = active->FindLevel(menuWindow);
    if (!level) return nullptr;
    *menu = level->menu;
    *selected = level->selected;
    return active->Owner();
}

BOOL MenuLoopEndedByLeftPress(POINT* screenPoint, DWORD* time) {
    if (!lastEndingPress.ended) return FALSE;
    if (screenPoint) *screenPoint = lastEndingPress.point;
    if (time) *time = lastEndingPress.time;
    return TRUE;
}

// `time` is written in either case and means something only when the result is true.
bool MenuLoopEndedOnSystemIcon(DWORD* time) {
    *time = lastIconPress.time;
    return lastIconPress.ended;
}

namespace {

// Posted rather than sent, so the owner handles the command after the loop has unwound. WM_COMMAND
// carries just the low 16 bits of the identifier.
void PostChoice(HWND owner, UINT chosen, HMENU from) {
    if (!chosen) return;
    if (IsSystemMenu(from))
        PostMessage(owner, WM_SYSCOMMAND, chosen, 0);
    else
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
}

// One loop with its notices around it: `open` shows the first level.
template <class Open>
UINT Track(Tracker& tracker, HWND owner, HMENU top, UINT flags, bool popup, Open open) {
    SendMessage(owner, WM_ENTERMENULOOP, popup ? TRUE : FALSE, 0);
    // Each message may destroy the owner, so the window is tested again before the next step. If
    // `open` is skipped or fails, there is no level and Run returns 0 without waiting for input.
    if (!(flags & TPM_NONOTIFY) && IsWindow(owner)) SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(top), 0);
    if (IsWindow(owner)) open();
    UINT chosen = tracker.Run();
    if (IsWindow(owner)) {
        // Flags of 0xFFFF with no menu tell the owner that the menu has closed, so it can clear a
        // status line.
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessage(owner, WM_EXITMENULOOP, popup ? TRUE : FALSE, 0);
    }
    return chosen;
}

}  // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (active || !IsMenu(menu) || !IsWindow(owner)) return FALSE;
    Tracker tracker(owner, flags, false);
    UINT chosen = Track(tracker, owner, menu, flags, true, [&] { tracker.OpenTopPopup(menu, x, y); });
    // 0 covers both a dismissed menu and a refused start, so a caller with this flag can't tell
    // them apart.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    PostChoice(owner, chosen, tracker.ChosenFrom());
    return TRUE;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS*) {
    return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

BOOL EndMenu() {
    if (!active) return FALSE;
    active->End();
    return TRUE;
}

void TrackMenuBarByKeyboard(HWND window, int item, bool open) {
    HMENU bar = GetMenu(window);
    if (active || !bar || GetMenuItemCount(bar) <= 0) return;
    Tracker tracker(window, 0, true);
    // An item of -1 becomes the first one. If `open` is set, the popup's first selectable item is
    // selected too.
    UINT chosen = Track(tracker, window, bar, 0, false, [&] { tracker.StartBar(bar, std::max(0, item), open, true); });
    PostChoice(window, chosen, tracker.ChosenFrom());
}

void TrackMenuBarByMouse(HWND window, POINT screenPoint) {
    HMENU bar = GetMenu(window);
    int item = MenuBarItemAt(window, screenPoint);
    // Tried before the test for a bar, and only when the point is on no item and no loop runs.
    if (!active && item < 0 && ClickMdiBarButton(window, screenPoint)) return;
    if (active || !bar || item < 0) return;
    Tracker tracker(window, 0, true);
    UINT chosen = Track(tracker, window, bar, 0, false, [&] { tracker.StartBar(bar, item, true, false); });
    PostChoice(window, chosen, tracker.ChosenFrom());
}

// Works only while the menu is shown. `window` is compared for a bar but not for a popup, whose
// own window the caller need not know.
BOOL GetMenuItemRect(HWND window, HMENU handle, UINT position, RECT* rect) {
    Menu* menu = FindMenuObject(handle);
    if (!menu || !rect || position >= menu->items.size()) return FALSE;
    HWND shown = menu->window;
    if (!shown || (window && !menu->popup && shown != window)) return FALSE;
    *rect = menu->items[position].rect;
    POINT origin{0, 0};
    if (menu->popup) {
        ClientToScreen(shown, &origin);
    } else {
        RECT outer;
        GetWindowRect(shown, &outer);
        origin = POINT{outer.left, outer.top};
    }
    // Moves the stored rectangle to screen coordinates. With a popup's client origin at (300,
    // 200), an item at (0, 20)-(120, 40) becomes (300, 220)-(420, 240).
    OffsetRect(rect, origin.x, origin.y);
    return TRUE;
}

}  // namespace platform
