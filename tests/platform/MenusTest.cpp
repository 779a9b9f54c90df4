/*
 * Checks the menu calls against live menus: lookup by command or position, state changes,
 * ownership of submenus, item data, and the system menu a window gets from its style. The first
 * two tests build their own menus and need no window, while the system menu tests take windows
 * from the fixture. Most steps change the menu that later steps read, so their order within a test
 * matters.
 */
#include "platform/menus/Menus.h"
#include "platform/menus/SystemMenu.h"
#include "platform/window/MoveSizeLoop.h"
#include "tests/platform/WindowFixture.h"

#include <string>

using namespace windowtest;

namespace {

// The returned count leaves out the terminator, so it is used as the string's length. A lookup
// that yields 0 gives an empty string, and text beyond 63 bytes is cut to fit the buffer.
std::string Text(HMENU menu, UINT item, UINT flags) {
    char buffer[64];
    int count = GetMenuStringA(menu, item, buffer, sizeof buffer, flags);
    return std::string(buffer, static_cast<std::size_t>(count));
}

}  // namespace

// Builds a three-level tree, bar to file to recent, so that command 201 sits two levels below the
// handle being searched. Positions count within one menu only: in file, 0 is the command, 1 the
// separator and 2 the submenu.
TEST(Menus, ItemsAreFoundByCommandThroughSubmenusAndByPosition) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU recent = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 101, "&Открыть\tCtrl+O");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(recent, MF_STRING | MF_CHECKED, 201, "log001");
    AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Недавние");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&Файл");

    EXPECT_EQ(GetMenuItemCount(bar), 1);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(GetMenuItemID(file, 0), 101u);
    EXPECT_EQ(GetMenuItemID(file, 2), static_cast<UINT>(-1));  // a submenu
    EXPECT_EQ(Text(bar, 101, MF_BYCOMMAND), "&Открыть\tCtrl+O");
    EXPECT_EQ(Text(file, 2, MF_BYPOSITION), "Недавние");
    EXPECT_EQ(GetMenuState(bar, 201, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);
    // For a submenu the high byte carries its item count: recent holds one item, hence 1 << 8.
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_POPUP | (1u << 8));
    EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuStringA(bar, 999, nullptr, 0, MF_BYCOMMAND), 0);

    // Each call returns the state from before the change, so the second line proves that the first
    // took effect and leaves the item enabled again.
    EXPECT_EQ(EnableMenuItem(bar, 101, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(bar, 101, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(CheckMenuItem(bar, 201, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(bar, 999, MF_GRAYED), static_cast<UINT>(-1));

    // Deleting the submenu's item destroys the submenu; removing keeps it.
    EXPECT_TRUE(RemoveMenu(file, 2, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(recent));
    // Two items remain after the removal, so the submenu lands at position 2 again and the next
    // call can delete it there.
    AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Недавние");
    EXPECT_TRUE(DeleteMenu(file, 2, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(recent));
    // Destroying the bar also takes down file, which is still attached to it.
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_EQ(GetMenuItemCount(bar), -1);
}

TEST(Menus, ItemInfoDefaultAndRadioMarks) {
    HMENU menu = CreatePopupMenu();
    for (UINT id : {1u, 2u, 3u}) AppendMenuA(menu, MF_STRING, id, ("Пункт " + std::to_string(id)).c_str());
    MENUITEMINFOA set;
    set.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
    set.fType = MFT_OWNERDRAW;
    set.dwItemData = 0xBEEF;
    char text[] = "нарисован";
    set.dwTypeData = text;
    EXPECT_TRUE(SetMenuItemInfoA(menu, 2, FALSE, &set));
    MENUITEMINFOA get;
    char buffer[32];
    get.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING | MIIM_ID;
    get.dwTypeData = buffer;
    get.cch = sizeof buffer;
    // Written by command 2, read back by position 1: both must reach the same item. On input cch
    // gives the buffer's capacity.
    EXPECT_TRUE(GetMenuItemInfoA(menu, 1, TRUE, &get));
    EXPECT_EQ(get.fType, MFT_OWNERDRAW);
    EXPECT_EQ(get.dwItemData, 0xBEEFu);
    EXPECT_EQ(get.wID, 2u);
    EXPECT_STREQ(buffer, "нарисован");

    // The default is set by command, then read both ways: command 3 is the third item, so its
    // position is 2.
    EXPECT_TRUE(SetMenuDefaultItem(menu, 3, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 3u);
    EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 2u);
    // The range and the chosen item are positions here, so position 1 marks command 2. The checks
    // that follow look items up by command.
    EXPECT_TRUE(CheckMenuRadioItem(menu, 0, 2, 1, MF_BYPOSITION));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_NE(GetMenuState(menu, 2, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // Position 7 lies outside the range 0 to 2, so the call must fail.
    EXPECT_FALSE(CheckMenuRadioItem(menu, 0, 2, 7, MF_BYPOSITION));
    DestroyMenu(menu);
}

TEST_F(WindowTest, TheSystemMenuFollowsTheFrameStyle) {
    struct Case {
        DWORD style;
        // Expected items in menu order, with 0 standing for a separator.
        std::vector<UINT> commands;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, {SC_MOVE, 0, SC_CLOSE}},
    };
    for (const Case& c : cases) {
        HWND window = Make(c.style, 10, 10, 200, 150);
        HMENU menu = GetSystemMenu(window, FALSE);
        ASSERT_TRUE(menu);
        EXPECT_TRUE(IsSystemMenu(menu));
        EXPECT_EQ(GetSystemMenu(window, FALSE), menu);  // the window keeps its copy
        std::vector<UINT> commands;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            UINT id = GetMenuItemID(menu, i);
            commands.push_back(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR ? 0 : id);
        }
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(Text(menu, SC_CLOSE, MF_BYCOMMAND), "&Закрыть\tAlt+F4");
        // Passing TRUE drops the window's copy and returns null, so the handle held from before
        // must no longer be a menu.
        EXPECT_EQ(GetSystemMenu(window, TRUE), nullptr);
        EXPECT_FALSE(IsMenu(menu));
    }
    EXPECT_EQ(GetSystemMenu(Make(WS_POPUP | WS_CAPTION, 0, 0, 50, 50), FALSE), nullptr);
}

// A skin drawing its own title buttons takes WS_SYSMENU away; the window's
// menu (and so its title icon) must stay, while a window that never had
// the style still has none.
TEST_F(WindowTest, TheSystemMenuOutlivesTheLossOfItsStyle) {
    HWND window = Make(WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
    SetWindowLongPtr(window, GWL_STYLE, GetWindowLongPtr(window, GWL_STYLE) & ~WS_SYSMENU);
    HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_TRUE(menu);
    // Six commands and one separator, as for a frame with the style still set.
    EXPECT_EQ(GetMenuItemCount(menu), 7);  // the full menu of the frame it has
    EXPECT_EQ(GetSystemMenu(window, TRUE), nullptr);
    EXPECT_TRUE(GetSystemMenu(window, FALSE));  // made anew after a revert too

    HWND late = Make(WS_POPUP | WS_CAPTION, 0, 0, 50, 50);
    EXPECT_EQ(GetSystemMenu(late, FALSE), nullptr);
    // The style is switched on and off with no menu request in between, so having held it once
    // must be enough for the window to get a menu.
    SetWindowLongPtr(late, GWL_STYLE, GetWindowLongPtr(late, GWL_STYLE) | WS_SYSMENU);
    SetWindowLongPtr(late, GWL_STYLE, GetWindowLongPtr(late, GWL_STYLE) & ~WS_SYSMENU);
    EXPECT_TRUE(GetSystemMenu(late, FALSE));
}
