/*
 * Turns numbers and mixed values into display text. FloatToCommaText formats into a padded field
 * and relies on TrimText to strip it, while FormatString collects its values in an array for
 * wvsprintfA.
 */
#include "common/TextFormatting.h"

#include "ui/core/Rounding.h"

#include <cstdio>
#include <vector>

std::string FloatToCommaText(int decimals, double x) {
    if (decimals < 1) decimals = 1;
    // A whole number has no sign: -0.00001 is kept as 0, not as -0.
    double kept = (RoundToWhole(x * 10000.0) + 0.0) / 10000.0;
    char field[400];
    // Rounds a second time: 0.04996 with one decimal becomes 0.05 and then 0,1, where a single
    // rounding would give 0,0.
    std::snprintf(field, sizeof field, "%20.*f", decimals, kept);
    std::string text = field;
    if (auto point = text.find('.'); point != std::string::npos) text[point] = ',';
    return TrimText(text);
}

std::string IntToZeroPaddedText(std::uint64_t n, int digits) {
    std::string text = std::to_string(n);
    // 7 with 2 digits becomes 07, and 123 stays whole. The check also keeps the unsigned
    // subtraction from wrapping.
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

std::string TrimText(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    return std::string(text);
}

std::string FormatString(std::string_view format, std::initializer_list<FormatValue> values) {
    std::vector<platform::WsprintfArg> arguments;
    arguments.reserve(values.size());
    for (const FormatValue& value : values) arguments.push_back(value.Argument());
    char buffer[platform::WSPRINTF_BUFFER_SIZE];
    // The copy ends in a null character, which a string_view need not have.
    std::string pattern(format);
    int length = platform::wvsprintfA(buffer, pattern.c_str(), arguments.data(), arguments.size());
    return std::string(buffer, static_cast<std::size_t>(length));
}
