// The skinned list view: its items painted in the skin's "SELECTION"
// section and colours in every view style, its column header taken over
// and painted from the skin with hot and pressed columns, header notices
// naming their column by index, and a user's own item painting kept.

#include "tests/support/ColorPixels.h"
#include "SkinnedControlFixture.h"
#include "tests/skin_controls/ImageFixtures.h"

#include "skin/controls/lists/SkListView.h"

#include "skin/core/text/TextRoutines.h"
#include "skin/forms/scrollbars/ScrollBar.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/text/DrawText.h"
#include "platform/window/HeaderMessages.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

// The classic skin's "SELECTION" colour and font colour as the pixels hold them.
constexpr std::uint32_t kSkListSelection = 0x2E7DD0;
// Text is counted by exact match with this value, so blended letter edges do not count; a test
// asks for at least one fully covered pixel.
constexpr std::uint32_t kSkListSelectionText = 0xFFFFFF;

// Shared set-up for the list tests. AddList makes a small list, and At and Count read colours from
// a Shot by client coordinates, which InWindow moves by the window's frame. The pixel tests follow
// one path: fill the list, show the form, bring focus or mouse into place, let it settle, and only
// then take the Shot, since it holds the pixels of that moment. Tests with several cases call
// SetUp and TearDown in their loop to give each case a new form.
class SkListViewTest : public SkinnedControlTest {
protected:
    // In report view column 0 covers x 0 to 119 and column 1 covers 120 to 199, which is why the
    // tests probe at 60 and 160. The list is 320 wide, so there is empty space to the right of
    // both columns.
    TSkListView* AddList(TViewStyle view, bool rowSelect) {
        auto* list = Add<TSkListView>(10, 10, 320, 180);
        list->SetViewStyle(view);
        list->RowSelect = rowSelect;
        for (auto [caption, width] : {std::pair{"Файл", 120}, std::pair{"Размер", 80}}) {
            TListColumn* column = list->Columns().Add();
            column->SetCaption(caption);
            column->SetWidth(width);
        }
        for (const char* name : {"Альфа", "Бета"}) {
            TListItem* item = list->Items().Add();
            item->SetCaption(name);
            item->SubItems().Add("12");
        }
        return list;
    }
    // A client point of a control in its window's pixels.
    static TPoint InWindow(platform::HWND window, int x, int y) {
        platform::POINT p{x, y};
        platform::ClientToScreen(window, &p);
        platform::RECT w;
        platform::GetWindowRect(window, &w);
        // Client and window corners are both taken in screen coordinates, so the result includes
        // any border the list has; without it the probes would be off by the border's width.
        return {p.x - w.left, p.y - w.top};
    }
    static std::uint32_t At(const Shot& shot, platform::HWND window, int x, int y) {
        const TPoint p = InWindow(window, x, y);
        return shot(p.X, p.Y);
    }
    // Right and bottom edges are left out, so a rectangle filled with one colour counts exactly
    // width times height. Several tests compare against that product.
    static int Count(const Shot& shot, platform::HWND window, const TRect& r, std::uint32_t color) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += At(shot, window, x, y) == color;
        return n;
    }
    // System colours such as clBtnFace are resolved to real ones first, then put in the byte order
    // that a Shot returns, so the result can be compared with At directly.
    static std::uint32_t Pixels(TColor color) { return RgbToPixel(ColorToRGB(color)); }
};

TEST_F(SkListViewTest, ItemsArePaintedInTheSelectionSectionInEveryView) {
    struct Case {
        const char* name;
        TViewStyle view;
        bool rowSelect;
        bool focused;
        // Client x of a point in item 0 that the selection covers (-1: x just inside its bounds), and of one it does not.
        int selectedX, outsideX;
    };
    // The probes follow from the column widths: 117 is still in column 0 and 125 already in column
    // 1, so a selection of the first column covers one and not the other. At 195, near the end of
    // column 1, only a whole-row selection is found.
    const Case cases[] = {
        {"icons", TViewStyle::vsIcon, false, true, -1, -1},
        {"small icons", TViewStyle::vsSmallIcon, false, true, -1, -1},
        {"list", TViewStyle::vsList, false, true, -1, -1},
        {"report: the first column only", TViewStyle::vsReport, false, true, 117, 125},
        {"report, whole rows", TViewStyle::vsReport, true, true, 195, -1},
        {"unfocused with HideSelection", TViewStyle::vsReport, true, false, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Called by hand for each case, paired with TearDown at the end of the loop, so no view
        // style, selection or focus is carried over.
        SetUp();
        TSkListView* list = AddList(k.view, k.rowSelect);
        list->Items().Item(0)->SetSelected(true);
        ShowForm();
        // A second list takes the focus when the first must not have it.
        TSkListView* other = Add<TSkListView>(10, 200, 40, 20);
        (k.focused ? list : other)->SetFocus();
        list->Invalidate();
        Settle();
        // Without the section there would be no skin selection to look for, so the case stops
        // here.
        ASSERT_GE(list->SelectionSectionIndex(), 0);
        const platform::HWND window = list->Handle();
        const TRect first = list->ItemRect(0), second = list->ItemRect(1);
        const Shot shot(window);
        const std::uint32_t background = Pixels(list->Color());
        // If the list's background were the selection colour, the checks below could not tell a
        // selected item from a plain one.
        EXPECT_NE(background, kSkListSelection);
        // One pixel in from the item's corner is clear of its caption and icon, so the colour read
        // there is the fill itself.
        const int x = k.selectedX >= 0 ? k.selectedX : first.Left + 1;
        // The last case expects plain background although item 0 is selected: a list that hides
        // its selection shows nothing of it without the focus.
        EXPECT_EQ(At(shot, window, x, first.Top + 1), k.focused ? kSkListSelection : background);
        if (k.outsideX >= 0) {
            EXPECT_EQ(At(shot, window, k.outsideX, first.Top + 1), background);
        }
        EXPECT_EQ(At(shot, window, second.Left + 1, second.Top + 1), background) << "item 1 is not selected";
        const TRect caption = list->CaptionRect(0);
        if (k.focused) {
            EXPECT_GT(Count(shot, window, caption, kSkListSelectionText), 0) << "the caption in the selection's font colour";
        }
        EXPECT_EQ(Count(shot, window, list->CaptionRect(1), kSkListSelection), 0);
        TearDown();
    }
}

TEST_F(SkListViewTest, TheHeaderIsPaintedFromTheSkinWithHotAndPressedColumns) {
    TSkListView* list = AddList(TViewStyle::vsReport, false);
    ShowForm();
    const platform::HWND header = list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(list->HeaderWindow(), header) << "the header's procedure is taken over";
    // Each call repaints the header at once and takes a new snapshot, so it shows the header's
    // present state and not the one of an earlier call.
    auto shotAt = [&](int x, int y) {
        platform::RedrawWindow(header, nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
        Settle();
        const Shot shot(header);
        return shot(x, y);
    };
    // Four pixels above the lower edge the probe stays below the middle of the caption, so the
    // value read is the column's background.
    const int y = list->HeaderHeight() - 4;
    const std::uint32_t normal = shotAt(60, y);
    EXPECT_EQ(shotAt(160, y), normal) << "both columns in the normal state";
    EXPECT_NE(normal, Pixels(clBtnFace)) << "not the plain header";

    // The mouse over column 1 makes it hot.
    platform::POINT p{160, y};
    platform::ClientToScreen(header, &p);
    platform::testing::MoveMouse(p.x, p.y);
    Settle();
    EXPECT_EQ(list->HotColumn(), 1);
    const std::uint32_t hot = shotAt(160, y);
    EXPECT_NE(hot, normal);
    // Only the column under the mouse may change; the other must still match the value taken
    // before the mouse moved.
    EXPECT_EQ(shotAt(60, y), normal);

    // Pressing column 0 shows it pressed and switches the hot look off; a divider presses none.
    platform::POINT q{60, y};
    platform::ClientToScreen(header, &q);
    platform::testing::MoveMouse(q.x, q.y);
    platform::testing::PressMouse(0);
    Settle();
    EXPECT_EQ(list->ClickedColumn(), 0);
    EXPECT_NE(shotAt(60, y), normal);
    // Column 1 was hot a moment ago, so matching the normal value here shows that its hot look has
    // gone.
    EXPECT_EQ(shotAt(160, y), normal);
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_EQ(list->ClickedColumn(), -1);
    // The divider stands at x 120, the width of column 0. One pixel beyond it is still the
    // resizing zone, so a press there starts no column click.
    platform::POINT d{121, y};
    platform::ClientToScreen(header, &d);
    platform::testing::MoveMouse(d.x, d.y);
    platform::testing::PressMouse(0);
    Settle();
    EXPECT_EQ(list->ClickedColumn(), -1) << "a divider is no column";
    platform::testing::ReleaseMouse(0);
    Settle();

    // A sort arrow is drawn right of the caption.
    const Shot before(header);
    platform::HDITEMA item;
    // Naming only the format in the mask leaves the column's text and width as they were, so a
    // difference in the snapshots comes from the arrow.
    item.mask = platform::HDI_FORMAT;
    item.fmt = platform::HDF_LEFT | platform::HDF_STRING | platform::HDF_SORTUP;
    platform::SendMessage(header, platform::HDM_SETITEMA, 0, reinterpret_cast<platform::LPARAM>(&item));
    // Called for its forced repaint; the pixel it returns is not used.
    shotAt(0, 0);
    const Shot after(header);
    int changed = 0;
    // The scan leaves out the start of the caption, the divider at 120 and the rows along the
    // upper and lower edges, so changes there are not taken for an arrow.
    for (int x = 30; x < 115; ++x)
        for (int row = 2; row < list->HeaderHeight() - 2; ++row) changed += before(x, row) != after(x, row);
    EXPECT_GT(changed, 0);
}

TEST_F(SkListViewTest, TheHeaderIsPaintedFromTheSkinWhenTheFormIsFirstShown) {
    TSkListView* list = AddList(TViewStyle::vsReport, false);
    ShowForm();
    const platform::HWND header = list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    // Taken without a forced repaint, unlike in the test above, so it shows what the first showing
    // of the form left on the screen.
    const Shot shot(header);
    const int y = list->HeaderHeight() - 4;
    EXPECT_NE(shot(60, y), Pixels(list->Color()));
    EXPECT_NE(shot(60, y), Pixels(clBtnFace));
}

TEST_F(SkListViewTest, HeaderNoticesNameTheirColumnByIndex) {
    TSkListView* list = AddList(TViewStyle::vsReport, false);
    list->Columns().Items(1)->SetCaption("Файл");  // two columns of one caption
    struct Case {
        int item;
        platform::UINT mask;
        int width;
        int column, notifiedWidth;
    };
    // Index and width are judged apart. Without the width flag the 90 in the field is ignored and
    // -1 comes back, while an index of 2 or -1, outside the two columns, gives -1 but still
    // reports its width of 5.
    const Case cases[] = {{1, platform::HDI_WIDTH, 90, 1, 90}, {0, 0, 90, 0, -1}, {2, platform::HDI_WIDTH, 5, -1, 5},
                          {-1, platform::HDI_WIDTH, 5, -1, 5}};
    for (const Case& k : cases) {
        platform::HDITEMA fields;
        fields.mask = k.mask;
        fields.cxy = k.width;
        platform::NMHEADERA notice;
        notice.iItem = k.item;
        notice.pitem = &fields;
        EXPECT_EQ(list->NotifiedColumnIndex(notice), k.column) << k.item;
        EXPECT_EQ(TSkCustomListView::NotifiedColumnWidth(notice), k.notifiedWidth) << k.item;
    }
    // Captions longer than any header text buffer, alike in their first 128 bytes: still told apart.
    const std::string longCaption(200, 'w');
    list->Columns().Items(0)->SetCaption(longCaption);
    // The captions differ only in character 201, so comparing texts cut to a buffer would find
    // column 0 for both.
    list->Columns().Items(1)->SetCaption(longCaption + "2");
    platform::NMHEADERA second;
    second.iItem = 1;
    EXPECT_EQ(list->NotifiedColumnIndex(second), 1);
    platform::NMHEADERA bare;
    // A notice to which no item was attached has no width to read, and this too is reported as -1.
    EXPECT_EQ(TSkCustomListView::NotifiedColumnWidth(bare), -1);
}

TEST_F(SkListViewTest, AUsersOwnItemPaintingTakesTheSkinsPlace) {
    TSkListView* list = AddList(TViewStyle::vsList, false);
    std::vector<int> painted;
    list->OnAdvancedCustomDrawItem = [&](TCustomListView*, TListItem* item, TCustomDrawState, TCustomDrawStage stage,
                                         bool&) {
        // Handlers are called for several drawing stages; recording only the one before painting
        // gives one entry for each item in a repaint.
        if (stage == TCustomDrawStage::cdPrePaint) painted.push_back(item->Index());
    };
    list->Items().Item(0)->SetSelected(true);
    ShowForm();
    list->SetFocus();
    // Showing the form and taking the focus may already have painted items, so the record is
    // emptied and covers only the repaint asked for next.
    painted.clear();
    list->Invalidate();
    Settle();
    EXPECT_EQ(painted, (std::vector<int>{0, 1}));
    const Shot shot(list->Handle());
    const TRect first = list->ItemRect(0);
    // The probe is near the item's right end, past its short caption, where the skin's selection
    // fill would show if the skin still painted the item.
    EXPECT_NE(At(shot, list->Handle(), first.Right - 2, first.Top + 1), kSkListSelection)
        << "the system's own painting, not the skin's selection";
    list->HookCustomDraw(false);
    // The handler must be back in the property itself before the repaint below can show that it is
    // called.
    ASSERT_TRUE(list->OnAdvancedCustomDrawItem);
    painted.clear();
    list->Invalidate();
    Settle();
    EXPECT_EQ(painted, (std::vector<int>{0, 1})) << "unhooking gives the user's handler back";
}

TEST_F(SkListViewTest, ShortenedCaptionsEndInDotsWhereTheirWrappedHeightFits) {
    TSkListView* list = AddList(TViewStyle::vsIcon, false);
    ShowForm();
    // The bitmap only supplies a device context with the list's font for measuring; nothing is
    // drawn on it, so 8 by 8 is enough.
    TBitmap surface(8, 8, TPixelFormat::pf32bit);
    TCanvas& canvas = *surface.Canvas();
    canvas.SetFont(list->Font());
    const platform::HDC dc = CanvasTextDC(canvas);
    const int line = canvas.TextHeight("Ay");
    const unsigned flags = platform::DT_CENTER | platform::DT_WORDBREAK;
    struct Case {
        std::string text;
        int width, height;
        std::string expected;
    };
    // The height decides: a caption that fits its box comes back unchanged, while one letter in a
    // box of width 1 and height 0 can keep nothing but the dots.
    const Case cases[] = {
        {"Альфа", 200, line, "Альфа"},
        {"", 40, line, ""},
        {"Ж", 1, 0, "..."},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TSkCustomListView::ShortenText(dc, k.text, k.width, flags, k.height), k.expected) << k.text;
    // A long caption in one line: cut short, ending in dots, and fitting that line.
    const std::string shortened =
        TSkCustomListView::ShortenText(dc, "Очень длинная подпись файла", 60, flags, line);
    // Checked before the substring, since the size is unsigned and taking 3 from a shorter one
    // would wrap round. More than 3 also means that some of the caption was kept.
    ASSERT_GT(shortened.size(), 3u);
    EXPECT_EQ(shortened.substr(shortened.size() - 3), "...");
    platform::RECT r{0, 0, 60, 0};
    // With this flag DrawText draws nothing and sets the rectangle's bottom to the height the
    // wrapped text needs at width 60. Staying within one line shows that the cut was deep enough.
    platform::DrawTextA(dc, shortened.c_str(), static_cast<int>(shortened.size()), &r, flags | platform::DT_CALCRECT);
    EXPECT_LE(r.bottom, line);
}

}  // namespace

TEST_F(SkListViewTest, TheItemUnderTheMouseIsPaintedAsALighterSelection) {
    for (const bool rowSelect : {false, true}) {
        SCOPED_TRACE(rowSelect ? "whole rows" : "first column");
        SetUp();
        TSkListView* list = AddList(TViewStyle::vsReport, rowSelect);
        ShowForm();
        list->SetFocus();
        Settle();
        const platform::HWND window = list->Handle();
        const TRect first = list->ItemRect(0), second = list->ItemRect(1);
        const std::uint32_t background = Pixels(list->Color());
        auto mouseTo = [&](const TRect& r) {
            // Aims 60 pixels into the row at half its height, which is inside the first column, so
            // the item counts as pointed at with and without whole-row selection.
            const TPoint p = list->ClientToScreen({r.Left + 60, (r.Top + r.Bottom) / 2});
            platform::testing::MoveMouse(p.X, p.Y);
            Settle();
        };
        mouseTo(second);
        EXPECT_EQ(list->HoverItem(), 1);
        {
            const Shot shot(window);
            // Half the selection, half the list's background, channel by channel.
            const std::uint32_t hot = At(shot, window, second.Left + 1, second.Top + 1);
            for (int shift : {0, 8, 16}) {
                // Worked for a white background: the selection's red of 46 gives (46 + 255) / 2 =
                // 150, its green of 125 gives 190 and its blue of 208 gives 231. The check allows
                // 2 either way for rounding.
                const int want = (int((kSkListSelection >> shift) & 0xFF) + int((background >> shift) & 0xFF)) / 2;
                EXPECT_NEAR(int((hot >> shift) & 0xFF), want, 2) << std::hex << hot;
            }
            EXPECT_EQ(At(shot, window, first.Left + 1, first.Top + 1), background);
        }
        // Onto the other item: the hot look moves with the mouse.
        mouseTo(first);
        EXPECT_EQ(list->HoverItem(), 0);
        const Shot shot(window);
        // The item the mouse has left must be repainted too; otherwise two rows would look hot at
        // once.
        EXPECT_EQ(At(shot, window, second.Left + 1, second.Top + 1), background);
        EXPECT_NE(At(shot, window, first.Left + 1, first.Top + 1), background);
        platform::testing::MoveMouse(0, 0);  // off every form, for the tests after
        TearDown();
    }
}

TEST_F(SkListViewTest, IconViewShowsEachItemsCheckBoxAboveItsCaption) {
    TSkListView* list = AddList(TViewStyle::vsIcon, false);
    list->SetCheckboxes(true);
    list->Items().Item(1)->SetChecked(true);
    ShowForm();
    Add<TSkListView>(10, 200, 40, 20)->SetFocus();  // no item is hot or focused
    Settle();
    const platform::HWND window = list->Handle();
    const std::uint32_t background = Pixels(list->Color());
    const Shot shot(window);
    // Above each caption something is drawn, and the checked box differs from the unchecked one.
    auto boxPixels = [&](int index) {
        // The area runs from the item's top to the caption's top, over the item's full width, and
        // is read row by row, so two items can be compared pixel for pixel.
        const TRect item = list->ItemRect(index), caption = list->CaptionRect(index);
        std::vector<std::uint32_t> pixels;
        for (int y = item.Top; y < caption.Top; ++y)
            for (int x = item.Left; x < item.Right; ++x) pixels.push_back(At(shot, window, x, y));
        return pixels;
    };
    const auto unchecked = boxPixels(0), checked = boxPixels(1);
    // Vectors of different length are unequal anyway. Equal sizes make sure that the difference
    // found below lies in the drawing.
    ASSERT_EQ(unchecked.size(), checked.size());
    // More than 20 pixels must differ from the background, so a few stray ones do not pass for a
    // check box.
    EXPECT_GT(std::count_if(unchecked.begin(), unchecked.end(), [&](std::uint32_t p) { return p != background; }), 20);
    EXPECT_NE(unchecked, checked);
}

TEST_F(SkListViewTest, AUsersSubItemHandlersRunFirstAndMayKeepTheCell) {
    TSkListView* list = AddList(TViewStyle::vsReport, false);
    std::vector<std::string> seen;
    list->OnAdvancedCustomDrawSubItem = [&](TCustomListView*, TListItem* item, int subItem, TCustomDrawState,
                                            TCustomDrawStage, bool&) {
        seen.push_back("advanced " + item->Caption() + " " + std::to_string(subItem));
    };
    list->OnCustomDrawSubItem = [&](TCustomListView*, TListItem* item, int subItem, TCustomDrawState,
                                    bool& defaultDraw) {
        seen.push_back("plain " + item->Caption() + " " + std::to_string(subItem));
        defaultDraw = item->Index() != 0;  // the first row's cell is the handler's: nothing is drawn there
    };
    ShowForm();
    Add<TSkListView>(10, 200, 40, 20)->SetFocus();
    seen.clear();
    list->Invalidate();
    Settle();
    // Each row has one entry per handler, for sub-item 1 only, as column 0 is the item itself.
    // Within a row the advanced handler comes before the plain one.
    EXPECT_EQ(seen, (std::vector<std::string>{"advanced Альфа 1", "plain Альфа 1", "advanced Бета 1", "plain Бета 1"}));
    const platform::HWND window = list->Handle();
    const Shot shot(window);
    const std::uint32_t background = Pixels(list->Color());
    // The cell of column 1 starts where column 0 ends, so with widths of 120 and 80 it runs from
    // 120 to 200.
    const int cellLeft = list->Columns().Items(0)->Width(), cellRight = cellLeft + list->Columns().Items(1)->Width();
    auto inked = [&](int index) {
        const TRect row = list->ItemRect(index);
        // Ink is what remains of the cell's area after the background pixels are taken off: a row
        // 18 high has 18 x 80 = 1440 pixels, and a result of 0 means that nothing at all was
        // drawn.
        return list->ItemRect(index).Height() * (cellRight - cellLeft) -
               Count(shot, window, {cellLeft, row.Top, cellRight, row.Bottom}, background);
    };
    EXPECT_EQ(inked(0), 0) << "the handler kept the cell";
    EXPECT_GT(inked(1), 0) << "the skin drew the other row's text";
}

// A sub-item handler that keeps the default drawing may tint its cell: the
// cell is filled with the brush colour it left and the text drawn in the
// canvas font it left; a cell it leaves alone keeps the list's colours.
TEST_F(SkListViewTest, ASubItemHandlerThatKeepsTheDefaultDrawingTintsItsCell) {
    TSkListView* list = AddList(TViewStyle::vsReport, false);
    // Wide letters with heavy strokes replace the short number, so that the cell holds enough ink
    // for its colour to be recognised.
    list->Items().Item(0)->SubItems().SetString(0, "ЖШЖШ");
    list->Items().Item(1)->SubItems().SetString(0, "ЖШЖШ");
    list->OnCustomDrawSubItem = [&](TCustomListView* sender, TListItem* item, int, TCustomDrawState, bool&) {
        // Row 0 is left untouched for comparison: colours set for one row must not spill into the
        // other.
        if (item->Index() != 1) return;
        sender->Canvas()->Brush()->SetColor(clYellow);
        sender->Canvas()->Font()->SetColor(clRed);
    };
    ShowForm();
    // Focus goes to another list so that no selection or focus look mixes its colours into the
    // cells.
    Add<TSkListView>(10, 200, 40, 20)->SetFocus();
    list->Invalidate();
    Settle();
    const platform::HWND window = list->Handle();
    const Shot shot(window);
    const int cellLeft = list->Columns().Items(0)->Width(), cellRight = cellLeft + list->Columns().Items(1)->Width();
    const std::uint32_t yellow = Pixels(clYellow), red = Pixels(clRed), background = Pixels(list->Color());
    struct Seen {
        int yellow = 0, background = 0, fullRed = 0, other = 0;
    };
    auto look = [&](int index) {
        const TRect row = list->ItemRect(index);
        Seen seen;
        for (int y = row.Top; y < row.Bottom; ++y)
            for (int x = cellLeft; x < cellRight; ++x) {
                const std::uint32_t p = At(shot, window, x, y);
                // The order of these tests matters. Yellow has a full red channel, and so does a
                // white background, so the red test would claim both if it came first.
                if (p == yellow) ++seen.yellow;
                else if (p == background) ++seen.background;
                else if ((p & red) == red) ++seen.fullRed;  // red ink, whole or blended into yellow
                else ++seen.other;
            }
        return seen;
    };
    const Seen tinted = look(1), plain = look(0);
    // More than half of the cell must be pure yellow, which leaves room for the text but not for a
    // fill that covers only a part.
    EXPECT_GT(tinted.yellow, (cellRight - cellLeft) * list->ItemRect(1).Height() / 2) << "the cell in the brush's colour";
    // No pixel of the list's own background may be left, so the brush colour has to reach the
    // cell's edges.
    EXPECT_EQ(tinted.background, 0);
    EXPECT_GT(tinted.fullRed, 0) << "the text in the canvas font's colour";
    EXPECT_EQ(tinted.other, 0) << "ink of another colour";
    EXPECT_EQ(plain.yellow, 0);
    EXPECT_GT(plain.background, 0);
    EXPECT_GT(plain.other, 0) << "the untouched row's text in the list's font";
}

namespace {

// A colour neither the skin nor the list paints, put on the screen by hand.
constexpr std::uint32_t kSkListMarker = 0x00FF00;

// Fills a client rectangle of a window with the marker, as stale pixels would stand.
void MarkOnScreen(platform::HWND window, const TRect& r) {
    // Drawing through GetDC marks no area as needing a repaint, so the marker stays until the list
    // paints over it for a reason of its own. That is what lets a test see which rows were
    // repainted.
    const platform::HDC dc = platform::GetDC(window);
    const platform::HBRUSH brush = platform::CreateSolidBrush(kSkListMarker);  // green reads the same either way round
    const platform::RECT area{r.Left, r.Top, r.Right, r.Bottom};
    platform::FillRect(dc, &area, brush);
    platform::DeleteObject(brush);
    platform::ReleaseDC(window, dc);
}

}  // namespace

TEST_F(SkListViewTest, RowsThatGoAreClearedToTheBackgroundAtOnce) {
    struct Case {
        const char* name;
        TViewStyle view;
        bool rowSelect;
    };
    const Case cases[] = {
        {"report, whole rows", TViewStyle::vsReport, true},
        {"report", TViewStyle::vsReport, false},
        {"list", TViewStyle::vsList, false},
        {"icons", TViewStyle::vsIcon, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        TSkListView* list = AddList(k.view, k.rowSelect);
        // The item to be deleted is the selected one, because its coloured fill would be easy to
        // see if it were left behind.
        list->Items().Item(1)->SetSelected(true);
        ShowForm();
        list->SetFocus();
        Settle();
        const platform::HWND window = list->Handle();
        const std::uint32_t background = Pixels(list->Color());
        // The place is remembered now; once the item is deleted there is no item 1 to ask for its
        // rectangle.
        const TRect second = list->ItemRect(1);
        // Shows that the selection really stood there, so that finding background afterwards means
        // it was cleared.
        ASSERT_EQ(At(Shot(window), window, second.Left + 1, second.Top + 1), kSkListSelection);
        // The selected item goes: where it stood nothing is drawn any more.
        list->Items().Delete(1);
        Settle();
        {
            const Shot shot(window);
            // Each pixel of the old place must be background, so a remaining edge, letter or focus
            // frame is enough to fail.
            EXPECT_EQ(Count(shot, window, second, background), second.Width() * second.Height())
                << "the deleted item's place shows the background";
        }
        list->Items().Clear();
        Settle();
        const TRect client = list->ClientRect();
        // The header belongs to the client area but is not painted in the list's background, so
        // its height is taken off the top.
        const TRect rows{client.Left, client.Top + list->HeaderHeight(), client.Right, client.Bottom};
        const Shot shot(window);
        EXPECT_EQ(Count(shot, window, rows, background), rows.Width() * rows.Height()) << "an emptied list is empty";
        TearDown();
    }
}

TEST_F(SkListViewTest, AnEraseLeavesTheRowsToTheirPainterAndClearsAroundThem) {
    TSkListView* list = AddList(TViewStyle::vsReport, true);
    list->Items().Item(0)->SetSelected(true);
    ShowForm();
    list->SetFocus();
    Settle();
    const platform::HWND window = list->Handle();
    const std::uint32_t background = Pixels(list->Color());
    const TRect first = list->ItemRect(0), second = list->ItemRect(1);
    const TPoint inRow{first.Left + 1, first.Top + 1}, belowRows{first.Left + 1, second.Bottom + 3};
    // What the screen holds once erasing is over, before any row is painted.
    std::uint32_t rowBeforeItsPainter = 0, belowBeforeThePainters = 0;
    // Keeps the handler that the skin installed. The replacement below calls it first, so the list
    // is painted as usual and the test only looks on.
    auto skinsOwn = list->OnAdvancedCustomDraw;
    list->OnAdvancedCustomDraw = [&](TCustomListView* sender, const TRect& r, TCustomDrawStage stage, bool& draw) {
        skinsOwn(sender, r, stage, draw);
        if (stage != TCustomDrawStage::cdPrePaint) return;
        // At this stage the background has been erased and no row is painted yet, so the snapshot
        // separates the work of the erase from that of the row painter.
        const Shot shot(window);
        rowBeforeItsPainter = At(shot, window, inRow.X, inRow.Y);
        belowBeforeThePainters = At(shot, window, belowRows.X, belowRows.Y);
    };
    // The marked strip is 10 pixels high and the probe lies 3 pixels below the last row, inside
    // it; the probe can show background only if the erase reached it.
    MarkOnScreen(window, {first.Left, second.Bottom, first.Right, second.Bottom + 10});
    // The erase flag makes the background be cleared as well, and the last flag paints before the
    // call returns, so both readings are filled in by then.
    platform::RedrawWindow(window, nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW);
    Settle();
    // The row still holds the selection from the earlier painting. Had the erase covered it,
    // background would stand here for a moment and the row would flicker.
    EXPECT_EQ(rowBeforeItsPainter, kSkListSelection) << "the row was not erased before it was painted";
    EXPECT_EQ(belowBeforeThePainters, background) << "the space below the rows was erased";
    EXPECT_EQ(At(Shot(window), window, inRow.X, inRow.Y), kSkListSelection);
}

TEST_F(SkListViewTest, AFocusChangeRepaintsOnlyTheSelectedAndTheFocusedItems) {
    TSkListView* list = AddList(TViewStyle::vsReport, true);
    // Three rows are needed to tell the roles apart: row 0 is selected, row 2 has the item focus,
    // and row 1 has neither.
    list->Items().Add()->SetCaption("Гамма");
    // The selection stays visible without the focus, so the selected row has a look of its own on
    // both sides of the change.
    list->HideSelection = false;
    list->Items().Item(0)->SetSelected(true);
    // Wholly inside the client: taking the focus, it scrolls nothing into view.
    TSkListView* other = Add<TSkListView>(10, 192, 40, 12);
    ShowForm();
    ASSERT_LE(other->Top() + other->Height(), form->ClientHeight());
    list->SetFocus();
    Settle();
    const platform::HWND window = list->Handle();
    const TRect selected = list->ItemRect(0), plain = list->ItemRect(1), focused = list->ItemRect(2);
    // The list has the focus at this point, so going to the other list first gives the loss of
    // focus and coming back gives the gain.
    for (TSkListView* next : {other, list}) {
        SCOPED_TRACE(next == list ? "focus in" : "focus out");
        list->SetItemFocused(list->Items().Item(2));
        // Moving the item focus causes repaints of its own. They must be over before the markers
        // go on, or they would wipe them and be taken for the effect of the focus change.
        Settle();
        for (const TRect& row : {selected, plain, focused}) MarkOnScreen(window, row);
        next->SetFocus();
        Settle();
        ASSERT_TRUE(next->Focused());
        const Shot shot(window);
        EXPECT_NE(At(shot, window, selected.Left + 1, selected.Top + 1), kSkListMarker) << "the selected row is repainted";
        EXPECT_NE(At(shot, window, focused.Left + 1, focused.Top + 1), kSkListMarker) << "the focused row is repainted";
        // The marker must survive here. A list that repaints itself whole on a focus change would
        // pass the two checks above and fail this one.
        EXPECT_EQ(At(shot, window, plain.Left + 1, plain.Top + 1), kSkListMarker) << "the other row is left alone";
    }
}

TEST_F(SkListViewTest, AnOwnerDrawnReportTakesItsRowHeightFromOnMeasureItem) {
    struct Case {
        const char* name;
        TViewStyle view;
        bool ownerDraw;
        bool asked;
    };
    const Case cases[] = {
        {"owner-drawn report", TViewStyle::vsReport, true, true},
        {"report", TViewStyle::vsReport, false, false},
        {"owner-drawn list", TViewStyle::vsList, true, false},
    };
    constexpr int kTallRow = 31;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        TSkListView* list = AddList(k.view, false);
        // The height is read before owner drawing is switched on, as this is the value the handler
        // should be offered.
        const int natural = list->RowHeight();
        list->OwnerDraw = k.ownerDraw;
        // The row's content does not matter here, so the drawing handler is left empty.
        list->OnDrawItem = [](TCustomListView*, TListItem*, TRect, TOwnerDrawState) {};
        std::vector<int> asked;
        list->OnMeasureItem = [&](TWinControl* control, int, int& height) {
            EXPECT_EQ(control, list);
            asked.push_back(height);
            // The height is passed by reference: it comes in as the natural row height and goes
            // out as the one to use.
            height = kTallRow;
        };
        ShowForm();
        // The vector holds a single entry, so the handler must be asked exactly once, and not once
        // for each row; in the other two cases it must not be asked at all.
        EXPECT_EQ(asked, k.asked ? std::vector<int>{natural} : std::vector<int>{}) << "asked with the natural height";
        // The distance between the tops of two rows shows that the new height is used for laying
        // rows out, and not just reported for one item.
        EXPECT_EQ(list->ItemRect(1).Top - list->ItemRect(0).Top, k.asked ? kTallRow : list->ItemRect(0).Height());
        EXPECT_EQ(list->ItemRect(0).Height(), k.asked ? kTallRow : natural);
        TearDown();
    }
}

TEST_F(SkListViewTest, LeavingTheListClearsTheHotColumn) {
    TSkListView* list = AddList(TViewStyle::vsReport, false);
    ShowForm();
    const platform::HWND header = list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    const int y = list->HeaderHeight() / 2;
    // The snapshots in this test follow no forced repaint, so the list itself has to redraw the
    // header when the hot column changes.
    const std::uint32_t normal = Shot(header)(160, y);
    const TPoint overColumn = list->ClientToScreen({160, y});
    // The same x 20 pixels below the last row is still over the list but off its header, so the
    // mouse leaves the header without leaving the control.
    const TPoint overRows = list->ClientToScreen({160, list->ItemRect(1).Bottom + 20});
    for (const auto& [name, to] : {std::pair{"onto the rows", overRows}, std::pair{"off the window", TPoint{0, 0}}}) {
        SCOPED_TRACE(name);
        platform::testing::MoveMouse(overColumn.X, overColumn.Y);
        Settle();
        ASSERT_EQ(list->HotColumn(), 1);
        // The column must really look hot before the mouse moves on; otherwise finding it normal
        // afterwards would prove nothing.
        ASSERT_NE(Shot(header)(160, y), normal);
        platform::testing::MoveMouse(to.X, to.Y);
        Settle();
        EXPECT_EQ(list->HotColumn(), TSkCustomListView::NoHotColumn);
        EXPECT_EQ(Shot(header)(160, y), normal) << "the column is painted normal again";
    }
}

TEST(SkListViewClass, PublishesItsSkinPartsAndEvents) {
    // The lookup is by name at run time and gives null for a property that the class does not
    // publish, so a renamed or dropped one fails here.
    for (const char* name : {"SkinData", "BoundLabel", "HighlightHeaders", "OnMeasureItem", "OnBeginColumnResize",
                             "OnColumnResize", "OnEndColumnResize"})
        EXPECT_NE(TSkListView::StaticClass().FindProperty(name), nullptr) << name;
}

// A selected row of a whole-row report is composed off screen; the user's
// sub-item handler still runs there, in the list's coordinates, and a cell
// it keeps is left as it drew it, while the rest of the row keeps the skin's
// selection.
TEST_F(SkListViewTest, TheUsersSubItemHandlerDrawsIntoASelectedRowComposedOffScreen) {
    TSkListView* list = AddList(TViewStyle::vsReport, true);
    list->Items().Item(0)->SetSelected(true);
    const int cellLeft = list->Columns().Items(0)->Width(), cellRight = cellLeft + list->Columns().Items(1)->Width();
    std::vector<int> rows;
    list->OnCustomDrawSubItem = [&](TCustomListView*, TListItem* item, int, TCustomDrawState, bool& defaultDraw) {
        rows.push_back(item->Index());
        const TRect row = list->ItemRect(item->Index());
        TCanvas& canvas = *list->Canvas();
        canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas.Brush()->SetColor(static_cast<TColor>(kSkListMarker));
        // Wider than the cell: the handler may not draw over the cells after its own.
        canvas.FillRect({cellLeft, row.Top, list->Width(), row.Bottom});
        defaultDraw = false;
    };
    ShowForm();
    list->SetFocus();
    // Only the repaint asked for next should be recorded, not those from showing the form and
    // taking the focus.
    rows.clear();
    list->Invalidate();
    Settle();
    EXPECT_EQ(rows, (std::vector<int>{0, 1}));
    const platform::HWND window = list->Handle();
    const Shot shot(window);
    // Row 0 is selected and row 1 is not, so the same handler is checked on the off-screen path
    // and on the ordinary one, with the same cell expected from both.
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        const TRect row = list->ItemRect(index);
        const TRect cell{cellLeft, row.Top, cellRight, row.Bottom};
        EXPECT_EQ(Count(shot, window, cell, kSkListMarker), cell.Width() * cell.Height()) << "the cell as the handler left it";
    }
    const TRect selected = list->ItemRect(0);
    // At x 5 the probe is in column 0, which the handler did not touch, so the selection fill must
    // still be there.
    EXPECT_EQ(At(shot, window, 5, selected.Top + 1), kSkListSelection) << "the row's own selection";
    // The handler filled as far as the list's full width, so marker pixels to the right of column
    // 1 would mean that its drawing was not limited to its cell. The check starts 6 pixels past
    // the cell's end.
    EXPECT_EQ(Count(shot, window, {cellRight + 6, selected.Top, list->ClientWidth(), selected.Bottom}, kSkListMarker), 0)
        << "drawn past the cell's end";
}

namespace {

// Red and blue differ in this colour, so an image drawn with its channels swapped does not match.
constexpr std::uint32_t kSkListImageColor = 0xC02020;

// Each channel of `a` mixed with `b`, `weight` of 256 going to `b`.
std::uint32_t Mixed(std::uint32_t a, std::uint32_t b, int weight) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        // A weight of 0 gives the first colour and 256 the second. With 64, a channel going from
        // 192 to 0 becomes 192 - 192 x 64 / 256 = 144.
        mixed |= static_cast<std::uint32_t>(ca + (cb - ca) * weight / 256) << shift;
    }
    return mixed;
}

}  // namespace

// The image of a selected item of a focused list is drawn in the focus
// style: a quarter of the highlight colour over it; unfocused, or not
// selected, it is drawn as it is.
TEST_F(SkListViewTest, ASelectedItemOfAFocusedListDrawsItsImageInTheFocusStyle) {
    using namespace image_fixtures;
    // The top byte makes the picture fully opaque, so nothing of the row behind it can shift the
    // colour read at its centre.
    const Picture picture = MakePicture(16, 16, [](int, int) { return 0xFF000000u | kSkListImageColor; });
    TImageList plain(nullptr);
    plain.SetSize(16, 16);
    TBitmap solid(16, 16, TPixelFormat::pf24bit);
    solid.Canvas()->Brush()->SetColor(static_cast<TColor>(RgbToPixel(kSkListImageColor)));
    solid.Canvas()->FillRect({0, 0, 16, 16});
    plain.Add(&solid, nullptr);
    // The file dialogs' lists hold alpha image lists: pictures from files, and icons from their own pixels.
    TSkAlphaImageList fromFile(nullptr), fromIcon(nullptr);
    for (auto [list, format, bytes] : {std::tuple{&fromFile, TSkImageFormat::ifPNG, PngFile(picture)},
                                       std::tuple{&fromIcon, TSkImageFormat::ifICO, IcoFile(picture)}}) {
        list->SetSize(16, 16);
        AddItem(*list, format, bytes);
        list->GenerateStdList();
    }
    const std::uint32_t highlight = Pixels(clHighlight);
    const std::uint32_t focusLook = Mixed(kSkListImageColor, highlight, 64);
    // If the mix came out as the image's own colour, the focused and unfocused cases would look
    // alike and the test would show nothing.
    ASSERT_NE(focusLook, kSkListImageColor);
    const struct {
        const char* name;
        TViewStyle view;
    } views[] = {{"small icons", TViewStyle::vsSmallIcon}, {"list", TViewStyle::vsList}, {"report", TViewStyle::vsReport}};
    const struct {
        const char* name;
        TCustomImageList* images;
    } lists[] = {{"image list", &plain}, {"alpha list, file", &fromFile}, {"alpha list, icon", &fromIcon}};
    for (const auto& l : lists)
        for (const auto& v : views) {
            SCOPED_TRACE(std::string(l.name) + ", " + v.name);
            SetUp();
            TSkListView* list = AddList(v.view, false);
            list->SetSmallImages(l.images);
            // Both items use the same image, so a difference between them can come only from the
            // selection.
            for (int i = 0; i < 2; ++i) list->Items().Item(i)->ImageIndex = 0;
            list->Items().Item(0)->SetSelected(true);
            ShowForm();
            TSkListView* other = Add<TSkListView>(10, 200, 40, 20);
            const platform::HWND window = list->Handle();
            const auto imageCentre = [&](int index) {
                const TRect icon = list->IconRect(index);
                // A new snapshot is taken at each call, so the same lambda serves before and after
                // the focus moves. The centre is clear of the image's edges.
                return At(Shot(window), window, (icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2);
            };
            list->SetFocus();
            list->Invalidate();
            Settle();
            const std::uint32_t focused = imageCentre(0);
            for (int shift = 0; shift <= 16; shift += 8)
                EXPECT_NEAR(static_cast<int>((focused >> shift) & 0xFF), static_cast<int>((focusLook >> shift) & 0xFF), 2)
                    << std::hex << focused << " expected " << focusLook;
            EXPECT_EQ(imageCentre(1), kSkListImageColor) << "not selected";
            other->SetFocus();
            list->Invalidate();
            Settle();
            EXPECT_EQ(imageCentre(0), kSkListImageColor) << "the list without the focus";
            // The image lists live through all the cases while the list view goes with its form,
            // so it is detached before the form is torn down.
            list->SetSmallImages(nullptr);
            TearDown();
        }
}

// The skinned list answers the activation notice itself; the plain one leaves it unanswered.
TEST_F(SkListViewTest, TheSkinnedListAnswersTheActivationNotice) {
    TSkListView* list = AddList(TViewStyle::vsReport, false);
    ShowForm();
    for (const bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        // The same list is asked in both states, skinned first, so the answer has to follow the
        // skin's present state and not the one the list was created in.
        manager.SetActive(skinned);
        Settle();
        EXPECT_EQ(list->Perform(CM_UIACTIVATE, 0, 0), skinned ? 1 : 0);
    }
}

// A report cell draws its sub-item's image one pixel in from the cell's left,
// centred in height, and its text after it; an index of -1 or past the list's
// count draws nothing and leaves the text where it was.
TEST_F(SkListViewTest, AReportCellDrawsItsSubItemImageBeforeItsText) {
    // The image is made small so that it does not fill the row, which leaves a margin from which
    // the vertical centring can be measured.
    constexpr int kSide = 10;
    TImageList images(nullptr);
    images.SetSize(kSide, kSide);
    TBitmap solid(kSide, kSide, TPixelFormat::pf24bit);
    solid.Canvas()->Brush()->SetColor(static_cast<TColor>(RgbToPixel(kSkListImageColor)));
    solid.Canvas()->FillRect({0, 0, kSide, kSide});
    images.Add(&solid, nullptr);
    // The list holds a single image, so 0 is its only valid index and 1 is the first one past the
    // count.
    const struct {
        const char* name;
        int image;
        bool drawn;
    } rows[] = {{"an image", 0, true}, {"no image", -1, false}, {"past the count", 1, false}};
    for (const bool rowSelect : {false, true}) {
        SCOPED_TRACE(rowSelect ? "whole rows, the image row selected" : "report");
        SetUp();
        TSkListView* list = AddList(TViewStyle::vsReport, rowSelect);
        list->SetSmallImages(&images);
        list->Items().Add()->SubItems().Add("12");
        for (int i = 0; i < 3; ++i) list->Items().Item(i)->SetSubItemImages(0, rows[i].image);
        if (rowSelect) list->Items().Item(0)->SetSelected(true);
        ShowForm();
        list->SetFocus();
        list->Invalidate();
        Settle();
        const platform::HWND window = list->Handle();
        const Shot shot(window);
        const int cellLeft = list->Columns().Items(0)->Width(), cellRight = cellLeft + list->Columns().Items(1)->Width();
        int textLeft[3] = {};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(rows[i].name);
            const TRect row = list->ItemRect(i);
            // The rectangle starts inside out, with its left at the cell's right end and its right
            // at the left end. The first image pixel pulls all four sides into place; without one,
            // left stays greater than right, and that is how an absent image is recognised below.
            TRect image{cellRight, row.Bottom, cellLeft, row.Top};
            textLeft[i] = cellRight;
            for (int y = row.Top; y < row.Bottom; ++y) {
                // The background is taken anew on each line, near the cell's right end where the
                // short text does not reach, so the selected row is measured against its own fill.
                const std::uint32_t background = At(shot, window, cellRight - 2, y);
                for (int x = cellLeft; x < cellRight; ++x) {
                    const std::uint32_t p = At(shot, window, x, y);
                    if (p == kSkListImageColor) {
                        // One is added on the right and at the bottom to keep those edges
                        // exclusive: pixels 121 to 130 give 121 to 131, a width of 10.
                        image = {std::min(image.Left, x), std::min(image.Top, y), std::max(image.Right, x + 1),
                                 std::max(image.Bottom, y + 1)};
                    } else if (p != background && x < textLeft[i]) {
                        textLeft[i] = x;
                    }
                }
            }
            if (rows[i].drawn) {
                // Integer division puts an odd spare pixel below the image: in a row 17 high, (17
                // - 10) / 2 leaves 3 above and 4 below.
                const int top = row.Top + (row.Height() - kSide) / 2;
                EXPECT_EQ(image.Left, cellLeft + 1);
                EXPECT_EQ(image.Top, top);
                EXPECT_EQ(image.Width(), kSide);
                EXPECT_EQ(image.Height(), kSide);
            } else {
                EXPECT_GT(image.Left, image.Right) << "an image drawn";
            }
            EXPECT_LT(textLeft[i], cellRight) << "no text";
        }
        // All three texts are the same, so the difference in their first ink is the room the image
        // takes: its 10 pixels and 2 more, 12 in all.
        EXPECT_EQ(textLeft[0] - textLeft[1], kSide + 2) << "the text after the image";
        EXPECT_EQ(textLeft[2], textLeft[1]) << "no room kept for a missing image";
        list->SetSmallImages(nullptr);
        TearDown();
    }
}

// The skinned slider, dragged to the far end of its track, brings the last
// rows in sight while the button is still held, in the bar each view scrolls by.
TEST_F(SkListViewTest, DraggingTheSkinnedSliderScrollsTheRows) {
    const struct {
        const char* name;
        TViewStyle view;
        bool vertical;
    } cases[] = {{"report, rows down", TViewStyle::vsReport, true}, {"list, columns across", TViewStyle::vsList, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        TSkListView* list = AddList(k.view, false);
        // With the two rows from AddList this makes 42, far more than a list 180 pixels high can
        // show at once in either view.
        for (int i = 0; i < 40; ++i) list->Items().Add()->SetCaption("Строка " + std::to_string(i));
        ShowForm();
        const int last = list->Items().Count() - 1;
        const auto lastShown = [&] {
            const TRect r = list->ItemRect(last), client = list->ClientRect();
            // The last row counts as shown as soon as its rectangle overlaps the client area, even
            // in part.
            return r.Left < client.Right && client.Left < r.Right && r.Top < client.Bottom && client.Top < r.Bottom;
        };
        // The last row must start out of sight, or the drag would have nothing to bring in.
        ASSERT_FALSE(lastShown());
        TxEditWnd* wrapper = list->EditWrapper();
        ASSERT_NE(wrapper, nullptr);
        TxScrollBar* bar = k.vertical ? wrapper->VertBar.get() : wrapper->HorzBar.get();
        ASSERT_TRUE(bar && bar->BarVisible);
        const TRect rect = k.vertical ? wrapper->VertBarRect() : wrapper->HorzBarRect();
        int size = 0, start = 0;
        // Gives the slider's length and its starting position along the bar, from which the point
        // to grab is worked out.
        CalcSlider(*bar, rect, size, start);
        const int across = k.vertical ? (rect.Left + rect.Right) / 2 : (rect.Top + rect.Bottom) / 2;
        // The slider is taken by its middle, so the press lands on it and not on the track beside
        // it, where it would mean something other than a drag.
        const int grab = start + size / 2, end = k.vertical ? rect.Bottom : rect.Right;
        const auto moveTo = [&](int along) {
            if (k.vertical) platform::testing::MoveMouse(across, along);
            else platform::testing::MoveMouse(along, across);
            Settle();
        };
        moveTo(grab);
        platform::testing::PressMouse(0);
        Settle();
        // The way is covered in four moves, as a real drag sends several. From 40 to 160 they stop
        // at 70, 100, 130 and 160, so the last one is exactly at the bar's end.
        for (int step = 1; step <= 4; ++step) moveTo(grab + (end - grab) * step / 4);
        // Checked while the button is still down: rows that move only on release would fail here,
        // while the check after the release catches rows that jump back.
        EXPECT_TRUE(lastShown()) << "the rows follow the slider";
        platform::testing::ReleaseMouse(0);
        Settle();
        EXPECT_TRUE(lastShown()) << "and stay where it was let go";
        TearDown();
    }
}

// A header the list makes while the skin is off (the view turned to a
// report) is taken over all the same, so the skin paints it once it comes.
TEST_F(SkListViewTest, AHeaderMadeWhileTheSkinIsOffIsSkinnedWhenItComes) {
    // The skin goes off before the list exists, so nothing in the list is created under it.
    manager.SetActive(false);
    TSkListView* list = AddList(TViewStyle::vsList, false);
    ShowForm();
    // The list starts in a view without a header and is switched after showing, so its header is
    // made now, at a time when no skin is active.
    list->SetViewStyle(TViewStyle::vsReport);
    Settle();
    const platform::HWND header = list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    const int y = list->HeaderHeight() - 4;
    // The look without the skin is kept for comparison; the same point is read again after the
    // skin has come.
    const std::uint32_t plain = Shot(header)(60, y);
    manager.SetActive(true);
    Settle();
    EXPECT_EQ(list->HeaderWindow(), header);
    platform::RedrawWindow(header, nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
    Settle();
    EXPECT_NE(Shot(header)(60, y), plain) << "painted from the skin";
}

// A program's own painting handlers set while the skin is on replace the
// skin's painting, and are still there once the skin goes.
TEST_F(SkListViewTest, HandlersSetWhileSkinnedOutliveTheSkin) {
    for (const bool itemHandler : {false, true}) {
        SCOPED_TRACE(itemHandler ? "OnAdvancedCustomDrawItem" : "OnAdvancedCustomDraw");
        SetUp();
        TSkListView* list = AddList(TViewStyle::vsReport, false);
        // The form is shown first, so the skin has already put its own painting in place when the
        // handler is assigned below.
        ShowForm();
        int calls = 0;
        if (itemHandler)
            list->OnAdvancedCustomDrawItem = [&](TCustomListView*, TListItem*, TCustomDrawState, TCustomDrawStage,
                                                 bool&) { ++calls; };
        else
            list->OnAdvancedCustomDraw = [&](TCustomListView*, const TRect&, TCustomDrawStage, bool&) { ++calls; };
        // Counts the calls of one repaint alone by starting from zero, so calls made while the
        // skin was being switched do not help a later check.
        const auto repaint = [&] {
            calls = 0;
            list->Invalidate();
            Settle();
            return calls;
        };
        // A refresh of the skin keeps it as the handler that runs in the skin's place.
        manager.RefreshAllForms();
        Settle();
        EXPECT_GT(repaint(), 0) << "skinned";
        manager.SetActive(false);
        Settle();
        // The property must still hold a handler. The repaint after it shows that this handler is
        // the program's own, since nothing else raises the counter.
        EXPECT_TRUE(itemHandler ? bool(list->OnAdvancedCustomDrawItem) : bool(list->OnAdvancedCustomDraw));
        EXPECT_GT(repaint(), 0) << "the skin gone";
        manager.SetActive(true);
        Settle();
        EXPECT_GT(repaint(), 0) << "skinned again";
        TearDown();
    }
}

// A resize notice that carries no width reports -1 for it.
TEST_F(SkListViewTest, AResizeNoticeWithoutAWidthReportsMinusOne) {
    TSkListView* list = AddList(TViewStyle::vsReport, false);
    ShowForm();
    std::vector<std::pair<int, int>> told;
    // One handler serves all three events, so the record keeps the order in which the notices
    // arrived as well as their values.
    list->OnBeginColumnResize = list->OnColumnResize = list->OnEndColumnResize =
        [&](TCustomListView*, int column, int width) { told.emplace_back(column, width); };
    for (const bool withWidth : {true, false}) {
        platform::HDITEMA item;
        item.mask = withWidth ? platform::HDI_WIDTH : 0;
        // The field holds 70 in both rounds; only the mask says whether it counts. A reader that
        // ignored the mask would report 70 where -1 is expected.
        item.cxy = 70;
        for (const platform::UINT code : {platform::HDN_BEGINTRACKA, platform::HDN_TRACKA, platform::HDN_ENDTRACKA}) {
            platform::NMHEADERA notice;
            notice.hdr.hwndFrom = list->HeaderHandle();
            notice.hdr.code = code;
            notice.iItem = 1;
            notice.pitem = &item;
            // The notice goes to the list, where a header sends its notices. SendMessage returns
            // after it has been handled, so the local structures live long enough.
            platform::SendMessage(list->Handle(), platform::WM_NOTIFY, 0, reinterpret_cast<platform::LPARAM>(&notice));
        }
    }
    const std::vector<std::pair<int, int>> expected{{1, 70}, {1, 70}, {1, 70}, {1, -1}, {1, -1}, {1, -1}};
    EXPECT_EQ(told, expected);
    // The column began at 80 and took 70 from the first round. The second round carries no width,
    // and neither the -1 nor the unused 70 may be applied as one.
    EXPECT_EQ(list->Columns().Items(1)->Width(), 70) << "a track step without a width leaves the column as it is";
}

// A disabled list draws its item, state and sub-item images in their own
// colours, as an enabled one does, in every view and with whole rows.
TEST_F(SkListViewTest, ADisabledListDrawsItsImagesInTheirOwnColours) {
    TImageList images(nullptr);
    images.SetSize(16, 16);
    TBitmap solid(16, 16, TPixelFormat::pf24bit);
    solid.Canvas()->Brush()->SetColor(static_cast<TColor>(RgbToPixel(kSkListImageColor)));
    solid.Canvas()->FillRect({0, 0, 16, 16});
    images.Add(&solid, nullptr);
    const struct {
        const char* name;
        TViewStyle view;
        bool rowSelect, states;
    } cases[] = {{"list", TViewStyle::vsList, false, false},
                 {"list, state images", TViewStyle::vsList, false, true},
                 {"report", TViewStyle::vsReport, false, false},
                 {"report, whole rows", TViewStyle::vsReport, true, false},
                 {"report, whole rows, state images", TViewStyle::vsReport, true, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        TSkListView* list = AddList(k.view, k.rowSelect);
        // Either the state images or the small images are set, never both, so the colour found can
        // come from one kind of image alone.
        if (k.states) list->SetStateImages(&images);
        else list->SetSmallImages(&images);
        TListItem* item = list->Items().Item(1);
        if (k.states) item->StateIndex = 0;
        else item->ImageIndex = 0;
        // Sub-item images are drawn from the small image list, so they are given only in the
        // report cases where that list is set.
        if (k.view == TViewStyle::vsReport && !k.states) item->SetSubItemImages(0, 0);
        list->SetEnabled(false);
        ShowForm();
        const platform::HWND window = list->Handle();
        const Shot shot(window);
        const TRect row = list->ItemRect(1);
        // The state image is expected 2 pixels in from the row's left edge and 16 wide, hence 2 to
        // 18. For the other cases the list itself tells where the icon stands.
        const TRect image = k.states ? TRect{row.Left + 2, row.Top, row.Left + 18, row.Top + 16} : list->IconRect(1);
        EXPECT_EQ(At(shot, window, (image.Left + image.Right) / 2, (image.Top + image.Bottom) / 2), kSkListImageColor);
        if (k.view == TViewStyle::vsReport && !k.states) {
            const int cell = list->ColumnsLeft(1);
            // The image starts one pixel into the cell and is 16 wide, so 8 pixels in is well
            // inside it.
            EXPECT_EQ(At(shot, window, cell + 8, (row.Top + row.Bottom) / 2), kSkListImageColor) << "the sub-item's image";
        }
        list->SetSmallImages(nullptr);
        list->SetStateImages(nullptr);
        TearDown();
    }
}

// With whole rows and state images, a row whose state index names no image
// starts its caption at the row's left edge; a row with one starts it past
// the image.
TEST_F(SkListViewTest, ARowWithoutAStateImageStartsItsCaptionAtItsLeftEdge) {
    TImageList images(nullptr);
    images.SetSize(16, 16);
    TBitmap solid(16, 16, TPixelFormat::pf24bit);
    solid.Canvas()->Brush()->SetColor(static_cast<TColor>(RgbToPixel(kSkListImageColor)));
    solid.Canvas()->FillRect({0, 0, 16, 16});
    images.Add(&solid, nullptr);
    TSkListView* list = AddList(TViewStyle::vsReport, true);
    list->SetStateImages(&images);
    list->Items().Item(0)->StateIndex = 0;
    list->Items().Item(1)->StateIndex = 1;  // no such image
    ShowForm();
    const platform::HWND window = list->Handle();
    const Shot shot(window);
    const std::uint32_t background = Pixels(list->Color());
    // The first column of the caption's ink, left of column 0's end.
    auto firstInk = [&](int index) {
        // Goes through the first 120 pixels column by column and gives the distance of the first
        // ink from the row's left edge, or -1 when there is none. Pixels of the state image are
        // passed over, so only the caption counts.
        const TRect row = list->ItemRect(index);
        for (int x = row.Left; x < row.Left + 120; ++x)
            for (int y = row.Top; y < row.Bottom; ++y) {
                const std::uint32_t pixel = At(shot, window, x, y);
                if (pixel != background && pixel != kSkListImageColor) return x - row.Left;
            }
        return -1;
    };
    // The image is 16 wide, with 2 pixels before it and 2 after, so the caption cannot begin
    // before 20.
    EXPECT_GE(firstInk(0), 16 + 2 + 2) << "past the state image";
    const int bare = firstInk(1);
    // The lower bound also rules out the -1 that stands for a row without ink. The upper bound of
    // 18 is where a state image would end, so no room may have been kept for one.
    EXPECT_GE(bare, 2);
    EXPECT_LT(bare, 16 + 2) << "at the row's edge";
    // The image list is a local and goes when this body ends, while the list view lives on until
    // the form is torn down, so the view lets go of it first.
    list->SetStateImages(nullptr);
}
