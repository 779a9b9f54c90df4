/*
 * Turns text into 32-bit integers and doubles. ParseInteger and ParseFloat do the work and answer
 * an empty optional for text they refuse; StrToInt and StrToFloat turn that into an EConvertError
 * quoting the text as it was passed, blanks included, and the Def variants into the fallback.
 * FloatToStr goes the other way through FloatToStrF.
 */
#include "ui/core/NumberConversion.h"

#include "ui/core/Exceptions.h"
#include "ui/core/FloatFormatting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    std::string_view body = text.substr(begin, end - begin);
    // The sign comes before the base prefix: "-$10" gives -16, while "$-10" fails at the '-',
    // which is no digit.
    bool negative = false;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    int base = 10;
    if (!body.empty() && body[0] == '$') {
        base = 16;
        body.remove_prefix(1);
    } else if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        base = 16;
        body.remove_prefix(2);
    }
    // Empty and blank text ends here, and so does a bare "-", "$" or "0x".
    if (body.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : body) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        value = value * base + digit;
        // Stopping here keeps the accumulator far below the 64-bit limit however many digits
        // follow; the exact range is checked after the loop.
        if (value > 0x1'0000'0000LL) return std::nullopt;
    }
    if (negative) value = -value;
    // Hexadecimal fills all 32 bits, as the library reads "$FFFFFFFF" as -1.
    if (base == 16 && !negative && value <= 0xFFFF'FFFFLL) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    // The value is kept in 64 bits so that "-2147483648" passes while "2147483648" is refused.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<double> ParseFloat(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    // strtod needs a terminated string, and the loop below changes the separator, hence the copy.
    std::string body(text.substr(begin, end - begin));
    if (body.empty()) return std::nullopt;
    // Only digits, one separator, sign and exponent: strtod alone would take
    // "inf", "nan" and hexadecimal too.
    for (char& c : body) {
        if (c == ',') c = '.';
        else if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) return std::nullopt;
    }
    char* stop = nullptr;
    double value = std::strtod(body.c_str(), &stop);
    // The whole text must be used up: "1,2,3" becomes "1.2.3", where strtod stops at the second
    // point. "1e999" overflows to infinity and is refused too.
    if (stop != body.c_str() + body.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

void RaiseNotAnInteger(std::string_view text) { throw EConvertError("«" + std::string(text) + "» — не целое число"); }

std::int32_t StrToInt(std::string_view text) {
    if (auto value = ParseInteger(text)) return *value;
    RaiseNotAnInteger(text);
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
    return ParseInteger(text).value_or(fallback);
}

std::string FloatToStr(double value) { return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0); }

void RaiseNotANumber(std::string_view text) { throw EConvertError("«" + std::string(text) + "» — не число"); }

double StrToFloat(std::string_view text) {
    if (auto value = ParseFloat(text)) return *value;
    RaiseNotANumber(text);
}

double StrToFloatDef(std::string_view text, double fallback) { return ParseFloat(text).value_or(fallback); }
