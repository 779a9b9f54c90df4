// The tab and page control wrappers: each tab's rectangle by its side and
// whether it is the chosen one, the chosen tab's pixels following a click
// and the arrow keys, the body's section by the tabs' side, captions down a
// side turned, the row's up-down wrapped, and pages showing the body.

#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/skin_forms/EditedSkinFixture.h"

#include "skin/forms/wrappers/TabWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/controls/TabControls.h"
#include "ui/controls/UpDown.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/TabControlMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks the skinned tab and page controls against what the windows really show. A test builds a
// control on the form, wraps it, repaints it at once and then compares pixels, rectangles or
// section indexes with the skin's values or the control's own layout. Data and wrappers are kept
// in two parallel lists, and each wrapper points into its data, so wrappers are always cleared
// first. Later changes of side, size, style or chosen tab are made on the wrapped control, and the
// wrapper has to follow them. Tests that edit the skin do so before wrapping.
class TabWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 460, 320);
    }
    void TearDown() override {
        wrappers.clear();
        datas.clear();
        FormSkinTest::TearDown();
    }
    // Gives three tabs, indexes 0 to 2, with the first one chosen. The tests mostly look at tab 1,
    // which is not chosen and has a neighbour on both sides.
    TTabControl* NewTabs(TTabPosition position, int width = 360) {
        auto* tabs = new TTabControl(form);
        tabs->SetBounds(10, 10, width, 200);
        tabs->SetTabPosition(position);
        for (const char* s : {"Высота", "Скорость", "Ускорение"}) tabs->Tabs().Add(s);
        // The parent comes last, with the tabs and their side already set; Wrap needs the window
        // handle.
        tabs->SetParent(form);
        Settle();
        return tabs;
    }
    // The wrapper type must derive from TxTabControlWnd, which the list holds; the cast back is
    // sound because the last element was made as that very type. References returned earlier stay
    // good as the list grows, since it holds pointers.
    template <class Wrapper = TxTabControlWnd>
    Wrapper& Wrap(TCustomTabControl* tabs) {
        datas.push_back(std::make_unique<TSkCommonData>(tabs, true));
        wrappers.push_back(MakeWrapper<Wrapper>(false, tabs->Handle(), "", &manager, datas.back().get()));
        Repaint(tabs->Handle());
        return static_cast<Wrapper&>(*wrappers.back());
    }
    static void Repaint(platform::HWND window) {
        // RDW_UPDATENOW paints before the call returns, and RDW_ALLCHILDREN takes in the child
        // windows such as pages, so a picture read afterwards is up to date.
        platform::RedrawWindow(window, nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW |
                                   platform::RDW_ALLCHILDREN);
        Settle();
    }
    // A section colour as the window's pixels hold it.
    static std::uint32_t AsPixel(std::int32_t color) {
        // ColorToRGB turns system colours into plain ones first. A TColor has red in the low byte
        // and a pixel has it in the high one, so the outer bytes change places: 0x0000FF becomes
        // 0xFF0000.
        const std::uint32_t v = ColorToRGB(static_cast<TColor>(color));
        return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    }
    // Takes a picture of the whole window on each call. Tests that scan an area take one picture
    // and read from that.
    static std::uint32_t Pixel(platform::HWND window, int x, int y) {
        return platform::testing::WindowPixels(window)->Get(x, y) & 0xFFFFFFu;
    }

    TForm* form = nullptr;
    std::vector<std::unique_ptr<TSkCommonData>> datas;
    std::vector<std::unique_ptr<TxTabControlWnd>> wrappers;
};

TEST_F(TabWrapperTest, ATabsRectangleStandsOutWhenChosenAndReachesUnderTheBodyWhenNot) {
    // Each side's change of the item rectangle: left, top, right, bottom.
    struct Case {
        // The flag is passed to TabRect as an argument; the control's own choice stays on tab 0
        // throughout, so both forms of tab 1 are checked without choosing it.
        TTabPosition position;
        bool active;
        int dl, dt, dr, db;
    } const cases[] = {
        {TTabPosition::tpTop, true, -2, -2, 2, 2},     {TTabPosition::tpTop, false, 0, 0, -1, 4},
        {TTabPosition::tpBottom, true, -2, -3, 2, 1},  {TTabPosition::tpBottom, false, 0, -2, -1, 0},
        {TTabPosition::tpLeft, true, -1, -2, 3, 1},    {TTabPosition::tpLeft, false, 0, -1, 3, 0},
        {TTabPosition::tpRight, true, -3, -2, 1, 2},   {TTabPosition::tpRight, false, -2, -1, -1, 0},
    };
    TTabControl* tabs = NewTabs(TTabPosition::tpTop);
    TxTabControlWnd& w = Wrap(tabs);
    for (const Case& c : cases) {
        // Gives each row its own number: side times two, plus one when active.
        SCOPED_TRACE(static_cast<int>(c.position) * 2 + c.active);
        tabs->SetTabPosition(c.position);
        Settle();
        platform::RECT item{};
        platform::SendMessage(tabs->Handle(), platform::TCM_GETITEMRECT, 1, reinterpret_cast<platform::LPARAM>(&item));
        // The base is asked from the control after each change of side, so the test does not
        // depend on font or caption widths. An unchosen top tab with the item rectangle (100, 2,
        // 170, 22) is expected at (100, 2, 169, 26).
        const TRect expected{item.left + c.dl, item.top + c.dt, item.right + c.dr, item.bottom + c.db};
        EXPECT_EQ(w.TabRect(1, c.active), expected);
    }
    // Buttons keep their item rectangle; an index past the tabs has none.
    const auto style = platform::GetWindowLongPtr(tabs->Handle(), platform::GWL_STYLE);
    // The style bit is set straight on the window, leaving the control's own properties as they
    // were, and is put back at the end.
    platform::SetWindowLongPtr(tabs->Handle(), platform::GWL_STYLE, style | platform::TCS_BUTTONS);
    platform::RECT item{};
    platform::SendMessage(tabs->Handle(), platform::TCM_GETITEMRECT, 1, reinterpret_cast<platform::LPARAM>(&item));
    EXPECT_EQ(w.TabRect(1, true), TRect(item.left, item.top, item.right, item.bottom));
    // The tabs are 0 to 2, so 3 is the first index past them.
    EXPECT_EQ(w.TabRect(3, false), TRect());
    platform::SetWindowLongPtr(tabs->Handle(), platform::GWL_STYLE, style);
}

TEST_F(TabWrapperTest, TheChosenTabsPixelsFollowTheMouseAndTheArrowKeys) {
    TTabControl* tabs = NewTabs(TTabPosition::tpTop);
    const platform::HWND handle = tabs->Handle();
    TxTabControlWnd& w = Wrap(tabs);
    // Above the row's tabs only the chosen one is drawn: it stands two pixels higher. Inside, the
    // chosen one has the tab section's pressed colour and the others its normal one.
    const TRect last = tabs->TabRect(2);
    // The bare strip's colour, taken to the right of the last tab in row 1, which a raised tab
    // covers and the others leave free.
    const std::uint32_t strip = Pixel(handle, last.Right + 20, 1);
    const std::uint32_t pressed = AsPixel(Section("TABTOP").HotColor), normal = AsPixel(Section("TABTOP").Color);
    // With equal colours the check inside each tab could not tell a chosen tab from the rest.
    ASSERT_NE(pressed, normal);
    // Finds the chosen tabs from the picture alone, without asking the control. Row 1 tells
    // whether a tab is raised, and a point five pixels in must then have the matching colour.
    // Returning a list also catches two tabs drawn as chosen, or none.
    auto chosenByPixels = [&] {
        Repaint(handle);
        std::vector<int> chosen;
        for (int i = 0; i < tabs->TabCount(); ++i) {
            const TRect r = tabs->TabRect(i);
            const bool raised = Pixel(handle, (r.Left + r.Right) / 2, 1) != strip;
            const std::uint32_t inside = Pixel(handle, r.Left + 5, 5);
            EXPECT_EQ(inside, raised ? pressed : normal) << i;
            if (raised) chosen.push_back(i);
        }
        return chosen;
    };
    EXPECT_EQ(chosenByPixels(), std::vector<int>{0});
    // The chosen tab reaches down to the body; the others end under its edge.
    EXPECT_EQ(w.TabRect(0, true).Bottom, w.BodyRect().Top);
    EXPECT_GT(w.TabRect(1, false).Bottom, w.BodyRect().Top);

    const TRect third = tabs->TabRect(2);
    platform::POINT p{(third.Left + third.Right) / 2, (third.Top + third.Bottom) / 2};
    // The simulated click is given in screen coordinates, the tab's rectangle in client ones.
    platform::ClientToScreen(handle, &p);
    platform::testing::Click(p.x, p.y);
    Settle();
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(chosenByPixels(), std::vector<int>{2});

    // The key goes to the focused window, so the click above must have brought the focus here;
    // otherwise the arrow test would say nothing about the tabs.
    ASSERT_EQ(platform::GetFocus(), handle);
    platform::testing::PressKey(platform::VK_LEFT);
    Settle();
    // One step left from tab 2.
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(chosenByPixels(), std::vector<int>{1});
}

TEST_F(TabWrapperTest, TheBodyTakesTheSectionOfItsTabsSide) {
    struct Case {
        TTabPosition position;
        const char* section;
    } const cases[] = {{TTabPosition::tpTop, "PAGECONTROL"},
                       {TTabPosition::tpBottom, "PAGECONTROLBOTTOM"},
                       {TTabPosition::tpLeft, "PAGECONTROLLEFT"},
                       {TTabPosition::tpRight, "PAGECONTROLRIGHT"}};
    TTabControl* tabs = NewTabs(TTabPosition::tpTop);
    Wrap(tabs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // The same wrapper sees all four sides in turn, so its section must be chosen again after
        // each change and not just when it is attached.
        tabs->SetTabPosition(c.position);
        Repaint(tabs->Handle());
        // A missing section would have a negative index, and two negative indexes would compare as
        // equal.
        ASSERT_GE(manager.FindSectionIndex(c.section), 0);
        EXPECT_EQ(datas.back()->SectionIndex, manager.FindSectionIndex(c.section));
    }
    // With no tabs left the side no longer decides the section, though the control is still set to
    // the right, the last case above.
    tabs->Tabs().Clear();
    Repaint(tabs->Handle());
    EXPECT_EQ(datas.back()->SectionIndex, manager.FindSectionIndex("CHECKBOX")) << "no tabs: a plain body";
}

TEST_F(TabWrapperTest, CaptionsDownASideAreTurned) {
    for (TTabPosition position : {TTabPosition::tpLeft, TTabPosition::tpRight}) {
        SCOPED_TRACE(static_cast<int>(position));
        TTabControl* tabs = NewTabs(position);
        // Tabs of one length whatever their caption.
        tabs->SetTabWidth(90);
        TxTabControlWnd& w = Wrap(tabs);
        // The caption's ink inside a tab that is not chosen: what changes when its caption goes.
        const TRect r = w.TabRect(1, false);
        const auto with = platform::testing::WindowPixels(tabs->Handle());
        // Tab 1 keeps its place and loses its text, so the pixels that change between the two
        // pictures are the caption's.
        tabs->Tabs().SetString(1, "");
        Repaint(tabs->Handle());
        const auto without = platform::testing::WindowPixels(tabs->Handle());
        // The box starts inside out, so the first differing pixel sets all four sides. If nothing
        // differs, left stays beyond right and the assertion after the loop fails.
        int left = r.Right, right = r.Left, top = r.Bottom, bottom = r.Top;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if ((with->Get(x, y) & 0xFFFFFFu) != (without->Get(x, y) & 0xFFFFFFu))
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                    bottom = std::max(bottom, y);
        ASSERT_LT(left, right);
        // Upright text would be wider than tall. A turned caption with a box 12 wide must be more
        // than 24 tall.
        EXPECT_GT(bottom - top, 2 * (right - left)) << "the caption runs along the tab";
        // The control goes before the next side is tried: off the form first, then its wrapper,
        // then the data that refers to it, and the control itself last.
        tabs->SetParent(nullptr);
        wrappers.clear();
        datas.clear();
        delete tabs;
    }
}

TEST_F(TabWrapperTest, TheRowsUpDownIsWrappedWhileItShows) {
    TTabControl* tabs = NewTabs(TTabPosition::tpTop);
    TxTabControlWnd& w = Wrap(tabs);
    EXPECT_EQ(w.ArrowsWrapper, nullptr);
    // 120 pixels are too few for the three tabs, so the control makes its up-down, and the wrapper
    // must pick it up without being told.
    tabs->SetBounds(10, 10, 120, 200);
    Settle();
    ASSERT_NE(tabs->Scroller(), nullptr);
    ASSERT_NE(w.ArrowsWrapper, nullptr);
    EXPECT_EQ(w.ArrowsWrapper->WindowHandle, tabs->Scroller()->Handle());
    // The skin's up-down buttons, or its push buttons when it has none.
    EXPECT_EQ(w.ArrowsWrapper->SkinData->SkinSection(),
              manager.FindSectionIndex("UPDOWNBTN") >= 0 ? "UPDOWNBTN" : "BUTTON");
    // Wide enough again: the up-down goes, and its wrapper must go with it and not keep a dead
    // window's handle.
    tabs->SetBounds(10, 10, 400, 200);
    Settle();
    EXPECT_EQ(tabs->Scroller(), nullptr);
    EXPECT_EQ(w.ArrowsWrapper, nullptr);
}

TEST_F(TabWrapperTest, EveryRowOfTabsIsPaintedTheInnerOnesOverTheOuter) {
    // 100-pixel tabs, 20 high, in 360: three in the row next to the body (the chosen tab's),
    // two in the row outside it.
    TTabControl* tabs = NewTabs(TTabPosition::tpTop);
    for (const char* s : {"Давление", "Температура"}) tabs->Tabs().Add(s);
    // Three tabs take 300 of the 360 pixels and a fourth would need 400, so five tabs break into
    // rows of three and two.
    tabs->SetTabWidth(100);
    tabs->SetTabHeight(20);
    tabs->SetMultiLine(true);
    Settle();
    const platform::HWND handle = tabs->Handle();
    TxTabControlWnd& w = Wrap(tabs);
    ASSERT_EQ(platform::SendMessage(handle, platform::TCM_GETROWCOUNT, 0, 0), 2);
    // Row 2 is the one next to the body, row 1 the outer one.
    const int rowOfTab[] = {2, 2, 2, 1, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.TabRow(i), rowOfTab[i]) << i;
    const std::uint32_t pressed = AsPixel(Section("TABTOP").HotColor), normal = AsPixel(Section("TABTOP").Color);
    ASSERT_NE(pressed, normal);
    for (int i = 0; i < 5; ++i) {
        // The sample point is taken from each tab's own rectangle, five in and three down, so it
        // works in both rows.
        const TRect r = tabs->TabRect(i);
        EXPECT_EQ(Pixel(handle, r.Left + 5, r.Top + 3), i == 0 ? pressed : normal) << i;
    }
    // The outer row's tabs reach down under the inner row: the inner tab's top edge shows
    // as an outer tab's does, not the outer tab's lower part.
    const TRect inner = tabs->TabRect(1), outer = tabs->TabRect(4);
    // Tabs 1 and 4 are both second in their rows, so they stand one above the other and can be
    // compared in the same column.
    ASSERT_EQ(inner.Left, outer.Left);
    ASSERT_EQ(inner.Top, outer.Bottom);
    const int x = (inner.Left + inner.Right) / 2;
    // An unchosen top tab reaches four pixels below its item rectangle, so these four rows are
    // exactly where the outer tab would show if it were painted last.
    for (int dy = 0; dy < 4; ++dy)
        EXPECT_EQ(Pixel(handle, x, inner.Top + dy), Pixel(handle, x, outer.Top + dy)) << dy;
    // The chosen tab's row stays next to the body as another tab is chosen.
    tabs->SetTabIndex(4);
    Repaint(handle);
    EXPECT_EQ(w.TabRow(4), 2);
    EXPECT_EQ(w.TabRow(1), 1);
    const TRect chosen = tabs->TabRect(4), moved = tabs->TabRect(1);
    EXPECT_EQ(Pixel(handle, chosen.Left + 5, chosen.Top + 3), pressed);
    EXPECT_EQ(Pixel(handle, moved.Left + 5, moved.Top + 3), normal);
    // After the move the chosen tab must still meet the body's edge, as it does in a single row.
    EXPECT_EQ(w.TabRect(4, true).Bottom, w.BodyRect().Top);
}

TEST_F(TabWrapperTest, PagesShowTheBodyOfTheirControl) {
    auto* pages = new TPageControl(form);
    pages->SetBounds(10, 10, 360, 220);
    pages->SetParent(form);
    std::vector<TTabSheet*> sheets;
    for (const char* caption : {"Канал", "Журнал"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
        sheets.push_back(sheet);
    }
    Settle();
    auto& w = Wrap<TxPageControlWnd>(pages);
    // Covers the page that is not showing as well: each page has a wrapper from the start.
    for (TTabSheet* sheet : sheets) EXPECT_NE(w.PageWrapper(sheet->Handle()), nullptr);
    Repaint(pages->Handle());
    TTabSheet* shown = pages->ActivePage();
    // What the control answers for its body: its cache, or the body's colour when that is plain.
    TSkParentBgInfo info;
    // Stops here on failure, as the expected pixel below is worked out from this answer.
    ASSERT_TRUE(QueryWindowBackground(info, pages->Handle(), false));
    const int x = shown->Width() / 2, y = shown->Height() / 2;
    const std::uint32_t expected = info.Kind == bgBitmap
                                       ? Rgb(*info.Bitmap, shown->Left() + info.OffsetX + x, shown->Top() + info.OffsetY + y)
                                       : ColorToRGB(static_cast<TColor>(info.Color));
    // The same spot read through the control's window, where the page lies over it; it is compared
    // with the page's own pixel at the end.
    const std::uint32_t plain = Pixel(pages->Handle(), shown->Left() + x, shown->Top() + y);
    EXPECT_EQ(Pixel(shown->Handle(), x, y), expected);
    // A page's child asking for its background gets the control's, moved to the page.
    TSkParentBgInfo child;
    ASSERT_TRUE(QueryWindowBackground(child, shown->Handle(), false));
    EXPECT_EQ(child.Kind, info.Kind);
    if (info.Kind == bgBitmap) {
        // A point in the page is further into the control's picture by the page's position. With a
        // control offset of 0 and a page at left 4, the child must be told 4.
        EXPECT_EQ(child.OffsetX, info.OffsetX + shown->Left());
        EXPECT_EQ(child.OffsetY, info.OffsetY + shown->Top());
    }
    EXPECT_EQ(plain, Pixel(shown->Handle(), x, y)) << "the window shows the page's painting";
}

TEST_F(TabWrapperTest, APagePaintedBeforeItsControlHasItsPictureGetsThePictureMadeFirst) {
    // A body with a gradient: what lies behind a page is the control's picture, not a colour.
    UseEditedInternalSkin(manager, [](const std::string& options) {
        // Borrows the gradient of the PANEL section. The 14 skipped characters are the line break,
        // the 12 letters of the key and the equals sign; the value then runs to the end of its
        // line. The key has to stand at the start of a line to be found.
        const std::string panel = SkinSectionText(options, "PANEL");
        const std::size_t at = panel.find("\nGRADIENTDATA=") + 14;
        const std::string gradient = panel.substr(at, panel.find_first_of("\r\n", at) - at);
        return WithSkinValue(WithSkinValue(options, "PAGECONTROL", "GRADIENTDATA", gradient), "PAGECONTROL",
                             "GRADIENTPERCENT", "100");
    });
    auto* pages = new TPageControl(form);
    pages->SetBounds(10, 10, 360, 220);
    pages->SetParent(form);
    auto* sheet = new TTabSheet(form);
    sheet->SetCaption("Канал");
    sheet->SetPageControl(pages);
    Settle();
    auto& w = Wrap<TxPageControlWnd>(pages);
    Repaint(pages->Handle());
    // A reference to the data's own bitmap, so the test can empty it and later see it filled again
    // in place.
    TBitmap& cache = *datas.back()->CacheBitmap;
    ASSERT_FALSE(cache.Empty());
    const int x = sheet->Width() / 2, y = sheet->Height() / 2;
    // Rows: the control's picture there (control) and taken away before the page paints (probe).
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "picture taken away" : "picture there");
        // Leaves the bitmap object there but without a picture, as if the control had not painted
        // yet.
        if (emptied) cache.SetSize(0, 0);
        TSkParentBgInfo behind;
        // The query has to wait until after the page's painting when the picture was taken away;
        // asked beforehand, it might itself cause the picture to be made and hide what is tested.
        if (!emptied) {
            ASSERT_TRUE(QueryWindowBackground(behind, pages->Handle(), false));
        }
        platform::HDC dc = platform::GetDC(sheet->Handle());
        // The erase message carries the device context in its first parameter and goes straight to
        // the page's wrapper, so no repaint of the control comes in between.
        TMessage erase{platform::WM_ERASEBKGND, reinterpret_cast<platform::WPARAM>(dc), 0, 0};
        w.PageWrapper(sheet->Handle())->WndProc(erase);
        platform::ReleaseDC(sheet->Handle(), dc);
        ASSERT_FALSE(cache.Empty()) << "the control made its picture again";
        if (emptied) {
            ASSERT_TRUE(QueryWindowBackground(behind, pages->Handle(), false));
        }
        ASSERT_EQ(behind.Kind, bgBitmap);
        // The page's pixel must match the control's picture at the same place, the page's position
        // and the answer's offset added.
        EXPECT_EQ(Pixel(sheet->Handle(), x, y),
                  Rgb(*behind.Bitmap, sheet->Left() + behind.OffsetX + x, sheet->Top() + behind.OffsetY + y));
    }
}

TEST_F(TabWrapperTest, APageOverAPlainBodyTakesTheBodysStripOnItsTabsSide) {
    const struct {
        TTabPosition position;
        const char* name;
    } sides[] = {{TTabPosition::tpTop, "top"},
                 {TTabPosition::tpBottom, "bottom"},
                 {TTabPosition::tpLeft, "left"},
                 {TTabPosition::tpRight, "right"}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.name);
        auto* pages = new TPageControl(form);
        pages->SetBounds(10, 10, 360, 220);
        pages->SetTabPosition(side.position);
        pages->SetParent(form);
        auto* sheet = new TTabSheet(form);
        sheet->SetCaption("Канал");
        sheet->SetPageControl(pages);
        Settle();
        Wrap<TxPageControlWnd>(pages);
        Repaint(pages->Handle());
        TSkParentBgInfo behind;
        ASSERT_TRUE(QueryWindowBackground(behind, pages->Handle(), false));
        // Even for a plain body the answer carries a bitmap besides the colour; the strip's
        // expected pixels are read from it.
        ASSERT_EQ(behind.Kind, bgColor);
        ASSERT_NE(behind.Bitmap, nullptr);
        const int w = sheet->Width(), h = sheet->Height();
        // With tabs at the top or bottom the depth is measured down the page, otherwise across it;
        // the other coordinate stays in the middle, away from the corners.
        const bool across = side.position == TTabPosition::tpTop || side.position == TTabPosition::tpBottom;
        const bool nearEnd = side.position == TTabPosition::tpTop || side.position == TTabPosition::tpLeft;
        // Depth 0-2 from the tabs' side is the body's strip, 3 and the middle the answer's colour.
        for (const int depth : {0, 2, 3, (across ? h : w) / 2}) {
            SCOPED_TRACE(depth);
            const int along = (across ? w : h) / 2;
            // On the bottom and right sides depth counts back from the far edge: in a page 180
            // high, depth 2 from the bottom is row 177.
            const int inward = nearEnd ? depth : (across ? h : w) - 1 - depth;
            const int x = across ? along : inward, y = across ? inward : along;
            const std::uint32_t expected =
                depth < 3 ? Rgb(*behind.Bitmap, sheet->Left() + behind.OffsetX + x, sheet->Top() + behind.OffsetY + y)
                          : AsPixel(static_cast<std::int32_t>(behind.Color));
            EXPECT_EQ(Pixel(sheet->Handle(), x, y), expected);
        }
        // The next side gets a fresh control at the same place, so this one is removed with its
        // wrapper and data first.
        wrappers.clear();
        datas.clear();
        delete pages;
        Settle();
    }
}

}  // namespace

// A tab section without a border mask paints no tab, but still gives the
// tabs' captions their colours.
TEST_F(TabWrapperTest, ATabSectionWithoutABorderMaskStillColoursTheCaptions) {
    constexpr std::int32_t kCaptionRed = 0x0000FF;
    // Two edits in one: the border mask is taken out of TABTOP, and its font colour becomes 255,
    // which is pure red as a TColor.
    UseEditedInternalSkin(manager, [](const std::string& options) {
        return WithSkinValue(WithoutSkinKey(options, "TABTOP", "BORDERSMASK"), "TABTOP", "FONTCOLOR",
                             std::to_string(kCaptionRed));
    });
    const int tabTop = manager.FindSectionIndex("TABTOP");
    ASSERT_GE(tabTop, 0);
    // Shows that the edit took hold; with the mask still found the test would prove nothing about
    // its absence.
    ASSERT_LT(manager.FindMaskIndex(tabTop, "TABTOP", "BORDERSMASK"), 0);
    ASSERT_EQ(static_cast<std::int64_t>(Section("TABTOP").FontColor[0]), kCaptionRed);
    TTabControl* tabs = NewTabs(TTabPosition::tpTop);
    Wrap(tabs);
    const TRect r = tabs->TabRect(1);
    const auto shot = platform::testing::WindowPixels(tabs->Handle());
    // The small caption's strokes are smoothed: nearly red counts.
    auto nearlyRed = [](std::uint32_t p) {
        // Red at least 0xF0, green and blue at most 0x20 each.
        return (p >> 16 & 0xFF) >= 0xF0 && (p >> 8 & 0xFF) <= 0x20 && (p & 0xFF) <= 0x20;
    };
    ASSERT_TRUE(nearlyRed(AsPixel(kCaptionRed)));
    int red = 0;
    // Tab 1 is not chosen, so its caption takes FontColor[0], the value asserted above.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) red += nearlyRed(shot->Get(x, y) & 0xFFFFFFu);
    EXPECT_GT(red, 0) << "the caption of a tab not chosen is in the section's colour";
}

TEST_F(TabWrapperTest, TabPicturesShowBeforeTheirCaptionsOnEverySide) {
    constexpr int kPicture = 16;
    TImageList images(nullptr);
    images.SetSize(kPicture, kPicture);
    // Tabs take pictures by their index, so tab 0 shows the red one and tab 1 the green one.
    for (TColor color : {clRed, clLime}) {
        TBitmap picture(kPicture, kPicture, TPixelFormat::pf24bit);
        picture.Canvas()->Brush()->SetColor(color);
        picture.Canvas()->FillRect({0, 0, kPicture, kPicture});
        images.Add(&picture, nullptr);
    }
    for (TTabPosition position : {TTabPosition::tpTop, TTabPosition::tpLeft, TTabPosition::tpRight}) {
        TTabControl* tabs = NewTabs(position);
        tabs->SetImages(&images);
        Wrap(tabs);
        Repaint(tabs->Handle());
        // The second tab, not chosen, shows its green picture.
        const TRect r = tabs->TabRect(1);
        const auto shot = platform::testing::WindowPixels(tabs->Handle());
        // Counts the pure green pixels in tab 1, where the picture is the one source of that
        // colour.
        int green = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) green += (shot->Get(x, y) & 0xFFFFFFu) == 0x00FF00u;
        // A right-hand tab that is not chosen lies two columns under the body's edge, its picture too.
        const int hidden = position == TTabPosition::tpRight ? 2 : 0;
        // The whole picture is 16 * 16 = 256 pixels; on the right, with two columns hidden, 16 *
        // 14 = 224 remain.
        EXPECT_EQ(green, kPicture * (kPicture - hidden)) << static_cast<int>(position);
        // The next one takes its place.
        tabs->SetVisible(false);
    }
}

TEST_F(TabWrapperTest, ButtonRowsTakeTheButtonSectionsAndKeepTheirRectangles) {
    TTabControl* tabs = NewTabs(TTabPosition::tpTop);
    TxTabControlWnd& w = Wrap(tabs);
    const TRect chosen = tabs->TabRect(0);
    // The colour of the chosen tab drawn as a tab, kept to show below that the button styles paint
    // something else at that spot.
    const std::uint32_t asTab = Pixel(tabs->Handle(), chosen.Left + 5, 5);
    ASSERT_EQ(asTab, AsPixel(Section("TABTOP").HotColor));
    for (TTabStyle style : {TTabStyle::tsButtons, TTabStyle::tsFlatButtons}) {
        tabs->SetStyle(style);
        Repaint(tabs->Handle());
        EXPECT_EQ(w.ButtonStyle(), style == TTabStyle::tsButtons ? 1 : 2);
        // As buttons, chosen and unchosen alike keep the control's own rectangle, with none of the
        // growth that tabs have.
        for (int i = 0; i < tabs->TabCount(); ++i) EXPECT_EQ(w.TabRect(i, i == 0), tabs->TabRect(i)) << i;
        EXPECT_NE(Pixel(tabs->Handle(), chosen.Left + 5, chosen.Top + 5), asTab) << static_cast<int>(style);
    }
}

namespace {

// An unchosen tab above the body reaches a few pixels under it: drawn, it
// leaves the body's part of the picture as it was and paints the rest.
TEST_F(TabWrapperTest, ATabAboveTheBodyLeavesTheBodyAlone) {
    // Fully opaque, and compared with all four bytes, so a change in alpha alone would count as
    // painting.
    constexpr std::uint32_t kMarker = 0xFF123456u;
    TTabControl* tabs = NewTabs(TTabPosition::tpTop);
    TxTabControlWnd& w = Wrap(tabs);
    const TRect tab = w.TabRect(1, false), body = w.BodyRect();
    // The overlap of tab and body, which is the part that drawing the tab must leave untouched.
    const TRect under(std::max(tab.Left, body.Left), std::max(tab.Top, body.Top), std::min(tab.Right, body.Right),
                      std::min(tab.Bottom, body.Bottom));
    ASSERT_FALSE(under.IsEmpty()) << "the tab reaches under the body";
    // As large as the control and drawn at offset zero, so the rectangles above apply to the
    // bitmap unchanged.
    auto target = NewBitmap32(tabs->Width(), tabs->Height());
    for (int y = 0; y < target->Height(); ++y)
        for (int x = 0; x < target->Width(); ++x) WritePixel32(*target, x, y, kMarker);
    w.DrawTab(1, 0, {0, 0}, *target);
    int kept = 0, cells = 0;
    // The number of cells is counted in the same loop, so the check holds for whatever size the
    // overlap has.
    for (int y = under.Top; y < under.Bottom; ++y)
        for (int x = under.Left; x < under.Right; ++x, ++cells) kept += ReadPixel32(*target, x, y) == kMarker;
    EXPECT_EQ(kept, cells);
    int painted = 0;
    // The rows of the tab above the body. At least one pixel must change here, or a tab that was
    // not drawn at all would pass the first check.
    for (int y = tab.Top; y < under.Top; ++y)
        for (int x = tab.Left; x < tab.Right; ++x) painted += ReadPixel32(*target, x, y) != kMarker;
    EXPECT_GT(painted, 0);
}

}  // namespace
