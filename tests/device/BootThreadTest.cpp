// The firmware window's worker end to end against the emulator's bootloader:
// connecting, the five update phases, and every failure with its message.

#include "device/firmware/BootThread.h"
#include "device/firmware/FirmwareChecksum.h"
#include "device/firmware/FirmwareImage.h"
#include "device/link/DeviceClock.h"
#include "device/link/DeviceWorkers.h"
#include "tests/device/DeviceLinkFixture.h"
#include "tests/device/ThrowingWake.h"
#include "tests/device/HexFileBuilder.h"
#include "tests/device/WorkerHold.h"

#include <optional>

using namespace std::chrono_literals;

namespace {

// Runs update and connect jobs of the firmware window on their worker while the test's thread
// pumps messages as the GUI thread. A test plugs an emulated bootloader, sets the program-wide
// firmware globals through `LoadFirmware`, optionally plants faults by boot subcommand, clicks,
// and waits for `BootBusy` to fall. What the job reported is then read from the recording view,
// and what really happened from the emulated device. The view's lines accumulate over jobs, so a
// test that runs several clears `memo` in between. Waits run on a stepped clock, except in tests
// that call `RealClock` first.
struct RecordingBootView : TBootView {
    void AddMemoLine(const std::string& line) override { Note(), memo.push_back(line); }
    void SetStatus(const std::string& text) override { Note(), status = text; }
    void SetGauge(int percent) override { Note(), gauge.push_back(percent); }
    void SetConnectChecked(bool checked) override { Note(), this->checked = checked; }
    void Note() {
        // The worker has to hand its view calls over to the GUI thread; a direct call from the
        // worker is counted here, and `Finish` expects the count to be 0.
        if (!IsMainThread()) ++offGuiThread;
    }
    std::vector<std::string> memo;
    std::string status = "- - -";
    std::vector<int> gauge;
    bool checked = false;
    int offGuiThread = 0;
};

// Loads an image of `size` bytes, the identity first, as the open command does.
std::vector<std::uint8_t> LoadFirmware(std::size_t size) {
    std::vector<std::uint8_t> image(size);
    // The cast keeps the low 8 bits: byte 32 is 32 × 13 + 5 = 421, stored as 165. Neighbouring
    // 32-byte blocks therefore differ, and a lost or misplaced one shows when the installed bytes
    // are compared.
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 13 + 5);
    const std::uint8_t id[] = {0xAA, 0xBB, 0xCC, 0xDD};
    // The minimum keeps an image shorter than the identity within its own bounds.
    std::copy_n(id, std::min<std::size_t>(4, size), image.begin());
    // Erases what a longer image loaded before would leave behind the new one's end.
    FirmwareImage.fill(0xFF);
    std::copy(image.begin(), image.end(), FirmwareImage.begin());
    FirmwareSize = static_cast<std::uint32_t>(size);
    // Taken over the image's own bytes, without the 0xFF filling behind them.
    FirmwareChecksum = ChecksumOfBytes(image.data(), image.size());
    // Set directly, not read back from the bytes, so a test that wants a wrong identity must
    // overwrite it after this call.
    FirmwareId = kExpectedFirmwareId;
    FirmwareLoaded = true;
    return image;
}

// The type is the transfer mode's number: 3 with a bootloader, 1 with a flight controller.
// 0xAABBCCDD is 2864434397 in decimal.
const std::vector<std::string> kStartLines = {"DeviceType: 3", "FwID: AABBCCDD   2864434397"};

// The update's flags and image are globals that outlive a test, so the constructor puts them back
// before every one. The default image of 200 bytes makes 7 blocks of 32, the last one partly
// filled.
struct BootFixture : DeviceLinkFixture, EachFeatureRead {
    BootFixture() : DeviceLinkFixture(GetParam()) {
        UpdateSucceeded = false;
        ConnectChecked = false;
        image = LoadFirmware(200);
    }
    // A test may stop at a failed assertion with its job still running. The job is ended and
    // waited for here, while the clock, the view and the link it works with still exist; they are
    // destroyed after this body.
    ~BootFixture() override {
        BootWindowClosed();
        RunMessagesUntil([] { return !BootBusy; }, 30s);
    }
    void PlugBootloader() {
        device = Emulator().AddDevice(DeviceKind::Bootloader);
        ASSERT_TRUE(Connect(tmBootloader));
    }
    // `BootBusy` can fall with view calls still queued, so the queue is run once more before
    // anything is compared. False means the job did not end in time, not that it failed.
    bool Finish(std::chrono::milliseconds within = 30s) {
        bool ended = RunMessagesUntil([] { return !BootBusy; }, within);
        RunMessages();
        EXPECT_EQ(view->offGuiThread, 0);
        return ended;
    }
    // Runs the GUI thread until a connect job has said it searches.
    bool Searching() {
        // Waits for a first memo line, so `memo` must be empty before the click; an old line would
        // end the wait at once.
        return RunMessagesUntil([this] { return !view->memo.empty(); }, 5s);
    }
    // True says that the job is over, whatever its outcome, and also when the click was refused
    // without starting one. Message texts collect in `messages`, which is not cleared here.
    bool Update() {
        BootUpdateClick(view, [this](const std::string& text) { messages.push_back(text); });
        return Finish();
    }
    // `count` is how many matching requests the fault hits, -1 for no limit. The rule's last two
    // values are a delay in milliseconds and the number of matching requests let through first;
    // both are 0 here.
    void Fault(FaultKind kind, std::uint8_t sub, int count = -1) {
        Emulator().WithDevice(device, [&](EmulatedDevice& d) { d.AddFault(FaultRule{kind, count, cmdBoot, sub, 0, 0}); });
    }
    // Returns a copy made inside `WithDevice`, so it stays as it was while the device goes on.
    std::vector<std::uint8_t> Installed() {
        return Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.installedFirmware; });
    }
    int Requests() {
        return Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.RequestCount(); });
    }
    std::vector<std::string> UpdateLines(const std::vector<std::string>& tail) {
        std::vector<std::string> lines = kStartLines;
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    }

    // A connect job gives up on its clock while a device's arrival comes in
    // real time: the connect tests keep to the real clock.
    void RealClock() { clock.reset(); }

    // The worker's waits, the emulator's answers and switches and the timers
    // run on the stepped clock.
    std::optional<device_testing::SteppedDeviceClock> clock{std::in_place};
    // Set by `PlugBootloader`; `Fault`, `Installed` and `Requests` need it set. A test that adds
    // its device another way leaves it at -1.
    int device = -1;
    std::vector<std::uint8_t> image;
    std::shared_ptr<RecordingBootView> view = std::make_shared<RecordingBootView>();
    std::vector<std::string> messages;
};

const std::string kHyphens(34, '-');
// Holds for the 200-byte default image alone: 200 / 32 is 6.25, rounded up to 7 blocks.
const std::vector<std::string> kToData = {kHyphens, "> Запрос статуса!", "> Очистка памяти", "Память успешно очищена!",
                                          "> Передача данных", "  Блоков:7"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// In the gauge's row b counts from 0: after 0 and 1 the first block gives 2, the second 96 / 7 + 2
// = 15.7, shown as 16, and the seventh 6 × 96 / 7 + 2 = 84.3, shown as 84.
TEST_P(BootFixture, AnUpdateSendsTheImageChecksItAndAppliesIt) {
    PlugBootloader();
    ASSERT_TRUE(Update());
    EXPECT_EQ(view->memo, UpdateLines(Joined(kToData, {"> Проверка контрольной суммы", ">>> Контрольная сумма совпала!",
                                                        "> Обновление программы", ">>> Прошивка успешно обновлена!",
                                                        kHyphens})));
    EXPECT_EQ(view->status, "Прошивка успешно обновлена");
    EXPECT_TRUE(UpdateSucceeded);
    EXPECT_EQ(Installed(), image);
    // 7 blocks: round(b × 96 / 7 + 2) after each, then 99, 100 and 0.
    EXPECT_EQ(view->gauge, (std::vector<int>{0, 1, 2, 16, 29, 43, 57, 71, 84, 99, 100, 0}));
    EXPECT_TRUE(messages.empty());
}

TEST_P(BootFixture, ABlockThatTimesOutTwiceIsSentAgainWithItsRepeatLines) {
    PlugBootloader();
    // Two sendings go unanswered and the third is answered, the last chance a block has: with
    // three lost the update gives up.
    Fault(FaultKind::NoAnswer, bootData, 2);
    ASSERT_TRUE(Update());
    EXPECT_EQ(std::count(view->memo.begin(), view->memo.end(), "Повторний пакет! (3)"), 2);
    EXPECT_EQ(view->status, "Прошивка успешно обновлена");
    EXPECT_EQ(Installed(), image);
}

// The number in brackets is the phase: status 1, erase 2, data 3, checksum 4, apply 5. A wrong
// answer ends the update at once, without the repeats a missing one gets.
TEST_P(BootFixture, AWrongAnswerInAnyPhaseEndsTheUpdateWithItsNumber) {
    PlugBootloader();
    const struct {
        std::uint8_t sub;
        const char* line;
        bool finished;  // only an answered apply ends with the closing lines
    } cases[] = {{bootStatus, "Не верный ответ! (1)", false},
                 {bootErase, "Не верный ответ! (2)", false},
                 {bootData, "Не верный ответ! (3)", false},
                 {bootChecksum, "Не верный ответ! (4)", false},
                 {bootApply, "Не верный ответ! (5)", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        view->memo.clear();
        Fault(FaultKind::WrongBlock, c.sub, 1);
        ASSERT_TRUE(Update());
        ASSERT_GE(view->memo.size(), 2u);
        // After a failed apply the closing hyphens are last, so the error is the line before them;
        // in the other phases the error itself is last.
        EXPECT_EQ(view->memo[view->memo.size() - (c.finished ? 2 : 1)], c.line);
        EXPECT_EQ(view->memo.back() == kHyphens, c.finished);
        EXPECT_EQ(view->status, "Ошибка обновления прошивки");
        EXPECT_FALSE(UpdateSucceeded);
    }
    // Every fault above had a count of 1 and is used up, so this update meets a healthy
    // bootloader.
    view->memo.clear();
    ASSERT_TRUE(Update()) << "and it can be repeated";
    EXPECT_EQ(view->status, "Прошивка успешно обновлена");
}

TEST_P(BootFixture, ADeviceThatStopsAnsweringGivesTheThirdTimeOutsLine) {
    PlugBootloader();
    for (auto [sub, line] : {std::pair{bootStatus, "Устройство не отвечает! (1)"},
                             std::pair{bootData, "Устройство не отвечает! (3)"}}) {
        view->memo.clear();
        // Three lost sendings use up all attempts of a phase: the first one and its two repeats.
        Fault(FaultKind::NoAnswer, sub, 3);
        ASSERT_TRUE(Update());
        EXPECT_EQ(view->memo.back(), line);
        EXPECT_EQ(view->status, "Ошибка обновления прошивки");
    }
    // The memo was cleared before the data case, so the count covers that case alone: three
    // sendings have two repeat lines between them.
    EXPECT_EQ(std::count(view->memo.begin(), view->memo.end(), "Повторний пакет! (3)"), 2);
}

TEST_P(BootFixture, AChecksumThatDoesNotMatchIsAnErrorAndNothingIsApplied) {
    PlugBootloader();
    // Changes the expected checksum after loading and leaves the image intact, so status, erase
    // and data all pass and the comparison is the first thing to fail.
    FirmwareChecksum ^= 1;
    ASSERT_TRUE(Update());
    EXPECT_EQ(view->memo.back(), ">>> Контрольная сумма не совпала!");
    EXPECT_EQ(view->status, "Ошибка обновления прошивки");
    EXPECT_TRUE(Installed().empty());
}

TEST_P(BootFixture, AnUnplugMidUpdateSaysSoAndTheUpdateCanBeRepeated) {
    PlugBootloader();
    // Status and erase are requests 1 and 2, so the fifth is the third data block. That puts the
    // unplug in the data phase, hence the (3) below.
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.UnplugAfterRequests(5); });
    ASSERT_TRUE(Update());
    EXPECT_EQ(view->memo.back(), "Устройство не отвечает! (3)");
    EXPECT_EQ(view->status, "Ошибка обновления прошивки");
    // The removal must be taken in before the device is plugged again; with the old bootloader
    // still current, `Connect` would return at once on the stale mode.
    ASSERT_TRUE(Disconnected());

    Emulator().Plug(device);
    ASSERT_TRUE(Connect(tmBootloader));
    view->memo.clear();
    ASSERT_TRUE(Update());
    EXPECT_EQ(view->status, "Прошивка успешно обновлена");
    EXPECT_EQ(Installed(), image);
}

// Follows the order of the checks: a missing file stops the click before any line is written, then
// come the two start lines, then the mode ends it. The identity is looked at in bootloader mode.
TEST_P(BootFixture, TheUpdateChecksItsPreconditionsFirst) {
    Emulator().AddDevice(DeviceKind::FlightController);
    ASSERT_TRUE(Connect(tmFlightController));
    ASSERT_TRUE(Update());
    EXPECT_EQ(view->memo, (std::vector<std::string>{"DeviceType: 1", "FwID: AABBCCDD   2864434397"}))
        << "a flight controller: the lines and nothing more";
    EXPECT_FALSE(BootBusy);

    FirmwareLoaded = false;
    view->memo.clear();
    ASSERT_TRUE(Update());
    EXPECT_EQ(messages, std::vector<std::string>{"Не выбран файл прошивки!"}) << "no file chosen yet";
    EXPECT_TRUE(view->memo.empty());

    // Loading sets the expected identity again, so the wrong one is written after it. The refusal
    // collected above has to be cleared too, or it would pass for a new message.
    LoadFirmware(64);
    FirmwareId = 0x01020304;
    messages.clear();
    ASSERT_TRUE(Update());
    EXPECT_TRUE(messages.empty()) << "not in the bootloader: no identity check yet";
}

TEST_P(BootFixture, AWrongFirmwareIdentityIsRefusedInTheBootloader) {
    PlugBootloader();
    FirmwareId = 0x01020304;
    // Compared as a difference, since connecting may already have cost requests; the refused
    // update must add none.
    int before = Requests();
    ASSERT_TRUE(Update());
    EXPECT_EQ(messages, std::vector<std::string>{"Выбран не верный файл прошивки!"});
    EXPECT_EQ(Requests(), before);
}

TEST_P(BootFixture, ConnectingSwitchesAFlightControllerIntoItsBootloader) {
    RealClock();
    Emulator().AddDevice(DeviceKind::FlightController);
    ASSERT_TRUE(Connect(tmFlightController));
    // The check mark is set within the click itself, before any message runs.
    BootConnectClick(view);
    EXPECT_TRUE(view->checked);
    // The search timer takes the bootloader once it comes.
    ASSERT_TRUE(RunMessagesUntil([&] {
        link->tmrFindDeviceTimer();
        return !BootBusy;
    }, 25s));
    // The job's last view calls may still be queued when `BootBusy` falls, and the check mark and
    // the gauge's reset are compared next.
    RunMessages();
    EXPECT_EQ(TransferMode(), tmBootloader);
    EXPECT_FALSE(view->checked);
    EXPECT_EQ(view->memo, (std::vector<std::string>{"Find", "Подключено!", "Exit2"}));
    EXPECT_EQ(view->gauge.back(), 0);
}

// No device is plugged for the first two jobs, so they can end in no other way than by the click
// or the close. Neither writes the connected line.
TEST_P(BootFixture, AConnectJobEndsOnASecondClickOrWhenTheWindowCloses) {
    RealClock();
    BootConnectClick(view);
    ASSERT_TRUE(BootBusy);
    // Waits for the search line before the second click, so the job is known to be running when it
    // is told to stop.
    ASSERT_TRUE(Searching());
    BootConnectClick(view);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(view->memo, (std::vector<std::string>{"Find", "Exit2"}));
    EXPECT_FALSE(view->checked);

    view->memo.clear();
    BootConnectClick(view);
    ASSERT_TRUE(Searching());
    BootWindowClosed();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(view->memo, (std::vector<std::string>{"Find", "Exit2"}));
    EXPECT_FALSE(view->checked) << "no stale check mark";

    // The close above must not linger as a stop request for later jobs, so one more is run, this
    // time with a bootloader to find.
    PlugBootloader();
    view->memo.clear();
    BootConnectClick(view);
    ASSERT_TRUE(Finish()) << "a new connect job waits again after a close";
    EXPECT_EQ(view->memo, (std::vector<std::string>{"Find", "Подключено!", "Exit2"}));
}

TEST_P(BootFixture, AfterASuccessTheTimerAsksAndLeavesTheBootloader) {
    PlugBootloader();
    ASSERT_TRUE(Update());
    std::vector<std::string> asked;
    BootTimerTick([&](const std::string& question) {
        asked.push_back(question);
        return true;
    });
    // The first tick consumed the success flag, so this one must ask nothing although its callback
    // would agree again.
    BootTimerTick([&](const std::string& question) {
        asked.push_back(question);
        return true;
    });
    EXPECT_EQ(asked, std::vector<std::string>{"Выйти из загрузчика в основную программу?"}) << "asked once";
    EXPECT_FALSE(UpdateSucceeded);
    // Gone; the search timer may have found it back as the flight controller.
    ASSERT_TRUE(RunMessagesUntil([] { return TransferMode() != tmBootloader; }));
    ASSERT_TRUE(Connect(tmFlightController));
}

TEST_P(BootFixture, BlocksCarrySequenceNumbersZeroToSevenAndTheLastOneSeven) {
    PlugBootloader();
    // Builds pairs of block index and sequence number. Of 300 blocks, index 8 starts again at 0
    // and index 299 carries 7 as the last one, where 299 % 8 would give 3.
    auto sequences = [](std::size_t blocks) {
        std::vector<std::pair<std::uint16_t, std::uint8_t>> expected;
        for (std::size_t b = 0; b < blocks; ++b)
            expected.emplace_back(static_cast<std::uint16_t>(b), b + 1 == blocks ? 7 : b % 8);
        return expected;
    };
    // 64 bytes fill exactly two blocks and must not add an empty third; 65 need a third for one
    // byte. With 300 blocks the index passes 255 and no longer fits one byte.
    const struct {
        std::size_t bytes;
        std::vector<std::pair<std::uint16_t, std::uint8_t>> blocks;
    } cases[] = {{64, {{0, 0}, {1, 7}}}, {65, {{0, 0}, {1, 1}, {2, 7}}}, {300 * 32, sequences(300)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        image = LoadFirmware(c.bytes);
        ASSERT_TRUE(Update());
        EXPECT_EQ(view->status, "Прошивка успешно обновлена");
        EXPECT_EQ(Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.receivedBlocks; }), c.blocks);
        EXPECT_EQ(Installed(), image);
    }
    // A repeated block keeps its number (the ignored first sending is not recorded).
    image = LoadFirmware(65);
    Fault(FaultKind::NoAnswer, bootData, 1);
    view->memo.clear();
    ASSERT_TRUE(Update());
    EXPECT_EQ(std::count(view->memo.begin(), view->memo.end(), "Повторний пакет! (3)"), 1);
    EXPECT_EQ(Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.receivedBlocks; }), cases[1].blocks);
}

TEST_P(BootFixture, AJobEndedByAnUnexpectedExceptionSaysWhyAndFreesTheWindow) {
    PlugBootloader();
    for (int times : {1, 2}) {
        SCOPED_TRACE(times);
        view->memo.clear();
        // The failed run before leaves the same error text in the status, so without this reset
        // the second round would pass on the old one.
        view->status = "- - -";
        {
            ThrowingWake wake(times);
            ASSERT_TRUE(Update());
        }
        RunMessages();
        EXPECT_NE(std::find(view->memo.begin(), view->memo.end(), std::string("Ошибка: ") + kWakeFailure),
                  view->memo.end());
        EXPECT_EQ(view->status, "Ошибка обновления прошивки");
        // The window being free does not show that the worker has ended as well, so that is waited
        // for separately.
        EXPECT_TRUE(RunMessagesUntil([] { return !DeviceWorkerRunning(); }));
    }
    view->memo.clear();
    ASSERT_TRUE(Update());
    EXPECT_EQ(Installed(), image) << "the next update runs";
}

// A data answer later than the link waits for any comes while the next
// block, whose request was lost, waits: nothing the bootloader names tells
// it apart, so the block passes for stored. The checksum then tells the
// truth: the update fails and nothing is applied; the next one installs.
TEST_P(BootFixture, ADataAnswerLaterThanTheLinkWaitsEndsInAChecksumFailureNotAnInstall) {
    PlugBootloader();
    // Derived from the link's own limit, so the answer stays 700 ms beyond it if that limit
    // changes.
    constexpr std::uint32_t kPastGivingUpMs = kResynchroniseLimitMs + 700;
    Emulator().WithDevice(device, [&](EmulatedDevice& d) {
        // The first data answer is the late one. The second rule lets one data request through and
        // swallows the next, so the late answer arrives while that block is waiting.
        d.AddFault(FaultRule{FaultKind::SlowAnswer, 1, cmdBoot, bootData, kPastGivingUpMs, 0});
        d.AddFault(FaultRule{FaultKind::NoAnswer, 1, cmdBoot, bootData, 0, 1});
    });
    ASSERT_TRUE(Update());
    EXPECT_FALSE(UpdateSucceeded);
    EXPECT_TRUE(Installed().empty()) << "nothing applied";
    EXPECT_NE(std::find(view->memo.begin(), view->memo.end(), ">>> Контрольная сумма не совпала!"), view->memo.end())
        << testing::PrintToString(view->memo);
    EXPECT_EQ(view->status, "Ошибка обновления прошивки");

    view->memo.clear();
    // Both faults had a count of 1 and are spent, so the repeat shows that the mix-up leaves
    // nothing behind in the link.
    ASSERT_TRUE(Update());
    EXPECT_TRUE(UpdateSucceeded);
    EXPECT_EQ(Installed(), image);
}

// One data or checksum answer up to 10 s late, past every wait of the link:
// an update said to have succeeded installed exactly the image, and none
// takes the late answer for another block's.
TEST_P(BootFixture, AnUpdateWithOneAnswerLateInstallsTheExactImageOrFails) {
    PlugBootloader();
    constexpr std::uint32_t kLateByMs[] = {1100, 3100, 3600, 5000, 10000};
    struct Late {
        std::uint8_t sub;
        int after;
    };
    // The number is how many matching answers come on time first: 0 delays the first data block, 3
    // the fourth. With five delays each this makes 15 updates.
    for (Late late : {Late{bootData, 0}, Late{bootData, 3}, Late{bootChecksum, 0}}) {
        for (std::uint32_t ms : kLateByMs) {
            SCOPED_TRACE(testing::Message() << "sub " << int(late.sub) << ", answer " << late.after << " " << ms << " ms late");
            Emulator().WithDevice(device, [&](EmulatedDevice& d) {
                // The bootloader is reused, so an unspent fault or the image from the round before
                // must go, or the comparison below could pass on old bytes.
                d.ClearFaults();
                d.installedFirmware.clear();
                d.AddFault(FaultRule{FaultKind::SlowAnswer, 1, cmdBoot, late.sub, ms, late.after});
            });
            view->memo.clear();
            ASSERT_TRUE(Update());
            // An installed image that differs is the graver failure and is checked on its own; the
            // expectation after it asks in addition that waiting pays off.
            if (UpdateSucceeded) {
                EXPECT_EQ(Installed(), image);
            }
            EXPECT_TRUE(UpdateSucceeded) << "a late answer is waited for, not given up on";
        }
    }
}

// A bootloader swapped in mid-update answers for its own memory: one whose
// last checksum matched an earlier image would confirm the apply and
// install that image. The update keeps to the bootloader it began with.
TEST_P(BootFixture, AnUpdateWhoseBootloaderIsSwappedEndsAndSendsTheNewcomerNothing) {
    PlugBootloader();
    const int earlier = device;
    ASSERT_TRUE(Update());
    // This bootloader has finished a whole update, so its last checksum matched. In the first case
    // below it is the newcomer that could confirm a foreign apply.
    const std::vector<std::uint8_t> earlierImage = Installed();
    ASSERT_EQ(earlierImage, image);
    device = Emulator().AddDevice(DeviceKind::Bootloader);
    Emulator().Unplug(earlier);
    ASSERT_TRUE(Disconnected());
    ASSERT_TRUE(Connect(tmBootloader));
    // The result is not kept in `image`, as nothing of it may be installed. 100 bytes make four
    // blocks, which fixes the request numbers of the cases.
    LoadFirmware(100);
    // Status, erase, four data blocks, checksum, apply.
    const struct {
        const char* name;
        int swapBefore;
        // Request 8 is the apply. Request 4 is the second data block, after status, erase and the
        // first block.
        const char* line;
    } cases[] = {{"before the apply", 8, " (5)"}, {"before the second data block", 4, " (3)"}};
    int current = device;
    int other = earlier;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->memo.clear();
        const int taken = Emulator().WithDevice(other, [](EmulatedDevice& d) { return d.RequestCount(); });
        {
            WorkerHold hold(c.swapBefore);
            // Clicks directly, since `Update` would wait for an end that cannot come while the
            // worker is held. The swap happens inside this scope, and the worker goes on once the
            // hold is gone.
            BootUpdateClick(view, [this](const std::string& text) { messages.push_back(text); });
            ASSERT_TRUE(RunMessagesUntil([&] { return hold.Holding(); }, 60s));
            Emulator().Unplug(current);
            ASSERT_TRUE(Disconnected());
            Emulator().Plug(other);
            ASSERT_TRUE(Connect(tmBootloader));
        }
        ASSERT_TRUE(Finish());
        EXPECT_EQ(view->memo.back(), kControllerChangedText + std::string(c.line));
        EXPECT_EQ(view->status, "Ошибка обновления прошивки");
        EXPECT_FALSE(UpdateSucceeded);
        // The newcomer's count was taken before the job began, so even a single status request to
        // it would show.
        EXPECT_EQ(Emulator().WithDevice(other, [](EmulatedDevice& d) { return d.RequestCount(); }), taken)
            << "the newcomer was asked";
        EXPECT_EQ(Emulator().WithDevice(earlier, [](EmulatedDevice& d) { return d.installedFirmware; }), earlierImage);
        // The newcomer is the plugged bootloader now, so the next case starts from it and swaps
        // back to the other one.
        std::swap(current, other);
    }
}

// After a connect job the bootloader's status answer is readable already:
// the update takes it as its status, and no status request goes out whose
// answer, a little late, would land in a later phase's wait.
TEST_P(BootFixture, AnUpdateRightAfterConnectingSucceedsWithASlowBootloader) {
    PlugBootloader();
    Emulator().WithDevice(device, [](EmulatedDevice& d) {
        d.answerDelayMs = 10;
        // Any status asked after the connect job's own comes 5 ms late.
        d.AddFault(FaultRule{FaultKind::SlowAnswer, -1, cmdBoot, bootStatus, 5, 1});
    });
    BootConnectClick(view);
    ASSERT_TRUE(Finish());
    ASSERT_EQ(view->memo, (std::vector<std::string>{"Find", "Подключено!", "Exit2"}));
    view->memo.clear();
    ASSERT_TRUE(Update());
    EXPECT_EQ(view->status, "Прошивка успешно обновлена") << testing::PrintToString(view->memo);
    EXPECT_EQ(Installed(), image);
}

// Runs each test above twice, once for each way a controller answers a feature read that has
// nothing new.
INSTANTIATE_FOR_EACH_FEATURE_READ(BootFixture);
