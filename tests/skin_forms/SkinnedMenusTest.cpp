// Menus drawn in the skin: item sizes, a popup's pixels against pictures
// composed from the skin's sections, its window's shape, and the main
// menu's items in the menu line as the keyboard and mouse move over them.

#include "tests/skin_forms/EditedSkinFixture.h"
#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/skin_forms/MenuSkinningReset.h"
#include "tests/skin_forms/MenuLoopSteps.h"

#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/menus/MnuWnd.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/services/MenuSkinning.h"

#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/ImageList.h"
#include "ui/graphics/MeasureCanvas.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include "platform/gdi/Blits.h"
#include "platform/menus/MenuTracking.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Input.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowProcedures.h"
#include "platform/gdi/Regions.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace {

using platform::testing::WindowPixel;

TMenuItem* AddChildItem(TMenuItem& parent, const std::string& caption) {
    auto* item = new TMenuItem(parent.Owner());
    item->SetCaption(caption);
    parent.Add(item);
    return item;
}

class SkinnedMenus : public FormSkinTest {
protected:
    // A shown form whose main menu has one item with a red square glyph
    // (its bottom-left pixel the transparent colour), in a Middle-East
    // locale while the returned guard lives.
    TMenuItem* GlyphMainItem(TForm& form, TMainMenu& menu, const char* caption, int glyph) {
        TMenuItem* item = AddChildItem(*menu.Items(), caption);
        item->Bitmap()->SetSize(glyph, glyph);
        item->Bitmap()->Canvas()->Brush()->SetColor(clRed);
        item->Bitmap()->Canvas()->FillRect({0, 0, glyph, glyph});
        item->Bitmap()->Canvas()->SetPixel(0, glyph - 1, clLime);
        form.SetMenu(&menu);
        form.Show();
        Settle();
        EXPECT_TRUE(static_cast<bool>(item->OnAdvancedDrawItem));
        return item;
    }
    // The width a main-menu item with a glyph of `glyph` pixels measures.
    static int FittingWidth(const TMenuItem& item, int glyph) {
        constexpr int kGlyphRoom = 6;
        TBitmap measure(10, 10);
        measure.Canvas()->SetFont(Screen->MenuFont());
        return measure.Canvas()->TextWidth(item.Caption()) + glyph + kGlyphRoom;
    }
    // The item drawn in `rect` of a picture, its form reading as `mode`.
    static std::unique_ptr<TBitmap> DrawnMainItem(TForm& form, TMenuItem* item, TBiDiMode mode, const TRect& rect) {
        form.SetBiDiMode(mode);
        auto picture = std::make_unique<TBitmap>(300, 100, TPixelFormat::pf32bit);
        item->OnAdvancedDrawItem(item, picture->Canvas(), rect, {});
        return picture;
    }
    // `check` sees the item drawn in `rect` on a form reading left to right
    // and on one reading right to left (in a Middle-East locale), with the
    // left column its glyph of `glyph` pixels should start at.
    static void InBothReadingOrders(TForm& form, TMenuItem* item, const TRect& rect, int glyph,
                                    const std::function<void(bool rtl, const TBitmap&, int glyphLeft)>& check) {
        constexpr int kGlyphInset = 3;
        const auto back = MiddleEastLocale(form);
        for (const TBiDiMode mode : {TBiDiMode::bdLeftToRight, TBiDiMode::bdRightToLeft}) {
            const bool rtl = mode == TBiDiMode::bdRightToLeft;
            SCOPED_TRACE(rtl ? "right to left" : "left to right");
            const auto shown = DrawnMainItem(form, item, mode, rect);
            check(rtl, *shown, rtl ? rect.Right - kGlyphInset - glyph : rect.Left + kGlyphInset);
        }
    }
    static ScopeExit<std::function<void()>> MiddleEastLocale(TForm& form) {
        const TSysLocale locale = SysLocale;
        SysLocale.MiddleEast = true;
        return ScopeExit<std::function<void()>>([&form, locale] {
            SysLocale = locale;
            form.SetBiDiMode(TBiDiMode::bdLeftToRight);
        });
    }
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterMenuSkinning();
        menus = &SkinableMenusOf(manager);
    }
    void TearDown() override {
        ClearMenuInfos();
        UnregisterMenuSkinning();
        FormSkinTest::TearDown();
    }
    // The popup's picture as the skin's sections make it: "MAINMENU" over
    // all of it, the icon line's section in the glyph column.
    std::unique_ptr<TBitmap> ExpectedPicture(int width, int height) {
        auto picture = NewBitmap32(width, height);
        const int main = manager.FindSectionIndex("MAINMENU");
        PaintSectionBackground(main, "MAINMENU", DefaultParentCache, kNoCustomColor, -1, -1, &manager, *picture, {0, 0},
                               TRect(0, 0, width, height), 0);
        const std::string iconLine = manager.MenuSupport().IcoLineSkin;
        if (const int band = manager.FindSectionIndex(iconLine); band >= 0)
            PaintSection(band, iconLine, MakeParentCache(picture.get(), 0, 0), -1, -1, &manager, *picture, {0, 0},
                         TRect(0, 0, menus->Margin + 16 + menus->Spacing, height), 0, true);
        return picture;
    }
    // One item's look over the picture: "MENUITEM" in the state.
    std::unique_ptr<TBitmap> ExpectedItem(TBitmap& picture, const TRect& item, int state) {
        auto bitmap = NewBitmap32(item.Width(), item.Height());
        PaintSection(manager.FindSectionIndex("MENUITEM"), "MENUITEM", MakeParentCache(&picture, 3, 3), -1, -1,
                     &manager, *bitmap, item.TopLeft(), TRect(0, 0, item.Width(), item.Height()), state, true);
        return bitmap;
    }

    // A popup as it shows: its window's pixels and its items' rectangles in
    // the window's client area, 3 pixels in from the window's corner.
    struct ShownPopup {
        std::shared_ptr<platform::BitmapSurface> pixels;
        int width = 0, height = 0;
        std::vector<TRect> items;
        std::uint32_t At(int x, int y) const { return pixels->Row32(y)[x] & 0xFFFFFFu; }
    };
    static ShownPopup PopUp(TPopupMenu& popup) {
        MenuLoopSteps loop;
        ShownPopup shown;
        platform::RECT bounds{};
        std::vector<platform::RECT> rows(static_cast<std::size_t>(popup.Items()->Count()));
        loop.steps.push_back([&] {
            const platform::HWND window = PopupWindowAt(125, 125);
            if (!window) return;
            platform::GetWindowRect(window, &bounds);
            for (std::size_t i = 0; i < rows.size(); ++i)
                platform::GetMenuItemRect(nullptr, popup.Handle(), static_cast<platform::UINT>(i), &rows[i]);
            shown.pixels = platform::testing::WindowPixels(window);
        });
        popup.Popup(120, 120);
        shown.width = bounds.right - bounds.left;
        shown.height = bounds.bottom - bounds.top;
        for (const platform::RECT& r : rows)
            shown.items.emplace_back(r.left - bounds.left - 3, r.top - bounds.top - 3, r.right - bounds.left - 3,
                                     r.bottom - bounds.top - 3);
        return shown;
    }

    TSkinableMenus* menus = nullptr;
};

TEST_F(SkinnedMenus, PopupItemsAreMeasuredFromTheirTextGlyphAndSpacing) {
    TPopupMenu popup(nullptr);
    TMenuItem& root = *popup.Items();
    TMenuItem* open = AddChildItem(root, "Открыть");
    open->SetShortCut(TextToShortCut("Ctrl+O"));
    TMenuItem* line = AddChildItem(root, "-");
    TMenuItem* caption = AddChildItem(root, "-Файлы-");
    TMenuItem* bold = AddChildItem(root, "Сохранить");
    bold->SetDefault(true);
    TMenuItem* pictured = AddChildItem(root, "Печать");
    pictured->Bitmap()->SetSize(24, 20);
    TMenuItem* second = AddChildItem(root, "Выход");
    second->SetBreak(TMenuBreak::mbBreak);
    menus->HookPopupMenu(popup, true);
    manager.MenuSupport().UseExtraLine = true;

    TMeasureCanvas canvas;
    auto textOf = [&](const std::string& text, bool boldFont) {
        canvas.SetFont(Screen->MenuFont());
        if (boldFont) canvas.Font()->SetStyle({TFontStyle::fsBold});
        return canvas.TextExtent(text);
    };
    const int m = menus->Margin, s = menus->Spacing, extra = manager.MenuSupport().ExtraLineWidth;
    struct Case {
        TMenuItem* item;
        int width, height;
    };
    const platform::SIZE openText = textOf("ОткрытьCtrl+O", false), captionText = textOf("-Файлы-", false);
    const platform::SIZE boldText = textOf("Сохранить", true), printText = textOf("Печать", false);
    const platform::SIZE exitText = textOf("Выход", false);
    const Case cases[] = {
        {open, 2 * 16 + openText.cx + 3 * m + s + extra, std::max<int>(openText.cy, 16) + 2 * m + 2},
        {line, 2 * 16 + 3 * m + s + extra, 2},
        {caption, 2 * 16 + textOf("--Файлы--", false).cx + 3 * m + s + extra, captionText.cy + 2 * m + 2},
        {bold, 2 * 16 + boldText.cx + 3 * m + s + extra, std::max<int>(boldText.cy, 16) + 2 * m + 2},
        {pictured, 2 * 24 + printText.cx + 3 * m + s + extra, std::max<int>(printText.cy, 20) + 2 * m + 2},
        // The second column lies right of the extra line.
        {second, 2 * 16 + exitText.cx + 3 * m + s, std::max<int>(exitText.cy, 16) + 2 * m + 2},
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        c.item->MeasureItem(&canvas, width, height);
        EXPECT_EQ(width, c.width) << c.item->Caption();
        EXPECT_EQ(height, c.height) << c.item->Caption();
    }
    EXPECT_TRUE(MenuShown);
    EXPECT_EQ(MenuItemTypeOf(*line), TSkMenuItemType::smDivider);
    EXPECT_EQ(MenuItemTypeOf(*caption), TSkMenuItemType::smCaption);
    EXPECT_EQ(MenuItemTypeOf(*open), TSkMenuItemType::smNormal);
    // Unhooking takes only the menus' own handlers away.
    bool own = false;
    open->OnAdvancedDrawItem = [&](TObject*, TCanvas*, TRect, TOwnerDrawState) { own = true; };
    menus->HookPopupMenu(popup, false);
    EXPECT_TRUE(static_cast<bool>(open->OnAdvancedDrawItem));
    EXPECT_FALSE(static_cast<bool>(line->OnAdvancedDrawItem));
    EXPECT_FALSE(static_cast<bool>(line->OnMeasureItem));
}

TEST_F(SkinnedMenus, APopupShowsItsPictureFrameAndItemsAsTheSectionsComposeThem) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TPopupMenu popup(&form);
    TMenuItem& root = *popup.Items();
    AddChildItem(root, "Открыть");
    AddChildItem(root, "Сохранить");
    AddChildItem(root, "Закрыть")->SetEnabled(false);
    menus->HookPopupMenu(popup, true);
    MenuLoopSteps loop;
    platform::HWND window = nullptr;
    std::shared_ptr<platform::BitmapSurface> shown;
    platform::RECT bounds{}, first{}, second{}, third{};
    bool cornerOnlyCut = false;
    platform::testing::PressKey(platform::VK_DOWN);
    platform::testing::ReleaseKey(platform::VK_DOWN);
    loop.steps.push_back([&] {
        window = PopupWindowAt(125, 125);
        if (!window) return;
        platform::GetWindowRect(window, &bounds);
        platform::HMENU handle = popup.Handle();
        platform::GetMenuItemRect(nullptr, handle, 0, &first);
        platform::GetMenuItemRect(nullptr, handle, 1, &second);
        platform::GetMenuItemRect(nullptr, handle, 2, &third);
        // No cut-outs: the window's region is its rectangle less its top-left pixel alone.
        platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
        const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
        cornerOnlyCut = platform::GetWindowRgn(window, region) != platform::ERROR && !platform::PtInRegion(region, 0, 0) &&
                        platform::PtInRegion(region, 1, 0) && platform::PtInRegion(region, 0, 1) &&
                        platform::PtInRegion(region, w - 1, 0) && platform::PtInRegion(region, 0, h - 1) &&
                        platform::PtInRegion(region, w - 1, h - 1) &&
                        platform::WindowFromPoint(platform::POINT{bounds.left + 1, bounds.top}) == window;
        platform::DeleteObject(region);
        shown = platform::testing::WindowPixels(window);
    });
    popup.Popup(120, 120);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(cornerOnlyCut);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    auto picture = ExpectedPicture(width, height);
    auto pixel = [&](int x, int y) { return shown->Row32(y)[x] & 0xFFFFFFu; };
    // The frame comes from the picture, all the way round.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {width - 1, 0}, {1, height / 2}, {width - 2, height - 1}})
        EXPECT_EQ(pixel(x, y), Rgb(*picture, x, y)) << x << "," << y;
    // Items: the first selected (hot), the second normal, left of their text.
    struct Row {
        platform::RECT screen;
        int state;
    };
    for (const Row& row : {Row{first, 1}, Row{second, 0}}) {
        const TRect item(row.screen.left - bounds.left - 3, row.screen.top - bounds.top - 3,
                         row.screen.right - bounds.left - 3, row.screen.bottom - bounds.top - 3);
        auto expected = ExpectedItem(*picture, item, row.state);
        const int textLeft = 16 + 2 * menus->Margin + menus->Spacing;
        for (int y = 0; y < item.Height(); ++y)
            for (int x = 0; x < textLeft; ++x)
                ASSERT_EQ(pixel(item.Left + 3 + x, item.Top + 3 + y), Rgb(*expected, x, y))
                    << "state " << row.state << " at " << x << "," << y;
    }
    // A normal item lets the picture show: its icon line runs through it.
    {
        const TRect item(second.left - bounds.left - 3, second.top - bounds.top - 3, second.right - bounds.left - 3,
                         second.bottom - bounds.top - 3);
        EXPECT_EQ(pixel(item.Left + 3 + 1, item.Top + 3 + 1), Rgb(*picture, item.Left + 3 + 1, item.Top + 3 + 1));
    }
    // The disabled item is its normal look pulled 60% toward the picture.
    const TRect disabled(third.left - bounds.left - 3, third.top - bounds.top - 3, third.right - bounds.left - 3,
                         third.bottom - bounds.top - 3);
    auto normal = ExpectedItem(*picture, disabled, 0);
    const int x = 2, y = disabled.Height() / 2;
    const std::uint32_t under = Rgb(*picture, disabled.Left + 3 + x, disabled.Top + 3 + y), item = Rgb(*normal, x, y);
    for (int shift : {0, 8, 16}) {
        const double b = (under >> shift) & 0xFF, i = (item >> shift) & 0xFF;
        EXPECT_NEAR(static_cast<double>((pixel(disabled.Left + 3 + x, disabled.Top + 3 + y) >> shift) & 0xFF),
                    b + 0.4 * (i - b), 1.0);
    }
    EXPECT_EQ(PopupWindowAt(125, 125), nullptr);
}

TEST_F(SkinnedMenus, TheMenuLineShowsItsItemsHotWhileTheKeyboardOrMouseIsOnThemAndPlainAfter) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 260, "Окно");
    TMainMenu menu(&form);
    TMenuItem* file = AddChildItem(*menu.Items(), "&Файл");
    TMenuItem* open = AddChildItem(*file, "Открыть");
    AddChildItem(*menu.Items(), "&Вид");
    form.SetMenu(&menu);
    // A window the command opens: the menu line must not stay lit behind it.
    TForm& other = NewForm(TFormBorderStyle::bsSizeable, 200, 120, "Другое");
    int opened = 0;
    open->OnClick = [&](TObject*) {
        ++opened;
        other.Show();
    };
    form.Show();
    Settle();
    TSkinProvider& provider = Provider(form);
    ASSERT_TRUE(provider.MenusReady);
    ASSERT_TRUE(static_cast<bool>(file->OnAdvancedDrawItem));
    const platform::HWND window = form.Handle();
    platform::RECT frame{}, item{};
    platform::GetWindowRect(window, &frame);
    ASSERT_TRUE(platform::GetMenuItemRect(window, menu.Handle(), 0, &item));
    const TRect place(item.left - frame.left, item.top - frame.top, item.right - frame.left, item.bottom - frame.top);
    // Where the item lies in the menu line's own picture.
    const TPoint inLine{place.Left + provider.ShadowSize().Left - provider.ClientOffsetX(),
                        place.Top + provider.ShadowSize().Top - provider.ClientOffsetY() +
                            provider.MenuLineCount() * provider.MenuLineHeight() + 1};
    auto look = [&](int state) {
        auto bitmap = NewBitmap32(place.Width(), place.Height());
        platform::BitBlt(bitmap->Canvas()->Handle(), 0, 0, place.Width(), place.Height(),
                         provider.MenuLineBitmap->Canvas()->Handle(), inLine.X, inLine.Y, platform::SRCCOPY);
        if (state == 1)
            PaintSection(manager.FindSectionIndex("MENUITEM"), "MENUITEM", MakeParentCache(provider.MenuLineBitmap.get(), 0, 0),
                         -1, -1, &manager, *bitmap, inLine, TRect(0, 0, place.Width(), place.Height()), 1, true);
        return bitmap;
    };
    // The item's top rows, clear of its text.
    constexpr int kRowsAboveText = 4;
    auto matches = [&](TBitmap& expected) {
        for (int y = 0; y < kRowsAboveText; ++y)
            for (int x = 0; x < place.Width(); ++x)
                if (WindowPixel(window, place.Left + x, place.Top + y) != Rgb(expected, x, y)) return false;
        return true;
    };
    auto plain = look(0), hot = look(1);
    ASSERT_NE(Rgb(*plain, place.Width() / 2, kRowsAboveText - 1), Rgb(*hot, place.Width() / 2, kRowsAboveText - 1));
    EXPECT_TRUE(matches(*plain));

    // F10 lights the first item, Escape puts it out.
    MenuLoopSteps loop(window);
    bool hotByKeyboard = false;
    loop.steps.push_back([&] { hotByKeyboard = matches(*hot); });
    platform::testing::PressKey(platform::VK_F10);
    platform::testing::ReleaseKey(platform::VK_F10);
    Settle();
    EXPECT_TRUE(hotByKeyboard);
    Settle();
    EXPECT_TRUE(matches(*plain));

    // A click opens it; choosing the command that opens a window leaves it plain.
    bool hotByMouse = false;
    loop.steps.push_back([&] {
        hotByMouse = matches(*hot);
        platform::testing::PressKey(platform::VK_DOWN);
        platform::testing::ReleaseKey(platform::VK_DOWN);
        platform::testing::PressKey(platform::VK_RETURN);
        platform::testing::ReleaseKey(platform::VK_RETURN);
    });
    loop.steps.push_back([] {});  // ends the loop should the keys not
    platform::testing::Click((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    Settle();
    EXPECT_TRUE(hotByMouse);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(platform::IsWindowVisible(other.Handle()));
    EXPECT_TRUE(matches(*plain));
    form.SetMenu(nullptr);
}

// On a right-to-left form a main-menu item's glyph stands at its right end.
TEST_F(SkinnedMenus, AMainMenuItemsGlyphStandsAtTheEndItsFormReadsFrom) {
    constexpr int kGlyph = 10;
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 260, "Окно");
    TMainMenu menu(&form);
    TMenuItem* file = GlyphMainItem(form, menu, "Файл", kGlyph);
    const TRect item(100, 30, 180, 50);
    const int middle = (item.Top + item.Bottom) / 2;
    InBothReadingOrders(form, file, item, kGlyph, [&](bool rtl, const TBitmap& picture, int left) {
        EXPECT_EQ(Rgb(picture, left, middle), 0xFF0000u) << "the glyph's first column";
        EXPECT_EQ(Rgb(picture, left + kGlyph - 1, middle), 0xFF0000u) << "its last column";
        EXPECT_NE(Rgb(picture, rtl ? left - 1 : left + kGlyph, middle), 0xFF0000u) << "and no further";
    });
    form.SetMenu(nullptr);
}

// In an item as wide as it measures, the caption keeps clear of the glyph
// at either end: on a right-to-left form it moves left past it.
TEST_F(SkinnedMenus, AMainMenuItemsCaptionKeepsClearOfItsGlyph) {
    constexpr int kGlyph = 12;
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 260, "Окно");
    TMainMenu menu(&form);
    TMenuItem* file = GlyphMainItem(form, menu, "Журнал", kGlyph);
    const int width = FittingWidth(*file, kGlyph);
    const TRect item(100, 30, 100 + width, 52);
    const int top = (item.Top + item.Bottom - kGlyph) / 2;
    InBothReadingOrders(form, file, item, kGlyph, [&](bool, const TBitmap& picture, int left) {
        int covered = 0;
        for (int y = top; y < top + kGlyph - 1; ++y)
            for (int x = left; x < left + kGlyph; ++x) covered += Rgb(picture, x, y) != 0xFF0000u;
        EXPECT_EQ(covered, 0) << "glyph pixels the caption drew over";
    });
    form.SetMenu(nullptr);
}

// In an item as wide as it measures, the whole caption shows: its far end
// is not cut off by the item's edge, at either reading order.
TEST_F(SkinnedMenus, AMainMenuItemShowsItsWholeCaptionBesideItsGlyph) {
    constexpr int kGlyph = 16, kRoomy = 80;
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 260, "Окно");
    TMainMenu menu(&form);
    TMenuItem* file = GlyphMainItem(form, menu, "Журнал", kGlyph);
    const int width = FittingWidth(*file, kGlyph);
    // Pixels of the caption: neither the glyph's red nor the line's own.
    auto ink = [](const TBitmap& picture, const TRect& rect, const TBitmap& bare) {
        int count = 0;
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x)
                count += Rgb(picture, x, y) != 0xFF0000u && Rgb(picture, x, y) != Rgb(bare, x, y);
        return count;
    };
    const auto back = MiddleEastLocale(form);
    for (const TBiDiMode mode : {TBiDiMode::bdLeftToRight, TBiDiMode::bdRightToLeft}) {
        SCOPED_TRACE(mode == TBiDiMode::bdRightToLeft ? "right to left" : "left to right");
        const TRect tight(100, 30, 100 + width, 52), roomy(100, 30, 100 + width + kRoomy, 52);
        const std::string caption = file->Caption();
        file->SetCaption("");
        const auto bareTight = DrawnMainItem(form, file, mode, tight);
        const auto bareRoomy = DrawnMainItem(form, file, mode, roomy);
        file->SetCaption(caption);
        const int shown = ink(*DrawnMainItem(form, file, mode, tight), tight, *bareTight);
        const int whole = ink(*DrawnMainItem(form, file, mode, roomy), roomy, *bareRoomy);
        EXPECT_GT(whole, 0);
        EXPECT_EQ(shown, whole) << "caption pixels cut off by the item's edge";
    }
    form.SetMenu(nullptr);
}

// A main-menu item measures the glyph it is painted with: its Bitmap when
// it has one, else its image-list picture; with both, the Bitmap.
TEST_F(SkinnedMenus, AMainMenuItemIsMeasuredByTheGlyphItIsPaintedWith) {
    constexpr int kBitmap = 30, kImage = 8;
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 260, "Окно");
    TMainMenu menu(&form);
    TImageList images(nullptr);
    images.SetSize(kImage, kImage);
    images.AddPixels(TPixels(kImage * kImage, 0xFF00FF00u));
    menu.SetImages(&images);
    TMenuItem* item = GlyphMainItem(form, menu, "Журнал", kBitmap);
    struct Case {
        const char* name;
        bool bitmap, image;
        int glyph;
    };
    for (const Case& c : {Case{"bitmap", true, false, kBitmap}, Case{"image", false, true, kImage},
                          Case{"both", true, true, kBitmap}}) {
        SCOPED_TRACE(c.name);
        item->Bitmap()->SetSize(c.bitmap ? kBitmap : 0, c.bitmap ? kBitmap : 0);
        item->SetImageIndex(c.image ? 0 : -1);
        TMeasureCanvas canvas;
        int width = 0, height = 0;
        item->OnMeasureItem(item, &canvas, width, height);
        EXPECT_EQ(width, FittingWidth(*item, c.glyph));
    }
    form.SetMenu(nullptr);
}

// On a right-to-left form a popup is its left-to-right look turned round:
// the picture mirrored (the icon line at the right), the glyph and the check
// mark at the right end of their items, the caption read from the right.
TEST_F(SkinnedMenus, ARightToLeftPopupIsItsPictureMirroredWithGlyphsAndCaptionsFromTheRight) {
    constexpr int kGlyph = 10;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    // The icon line the program gives its popups.
    manager.MenuSupport().IcoLineSkin = "ICOLINE";
    ASSERT_GE(manager.FindSectionIndex("ICOLINE"), 0);
    TPopupMenu popup(&form);
    TMenuItem& root = *popup.Items();
    TMenuItem* pictured = AddChildItem(root, "Файл");
    pictured->Bitmap()->SetSize(kGlyph, kGlyph);
    pictured->Bitmap()->Canvas()->Brush()->SetColor(clRed);
    pictured->Bitmap()->Canvas()->FillRect({0, 0, kGlyph, kGlyph});
    pictured->Bitmap()->Canvas()->SetPixel(0, kGlyph - 1, clLime);  // the glyph's transparent colour
    TMenuItem* yes = AddChildItem(root, "Да");
    yes->SetChecked(true);
    yes->SetShortCut(TextToShortCut("Ctrl+D"));
    AddChildItem(root, "Выход");
    AddChildItem(root, "-");
    AddChildItem(root, "Сохранить документ как");  // widens the popup
    menus->HookPopupMenu(popup, true);
    const TSysLocale locale = SysLocale;
    ScopeExit back([&form, locale] {
        SysLocale = locale;
        form.SetBiDiMode(TBiDiMode::bdLeftToRight);
    });
    SysLocale.MiddleEast = true;
    const int glyphColumn = 16 + 2 * menus->Margin + menus->Spacing;
    struct Shown {
        std::shared_ptr<platform::BitmapSurface> pixels;
        int width = 0;
        std::vector<TRect> items;  // in the popup's client area, 3 pixels in
        std::uint32_t At(int x, int y) const { return pixels->Row32(y)[x] & 0xFFFFFFu; }
        // Text and check marks are dark on the light popup.
        bool Dark(int x, int y) const {
            const std::uint32_t c = At(x, y);
            return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 128;
        }
    };
    auto popUp = [&](TBiDiMode mode) {
        form.SetBiDiMode(mode);
        MenuLoopSteps loop;
        Shown shown;
        platform::RECT bounds{}, rows[5]{};
        loop.steps.push_back([&] {
            const platform::HWND window = PopupWindowAt(125, 125);
            if (!window) return;
            platform::GetWindowRect(window, &bounds);
            for (int i = 0; i < 5; ++i)
                platform::GetMenuItemRect(nullptr, popup.Handle(), static_cast<platform::UINT>(i), &rows[i]);
            shown.pixels = platform::testing::WindowPixels(window);
        });
        popup.Popup(120, 120);
        shown.width = bounds.right - bounds.left;
        for (const platform::RECT& r : rows)
            shown.items.emplace_back(r.left - bounds.left - 3, r.top - bounds.top - 3, r.right - bounds.left - 3,
                                     r.bottom - bounds.top - 3);
        return shown;
    };
    const Shown ltr = popUp(TBiDiMode::bdLeftToRight), rtl = popUp(TBiDiMode::bdRightToLeft);
    ASSERT_TRUE(ltr.pixels && rtl.pixels);
    ASSERT_EQ(ltr.width, rtl.width);
    for (const Shown* shown : {&ltr, &rtl}) {
        const bool fromRight = shown == &rtl;
        SCOPED_TRACE(fromRight ? "right to left" : "left to right");
        // The glyph: red from 3 pixels inside the end the form reads from.
        const TRect& first = shown->items[0];
        const int space = std::min(3, (first.Height() - kGlyph) / 2);
        const int glyphLeft = first.Left + 3 + (fromRight ? first.Width() - space - kGlyph : space);
        const int middle = first.Top + 3 + first.Height() / 2;
        EXPECT_EQ(shown->At(glyphLeft, middle), 0xFF0000u) << "the glyph's first column";
        EXPECT_EQ(shown->At(glyphLeft + kGlyph - 1, middle), 0xFF0000u) << "its last column";
        EXPECT_NE(shown->At(fromRight ? glyphLeft - 1 : glyphLeft + kGlyph, middle), 0xFF0000u) << "and no further";
        // The check mark stands in the glyph column at that end.
        const TRect& checked = shown->items[1];
        auto inGlyphColumn = [&](const TRect& item, int x) {
            return fromRight ? x >= item.Width() - glyphColumn : x < glyphColumn;
        };
        int mark = 0;
        for (int y = 0; y < checked.Height(); ++y)
            for (int x = 0; x < checked.Width(); ++x)
                mark += inGlyphColumn(checked, x) && shown->Dark(checked.Left + 3 + x, checked.Top + 3 + y);
        EXPECT_GT(mark, 4) << "a check mark";
        // Its shortcut stands in the far half.
        int shortcut = 0;
        for (int y = 0; y < checked.Height(); ++y)
            for (int x = 0; x < checked.Width(); ++x)
                shortcut += (fromRight ? x < checked.Width() / 2 : x >= checked.Width() / 2) &&
                            shown->Dark(checked.Left + 3 + x, checked.Top + 3 + y);
        EXPECT_GT(shortcut, 10) << "the shortcut";
        // A short caption stays in the half it is read from, clear of the glyph column.
        const TRect& exit = shown->items[2];
        int ink = 0;
        for (int y = 0; y < exit.Height(); ++y)
            for (int x = 0; x < exit.Width(); ++x) {
                if (!shown->Dark(exit.Left + 3 + x, exit.Top + 3 + y)) continue;
                ++ink;
                ASSERT_TRUE(fromRight ? x >= exit.Width() / 2 : x < exit.Width() / 2) << "caption ink at " << x;
                ASSERT_FALSE(inGlyphColumn(exit, x)) << "caption ink at " << x;
            }
        EXPECT_GT(ink, 10) << "the caption";
    }
    // The picture is turned round: the frame's top rows, and the icon line
    // beside an item without a glyph and beside the divider, which keeps
    // clear of it, show at the mirrored place.
    const int w = ltr.width;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < w; ++x) {
            // Each window's own top-left pixel is out of its region, not turned round.
            if (y == 0 && (x == 0 || x == w - 1)) continue;
            ASSERT_EQ(rtl.At(w - 1 - x, y), ltr.At(x, y)) << x << "," << y;
        }
    for (const TRect& row : {ltr.items[2], ltr.items[3]}) {
        ASSERT_EQ(row.Left, 0);
        for (int y = row.Top + 3; y < row.Bottom + 3; ++y)
            for (int x = 0; x < glyphColumn - menus->Margin; ++x)
                ASSERT_EQ(rtl.At(w - 1 - x, y), ltr.At(x, y)) << x << "," << y;
    }
}

// A divider starts right of its popup's icon line, which is as wide as the
// popup's first item's glyph makes it, not its own.
TEST_F(SkinnedMenus, ADividerStartsRightOfTheIconLineItsPopupsFirstGlyphWidens) {
    ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    manager.MenuSupport().IcoLineSkin = "ICOLINE";
    ASSERT_GE(manager.FindSectionIndex("ICOLINE"), 0);
    struct Row {
        const char* name;
        int glyph;  // of the first item; 0 for none
    };
    for (const Row& row : {Row{"no glyph", 0}, Row{"a wider glyph", 24}}) {
        SCOPED_TRACE(row.name);
        TPopupMenu popup(nullptr);
        TMenuItem& root = *popup.Items();
        TMenuItem* first = AddChildItem(root, "Файл");
        if (row.glyph > 0) {
            first->Bitmap()->SetSize(row.glyph, row.glyph);
            first->Bitmap()->Canvas()->Brush()->SetColor(clRed);
            first->Bitmap()->Canvas()->FillRect({0, 0, row.glyph, row.glyph});
        }
        AddChildItem(root, "-");
        AddChildItem(root, "Сохранить документ как");
        menus->HookPopupMenu(popup, true);
        const ShownPopup shown = PopUp(popup);
        ClearMenuInfos();
        ASSERT_TRUE(shown.pixels);
        const TRect& divider = shown.items[1];
        const int iconLine = menus->Margin + (row.glyph > 0 ? row.glyph : 16) + menus->Spacing;
        const int left = iconLine + 2, y = divider.Top + 3;
        const std::uint32_t line = shown.At(divider.Left + 3 + divider.Width() / 2, y);
        EXPECT_NE(shown.At(divider.Left + 3 + left - 1, y), line) << "the line starts no sooner than " << left;
        EXPECT_EQ(shown.At(divider.Left + 3 + left, y), line) << "it starts at " << left;
    }
}

// The popup's picture lies under the whole window, its frame the window's
// own 3 pixels: items show the picture at their place whatever frame width
// the painter repaints.
TEST_F(SkinnedMenus, ItemsShowThePopupsPictureAtTheirPlaceWhateverFrameWidthIsRepainted) {
    ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    manager.MenuSupport().IcoLineSkin = "ICOLINE";
    ASSERT_GE(manager.FindSectionIndex("ICOLINE"), 0);
    for (const int border : {3, 5}) {
        SCOPED_TRACE(border);
        menus->BorderWidth = border;
        TPopupMenu popup(nullptr);
        TMenuItem& root = *popup.Items();
        AddChildItem(root, "Открыть");
        AddChildItem(root, "Выход");
        AddChildItem(root, "-");
        AddChildItem(root, "Сохранить документ как");
        menus->HookPopupMenu(popup, true);
        const ShownPopup shown = PopUp(popup);
        ClearMenuInfos();
        ASSERT_TRUE(shown.pixels);
        auto picture = ExpectedPicture(shown.width, shown.height);
        const int glyphColumn = 16 + 2 * menus->Margin + menus->Spacing;
        // A plain item: "MENUITEM" over the picture, left of its caption.
        const TRect& plain = shown.items[1];
        auto expected = ExpectedItem(*picture, plain, 0);
        int wrong = 0;
        for (int y = 0; y < plain.Height(); ++y)
            for (int x = 0; x < glyphColumn; ++x)
                wrong += shown.At(plain.Left + 3 + x, plain.Top + 3 + y) != Rgb(*expected, x, y);
        EXPECT_EQ(wrong, 0) << "plain item pixels off the picture";
        // The divider's row below its line is the picture itself.
        const TRect& divider = shown.items[2];
        wrong = 0;
        for (int x = 0; x < divider.Width(); ++x)
            wrong += shown.At(divider.Left + 3 + x, divider.Top + 4) != Rgb(*picture, divider.Left + 3 + x, divider.Top + 4);
        EXPECT_EQ(wrong, 0) << "divider pixels off the picture";
    }
    menus->BorderWidth = 3;
}

// The application's window, asked to frame a shown popup, shapes its window
// from the popup's picture: told the window, or told only an item that was
// painted where the popup's window was not known.
TEST_F(SkinnedMenus, AnAskedForPopupFrameShapesTheShownPopupsWindow) {
    ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    struct Row {
        const char* name;
        bool byItem;
    };
    for (const Row& row : {Row{"told the window", false}, Row{"told an item", true}}) {
        SCOPED_TRACE(row.name);
        TPopupMenu popup(nullptr);
        TMenuItem* first = AddChildItem(*popup.Items(), "Открыть");
        AddChildItem(*popup.Items(), "Сохранить");
        menus->HookPopupMenu(popup, true);
        MenuLoopSteps loop;
        platform::HWND window = nullptr;
        bool unshaped = false, shaped = false;
        TBitmap picture(200, 100, TPixelFormat::pf32bit);
        loop.steps.push_back([&] {
            window = PopupWindowAt(125, 125);
            if (!window) return;
            platform::SetWindowRgn(window, nullptr, platform::TRUE);
            platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
            unshaped = platform::GetWindowRgn(window, region) == platform::ERROR;
            platform::DeleteObject(region);
            if (row.byItem) {
                // A picture of the item, built where no window is known.
                ClearMenuInfos();
                first->OnAdvancedDrawItem(first, picture.Canvas(), TRect(0, 0, 120, 20), {});
            } else {
                platform::PostMessage(Application->Handle(), 0xBCB4, 0, reinterpret_cast<platform::LPARAM>(window));
            }
        });
        loop.steps.push_back([&] {
            if (!window) return;
            platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
            shaped = platform::GetWindowRgn(window, region) != platform::ERROR && !platform::PtInRegion(region, 0, 0) &&
                     platform::PtInRegion(region, 1, 0) && platform::PtInRegion(region, 0, 1);
            platform::DeleteObject(region);
        });
        popup.Popup(120, 120);
        ClearMenuInfos();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(unshaped);
        EXPECT_TRUE(shaped) << "the popup's window shaped from its picture";
    }
}

// With the extra line on, a popup shows it as a band at its left edge, its
// caption turned to read upwards from near the band's bottom, and the items
// of its first column start right of it; a popup whose first item is the
// skin selection's never shows it.
TEST_F(SkinnedMenus, APopupsExtraLineIsABandWithItsCaptionUpwardsLeftOfTheItems) {
    ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TxMenuSupport& support = manager.MenuSupport();
    support.UseExtraLine = true;
    ScopeExit off([&] {
        support.UseExtraLine = false;
        manager.OnGetMenuExtraLineData = nullptr;
    });
    const int band = support.ExtraLineWidth;
    manager.OnGetMenuExtraLineData = [](TMenuItem*, std::string&, std::string& caption, TBitmap*&, bool&) {
        caption = "&Велзар";
    };
    const int section = manager.FindSectionIndex("EXTRALINE");
    ASSERT_GE(section, 0);
    const std::uint32_t bandColor =
        ColorToRGB(static_cast<TColor>(manager.Skin().GeneralData[static_cast<std::size_t>(section)].Color));
    const std::uint32_t bandRgb = ((bandColor & 0xFF) << 16) | (bandColor & 0xFF00) | ((bandColor >> 16) & 0xFF);
    struct Row {
        const char* name;
        const char* firstName;
        bool line;
    };
    for (const Row& row : {Row{"shown", "", true}, Row{"the skin selection's popup", "SkinSelectItem", false}}) {
        SCOPED_TRACE(row.name);
        TPopupMenu popup(nullptr);
        TMenuItem& root = *popup.Items();
        TMenuItem* first = AddChildItem(root, "Открыть");
        first->SetName(row.firstName);
        AddChildItem(root, "Сохранить");
        AddChildItem(root, "Закрыть");
        AddChildItem(root, "Выход");
        menus->HookPopupMenu(popup, true);
        const ShownPopup shown = PopUp(popup);
        ClearMenuInfos();
        ASSERT_TRUE(shown.pixels);
        const int clientHeight = shown.height - 6;
        // The band's colour beside the first two items, clear of the caption:
        // the items start right of it.
        int bandPixels = 0;
        for (const int y : {2, (shown.items[1].Top + shown.items[1].Bottom) / 2})
            for (int x = 0; x < band - 3; ++x) bandPixels += shown.At(3 + x, 3 + y) == bandRgb;
        if (!row.line) {
            EXPECT_EQ(bandPixels, 0);
            continue;
        }
        EXPECT_EQ(bandPixels, 2 * (band - 3));
        // The caption's ink: taller than wide, from near the band's bottom up.
        int top = clientHeight, bottom = -1, left = band, right = -1;
        for (int y = 0; y < clientHeight; ++y)
            for (int x = 0; x < band - 3; ++x)
                if (shown.At(3 + x, 3 + y) != bandRgb) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
        ASSERT_GE(bottom, 0) << "no caption";
        EXPECT_GT(bottom - top, 2 * (right - left)) << "the caption reads along the band";
        // 12 pixels above the band's bottom, which lies at the picture's.
        EXPECT_LE(bottom, clientHeight + 3 - 12);
        EXPECT_GE(bottom, clientHeight + 3 - 12 - 4);
    }
}

// Where a popup item's caption shows: after the glyph column as the menus'
// alignment has it, at the right end for one marked with character 8, in
// two parts around a tab, and a caption item's word alone in its middle.
TEST_F(SkinnedMenus, PopupCaptionsStandWhereTheirMarksPutThem) {
    ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TPopupMenu popup(nullptr);
    TMenuItem& root = *popup.Items();
    for (const char* caption : {"Выход", "\bВыход", "Левая\tПравая", "-Файлы-", "Сохранить документ как на диске"})
        AddChildItem(root, caption);
    menus->HookPopupMenu(popup, true);
    const ShownPopup shown = PopUp(popup);
    ClearMenuInfos();
    ASSERT_TRUE(shown.pixels);
    const int glyphColumn = 16 + 2 * menus->Margin + menus->Spacing;
    // The dark columns of an item (text is dark on the light popup).
    auto inkColumns = [&](const TRect& item) {
        std::vector<int> columns;
        for (int x = 0; x < item.Width(); ++x)
            for (int y = 1; y < item.Height() - 1; ++y) {
                const std::uint32_t c = shown.At(item.Left + 3 + x, item.Top + 3 + y);
                if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 128) {
                    columns.push_back(x);
                    break;
                }
            }
        return columns;
    };
    TBitmap measure(10, 10);
    measure.Canvas()->SetFont(Screen->MenuFont());
    const int width = shown.items[0].Width();
    {
        SCOPED_TRACE("plain");
        const auto ink = inkColumns(shown.items[0]);
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.front(), glyphColumn - 1);
        EXPECT_LE(ink.back(), glyphColumn + measure.Canvas()->TextWidth("Выход") + 1);
    }
    {
        SCOPED_TRACE("character 8");
        const auto ink = inkColumns(shown.items[1]);
        ASSERT_FALSE(ink.empty());
        const int pad = measure.Canvas()->TextWidth("      ");
        EXPECT_GE(ink.front(), width - pad - measure.Canvas()->TextWidth("Выход") - 2);
        EXPECT_LE(ink.back(), width - pad + 1);
    }
    {
        SCOPED_TRACE("tab");
        const auto ink = inkColumns(shown.items[2]);
        ASSERT_FALSE(ink.empty());
        const int left = measure.Canvas()->TextWidth("Левая"), right = measure.Canvas()->TextWidth("Правая");
        EXPECT_GE(ink.front(), glyphColumn - 1);
        EXPECT_LE(ink.back(), width - 16 + 1);
        EXPECT_GE(ink.back(), width - 16 - 3);
        int between = 0;
        for (int x : ink) between += x > glyphColumn + left + 1 && x < width - 16 - right - 2;
        EXPECT_EQ(between, 0) << "ink between the parts";
    }
    {
        SCOPED_TRACE("caption item");
        const auto ink = inkColumns(shown.items[3]);
        ASSERT_FALSE(ink.empty());
        measure.Canvas()->SetFont(menus->CaptionFont());
        const int word = measure.Canvas()->TextWidth("Файлы");
        EXPECT_LE(ink.back() - ink.front() + 1, word + 1) << "the word alone";
        EXPECT_NEAR((ink.front() + ink.back()) / 2.0, width / 2.0, 3.0);
    }
}

// A popup in two columns with the extra line on: the first column's items
// are painted right of the line, the second's (after a Break) from their own
// left edge, as the menus' OnDrawItem is told.
TEST_F(SkinnedMenus, ASecondColumnHasNoExtraLineOffset) {
    ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TxMenuSupport& support = manager.MenuSupport();
    support.UseExtraLine = true;
    struct Drawn {
        std::string caption;
        int width;
        TSkMenuItemType type;
    };
    std::vector<Drawn> drawn;
    menus->OnDrawItem = [&](TObject* sender, TCanvas*, TRect rect, TOwnerDrawState, TSkMenuItemType type) {
        drawn.push_back({static_cast<TMenuItem*>(sender)->Caption(), rect.Width(), type});
    };
    ScopeExit off([&] {
        support.UseExtraLine = false;
        menus->OnDrawItem = nullptr;
    });
    TPopupMenu popup(nullptr);
    TMenuItem& root = *popup.Items();
    AddChildItem(root, "Открыть");
    AddChildItem(root, "Сохранить");
    AddChildItem(root, "Закрыть");
    AddChildItem(root, "Выход")->SetBreak(TMenuBreak::mbBreak);
    menus->HookPopupMenu(popup, true);
    MenuLoopSteps loop;
    ShownPopup shown;
    platform::RECT bounds{}, rows[4]{};
    loop.steps.push_back([&] {
        const platform::HWND window = PopupWindowAt(125, 125);
        if (!window) return;
        platform::GetWindowRect(window, &bounds);
        for (int i = 0; i < 4; ++i)
            platform::GetMenuItemRect(nullptr, popup.Handle(), static_cast<platform::UINT>(i), &rows[i]);
        shown.pixels = platform::testing::WindowPixels(window);
    });
    popup.Popup(120, 120);
    ClearMenuInfos();
    ASSERT_TRUE(shown.pixels);
    for (const platform::RECT& r : rows)
        shown.items.emplace_back(r.left - bounds.left - 3, r.top - bounds.top - 3, r.right - bounds.left - 3,
                                 r.bottom - bounds.top - 3);
    const int extra = support.ExtraLineWidth;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string caption = root.Items(i)->Caption();
        const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const Drawn& d) { return d.caption == caption; });
        ASSERT_NE(found, drawn.end());
        EXPECT_EQ(found->type, TSkMenuItemType::smNormal);
        EXPECT_EQ(found->width, shown.items[static_cast<std::size_t>(i)].Width() - (i < 3 ? extra : 0));
    }
}

// The extra line's caption is written in its section's font colour alone:
// the contour colours a section may give other texts are not drawn round it.
TEST_F(SkinnedMenus, TheExtraLinesCaptionIsInItsSectionsFontColourAlone) {
    ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TxMenuSupport& support = manager.MenuSupport();
    support.UseExtraLine = true;
    manager.OnGetMenuExtraLineData = [](TMenuItem*, std::string&, std::string& caption, TBitmap*&, bool&) {
        caption = "Велзар";
    };
    ScopeExit off([&] {
        support.UseExtraLine = false;
        manager.OnGetMenuExtraLineData = nullptr;
    });
    const int section = manager.FindSectionIndex("EXTRALINE");
    ASSERT_GE(section, 0);
    auto& colors = const_cast<TSkinContent&>(manager.Skin()).GeneralData[static_cast<std::size_t>(section)].StateProps[0].FontColor;
    const auto kept = colors;
    ScopeExit back([&] { colors = kept; });
    for (const bool contours : {false, true}) {
        SCOPED_TRACE(contours ? "contour colours" : "none");
        for (std::size_t side = 1; side < colors.size(); ++side) colors[side] = contours ? 0x0000FF : kept[side];
        TPopupMenu popup(nullptr);
        AddChildItem(*popup.Items(), "Открыть");
        AddChildItem(*popup.Items(), "Сохранить");
        AddChildItem(*popup.Items(), "Выход");
        menus->HookPopupMenu(popup, true);
        const ShownPopup shown = PopUp(popup);
        ClearMenuInfos();
        ASSERT_TRUE(shown.pixels);
        int red = 0;
        for (int y = 3; y < shown.height - 3; ++y)
            for (int x = 3; x < 3 + support.ExtraLineWidth - 3; ++x) {
                const std::uint32_t c = shown.At(x, y);
                red += ((c >> 16) & 0xFF) > 2 * ((c >> 8) & 0xFF) + 40;
            }
        EXPECT_EQ(red, 0) << "contour pixels round the caption";
    }
}

// A popup's picture made before the skin changed is not used after it: a
// popup opened in the new skin shows the new skin's picture.
TEST_F(SkinnedMenus, APopupOpenedAfterASkinChangeShowsTheNewSkinsPicture) {
    const std::string original = manager.SkinName();
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "the skin changed" : "the same skin");
        manager.SetSkinName(original);
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
        TPopupMenu popup(&form);
        TMenuItem* first = AddChildItem(*popup.Items(), "Открыть");
        AddChildItem(*popup.Items(), "Сохранить");
        menus->HookPopupMenu(popup, true);
        // The popup drawn where no window shows it: its picture is made now.
        TBitmap drawn(200, 100, TPixelFormat::pf32bit);
        first->OnAdvancedDrawItem(first, drawn.Canvas(), TRect(0, 0, 120, 20), {});
        Settle();
        if (change) {
            if (const int old = manager.InternalSkins().IndexOf(kEditedSkinName); old >= 0)
                manager.InternalSkins().Delete(old);
            UseEditedInternalSkin(manager, [](const std::string& options) {
                return WithSkinValue(options, "MAINMENU", "COLOR", "65280");
            });
            Settle();
        }
        const ShownPopup shown = PopUp(popup);
        ClearMenuInfos();
        ASSERT_TRUE(shown.pixels);
        auto picture = ExpectedPicture(shown.width, shown.height);
        if (change) {
            ASSERT_EQ(Rgb(*picture, shown.width / 2, 1), 0x00FF00u);
        }
        // The frame's side and a plain item's caption side, clear of its text.
        const TRect& item = shown.items[1];
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                 {1, shown.height / 2}, {shown.width - 2, shown.height / 2}, {item.Right + 3 - 4, item.Top + 3 + 1}})
            EXPECT_EQ(shown.At(x, y), Rgb(*picture, x, y)) << x << "," << y;
        form.Hide();
        Settle();
    }
    manager.SetSkinName(original);
}

// A font set as the menus' override takes the screen's menu font's place in
// measuring popup items and the menu line's items.
TEST_F(SkinnedMenus, TheMenuFontOverrideMeasuresPopupAndMenuLineItems) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 260, "Окно");
    TMainMenu menu(&form);
    TMenuItem* top = AddChildItem(*menu.Items(), "Журнал");
    TMenuItem* item = AddChildItem(*top, "Открыть");
    form.SetMenu(&menu);
    form.Show();
    Settle();
    ASSERT_TRUE(static_cast<bool>(top->OnMeasureItem));
    ASSERT_TRUE(static_cast<bool>(item->OnMeasureItem));
    TFont large;
    large.Assign(Screen->MenuFont());
    large.SetSize(Screen->MenuFont()->Size() * 2);
    for (TFont* font : {static_cast<TFont*>(nullptr), &large}) {
        SCOPED_TRACE(font ? "override" : "screen's menu font");
        MenuFontOverride = font;
        ScopeExit back([] { MenuFontOverride = nullptr; });
        TMeasureCanvas canvas;
        canvas.SetFont(font ? font : Screen->MenuFont());
        const platform::SIZE text = canvas.TextExtent("Открыть");
        const int line = canvas.TextWidth("Журнал");
        int width = 0, height = 0;
        item->MeasureItem(&canvas, width, height);
        EXPECT_EQ(width, 2 * 16 + text.cx + 3 * menus->Margin + menus->Spacing);
        EXPECT_EQ(height, std::max<int>(text.cy, 16) + 2 * menus->Margin + 2);
        top->OnMeasureItem(top, &canvas, width, height);
        EXPECT_EQ(width, line);
    }
    form.SetMenu(nullptr);
}

// The events around a popup item's painting: the manager's item data event
// may colour its caption, the menus' OnDrawItem hears of it as a normal
// item, and the item's own OnDrawItem runs last, skinned or not.
TEST_F(SkinnedMenus, APopupItemsEventsColourItAndHearOfItsPainting) {
    ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    std::vector<std::string> heard;
    manager.OnGetPopupItemData = [&](TMenuItem* item, TOwnerDrawState, TFont* font) {
        if (item->Caption() == "Красный") font->SetColor(clRed);
    };
    menus->OnDrawItem = [&](TObject* sender, TCanvas*, TRect, TOwnerDrawState, TSkMenuItemType type) {
        heard.push_back("menus " + static_cast<TMenuItem*>(sender)->Caption() +
                        (type == TSkMenuItemType::smNormal ? " normal" : " other"));
    };
    ScopeExit off([&] {
        manager.OnGetPopupItemData = nullptr;
        menus->OnDrawItem = nullptr;
    });
    TPopupMenu popup(nullptr);
    TMenuItem* plain = AddChildItem(*popup.Items(), "Обычный");
    TMenuItem* red = AddChildItem(*popup.Items(), "Красный");
    for (TMenuItem* item : {plain, red})
        item->OnDrawItem = [&heard, item](TObject*, TCanvas*, TRect, bool) { heard.push_back("own " + item->Caption()); };
    menus->HookPopupMenu(popup, true);
    const ShownPopup shown = PopUp(popup);
    ClearMenuInfos();
    ASSERT_TRUE(shown.pixels);
    auto reddish = [&](const TRect& item) {
        int count = 0;
        for (int y = 0; y < item.Height(); ++y)
            for (int x = 0; x < item.Width(); ++x) {
                const std::uint32_t c = shown.At(item.Left + 3 + x, item.Top + 3 + y);
                count += ((c >> 16) & 0xFF) > 2 * ((c >> 8) & 0xFF) + 40;
            }
        return count;
    };
    EXPECT_EQ(reddish(shown.items[0]), 0);
    EXPECT_GT(reddish(shown.items[1]), 10) << "the caption in the colour the event gave";
    const std::vector<std::string> once{"menus Обычный normal", "own Обычный", "menus Красный normal", "own Красный"};
    ASSERT_GE(heard.size(), once.size());
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4), once);
    // Without a skin only the item's own event runs.
    heard.clear();
    manager.SetActive(false);
    TBitmap picture(200, 100, TPixelFormat::pf32bit);
    plain->OnAdvancedDrawItem(plain, picture.Canvas(), TRect(0, 0, 120, 20), {});
    manager.SetActive(true);
    EXPECT_EQ(heard, std::vector<std::string>{"own Обычный"});
}

// An extra line with a glyph: the glyph centred across the band, 12 pixels
// above its bottom, and the caption starting 20 pixels above the glyph.
TEST_F(SkinnedMenus, AnExtraLinesGlyphStandsAboveItsBottomAndItsCaptionAboveTheGlyph) {
    constexpr int kGlyph = 10;
    ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TxMenuSupport& support = manager.MenuSupport();
    support.UseExtraLine = true;
    manager.OnGetMenuExtraLineData = [](TMenuItem*, std::string&, std::string& caption, TBitmap*& glyph, bool&) {
        caption = "Велзар";
        glyph = new TBitmap(kGlyph, kGlyph, TPixelFormat::pf24bit);
        glyph->Canvas()->Brush()->SetColor(clRed);
        glyph->Canvas()->FillRect({0, 0, kGlyph, kGlyph});
        glyph->SetTransparent(false);
    };
    ScopeExit off([&] {
        support.UseExtraLine = false;
        manager.OnGetMenuExtraLineData = nullptr;
    });
    TPopupMenu popup(nullptr);
    for (const char* caption : {"Открыть", "Сохранить", "Закрыть", "Выход", "Печать"}) AddChildItem(*popup.Items(), caption);
    menus->HookPopupMenu(popup, true);
    const ShownPopup shown = PopUp(popup);
    ClearMenuInfos();
    ASSERT_TRUE(shown.pixels);
    const int band = support.ExtraLineWidth;
    // In the picture the band runs from its top-left corner to its bottom;
    // the window shows the picture 3 pixels in.
    const int bottom = shown.height;
    const std::uint32_t bandRgb = shown.At(3 + band / 2, 3 + 2);
    int redTop = bottom, redBottom = -1, redLeft = band, redRight = -1, inkBottom = -1;
    for (int y = 3; y < bottom - 3; ++y)
        for (int x = 3; x < band; ++x) {
            const std::uint32_t c = shown.At(x, y);
            if (c == 0xFF0000u) {
                redTop = std::min(redTop, y), redBottom = std::max(redBottom, y);
                redLeft = std::min(redLeft, x), redRight = std::max(redRight, x);
            } else if (c != bandRgb && y < redTop) {
                inkBottom = std::max(inkBottom, y);
            }
        }
    ASSERT_GE(redBottom, 0) << "no glyph";
    EXPECT_EQ(redBottom, bottom - 12 - 1);
    EXPECT_EQ(redBottom - redTop + 1, kGlyph);
    EXPECT_EQ(redLeft, (band - kGlyph) / 2);
    EXPECT_EQ(redRight - redLeft + 1, kGlyph);
    ASSERT_GE(inkBottom, 0) << "no caption";
    EXPECT_LE(inkBottom, bottom - kGlyph - 20);
    EXPECT_GE(inkBottom, bottom - kGlyph - 20 - 4);
}

// A disabled main-menu item keeps 102/256 of its look over the menu line,
// its Bitmap drawn one pixel from its top; the menus' OnDrawItem hears of
// every main-menu item as the menu line's.
TEST_F(SkinnedMenus, ADisabledMainMenuItemIsFadedIntoTheMenuLine) {
    constexpr int kGlyph = 10;
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 260, "Окно");
    TMainMenu menu(&form);
    TMenuItem* file = GlyphMainItem(form, menu, "Файл", kGlyph);
    std::vector<TSkMenuItemType> heard;
    menus->OnDrawItem = [&](TObject*, TCanvas*, TRect, TOwnerDrawState, TSkMenuItemType type) { heard.push_back(type); };
    ScopeExit off([&] { menus->OnDrawItem = nullptr; });
    const TRect item(100, 30, 180, 50);
    struct Row {
        const char* name;
        bool enabled;
        int glyphTop;
    };
    for (const Row& row : {Row{"enabled", true, 30 + (20 - kGlyph) / 2}, Row{"disabled", false, 31}}) {
        SCOPED_TRACE(row.name);
        file->SetEnabled(row.enabled);
        file->SetCaption("");
        const auto bare = DrawnMainItem(form, file, TBiDiMode::bdLeftToRight, item);
        file->SetCaption("Файл");
        heard.clear();
        const auto shown = DrawnMainItem(form, file, TBiDiMode::bdLeftToRight, item);
        EXPECT_EQ(heard, std::vector<TSkMenuItemType>{TSkMenuItemType::smTopLine});
        // The glyph's top-right pixel, red over the line's own colour.
        const int x = item.Left + 3 + kGlyph - 1, y = row.glyphTop;
        const std::uint32_t line = Rgb(*bare, item.Left + 1, item.Top + 1);
        const std::uint32_t seen = Rgb(*shown, x, y);
        for (int shift : {0, 8, 16}) {
            const int red = (0xFF0000 >> shift) & 0xFF, under = static_cast<int>((line >> shift) & 0xFF);
            const int expected = row.enabled ? red : (red * 102 + under * (256 - 102)) / 256;
            EXPECT_NEAR(static_cast<int>((seen >> shift) & 0xFF), expected, 2) << "channel " << shift;
        }
    }
    file->SetEnabled(true);
    form.SetMenu(nullptr);
}

// A disabled item's image-list glyph keeps its colours under the fade the
// whole item gets: it is not greyed first, in a popup or on the menu line.
TEST_F(SkinnedMenus, ADisabledItemsImageIsFadedInItsOwnColours) {
    constexpr int kImage = 8;
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 260, "Окно");
    TImageList images(nullptr);
    images.SetSize(kImage, kImage);
    images.AddPixels(TPixels(kImage * kImage, 0xFFFF0000u));
    TMainMenu menu(&form);
    menu.SetImages(&images);
    TMenuItem* file = AddChildItem(*menu.Items(), "Файл");
    file->SetImageIndex(0);
    TMenuItem* open = AddChildItem(*file, "Открыть");
    open->SetImageIndex(0);
    form.SetMenu(&menu);
    form.Show();
    Settle();
    menus->HookMenuItems(*file, true);
    struct Row {
        const char* name;
        TMenuItem* item;
        TRect rect;
        int weight;  // of the item over what lies under it, in 256ths
    };
    for (const Row& row : {Row{"menu line", file, TRect(100, 30, 180, 50), 102},
                           Row{"popup", open, TRect(0, 0, 150, 24), 102}}) {
        SCOPED_TRACE(row.name);
        auto drawn = [&](bool enabled) {
            row.item->SetEnabled(enabled);
            auto picture = std::make_unique<TBitmap>(300, 100, TPixelFormat::pf32bit);
            row.item->OnAdvancedDrawItem(row.item, picture->Canvas(), row.rect, {});
            return picture;
        };
        const auto plain = drawn(true);
        const auto faded = drawn(false);
        row.item->SetEnabled(true);
        // Beside the glyph: what the fade takes as the ground under it.
        const int top = row.rect.Top + (row.rect.Height() - kImage) / 2;
        const int x = row.rect.Left + 3 + kImage / 2, y = top + kImage / 2;
        const std::uint32_t glyph = Rgb(*plain, x, y), ground = Rgb(*faded, row.rect.Left + 1, row.rect.Top + 1);
        const std::uint32_t groundPlain = Rgb(*plain, row.rect.Left + 1, row.rect.Top + 1);
        ASSERT_EQ(glyph, 0xFF0000u);
        const std::uint32_t seen = Rgb(*faded, x, y);
        for (int shift : {0, 8, 16}) {
            // The ground itself is faded the same way: recover what lay under it.
            const double g = (ground >> shift) & 0xFF, p = (groundPlain >> shift) & 0xFF;
            const double w = row.weight / 256.0;
            const double under = (g - w * p) / (1 - w);
            const double expected = under + w * (((glyph >> shift) & 0xFF) - under);
            EXPECT_NEAR(static_cast<double>((seen >> shift) & 0xFF), expected, 3.0) << "channel " << shift;
        }
    }
    Settle();
    form.SetMenu(nullptr);
}

// A popup item painted where no window shows it asks the application's
// window to draw the popup's frame later, once however many items ask.
// The popup window's own frame is the system's three pixels: only those are
// copied from the popup's picture, whatever frame width the painter uses.
TEST_F(SkinnedMenus, ThePopupsFrameTakesThreePixelsOfItsPicture) {
    TForm& form = ShownForm(TFormBorderStyle::bsNone, 120, 80, "");
    const platform::HWND window = form.Handle();
    const std::uint32_t before = WindowPixel(window, 4, 40) & 0xFFFFFFu;
    TBitmap picture(120, 80, TPixelFormat::pf32bit);
    const TColor ink = before == 0x0000FFu ? clLime : clBlue;  // unlike what the window shows
    picture.Canvas()->Brush()->SetColor(ink);
    picture.Canvas()->FillRect({0, 0, 120, 80});
    const std::uint32_t inked = ink == clLime ? 0x00FF00u : 0x0000FFu;
    menus->BorderWidth = 6;
    menus->DrawWndBorder(window, picture);
    EXPECT_EQ(WindowPixel(window, 1, 40) & 0xFFFFFFu, inked);
    EXPECT_EQ(WindowPixel(window, 2, 40) & 0xFFFFFFu, inked);
    EXPECT_EQ(WindowPixel(window, 3, 40) & 0xFFFFFFu, before);
    EXPECT_EQ(WindowPixel(window, 4, 40) & 0xFFFFFFu, before);
}

TEST_F(SkinnedMenus, AnItemPaintedWithoutAWindowAsksOnceForThePopupsFrame) {
    TPopupMenu popup(nullptr);
    TMenuItem* first = AddChildItem(*popup.Items(), "Открыть");
    TMenuItem* second = AddChildItem(*popup.Items(), "Сохранить");
    menus->HookPopupMenu(popup, true);
    const platform::HWND application = Application->Handle();
    platform::MSG waiting{};
    while (platform::PeekMessage(&waiting, application, 0xBCB3, 0xBCB4, platform::PM_REMOVE)) {
    }
    TBitmap picture(200, 100, TPixelFormat::pf32bit);
    first->OnAdvancedDrawItem(first, picture.Canvas(), TRect(0, 0, 120, 20), {});
    second->OnAdvancedDrawItem(second, picture.Canvas(), TRect(0, 20, 120, 40), {});
    std::vector<platform::LPARAM> asked;
    while (platform::PeekMessage(&waiting, application, 0xBCB3, 0xBCB4, platform::PM_REMOVE)) {
        EXPECT_EQ(waiting.message, 0xBCB3u);
        asked.push_back(waiting.lParam);
    }
    EXPECT_EQ(asked, std::vector<platform::LPARAM>{reinterpret_cast<platform::LPARAM>(first)});
    menus->HookPopupMenu(popup, false);
}

// An item that asked for its popup's frame and went with its menu before
// the application's window heard of it is not read when the ask comes (a
// sanitized build reports a read of the freed item).
TEST_F(SkinnedMenus, AFrameAskedForByAnItemGoneSinceIsLeftAlone) {
    const platform::HWND application = Application->Handle();
    platform::MSG waiting{};
    while (platform::PeekMessage(&waiting, application, 0xBCB3, 0xBCB4, platform::PM_REMOVE)) {
    }
    {
        auto popup = std::make_unique<TPopupMenu>(nullptr);
        TMenuItem* item = AddChildItem(*popup->Items(), "Открыть");
        menus->HookPopupMenu(*popup, true);
        TBitmap picture(200, 100, TPixelFormat::pf32bit);
        item->OnAdvancedDrawItem(item, picture.Canvas(), TRect(0, 0, 120, 20), {});
        ASSERT_TRUE(platform::PeekMessage(&waiting, application, 0xBCB3, 0xBCB3, platform::PM_NOREMOVE));
        EXPECT_TRUE(menus->Hooks(item));
    }
    Settle();
    EXPECT_FALSE(platform::PeekMessage(&waiting, application, 0xBCB3, 0xBCB3, platform::PM_NOREMOVE));
}

}  // namespace

namespace {

TEST_F(SkinnedMenus, MenusThatGoTakeTheirHandlersFromEveryItemTheyHookedWhereverItIs) {
    TPopupMenu popup(nullptr);  // of no form the application knows
    TMenuItem* open = AddChildItem(*popup.Items(), "Открыть");
    TMenuItem* gone = AddChildItem(*popup.Items(), "Закрыть");
    TMenuItem* own = AddChildItem(*popup.Items(), "Своё");
    int ownDraws = 0;
    own->OnAdvancedDrawItem = [&ownDraws](TObject*, TCanvas*, TRect, TOwnerDrawState) { ++ownDraws; };
    auto* going = new TSkinableMenus(&manager);
    going->HookPopupMenu(popup, true);
    ASSERT_TRUE(open->OnAdvancedDrawItem);
    ASSERT_TRUE(open->OnMeasureItem);
    delete gone;  // an item freed before the menus is forgotten by them
    delete going;
    EXPECT_FALSE(open->OnAdvancedDrawItem);
    EXPECT_FALSE(open->OnMeasureItem);
    EXPECT_FALSE(own->OnMeasureItem);
    ASSERT_TRUE(own->OnAdvancedDrawItem);  // a handler of one's own stays
    TMeasureCanvas canvas;
    own->OnAdvancedDrawItem(own, &canvas, TRect(0, 0, 10, 10), {});
    EXPECT_EQ(ownDraws, 1);
}

}  // namespace
