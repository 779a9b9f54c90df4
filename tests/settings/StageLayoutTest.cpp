// The first- and second-stage windows as the program builds them: inside
// each parameter group no control covers another, so a long caption never
// runs under its spin edit and a wrapped one never into the next row; and
// every edit starts inside the range its hint gives, so a new file holds
// nothing its own window refuses; each carries its status bar and colour
// dialog, and the USB group of these and the single-stage window has a bold
// grey caption. The log of the stage and DIP windows, filled past its
// bottom, keeps a vertical bar and scrolls by it.

#include "device/forms/LogMemoLine.h"
#include "device/link/DeviceAnnouncements.h"
#include "settings/dip/DipSettingsForm.h"
#include "settings/files/FirstStageSettingsFile.h"
#include "settings/files/SecondStageSettingsFile.h"
#include "settings/firststage/FirstStageSettingsForm.h"
#include "settings/ranges/MinMaxHint.h"
#include "settings/secondstage/SecondStageSettingsForm.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "tests/device/MessagePump.h"
#include "ui/controls/Label.h"
#include "ui/controls/StatusBar.h"
#include "ui/dialogs/ColorDialog.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/graphics/MeasureCanvas.h"

#include "platform/display/Display.h"
#include "platform/text/DrawText.h"

#include "platform/display/DisplayTesting.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

class StageLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
};

// What a control covers: a label its text, which may run past its bounds.
TRect Covered(const TControl& control) {
    const auto* label = dynamic_cast<const TLabel*>(&control);
    if (!label) return control.BoundsRect();
    TMeasureCanvas measure;
    measure.SetFont(const_cast<TLabel*>(label)->Font());
    measure.TextExtent("");
    const std::string text = label->Caption();
    platform::RECT r{0, 0, label->WordWrap() ? label->Width() : 0, 0};
    const unsigned flags = platform::DT_CALCRECT | platform::DT_EXPANDTABS | (label->WordWrap() ? platform::DT_WORDBREAK : 0);
    platform::DrawTextA(measure.Handle(), text.c_str(), static_cast<int>(text.size()), &r, flags);
    return Bounds(label->Left(), label->Top(), r.right - r.left, r.bottom - r.top);
}

std::string Describe(const TControl& control) {
    const TRect r = Covered(control);
    return "'" + control.Caption() + control.Name() + "' (" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" +
           std::to_string(r.Right) + "," + std::to_string(r.Bottom) + ")";
}

bool RectsOverlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Every pair of shown controls in a group box that covers each other.
std::vector<std::string> Overlaps(const TComponent& form) {
    std::vector<std::string> found;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* box = dynamic_cast<const TSkGroupBox*>(form.Components(i));
        if (!box) continue;
        for (int a = 0; a < box->ControlCount(); ++a)
            for (int b = a + 1; b < box->ControlCount(); ++b) {
                const TControl* first = box->Controls(a);
                const TControl* second = box->Controls(b);
                if (!first->Visible() || !second->Visible()) continue;
                if (RectsOverlap(Covered(*first), Covered(*second)))
                    found.push_back(box->Caption() + ": " + Describe(*first) + " covers " + Describe(*second));
            }
    }
    return found;
}

TEST_F(StageLayoutTest, NoControlOfTheFirstStageWindowCoversAnother) {
    const auto form = std::make_unique<TForm18>(nullptr);
    EXPECT_EQ(Overlaps(*form), std::vector<std::string>{});
}

TEST_F(StageLayoutTest, NoControlOfTheSecondStageWindowCoversAnother) {
    const auto form = std::make_unique<TForm6>(nullptr);
    EXPECT_EQ(Overlaps(*form), std::vector<std::string>{});
}

// The caption of the group box around the group of the edit, or "" when the
// group stands alone in its panel; the group must lie wholly inside it.
std::string OuterGroupOf(const TComponent& form, const char* edit) {
    const auto* control = dynamic_cast<const TControl*>(form.FindComponent(edit));
    if (!control) return "no " + std::string(edit);
    const TWinControl* group = control->Parent();
    const auto* outer = dynamic_cast<const TSkGroupBox*>(group->Parent());
    if (!outer) return "";
    const TRect inner = group->BoundsRect();
    if (inner.Left < 0 || inner.Top < 0 || inner.Right > outer->Width() || inner.Bottom > outer->Height())
        return outer->Caption() + " (the group sticks out of it)";
    return outer->Caption();
}

TEST_F(StageLayoutTest, TheOuterGroupsStandAroundTheirGroups) {
    const auto first = std::make_unique<TForm18>(nullptr);
    const auto second = std::make_unique<TForm6>(nullptr);
    const struct {
        const TComponent& form;
        const char* edit;
        const char* outer;
    } cases[] = {
        {*first, "skDecimalSpinEdit13", " Определение старта ракеты "},   // by acceleration
        {*first, "skDecimalSpinEdit9", " Определение старта ракеты "},    // by barometer
        {*first, "skDecimalSpinEdit5", ""},                               // the abnormal start
        {*first, "skDecimalSpinEdit24", ""},
        {*second, "skDecimalSpinEdit13", " Определение старта ракеты "},
        {*second, "skDecimalSpinEdit9", " Определение старта ракеты "},
        {*second, "skDecimalSpinEdit8", " Определение апогея "},          // by barometer
        {*second, "skDecimalSpinEdit5", " Определение апогея "},          // by tilt
        {*second, "skDecimalSpinEdit24", ""},
        {*second, "skDecimalSpinEdit20", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(OuterGroupOf(c.form, c.edit), c.outer) << c.form.Name() << " " << c.edit;
}

// The timer edits that stand on their switch's row: no caption of their own
// before them, the switch ending before the edit, and messages naming them
// by the switch.
TEST_F(StageLayoutTest, ATimerEditStandsBesideItsSwitchWithoutACaptionOfItsOwn) {
    const auto first = std::make_unique<TForm18>(nullptr);
    const auto second = std::make_unique<TForm6>(nullptr);
    const struct {
        const TComponent& form;
        const char* option;
        const char* edit;
        const TSettingsFileFormat& format;
        const char* named;
    } cases[] = {
        {*first, "skCheckBox4", "skDecimalSpinEdit11", FirstStageFileFormat(),
         "Определение старт по барометру: Имитация окончания работы двигателя"},
        {*second, "skCheckBox6", "skDecimalSpinEdit18", SecondStageFileFormat(),
         "Определение старта по ускорению: Включить таймер имитации апогея"},
        {*second, "skCheckBox7", "skDecimalSpinEdit19", SecondStageFileFormat(),
         "Определение старта по ускорению: Таймер имитации оконч. работы двигателя"},
        {*second, "skCheckBox4", "skDecimalSpinEdit11", SecondStageFileFormat(),
         "Определение старт по барометру: Имитация окончания работы двигателя"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.Name() + " " + c.edit);
        const auto* option = dynamic_cast<const TControl*>(c.form.FindComponent(c.option));
        const auto* edit = dynamic_cast<const TControl*>(c.form.FindComponent(c.edit));
        ASSERT_TRUE(option && edit);
        ASSERT_EQ(option->Parent(), edit->Parent());
        EXPECT_LE(std::abs(option->Top() - edit->Top()), 2);
        EXPECT_LT(option->Left() + option->Width(), edit->Left());
        const TWinControl& group = *edit->Parent();
        for (int i = 0; i < group.ControlCount(); ++i) {
            const auto* label = dynamic_cast<const TLabel*>(group.Controls(i));
            if (!label || label->Left() > edit->Left()) continue;  // the unit after it
            const TRect r = Covered(*label);
            EXPECT_FALSE(r.Bottom > edit->Top() && r.Top < edit->Top() + edit->Height()) << Describe(*label);
        }
        EXPECT_EQ(c.format.CaptionOf(c.edit), c.named);
    }
}

// The edits whose start value lies outside their hint's range.
std::vector<std::string> StartsOutOfRange(const TComponent& form) {
    std::vector<std::string> found;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const auto* edit = dynamic_cast<const TSkDecimalSpinEdit*>(form.Components(i));
        if (!edit || !ParseMinMaxHint(edit->Hint()).Ok) continue;
        if (!IsInHintRange(*edit)) found.push_back(edit->Name() + " " + std::to_string(edit->Value()) + " outside " + edit->Hint());
    }
    return found;
}

TEST_F(StageLayoutTest, EveryEditStartsInsideItsRange) {
    const auto first = std::make_unique<TForm18>(nullptr);
    EXPECT_EQ(StartsOutOfRange(*first), std::vector<std::string>{});
    const auto second = std::make_unique<TForm6>(nullptr);
    EXPECT_EQ(StartsOutOfRange(*second), std::vector<std::string>{});
}

// The group " Подключение по USB " of a window.
const TSkGroupBox* UsbGroup(const TComponent& form) {
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (const auto* box = dynamic_cast<const TSkGroupBox*>(form.Components(i)); box && box->Caption() == " Подключение по USB ")
            return box;
    return nullptr;
}

// Each settings window with a USB group, made as the main window's menu
// makes it on its first use: the group's caption is bold and grey, its
// buttons are not.
TEST_F(StageLayoutTest, TheUsbGroupCaptionIsBoldAndGrey) {
    Form14 = &Application->FormOnFirstUse(Form14);
    Form18 = &Application->FormOnFirstUse(Form18);
    Form6 = &Application->FormOnFirstUse(Form6);
    const ScopeExit freed([] {
        delete Form14, delete Form18, delete Form6;
        Form14 = nullptr, Form18 = nullptr, Form6 = nullptr;
        RunMessages();
    });
    for (const TForm* form : std::vector<const TForm*>{Form14, Form18, Form6}) {
        SCOPED_TRACE(form->Name());
        const TSkGroupBox* usb = UsbGroup(*form);
        ASSERT_NE(usb, nullptr);
        EXPECT_TRUE(usb->Font()->Style().Contains(TFontStyle::fsBold));
        EXPECT_EQ(usb->Font()->Color(), 0x808080);
        // Its buttons keep the window's regular font.
        ASSERT_EQ(usb->ControlCount(), 2);
        for (int i = 0; i < usb->ControlCount(); ++i)
            EXPECT_FALSE(usb->Controls(i)->Font()->Style().Contains(TFontStyle::fsBold)) << usb->Controls(i)->Caption();
    }
}

// Both stage windows carry a status bar without panels along their bottom
// edge, shown, and a colour dialog that nothing opens.
TEST_F(StageLayoutTest, TheStageWindowsHaveAStatusBarAndAColourDialog) {
    const auto first = std::make_unique<TForm18>(nullptr);
    const auto second = std::make_unique<TForm6>(nullptr);
    for (TForm* form : std::vector<TForm*>{first.get(), second.get()}) {
        SCOPED_TRACE(form->Name());
        form->Show();
        RunMessages();
        auto* bar = dynamic_cast<TStatusBar*>(form->FindComponent("StatusBar1"));
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->Visible());
        EXPECT_EQ(bar->Panels()->Count(), 0);
        EXPECT_EQ(bar->Top() + bar->Height(), form->ClientHeight());
        EXPECT_EQ(bar->Width(), form->ClientWidth());
        EXPECT_NE(dynamic_cast<TColorDialog*>(form->FindComponent("ColorDialog1")), nullptr);
        form->Hide();
    }
}

struct LogWindow {
    const char* name;
    std::function<std::unique_ptr<TForm>()> make;
    std::function<TSkMemo*(TForm&)> memo;
};

void PrintTo(const LogWindow& window, std::ostream* out) { *out << window.name; }

template <class Window>
LogWindow Of(const char* name) {
    return {name, [] { return std::make_unique<Window>(nullptr); },
            [](TForm& form) { return static_cast<Window&>(form).Memo1; }};
}

class SettingsLogTest : public ::testing::TestWithParam<LogWindow> {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
};

constexpr int kLogLines = 80;

// These windows give every wheel notch to their settings, whatever lies under
// the cursor: the log scrolls by its bar.
TEST_P(SettingsLogTest, AFullLogHasItsBarAndScrollsByIt) {
    DeviceAnnouncements().LastPanelStatus.reset();
    std::unique_ptr<TForm> form = GetParam().make();
    form->Show();
    RunMessages();
    TSkMemo& memo = *GetParam().memo(*form);
    for (int line = 0; line < kLogLines; ++line) AddLogLine(memo, "Значение вне диапазона " + std::to_string(line));
    RunMessages();
    ASSERT_NE(platform::GetWindowLongPtr(memo.Handle(), platform::GWL_STYLE) & platform::WS_VSCROLL, 0);
    const auto scroll = [&memo](int code) {
        platform::SendMessage(memo.Handle(), platform::WM_VSCROLL, static_cast<platform::WPARAM>(code), 0);
        RunMessages();
    };
    scroll(platform::SB_TOP);
    ASSERT_EQ(memo.TopLine(), 0);
    scroll(platform::SB_BOTTOM);
    const int bottom = memo.TopLine();
    ASSERT_GT(bottom, 0) << "the log fits: nothing to scroll";
    EXPECT_EQ(platform::GetScrollPos(memo.Handle(), platform::SB_VERT), bottom);
    scroll(platform::SB_LINEUP);
    EXPECT_EQ(memo.TopLine(), bottom - 1);
    EXPECT_EQ(platform::GetScrollPos(memo.Handle(), platform::SB_VERT), bottom - 1);
    form.reset();
    RunMessages();
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsLogTest,
                         ::testing::Values(Of<TForm18>("FirstStage"), Of<TForm6>("SecondStage"), Of<TForm12>("Dip")),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
