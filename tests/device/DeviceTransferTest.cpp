// Requests and answers in the three transfer modes, against the emulator.

#include "tests/device/DeviceLinkFixture.h"

#include "common/SystemText.h"
#include "device/link/DeviceClock.h"
#include "platform/system/Clock.h"
#include "platform/system/LastError.h"

#include <atomic>
#include <ctime>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Adding 7 for each position makes neighbouring bytes differ, so data read from a wrong place in
// the log shows. The cast keeps the low eight bits: with seed 3, byte 0 is 3 and byte 64 is 64 * 7
// + 3 = 451, stored as 195.
std::vector<std::uint8_t> Pattern(std::size_t size, int seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

DeviceRequest LogInfoRequest() { return DeviceRequest(kLengthLogInfo, cmdLog, logInfo); }

// The zero byte goes ahead of the offset, and the offset travels most significant byte first, as
// the frame test below spells out.
DeviceRequest LogDataRequest(std::uint32_t offset) {
    return DeviceRequest(kLengthLogData, cmdLog, logData).Byte(0).Word32(offset);
}

// Runs `job` on a worker while this thread serves as the GUI thread.
template <class Job>
void OnWorker(Job job) {
    // The job and the flag are captured by reference, which holds because the worker is joined
    // before this function returns. The flag is set after the job, so a true value means that
    // everything the job wrote is finished.
    std::atomic<bool> done{false};
    std::jthread worker([&] {
        job();
        done = true;
    });
    // Messages must keep running here because mode-2 answers are handed over by the GUI thread.
    // After 30 seconds the loop gives up, but the join still waits for the job to end.
    RunMessagesUntil([&] { return done.load(); }, 30s);
    worker.join();
}

// How far the time-out test moves the virtual clock on each pass of its message loop; a 300 ms
// wait takes at least 30 passes.
constexpr platform::DWORD kClockStepMs = 10;

struct TransferFixture : DeviceLinkFixture {
    // The log file is stored before Connect, so it is there for the first request. The assertion
    // leaves this method and not the calling test, since it expands to a plain return.
    void Plug(DeviceKind kind, std::int32_t mode) {
        device = Emulator().AddDevice(kind);
        Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.logs.AddFile(12, Pattern(1024, 3)); });
        ASSERT_TRUE(Connect(mode));
    }
    // Waiting for the link to notice the removal lets a loop plug the next kind of device without
    // the old one still being current.
    void Unplug() {
        Emulator().Unplug(device);
        ASSERT_TRUE(Disconnected());
    }
    // Without a command the rule is not tied to one. A count of 1 spoils a single answer and lets
    // the next request succeed, while the default suits tests that need the device silent until
    // ClearFaults.
    void Fault(FaultKind kind, std::optional<std::uint8_t> command = {}, int count = -1) {
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            FaultRule rule;
            rule.kind = kind;
            rule.count = count;
            rule.command = command;
            d.AddFault(rule);
        });
    }
    // One request and its wait on a worker; the wait's result and how long it took.
    std::pair<bool, std::chrono::milliseconds> Ask(const DeviceRequest& request, std::uint8_t code,
                                                   std::uint32_t timeoutMs, std::optional<std::uint8_t> sub = {}) {
        // Plain variables are enough for what the worker writes, because OnWorker joins it before
        // they are read here.
        bool answered = false;
        auto started = std::chrono::steady_clock::now();
        OnWorker([&] {
            TDeviceTransaction transaction;
            transaction.SetRequest(request);
            transaction.SendReport();
            answered = transaction.WaitForReply(code, timeoutMs, sub);
            // The transaction ends with the worker's job, so its buffer and mode are copied into
            // the fixture for the test to examine. They are copied after a failed wait too, so
            // check the result before trusting Answer().
            lastAnswer = transaction.ReceiveBuffer();
            lastMode = transaction.Mode();
        });
        return {answered,
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)};
    }
    // The mode goes along with the bytes because it decides where the fields start. The next Ask
    // replaces both.
    DeviceAnswer Answer() const { return DeviceAnswer(lastAnswer, lastMode); }
    std::array<std::uint8_t, kReceiveBufferSize> lastAnswer{};
    std::int32_t lastMode = tmNone;
    int device = -1;
};

}  // namespace

TEST(DeviceRequestTest, TheFrameOverwritesOnlyItsOwnBytes) {
    std::array<std::uint8_t, kSendBufferSize> buffer;
    // The filler makes untouched bytes visible: the frame takes 11 bytes, so byte 11 must still be
    // 0xEE.
    buffer.fill(0xEE);
    LogDataRequest(0x01020304).WriteTo(buffer);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 12),
              (std::vector<std::uint8_t>{0, 0x03, 8, 0x12, 7, 3, 0, 1, 2, 3, 4, 0xEE}));
    // This frame is 7 bytes long, so the 1, 2, 3, 4 at positions 7 to 10 are left from the frame
    // before. The third byte counts what follows it: 4 here for 0x12, 7, 2, 5, and 8 in the longer
    // frame.
    DeviceRequest(kLengthFileInfoOrClear, cmdLog, logFileInfo).Byte(5).WriteTo(buffer);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 12),
              (std::vector<std::uint8_t>{0, 0x03, 4, 0x12, 7, 2, 5, 1, 2, 3, 4, 0xEE}))
        << "a shorter frame leaves the previous frame's tail";
    DeviceRequest tooLong(kLengthSettingsOrBoot, cmdWriteSettings, 1);
    // One byte over the largest payload must throw rather than be cut or written past the buffer.
    tooLong.Payload.resize(DeviceRequest::kMostPayload + 1);
    EXPECT_THROW(tooLong.WriteTo(buffer), std::length_error);
}

TEST(DeviceAnswerTest, FieldsStandOneByteLowerInModeTwoAndStayInsideTheBuffer) {
    std::array<std::uint8_t, kReceiveBufferSize> buffer{};
    // Each byte holds its own index, so an expected value below is also the position it was read
    // from.
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i);
    DeviceAnswer feature(buffer, tmFlightController), input(buffer, tmDip);
    EXPECT_EQ(feature.Command(), 3);
    EXPECT_EQ(feature.Sub(), 4);
    EXPECT_EQ(feature.Data(0), 5);
    // Data starts at index 5 in the feature layout, so DataWord24(1) reads indexes 6, 7 and 8,
    // most significant byte first.
    EXPECT_EQ(feature.DataWord24(1), 0x060708u);
    EXPECT_EQ(feature.DataWord32(5), 0x0A0B0C0Du);
    EXPECT_EQ(input.Command(), 2);
    EXPECT_EQ(input.Data(0), 4);
    // Index 5 + 78 = 83 is the last byte of the buffer. One further reads as zero, and a copy of
    // 100 bytes stops after the 79 that exist from index 5 on.
    EXPECT_EQ(feature.Data(78), 83);
    EXPECT_EQ(feature.Data(79), 0) << "past the buffer";
    std::uint8_t copy[100];
    EXPECT_EQ(feature.CopyData(copy, 100), 79u);
}

TEST_F(TransferFixture, EachModeSendsAndReceivesItsAnswerLayout) {
    const struct {
        DeviceKind kind;
        std::int32_t mode;
    } cases[] = {{DeviceKind::FlightController, tmFlightController}, {DeviceKind::Dip, tmDip}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ProductStringOf(c.kind));
        Plug(c.kind, c.mode);
        auto [answered, took] = Ask(LogInfoRequest(), cmdLog, 5000);
        ASSERT_TRUE(answered);
        EXPECT_EQ(Answer().Sub(), logInfo);
        EXPECT_EQ(Answer().Data(0), 1) << "one file";
        EXPECT_EQ(Answer().DataWord24(1), 4u) << "pages in use";
        // A non-zero offset shows that the offset reaches the device: the expected bytes start
        // with 195, where the beginning of the log starts with 3.
        auto [dataAnswered, _] = Ask(LogDataRequest(64), cmdLog, 5000);
        ASSERT_TRUE(dataAnswered);
        std::vector<std::uint8_t> expected = Pattern(1024, 3);
        for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(Answer().Data(i), expected[64 + i]) << i;
        Unplug();
    }
    // The bootloader stands outside the loop because it is asked for its boot status rather than
    // for log data.
    Plug(DeviceKind::Bootloader, tmBootloader);
    auto [answered, _] = Ask(DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootStatus), cmdBoot, 5000);
    EXPECT_TRUE(answered);
    EXPECT_EQ(Answer().Sub(), bootStatus);
}

TEST_F(TransferFixture, AWaitWithoutAnAnswerEndsAtItsTimeOutInEachMode) {
    const struct {
        DeviceKind kind;
        std::int32_t mode;
    } cases[] = {{DeviceKind::FlightController, tmFlightController}, {DeviceKind::Dip, tmDip}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ProductStringOf(c.kind));
        Plug(c.kind, c.mode);
        Fault(FaultKind::NoAnswer);
        {
            // The wait can end only once the test has moved the clock past it.
            platform::testing::VirtualClockScope clock;
            // Starting from true means that the false expected below must have come from
            // WaitForReply.
            std::atomic<bool> answered{true}, ended{false};
            std::jthread worker([&] {
                TDeviceTransaction transaction;
                transaction.SetRequest(LogInfoRequest());
                transaction.SendReport();
                answered = transaction.WaitForReply(cmdLog, 300);
                // Set after the result, so once the GUI thread sees it, the result is final.
                ended = true;
            });
            platform::DWORD moved = 0;
            ASSERT_TRUE(RunMessagesUntil([&] {
                // Checked before the clock moves, so no step is counted once the wait is known to
                // have ended.
                if (ended) return true;
                platform::testing::AdvanceClock(kClockStepMs);
                moved += kClockStepMs;
                return false;
            }));
            EXPECT_FALSE(answered);
            // The comparison is strict: with steps of 10 ms, an end seen after exactly 300 ms
            // fails, and 310 is the least that passes.
            EXPECT_GT(moved, 300u) << "ended before its time-out";
        }
        // The virtual clock is gone by now, so this request runs in ordinary time and shows that a
        // timed-out wait leaves the link working.
        Emulator().WithDevice(device, [](EmulatedDevice& d) { d.ClearFaults(); });
        EXPECT_TRUE(Ask(LogInfoRequest(), cmdLog, 5000).first) << "usable after the time-out";
        Unplug();
    }
}

// A wait that compared the time with its limit before the first read would return false here.
TEST_F(TransferFixture, ATimeOutOfZeroStillReadsOnce) {
    Plug(DeviceKind::FlightController, tmFlightController);
        OnWorker([] {
        TDeviceTransaction transaction;
        transaction.SetRequest(LogInfoRequest());
        // The emulator schedules an undelayed answer as it takes the request,
        // before the send returns: the one read finds it.
        transaction.SendReport();
        EXPECT_TRUE(transaction.WaitForReply(cmdLog, 0));
    });
}

TEST_F(TransferFixture, AnswersWithAnotherCodeOrSubCommandAreSkipped) {
    // The waits that skip every answer end on the stepped clock.
    device_testing::SteppedDeviceClock clock;
    for (auto [kind, mode] : {std::pair{DeviceKind::FlightController, tmFlightController}, {DeviceKind::Dip, tmDip}}) {
        SCOPED_TRACE(ProductStringOf(kind));
        Plug(kind, mode);
        for (FaultKind fault : {FaultKind::WrongCommand, FaultKind::Garbage}) {
            // The rule covers one answer, so each round gets one wrong answer and nothing after
            // it. The wait must pass over it and run out its 200 ms.
            Fault(fault, cmdLog, 1);
            EXPECT_FALSE(Ask(LogInfoRequest(), cmdLog, 200).first);
        }
        // This fault leaves the command intact and spoils the sub-command, which is why the same
        // answer is taken here and refused below, where logInfo is asked for.
        Fault(FaultKind::WrongBlock, cmdLog, 1);
        auto [wrongSubTaken, _] = Ask(LogInfoRequest(), cmdLog, 5000);
        EXPECT_TRUE(wrongSubTaken) << "without a sub-command to match, any answer of the command counts";
        Fault(FaultKind::WrongBlock, cmdLog, 1);
        EXPECT_FALSE(Ask(LogInfoRequest(), cmdLog, 200, logInfo).first);
        // The rule was used up by the request before, so this one gets a proper answer and shows
        // that the check accepts a matching sub-command.
        EXPECT_TRUE(Ask(LogInfoRequest(), cmdLog, 5000, logInfo).first);
        Unplug();
    }
}

TEST_F(TransferFixture, AFailedSendIsLoggedInTheMainWindowAndTheWaitTimesOut) {
    Plug(DeviceKind::FlightController, tmFlightController);
    Emulator().Unplug(device);
    // Drops the lines heard while connecting, so the count at the end concerns this send alone.
    recorder.heard.clear();
    bool answered = true;
    // No messages run meanwhile: the removal is not handled, the device still current.
    std::jthread worker([&] {
        TDeviceTransaction transaction;
        transaction.SetRequest(LogInfoRequest());
        transaction.SendReport();
        answered = transaction.WaitForReply(cmdLog, 100);
    });
    // A plain join runs no messages, unlike OnWorker. The logged line can reach the recorder only
    // in the RunMessages after it.
    worker.join();
    RunMessages();
    EXPECT_FALSE(answered);
    std::string line = "main log: SET FEATURE ERROR: " + SysErrorText(platform::ERROR_DEVICE_NOT_CONNECTED) + " (48f)";
    // Exactly one line: the failed send is reported once, and the wait that follows adds no copy.
    // The 48f is the error number 1167 in hexadecimal.
    EXPECT_EQ(std::count(recorder.heard.begin(), recorder.heard.end(), line), 1);
}

TEST_F(TransferFixture, ARemovalEndsAWaitAtOnceAndLaterTransactionsDoNothing) {
    for (auto [kind, mode] : {std::pair{DeviceKind::FlightController, tmFlightController}, {DeviceKind::Dip, tmDip}}) {
        SCOPED_TRACE(ProductStringOf(kind));
        Plug(kind, mode);
        Fault(FaultKind::NoAnswer);
        // No time passes: only the removal can end the wait.
        platform::testing::VirtualClockScope clock;
        std::atomic<bool> waiting{false}, answered{true};
        std::jthread worker([&] {
            TDeviceTransaction transaction;
            transaction.SetRequest(LogInfoRequest());
            transaction.SendReport();
            // Set just before the wait begins, so the removal may fall slightly before it or
            // during it. The wait must return false in both cases.
            waiting = true;
            answered = transaction.WaitForReply(cmdLog, 30000);
        });
        ASSERT_TRUE(RunMessagesUntil([&] { return waiting.load(); }));
        Emulator().Unplug(device);
        ASSERT_TRUE(Disconnected());
        worker.join();
        EXPECT_FALSE(answered);
        // Made with no device connected, so it has no mode. The clock stands still, so a wait that
        // relied on its 1000 ms would hang here; returning at all shows that it does not wait.
        TDeviceTransaction later;
        EXPECT_EQ(later.Mode(), tmNone);
        EXPECT_FALSE(later.WaitForReply(cmdLog, 1000));
    }
}

// Three threads share one link on the real clock: on a loaded machine an
// answer can take seconds to be read, and a wait run out would count it
// unanswered, so the waits are long; what is checked is that frames never mix.
constexpr std::uint32_t kSharedLinkAnswerBoundMs = 10'000;

TEST_F(TransferFixture, TransactionsOfTwoWorkersAndTheGuiThreadNeverMixTheirFrames) {
    for (auto [kind, mode] : {std::pair{DeviceKind::FlightController, tmFlightController}, {DeviceKind::Dip, tmDip}}) {
        SCOPED_TRACE(ProductStringOf(kind));
        Plug(kind, mode);
        const std::vector<std::uint8_t> memory = Pattern(1024, 3);
        // The workers count failures instead of asserting, and the GUI thread checks the totals
        // after both have been joined. The third counter starts at the number of workers and tells
        // the message loop when to stop.
        std::atomic<int> wrong{0}, unanswered{0}, running{2};
        // Each worker reads 512 bytes in 16 blocks of 32, one from offset 0 and the other from
        // 512. A new transaction for each block gives the other threads a chance to get in
        // between.
        auto fetch = [&](std::uint32_t firstOffset) {
            for (std::uint32_t offset = firstOffset; offset < firstOffset + 512; offset += 32) {
                TDeviceTransaction transaction;
                transaction.SetRequest(LogDataRequest(offset));
                transaction.SendReport();
                if (!transaction.WaitForReply(cmdLog, kSharedLinkAnswerBoundMs)) {
                    ++unanswered;
                    // Moves on to the next block without comparing, so a missing answer is not
                    // counted as wrong bytes as well. The decrement after the loop is still
                    // reached.
                    continue;
                }
                for (std::size_t i = 0; i < 32; ++i)
                    if (transaction.Answer().Data(i) != memory[offset + i]) ++wrong;
            }
            --running;
        };
        std::thread a(fetch, 0), b(fetch, 512);
        // The GUI thread asks too, in between.
        int guiAnswers = 0;
        RunMessagesUntil([&] {
            TDeviceTransaction transaction;
            transaction.SetRequest(LogInfoRequest());
            transaction.SendReport();
            // The workers' answers carry the same command, so the sub-command is what tells this
            // thread's answer from one of theirs.
            if (transaction.WaitForReply(cmdLog, kSharedLinkAnswerBoundMs) && transaction.Answer().Sub() == logInfo) ++guiAnswers;
            return running == 0;
        }, 120s);
        a.join();
        b.join();
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(unanswered, 0);
        EXPECT_GT(guiAnswers, 0);
        Unplug();
    }
}

TEST_F(TransferFixture, ReportsLongerThanTheBuffersAreCutToThem) {
    for (auto [kind, mode] : {std::pair{DeviceKind::FlightController, tmFlightController}, {DeviceKind::Dip, tmDip}}) {
        SCOPED_TRACE(ProductStringOf(kind));
        // Added without being plugged in, so the report lengths are already 200 when the link
        // first opens the device.
        device = Emulator().AddDevice(kind, false);
        Emulator().WithDevice(device, [](EmulatedDevice& d) {
            d.inputLength = d.outputLength = d.featureLength = 200;
            return d.logs.AddFile(12, Pattern(1024, 3));
        });
        Emulator().Plug(device);
        ASSERT_TRUE(Connect(mode));
        // The bytes at offset 96 start with 96 * 7 + 3 = 675, stored as 163. Finding them in place
        // shows that cutting the report did not shift its fields.
        auto [answered, _] = Ask(LogDataRequest(96), cmdLog, 5000);
        ASSERT_TRUE(answered);
        std::vector<std::uint8_t> expected = Pattern(1024, 3);
        for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(Answer().Data(i), expected[96 + i]) << i;
        Unplug();
    }
}

TEST_F(TransferFixture, AModeTwoWaitSleepsRatherThanSpins) {
    Plug(DeviceKind::Dip, tmDip);
    Fault(FaultKind::NoAnswer);
    double cpuMs = 0;
    OnWorker([&] {
        TDeviceTransaction transaction;
        transaction.SetRequest(LogInfoRequest());
        transaction.SendReport();
        timespec before{}, after{};
        // This clock counts processor time of the calling thread alone, so it has to be read on
        // the worker, right around the wait. Sleeping adds almost nothing to it, while spinning
        // would add close to 500 ms.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        EXPECT_FALSE(transaction.WaitForReply(cmdLog, 500));
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        // The nanosecond part may be negative and the sum still holds: from 1.9 s to 2.1 s gives
        // 1000 - 800 = 200 ms.
        cpuMs = (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
    });
    EXPECT_LT(cpuMs, 100) << "a 500 ms wait took this much processor time";
}

// On the stepped clock a mode-2 answer due inside the wait is taken however
// seldom the GUI thread hands reports over: the clock waits for it.
TEST_F(TransferFixture, ASteppedWaitTakesAModeTwoAnswerDueInsideItThoughTheGuiThreadIsSlow) {
    constexpr std::uint32_t kTimeOutMs = 200;
    // Real time, and longer than the whole wait, so a clock that ran on regardless would reach 200
    // ms before the answer due at 180 is handed over.
    constexpr auto kGuiThreadBusy = 300ms;
    Plug(DeviceKind::Dip, tmDip);
    // Set after Plug, so the delay does not touch the connecting itself.
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.answerDelayMs = kTimeOutMs - 20; });
    device_testing::SteppedDeviceClock clock;
    std::atomic<bool> answered{false}, ended{false};
    std::jthread worker([&] {
        TDeviceTransaction transaction;
        transaction.SetRequest(LogInfoRequest());
        transaction.SendReport();
        answered = transaction.WaitForReply(cmdLog, kTimeOutMs);
        ended = true;
    });
    // RunMessagesUntil would hand reports over promptly and defeat the test, so this loop runs
    // messages once after each long sleep. The 30 s limit keeps a stuck wait from looping forever.
    for (auto until = std::chrono::steady_clock::now() + 30s; !ended && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(kGuiThreadBusy);
        RunMessages();
    }
    ASSERT_TRUE(ended);
    EXPECT_TRUE(answered) << "the clock passed the answer while it was on its way";
}
