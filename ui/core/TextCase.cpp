#include "ui/core/TextCase.h"

#include "platform/text/LetterCase.h"
#include "platform/text/Utf8Text.h"

#include <cstdint>

namespace {

constexpr char kAsciiCaseDistance = 'a' - 'A';

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - kAsciiCaseDistance) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + kAsciiCaseDistance) : c; }

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// `asciiMap` is `map` for the bytes below 0x80, each its own code point and
// mapped to one: names and keys, nearly all plain ASCII, are cast a byte at
// a time without a call per letter.
template <class Map, class AsciiMap>
std::string MapText(std::string_view text, Map map, AsciiMap asciiMap) {
    std::string result(text.size(), '\0');
    std::size_t at = 0;
    for (; at < text.size() && IsAscii(text[at]); ++at) result[at] = asciiMap(text[at]);
    if (at == text.size()) return result;
    result.resize(at);
    while (at < text.size()) {
        if (IsAscii(text[at])) result += asciiMap(text[at++]);
        else platform::AppendUtf8(result, map(platform::NextCodePoint(text, at)));
    }
    return result;
}

// The order of the alphabet: Ё and ё come right after Е and е, not after Я.
std::uint64_t Weight(char32_t c) {
    if (c == 0x401) return 0x415 * 2 + 1;
    if (c == 0x451) return 0x435 * 2 + 1;
    return std::uint64_t{c} * 2;
}

// Two ASCII bytes are compared through `asciiMap`, as MapText casts them:
// names of properties and classes are found without decoding each letter.
template <class Map, class AsciiMap>
int Compare(std::string_view a, std::string_view b, Map map, AsciiMap asciiMap) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        std::uint64_t x, y;
        if (IsAscii(a[i]) && IsAscii(b[j])) {
            x = Weight(static_cast<unsigned char>(asciiMap(a[i++])));
            y = Weight(static_cast<unsigned char>(asciiMap(b[j++])));
        } else {
            x = Weight(map(platform::NextCodePoint(a, i)));
            y = Weight(map(platform::NextCodePoint(b, j)));
        }
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

std::string AnsiUpperCase(std::string_view text) { return MapText(text, platform::UpperLetter, AsciiUpper); }
std::string AnsiLowerCase(std::string_view text) { return MapText(text, platform::LowerLetter, AsciiLower); }

int AnsiCompareStr(std::string_view a, std::string_view b) {
    return Compare(a, b, [](char32_t c) { return c; }, [](char c) { return c; });
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    return Compare(a, b, platform::LowerLetter, AsciiLower);
}

bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }
