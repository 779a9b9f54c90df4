/*
 * Limits how long a script may run without a break. Run marks the stretch to be timed, and the
 * outermost one restarts the clock; Notice, called from the script's run-line event, checks the
 * time and ends the script once.
 */
#include "report/script/ScriptTimeCap.h"

#include "platform/system/Clock.h"
#include "script/component/Script.h"

namespace {

// The clock is read once per so many statements: a statement takes well
// under a microsecond, a clock read about as long.
constexpr std::uint32_t kNoticesPerClockRead = 256;

constexpr std::uint64_t kMsPerSecond = 1000;

}  // namespace

std::string ScriptTimeCapText(const std::string& position) {
    return "Сценарий отчёта остановлен: он выполнялся без перерыва дольше " +
           std::to_string(kScriptTimeCapMs / kMsPerSecond) + " с (строка " + position.substr(0, position.find(':')) +
           ")";
}

TrpScriptTimeCap::TrpScriptTimeCap(TscScript& script, CapReached capReached) : capReached_(std::move(capReached)) {
    // The handler keeps this object's address, so the cap must outlive the script's last notice.
    script.OnRunLine = [this](TscScript& sender, const std::string&, const std::string& position) {
        Notice(sender, position);
    };
}

TrpScriptTimeCap::Run::Run(TrpScriptTimeCap& cap) : cap_(cap) {
    if (cap_.depth_++ > 0) return;
    cap_.start_ = platform::GetTickCount64();
    cap_.noticesSinceClockRead_ = 0;
    cap_.reached_ = false;
}

TrpScriptTimeCap::Run::~Run() { --cap_.depth_; }

void TrpScriptTimeCap::Notice(TscScript& sender, const std::string& position) {
    if (depth_ == 0 || reached_ || ++noticesSinceClockRead_ < kNoticesPerClockRead) return;
    noticesSinceClockRead_ = 0;
    // Exactly 10,000 ms still passes. The flag is set before Terminate and the callback, so
    // further notices cannot report twice.
    if (platform::GetTickCount64() - start_ <= kScriptTimeCapMs) return;
    reached_ = true;
    sender.Terminate();
    capReached_(position);
}
