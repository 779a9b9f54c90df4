/*
 * Checks upper and lower casing and comparison of UTF-8 strings for Latin and Cyrillic text.
 * Tables of cases cover mixed text, malformed bytes and ordering, and a loop covers the whole
 * ASCII range.
 */
#include "ui/core/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextCase, LatinAndCyrillicChangeCaseAndEverythingElseStays) {
    // Accented Latin letters such as À count as "everything else" and keep their case. In the
    // malformed row, a lead byte without its continuation becomes EF BF BD, whether a letter
    // follows it or the string ends.
    const struct {
        std::string text;
        std::string upper;
        std::string lower;
    } cases[] = {
        {"Полёт Ёжика 12:05,3", "ПОЛЁТ ЁЖИКА 12:05,3", "полёт ёжика 12:05,3"},
        {"Flight À-ß ×÷", "FLIGHT À-ß ×÷", "flight à-ß ×÷"},
        {"Ђорђе", "ЂОРЂЕ", "ђорђе"},
        // A malformed byte is one replacement character, the rest unharmed.
        {"a\xC0z\xD0", "A\xEF\xBF\xBDZ\xEF\xBF\xBD", "a\xEF\xBF\xBDz\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiUpperCase(c.text), c.upper) << c.text;
        EXPECT_EQ(AnsiLowerCase(c.text), c.lower) << c.text;
    }
}

TEST(TextCase, EveryAsciiByteChangesOnlyWhenItIsALetter) {
    std::string all, upper, lower;
    for (int byte = 0; byte < 0x80; ++byte) {
        all += static_cast<char>(byte);
        // The gap between the cases is 32, so 'a' (97) becomes 65.
        upper += static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte);
        lower += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    }
    EXPECT_EQ(AnsiUpperCase(all), upper);
    EXPECT_EQ(AnsiLowerCase(all), lower);
    // A two-byte letter between two ASCII runs checks that both kinds convert in one string. The
    // runs contain a zero byte, so the length must come from the string and not from a terminator.
    EXPECT_EQ(AnsiUpperCase(all + "ё" + all), upper + "Ё" + upper);
}

TEST(TextCase, ComparisonsFollowTheAlphabetWithYoAfterYe) {
    const struct {
        const char* a;
        const char* b;
        int sign;  // of AnsiCompareText
    } cases[] = {
        {"ёлка", "ЁЛКА", 0}, {"Ель", "ёлка", -1}, {"ёлка", "Жук", -1}, {"Яма", "ёлка", 1},
        {"abc", "ABD", -1},  {"abc", "ab", 1},    {"", "", 0},
    };
    // The functions promise a sign and no particular size, so results are reduced to -1, 0 or 1.
    auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(AnsiCompareText(c.a, c.b)), c.sign) << c.a << " " << c.b;
        // Swapping the arguments must flip the sign, which sorting relies on.
        EXPECT_EQ(sign(AnsiCompareText(c.b, c.a)), -c.sign) << c.a << " " << c.b;
        EXPECT_EQ(AnsiSameText(c.a, c.b), c.sign == 0) << c.a << " " << c.b;
    }
    // Case counts in AnsiCompareStr: capitals come first.
    EXPECT_LT(AnsiCompareStr("Ёлка", "ёлка"), 0);
    EXPECT_EQ(AnsiCompareStr("ёлка", "ёлка"), 0);
}

}  // namespace
