/*
 * Formats a number by a mask in two passes over one section of it. FormatFloat picks the section
 * by the value's sign and hands on a magnitude; ReadShape measures the section, FormatNumber
 * rounds and pads the digits to that shape, and ApplySection walks the section again, putting
 * digits and literals in place. Both passes must read quotes, points and the exponent mark alike,
 * because the indexes found by the first steer the second.
 */
#include "ui/core/FloatFormatting.h"

#include "ui/core/NumberConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The mask's sections, quotes respected.
std::vector<std::string> SplitSections(const std::string& mask) {
    // Starting with one section means sections[0] exists for every mask. Quotes stay in the text,
    // as the later passes need them to tell literals from placeholders.
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : mask) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

struct MaskShape {
    int integerZeros = 0;     // '0' before the point
    int integerDigits = 0;    // '0' or '#' before the point
    int decimalZeros = 0;     // '0' after the point
    int decimalDigits = 0;    // '0' or '#' after the point
    bool grouping = false;
    bool hasPoint = false;
    bool exponent = false;
    bool exponentPlus = false;
    int exponentDigits = 0;
    // From first to last placeholder is the number's span, within which ApplySection treats
    // characters as part of the number; -1 means that the section shows no number.
    int firstPlaceholder = -1;  // index in the mask
    int lastPlaceholder = -1;
};

// For "#,##0.00" this finds four integer digits, one of them '0', two decimals, both '0',
// grouping, and a span from index 0 to 7.
MaskShape ReadShape(const std::string& mask) {
    MaskShape s;
    char quote = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (s.exponent) {
            // Once the exponent mark is seen, zeros count only towards the exponent's width and no
            // longer extend the number's span.
            if (c == '0') ++s.exponentDigits;
        } else if (c == '0' || c == '#') {
            if (s.firstPlaceholder < 0) s.firstPlaceholder = static_cast<int>(i);
            s.lastPlaceholder = static_cast<int>(i);
            if (s.hasPoint) {
                ++s.decimalDigits;
                // The position of the last '0', not a count: ".#0" gives 2, so that both decimals
                // are kept.
                if (c == '0') s.decimalZeros = s.decimalDigits;
            } else {
                ++s.integerDigits;
                if (c == '0') ++s.integerZeros;
            }
        } else if (c == '.') {
            if (!s.hasPoint) {
                s.hasPoint = true;
                if (s.firstPlaceholder < 0) s.firstPlaceholder = static_cast<int>(i);
                s.lastPlaceholder = static_cast<int>(i);
            }
        } else if (c == ',') {
            if (!s.hasPoint) s.grouping = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < mask.size() && (mask[i + 1] == '+' || mask[i + 1] == '-')) {
            s.exponent = true;
            s.exponentPlus = mask[i + 1] == '+';
            // The span ends on the 'E' itself; ApplySection recognises the exponent mark by this
            // index.
            s.lastPlaceholder = static_cast<int>(i);
            ++i;
        }
    }
    return s;
}

// The number's parts before they are placed into the mask's placeholders.
struct MaskNumber {
    std::string integerDigits;  // ungrouped, padded to the mask's '0's
    std::string decimals;       // trailing zeros beyond the mask's '0's dropped
    std::string exponent;       // "E+04" and the like, empty without one
};

// Expects a value that is not negative, as the logarithm below requires.
MaskNumber FormatNumber(const MaskShape& s, double value) {
    int exponent = 0;
    // Zero has no logarithm and keeps exponent 0.
    if (s.exponent && value != 0) {
        exponent = static_cast<int>(std::floor(std::log10(value)));
        // The exponent is lowered so that the integer placeholders are filled. For 12345 with
        // "00.0E+00", 4 less 1 gives exponent 3, and 12.345 is shown as "12,3E+03".
        const int shift = s.integerDigits > 0 ? s.integerDigits - 1 : 0;
        exponent -= shift;
        value /= std::pow(10.0, exponent);
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", s.decimalDigits, value);
    std::string text = buffer;
    std::string integerPart = text.substr(0, text.find('.'));
    std::string decimals = text.find('.') == std::string::npos ? "" : text.substr(text.find('.') + 1);
    // With "0.0E+0", 9.96 first prints as 10.0, one integer digit too many; dividing again gives
    // 1.0 with exponent 1.
    if (s.exponent && integerPart.size() > static_cast<std::size_t>(std::max(1, s.integerDigits))) {
        // rounding carried into a new digit
        value /= 10;
        ++exponent;
        std::snprintf(buffer, sizeof buffer, "%.*f", s.decimalDigits, value);
        text = buffer;
        integerPart = text.substr(0, text.find('.'));
        decimals = text.find('.') == std::string::npos ? "" : text.substr(text.find('.') + 1);
    }
    // Decimals are dropped from the end only down to the mask's last '0': 1.5 with "0.0##" goes
    // from "500" to "5", and 2 keeps one zero.
    while (static_cast<int>(decimals.size()) > s.decimalZeros && !decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    // A lone zero shows only where the mask has a '0' before the point: 0.5 with "#.00" gives
    // ",50".
    if (integerPart == "0" && s.integerZeros == 0) integerPart.clear();
    if (static_cast<int>(integerPart.size()) < s.integerZeros)
        integerPart = std::string(s.integerZeros - integerPart.size(), '0') + integerPart;
    // With "#.##" zero would otherwise leave no digits at all.
    if (integerPart.empty() && decimals.empty()) integerPart = "0";
    MaskNumber number{integerPart, decimals, {}};
    if (s.exponent) {
        number.exponent += 'E';
        if (exponent < 0)
            number.exponent += '-';
        else if (s.exponentPlus)
            number.exponent += '+';
        std::string e = std::to_string(std::abs(exponent));
        if (static_cast<int>(e.size()) < s.exponentDigits) e = std::string(s.exponentDigits - e.size(), '0') + e;
        number.exponent += e;
    }
    return number;
}

// Writes the integer digits into the integer placeholders from the right:
// the first placeholder takes any digits beyond the placeholders' count,
// placeholders left of the number's digits write nothing.
class MaskIntegerWriter {
public:
    MaskIntegerWriter(const std::string& digits, int placeholders, bool grouping)
        : digits_(digits), placeholders_(placeholders), grouping_(grouping) {}

    void Placeholder(std::string& out) {
        const int count = static_cast<int>(digits_.size());
        // Right alignment: "12345" over three placeholders writes "123", "4", "5". For "7" over
        // three, lastDigit is -2, -1 and 0, so only the third writes.
        const int firstDigit = placeholder_ == 0 ? 0 : count - placeholders_ + placeholder_;
        const int lastDigit = count - placeholders_ + placeholder_;
        ++placeholder_;
        for (int j = std::max(firstDigit, next_); j <= lastDigit; ++j) Digit(out, j);
    }
    // Digits not written yet (a mask without integer placeholders).
    void Rest(std::string& out) {
        while (next_ < static_cast<int>(digits_.size())) Digit(out, next_);
    }
    bool Started() const { return next_ > 0; }

private:
    void Digit(std::string& out, int j) {
        out += digits_[static_cast<std::size_t>(j)];
        next_ = j + 1;
        const int after = static_cast<int>(digits_.size()) - 1 - j;
        // Groups are counted from the number's right end, whatever the placeholders' places; no
        // separator follows the last digit.
        if (grouping_ && after > 0 && after % 3 == 0) out += ThousandSeparator;
    }

    // Held by reference, so the string must outlive the writer; in ApplySection the MaskNumber is
    // declared first.
    const std::string& digits_;
    int placeholders_;
    bool grouping_;
    int placeholder_ = 0;
    int next_ = 0;
};

// The section with its literal text around and inside the number. A
// literal inside the number stands where the mask puts it, except a blank
// before the first digit: it would only separate digits the number lacks.
std::string ApplySection(const std::string& section, double magnitude, bool minusSign) {
    const MaskShape shape = ReadShape(section);
    std::string out;
    if (minusSign) out += '-';
    // A section without placeholders is pure text: the quotes go and the value is not shown.
    if (shape.firstPlaceholder < 0) {
        for (char c : section)
            if (c != '"' && c != '\'') out += c;
        return out;
    }
    const MaskNumber number = FormatNumber(shape, magnitude);
    MaskIntegerWriter integer(number.integerDigits, shape.integerDigits, shape.grouping);
    std::size_t decimalsWritten = 0;
    bool afterPoint = false;
    char quote = 0;
    for (int i = 0; i < static_cast<int>(section.size()); ++i) {
        const char c = section[i];
        const bool inNumber = i >= shape.firstPlaceholder && i <= shape.lastPlaceholder;
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (!inNumber) {
            // These zeros only gave the exponent's width, which number.exponent already carries.
            if (shape.exponent && i > shape.lastPlaceholder && c == '0') continue;
            // A comma is a grouping mark even outside the number; only a quoted one is printed.
            if (c != ',') out += c;
            continue;
        }
        if ((c == '0' || c == '#') && !afterPoint) {
            integer.Placeholder(out);
        } else if (c == '0' || c == '#') {
            // Placeholders beyond the remaining decimals write nothing: 1.5 with "0.##" ends after
            // the 5.
            if (decimalsWritten < number.decimals.size()) out += number.decimals[decimalsWritten++];
        } else if (c == '.' && !afterPoint) {
            // A mask such as ".00" has no integer placeholder, so the integer digits go out here:
            // 12.5 gives "12,50".
            integer.Rest(out);
            afterPoint = true;
            // No decimals, no separator: 3 with "0.##" is "3".
            if (!number.decimals.empty()) out += DecimalSeparator;
        } else if ((c == 'E' || c == 'e') && i == shape.lastPlaceholder) {
            integer.Rest(out);
            out += number.exponent;
            // Steps over the sign after the 'E', which the exponent text has already settled.
            ++i;
        } else if (c == ' ' && !afterPoint && !integer.Started()) {
            // a group blank with no digit before it
        } else if (c != ',' && c != '.') {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string FormatFloat(const std::string& mask, double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (mask.empty()) return FloatToStr(value);
    const std::vector<std::string> sections = SplitSections(mask);
    if (value == 0 && sections.size() >= 3 && !sections[2].empty()) return ApplySection(sections[2], 0, false);
    // The negative section brings its own sign, so it gets the bare magnitude: -2.5 with
    // "0.0;(0.0)" gives "(2,5)". An empty section falls through to the first one.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        return ApplySection(sections[1], -value, false);
    const std::string result = ApplySection(sections[0], std::fabs(value), false);
    // a negative value that shows as zero carries no sign
    if (value < 0 && result.find_first_of("123456789") != std::string::npos) return "-" + result;
    return result;
}
