// The list view wrapper: the report view's header taken over and painted
// from the skin (hot, pressed, sort arrows, the blank strip after the
// columns, printing), a second header leaving both alone, the slider drag
// scrolling by whole items, and the header given back at detach.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/scrollbars/ScrollTrackState.h"
#include "skin/forms/wrappers/HeaderColumns.h"
#include "skin/forms/wrappers/ListViewWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/controls/ListView.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/HeaderMessages.h"
#include "platform/window/Input.h"
#include "platform/window/ListViewMessages.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "tests/support/WindowShot.h"

#include <set>

namespace {

// Exercises a list view wrapper through real window messages and compares the pixels it yields. A
// test builds a list with `NewList`, attaches the fixture's single wrapper and data pair with
// `Wrap`, sends messages to the list or its header, lets them settle, then reads wrapper fields or
// pixels. Expected pictures come from the screen, from `PaintedColumn` or from a print into a
// bitmap. Whatever describes the unskinned state, such as the header's own window procedure or a
// plain pixel, has to be read before `Wrap`. The slider test also writes the shared scroll track
// state and resets it at its end.
constexpr int kColumn0Width = 120, kColumn1Width = 80;

// Holds one form, one data object and one wrapper at a time. A test may make several lists on the
// form, but a new `Wrap` ends the previous wrapper.
class ListViewWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 420, 320);
    }
    // The wrapper was given a raw pointer to `data`, so it goes first, and both go before the base
    // fixture tears down.
    void TearDown() override {
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    // The columns take 200 of the list's 340 pixels, which leaves room for a strip after the last
    // one. Items are numbered from 0, so row 3 reads "Запись 3" with "30" in the second column.
    // The list is constructed with the form as its owner and is not deleted here.
    TListView* NewList(TViewStyle view, int items) {
        auto* list = new TListView(form);
        list->SetBounds(10, 10, 340, 200);
        list->SetViewStyle(view);
        for (auto [caption, width] : {std::pair{"Файл", kColumn0Width}, std::pair{"Размер", kColumn1Width}}) {
            TListColumn* column = list->Columns().Add();
            column->SetCaption(caption);
            column->SetWidth(width);
        }
        for (int i = 0; i < items; ++i) {
            TListItem* item = list->Items().Add();
            item->SetCaption("Запись " + std::to_string(i));
            item->SubItems().Add(std::to_string(i * 10));
        }
        list->SetParent(form);
        Settle();
        return list;
    }
    // The reference returned is good until the next `Wrap` or the teardown.
    TxListViewWnd& Wrap(TListView* list) {
        // The old wrapper must end before the next line replaces the data it points to.
        wrapper.reset();
        data = std::make_unique<TSkCommonData>(list, true);
        wrapper = MakeWrapper<TxListViewWnd>(false, list->Handle(), "", &manager, data.get());
        list->Invalidate();
        Settle();
        return *wrapper;
    }
    // The mask drops the top byte, so pixels compare by colour alone.
    static std::uint32_t HeaderPixel(platform::HWND header, int x, int y) {
        return platform::testing::WindowPixels(header)->Get(x, y) & 0xFFFFFFu;
    }
    // RDW_UPDATENOW paints before the call returns, so pixels read afterwards are not left from an
    // earlier look.
    void RepaintHeader(platform::HWND header) {
        platform::RedrawWindow(header, nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
        Settle();
    }
    // The column's section painted alone in a bitmap of its size.
    std::unique_ptr<TBitmap> PaintedColumn(const TRect& r, int column) {
        // Only the size of `r` counts: the section is painted from 0,0, so an x in the picture is
        // a distance from the section's left edge. Column -2 asks for the blank section.
        auto bitmap = std::make_unique<TBitmap>(r.Width(), r.Height(), TPixelFormat::pf32bit);
        wrapper->PaintHeaderSection({0, 0, r.Width(), r.Height()}, column, bitmap->Canvas()->Handle());
        return bitmap;
    }
    // The format is replaced as a whole, so each call has to name the alignment and HDF_STRING
    // again; leaving out HDF_SORTUP removes the arrow. The mask keeps caption and width as they
    // are.
    static void SetFormat(platform::HWND header, int column, int format) {
        platform::HDITEMA item;
        item.mask = platform::HDI_FORMAT;
        item.fmt = format;
        platform::SendMessage(header, platform::HDM_SETITEMA, column, reinterpret_cast<platform::LPARAM>(&item));
    }
    // The x of every pixel column where two pictures of one size differ.
    static std::set<int> DifferingColumns(const TBitmap& a, const TBitmap& b) {
        // The set is ordered, so `begin()` is the leftmost differing column and `rbegin()` the
        // rightmost. An empty set means equal pictures. The size is taken from `a`, so `b` must
        // not be smaller.
        std::set<int> columns;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (Rgb(a, x, y) != Rgb(b, x, y)) columns.insert(x);
        return columns;
    }

    TForm* form = nullptr;
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxListViewWnd> wrapper;
};

TEST_F(ListViewWrapperTest, TheReportHeaderIsPaintedFromTheSkinHotUnderTheMouseAndPressedWhileHeld) {
    TListView* list = NewList(TViewStyle::vsReport, 3);
    const platform::HWND header = list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    // Read before `Wrap`, while the header still paints itself; it is the reference for the check
    // that the skin took over.
    const std::uint32_t plain = HeaderPixel(header, 60, 3);
    TxListViewWnd& w = Wrap(list);
    EXPECT_EQ(w.HeaderWnd(), header);
    EXPECT_EQ(data->ControlKind, TxListViewWnd::kControlKind);
    RepaintHeader(header);
    // One row serves all later samples; x = 60 and x = 160 are the middles of the two columns (0
    // to 119 and 120 to 199).
    const int y = list->HeaderHeight() - 4;
    const std::uint32_t normal = HeaderPixel(header, 60, y);
    EXPECT_NE(HeaderPixel(header, 60, 3), plain) << "the skin's section, not the plain header";
    // Both columns look alike at their sample points, which lets the single value `normal` stand
    // for either of them below.
    EXPECT_EQ(HeaderPixel(header, 160, y), normal);
    EXPECT_GT(w.HeaderHeight, 0);

    // WM_NCHITTEST carries screen coordinates, while the button messages further down take client
    // ones.
    auto screen = [&](int x) {
        platform::POINT p{x, y};
        platform::ClientToScreen(header, &p);
        return p;
    };
    // Hit tests over a column make it hot; the list's own hit test forgets it.
    const platform::POINT over1 = screen(160);
    platform::SendMessage(header, platform::WM_NCHITTEST, 0, platform::MAKELPARAM(over1.x, over1.y));
    Settle();
    EXPECT_EQ(w.HoverColumn, 1);
    EXPECT_NE(HeaderPixel(header, 160, y), normal);
    EXPECT_EQ(HeaderPixel(header, 60, y), normal);
    platform::SendMessage(list->Handle(), platform::WM_NCHITTEST, 0, 0);
    Settle();
    EXPECT_EQ(w.HoverColumn, -1);
    EXPECT_EQ(HeaderPixel(header, 160, y), normal);

    // A press on column 0 holds it; on a divider it holds none.
    struct Case {
        int x;
        int held;
    } const cases[] = {{60, 0}, {160, 1}, {kColumn0Width, -1}, {kColumn0Width + kColumn1Width + 40, -1}};
    // The cases share one wrapper, so each press is released before the next. x = 120 is the
    // border between the columns, and x = 240 lies 40 pixels past the last one; neither holds a
    // column.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        platform::SendMessage(header, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(c.x, y));
        Settle();
        EXPECT_EQ(w.HeldColumn, c.held);
        if (c.held >= 0) {
            // The column not pressed is sampled too: with 60 held, 160 must stay normal.
            const int other = c.held == 0 ? 160 : 60;
            EXPECT_NE(HeaderPixel(header, c.x, y), normal) << "pressed";
            EXPECT_EQ(HeaderPixel(header, other, y), normal) << "no hot look while one is held";
        } else {
            EXPECT_EQ(HeaderPixel(header, 60, y), normal);
            EXPECT_EQ(HeaderPixel(header, 160, y), normal);
        }
        platform::SendMessage(header, platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(c.x, y));
        Settle();
        EXPECT_EQ(w.HeldColumn, -1);
        EXPECT_EQ(HeaderPixel(header, 60, y), normal);
    }
}

TEST_F(ListViewWrapperTest, TheStripAfterTheLastColumnIsABlankSection) {
    TListView* list = NewList(TViewStyle::vsReport, 1);
    const platform::HWND header = list->HeaderHandle();
    TxListViewWnd& w = Wrap(list);
    RepaintHeader(header);
    const int right = kColumn0Width + kColumn1Width;
    platform::RECT client;
    platform::GetClientRect(header, &client);
    // Without a strip of some width the pixel loop would have nothing to compare and pass on its
    // own.
    ASSERT_GT(client.right - right, 20);
    // The strip painted directly, at the size it has on the screen; screen x = 200 is then
    // compared with x = 0 of this picture.
    const auto blank = PaintedColumn({0, 0, client.right - right, w.HeaderHeight}, -2);
    const WindowShot shown(header);
    for (int y = 0; y < w.HeaderHeight; ++y)
        for (int x = right; x < client.right; ++x)
            ASSERT_EQ(shown(x, y), Rgb(*blank, x - right, y)) << x << "," << y;
    // A counter-check at the same size: if a real column looked the same as the blank one, the
    // match above would prove nothing.
    const auto column = PaintedColumn({0, 0, client.right - right, w.HeaderHeight}, 0);
    EXPECT_FALSE(DifferingColumns(*blank, *column).empty()) << "a column has its caption";
}

TEST_F(ListViewWrapperTest, SortArrowsSitSixPixelsRightOfTheTextAndRightAlignedTextEndsBeforeThem) {
    TListView* list = NewList(TViewStyle::vsReport, 1);
    const platform::HWND header = list->HeaderHandle();
    Wrap(list);
    const TSkMaskData* arrow = HeaderSortArrow(&manager, platform::HDF_SORTUP);
    ASSERT_NE(arrow, nullptr) << "the classic skin has the scroll buttons' glyph";
    // The arrow is placed by its whole frame, which can be wider than the visible glyph.
    const int frameWidth = MaskFrameWidth(*arrow);
    const TRect r = HeaderColumnRect(header, 0);
    TBitmap measure(1, 1, TPixelFormat::pf32bit);
    measure.Canvas()->Font()->Assign(list->Font());
    // The expected end of the text with its margins. For a caption 30 pixels wide this is 4 + 30 +
    // 5 = 39, and the arrow's frame then starts at 39 + 6 = 45.
    const int textRight = 4 + measure.Canvas()->TextWidth("Файл") + 5;

    SetFormat(header, 0, platform::HDF_LEFT | platform::HDF_STRING);
    const auto left = PaintedColumn(r, 0);
    SetFormat(header, 0, platform::HDF_LEFT | platform::HDF_STRING | platform::HDF_SORTUP);
    const auto leftSorted = PaintedColumn(r, 0);
    // The two pictures differ only by HDF_SORTUP, so with left-aligned text the differing columns
    // are the arrow's own ink.
    const std::set<int> arrowColumns = DifferingColumns(*left, *leftSorted);
    ASSERT_FALSE(arrowColumns.empty());
    // Where the glyph's ink starts inside its frame.
    TBitmap plain(frameWidth, r.Height(), TPixelFormat::pf32bit), glyph(frameWidth, r.Height(), TPixelFormat::pf32bit);
    // The same glyph drawn alone at 0,0 gives the ink's offset in the frame; an ink start of 2
    // with a frame at 45 puts the first arrow pixel at 47.
    DrawMaskFrame(glyph, {0, 0}, 0, MakeParentCache(&glyph, 0, 0), *arrow, kMaskFrameNormal);
    const std::set<int> ink = DifferingColumns(plain, glyph);
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(*arrowColumns.begin(), textRight + 6 + *ink.begin());
    EXPECT_EQ(*arrowColumns.rbegin(), textRight + 6 + *ink.rbegin());

    // Right-aligned: the arrow ends at the text area's right edge, the text before it.
    SetFormat(header, 0, platform::HDF_RIGHT | platform::HDF_STRING);
    const auto right = PaintedColumn(r, 0);
    SetFormat(header, 0, platform::HDF_RIGHT | platform::HDF_STRING | platform::HDF_SORTUP);
    const auto rightSorted = PaintedColumn(r, 0);
    const auto blank = PaintedColumn(r, -2);
    // In a column 120 pixels wide with a 9-pixel frame, the arrow's frame starts at 120 - 4 - 9 =
    // 107.
    const int arrowLeft = r.Width() - 4 - frameWidth;
    // Here the arrow also pushes the text left, so the difference holds both old and new text as
    // well as the arrow. Only its right end is a usable bound.
    const std::set<int> moved = DifferingColumns(*right, *rightSorted);
    ASSERT_FALSE(moved.empty());
    EXPECT_LT(*moved.rbegin(), r.Width() - 4);
    // Compared with the blank section, all of the ink remains, text and arrow together.
    const std::set<int> textInk = DifferingColumns(*blank, *rightSorted);
    int inkBeforeArrow = 0;
    for (int x : textInk) {
        // With `arrowLeft` at 107, text ink may reach x = 101, the columns 102 to 106 must be
        // empty, and the arrow begins at 107 or later.
        EXPECT_TRUE(x < arrowLeft - 6 + 1 || x >= arrowLeft) << "text ink in the gap at " << x;
        inkBeforeArrow += x < arrowLeft - 6;
    }
    // Keeps the gap check from passing on a picture that has an arrow but no text.
    EXPECT_GT(inkBeforeArrow, 0);
}

TEST_F(ListViewWrapperTest, DraggingTheSliderScrollsByWholeItems) {
    // Report view: a bar position is a row; list view: a column of items.
    struct Case {
        TViewStyle view;
        platform::UINT msg;
        // `from` is the last tracked position, `to` the new one, and `lines` their difference in
        // bar positions: 10 to 13 gives 3, 13 to 11 gives -2, and equal positions give no scroll.
        int from, to;
        int lines;
    } const cases[] = {
        {TViewStyle::vsReport, platform::WM_VSCROLL, 10, 13, 3},
        {TViewStyle::vsReport, platform::WM_VSCROLL, 13, 13, 0},
        {TViewStyle::vsReport, platform::WM_VSCROLL, 13, 11, -2},
        {TViewStyle::vsList, platform::WM_HSCROLL, 4, 6, 2},
        {TViewStyle::vsList, platform::WM_HSCROLL, 6, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        TListView* list = NewList(c.view, 400);
        Wrap(list);
        const platform::HWND handle = list->Handle();
        auto rect = [&](int index) {
            // LVM_GETITEMRECT reads the wanted part from the `left` field before it overwrites the
            // rectangle.
            platform::RECT r{platform::LVIR_BOUNDS, 0, 0, 0};
            platform::SendMessage(handle, platform::LVM_GETITEMRECT, index, reinterpret_cast<platform::LPARAM>(&r));
            return r;
        };
        const platform::RECT first = rect(0);
        // Items per bar position: one row, or the items of one column.
        int perLine = 1;
        // Items of one column share their left edge, so the count stops at the first item of the
        // second column. With 10 items to a column, a drag of 2 positions must move the top index
        // by 20.
        if (c.view == TViewStyle::vsList)
            while (rect(perLine).left == first.left) ++perLine;
        const bool vertical = c.msg == platform::WM_VSCROLL;
        // Start well inside the list so that both ways are open.
        platform::SendMessage(handle, platform::LVM_SCROLL, vertical ? 0 : 10 * (first.right - first.left),
                              vertical ? 20 * (first.bottom - first.top) : 0);
        Settle();
        // The drag is measured against this index, so the exact start does not matter as long as
        // it is above 0.
        const auto top = platform::SendMessage(handle, platform::LVM_GETTOPINDEX, 0, 0);
        ASSERT_GT(top, 0);
        // Stands in for the earlier part of the drag; the next SB_THUMBTRACK scrolls by its
        // distance from this position.
        ScrollTrackState().LastTrackPos = c.from;
        platform::SendMessage(handle, c.msg, platform::MAKEWPARAM(platform::SB_THUMBTRACK, 0), c.to);
        Settle();
        EXPECT_EQ(platform::SendMessage(handle, platform::LVM_GETTOPINDEX, 0, 0) - top, c.lines * perLine);
    }
    // This state is not part of the fixture, so a leftover position would carry into later tests.
    ScrollTrackState().LastTrackPos = -1;
}

TEST_F(ListViewWrapperTest, ASecondHeaderNoticeUnhooksTheFirstAndHooksNone) {
    TListView* list = NewList(TViewStyle::vsReport, 1);
    const platform::HWND header = list->HeaderHandle();
    // The procedure before wrapping, to tell a hooked header from one given back.
    const auto own = platform::GetWindowLongPtr(header, platform::GWLP_WNDPROC);
    TxListViewWnd& w = Wrap(list);
    ASSERT_EQ(w.HeaderWnd(), header);
    EXPECT_NE(platform::GetWindowLongPtr(header, platform::GWLP_WNDPROC), own);
    // Creating a child window makes the platform send WM_PARENTNOTIFY to the list, and that is how
    // the wrapper hears of the second header.
    const platform::HWND second =
        platform::CreateWindow(platform::WC_HEADER, "", platform::WS_CHILD, 0, 0, 50, 20, list->Handle(), nullptr,
                               nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    Settle();
    EXPECT_EQ(w.HeaderWnd(), nullptr);
    EXPECT_EQ(platform::GetWindowLongPtr(header, platform::GWLP_WNDPROC), own) << "the first header's procedure is back";
    // A procedure equal to the class's own shows that the second header was not hooked.
    EXPECT_EQ(platform::GetWindowLongPtr(second, platform::GWLP_WNDPROC),
              static_cast<platform::LONG_PTR>(platform::GetClassLongPtr(second, platform::GCLP_WNDPROC)));
    // Created by a direct call rather than by the list component, so the test destroys it.
    platform::DestroyWindow(second);
}

TEST_F(ListViewWrapperTest, TheSkinsColoursGoAndTheHeaderIsGivenBackAtDetach) {
    TListView* list = NewList(TViewStyle::vsReport, 1);
    const platform::HWND header = list->HeaderHandle();
    const auto own = platform::GetWindowLongPtr(header, platform::GWLP_WNDPROC);
    // A colour unlike the default, set before `Wrap`, so that its return after `Unhook` can be
    // told from a reset to clWindow.
    list->SetColor(clAqua);
    Settle();
    Wrap(list);
    const TSkGeneralData& edit = Section("EDIT");
    EXPECT_EQ(ColorToRGB(list->Color()), ColorToRGB(static_cast<TColor>(edit.Color)));
    EXPECT_EQ(ColorToRGB(list->Font()->Color()), ColorToRGB(static_cast<TColor>(edit.FontColor[0])));
    wrapper->Unhook(true);
    EXPECT_EQ(wrapper->HeaderWnd(), nullptr);
    EXPECT_EQ(platform::GetWindowLongPtr(header, platform::GWLP_WNDPROC), own);
    EXPECT_EQ(list->Color(), clAqua);
    // System colours come back as themselves, not as the values they had.
    TListView* plain = NewList(TViewStyle::vsReport, 1);
    ASSERT_EQ(plain->Color(), clWindow);
    Wrap(plain);
    EXPECT_NE(plain->Color(), clWindow);
    wrapper->Unhook(true);
    // Compared without ColorToRGB on purpose: a resolved RGB value would look the same on the
    // screen but would no longer be the system colour constant.
    EXPECT_EQ(plain->Color(), clWindow);
    EXPECT_EQ(plain->Font()->Color(), clWindowText);
}

TEST_F(ListViewWrapperTest, PrintingTheReportViewDrawsTheSkinnedHeader) {
    TListView* list = NewList(TViewStyle::vsReport, 2);
    const platform::HWND header = list->HeaderHandle();
    Wrap(list);
    RepaintHeader(header);
    const platform::HWND handle = list->Handle();
    platform::RECT window;
    platform::GetWindowRect(handle, &window);
    // Sized to the whole window, since the print includes the non-client area and starts at the
    // window's corner.
    TBitmap print(window.right - window.left, window.bottom - window.top, TPixelFormat::pf32bit);
    platform::SendMessage(handle, platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(print.Canvas()->Handle()),
                          platform::PRF_CLIENT | platform::PRF_NONCLIENT | platform::PRF_ERASEBKGND);
    platform::POINT at{0, 0};
    platform::MapWindowPoints(header, nullptr, &at, 1);
    // The header's offset inside the print, borders included: a header at screen 112,92 in a
    // window at 110,90 gives 2,2.
    const int dx = at.x - window.left, dy = at.y - window.top;
    const auto shown = platform::testing::WindowPixels(header);
    // Matches are counted instead of asserted one by one, so a wrong picture gives one failure
    // with the number of equal pixels.
    int same = 0, total = 0;
    for (int y = 0; y < list->HeaderHeight(); ++y)
        for (int x = 0; x < kColumn0Width + kColumn1Width; ++x, ++total)
            same += (shown->Get(x, y) & 0xFFFFFFu) == Rgb(print, x + dx, y + dy);
    EXPECT_EQ(same, total) << "the printed header is the one on the screen";
}

TEST_F(ListViewWrapperTest, TheHeaderPrintedOnItsOwnIsTheSkinnedOneOnTheScreen) {
    TListView* list = NewList(TViewStyle::vsReport, 2);
    const platform::HWND header = list->HeaderHandle();
    Wrap(list);
    RepaintHeader(header);
    const int width = kColumn0Width + kColumn1Width, height = list->HeaderHeight();
    TBitmap print(width, height, TPixelFormat::pf32bit);
    // Sent to the header itself with the client area only, so print and screen share the origin
    // 0,0 and need no offset. The bitmap covers just the two columns, not the strip after them.
    platform::SendMessage(header, platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(print.Canvas()->Handle()),
                          platform::PRF_CLIENT);
    const WindowShot shown(header);
    int same = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) same += shown(x, y) == Rgb(print, x, y);
    EXPECT_EQ(same, width * height);
}

}  // namespace
