#include "ControlFixture.h"

#include "ui/controls/CheckBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Panels.h"

#include "platform/window/MessageQueue.h"

namespace {

using FormFocus = ControlFixture;

TEST_F(FormFocus, AShownFormFocusesItsFirstTabStopUnlessAControlWasChosen) {
    struct Case {
        bool choose;     // ActiveControl set in OnShow
        bool disable;    // the first tab stop disabled
        int focused;     // 0 nested edit, 1 check box, 2 last edit
    } cases[] = {{false, false, 0}, {false, true, 1}, {true, false, 2}};
    for (const Case& c : cases) {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
        auto* panel = Add<TPanel>(10, 10, 200, 60);  // a container takes no focus itself
        auto* nested = new TEdit(form.get());
        nested->SetParent(panel);
        auto* box = Add<TCheckBox>(10, 80);
        auto* last = Add<TEdit>(10, 120, 100, 0);
        nested->SetEnabled(!c.disable);
        if (c.choose) form->OnShow = [&](TObject*) { form->SetActiveControl(last); };
        ShowForm();
        TWinControl* expected[] = {nested, box, last};
        EXPECT_TRUE(expected[c.focused]->Focused()) << c.focused;
        EXPECT_EQ(form->ActiveControl(), expected[c.focused]);
    }
}

TEST_F(FormFocus, FreeingAContainerOfTheFocusLeavesTheFormNoActiveControlOfIt) {
    // Its window going takes the focus on to the container's own window on the
    // way out: the form must not keep pointing at the container after it is freed.
    auto* panel = Add<TPanel>(10, 10, 200, 60);
    auto* nested = new TEdit(panel);  // the panel's to free
    nested->SetParent(panel);
    auto* other = Add<TEdit>(10, 120, 100, 0);
    ShowForm();
    nested->SetFocus();
    ASSERT_EQ(form->ActiveControl(), nested);
    const TWinControl* freed[] = {panel, nested};
    delete panel;
    for (const TWinControl* gone : freed) EXPECT_NE(form->ActiveControl(), gone);
    other->SetFocus();
    EXPECT_EQ(form->ActiveControl(), other);
}

TEST_F(FormFocus, NextDialogControlMovesTheFocusToAGivenControlOrAlongTheTabOrder) {
    auto* first = Add<TEdit>(10, 10, 100, 0);
    auto* box = Add<TCheckBox>(10, 50);
    auto* last = Add<TEdit>(10, 90, 100, 0);
    auto* disabled = Add<TEdit>(10, 130, 100, 0);
    disabled->SetEnabled(false);
    ShowForm();
    ASSERT_TRUE(first->Focused());
    struct Case {
        platform::WPARAM wParam;
        platform::LPARAM lParam;
        TWinControl* focused;
    } cases[] = {
        {0, 0, box},                                                       // next
        {0, 0, last},                                                      // next again
        {1, 0, box},                                                       // previous
        {reinterpret_cast<platform::WPARAM>(last->Handle()), 1, last},     // that control
        {reinterpret_cast<platform::WPARAM>(disabled->Handle()), 1, last}, // it cannot take the focus
        {0, 0, first},                                                     // round past the disabled one
    };
    for (const Case& c : cases) {
        platform::SendMessage(form->Handle(), platform::WM_NEXTDLGCTL, c.wParam, c.lParam);
        Pump();
        EXPECT_TRUE(c.focused->Focused()) << c.focused->Top();
        EXPECT_EQ(form->ActiveControl(), c.focused);
    }
}

TEST_F(FormFocus, ArrowKeysStepOnlyAmongTabStops) {
    auto* first = Add<TCheckBox>(10, 10);
    auto* untabbed = Add<TEdit>(10, 40, 100, 0);  // in the tab order's place, but no tab stop
    untabbed->SetTabStop(false);
    Add<TPanel>(10, 70, 100, 30);  // a container: never a tab stop
    auto* last = Add<TCheckBox>(10, 110);
    ShowForm();
    ASSERT_TRUE(first->Focused());
    struct Case {
        platform::UINT key;
        TWinControl* focused;
    } cases[] = {
        {platform::VK_DOWN, last}, {platform::VK_DOWN, first}, {platform::VK_RIGHT, last},
        {platform::VK_LEFT, first}, {platform::VK_UP, last},   {platform::VK_TAB, first},
    };
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_TRUE(c.focused->Focused()) << "key " << c.key << ", wanted the box at " << c.focused->Top();
        EXPECT_FALSE(untabbed->Focused()) << "key " << c.key;
    }
}

}  // namespace
