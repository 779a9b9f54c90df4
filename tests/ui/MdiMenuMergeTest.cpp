// A document's main menu in its frame's bar: merged by group index while
// the document is the active one, never on the document's own window.

#include "tests/support/MenuItemTable.h"
#include "tests/ui/ControlFixture.h"

#include "ui/menus/Menus.h"

#include "platform/menus/MenuBar.h"
#include "platform/window/MessageQueue.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// Turns the fixture's form into an MDI frame with an empty main menu, then lets each test fill
// that menu, open documents and read the merged result back with Bar(). The frame's menu is owned
// by the form, while the documents have no owner and live in the vector, so a test can free one by
// erasing it.
class MdiMenuMergeTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        form->SetFormStyle(TFormStyle::fsMDIForm);
        frameMenu = new TMainMenu(form.get());
        form->SetMenu(frameMenu);
        ShowForm();
    }
    void TearDown() override {
        // The documents are freed before the base teardown runs, so they leave the frame while the
        // fixture still has it.
        documents.clear();
        ControlFixture::TearDown();
    }
    // A document as the program makes one, its menu owned by it.
    TForm& Document(const char* caption, const std::vector<MenuItemRow>& items) {
        // With a null owner the vector's pointer is what frees the form. The form itself stays on
        // the heap, so the returned reference survives later growth of the vector, but not an
        // erase of its entry.
        documents.push_back(std::make_unique<TForm>(nullptr));
        TForm& doc = *documents.back();
        doc.SetFormStyle(TFormStyle::fsMDIChild);
        doc.SetCaption(caption);
        doc.SetBounds(10, 10, 200, 150);
        // An empty table means no menu at all, not an empty one. Tests use this for a document
        // that merges nothing, or to set a menu later on a document already shown.
        if (!items.empty()) {
            auto* menu = new TMainMenu(&doc);
            FillMenu(*menu, items);
            doc.SetMenu(menu);
        }
        doc.Show();
        Pump();
        return doc;
    }
    // The captions the frame's window-system bar holds, in order.
    std::vector<std::string> Bar() const {
        std::vector<std::string> captions;
        platform::HMENU bar = platform::GetMenu(form->Handle());
        for (int i = 0; i < platform::GetMenuItemCount(bar); ++i) {
            platform::MENUITEMINFOA info;
            // The item data holds the command number, which leads back to the menu item. TRUE in
            // the next call makes i a position, not a command.
            info.fMask = platform::MIIM_DATA;
            platform::GetMenuItemInfoA(bar, static_cast<platform::UINT>(i), platform::TRUE, &info);
            TMenuItem* item = FindMenuCommand(static_cast<platform::UINT>(info.dwItemData));
            // An entry whose command finds no item reads as "?", so a leftover from a freed menu
            // fails the comparison of captions.
            captions.push_back(item ? item->Caption() : "?");
        }
        return captions;
    }
    using Captions = std::vector<std::string>;

    TMainMenu* frameMenu = nullptr;
    std::vector<std::unique_ptr<TForm>> documents;
};

// The rows give a caption, a group index and, where present, a visible flag. The bar field is the
// expected order of captions, left to right.
struct MergeCase {
    const char* name;
    std::vector<MenuItemRow> frame;
    std::vector<MenuItemRow> document;
    std::vector<std::string> bar;
};

// The frame's items stay unless a visible document item has the same group. In the second case
// both group 1 items, "Правка" and "Поиск", give way to the single "Документ". In the fifth, the
// hidden item has group 0 like "Файл", which would vanish if hidden items counted.
const MergeCase kMergeCases[] = {
    {"a new group goes in by its index",
     {{"Файл", 0}, {"Окно", 9}},
     {{"Правка", 1}, {"Вид", 5}},
     {"Файл", "Правка", "Вид", "Окно"}},
    {"an equal group replaces every item of it",
     {{"Файл", 0}, {"Правка", 1}, {"Поиск", 1}, {"Окно", 9}},
     {{"Документ", 1}},
     {"Файл", "Документ", "Окно"}},
    {"a lower group goes first",
     {{"Файл", 3}, {"Окно", 9}},
     {{"Документ", 0}},
     {"Документ", "Файл", "Окно"}},
    {"a higher group goes last",
     {{"Файл", 0}, {"Окно", 1}},
     {{"Таблица", 7}, {"Сервис", 8}},
     {"Файл", "Окно", "Таблица", "Сервис"}},
    {"a hidden item replaces nothing and shows nowhere",
     {{"Файл", 0}, {"Окно", 9}},
     {{"Скрытый", 0, false}, {"Вид", 5}},
     {"Файл", "Вид", "Окно"}},
    {"the frame's hidden items stay off the bar",
     {{"Файл", 0}, {"Скрытый", 2, false}, {"Окно", 9}},
     {{"Вид", 5}},
     {"Файл", "Вид", "Окно"}},
};

class MdiMenuMergeCases : public MdiMenuMergeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MdiMenuMergeCases, TheActiveDocumentsItemsTakeTheirPlaceByGroupIndex) {
    const MergeCase& c = GetParam();
    FillMenu(*frameMenu, c.frame);
    TForm& doc = Document("Документ", c.document);
    // Merging depends on which document is active, so the comparison of the bar means nothing
    // unless this holds.
    ASSERT_EQ(form->ActiveMDIChild(), &doc);
    EXPECT_EQ(Bar(), c.bar);
    EXPECT_EQ(frameMenu->MergedMenu(), doc.Menu());
}

INSTANTIATE_TEST_SUITE_P(Groups, MdiMenuMergeCases, ::testing::ValuesIn(kMergeCases),
                         [](const ::testing::TestParamInfo<MergeCase>& info) {
                             std::string name;
                             // Test names may hold just letters, digits and underscores, so "a
                             // lower group goes first" becomes a_lower_group_goes_first. The cast
                             // keeps isalnum defined for negative chars.
                             for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(MdiMenuMergeTest, TheFramesOwnItemsComeBackWhenTheDocumentStopsBeingTheActiveOne) {
    FillMenu(*frameMenu, {{"Файл", 0}, {"Правка", 1}, {"Окно", 9}});
    const Captions own = {"Файл", "Правка", "Окно"};
    // Group 1 matches "Правка", so the merge must hide a frame item as well as add one, and the
    // later checks show that it is restored.
    TForm& a = Document("Первый", {{"Таблица", 1}});
    const Captions merged = {"Файл", "Таблица", "Окно"};
    EXPECT_EQ(Bar(), merged);

    // A document without a menu active: the frame's own bar.
    TForm& b = Document("Второй", {});
    ASSERT_EQ(form->ActiveMDIChild(), &b);
    EXPECT_EQ(Bar(), own);
    EXPECT_EQ(frameMenu->MergedMenu(), nullptr);

    // With two documents open, one step from the second leads back to the first.
    form->Next();
    ASSERT_EQ(form->ActiveMDIChild(), &a);
    EXPECT_EQ(Bar(), merged);

    // Hidden, then freed: the frame's own items again.
    a.Hide();
    Pump();
    EXPECT_EQ(Bar(), own);
    a.Show();
    Pump();
    ASSERT_EQ(form->ActiveMDIChild(), &a);
    EXPECT_EQ(Bar(), merged);
    // The first entry is the document a refers to, so that reference is dead from here on. The
    // second document remains, and it has no menu to merge.
    documents.erase(documents.begin());
    Pump();
    EXPECT_EQ(Bar(), own);
    EXPECT_EQ(frameMenu->MergedMenu(), nullptr);
}

TEST_F(MdiMenuMergeTest, ADocumentsMenuIsNeverOnItsOwnWindow) {
    FillMenu(*frameMenu, {{"Файл", 0}});
    TForm& doc = Document("Документ", {{"Вид", 5}});
    EXPECT_EQ(platform::GetMenu(doc.Handle()), nullptr);
    // WindowHandle names the window showing the menu as its bar. A merged menu has none, even
    // though its items are visible in the frame.
    EXPECT_EQ(doc.Menu()->WindowHandle, nullptr);
    // The frame's menu names the window whose bar it is.
    EXPECT_EQ(frameMenu->WindowHandle, form->Handle());
    EXPECT_EQ(platform::GetMenu(form->Handle()), frameMenu->Handle());
    EXPECT_EQ(Bar(), (Captions{"Файл", "Вид"}));
}

TEST_F(MdiMenuMergeTest, MergedItemsAreChosenFromTheFramesBarAndFollowTheirMenusChanges) {
    FillMenu(*frameMenu, {{"Файл", 0}});
    TForm& doc = Document("Документ", {{"Вид", 5}});
    TMenuItem* view = doc.Menu()->Items()->Items(0);
    int clicks = 0;
    TMenuItem* zoom = AddMenuItem(*doc.Menu(), view, "Масштаб", [&clicks](TObject*) { ++clicks; });
    ASSERT_EQ(Bar(), (Captions{"Файл", "Вид"}));

    // The bar's popup is the document item's own.
    platform::HMENU bar = platform::GetMenu(form->Handle());
    // Position 1 is "Вид", after "Файл". Equal handles mean the popup is shared, so items added to
    // it need no copying into the frame.
    EXPECT_EQ(platform::GetSubMenu(bar, 1), view->Handle());
    // The command goes to the frame's window, as it would when chosen from its bar, and must still
    // reach a handler on an item of the document's menu.
    platform::SendMessage(form->Handle(), platform::WM_COMMAND, zoom->Command(), 0);
    EXPECT_EQ(clicks, 1);

    // The document's menu changed: the frame's bar shows it.
    view->SetCaption("Вид документа");
    // No messages are pumped between the change and this check, so the bar has to be updated
    // within the call itself.
    EXPECT_EQ(Bar(), (Captions{"Файл", "Вид документа"}));
    auto* tools = new TMenuItem(doc.Menu());
    tools->SetCaption("Сервис");
    // The group is set before the item is added, so it is already known when the bar is rebuilt: 6
    // places it after "Вид" with 5.
    tools->GroupIndex = 6;
    doc.Menu()->Items()->Add(tools);
    EXPECT_EQ(Bar(), (Captions{"Файл", "Вид документа", "Сервис"}));
}

TEST_F(MdiMenuMergeTest, EitherMenuFreedLeavesNoItemOfItInTheOtherOrTheBar) {
    FillMenu(*frameMenu, {{"Файл", 0}});
    TForm& doc = Document("Документ", {});
    // A menu that outlives the document's use of it.
    auto menu = std::make_unique<TMainMenu>(nullptr);
    FillMenu(*menu, {{"Вид", 5}});
    doc.SetMenu(menu.get());
    EXPECT_EQ(Bar(), (Captions{"Файл", "Вид"}));
    // The menu is freed while still set on the document, so its destruction must take it out of
    // the document, the frame's menu and the bar.
    menu.reset();
    EXPECT_EQ(Bar(), (Captions{"Файл"}));
    EXPECT_EQ(frameMenu->MergedMenu(), nullptr);

    menu = std::make_unique<TMainMenu>(nullptr);
    FillMenu(*menu, {{"Вид", 5}});
    doc.SetMenu(menu.get());
    ASSERT_EQ(frameMenu->MergedMenu(), menu.get());
    // The frame's menu goes first: the document's keeps its items and menus.
    TMenuItem* view = menu->Items()->Items(0);
    AddMenuItem(*menu, view, "Масштаб");
    platform::HMENU popup = view->Handle();
    // The form owns this menu, and deleting it directly is allowed because an owned component
    // leaves its owner when destroyed. The pointer is cleared as it no longer names anything.
    delete frameMenu;
    frameMenu = nullptr;
    EXPECT_TRUE(platform::IsMenu(popup));
    // The one entry is "Масштаб". The popup belongs to the document's item, so the end of the bar
    // that showed it must not destroy it.
    EXPECT_EQ(platform::GetMenuItemCount(popup), 1);
    doc.SetMenu(nullptr);
}

TEST_F(MdiMenuMergeTest, AFreedDocumentTakesAMenuThatOutlivesItOutOfTheBar) {
    FillMenu(*frameMenu, {{"Файл", 0}});
    TMainMenu menu(nullptr);
    FillMenu(menu, {{"Вид", 5}});
    // The menu is set after the document has become active, so this also covers merging from
    // SetMenu and not just from activation.
    Document("Документ", {}).SetMenu(&menu);
    ASSERT_EQ(Bar(), (Captions{"Файл", "Вид"}));
    documents.clear();
    Pump();
    EXPECT_EQ(Bar(), (Captions{"Файл"}));
    EXPECT_EQ(frameMenu->MergedMenu(), nullptr);
    // The menu lives on after the document, so its link back to the form must be cleared or it
    // would point to freed memory.
    EXPECT_EQ(menu.Form(), nullptr);
}

TEST_F(MdiMenuMergeTest, ANewFrameMenuTakesTheActiveDocumentsItems) {
    FillMenu(*frameMenu, {{"Файл", 0}});
    TForm& doc = Document("Документ", {{"Вид", 5}});
    auto* other = new TMainMenu(form.get());
    FillMenu(*other, {{"Проект", 0}});
    // The old menu is replaced, not freed: the form still owns it, which is why it can be asked
    // below whether it let go of the document's menu.
    form->SetMenu(other);
    EXPECT_EQ(Bar(), (Captions{"Проект", "Вид"}));
    EXPECT_EQ(other->MergedMenu(), doc.Menu());
    EXPECT_EQ(frameMenu->MergedMenu(), nullptr);
}

TEST_F(MdiMenuMergeTest, TwoMenusNeverShowEachOther) {
    TMainMenu a(nullptr), b(nullptr);
    FillMenu(a, {{"Первое", 0}});
    FillMenu(b, {{"Второе", 1}});
    a.Merge(&b);
    // Here a already shows b. If b took a in return, each bar would contain the other and a change
    // passed upwards would never end, so b must stay without a merged menu.
    b.Merge(&a);
    EXPECT_EQ(b.MergedMenu(), nullptr);
    // A change goes up to the bar showing it, and no further.
    b.Items()->Items(0)->SetCaption("Другое");
    std::vector<std::string> bar;
    for (TMenuItem* item : a.BarItems()) bar.push_back(item->Caption());
    EXPECT_EQ(bar, (Captions{"Первое", "Другое"}));
}

TEST_F(MdiMenuMergeTest, AMergingMenuStaysOffItsOwnFormsBar) {
    TForm plain(nullptr);
    plain.SetBounds(30, 30, 200, 150);
    TMainMenu menu(&plain);
    FillMenu(menu, {{"Файл", 0}});
    plain.SetMenu(&menu);
    plain.Show();
    Pump();
    EXPECT_EQ(platform::GetMenu(plain.Handle()), menu.Handle());
    EXPECT_EQ(menu.WindowHandle, plain.Handle());
    // The form is an ordinary window, not an MDI child, so the flag alone takes the menu off the
    // bar. The menu remains set on the form, and clearing the flag brings it back without another
    // SetMenu.
    menu.SetAutoMerge(true);
    EXPECT_EQ(platform::GetMenu(plain.Handle()), nullptr);
    EXPECT_EQ(menu.WindowHandle, nullptr);
    menu.SetAutoMerge(false);
    EXPECT_EQ(platform::GetMenu(plain.Handle()), menu.Handle());
    // The menu is declared after the form and so is destroyed first; the form lets go of it
    // beforehand.
    plain.SetMenu(nullptr);
}

}  // namespace
