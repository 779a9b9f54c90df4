#pragma once
// The program's one rounding rule: to the nearest integer, halves to even.

#include <cmath>
#include <cstdint>

// The rounded value as a real, for values beyond the integer range.
double RoundToWhole(double value);

namespace rounding_detail {

// Below this magnitude a double may have a fraction, its whole part fits in
// 64 bits and the fraction comes out exact; at and above it every double is
// already whole.
inline constexpr double kFractionsEnd = 4503599627370496.0;  // 2^52

// NaN and magnitudes from 2^52 on.
std::int64_t RoundBeyondFractions(double value);

}  // namespace rounding_detail

// NaN gives 0; values beyond the 64-bit range give its nearest end.
// Inline and worked out in integers, since decoding a long log rounds
// millions of values: the cast cuts toward zero whatever the floating-point
// mode, and the comparisons count as 0 or 1 with no branch, since measured
// data follows no pattern a branch could learn.
inline std::int64_t Round(double value) {
    const double size = std::fabs(value);
    if (!(size < rounding_detail::kFractionsEnd)) return rounding_detail::RoundBeyondFractions(value);
    const auto whole = static_cast<std::int64_t>(size);
    const double fraction = size - static_cast<double>(whole);
    const std::int64_t rounded = whole + ((fraction > 0.5) | ((fraction >= 0.5) & whole));
    const std::int64_t negative = std::signbit(value);
    return (rounded ^ -negative) + negative;
}
