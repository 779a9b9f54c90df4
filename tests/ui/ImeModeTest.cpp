// A control's input method mode goes to the platform as the control gets
// the focus and when set while it has it; the display follows whatever
// window has the focus.

#include "ControlFixture.h"

#include "ui/controls/ComboBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/core/TypeInfo.h"

#include "platform/window/InputMethod.h"

namespace {

using platform::InputMethodUse;

class ImeMode : public ControlFixture {
protected:
    static platform::InputMethodFocus Shown() { return platform::testing::DisplayedInputMethod(); }
};

// Each mode as the display takes it once the focus moves from an ordinary
// edit into the edit set to it, and back.
TEST_F(ImeMode, TheFocusMovingBetweenEditsTakesEachEditsModeToTheDisplay) {
    struct Row {
        TImeMode mode;
        InputMethodUse use;
    } rows[] = {{TImeMode::imDisable, InputMethodUse::Off}, {TImeMode::imClose, InputMethodUse::Off},
                {TImeMode::imOpen, InputMethodUse::On},     {TImeMode::imDontCare, InputMethodUse::Default},
                {TImeMode::imHira, InputMethodUse::On},     {TImeMode::imHanguel, InputMethodUse::On}};
    auto* ordinary = Add<TEdit>(10, 10, 120, 0);
    auto* chosen = Add<TEdit>(10, 50, 120, 0);
    ShowForm();
    for (const Row& row : rows) {
        chosen->SetImeMode(row.mode);
        Focus(ordinary);
        ASSERT_EQ(Shown().window, ordinary->Handle());
        EXPECT_TRUE(Shown().TakesComposedText());
        // As the user moves: Tab to the next control.
        Key(platform::VK_TAB);
        ASSERT_TRUE(chosen->Focused());
        EXPECT_EQ(Shown().window, chosen->Handle());
        EXPECT_EQ(Shown().use, row.use) << ImeModeInfo().ValueName(static_cast<std::int64_t>(row.mode));
        Key(platform::VK_TAB);
        ASSERT_TRUE(ordinary->Focused());
        EXPECT_TRUE(Shown().TakesComposedText()) << ImeModeInfo().ValueName(static_cast<std::int64_t>(row.mode));
    }
}

TEST_F(ImeMode, AModeSetWhileFocusedTakesHoldAtOnceAndOnlyThere) {
    auto* focused = Add<TEdit>(10, 10, 120, 0);
    auto* other = Add<TEdit>(10, 50, 120, 0);
    ShowForm();
    Focus(focused);
    other->SetImeMode(TImeMode::imDisable);
    EXPECT_TRUE(Shown().TakesComposedText()) << "an edit without the focus turned the input method off";
    focused->SetImeMode(TImeMode::imDisable);
    EXPECT_EQ(Shown().use, InputMethodUse::Off);
    focused->SetImeMode(TImeMode::imOpen);
    EXPECT_EQ(Shown().use, InputMethodUse::On);
}

// The focus of an editable combo box rests on its edit line, which types
// as the combo box's mode says, also when the mode changes meanwhile.
TEST_F(ImeMode, AComboBoxsEditLineTakesTheComboBoxsMode) {
    auto* ordinary = Add<TEdit>(10, 10, 120, 0);
    auto* combo = Add<TComboBox>(10, 50, 120, 0);
    combo->SetImeMode(TImeMode::imDisable);
    ShowForm();
    Focus(ordinary);
    Focus(combo);
    ASSERT_NE(combo->EditHandle(), nullptr);
    EXPECT_EQ(Shown().window, combo->EditHandle());
    EXPECT_EQ(Shown().use, InputMethodUse::Off);
    combo->SetImeMode(TImeMode::imKata);
    EXPECT_EQ(Shown().use, InputMethodUse::On);
    Focus(ordinary);
    EXPECT_EQ(Shown().use, InputMethodUse::Default);
}

}  // namespace
