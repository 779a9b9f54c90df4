// Which system dialogs the window-creation hook skins: the skin manager's
// OnSysDlgInit may keep one plain, and with two skinned dialogs up a third
// is skinned only when it holds a tool bar.

#include "FormSkinFixture.h"

#include "skin/forms/dialogs/DialogHook.h"
#include "skin/forms/dialogs/DialogWnd.h"
#include "skin/forms/hook/FormHook.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/controls/ToolBar.h"
#include "ui/dialogs/PlaceControl.h"

#include "platform/window/Focus.h"

#include <vector>

namespace {

class DialogHookRules : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        saved = SkinDialogHook();
        TSkDialogHook hook = saved;
        hook.TryHookWindow = &TryHookWindow;
        SetSkinDialogHook(hook);
        RegisterDialogSkinning();
    }
    void TearDown() override {
        manager.OnSysDlgInit = nullptr;
        dialogs.clear();
        Settle();
        SkinDialogHook().FreeClosedDialogs();
        FormSkinTest::TearDown();
        SetSkinDialogHook(saved);
    }
    // A standard dialog made and shown as the program's dialogs are.
    TForm& ShowDialog(const std::string& caption, bool withToolBar = false) {
        dialogs.push_back(MakeDialogForm(caption, 240, 120));
        TForm& form = *dialogs.back();
        if (withToolBar) PlaceControl<TToolBar>(&form, "Tools", 10, 10, 150, 26);
        form.Show();
        Settle();
        return form;
    }
    static bool Skinned(TForm& form) {
        return DialogWrapperOf(form.Handle()) != nullptr && SkinCommandAnswered(form.Handle(), ScIsSkinned);
    }

    TSkDialogHook saved;
    std::vector<std::unique_ptr<TForm>> dialogs;
};

TEST_F(DialogHookRules, ADialogTheInitHandlerRefusesStaysPlainAndIsOfferedAgainAtActivation) {
    std::vector<platform::HWND> offered;
    bool allow = false;
    manager.OnSysDlgInit = [&](platform::HWND handle, bool& allowed) {
        offered.push_back(handle);
        allowed = allow;
    };
    TForm& refused = ShowDialog("Отказ");
    EXPECT_FALSE(Skinned(refused));
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.back(), refused.Handle());

    // Activated again, it is asked again; let through now, it takes the skin.
    const std::size_t before = offered.size();
    allow = true;
    TForm& other = ShowDialog("Другой");
    EXPECT_TRUE(Skinned(other));
    offered.clear();
    platform::SetActiveWindow(refused.Handle());
    Settle();
    ASSERT_FALSE(offered.empty()) << "a refused dialog is offered at every activation (" << before << " before)";
    EXPECT_EQ(offered.back(), refused.Handle());
    EXPECT_TRUE(Skinned(refused));

    // A skinned dialog is not offered again.
    offered.clear();
    platform::SetActiveWindow(other.Handle());
    Settle();
    EXPECT_TRUE(offered.empty());
}

TEST_F(DialogHookRules, WithTwoSkinnedDialogsUpAThirdIsSkinnedOnlyWithAToolBar) {
    TForm& first = ShowDialog("Первый");
    TForm& second = ShowDialog("Второй");
    ASSERT_TRUE(Skinned(first));
    ASSERT_TRUE(Skinned(second));
    TForm& third = ShowDialog("Третий");
    EXPECT_FALSE(Skinned(third));
    // The tool bar is seen once the dialog has its children: at activation.
    TForm& withTools = ShowDialog("С панелью", true);
    EXPECT_TRUE(Skinned(withTools));

    // With one of the two hidden, a plain dialog is skinned again.
    second.Hide();
    Settle();
    TForm& fourth = ShowDialog("Четвёртый");
    EXPECT_FALSE(Skinned(fourth)) << "the dialog with the tool bar counts as the second shown";
    withTools.Hide();
    Settle();
    TForm& fifth = ShowDialog("Пятый");
    EXPECT_TRUE(Skinned(fifth));
}

}  // namespace
