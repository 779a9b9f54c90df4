// What a skinned form's procedure does with its menus and its state beside
// the frame: menus the form got late are skinned when it is activated or its
// menu line is measured, the minimized main form comes back when the
// program is activated, a form the skin left is minimized as the system
// does it, and the skin going gives the labels and the menu line their own
// look back.

#include "tests/skin_forms/BorderWindowsOn.h"
#include "tests/skin_forms/EditedSkinFixture.h"
#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/skin_forms/MenuSkinningReset.h"
#include "tests/support/WindowShot.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/animations/MinimizeAnimation.h"
#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/services/ControlAdapter.h"
#include "skin/forms/services/MenuSkinning.h"
#include "skin/forms/states/FormFlags.h"

#include "ui/controls/Label.h"
#include "ui/forms/Application.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include "platform/menus/MenuBar.h"
#include "platform/menus/MenuTracking.h"
#include "platform/system/Clock.h"
#include "platform/window/Focus.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <functional>
#include <memory>

namespace {

TMenuItem* AddOwnedItem(TMenuItem& parent, TComponent* owner, const std::string& caption) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent.Add(item);
    return item;
}

bool Hooked(const TMenuItem& item) { return item.OnAdvancedDrawItem && item.OnMeasureItem; }

// Menu skinning registered as the program's start registers it.
class FormMenus : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterMenuSkinning();
    }
    // A shown form whose main menu holds "Файл".
    TForm& ShownWithMenu(TMainMenu*& menu) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 360, 220, "Меню");
        menu = new TMainMenu(&form);
        AddOwnedItem(*menu->Items(), menu, "Файл");
        form.SetMenu(menu);
        form.Show();
        Settle();
        return form;
    }
    void TearDown() override {
        FormSkinTest::TearDown();
        UnregisterMenuSkinning();
    }
};

// A popup menu made for a form after the form was skinned is skinned once
// the form is activated, when the manager skins popups.
TEST_F(FormMenus, APopupMenuTheFormGotAfterTheSkinIsSkinnedOnceTheFormIsActivated) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Меню");
    TForm& other = ShownForm(TFormBorderStyle::bsSizeable, 200, 120, "Другое");
    for (const bool skinnedPopups : {true, false}) {
        SCOPED_TRACE(skinnedPopups ? "popups skinned" : "popups left plain");
        manager.SetSkinnedPopups(skinnedPopups);
        auto* popup = new TPopupMenu(&form);
        TMenuItem* item = AddOwnedItem(*popup->Items(), popup, "Копировать");
        ASSERT_FALSE(popup->OwnerDraw());
        platform::SetActiveWindow(other.Handle());
        Settle();
        platform::SetActiveWindow(form.Handle());
        Settle();
        EXPECT_EQ(popup->OwnerDraw(), skinnedPopups);
        EXPECT_EQ(Hooked(*item), skinnedPopups);
    }
    manager.SetSkinnedPopups(true);
}

// A top item added to the main menu of a shown form is measured and drawn
// on the skinned menu line as its twin of the same caption already there.
TEST_F(FormMenus, AMainMenuItemAddedAfterShowIsMeasuredAndDrawnLikeTheOthers) {
    TMainMenu* menu = nullptr;
    TForm& form = ShownWithMenu(menu);
    TMenuItem* first = menu->Items()->Items(0);
    ASSERT_TRUE(Hooked(*first));
    TMenuItem* added = AddOwnedItem(*menu->Items(), menu, "Файл");
    Settle();
    EXPECT_TRUE(Hooked(*added));
    platform::RECT a{}, b{};
    ASSERT_TRUE(platform::GetMenuItemRect(form.Handle(), menu->Handle(), 0, &a));
    ASSERT_TRUE(platform::GetMenuItemRect(form.Handle(), menu->Handle(), 1, &b));
    EXPECT_EQ(b.right - b.left, a.right - a.left);
    EXPECT_EQ(b.bottom - b.top, a.bottom - a.top);
    platform::RECT window{};
    platform::GetWindowRect(form.Handle(), &window);
    const WindowShot shot(form.Handle());
    int differing = 0;
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = 0; x < a.right - a.left; ++x)
            differing += shot(a.left - window.left + x, y - window.top) != shot(b.left - window.left + x, y - window.top);
    EXPECT_EQ(differing, 0) << "of " << (a.right - a.left) * (a.bottom - a.top);
}

// The menu line takes the form's state, not its own: a menu-line section
// with an active look of its own on a form section that has none stays in
// its normal look while the form is active.
TEST_F(FormMenus, TheMenuLineIsPaintedInTheFormsState) {
    constexpr std::uint32_t kNormal = 0x3060C0, kActive = 0xC03020;  // 0xRRGGBB
    UseEditedInternalSkin(manager, [&](const std::string& options) {
        std::string edited = WithSkinValue(options, "FORM", "STATES", "1");
        edited = WithSkinValue(edited, "MENULINE", "STATES", "2");
        // The options keep colours as BGR numbers.
        const auto bgr = [](std::uint32_t rgb) {
            return std::to_string(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
        };
        edited = WithSkinValue(edited, "MENULINE", "COLOR", bgr(kNormal));
        return WithSkinValue(edited, "MENULINE", "HOTCOLOR", bgr(kActive));
    });
    TMainMenu* menu = nullptr;
    TForm& form = ShownWithMenu(menu);
    TSkinProvider& provider = Provider(form);
    ASSERT_TRUE(provider.ActiveLook);
    provider.SkinData().BgDirty = true;
    ASSERT_TRUE(provider.PaintFormCache());
    // Right of the items, inside the line.
    const TBitmap& image = *provider.SkinData().CacheBitmap;
    const int x = image.Width() - provider.FrameWidth(true) - 20;
    const int y = provider.TitleBottom + provider.MenuLineHeight() / 2;
    EXPECT_EQ(Rgb(image, x, y), kNormal);
}

// A main-menu item the system left lit shows its plain look on the window
// again once the mouse comes onto a title button: on the form's own title,
// and on a border window's, which keeps the title away from the menu line.
TEST_F(FormMenus, AMenuItemLeftLitShowsPlainOnceTheMouseIsOnATitleButton) {
    const auto litItemGoesPlain = [&](bool borderWindow) {
        TMainMenu* menu = nullptr;
        TForm& form = ShownWithMenu(menu);
        TSkinProvider& provider = Provider(form);
        ASSERT_EQ(provider.BorderWindow() != nullptr, borderWindow);
        platform::RECT frame{}, item{};
        platform::GetWindowRect(form.Handle(), &frame);
        ASSERT_TRUE(platform::GetMenuItemRect(form.Handle(), menu->Handle(), 0, &item));
        const auto look = [&] {
            const WindowShot shot(form.Handle());
            std::vector<std::uint32_t> pixels;
            for (int y = item.top; y < item.bottom; ++y)
                for (int x = item.left; x < item.right; ++x) pixels.push_back(shot(x - frame.left, y - frame.top));
            return pixels;
        };
        const auto plain = look();
        platform::PaintMenuBarItem(form.Handle(), 0, true);
        ASSERT_NE(look(), plain) << "the item shows no lit look";
        const TRect& close = provider.CloseButton.Rect;
        const TPoint origin = provider.FormOrigin();
        platform::testing::MoveMouse(origin.X + (close.Left + close.Right) / 2,
                                     origin.Y + (close.Top + close.Bottom) / 2);
        Settle();
        ASSERT_EQ(provider.HotElement, kHitClose);
        EXPECT_EQ(look(), plain);
        platform::testing::MoveMouse(0, 0);
        forms.clear();
    };
    {
        SCOPED_TRACE("own title");
        litItemGoesPlain(false);
    }
    SCOPED_TRACE("border window");
    const auto borders = BorderWindowsOn(manager);
    litItemGoesPlain(true);
}

// An item freed while lit is forgotten: the title button coming hot later
// touches nothing of it (the sanitized build sees any such touch).
TEST_F(FormMenus, AMenuItemFreedWhileLitIsForgotten) {
    TMainMenu* menu = nullptr;
    TForm& form = ShownWithMenu(menu);
    TSkinProvider& provider = Provider(form);
    TMenuItem* second = AddOwnedItem(*menu->Items(), menu, "Вид");
    Settle();
    platform::PaintMenuBarItem(form.Handle(), 1, true);
    delete second;
    Settle();
    const TRect& close = provider.CloseButton.Rect;
    const TPoint origin = provider.FormOrigin();
    platform::testing::MoveMouse(origin.X + (close.Left + close.Right) / 2, origin.Y + (close.Top + close.Bottom) / 2);
    Settle();
    EXPECT_EQ(provider.HotElement, kHitClose);
    platform::testing::MoveMouse(0, 0);
}

// A menu-line caption shows the section's contour colours while its item is
// enabled, with or without a border window, and none while it is disabled:
// the window's pixels of the item in a skin whose "MENULINE" has contours
// against those in the same skin without them.
TEST_F(FormMenus, AMainMenuCaptionHasContoursExactlyWhileItsItemIsEnabled) {
    const std::string plain = manager.SkinName();
    UseEditedInternalSkin(manager, [](std::string options) {
        for (const char* side : {"TCLEFT", "TCTOP", "TCRIGHT", "TCBOTTOM"})
            options = WithSkinValue(options, "MENULINE", side, "255");  // red, the options keep BGR
        return options;
    });
    const std::string contoured = manager.SkinName();
    ASSERT_NE(contoured, plain);
    struct Row {
        const char* name;
        bool borderWindow, enabled, contours;
    };
    // The first main-menu item's pixels as its window shows them.
    const auto shownItem = [&](const std::string& skin, const Row& row) {
        manager.SetSkinName(skin);
        Settle();
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 360, 220, "Меню");
        auto* menu = new TMainMenu(&form);
        AddOwnedItem(*menu->Items(), menu, "Журнал")->SetEnabled(row.enabled);
        form.SetMenu(menu);
        form.Show();
        Settle();
        platform::RECT frame{}, item{};
        platform::GetWindowRect(form.Handle(), &frame);
        std::vector<std::uint32_t> pixels;
        EXPECT_EQ(Provider(form).BorderWindow() != nullptr, row.borderWindow);
        if (!platform::GetMenuItemRect(form.Handle(), menu->Handle(), 0, &item)) return pixels;
        const WindowShot shot(form.Handle());
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left; x < item.right; ++x) pixels.push_back(shot(x - frame.left, y - frame.top));
        forms.clear();
        return pixels;
    };
    const Row rows[] = {
        {"own title, enabled", false, true, true},
        {"border window, enabled", true, true, true},
        {"border window, disabled", true, false, false},
    };
    const auto check = [&](const Row& row) {
        SCOPED_TRACE(row.name);
        const auto without = shownItem(plain, row), with = shownItem(contoured, row);
        ASSERT_FALSE(without.empty());
        ASSERT_EQ(with.size(), without.size());
        int differing = 0;
        for (std::size_t i = 0; i < with.size(); ++i) differing += with[i] != without[i];
        if (row.contours)
            EXPECT_GT(differing, 0) << "no contour pixels";
        else
            EXPECT_EQ(differing, 0) << "contour pixels on a disabled caption";
    };
    for (const Row& row : rows)
        if (!row.borderWindow) check(row);
    const auto borders = BorderWindowsOn(manager);
    for (const Row& row : rows)
        if (row.borderWindow) check(row);
    manager.SetSkinName(plain);
}

class FormStateRoads : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        manager.AnimEffects().Minimizing()->Active = true;
        manager.AnimEffects().Minimizing()->Time = 200;
    }
    void TearDown() override {
        mainOwned.reset();
        FormSkinTest::TearDown();
    }
    TForm& MainForm() {
        TForm* main = nullptr;
        Application->CreateForm(main);
        mainOwned.reset(main);
        main->SetBorderStyle(TFormBorderStyle::bsSizeable);
        main->SetBounds(40, 30, 300, 200);
        main->SetCaption("Главное");
        new TSkinProvider(main);
        main->Show();
        Settle();
        return *main;
    }
    static bool Layered(platform::HWND window) {
        return (platform::GetWindowLong(window, platform::GWL_EXSTYLE) &
                static_cast<platform::LONG>(platform::WS_EX_LAYERED)) != 0;
    }
    platform::testing::VirtualClockScope clock;
    std::unique_ptr<TForm> mainOwned;
};

// The program activated while its main form lies minimized brings the main
// form back; while the minimize flight runs, or with the flight off, it
// stays down, and another form is left as it is.
TEST_F(FormStateRoads, TheMinimizedMainFormComesBackWhenTheProgramIsActivated) {
    ASSERT_EQ(Application->MainForm(), nullptr);
    TForm& main = MainForm();
    TForm& other = ShownForm(TFormBorderStyle::bsSizeable, 200, 120, "Другое");
    struct Case {
        const char* name;
        TForm* form;
        bool flightOn, flying, back;
    };
    const Case cases[] = {
        {"main form", &main, true, false, true},
        {"flight off", &main, false, false, false},
        {"flight running", &main, true, true, false},
        {"another form", &other, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.AnimEffects().Minimizing()->Active = c.flightOn;
        c.form->SetWindowState(TWindowState::wsMinimized);
        Settle();
        ASSERT_TRUE(platform::IsIconic(c.form->Handle()));
        TSkinProvider& p = Provider(*c.form);
        if (c.flying) p.FormFlags |= form_flags::kMinimizeAnimation;
        platform::SendMessage(c.form->Handle(), platform::WM_ACTIVATEAPP, platform::TRUE, 0);
        Settle();
        p.FormFlags &= ~form_flags::kMinimizeAnimation;
        EXPECT_EQ(!platform::IsIconic(c.form->Handle()), c.back);
        EXPECT_EQ(c.form->WindowState() == TWindowState::wsNormal, c.back);
        c.form->SetWindowState(TWindowState::wsNormal);
        Settle();
    }
}

// With the skin switched off a form minimizes as the system does it: no
// skinned flight, no layering left on it.
TEST_F(FormStateRoads, AFormTheSkinLeftMinimizesWithoutTheSkinnedFlight) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    TSkinProvider& p = Provider(form);
    manager.SetActive(false);
    Settle();
    ASSERT_FALSE(p.SkinData().HasSkin(true));
    platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    EXPECT_EQ(p.AnimationTimer(), nullptr);
    EXPECT_FALSE(p.FormFlags & form_flags::kMinimizeAnimation);
    EXPECT_FALSE(Layered(form.Handle()));
    EXPECT_TRUE(platform::IsIconic(form.Handle()));
    manager.SetActive(true);
}

// The main form flies down and back through the application's own road, any
// other form through its provider: each goes once, and comes back.
TEST_F(FormStateRoads, TheMainFormAndAnotherEachFlyToTheirMinimizedPlaceAndBack) {
    TForm& main = MainForm();
    TForm& other = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    for (TForm* form : {&main, &other}) {
        SCOPED_TRACE(form == &main ? "main form" : "other form");
        TSkinProvider& p = Provider(*form);
        const auto flyOut = [&] {
            for (int i = 0; i < 40 && (p.ShowAnimating || (p.FormFlags & form_flags::kMinimizeAnimation)); ++i) {
                platform::testing::AdvanceClock(kMinimizeFrameMs);
                Settle();
            }
        };
        platform::SendMessage(form->Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
        EXPECT_TRUE(p.FormFlags & form_flags::kMinimizeAnimation);
        flyOut();
        ASSERT_TRUE(platform::IsIconic(form->Handle()));
        platform::SendMessage(form->Handle(), platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
        EXPECT_TRUE(p.FormFlags & form_flags::kRestoreAnimation);
        flyOut();
        EXPECT_FALSE(platform::IsIconic(form->Handle()));
        EXPECT_TRUE(platform::IsWindowVisible(form->Handle()));
    }
}

// A form hidden while its minimize flight waited at the taskbar shows again
// as it is: the waiting flight and its snapshot are gone.
TEST_F(FormStateRoads, AFormShownAgainLetsGoOfTheFlightLeftWaitingForIt) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    TSkinProvider& p = Provider(form);
    platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    for (int i = 0; i < 20 && (p.FormFlags & form_flags::kMinimizeAnimation); ++i) {
        platform::testing::AdvanceClock(kMinimizeFrameMs);
        Settle();
    }
    auto* flight = dynamic_cast<TxMinTimer*>(p.AnimationTimer());
    ASSERT_NE(flight, nullptr);
    ASSERT_TRUE(flight->Restoring);
    ASSERT_NE(flight->FormSnapshot, nullptr);
    form.Hide();
    Settle();
    form.SetWindowState(TWindowState::wsNormal);
    form.Show();
    Settle();
    EXPECT_EQ(p.AnimationTimer(), nullptr);
    EXPECT_TRUE(platform::IsWindowVisible(form.Handle()));
    EXPECT_FALSE(platform::IsIconic(form.Handle()));
}

// The skin going gives a label the program left opaque its own background
// back (a transparent one stays see-through), and the menu line its own
// drawing.
TEST_F(FormMenus, RemovingTheSkinGivesLabelsAndTheMenuLineTheirOwnLook) {
    RegisterControlAdapter();
    constexpr TColor kLabelColour = static_cast<TColor>(0x00FFFF);  // yellow
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 360, 220, "Метки");
    auto* menu = new TMainMenu(&form);
    AddOwnedItem(*menu->Items(), menu, "Файл");
    form.SetMenu(menu);
    auto label = [&](int top, bool transparent) {
        auto* l = new TLabel(&form);
        l->SetParent(&form);
        l->SetAutoSize(false);
        l->SetBounds(20, top, 120, 24);
        l->SetColor(kLabelColour);
        l->SetTransparent(transparent);
        return l;
    };
    TLabel* opaque = label(20, false);
    TLabel* clear = label(60, true);
    form.Show();
    Settle();
    SetControlAdapterMaker(nullptr);
    ASSERT_FALSE(opaque->ControlStyle.Contains(TControlStyleItem::csOpaque)) << "the skin shows through it";
    ASSERT_TRUE(menu->OwnerDraw());
    const platform::POINT inOpaque{opaque->Left() + 100, opaque->Top() + 12};
    const platform::POINT inClear{clear->Left() + 100, clear->Top() + 12};
    const WindowShot skinned = WindowShot::OfClientArea(form.Handle());
    ASSERT_NE(skinned(inOpaque.x, inOpaque.y), 0xFFFF00u);

    manager.SetActive(false);
    Settle();
    EXPECT_TRUE(opaque->ControlStyle.Contains(TControlStyleItem::csOpaque));
    EXPECT_FALSE(opaque->Transparent());
    EXPECT_TRUE(clear->Transparent());
    const WindowShot plain = WindowShot::OfClientArea(form.Handle());
    EXPECT_EQ(plain(inOpaque.x, inOpaque.y), 0xFFFF00u);
    EXPECT_NE(plain(inClear.x, inClear.y), 0xFFFF00u);
    EXPECT_FALSE(menu->OwnerDraw());
    EXPECT_FALSE(Hooked(*menu->Items()->Items(0)));
    manager.SetActive(true);
}

}  // namespace
