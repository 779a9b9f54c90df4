/*
 * Keeps menus in a single table that maps handles to owned objects, and carries out the menu calls
 * on it. A call looks up its handle, finds the item by position or by identifier, then reads it or
 * edits it. A lookup by identifier goes down into submenus and moves the caller's handle to the
 * menu that really holds the item, so the later steps work on that one. Edits to items end in
 * Changed, which marks the layout as out of date and repaints an open popup. The menus refer to
 * their submenus by handle only, and the table owns the objects.
 */
#include "platform/menus/Menus.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/menus/detail/MenuObject.h"
#include "platform/system/LastError.h"
#include "platform/text/MarkedLetter.h"
#include "platform/window/Painting.h"

namespace platform {
namespace {

constexpr std::uint32_t ERROR_INVALID_MENU_HANDLE = 1401;
constexpr std::uint32_t ERROR_MENU_ITEM_NOT_FOUND = 1456;

// Owns the menu objects. They sit behind unique_ptr, so a pointer from FindMenuObject stays good
// while other menus are added and ends only when Destroy takes that menu out.
struct MenuTable {
    std::map<HMENU, std::unique_ptr<Menu>> menus;
    std::uintptr_t next = 0x10000;
};

MenuTable& MenuObjectTable() {
    // Built on first use, so menus can be made during static initialization in other source files.
    static MenuTable table;
    return table;
}

HMENU NewMenu(bool popup) {
    MenuTable& table = MenuObjectTable();
    auto menu = std::make_unique<Menu>();
    menu->handle = reinterpret_cast<HMENU>(table.next);
    table.next += 4;  // handles are never reused
    menu->popup = popup;
    // Copied out first, because the menu pointer is moved into the table on the next line.
    HMENU handle = menu->handle;
    table.menus.emplace(handle, std::move(menu));
    return handle;
}

// The lookup for calls that report a bad handle. IsMenu, GetSubMenu and GetMenuItemID use
// FindMenuObject directly and leave the last error as it was.
Menu* Found(HMENU menu) {
    Menu* object = FindMenuObject(menu);
    if (!object) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return object;
}

// An open popup shows a change at once; the bar waits for DrawMenuBar.
void Changed(HMENU menu) {
    Menu* object = FindMenuObject(menu);
    if (!object) return;
    // Stays set until LayoutPopup or LayoutBar has computed the item rectangles again.
    object->dirty = true;
    if (object->popup && object->window) InvalidateRect(object->window, nullptr, TRUE);
}

// The item a call names, or null (with the error set).
MenuItem* Item(HMENU& menu, UINT item, UINT flags) {
    if (!Found(menu)) return nullptr;
    int position = FindMenuItem(menu, item, flags);
    if (position < 0) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return nullptr;
    }
    // Points into the item list, so it must not be used after an insert or erase in that menu.
    return &FindMenuObject(menu)->items[static_cast<std::size_t>(position)];
}

// An item from the MF_ flags of AppendMenu and its kin.
MenuItem ItemFromFlags(UINT flags, UINT_PTR newItem, const char* text) {
    MenuItem item;
    // One flag word carries both kinds of bits. Those that say what the item is go to type, those
    // that say how it stands at the moment go to state.
    item.type = flags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR | MF_RIGHTJUSTIFY | MF_BITMAP);
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    if (flags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(newItem);
        // A menu made by CreateMenu becomes a popup once it is attached, and from then on Changed
        // repaints its window when it has one.
        if (Menu* sub = FindMenuObject(item.submenu)) sub->popup = true;
        item.id = static_cast<UINT>(newItem);
    } else {
        item.id = static_cast<UINT>(newItem);
    }
    // The text argument has three meanings: the owner's data for MF_OWNERDRAW, a bitmap handle for
    // MF_BITMAP, otherwise a string that is copied. Owner draw is tested first, so it wins when
    // both bits are given.
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(text);
    else if (flags & MF_BITMAP)
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
    else if (text && !(flags & MF_SEPARATOR))
        item.text = text;
    return item;
}

// Copies only the fields named in fMask and leaves the rest of the item alone, which serves both a
// fresh item and a change to an existing one.
void Apply(MenuItem& item, const MENUITEMINFOA& info) {
    // The bitmap bit is not stored. The bitmap field itself records it, and GetMenuItemInfoA works
    // the bit out again for an item with a bitmap and no text.
    if (info.fMask & (MIIM_TYPE | MIIM_FTYPE)) item.type = info.fType & ~MFT_BITMAP;
    if (info.fMask & MIIM_TYPE) {
        // With MIIM_TYPE the meaning of dwTypeData depends on fType: a bitmap handle, a string,
        // or, for separators and owner-drawn items, nothing that is read here.
        if (info.fType & MFT_BITMAP)
            item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
        else if (!(info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)))
            item.text = info.dwTypeData ? info.dwTypeData : "";
    }
    if (info.fMask & MIIM_STRING) item.text = info.dwTypeData ? info.dwTypeData : "";
    if (info.fMask & MIIM_STATE) item.state = info.fState;
    if (info.fMask & MIIM_ID) item.id = info.wID;
    if (info.fMask & MIIM_SUBMENU) {
        item.submenu = info.hSubMenu;
        if (Menu* sub = FindMenuObject(item.submenu)) sub->popup = true;
    }
    if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
    if (info.fMask & MIIM_BITMAP) item.bitmap = info.hbmpItem;
}

// Destroys a menu and everything below it. Items elsewhere may keep the dead handle; as handles
// are not reused, it then finds nothing rather than some other menu.
void Destroy(HMENU menu) {
    MenuTable& table = MenuObjectTable();
    auto found = table.menus.find(menu);
    if (found == table.menus.end()) return;
    // The object leaves the table before its submenus are visited, so a menu met again further
    // down is no longer found and the recursion ends. The local pointer keeps the items alive for
    // the loop.
    std::unique_ptr<Menu> object = std::move(found->second);
    table.menus.erase(found);
    for (const MenuItem& item : object->items)
        if (item.submenu) Destroy(item.submenu);
}

// The place in this very menu for an insert or a range; unlike Item it does not accept a hit in a
// submenu.
int Position(HMENU menu, UINT position, UINT flags) {
    Menu* object = FindMenuObject(menu);
    if (!object) return -1;
    if (!(flags & MF_BYPOSITION)) {
        HMENU holder = menu;
        int found = FindMenuItem(holder, position, flags);
        // FindMenuItem moves holder when the item lies in a submenu. Such an index means nothing
        // in this menu, so the answer is -1.
        return holder == menu ? found : -1;
    }
    // Positions past the end are cut to the item count: 7 in a menu of 3 gives 3. A position of
    // (UINT)-1 turns into -1, which the insert calls take as "at the end".
    return std::min<int>(static_cast<int>(position), static_cast<int>(object->items.size()));
}

}  // namespace

Menu* FindMenuObject(HMENU menu) {
    auto& menus = MenuObjectTable().menus;
    auto found = menus.find(menu);
    return found == menus.end() ? nullptr : found->second.get();
}

// Searches by identifier in three steps: plain items of this menu, then its submenus depth first,
// then items of this menu that open a submenu. A plain command anywhere below therefore wins over
// a submenu item with the same number here.
int FindMenuItem(HMENU& menu, UINT item, UINT flags) {
    Menu* object = FindMenuObject(menu);
    if (!object) return -1;
    if (flags & MF_BYPOSITION) return item < object->items.size() ? static_cast<int>(item) : -1;
    for (std::size_t i = 0; i < object->items.size(); ++i)
        if (!object->items[i].submenu && object->items[i].id == item) return static_cast<int>(i);
    for (std::size_t i = 0; i < object->items.size(); ++i) {
        HMENU sub = object->items[i].submenu;
        if (!sub) continue;
        int found = FindMenuItem(sub, item, flags);
        if (found >= 0) {
            // The recursive call may have moved sub further down already, so this hands up the
            // innermost holder.
            menu = sub;
            return found;
        }
    }
    // A submenu item can be named by its identifier too.
    for (std::size_t i = 0; i < object->items.size(); ++i)
        if (object->items[i].submenu && object->items[i].id == item) return static_cast<int>(i);
    return -1;
}

// Without a tab, find gives npos and substr returns the whole text. "&Open\tCtrl+O" gives "&Open"
// here and "Ctrl+O" from ItemShortcutText.
std::string ItemLabel(const MenuItem& item) { return item.text.substr(0, item.text.find('\t')); }

std::string ItemShortcutText(const MenuItem& item) {
    std::size_t tab = item.text.find('\t');
    return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

// Looks at the label alone, so an '&' in the shortcut text marks nothing.
char32_t ItemMnemonic(const MenuItem& item) { return MarkedLetter(ItemLabel(item)); }

bool IsSeparator(const MenuItem& item) { return (item.type & MFT_SEPARATOR) != 0; }
bool IsDisabled(const MenuItem& item) { return (item.state & (MF_GRAYED | MF_DISABLED)) != 0; }

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
    if (!Found(menu)) return FALSE;
    Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenuObject(menu) != nullptr; }

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR newItem, const char* text) {
    Menu* object = Found(menu);
    if (!object) return FALSE;
    object->items.push_back(ItemFromFlags(flags, newItem, text));
    Changed(menu);
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, const char* text) {
    Menu* object = Found(menu);
    if (!object) return FALSE;
    int at = Position(menu, position, flags);
    // An identifier that is not directly in this menu, even one found in a submenu, puts the new
    // item at the end.
    if (at < 0) at = static_cast<int>(object->items.size());
    object->items.insert(object->items.begin() + at, ItemFromFlags(flags, newItem, text));
    Changed(menu);
    return TRUE;
}

// Replaces the whole item instead of merging: state bits missing from flags are lost. A submenu it
// held is detached but stays in the table.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, const char* text) {
    MenuItem* item = Item(menu, position, flags);
    if (!item) return FALSE;
    *item = ItemFromFlags(flags, newItem, text);
    Changed(menu);
    return TRUE;
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    Menu* object = Found(menu);
    if (!object || !info) return FALSE;
    int at = Position(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (at < 0) at = static_cast<int>(object->items.size());
    MenuItem made;
    Apply(made, *info);
    object->items.insert(object->items.begin() + at, made);
    Changed(menu);
    return TRUE;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info) {
    MenuItem* found = info ? Item(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
    if (!found) return FALSE;
    // Reports the bitmap bit that Apply strips before storing the type.
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = found->type | (found->bitmap && !found->text.size() ? MFT_BITMAP : 0);
    if (info->fMask & MIIM_STATE) info->fState = found->state;
    if (info->fMask & MIIM_ID) info->wID = found->id;
    if (info->fMask & MIIM_SUBMENU) info->hSubMenu = found->submenu;
    if (info->fMask & MIIM_DATA) info->dwItemData = found->data;
    if (info->fMask & MIIM_BITMAP) info->hbmpItem = found->bitmap;
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
        // cch is the buffer size going in and the text length coming out. For "Open" with cch 3,
        // "Op" and a terminator are written and cch becomes 2; without a buffer cch becomes 4, so
        // the caller needs one byte more.
        if (info->dwTypeData && info->cch > 0) {
            std::size_t count = std::min<std::size_t>(found->text.size(), info->cch - 1);
            std::memcpy(info->dwTypeData, found->text.data(), count);
            info->dwTypeData[count] = '\0';
            info->cch = static_cast<UINT>(count);
        } else {
            info->cch = static_cast<UINT>(found->text.size());
        }
    }
    return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    MenuItem* found = info ? Item(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
    if (!found) return FALSE;
    Apply(*found, *info);
    Changed(menu);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    if (!Item(menu, position, flags)) return FALSE;
    Menu* object = FindMenuObject(menu);
    // Item has already moved the handle to the holding menu, so this second search starts there
    // and gives an index that fits object.
    object->items.erase(object->items.begin() + FindMenuItem(menu, position, flags));
    Changed(menu);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    MenuItem* item = Item(menu, position, flags);
    if (!item) return FALSE;
    // Read before the removal, because erasing the item leaves the pointer to it stale.
    HMENU sub = item->submenu;
    RemoveMenu(menu, position, flags);
    if (sub) Destroy(sub);
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    Menu* object = Found(menu);
    return object ? static_cast<int>(object->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    Menu* object = FindMenuObject(menu);
    if (!object || position < 0 || position >= static_cast<int>(object->items.size())) return static_cast<UINT>(-1);
    const MenuItem& item = object->items[static_cast<std::size_t>(position)];
    return item.submenu ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* object = FindMenuObject(menu);
    if (!object || position < 0 || position >= static_cast<int>(object->items.size())) return nullptr;
    return object->items[static_cast<std::size_t>(position)].submenu;
}

int GetMenuStringA(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
    MenuItem* found = Item(menu, item, flags);
    if (!found) return 0;
    if (!buffer) return static_cast<int>(found->text.size());
    // Must come before the subtraction below: size - 1 for a size of 0 would become a huge count
    // once cast to size_t.
    if (size <= 0) return 0;
    std::size_t count = std::min<std::size_t>(found->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, found->text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* found = Item(menu, item, flags);
    if (!found) return static_cast<UINT>(-1);
    UINT state = found->state | (found->type & (MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR));
    if (found->submenu) {
        Menu* sub = FindMenuObject(found->submenu);
        // A submenu with 3 items adds 0x0300 and MF_POPUP, 0x0310 together. A submenu that has
        // been destroyed counts as empty.
        state |= MF_POPUP | (static_cast<UINT>(sub ? sub->items.size() : 0) << 8);
    }
    return state;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    MenuItem* found = Item(menu, item, enable);
    if (!found) return static_cast<UINT>(-1);
    UINT previous = found->state & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together. MF_ENABLED is zero, so passing it clears them.
    found->state = (found->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    Changed(menu);
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    MenuItem* found = Item(menu, item, check);
    if (!found) return static_cast<DWORD>(-1);
    DWORD previous = found->state & MF_CHECKED;
    found->state = (found->state & ~MF_CHECKED) | (check & MF_CHECKED);
    Changed(menu);
    return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    Menu* object = Found(menu);
    if (!object) return FALSE;
    int from = Position(menu, first, flags), to = Position(menu, last, flags), on = Position(menu, check, flags);
    // Position gives -1 for an unknown identifier and the item count for a position past the end;
    // both are turned down here, before any item is touched.
    if (from < 0 || to < 0 || on < from || on > to || to >= static_cast<int>(object->items.size())) return FALSE;
    for (int i = from; i <= to; ++i) {
        MenuItem& item = object->items[static_cast<std::size_t>(i)];
        if (i == on) {
            item.state |= MF_CHECKED;
            item.type |= MFT_RADIOCHECK;
        } else {
            // Only the check is taken away. MFT_RADIOCHECK may stay on the item, as it draws
            // nothing without MF_CHECKED.
            item.state &= ~MF_CHECKED;
        }
    }
    Changed(menu);
    return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    Menu* object = Found(menu);
    if (!object) return FALSE;
    // An item of (UINT)-1 leaves at as -1, which matches no index below, so the loop clears the
    // default everywhere.
    int at = item == static_cast<UINT>(-1) ? -1 : FindMenuItem(menu, item, byPosition ? MF_BYPOSITION : 0);
    // A hit in a submenu has moved the handle away from object; it is refused and the old default
    // stays.
    if (item != static_cast<UINT>(-1) && (at < 0 || FindMenuObject(menu) != object)) return FALSE;
    for (std::size_t i = 0; i < object->items.size(); ++i)
        if (static_cast<int>(i) == at)
            object->items[i].state |= MF_DEFAULT;
        else
            object->items[i].state &= ~MF_DEFAULT;
    Changed(menu);
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT) {
    Menu* object = Found(menu);
    if (!object) return static_cast<UINT>(-1);
    for (std::size_t i = 0; i < object->items.size(); ++i)
        if (object->items[i].state & MF_DEFAULT) return byPosition ? static_cast<UINT>(i) : object->items[i].id;
    return static_cast<UINT>(-1);
}

}  // namespace platform
