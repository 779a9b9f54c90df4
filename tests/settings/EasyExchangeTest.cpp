// The single-stage settings exchange end to end against the emulator: reads
// and writes of both blocks, every field's round trip, tries, time-outs,
// wrong answers, unplugging, refused values, and a read and a write racing a
// log download.

#include "device/link/DeviceWorkers.h"
#include "device/logs/LogFilesThread.h"
#include "settings/files/EasySettingsFile.h"
#include "settings/ranges/RangeSteps.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/forms/hints/SkAlphaHints.h"
#include "tests/settings/RangeMarks.h"
#include "tests/settings/SettingsExchangeFixture.h"
#include "tests/support/RecordingLogFilesView.h"
#include "tests/device/WindowDriving.h"
#include "tests/device/WorkerHold.h"
#include "tests/support/TempFolder.h"
#include "tools/emulator/LogMemory.h"
#include "ui/dialogs/MessageDialogs.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"

#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The exchange's own times, stated here so a changed one shows: each answer
// may take 200 ms, and each write try waits 100 ms before it goes.
constexpr std::uint32_t kEasyExchangeAnswerMs = 200;
constexpr std::uint32_t kBeforeWriteMs = 100;

// The window as the worker reaches it, noting every call made off the GUI thread.
struct EasyExchangeCheckedView : TEasySettingsView {
    // Keeps a reference, not ownership: the form must outlive every use of the view, which is why
    // the fixture drops its view first.
    explicit EasyExchangeCheckedView(TForm14& form) : form(form) {}
    void AddLogLine(const std::string& line) override {
        // The line reaches the form and the log before the callback runs, so whatever the callback
        // changes in the window happens after the line appeared and before the worker's next call.
        Note(), form.AddLogLine(line), log.push_back(line);
        if (onLogLine) onLogLine(line);
    }
    TEasyEncoding EncodeBlock(std::uint8_t block) override { return Note(), form.EncodeBlock(block); }
    // A successful read reports its block through this call and not through AddLogLine. The view
    // therefore adds the line itself, so the tests can check its order among the worker's own
    // lines.
    void DecodeBlock(std::uint8_t block, const Bytes& bytes) override {
        Note(), form.DecodeBlock(block, bytes);
        log.push_back("Блок " + std::to_string(block) + " успешно прочитан!");
    }
    // Puts the success flag in front of the text as a word, so one string comparison covers both
    // the outcome and the wording.
    void ShowStatusBalloon(bool ok, const std::string& text) override {
        Note(), form.ShowStatusBalloon(ok, text);
        balloons.push_back((ok ? "blue " : "red ") + text);
    }
    // Only counts, since a failure raised here could come from the worker thread. Run checks the
    // count on the GUI thread once the job is over.
    void Note() {
        if (!IsMainThread()) ++offGuiThread;
    }
    TForm14& form;
    std::vector<std::string> log, balloons;
    int offGuiThread = 0;
    // What a user does in the window as a line appears.
    std::function<void(const std::string&)> onLogLine;
};

// Each TEST_P below runs once for every parameter given at the end of the file, and the parameter
// goes straight to the exchange fixture.
class EasyExchangeTest : public SettingsExchangeFixture, public EachFeatureRead {
protected:
    // Runs once before the first fixture is built, so the forms are created on the headless
    // display and need no screen.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    EasyExchangeTest() : SettingsExchangeFixture(GetParam()) {
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            questions.push_back(text);
            return answer;
        });
        // The form exists before the controller connects, so it sees the arrival and enables its
        // buttons as it would for a user.
        form = std::make_unique<TForm14>(nullptr);
        view = std::make_shared<EasyExchangeCheckedView>(*form);
        device = Emulator().AddDevice(DeviceKind::FlightController);
        EXPECT_TRUE(Connect(tmFlightController));
    }
    // The order matters. A running job still uses the view and the form, so it is waited out and
    // its messages are handled first. The view refers to the form and goes before it. The message
    // box function holds this fixture's address and must not outlive it.
    ~EasyExchangeTest() override {
        RunMessagesUntil([] { return !EasyBusy; }, 30s);
        RunMessages();
        view.reset();
        form.reset();
        Application->SetMessageBoxFunction(nullptr);
    }
    // Runs one job to its end while handling GUI messages, which the worker's calls to the window
    // need. Returns false when the job could not start or did not end in 60 seconds. The time is
    // taken on the device's clock, and messages still queued are handled before the caller looks
    // at the log and balloons.
    bool Run(std::int32_t job) {
        const std::uint64_t start = DeviceNow();
        if (!StartEasyJob(job, view)) return false;
        bool ended = RunMessagesUntil([] { return !EasyBusy; }, 60s);
        jobMs = DeviceNow() - start;
        RunMessages();
        EXPECT_EQ(view->offGuiThread, 0);
        return ended;
    }
    // Distinct in-range values for every field, a step of its scale apart from the start.
    void SetDistinctValues() {
        // The running number goes into each value as its shift, so two fields with the same scale
        // and start value still end up different, and a swap of the two shows.
        int n = 0;
        for (const TEasyField& field : AllEasyFields()) {
            ++n;
            // Flags are ticked for even numbers and cleared for odd ones. The AlwaysOn field is
            // left alone, as its byte is written as 1 in either case.
            if (field.Kind == TEasyFieldKind::Flag) {
                form->CheckBox(field.Control)->SetChecked(n % 2 == 0);
            } else if (field.Kind != TEasyFieldKind::AlwaysOn) {
                TSkDecimalSpinEdit* edit = form->SpinEdit(field.Control);
                // On the field's grid, so the stored value is exact.
                const double stored = std::round((edit->Value() + field.Bias) * field.Scale) + n;
                // Turns the stored number back into a shown one. For the first field at 2.0:
                // round((2.0 + 1) x 512) + 1 = 1537, shown as 1537 / 512 - 1 = 2.001953125.
                edit->SetValue(stored / field.Scale - field.Bias);
            }
        }
    }
    // Block 1 followed by block 2, the order of AllEasyFields, so one index serves both the values
    // and the field names in failure messages.
    std::vector<double> AllValues() {
        std::vector<double> all = form->BlockValues(1);
        TEasyBlockValues two = form->BlockValues(2);
        all.insert(all.end(), two.begin(), two.end());
        return all;
    }

    int answer = IDYES;
    std::vector<std::string> questions;
    std::unique_ptr<TForm14> form;
    std::shared_ptr<EasyExchangeCheckedView> view;
};

}  // namespace

TEST_P(EasyExchangeTest, AReadLoadsBothBlocksIntoTheWindow) {
    // Differs from the start bytes where the checks below look: 0x0680 gives 1664 / 512 - 1 =
    // 2.25, the delays hold 5 for 0.5, and 0xFFE6 is -26 in two's complement.
    const Bytes one = {0x06, 0x80, 0x00, 0x1E, 0x01, 0x00, 0x64, 0x03, 0xE8, 0x01, 0x00, 0x1E, 0x01,
                       0x00, 0x32, 0x00, 0x02, 0x01, 0x00, 0x1E, 0x01, 0x02, 0x58, 0x00, 0x14, 0x00,
                       0x05, 0x00, 0x05, 0xFF, 0xE6, 0x00, 0x1E, 0x00, 0x14, 0x00, 0x32, 0x00, 0x05};
    // The third byte is a flag set to 2, which is neither on nor off as the exchange writes it.
    const Bytes two = {0x00, 0x0F, 0x02, 0x00, 0x01, 0x01, 0x00, 0x19, 0x00, 0x05,
                       0x00, 0xC8, 0x00, 0xC8, 0x00, 0x32, 0x00, 0x05, 0x00, 0x05};
    SetDeviceBlock(1, one);
    SetDeviceBlock(2, two);
    ASSERT_TRUE(Run(ejRead));
    EXPECT_EQ(view->log, (std::vector<std::string>{"ЧТЕНИЕ НАСТРОЕК!", "Блок 1 успешно прочитан!", "Блок 2 успешно прочитан!"}));
    EXPECT_EQ(view->balloons, std::vector<std::string>{"blue Настройки успешно прочитаны!"});
    EXPECT_DOUBLE_EQ(form->SpinEdit("skDecimalSpinEdit12")->Value(), 0x0680 / 512.0 - 1);
    EXPECT_DOUBLE_EQ(form->SpinEdit("skDecimalSpinEdit16")->Value(), 0.5);
    EXPECT_DOUBLE_EQ(form->SpinEdit("skDecimalSpinEdit11")->Value(), -26 / 512.0);
    EXPECT_TRUE(form->CheckBox("skCheckBox1")->Checked());
    EXPECT_FALSE(form->CheckBox("skCheckBox3")->Checked()) << "flag byte 2 reads off";
    EXPECT_TRUE(form->CheckBox("skCheckBox2")->Checked());
    // The odd flag value is not kept: the window holds only on or off, so the next write would
    // send 0 where the controller had 2.
    EXPECT_EQ(form->EncodeBlock(2).Bytes[2], 0);
    EXPECT_TRUE(form->SpinEdit("skDecimalSpinEdit14")->Enabled()) << "the enabling rules follow the loaded flags";
    EXPECT_FALSE(form->SpinEdit("skDecimalSpinEdit18")->Enabled());
}

// A fresh controller holds zeros: "Ускорение" reads -1,0 and many values lie
// outside their ranges. The read marks none of them (an arrow or a key does),
// and a mark left from before stays until its edit is touched.
TEST_P(EasyExchangeTest, AReadLeavesTheRangeMarksAsTheyWere) {
    Bytes two(kEasyBlock2Size, 0);
    // Bytes 14 and 15 hold the number, high byte first, so 50 in the low byte is 50 / 10 = 5.0.
    two[15] = 50;  // parGndBaroDelta 5,0
    SetDeviceBlock(1, Bytes(kEasyBlock1Size, 0));
    SetDeviceBlock(2, two);
    TSkDecimalSpinEdit* kept = form->SpinEdit("skDecimalSpinEdit27");
    kept->SetValue(25);
    SetEditMark(*kept, RangeMarkColor);  // as a typed 25 left it

    ASSERT_TRUE(Run(ejRead));
    ASSERT_DOUBLE_EQ(form->SpinEdit("skDecimalSpinEdit12")->Value(), -1.0);
    // Exactly one mark, the one set by hand above. The acceleration edit now shows 0 / 512 - 1 =
    // -1.0 and still has the normal colour.
    EXPECT_EQ(MarkedCaptions(EasyFileFormat(), *form), std::vector<std::string>{"Допустимый разброс по высоте"});
    EXPECT_EQ(form->SpinEdit("skDecimalSpinEdit12")->Color(), NormalEditColor);
    // The value did change from 25 to 5.0, so the mark outlived a real load and not merely an edit
    // that the read passed over.
    EXPECT_DOUBLE_EQ(kept->Value(), 5.0);
    EXPECT_EQ(kept->Color(), RangeMarkColor);
}

TEST_P(EasyExchangeTest, TheWindowsOwnButtonsReadIntoItAndWriteFromIt) {
    form->Show();
    RunMessages();
    ASSERT_TRUE(form->btnReadSett->Enabled()) << "a flight controller came";
    SetDistinctValues();
    const std::vector<double> onDevice = AllValues();
    // The window's own encoding serves as the controller's contents, so the read below must bring
    // back exactly the values noted in onDevice.
    SetDeviceBlock(1, form->EncodeBlock(1).Bytes);
    SetDeviceBlock(2, form->EncodeBlock(2).Bytes);
    form->LoadDefaultSettings();
    // Without a real difference between the defaults and the controller's values, the read could
    // do nothing and the test would still pass.
    ASSERT_NE(AllValues(), onDevice);

    ClickOn(form->btnReadSett);
    ASSERT_TRUE(RunMessagesUntil([] { return !EasyBusy; }, 60s));
    RunMessages();
    const std::vector<double> shown = AllValues();
    const std::vector<TEasyField> fields = AllEasyFields();
    ASSERT_EQ(shown.size(), onDevice.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], onDevice[i], 1e-9) << fields[i].Key;
    EXPECT_EQ(form->Memo1->Lines()->Strings(form->Memo1->Lines()->Count() - 1), "Блок 2 успешно прочитан!");
    EXPECT_EQ(form->skAlphaHints1()->ShownText(), "Настройки успешно прочитаны!");

    form->LoadDefaultSettings();
    form->SpinEdit("skDecimalSpinEdit12")->SetValue(3.5);
    form->CheckBox("skCheckBox2")->SetChecked(!form->CheckBox("skCheckBox2")->Checked());
    // Noted before the click, so the controller is compared with what the window showed when the
    // user pressed the button.
    const Bytes one = form->EncodeBlock(1).Bytes, two = form->EncodeBlock(2).Bytes;
    // Both blocks must differ from the controller's contents first, or the comparison after the
    // write would prove nothing.
    ASSERT_NE(one, DeviceBlock(1));
    ASSERT_NE(two, DeviceBlock(2));
    ClickOn(form->btnWriteSett);
    ASSERT_TRUE(RunMessagesUntil([] { return !EasyBusy; }, 60s));
    RunMessages();
    EXPECT_TRUE(questions.empty()) << "every value lies in its range";
    EXPECT_EQ(DeviceBlock(1), one);
    EXPECT_EQ(DeviceBlock(2), two);
    EXPECT_EQ(form->skAlphaHints1()->ShownText(), "*Настройки успешно записаны!");
}

TEST_P(EasyExchangeTest, LoadingHoldsClickHandlersBackSoNoLoadedValueChanges) {
    // The brake-parachute box's handler moves the main-parachute delay, as the window's rules do.
    int clicks = 0;
    // Replaces the form's own handler with one that counts its calls and overwrites a value loaded
    // earlier, the damage a handler could do during a load.
    form->CheckBox("skCheckBox3")->OnClick = [&](TObject*) {
        ++clicks;
        form->SpinEdit("skDecimalSpinEdit17")->SetValue(0.1);
    };
    TEasyBlockValues one = form->BlockValues(1);
    TEasyBlockValues two = form->BlockValues(2);
    one[16] = 7.0;  // parVnStTimeoutMainPar
    two[1] = 0;     // parSpuskTormOnOff
    form->LoadBlockValues(1, one);
    // Block 2 is loaded last and unticks the box, which starts ticked. If the handler ran now, it
    // would put 0.1 over the 7.0 that block 1 has just brought.
    form->LoadBlockValues(2, two);
    EXPECT_DOUBLE_EQ(form->SpinEdit("skDecimalSpinEdit17")->Value(), 7.0);
    EXPECT_EQ(clicks, 0);
    form->CheckBox("skCheckBox3")->SetChecked(true);
    EXPECT_EQ(clicks, 1) << "the handler is back once loading is over";
}

TEST_P(EasyExchangeTest, AWriteStoresTheWindowsValuesAndEveryFieldComesBack) {
    SetDistinctValues();
    const std::vector<double> written = AllValues();
    ASSERT_TRUE(Run(ejWrite));
    EXPECT_EQ(view->log, (std::vector<std::string>{"Поток записи запущен", "Блок 1 успешно записан!", "Блок 2 успешно записан!"}));
    EXPECT_EQ(view->balloons, std::vector<std::string>{"blue *Настройки успешно записаны!"});
    EXPECT_EQ(DeviceBlock(1), form->EncodeBlock(1).Bytes);
    EXPECT_EQ(DeviceBlock(2), form->EncodeBlock(2).Bytes);

    // Fills the window with the values of all-zero blocks, so what is compared after the read can
    // only have come from the controller and not from the edits as they were before the write.
    form->LoadBlockValues(1, DecodeEasyBlock(1, Bytes(39, 0).data()));
    form->LoadBlockValues(2, DecodeEasyBlock(2, Bytes(20, 0).data()));
    view->log.clear();
    ASSERT_TRUE(Run(ejRead));
    const std::vector<double> read = AllValues();
    const std::vector<TEasyField> fields = AllEasyFields();
    ASSERT_EQ(read.size(), written.size());
    // The AlwaysOn field is compared with 1 and not with the window's value, because the write
    // stores 1 whatever the window held.
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_NEAR(read[i], fields[i].Kind == TEasyFieldKind::AlwaysOn ? 1 : written[i], 1e-9) << fields[i].Key;
}

TEST_P(EasyExchangeTest, AValueChangedBetweenTwoTriesIsTheValueWritten) {
    form->SpinEdit("skDecimalSpinEdit12")->SetValue(2.0);
    // Only the first write of block 1 gets a wrong block number in its answer, so the second try
    // succeeds.
    Fault(FaultKind::WrongBlock, cmdWriteSettings, 1, 1);
    // The log line falls between the two tries, and the edit moves from 2.0 to 4.5 there. The
    // block must be encoded anew for each try: the controller should end with (4.5 + 1) x 512 =
    // 0x0B00, not the 0x0600 of the first try.
    view->onLogLine = [this](const std::string& line) {
        if (line == "Не верный ответ!") form->SpinEdit("skDecimalSpinEdit12")->SetValue(4.5);
    };
    ASSERT_TRUE(Run(ejWrite));
    EXPECT_EQ(view->log, (std::vector<std::string>{"Поток записи запущен", "Не верный ответ!", "Блок 1 успешно записан!",
                                                   "Блок 2 успешно записан!"}));
    EXPECT_DOUBLE_EQ(form->SpinEdit("skDecimalSpinEdit12")->Value(), 4.5);
    EXPECT_EQ(DeviceBlock(1), form->EncodeBlock(1).Bytes);
}

// An acknowledged write is a write: each block goes out once and nothing
// is read back, whatever the controller makes of what it stores.
TEST_P(EasyExchangeTest, AnAcknowledgedBlockIsWrittenAndNotReadBack) {
    form->SpinEdit("skDecimalSpinEdit12")->SetValue(2.0);  // stored as 0x0600
    // The emulator keeps a byte of its own in block 1 in place of the one sent. A check by reading
    // back would find the difference, so two requests and a blue balloon show that no such check
    // is made.
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.storedOverrides[{1, 1}] = 0x05; });
    ASSERT_TRUE(Run(ejWrite));
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(view->log, (std::vector<std::string>{"Поток записи запущен", "Блок 1 успешно записан!",
                                                   "Блок 2 успешно записан!"}));
    EXPECT_EQ(view->balloons, std::vector<std::string>{"blue *Настройки успешно записаны!"});
    // Only block 2 is compared, since the override makes block 1 differ from the window.
    EXPECT_EQ(DeviceBlock(2), form->EncodeBlock(2).Bytes);
}

TEST_P(EasyExchangeTest, AWrongBlockNumberIsTriedThreeTimesAndBlockTwoNeverAsked) {
    Fault(FaultKind::WrongBlock, cmdReadSettings, 1);
    ASSERT_TRUE(Run(ejRead));
    EXPECT_EQ(view->log, (std::vector<std::string>{"ЧТЕНИЕ НАСТРОЕК!", "Не верный ответ! 1", "Не верный ответ! 1",
                                                   "Не верный ответ! 1"}));
    EXPECT_EQ(view->balloons, std::vector<std::string>{"red *Ошибка чтения настроек!"});
    // Three tries for block 1 and no more: a request for block 2 would make it four. Unlike
    // silence, each wrong answer gets its own log line.
    EXPECT_EQ(Requests(), 3);
    EXPECT_TRUE(form->skAlphaHints1()->HintShown());
}

TEST_P(EasyExchangeTest, ADeviceThatAnswersOnlyTheThirdRequestStillGivesAFullRead) {
    // Two silent tries for each block make four failures in one job. It still succeeds because
    // every block has three tries of its own, giving 3 + 3 = 6 requests, and a silent try that is
    // followed by an answer leaves no line in the log.
    Fault(FaultKind::NoAnswer, cmdReadSettings, 1, 2);
    Fault(FaultKind::NoAnswer, cmdReadSettings, 2, 2);
    ASSERT_TRUE(Run(ejRead));
    EXPECT_EQ(view->log, (std::vector<std::string>{"ЧТЕНИЕ НАСТРОЕК!", "Блок 1 успешно прочитан!", "Блок 2 успешно прочитан!"}));
    EXPECT_EQ(view->balloons, std::vector<std::string>{"blue Настройки успешно прочитаны!"});
    EXPECT_EQ(Requests(), 6);
}

TEST_P(EasyExchangeTest, FaultsThatNeverAnswerEndTheJobWithItsMessage) {
    // Three waits of 200 ms make 600 ms. A write adds three pauses of 100 ms, so a silent write
    // takes at least 900 ms, while one answered with the wrong block needs only the 300 ms of
    // pauses.
    constexpr std::uint32_t kAnswerWaits = 3 * kEasyExchangeAnswerMs;
    constexpr std::uint32_t kWritePauses = 3 * kBeforeWriteMs;
    const struct {
        FaultKind kind;
        std::int32_t job;
        std::uint8_t command;
        std::vector<std::string> log;
        std::string balloon;
        std::uint32_t leastMs;  // device time the tries must take
    } cases[] = {
        {FaultKind::NoAnswer, ejRead, cmdReadSettings, {"ЧТЕНИЕ НАСТРОЕК!", "Устройство не отвечает! 1"}, "red *Ошибка чтения настроек!", kAnswerWaits},
        {FaultKind::Garbage, ejRead, cmdReadSettings, {"ЧТЕНИЕ НАСТРОЕК!", "Устройство не отвечает! 1"}, "red *Ошибка чтения настроек!", kAnswerWaits},
        {FaultKind::WrongCommand, ejRead, cmdReadSettings, {"ЧТЕНИЕ НАСТРОЕК!", "Устройство не отвечает! 1"}, "red *Ошибка чтения настроек!", kAnswerWaits},
        {FaultKind::SlowAnswer, ejRead, cmdReadSettings, {"ЧТЕНИЕ НАСТРОЕК!", "Устройство не отвечает! 1"}, "red *Ошибка чтения настроек!", kAnswerWaits},
        {FaultKind::NoAnswer, ejWrite, cmdWriteSettings, {"Поток записи запущен", "Устройство не отвечает!"}, "red *Ошибка записи настроек!",
         kWritePauses + kAnswerWaits},
        {FaultKind::WrongBlock, ejWrite, cmdWriteSettings,
         {"Поток записи запущен", "Не верный ответ!", "Не верный ответ!", "Не верный ответ!"}, "red *Ошибка записи настроек!", kWritePauses},
    };
    for (const auto& c : cases) {
        // The faults here have no limit on their number, so those of the case before would still
        // act on this one if they stayed.
        Emulator().WithDevice(device, [](EmulatedDevice& d) { d.ClearFaults(); });
        // Slower than all three tries: a late answer to the same request would still be right.
        Fault(c.kind, c.command, std::nullopt, -1, 0, c.kind == FaultKind::SlowAnswer ? 2000 : 0);
        // Answers delayed by an earlier case may still be on their way, and they must not land in
        // the job that starts next.
        OutlastLateAnswers();
        view->log.clear();
        view->balloons.clear();
        ASSERT_TRUE(Run(c.job));
        EXPECT_EQ(view->log, c.log) << int(c.kind) << " job " << c.job;
        EXPECT_EQ(view->balloons, std::vector<std::string>{c.balloon}) << int(c.kind);
        // A lower bound only: it shows that no try gave up early, and leaves room for the time the
        // job itself takes.
        EXPECT_GE(jobMs, c.leastMs) << int(c.kind) << " job " << c.job;
        EXPECT_FALSE(EasyBusy);
    }
}

TEST_P(EasyExchangeTest, UnpluggingMidJobEndsItAndClearsTheBusyFlag) {
    EXPECT_TRUE(form->btnReadSett->Enabled()) << "a flight controller came";
    EXPECT_EQ(form->GroupBox9->Font()->Color(), 0x008000);
    // The first request reads block 1 and is answered. The controller leaves at the second, so
    // block 2 gets no answer in the middle of the job.
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.UnplugAfterRequests(2); });
    ASSERT_TRUE(Run(ejRead));
    // Block 1 came; its values stay.
    EXPECT_EQ(view->log, (std::vector<std::string>{"ЧТЕНИЕ НАСТРОЕК!", "Блок 1 успешно прочитан!", "Устройство не отвечает! 2"}));
    EXPECT_EQ(view->balloons, std::vector<std::string>{"red *Ошибка чтения настроек!"});
    EXPECT_FALSE(EasyBusy);
    EXPECT_TRUE(Disconnected());
    EXPECT_FALSE(form->btnReadSett->Enabled());
    EXPECT_FALSE(form->btnWriteSett->Enabled());
    EXPECT_EQ(form->GroupBox9->Font()->Color(), 0x808080);
    // With no device at all the job ends at once with the same message.
    view->log.clear();
    view->balloons.clear();
    ASSERT_TRUE(Run(ejWrite));
    EXPECT_EQ(view->log, (std::vector<std::string>{"Поток записи запущен", "Устройство не отвечает!"}));
    EXPECT_GE(jobMs, 3 * kBeforeWriteMs) << "every try keeps its pause";
    // The three pauses take 300 ms, and waiting for even one answer would bring the job to 500 ms.
    EXPECT_LT(jobMs, 3 * kBeforeWriteMs + kEasyExchangeAnswerMs) << "no answer is waited for";
}

TEST_P(EasyExchangeTest, AValueThatCannotBeStoredStopsTheWriteBeforeAnythingIsSent) {
    // 7000 x 10 = 70000 is over the 65535 that two bytes can hold. For nothing to be sent, both
    // blocks have to be encoded before the first request, not each one just before its own.
    form->SpinEdit("skDecimalSpinEdit20")->SetValue(7000);  // block 2: block 1 must not go either
    const Bytes before = DeviceBlock(1);
    ASSERT_TRUE(Run(ejWrite));
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(DeviceBlock(1), before);
    // The opening line and the reason are the whole log, so no block reported a result.
    ASSERT_EQ(view->log.size(), 2u);
    EXPECT_NE(view->log[1].find("Выброс парашюта по времени"), std::string::npos) << view->log[1];
    ASSERT_EQ(view->balloons.size(), 1u);
    // The balloon carries the reason after the usual failure text, so only its beginning is
    // compared.
    EXPECT_EQ(view->balloons[0].rfind("red *Ошибка записи настроек!\r", 0), 0u) << view->balloons[0];
}

// Range failures never block the write: the values go as they stand.
TEST_P(EasyExchangeTest, OutOfRangeValuesAreWrittenUnasked) {
    form->EnableDeviceSettingsButtons();
    const struct {
        double acceleration;
        std::uint8_t high, low;  // (v + 1) x 512
    } cases[] = {{12, 0x1A, 0x00}, {2, 0x06, 0x00}};
    // For 12 the stored number is (12 + 1) x 512 = 6656 = 0x1A00, and for 2 it is 1536 = 0x0600.
    // The high byte is compared at byte 0 and the low byte at byte 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.acceleration);
        form->SpinEdit("skDecimalSpinEdit12")->SetValue(c.acceleration);
        form->btnWriteSettClick(nullptr);
        ASSERT_TRUE(RunMessagesUntil([] { return !EasyBusy; }, 60s));
        EXPECT_TRUE(questions.empty());
        EXPECT_EQ(DeviceBlock(1)[0], c.high);
        EXPECT_EQ(DeviceBlock(1)[1], c.low);
    }
}

// A request sets its frame and its block's bytes, no more: the bytes past
// them keep what the requests before left in the send buffer.
TEST_P(EasyExchangeTest, AJobRunsAloneAndItsRequestsSetOnlyTheirFrameAndBlock) {
    constexpr std::uint8_t kLeft = 0xAA;
    {
        // An earlier request filled the buffer's far bytes.
        TDeviceTransaction transaction;
        const Bytes far(DeviceRequest::kMostPayload, kLeft);
        transaction.SetRequest(DeviceRequest(kLengthLogData, cmdLog, logData).Bytes(far.data(), far.size()));
    }
    // Copies the buffer, so the bytes after the read stay comparable when the write has changed
    // them.
    const auto sendBuffer = [] {
        TDeviceTransaction transaction;
        return Bytes(transaction.SendBuffer().begin(), transaction.SendBuffer().end());
    };
    // 150 ms is under the 200 ms allowed for an answer, so the read still succeeds, yet it keeps
    // the job running while the second one is refused.
    Fault(FaultKind::SlowAnswer, cmdReadSettings, 1, 1, 0, 150);
    ASSERT_TRUE(StartEasyJob(ejRead, view));
    EXPECT_FALSE(StartEasyJob(ejWrite, view)) << "a second job while one runs";
    ASSERT_TRUE(RunMessagesUntil([] { return !EasyBusy; }, 60s));
    RunMessages();
    Bytes buffer = sendBuffer();
    // The frame is six bytes long and ends with the command and the block number. Block 2 was
    // asked for last, hence the 2.
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 6), (Bytes{0x00, 0x03, 0x2A, 0x12, cmdReadSettings, 2}));
    EXPECT_EQ(Bytes(buffer.begin() + 6, buffer.end()), Bytes(DeviceRequest::kMostPayload, kLeft)) << "a read sets only its frame";

    ASSERT_TRUE(Run(ejWrite));
    // Block 2 was written last, over the start of block 1; past block 1 the bytes were never set.
    buffer = sendBuffer();
    const Bytes one = form->EncodeBlock(1).Bytes, two = form->EncodeBlock(2).Bytes;
    // Starts from the 39 bytes of block 1 and lays the 20 bytes of block 2 over them. Bytes 20 to
    // 38 are still those of block 1, and the rest keep the 0xAA filling.
    Bytes expected = one;
    std::copy(two.begin(), two.end(), expected.begin());
    expected.resize(DeviceRequest::kMostPayload, kLeft);
    EXPECT_EQ(Bytes(buffer.begin() + 6, buffer.end()), expected);
}


// The stepped clock suits the race: the workers are real threads, and with
// no real sleeps they take turns on the link even more often.
TEST_P(EasyExchangeTest, AReadAndAWriteRacingALogDownloadCorruptNoFrame) {
    Bytes log(64 * 256);
    // Neighbouring bytes differ (7, 20, 33 and so on), so bytes lost, shifted or mixed in from a
    // settings frame show up in the final comparison.
    for (std::size_t i = 0; i < log.size(); ++i) log[i] = static_cast<std::uint8_t>(i * 13 + 7);
    Emulator().WithDevice(device, [&](EmulatedDevice& d) {
        d.logs.SetCapacity(0x100000);
        EXPECT_EQ(d.logs.AddFile(5, log), "");
    });
    auto logView = std::make_shared<RecordingLogFilesView>();
    // The table is shared by the log jobs, so it is emptied first. The count of 1 below then comes
    // from this listing alone.
    LogFileTable = TLogFileTable{};
    ASSERT_TRUE(StartLogJob(ljList, logView));
    ASSERT_TRUE(RunMessagesUntil([] { return !LogBusy; }, 60s));
    ASSERT_EQ(LogFileTable.Count, 1u);

    TempFolder folder;
    // Packets a little slow, so the download lasts well beyond both settings
    // jobs; and its last packet waits until they have ended, however the
    // threads are scheduled.
    Fault(FaultKind::SlowAnswer, cmdLog, logData, -1, 0, 10);
    // The hold is given the number of packets in the file, 16384 bytes divided by the packet size,
    // so it stops the download at its last packet.
    WorkerHold lastPacket(static_cast<int>(log.size() / LogMemory::kPacketSize));
    SetDistinctValues();
    // Noted before the write starts, as the reference for both the controller and the window once
    // the two jobs are over.
    const Bytes written1 = form->EncodeBlock(1).Bytes, written2 = form->EncodeBlock(2).Bytes;
    // The download starts first, so both settings jobs have to share the link with it. The order's
    // single true selects the one file listed above.
    ASSERT_TRUE(StartLogJob(ljDownload, logView, TLogDownloadOrder{folder.Path().string(), {true}}));
    ASSERT_TRUE(StartEasyJob(ejWrite, view));
    ASSERT_TRUE(RunMessagesUntil([] { return !EasyBusy; }, 60s));
    ASSERT_TRUE(StartEasyJob(ejRead, view));
    ASSERT_TRUE(RunMessagesUntil([] { return !EasyBusy; }, 60s));
    // Proves that the jobs overlapped. If the download had ended by now, the rest of the test
    // would pass without any race.
    EXPECT_TRUE(LogBusy) << "the download should still run";
    // Must come before the wait below, as the download cannot finish while its last packet is
    // held.
    lastPacket.Release();
    ASSERT_TRUE(RunMessagesUntil([] { return !LogBusy; }, 120s));
    RunMessages();

    EXPECT_EQ(view->balloons, (std::vector<std::string>{"blue *Настройки успешно записаны!", "blue Настройки успешно прочитаны!"}));
    EXPECT_EQ(DeviceBlock(1), written1);
    EXPECT_EQ(DeviceBlock(2), written2);
    // After the read the window encodes to the same bytes as before the write, so neither
    // direction picked up data from the log packets.
    EXPECT_EQ(form->EncodeBlock(1).Bytes, written1);
    EXPECT_EQ(form->EncodeBlock(2).Bytes, written2);
    ASSERT_FALSE(logView->memo.empty());
    EXPECT_EQ(logView->memo.back(), "Загрузка закончена");
    std::ifstream in(folder.Path() / LogFileDownloadName(5), std::ios::binary);
    const Bytes downloaded{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(downloaded, log);
}

namespace {

// A window whose decoding fails, as a damaged control might.
struct FailingView : EasyExchangeCheckedView {
    using EasyExchangeCheckedView::EasyExchangeCheckedView;
    // Throws in place of taking the first block, so the error arises inside the job, after a good
    // answer from the controller.
    void DecodeBlock(std::uint8_t, const Bytes&) override { throw std::runtime_error("сбой окна"); }
};

}  // namespace

TEST_P(EasyExchangeTest, AJobThatFailsInsideSaysWhyAndClearsTheBusyFlag) {
    auto failing = std::make_shared<FailingView>(*form);
    ASSERT_TRUE(StartEasyJob(ejRead, failing));
    ASSERT_TRUE(RunMessagesUntil([] { return !EasyBusy; }, 60s));
    RunMessages();
    // The exception ends the job at block 1 without another try. Its text goes to the log, and the
    // usual failure balloon follows.
    EXPECT_EQ(failing->log, (std::vector<std::string>{"ЧТЕНИЕ НАСТРОЕК!", "Ошибка: сбой окна"}));
    EXPECT_EQ(failing->balloons, std::vector<std::string>{"red *Ошибка чтения настроек!"});
    EXPECT_EQ(failing->offGuiThread, 0);
    // The busy flag is clear and a new job is accepted. That job is left running here, and the
    // fixture's destructor waits for it before the view and the form go.
    EXPECT_TRUE(StartEasyJob(ejRead, view)) << "the next job may start";
}

// Supplies the parameters. Without this line the TEST_P bodies above would be compiled but never
// run.
INSTANTIATE_FOR_EACH_FEATURE_READ(EasyExchangeTest);
