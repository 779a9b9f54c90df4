// The spin edits' value and key rules on their own: limits, reading a
// typed text and the key filters.

#include "skin/controls/spinedits/SpinValueRules.h"

#include <gtest/gtest.h>

#include <string>

// A limit of 0 is read as "not set", one side at a time: with both at 0 the value 99999 passes
// unchanged, while {5, 0} still lifts 3 to 5 and lets 1000 through. Refusing negatives does not
// switch the lower limit off, so -7 with a minimum of 2 ends at 2 and not at 0.
TEST(SpinValueRules, IntegerLimitsKeepTheirZeroMeaning) {
    const struct {
        int min, max;
        bool allowNegative;
        int value, checked;
    } cases[] = {
        {0, 0, true, -50, -50}, {0, 0, true, 99999, 99999},  // no limits
        {1, 3, true, 7, 3},     {1, 3, true, 0, 1},         {1, 3, true, 2, 2},
        {5, 0, true, 3, 5},     {5, 0, true, 1000, 1000},   // no upper limit
        {0, 0, false, -7, 0},   {2, 0, false, -7, 2},       // negatives not allowed
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckSpinValue(c.value, c.min, c.max, c.allowNegative), c.checked)
            << c.min << ".." << c.max << " " << c.value;
}

// The decimal rule drops both limits together when max is not above min. {2, 0} therefore leaves 1
// alone, where the integer rule would still apply its minimum. The refusal of negatives works
// without limits too: -4 with {0, 0} becomes 0.
TEST(SpinValueRules, DecimalLimitsApplyOnlyWhenMaxIsAboveMin) {
    const struct {
        double min, max;
        bool allowNegative;
        double value, checked;
    } cases[] = {
        {0.1, 9.9, true, 25, 9.9},    {0.1, 9.9, true, 0.05, 0.1}, {0.1, 9.9, true, 5, 5},
        {0.1, 9.9, false, -3, 0.1},   // Max(0, 0.1)
        {2, 0, true, 1, 1},           // no limits: what is held is what shows
        {0, -5, true, -2, -2},        {0, 0, true, -1e6, -1e6},
        {0, 0, false, -4, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CheckDecimalValue(c.value, c.min, c.max, c.allowNegative), c.checked)
            << c.min << ".." << c.max << " " << c.value;
}

// An empty text and a lone minus already count as 0, but a lone plus or separator gives an empty
// result, which callers must keep apart from a real 0. Comma and point read alike, and a second
// separator makes the text unreadable.
TEST(SpinValueRules, ATypedTextReadsAsAValueOrAsNoValueYet) {
    const struct {
        const char* text;
        bool hasValue;
        double value;
    } cases[] = {
        {"", true, 0},    {"-", true, 0},      {"2,5", true, 2.5}, {"2.5", true, 2.5},
        {"-0,3", true, -0.3}, {"25", true, 25}, {"+", false, 0},   {",", false, 0},
        {".", false, 0},  {"-,", false, 0},    {"1,2,3", false, 0},
    };
    for (const auto& c : cases) {
        const auto read = ReadDecimalText(c.text);
        // This has to be an ASSERT: on a mismatch it leaves the test before an empty optional can
        // be dereferenced below.
        ASSERT_EQ(read.has_value(), c.hasValue) << c.text;
        if (c.hasValue) {
            EXPECT_DOUBLE_EQ(*read, c.value) << c.text;
        }
    }
}

// The filter answers twice: through its result and through the key, which it takes by reference
// and may rewrite. The selection counts as text about to be replaced, so in "3,50" a new separator
// is fine while the old one is selected, and in "-5" a new minus is fine once the old one is.
TEST(SpinValueRules, DecimalKeyFilter) {
    const struct {
        const char* text;
        int selStart, selLength, decimals;
        bool systemSeparatorOnly;
        bool allowNegative, editorEnabled;
        char32_t key;
        bool accepted;
        // A refused key comes back as 0. Enter and Tab also come back as 0 but count as accepted,
        // so a caller has to look at both outputs to tell the cases apart.
        char32_t keyAfter;
    } cases[] = {
        {"12", 2, 0, 2, false, true, true, U'5', true, U'5'},
        {"12", 2, 0, 2, false, true, true, U'.', true, U','},   // either separator, made a comma
        {"12", 2, 0, 2, false, true, true, U',', true, U','},
        {"12", 2, 0, 2, true, true, true, U',', true, U','},    // the system's comma alone
        {"12", 2, 0, 2, true, true, true, U'.', false, 0},      // a point is then no separator
        {"1,2", 3, 0, 2, false, true, true, U',', false, 0},    // a second separator
        {"1,2", 3, 0, 2, false, true, true, U'.', false, 0},
        {"3,50", 0, 4, 2, false, true, true, U'.', true, U','},  // over the whole text
        {"3,50", 1, 1, 2, false, true, true, U'.', true, U','},  // over the separator itself
        {"12", 2, 0, 0, false, true, true, U',', false, 0},     // no decimals
        {"-12", 0, 0, 2, false, true, true, U',', false, 0},    // before the sign
        {"-12", 2, 0, 2, false, true, true, U',', true, U','},
        {"", 0, 0, 2, false, true, true, U'+', true, U'+'},
        {"", 0, 0, 2, false, true, true, U'-', true, U'-'},
        {"", 0, 0, 2, false, false, true, U'-', false, 0},
        {"5", 1, 0, 2, false, true, true, U'-', false, 0},      // not at the start
        {"-5", 0, 0, 2, false, true, true, U'-', false, 0},     // a sign already there
        {"-5", 0, 2, 2, false, true, true, U'-', true, U'-'},   // the whole text replaced
        {"5", 1, 0, 2, false, true, true, U'x', false, 0},
        {"5", 1, 0, 2, false, true, false, U'7', false, 0},     // editor disabled
        {"5", 1, 0, 2, false, true, true, 8, true, 8},          // backspace
        {"5", 1, 0, 2, false, true, true, 13, true, 0},         // Enter dropped silently
        {"5", 1, 0, 2, false, true, true, 9, true, 0},
    };
    for (const auto& c : cases) {
        char32_t key = c.key;
        // The context takes editorEnabled before allowNegative, the reverse of the table's
        // columns. Both are bool, so a swap would compile without complaint.
        const TSpinKeyContext edit{c.text, c.selStart, c.selLength, c.editorEnabled, c.allowNegative};
        EXPECT_EQ(AcceptDecimalSpinKey(key, edit, c.decimals, c.systemSeparatorOnly), c.accepted)
            << c.text << " key " << static_cast<unsigned>(c.key);
        // The message prints the key from the table, since the local copy may have been rewritten
        // by now.
        EXPECT_EQ(key, c.keyAfter) << c.text << " key " << static_cast<unsigned>(c.key);
    }
}

// Integers take no separator, and whether a minus may be typed hangs on the flag derived from the
// minimum. Replacing "-1" in "-12" makes room for a new sign. A disabled editor refuses digits yet
// still lets backspace through.
TEST(SpinValueRules, IntegerKeyFilter) {
    const struct {
        const char* text;
        int selStart, selLength;
        bool minimumAllowsNegative, editorEnabled;
        char32_t key;
        bool accepted;
    } cases[] = {
        {"12", 2, 0, true, true, U'3', true},  {"12", 2, 0, true, true, U',', false},
        {"12", 0, 0, true, true, U'-', true},  {"12", 0, 0, false, true, U'-', false},  // MinValue 5
        {"-12", 0, 0, true, true, U'-', false}, {"-12", 0, 2, true, true, U'-', true},
        {"12", 1, 0, true, true, U'-', false}, {"12", 2, 0, true, false, U'3', false},
        {"12", 2, 0, true, false, 8, true},
    };
    for (const auto& c : cases) {
        char32_t key = c.key;
        // allowNegative stays true in each row, so a refused minus comes from
        // minimumAllowsNegative, the caret or a sign already present, not from the context.
        const TSpinKeyContext edit{c.text, c.selStart, c.selLength, c.editorEnabled, true};
        EXPECT_EQ(AcceptIntegerSpinKey(key, edit, c.minimumAllowsNegative), c.accepted)
            << c.text << " key " << static_cast<unsigned>(c.key);
    }
}
