// The single-stage exchange talks only to a flight controller: with a DIP
// controller the current device, a read or a write sends it nothing, says
// why and ends as a failure, and the DIP controller's blocks stay as they were.

#include "settings/singlestage/EasyThread.h"
#include "tests/settings/SettingsExchangeFixture.h"

using namespace std::chrono_literals;

namespace {

struct RecordingWindow : TEasySettingsView {
    void AddLogLine(const std::string& line) override { log.push_back(line); }
    TEasyEncoding EncodeBlock(std::uint8_t block) override { return {std::vector<std::uint8_t>(EasyBlockSize(block), 0x5A), ""}; }
    void DecodeBlock(std::uint8_t block, const std::vector<std::uint8_t>&) override { decoded.push_back(block); }
    void ShowStatusBalloon(bool ok, const std::string& text) override { balloons.push_back((ok ? "ok " : "failed ") + text); }
    std::vector<std::string> log, balloons;
    std::vector<std::uint8_t> decoded;
};

struct EasyDeviceKindTest : SettingsExchangeFixture {
    EasyDeviceKindTest() {
        device = Emulator().AddDevice(DeviceKind::Dip);
        EXPECT_TRUE(Connect(tmDip));
    }
    ~EasyDeviceKindTest() override {
        RunMessagesUntil([] { return !EasyBusy; }, 30s);
        RunMessages();
    }
};

}  // namespace

TEST_F(EasyDeviceKindTest, ADipControllerGetsNothingFromTheSingleStageExchange) {
    const Bytes one = DeviceBlock(1), two = DeviceBlock(2);
    const struct {
        std::int32_t job;
        const char* opening;
        const char* balloon;
    } cases[] = {{ejWrite, "Поток записи запущен", "failed *Ошибка записи настроек!"},
                 {ejRead, "ЧТЕНИЕ НАСТРОЕК!", "failed *Ошибка чтения настроек!"}};
    for (const auto& c : cases) {
        auto window = std::make_shared<RecordingWindow>();
        ASSERT_TRUE(StartEasyJob(c.job, window));
        ASSERT_TRUE(RunMessagesUntil([] { return !EasyBusy; }, 30s));
        RunMessages();
        EXPECT_EQ(window->log, (std::vector<std::string>{c.opening, kEasyWrongDevice}));
        EXPECT_EQ(window->balloons, std::vector<std::string>{c.balloon});
        EXPECT_TRUE(window->decoded.empty());
    }
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(DeviceBlock(1), one);
    EXPECT_EQ(DeviceBlock(2), two);
}
