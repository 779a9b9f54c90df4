// The DIP settings exchange end to end against the emulated DIP controller
// in transfer mode 2: reads and writes of both blocks, tries, time-outs,
// wrong answers, a device of another kind refused, an output key without a
// choice never sent, and every window call made on the GUI thread.

#include "device/link/DeviceWorkers.h"
#include "settings/dip/DipFormLayout.h"
#include "settings/dip/DipSettingsForm.h"
#include "settings/files/DipSettingsFile.h"
#include "settings/ranges/SettingsBalloons.h"
#include "tests/settings/SettingsExchangeFixture.h"
#include "ui/controls/Button.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"

#include <functional>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// Each answer may take 200 ms: stated here, so a changed time-out shows.
constexpr std::uint32_t kAnswerMs = 200;

// The window as the worker reaches it, noting every call made off the GUI thread.
struct CheckedView : TDipSettingsView {
    explicit CheckedView(TForm12& form) : form(form) {}
    void AddLogLine(const std::string& line) override {
        Note(), form.AddLogLine(line), log.push_back(line);
        if (onLogLine) onLogLine(line);
    }
    TDipEncoding EncodeBlock(std::uint8_t block) override { return Note(), form.EncodeBlock(block); }
    void DecodeBlock(std::uint8_t block, const Bytes& bytes) override {
        Note(), form.DecodeBlock(block, bytes);
        log.push_back("Блок " + std::to_string(block) + " успешно прочитан!");
    }
    void BlockWritten(std::uint8_t block) override {
        Note(), form.BlockWritten(block);
        log.push_back("Блок " + std::to_string(block) + " успешно записан!");
    }
    void Note() {
        if (!IsMainThread()) ++offGuiThread;
    }
    TForm12& form;
    Lines log;
    int offGuiThread = 0;
    // What the user does as a line reaches the log, between two tries.
    std::function<void(const std::string&)> onLogLine;
};

class DipExchangeTest : public SettingsExchangeFixture, public EachFeatureRead {
protected:
    DipExchangeTest() : SettingsExchangeFixture(GetParam()) {}
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void Plug(DeviceKind kind, std::int32_t mode) {
        form = std::make_unique<TForm12>(nullptr);
        view = std::make_shared<CheckedView>(*form);
        device = Emulator().AddDevice(kind);
        ASSERT_TRUE(Connect(mode));
    }
    ~DipExchangeTest() override {
        RunMessagesUntil([] { return !DipBusy; }, 30s);
        RunMessages();
        view.reset();
        form.reset();
    }
    bool Run(std::int32_t job) {
        view->log.clear();
        form->Memo1->Lines()->Clear();
        const std::uint64_t start = DeviceNow();
        if (!StartDipJob(job, view)) return false;
        const bool ended = RunMessagesUntil([] { return !DipBusy; }, 60s);
        jobMs = DeviceNow() - start;
        RunMessages();
        EXPECT_EQ(view->offGuiThread, 0);
        return ended;
    }
    TSkDecimalSpinEdit* Edit(const char* name) { return form->SpinEdit(name); }
    Lines MemoLines() {
        Lines lines;
        for (int i = 0; i < form->Memo1->Lines()->Count(); ++i) lines.push_back(form->Memo1->Lines()->Strings(i));
        return lines;
    }
    std::string LastMemoLine() {
        TStrings* lines = form->Memo1->Lines();
        return lines->Count() ? lines->Strings(lines->Count() - 1) : "";
    }

    std::unique_ptr<TForm12> form;
    std::shared_ptr<CheckedView> view;
};

}  // namespace

TEST_P(DipExchangeTest, AReadLoadsBothBlocksIntoTheControls) {
    Plug(DeviceKind::Dip, tmDip);
    Bytes one = DeviceBlock(1);
    one[0] = 0x08, one[1] = 0x00;    // parShSAcc 3,00
    one[4] = 1;                      // apogee imitation timer on
    one[15] = 0x02, one[16] = 0x01;  // parPasAcc -1/512: shown as the minimum 0,01
    one[25] = 2;                     // apogee by tilt: 2 reads off
    Bytes two = DeviceBlock(2);
    two[6] = 0;                      // separation off
    two[9] = 2;                      // separation on key 3
    two[19] = 0x13, two[20] = 0x88;  // 500 m
    SetDeviceBlock(1, one);
    SetDeviceBlock(2, two);
    ASSERT_TRUE(Run(djRead));
    EXPECT_EQ(view->log, (Lines{"Блок 1 успешно прочитан!", "Блок 2 успешно прочитан!"}));
    EXPECT_DOUBLE_EQ(Edit("skDecimalSpinEdit12")->Value(), 3.0);
    EXPECT_DOUBLE_EQ(Edit("skDecimalSpinEdit11")->Value(), 0.01);
    EXPECT_DOUBLE_EQ(Edit("skDecimalSpinEdit21")->Value(), 500);
    EXPECT_TRUE(form->CheckBox("skCheckBox1")->Checked());
    EXPECT_FALSE(form->CheckBox("CheckBox5")->Checked());
    EXPECT_FALSE(form->CheckBox("CheckBox2")->Checked());
    EXPECT_EQ(form->ComboBox("ComboBox1")->ItemIndex(), 2);
    // The switches' handlers ran on the GUI thread and applied the enabling.
    EXPECT_TRUE(Edit("skDecimalSpinEdit14")->Enabled());
    EXPECT_FALSE(Edit("skDecimalSpinEdit4")->Enabled());
    EXPECT_FALSE(form->ComboBox("ComboBox1")->Enabled());
}

// The DIP window's rule is its edits' own limits, which hold every value a
// read brings, the nearer limit for one beyond them: the controller then holds
// another value than the window shows, so the edit is marked and the value
// named in the log as the controller holds it. The save question has nothing
// to ask, since the window holds its limits; a value changed by hand, or read
// again within the limits, loses its mark.
TEST_P(DipExchangeTest, AReadMarksAndNamesTheValuesBeyondTheEditsLimits) {
    Plug(DeviceKind::Dip, tmDip);
    Bytes one = DeviceBlock(1);
    one[0] = 0xFF, one[1] = 0xFF;    // launch acceleration 126,998 g, beyond 9,99
    one[7] = 0x00, one[8] = 0x0A;    // permitted tilt 1 degree, below 10
    one[26] = 0x02, one[27] = 0xBC;  // apogee angle 70 degrees: the limit itself
    one[9] = 0x02, one[10] = 0x05;   // hidden acceleration 517/512 - 1: stored as its limit 0,01 is
    SetDeviceBlock(1, one);
    ASSERT_TRUE(Run(djRead));
    EXPECT_EQ(MemoLines(),
              (Lines{"Блок 1 успешно прочитан!",
                     "Внимание: контроллер хранит «Определение старта: ускорение» = 126,998 (вне допустимого диапазона от "
                     "0,01 до 9,99, в окне 9,99)",
                     "Внимание: контроллер хранит «Допустимый угол отклонения» = 1 (вне допустимого диапазона от 10 до "
                     "70, в окне 10)",
                     "Блок 2 успешно прочитан!"}));
    const auto marked = [this] {
        Lines names;
        for (const TDipRow& row : DipSpinRows())
            if (Edit(row.Name)->Color() == RangeMarkColor) names.push_back(row.Name);
        return names;
    };
    EXPECT_EQ(marked(), (Lines{"skDecimalSpinEdit12", "skDecimalSpinEdit5"}));
    EXPECT_DOUBLE_EQ(Edit("skDecimalSpinEdit12")->Value(), 9.99);

    Edit("skDecimalSpinEdit5")->SetValue(45);
    EXPECT_EQ(marked(), Lines{"skDecimalSpinEdit12"}) << "a value changed by hand";
    one[0] = 0x06, one[1] = 0x00;  // 2,00 g
    SetDeviceBlock(1, one);
    ASSERT_TRUE(Run(djRead));
    EXPECT_EQ(marked(), Lines{"skDecimalSpinEdit5"}) << "read again: within the limits, and beyond them";
    EXPECT_EQ(MemoLines().size(), 3u);
    ASSERT_TRUE(Run(djWrite));
    EXPECT_EQ(marked(), Lines{}) << "the controller holds what the window shows";
}

// A fresh controller's zeros and a block of ones: every number the window
// shows otherwise is marked, and none is left unmarked.
TEST_P(DipExchangeTest, EveryNumberReadBeyondItsLimitsIsMarked) {
    Plug(DeviceKind::Dip, tmDip);
    for (const std::uint8_t fill : {0x00, 0xFF}) {
        SCOPED_TRACE(int(fill));
        SetDeviceBlock(1, Bytes(kDipBlock1Size, fill));
        SetDeviceBlock(2, Bytes(kDipBlock2Size, fill));
        ASSERT_TRUE(Run(djRead));
        int named = 0;
        for (std::uint8_t block = 1; block <= kDipBlockCount; ++block) {
            const TDipBlockValues held = DecodeDipBlock(block, Bytes(DipBlockSize(block), fill).data());
            const std::vector<TDipField>& fields = DipBlockFields(block);
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const TSkDecimalSpinEdit* edit = Edit(fields[i].Control);
                if (!edit) continue;
                const bool beyond = held[i] < edit->MinValue - 0.005 || held[i] > edit->MaxValue + 0.005;
                EXPECT_EQ(edit->Color() == RangeMarkColor, beyond) << fields[i].Control << " " << held[i];
                named += beyond;
            }
        }
        EXPECT_EQ(MemoLines().size(), 2u + named);
    }
}

TEST_P(DipExchangeTest, AWriteStoresTheControlsAndAReadBringsEveryFieldBack) {
    Plug(DeviceKind::Dip, tmDip);
    Edit("skDecimalSpinEdit12")->SetValue(4.5);
    Edit("skDecimalSpinEdit11")->SetValue(0.37);
    Edit("skDecimalSpinEdit27")->SetValue(7.7);
    form->CheckBox("CheckBox1")->SetChecked(true);
    form->ComboBox("ComboBox4")->SetItemIndex(2);
    const TDipBlockValues one = form->BlockValues(1), two = form->BlockValues(2);
    ASSERT_TRUE(Run(djWrite));
    EXPECT_EQ(view->log, (Lines{"Поток записи запущен", "Блок 1 успешно записан!", "Блок 2 успешно записан!",
                                "Выход с потока записи"}));
    EXPECT_EQ(DeviceBlock(1), EncodeDipBlock(1, one).Bytes);
    EXPECT_EQ(DeviceBlock(2), EncodeDipBlock(2, two).Bytes);

    form->LoadBlockValues(1, DecodeDipBlock(1, Bytes(kDipBlock1Size, 0).data()));
    form->LoadBlockValues(2, DecodeDipBlock(2, Bytes(kDipBlock2Size, 0).data()));
    ASSERT_TRUE(Run(djRead));
    EXPECT_EQ(EncodeDipBlock(1, form->BlockValues(1)).Bytes, EncodeDipBlock(1, one).Bytes);
    EXPECT_EQ(EncodeDipBlock(2, form->BlockValues(2)).Bytes, EncodeDipBlock(2, two).Bytes);
    EXPECT_DOUBLE_EQ(Edit("skDecimalSpinEdit27")->Value(), 7.7);
    EXPECT_EQ(form->ComboBox("ComboBox4")->ItemIndex(), 2);
}

// An acknowledged write is a write: each block goes out once and nothing is
// read back, whatever the controller makes of what it stores.
TEST_P(DipExchangeTest, AnAcknowledgedBlockIsWrittenAndNotReadBack) {
    Plug(DeviceKind::Dip, tmDip);
    Emulator().WithDevice(device, [](EmulatedDevice& d) {
        d.storedOverrides[{1, 1}] = 0x05;  // the start acceleration's low byte
        d.storedOverrides[{1, 25}] = 0;    // apogee by tilt
        d.storedOverrides[{2, 9}] = 2;     // the separation's output key
    });
    ASSERT_TRUE(Run(djWrite));
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(view->log, (Lines{"Поток записи запущен", "Блок 1 успешно записан!", "Блок 2 успешно записан!",
                                "Выход с потока записи"}));
}

// Each try takes the values as the window holds them then: one the user
// changes after a try the controller did not take is the one written.
TEST_P(DipExchangeTest, AValueChangedBetweenTwoTriesIsTheValueWritten) {
    Plug(DeviceKind::Dip, tmDip);
    Fault(FaultKind::WrongBlock, cmdWriteSettings, 1, 1);
    view->onLogLine = [this](const std::string& line) {
        if (line == kDipWrongAnswer) Edit("skDecimalSpinEdit12")->SetValue(4.5);
    };
    ASSERT_TRUE(Run(djWrite));
    EXPECT_EQ(view->log, (Lines{"Поток записи запущен", "Не верный ответ!", "Блок 1 успешно записан!",
                                "Блок 2 успешно записан!", "Выход с потока записи"}));
    EXPECT_DOUBLE_EQ(Edit("skDecimalSpinEdit12")->Value(), 4.5);
    EXPECT_EQ(DeviceBlock(1), EncodeDipBlock(1, form->BlockValues(1)).Bytes);
}

// A request sets its frame and its block's bytes, no more: the bytes past
// them keep what the request before left in the send buffer.
TEST_P(DipExchangeTest, RequestsLeaveTheBytesPastTheirBlockAsTheyWere) {
    Plug(DeviceKind::Dip, tmDip);
    static constexpr std::uint8_t kLeft = 0xAA;
    const auto fillSendBuffer = [] {
        TDeviceTransaction transaction;
        const Bytes far(DeviceRequest::kMostPayload, kLeft);
        transaction.SetRequest(DeviceRequest(kLengthLogData, cmdLog, logData).Bytes(far.data(), far.size()));
    };
    const auto sendBuffer = [] {
        TDeviceTransaction transaction;
        return Bytes(transaction.SendBuffer().begin(), transaction.SendBuffer().end());
    };
    fillSendBuffer();
    ASSERT_TRUE(Run(djRead));
    Bytes buffer = sendBuffer();
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 6), (Bytes{0x00, 0x03, 0x2A, 0x12, 0x01, 0x02}));
    EXPECT_EQ(Bytes(buffer.begin() + 6, buffer.end()), Bytes(DeviceRequest::kMostPayload, kLeft)) << "a read sets only its frame";

    fillSendBuffer();
    ASSERT_TRUE(Run(djWrite));
    // The last request read block 2 back: the write's block 2 bytes stay, and past them what was there before.
    buffer = sendBuffer();
    const Bytes two = EncodeDipBlock(2, form->BlockValues(2)).Bytes;
    EXPECT_EQ(Bytes(buffer.begin() + 6, buffer.begin() + 6 + two.size()), two);
    EXPECT_EQ(Bytes(buffer.begin() + 6 + two.size(), buffer.end()), Bytes(DeviceRequest::kMostPayload - two.size(), kLeft));
}

TEST_P(DipExchangeTest, TriesFaultsAndTheirLogLines) {
    Plug(DeviceKind::Dip, tmDip);
    const struct {
        const char* what;
        FaultKind kind;
        std::int32_t job;
        std::uint8_t command;
        std::optional<std::uint8_t> block;
        int count;
        Lines log;
        int requests;
        std::uint32_t timeOuts;  // answers waited out in full
    } cases[] = {
        {"wrong block three times", FaultKind::WrongBlock, djRead, cmdReadSettings, 1, -1,
         {"Не верный ответ!", "Не верный ответ!", "Не верный ответ!"}, 3, 0},
        {"two lost answers", FaultKind::NoAnswer, djRead, cmdReadSettings, std::nullopt, 2,
         {"Блок 1 успешно прочитан!", "Блок 2 успешно прочитан!"}, 4, 2},
        {"never an answer", FaultKind::NoAnswer, djRead, cmdReadSettings, std::nullopt, -1, {"Устройство не отвечает!"}, 3, 3},
        {"noise", FaultKind::Garbage, djRead, cmdReadSettings, std::nullopt, -1, {"Устройство не отвечает!"}, 3, 3},
        {"another command", FaultKind::WrongCommand, djRead, cmdReadSettings, std::nullopt, -1, {"Устройство не отвечает!"}, 3, 3},
        {"too slow", FaultKind::SlowAnswer, djRead, cmdReadSettings, std::nullopt, -1, {"Устройство не отвечает!"}, 3, 3},
        {"block 2 unanswered", FaultKind::NoAnswer, djWrite, cmdWriteSettings, 2, -1,
         {"Поток записи запущен", "Блок 1 успешно записан!", "Устройство не отвечает!"}, 4, 3},
        {"write wrong block", FaultKind::WrongBlock, djWrite, cmdWriteSettings, 1, -1,
         {"Поток записи запущен", "Не верный ответ!", "Не верный ответ!", "Не верный ответ!"}, 3, 0},
    };
    for (const auto& c : cases) {
        Emulator().WithDevice(device, [](EmulatedDevice& d) { d.ClearFaults(); });
        // Slow answers come after all three tries: a late answer to the same request would still be right.
        Fault(c.kind, c.command, c.block, c.count, 0, c.kind == FaultKind::SlowAnswer ? 2000 : 0);
        OutlastLateAnswers();
        const int before = Requests();
        ASSERT_TRUE(Run(c.job)) << c.what;
        EXPECT_EQ(view->log, c.log) << c.what;
        EXPECT_EQ(Requests() - before, c.requests) << c.what;
        EXPECT_GE(jobMs, c.timeOuts * kAnswerMs) << c.what;
        EXPECT_FALSE(DipBusy);
    }
}

TEST_P(DipExchangeTest, AFlightControllerNeverGetsDipBlocks) {
    Plug(DeviceKind::FlightController, tmFlightController);
    const Bytes flightBlock1 = DeviceBlock(1);
    const TDipBlockValues before = form->BlockValues(1);
    for (std::int32_t job : {djRead, djWrite}) {
        ASSERT_TRUE(Run(job));
        EXPECT_EQ(view->log.back(), kDipWrongDevice) << job;
        EXPECT_EQ(std::count(view->log.begin(), view->log.end(), std::string(kDipWrongDevice)), 1);
    }
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(DeviceBlock(1), flightBlock1);
    EXPECT_EQ(form->BlockValues(1), before);
}

TEST_P(DipExchangeTest, WithNoDeviceAReadChangesNothing) {
    Plug(DeviceKind::Dip, tmDip);
    Emulator().Unplug(device);
    ASSERT_TRUE(Disconnected());
    const TDipBlockValues one = form->BlockValues(1), two = form->BlockValues(2);
    ASSERT_TRUE(Run(djRead));
    EXPECT_EQ(view->log, Lines{"Устройство не отвечает!"});
    EXPECT_LT(jobMs, kAnswerMs) << "no answer is waited for";
    EXPECT_EQ(form->BlockValues(1), one);
    EXPECT_EQ(form->BlockValues(2), two);
}

TEST_P(DipExchangeTest, AKeyWithoutAChoiceStopsTheWriteBeforeAnythingIsSent) {
    Plug(DeviceKind::Dip, tmDip);
    Bytes two = DeviceBlock(2);
    two[21] = 3;  // main parachute on a key the window does not know
    SetDeviceBlock(2, two);
    ASSERT_TRUE(Run(djRead));
    EXPECT_EQ(form->ComboBox("ComboBox4")->ItemIndex(), -1);
    const Bytes before = DeviceBlock(1);
    const int requests = Requests();
    ASSERT_TRUE(Run(djWrite));
    EXPECT_EQ(Requests(), requests);
    EXPECT_EQ(DeviceBlock(1), before);
    EXPECT_EQ(DeviceBlock(2)[21], 3) << "never 0xFF";
    ASSERT_EQ(view->log.size(), 2u);
    EXPECT_NE(view->log[1].find("Выброс основного парашюта"), std::string::npos) << view->log[1];
    // Once the user chooses, the write goes.
    form->ComboBox("ComboBox4")->SetItemIndex(1);
    ASSERT_TRUE(Run(djWrite));
    EXPECT_EQ(DeviceBlock(2)[21], 1);
}

TEST_P(DipExchangeTest, AJobRunsAloneAndTheMenuCommandsStartThem) {
    Plug(DeviceKind::Dip, tmDip);
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.answerDelayMs = 100; });
    form->N8Click(nullptr);
    EXPECT_TRUE(DipBusy);
    EXPECT_FALSE(StartDipJob(djRead, view)) << "a read while the write runs";
    form->N7Click(nullptr);
    ASSERT_TRUE(RunMessagesUntil([] { return !DipBusy; }, 60s));
    RunMessages();
    EXPECT_EQ(Requests(), 2) << "only the write's two blocks";
    EXPECT_EQ(LastMemoLine(), "Выход с потока записи");
    form->N7Click(nullptr);
    ASSERT_TRUE(RunMessagesUntil([] { return !DipBusy; }, 60s));
    RunMessages();
    EXPECT_EQ(Requests(), 4);
    EXPECT_EQ(LastMemoLine(), "Блок 2 успешно прочитан!");
}

TEST_P(DipExchangeTest, TheSideButtonsDoWhatTheirNamesSay) {
    Plug(DeviceKind::Dip, tmDip);
    const auto button = [this](const std::string& caption) -> TButton* {
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* found = dynamic_cast<TButton*>(form->Components(i)); found && found->Caption() == caption) return found;
        return nullptr;
    };
    TButton* write = button("Записать настройки в контроллер");
    TButton* read = button("Прочитать настройки с контроллера");
    ASSERT_TRUE(write && read && button("Печать настроек") && button("Закрыть"));
    write->Click();
    ASSERT_TRUE(RunMessagesUntil([] { return !DipBusy; }, 60s));
    RunMessages();
    EXPECT_EQ(Requests(), 2) << "the write's two blocks";
    EXPECT_EQ(LastMemoLine(), "Выход с потока записи");
    read->Click();
    ASSERT_TRUE(RunMessagesUntil([] { return !DipBusy; }, 60s));
    RunMessages();
    EXPECT_EQ(Requests(), 4);
    EXPECT_EQ(LastMemoLine(), "Блок 2 успешно прочитан!");
    // No settings sheet of this controller is printed anywhere.
    EXPECT_FALSE(button("Печать настроек")->Enabled());
    form->Show();
    RunMessages();
    button("Закрыть")->Click();
    RunMessages();
    EXPECT_FALSE(form->Visible());
}

TEST_P(DipExchangeTest, TheStatusPanelFollowsTheDevice) {
    Plug(DeviceKind::Dip, tmDip);
    RunMessages();
    EXPECT_EQ(form->Panel1->Caption(), "Устройство подключено");
    EXPECT_EQ(form->Panel1->Color(), TColor(0x8000));
    Emulator().Unplug(device);
    ASSERT_TRUE(Disconnected());
    RunMessages();
    EXPECT_EQ(form->Panel1->Caption(), "Устройство не подключено");
    EXPECT_EQ(form->Panel1->Color(), TColor(0xFF));
}

// The program makes the DIP window when it is first shown, often long after
// the link found the device: the new window shows what the link said last.
TEST_P(DipExchangeTest, ADipWindowMadeAfterTheLinkSpokeShowsItsLastStatus) {
    Plug(DeviceKind::Dip, tmDip);
    RunMessages();
    {
        TForm12 later(nullptr);
        EXPECT_EQ(later.Panel1->Caption(), "Устройство подключено");
        EXPECT_EQ(later.Panel1->Color(), TColor(0x8000));
    }
    Emulator().Unplug(device);
    ASSERT_TRUE(Disconnected());
    RunMessages();
    TForm12 afterUnplug(nullptr);
    EXPECT_EQ(afterUnplug.Panel1->Caption(), "Устройство не подключено");
    EXPECT_EQ(afterUnplug.Panel1->Color(), TColor(0xFF));
}

INSTANTIATE_FOR_EACH_FEATURE_READ(DipExchangeTest);
