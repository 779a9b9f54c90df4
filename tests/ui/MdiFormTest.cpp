// An MDI form with its client window and two document forms inside it.

#include "tests/ui/ControlFixture.h"

#include "ui/core/Exceptions.h"
#include "ui/menus/Menus.h"

#include "platform/menus/MenuBar.h"
#include "platform/menus/MenuTracking.h"
#include "platform/menus/SystemMenu.h"
#include "platform/window/MoveSizeLoop.h"

#include "platform/window/MdiClient.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <utility>

namespace {

// The frame keeps a client window; its documents are made in it.
class MdiFormTest : public ControlFixture {
protected:
    // The frame must be an MDI form before a document is shown, since a document's window is made
    // inside the frame's client. The second document is shown last, so each test starts with it
    // active. It lies 30 pixels right of and below the first, which leaves a strip of the first
    // uncovered at the left and top.
    void SetUp() override {
        ControlFixture::SetUp();
        form->SetFormStyle(TFormStyle::fsMDIForm);
        ShowForm();
        first = MakeDocument("Первый", 10, 10);
        second = MakeDocument("Второй", 40, 40);
    }
    void TearDown() override {
        // A test that frees a document itself sets the pointer to null, so deleting it again here
        // does nothing.
        delete second;
        delete first;
        ControlFixture::TearDown();
    }
    TForm* MakeDocument(const char* caption, int x, int y) {
        // The document has no owner, so the fixture must delete it.
        auto* doc = new TForm(nullptr);
        doc->SetFormStyle(TFormStyle::fsMDIChild);
        doc->SetCaption(caption);
        doc->SetBounds(x, y, 200, 150);
        doc->Show();
        Pump();
        return doc;
    }
    // GetClientRect measures from the window's own corner, so both corners are converted to screen
    // coordinates. That lets areas of different windows be compared with each other and with
    // GetWindowRect.
    platform::RECT ScreenClientOf(platform::HWND window) const {
        platform::RECT r{};
        platform::GetClientRect(window, &r);
        platform::POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        platform::ClientToScreen(window, &corners[0]);
        platform::ClientToScreen(window, &corners[1]);
        return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }

    TForm* first = nullptr;
    TForm* second = nullptr;
};

TEST_F(MdiFormTest, DocumentsLiveInTheClientWhichFillsTheFrame) {
    platform::HWND client = form->ClientHandle();
    ASSERT_NE(client, nullptr);
    char name[32] = {};
    platform::GetClassName(client, name, sizeof name);
    EXPECT_STREQ(name, platform::MDIClientClassName);
    EXPECT_EQ(platform::GetParent(first->Handle()), client);
    EXPECT_EQ(platform::GetParent(second->Handle()), client);
    ASSERT_EQ(form->MDIChildCount(), 2);
    // Topmost first: the one shown last.
    EXPECT_EQ(form->MDIChildren(0), second);
    EXPECT_EQ(form->MDIChildren(1), first);
    // An index past the last document gives null.
    EXPECT_EQ(form->MDIChildren(2), nullptr);
    EXPECT_EQ(form->ActiveMDIChild(), second);

    // Two sizes show that the client follows a resize of the frame and does not just fit it once.
    for (auto size : {std::pair{400, 300}, std::pair{520, 410}}) {
        form->SetBounds(form->Left(), form->Top(), size.first, size.second);
        Pump();
        platform::RECT frameClient = ScreenClientOf(form->Handle());
        platform::RECT clientWindow{};
        platform::GetWindowRect(client, &clientWindow);
        EXPECT_EQ(clientWindow.left, frameClient.left);
        EXPECT_EQ(clientWindow.top, frameClient.top);
        EXPECT_EQ(clientWindow.right, frameClient.right) << size.first;
        EXPECT_EQ(clientWindow.bottom, frameClient.bottom) << size.second;
    }
}

TEST_F(MdiFormTest, ActivationTellsBothDocumentsAndNextWraps) {
    // Pairs a document's window with what it was told: 0 or 1 for its title turning inactive or
    // active, and 2 for WM_MDIACTIVATE.
    std::vector<std::pair<platform::HWND, platform::UINT>> heard;
    auto listen = [&heard](TForm* doc) {
        // The old handler is copied into the lambda before the assignment replaces it, so the
        // document still handles its messages after they are recorded.
        doc->WindowProc = [doc, &heard, previous = doc->WindowProc](TMessage& m) {
            if (m.Msg == platform::WM_NCACTIVATE || m.Msg == platform::WM_MDIACTIVATE)
                heard.emplace_back(doc->Handle(), m.Msg == platform::WM_NCACTIVATE ? m.WParam : 2);
            previous(m);
        };
    };
    listen(first);
    listen(second);
    form->Next();
    EXPECT_EQ(form->ActiveMDIChild(), first);
    using P = std::pair<platform::HWND, platform::UINT>;
    // The order matters as well as the content: the document losing activation hears both messages
    // before the one gaining it hears either.
    const std::vector<P> expected = {P{second->Handle(), 0}, P{second->Handle(), 2}, P{first->Handle(), 1},
                                     P{first->Handle(), 2}};
    EXPECT_EQ(heard, expected);
    // With two documents, the step after the first wraps round to the second.
    form->Next();
    EXPECT_EQ(form->ActiveMDIChild(), second);
    form->Previous();
    EXPECT_EQ(form->ActiveMDIChild(), first);
}

TEST_F(MdiFormTest, PressOnAnInactiveDocumentActivatesIt) {
    // The second covers the client from (40, 40), so a press 5 pixels inside the first, which
    // starts at (10, 10), cannot hit it.
    ASSERT_EQ(form->ActiveMDIChild(), second);
    // The first document's corner that the second does not cover.
    ClickAt(first, 5, 5);
    EXPECT_EQ(form->ActiveMDIChild(), first);
    // Activation also brings the document to the front of the order.
    EXPECT_EQ(form->MDIChildren(0), first);
}

TEST_F(MdiFormTest, MaximizedDocumentCoversTheClientAndPassesItOn) {
    second->SetWindowState(TWindowState::wsMaximized);
    Pump();
    // Client areas are compared, not window rectangles, because a maximized document's caption and
    // borders lie outside the area it covers.
    platform::RECT clientArea = ScreenClientOf(form->ClientHandle());
    platform::RECT docArea = ScreenClientOf(second->Handle());
    EXPECT_EQ(docArea.left, clientArea.left);
    EXPECT_EQ(docArea.top, clientArea.top);
    EXPECT_EQ(docArea.right, clientArea.right);
    EXPECT_EQ(docArea.bottom, clientArea.bottom);
    platform::BOOL maximized = platform::FALSE;
    // The reply carries the active window; the maximized flag is written through the pointer
    // passed as the last parameter.
    platform::SendMessage(form->ClientHandle(), platform::WM_MDIGETACTIVE, 0,
                          reinterpret_cast<platform::LPARAM>(&maximized));
    EXPECT_TRUE(maximized);

    // Activating another document while one is maximized hands the state over: the first becomes
    // maximized and the second returns to its normal size.
    form->Next();
    EXPECT_EQ(form->ActiveMDIChild(), first);
    EXPECT_TRUE(platform::IsZoomed(first->Handle()));
    EXPECT_FALSE(platform::IsZoomed(second->Handle()));

    platform::SendMessage(form->ClientHandle(), platform::WM_MDIRESTORE,
                          reinterpret_cast<platform::WPARAM>(first->Handle()), 0);
    EXPECT_FALSE(platform::IsZoomed(first->Handle()));
    // The first was never maximized directly, yet it still returns to the bounds MakeDocument gave
    // it.
    EXPECT_EQ(first->Width(), 200);
    EXPECT_EQ(first->Left(), 10);
}

TEST_F(MdiFormTest, FreeingTheActiveDocumentActivatesTheOther) {
    second->SetWindowState(TWindowState::wsMaximized);
    Pump();
    delete second;
    second = nullptr;
    Pump();
    EXPECT_EQ(form->MDIChildCount(), 1);
    EXPECT_EQ(form->ActiveMDIChild(), first);
    // The maximized state goes on with the activation.
    EXPECT_TRUE(platform::IsZoomed(first->Handle()));
    delete first;
    first = nullptr;
    Pump();
    EXPECT_EQ(form->MDIChildCount(), 0);
    EXPECT_EQ(form->ActiveMDIChild(), nullptr);
    // With no documents left, a request for the next one must simply return.
    platform::SendMessage(form->ClientHandle(), platform::WM_MDINEXT, 0, 0);
}

TEST_F(MdiFormTest, CascadeAndTilePlaceEveryShownDocument) {
    // The area is measured before tiling, with both documents inside the client and no scroll bars
    // taking space.
    platform::RECT area{};
    platform::GetClientRect(form->ClientHandle(), &area);
    form->Tile();
    // Two wide windows, one above the other.
    const std::pair<TForm*, int> tiled[] = {{second, 0}, {first, area.bottom / 2}};
    for (auto [doc, top] : tiled) {
        EXPECT_EQ(doc->Left(), 0);
        EXPECT_EQ(doc->Top(), top);
        EXPECT_EQ(doc->Width(), area.right);
    }
    // The lower window takes the odd pixel. For a height of 301 its top is at 150, so it must be
    // 151 high to reach the bottom.
    EXPECT_EQ(first->Top() + first->Height(), area.bottom);

    form->Cascade();
    // The document at the back is placed first, at the corner. The active one is moved right and
    // down by equal amounts and still reaches the client's right edge, and the order does not
    // change.
    EXPECT_EQ(first->Left(), 0);
    EXPECT_GT(second->Left(), 0);
    EXPECT_EQ(second->Left(), second->Top());
    EXPECT_EQ(second->Left() + second->Width(), area.right);
    EXPECT_EQ(form->ActiveMDIChild(), second);
    EXPECT_EQ(form->MDIChildren(0), second);
}

TEST(MdiFormAlone, DocumentWithoutAnMdiFormRaises) {
    // This test has no fixture, so it sets up the headless display itself before it makes a form.
    platform::testing::UseHeadlessDisplay();
    TForm doc(nullptr);
    doc.SetFormStyle(TFormStyle::fsMDIChild);
    // A document's window needs an MDI form's client as its parent, so asking for the handle
    // raises when there is none.
    EXPECT_THROW(doc.HandleNeeded(), EInvalidOperation);
    EXPECT_EQ(doc.ClientHandle(), nullptr);
}

}  // namespace

namespace {

// Without skins the frame's own menu bar carries a maximized document's buttons.
class MdiMenuBarTest : public MdiFormTest {
protected:
    void SetUp() override {
        MdiFormTest::SetUp();
        menu = std::make_unique<TMainMenu>(nullptr);
        auto* item = new TMenuItem(menu.get());
        item->SetCaption("Окна");
        menu->Items()->Add(item);
        form->SetMenu(menu.get());
        // The bar must be laid out before a test measures its items or reads its pixels.
        Pump();
    }
    void TearDown() override {
        // The documents are deleted first, while the menu still exists.
        MdiFormTest::TearDown();
        menu.reset();
    }
    // The bar's right end in window coordinates: the three buttons' row.
    std::vector<std::uint32_t> BarEnd() const {
        platform::RECT item{};
        platform::GetMenuItemRect(form->Handle(), menu->Handle(), 0, &item);
        platform::RECT w{};
        platform::GetWindowRect(form->Handle(), &w);
        // The item's rectangle is in screen coordinates, but pixels are read from the window's own
        // corner, so the window's top is subtracted.
        const int y = (item.top + item.bottom) / 2 - w.top;
        std::vector<std::uint32_t> row;
        // Takes 56 pixels, from 60 to 5 before the window's right edge, and keeps the low 24 bits
        // of each. Two such rows compare equal only when the bar looks the same there.
        for (int x = w.right - w.left - 60; x < w.right - w.left - 4; ++x)
            row.push_back(platform::testing::WindowPixel(form->Handle(), x, y) & 0xFFFFFF);
        return row;
    }
    // A button's centre on the screen: 0 minimize, 1 restore, 2 close.
    platform::POINT ButtonCentre(int index) const {
        platform::RECT item{};
        platform::GetMenuItemRect(form->Handle(), menu->Handle(), 0, &item);
        platform::RECT w{};
        platform::GetWindowRect(form->Handle(), &w);
        platform::RECT client{};
        platform::GetWindowRect(form->ClientHandle(), &client);
        // Buttons are squares two pixels smaller than the item's height, with a gap of 2 between
        // restore and close. With size 18 and the client's right edge at 500, the right edges are
        // 499 for close, 479 for restore and 461 for minimize, and each centre lies 9 pixels
        // further left.
        const int size = item.bottom - item.top - 2;
        // The buttons end at the frame's inner right edge, the client's right edge.
        const int right = client.right - 1 - (2 - index) * size - (index < 2 ? 2 : 0);
        return {right - size / 2, item.top + 1 + size / 2};
    }
    std::unique_ptr<TMainMenu> menu;
};

TEST_F(MdiMenuBarTest, AMaximizedDocumentsIconTakesTheBarsFirstPlaceAndOpensItsSystemMenu) {
    // Item 0 is still the menu's own first item while a document is maximized: the icon pushes it
    // aside but does not take its index.
    auto firstItem = [this] {
        platform::RECT item{};
        EXPECT_TRUE(platform::GetMenuItemRect(form->Handle(), menu->Handle(), 0, &item));
        return item;
    };
    const platform::RECT plain = firstItem();
    second->SetWindowState(TWindowState::wsMaximized);
    Pump();
    // The icon is square, so the bar's height also serves as its width.
    const int icon = platform::GetSystemMetrics(platform::SM_CYMENU);
    EXPECT_EQ(firstItem().left, plain.left + icon);
    EXPECT_EQ(firstItem().top, plain.top);

    std::vector<platform::HMENU> systemPopups;
    const auto inner = second->WindowProc;
    // A nonzero high word in LParam marks the popup as a window's system menu, so other popups are
    // not recorded. Ending the menu on WM_ENTERIDLE lets its tracking loop return.
    second->WindowProc = [&systemPopups, inner](TMessage& m) {
        if (m.Msg == platform::WM_INITMENUPOPUP && platform::HIWORD(static_cast<platform::DWORD>(m.LParam)))
            systemPopups.push_back(reinterpret_cast<platform::HMENU>(m.WParam));
        if (m.Msg == platform::WM_ENTERIDLE) platform::EndMenu();  // a test never waits for a person
        inner(m);
    };
    platform::testing::Click(plain.left + icon / 2, plain.top + icon / 2);
    Pump();
    // The handler refers to the local list, so the old one is put back before the list goes out of
    // scope.
    second->WindowProc = inner;
    ASSERT_EQ(systemPopups.size(), 1u);
    // With FALSE the call returns the system menu in use and does not reset it, so the handles can
    // be compared.
    EXPECT_EQ(systemPopups[0], platform::GetSystemMenu(second->Handle(), platform::FALSE));
    EXPECT_TRUE(platform::IsZoomed(second->Handle()));

    second->SetWindowState(TWindowState::wsNormal);
    Pump();
    EXPECT_EQ(firstItem().left, plain.left);
}

TEST_F(MdiMenuBarTest, MaximizedDocumentsButtonsOnTheBarWork) {
    // The row without buttons is the reference: a different row means the buttons are drawn, an
    // equal one that they are gone.
    const auto plain = BarEnd();
    second->SetWindowState(TWindowState::wsMaximized);
    Pump();
    EXPECT_NE(BarEnd(), plain);

    const platform::POINT restore = ButtonCentre(1);
    platform::testing::Click(restore.x, restore.y);
    Pump();
    EXPECT_FALSE(platform::IsZoomed(second->Handle()));
    EXPECT_EQ(BarEnd(), plain);

    second->SetWindowState(TWindowState::wsMaximized);
    Pump();
    const platform::POINT close = ButtonCentre(2);
    platform::testing::Click(close.x, close.y);
    Pump();
    // Closing hides the document and does not free it, so the pointer stays valid for TearDown.
    EXPECT_FALSE(second->Visible());
    // The other document takes the maximized place, and the bar keeps the buttons for it.
    EXPECT_EQ(form->ActiveMDIChild(), first);
    EXPECT_TRUE(platform::IsZoomed(first->Handle()));
    EXPECT_NE(BarEnd(), plain);

    // The buttons now act on the first document. Minimizing it leaves nothing maximized, so the
    // bar returns to its plain look.
    const platform::POINT minimize = ButtonCentre(0);
    platform::testing::Click(minimize.x, minimize.y);
    Pump();
    EXPECT_TRUE(platform::IsIconic(first->Handle()));
    EXPECT_EQ(BarEnd(), plain);
}

}  // namespace

namespace {

TEST_F(MdiFormTest, WindowStateFollowsTheWindowSystem) {
    // A restore follows both the maximize and the minimize, so the way back to normal is checked
    // from each state.
    const std::pair<platform::WPARAM, TWindowState> steps[] = {{platform::SC_MAXIMIZE, TWindowState::wsMaximized},
                                                                {platform::SC_RESTORE, TWindowState::wsNormal},
                                                                {platform::SC_MINIMIZE, TWindowState::wsMinimized},
                                                                {platform::SC_RESTORE, TWindowState::wsNormal}};
    for (auto [command, state] : steps) {
        // The command goes to the window and not through SetWindowState, so the property can be
        // right only if the form follows its window.
        platform::SendMessage(first->Handle(), platform::WM_SYSCOMMAND, command, 0);
        Pump();
        EXPECT_EQ(first->WindowState(), state) << command;
    }
    // Asked again after the window system restored it, the state is taken.
    first->SetWindowState(TWindowState::wsMaximized);
    EXPECT_TRUE(platform::IsZoomed(first->Handle()));
}

}  // namespace

namespace {

// One entry of a window-system menu as the user sees it.
struct MdiMenuEntry {
    std::string Text;
    bool Checked = false;
    bool Line = false;
    // The command sent in WM_COMMAND when the entry is chosen.
    platform::UINT Id = 0;
    bool operator==(const MdiMenuEntry&) const = default;
};

// Entries are read from the window system's menu by position, since a separator has no text to
// find it by. Text beyond 63 characters would be cut by the buffer.
std::vector<MdiMenuEntry> MdiMenuEntries(platform::HMENU menu) {
    std::vector<MdiMenuEntry> entries;
    for (int i = 0; i < platform::GetMenuItemCount(menu); ++i) {
        const auto position = static_cast<platform::UINT>(i);
        char text[64] = {};
        platform::GetMenuStringA(menu, position, text, sizeof text, platform::MF_BYPOSITION);
        const platform::UINT state = platform::GetMenuState(menu, position, platform::MF_BYPOSITION);
        entries.push_back({text, (state & platform::MF_CHECKED) != 0, (state & platform::MF_SEPARATOR) != 0,
                           platform::GetMenuItemID(menu, i)});
    }
    return entries;
}

class MdiWindowMenuTest : public MdiFormTest {
protected:
    void SetUp() override {
        MdiFormTest::SetUp();
        menu = std::make_unique<TMainMenu>(nullptr);
        windows = new TMenuItem(menu.get());
        windows->SetCaption("Окна");
        cascade = new TMenuItem(menu.get());
        cascade->SetCaption("Каскад");
        windows->Add(cascade);
        menu->Items()->Add(windows);
        form->SetMenu(menu.get());
        // Names the item whose submenu receives the document list, after that submenu's own
        // entries.
        form->SetWindowMenu(windows);
        Pump();
    }
    void TearDown() override {
        // The form lets go of the menu before the menu is freed. The documents are deleted after
        // that, when the form has no menu to update.
        form->SetMenu(nullptr);
        menu.reset();
        MdiFormTest::TearDown();
    }
    // The entries after the menu's own, as (text, checked).
    std::vector<std::pair<std::string, bool>> Listed() const {
        std::vector<std::pair<std::string, bool>> listed;
        const auto entries = MdiMenuEntries(windows->Handle());
        // A fatal assertion cannot be used in a function that returns a value, so the size is
        // checked again before the first two entries are read.
        EXPECT_GE(entries.size(), 2u);
        if (entries.size() < 2) return listed;
        EXPECT_EQ(entries[0].Text, "Каскад");
        EXPECT_TRUE(entries[1].Line);
        for (std::size_t i = 2; i < entries.size(); ++i) listed.emplace_back(entries[i].Text, entries[i].Checked);
        return listed;
    }
    platform::UINT IdOf(const std::string& text) const {
        for (const MdiMenuEntry& e : MdiMenuEntries(windows->Handle()))
            if (e.Text == text) return e.Id;
        // Reports the missing title as a failure; the 0 returned after it matches no listed
        // document.
        ADD_FAILURE() << text;
        return 0;
    }

    std::unique_ptr<TMainMenu> menu;
    TMenuItem* windows = nullptr;
    TMenuItem* cascade = nullptr;
};

using Listing = std::vector<std::pair<std::string, bool>>;

TEST_F(MdiWindowMenuTest, TheWindowMenuListsTheShownDocumentsWithTheActiveOneChecked) {
    // The list is not in front-to-back order: the second document is on top, yet the first is
    // number 1.
    EXPECT_EQ(Listed(), (Listing{{"&1 Первый", false}, {"&2 Второй", true}}));

    // Chosen from the menu, a document becomes the active one.
    platform::SendMessage(form->Handle(), platform::WM_COMMAND, IdOf("&1 Первый"), 0);
    Pump();
    EXPECT_EQ(form->ActiveMDIChild(), first);
    // Activation moves the check mark, while the numbers stay as they were.
    EXPECT_EQ(Listed(), (Listing{{"&1 Первый", true}, {"&2 Второй", false}}));

    // A new title is listed; a hidden document is not, and comes back when shown.
    first->SetCaption("Сводка");
    Pump();
    second->Hide();
    Pump();
    EXPECT_EQ(Listed(), (Listing{{"&1 Сводка", true}}));
    second->Show();
    Pump();
    // Showing the second document again also activates it, so the check mark moves back, and it
    // regains its number 2.
    EXPECT_EQ(Listed(), (Listing{{"&1 Сводка", false}, {"&2 Второй", true}}));

    // The menu built anew keeps the list; a freed document leaves it.
    cascade->SetCaption("Каскад");
    Pump();
    delete second;
    second = nullptr;
    Pump();
    EXPECT_EQ(Listed(), (Listing{{"&1 Сводка", true}}));
}

TEST_F(MdiWindowMenuTest, AMenuWithoutDocumentsHasNoListAndAnOldWindowMenuIsLeftClean) {
    TMenuItem* other = new TMenuItem(menu.get());
    other->SetCaption("Другое");
    menu->Items()->Add(other);
    auto* inner = new TMenuItem(menu.get());
    inner->SetCaption("Пункт");
    other->Add(inner);
    form->SetWindowMenu(other);
    Pump();
    // Only the menu's own item remains: the separator was removed together with the list.
    EXPECT_EQ(MdiMenuEntries(windows->Handle()).size(), 1u);
    // One entry of its own, the separator and two documents make four.
    EXPECT_EQ(MdiMenuEntries(other->Handle()).size(), 4u);
    delete second;
    delete first;
    // TearDown deletes both pointers again, so they must be null.
    second = first = nullptr;
    Pump();
    const auto left = MdiMenuEntries(other->Handle());
    // With no documents the separator goes too, so the menu does not end in a bare line.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Text, "Пункт");
}

}  // namespace

namespace {

// Gives the whole window, borders included, relative to the client's corner, so positions compare
// directly with the client's own area.
platform::RECT MdiRectInClient(platform::HWND client, platform::HWND window) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    platform::POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    platform::ScreenToClient(client, &corners[0]);
    platform::ScreenToClient(client, &corners[1]);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A window's standard scroll bars show up as bits of its style, so testing the bit tells whether
// the bar is there.
bool MdiHasStyle(platform::HWND window, platform::DWORD style) {
    return (platform::GetWindowLongPtr(window, platform::GWL_STYLE) & style) != 0;
}

TEST_F(MdiFormTest, DocumentsPastTheEdgeGiveTheClientBarsThatScrollThem) {
    platform::HWND client = form->ClientHandle();
    EXPECT_FALSE(MdiHasStyle(client, platform::WS_VSCROLL));
    EXPECT_FALSE(MdiHasStyle(client, platform::WS_HSCROLL));
    platform::RECT area{};
    platform::GetClientRect(client, &area);
    // The document's top is 30 pixels above the client's lower edge, so 120 of its 150 pixels hang
    // below. It still fits in width, which is why just the vertical bar appears.
    second->SetBounds(40, area.bottom - 30, 200, 150);
    Pump();
    EXPECT_TRUE(MdiHasStyle(client, platform::WS_VSCROLL));
    EXPECT_FALSE(MdiHasStyle(client, platform::WS_HSCROLL));
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    ASSERT_TRUE(platform::GetScrollInfo(client, platform::SB_VERT, &info));
    // The range starts at 1, so position 1 means nothing is scrolled yet.
    EXPECT_EQ(info.nMin, 1);
    EXPECT_EQ(info.nPos, 1);

    // A step down moves every document up by one unit.
    const platform::RECT before = MdiRectInClient(client, second->Handle());
    const platform::RECT firstBefore = MdiRectInClient(client, first->Handle());
    platform::SendMessage(client, platform::WM_VSCROLL, platform::SB_LINEDOWN, 0);
    Pump();
    EXPECT_EQ(MdiRectInClient(client, second->Handle()).top, before.top - platform::MdiScrollUnit);
    EXPECT_EQ(MdiRectInClient(client, first->Handle()).top, firstBefore.top - platform::MdiScrollUnit);

    // To the end: the lowest document ends inside; back to the top: the highest one at the top.
    platform::SendMessage(client, platform::WM_VSCROLL, platform::SB_BOTTOM, 0);
    Pump();
    // The area was measured before the bar appeared, so it is read again.
    platform::GetClientRect(client, &area);
    const int lowest = MdiRectInClient(client, second->Handle()).bottom;
    EXPECT_LE(lowest, area.bottom);
    // Scrolling goes in units, so the lowest document need not end exactly at the edge; up to two
    // units of space are accepted.
    EXPECT_GE(lowest, area.bottom - 2 * platform::MdiScrollUnit);
    ASSERT_TRUE(platform::GetScrollInfo(client, platform::SB_VERT, &info));
    EXPECT_EQ(info.nPos, platform::MaxScrollPos(info));
    platform::SendMessage(client, platform::WM_VSCROLL, platform::SB_TOP, 0);
    Pump();
    const int highest = MdiRectInClient(client, first->Handle()).top;
    EXPECT_GE(highest, 0);
    // The highest document may likewise stop less than one unit below the top edge.
    EXPECT_LT(highest, platform::MdiScrollUnit);

    // Back inside, the bar goes; a maximized document needs none either.
    second->SetBounds(40, 40, 200, 150);
    Pump();
    EXPECT_FALSE(MdiHasStyle(client, platform::WS_VSCROLL));
    // A negative left puts 60 pixels of the first document outside, so a bar is needed for the
    // left side as well as for the right.
    first->SetBounds(-60, 10, 200, 150);
    Pump();
    EXPECT_TRUE(MdiHasStyle(client, platform::WS_HSCROLL));
    // Moving the first document did not activate it, so the second is the one maximized next.
    ASSERT_EQ(form->ActiveMDIChild(), second);
    platform::SendMessage(client, platform::WM_MDIMAXIMIZE, reinterpret_cast<platform::WPARAM>(second->Handle()), 0);
    Pump();
    // The first document has not been moved back inside; the bar goes because another document is
    // maximized.
    EXPECT_FALSE(MdiHasStyle(client, platform::WS_HSCROLL));
}

}  // namespace
