/*
 * Finds the launch in the vertical acceleration, integrates speed and altitude from there to
 * burnout, and gives the outcome as text lines. The search and the integration feed one
 * three-sample window in turn, so the first means of the integration still hold samples from the
 * search. LaunchSeedsAt gives the values that window starts with, so its result has to be ready
 * before the lines are worked out.
 */
#include "viewer/analysis/LaunchIntegration.h"

#include "common/TextFormatting.h"
#include "ui/core/Rounding.h"
#include "viewer/analysis/AnalysisNumbers.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr long double kLaunchMg = 1200;
constexpr long double kOneGMg = 1000;
constexpr long double kLaunchStandardGravity = 9.80665;
constexpr long double kLaunchTicksPerSecond = 100;
constexpr std::int32_t kLaunchTicksPerMinute = 6000;
constexpr std::int32_t kTicksPerWholeSecond = 100;
constexpr std::int32_t kLaunchSecondsPerMinute = 60;
constexpr std::size_t kLaunchWindowLength = 3;

// The mean of the last three samples, the newest first.
class SampleWindow {
public:
    explicit SampleWindow(const LaunchSeeds& seeds) { std::copy(seeds.begin(), seeds.end(), values_.begin()); }
    // The reversed rotation moves each value one place back and brings the oldest to the front,
    // where the new sample replaces it.
    long double Take(std::int32_t sample) {
        std::rotate(values_.rbegin(), values_.rbegin() + 1, values_.rend());
        values_[0] = sample;
        return static_cast<long double>(values_[0] + values_[1] + values_[2]) / kLaunchWindowLength;
    }

private:
    std::array<std::int64_t, kLaunchWindowLength> values_{};
};

}  // namespace

// Tick 6512 gives 1 minute, 65 % 60 = 5 seconds and 12 hundredths: "1:05:12".
std::string LaunchTimeText(std::int32_t tick) {
    return std::to_string(tick / kLaunchTicksPerMinute) + ":" + IntToZeroPaddedText(tick / kTicksPerWholeSecond % kLaunchSecondsPerMinute, 2) +
           ":" + IntToZeroPaddedText(tick % kTicksPerWholeSecond, 2);
}

LaunchSeeds LaunchSeedsAt(const std::function<double(std::int32_t)>& accelerationG, std::int32_t points,
                          std::int32_t tick) {
    LaunchSeeds seeds{};
    // Without points the upper bound of the clamp below would be -1, under its lower bound, which
    // std::clamp does not allow.
    if (points <= 0) return seeds;
    for (std::size_t j = 0; j < seeds.size(); ++j)
        seeds[j] = static_cast<std::int32_t>(
            Round(accelerationG(std::clamp(tick + static_cast<std::int32_t>(j), 0, points - 1))));
    return seeds;
}

std::vector<std::string> LaunchIntegrationLines(std::span<const std::int32_t> accelerationMg, const LaunchSeeds& seeds) {
    std::vector<std::string> lines;
    const auto ticks = static_cast<std::int32_t>(accelerationMg.size());
    if (ticks == 0) return lines;
    SampleWindow window(seeds);
    std::int32_t tick = 0;
    while (tick < ticks && window.Take(accelerationMg[tick]) < kLaunchMg) ++tick;
    if (tick == ticks) return lines;
    lines.push_back("Index start = " + AnalysisNumberText(tick));
    lines.push_back("Time start :" + LaunchTimeText(tick));

    // The integration starts at the launch sample, which the window takes
    // once more.
    long double speed = 0, altitude = 0;
    for (; tick < ticks; ++tick) {
        const long double mean = window.Take(accelerationMg[tick]);
        // A mean of 1300 mg adds 0.3 * 9.80665 / 100, about 0.029 m/s, for its tick.
        speed += (mean - kOneGMg) / kOneGMg * kLaunchStandardGravity / kLaunchTicksPerSecond;
        altitude += speed / kLaunchTicksPerSecond;
        // Tested after the sums, so the burnout tick's own loss of speed is already in the figures
        // written.
        if (mean < kOneGMg) {
            lines.push_back("Speed = " + AnalysisNumberText(speed) + "m/c");
            lines.push_back("Alt = " + AnalysisNumberText(altitude) + "m");
            lines.push_back("Index end = " + AnalysisNumberText(tick));
            lines.push_back("Time end :" + LaunchTimeText(tick));
            return lines;
        }
    }
    return lines;
}
