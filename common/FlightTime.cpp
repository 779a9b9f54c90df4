/*
 * Converts between time text and hundredths of a second. Reading takes pairs at fixed offsets 0, 3
 * and 6, so it expects two-digit minutes, while writing lets the minutes grow.
 */
#include "common/FlightTime.h"

#include "common/TextFormatting.h"
#include "ui/core/NumberConversion.h"

namespace {

// A pair is a decimal number: the hexadecimal form StrToInt also reads ("$9")
// is no time.
std::int32_t DecimalPair(std::string_view text, std::size_t first) {
    // A start beyond the end gives an empty pair; substr itself would throw std::out_of_range
    // there.
    std::string_view pair = first < text.size() ? text.substr(first, 2) : std::string_view();
    if (pair.find('$') != std::string_view::npos) RaiseNotAnInteger(pair);
    return StrToInt(pair);
}

}  // namespace

std::int32_t TimeTextToHundredths(std::string_view text) {
    std::int32_t minutes = DecimalPair(text, 0);
    std::int32_t seconds = DecimalPair(text, 3);
    std::int32_t hundredths = DecimalPair(text, 6);
    // "01:02,03" gives 6000 + 200 + 3 = 6203.
    return minutes * 6000 + seconds * 100 + hundredths;
}

std::string HundredthsToTimeText(std::int64_t hundredths) {
    if (hundredths < 0) hundredths = 0;
    auto minutes = static_cast<std::uint64_t>(hundredths / 6000);
    // 6203 is 62 whole seconds; 60 went into the minutes, leaving 2.
    auto seconds = static_cast<std::uint64_t>((hundredths / 100) % 60);
    auto rest = static_cast<std::uint64_t>(hundredths % 100);
    return IntToZeroPaddedText(minutes, 2) + ":" + IntToZeroPaddedText(seconds, 2) + "," +
           IntToZeroPaddedText(rest, 2);
}
