// The skinned system menu: its standard items shown and enabled by border
// style and state, the window's own extra items, the skin list in columns.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/menus/SkSystemMenu.h"
#include "skin/forms/services/MenuSkinning.h"

#include "ui/forms/Application.h"
#include "ui/menus/Menus.h"

#include "platform/menus/Menus.h"
#include "platform/menus/SystemMenu.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"

namespace {

class SkinnedSystemMenu : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterMenuSkinning();
    }
    void TearDown() override {
        menus.clear();
        SetMenuSkinning({});
        TSkDialogHook hook = SkinDialogHook();
        hook.WrapPopupMenu = nullptr;
        SetSkinDialogHook(hook);
        FormSkinTest::TearDown();
    }
    TSkSystemMenu& SystemMenuOf(TForm& form) {
        menus.push_back(std::make_unique<TSkSystemMenu>(Provider(form)));
        return *menus.back();
    }
    std::vector<std::unique_ptr<TSkSystemMenu>> menus;
};

TEST_F(SkinnedSystemMenu, StandardItemsFollowTheBorderStyleAndState) {
    struct Case {
        const char* what;
        TFormBorderStyle style;
        TWindowState state;
        // Restore, Move, Size, Minimize, Maximize, Close: visible, then enabled.
        std::array<bool, 6> visible, enabled;
    };
    const Case cases[] = {
        {"dialog", TFormBorderStyle::bsDialog, TWindowState::wsNormal,
         {false, true, false, false, false, true}, {false, true, true, true, false, true}},
        {"sizeable", TFormBorderStyle::bsSizeable, TWindowState::wsNormal,
         {true, true, true, true, true, true}, {false, true, true, true, true, true}},
        {"maximized", TFormBorderStyle::bsSizeable, TWindowState::wsMaximized,
         {true, true, true, true, true, true}, {true, false, true, true, true, true}},
        {"single", TFormBorderStyle::bsSingle, TWindowState::wsNormal,
         {true, true, true, true, true, true}, {false, true, false, true, true, true}},
        {"minimized, not the main form", TFormBorderStyle::bsSizeable, TWindowState::wsMinimized,
         {true, true, true, true, true, true}, {true, true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        TForm& form = ShownForm(c.style, 320, 200, c.what);
        form.SetWindowState(c.state);
        Settle();
        TSkSystemMenu& menu = SystemMenuOf(form);
        menu.UpdateItems(false);
        const TMenuItem* items[] = {menu.RestoreItem(), menu.MoveItem(), menu.SizeItem(),
                                    menu.MinimizeItem(), menu.MaximizeItem(), menu.CloseItem()};
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(items[i], nullptr) << c.what;
            EXPECT_EQ(items[i]->Visible(), c.visible[static_cast<std::size_t>(i)]) << c.what << " item " << i;
            EXPECT_EQ(items[i]->Enabled(), c.enabled[static_cast<std::size_t>(i)]) << c.what << " item " << i;
        }
    }
}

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
    custom->Click();
    ASSERT_TRUE(platform::PeekMessage(&message, form.Handle(), platform::WM_SYSCOMMAND, platform::WM_SYSCOMMAND,
                                      platform::PM_REMOVE));
    EXPECT_EQ(message.wParam, 1001u);
}

TEST_F(SkinnedSystemMenu, TheSkinListTakesTwentyToAColumnWithTheCurrentSkinChecked) {
    for (int i = 0; i < 44; ++i) manager.InternalSkins().Add().Name = "Скин " + std::to_string(100 + i);
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
    TSkSystemMenu& menu = SystemMenuOf(form);
    menu.AddSkinItems();
    menu.AddSkinItems();  // once only
    TMenuItem* list = menu.Items()->Items(0);
    EXPECT_EQ(list->Name(), "SkinSelectItem");
    EXPECT_EQ(list->Caption(), "Доступные скины");
    EXPECT_TRUE(menu.Items()->Items(1)->IsLine());
    EXPECT_FALSE(menu.Items()->Items(2)->IsLine());
    ASSERT_EQ(list->Count(), 45);
    int columns = 1, checked = 0;
    for (int i = 0; i < list->Count(); ++i) {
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

}  // namespace
