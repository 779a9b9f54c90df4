// The windows the program makes at start: every window, main window first
// and in the program's order, with the event-marker kinds and the settings
// balloons held by the program.

#include "tests/device/MessagePump.h"
#include "tests/support/TempFolder.h"
#include "tools/emulator/EmulatorSession.h"

#include "device/forms/FirmwareForm.h"
#include "device/forms/LogFilesForm.h"
#include "device/hid/HidDevice.h"
#include "device/link/DeviceTransfer.h"
#include "platform/display/Display.h"
#include "platform/system/Clock.h"
#include "settings/dialogs/FileChooserForm.h"
#include "settings/dialogs/SystemSettingsForm.h"
#include "settings/dialogs/WarningForm.h"
#include "settings/dip/DipSettingsForm.h"
#include "settings/firststage/FirstStageSettingsForm.h"
#include "settings/printout/SettingsPrintForm.h"
#include "settings/ranges/SettingsBalloons.h"
#include "settings/secondstage/SecondStageSettingsForm.h"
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
#include <vector>

namespace {

// Comma folds run left to right, so the windows are deleted in the order they are passed. The
// pointers are taken by reference and cleared in a second pass, only once the last window is gone,
// so the globals are null for the next test. A pointer that is already null is harmless, since
// deleting null does nothing.
template <class... Forms>
void FreeProgramWindowsInOrder(Forms*&... forms) {
    (delete forms, ...);
    ((forms = nullptr), ...);
}

// Undoes CreateProgramWindows for one test. The balloons and the marker kinds go after the
// windows, because Form14 and Form4 hold references to them. The last RunMessages handles what the
// deletions left in the queue, so nothing reaches the next test's windows.
void FreeProgramWindows() {
    FreeProgramWindowsInOrder(Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11, Form12,
                              Form14, Form15, Form16, Form17, ReportForm2, Form18, Form19, Form13);
    delete TSettingsBalloons::Active();
    delete TEventMarkerKinds::Active();
    RunMessages();
}

TEST(ProgramWindows, TheMarkersWarnAndTheSingleStageWindowBorrowsTheProgramsBalloons) {
    platform::testing::UseHeadlessDisplay();
    // The balloons are one object for the whole process: a set left by an earlier test would be
    // mistaken below for the one made here.
    ASSERT_EQ(TSettingsBalloons::Active(), nullptr);
    const TempFolder folder;
    CreateProgramWindows();
    // Declared after the folder, so it runs before the folder's destructor: the windows are gone
    // by the time their settings folder is removed.
    ScopeExit end(FreeProgramWindows);
    Form1->SettingsFolder = folder.Path().string();
    EXPECT_EQ(Application->MainForm(), Form1);
    TSettingsBalloons* balloons = TSettingsBalloons::Active();
    ASSERT_NE(balloons, nullptr);
    EXPECT_EQ(balloons->Owner(), Application);

    // The balloons decide every window's hover hints from the start: none
    // over a plain button.
    ASSERT_TRUE(Application->OnShowHint);
    std::string hint = "Скрыть панель";
    // Starts as true, so that only the handler can have made it false.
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

    // The pointer is kept before the click. A menu handler that made a second window would change
    // Form14, and the comparison below would show it.
    TForm14* const made = Form14;
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->Visible());
    Form1->N110->Click();
    RunMessages();
    EXPECT_EQ(Form14, made) << "the menu shows the window made at start";
    EXPECT_TRUE(Form14->Visible());
    EXPECT_EQ(Form14->Owner(), Application);
    EXPECT_EQ(&Form14->Balloons(), balloons) << "the window borrows the program's balloons";
}

}  // namespace

// The kinds are changed while Form4 already exists but is hidden, so the window has to take them
// up when it shows, not only when it is made. The choice goes through the kinds object and is read
// back from the window's own check box and colour panel.
TEST(ProgramWindows, TheEventMarkerWindowShowsTheKindsChosenBeforeItsFirstShowing) {
    platform::testing::UseHeadlessDisplay();
    // The window's notice without a log waits for a clock nobody steps.
    platform::testing::VirtualClockScope clock;
    ASSERT_EQ(TEventMarkerKinds::Active(), nullptr);
    const TempFolder folder;
    CreateProgramWindows();
    // Runs before the clock and the folder are destroyed, so the windows are still freed under the
    // virtual clock.
    ScopeExit end(FreeProgramWindows);
    Form1->SettingsFolder = folder.Path().string();
    TForm4* const made = Form4;
    ASSERT_NE(made, nullptr);
    TEventMarkerKinds* kinds = TEventMarkerKinds::Active();
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->Owner(), Application);

    // Only code 5 is changed. Code 6 is left alone and checked at the end, which catches a window
    // that ticks every kind.
    kinds->SetChecked(5, true);
    kinds->SetColor(5, clTeal);
    Form1->N22->Click();
    RunMessages();
    EXPECT_EQ(Form4, made);
    EXPECT_TRUE(Form4->Visible());
    EXPECT_EQ(Form4->Owner(), Application);
    EXPECT_EQ(&Form4->Kinds(), kinds);
    EXPECT_TRUE(Form4->KindOfCode(5).CheckBox->Checked());
    EXPECT_EQ(Form4->KindOfCode(5).ColorPanel->Color(), clTeal);
    EXPECT_FALSE(Form4->KindOfCode(6).CheckBox->Checked());
}

TEST(ProgramWindows, EveryWindowIsMadeAtStartMainWindowFirstInTheProgramsOrder) {
    platform::testing::UseHeadlessDisplay();
    // Application may already own components, so only those added from this index on are counted
    // as made here.
    const int before = Application->ComponentCount();
    CreateProgramWindows();
    ScopeExit end(FreeProgramWindows);
    const std::vector<TForm*> order{Form1,  Form2,  Form3,  Form4,  Form5,       Form6,  Form7,
                                    Form8,  Form9,  Form10, Form11, Form12,      Form14, Form15,
                                    Form16, Form17, ReportForm2, Form18, Form19, Form13};
    // The balloons and marker kinds are also owned by Application; the cast leaves them out and
    // keeps the windows in the order they were added.
    std::vector<TForm*> made;
    for (int i = before; i < Application->ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TForm*>(Application->Components(i))) made.push_back(form);
    // Comparing whole lists catches a missing window, an extra one and a wrong order alike. Form13
    // stands last, after Form19, although its number is lower.
    EXPECT_EQ(made, order);
    for (TForm* form : order) {
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(form->Visible()) << form->Name();
    }
    EXPECT_EQ(Application->MainForm(), Form1);

    // The menu shows the windows made at start, never new ones.
    const struct {
        // The window pointers are copied before any click, so they keep naming the windows made at
        // start even if a handler were to replace a global.
        TMenuItem* item;
        TForm* window;
    } items[] = {{Form1->N21, Form3}, {Form1->N8, Form13}, {Form1->N32, Form5}, {Form1->N11, Form11}};
    for (const auto& c : items) {
        c.item->Click();
        RunMessages();
        EXPECT_TRUE(c.window->Visible()) << c.item->Caption();
        // Hidden again before the next item is clicked, so each click is tried with the earlier
        // windows out of the way.
        c.window->Hide();
    }
    EXPECT_EQ(Form3, items[0].window);
    EXPECT_EQ(Form13, items[1].window);
}

// A termination signal ends the message loop by its quit message, the main
// window never closed: its device and the thread reading it must still be
// let go before the program's objects are.
TEST(ProgramWindows, TheDeviceIsLetGoWhenTheLoopEndsWithTheMainWindowOpen) {
    platform::testing::UseHeadlessDisplay();
    EmulatorSession session;
    // The controller is plugged in before the windows exist, so the main window's first search can
    // already find it.
    session.Emulator().AddDevice(DeviceKind::FlightController);
    CreateProgramWindows();
    ScopeExit end(FreeProgramWindows);
    // The main window's search timer finds the controller and starts reading it.
    ASSERT_TRUE(RunMessagesUntil([] { return CurrentDevice() && CurrentDevice()->ReadThreadRunning(); }));

    // Called directly, with the main window neither closed nor freed, as when the loop has ended
    // by itself. The device must be gone right after this call, while the windows still exist;
    // they are freed only when the test's scope ends.
    StopDeviceThreads();

    EXPECT_EQ(CurrentDevice(), nullptr);
}
