// The second-stage block 9 requests against the emulator: three reads to a
// controller that always answers, wrong blocks and silence, the answer read
// where the transfer mode puts it, and the write, which the window and the
// worker's job alike refuse without sending anything.

#include "device/link/DeviceWorkers.h"
#include "settings/dialogs/WarningForm.h"
#include "settings/files/SecondStageSettingsFile.h"
#include "settings/secondstage/SecondStageSettingsForm.h"
#include "tests/settings/RangeMarks.h"
#include "tests/settings/SettingsExchangeFixture.h"
#include "tests/settings/SettingsWindowFixture.h"
#include "tests/device/WindowDriving.h"
#include "tools/emulator/EmulatedBlock9.h"
#include "tests/support/TempFolder.h"
#include "ui/core/ScopeGuards.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/menus/Menus.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"

#include <optional>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each answer may take 200 ms: stated here, so a changed time-out shows.
constexpr std::uint32_t kSecondStageExchangeAnswerMs = 200;

// Stage2Busy is global and tells whether a job is running, so the waits in this fixture watch it.
// Message boxes are collected in boxes instead of being shown, which lets a test tell a refusal by
// the window from a line in the log.
class SecondStageExchangeTest : public SettingsExchangeFixture, public EachFeatureRead {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    SecondStageExchangeTest() : SettingsExchangeFixture(GetParam()) {
        // The function captures this, so the destructor has to remove it before the fixture is
        // gone.
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return IDOK;
        });
        form = std::make_unique<TForm6>(nullptr);
        // The empty deleter leaves ownership with form, while a worker can still share the view.
        // In return, the form has to outlive any worker that holds it.
        view = std::shared_ptr<TStage2View>(static_cast<TStage2View*>(form.get()), [](TStage2View*) {});
    }
    ~SecondStageExchangeTest() override {
        // A job still running uses the form, so it is waited for first. Then its queued messages
        // are handled, the view is released before the form, and the box function goes last
        // because the form may still call it.
        RunMessagesUntil([] { return !Stage2Busy; }, 30s);
        RunMessages();
        view.reset();
        form.reset();
        Application->SetMessageBoxFunction(nullptr);
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without a
    // connection.
    void Plug(DeviceKind kind, std::int32_t mode) {
        device = Emulator().AddDevice(kind);
        ASSERT_TRUE(Connect(mode));
    }
    // A menu command, run until its job ends.
    void Run(TMenuItem* item) {
        // The clock starts before the click and is read before the last messages are handled, so
        // jobMs covers the job and not the clean-up. If the wait fails, jobMs keeps its former
        // value.
        const std::uint64_t start = DeviceNow();
        item->Click();
        ASSERT_TRUE(RunMessagesUntil([] { return !Stage2Busy; }, 60s));
        jobMs = DeviceNow() - start;
        RunMessages();
    }
    Bytes Block9() { return DeviceBlock(kStage2Block); }
    // Copies the memo's lines, so a whole log can be compared at once and an empty list means
    // nothing was logged.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        for (int i = 0; i < form->Memo1->Lines()->Count(); ++i) lines.push_back(form->Memo1->Lines()->Strings(i));
        return lines;
    }

    std::vector<std::string> boxes;
    std::unique_ptr<TForm6> form;
    // The window as the worker's view, as its own commands hand it over.
    std::shared_ptr<TStage2View> view;
};

// The window shows none of the block's values: an answered read goes out
// three times and leaves the log empty.
TEST_P(SecondStageExchangeTest, AReadGoesOutThreeTimesAndLogsNothing) {
    Plug(DeviceKind::FlightController, tmFlightController);
    {
        // Another window's request filled the buffer's far bytes.
        TDeviceTransaction transaction;
        // The temporary Bytes lives until the end of this statement, so the pointer is valid
        // throughout the call. The enclosing scope ends this transaction before the read starts.
        transaction.SetRequest(DeviceRequest(kLengthLogData, cmdLog, logData).Bytes(Bytes(62, 0xAA).data(), 62));
    }
    Run(form->btnReadSettings);
    // A good answer does not end the read early: all three requests go out.
    EXPECT_EQ(Requests(), 3);
    EXPECT_EQ(Log(), std::vector<std::string>{});
    TDeviceTransaction transaction;
    // The read's frame is six bytes long. The byte after it still holds the 0xAA of the earlier
    // request, which shows that the rest of the buffer is not cleared.
    const Bytes frame(transaction.SendBuffer().begin(), transaction.SendBuffer().begin() + 6);
    EXPECT_EQ(frame, (Bytes{0x00, 0x03, 0x03, 0x12, 0x01, 0x09}));
    EXPECT_EQ(transaction.SendBuffer()[6], 0xAA) << "a read sets only its frame";
}

// The refusal must not depend on which igniters are chosen, so all four combinations are clicked.
// The block is filled with one known pattern first, so a write would show as a difference.
TEST_P(SecondStageExchangeTest, TheWindowsWriteSaysItIsNotAvailableAndSendsNothing) {
    Plug(DeviceKind::FlightController, tmFlightController);
    Emulator().WithDevice(device, [](EmulatedDevice& d) { std::fill(d.settingsBlocks[kStage2Block].begin(), d.settingsBlocks[kStage2Block].end(), 0x55); });
    const Bytes before = Block9();
    const struct {
        bool brake, main;
    } igniters[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : igniters) {
        SCOPED_TRACE(std::to_string(c.brake) + std::to_string(c.main));
        form->CheckBox("CheckBox2")->SetChecked(c.brake);
        form->CheckBox("CheckBox3")->SetChecked(c.main);
        // Cleared for each row, so the comparison below proves exactly one box per click.
        boxes.clear();
        form->btnWriteSettings->Click();
        RunMessages();
        EXPECT_FALSE(Stage2Busy);
        EXPECT_EQ(boxes, std::vector<std::string>{kStage2WriteUnavailableText});
    }
    // Counted over all four clicks together.
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(Block9(), before);
    EXPECT_TRUE(Log().empty());
}

// The worker refuses a write as the window does: the controller's block 9
// stays as it was, nothing is logged, and a job can start after it.
TEST_P(SecondStageExchangeTest, AWriteJobIsRefusedAndSendsNothing) {
    Plug(DeviceKind::FlightController, tmFlightController);
    Emulator().WithDevice(device, [](EmulatedDevice& d) { std::fill(d.settingsBlocks[kStage2Block].begin(), d.settingsBlocks[kStage2Block].end(), 0x55); });
    const Bytes before = Block9();
    // The refusal comes before the busy flag is taken. Were the flag left set, no later job could
    // start.
    EXPECT_FALSE(StartStage2Job(s2Write, view));
    EXPECT_FALSE(Stage2Busy);
    // A worker started for a write job by hand sends nothing either.
    Stage2Job = s2Write;
    // The flag is normally set when a job starts. Here it is set by hand, and the wait below ends
    // only because the worker clears it even for a job it refuses.
    Stage2Busy = true;
    ASSERT_TRUE(StartDeviceWorker(std::make_unique<TcfgThread>(view), TDeviceWorkerKind::Settings));
    ASSERT_TRUE(RunMessagesUntil([] { return !Stage2Busy; }, 60s));
    RunMessages();
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(Block9(), before);
    EXPECT_EQ(Log(), std::vector<std::string>{});
    // An ordinary read after the refused write sends its usual three requests, so nothing was left
    // locked.
    Run(form->btnReadSettings);
    EXPECT_EQ(Requests(), 3);
}

// A count of 1 spoils only the first try, and -1 spoils every one. The number of requests stays
// three in each row, because a failed try adds no further one. Another block is answered promptly
// and logged as a bad command, while noise is waited out like silence and logged as a time-out.
TEST_P(SecondStageExchangeTest, FaultsReachOnlyTheLog) {
    const struct {
        const char* what;
        FaultKind kind;
        std::uint8_t command;
        int count;
        std::vector<std::string> log;
        int requests;
        std::uint32_t timeOuts;  // answers waited out in full
    } cases[] = {
        {"read answered on the second try", FaultKind::NoAnswer, cmdReadSettings, 1,
         {"Time out!!!"}, 3, 1},
        {"read with another block", FaultKind::WrongBlock, cmdReadSettings, -1,
         {"Bad command!!!", "Bad command!!!", "Bad command!!!"}, 3, 0},
        {"read never answered", FaultKind::NoAnswer, cmdReadSettings, -1, {"Time out!!!", "Time out!!!", "Time out!!!"}, 3, 3},
        {"read with another block once", FaultKind::WrongBlock, cmdReadSettings, 1,
         {"Bad command!!!"}, 3, 0},
        {"read of noise", FaultKind::Garbage, cmdReadSettings, -1, {"Time out!!!", "Time out!!!", "Time out!!!"}, 3, 3},
    };
    Plug(DeviceKind::FlightController, tmFlightController);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fault with count -1 does not run out by itself and would spoil the next row too.
        Emulator().WithDevice(device, [](EmulatedDevice& d) { d.ClearFaults(); });
        Fault(c.kind, c.command, kStage2Block, c.count);
        OutlastLateAnswers();
        form->Memo1->Lines()->Clear();
        // Requests counts from the start of the test, so each row compares the difference.
        const int before = Requests();
        Run(form->btnReadSettings);
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(Requests() - before, c.requests);
        // Only a lower bound, since a busy machine may take longer. Three silent tries need at
        // least 3 * 200 = 600 ms.
        EXPECT_GE(jobMs, c.timeOuts * kSecondStageExchangeAnswerMs);
        EXPECT_TRUE(boxes.empty());
    }
}

// Nothing is plugged in, so the tries fail without waiting. The log is the same as for a silent
// controller, and only the time tells them apart: all three tries together take less than one
// time-out.
TEST_P(SecondStageExchangeTest, WithNoDeviceEveryTryTimesOutAtOnce) {
    Run(form->btnReadSettings);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Time out!!!", "Time out!!!", "Time out!!!"}));
    EXPECT_LT(jobMs, kSecondStageExchangeAnswerMs) << "no answer is waited for";
}

// The first half shows that a right answer is accepted in this mode. That alone could also mean
// the block is not checked, so the second half sends a wrong block and expects each of the three
// tries to notice it. Reading the wrong place would fail one half or the other.
TEST_P(SecondStageExchangeTest, TheDipControllersAnswerIsReadWhereItsModePutsIt) {
    Plug(DeviceKind::Dip, tmDip);
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.settingsBlocks[kStage2Block] = Bytes(8, 0); });
    Run(form->btnReadSettings);
    EXPECT_EQ(Log(), std::vector<std::string>{});
    EXPECT_EQ(Requests(), 3);
    form->Memo1->Lines()->Clear();
    Fault(FaultKind::WrongBlock, cmdReadSettings, kStage2Block);
    Run(form->btnReadSettings);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Bad command!!!", "Bad command!!!", "Bad command!!!"}));
}

// Needs no device: clearing the check box must disable its own delay at once and leave the other
// delay enabled.
TEST_P(SecondStageExchangeTest, TheDelaysFollowTheirParachutes) {
    EXPECT_TRUE(form->SpinEdit("skDecimalSpinEdit2")->Enabled());
    form->CheckBox("CheckBox2")->SetChecked(false);
    EXPECT_FALSE(form->SpinEdit("skDecimalSpinEdit2")->Enabled()) << "follows the brake parachute";
    EXPECT_TRUE(form->SpinEdit("skDecimalSpinEdit3")->Enabled());
}

// The slow answers keep the first job running when the second is tried, and no messages are
// handled in between. The second start returns false and sends nothing, so there are three
// requests and not six.
TEST_P(SecondStageExchangeTest, OneJobAtATime) {
    Plug(DeviceKind::FlightController, tmFlightController);
    Fault(FaultKind::SlowAnswer, cmdReadSettings, kStage2Block, -1, 0, 100);
    form->btnReadSettings->Click();
    EXPECT_FALSE(StartStage2Job(s2Read, view));
    ASSERT_TRUE(RunMessagesUntil([] { return !Stage2Busy; }, 60s));
    RunMessages();
    EXPECT_EQ(Requests(), 3) << "the second read found the first running";
}

}  // namespace

namespace {

// Tests the window alone, without the emulator. Form17 is a global pointer and not a member, so it
// has to be made before the window is used and set back to null afterwards, or a later test would
// find a deleted form.
class SecondStageWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    SecondStageWindowTest() {
        Form17 = new TForm17(nullptr);
        form = new TForm6(nullptr);
        form->Show();
        RunMessages();
    }
    ~SecondStageWindowTest() override {
        // The windows are deleted in the reverse order of their making, and the messages they
        // leave are handled last.
        delete form;
        delete Form17;
        Form17 = nullptr;
        RunMessages();
    }
    // Members are built before the constructor's body, so this is already in force when the
    // windows are made. It records the length of each pause in taken.
    SkippedPanelPauses panelPauses;
    TForm6* form;
};

// Follows the start panel through a full round: creating settings hides it and shows the groups,
// closing the file does the reverse. Between the two, a delay is checked to follow its check box.
TEST_F(SecondStageWindowTest, CreateShowsTheGroupsAndCloseFileHidesThem) {
    EXPECT_TRUE(form->Panel3->Visible());
    for (TPanel* group : form->Groups) EXPECT_FALSE(group->Visible());
    // Empty until Form17 is really shown, so its state afterwards tells whether the warning came
    // up.
    std::optional<ModalAnswer> warning;
    Form17->OnShow = [&warning](TObject*) { warning.emplace(Form17, std::vector<platform::UINT>{platform::VK_RETURN}); };
    ClickOn(form->btnCreate);
    RunMessages();
    // The handler refers to the local warning, so it is removed before that variable goes out of
    // scope.
    Form17->OnShow = nullptr;
    EXPECT_TRUE(warning);
    EXPECT_FALSE(form->Panel3->Visible());
    for (TPanel* group : form->Groups) EXPECT_TRUE(group->Visible());
    // Showing n groups takes n - 1 pauses, and hiding them adds n more, giving the 2n - 1 checked
    // at the end. Four groups would give 3 and then 7.
    EXPECT_EQ(panelPauses.taken, std::vector<unsigned>(form->Groups.size() - 1, 50)) << "a pause between two groups";
    EXPECT_FALSE(form->SpinEdit("skDecimalSpinEdit5")->Enabled());
    form->CheckBox("CheckBox1")->SetChecked(true);
    EXPECT_TRUE(form->SpinEdit("skDecimalSpinEdit5")->Enabled());
    form->N13Click(nullptr);
    EXPECT_TRUE(form->Panel3->Visible());
    for (TPanel* group : form->Groups) EXPECT_FALSE(group->Visible());
    EXPECT_EQ(panelPauses.taken.size(), 2 * form->Groups.size() - 1) << "and one after each group hidden";
}

// "Открыть файл настроек" opens a file as the menu's "Открыть" does.
TEST_F(SecondStageWindowTest, TheStartPanelsOpenButtonOpensAFile) {
    TempFolder folder;
    // Starting from the form's own settings gives the file a full set of values, of which just one
    // is changed.
    TSettingsValues values = form->Settings();
    values["skDecimalSpinEdit13"] = 4.5;
    const std::string path = (folder.Path() / "second.cfg").string();
    WriteSecondStageSettingsFile(path, values);
    // Has to exist before the click, because the click does not return until the file dialog is
    // answered. It types the path and then presses Return.
    ModalAnswer dialog(form, {platform::VK_RETURN}, [path] { platform::testing::TypeText(path.c_str()); });
    ClickOn(form->btnOpen);
    RunMessages();
    EXPECT_EQ(form->Stage2FileName, path);
    EXPECT_DOUBLE_EQ(form->SpinEdit("skDecimalSpinEdit13")->Value(), 4.5);
    EXPECT_FALSE(form->Panel3->Visible());
    for (TPanel* group : form->Groups) EXPECT_TRUE(group->Visible());
}

// A file opened brings its values as they stand, in range or not, marks
// none and says nothing of them.
TEST_F(SecondStageWindowTest, AFileOpenedTakesItsValuesAsTheyStand) {
    // Opening a file differs from typing: 50 is far above 9.99 and 10 is below 50, yet both values
    // arrive unchanged, with no red edit and no message box.
    TempFolder folder;
    TSettingsValues values = form->Settings();
    values["skDecimalSpinEdit13"] = 50;  // range 0,01-9,99
    values["skDecimalSpinEdit4"] = 10;   // range 50-999
    const std::string path = (folder.Path() / "over.cfg").string();
    WriteSecondStageSettingsFile(path, values);
    std::vector<std::string> said;
    Application->SetMessageBoxFunction([&said](const std::string& text, const std::string&, unsigned) {
        said.push_back(text);
        return IDOK;
    });
    // Runs on every way out, including a failed ASSERT below, so the box function never outlives
    // the local list it writes to.
    ScopeExit plainBoxes([] { Application->SetMessageBoxFunction(nullptr); });
    ModalAnswer dialog(form, {platform::VK_RETURN}, [path] { platform::testing::TypeText(path.c_str()); });
    form->N3Click(nullptr);
    RunMessages();
    // Stops here if the file was not opened, since the checks for no marks and no messages would
    // then prove nothing.
    ASSERT_EQ(form->Stage2FileName, path);
    EXPECT_DOUBLE_EQ(form->SpinEdit("skDecimalSpinEdit13")->Value(), 50);
    EXPECT_DOUBLE_EQ(form->SpinEdit("skDecimalSpinEdit4")->Value(), 10);
    EXPECT_EQ(MarkedCaptions(SecondStageFileFormat(), *form), std::vector<std::string>{});
    EXPECT_EQ(said, std::vector<std::string>{});
}

}  // namespace

// The TEST_P tests above run only through this instantiation. The window tests are TEST_F and do
// not need it.
INSTANTIATE_FOR_EACH_FEATURE_READ(SecondStageExchangeTest);
