/*
 * Drives tab strips and page controls on a shown form with clicks and keys, then checks what they
 * report. The fixture turns a tab index into a click, and handlers set by the tests write to a
 * shared event log, which separates changes made by the user from changes made by code. Several
 * tests ask for the same fact twice, once through a method and once through a platform tab message
 * sent to the control's handle, so the two answers can't drift apart. Layout is checked for tabs
 * on the four sides, for a scrolled row and for wrapped rows.
 */
#include "ControlFixture.h"

#include "ui/controls/CustomEdit.h"
#include "ui/controls/TabControls.h"
#include "ui/controls/UpDown.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TabControlMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// The log is a member so that handlers and test bodies share it. GoogleTest builds a new fixture
// object for each test, so it starts empty.
class TabControls : public ControlFixture {
protected:
    // The rectangle is read at the moment of the click, so the click follows a tab that scrolling
    // or a change of rows has moved. The point is the middle of the tab, in the control's own
    // coordinates.
    void ClickTab(TCustomTabControl* tabs, int index) {
        TRect r = tabs->TabRect(index);
        ClickAt(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    std::vector<std::string> events;
};

TEST_F(TabControls, ATabControlChangesByClickAndArrowsAskingFirst) {
    auto* tabs = Add<TTabControl>(10, 10, 300, 150);
    for (const char* s : {"Высота", "Скорость", "Ускорение"}) tabs->Tabs().Add(s);
    // Nobody chose a tab here: the first one added to an empty control becomes the current one.
    EXPECT_EQ(tabs->TabIndex(), 0);
    bool allow = true;
    // This runs before the index moves, so it logs the tab being left: a click on tab 2 from tab 1
    // gives "changing 1", then "change 2". The flag is captured by reference, so setting it to
    // false later makes the same handler refuse.
    tabs->OnChanging = [&](TObject*, bool& ok) {
        events.push_back("changing " + std::to_string(tabs->TabIndex()));
        ok = allow;
    };
    tabs->OnChange = [&](TObject*) { events.push_back("change " + std::to_string(tabs->TabIndex())); };
    // Besides proving that code stays silent, this sets the starting tab for the user's steps. The
    // first logged entry is "changing 1" because of it.
    tabs->SetTabIndex(1);
    EXPECT_TRUE(events.empty()) << "a change from code tells nothing";
    ShowForm();
    ClickTab(tabs, 2);
    // Starting from tab 2, the first two presses go to 1 and then 0, with a question and a change
    // for each.
    Key(platform::VK_LEFT);
    Key(platform::VK_LEFT);
    Key(platform::VK_LEFT);  // at the first tab: nothing to ask
    allow = false;
    // The refused click still asks, which leaves a last "changing 0" with no "change" after it,
    // and the index stays at 0.
    ClickTab(tabs, 2);
    EXPECT_EQ(tabs->TabIndex(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"changing 1", "change 2", "changing 2", "change 1", "changing 1",
                                                "change 0", "changing 0"}));
    // For whole numbers this means Right <= Left: neighbours may touch but must not overlap.
    EXPECT_LT(tabs->TabRect(0).Right, tabs->TabRect(1).Left + 1);
    EXPECT_EQ(tabs->IndexOfTabAt(tabs->TabRect(1).Left + 2, tabs->TabRect(1).Top + 2), 1);
    TRect display = tabs->DisplayRect();
    EXPECT_GE(display.Top, tabs->TabRect(0).Bottom);
    EXPECT_EQ(platform::SendMessage(tabs->Handle(), platform::TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(platform::SendMessage(tabs->Handle(), platform::TCM_GETCURSEL, 0, 0), 0);
    // The message edits the rectangle in place. With a wParam of 0 it takes the whole window's
    // rectangle and returns the display area, so the input must start at 0, 0 with the control's
    // full size.
    platform::RECT adjusted{0, 0, tabs->Width(), tabs->Height()};
    platform::SendMessage(tabs->Handle(), platform::TCM_ADJUSTRECT, 0, reinterpret_cast<platform::LPARAM>(&adjusted));
    EXPECT_EQ(adjusted, platform::RECT(display));
    // Deleting from the end keeps the remaining indices valid. The chosen tab 0 goes last, and an
    // empty control reports -1.
    tabs->Tabs().Delete(2);
    tabs->Tabs().Delete(1);
    tabs->Tabs().Delete(0);
    EXPECT_EQ(tabs->TabIndex(), -1);
}

TEST_F(TabControls, TabsOnEachSideLeaveTheDisplayAreaOnTheOther) {
    // Edges are compared with one "less or equal" for all four sides. For bottom and right tabs
    // both edges are negated, which turns the comparison round: with a tab top of 178 and a
    // display bottom of 174, -178 <= -174 holds.
    struct Case {
        TTabPosition position;
        platform::DWORD style;
        // The display area's edge beyond the tabs: the tab's far side lies before it.
        int (*tabFar)(const TRect&);
        int (*displayNear)(const TRect&);
        bool vertical;
    } const cases[] = {
        {TTabPosition::tpTop, 0, [](const TRect& r) { return r.Bottom; }, [](const TRect& r) { return r.Top; }, false},
        {TTabPosition::tpBottom, platform::TCS_BOTTOM, [](const TRect& r) { return -r.Top; },
         [](const TRect& r) { return -r.Bottom; }, false},
        {TTabPosition::tpLeft, platform::TCS_VERTICAL, [](const TRect& r) { return r.Right; },
         [](const TRect& r) { return r.Left; }, true},
        {TTabPosition::tpRight, platform::TCS_VERTICAL | platform::TCS_RIGHT, [](const TRect& r) { return -r.Left; },
         [](const TRect& r) { return -r.Right; }, true},
    };
    auto* tabs = Add<TTabControl>(10, 10, 300, 200);
    for (const char* s : {"Высота", "Скорость"}) tabs->Tabs().Add(s);
    ShowForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        // The same control is moved from side to side, so a style bit left over from the previous
        // position would show up in the next case.
        tabs->SetTabPosition(c.position);
        const auto style = platform::GetWindowLongPtr(tabs->Handle(), platform::GWL_STYLE);
        // TCS_RIGHT has the same value as TCS_BOTTOM, so this mask keeps it too and the right-hand
        // case can match its full style.
        EXPECT_EQ(style & (platform::TCS_BOTTOM | platform::TCS_VERTICAL), c.style);
        // These must be read after the position is set, since the move lays out both the tabs and
        // the display area anew.
        const TRect a = tabs->TabRect(0), b = tabs->TabRect(1), display = tabs->DisplayRect();
        EXPECT_LE(c.tabFar(a), c.displayNear(display));
        // The second tab follows the first along the row, a caption's length further.
        EXPECT_EQ(c.vertical ? b.Top : b.Left, c.vertical ? a.Bottom : a.Right);
        // Tabs at the left and right are turned, so their long side runs down the control instead
        // of across it.
        EXPECT_GT(c.vertical ? a.Height() : a.Width(), c.vertical ? a.Width() : a.Height());
        // The way back from a point to a tab has to agree with TabRect on each side, or clicks
        // would land on the wrong tab.
        EXPECT_EQ(tabs->IndexOfTabAt((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2), 1);
        platform::RECT adjusted{0, 0, tabs->Width(), tabs->Height()};
        platform::SendMessage(tabs->Handle(), platform::TCM_ADJUSTRECT, 0, reinterpret_cast<platform::LPARAM>(&adjusted));
        EXPECT_EQ(adjusted, platform::RECT(display));
    }
}

TEST_F(TabControls, ARowLongerThanTheControlScrollsWithAnUpDownAtItsEnd) {
    auto* tabs = Add<TTabControl>(10, 10, 400, 120);
    const std::vector<std::string> captions = {"Высота", "Скорость", "Ускорение", "Давление", "Температура"};
    for (const std::string& s : captions) tabs->Tabs().Add(s);
    ShowForm();
    EXPECT_EQ(tabs->Scroller(), nullptr) << "the row fits";
    // Shrinking the shown control from 400 to 200 pixels is what brings up the up-down, so the row
    // must be measured again on a resize and not just when tabs are added.
    tabs->SetBounds(10, 10, 200, 120);
    TUpDown* scroller = tabs->Scroller();
    ASSERT_NE(scroller, nullptr);
    // The up-down must be a real child window of the tab control, found by its class, and not just
    // an object the control holds.
    EXPECT_EQ(platform::FindWindowEx(tabs->Handle(), nullptr, platform::UPDOWN_CLASS, nullptr), scroller->Handle());
    EXPECT_EQ(scroller->Left() + scroller->Width(), tabs->Width());
    EXPECT_LT(scroller->Top(), tabs->DisplayRect().Top);
    // The up-down's right half moves the row on by one tab.
    ClickAt(scroller, scroller->Width() * 3 / 4, scroller->Height() / 2);
    EXPECT_EQ(tabs->FirstVisibleTab(), 1);
    // One step on puts tab 0 past the left edge and tab 1 at 2, the same inset the first tab has
    // in an unscrolled row.
    EXPECT_LT(tabs->TabRect(0).Left, 0);
    EXPECT_EQ(tabs->TabRect(1).Left, 2);
    // A tab chosen past the row's end comes into view; one before its start too.
    tabs->SetTabIndex(4);
    // The usable end of the row is the up-down's left edge, not the control's width. A tab
    // reaching further would be partly covered.
    EXPECT_LE(tabs->TabRect(4).Right, scroller->Left());
    EXPECT_GE(tabs->TabRect(4).Left, 0);
    tabs->SetTabIndex(0);
    EXPECT_EQ(tabs->FirstVisibleTab(), 0);
    // Wide again: the up-down goes and the row starts at its first tab.
    tabs->SetBounds(10, 10, 600, 120);
    EXPECT_EQ(tabs->Scroller(), nullptr);
    EXPECT_EQ(platform::FindWindowEx(tabs->Handle(), nullptr, platform::UPDOWN_CLASS, nullptr), nullptr);
    EXPECT_EQ(tabs->TabRect(0).Left, 2);
}

TEST_F(TabControls, ManyRowsWrapTheTabsAndKeepTheChosenRowNextToThePages) {
    // 80-pixel tabs 20 high in a 300-pixel square: three to a row, so five make two rows.
    // The chosen tab's row touches the pages; the other lies outside it.
    struct Case {
        TTabPosition position;
        // The first number is the tab to choose, the second the tab whose rectangle is measured,
        // so a case can look at a tab in the row that was not chosen.
        int chosen, index;
        // Three tabs end at 2 + 3 * 80 = 242 and a fourth would need 322, so the rows are 0 to 2
        // and 3 to 4. With tabs on top and tab 0 chosen, its row lies at 22 to 42 against the
        // pages and tab 3 at 2 to 22. Choosing tab 4 swaps the rows.
        TRect expected;
    } const cases[] = {
        {TTabPosition::tpTop, 0, 0, {2, 22, 82, 42}},        {TTabPosition::tpTop, 0, 3, {2, 2, 82, 22}},
        {TTabPosition::tpTop, 4, 0, {2, 2, 82, 22}},         {TTabPosition::tpTop, 4, 4, {82, 22, 162, 42}},
        {TTabPosition::tpBottom, 0, 2, {162, 258, 242, 278}}, {TTabPosition::tpBottom, 0, 3, {2, 278, 82, 298}},
        {TTabPosition::tpBottom, 3, 2, {162, 278, 242, 298}}, {TTabPosition::tpLeft, 0, 1, {22, 82, 42, 162}},
        {TTabPosition::tpLeft, 0, 4, {2, 82, 22, 162}},       {TTabPosition::tpRight, 0, 0, {258, 2, 278, 82}},
        {TTabPosition::tpRight, 0, 3, {278, 2, 298, 82}},     {TTabPosition::tpRight, 3, 3, {258, 2, 278, 82}},
    };
    auto* tabs = Add<TTabControl>(10, 10, 300, 300);
    for (const char* s : {"Высота", "Скорость", "Ускорение", "Давление", "Температура"}) tabs->Tabs().Add(s);
    // Fixed sizes make the expected rectangles exact, whatever the font makes of the captions.
    tabs->SetTabWidth(80);
    tabs->SetTabHeight(20);
    ShowForm();
    // The five tabs need 402 pixels and the control has 300, yet without MultiLine they stay in
    // one row.
    EXPECT_EQ(platform::SendMessage(tabs->Handle(), platform::TCM_GETROWCOUNT, 0, 0), 1);
    tabs->SetMultiLine(true);
    EXPECT_NE(platform::GetWindowLongPtr(tabs->Handle(), platform::GWL_STYLE) & platform::TCS_MULTILINE, 0);
    EXPECT_EQ(tabs->Scroller(), nullptr) << "wrapped rows never scroll";
    EXPECT_EQ(platform::SendMessage(tabs->Handle(), platform::TCM_GETROWCOUNT, 0, 0), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.position)) + " chosen " + std::to_string(c.chosen) +
                     " tab " + std::to_string(c.index));
        // Both settings can move tabs, so the rectangles are read after the two of them. The cases
        // share one control, which also checks that nothing of the previous arrangement remains.
        tabs->SetTabPosition(c.position);
        tabs->SetTabIndex(c.chosen);
        EXPECT_EQ(tabs->TabRect(c.index), c.expected);
        platform::RECT item{};
        platform::SendMessage(tabs->Handle(), platform::TCM_GETITEMRECT, c.index,
                              reinterpret_cast<platform::LPARAM>(&item));
        EXPECT_EQ(item, platform::RECT(c.expected));
    }
    // Two rows deep: the display area starts past both.
    tabs->SetTabPosition(TTabPosition::tpTop);
    // An inset of 2, two rows of 20 and a gap of 4 put the pages at 46.
    EXPECT_EQ(tabs->DisplayRect().Top, 2 + 2 * 20 + 4);
    platform::RECT adjusted{0, 0, tabs->Width(), tabs->Height()};
    platform::SendMessage(tabs->Handle(), platform::TCM_ADJUSTRECT, 0, reinterpret_cast<platform::LPARAM>(&adjusted));
    EXPECT_EQ(adjusted.top, 2 + 2 * 20 + 4);

    // A click on a tab of the outer row chooses it and brings its row in.
    tabs->SetTabIndex(0);
    ClickTab(tabs, 3);
    EXPECT_EQ(tabs->TabIndex(), 3);
    EXPECT_EQ(tabs->TabRect(3), TRect(2, 22, 82, 42));

    // Tabs longer than the control each take a row of their own, none left empty.
    tabs->SetBounds(10, 10, 60, 300);
    // No 80-pixel tab fits in 60 pixels, yet a row must still take one tab, or the wrapping would
    // make empty rows. Five rows put the display area at 2 + 100 + 4 = 106.
    EXPECT_EQ(tabs->RowCount(), 5);
    EXPECT_EQ(tabs->DisplayRect().Top, 2 + 5 * 20 + 4);
    // Wide enough for all: one row again.
    tabs->SetBounds(10, 10, 500, 300);
    EXPECT_EQ(tabs->RowCount(), 1);
    // The row ends at 2 + 5 * 80 = 402, within 500, and tab 4 starts at 2 + 4 * 80 = 322.
    EXPECT_EQ(tabs->TabRect(4), TRect(322, 2, 402, 22));
}

TEST_F(TabControls, APageControlsSheetFollowsItsRowsOfTabs) {
    auto* pages = Add<TPageControl>(10, 10, 200, 150);
    for (const char* s : {"Высота", "Скорость", "Ускорение", "Давление"}) {
        auto* sheet = new TTabSheet(pages);
        sheet->SetCaption(s);
        sheet->SetPageControl(pages);
    }
    pages->SetTabWidth(80);
    pages->SetTabHeight(20);
    ShowForm();
    pages->SetActivePageIndex(0);
    // Measured before wrapping, so the check below depends on the change of one row's height and
    // not on the margins.
    const int oneRow = pages->Pages(0)->Top();
    pages->SetMultiLine(true);
    // In 200 pixels two tabs end at 162 and a third would end at 242, so four tabs make two rows.
    EXPECT_EQ(pages->RowCount(), 2);
    EXPECT_EQ(pages->Pages(0)->Top(), oneRow + 20);
    // The sheet must be moved and sized along with the display area, or the second row of tabs
    // would cover its top.
    EXPECT_EQ(pages->Pages(0)->BoundsRect(), pages->DisplayRect());
}

TEST_F(TabControls, TabItemsAreReadWithTheirTextCutToTheBuffer) {
    auto* tabs = Add<TTabControl>(10, 10, 300, 150);
    for (const char* s : {"Высота", "Скорость"}) tabs->Tabs().Add(s);
    tabs->SetTabIndex(1);
    ShowForm();
    struct Case {
        int index;
        // The size counts bytes and includes the closing zero. In UTF-8 these letters take two
        // bytes, so 5 bytes hold two letters and the zero, with no letter cut in half.
        int buffer;
        platform::LRESULT answer;
        std::string text;
    } const cases[] = {{1, 64, 1, "Скорость"}, {0, 64, 1, "Высота"}, {1, 5, 1, "Ск"}, {2, 64, 0, "-"}, {-1, 64, 0, "-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::vector<char> buffer(static_cast<std::size_t>(c.buffer), '-');
        // The buffer now reads as "-". A message that refuses the index must leave it so, which is
        // what the cases with index 2 and -1 expect.
        buffer[1] = '\0';
        platform::TCITEMA item;
        item.mask = platform::TCIF_TEXT | platform::TCIF_IMAGE | platform::TCIF_STATE;
        // The state is reported for the bits asked for here. The chosen tab 1 answers with the
        // pressed bit, tab 0 with none.
        item.dwStateMask = platform::TCIS_BUTTONPRESSED;
        item.pszText = buffer.data();
        item.cchTextMax = c.buffer;
        // A value the control must overwrite: reading -1 afterwards proves the field was filled
        // in, as the tabs have no image.
        item.iImage = 7;
        EXPECT_EQ(platform::SendMessage(tabs->Handle(), platform::TCM_GETITEMA, c.index,
                                        reinterpret_cast<platform::LPARAM>(&item)),
                  c.answer);
        EXPECT_EQ(std::string(buffer.data()), c.text);
        if (c.answer) {
            EXPECT_EQ(item.iImage, -1);
            EXPECT_EQ(item.dwState, c.index == 1 ? platform::TCIS_BUTTONPRESSED : 0u);
        }
    }
}

TEST_F(TabControls, APageControlShowsTheSheetOfTheChosenTab) {
    auto* pages = Add<TPageControl>(10, 10, 360, 200);
    std::vector<TTabSheet*> sheets;
    std::vector<TEdit*> edits;
    for (const char* caption : {"Общие", "Скрытая", "Датчики", "Связь"}) {
        auto* sheet = new TTabSheet(form.get());
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
        auto* edit = new TEdit(form.get());
        edit->SetParent(sheet);
        edit->SetBounds(10, 10, 100, 21);
        sheets.push_back(sheet);
        edits.push_back(edit);
    }
    // From here sheet numbers and tab numbers differ: sheets 0, 2 and 3 have tabs 0, 1 and 2, and
    // the hidden sheet reports -1.
    sheets[1]->SetTabVisible(false);
    pages->OnChange = [&](TObject*) { events.push_back(pages->ActivePage()->Caption()); };
    EXPECT_EQ(pages->ActivePage(), sheets[0]) << "the first sheet shows without asking";
    EXPECT_EQ(pages->TabCount(), 3);
    EXPECT_EQ(sheets[2]->TabIndex(), 1);
    EXPECT_EQ(sheets[1]->TabIndex(), -1);
    ShowForm();
    // One flag for each sheet in the order of creation, so a comparison shows both that the right
    // sheet appears and that the others are hidden.
    auto shown = [&] {
        std::vector<bool> v;
        for (TTabSheet* s : sheets) v.push_back(s->Visible());
        return v;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(sheets[0]->BoundsRect(), pages->DisplayRect());
    // ClickTab takes a tab number, so 1 hits the third sheet, the hidden one having no tab.
    ClickTab(pages, 1);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
    // The focus goes into an edit on the sheet, so Ctrl+Tab has to reach the page control from a
    // control inside it.
    Focus(edits[2]);
    KeyWith(platform::VK_CONTROL, platform::VK_TAB);
    EXPECT_EQ(pages->ActivePage(), sheets[3]);
    KeyWith(platform::VK_CONTROL, platform::VK_TAB);  // round to the first, past the hidden tab
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    // Shift is held down around the Ctrl+Tab, which turns the direction: from the first sheet it
    // goes round to the last.
    platform::testing::PressKey(platform::VK_SHIFT);
    KeyWith(platform::VK_CONTROL, platform::VK_TAB);
    platform::testing::ReleaseKey(platform::VK_SHIFT);
    Pump();
    EXPECT_EQ(pages->ActivePage(), sheets[3]);
    EXPECT_EQ(events, (std::vector<std::string>{"Датчики", "Связь", "Общие", "Связь"}));
    pages->SetActivePage(sheets[2]);
    EXPECT_EQ(pages->TabIndex(), 1);
    // The sheet is deleted while it is the active one. Its pointer stays in the vector, so the
    // lambda that reads all the sheets must not be called after this.
    delete sheets[2];
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(pages->ActivePage(), sheets[3]) << "the next sheet takes the place of a sheet that goes";
    EXPECT_TRUE(sheets[3]->Visible());
    // There is no visible tab after the last sheet, so the choice falls on the first one, passing
    // over the hidden sheet.
    sheets[3]->SetTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(events.size(), 4u) << "none of these were the user's";
}

}  // namespace
