#pragma once
// "Speed": the launch found in the vertical acceleration, then speed and
// altitude integrated from it until the engine burns out.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The three values the window starts with, the newest first.
using LaunchSeeds = std::array<std::int32_t, 3>;

// The window's start: the sideways acceleration (in g, rounded) at `tick`
// and the two after it, of `points` samples read through `accelerationG`;
// the last sample stands in for those beyond it, and 0 without any.
LaunchSeeds LaunchSeedsAt(const std::function<double(std::int32_t)>& accelerationG, std::int32_t points,
                          std::int32_t tick);

// `accelerationMg`: the vertical acceleration of each tick, in mg, as far as
// the data goes. Answers the lines for the text log: none without a launch,
// two without a burnout, six with both.
std::vector<std::string> LaunchIntegrationLines(std::span<const std::int32_t> accelerationMg, const LaunchSeeds& seeds);

// A tick as minutes (no padding), seconds and hundredths: "m:ss:hh".
std::string LaunchTimeText(std::int32_t tick);
