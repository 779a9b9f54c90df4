#pragma once
// The scales of the controller's raw 16-bit record values. Each takes the
// big-endian value as an unsigned number 0..65535. Inline: a long log
// decodes millions of them.

#include "common/SignRule.h"
#include "ui/core/Rounding.h"

#include <cstdint>

// Signed value through the device sign rule (angles, altitude, voltage).
inline std::int32_t DecodeSigned(std::uint32_t raw) {
    return SignExtend16(raw);
}

// Acceleration at 2048 counts per g, in mg: the value is quartered
// (truncated toward zero) and scaled by 1.953125.
inline std::int32_t DecodeAcceleration(std::uint32_t raw) {
    return static_cast<std::int32_t>(Round((SignExtend16(raw) / 4) * 1.953125));
}

// Angular rate in degrees per second: value / 16.38.
inline std::int32_t DecodeAngularRate(std::uint32_t raw) {
    return static_cast<std::int32_t>(Round(SignExtend16(raw) / 16.38));
}

// The 100 g accelerometer in mg: an offset of 8 counts, then 1,000,000 / 9766
// mg per count.
inline std::int32_t DecodeAcceleration100g(std::uint32_t raw) {
    // Below the offset the difference is negative and stays so under the sign
    // rule; masking to 16 bits gives exactly that through the one rule.
    std::int64_t value = SignExtend16((raw - 8) & 0xFFFF);
    // The product can reach 3.3e10, beyond 32 bits.
    return static_cast<std::int32_t>(Round(static_cast<double>(value * 1000000) / 9766));
}
