/*
 * Drives a list view on a shown form with simulated mouse, keys, wheel and window messages, and
 * checks the state it answers, the events it raises and the pixels it paints. The fixture builds
 * two kinds of list, a multi-select one whose selection events are logged in a shared vector and a
 * two-column report; tests hook up further handlers themselves. The usual path is to fill the
 * list, show the form, send input, pump the queue so that events and repaints are done, and then
 * compare. Tests that need a fresh form for each case call SetUp and TearDown inside their loop.
 */
#include "ControlFixture.h"

#include "ui/controls/ControlFrames.h"
#include "ui/controls/ListView.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/window/HeaderMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "tests/support/WindowShot.h"

namespace {

// Shared builders and probes for the tests below. Points are given in the list's client
// coordinates and turned into screen or window coordinates by the helpers, so a test can compute
// them straight from ItemRect or HeaderHeight.
class ListViewControl : public ControlFixture {
protected:
    // The download window's list: list style, several picked at once, one column 180 wide.
    TListView* FileList(int files) {
        auto* list = Add<TListView>(10, 10, 370, 120);
        list->SetViewStyle(TViewStyle::vsList);
        list->SetMultiSelect(true);
        list->ReadOnly = true;
        list->Columns().Add()->SetWidth(180);
        for (int i = 0; i < files; ++i)
            list->Items().Add()->SetCaption("LOG000" + std::to_string(i + 1) + ".log (" + std::to_string(256 * (i + 1)) +
                                            ")       ");
        // The handler writes into the fixture's vector, not a local one, because it goes on living
        // after this builder returns. A pick of item 2 is logged as "+2", its release as "-2".
        list->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
            notices.push_back((selected ? "+" : "-") + std::to_string(item->Index()));
        };
        return list;
    }
    static std::vector<int> SelectedIndexes(TListView* list) {
        // NextSelected(nullptr) gives the first selected item and each later call goes on from the
        // item passed in, so the indexes come out in list order, not in the order they were
        // picked.
        std::vector<int> out;
        for (TListItem* i = list->Items().NextSelected(nullptr); i; i = list->Items().NextSelected(i))
            out.push_back(i->Index());
        return out;
    }
    void ClickItem(TListView* list, int index, platform::UINT modifier = 0) {
        // The rectangle is taken anew on each call, since scrolling moves the items. The modifier
        // is pressed before the click and released after it, so the list sees the click with the
        // key down.
        TRect r = list->ItemRect(index);
        if (modifier) platform::testing::PressKey(modifier);
        ClickAt(list, r.Left + 8, (r.Top + r.Bottom) / 2);
        if (modifier) platform::testing::ReleaseKey(modifier);
        Pump();
    }
    // A report of two columns, "Файл" 120 wide and "Размер" 80, and `rows` files.
    TListView* Report(int rows) {
        // The columns take 120 + 80 = 200 of the 300 pixels: x from 0 to 119 is the first column,
        // 120 to 199 the second, and beyond that there is no row. Tests pick their x positions by
        // this. Multi-select is left at its default and no handler is set.
        auto* list = Add<TListView>(10, 10, 300, 150);
        list->SetViewStyle(TViewStyle::vsReport);
        for (auto [caption, width] : {std::pair{"Файл", 120}, std::pair{"Размер", 80}}) {
            TListColumn* column = list->Columns().Add();
            column->SetCaption(caption);
            column->SetWidth(width);
        }
        for (int i = 0; i < rows; ++i) list->Items().Add()->SetCaption("f" + std::to_string(i));
        return list;
    }
    // Presses the left button at one client point, moves through the others and lets go at the last.
    static void Drag(TControl* c, std::initializer_list<TPoint> points) {
        // The queue is pumped after each move, so every point on the way is handled by itself and
        // not merged with the next. A drag through three points therefore lets a test see the step
        // in the middle. The button goes down only once the pointer stands at the first point.
        bool first = true;
        for (TPoint p : points) {
            TPoint s = c->ClientToScreen(p);
            platform::testing::MoveMouse(s.X, s.Y);
            Pump();
            if (first) platform::testing::PressMouse(0);
            first = false;
            Pump();
        }
        platform::testing::ReleaseMouse(0);
        Pump();
    }
    // WindowPixel counts from the window's corner, frame included, while x and y count from the
    // client area. Going through screen coordinates and taking off the window's left and top adds
    // the frame's width. The mask leaves only the colour, to compare with 0xRRGGBB values.
    static std::uint32_t Pixel(TWinControl* c, int x, int y) {
        platform::POINT p{x, y};
        platform::ClientToScreen(c->Handle(), &p);
        platform::RECT w;
        platform::GetWindowRect(c->Handle(), &w);
        return platform::testing::WindowPixel(c->Handle(), p.x - w.left, p.y - w.top) & 0xFFFFFF;
    }
    // A bar counts as shown when its style bit, WS_HSCROLL or WS_VSCROLL, is set on the window.
    static bool HasBar(TWinControl* c, platform::DWORD bit) {
        return (platform::GetWindowLongPtr(c->Handle(), platform::GWL_STYLE) & bit) != 0;
    }
    // Selection events in the order they came, filled by the handler that FileList sets; lists
    // made by Report do not write here.
    std::vector<std::string> notices;
};

// Items run down a column and go on at the top of the next one, 180 pixels to the right. How many
// fit depends on the row height, so the test computes the count and first makes sure that 20 files
// need more than one column.
TEST_F(ListViewControl, ListStyleFillsColumnsOfTheGivenWidthAndScrollsAcross) {
    TListView* list = FileList(20);
    ShowForm();
    int perColumn = list->ClientHeight() / list->RowHeight();
    ASSERT_GT(perColumn, 1);
    ASSERT_LT(perColumn, 20);
    EXPECT_EQ(list->ItemRect(1).Top, list->ItemRect(0).Bottom);
    EXPECT_EQ(list->ItemRect(perColumn).Left, list->ItemRect(0).Left + 180);
    EXPECT_EQ(list->ItemRect(perColumn).Top, list->ItemRect(0).Top);
    // 185 is five pixels past the first column's width, so the hit must be the first item of the
    // second column.
    EXPECT_EQ(list->GetItemAt(185, list->ItemRect(0).Top + 2), list->Items().Item(perColumn));
    EXPECT_TRUE(HasBar(list, platform::WS_HSCROLL));
    EXPECT_FALSE(HasBar(list, platform::WS_VSCROLL));
    Focus(list);
    Key(platform::VK_END);  // the last column comes into view
    EXPECT_EQ(list->ItemFocused(), list->Items().Item(19));
    TRect last = list->ItemRect(19);
    EXPECT_GE(last.Left, 0);
    EXPECT_LE(last.Right, list->ClientWidth());
    // The horizontal position counts columns, not pixels. Two columns of 180 fit side by side, so
    // with the last one in view the leftmost is the one before it: at six rows a column, item 19
    // is in column 19 / 6 = 3 and the position is 2.
    EXPECT_EQ(platform::GetScrollPos(list->Handle(), platform::SB_HORZ), 19 / perColumn - 1);
    // Clearing must also drop the focus and the selection, which would otherwise refer to items
    // that are gone.
    list->Items().Clear();
    Pump();
    EXPECT_FALSE(HasBar(list, platform::WS_HSCROLL));
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(list->ItemFocused(), nullptr);
}

// Follows the anchor of range picks. Ctrl adds or takes out one item and moves the anchor there;
// Shift replaces the selection with the range from the anchor to the click, which is why item 0
// drops out when 5 is clicked after 2.
TEST_F(ListViewControl, ClicksWithCtrlAndShiftPickSeveralFiles) {
    TListView* list = FileList(8);
    ShowForm();
    ClickItem(list, 0);
    ClickItem(list, 2, platform::VK_CONTROL);
    EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{0, 2}));
    ClickItem(list, 5, platform::VK_SHIFT);  // from the last Ctrl pick
    EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{2, 3, 4, 5}));
    ClickItem(list, 3, platform::VK_CONTROL);
    EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(list->SelCount(), 3);
    // With several items picked, Selected gives the first of them in list order, here 2 out of 2,
    // 4 and 5.
    EXPECT_EQ(list->Selected(), list->Items().Item(2));
    ClickItem(list, 7);
    EXPECT_EQ(SelectedIndexes(list), (std::vector<int>{7}));
    // Only real changes are told, releases before new picks. The Shift click gives -0 and then +3,
    // +4, +5, with nothing for item 2, which stays picked; the last plain click releases 2, 4 and
    // 5 before it picks 7.
    EXPECT_EQ(notices, (std::vector<std::string>{"+0", "+2", "-0", "+3", "+4", "+5", "-3", "-2", "-4", "-5", "+7"}));
    TRect end = list->ItemRect(7);
    ClickAt(list, end.Left + 8, list->ClientHeight() - 2);  // below the items of the last column
    EXPECT_EQ(list->SelCount(), 0) << "a click on no item lets go of the selection";
}

// The steps form one sequence: each key acts on the focus, anchor and selection left by the step
// before, so a step added or moved changes what the later ones must expect.
TEST_F(ListViewControl, KeysMoveTheFocusAndExtendTheSelection) {
    TListView* list = FileList(12);
    ShowForm();
    Focus(list);
    int perColumn = list->ClientHeight() / list->RowHeight();
    // The modifier is 0 for a plain key. The selected indexes must be written in rising order, as
    // SelectedIndexes returns them.
    struct Step {
        platform::UINT modifier, key;
        int focus;
        std::vector<int> selected;
    } steps[] = {
        {0, platform::VK_DOWN, 0, {0}},  // the first key lands on the first item
        {0, platform::VK_DOWN, 1, {1}},
        {0, platform::VK_RIGHT, 1 + perColumn, {1 + perColumn}},
        {platform::VK_SHIFT, platform::VK_UP, perColumn, {perColumn, 1 + perColumn}},
        {platform::VK_CONTROL, platform::VK_HOME, 0, {perColumn, 1 + perColumn}},  // Ctrl moves only the focus
        {platform::VK_CONTROL, platform::VK_SPACE, 0, {0, perColumn, 1 + perColumn}},
        {0, platform::VK_END, 11, {11}},
        {0, platform::VK_DOWN, 11, {11}},
        {platform::VK_CONTROL, 'A', 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {platform::VK_SHIFT, platform::VK_HOME, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Step& s : steps) {
        if (s.modifier)
            KeyWith(s.modifier, s.key);
        else
            Key(s.key);
        // The focused item is dereferenced next, so a missing one has to end the test here.
        ASSERT_NE(list->ItemFocused(), nullptr);
        EXPECT_EQ(list->ItemFocused()->Index(), s.focus) << s.key;
        EXPECT_EQ(SelectedIndexes(list), s.selected) << s.key;
    }
}

// Walks one report through header clicks, row clicks, paging and the wheel. The steps build on
// each other: the page key starts from the row clicked last, and the wheel from the scroll
// position the page key left.
TEST_F(ListViewControl, ReportRowsShowSubitemsUnderTheirColumnsAndScrollDown) {
    auto* list = Add<TListView>(10, 10, 300, 150);
    list->SetViewStyle(TViewStyle::vsReport);
    for (auto [caption, width] : {std::pair{"Файл", 120}, std::pair{"Размер", 80}}) {
        TListColumn* column = list->Columns().Add();
        column->SetCaption(caption);
        column->SetWidth(width);
    }
    for (int i = 0; i < 30; ++i) {
        TListItem* item = list->Items().Add();
        item->SetCaption("f" + std::to_string(i));
        item->SubItems().Add(std::to_string(i * 10));
    }
    std::vector<std::string> clicked;
    list->OnColumnClick = [&](TObject*, TListColumn* c) { clicked.push_back(c->Caption()); };
    std::vector<std::string> picks;
    // Picks are noted by caption here, since this list is built by hand and does not log into the
    // fixture's vector.
    list->OnSelectItem = [&](TObject*, TListItem* item, bool on) {
        picks.push_back((on ? "+" : "-") + item->Caption());
    };
    ShowForm();
    EXPECT_EQ(list->Items().Item(3)->ColumnText(1), "30");
    EXPECT_TRUE(HasBar(list, platform::WS_VSCROLL));
    EXPECT_FALSE(HasBar(list, platform::WS_HSCROLL)) << "the columns fit";
    int header = list->HeaderHeight();
    ASSERT_GT(header, 0);
    // x = 150 lies in the second column, which runs from 120 to 200, and half the header's height
    // keeps the click on the header and off the rows.
    ClickAt(list, 150, header / 2);
    EXPECT_EQ(clicked, std::vector<std::string>{"Размер"});
    // A click in any column picks the row and lets go of the last pick; right of the columns is no row.
    ClickAt(list, 150, header + list->RowHeight() / 2);
    // Two row heights and one pixel below the header is the top of the third row, item 2. The list
    // is single-select, so picking it first releases f0.
    ClickAt(list, 20, header + list->RowHeight() * 2 + 1);
    EXPECT_EQ(list->GetItemAt(250, header + 1), nullptr);
    EXPECT_EQ(picks, (std::vector<std::string>{"+f0", "-f0", "+f2"}));
    EXPECT_EQ(list->ItemIndex(), 2);
    Key(platform::VK_NEXT);
    int rows = list->VisibleRowCount();
    EXPECT_EQ(list->ItemIndex(), 2 + rows);
    // The page key moves the focus from 2 to 2 + rows. For that row to be the last whole one, the
    // top must be 2 + rows - (rows - 1) = 3.
    EXPECT_EQ(list->TopItem()->Index(), 3) << "the focus shows in the last whole row";
    // The pointer is put over the rows first, so that the wheel turn reaches this list.
    platform::testing::MoveMouse(list->ClientToScreen({50, 60}).X, list->ClientToScreen({50, 60}).Y);
    platform::testing::TurnWheel(-120);
    Pump();
    // One notch down scrolls three rows, from 3 to 6, and the vertical bar's position is that same
    // row number.
    EXPECT_EQ(list->TopItem()->Index(), 3 + 3);
    EXPECT_EQ(platform::GetScrollPos(list->Handle(), platform::SB_VERT), 6);
}

// One selected row is looked at in three states: focused it has the highlight colour, unfocused
// the plain window colour, and unfocused with HideSelection off the button-face colour. The second
// list is there only to take the focus away.
TEST_F(ListViewControl, ASelectionShowsOnlyWhileFocusedUnlessToldOtherwise) {
    auto* list = Add<TListView>(10, 10, 200, 100);
    list->SetViewStyle(TViewStyle::vsReport);
    list->Columns().Add()->SetWidth(150);
    list->Items().Add()->SetCaption("WWWWWW");
    auto* other = Add<TListView>(220, 10, 100, 50);
    list->SetSelected(list->Items().Item(0));
    ShowForm();
    TRect r = list->ItemRect(0);
    auto pixel = [&] {
        // Three pixels in from the row's left edge, at half its height, is where the row's
        // background colour is sampled.
        TPoint inWindow = {r.Left + 3, (r.Top + r.Bottom) / 2};
        platform::POINT p{inWindow.X, inWindow.Y};
        platform::ClientToScreen(list->Handle(), &p);
        platform::RECT w;
        platform::GetWindowRect(list->Handle(), &w);
        return platform::testing::WindowPixel(list->Handle(), p.x - w.left, p.y - w.top) & 0xFFFFFF;
    };
    Focus(list);
    EXPECT_EQ(pixel(), Rgb(clHighlight));
    Focus(other);
    EXPECT_EQ(pixel(), Rgb(clWindow));
    list->HideSelection = false;
    // The focus does not change between the last two checks, so the test asks for the repaint
    // itself before it reads the pixel again.
    list->Invalidate();
    Pump();
    EXPECT_EQ(pixel(), Rgb(clBtnFace));
}

// Checks the layout of a row with an image: 2 pixels of margin, 16 of image, 2 of gap, then the
// caption. An item whose index is -1 keeps the same empty room, so captions stay aligned.
TEST_F(ListViewControl, ItemsShowTheirImageBeforeTheCaption) {
    TImageList images(form.get());
    images.SetSize(16, 16);
    images.AddPixels(TPixels(16 * 16, 0xFFFF0000));  // opaque red
    auto* list = Add<TListView>(10, 10, 200, 100);
    list->SetViewStyle(TViewStyle::vsReport);
    list->Columns().Add()->SetWidth(150);
    list->SetSmallImages(&images);
    for (int image : {0, -1}) list->Items().Add()->ImageIndex = image;
    list->Items().Item(0)->SetCaption("WWWW");
    list->Items().Item(1)->SetCaption("WWWW");
    list->SetSelected(list->Items().Item(0));
    ShowForm();
    Focus(list);
    // The row has to be at least one pixel higher than the 16-pixel image.
    EXPECT_GE(list->RowHeight(), 17);
    auto pixel = [&](int x, int y) {
        platform::POINT p{x, y};
        platform::ClientToScreen(list->Handle(), &p);
        platform::RECT w;
        platform::GetWindowRect(list->Handle(), &w);
        return platform::testing::WindowPixel(list->Handle(), p.x - w.left, p.y - w.top) & 0xFFFFFF;
    };
    TRect first = list->ItemRect(0), second = list->ItemRect(1);
    int middle = (first.Top + first.Bottom) / 2;
    EXPECT_EQ(pixel(first.Left + 2 + 8, middle), 0xFF0000u);
    EXPECT_EQ(pixel(first.Left + 2 + 16 + 2 + 1, middle), Rgb(clHighlight)) << "the caption's highlight follows the image";
    EXPECT_EQ(pixel(second.Left + 2 + 8, (second.Top + second.Bottom) / 2), Rgb(clWindow)) << "no image: room left empty";
    list->SetSmallImages(nullptr);
    EXPECT_EQ(list->CurrentImages(), nullptr);
}

// A divider belongs to the column on its left, and its drag reports the column's index with its
// width at the start, at each step and at the end. The drags run one after another on the same
// list, so each starts from the width the last one left.
TEST_F(ListViewControl, DraggingAHeaderDividerResizesItsColumn) {
    TListView* list = Report(3);
    std::vector<std::string> told;
    auto tell = [&](const char* what) {
        // The returned handler copies the pointer, since the parameter is gone once tell returns,
        // but refers to the test's own vector.
        return [&told, what](TCustomListView*, int column, int width) {
            told.push_back(std::string(what) + std::to_string(column) + ":" + std::to_string(width));
        };
    };
    list->OnBeginColumnResize = tell("begin");
    list->OnColumnResize = tell("");
    list->OnEndColumnResize = tell("end");
    int clicks = 0;
    list->OnColumnClick = [&](TObject*, TListColumn*) { ++clicks; };
    ShowForm();
    int y = list->HeaderHeight() / 2;
    // The first divider stands at 120, and one pixel beside it still catches it; 60 is the middle
    // of the column, where -1 means no divider.
    EXPECT_EQ(list->DividerAt(121, y), 0);
    EXPECT_EQ(list->DividerAt(60, y), -1);
    EXPECT_EQ(list->DividerAt(121, list->HeaderHeight() + 2), -1) << "only the header has dividers";
    // Caught a pixel right of the divider: the column keeps that grip while it grows.
    Drag(list, {{121, y}, {141, y}, {161, y}});
    EXPECT_EQ(list->Columns().Items(0)->Width(), 160);
    EXPECT_EQ(list->ColumnHeaderRect(1).Left, 160);
    // The press at 121 is one pixel off the divider at 120, and that pixel is taken off each time:
    // 141 gives 140 and 161 gives 160. The begin event still carries the old width.
    EXPECT_EQ(told, (std::vector<std::string>{"begin0:120", "0:140", "0:160", "end0:160"}));
    EXPECT_EQ(clicks, 0) << "a divider is no column click";
    // Dragged past its left edge the column shrinks to nothing, and can be pulled open again.
    told.clear();
    // The target lies left of the column's start, so the width stops at 0 and does not go
    // negative.
    Drag(list, {{160, y}, {-30, y}});
    EXPECT_EQ(list->Columns().Items(0)->Width(), 0);
    // A column of no width still has its divider, now at x = 0, and it must be found there or the
    // user could not open the column again.
    EXPECT_EQ(list->DividerAt(1, y), 0);
    Drag(list, {{1, y}, {51, y}});
    EXPECT_EQ(list->Columns().Items(0)->Width(), 50);
    EXPECT_EQ(list->ItemRect(0).Width(), 50 + 80) << "rows follow the columns";
    // The log was cleared before the shrinking drag, so it covers two drags: the first begins at
    // 160 and the second ends at 50.
    EXPECT_EQ(told.front(), "begin0:160");
    EXPECT_EQ(told.back(), "end0:50");
}

// A click needs press and release over the same column. The pressed column is also checked while
// the button is down, and must be back at -1 after the release, also when the click did not count.
TEST_F(ListViewControl, AColumnClickCountsWhenReleasedOverThePressedColumn) {
    struct Case {
        bool columnClick;
        int pressX, releaseX;
        std::vector<std::string> clicked;
        // The column PressedColumn must give between press and release; -1 when the list takes no
        // column clicks.
        int pressedWhileHeld;
    };
    const Case cases[] = {
        {true, 40, 60, {"Файл"}, 0},
        {true, 150, 170, {"Размер"}, 1},
        {true, 40, 150, {}, 0},  // moved onto another column before letting go
        {false, 40, 60, {}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.pressX) + " to " + std::to_string(k.releaseX) + (k.columnClick ? "" : " no clicks"));
        // The test framework has already called SetUp before the body and calls TearDown after it,
        // so these calls in the loop come on top of its own. The fixture has to bear being set up
        // and torn down repeatedly.
        SetUp();
        TListView* list = Report(2);
        list->ColumnClick = k.columnClick;
        std::vector<std::string> clicked;
        list->OnColumnClick = [&](TObject*, TListColumn* c) { clicked.push_back(c->Caption()); };
        ShowForm();
        int y = list->HeaderHeight() / 2;
        TPoint s = list->ClientToScreen({k.pressX, y});
        // The mouse is driven by hand and not through Drag, because the pressed column has to be
        // read while the button is still down.
        platform::testing::MoveMouse(s.X, s.Y);
        platform::testing::PressMouse(0);
        Pump();
        EXPECT_EQ(list->PressedColumn(), k.pressedWhileHeld);
        s = list->ClientToScreen({k.releaseX, y});
        platform::testing::MoveMouse(s.X, s.Y);
        platform::testing::ReleaseMouse(0);
        Pump();
        EXPECT_EQ(clicked, k.clicked);
        EXPECT_EQ(list->PressedColumn(), -1);
        EXPECT_EQ(list->SelCount(), 0) << "a header click picks no row";
        TearDown();
    }
}

// Runs the same steps in the report and the list view, since the box must behave alike in both.
// Toggling with the mouse leaves the selection alone, while Space acts on the focused row.
TEST_F(ListViewControl, CheckBoxesToggleByTheBoxAndSpaceAndTellTheChange) {
    for (TViewStyle style : {TViewStyle::vsReport, TViewStyle::vsList}) {
        SCOPED_TRACE(style == TViewStyle::vsReport ? "report" : "list");
        SetUp();
        TListView* list = Report(3);
        list->SetViewStyle(style);
        list->SetCheckboxes(true);
        std::vector<std::string> changes;
        list->OnChange = [&](TObject*, TListItem* item, TItemChange change) {
            // Only state changes are noted. A row pick reported as a state change would add an
            // entry and break the comparison below.
            if (change == TItemChange::ctState) changes.push_back(item->Caption() + (item->Checked() ? "+" : "-"));
        };
        ShowForm();
        Focus(list);
        // The box is the row's lead; dark tick pixels show inside it only while checked.
        auto ticks = [&](int index) {
            TRect box = list->StateRect(index);
            int dark = 0;
            // A new shot is taken on each call, so the count reflects the window as it is painted
            // at that moment. Each comparison adds 1 for a pixel in the text colour, which the
            // empty box must not contain.
            const WindowShot shot = WindowShot::OfClientArea(list->Handle());
            for (int x = box.Left; x < box.Right; ++x)
                for (int y = box.Top; y < box.Bottom; ++y) dark += shot(x, y) == Rgb(clWindowText);
            return dark;
        };
        TRect box = list->StateRect(1);
        // The state area is the box and two pixels of gap. A wrong width would put the clicks
        // below in the wrong place, so the test stops here.
        ASSERT_EQ(box.Width(), CheckBoxSize + 2);
        EXPECT_EQ(ticks(1), 0);
        ClickAt(list, (box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
        EXPECT_TRUE(list->Items().Item(1)->Checked());
        EXPECT_GT(ticks(1), 5);
        EXPECT_EQ(list->SelCount(), 0) << "the box toggles without picking the row";
        // A click on the caption picks the row and leaves its box alone; Space then toggles it.
        ClickAt(list, box.Right + 8, (box.Top + box.Bottom) / 2);
        EXPECT_EQ(list->ItemIndex(), 1);
        Key(platform::VK_SPACE);
        Key(platform::VK_DOWN);
        Key(platform::VK_SPACE);
        // f1 was ticked by the mouse and is unticked by the first Space; Down then moves to f2,
        // where the second Space ticks the box.
        EXPECT_EQ(changes, (std::vector<std::string>{"f1+", "f1-", "f2+"}));
        EXPECT_EQ(ticks(1), 0);
        // Space on a list with boxes toggles the box and leaves its row selected.
        EXPECT_TRUE(list->Items().Item(2)->Selected());
        // The second call sets the value the item already has and must stay silent: three changes
        // by the user and one from code make four.
        list->Items().Item(0)->SetChecked(true);
        list->Items().Item(0)->SetChecked(true);
        EXPECT_EQ(changes.back(), "f0+") << "setting it in code tells too, once";
        EXPECT_EQ(changes.size(), 4u);
        TearDown();
    }
}

// With both check boxes and state images set, the images win: they take the same lead area, are
// sized by the image list and do not react to clicks.
TEST_F(ListViewControl, StateImagesTakeThePlaceOfCheckBoxes) {
    TImageList states(form.get());
    states.SetSize(10, 10);
    states.AddPixels(TPixels(10 * 10, 0xFF00FF00));  // opaque green
    TListView* list = Report(2);
    list->SetCheckboxes(true);
    list->SetStateImages(&states);
    list->Items().Item(0)->StateIndex = 0;
    list->Items().Item(1)->StateIndex = 5;  // no such image: nothing drawn
    int changes = 0;
    // Counts changes of any kind, so the zero below also says that picking a row does not raise
    // OnChange.
    list->OnChange = [&](TObject*, TListItem*, TItemChange) { ++changes; };
    ShowForm();
    TRect first = list->StateRect(0), second = list->StateRect(1);
    // The width now comes from the 10-pixel image and the 2-pixel gap, not from the check box.
    EXPECT_EQ(first.Width(), 10 + 2);
    int middle = (first.Top + first.Bottom) / 2;
    EXPECT_EQ(Pixel(list, first.Left + 5, middle), 0x00FF00u);
    EXPECT_EQ(Pixel(list, second.Left + 5, (second.Top + second.Bottom) / 2), Rgb(clWindow));
    // No box to tick: a click there picks the row, and Space picks as without boxes.
    ClickAt(list, first.Left + 5, middle);
    Focus(list);
    Key(platform::VK_SPACE);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_FALSE(list->Items().Item(0)->Checked());
    EXPECT_EQ(changes, 0);
    list->SetViewStyle(TViewStyle::vsIcon);
    EXPECT_TRUE(list->StateRect(0).IsEmpty()) << "icon view shows no state";
}

// Takes a caption edit from F2 to its closing key. On Enter the typed text goes to OnEdited, which
// may alter it, and only then is the caption stored and the text change told; on Escape neither
// event comes.
TEST_F(ListViewControl, CaptionsAreEditedInPlaceUnlessReadOnly) {
    struct Case {
        const char* name;
        bool readOnly;
        platform::UINT closeKey;
        std::string expected;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"enter keeps the handler's text", false, platform::VK_RETURN, "new.log", {"edited new", "text new.log"}},
        {"escape drops it", false, platform::VK_ESCAPE, "f1", {}},
        {"read-only opens no edit", true, platform::VK_RETURN, "f1", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        TListView* list = Report(3);
        list->ReadOnly = k.readOnly;
        std::vector<std::string> told;
        list->OnEdited = [&](TObject*, TListItem*, std::string& text) {
            told.push_back("edited " + text);
            // The text is passed by reference, so what the handler leaves in it becomes the
            // caption: "new" is stored as "new.log".
            text += ".log";
        };
        list->OnChange = [&](TObject*, TListItem* item, TItemChange change) {
            if (change == TItemChange::ctText) told.push_back("text " + item->Caption());
        };
        ShowForm();
        Focus(list);
        // Nothing is focused yet, so the first Down lands on f0 and the second on f1, the item to
        // edit.
        Key(platform::VK_DOWN);
        Key(platform::VK_DOWN);
        Key(platform::VK_F2);
        ASSERT_EQ(list->IsEditing(), !k.readOnly);
        if (!k.readOnly) {
            EXPECT_EQ(list->LabelEditor()->Text(), "f1");
        }
        // Typing replaces the old caption, as the handler must hear "new" and not "f1new". In the
        // read-only case no edit is open, so the keys go to the list and must leave the caption as
        // it was.
        Type("new");
        Key(k.closeKey);
        EXPECT_FALSE(list->IsEditing());
        EXPECT_EQ(list->Items().Item(1)->Caption(), k.expected);
        EXPECT_EQ(told, k.told);
        // However the edit ends, the keyboard focus has to be back on the list, so that its keys
        // go on working.
        EXPECT_TRUE(list->Focused());
        TearDown();
    }
}

// The time between clicks decides between picking, editing and a double click, so the test moves a
// virtual clock on itself and does not wait.
TEST_F(ListViewControl, ASlowSecondClickOnTheFocusedItemEditsItsCaption) {
    platform::testing::VirtualClockScope clock;
    TListView* list = Report(3);
    ShowForm();
    TRect r = list->ItemRect(2);
    int x = r.Left + 10, y = (r.Top + r.Bottom) / 2;
    ClickAt(list, x, y);
    // Letting the double-click time run out keeps the next click from pairing up with this one.
    PassDoubleClickTime();
    EXPECT_FALSE(list->IsEditing()) << "the first click only picks";
    ClickAt(list, x, y);
    // This click follows at once, makes a double click of the pair and must cancel the edit the
    // click before it had set waiting.
    ClickAt(list, x, y);  // a double click opens no edit
    PassDoubleClickTime();
    EXPECT_FALSE(list->IsEditing());
    // The edit waits a double-click time for a second click that would make it a double.
    ClickAt(list, x, y);
    // One millisecond short of the double-click time nothing may open yet; the next one opens the
    // edit, which pins the limit exactly.
    PassTime(platform::GetDoubleClickTime() - 1);
    EXPECT_FALSE(list->IsEditing());
    PassTime(1);
    ASSERT_TRUE(list->IsEditing());
    // Removing the item under the edit drops it.
    list->Items().Delete(2);
    EXPECT_FALSE(list->IsEditing());
    // The editor is hidden, not destroyed, when its edit is dropped: it can still be asked for
    // afterwards.
    EXPECT_FALSE(list->LabelEditor()->Visible());
}

}  // namespace

namespace {

// The header can be reached as a window by code that knows only the standard messages. Its items
// must follow later changes to the columns, its position the horizontal scroll, and its lifetime
// the report view.
TEST_F(ListViewControl, TheHeaderIsAChildWindowThatFollowsTheColumnsAndTheScroll) {
    TListView* list = Report(30);
    list->Columns().Items(1)->SetAlignment(TAlignment::taRightJustify);
    ShowForm();
    platform::HWND header = list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(reinterpret_cast<platform::HWND>(platform::SendMessage(list->Handle(), platform::LVM_GETHEADER, 0, 0)),
              header);
    EXPECT_EQ(platform::GetParent(header), list->Handle());
    // Reads one header item by message and joins it as "text/width/justification", so one
    // comparison covers all three. The mask names the fields wanted, and the static buffer is
    // copied into the returned string, so the next call may overwrite it.
    auto item = [&](int k) {
        static char text[64];
        platform::HDITEMA fields;
        fields.mask = platform::HDI_TEXT | platform::HDI_WIDTH | platform::HDI_FORMAT;
        fields.pszText = text;
        fields.cchTextMax = sizeof text;
        EXPECT_TRUE(platform::SendMessage(header, platform::HDM_GETITEMA, k, reinterpret_cast<platform::LPARAM>(&fields)));
        return std::string(text) + "/" + std::to_string(fields.cxy) + "/" +
               std::to_string(fields.fmt & platform::HDF_JUSTIFYMASK);
    };
    EXPECT_EQ(platform::SendMessage(header, platform::HDM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(item(0), "Файл/120/0");
    // The 1 at the end is the header format's right alignment, taken over from the column's
    // taRightJustify.
    EXPECT_EQ(item(1), "Размер/80/1");
    list->Columns().Items(0)->SetCaption("Имя");
    // 250 + 80 = 330 is wider than the 300-pixel list, which gives the scroll by 30 below
    // somewhere to go.
    list->Columns().Items(0)->SetWidth(250);
    list->Columns().Add()->SetCaption("Дата");
    EXPECT_EQ(item(0), "Имя/250/0");
    EXPECT_EQ(platform::SendMessage(header, platform::HDM_GETITEMCOUNT, 0, 0), 3);

    auto headerLeft = [&] {
        platform::RECT r;
        platform::GetWindowRect(header, &r);
        // The window's rectangle comes in screen coordinates; mapping its two corner points from
        // the screen, written as nullptr, gives its place in the list's client area.
        platform::MapWindowPoints(nullptr, list->Handle(), reinterpret_cast<platform::POINT*>(&r), 2);
        return r.left;
    };
    EXPECT_EQ(headerLeft(), 0);
    platform::SendMessage(list->Handle(), platform::LVM_SCROLL, 30, 0);
    Pump();
    EXPECT_EQ(headerLeft(), -30) << "the header scrolls with the rows";
    // DividerAt takes visible client positions, so after the scroll the divider at 250 is found at
    // 220.
    EXPECT_EQ(list->DividerAt(250 - 30, list->HeaderHeight() / 2), 0);

    list->SetViewStyle(TViewStyle::vsList);
    EXPECT_EQ(list->HeaderHandle(), nullptr) << "only the report view has a header";
    // Leaving the report view destroys the header window, so a handle kept from before is no
    // longer valid and has to be asked for again.
    EXPECT_FALSE(platform::IsWindow(header));
}

// Printed (into a dialog's animation picture, say), the header draws what it shows.
TEST_F(ListViewControl, TheHeaderPrintsWhatItShows) {
    // Prints the header into a bitmap and compares it with the screen pixel by pixel, with no
    // difference allowed.
    TListView* list = Report(30);
    ShowForm();
    const platform::HWND header = list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    const int width = list->ClientWidth(), height = list->HeaderHeight();
    TBitmap printed;
    printed.SetPixelFormat(TPixelFormat::pf32bit);
    printed.SetSize(width, height);
    platform::SendMessage(header, platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(printed.Canvas()->Handle()),
                          platform::PRF_CLIENT);
    const WindowShot shown = WindowShot::OfClientArea(header);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto colour = static_cast<std::uint32_t>(printed.Canvas()->Pixels(x, y));
            // The canvas gives colours with red in the lowest byte, the window shot with red in
            // the highest, so red and blue change places: 0x0000FF becomes 0xFF0000.
            const std::uint32_t rgb = ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
            differing += rgb != shown(x, y);
        }
    EXPECT_EQ(differing, 0);
}

// Two columns of one caption: the notice names its column by its index.
TEST_F(ListViewControl, ColumnEventsNameTheNotifiedColumnEvenWhenCaptionsRepeat) {
    // Both columns now read "Файл", so a lookup by caption would end at column 0. The drag and the
    // click are both aimed at column 1 to show that.
    TListView* list = Report(2);
    list->Columns().Items(1)->SetCaption("Файл");
    std::vector<std::string> told;
    auto tell = [&](const char* what) {
        return [&told, what](TCustomListView*, int column, int width) {
            told.push_back(std::string(what) + std::to_string(column) + ":" + std::to_string(width));
        };
    };
    list->OnBeginColumnResize = tell("begin");
    list->OnColumnResize = tell("");
    list->OnEndColumnResize = tell("end");
    std::vector<int> clicked;
    list->OnColumnClick = [&](TObject*, TListColumn* c) { clicked.push_back(c->Index()); };
    ShowForm();
    int y = list->HeaderHeight() / 2;
    // The second divider stands at 120 + 80 = 200 and is caught one pixel to the right; moving by
    // 30 widens column 1 from 80 to 110 and leaves column 0 at 120.
    Drag(list, {{201, y}, {231, y}});
    EXPECT_EQ(told, (std::vector<std::string>{"begin1:80", "1:110", "end1:110"}));
    EXPECT_EQ(list->Columns().Items(0)->Width(), 120);
    EXPECT_EQ(list->Columns().Items(1)->Width(), 110);
    ClickAt(list, 150, y);
    EXPECT_EQ(clicked, (std::vector<int>{1}));
}

// Records the custom-draw calls of one repaint in order. The item handler paints row 1 itself and
// clears defaultDraw, after which the list must neither paint over it nor call the post stage for
// it.
TEST_F(ListViewControl, CustomDrawRunsStageByStageAndAnItemLeftToItsHandlerKeepsItsPixels) {
    TListView* list = Report(2);
    std::vector<std::string> stages;
    // Indexed by the stage's numeric value, so the names must stand in the order of
    // TCustomDrawStage.
    static const char* const names[] = {"pre", "post", "erase", "posterase"};
    list->OnAdvancedCustomDraw = [&](TCustomListView*, const TRect&, TCustomDrawStage stage, bool&) {
        stages.push_back(std::string("list ") + names[static_cast<int>(stage)]);
    };
    list->OnAdvancedCustomDrawItem = [&](TCustomListView* sender, TListItem* item, TCustomDrawState state,
                                         TCustomDrawStage stage, bool& defaultDraw) {
        stages.push_back(std::to_string(item->Index()) + " " + names[static_cast<int>(stage)] +
                         (state.Contains(TCustomDrawStateItem::cdsSelected) ? " selected" : ""));
        if (item->Index() == 1 && stage == TCustomDrawStage::cdPrePaint) {
            sender->Canvas()->Brush()->SetColor(clRed);
            sender->Canvas()->FillRect(sender->ItemRect(1));
            defaultDraw = false;
        }
    };
    list->Items().Item(0)->SetSelected(true);
    ShowForm();
    // Showing the form has painted already; those stages are dropped so that the list holds a
    // single repaint.
    stages.clear();
    list->Invalidate();
    Pump();
    EXPECT_EQ(stages, (std::vector<std::string>{"list erase", "list pre", "0 pre selected", "0 post selected", "1 pre",
                                                "list post"}))
        << "an item its handler drew gets no post-paint stage";
    TRect second = list->ItemRect(1);
    // The red the handler filled in must still be there after the whole painting is over.
    EXPECT_EQ(Pixel(list, second.Left + 40, (second.Top + second.Bottom) / 2), 0xFF0000u);

}

}  // namespace

namespace {

// The stages a painting runs through, as the list's custom-draw handlers hear them.
TEST_F(ListViewControl, CustomDrawStagesFollowWhatEachStageAnswered) {
    // Each case says which handlers are set, which of them take over the drawing, and the exact
    // calls expected from one repaint.
    struct Case {
        const char* what;
        bool wholeHandler, itemHandler;
        bool skipWhole;  // the whole-list handler draws everything itself
        // Compared with the item's index, so -1 matches no row and leaves all of them to the list.
        int skipItem;    // the item whose handler draws it itself, -1 none
        std::vector<std::string> trace;
    } const cases[] = {
        {"no handlers", false, false, false, -1, {}},
        {"the whole list", true, false, false, -1, {"erase", "pre", "post"}},
        {"items only", false, true, false, -1, {"0 pre", "0 post", "1 pre", "1 post", "2 pre", "2 post"}},
        {"both", true, true, false, -1,
         {"erase", "pre", "0 pre", "0 post", "1 pre", "1 post", "2 pre", "2 post", "post"}},
        {"an item drawn by its handler", true, true, false, 1,
         {"erase", "pre", "0 pre", "0 post", "1 pre", "2 pre", "2 post", "post"}},
        {"the list drawn by its handler", true, true, true, -1, {"erase", "pre"}},
    };
    auto* list = Add<TListView>(10, 10, 300, 120);
    list->SetViewStyle(TViewStyle::vsReport);
    list->Columns().Add()->SetWidth(120);
    for (const char* name : {"Альфа", "Бета", "Гамма"}) list->Items().Add()->SetCaption(name);
    ShowForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> trace;
        // One list serves all the cases, so the handlers of the last one must go: they would add
        // calls this case does not expect, and they refer to a trace that ended with its pass.
        list->OnAdvancedCustomDraw = nullptr;
        list->OnAdvancedCustomDrawItem = nullptr;
        if (c.wholeHandler)
            list->OnAdvancedCustomDraw = [&](TCustomListView*, const TRect&, TCustomDrawStage stage, bool& draw) {
                const char* names[] = {"pre", "post", "erase", "erased"};
                trace.push_back(names[static_cast<int>(stage)]);
                // Refusing the default drawing at the list's pre-paint ends the painting there: no
                // item stages and no post stage follow, so the trace is just "erase" and "pre".
                if (stage == TCustomDrawStage::cdPrePaint && c.skipWhole) draw = false;
            };
        if (c.itemHandler)
            list->OnAdvancedCustomDrawItem = [&](TCustomListView*, TListItem* item, TCustomDrawState,
                                                 TCustomDrawStage stage, bool& draw) {
                trace.push_back(std::to_string(item->Index()) +
                                (stage == TCustomDrawStage::cdPrePaint ? " pre" : " post"));
                // Taking over one item drops only that item's post stage. With item 1 the trace
                // goes from "1 pre" straight to "2 pre", and the list's own "post" still comes.
                if (stage == TCustomDrawStage::cdPrePaint && item->Index() == c.skipItem) draw = false;
            };
        list->Invalidate();
        // Update paints at once, so the trace is complete when it is compared on the next line.
        list->Update();
        EXPECT_EQ(trace, c.trace);
    }
}

}  // namespace
