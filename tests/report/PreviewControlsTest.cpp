/*
 * Checks the preview's small controls and its page layout against worked numbers and pixels. The
 * colour and page list tests are plain arithmetic: pages are appended, ArrangeRows places them for
 * a given width, and only then are positions, extent and lookups read. The control tests use
 * windows from ControlFixture: Add makes a control, ShowForm shows the form, and input arrives as
 * messages, keys or focus. Pump runs before client pixels are read, so that painting is done.
 */
#include "tests/ui/ControlFixture.h"
#include "report/preview/controls/BlendColors.h"
#include "report/preview/controls/FlatComboBox.h"
#include "report/preview/controls/ScrollWin.h"
#include "report/preview/controls/TBPanel.h"
#include "report/preview/workspace/PageList.h"
#include "ui/controls/CustomEdit.h"

#include "platform/window/ScrollBars.h"

#include <functional>

namespace {

// The weight is the share of the first colour. Below 100 it counts in hundredths, from 100 up in
// thousandths, so the first colour in full is 1000, not 100. Adding half the divisor before
// dividing rounds to nearest: (7650 + 50) / 100 = 77.
TEST(BlendColors, MixesByPercentBelowAHundredAndPerMilleFromThere) {
    struct Case {
        TColor c1, c2;
        int weight;
        std::uint32_t channel;
    } cases[] = {
        {clWhite, clBlack, 30, (0 * 70 + 30 * 255 + 50) / 100},      // 77
        {clBlack, clWhite, 30, (255 * 70 + 30 * 0 + 50) / 100},      // 179
        {clWhite, clBlack, 300, (0 * 700 + 300 * 255 + 500) / 1000},  // 77 again, as per mille
        {clWhite, clBlack, 0, 0},
        {clWhite, clBlack, 1000, 255},
    };
    for (const Case& c : cases) {
        std::uint32_t mixed = ColorToRGB(BlendColors(c.c1, c.c2, c.weight));
        // These colours are greys, so one channel repeated in three bytes is the whole expected
        // colour.
        EXPECT_EQ(mixed, c.channel | c.channel << 8 | c.channel << 16) << c.weight;
    }
    // A system colour mixes as the colour it shows.
    EXPECT_EQ(ColorToRGB(BlendColors(clWindow, clBlack, 99)), ColorToRGB(BlendColors(ColorToRGB(clWindow), clBlack, 99)));
}

// A page takes its width plus a gap of 10, here 804; two need 1608 and the width is 957, so each
// gets its own row. Left is (957 - 804 + 10) / 2 + 10 = 91, the second top 10 + 1123 + 10 = 1143.
// The extent ends at the last page's bottom, with no gap after it.
TEST(PageList, TwoA4PagesAtZoomOneLieInRowsOfTheirOwn) {
    TrpPageList list;
    list.AppendPage(794, 1123, 1.0);
    list.AppendPage(794, 1123, 1.0);
    list.ArrangeRows(1000 - 17 - 26);
    EXPECT_EQ(list.WidestRow(), 804);
    EXPECT_EQ(list.Item(0).Left, 91);
    EXPECT_EQ(list.Item(0).Top, 10);
    EXPECT_EQ(list.Item(1).Left, 91);
    EXPECT_EQ(list.Item(1).Top, 1143);
    EXPECT_EQ(list.Extent().X, 804);
    EXPECT_EQ(list.Extent().Y, 1143 + 1123);
}

// At zoom 1E7 a width of 794 becomes 7.94 billion, past INT32_MAX by itself; the three pages of
// 1.123 billion pixels pass it when their heights add up. Tops held at the limit may be equal, so
// their order is checked with "not less".
TEST(PageList, PagesPastTheWindowsPixelsStopThereInsteadOfWrapping) {
    TrpPageList list;
    list.AppendPage(794, 1123, 1E7);
    for (int i = 0; i < 3; ++i) list.AppendPage(794, 1123000, 1000.0);
    list.ArrangeRows(900);
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_GT(list.Item(i).Width, 0) << i;
        EXPECT_GT(list.Item(i).Height, 0) << i;
        EXPECT_GT(list.Item(i).Left, 0) << i;
        if (i > 0) {
            EXPECT_GE(list.Item(i).Top, list.Item(i - 1).Top) << i;
        }
    }
    EXPECT_GE(list.Extent().Y, list.Item(list.Count() - 1).Top);
}

TEST(PageList, SmallPagesShareCentredRows) {
    TrpPageList list;
    for (int i = 0; i < 5; ++i) list.AppendPage(794, 1123, 0.25);  // 198 x 281 (198.5 rounds to even)
    EXPECT_EQ(list.Item(0).Width, 198);
    EXPECT_EQ(list.Item(0).Height, 281);
    // A third page would need 624 of the 500, so it starts a new row at 301. A full row starts at
    // 57 with its second page at 265; the lone fifth page starts at 161.
    list.ArrangeRows(500);  // two pages a row: 2 x 208 = 416
    EXPECT_EQ(list.Item(1).Top, 10);
    EXPECT_EQ(list.Item(2).Top, 10 + 281 + 10);
    const int shift = (500 - 416 + 10) / 2 + 10;
    EXPECT_EQ(list.Item(0).Left, shift);
    EXPECT_EQ(list.Item(1).Left, shift + 208);
    EXPECT_EQ(list.Item(4).Left, (500 - 208 + 10) / 2 + 10) << "a row of one page is centred alone";
}

TEST(PageList, APageIsCurrentOnceItsTopIsWithinAFifthOfItsHeight) {
    TrpPageList list;
    for (int i = 0; i < 3; ++i) list.AppendPage(794, 1000, 1.0);
    list.ArrangeRows(900);  // tops 10, 1020, 2030
    struct Case {
        // At x 0 a page counts once its top is at most 200 below y: from 819 the second top, 1020,
        // is 201 away, from 820 it is 200. From -300 even the first top is 310 away, hence -1. At
        // x 300, within the pages' width, the point itself decides: 1015 still gives the first
        // page, though the next top is only 5 below.
        int y, x, index;
    } cases[] = {
        {0, 0, 0},
        {1020 - 200 - 1, 0, 0},  // page 2's top a fifth and one pixel below
        {1020 - 200, 0, 1},      // exactly a fifth below: current
        {5000, 0, 2},
        {-300, 0, -1},           // above every page
        {1500, 300, 1},          // a point on page 2
        {1015, 300, 0},          // between pages: the page above
    };
    for (const Case& c : cases) EXPECT_EQ(list.PageIndexAt(c.y, c.x), c.index) << c.y << "," << c.x;
}

TEST(PageList, AnIndexOutsideTheListGivesTheA4Sheet) {
    TrpPageList list;
    TRect r = list.PageRect(3, 1000, false, 1.0);
    EXPECT_EQ(r.Left, 103);  // (1000 - 794) / 2
    EXPECT_EQ(r.Top, 10);
    EXPECT_EQ(r.Width(), 794);
    EXPECT_EQ(r.Height(), 1123);
    // Centring would give (500 - 794) / 2 = -147, so the left edge is held at the margin of 10.
    EXPECT_EQ(list.PageRect(-1, 500, false, 1.0).Left, 10) << "narrower than the sheet";
    list.AppendPage(100, 100, 1.0);
    list.ArrangeRows(300);
    // Mirroring keeps the distance but measures it from the right: the page was laid at 110, so
    // its left becomes 400 - 100 - 110 = 190.
    TRect mirrored = list.PageRect(0, 400, true, 1.0);
    EXPECT_EQ(mirrored.Left, 400 - 100 - list.Item(0).Left);
}

// Counts the hook calls of each axis, which tells a real move from a set that changed nothing. The
// counters are not reset, so expected counts add up over a test.
class Tracked : public TrpScrollWin {
public:
    using TrpScrollWin::TrpScrollWin;
    int xCalls = 0, yCalls = 0;

protected:
    void ScrollXChanged() override { ++xCalls; }
    void ScrollYChanged() override { ++yCalls; }
};

using ScrollWinControl = ControlFixture;

TEST_F(ScrollWinControl, PositionsStayInsideTheRangeLessTheView) {
    auto* win = Add<Tracked>(10, 10, 200, 150);
    ShowForm();
    win->SetViewY(100);
    win->SetRangeY(500);
    // The last position is 500 - 100 = 400, so 900 is stored as 400 and -5 as 0. The second 50 and
    // the final 0 change nothing and leave the count at 1 and 3.
    struct Case {
        int set, stored, calls;
    } cases[] = {{50, 50, 1}, {50, 50, 1}, {900, 400, 2}, {-5, 0, 3}, {0, 0, 3}};
    for (const Case& c : cases) {
        win->SetScrollY(c.set);
        EXPECT_EQ(win->ScrollY(), c.stored) << c.set;
        EXPECT_EQ(win->yCalls, c.calls) << "an unchanged value calls no hook";
    }
    EXPECT_EQ(win->xCalls, 0);
    win->SetScrollY(300);
    EXPECT_EQ(platform::GetScrollPos(win->Handle(), platform::SB_VERT), 300);
}

TEST_F(ScrollWinControl, ARangeTheViewHoldsGivesTheBarNothingToScroll) {
    auto* win = Add<Tracked>(10, 10, 200, 150);
    ShowForm();
    // The view is wider than the range, so the last position would be 100 - 150 = -50; it is held
    // at 0 and the 40 set below ends there too.
    win->SetViewX(150);
    win->SetRangeX(100);
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    platform::GetScrollInfo(win->Handle(), platform::SB_HORZ, &info);
    EXPECT_EQ(info.nMax, 0);
    win->SetScrollX(40);
    EXPECT_EQ(win->ScrollX(), 0);
}

TEST_F(ScrollWinControl, ScrollBarMessagesStepByLineAndPage) {
    auto* win = Add<Tracked>(10, 10, 200, 150);
    ShowForm();
    win->SetViewY(100);
    win->SetRangeY(1000);
    win->LineScroll = 8;
    win->PageScroll = 300;
    // Each message starts where the one before ended. The bottom is 1000 - 100 = 900, and a page
    // is PageScroll, 300, not the view's 100.
    struct Case {
        platform::WORD code;
        int position;
    } cases[] = {{platform::SB_LINEDOWN, 8},  {platform::SB_PAGEDOWN, 308}, {platform::SB_LINEUP, 300},
                 {platform::SB_BOTTOM, 900},  {platform::SB_PAGEUP, 600},   {platform::SB_TOP, 0}};
    for (const Case& c : cases) {
        win->Perform(platform::WM_VSCROLL, c.code, 0);
        EXPECT_EQ(win->ScrollY(), c.position) << c.code;
    }
}

TEST_F(ScrollWinControl, StepsNearTheEndOfTheLargestRangeStayAtTheEnd) {
    auto* win = Add<Tracked>(10, 10, 200, 150);
    ShowForm();
    win->SetViewY(100);
    win->SetRangeY(INT32_MAX);
    win->PageScroll = INT32_MAX;
    win->Perform(platform::WM_VSCROLL, platform::SB_PAGEDOWN, 0);
    EXPECT_EQ(win->ScrollY(), INT32_MAX - 100);
    // Adding INT32_MAX to INT32_MAX - 100 no longer fits 32 bits; a wrapped sum would be negative
    // and throw the view back to the top. The page up after it comes to -100, held at 0.
    win->Perform(platform::WM_VSCROLL, platform::SB_PAGEDOWN, 0);
    EXPECT_EQ(win->ScrollY(), INT32_MAX - 100);
    win->Perform(platform::WM_VSCROLL, platform::SB_PAGEUP, 0);
    EXPECT_EQ(win->ScrollY(), 0);
}

using FlatComboControl = ControlFixture;

TEST_F(FlatComboControl, TheListIsAsHighAsItsRowsAndTheButtonLightsWhenHot) {
    auto* box = Add<TrpComboBox>(10, 10);
    EXPECT_EQ(box->Width(), 100);
    for (int i = 0; i < 8; ++i) box->AddItem(std::to_string(i));
    box->DropDownCount = 8;
    box->SetItemHeight(13);
    // Rows times row height plus 2: 8 x 13 + 2 = 106. A count of 0 still gives one row, 13 + 2 =
    // 15.
    EXPECT_EQ(box->DropDownHeight(), 106);
    box->DropDownCount = 3;
    EXPECT_EQ(box->DropDownHeight(), 41);
    box->DropDownCount = 0;
    EXPECT_EQ(box->DropDownHeight(), 15);
    box->DropDownCount = 8;
    auto* other = Add<TEdit>(10, 60);
    ShowForm();
    // With the focus on the edit the box is seen at rest, 0. Focus makes it hot, 1, and an open
    // list gives 2; closing the list leaves the focus, so the pixel read last is the hot button's.
    Focus(other);
    EXPECT_EQ(box->ButtonState(), 0);
    Focus(box);
    EXPECT_EQ(box->ButtonState(), 1);
    box->SetDroppedDown(true);
    Pump();
    EXPECT_EQ(box->ButtonState(), 2);
    box->SetDroppedDown(false);
    Pump();
    // The hot button is tinted: 30 % of the highlight over the window colour.
    const int w = box->Width(), h = box->Height();
    EXPECT_EQ(ClientPixel(box, w - 6, h / 2 - 4), PixelColor(BlendColors(clHighlight, clWindow, 30)));
}


// The area left of the text is the item drawing's: in the window colour,
// and OnDrawItem draws there for the chosen item.
TEST_F(FlatComboControl, TheAreaLeftOfTheTextIsPaintedByTheItemDrawing) {
    auto* box = Add<TrpComboBox>(10, 10);
    box->AddItem("Красный");
    box->SetItemIndex(0);
    box->TextInset = 12;
    std::vector<std::pair<int, TRect>> drawn;
    box->OnDrawItem = [&](TWinControl* control, int index, TRect r, TOwnerDrawState state) {
        if (!state.Contains(TOwnerDrawStateItem::odComboBoxEdit)) return;
        drawn.emplace_back(index, r);
        TCanvas& c = *static_cast<TrpComboBox*>(control)->Canvas();
        c.Brush()->SetColor(clRed);
        // Leaves a rim of 2 pixels, where what was painted before the handler still shows.
        c.FillRect({r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2});
    };
    ShowForm();
    Pump();
    const int h = box->Height();
    ASSERT_FALSE(drawn.empty());
    // The rectangle starts at 3 and is TextInset wide, so it ends at 3 + 12 = 15. Red covers x 5
    // to 12: x 9 is red, while x 3 is rim.
    EXPECT_EQ(drawn.back(), std::make_pair(0, TRect{3, 3, 15, h - 3}));
    EXPECT_EQ(ClientPixel(box, 9, h / 2), PixelColor(clRed));
    EXPECT_EQ(ClientPixel(box, 3, h / 2), PixelColor(clWindow));
}

// A read-only box takes no change of its text from the keys, set before its
// window is made or after; the keys edit again once it is writable.
TEST_F(FlatComboControl, AReadOnlyBoxKeepsItsTextFromEveryKey) {
    auto* box = Add<TrpComboBox>(10, 10);
    box->SetText("100%");
    box->SetReadOnly(true);
    ShowForm();
    Focus(box);
    struct Step {
        const char* what;
        bool readOnly;
        std::function<void()> keys;
        const char* text;
    };
    // The steps share one box, so the 7 typed while writable is still there in the last one. The
    // caret is moved first so that Delete and Backspace have a character to remove; otherwise an
    // unchanged text would prove nothing.
    const Step steps[] = {
        {"typing", true, [] { Type("7"); }, "100%"},
        {"Delete", true, [] { Key(platform::VK_HOME); Key(platform::VK_DELETE); }, "100%"},
        {"Backspace", true, [] { Key(platform::VK_END); Key(platform::VK_BACK); }, "100%"},
        {"typing once writable", false, [] { Key(platform::VK_END); Type("7"); }, "100%7"},
        {"typing read-only again", true, [] { Type("8"); }, "100%7"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        box->SetReadOnly(step.readOnly);
        step.keys();
        Pump();
        EXPECT_EQ(box->Text(), step.text);
    }
}


// Disabled, the box is a button-face face in a shadow frame, with none of
// the sunken frame or raised button of a plain combo box.
TEST_F(FlatComboControl, ADisabledBoxIsFlatButtonFaceInAShadowFrame) {
    auto* box = Add<TrpComboBox>(10, 10);
    box->SetEnabled(false);
    ShowForm();
    Pump();
    const int w = box->Width(), h = box->Height();
    const struct {
        const char* what;
        int x, y;
        TColor color;
    } pixels[] = {
        {"frame, left", 0, h / 2, clBtnShadow},
        {"frame, bottom right", w - 1, h - 1, clBtnShadow},
        {"inside the frame, top left", 1, 1, clBtnFace},
        {"inside the frame, bottom right", w - 2, h - 2, clBtnFace},
        {"the button's top", w - 4, 2, clBtnFace},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(ClientPixel(box, p.x, p.y), PixelColor(p.color));
    }
}

// A new font gives the rows its text height, whatever height they had.
TEST_F(FlatComboControl, ANewFontGivesTheRowsItsTextHeight) {
    auto* box = Add<TrpComboBox>(10, 10);
    auto* measure = Add<TrpComboBox>(10, 40);
    ShowForm();
    const int start = box->ItemHeight();
    EXPECT_EQ(start, measure->ItemHeight());
    // Moves this box off the height its font gives; the other box is left alone and is the
    // reference for what the new font gives.
    box->SetItemHeight(start + 5);
    TFont large;
    large.SetSize(24);
    box->SetFont(&large);
    measure->SetFont(&large);
    Pump();
    EXPECT_GT(box->ItemHeight(), start);
    EXPECT_EQ(box->ItemHeight(), measure->ItemHeight());
    EXPECT_TRUE(box->HandleAllocated());
}


// Being designed, the tool-bar panel shows its outline dotted and the flat
// box is hot; otherwise the panel is plain button face and the box at rest.
TEST_F(FlatComboControl, ADesignedPanelShowsItsOutlineAndADesignedBoxIsHot) {
    auto* panel = Add<TrpTBPanel>(10, 10);
    panel->SetAlign(TAlign::alNone);
    panel->SetBounds(10, 10, 40, 20);
    auto* box = Add<TrpComboBox>(10, 60);
    auto* other = Add<TEdit>(10, 100);
    ShowForm();
    Focus(other);
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing);
        panel->SetComponentStateItem(TComponentStateItem::csDesigning, designing);
        box->SetComponentStateItem(TComponentStateItem::csDesigning, designing);
        panel->Invalidate();
        Pump();
        int outline = 0;
        // Where the dots fall is left open, so the whole top row is searched and one shadow pixel
        // is enough.
        for (int x = 0; x < panel->Width(); ++x) outline += ClientPixel(panel, x, 0) == PixelColor(clBtnShadow);
        EXPECT_EQ(outline > 0, designing);
        EXPECT_EQ(ClientPixel(panel, panel->Width() / 2, panel->Height() / 2), PixelColor(clBtnFace));
        EXPECT_EQ(box->ButtonState(), designing ? 1 : 0);
    }
}

}  // namespace
