/*
 * Turns edit text into numbers and back, and judges keys before they reach the text. Reading goes
 * through NormalizeNumberText, which brings the separators to the form TextIsFloat is given;
 * NumberTextValue and NumberKeyFits both rely on it. The functions keep no state but read the
 * global DecimalSeparator and ThousandSeparator, so the same text can read differently when those
 * change.
 */
#include "skin/controls/numedits/NumberText.h"

#include "skin/core/utils/SkinText.h"

#include "ui/core/FloatFormatting.h"
#include "ui/core/NumberConversion.h"

#include "platform/text/Utf8Text.h"

#include <algorithm>

namespace {

std::string TrimNumberBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

double CheckNumValue(double value, double minValue, double maxValue) {
    if (minValue == maxValue) return value;
    // std::clamp needs its lower bound not above the upper one, which this test ensures. Below it
    // the limits are reversed: 5 and 0 raise 3 to 5, while 0 and -5 lower 3 to -5.
    if (minValue < maxValue) return std::clamp(value, minValue, maxValue);
    if (maxValue == 0) return std::max(value, minValue);
    if (minValue == 0) return std::min(value, maxValue);
    return value;
}

std::string NormalizeNumberText(const std::string& text) {
    std::string result = TrimNumberBlanks(text);
    // Grouping goes before the points and commas are unified, or a grouping comma would become a
    // decimal one: "1,234.5" gives "1234.5". When both separators are the same character nothing
    // is removed.
    if (DecimalSeparator != ThousandSeparator) std::erase(result, ThousandSeparator);
    for (char& c : result)
        if ((c == '.' || c == ',') && c != ThousandSeparator) c = DecimalSeparator;
    if (result.empty()) return "0";
    if (result == "-") return "-0";
    return result;
}

std::optional<double> NumberTextValue(const std::string& text) {
    std::string t = TrimNumberBlanks(text);
    double sign = 1;
    if (!t.empty() && t.front() == '-') {
        sign = -1;
        t.erase(0, 1);
    }
    double value = 0;
    // The leading zero lets ".5" read as 0.5 and an empty text as 0. A second sign lands inside
    // the number, as in "0-5", and is refused.
    if (!TextIsFloat(NormalizeNumberText("0" + t), value, DecimalSeparator)) return std::nullopt;
    return sign * value;
}

std::string NumberEditText(double value, int decimalPlaces) {
    // Each '#' is an optional digit: two places give "0.##", which shows 1.5 and not 1.50.
    return FormatFloat(decimalPlaces <= 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimalPlaces), '#'),
                       value);
}

std::string NumberDisplayText(double value, const std::string& displayFormat) {
    if (displayFormat.empty()) return FloatToStr(value);
    const std::string text = FormatFloat(displayFormat, value);
    // For a text of blanks only the search gives npos; the min turns that into the text's length,
    // so substr returns an empty text and doesn't throw.
    return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
}

bool NumberKeyFits(const std::string& editText, int selStart, int selLength, char32_t key, int decimalPlaces,
                   double minValue, double maxValue) {
    // Equal limits mean no limits, so 0 and 0 still let a '-' through.
    const bool negativesRefused = minValue >= 0 && minValue != maxValue;
    if (key == U'-' && negativesRefused) return false;
    // The selection counts characters, so the replacement is done on code points; start and length
    // are cut to the text.
    std::u32string chars = platform::DecodeUtf8(editText);
    const auto start = std::min(static_cast<std::size_t>(std::max(selStart, 0)), chars.size());
    chars.replace(start, std::min(static_cast<std::size_t>(std::max(selLength, 0)), chars.size() - start),
                  1, key);
    const std::string candidate = NormalizeNumberText(platform::EncodeUtf8(chars));
    const std::size_t separator = candidate.find(DecimalSeparator);
    if (separator != std::string::npos) {
        // Digits of an exponent aren't decimals: "1.25E3" counts two. A text ending in the
        // separator counts none, so "5." passes even with 0 places.
        std::size_t end = candidate.find_first_of("eE", separator);
        if (end == std::string::npos) end = candidate.size();
        if (static_cast<int>(end - separator - 1) > decimalPlaces) return false;
    }
    double value = 0;
    if (!TextIsFloat(candidate, value, DecimalSeparator)) return false;
    // Beyond the sign the limits aren't applied while typing, since with a lower limit of 10 a "1"
    // may be the start of 15.
    return !(minValue >= 0 && maxValue > 0 && value < 0);
}
