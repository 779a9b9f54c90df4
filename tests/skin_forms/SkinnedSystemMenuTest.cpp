// The skinned system menu: its standard items shown and enabled by border
// style and state, the window's own extra items, the skin list in columns.

#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/skin_forms/MenuLoopSteps.h"
#include "tests/skin_forms/MenuSkinningReset.h"

#include "skin/forms/animations/MinimizeAnimation.h"
#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/menus/SkSystemMenu.h"
#include "skin/forms/services/MenuSkinning.h"
#include "skin/forms/states/FormFlags.h"

#include "ui/core/StringList.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Application.h"
#include "ui/menus/Menus.h"
#include "ui/menus/ShortCuts.h"

#include "platform/display/DisplayTesting.h"
#include "platform/menus/Menus.h"
#include "platform/menus/SystemMenu.h"
#include "platform/system/Clock.h"
#include "platform/window/NonClient.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"

namespace {

// Drives a form's system menu with window messages, item clicks and synthetic mouse and key input,
// then compares the items, the window's state and the drop position with expected values. The menu
// skinning is registered for the length of each test. A dropped menu runs its own message loop, so
// tests that drop one queue their checks in a MenuLoopSteps first, then send the press or command,
// call Settle and read what the queued step recorded. Tests that must see a message on its way
// wrap a window procedure and usually pass the message on to the one they replaced.
class SkinnedSystemMenu : public FormSkinTest {
protected:
    // The base fixture is set up before the registration, and TearDown undoes the two in the
    // opposite order, so the registration never outlasts the fixture it was made under.
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterMenuSkinning();
    }
    void TearDown() override {
        UnregisterMenuSkinning();
        FormSkinTest::TearDown();
    }
    // The provider's own menu, built anew from the window's menu as it is now.
    TSkSystemMenu& SystemMenuOf(TForm& form) {
        // The pointer is dereferenced without a check, so the form's provider must already have
        // its menu when a test calls this.
        TSkSystemMenu& menu = *Provider(form).SystemMenuObject();
        // True asks for a rebuild, which a test needs after changing the window's own menu. Tests
        // that change only the window's state pass false and read the same items again.
        menu.UpdateItems(true);
        return menu;
    }
};

using SkinnedSystemMenuB = TBorderIcon;
// The full set of border icons. A row that needs fewer lists its own set, such as one without
// biMaximize, to show that an item depends on the icon as well as on the style.
const TBorderIcons kAllIcons{SkinnedSystemMenuB::biSystemMenu, SkinnedSystemMenuB::biMinimize, SkinnedSystemMenuB::biMaximize};

// The form's own menu, as its provider made it, follows the form.
TEST_F(SkinnedSystemMenu, StandardItemsFollowTheBorderStyleAndState) {
    // One form set-up and what its menu should show. Both arrays are matched by index with the
    // items array in the loop below, so a change of order must be made in all three places.
    struct Case {
        const char* what;
        TFormBorderStyle style;
        TWindowState state;
        TBorderIcons icons;
        // Restore, Move, Size, Minimize, Maximize, Close: visible, then enabled.
        std::array<bool, 6> visible, enabled;
    };
    // Visibility and enabling are separate expectations, so hidden items have an enabled value
    // too: the dialog row hides Size and Minimize yet expects both enabled. The icons matter
    // beside the state: a maximized form with all icons has Restore enabled, while the one without
    // biMaximize has it disabled, and Move is disabled in both.
    const Case cases[] = {
        {"dialog", TFormBorderStyle::bsDialog, TWindowState::wsNormal, kAllIcons,
         {false, true, false, false, false, true}, {false, true, true, true, false, true}},
        {"sizeable", TFormBorderStyle::bsSizeable, TWindowState::wsNormal, kAllIcons,
         {true, true, true, true, true, true}, {false, true, true, true, true, true}},
        {"maximized", TFormBorderStyle::bsSizeable, TWindowState::wsMaximized, kAllIcons,
         {true, true, true, true, true, true}, {true, false, true, true, true, true}},
        {"single", TFormBorderStyle::bsSingle, TWindowState::wsNormal, kAllIcons,
         {true, true, true, true, true, true}, {false, true, false, true, true, true}},
        {"single, minimize only", TFormBorderStyle::bsSingle, TWindowState::wsNormal, {SkinnedSystemMenuB::biSystemMenu, SkinnedSystemMenuB::biMinimize},
         {true, true, true, true, false, true}, {false, true, false, true, false, true}},
        {"maximized without maximize", TFormBorderStyle::bsSizeable, TWindowState::wsMaximized,
         {SkinnedSystemMenuB::biSystemMenu, SkinnedSystemMenuB::biMinimize}, {true, true, true, true, false, true}, {false, false, true, true, false, true}},
        {"tool window", TFormBorderStyle::bsToolWindow, TWindowState::wsNormal, kAllIcons,
         {false, true, false, false, false, true}, {false, true, true, true, false, true}},
        {"sizeable tool window", TFormBorderStyle::bsSizeToolWin, TWindowState::wsNormal, kAllIcons,
         {false, true, true, false, false, true}, {false, true, true, true, false, true}},
        {"minimized, not the main form", TFormBorderStyle::bsSizeable, TWindowState::wsMinimized, kAllIcons,
         {true, true, true, true, true, true}, {true, true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        TForm& form = NewForm(c.style, 320, 200, c.what);
        // The icons are set before the window is shown and the state after it, so the state change
        // happens to a window that already exists.
        form.SetBorderIcons(c.icons);
        form.Show();
        form.SetWindowState(c.state);
        Settle();
        TSkSystemMenu* menu = Provider(form).SystemMenuObject();
        ASSERT_NE(menu, nullptr) << c.what;
        menu->UpdateItems(false);
        // Same order as the visible and enabled arrays: index 0 is Restore and index 5 is Close.
        const TMenuItem* items[] = {menu->RestoreItem(),  menu->MoveItem(),     menu->SizeItem(),
                                    menu->MinimizeItem(), menu->MaximizeItem(), menu->CloseItem()};
        for (int i = 0; i < 6; ++i) {
            // A null item would be dereferenced on the next line, so this stops the whole test.
            // The EXPECT checks below let the remaining items and rows run.
            ASSERT_NE(items[i], nullptr) << c.what;
            EXPECT_EQ(items[i]->Visible(), c.visible[static_cast<std::size_t>(i)]) << c.what << " item " << i;
            EXPECT_EQ(items[i]->Enabled(), c.enabled[static_cast<std::size_t>(i)]) << c.what << " item " << i;
        }
    }
}

// The six answers the title asks are found by their names through the
// menu's class description, answer as the menu does, and are never stored.
TEST_F(SkinnedSystemMenu, TheTitlesAnswersAreFoundByTheirNames) {
    // The position in this list is also the index into each row's answers, and the hit test check
    // further down relies on index 1 being VisibleMax and index 3 being EnabledMax.
    const char* const names[] = {"VisibleClose", "VisibleMax", "VisibleMin", "EnabledMax", "EnabledMin", "EnabledRestore"};
    struct Case {
        const char* what;
        TFormBorderStyle style;
        TWindowState state;
        TBorderIcons icons;
        std::array<bool, 6> answers;  // in the order of `names`
    };
    // An answer about enabling does not follow from the one about visibility: the dialog row has
    // VisibleMin false but EnabledMin true. With an empty icon set all six answers are false, even
    // for a sizeable form in its normal state.
    const Case cases[] = {
        {"dialog", TFormBorderStyle::bsDialog, TWindowState::wsNormal, kAllIcons,
         {true, false, false, false, true, false}},
        {"sizeable", TFormBorderStyle::bsSizeable, TWindowState::wsNormal, kAllIcons, {true, true, true, true, true, false}},
        {"maximized without maximize", TFormBorderStyle::bsSizeable, TWindowState::wsMaximized,
         {SkinnedSystemMenuB::biSystemMenu, SkinnedSystemMenuB::biMinimize}, {true, false, true, false, true, false}},
        {"no system menu", TFormBorderStyle::bsSizeable, TWindowState::wsNormal, {}, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        TForm& form = NewForm(c.style, 320, 200, c.what);
        form.SetBorderIcons(c.icons);
        form.Show();
        form.SetWindowState(c.state);
        Settle();
        TSkSystemMenu* menu = Provider(form).SystemMenuObject();
        ASSERT_NE(menu, nullptr) << c.what;
        for (std::size_t i = 0; i < std::size(names); ++i) {
            // The lookup goes by text, so a renamed or unpublished property shows up only at run
            // time, as a null here. It is asserted first because the checks below use the
            // description.
            const TPropInfo* answer = GetPropInfo(*menu, names[i]);
            ASSERT_NE(answer, nullptr) << c.what << " " << names[i];
            // The property is read as an ordinal, so any value other than zero counts as true.
            EXPECT_EQ(GetOrdProp(*menu, names[i]) != 0, c.answers[i]) << c.what << " " << names[i];
            // The answers are worked out from the form, so the description must offer them neither
            // for saving nor for assignment.
            EXPECT_FALSE(answer->IsStored(*menu)) << names[i];
            EXPECT_FALSE(answer->Writable()) << names[i];
        }
        // The title shows the maximize button the answer names.
        const TRect max = Provider(form).MaxButton.Rect;
        const TPoint origin = Provider(form).FormOrigin();
        // WM_NCHITTEST takes a screen point. The button's rectangle is relative to the form, so
        // its centre is added to the form's origin: an origin of 100 and a button from 280 to 300
        // give an X of 390.
        const platform::LRESULT hit = platform::SendMessage(
            form.Handle(), platform::WM_NCHITTEST, 0,
            platform::MakePointParam(origin.X + (max.Left + max.Right) / 2, origin.Y + (max.Top + max.Bottom) / 2));
        // The button must answer as a maximize button exactly when it is both visible and enabled.
        // The sizeable row has both answers true and expects the hit; the dialog row has both
        // false and expects none.
        EXPECT_EQ(hit == platform::HTMAXBUTTON, c.answers[1] && c.answers[3]) << c.what;
    }
    // A menu of its own kind answers by the same names with its own answers.
    class ClosingOnly : public TSkCustomSysMenu {
    public:
        // The null owner leaves the object's lifetime to this scope: it is a local variable, and
        // no component may delete it.
        ClosingOnly() : TSkCustomSysMenu(nullptr) {}
        bool VisibleClose() const override { return true; }
        bool VisibleMax() const override { return false; }
        bool VisibleMin() const override { return false; }
        bool EnabledMax() const override { return false; }
        bool EnabledMin() const override { return false; }
        bool EnabledRestore() const override { return true; }
    } closingOnly;
    // Reading by name has to end in the virtual overrides: VisibleClose returns true and reads as
    // 1, VisibleMax returns false and reads as 0.
    EXPECT_EQ(GetOrdProp(closingOnly, "VisibleClose"), 1);
    EXPECT_EQ(GetOrdProp(closingOnly, "VisibleMax"), 0);
    EXPECT_EQ(GetOrdProp(closingOnly, "EnabledRestore"), 1);
}

// Each standard item sends its own command to the form's window.
TEST_F(SkinnedSystemMenu, ChoosingAStandardItemSendsItsCommand) {
    // The item is held as a pointer to a member function, so the table can name it before there is
    // a menu to ask. The loop applies the pointer to the form's menu.
    struct Case {
        const char* what;
        TMenuItem* (TSkSystemMenu::*item)() const;
        platform::WPARAM command;
    };
    const Case cases[] = {
        {"restore", &TSkSystemMenu::RestoreItem, platform::SC_RESTORE},
        {"move", &TSkSystemMenu::MoveItem, platform::SC_MOVE},
        {"size", &TSkSystemMenu::SizeItem, platform::SC_SIZE},
        {"minimize", &TSkSystemMenu::MinimizeItem, platform::SC_MINIMIZE},
        {"maximize", &TSkSystemMenu::MaximizeItem, platform::SC_MAXIMIZE},
        {"close", &TSkSystemMenu::CloseItem, platform::SC_CLOSE},
    };
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
    TSkinProvider& provider = Provider(form);
    std::vector<platform::WPARAM> commands;
    auto previous = provider.PreviousWindowProc;
    // The command is recorded and not passed on, so the form is never really moved, minimized or
    // closed and one form serves all six rows. Other messages go on to the earlier procedure.
    provider.PreviousWindowProc = [&commands, previous](TMessage& m) {
        if (m.Msg == platform::WM_SYSCOMMAND) {
            // The system uses the low four bits of a WM_SYSCOMMAND parameter for itself, so they
            // are masked off before comparing: 0xF063 becomes 0xF060.
            commands.push_back(m.WParam & 0xFFF0);
            return;
        }
        previous(m);
    };
    TSkSystemMenu& menu = *provider.SystemMenuObject();
    for (const Case& c : cases) {
        // Emptied for each row, so that the comparison with a vector of one element fails on a
        // missing command, a wrong one and a command sent twice.
        commands.clear();
        (menu.*c.item)()->Click();
        EXPECT_EQ(commands, std::vector<platform::WPARAM>{c.command}) << c.what;
    }
}

// Minimize chosen in the system menu flies to the taskbar as a minimize by
// command does: the menu holds SuppressAnimation only around its command, so
// that the position handling starts no second flight.
TEST_F(SkinnedSystemMenu, MinimizeFromTheMenuFliesLikeAMinimizeByCommand) {
    // Time moves only when the test advances it, so the flight cannot progress between the checks
    // below.
    platform::testing::VirtualClockScope clock;
    manager.AnimEffects().Minimizing()->Active = true;
    manager.AnimEffects().Minimizing()->Time = 200;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
    TSkinProvider& provider = Provider(form);
    bool suppressedWhileSent = false;
    int flightsWhileSent = 0;
    auto previous = provider.PreviousWindowProc;
    // Takes its readings while the command is on its way and then passes it on, because the window
    // has to be minimized for the later checks.
    provider.PreviousWindowProc = [&, previous](TMessage& m) {
        if (m.Msg == platform::WM_SYSCOMMAND) {
            suppressedWhileSent = provider.SuppressAnimation;
            // The cast gives null when there is no timer or one of another kind, so this adds 1
            // only if a minimize flight is already there as the command arrives. A total of 1 also
            // rules out a second such command during the click.
            flightsWhileSent += dynamic_cast<TxMinTimer*>(provider.AnimationTimer()) != nullptr;
        }
        previous(m);
    };
    provider.SystemMenuObject()->MinimizeItem()->Click();
    EXPECT_TRUE(suppressedWhileSent);
    EXPECT_EQ(flightsWhileSent, 1) << "the flight starts with the command";
    auto* flight = dynamic_cast<TxMinTimer*>(provider.AnimationTimer());
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(provider.FormFlags & form_flags::kMinimizeAnimation);
    // Steps one frame at a time until the flag is cleared. The limit of 20 rounds keeps a flight
    // that never finishes from hanging the test; the checks after the loop then report it.
    for (int i = 0; i < 20 && (provider.FormFlags & form_flags::kMinimizeAnimation); ++i) {
        platform::testing::AdvanceClock(kMinimizeFrameMs);
        Settle();
    }
    // Compares with the timer object seen right after the click: a second flight would have put
    // another object in its place.
    EXPECT_EQ(provider.AnimationTimer(), flight) << "one flight, not a second one";
    EXPECT_TRUE(flight->Restoring) << "it waits at the taskbar";
    EXPECT_FALSE(provider.SuppressAnimation);
    EXPECT_TRUE(platform::IsIconic(form.Handle()));
    EXPECT_TRUE(provider.SystemMenuObject()->RestoreItem()->Enabled());
    // The wrapper holds references to this test's local variables, so the earlier procedure goes
    // back before they go out of scope.
    provider.PreviousWindowProc = previous;
}

// The window's own state counts, however it got there: maximized or
// minimized by a command, not through the form's WindowState.
TEST_F(SkinnedSystemMenu, ItemsFollowTheWindowMaximizedOrMinimizedByACommand) {
    struct Case {
        const char* what;
        platform::WPARAM command;
        bool restoreEnabled, moveEnabled, sizeEnabled;
    };
    // Restore is enabled in both states, and the other two items tell them apart: a maximized
    // window can be sized but not moved, a minimized one moved but not sized.
    const Case cases[] = {
        {"maximized", platform::SC_MAXIMIZE, true, false, true},
        {"minimized", platform::SC_MINIMIZE, true, true, false},
    };
    for (const Case& c : cases) {
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, c.what);
        platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, c.command, 0);
        Settle();
        TSkSystemMenu& menu = *Provider(form).SystemMenuObject();
        menu.UpdateItems(false);
        EXPECT_EQ(menu.RestoreItem()->Enabled(), c.restoreEnabled) << c.what;
        EXPECT_EQ(menu.MoveItem()->Enabled(), c.moveEnabled) << c.what;
        EXPECT_EQ(menu.SizeItem()->Enabled(), c.sizeEnabled) << c.what;
    }
}

// Adds the helpers for looking at a menu while it is open. It inherits the registration of the
// menu skinning, without which there would be no skinned menu to find.
class DroppedSystemMenu : public SkinnedSystemMenu {
protected:
    // The shown menu's window and whether it shows the form's own skinned menu.
    struct Seen {
        platform::RECT bounds{};
        // Starts false and is set only by a step that ran and found a window, so a menu that never
        // dropped fails the same check as the wrong menu.
        bool ours = false;
    };
    // Queues one look at the menu expected at the provider's drop point. The provider and seen are
    // kept by reference and must live until the step has run; the callback is copied.
    void WatchDrop(MenuLoopSteps& loop, TSkinProvider& provider, Seen& seen, std::function<void()> then = {}) {
        loop.steps.push_back([&provider, &seen, then] {
            const TPoint at = provider.SystemMenuPoint();
            // Looks four pixels inside the expected corner, so that the point falls within the
            // menu's window and not on its very edge.
            platform::HWND window = PopupWindowAt(at.X + 4, at.Y + 4);
            if (!window) return;
            platform::GetWindowRect(window, &seen.bounds);
            platform::RECT item{};
            // Identifies the menu by its contents: the provider's menu must report a rectangle for
            // its first item, and that must lie between the top and bottom of the window found. An
            // item from 103 to 125 in a window from 100 to 300 passes; another menu at the same
            // place does not.
            seen.ours = platform::GetMenuItemRect(nullptr, provider.SystemMenuObject()->Handle(), 0, &item) &&
                        item.top >= seen.bounds.top && item.bottom <= seen.bounds.bottom;
            // Runs inside the menu's loop, while the menu is still open and its items can be
            // clicked. It runs whether or not the menu was recognized, so callers check seen.ours
            // afterwards.
            if (then) then();
        });
    }
    // A menu the form's window owns itself (the window's own, unskinned menu)
    // is closed at once, so that dropping the wrong one fails instead of waiting.
    // The menu loop's idle notice stops at the provider: it is heard above it.
    static void CloseMenusOwnedByTheForm(TSkinProvider& provider) {
        TCustomForm& form = *provider.Form();
        auto above = form.WindowProc;
        // This wrapper sits outermost, so it gets the idle notice before the provider can hold it
        // back. It copies the earlier procedure and refers to no local variable, so it can stay in
        // place after this function returns.
        form.WindowProc = [above](TMessage& m) {
            if (m.Msg == platform::WM_ENTERIDLE) platform::EndMenu();
            above(m);
        };
    }
    // Finds an item's place on screen by its command number, so the caller need not know its
    // position in the menu. The item must have a parent, and the menu must be open for the
    // rectangle to mean anything. If no number matches, the result is an all-zero rectangle.
    static platform::RECT MenuItemRect(TMenuItem& item) {
        platform::HMENU menu = item.Parent()->Handle();
        platform::RECT r{};
        for (int i = 0; i < platform::GetMenuItemCount(menu); ++i)
            if (platform::GetMenuItemID(menu, i) == item.Command()) platform::GetMenuItemRect(nullptr, menu, i, &r);
        return r;
    }
};

// A click on the title icon drops the skinned menu under the icon, at the
// frame's inner edge; Alt+Space drops the same menu at the same place.
TEST_F(DroppedSystemMenu, TheIconAndAltSpaceDropTheSkinnedMenuUnderTheIcon) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
    TSkinProvider& provider = Provider(form);
    CloseMenusOwnedByTheForm(provider);
    // The points below are worked out from the icon's bounds, so a form without an icon stops the
    // test here.
    ASSERT_TRUE(provider.TitleIconShown());
    platform::RECT box{};
    platform::GetWindowRect(form.Handle(), &box);
    const TPoint at = provider.SystemMenuPoint();
    EXPECT_EQ(at.X, box.left + provider.FrameWidth(false));
    // The menu may overlap the icon's lowest row by one pixel: with the icon's bottom at 130 on
    // screen, a drop at 129 is still accepted.
    EXPECT_GE(at.Y, box.top + provider.TitleIconBounds.Bottom - 1);
    platform::POINT client{0, 0};
    platform::ClientToScreen(form.Handle(), &client);
    // The drop point counts the frame under the title too.
    EXPECT_LE(at.Y, client.y + provider.SysBorderWidth(false));

    MenuLoopSteps loop;
    Seen byIcon;
    // The step is queued before the click, because the click leads straight into the menu's loop
    // and nothing after it runs until that loop ends.
    WatchDrop(loop, provider, byIcon);
    const TRect icon = provider.TitleIconBounds;
    // The icon's bounds are relative to the window. A window at 100 with an icon from 8 to 24 is
    // clicked at 116, the middle of the icon.
    platform::testing::Click(box.left + (icon.Left + icon.Right) / 2, box.top + (icon.Top + icon.Bottom) / 2);
    Settle();
    EXPECT_TRUE(byIcon.ours);
    EXPECT_EQ(byIcon.bounds.left, at.X);
    EXPECT_EQ(byIcon.bounds.top, at.Y);

    Seen byKeys;
    WatchDrop(loop, provider, byKeys);
    // The system command that Alt+Space produces: SC_KEYMENU with the space character as its
    // second parameter.
    platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_KEYMENU, ' ');
    Settle();
    EXPECT_TRUE(byKeys.ours);
    EXPECT_EQ(byKeys.bounds.left, at.X);
    EXPECT_EQ(byKeys.bounds.top, at.Y);
}

// A right click on the caption drops the skinned menu where it was clicked.
TEST_F(DroppedSystemMenu, ARightClickOnTheCaptionDropsTheSkinnedMenuAtTheClick) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
    TSkinProvider& provider = Provider(form);
    CloseMenusOwnedByTheForm(provider);
    platform::RECT box{};
    platform::GetWindowRect(form.Handle(), &box);
    const TPoint click{box.left + 150, box.top + provider.TitleCenterY};
    // Makes sure the chosen point is plain caption, since a button or the icon there would answer
    // a right click in its own way.
    ASSERT_EQ(platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0,
                                    platform::MakePointParam(click.X, click.Y)),
              platform::HTCAPTION);
    MenuLoopSteps loop;
    Seen seen;
    // WatchDrop looks at the drop point under the icon. This menu should open at the pointer, so
    // the step looks there and repeats the same recognition by the first item.
    loop.steps.push_back([&provider, &seen, click] {
        platform::HWND window = PopupWindowAt(click.X + 4, click.Y + 4);
        if (!window) return;
        platform::GetWindowRect(window, &seen.bounds);
        platform::RECT item{};
        seen.ours = platform::GetMenuItemRect(nullptr, provider.SystemMenuObject()->Handle(), 0, &item) &&
                    item.top >= seen.bounds.top && item.bottom <= seen.bounds.bottom;
    });
    platform::testing::Click(click.X, click.Y, 1);
    Settle();
    EXPECT_TRUE(seen.ours);
    EXPECT_EQ(seen.bounds.left, click.X);
    EXPECT_EQ(seen.bounds.top, click.Y);
}

// A press on the title icon drops the skinned system menu at once, also on
// a form that leaves its frame to the system: never the window's own menu.
TEST_F(DroppedSystemMenu, TheIconDropsTheSkinnedMenuWithOrWithoutTheSkinnedFrame) {
    const struct {
        const char* what;
        bool skinnedFrame;
    } rows[] = {{"skinned frame", true}, {"the system's frame", false}};
    for (const auto& row : rows) {
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, row.what);
        TSkinProvider& provider = Provider(form);
        provider.SetDrawNonClientArea(row.skinnedFrame);
        Settle();
        bool ownShown = false;
        auto above = form.WindowProc;
        // An idle notice that gets this far means a menu owned by the form's window is open. It is
        // recorded and the menu is ended at once, so the test fails on ownShown and does not wait.
        form.WindowProc = [above, &ownShown](TMessage& m) {
            if (m.Msg == platform::WM_ENTERIDLE) {
                ownShown = true;
                platform::EndMenu();
            }
            above(m);
        };
        platform::RECT box{};
        platform::GetWindowRect(form.Handle(), &box);
        // The icon where the form's hit test finds it.
        platform::POINT icon{-1, -1};
        // With the system's frame the provider's icon bounds may not apply, so the window itself
        // is asked, point by point, over 60 by 40 pixels from its corner. Both loops stop at the
        // first hit, and two pixels are added to step off the icon's edge: a hit at 108, 104 gives
        // a click at 110, 106. Without a hit, x stays -1.
        for (int y = box.top; y < box.top + 40 && icon.x < 0; ++y)
            for (int x = box.left; x < box.left + 60 && icon.x < 0; ++x)
                if (platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, platform::MakePointParam(x, y)) ==
                    platform::HTSYSMENU)
                    icon = {x + 2, y + 2};
        ASSERT_GE(icon.x, 0) << row.what;
        MenuLoopSteps loop;
        bool ours = false;
        // Only asks whether the provider's menu is open anywhere. The position is left to the
        // other tests, as the two frames need not put it in the same place.
        loop.steps.push_back([&provider, &ours] {
            platform::RECT item{};
            ours = platform::GetMenuItemRect(nullptr, provider.SystemMenuObject()->Handle(), 0, &item);
        });
        platform::testing::Click(icon.x, icon.y);
        Settle();
        EXPECT_TRUE(ours) << row.what;
        EXPECT_FALSE(ownShown) << row.what;
        // The wrapper refers to ownShown, which belongs to this round of the loop, so it is
        // removed before the round ends.
        form.WindowProc = above;
        platform::testing::MoveMouse(box.right + 100, box.bottom + 100);
        Settle();
    }
}

// Choosing Maximize in the dropped menu maximizes the form.
TEST_F(DroppedSystemMenu, ChoosingMaximizeInTheDroppedMenuMaximizesTheForm) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
    TSkinProvider& provider = Provider(form);
    CloseMenusOwnedByTheForm(provider);
    MenuLoopSteps loop;
    Seen seen;
    // The item's rectangle is read inside the step, since it has a place on screen only while the
    // menu is open.
    WatchDrop(loop, provider, seen, [&provider] {
        const platform::RECT r = MenuItemRect(*provider.SystemMenuObject()->MaximizeItem());
        platform::testing::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    });
    loop.steps.push_back([] {});  // ends the loop should the click not
    platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_KEYMENU, ' ');
    Settle();
    ASSERT_TRUE(seen.ours);
    EXPECT_TRUE(platform::IsZoomed(form.Handle()));
}

// An item the window adds to its own menu once the form shows is in the
// next dropped menu, the first such item too.
TEST_F(DroppedSystemMenu, AnItemAddedToTheWindowsMenuAfterTheFormShowsIsInTheDroppedMenu) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
    TSkinProvider& provider = Provider(form);
    CloseMenusOwnedByTheForm(provider);
    TSkSystemMenu& menu = *provider.SystemMenuObject();
    ASSERT_EQ(menu.CustomItemCount(), 0);
    // With FALSE this gives the window's own copy of its system menu, which may be changed; TRUE
    // would put the standard menu back.
    platform::HMENU own = platform::GetSystemMenu(form.Handle(), platform::FALSE);
    ASSERT_NE(own, nullptr);
    for (const char* caption : {"Справка\tF1", "О программе"}) {
        // The count before each addition gives the number: 1001 in the first round and 1002 in the
        // second. That works only because the drop in the first round has already taken in the
        // first item.
        platform::AppendMenuA(own, platform::MF_STRING, 1001 + menu.CustomItemCount(), caption);
        MenuLoopSteps loop;
        Seen seen;
        WatchDrop(loop, provider, seen);
        platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_KEYMENU, ' ');
        Settle();
        ASSERT_TRUE(seen.ours) << caption;
        // No UpdateItems call is made here, so equal counts show that the drop itself noticed the
        // change in the window's menu.
        EXPECT_EQ(menu.CustomItemCount(), menu.OwnCustomItemCount()) << caption;
    }
    EXPECT_EQ(menu.CustomItemCount(), 2);
    const int close = menu.Items()->IndexOf(menu.CloseItem());
    // The added items keep their order, and the text after the tab is not part of the caption.
    // With Close at index 9 they stand at 6 and 7, and 8 is left for the divider before Close.
    EXPECT_EQ(menu.Items()->Items(close - 3)->Caption(), "Справка");
    EXPECT_EQ(menu.Items()->Items(close - 2)->Caption(), "О программе");
}

// Alt+Space drops the skinned menu; F4 with Alt still held chooses its
// Close, which closes the form; Escape only closes the menu.
TEST_F(DroppedSystemMenu, F4WithAltHeldFromAltSpaceClosesTheForm) {
    for (const auto& row : {std::pair{platform::VK_F4, true}, std::pair{platform::VK_ESCAPE, false}}) {
        const platform::UINT key = row.first;
        const bool closes = row.second;
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
        TSkinProvider& provider = Provider(form);
        CloseMenusOwnedByTheForm(provider);
        MenuLoopSteps loop;
        Seen seen;
        // The key goes down and up inside the menu's loop, before the release of Alt further down,
        // so Alt is still held for F4.
        WatchDrop(loop, provider, seen, [key] {
            platform::testing::PressKey(key);
            platform::testing::ReleaseKey(key);
        });
        loop.steps.push_back([] {});  // ends the loop should the key not
        platform::testing::PressKey(platform::VK_MENU);
        platform::testing::PressKey(platform::VK_SPACE);
        platform::testing::ReleaseKey(platform::VK_SPACE);
        // The menu opens, takes the key and closes within this call. Alt may be released only
        // after it, or F4 would arrive without Alt.
        Settle();
        platform::testing::ReleaseKey(platform::VK_MENU);
        Settle();
        ASSERT_TRUE(seen.ours) << key;
        // A closed form is recognized by no longer being visible; after Escape it must still be
        // shown.
        EXPECT_EQ(!form.Visible(), closes) << key;
    }
}

// An item added to the window's menu is split at the tab into caption and shortcut, keeps its
// number in Tag and gets a divider on each side. With Close at index 8, Maximize is at 4, a
// divider at 5, the item at 6 and a divider at 7.
TEST_F(SkinnedSystemMenu, TheWindowsOwnItemsStandBeforeCloseWithTheirShortcutAndCommand) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
    platform::HMENU own = platform::GetSystemMenu(form.Handle(), platform::FALSE);
    ASSERT_NE(own, nullptr);
    platform::AppendMenuA(own, platform::MF_STRING, 1001, "Справка\tF1");
    TSkSystemMenu& menu = SystemMenuOf(form);
    menu.UpdateItems(true);
    TMenuItem& items = *menu.Items();
    const int close = items.IndexOf(menu.CloseItem());
    ASSERT_GE(close, 3);
    TMenuItem* custom = items.Items(close - 2);
    EXPECT_EQ(custom->Caption(), "Справка");
    EXPECT_EQ(custom->ShortCut(), TextToShortCut("F1"));
    EXPECT_EQ(custom->Tag(), 1001);
    EXPECT_TRUE(items.Items(close - 1)->IsLine());
    EXPECT_TRUE(items.Items(close - 3)->IsLine());  // the line after Maximize
    EXPECT_EQ(items.Items(close - 4), menu.MaximizeItem());
    EXPECT_EQ(menu.CloseItem()->ShortCut(), TextToShortCut("Alt+F4"));
    EXPECT_EQ(menu.CloseItem()->Caption(), "&Закрыть");
    // Its click posts the command to the form's window.
    platform::MSG message{};
    // The command must be waiting in the queue, not already delivered, so it is taken out with
    // PeekMessage before anything dispatches it. The standard items differ: theirs reach the
    // window procedure during the click.
    custom->Click();
    ASSERT_TRUE(platform::PeekMessage(&message, form.Handle(), platform::WM_SYSCOMMAND, platform::WM_SYSCOMMAND,
                                      platform::PM_REMOVE));
    EXPECT_EQ(message.wParam, 1001u);
}

// The 44 skins added here and one more entry make 45, which fill columns of 20, 20 and 5. Breaks
// are therefore expected at indexes 20 and 40 and nowhere else.
TEST_F(SkinnedSystemMenu, TheSkinListTakesTwentyToAColumnWithTheCurrentSkinChecked) {
    // Numbering from 100 to 143 gives all the names the same length, so they sort alike as text
    // and as numbers.
    for (int i = 0; i < 44; ++i) manager.InternalSkins().Add().Name = "Скин " + std::to_string(100 + i);
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
    TSkSystemMenu& menu = SystemMenuOf(form);
    menu.AddSkinItems();
    menu.AddSkinItems();  // once only
    TMenuItem* list = menu.Items()->Items(0);
    EXPECT_EQ(list->Name(), "SkinSelectItem");
    EXPECT_EQ(list->Caption(), "Доступные скины");
    // One divider follows the list and the next item is not another, so the second call left
    // neither a second list nor a second divider.
    EXPECT_TRUE(menu.Items()->Items(1)->IsLine());
    EXPECT_FALSE(menu.Items()->Items(2)->IsLine());
    ASSERT_EQ(list->Count(), 45);
    int columns = 1, checked = 0;
    for (int i = 0; i < list->Count(); ++i) {
        // A break marks the item that starts a new column. The first column has no such mark,
        // which is why the count begins at 1.
        if (list->Items(i)->Break() == TMenuBreak::mbBreak) ++columns;
        if (list->Items(i)->Checked()) {
            ++checked;
            EXPECT_EQ(list->Items(i)->Caption(), manager.SkinName());
        }
        EXPECT_TRUE(list->Items(i)->RadioItem());
    }
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(list->Items(20)->Break(), TMenuBreak::mbBreak);
    EXPECT_EQ(list->Items(40)->Break(), TMenuBreak::mbBreak);
    EXPECT_EQ(checked, 1);
}

// A press on the title icon goes to the form's own procedure first: one
// that answers it takes it, and no menu drops; one that leaves it lets the
// skinned menu drop, with no window menu of its own beside it.
TEST_F(DroppedSystemMenu, TheFormsOwnProcedureHearsAnIconPressFirst) {
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "left");
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
        TSkinProvider& provider = Provider(form);
        CloseMenusOwnedByTheForm(provider);
        int heard = 0;
        auto previous = provider.PreviousWindowProc;
        provider.PreviousWindowProc = [previous, taken, &heard](TMessage& m) {
            if (m.Msg == platform::WM_NCLBUTTONDOWN && m.WParam == platform::HTSYSMENU) {
                ++heard;
                // To take the press, the procedure sets a nonzero result and does not call the one
                // before it. In the other round the message goes on untouched and the menu is
                // expected.
                if (taken) {
                    m.Result = 1;
                    return;
                }
            }
            previous(m);
        };
        platform::RECT box{};
        platform::GetWindowRect(form.Handle(), &box);
        const TRect icon = provider.TitleIconBounds;
        const platform::POINT at{box.left + (icon.Left + icon.Right) / 2, box.top + (icon.Top + icon.Bottom) / 2};
        MenuLoopSteps loop;
        Seen seen;
        WatchDrop(loop, provider, seen);
        // The message is sent directly, so the procedure gets exactly one press on the icon, with
        // no mouse movement or release around it.
        platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONDOWN, platform::HTSYSMENU,
                              platform::MakePointParam(at.x, at.y));
        Settle();
        EXPECT_EQ(heard, 1);
        // When the press is taken no menu loop starts, the queued step never runs and seen.ours
        // keeps its initial false.
        EXPECT_EQ(seen.ours, !taken);
        provider.PreviousWindowProc = previous;
    }
}

// The provider owns its menu, which the item painter knows by its name.
TEST_F(SkinnedSystemMenu, TheMenuBelongsToItsProviderUnderItsOwnName) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
    TSkinProvider& provider = Provider(form);
    TSkSystemMenu& menu = *provider.SystemMenuObject();
    EXPECT_EQ(menu.Owner(), &provider);
    EXPECT_EQ(provider.FindComponent(menu.Name()), &menu);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the name free.
    EXPECT_EQ(menu.Name().rfind("skSysMenu", 0), 0u) << menu.Name();
}

// Skins gone since the last drop leave no list behind.
TEST_F(SkinnedSystemMenu, ASkinListWithNothingLeftToListIsTakenAway) {
    for (int i = 0; i < 3; ++i) manager.InternalSkins().Add().Name = "Скин " + std::to_string(i);
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
    TSkSystemMenu& menu = SystemMenuOf(form);
    // Counted before the list is added. Coming back to this number at the end shows that the
    // divider went together with the list.
    const int plain = menu.Items()->Count();
    menu.AddSkinItems();
    // Without this check the final comparison would also pass if the list had never been added.
    ASSERT_EQ(menu.Items()->Items(0)->Name(), "SkinSelectItem");
    manager.InternalSkins().Clear();
    menu.AddSkinItems();
    EXPECT_EQ(menu.Items()->Count(), plain);
    EXPECT_EQ(menu.FindComponent("SkinSelectItem"), nullptr);
}

// A standard item takes the window's own caption up to 255 characters.
TEST_F(SkinnedSystemMenu, AStandardCaptionKeepsAllOfItsTwoHundredAndFiftyFiveCharacters) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
    platform::HMENU own = platform::GetSystemMenu(form.Handle(), platform::FALSE);
    ASSERT_NE(own, nullptr);
    // An ordinary length, then one below the limit and the limit itself, where a buffer one
    // character short would cut the text.
    for (const std::size_t length : {std::size_t{12}, std::size_t{254}, std::size_t{255}}) {
        const std::string caption(length, 'm');
        // The item is found by SC_MOVE and keeps that number, so only its text changes and the
        // rebuilt menu can still tell which standard item it is.
        ASSERT_TRUE(platform::ModifyMenuA(own, platform::SC_MOVE, platform::MF_BYCOMMAND | platform::MF_STRING,
                                          platform::SC_MOVE, caption.c_str()));
        TSkSystemMenu& menu = SystemMenuOf(form);
        EXPECT_EQ(menu.MoveItem()->Caption(), caption) << length;
    }
}

// The press that closes the dropped menu: on the title icon soon after the
// one that dropped it, it is a double click there and the form closes;
// later, or elsewhere, it only closes the menu.
TEST_F(DroppedSystemMenu, ASecondPressOnTheIconSoonAfterClosesTheForm) {
    // With a virtual clock the second press can fall exactly on the limit of the double-click time
    // or one millisecond past it.
    const platform::testing::VirtualClockScope clock;
    struct Case {
        const char* what;
        bool onIcon;
        platform::DWORD later;
        bool closes;
    };
    const platform::DWORD quick = platform::GetDoubleClickTime();
    // The limit itself still counts: with a double-click time of 500, a second press after 500
    // closes the form and one after 501 does not. The caption row uses no delay at all, so only
    // the place can make the difference.
    for (const Case& c : {Case{"on the icon at once", true, 0, true}, Case{"on the icon in time", true, quick, true},
                          Case{"on the icon too late", true, quick + 1, false},
                          Case{"on the caption", false, 0, false}}) {
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
        TSkinProvider& provider = Provider(form);
        CloseMenusOwnedByTheForm(provider);
        platform::RECT box{};
        platform::GetWindowRect(form.Handle(), &box);
        const TRect icon = provider.TitleIconBounds;
        const platform::POINT onIcon{box.left + (icon.Left + icon.Right) / 2, box.top + (icon.Top + icon.Bottom) / 2};
        const platform::POINT second = c.onIcon ? onIcon : platform::POINT{box.left + form.Width() / 2, onIcon.y};
        MenuLoopSteps loop;
        Seen seen;
        // The second press happens inside the menu's loop, with the clock moved on first, so the
        // delay is measured while the menu is open.
        WatchDrop(loop, provider, seen, [&] {
            platform::testing::AdvanceClock(c.later);
            platform::testing::Click(second.x, second.y);
        });
        loop.steps.push_back([] {});  // ends the loop should the press not
        platform::testing::Click(onIcon.x, onIcon.y);
        Settle();
        ASSERT_TRUE(seen.ours) << c.what;
        EXPECT_EQ(!form.Visible(), c.closes) << c.what;
    }
}

// With popups not skinned the icon drops the window's own menu a moment
// after the press, so that a double click there closes the form without
// showing it; a second press on the skinned icon within the double-click
// time after the drop closes the form once, a later one only the menu.
TEST_F(DroppedSystemMenu, WithoutSkinnedPopupsTheIconDropsTheOwnMenuAfterAPauseAndADoubleClickCloses) {
    // The pause expected between the press and the drop. The test advances the clock by it and
    // also checks that the drop comes exactly this long after the press.
    constexpr platform::DWORD kMenuPause = 200;
    const platform::testing::VirtualClockScope clock;
    manager.SetSkinnedPopups(false);
    struct Case {
        const char* what;
        platform::DWORD later;
        int closes;
    };
    const platform::DWORD quick = platform::GetDoubleClickTime();
    for (const Case& c : {Case{"at once", 0, 1}, Case{"in time", quick, 1}, Case{"too late", quick + 1, 0}}) {
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
        TSkinProvider& provider = Provider(form);
        platform::RECT box{};
        platform::GetWindowRect(form.Handle(), &box);
        const TRect icon = provider.TitleIconBounds;
        const platform::POINT onIcon{box.left + (icon.Left + icon.Right) / 2, box.top + (icon.Top + icon.Bottom) / 2};
        int idles = 0, closes = 0;
        platform::DWORD pressedAt = 0, droppedAt = 0;
        // Heard above the provider, which keeps the menu loop's idle notice from the form.
        auto above = form.WindowProc;
        // The first idle notice means the menu has just dropped: it notes the time, moves the
        // clock on and presses the icon again. Later notices end the menu, so the loop ends even
        // if that press leaves a menu open. The count goes up once per notice, in the first
        // condition only.
        form.WindowProc = [&, above](TMessage& m) {
            if (m.Msg == platform::WM_CLOSE) ++closes;
            if (m.Msg == platform::WM_ENTERIDLE && ++idles == 1) {
                droppedAt = platform::GetTickCount();
                platform::testing::AdvanceClock(c.later);
                platform::testing::Click(onIcon.x, onIcon.y);
            } else if (m.Msg == platform::WM_ENTERIDLE) {
                platform::EndMenu();
            }
            above(m);
        };
        pressedAt = platform::GetTickCount();
        platform::testing::Click(onIcon.x, onIcon.y);
        Settle();
        EXPECT_EQ(idles, 0) << c.what << ": the menu waits for a second press";
        platform::testing::AdvanceClock(kMenuPause);
        Settle();
        ASSERT_GE(idles, 1) << c.what << ": the menu dropped";
        // The double-click time runs from this moment, not from the first press: with a
        // double-click time of 500, a second press 700 after the first still closes the form.
        EXPECT_EQ(droppedAt, pressedAt + kMenuPause) << c.what;
        // An exact count, so a form that is asked to close twice by one double click fails as
        // well.
        EXPECT_EQ(closes, c.closes) << c.what;
        EXPECT_EQ(!form.Visible(), c.closes == 1) << c.what;
        form.WindowProc = above;
    }
    // A double click on the icon closes the form before any menu drops.
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
    TSkinProvider& provider = Provider(form);
    platform::RECT box{};
    platform::GetWindowRect(form.Handle(), &box);
    const TRect icon = provider.TitleIconBounds;
    const platform::POINT onIcon{box.left + (icon.Left + icon.Right) / 2, box.top + (icon.Top + icon.Bottom) / 2};
    int menus = 0, closes = 0;
    auto above = form.WindowProc;
    // Counts menu loops as they start, so even a menu that closes again at once is noticed. Ending
    // it on the idle notice only keeps a failing run from waiting.
    form.WindowProc = [&, above](TMessage& m) {
        if (m.Msg == platform::WM_CLOSE) ++closes;
        if (m.Msg == platform::WM_ENTERMENULOOP) ++menus;
        if (m.Msg == platform::WM_ENTERIDLE) platform::EndMenu();
        above(m);
    };
    platform::testing::Click(onIcon.x, onIcon.y);
    platform::testing::Click(onIcon.x, onIcon.y);
    Settle();
    // Lets the pause run out after the form has closed, so that a drop still pending from the
    // first press would show up in the count.
    platform::testing::AdvanceClock(kMenuPause);
    Settle();
    EXPECT_EQ(menus, 0) << "no menu";
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form.Visible());
    form.WindowProc = above;
}

// The provider's extra submenu: a copy of a popup menu's items under its
// caption, at the position it names, with its dividers.
TEST_F(SkinnedSystemMenu, TheExtraSubmenuStandsWhereItsPositionSays) {
    struct Case {
        TxMenuItemPos position;
        std::vector<std::string> expected;
    };
    // The run of names that is the same in all three layouts; its last entry is the divider after
    // Maximize. Only the submenu, its divider and Close are placed around it.
    const std::vector<std::string> middle{"skIR", "skIM", "skIS", "skIN", "skIX", ""};
    // The first list is taken by value, so it can be extended and returned while middle stays
    // unchanged for the other rows.
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Each layout has nine entries: the six in the middle, Close, the submenu and one divider. The
    // divider follows the submenu at the top and before Close, but comes ahead of it at the
    // bottom, so it always parts the submenu from the other items.
    for (const Case& c : {Case{TxMenuItemPos::ipTop, join(join({"ac_SubMenu", "ac_TopDiv"}, middle), {"skIC"})},
                          Case{TxMenuItemPos::ipBeforeClose, join(middle, {"ac_SubMenu", "ac_TopDiv", "skIC"})},
                          Case{TxMenuItemPos::ipBottom, join(middle, {"skIC", "ac_BtmDiv", "ac_SubMenu"})}}) {
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
        TSkinProvider& provider = Provider(form);
        auto* source = new TPopupMenu(&form);
        auto* first = new TMenuItem(&form);
        first->SetName("Graph");
        first->SetCaption("График");
        first->SetShortCut(TextToShortCut("Ctrl+G"));
        first->SetChecked(true);
        int clicks = 0;
        first->OnClick = [&clicks](TObject*) { ++clicks; };
        auto* nested = new TMenuItem(&form);
        nested->SetCaption("Вложенный");
        nested->SetEnabled(false);
        // A nested, disabled item shows that the copy goes below the first level and keeps each
        // item's own state.
        first->Add(nested);
        source->Items()->Add(first);
        // The three settings are filled in before UpdateItems, because the submenu is made during
        // that rebuild.
        provider.SysSubMenu().Caption = "Дополнительно";
        provider.SysSubMenu().PopupMenu = source;
        provider.SysSubMenu().Position = c.position;
        TSkSystemMenu& menu = *provider.SystemMenuObject();
        menu.UpdateItems(true);
        std::vector<std::string> names;
        for (int i = 0; i < menu.Items()->Count(); ++i) names.push_back(menu.Items()->Items(i)->Name());
        EXPECT_EQ(names, c.expected);
        TMenuItem* root = menu.FindComponent("ac_SubMenu") ? dynamic_cast<TMenuItem*>(menu.FindComponent("ac_SubMenu"))
                                                           : nullptr;
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Caption(), "Дополнительно");
        ASSERT_EQ(root->Count(), 1);
        TMenuItem& copy = *root->Items(0);
        // The copy gets a name of its own, made from the source's: Graph becomes GraphCopy.
        EXPECT_EQ(copy.Name(), "GraphCopy");
        EXPECT_EQ(copy.Caption(), "График");
        EXPECT_EQ(copy.ShortCut(), first->ShortCut());
        EXPECT_TRUE(copy.Checked());
        ASSERT_EQ(copy.Count(), 1);
        EXPECT_EQ(copy.Items(0)->Caption(), "Вложенный");
        EXPECT_FALSE(copy.Items(0)->Enabled());
        // Clicking the copy must run the handler set on the source item, and run it once.
        copy.Click();
        EXPECT_EQ(clicks, 1);
    }
}

// Without a caption, or once its popup menu is freed, no extra submenu is made.
TEST_F(SkinnedSystemMenu, NoExtraSubmenuWithoutACaptionOrAfterItsMenuIsFreed) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 240, "Окно");
    TSkinProvider& provider = Provider(form);
    auto* source = new TPopupMenu(&form);
    auto* item = new TMenuItem(&form);
    item->SetCaption("Пункт");
    source->Items()->Add(item);
    provider.SysSubMenu().PopupMenu = source;
    TSkSystemMenu& menu = *provider.SystemMenuObject();
    // The popup menu is set but the caption is not, so the missing caption alone must keep the
    // submenu away. The same rebuild after setting the caption shows that nothing else was
    // lacking.
    menu.UpdateItems(true);
    EXPECT_EQ(menu.FindComponent("ac_SubMenu"), nullptr);
    provider.SysSubMenu().Caption = "Дополнительно";
    menu.UpdateItems(true);
    EXPECT_NE(menu.FindComponent("ac_SubMenu"), nullptr);
    delete source;
    // Freeing the popup menu must also clear the provider's pointer to it, or the rebuild below
    // would read a deleted object.
    EXPECT_EQ(provider.SysSubMenu().PopupMenu, nullptr);
    // The submenu made earlier is still in the menu until this rebuild, which has to remove it and
    // not only refrain from making another.
    menu.UpdateItems(true);
    EXPECT_EQ(menu.FindComponent("ac_SubMenu"), nullptr);
}

}  // namespace
