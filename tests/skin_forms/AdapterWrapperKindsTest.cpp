#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/adapter/WrapperKinds.h"
#include "skin/forms/wrappers/CheckBoxWnd.h"
#include "skin/forms/wrappers/GridWnd.h"
#include "skin/forms/wrappers/GroupBoxWnd.h"
#include "skin/forms/wrappers/ListViewWnd.h"
#include "skin/forms/wrappers/PanelWnd.h"
#include "skin/forms/wrappers/StatusBarWnd.h"
#include "skin/forms/wrappers/TabWnd.h"

#include "ui/controls/CheckBox.h"
#include "ui/controls/Grids.h"
#include "ui/controls/ListView.h"
#include "ui/controls/Panels.h"
#include "ui/controls/StatusBar.h"
#include "ui/controls/TabControls.h"

#include <functional>

namespace {

class AdapterWrapperKinds : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterWindowWrapperMakers();
        form = &NewForm(TFormBorderStyle::bsSizeable, 400, 420);
    }
    void TearDown() override {
        adapter.reset();
        FormSkinTest::TearDown();
    }

    TForm* form = nullptr;
    std::unique_ptr<TxCtrlAdapter> adapter;
};

TEST_F(AdapterWrapperKinds, ListedCheckBoxesGroupBoxesAndPanelsGetTheirWrappers) {
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::CheckBox), "TCheckBox\nTRadioButton");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::GroupBox), "TGroupBox");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Panel), "TPanel");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::StatusBar), "TStatusBar");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::ListView), "TListView");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::TabControl), "TTabControl");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::PageControl), "TPageControl");
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Grid), "TStringGrid");
    manager.Loaded();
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
    list->SetViewStyle(TViewStyle::vsReport);
    list->Columns().Add()->SetCaption("Имя");
    add(list, 210);
    TWinControl* tabs = add(new TTabControl(form), 250);
    TWinControl* pages = add(new TPageControl(form), 290);
    TWinControl* grid = add(new TStringGrid(form), 330);
    form->Show();
    Settle();
    adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
    adapter->AddAllItems();
    Settle();
    struct Case {
        const char* what;
        TWinControl* control;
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
        ASSERT_NE(wrapper, nullptr);
        EXPECT_TRUE(c.isKind(wrapper));
        EXPECT_EQ(wrapper->SkinData->SkinSection(), c.section);
    }
    EXPECT_EQ(dynamic_cast<TxListViewWnd*>(GetWndWrapper(list->Handle()))->HeaderWnd(),
              static_cast<TListView*>(list)->HeaderHandle())
        << "the list view's header is taken over";
}

}  // namespace
