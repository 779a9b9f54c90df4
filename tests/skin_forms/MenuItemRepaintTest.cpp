// One item of a form's menu line drawn again in the form image and on the
// window, as a highlighted item goes back to normal.

#include "BorderWindowsOn.h"
#include "FormSkinFixture.h"

#include "skin/forms/borders/BorderFormWindow.h"
#include "skin/forms/services/MenuSkinning.h"

#include "ui/graphics/Canvas.h"
#include "ui/menus/Menus.h"

#include "platform/menus/MenuTracking.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kSelectedColour = 0x0000FF, kNormalColour = 0x00FF00;  // TColor: red, green

class MenuItemRepaint : public FormSkinTest {
protected:
    // The items draw through their own handlers: no skinned menus, whatever
    // an earlier test registered.
    void SetUp() override {
        FormSkinTest::SetUp();
        savedMenuSkinning = MenuSkinning();
        SetMenuSkinning({});
    }
    void TearDown() override {
        FormSkinTest::TearDown();
        SetMenuSkinning(savedMenuSkinning);
    }
    // A form whose first menu item paints its rectangle red when selected, else green.
    TForm& MenuForm(TFormBorderStyle style) {
        TForm& form = NewForm(style, 400, 240, "Меню");
        menu = std::make_unique<TMainMenu>(nullptr);
        for (const char* caption : {"Файл", "Вид"}) {
            auto* item = new TMenuItem(menu.get());
            item->SetCaption(caption);
            menu->Items()->Add(item);
        }
        menu->Items()->Items(0)->OnAdvancedDrawItem = [this](TObject*, TCanvas* canvas, TRect rect,
                                                             TOwnerDrawState state) {
            ++drawn;
            drawnAt = rect;
            const bool selected = state.Contains(TOwnerDrawStateItem::odSelected);
            canvas->Brush()->SetColor(static_cast<TColor>(selected ? kSelectedColour : normalColour));
            canvas->FillRect(rect);
        };
        form.SetMenu(menu.get());
        form.Show();
        Settle();
        return form;
    }
    // The rectangle's pixels in the image and on the window, each `rgb`.
    void ExpectShown(TForm& form, const TRect& rect, std::uint32_t rgb) {
        const TBitmap& image = *Provider(form).SkinData().CacheBitmap;
        const auto screen = platform::testing::WindowPixels(form.Handle());
        ASSERT_NE(screen, nullptr);
        for (auto [x, y] : std::vector<std::pair<int, int>>{{rect.Left, rect.Top}, {rect.Right - 1, rect.Bottom - 1}}) {
            EXPECT_EQ(Rgb(image, x, y), rgb) << "image " << x << "," << y;
            EXPECT_EQ(screen->Get(x, y) & 0xFFFFFFu, rgb) << "window " << x << "," << y;
        }
    }
    static const TxBorderFormWindow* BorderOf(TSkinProvider& p) {
        const auto* border = dynamic_cast<const TxBorderFormWindow*>(p.BorderWindow());
        return border && border->LayeredWindow() ? border : nullptr;
    }
    TRect ItemRect(TSkinProvider& p) {
        const int bottom = p.ClientOffsetY() - 1;
        return TRect(p.ClientOffsetX() + 2, bottom - p.MenuLineHeight() + 2, p.ClientOffsetX() + 40, bottom);
    }

    std::unique_ptr<TMainMenu> menu;
    int drawn = 0;
    TRect drawnAt;
    std::uint32_t normalColour = kNormalColour;
    TSkMenuSkinning savedMenuSkinning;
};

TEST_F(MenuItemRepaint, TheItemIsDrawnInItsStateIntoTheImageAndOntoTheWindow) {
    TForm& form = MenuForm(TFormBorderStyle::bsSizeable);
    TSkinProvider& p = Provider(form);
    const TRect rect = ItemRect(p);
    drawn = 0;
    p.RepaintMenuItem(menu->Items()->Items(0), rect, {TOwnerDrawStateItem::odSelected});
    EXPECT_EQ(drawn, 1);
    ExpectShown(form, rect, 0xFF0000);
    p.RepaintMenuItem(menu->Items()->Items(0), rect, {});
    ExpectShown(form, rect, 0x00FF00);
    // Pixels beside the item are not copied.
    platform::RECT item{}, window{};
    ASSERT_TRUE(platform::GetMenuItemRect(form.Handle(), menu->Handle(), 0, &item));
    ASSERT_TRUE(platform::GetWindowRect(form.Handle(), &window));
    const auto screen = platform::testing::WindowPixels(form.Handle());
    EXPECT_NE(screen->Get(std::max(rect.Right, item.right - window.left) + 4, rect.Top) & 0xFFFFFFu, 0x00FF00u);
    form.SetMenu(nullptr);
}

// A changed item of the main menu shows changed on the menu line.
TEST_F(MenuItemRepaint, AChangedItemIsDrawnAgainOnTheMenuLine) {
    TForm& form = MenuForm(TFormBorderStyle::bsSizeable);
    const TRect rect = ItemRect(Provider(form));
    ExpectShown(form, rect, 0x00FF00);
    constexpr std::uint32_t kBlue = 0xFF0000;  // TColor
    normalColour = kBlue;
    menu->Items()->Items(0)->SetCaption("Файл…");
    Settle();
    ExpectShown(form, rect, 0x0000FF);
    form.SetMenu(nullptr);
}

TEST_F(MenuItemRepaint, AnItemOfAnotherMenuOrAFormWithoutAMenuLineIsLeftAlone) {
    TForm& form = MenuForm(TFormBorderStyle::bsSizeable);
    TSkinProvider& p = Provider(form);
    const TRect rect = ItemRect(p);
    TMainMenu other(nullptr);
    auto* stranger = new TMenuItem(&other);
    int strangerDrawn = 0;
    stranger->OnAdvancedDrawItem = [&](TObject*, TCanvas*, TRect, TOwnerDrawState) { ++strangerDrawn; };
    other.Items()->Add(stranger);
    const std::uint32_t before = Rgb(*p.SkinData().CacheBitmap, rect.Left, rect.Top);
    p.RepaintMenuItem(stranger, rect, {TOwnerDrawStateItem::odSelected});
    p.RepaintMenuItem(nullptr, rect, {TOwnerDrawStateItem::odSelected});
    EXPECT_EQ(strangerDrawn, 0);
    EXPECT_EQ(Rgb(*p.SkinData().CacheBitmap, rect.Left, rect.Top), before);
    form.SetMenu(nullptr);

    // A dialog shows no menu line: its items are not drawn there.
    TForm& dialog = MenuForm(TFormBorderStyle::bsDialog);
    drawn = 0;
    Provider(dialog).RepaintMenuItem(menu->Items()->Items(0), TRect(10, 10, 30, 20), {});
    EXPECT_EQ(drawn, 0);
    dialog.SetMenu(nullptr);
}

// With extended borders the form image is what the border window shows:
// each item is drawn where the bar has it on the screen, seen from that
// window's corner, on every repaint of the image, not only the first; the
// form's own window, which keeps the menu line, shows it from there.
TEST_F(MenuItemRepaint, WithABorderWindowTheLineDrawsItsItemsWhereTheBarHasThem) {
    const auto borders = BorderWindowsOn(manager);
    TForm& form = MenuForm(TFormBorderStyle::bsSizeable);
    TSkinProvider& p = Provider(form);
    const TxBorderFormWindow* border = BorderOf(p);
    ASSERT_NE(border, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        drawn = 0;
        p.SkinData().BgDirty = true;
        platform::RedrawWindow(form.Handle(), nullptr, nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE);
        Settle();
        ASSERT_GT(drawn, 0);
        platform::RECT item{}, shown{};
        ASSERT_TRUE(platform::GetMenuItemRect(form.Handle(), menu->Handle(), 0, &item));
        ASSERT_TRUE(platform::GetWindowRect(border->LayeredWindow(), &shown));
        EXPECT_EQ(drawnAt, TRect(item.left - shown.left, item.top - shown.top, item.right - shown.left,
                                 item.bottom - shown.top));
        // The form's own window shows the line there (the border window
        // leaves it to it): the item where the bar has it.
        platform::RECT frame{};
        ASSERT_TRUE(platform::GetWindowRect(form.Handle(), &frame));
        const auto own = platform::testing::WindowPixels(form.Handle());
        ASSERT_NE(own, nullptr);
        for (auto [x, y] : std::vector<std::pair<int, int>>{{item.left, item.top}, {item.right - 1, item.bottom - 1}})
            EXPECT_EQ(own->Get(x - frame.left, y - frame.top) & 0xFFFFFFu, 0x00FF00u)
                << x - frame.left << "," << y - frame.top;
    }
    form.SetMenu(nullptr);
}

// With extended borders an item drawn again shows in its new look on the
// form's own window, where the bar has it.
TEST_F(MenuItemRepaint, WithABorderWindowARepaintedItemShowsWhereTheBarHasIt) {
    const auto borders = BorderWindowsOn(manager);
    TForm& form = MenuForm(TFormBorderStyle::bsSizeable);
    TSkinProvider& p = Provider(form);
    ASSERT_NE(BorderOf(p), nullptr);
    platform::RECT item{}, frame{};
    ASSERT_TRUE(platform::GetMenuItemRect(form.Handle(), menu->Handle(), 0, &item));
    ASSERT_TRUE(platform::GetWindowRect(form.Handle(), &frame));
    const TRect rect = drawnAt;
    for (const auto& [state, rgb] : std::vector<std::pair<TOwnerDrawState, std::uint32_t>>{
             {{TOwnerDrawStateItem::odSelected}, 0xFF0000}, {{}, 0x00FF00}}) {
        p.RepaintMenuItem(menu->Items()->Items(0), rect, state);
        const auto own = platform::testing::WindowPixels(form.Handle());
        ASSERT_NE(own, nullptr);
        for (auto [x, y] : std::vector<std::pair<int, int>>{{item.left, item.top}, {item.right - 1, item.bottom - 1}})
            EXPECT_EQ(own->Get(x - frame.left, y - frame.top) & 0xFFFFFFu, rgb)
                << x - frame.left << "," << y - frame.top;
    }
    form.SetMenu(nullptr);
}

}  // namespace
