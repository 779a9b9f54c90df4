// A popup menu given to a wrapped control after the skin loaded is drawn in
// the skin once the control asks for its context menu, whether the wrapper
// is a plain one (a button) or a scrolling one (a memo); and drawn plain
// again while the skin is off.

#include "FormSkinFixture.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/adapter/WrapperKinds.h"
#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/wrappers/BtnWnd.h"
#include "skin/forms/wrappers/EditWnd.h"

#include "ui/controls/Button.h"
#include "ui/controls/CustomEdit.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/MessageQueue.h"

namespace {

class WrapperContextMenu : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterMenuSkinning();
        RegisterWindowWrapperMakers();
        manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Button), "TButton");
        manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Edit), "TMemo");
        manager.Loaded();
        form = &NewForm(TFormBorderStyle::bsSizeable, 300, 200);
    }
    void TearDown() override {
        adapter.reset();
        FormSkinTest::TearDown();
    }
    // A popup with one item that the control does not show by itself.
    TPopupMenu* QuietPopup() {
        auto* menu = new TPopupMenu(form);
        menu->AutoPopup = false;
        auto* item = new TMenuItem(menu);
        item->SetCaption("Копировать");
        menu->Items()->Add(item);
        return menu;
    }
    static void AskContextMenu(TWinControl& control) {
        platform::SendMessage(control.Handle(), platform::WM_CONTEXTMENU,
                              reinterpret_cast<platform::WPARAM>(control.Handle()), -1);
    }

    TForm* form = nullptr;
    std::unique_ptr<TxCtrlAdapter> adapter;
};

TEST_F(WrapperContextMenu, APopupGivenAfterTheSkinLoadedIsSkinnedWhenTheWrappedControlAsksForIt) {
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(10, 10, 90, 25);
    auto* memo = new TMemo(form);
    memo->SetParent(form);
    memo->SetBounds(10, 50, 150, 80);
    form->Show();
    Settle();
    adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
    adapter->AddAllItems();
    ASSERT_NE(dynamic_cast<TxBtnWnd*>(GetWndWrapper(button->Handle())), nullptr);
    ASSERT_NE(dynamic_cast<TxEditWnd*>(GetWndWrapper(memo->Handle())), nullptr);

    for (TWinControl* control : std::initializer_list<TWinControl*>{button, memo}) {
        SCOPED_TRACE(control->ClassName());
        TPopupMenu* menu = QuietPopup();
        control->SetPopupMenu(menu);
        ASSERT_FALSE(menu->OwnerDraw());
        AskContextMenu(*control);
        EXPECT_TRUE(menu->OwnerDraw());
        EXPECT_TRUE(menu->Items()->Items(0)->OnAdvancedDrawItem) << "the item is drawn by the skinned painter";

        manager.SetActive(false);
        AskContextMenu(*control);
        EXPECT_FALSE(menu->OwnerDraw());
        manager.SetActive(true);
    }
}

}  // namespace
