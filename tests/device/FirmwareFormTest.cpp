// The firmware window end to end against the emulator: opening a HEX file,
// updating through the bootloader, refusing a damaged file, an unplug in the
// middle, connecting and leaving the bootloader, as its controls show them.

#include "device/firmware/FirmwareImage.h"
#include "device/forms/FirmwareForm.h"
#include "device/link/DeviceClock.h"
#include "device/link/DeviceWorkers.h"
#include "tests/device/DeviceLinkFixture.h"
#include "tests/device/ThreadList.h"
#include "tests/device/HexFileBuilder.h"
#include "tests/device/WindowDriving.h"
#include "tests/support/TempFolder.h"
#include "ui/controls/Button.h"
#include "ui/forms/Application.h"

#include <filesystem>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Gives each test a shown window, a valid firmware file and recorded message boxes. The tests are
// parameterized, and the parameter goes straight to the link fixture.
struct FirmwareWindow : DeviceLinkFixture, EachFeatureRead {
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    FirmwareWindow() : DeviceLinkFixture(GetParam()) {
        // These flags live outside the window and outlast a test, so one that left them set would
        // change how the next begins.
        UpdateSucceeded = false;
        ConnectChecked = false;
        BootStop = false;
        // A fresh program has chosen no firmware yet.
        FirmwareLoaded = false;
        // 64 bytes from the identity on, then 16 more: three blocks, the last one padded.
        std::vector<std::uint8_t> head = Bytes(64, 0x40);
        // These four bytes are what the window shows as the record's identity: AABBCCDD, or
        // 2864434397 in decimal, so the first byte is the most significant.
        const std::uint8_t identity[] = {0xAA, 0xBB, 0xCC, 0xDD};
        std::copy_n(identity, 4, head.begin());
        std::vector<std::uint8_t> tail = Bytes(16, 0x90);
        image = head;
        image.insert(image.end(), tail.begin(), tail.end());
        // The data lines hold 32, 32 and 16 bytes at 0x0000, 0x0020 and 0x0040. They join without
        // a gap, so the file's content equals the 80 bytes of the image.
        goodFile = folder.Write("good.hex", JoinLines({SegmentLine(0x0800), DataLine(0x0000, {head.begin(), head.begin() + 32}),
                                                       DataLine(0x0020, {head.begin() + 32, head.end()}),
                                                       DataLine(0x0040, tail), EndLine()}));
        // Messages are collected instead of shown, since a real box would wait for an answer. The
        // function captures this fixture, so the destructor has to take it out again.
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return 1;
        });
        form = std::make_unique<TForm11>(nullptr);
        // Lets Open type a bare file name and still find the file in the temporary folder.
        form->OpenDialog1->InitialDir = folder.Path().string();
        // The tests tick it themselves: a question of its own would wait for nobody.
        form->Timer1->SetEnabled(false);
        form->Show();
        RunMessages();
    }
    ~FirmwareWindow() override {
        // The order matters: the job is told that the window is closing and waited for while the
        // window still exists, and only then is the window destroyed. The message function goes
        // last, so a late message is still caught.
        BootWindowClosed();
        RunMessagesUntil([] { return !BootBusy; }, 30s);
        form.reset();
        RunMessages();
        Application->SetMessageBoxFunction(nullptr);
    }
    void PlugBootloader() {
        device = Emulator().AddDevice(DeviceKind::Bootloader);
        ASSERT_TRUE(Connect(tmBootloader));
        RunMessages();
    }
    bool Finish(std::chrono::milliseconds within = 30s) {
        // BootBusy tells when a job is over. The extra run of messages afterwards lets the job's
        // last lines reach the memo before a test reads it.
        bool ended = RunMessagesUntil([] { return !BootBusy; }, within);
        RunMessages();
        return ended;
    }
    // "Открыть файл", the file's name typed into the dialog.
    void Open(const std::string& file) {
        std::string name = std::filesystem::path(file).filename().string();
        // Prepared before the click, because the click does not return until the dialog has
        // closed. The name is typed first and Return then accepts it.
        ModalAnswer answer(form.get(), {platform::VK_RETURN}, [name] { platform::testing::TypeText(name.c_str()); });
        form->N4->Click();
        EXPECT_EQ(answer.caption, "Открыть");
    }
    // True means that the job ended in time, not that the firmware was installed: a refused or
    // failed update returns true as well.
    bool Update() {
        form->N8->Click();
        return Finish();
    }
    std::vector<std::string> Memo() const {
        std::vector<std::string> lines;
        for (int i = 0; i < form->Memo1->Lines()->Count(); ++i) lines.push_back(form->Memo1->Lines()->Strings(i));
        return lines;
    }
    std::vector<std::uint8_t> Installed() {
        return Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.installedFirmware; });
    }
    // Taken before and after an action, this shows whether anything was sent to the device.
    int Requests() {
        return Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.RequestCount(); });
    }

    // An update's waits and its closing pause pass on the stepped clock. Tests
    // that race a job against a real arrival or removal (whose line must come
    // before the job's own) keep the real one.
    void StepTheClock() { clock.emplace(); }

    // Empty means real time. Once set, it also covers the wait in the destructor, since members
    // are destroyed after the destructor's body has run.
    std::optional<device_testing::SteppedDeviceClock> clock;
    TempFolder folder;
    std::string goodFile;
    std::vector<std::uint8_t> image;  // what the good file puts into the image
    int device = -1;
    std::unique_ptr<TForm11> form;
    std::vector<std::string> boxes;
};

const std::string kFirmwareFormHyphens(34, '-');

TEST_P(FirmwareWindow, TheProgressBarHasItsSizeAboveTheDeviceState) {
    EXPECT_EQ(form->skGauge1->Width(), 417);
    EXPECT_EQ(form->skGauge1->Height(), 25);
    // The bar's lower edge may touch the state panel but not overlap it, and its right edge must
    // stay inside the window.
    EXPECT_LE(form->skGauge1->Top() + form->skGauge1->Height(), form->panDevState3->Top());
    EXPECT_LE(form->skGauge1->Left() + form->skGauge1->Width(), form->ClientWidth());
}

TEST_P(FirmwareWindow, OpeningAFileShowsItsIdentitySizeAndChecksum) {
    EXPECT_EQ(form->Edit1->Text(), "Выберите файл прошивки");
    EXPECT_EQ(form->LbStatus->Caption(), "- - -");
    EXPECT_EQ(form->ActiveControl(), form->Button3) << "\"Закрыть\" has the focus on show";
    Open(goodFile);
    // The box shows the full path although a bare name was typed.
    EXPECT_EQ(form->Edit1->Text(), std::filesystem::canonical(goodFile).string());
    std::vector<std::string> memo = Memo();
    ASSERT_EQ(memo.size(), 7u);
    EXPECT_EQ(memo[0], "Marker: 0800");
    EXPECT_EQ(memo[1], "Record Id: AABBCCDD");
    // The 64 and 16 bytes of the two parts; the padding of the last block is not counted.
    EXPECT_EQ(memo[4], "Размер файла: 80 байт");
    EXPECT_EQ(memo[6], std::string(27, '-'));
    EXPECT_TRUE(FirmwareLoaded);
    // A cancelled dialog changes nothing.
    {
        // Escape closes the dialog without a choice. The memo and the path must then be as they
        // were, with no second report of the same file.
        ModalAnswer cancel(form.get(), {platform::VK_ESCAPE});
        form->N4->Click();
    }
    EXPECT_EQ(Memo().size(), 7u);
    EXPECT_EQ(form->Edit1->Text(), std::filesystem::canonical(goodFile).string());
}

TEST_P(FirmwareWindow, AnUpdateInstallsTheImageAndTheTimerOffersToLeaveTheBootloader) {
    StepTheClock();
    PlugBootloader();
    EXPECT_EQ(form->panDevState3->Caption(), "Устройство подключено");
    EXPECT_EQ(form->panDevState3->Color(), clGreen);
    EXPECT_EQ(Memo(), std::vector<std::string>{"Connect: Velzar mini bootloader"});
    Open(goodFile);
    // Removes the lines written by connecting and by opening the file, so the comparison covers
    // the update's own lines.
    form->Memo1->Lines()->Clear();
    ASSERT_TRUE(Update());
    EXPECT_EQ(Memo(), (std::vector<std::string>{
                          "DeviceType: 3", "FwID: AABBCCDD   2864434397", kFirmwareFormHyphens, "> Запрос статуса!",
                          "> Очистка памяти", "Память успешно очищена!", "> Передача данных", "  Блоков:3",
                          "> Проверка контрольной суммы", ">>> Контрольная сумма совпала!", "> Обновление программы",
                          ">>> Прошивка успешно обновлена!", kFirmwareFormHyphens}));
    EXPECT_EQ(form->LbStatus->Caption(), "Прошивка успешно обновлена");
    EXPECT_EQ(form->skGauge1->Position(), 0);
    // The installed firmware is the file's 80 bytes exactly, although the last block was padded
    // for sending.
    EXPECT_EQ(Installed(), image);
    EXPECT_TRUE(boxes.empty());

    {
        ModalAnswer yes(form.get(), {platform::VK_RETURN});
        // Called directly because the fixture has disabled the timer. The call returns once the
        // dialog has been answered, so the answer must be in place before it.
        form->Timer1Timer(nullptr);
        EXPECT_EQ(yes.caption, "Запрос действия");
    }
    ASSERT_TRUE(Disconnected()) << "the bootloader left for the main program";
    RunMessages();
    EXPECT_EQ(Memo().back(), "Disconnect: Velzar mini bootloader");
    EXPECT_EQ(form->panDevState3->Color(), clRed);
    // Saying yes makes the device leave as a bootloader and return as the flight controller, so
    // both the removal and the new connection are awaited.
    ASSERT_TRUE(Connect(tmFlightController));
}

TEST_P(FirmwareWindow, TheQuestionAfterAnUpdateAnsweredNoStaysInTheBootloader) {
    StepTheClock();
    PlugBootloader();
    Open(goodFile);
    ASSERT_TRUE(Update());
    // Counted after the update, so only requests caused by the question could change it.
    int before = Requests();
    std::string yesCaption, noCaption;
    {
        ModalAnswer no(form.get(), {platform::VK_ESCAPE}, [&] {
            // This runs while the question is open, when it is the active form. Its buttons are
            // gone after the answer, so their captions are copied out here.
            TCustomForm* dialog = Screen->ActiveForm();
            yesCaption = dynamic_cast<TButton*>(dialog->FindComponent("Yes"))->Caption();
            noCaption = dynamic_cast<TButton*>(dialog->FindComponent("No"))->Caption();
        });
        form->Timer1Timer(nullptr);
    }
    EXPECT_EQ(yesCaption, "Да");
    EXPECT_EQ(noCaption, "Нет");
    EXPECT_EQ(Requests(), before) << "answered No: nothing is sent";
    RunMessages();
    EXPECT_EQ(TransferMode(), tmBootloader);
}

TEST_P(FirmwareWindow, ADamagedFileIsRefusedAndTheFirmwareChosenBeforeStays) {
    PlugBootloader();
    // The third line announces 0x10 = 16 data bytes but ends after two bytes in all, so it is too
    // short. That is the line number the message must name.
    std::string damaged = folder.Write(
        "bad.hex", JoinLines({SegmentLine(0x0800), DataLine(0, Bytes(32, 0xAA)), ":10002000FFFF", EndLine()}));
    Open(damaged);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].find("Выбранной остаётся"), std::string::npos) << "nothing was chosen before: " << boxes[0];
    EXPECT_EQ(form->Edit1->Text(), "Выберите файл прошивки");
    EXPECT_FALSE(FirmwareLoaded);
    int before = Requests();
    // With nothing chosen the update ends at once with a message, and the device's request count
    // stays the same.
    ASSERT_TRUE(Update());
    EXPECT_EQ(boxes.back(), "Не выбран файл прошивки!");
    EXPECT_EQ(Requests(), before);
    boxes.clear();

    Open(goodFile);
    // Taken after the good file was opened, to show that the refused one leaves the memo alone.
    const std::vector<std::string> memo = Memo();
    Open(damaged);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].starts_with("Файл прошивки повреждён и не принят. Строка 3")) << boxes[0];
    EXPECT_TRUE(boxes[0].ends_with("\nВыбранной остаётся прежняя прошивка.")) << boxes[0];
    EXPECT_EQ(form->Edit1->Text(), goodFile);
    EXPECT_EQ(Memo(), memo) << "the refused file writes no lines";
    ASSERT_TRUE(FirmwareLoaded);

    // The path and the flag could look right while the stored image had been overwritten, so the
    // update is run and the device's content compared.
    ASSERT_TRUE(Update());
    EXPECT_EQ(Installed(), image) << "the firmware chosen before is the one sent";
    boxes.clear();
}

TEST_P(FirmwareWindow, AnUnplugMidUpdateSaysSoAndTheUpdateCanBeRepeated) {
    PlugBootloader();
    Open(goodFile);
    // Set after connecting, so the device drops out while the update is talking to it. The clock
    // is the real one, because the job and the removal race here.
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.UnplugAfterRequests(4); });
    ASSERT_TRUE(Update());
    EXPECT_EQ(Memo().back(), "Устройство не отвечает! (3)");
    EXPECT_EQ(form->LbStatus->Caption(), "Ошибка обновления прошивки");
    ASSERT_TRUE(Disconnected());
    RunMessages();
    EXPECT_EQ(form->panDevState3->Caption(), "Устройство не подключено");

    // The same device returns and no file is opened again: the chosen firmware has to survive both
    // the failed update and the disconnection.
    Emulator().Plug(device);
    ASSERT_TRUE(Connect(tmBootloader));
    ASSERT_TRUE(Update());
    EXPECT_EQ(form->LbStatus->Caption(), "Прошивка успешно обновлена");
    EXPECT_EQ(Installed(), image);
}

TEST_P(FirmwareWindow, ConnectingFromTheFlightControllerChecksTheItemUntilTheBootloaderAnswers) {
    device = Emulator().AddDevice(DeviceKind::FlightController);
    ASSERT_TRUE(Connect(tmFlightController));
    form->N7->Click();
    EXPECT_TRUE(form->N7->Checked());
    ASSERT_TRUE(RunMessagesUntil([&] {
        // Searching on every pass finds the restarted device without waiting for the link's own
        // timer.
        link->tmrFindDeviceTimer();
        return !BootBusy;
    }, 25s));
    RunMessages();
    EXPECT_FALSE(form->N7->Checked());
    std::vector<std::string> memo = Memo();
    // Only the first line and the last two are compared; what the link reports in between is left
    // open.
    EXPECT_EQ(std::vector<std::string>(memo.begin(), memo.begin() + 1), std::vector<std::string>{"Find"});
    EXPECT_EQ(std::vector<std::string>(memo.end() - 2, memo.end()),
              (std::vector<std::string>{"Подключено!", "Exit2"}));
    EXPECT_EQ(TransferMode(), tmBootloader);
    // Leaving without the question. The bootloader goes, and comes back as
    // the flight controller, which the link's search timer may find before
    // this thread looks again on a loaded machine: that the bootloader is
    // gone is what is waited for.
    form->D1->Click();
    ASSERT_TRUE(RunMessagesUntil([] { return TransferMode() != tmBootloader; })) << "mode " << TransferMode();
    // Asks the emulator rather than the link, so the answer does not depend on whether the link
    // has found the device again.
    EXPECT_TRUE(RunMessagesUntil([&] {
        return Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.Kind() == DeviceKind::FlightController; });
    })) << "the bootloader left for the main program";
}

TEST_P(FirmwareWindow, ClosingTheWindowEndsAWaitingConnectJob) {
    form->N7->Click();
    // No device is plugged in, so the job can only be waiting. Without this check the test would
    // also pass if no job had started.
    ASSERT_TRUE(BootBusy);
    form->Close();
    ASSERT_TRUE(Finish());
    EXPECT_FALSE(form->N7->Checked());
    EXPECT_EQ(Memo(), (std::vector<std::string>{"Find", "Exit2"}));
}

}  // namespace

// What the program does once its message loop has ended: the window closes
// during an update, every device worker is stopped and waited for. The update
// stops between two blocks and says so; the bootloader stays for another try.
TEST_P(FirmwareWindow, ClosingDuringAnUpdateStopsItAndLeavesNoWorkerThread) {
    PlugBootloader();
    Open(goodFile);
    // The worker's thread is found by comparing the threads before and after the start, so this
    // must come before the click.
    const std::set<int> before = ThreadIds();
    Emulator().WithDevice(device, [](EmulatedDevice& d) {
        // Delaying the answers to data blocks by 200 ms leaves time to close the window while
        // blocks are still to be sent.
        d.AddFault(FaultRule{FaultKind::SlowAnswer, -1, cmdBoot, bootData, 200, 0});
    });
    form->N8->Click();
    // Waits for the first block to arrive, so the closing falls inside the transfer and not before
    // it.
    ASSERT_TRUE(RunMessagesUntil(
        [&] { return Emulator().WithDevice(device, [](EmulatedDevice& d) { return !d.receivedBlocks.empty(); }); }));
    const std::set<int> worker = NewThreads(before, ThreadIds());
    EXPECT_FALSE(worker.empty());
    EXPECT_TRUE(FirmwareUpdateRunning());

    form->Close();
    // The flags are checked right after this call with no messages run in between: the jobs must
    // already be over when it returns.
    StopDeviceWorkers();
    EXPECT_FALSE(FirmwareUpdateRunning());
    EXPECT_FALSE(DeviceWorkerRunning());
    EXPECT_FALSE(BootBusy);
    // The system may list a finished thread a little longer, so its disappearance is awaited
    // rather than checked once.
    EXPECT_TRUE(RunMessagesUntil([&] { return !AnyAlive(worker); })) << "the worker's thread has ended";
    RunMessages();
    EXPECT_EQ(Memo().back(), "Обновление прервано (3)");
    EXPECT_EQ(form->LbStatus->Caption(), "Ошибка обновления прошивки");
    // Blocks were received, but the step that installs them was not reached.
    EXPECT_TRUE(Installed().empty());
}

// The program makes the window on its first showing: a bootloader that came
// and went before that is in the new window's log and status, once.
TEST_P(FirmwareWindow, AWindowMadeAfterTheBootloaderCameShowsWhatTheLinkSaid) {
    // The fixture's Memo reads its own window, which is destroyed below, so the windows made here
    // need a reader of their own.
    const auto memoOf = [](const TForm11& window) {
        std::vector<std::string> lines;
        for (int i = 0; i < window.Memo1->Lines()->Count(); ++i) lines.push_back(window.Memo1->Lines()->Strings(i));
        return lines;
    };
    // No window may exist while the bootloader connects; otherwise it would take the line meant
    // for the later one.
    form.reset();
    PlugBootloader();
    {
        // The inner scope destroys this window before the unplugging, so the removal again happens
        // with no window to hear it.
        TForm11 later(nullptr);
        EXPECT_EQ(later.panDevState3->Caption(), "Устройство подключено");
        EXPECT_EQ(later.panDevState3->Color(), clGreen);
        EXPECT_EQ(memoOf(later), std::vector<std::string>{"Connect: Velzar mini bootloader"});
    }
    Emulator().Unplug(device);
    ASSERT_TRUE(Disconnected());
    RunMessages();
    TForm11 afterUnplug(nullptr);
    EXPECT_EQ(afterUnplug.panDevState3->Caption(), "Устройство не подключено");
    EXPECT_EQ(afterUnplug.panDevState3->Color(), clRed);
    EXPECT_EQ(memoOf(afterUnplug), std::vector<std::string>{"Disconnect: Velzar mini bootloader"})
        << "a line the earlier window took is not told again";
}

// The TEST_P bodies above run only through this line, which supplies the parameter that the
// fixture reads with GetParam.
INSTANTIATE_FOR_EACH_FEATURE_READ(FirmwareWindow);
