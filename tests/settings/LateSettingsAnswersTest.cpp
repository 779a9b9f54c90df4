// One settings answer late, against a controller that answers in a usual
// 20-150 ms, for the single-stage exchange with the flight controller and the
// DIP exchange, up to 10 s late: a read shows the controller's blocks or fails, a read after
// it never shows blocks the controller no longer holds, and a write said to
// have succeeded left the controller holding what the window last sent. The
// window is a fake that records what reaches it. On the stepped clock.

#include "settings/dip/DipThread.h"
#include "settings/singlestage/EasyThread.h"
#include "tests/settings/SettingsExchangeFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kUsualAnswersMs[] = {20, 50, 150};
constexpr std::uint32_t kLateByMs[] = {50, 300, 1100, 1300, 1600, 2000, 3100, 3600, 5000, 10000};

// What reaches the window: decoded blocks, log lines, balloons; each
// encoding gives new bytes, as a user changing values between tries would.
struct FakeWindow {
    std::vector<std::pair<std::uint8_t, Bytes>> decoded;
    std::vector<std::string> log;
    std::vector<std::string> balloons;
    std::map<std::uint8_t, Bytes> lastEncoded;
    int encodings = 0;

    Bytes Encode(std::uint8_t block, std::size_t size) {
        Bytes bytes(size);
        ++encodings;
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(encodings * 31 + block * 7 + i);
        lastEncoded[block] = bytes;
        return bytes;
    }
};

struct EasyWindow : TEasySettingsView, FakeWindow {
    void AddLogLine(const std::string& line) override { log.push_back(line); }
    TEasyEncoding EncodeBlock(std::uint8_t block) override { return {Encode(block, EasyBlockSize(block)), ""}; }
    void DecodeBlock(std::uint8_t block, const Bytes& bytes) override { decoded.emplace_back(block, bytes); }
    void ShowStatusBalloon(bool ok, const std::string& text) override { balloons.push_back((ok ? "ok " : "failed ") + text); }
};

struct DipWindow : TDipSettingsView, FakeWindow {
    void AddLogLine(const std::string& line) override { log.push_back(line); }
    TDipEncoding EncodeBlock(std::uint8_t block) override { return {Encode(block, DipBlockSize(block)), ""}; }
    void DecodeBlock(std::uint8_t block, const Bytes& bytes) override { decoded.emplace_back(block, bytes); }
    void BlockWritten(std::uint8_t block) override { log.push_back("Блок " + std::to_string(block) + " успешно записан!"); }
};

// One exchange's ways: how to start a job and how it tells its success.
struct Exchange {
    const char* name;
    DeviceKind kind;
    std::int32_t mode;
    std::function<std::size_t(std::uint8_t)> blockSize;
};

const Exchange kExchanges[] = {
    {"single-stage", DeviceKind::FlightController, tmFlightController, EasyBlockSize},
    {"DIP", DeviceKind::Dip, tmDip, DipBlockSize},
};

// Each exchange with each way a controller answers a feature read that has
// nothing new (a report of nothing, or its last answer again).
class LateSettingsAnswers : public SettingsExchangeFixture, public testing::WithParamInterface<std::tuple<Exchange, bool>> {
protected:
    static const Exchange& Ex() { return std::get<0>(GetParam()); }
    LateSettingsAnswers() : SettingsExchangeFixture(std::get<1>(GetParam())) {
        device = Emulator().AddDevice(Ex().kind);
        EXPECT_TRUE(Connect(Ex().mode));
    }
    ~LateSettingsAnswers() override {
        RunMessagesUntil([] { return !EasyBusy && !DipBusy; }, 30s);
        RunMessages();
    }
    bool Easy() const { return Ex().mode == tmFlightController; }
    FakeWindow& Window() { return Easy() ? static_cast<FakeWindow&>(*easy) : static_cast<FakeWindow&>(*dip); }

    // Runs a read or a write; true when the job said it succeeded.
    bool Run(bool write) {
        easy = std::make_shared<EasyWindow>();
        dip = std::make_shared<DipWindow>();
        bool started = Easy() ? StartEasyJob(write ? ejWrite : ejRead, easy) : StartDipJob(write ? djWrite : djRead, dip);
        EXPECT_TRUE(started);
        EXPECT_TRUE(RunMessagesUntil([] { return !EasyBusy && !DipBusy; }, 60s));
        RunMessages();
        const auto& log = Window().log;
        if (Easy()) {
            const std::string success = write ? "ok *Настройки успешно записаны!" : "ok Настройки успешно прочитаны!";
            return easy->balloons == std::vector<std::string>{success};
        }
        if (write) return std::find(log.begin(), log.end(), kDipWriteEnded) != log.end();
        return dip->decoded.size() == kDipBlockCount;
    }
    void Timing(std::uint32_t usualMs) {
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            d.ClearFaults();
            d.answerDelayMs = usualMs;
        });
    }
    Bytes Block(std::uint8_t block, int seed) {
        Bytes bytes(Ex().blockSize(block));
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(seed + 3 * i);
        return bytes;
    }
    Bytes Decoded(std::uint8_t block) {
        for (const auto& [number, bytes] : Window().decoded)
            if (number == block) return bytes;
        return {};
    }

    std::shared_ptr<EasyWindow> easy;
    std::shared_ptr<DipWindow> dip;
};

}  // namespace

TEST_P(LateSettingsAnswers, AReadShowsTheBlocksTheControllerHoldsNow) {
    int seed = 0;
    for (std::uint32_t usual : kUsualAnswersMs) {
        for (std::uint32_t late : kLateByMs) {
            SCOPED_TRACE(testing::Message() << usual << " ms usual, block 1 read " << late << " ms late");
            const Bytes before = Block(1, ++seed), two = Block(2, ++seed), now = Block(1, ++seed);
            SetDeviceBlock(1, before);
            SetDeviceBlock(2, two);
            Timing(usual);
            Fault(FaultKind::SlowAnswer, cmdReadSettings, 1, 1, 0, late);
            if (Run(false)) {
                EXPECT_EQ(Decoded(1), before);
                EXPECT_EQ(Decoded(2), two);
            }
            // The controller's block changes: the next read shows the new one
            // and never the late answer of the read before.
            SetDeviceBlock(1, now);
            const bool read = Run(false);
            EXPECT_NE(Decoded(1), before);
            if (read) {
                EXPECT_EQ(Decoded(1), now);
                EXPECT_EQ(Decoded(2), two);
            }
            EXPECT_TRUE(read) << "the late answer is waited out, then the block read afresh";
        }
    }
}

// A write said to have succeeded left the controller holding what the window
// sent last: an acknowledgement late past its try's wait, and the next try
// dropped, must not pass for that try's.
TEST_P(LateSettingsAnswers, AWriteSaidToSucceedLeftTheControllerHoldingWhatWasSent) {
    for (std::uint32_t usual : kUsualAnswersMs) {
        for (std::uint32_t late : kLateByMs) {
            for (bool nextDropped : {false, true}) {
                SCOPED_TRACE(testing::Message() << usual << " ms usual, block 1 write acknowledged " << late
                                                << " ms late" << (nextDropped ? ", the next try dropped" : ""));
                Timing(usual);
                Fault(FaultKind::SlowAnswer, cmdWriteSettings, 1, 1, 0, late);
                if (nextDropped) Fault(FaultKind::NoAnswer, cmdWriteSettings, 1, 1);
                const bool written = Run(true);
                if (!written) continue;
                for (std::uint8_t block = 1; block <= 2; ++block) {
                    const Bytes held = DeviceBlock(block);
                    const Bytes& sent = Window().lastEncoded[block];
                    ASSERT_EQ(held.size(), Ex().blockSize(block));
                    EXPECT_TRUE(std::equal(held.begin(), held.end(), sent.begin())) << "block " << int(block);
                }
            }
        }
    }
}

// Block 1's first asking is answered late and as block 2 (with block 1's
// values), its second asking on time and again `gapMs` later: the two alike
// answers may be one asking's answer and its copy, so the first asking's
// answer is still owed, and must not pass for block 2's. Each late answer
// comes while block 2 is waited for, its first asking being ignored.
TEST_P(LateSettingsAnswers, AnAnswerGivenTwiceLeavesTheOtherAskingsWrongBlockOwed) {
    struct Case {
        std::uint32_t lateMs, gapMs;
    };
    const Case cases[] = {{300, 30}, {450, 30}, {450, 200}, {700, 200}};
    int seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block 1 first answered " << c.lateMs << " ms late as block 2, then twice "
                                        << c.gapMs << " ms apart");
        OutlastLateAnswers();
        const Bytes one = Block(1, ++seed), two = Block(2, ++seed);
        SetDeviceBlock(1, one);
        SetDeviceBlock(2, two);
        Timing(150);
        Fault(FaultKind::WrongBlock, cmdReadSettings, 1, 1, 0, c.lateMs);
        Fault(FaultKind::Twice, cmdReadSettings, 1, 1, 0, c.gapMs);
        Fault(FaultKind::NoAnswer, cmdReadSettings, 2, 1);
        const bool read = Run(false);
        EXPECT_EQ(Decoded(1), one);
        if (!Decoded(2).empty()) {
            EXPECT_EQ(Decoded(2), two);
        }
        EXPECT_TRUE(read) << "the owed answer is waited out, then block 2 read";
    }
}

INSTANTIATE_TEST_SUITE_P(Exchanges, LateSettingsAnswers, testing::Combine(testing::ValuesIn(kExchanges), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).kind == DeviceKind::Dip ? "Dip" : "SingleStage") +
                                    (std::get<1>(info.param) ? "LastAnswerAgain" : "ReportOfNothing");
                         });
