#pragma once
// The scales of the controller's raw 16-bit record values. Each takes the
// big-endian value as an unsigned number 0..65535.

#include "common/SignRule.h"
#include "ui/core/Rounding.h"

#include <array>
#include <cstddef>
#include <cstdint>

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

}  // namespace record_scales

// Every formula's result for every raw value, worked out once: a long log
// decodes millions of values, and looking one up costs a fraction of the
// arithmetic. The two scales whose results fit 16 bits keep them so: a long
// log's lookups then miss the cache less often. Where SSE2 is at hand the
// decoder works the scales out four at a time instead (RecordLanes.h).
class RecordScales {
public:
    // Built on first use and shared; a decoder keeps the reference, which
    // spares it the check per value that they are built.
    static const RecordScales& Tables() {
        static const RecordScales tables;
        return tables;
    }

    std::int32_t Acceleration(std::uint32_t raw) const { return acceleration_[raw & kRawMask]; }
    std::int32_t AngularRate(std::uint32_t raw) const { return angularRate_[raw & kRawMask]; }
    std::int32_t Acceleration100g(std::uint32_t raw) const { return acceleration100g_[raw & kRawMask]; }

private:
    static constexpr std::uint32_t kRawMask = 0xFFFF;
    static constexpr std::size_t kRawValues = kRawMask + 1;

    RecordScales() {
        for (std::uint32_t raw = 0; raw < kRawValues; ++raw) {
            acceleration_[raw] = static_cast<std::int16_t>(record_scales::Acceleration(raw));
            angularRate_[raw] = static_cast<std::int16_t>(record_scales::AngularRate(raw));
            acceleration100g_[raw] = record_scales::Acceleration100g(raw);
        }
    }

    std::array<std::int16_t, kRawValues> acceleration_;
    std::array<std::int16_t, kRawValues> angularRate_;
    std::array<std::int32_t, kRawValues> acceleration100g_;
};

// Signed value through the device sign rule (angles, altitude, voltage).
// Lifting by 32767 carries exactly the values above 32768 past 16 bits, so
// the rule costs an add, a mask and a subtraction and no comparison.
inline std::int32_t DecodeSigned(std::uint32_t raw) {
    constexpr std::int32_t kLift = 32767;
    return static_cast<std::int32_t>((raw + kLift) & 0xFFFF) - kLift;
}

// Acceleration at 2048 counts per g, in mg: the value is quartered
// (truncated toward zero) and scaled by 1.953125.
inline std::int32_t DecodeAcceleration(std::uint32_t raw) {
    return RecordScales::Tables().Acceleration(raw);
}

// Angular rate in degrees per second: value / 16.38.
inline std::int32_t DecodeAngularRate(std::uint32_t raw) {
    return RecordScales::Tables().AngularRate(raw);
}

// The 100 g accelerometer in mg: an offset of 8 counts, then 1,000,000 / 9766
// mg per count.
inline std::int32_t DecodeAcceleration100g(std::uint32_t raw) {
    return RecordScales::Tables().Acceleration100g(raw);
}
