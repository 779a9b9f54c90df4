// The number edits' text rules: limits, normalising, reading, the edit and
// display texts and the key filter.

#include "skin/controls/numedits/NumberText.h"

#include <gtest/gtest.h>

TEST(NumberText, LimitsByTheirOrder) {
    // Equal limits mean none, and a minimum below the maximum clamps at both ends. In reversed
    // order a zero limit drops out: 5 and 0 only raise 3 to 5 and let 1000 pass, while 0 and -5
    // only lower -2 to -5. With 10 and 5, both non-zero, nothing is limited.
    const struct {
        double min, max, value, checked;
    } cases[] = {
        {0, 0, -7, -7},   {0, 100, 150, 100}, {0, 100, -1, 0},  {5, 0, 3, 5},  {5, 0, 1000, 1000},
        {0, -5, -2, -5},  {0, -5, -9, -9},    {10, 5, 1, 1},    {10, 5, 50, 50},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CheckNumValue(c.value, c.min, c.max), c.checked) << c.min << ".." << c.max << " " << c.value;
}

TEST(NumberText, NormalisingAndReading) {
    // Normalising drops blanks, turns a point into a comma and completes "" to "0" and "-" to
    // "-0". It does not judge the text: "1,2,3" comes out unchanged and then has no value.
    const struct {
        const char* text;
        const char* normal;
        bool reads;
        double value;
    } cases[] = {
        {"", "0", true, 0},          {"-", "-0", true, 0},          {" 1 234,5 ", "1234,5", true, 1234.5},
        {"12.5", "12,5", true, 12.5}, {"-3,25", "-3,25", true, -3.25}, {"abc", "abc", false, 0},
        {"+", "+", false, 0},        {"1,2,3", "1,2,3", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeNumberText(c.text), c.normal) << c.text;
        const auto read = NumberTextValue(c.text);
        // An ASSERT, since the value is dereferenced next.
        ASSERT_EQ(read.has_value(), c.reads) << c.text;
        if (c.reads) {
            EXPECT_DOUBLE_EQ(*read, c.value) << c.text;
        }
    }
}

TEST(NumberText, EditAndDisplayTexts) {
    EXPECT_EQ(NumberEditText(1234.5, 2), "1234,5");
    // The number of decimals is an upper bound: 1234.567 is rounded to two, while 1234.5 above is
    // not padded.
    EXPECT_EQ(NumberEditText(1234.567, 2), "1234,57");
    EXPECT_EQ(NumberEditText(7, 0), "7");
    EXPECT_EQ(NumberDisplayText(1234.5, "   0.00"), "1234,50");  // leading blanks removed
    // The third section of the format serves zero and the second serves negative numbers; the
    // blanks between digit groups do not appear in the text.
    EXPECT_EQ(NumberDisplayText(0, "### ### ##0.00;-### ### ##0.00;0"), "0");
    EXPECT_EQ(NumberDisplayText(-5.25, "### ### ##0.00;-### ### ##0.00;0"), "-5,25");
    EXPECT_EQ(NumberDisplayText(255, "0"), "255");
    EXPECT_EQ(NumberDisplayText(2.5, ""), "2,5");
}

TEST(NumberText, KeyFilter) {
    // What counts is the text the key would produce. '3' at the end of "1,25" gives three decimals
    // and is refused, at the start it gives "31,25" and fits, and '9' over the selected '5' gives
    // "1,29". A second comma, a letter and an exponent sign are refused.
    const struct {
        const char* text;
        int selStart, selLength;
        char32_t key;
        int decimals;
        // A minus is refused for 0 to 100 but fits with 0 and 0, because equal limits do not
        // limit.
        double min, max;
        bool fits;
    } cases[] = {
        {"1,25", 4, 0, U'3', 2, 0, 0, false},   // a third decimal
        {"1,25", 0, 0, U'3', 2, 0, 0, true},
        {"1,25", 3, 1, U'9', 2, 0, 0, true},    // over the selection
        {"5", 0, 0, U'-', 2, 0, 100, false},    // no negatives in 0..100
        {"5", 0, 0, U'-', 2, 0, 0, true},       // equal limits: none
        {"5", 0, 0, U'-', 2, -10, 10, true},
        {"5", 1, 0, U'x', 2, 0, 0, false},
        {"5", 1, 0, U',', 2, 0, 0, true},
        {"5,1", 3, 0, U',', 2, 0, 0, false},
        {"", 0, 0, U'-', 2, -5, 5, true},
        {"12", 2, 0, U'E', 2, 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberKeyFits(c.text, c.selStart, c.selLength, c.key, c.decimals, c.min, c.max), c.fits)
            << c.text << " at " << c.selStart << " key " << static_cast<unsigned>(c.key);
}
