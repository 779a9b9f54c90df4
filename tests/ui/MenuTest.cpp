/*
 * Drives main menus, popup menus and the form's system menu with queued keys and mouse clicks,
 * then checks which items fired, what the menu loop reported and which pixels were drawn. Items
 * log their captions in the fixture's click list, so most checks compare that list with the
 * expected order of choices. A popup call returns only when its menu has closed. Input for it is
 * therefore queued beforehand or produced by steps that a spy on the popup list window runs on the
 * loop's idle turns. A choice is delivered after the loop ends, so the tests pump messages before
 * they read the click list.
 */
#include "ControlFixture.h"
#include "tests/support/WindowDump.h"

#include <deque>

#include "ui/controls/CheckBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/graphics/ImageList.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include "platform/menus/MenuTracking.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowTree.h"

namespace {

// Builds menus whose items report their clicks. The form owns the items, so a test frees one
// itself only when freeing is what it checks.
struct MenuFixture : ControlFixture {
    // The handler keeps its own copy of the caption, ampersand included, so the log holds "&PNG"
    // and not "PNG". Items with children get the handler too, which is why opening a cascade also
    // leaves an entry.
    TMenuItem* Item(TMenuItem* parent, const std::string& caption, TShortCut shortCut = scNone) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        item->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
        parent->Add(item);
        return item;
    }
    // "&Файл" with "&Открыть" (Ctrl+O), a line, "&Экспорт" with "&PNG" and "&KML", and "Вы&ход".
    void FileMenu(TMenu& menu) {
        // In a popup the entries go straight under the root: 0 is "&Открыть", 1 the line, 2
        // "&Экспорт", 3 "Вы&ход". Several tests address them by these positions.
        TMenuItem* file = menu.Items();
        // A main menu needs one level more, because its root items form the bar. There "&Открыть"
        // is Items(0)->Items(0).
        if (dynamic_cast<TMainMenu*>(&menu)) file = Item(menu.Items(), "&Файл");
        Item(file, "&Открыть", static_cast<TShortCut>(scCtrl | 'O'));
        Item(file, "-");
        TMenuItem* export_ = Item(file, "&Экспорт");
        Item(export_, "&PNG");
        Item(export_, "&KML");
        Item(file, "Вы&ход");
    }
    // The key is left in the input queue and takes effect when Pump or a running menu loop fetches
    // it. A sequence can thus be prepared before the menu that will consume it exists.
    static void Queue(platform::UINT key) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
    }
    // Captions in the order the handlers ran. Tests clear it between steps that are checked
    // separately.
    std::vector<std::string> clicks;
};

// Takes screen coordinates, as GetMenuItemRect gives them, and makes them relative to the window's
// outer corner, not its client area. With the window's left edge at 100, x = 140 reads column 40.
// The mask drops the top byte so that the result compares with Rgb().
std::uint32_t ScreenPixel(platform::HWND window, int x, int y) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    return platform::testing::WindowPixel(window, x - r.left, y - r.top) & 0xFFFFFF;
}

// Records what the menu loop tells the popup list window, as a skin that
// subclasses it would see; on its first idle turn it runs `idle`.
struct PopupListSpy {
    // Self() is set before the procedure is installed, because Procedure uses the pointer without
    // a check from the first message on.
    PopupListSpy() {
        window = PopupListWindow();
        Self() = this;
        previous = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
            window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&Procedure)));
    }
    // Undone in the reverse order: the old procedure goes back first, so no message reaches
    // Procedure once Self() is null. One spy may exist at a time, since a second would take over
    // the shared pointer and null it on leaving.
    ~PopupListSpy() {
        platform::SetWindowLongPtr(window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(previous));
        Self() = nullptr;
    }
    // A window procedure is a plain function with no room for an object, so the current spy is
    // found through this static pointer.
    static PopupListSpy*& Self() {
        static PopupListSpy* self = nullptr;
        return self;
    }
    // Listens without altering the loop: the four message kinds of interest are noted, an idle
    // turn runs a step, and each message then goes on to the earlier procedure.
    static platform::LRESULT Procedure(platform::HWND w, platform::UINT m, platform::WPARAM wp, platform::LPARAM lp) {
        PopupListSpy* spy = Self();
        if (m == platform::WM_ENTERMENULOOP || m == platform::WM_EXITMENULOOP || m == platform::WM_INITMENUPOPUP ||
            m == platform::WM_COMMAND)
            spy->messages.push_back(m);
        // The menu loop sends this when its queue has run empty, so the keys queued by the last
        // step have been handled and the menu shows their effect.
        if (m == platform::WM_ENTERIDLE) {
            if (spy->idle.empty()) {
                platform::EndMenu();  // a test never waits for a person
            } else {
                // The step is taken off the queue before it runs. Should it cause another idle
                // turn while running, that turn gets the next step and not the same one again.
                auto step = std::move(spy->idle.front());
                spy->idle.pop_front();
                step();
            }
        }
        return platform::CallWindowProc(spy->previous, w, m, wp, lp);
    }
    platform::HWND window;
    // Needed twice: to pass messages on and to restore the window at the end.
    platform::WNDPROC previous;
    std::vector<platform::UINT> messages;
    // One step for each idle turn of the loop; a step that queues nothing
    // ends the loop itself, as no further idle turn comes.
    std::deque<std::function<void()>> idle;
};

// Each case is converted in both directions, so the text written for a shortcut must also be read
// back as the same value.
TEST(ShortCutText, BothWays) {
    const struct {
        TShortCut shortCut;
        const char* text;
    } cases[] = {{static_cast<TShortCut>(scCtrl | 'O'), "Ctrl+O"},
                 {static_cast<TShortCut>(scShift | scCtrl | (platform::VK_F1 + 1)), "Shift+Ctrl+F2"},
                 {platform::VK_DELETE, "Del"},
                 {static_cast<TShortCut>(scAlt | (platform::VK_F1 + 3)), "Alt+F4"}};
    // The function keys have consecutive codes, so VK_F1 + 1 is F2 and VK_F1 + 3 is F4.
    for (const auto& c : cases) {
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.text;
    }
    // Reading ignores case. In the next check an unknown key name makes the whole result 0,
    // although the "Ctrl+" before it is valid.
    EXPECT_EQ(TextToShortCut("ctrl+o"), scCtrl | 'O');
    EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), 0);
}

// IsShortCut both answers and acts: when it finds an item that can be chosen, it clicks it. The
// click list is thus a second check on the answers.
TEST_F(MenuFixture, ShortCutsChooseOnlyItemsThatCanBeChosen) {
    TMainMenu menu(form.get());
    TMenuItem* file = Item(menu.Items(), "&Файл");
    Item(file, "&Открыть", scCtrl | 'O');
    TMenuItem* save = Item(file, "&Сохранить", scCtrl | 'S');
    TMenuItem* hidden = Item(menu.Items(), "Скрыто");
    Item(hidden, "Печать", scCtrl | 'P');
    // Only the parent is hidden. "Печать" itself stays visible and enabled, so the refusal of
    // Ctrl+P below shows that the parent's state counts as well.
    hidden->SetVisible(false);
    EXPECT_TRUE(menu.IsShortCut('O', {TShiftStateItem::ssCtrl}));
    EXPECT_FALSE(menu.IsShortCut('O', {}));
    save->SetEnabled(false);
    EXPECT_FALSE(menu.IsShortCut('S', {TShiftStateItem::ssCtrl}));
    EXPECT_FALSE(menu.IsShortCut('P', {TShiftStateItem::ssCtrl}));
    // One entry from four calls: Ctrl+O clicked, while O without Ctrl, the disabled item and the
    // item under a hidden parent did nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Открыть"}));
}

TEST_F(MenuFixture, AddedItemsGoOnTheTopLevelOrUnderTheirParentOwnedAsTheMenuIs) {
    auto* menu = new TMainMenu(form.get());
    // A null parent stands for the menu's root, so this item lands on the bar.
    TMenuItem* file = AddMenuItem(*menu, nullptr, "Файл");
    TMenuItem* open = AddMenuItem(*menu, file, "Открыть", [this](TObject*) { clicks.push_back("open"); });
    TMenuItem* idle = AddMenuItem(*menu, file, "Без действия");
    ASSERT_EQ(menu->Items()->Count(), 1);
    EXPECT_EQ(menu->Items()->Items(0), file);
    ASSERT_EQ(file->Count(), 2);
    EXPECT_EQ(file->Items(0), open);
    EXPECT_EQ(file->Items(1), idle);
    EXPECT_EQ(open->Caption(), "Открыть");
    // The items belong to the menu's owner, the form, and not to the menu or to their parent item.
    for (TMenuItem* item : {file, open, idle}) EXPECT_EQ(item->Owner(), form.get()) << item->Caption();
    open->Click();
    // Without a callback a click has no effect, so the list below still holds the single "open".
    idle->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"open"}));
}

// Two radio items share a group while the third item stands alone. With AutoCheck a click on a
// radio item checks it and unchecks its neighbour, and a click on the ordinary item flips its own
// mark.
TEST_F(MenuFixture, RadioItemsOfAGroupAndAutoCheck) {
    TMainMenu menu(form.get());
    TMenuItem* view = Item(menu.Items(), "Вид");
    TMenuItem* a = Item(view, "Линии");
    TMenuItem* b = Item(view, "Точки");
    TMenuItem* c = Item(view, "Сетка");
    for (TMenuItem* i : {a, b}) {
        i->SetRadioItem(true);
        i->AutoCheck = true;
    }
    c->AutoCheck = true;
    a->SetChecked(true);
    // From a checked: this click gives a off and b on. The two clicks on c then turn it on and off
    // again without touching b.
    b->Click();
    c->Click();
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(c->Checked());
    c->Click();
    EXPECT_FALSE(c->Checked());
    // The window system's menu follows: marks, radio, hidden items left out.
    platform::HMENU handle = view->Handle();
    EXPECT_NE(platform::GetMenuState(handle, b->Command(), platform::MF_BYCOMMAND) & platform::MF_CHECKED, 0u);
    EXPECT_EQ(platform::GetMenuState(handle, a->Command(), platform::MF_BYCOMMAND) & platform::MF_CHECKED, 0u);
    a->SetVisible(false);
    // Three items less the hidden one.
    EXPECT_EQ(platform::GetMenuItemCount(handle), 2);
    delete b;  // an item freed on its own leaves its parent
    // Count still includes the hidden a next to c, while the system menu shows c alone. That is
    // why the two numbers differ.
    EXPECT_EQ(view->Count(), 2);
    EXPECT_EQ(platform::GetMenuItemCount(handle), 1);
}

TEST_F(MenuFixture, TheBarTakesTheFrameTopAndAnswersAltF10AndClicks) {
    auto* box = Add<TCheckBox>(10, 10);
    TMainMenu menu(form.get());
    FileMenu(menu);
    Item(menu.Items(), "&Настройки");
    Item(menu.Items(), "&Help");
    ShowForm();
    // Taken before the menu is attached. The bar's height has to come out of the client area and
    // be given back in full when the menu is detached.
    int clientBefore = form->ClientHeight();
    menu.AttachToForm(form.get());
    Pump();
    EXPECT_EQ(form->Menu(), &menu);
    EXPECT_EQ(menu.BarHeight(), platform::GetSystemMetrics(platform::SM_CYMENU));
    EXPECT_EQ(form->ClientHeight(), clientBefore - menu.BarHeight());

    // Alt and the marked letter, with the focus in a control of the form.
    Focus(box);
    // "&Help" has no children, so its letter chooses it at once instead of opening a popup.
    KeyWith(platform::VK_MENU, 'H');
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Help"}));
    // The check box had the focus, yet the key went to the menu and did not toggle it.
    EXPECT_FALSE(box->Checked());

    // Alt and a letter open a popup; arrows go down into the cascade.
    clicks.clear();
    platform::testing::PressKey(platform::VK_MENU);
    Queue('F');  // no item is marked F: nothing opens
    platform::testing::ReleaseKey(platform::VK_MENU);
    Pump();
    // F10 activates the bar at "&Файл". Down opens its popup on "&Открыть", Down skips the line to
    // "&Экспорт", Right opens the cascade on "&PNG", Down goes to "&KML" and Return chooses it.
    Queue(platform::VK_F10);
    for (platform::UINT key : {platform::VK_DOWN, platform::VK_DOWN, platform::VK_RIGHT, platform::VK_DOWN,
                               platform::VK_RETURN})
        Queue(key);
    Pump();
    // The parent items hear their popups open.
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Файл", "&Экспорт", "&KML"}));

    // The mouse on the bar: the second item.
    clicks.clear();
    platform::RECT window{};
    platform::GetWindowRect(form->Handle(), &window);
    // ItemRect counts from the window's outer corner, so the window's left and top are added to
    // get the screen point in the middle of the item.
    platform::RECT second = menu.ItemRect(1);
    platform::testing::Click(window.left + (second.left + second.right) / 2, window.top + (second.top + second.bottom) / 2);
    Pump();
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Настройки"}));

    menu.AttachToForm(nullptr);
    Pump();
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_EQ(form->ClientHeight(), clientBefore);
}

// A shortcut held by a menu item is taken before the focused edit sees the key, and a key no item
// holds still reaches the edit.
TEST_F(MenuFixture, AcceleratorsComeBeforeTheFocusedControlsKeys) {
    auto* edit = Add<TEdit>(10, 10, 150, 0);
    TMainMenu menu(form.get());
    FileMenu(menu);
    menu.AttachToForm(form.get());
    ShowForm();
    Focus(edit);
    Type("ab");
    KeyWith(platform::VK_CONTROL, 'O');
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Открыть"}));
    KeyWith(platform::VK_CONTROL, 'A');  // no item has it: the edit selects all
    // Ctrl+A has selected "ab", so the x replaces it. Had the menu swallowed the key, the text
    // would be "abx".
    Type("x");
    EXPECT_EQ(edit->Text(), "x");
    // The first item of "&Файл", which is "&Открыть".
    menu.Items()->Items(0)->Items(0)->SetEnabled(false);
    KeyWith(platform::VK_CONTROL, 'O');
    // Still the one click from before, as the disabled item did not answer.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MenuFixture, APopupRunsOnPopupAndIsChosenByKeysOrDismissed) {
    ShowForm();
    TPopupMenu popup(form.get());
    FileMenu(popup);
    int popups = 0;
    popup.OnPopup = [&](TObject*) { ++popups; };
    // The keys of a case and the captions they must log. In the third, two Downs reach "&Экспорт"
    // past the line, Right opens it on "&PNG" and Return chooses that. In the fourth, the first
    // Escape closes the cascade and the second the popup, but opening "&Экспорт" has already been
    // logged.
    struct Case {
        std::vector<platform::UINT> keys;
        std::vector<std::string> clicks;
    } cases[] = {
        {{platform::VK_DOWN, platform::VK_RETURN}, {"&Открыть"}},
        {{platform::VK_UP, platform::VK_RETURN}, {"Вы&ход"}},  // Up from nothing: the last item
        {{platform::VK_DOWN, platform::VK_DOWN, platform::VK_RIGHT, platform::VK_RETURN}, {"&Экспорт", "&PNG"}},
        {{platform::VK_DOWN, platform::VK_DOWN, platform::VK_RIGHT, platform::VK_ESCAPE, platform::VK_ESCAPE}, {"&Экспорт"}},
        {{platform::VK_ESCAPE}, {}},
    };
    // No steps are given, so if the keys of a case leave the menu open, the first idle turn closes
    // it and the test fails instead of hanging.
    PopupListSpy spy;
    for (const Case& c : cases) {
        clicks.clear();
        // Queued before the call, because Popup runs its own loop until the menu closes.
        for (platform::UINT key : c.keys) Queue(key);
        popup.Popup(200, 200);
        Pump();
        EXPECT_EQ(clicks, c.clicks);
    }
    // Once for each of the five cases, including those that chose nothing.
    EXPECT_EQ(popups, 5);
    // A press outside dismisses it, choosing nothing.
    clicks.clear();
    // The press waits in the queue and is fetched by the popup's loop. The point lies well away
    // from the menu shown at 200, 200.
    platform::testing::Click(5, 5);
    popup.Popup(200, 200);
    Pump();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuFixture, AnItemMarkedWithYoIsChosenByTypingItInEitherCase) {
    ShowForm();
    TPopupMenu popup(form.get());
    // Stands first as a decoy: a search that took Ё for Е would find this item as well.
    Item(popup.Items(), "&Ель");
    Item(popup.Items(), "&Ёлка");
    PopupListSpy spy;
    for (const char* typed : {"Ё", "ё"}) {
        clicks.clear();
        // The text is typed from an idle step, when the menu is already up and its loop is the one
        // reading the input.
        spy.idle.push_back([typed] { platform::testing::TypeText(typed); });
        popup.Popup(200, 200);
        Pump();
        EXPECT_EQ(clicks, std::vector<std::string>{"&Ёлка"}) << typed;
    }
}

TEST_F(MenuFixture, APopupItemClickedWithTheMouseAndTheLoopMessagesInOrder) {
    ShowForm();
    TPopupMenu popup(form.get());
    FileMenu(popup);
    PopupListSpy spy;
    // The item's rectangle exists only while the menu is shown, so the click is aimed from within
    // the loop. Position 3 is "Вы&ход".
    spy.idle.push_back([&] {
        platform::RECT item{};
        ASSERT_TRUE(platform::GetMenuItemRect(spy.window, popup.Handle(), 3, &item));
        // The popup names its list window while it is open. The last check of the test finds it
        // null again.
        EXPECT_EQ(popup.WindowHandle, spy.window);
        platform::testing::Click((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    });
    popup.Popup(200, 200);
    EXPECT_TRUE(clicks.empty());  // the choice arrives with the next turn of the loop
    Pump();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Вы&ход"}));
    // The command comes after the loop has been left, which is why the click list was still empty
    // when Popup returned.
    EXPECT_EQ(spy.messages, (std::vector<platform::UINT>{platform::WM_ENTERMENULOOP, platform::WM_INITMENUPOPUP,
                                                          platform::WM_EXITMENULOOP, platform::WM_COMMAND}));
    EXPECT_EQ(popup.WindowHandle, nullptr);
}

// The first item is measured and drawn by handlers. The steps show it once unselected and once
// selected, so both drawing states are recorded.
TEST_F(MenuFixture, OwnerDrawnItemsAreMeasuredAndDrawnThroughTheirEvents) {
    ShowForm();
    TPopupMenu popup(form.get());
    FileMenu(popup);
    popup.SetOwnerDraw(true);
    TMenuItem* open = popup.Items()->Items(0);
    open->SetDefault(true);
    int plainWidth = 0, plainHeight = 0;
    // Width and height arrive filled with the size of the plain item and are overwritten with the
    // wanted one. The arriving values are kept for the checks below.
    open->OnMeasureItem = [&](TObject*, TCanvas*, int& width, int& height) {
        plainWidth = width;
        plainHeight = height;
        width = 150;
        height = 26;
    };
    std::vector<std::pair<TRect, TOwnerDrawState>> drawn;
    // Notes the rectangle and state of each drawing, so the first and last entries can be
    // compared.
    open->OnAdvancedDrawItem = [&](TObject*, TCanvas* canvas, TRect rect, TOwnerDrawState state) {
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(rect);
        drawn.emplace_back(rect, state);
    };
    platform::RECT shown{};
    PopupListSpy spy;
    // Reads the rectangle while the menu is open, then moves the selection, which draws the item
    // again as selected. The next step chooses it.
    spy.idle.push_back([&] {
        platform::GetMenuItemRect(nullptr, popup.Handle(), 0, &shown);
        Queue(platform::VK_DOWN);
    });
    spy.idle.push_back([] { Queue(platform::VK_RETURN); });
    popup.Popup(200, 200);
    Pump();
    EXPECT_GT(plainWidth, 20);  // the plain item's size comes first
    EXPECT_GE(plainHeight, 16);
    EXPECT_EQ(shown.bottom - shown.top, 26);
    // Only a lower bound: the items of a popup share one width, and wider items or added margins
    // may enlarge it. The height is the item's own, so that one is compared exactly.
    EXPECT_GE(shown.right - shown.left, 150);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.front().first.Height(), 26);
    EXPECT_TRUE(drawn.front().second.Contains(TOwnerDrawStateItem::odDefault));
    // The first drawing happened before Down was pressed, so nothing was selected yet.
    EXPECT_FALSE(drawn.front().second.Contains(TOwnerDrawStateItem::odSelected));
    EXPECT_TRUE(drawn.back().second.Contains(TOwnerDrawStateItem::odSelected));
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Открыть"}));
}

TEST_F(MenuFixture, TheSelectedItemIsHighlightedAndMarksAreDrawn) {
    ShowForm();
    TMainMenu menu(form.get());
    FileMenu(menu);
    menu.AttachToForm(form.get());
    TPopupMenu popup(form.get());
    FileMenu(popup);
    TMenuItem* exit = popup.Items()->Items(3);
    exit->SetChecked(true);
    exit->SetEnabled(false);
    // Lets the form paint the bar before its pixels are read.
    Pump();
    platform::RECT bar{};
    ASSERT_TRUE(platform::GetMenuItemRect(form->Handle(), menu.Handle(), 0, &bar));
    int barInk = 0;
    for (int y = bar.top; y < bar.bottom; ++y)
        for (int x = bar.left; x < bar.right; ++x)
            if (ScreenPixel(form->Handle(), x, y) != Rgb(clMenu)) ++barInk;
    EXPECT_GT(barInk, 10);  // the caption is written on the bar
    DumpWindowForAPerson(form->Handle(), "menu-bar.png");

    // Filled by the idle step and checked after Popup has returned, because the popup's pixels can
    // be read only while it is shown.
    std::uint32_t selected = 0, plain = 0, line = 0;
    int markInk = 0;
    PopupListSpy spy;
    // The first turn selects "&Открыть", and the second reads the screen after that selection has
    // been drawn.
    spy.idle.push_back([] { Queue(platform::VK_DOWN); });
    spy.idle.push_back([&] {
        platform::RECT open{}, separator{}, exitRect{};
        platform::GetMenuItemRect(nullptr, popup.Handle(), 0, &open);
        platform::GetMenuItemRect(nullptr, popup.Handle(), 1, &separator);
        platform::GetMenuItemRect(nullptr, popup.Handle(), 3, &exitRect);
        // The list's window is found by a point just inside its first item.
        platform::HWND window = platform::WindowFromPoint({open.left + 2, open.top + 2});
        // Samples near the right end and the top edge, away from the caption, so the background is
        // read and not a letter.
        selected = ScreenPixel(window, open.right - 4, open.top + 2);
        plain = ScreenPixel(window, exitRect.right - 4, exitRect.top + 2);
        // The rows of the line item are searched one by one, so the test does not depend on where
        // in its height the line is drawn.
        bool shadowLine = false;
        for (int y = separator.top; y < separator.bottom; ++y)
            shadowLine = shadowLine || ScreenPixel(window, separator.left + 10, y) == Rgb(clBtnShadow);
        line = shadowLine;
        // The mark stands at the left, so only the first 20 columns are counted.
        for (int y = exitRect.top; y < exitRect.bottom; ++y)
            for (int x = exitRect.left; x < exitRect.left + 20; ++x)
                if (ScreenPixel(window, x, y) == Rgb(clGrayText)) ++markInk;
        DumpWindowForAPerson(window, "menu-popup.png");
        // This step queues no input, so it has to end the loop itself.
        platform::EndMenu();
    });
    popup.Popup(form->Left() + 40, form->Top() + 60);
    EXPECT_EQ(selected, Rgb(clHighlight));
    EXPECT_EQ(plain, Rgb(clMenu));
    EXPECT_EQ(line, 1u);
    EXPECT_GT(markInk, 5);  // the check mark of a disabled item, in the grey of disabled text
    menu.AttachToForm(nullptr);
}

// A control's popup menu opens while messages are pumped, and the popup records which control
// asked for it and where.
TEST_F(MenuFixture, AControlsPopupMenuComesWithARightClickOrTheMenuKey) {
    auto* edit = Add<TEdit>(10, 10, 150, 0);
    auto* box = Add<TCheckBox>(10, 50);
    TPopupMenu popup(form.get());
    FileMenu(popup);
    edit->SetPopupMenu(&popup);
    ShowForm();
    Focus(edit);
    // A point inside the edit in screen coordinates, which is also what PopupPoint has to report.
    TPoint at = edit->ClientToScreen({20, 5});
    platform::testing::Click(at.X, at.Y, 1);
    // Queued behind the click: Pump handles the click, the menu opens, and its loop then takes
    // these keys.
    for (platform::UINT key : {platform::VK_DOWN, platform::VK_RETURN}) Queue(key);
    Pump();
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Открыть"}));
    EXPECT_EQ(popup.PopupComponent, edit);
    EXPECT_EQ(popup.PopupPoint(), at);

    // From the keyboard it drops at the control.
    Queue(platform::VK_APPS);
    // No spy is in place here, so this Escape is what closes the menu.
    Queue(platform::VK_ESCAPE);
    Pump();
    EXPECT_EQ(popup.PopupPoint(), edit->ClientToScreen({0, 0}));

    // Without AutoPopup, or on a control without one, nothing shows.
    popup.AutoPopup = false;
    int shown = 0;
    // Counts from here on, so the two openings above are not included.
    popup.OnPopup = [&](TObject*) { ++shown; };
    platform::testing::Click(at.X, at.Y, 1);
    // The check box has no popup menu assigned, while the edit just clicked has one with AutoPopup
    // off.
    TPoint onBox = box->ClientToScreen({2, 2});
    platform::testing::Click(onBox.X, onBox.Y, 1);
    Pump();
    EXPECT_EQ(shown, 0);
}

// An image index makes just its own item owner-drawn, and taking the image list away makes that
// item plain again.
TEST_F(MenuFixture, GlyphsFromTheMenusImagesMakeItemsOwnerDrawn) {
    TImageList images(form.get());
    images.SetSize(16, 16);
    TBitmap red;
    red.SetPixelFormat(TPixelFormat::pf24bit);
    red.SetSize(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 16, 16});
    images.Add(&red, nullptr);
    ShowForm();
    TPopupMenu popup(form.get());
    FileMenu(popup);
    popup.SetImages(&images);
    TMenuItem* open = popup.Items()->Items(0);
    open->SetImageIndex(0);
    platform::HMENU handle = popup.Handle();
    EXPECT_NE(platform::GetMenuState(handle, 0, platform::MF_BYPOSITION) & platform::MF_OWNERDRAW, 0u);
    // "Вы&ход" has no image index and stays an ordinary item although the menu has images.
    EXPECT_EQ(platform::GetMenuState(handle, 3, platform::MF_BYPOSITION) & platform::MF_OWNERDRAW, 0u);
    int red_ = 0;
    PopupListSpy spy;
    // Counts the red pixels in the 24 leftmost columns, which leave room for the 16-pixel glyph
    // and a margin.
    spy.idle.push_back([&] {
        platform::RECT item{};
        platform::GetMenuItemRect(nullptr, handle, 0, &item);
        platform::HWND window = platform::WindowFromPoint({item.left + 2, item.top + 2});
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left; x < item.left + 24; ++x)
                if (ScreenPixel(window, x, y) == Rgb(clRed)) ++red_;
        platform::EndMenu();
    });
    popup.Popup(300, 300);
    // The exact 256 means that the glyph was drawn whole and unscaled.
    EXPECT_EQ(red_, 16 * 16);
    popup.SetImages(nullptr);
    // Read through the handle taken earlier, so the change reached the existing system menu.
    EXPECT_EQ(platform::GetMenuState(handle, 0, platform::MF_BYPOSITION) & platform::MF_OWNERDRAW, 0u);
}

TEST_F(MenuFixture, TheFormsSystemMenuByAltSpaceAndAltF4) {
    ShowForm();
    // Alt stays down around the space, which makes it Alt+Space and opens the system menu. The
    // letter typed next is handled by that menu.
    platform::testing::PressKey(platform::VK_MENU);
    Queue(platform::VK_SPACE);
    platform::testing::ReleaseKey(platform::VK_MENU);
    Type("с");  // "&Свернуть"
    EXPECT_TRUE(platform::IsIconic(form->Handle()));
    // Brought back from the minimised state before Alt+F4 is tried.
    platform::ShowWindow(form->Handle(), platform::SW_RESTORE);
    Pump();
    bool closing = false;
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        closing = true;
        // The refusal keeps the form open. It is enough here that the question was asked.
        canClose = false;
    };
    KeyWith(platform::VK_MENU, platform::VK_F4);
    EXPECT_TRUE(closing);
}

}  // namespace

namespace {

// Items hidden between two lines leave one line, not two in a row; a line
// with items shown on both sides stays.
TEST_F(MenuFixture, ALineWithNothingShownBeforeTheNextLineIsLeftOut) {
    TPopupMenu menu(form.get());
    Item(menu.Items(), "Печать");
    Item(menu.Items(), "-");
    // With these two hidden, the six items come down to "Печать", one line and "Выход".
    Item(menu.Items(), "Скин")->SetVisible(false);
    Item(menu.Items(), "Масштаб")->SetVisible(false);
    Item(menu.Items(), "-");
    Item(menu.Items(), "Выход");
    const platform::HMENU shown = menu.Handle();
    ASSERT_EQ(platform::GetMenuItemCount(shown), 3);
    platform::MENUITEMINFOA info;
    // Asks for the item type alone, which carries the separator flag.
    info.fMask = platform::MIIM_FTYPE;
    // Only the middle one of the three shown items is a line.
    const bool lines[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(platform::GetMenuItemInfoA(shown, static_cast<platform::UINT>(i), platform::TRUE, &info));
        EXPECT_EQ((info.fType & platform::MFT_SEPARATOR) != 0, lines[i]) << i;
    }
    // Shown again, the item between them brings the second line back.
    menu.Items()->Items(2)->SetVisible(true);
    // "Печать", line, "Скин", line, "Выход". "Масштаб" is still hidden and is not counted.
    EXPECT_EQ(platform::GetMenuItemCount(menu.Handle()), 5);
}

}  // namespace
