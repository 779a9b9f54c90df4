// A settings job keeps to the controller it began with: when that one goes
// between two blocks and another of its kind is taken up meanwhile, the job
// ends as failed, sends nothing to the newcomer, and shows no success.

#include "settings/dip/DipThread.h"
#include "settings/singlestage/EasyThread.h"
#include "tests/device/DeviceLinkFixture.h"
#include "tests/device/WorkerHold.h"

#include <algorithm>
#include <map>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;

// What a job showed, kept apart from the two view interfaces so that the test can check either
// kind of job through one reference.
struct SwapView {
    std::vector<std::string> log, balloons;
    std::map<std::uint8_t, Bytes> decoded;
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    static Bytes Values(std::uint8_t block, std::size_t size) {
        Bytes bytes(size);
        // Each block gets its own bytes: block 1 starts 30, 33, 36 and block 2 starts 59, 62, 65,
        // wrapping at 256. Data of one block therefore can't pass for the other's.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(block * 29 + i * 3 + 1);
        return bytes;
    }
};

struct SwapEasyView : TEasySettingsView, SwapView {
    void AddLogLine(const std::string& line) override { log.push_back(line); }
    TEasyEncoding EncodeBlock(std::uint8_t block) override { return {Values(block, EasyBlockSize(block)), ""}; }
    void DecodeBlock(std::uint8_t block, const Bytes& bytes) override { decoded[block] = bytes; }
    // The outcome goes in front of the text, so one string comparison checks both.
    void ShowStatusBalloon(bool ok, const std::string& text) override { balloons.push_back((ok ? "ok " : "failed ") + text); }
};

struct SwapDipView : TDipSettingsView, SwapView {
    void AddLogLine(const std::string& line) override { log.push_back(line); }
    TDipEncoding EncodeBlock(std::uint8_t block) override { return {Values(block, DipBlockSize(block)), ""}; }
    void DecodeBlock(std::uint8_t block, const Bytes& bytes) override { decoded[block] = bytes; }
    void BlockWritten(std::uint8_t block) override { log.push_back("Блок " + std::to_string(block) + " записан"); }
};

struct SwapCase {
    const char* name;
    bool dip;
    bool write;
    // The job's transaction before which its controller is swapped.
    int swapBefore;
};

// Transactions: a read asks block 1, then block 2; a write writes block 1,
// then block 2.
const SwapCase kSwapCases[] = {
    {"single-stage read, before block 2", false, false, 2},
    {"single-stage write, before block 2", false, true, 2},
    {"DIP read, before block 2", true, false, 2},
    {"DIP write, before block 2", true, true, 2},
};

struct SettingsControllerSwap : DeviceLinkFixture {
    device_testing::SteppedDeviceClock clock;
};

TEST_F(SettingsControllerSwap, AJobWhoseControllerIsSwappedBetweenBlocksFailsAndLeavesTheNewcomerAlone) {
    for (const SwapCase& c : kSwapCases) {
        SCOPED_TRACE(c.name);
        const DeviceKind kind = c.dip ? DeviceKind::Dip : DeviceKind::FlightController;
        const std::int32_t mode = c.dip ? tmDip : tmFlightController;
        // The first controller is connected before the second exists, so the link can only have
        // taken the first.
        const int first = Emulator().AddDevice(kind);
        ASSERT_TRUE(Connect(mode));
        const int second = Emulator().AddDevice(kind);
        // A copy from before the job starts, to be compared with the block once the job is over.
        const Bytes secondBlock1 = Emulator().WithDevice(second, [](EmulatedDevice& d) { return d.settingsBlocks[1]; });

        auto easy = std::make_shared<SwapEasyView>();
        auto dip = std::make_shared<SwapDipView>();
        // Both views are made each round but only the chosen kind's is used. The casts give the
        // two branches one type, which the conditional needs.
        SwapView& view = c.dip ? static_cast<SwapView&>(*dip) : static_cast<SwapView&>(*easy);
        {
            // The hold lives in this inner block, so it spans the whole swap; the wait for the
            // job's end comes only after it is gone.
            WorkerHold hold(c.swapBefore);
            const bool started = c.dip ? StartDipJob(c.write ? djWrite : djRead, dip)
                                       : StartEasyJob(c.write ? ejWrite : ejRead, easy);
            ASSERT_TRUE(started);
            ASSERT_TRUE(RunMessagesUntil([&] { return hold.Holding(); }, 60s));
            // The order matters: the link must be seen to drop before it connects again, and by
            // then the second controller is the only one left to find.
            Emulator().Unplug(first);
            ASSERT_TRUE(Disconnected());
            ASSERT_TRUE(Connect(mode));
        }
        // Waiting on both flags serves either kind of job.
        ASSERT_TRUE(RunMessagesUntil([] { return !EasyBusy && !DipBusy; }, 60s));
        RunMessages();

        EXPECT_TRUE(view.Logged(kControllerChangedText));
        // Reads and writes are summed, so a request of the wrong sort counts too. The second
        // controller is new each round, so its count starts from nothing.
        const int asked = Emulator().WithDevice(second, [](EmulatedDevice& d) {
            return d.RequestCount(cmdReadSettings) + d.RequestCount(cmdWriteSettings);
        });
        EXPECT_EQ(asked, 0) << "the newcomer was asked for settings";
        EXPECT_EQ(Emulator().WithDevice(second, [](EmulatedDevice& d) { return d.settingsBlocks[1]; }), secondBlock1);
        if (c.dip) {
            EXPECT_FALSE(view.Logged(kDipWriteEnded));
            EXPECT_EQ(view.decoded.count(2), 0u) << "block 2 shown from the newcomer";
        } else {
            const std::string failed = c.write ? "failed *Ошибка записи настроек!" : "failed *Ошибка чтения настроек!";
            // Comparing the whole list also rules out a second balloon, or an "ok" one beside the
            // failure.
            EXPECT_EQ(easy->balloons, std::vector<std::string>{failed});
        }
        // The next round must begin with no controller plugged in, or its first connection could
        // take this one.
        Emulator().Unplug(second);
        ASSERT_TRUE(Disconnected());
    }
}

}  // namespace
