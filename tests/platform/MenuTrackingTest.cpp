#include "tests/support/ColorPixels.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/MenuTracking.h"
#include "platform/menus/Menus.h"
#include "platform/menus/SystemMenu.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/system/Clock.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Input.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/UnmanagedWindows.h"
#include "platform/window/WindowRegions.h"
#include "tests/platform/WindowFixture.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

using namespace windowtest;

namespace {

// A shown, focused owner window; the menu loop's idle turns run the steps
// a test queued (input, checks) and end the loop when none is left.
class MenuLoop : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
        SetActiveWindow(owner);
        SetFocus(owner);
        platform::testing::PumpMessages();
        Log().clear();
        CurrentHandler() = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) -> LRESULT {
            if (window != owner) return 0;
            if (message == WM_ENTERIDLE) {
                if (steps.empty()) {
                    endedIdle = true;
                    EndMenu();
                } else {
                    auto step = steps.front();
                    steps.pop_front();
                    step();
                }
            }
            if (message == WM_MEASUREITEM) {
                auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                measure->itemWidth = 120;
                measure->itemHeight = 30;
                handled = true;
                return TRUE;
            }
            if (message == WM_DRAWITEM) {
                drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
                handled = true;
                return TRUE;
            }
            (void)wParam;
            return 0;
        };
    }
    void TearDown() override {
        for (HMENU menu : menus) DestroyMenu(menu);
        WindowTest::TearDown();
    }

    // "Открыть"(1), a line, "&Экспорт" with "&PNG"(3) and "&KML"(4), "Вы&ход"(2).
    HMENU FileMenu() {
        HMENU menu = CreatePopupMenu();
        HMENU sub = CreatePopupMenu();
        AppendMenuA(sub, MF_STRING, 3, "&PNG");
        AppendMenuA(sub, MF_STRING, 4, "&KML");
        AppendMenuA(menu, MF_STRING, 1, "&Открыть\tCtrl+O");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Экспорт");
        AppendMenuA(menu, MF_STRING, 2, "Вы&ход");
        menus.push_back(menu);
        return menu;
    }
    UINT Track(HMENU menu, UINT flags = TPM_RETURNCMD) {
        return static_cast<UINT>(TrackPopupMenu(menu, flags, 150, 150, 0, owner, nullptr));
    }
    static void Key(UINT key) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
    }
    static int OpenPopups() {
        int count = 0;
        EnumWindows(
            [](HWND window, LPARAM counter) -> BOOL {
                char name[16];
                GetClassName(window, name, sizeof name);
                if (std::string(name) == "#32768" && IsWindowVisible(window)) ++*reinterpret_cast<int*>(counter);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count;
    }
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    std::vector<Logged> OwnerMessages(UINT message) {
        std::vector<Logged> found;
        for (const Logged& entry : Log())
            if (entry.window == owner && entry.message == message) found.push_back(entry);
        return found;
    }

    HWND owner = nullptr;
    std::deque<std::function<void()>> steps;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<HMENU> menus;
    bool endedIdle = false;
};

}  // namespace

TEST_F(MenuLoop, ACascadeOpenedByArrowsAndChosenByEnterInTheMessageOrder) {
    HMENU menu = FileMenu();
    HMENU sub = GetSubMenu(menu, 2);
    // Down twice passes over the line to the submenu item, Right opens it.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}) Key(key);
    EXPECT_EQ(Track(menu), 4u);
    EXPECT_FALSE(endedIdle);
    EXPECT_EQ(OpenPopups(), 0);
    EXPECT_EQ(MessagesOf(owner, {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_EXITMENULOOP}),
              (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP,
                                 WM_UNINITMENUPOPUP, WM_EXITMENULOOP}));
    auto popups = OwnerMessages(WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(reinterpret_cast<HMENU>(popups[1].wParam), sub);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(popups[1].lParam)), 2);  // the item that opened it
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(popups[1].lParam)), 0);  // not a system menu
    EXPECT_EQ(OwnerMessages(WM_ENTERMENULOOP)[0].wParam, static_cast<WPARAM>(TRUE));
}

TEST_F(MenuLoop, EscapeClosesTheSubmenuFirstThenThePopup) {
    HMENU menu = FileMenu();
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE}) Key(key);
    int openAfterFirstEscape = -1;
    steps.push_back([&] {
        openAfterFirstEscape = OpenPopups();
        Key(VK_ESCAPE);
    });
    EXPECT_EQ(Track(menu), 0u);
    EXPECT_EQ(openAfterFirstEscape, 1);
    EXPECT_FALSE(endedIdle);
    EXPECT_EQ(OpenPopups(), 0);
}

TEST_F(MenuLoop, LettersChooseAndDisabledItemsCannotBeChosen) {
    struct Case {
        const char* typed;
        bool disableExit;
        UINT chosen;
    } cases[] = {{"х", false, 2}, {"Х", false, 2}, {"х", true, 0}, {"эk", false, 4}};
    for (const Case& c : cases) {
        HMENU menu = FileMenu();
        EnableMenuItem(menu, 2, c.disableExit ? MF_GRAYED : MF_ENABLED);
        platform::testing::TypeText(c.typed);
        steps.clear();
        endedIdle = false;
        EXPECT_EQ(Track(menu), c.chosen) << c.typed;
        EXPECT_EQ(endedIdle, c.chosen == 0) << c.typed;
    }
}

// Ё sits apart from А..Я in the code points, so a case rule that only
// shifts that range misses it.
TEST_F(MenuLoop, ALetterWithYoIsChosenByItInEitherCase) {
    for (const char* typed : {"Ё", "ё"}) {
        HMENU menu = CreatePopupMenu();
        menus.push_back(menu);
        AppendMenuA(menu, MF_STRING, 5, "&Ель");
        AppendMenuA(menu, MF_STRING, 6, "&Ёлка");
        platform::testing::TypeText(typed);
        steps.clear();
        endedIdle = false;
        EXPECT_EQ(Track(menu), 6u) << typed;
        EXPECT_FALSE(endedIdle) << typed;
    }
}

TEST_F(MenuLoop, TheBarsItemWithYoIsChosenByAltAndTheLetterInEitherCase) {
    HMENU bar = CreateMenu();
    menus.push_back(bar);
    AppendMenuA(bar, MF_STRING, 30, "&Ель");
    AppendMenuA(bar, MF_STRING, 31, "&Ёлка");
    ASSERT_TRUE(SetMenu(owner, bar));
    auto command = [&](std::function<void()> keys) {
        Log().clear();
        keys();
        platform::testing::PumpMessages();
        auto commands = OwnerMessages(WM_COMMAND);
        return commands.empty() ? 0u : static_cast<UINT>(commands.back().wParam);
    };
    for (char32_t letter : {U'Ё', U'ё'}) {
        // Alt held with the letter: the default window procedure's Alt+letter.
        EXPECT_EQ(command([&] { SendMessage(owner, WM_SYSCHAR, static_cast<WPARAM>(letter), 0); }), 31u)
            << static_cast<unsigned>(letter);
    }
    for (const char* typed : {"Ё", "ё"}) {
        // Alt tapped, then the letter typed in the bar.
        EXPECT_EQ(command([&] {
                      Key(VK_MENU);
                      platform::testing::TypeText(typed);
                  }),
                  31u)
            << typed;
    }
    SetMenu(owner, nullptr);
}

TEST_F(MenuLoop, TheMouseChoosesAnItemAndAPressOutsideDismisses) {
    HMENU menu = FileMenu();
    char name[16] = {};
    steps.push_back([&] {
        RECT item;
        ASSERT_TRUE(GetMenuItemRect(nullptr, menu, 3, &item));
        GetClassName(WindowFromPoint(Centre(item)), name, sizeof name);
        platform::testing::Click(Centre(item).x, Centre(item).y);
    });
    EXPECT_EQ(Track(menu), 2u);
    EXPECT_STREQ(name, "#32768");
    RECT gone;
    EXPECT_FALSE(GetMenuItemRect(nullptr, menu, 3, &gone));  // no longer shown

    // Hovering the submenu item opens it; a press far away ends everything.
    steps.push_back([&] {
        RECT item;
        GetMenuItemRect(nullptr, menu, 2, &item);
        platform::testing::MoveMouse(Centre(item).x, Centre(item).y);
    });
    int openWhileHovering = 0;
    steps.push_back([&] {
        openWhileHovering = OpenPopups();
        platform::testing::Click(5, 5);
    });
    EXPECT_EQ(Track(menu), 0u);
    EXPECT_EQ(openWhileHovering, 2);
    EXPECT_FALSE(endedIdle);
}

TEST_F(MenuLoop, APopupWithARegionAndConstantAlphaLeavesTheActiveWindowAndFocusAlone) {
    HWND edit = Make(WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner);
    SetFocus(edit);
    HMENU menu = FileMenu();
    HWND popup = nullptr;
    HWND activeWhileOpen = nullptr, focusWhileOpen = nullptr;
    HWND atCutCorner = nullptr, inside = nullptr;
    BYTE alpha = 0;
    bool popupUnmanaged = false, ownerUnmanaged = true, childUnmanaged = true;
    steps.push_back([&] {
        popup = FindWindowEx(nullptr, nullptr, MAKEINTATOM(MenuClassAtom), nullptr);
        ASSERT_NE(popup, nullptr);
        RECT shown;
        GetWindowRect(popup, &shown);
        // What a skin does to it: its top-left corner cut away, made see-through.
        HRGN shape = CreateRectRgn(0, 0, shown.right - shown.left, shown.bottom - shown.top);
        HRGN corner = CreateRectRgn(0, 0, 4, 4);
        CombineRgn(shape, shape, corner, RGN_DIFF);
        DeleteObject(corner);
        SetWindowRgn(popup, shape, TRUE);
        SetWindowLongPtr(popup, GWL_EXSTYLE, GetWindowLongPtr(popup, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredWindowAttributes(popup, 0, 200, LWA_ALPHA);
        atCutCorner = WindowFromPoint(POINT{shown.left + 1, shown.top + 1});
        inside = WindowFromPoint(POINT{shown.left + 10, shown.top + 10});
        GetLayeredWindowAttributes(popup, nullptr, &alpha, nullptr);
        popupUnmanaged = IsUnmanagedWindow(popup);
        ownerUnmanaged = IsUnmanagedWindow(owner);
        childUnmanaged = IsUnmanagedWindow(edit);
        activeWhileOpen = GetActiveWindow();
        focusWhileOpen = GetFocus();
    });
    EXPECT_EQ(Track(menu), 0u);
    EXPECT_TRUE(popupUnmanaged);
    EXPECT_FALSE(ownerUnmanaged);
    EXPECT_FALSE(childUnmanaged);
    EXPECT_NE(atCutCorner, popup);
    EXPECT_EQ(inside, popup);
    EXPECT_EQ(alpha, 200);
    EXPECT_EQ(activeWhileOpen, owner);
    EXPECT_EQ(focusWhileOpen, edit);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), edit);
}

TEST_F(MenuLoop, OwnerDrawnItemsTakeTheSizeTheOwnerAnswersAndAreToldTheirState) {
    HMENU menu = FileMenu();
    MENUITEMINFOA info;
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STATE;
    info.fType = MFT_OWNERDRAW;
    info.fState = MFS_DEFAULT;
    info.dwItemData = 77;
    SetMenuItemInfoA(menu, 0, TRUE, &info);
    RECT ownerDrawn{}, plain{};
    steps.push_back([&] {
        GetMenuItemRect(nullptr, menu, 0, &ownerDrawn);
        GetMenuItemRect(nullptr, menu, 3, &plain);
        Key(VK_DOWN);
    });
    EXPECT_EQ(Track(menu), 0u);
    EXPECT_EQ(ownerDrawn.bottom - ownerDrawn.top, 30);
    EXPECT_GE(ownerDrawn.right - ownerDrawn.left, 120);
    EXPECT_EQ(plain.right - plain.left, ownerDrawn.right - ownerDrawn.left);  // one column, one width
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().CtlType, ODT_MENU);
    EXPECT_EQ(drawn.front().itemID, 1u);
    EXPECT_EQ(drawn.front().itemData, 77u);
    EXPECT_EQ(drawn.front().hwndItem, reinterpret_cast<HWND>(menu));
    EXPECT_EQ(drawn.front().itemState & (ODS_DEFAULT | ODS_SELECTED), ODS_DEFAULT);
    EXPECT_EQ(drawn.back().itemState & (ODS_DEFAULT | ODS_SELECTED), ODS_DEFAULT | ODS_SELECTED);
    EXPECT_EQ(drawn.back().rcItem.bottom - drawn.back().rcItem.top, 30);
}

// An owner draws its item; the arrow to the item's submenu is still the menu's.
TEST_F(MenuLoop, AnOwnerDrawnItemWithASubmenuKeepsItsArrow) {
    HMENU menu = FileMenu();
    constexpr UINT kExport = 2;
    MENUITEMINFOA info;
    info.fMask = MIIM_FTYPE;
    info.fType = MFT_OWNERDRAW;
    SetMenuItemInfoA(menu, kExport, TRUE, &info);
    const DWORD ink = GetSysColor(COLOR_MENUTEXT);
    const std::uint32_t inkPixel = RgbToPixel(ink);
    auto inkIn = [&](const RECT& item, int fromRight) {
        HWND popup = nullptr;
        EnumWindows(
            [](HWND window, LPARAM found) -> BOOL {
                char name[16];
                GetClassName(window, name, sizeof name);
                if (std::string(name) != "#32768" || !IsWindowVisible(window)) return TRUE;
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&popup));
        RECT outer{};
        if (!popup || !GetWindowRect(popup, &outer)) return -1;
        const auto pixels = platform::testing::WindowPixels(popup);
        int count = 0;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.right - fromRight; x < item.right; ++x)
                if ((pixels->Get(x - outer.left, y - outer.top) & 0xFFFFFFu) == inkPixel) ++count;
        return count;
    };
    int arrowInk = -1, besideInk = -1;
    steps.push_back([&] {
        RECT item{};
        GetMenuItemRect(nullptr, menu, kExport, &item);
        arrowInk = inkIn(item, 16);
        RECT left = item;
        left.right = left.left + 16;
        besideInk = inkIn(left, 16);
        Key(VK_ESCAPE);
    });
    Track(menu);
    EXPECT_GE(arrowInk, 4);  // the arrow's columns
    EXPECT_EQ(besideInk, 0);  // the owner drew nothing there
}

TEST_F(MenuLoop, WithoutReturnCmdTheChoiceIsPostedAsACommand) {
    Key(VK_RETURN);  // the first item is selected by Down only: Enter alone chooses nothing
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Track(FileMenu(), 0), TRUE);
    EXPECT_TRUE(OwnerMessages(WM_COMMAND).empty());
    platform::testing::PumpMessages();
    auto commands = OwnerMessages(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 1u);
    EXPECT_EQ(commands[0].lParam, 0);
}

// Alt+F4 in an open menu chooses the item that shows it (a system menu's
// Close), whether Alt went down in the menu or was held when it opened. Alt
// alone, or with any other key, ends the menu and leaves the key to the
// window, as does Alt+F4 where no item can take it: the window then closes.
TEST_F(MenuLoop, AltF4ChoosesTheItemThatShowsItAndOtherAltKeysEndTheMenu) {
    constexpr UINT kClose = 9;
    enum class Alt { PressedInMenu, HeldBefore };
    struct Case {
        const char* name;
        const char* closeText;  // the item's, or none
        bool closeEnabled;
        Alt alt;
        UINT key;  // with Alt held; 0: Alt tapped alone
        UINT chosen;
        bool windowCloses;
    } cases[] = {
        {"Alt and F4 in the menu", "&Закрыть\tAlt+F4", true, Alt::PressedInMenu, VK_F4, kClose, false},
        {"F4 with Alt held when it opened", "&Закрыть\tAlt+F4", true, Alt::HeldBefore, VK_F4, kClose, false},
        {"the shortcut in other letter case", "&Закрыть\tALT+f4", true, Alt::PressedInMenu, VK_F4, kClose, false},
        {"the item disabled", "&Закрыть\tAlt+F4", false, Alt::PressedInMenu, VK_F4, 0, true},
        {"no item shows it", nullptr, true, Alt::PressedInMenu, VK_F4, 0, true},
        {"F3 instead", "&Закрыть\tAlt+F4", true, Alt::PressedInMenu, VK_F4 - 1, 0, false},
        {"Alt tapped alone", "&Закрыть\tAlt+F4", true, Alt::PressedInMenu, 0, 0, false},
    };
    auto base = CurrentHandler();
    CurrentHandler() = [base](HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) -> LRESULT {
        // Heard, never carried out: the owner stays for the next case.
        if (message == WM_SYSCOMMAND) {
            handled = true;
            return 0;
        }
        return base(window, message, wParam, lParam, handled);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HMENU menu = FileMenu();
        if (c.closeText) AppendMenuA(menu, MF_STRING | (c.closeEnabled ? MF_ENABLED : MF_GRAYED), kClose, c.closeText);
        steps.clear();
        endedIdle = false;
        platform::testing::PressKey(VK_MENU);
        // Held before: the window heard Alt go down before the menu opened.
        if (c.alt == Alt::HeldBefore) platform::testing::PumpMessages();
        if (c.key) Key(c.key);
        else platform::testing::ReleaseKey(VK_MENU);
        Log().clear();
        EXPECT_EQ(Track(menu), c.chosen);
        // Ended by the keys, not at the idle turn after them.
        EXPECT_FALSE(endedIdle);
        EXPECT_EQ(OpenPopups(), 0);
        // Alt is still held when a key left to the window reaches it.
        platform::testing::PumpMessages();
        bool closing = false;
        for (const Logged& command : OwnerMessages(WM_SYSCOMMAND)) closing = closing || command.wParam == SC_CLOSE;
        EXPECT_EQ(closing, c.windowCloses);
        if (c.key) platform::testing::ReleaseKey(VK_MENU);
        platform::testing::PumpMessages();
    }
    CurrentHandler() = base;
}

TEST_F(MenuLoop, TheBarTakesItsRowsFromTheClientAndOpensByAltF10AndLetters) {
    RECT before;
    GetClientRect(owner, &before);
    HMENU bar = CreateMenu();
    menus.push_back(bar);
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(FileMenu()), "&Файл");
    menus.pop_back();  // the bar destroys it
    HMENU view = CreatePopupMenu();
    AppendMenuA(view, MF_STRING, 10, "&Сетка");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&Вид");
    AppendMenuA(bar, MF_STRING, 20, "&Help");
    ASSERT_TRUE(SetMenu(owner, bar));
    EXPECT_EQ(GetMenu(owner), bar);
    RECT after;
    GetClientRect(owner, &after);
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    RECT first;
    ASSERT_TRUE(GetMenuItemRect(owner, bar, 0, &first));
    EXPECT_EQ(DefaultHitTest(owner, Centre(first)), HTMENU);

    auto choose = [&](std::function<void()> keys) {
        Log().clear();
        keys();
        platform::testing::PumpMessages();
        auto commands = OwnerMessages(WM_COMMAND);
        return commands.empty() ? 0u : static_cast<UINT>(commands.back().wParam);
    };
    // Alt alone selects the bar; Down opens the first popup; Right moves to the next.
    EXPECT_EQ(choose([] {
                  Key(VK_MENU);
                  for (UINT key : {VK_DOWN, VK_RIGHT, VK_RETURN}) Key(key);
              }),
              10u);
    auto loops = MessagesOf(owner, {WM_ENTERMENULOOP, WM_EXITMENULOOP});
    EXPECT_EQ(loops, (std::vector<UINT>{WM_ENTERMENULOOP, WM_EXITMENULOOP}));
    EXPECT_EQ(OwnerMessages(WM_ENTERMENULOOP)[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(choose([] {
                  Key(VK_F10);
                  for (UINT key : {VK_RIGHT, VK_RIGHT, VK_RETURN}) Key(key);
              }),
              20u);
    // Alt and a marked letter open that item's popup.
    EXPECT_EQ(choose([] {
                  platform::testing::PressKey(VK_MENU);
                  Key('H');
                  platform::testing::ReleaseKey(VK_MENU);
              }),
              20u);
    // Alt tapped, then a letter typed in the bar (Cyrillic marks too).
    EXPECT_EQ(choose([] {
                  Key(VK_MENU);
                  platform::testing::TypeText("в");
                  Key(VK_RETURN);
              }),
              10u);
    // A click on the bar opens the popup; a click on its item chooses it.
    RECT second;
    GetMenuItemRect(owner, bar, 1, &second);
    steps.push_back([&] {
        RECT item;
        ASSERT_TRUE(GetMenuItemRect(nullptr, view, 0, &item));
        platform::testing::Click(Centre(item).x, Centre(item).y);
    });
    EXPECT_EQ(choose([&] { platform::testing::Click(Centre(second).x, Centre(second).y); }), 10u);
    SetMenu(owner, nullptr);
    GetClientRect(owner, &after);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_TRUE(IsMenu(bar));
}

TEST_F(MenuLoop, AltSpaceDropsTheSystemMenuWhoseChoiceIsASystemCommand) {
    platform::testing::PressKey(VK_MENU);
    Key(VK_SPACE);
    platform::testing::ReleaseKey(VK_MENU);
    platform::testing::TypeText("а");  // "Р&азвернуть"
    platform::testing::PumpMessages();
    EXPECT_TRUE(IsZoomed(owner));
    auto popups = OwnerMessages(WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(popups[0].wParam), GetSystemMenu(owner, FALSE));
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(popups[0].lParam)), 1);
    // Maximized, Restore is enabled and Maximize and Move are not.
    HMENU system = GetSystemMenu(owner, FALSE);
    platform::testing::PressKey(VK_MENU);
    Key(VK_SPACE);
    platform::testing::ReleaseKey(VK_MENU);
    Key(VK_ESCAPE);
    platform::testing::PumpMessages();
    EXPECT_EQ(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(GetMenuState(system, SC_MOVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_TRUE(IsZoomed(owner));
}

TEST_F(MenuLoop, ABarTooWideForItsWindowWrapsIntoRowsAndABreakStartsOne) {
    HMENU bar = CreateMenu();
    menus.push_back(bar);
    for (const char* caption : {"&Контроллер", "&Настройки", "&Вид", "&Окна", "&Справка"})
        AppendMenuA(bar, MF_STRING, 100, caption);
    SetMenu(owner, bar);
    int row = GetSystemMetrics(SM_CYMENU);
    struct Case {
        int width;
        UINT breakAt;  // position given MF_MENUBREAK, or none
        bool oneRow;
    } cases[] = {{400, 99, true}, {140, 99, false}, {400, 2, false}};
    for (const Case& c : cases) {
        for (UINT i = 0; i < 5; ++i) {
            MENUITEMINFOA info;
            info.fMask = MIIM_FTYPE;
            info.fType = i == c.breakAt ? MFT_MENUBREAK : MFT_STRING;
            SetMenuItemInfoA(bar, i, TRUE, &info);
        }
        SetWindowPos(owner, nullptr, 0, 0, c.width, 300, SWP_NOMOVE | SWP_NOZORDER);
        DrawMenuBar(owner);
        RECT window, client;
        GetWindowRect(owner, &window);
        GetClientRect(owner, &client);
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        std::vector<RECT> items(5);
        for (UINT i = 0; i < 5; ++i) GetMenuItemRect(owner, bar, i, &items[i]);
        int rows = 1;
        for (UINT i = 1; i < 5; ++i) {
            if (items[i].top == items[i - 1].top) continue;
            ++rows;
            EXPECT_EQ(items[i].top, items[i - 1].bottom) << c.width;  // rows follow one another
            EXPECT_EQ(items[i].left, items[0].left) << c.width;       // each starts at the left
        }
        EXPECT_EQ(rows == 1, c.oneRow) << c.width;
        EXPECT_EQ(origin.y - items[0].top, rows * row) << c.width;  // the client area starts below the last row
        for (const RECT& item : items) EXPECT_LE(item.right, window.right) << c.width;
        if (c.breakAt < 5) {
            EXPECT_EQ(items[c.breakAt].left, items[0].left);
        }
    }
    SetMenu(owner, nullptr);
}

TEST_F(MenuLoop, AnOpenPopupWhoseItemsChangeIsLaidOutAgain) {
    HMENU menu = FileMenu();
    RECT before{}, after{};
    steps.push_back([&] {
        GetMenuItemRect(nullptr, menu, 0, &before);
        // As a handler rebuilding the menu does: everything out, then in again, one more.
        while (GetMenuItemCount(menu) > 0) RemoveMenu(menu, 0, MF_BYPOSITION);
        AppendMenuA(menu, MF_STRING, 7, "&Новое");
        AppendMenuA(menu, MF_STRING, 8, "&Другое");
        AppendMenuA(menu, MF_STRING, 9, "&Третье");
        AppendMenuA(menu, MF_STRING, 10, "&Четвёртое");
        AppendMenuA(menu, MF_STRING, 11, "&Пятое");
    });
    steps.push_back([&] {
        if (!GetMenuItemRect(nullptr, menu, 4, &after) || after.bottom <= after.top) {
            EndMenu();  // never laid out: nothing to click
            return;
        }
        platform::testing::Click(Centre(after).x, Centre(after).y);
    });
    EXPECT_EQ(Track(menu), 11u);
    EXPECT_GT(after.top, before.top);
}

TEST_F(MenuLoop, TheCaptionIconDropsTheSystemMenuAndADoubleClickThereCloses) {
    RECT window;
    GetWindowRect(owner, &window);
    RECT icon = LayoutCaption(owner).icon;
    POINT at{window.left + Centre(icon).x, window.top + Centre(icon).y};
    // One click: the menu drops below the icon; Escape leaves the window as it was.
    platform::testing::Click(at.x, at.y);
    int shown = 0;
    steps.push_back([&] {
        shown = OpenPopups();
        Key(VK_ESCAPE);
    });
    platform::testing::PumpMessages();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(IsWindow(owner));
    // Two quick clicks: the second ends the menu and closes the window.
    platform::testing::Click(at.x, at.y);
    platform::testing::Click(at.x, at.y);
    platform::testing::PumpMessages();
    EXPECT_FALSE(IsWindow(owner));
}

// Alt opens the bar only when it is let go in the window it went down in
// with no key between. When the window manager takes Alt+F4, the program
// sees Alt go down in the window that closes and come up in the next one.
TEST_F(MenuLoop, AnAltLetGoInAnotherWindowThanItWentDownInOpensNoMenu) {
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(FileMenu()), "&Файл");
    menus.pop_back();  // the bar destroys it
    ASSERT_TRUE(SetMenu(owner, bar));
    enum class Down { InOwner, InClosedWindow, InOtherWindow, InOwnerThenKey, HeldWhenFocused };
    const struct {
        const char* name;
        Down down;
        bool menu;
    } cases[] = {
        {"down and up in the window", Down::InOwner, true},
        {"down in a window that closes", Down::InClosedWindow, false},
        {"down in a window left for this one", Down::InOtherWindow, false},
        {"another key between", Down::InOwnerThenKey, false},
        // The desktop gives the window the keyboard with Alt still held: it
        // tells of the key as down, but it was not pressed in this window.
        {"held when the window got the keyboard", Down::HeldWhenFocused, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND other = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 150, 150, 200, 150);
        if (c.down == Down::InOwner || c.down == Down::InOwnerThenKey || c.down == Down::HeldWhenFocused) {
            SetActiveWindow(owner);
            SetFocus(owner);
        } else {
            SetActiveWindow(other);
            SetFocus(other);
        }
        platform::testing::PumpMessages();
        Log().clear();
        if (c.down == Down::HeldWhenFocused)
            platform::ReportKey(VK_MENU, true, true);
        else
            platform::testing::PressKey(VK_MENU);
        platform::testing::PumpMessages();
        if (c.down == Down::InOwnerThenKey) Key(VK_SHIFT);
        if (c.down == Down::InClosedWindow) DestroyWindow(other);
        SetActiveWindow(owner);
        SetFocus(owner);
        platform::testing::ReleaseKey(VK_MENU);
        platform::testing::PumpMessages();
        EXPECT_EQ(OwnerMessages(WM_ENTERMENULOOP).size(), c.menu ? 1u : 0u);
        if (IsWindow(other)) DestroyWindow(other);
        platform::testing::PumpMessages();
    }
    SetMenu(owner, nullptr);
    DestroyMenu(bar);
}

// A second click on the bar soon after a choice made from it is a press of
// its own: the desktop pairs the two as a double click, which the bar must
// not lose, or a quick user (or a script) finds the menu shut.
TEST_F(MenuLoop, ABarClickedAgainSoonAfterAChoiceOpensItsMenuAgain) {
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(FileMenu()), "&Файл");
    menus.pop_back();  // the bar destroys it
    ASSERT_TRUE(SetMenu(owner, bar));
    RECT item;
    ASSERT_TRUE(GetMenuItemRect(owner, bar, 0, &item));
    POINT at = Centre(item);
    platform::testing::UseVirtualClock(true);
    struct RealClockAgain {
        ~RealClockAgain() { platform::testing::UseVirtualClock(false); }
    } realClockAgain;
    // After a pause past the double-click time, and at once.
    for (DWORD pause : {GetDoubleClickTime() + 1, DWORD{0}}) {
        Log().clear();
        platform::testing::AdvanceClock(GetDoubleClickTime() + 1);
        steps.push_back([] {
            Key(VK_DOWN);
            Key(VK_RETURN);
        });
        platform::testing::Click(at.x, at.y);
        platform::testing::PumpMessages();
        auto commands = OwnerMessages(WM_COMMAND);
        ASSERT_EQ(commands.size(), 1u) << pause;
        EXPECT_EQ(commands[0].wParam, 1u);
        int shown = 0;
        steps.push_back([&] {
            shown = OpenPopups();
            Key(VK_ESCAPE);
        });
        platform::testing::AdvanceClock(pause);
        platform::testing::Click(at.x, at.y);
        platform::testing::PumpMessages();
        EXPECT_EQ(shown, 1) << pause;
        steps.clear();
    }
}

// A bar in use with no popup showing (Escape closed it, or F10 chose the
// bar) lets a click elsewhere go on to what lies there: the loop ends and
// the button under the pointer takes the whole click. With a popup showing,
// the press only dismisses the menu.
TEST_F(MenuLoop, AClickBesideABarWithNoPopupShowingReachesTheWindowThere) {
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(FileMenu()), "&Файл");
    menus.pop_back();  // the bar destroys it
    ASSERT_TRUE(SetMenu(owner, bar));
    HWND button = Make(WS_CHILD | WS_VISIBLE, 200, 150, 80, 30, owner);
    RECT item;
    ASSERT_TRUE(GetMenuItemRect(owner, bar, 0, &item));
    RECT pressed;
    GetWindowRect(button, &pressed);
    const POINT onButton = Centre(pressed);
    struct Case {
        const char* name;
        std::function<void()> start;    // takes the bar into use
        std::vector<UINT> buttonHears;  // of the click on the button
    };
    const Case cases[] = {
        {"a popup closed by Escape", [&] { platform::testing::Click(Centre(item).x, Centre(item).y); },
         {WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"the bar chosen by F10", [] { Key(VK_F10); }, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"a popup showing", [&] { platform::testing::Click(Centre(item).x, Centre(item).y); }, {WM_LBUTTONUP}},
    };
    for (const Case& row : cases) {
        Log().clear();
        if (std::string(row.name) == "a popup closed by Escape") steps.push_back([] { Key(VK_ESCAPE); });
        steps.push_back([&] { platform::testing::Click(onButton.x, onButton.y); });
        row.start();
        platform::testing::PumpMessages();
        EXPECT_EQ(MessagesOf(button, {WM_LBUTTONDOWN, WM_LBUTTONUP}), row.buttonHears) << row.name;
        EXPECT_FALSE(endedIdle) << row.name << ": the click left the loop running";
        EXPECT_EQ(GetCapture(), nullptr) << row.name;
        steps.clear();
        endedIdle = false;
    }
}
