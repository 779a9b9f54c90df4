/*
 * Puts real controls on a form, lists their class names by kind with the skin manager, and checks
 * which wrapper each window gets from a TxCtrlAdapter. The order is the same in each test: set the
 * lists, call Loaded, place the controls, show the form, make the adapter and call AddAllItems.
 * Wrappers are then looked up by window handle with GetWndWrapper. The later tests check what a
 * wrapper changes in its control (opacity, tab stop, colours, popup menu) and what the control
 * gets back when the wrapper goes.
 */
#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/adapter/WrapperKinds.h"
#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/wrappers/BtnWnd.h"
#include "skin/forms/wrappers/EditWnd.h"
#include "skin/forms/wrappers/CheckBoxWnd.h"
#include "skin/forms/wrappers/GridWnd.h"
#include "skin/forms/wrappers/GroupBoxWnd.h"
#include "skin/forms/wrappers/ListViewWnd.h"
#include "skin/forms/wrappers/PanelWnd.h"
#include "skin/forms/wrappers/StatusBarWnd.h"
#include "skin/forms/wrappers/TabWnd.h"
#include "skin/forms/wrappers/TreeWnd.h"
#include "skin/forms/scrollbars/SBWnd.h"
#include "skin/forms/scrollbars/ScrollBoxWnd.h"

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Grids.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ListView.h"
#include "ui/controls/Panels.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/ScrollBox.h"
#include "ui/controls/StatusBar.h"
#include "ui/controls/TabControls.h"
#include "ui/controls/TreeView.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/MessageQueue.h"

#include <functional>

namespace {

class AdapterWrapperKinds : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        // Registered before any test makes an adapter, because wrappers for the listed kinds come
        // from these makers.
        RegisterWindowWrapperMakers();
        form = &NewForm(TFormBorderStyle::bsSizeable, 400, 420);
    }
    void TearDown() override {
        // The adapter goes first, while the base fixture is still whole. Left to the member's
        // destructor, it would outlive the base tear-down.
        adapter.reset();
        FormSkinTest::TearDown();
    }

    // Points at the form NewForm returned; the tests use it but never delete it.
    TForm* form = nullptr;
    std::unique_ptr<TxCtrlAdapter> adapter;
};

TEST_F(AdapterWrapperKinds, ListedCheckBoxesGroupBoxesAndPanelsGetTheirWrappers) {
    // A list holds class names separated by line breaks, so one kind can serve several classes,
    // here check boxes and radio buttons.
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::CheckBox), "TCheckBox\nTRadioButton");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::GroupBox), "TGroupBox");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Panel), "TPanel");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::StatusBar), "TStatusBar");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::ListView), "TListView");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::TabControl), "TTabControl");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::PageControl), "TPageControl");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Grid), "TStringGrid");
    manager.Loaded();
    // Every control is 30 high and the tops are 40 apart, so none covers another and all fit on
    // the form.
    auto add = [&](TWinControl* c, int top) {
        c->SetParent(form);
        c->SetBounds(10, top, 120, 30);
        return c;
    };
    TWinControl* check = add(new TCheckBox(form), 10);
    TWinControl* radio = add(new TRadioButton(form), 50);
    TWinControl* group = add(new TGroupBox(form), 90);
    TWinControl* panel = add(new TPanel(form), 130);
    TWinControl* status = add(new TStatusBar(form), 170);
    auto* list = new TListView(form);
    // Report style with one column gives the list a header, whose window the last check compares.
    list->SetViewStyle(TViewStyle::vsReport);
    list->Columns().Add()->SetCaption("Имя");
    add(list, 210);
    TWinControl* tabs = add(new TTabControl(form), 250);
    TWinControl* pages = add(new TPageControl(form), 290);
    TWinControl* grid = add(new TStringGrid(form), 330);
    form->Show();
    Settle();
    // Made after the form is shown and settled, so that the controls have windows to wrap.
    adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
    adapter->AddAllItems();
    Settle();
    struct Case {
        const char* what;
        TWinControl* control;
        // A function for each row, because dynamic_cast needs its type at compile time and cannot
        // take it from the table.
        std::function<bool(TxMainWnd*)> isKind;
        const char* section;
    } cases[] = {
        {"check box", check, [](TxMainWnd* w) { return dynamic_cast<TxCheckBoxWnd*>(w) != nullptr; }, "CHECKBOX"},
        {"radio button", radio, [](TxMainWnd* w) { return dynamic_cast<TxCheckBoxWnd*>(w) != nullptr; }, "CHECKBOX"},
        {"group box", group, [](TxMainWnd* w) { return dynamic_cast<TxGroupBoxWnd*>(w) != nullptr; }, "GROUPBOX"},
        {"panel", panel, [](TxMainWnd* w) { return dynamic_cast<TxPanelWnd*>(w) != nullptr; }, "PANEL"},
        {"status bar", status, [](TxMainWnd* w) { return dynamic_cast<TxStatusBarWnd*>(w) != nullptr; }, "STATUSBAR"},
        {"list view", list, [](TxMainWnd* w) { return dynamic_cast<TxListViewWnd*>(w) != nullptr; }, "EDIT"},
        {"tab control", tabs,
         [](TxMainWnd* w) { return dynamic_cast<TxTabControlWnd*>(w) && !dynamic_cast<TxPageControlWnd*>(w); },
         "PAGECONTROL"},
        {"page control", pages, [](TxMainWnd* w) { return dynamic_cast<TxPageControlWnd*>(w) != nullptr; },
         "PAGECONTROL"},
        {"grid", grid, [](TxMainWnd* w) { return dynamic_cast<TxGridWnd*>(w) != nullptr; }, "EDIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TxMainWnd* wrapper = GetWndWrapper(c.control->Handle());
        // Stops the test on a missing wrapper, since the next lines read through the pointer.
        ASSERT_NE(wrapper, nullptr);
        EXPECT_TRUE(c.isKind(wrapper));
        EXPECT_EQ(wrapper->SkinData->SkinSection(), c.section);
    }
    // The header is a window of its own inside the list view, so the wrapper has to have found its
    // handle.
    EXPECT_EQ(dynamic_cast<TxListViewWnd*>(GetWndWrapper(list->Handle()))->HeaderWnd(),
              static_cast<TListView*>(list)->HeaderHandle())
        << "the list view's header is taken over";
}

// The edit wrapper makes the controls it wraps opaque, all but list views;
// letting go gives each its own style back.
TEST_F(AdapterWrapperKinds, EditWrappersMakeTheirControlsOpaqueAllButListViews) {
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Edit), "TMemo\nTListBox");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::ListView), "TListView");
    manager.Loaded();
    auto* memo = PlaceControl<TMemo>(form, "Memo", 10, 10, 150, 60);
    auto* box = PlaceControl<TListBox>(form, "Box", 10, 80, 150, 60);
    auto* list = PlaceControl<TListView>(form, "List", 10, 150, 150, 80);
    // Cleared beforehand, so that csOpaque seen later can only have come from a wrapper, and its
    // absence at the end means that the old style is back.
    for (TWinControl* c : std::initializer_list<TWinControl*>{memo, box, list})
        c->ControlStyle.Exclude(TControlStyleItem::csOpaque);
    form->Show();
    Settle();
    adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
    adapter->AddAllItems();
    Settle();
    const struct {
        const char* what;
        TWinControl* control;
        bool opaque;
    } cases[] = {{"memo", memo, true}, {"list box", box, true}, {"list view", list, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list view passes this cast too: its wrapper is also an edit wrapper, yet it leaves
        // the style alone.
        ASSERT_NE(dynamic_cast<TxEditWnd*>(GetWndWrapper(c.control->Handle())), nullptr);
        EXPECT_EQ(c.control->ControlStyle.Contains(TControlStyleItem::csOpaque), c.opaque);
    }
    // Frees the wrappers while the controls live on, so the same table can be checked again.
    adapter.reset();
    for (const auto& c : cases)
        EXPECT_FALSE(c.control->ControlStyle.Contains(TControlStyleItem::csOpaque)) << c.what << " after letting go";
}

// The scroll bar, scroll box and tree view kinds through the makers the
// program registers: each listed control gets its own wrapper, the scroll
// bar taken out of the tab order with the wrapper holding its values.
TEST_F(AdapterWrapperKinds, ListedScrollBarsScrollBoxesAndTreesGetTheirWrappers) {
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::ScrollBar), "TScrollBar");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::ScrollControl), "TScrollBox");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::TreeView), "TTreeView");
    manager.Loaded();
    auto* bar = PlaceControl<TScrollBar>(form, "Bar", 10, 10, 160, 17);
    // Position, minimum and maximum all differ, and so does the page size below, so a value copied
    // into the wrong field of the mirror would show.
    bar->SetParams(30, 5, 250);
    bar->SetPageSize(20);
    // Without this the check for a cleared tab stop below would prove nothing.
    ASSERT_TRUE(bar->TabStop());
    auto* box = PlaceControl<TScrollBox>(form, "Box", 10, 40, 150, 100);
    // The panel is 300 high in a box of 100, so the box needs a vertical bar for the wrapper to
    // take over.
    PlaceControl<TPanel>(box, form, "Inner", 0, 0, 120, 300);
    auto* tree = PlaceControl<TTreeView>(form, "Tree", 10, 150, 150, 100);
    form->Show();
    Settle();
    adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
    adapter->AddAllItems();
    Settle();

    auto* barWrapper = dynamic_cast<TxSBWnd*>(GetWndWrapper(bar->Handle()));
    ASSERT_NE(barWrapper, nullptr);
    EXPECT_EQ(barWrapper->SkinData->SkinSection(), "CHECKBOX");
    EXPECT_EQ(barWrapper->ScrollBarControl, bar);
    // The wrapper takes the bar out of the tab order as a side effect of wrapping it.
    EXPECT_FALSE(bar->TabStop());
    EXPECT_EQ(barWrapper->ScrollMirror.nMin, 5);
    EXPECT_EQ(barWrapper->ScrollMirror.nMax, 250);
    EXPECT_EQ(barWrapper->ScrollMirror.nPos, 30);
    // The position used for drawing starts out equal to the mirrored one.
    EXPECT_EQ(barWrapper->DrawPos, 30);
    EXPECT_EQ(barWrapper->ScrollMirror.nPage, 20u);

    auto* boxWrapper = dynamic_cast<TxScrollBoxWnd*>(GetWndWrapper(box->Handle()));
    ASSERT_NE(boxWrapper, nullptr);
    EXPECT_EQ(boxWrapper->SkinData->SkinSection(), "PANEL_LOW");
    EXPECT_NE(boxWrapper->VertBar, nullptr) << "the box's own bars are the skin's";

    auto* treeWrapper = dynamic_cast<TxTreeViewWnd*>(GetWndWrapper(tree->Handle()));
    ASSERT_NE(treeWrapper, nullptr);
    EXPECT_EQ(treeWrapper->SkinData->SkinSection(), "EDIT");
}

// A wrapper freed while still attached (the adapter letting go of one item)
// gives its control back the colours the skin took, whichever kind of
// wrapper restores them; one freed while the adapter clears them all leaves
// them to the going form.
TEST_F(AdapterWrapperKinds, AWrapperFreedWhileAttachedGivesItsControlItsColoursBack) {
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Edit), "TEdit");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Grid), "TStringGrid");
    manager.Loaded();
    auto* edit = PlaceControl<TEdit>(form, "Edit", 10, 10, 120, 22);
    // Yellow here and lime below are the controls' own colours; the checks after wrapping make
    // sure that the skin really replaced them.
    edit->SetColor(clYellow);
    auto* grid = PlaceControl<TStringGrid>(form, "Grid", 10, 50, 200, 120);
    grid->SetFixedColor(clLime);
    form->Show();
    Settle();
    adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
    adapter->AddAllItems();
    // Both controls are repainted before the colours are read, so the comparison is made on
    // settled, skinned controls.
    edit->Invalidate();
    grid->Invalidate();
    Settle();
    ASSERT_NE(edit->Color(), clYellow) << "the skin's colour while wrapped";
    ASSERT_NE(grid->FixedColor(), clLime);

    while (adapter->Count() > 0) adapter->RemoveItem(adapter->Count() - 1);
    // The items went one by one from the end, so the index stayed valid as the list shrank. The
    // edit gets its Color back and the grid its FixedColor, which shows that both kinds of wrapper
    // restore.
    EXPECT_EQ(edit->Color(), clYellow);
    EXPECT_EQ(grid->FixedColor(), clLime);
    EXPECT_EQ(GetWndWrapper(edit->Handle()), nullptr);
    EXPECT_EQ(GetWndWrapper(grid->Handle()), nullptr);

    // All cleared at once, the controls keep what the skin gave them.
    adapter->AddAllItems();
    edit->Invalidate();
    Settle();
    // Remembers the colour from this second wrapping; it has to differ from yellow, or the next
    // comparison could not tell keeping from restoring.
    const TColor skinned = edit->Color();
    ASSERT_NE(skinned, clYellow);
    // Unlike RemoveItem, this does not restore the colour, but the window still loses its wrapper.
    adapter->RemoveAllItems();
    EXPECT_EQ(edit->Color(), skinned);
    EXPECT_EQ(GetWndWrapper(edit->Handle()), nullptr) << "the window's procedure goes back all the same";
}

// A popup menu given to a wrapped control after the skin loaded is drawn in
// the skin once the control asks for its context menu, whether its wrapper
// is a plain one (a button) or a scrolling one (a memo); and plain while
// the skin is off.
TEST_F(AdapterWrapperKinds, APopupGivenAfterTheSkinLoadedIsSkinnedWhenTheWrappedControlAsksForIt) {
    RegisterMenuSkinning();
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Button), "TButton");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Edit), "TMemo");
    manager.Loaded();
    auto* button = PlaceControl<TButton>(form, "Button", 10, 10, 90, 25);
    auto* memo = PlaceControl<TMemo>(form, "Memo", 10, 50, 150, 80);
    form->Show();
    Settle();
    adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
    adapter->AddAllItems();
    // Confirms that both wrapper types are in place, so the loop below really covers the two
    // message paths.
    ASSERT_NE(dynamic_cast<TxBtnWnd*>(GetWndWrapper(button->Handle())), nullptr);
    ASSERT_NE(dynamic_cast<TxEditWnd*>(GetWndWrapper(memo->Handle())), nullptr);

    for (TWinControl* control : std::initializer_list<TWinControl*>{button, memo}) {
        SCOPED_TRACE(control->ClassName());
        // One item the control does not show by itself.
        auto* menu = new TPopupMenu(form);
        // With AutoPopup on, the request below would open the menu and wait for a choice.
        menu->AutoPopup = false;
        auto* item = new TMenuItem(menu);
        item->SetCaption("Копировать");
        menu->Items()->Add(item);
        control->SetPopupMenu(menu);
        // Giving the menu to the control does not skin it yet; that happens on the first request.
        ASSERT_FALSE(menu->OwnerDraw());
        auto askContextMenu = [control] {
            // SendMessage returns only after the control has handled the message, so the menu can
            // be checked at once. A position of -1 is what Windows sends when the menu is asked
            // for from the keyboard.
            platform::SendMessage(control->Handle(), platform::WM_CONTEXTMENU,
                                  reinterpret_cast<platform::WPARAM>(control->Handle()), -1);
        };
        askContextMenu();
        EXPECT_TRUE(menu->OwnerDraw());
        EXPECT_TRUE(item->OnAdvancedDrawItem) << "the item is drawn by the skinned painter";

        manager.SetActive(false);
        // The same request with the skin off turns owner drawing off again, so a menu skinned
        // earlier does not stay that way.
        askContextMenu();
        EXPECT_FALSE(menu->OwnerDraw());
        // Switched on again so that the next control in the loop starts with an active skin.
        manager.SetActive(true);
    }
}

}  // namespace
