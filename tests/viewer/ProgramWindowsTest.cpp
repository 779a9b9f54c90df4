// The windows the program makes at start: the main window first, the
// settings balloons in the single-stage window's place, so that the markers'
// warnings and the hover hints work before that window is made on its menu
// item's first click, and the event-marker kinds in the event-marker
// window's place.

#include "tests/device/MessagePump.h"
#include "tests/support/TempFolder.h"
#include "tools/emulator/EmulatorSession.h"

#include "device/hid/HidDevice.h"
#include "device/link/DeviceTransfer.h"
#include "platform/display/Display.h"
#include "platform/system/Clock.h"
#include "settings/dialogs/FileChooserForm.h"
#include "settings/ranges/SettingsBalloons.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "viewer/eventmarkers/EventMarkerForm.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/forms/AboutForm.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/ErrorListForm.h"
#include "viewer/forms/EventListForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/PeriodForm.h"
#include "viewer/forms/ReportForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/mainform/MainForm.h"
#include "viewer/mainform/ProgramWindows.h"
#include "viewer/markers/MarkerBalloon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <class... Forms>
void FreeProgramWindowsInOrder(Forms*&... forms) {
    (delete forms, ...);
    ((forms = nullptr), ...);
}

void FreeProgramWindows() {
    FreeProgramWindowsInOrder(Form1, Form2, Form3, Form4, Form7, Form8, Form9, Form14, Form16, ReportForm2, Form19,
                              Form13);
    delete TSettingsBalloons::Active();
    delete TEventMarkerKinds::Active();
    RunMessages();
}

TEST(ProgramWindows, TheSingleStageWindowWaitsForItsMenuItemAndTheMarkersWarnWithoutIt) {
    platform::testing::UseHeadlessDisplay();
    ASSERT_EQ(TSettingsBalloons::Active(), nullptr);
    const TempFolder folder;
    CreateProgramWindows();
    ScopeExit end(FreeProgramWindows);
    Form1->SettingsFolder = folder.Path().string();
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(Form14, nullptr);
    TSettingsBalloons* balloons = TSettingsBalloons::Active();
    ASSERT_NE(balloons, nullptr);
    EXPECT_EQ(balloons->Owner(), Application);

    // The balloons decide every window's hover hints from the start: none
    // over a plain button.
    ASSERT_TRUE(Application->OnShowHint);
    std::string hint = "Скрыть панель";
    bool canShow = true;
    THintInfo info;
    info.HintControl = Form1->SpeedButton1;
    Application->OnShowHint(hint, canShow, info);
    EXPECT_FALSE(canShow);

    TControl& edit = *Form1->skMaskEdit1;
    const TPoint at = MarkerBalloonPoint(edit);
    ShowMarkerBalloon(edit, at.X, at.Y, "Можно выбрать не больше 10 маркеров", kMarkerBalloonWidth);
    EXPECT_EQ(MarkerBalloonText(), "*Можно выбрать не больше 10 маркеров");
    HideMarkerBalloon();
    EXPECT_EQ(MarkerBalloonText(), "");
    EXPECT_EQ(Form14, nullptr) << "a warning makes no settings window";

    Form1->N110->Click();
    RunMessages();
    ASSERT_NE(Form14, nullptr);
    EXPECT_TRUE(Form14->Visible());
    EXPECT_EQ(Form14->Owner(), Application);
    EXPECT_EQ(&Form14->Balloons(), balloons) << "the window borrows the program's balloons";
}

}  // namespace

TEST(ProgramWindows, TheEventMarkerWindowWaitsForItsMenuItemAndShowsTheKindsChosenBefore) {
    platform::testing::UseHeadlessDisplay();
    // The window's notice without a log waits for a clock nobody steps.
    platform::testing::VirtualClockScope clock;
    ASSERT_EQ(TEventMarkerKinds::Active(), nullptr);
    const TempFolder folder;
    CreateProgramWindows();
    ScopeExit end(FreeProgramWindows);
    Form1->SettingsFolder = folder.Path().string();
    EXPECT_EQ(Form4, nullptr);
    TEventMarkerKinds* kinds = TEventMarkerKinds::Active();
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->Owner(), Application);

    kinds->SetChecked(5, true);
    kinds->SetColor(5, clTeal);
    Form1->N22->Click();
    RunMessages();
    ASSERT_NE(Form4, nullptr);
    EXPECT_TRUE(Form4->Visible());
    EXPECT_EQ(Form4->Owner(), Application);
    EXPECT_EQ(&Form4->Kinds(), kinds);
    EXPECT_TRUE(Form4->KindOfCode(5).CheckBox->Checked());
    EXPECT_EQ(Form4->KindOfCode(5).ColorPanel->Color(), clTeal);
    EXPECT_FALSE(Form4->KindOfCode(6).CheckBox->Checked());
}

TEST(ProgramWindows, WindowsNothingReadsAtStartWaitForTheirFirstShowing) {
    platform::testing::UseHeadlessDisplay();
    CreateProgramWindows();
    ScopeExit end(FreeProgramWindows);
    for (TForm* made : std::initializer_list<TForm*>{Form1, Form2, Form8, Form9, Form19}) {
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Owner(), Application) << made->Name();
    }
    for (TForm* waiting : std::initializer_list<TForm*>{Form3, Form4, Form7, Form13, Form14, Form16, ReportForm2})
        EXPECT_EQ(waiting, nullptr);

    const struct {
        TMenuItem* item;
        TForm* (*window)();
    } items[] = {{Form1->N21, []() -> TForm* { return Form3; }}, {Form1->N8, []() -> TForm* { return Form13; }}};
    for (const auto& c : items) {
        c.item->Click();
        RunMessages();
        TForm* shown = c.window();
        ASSERT_NE(shown, nullptr) << c.item->Caption();
        EXPECT_TRUE(shown->Visible()) << c.item->Caption();
        EXPECT_EQ(shown->Owner(), Application) << c.item->Caption();
        shown->Hide();
    }
    EXPECT_EQ(Application->MainForm(), Form1);
}

// A termination signal ends the message loop by its quit message, the main
// window never closed: its device and the thread reading it must still be
// let go before the program's objects are.
TEST(ProgramWindows, TheDeviceIsLetGoWhenTheLoopEndsWithTheMainWindowOpen) {
    platform::testing::UseHeadlessDisplay();
    EmulatorSession session;
    session.Emulator().AddDevice(DeviceKind::FlightController);
    CreateProgramWindows();
    ScopeExit end(FreeProgramWindows);
    // The main window's search timer finds the controller and starts reading it.
    ASSERT_TRUE(RunMessagesUntil([] { return CurrentDevice() && CurrentDevice()->ReadThreadRunning(); }));

    StopDeviceThreads();

    EXPECT_EQ(CurrentDevice(), nullptr);
}
