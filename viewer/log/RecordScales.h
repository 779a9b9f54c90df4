#pragma once
// The scales of the controller's raw 16-bit record values. Each takes the
// big-endian value as an unsigned number 0..65535.

#include "common/SignRule.h"
#include "ui/core/Rounding.h"

#include <cstdint>
#include <memory>

// The formulas, one raw value at a time.
namespace record_scales {

inline std::int32_t Acceleration(std::uint32_t raw) {
    return static_cast<std::int32_t>(Round((SignExtend16(raw) / 4) * 1.953125));
}

inline std::int32_t AngularRate(std::uint32_t raw) {
    return static_cast<std::int32_t>(Round(SignExtend16(raw) / 16.38));
}

inline std::int32_t Acceleration100g(std::uint32_t raw) {
    // Below the offset the difference is negative and stays so under the sign
    // rule; masking to 16 bits gives exactly that through the one rule.
    std::int64_t value = SignExtend16((raw - 8) & 0xFFFF);
    // The product can reach 3.3e10, beyond 32 bits.
    return static_cast<std::int32_t>(Round(static_cast<double>(value * 1000000) / 9766));
}

inline constexpr std::uint32_t kRawValues = 0x10000;

// A formula's result for every raw value, worked out by it once: a long log
// decodes millions of values, and looking one up costs a fraction of the
// arithmetic.
template <std::int32_t (*Formula)(std::uint32_t)>
const std::int32_t* Table() {
    static const std::unique_ptr<std::int32_t[]> table = [] {
        auto values = std::make_unique<std::int32_t[]>(kRawValues);
        for (std::uint32_t raw = 0; raw < kRawValues; ++raw) values[raw] = Formula(raw);
        return values;
    }();
    return table.get();
}

}  // namespace record_scales

// Signed value through the device sign rule (angles, altitude, voltage).
inline std::int32_t DecodeSigned(std::uint32_t raw) {
    return SignExtend16(raw);
}

// Acceleration at 2048 counts per g, in mg: the value is quartered
// (truncated toward zero) and scaled by 1.953125.
inline std::int32_t DecodeAcceleration(std::uint32_t raw) {
    return record_scales::Table<record_scales::Acceleration>()[raw & 0xFFFF];
}

// Angular rate in degrees per second: value / 16.38.
inline std::int32_t DecodeAngularRate(std::uint32_t raw) {
    return record_scales::Table<record_scales::AngularRate>()[raw & 0xFFFF];
}

// The 100 g accelerometer in mg: an offset of 8 counts, then 1,000,000 / 9766
// mg per count.
inline std::int32_t DecodeAcceleration100g(std::uint32_t raw) {
    return record_scales::Table<record_scales::Acceleration100g>()[raw & 0xFFFF];
}
