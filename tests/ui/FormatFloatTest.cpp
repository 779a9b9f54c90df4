/*
 * Runs tables of masks through FormatFloat and DateTimeToString and compares the exact texts. The
 * masks write a point and a comma, while the expected texts have a decimal comma and blanks
 * between the thousands.
 */
#include "ui/core/CalendarDates.h"
#include "ui/core/DateTimeFormatting.h"
#include "ui/core/FloatFormatting.h"

#include <gtest/gtest.h>

TEST(FormatFloat, FormatFloatMasks) {
    const struct {
        // Sections split by semicolons serve positive, negative and zero values, so -5 under
        // "0;(0);zero" gives "(5)" without a minus of its own. Digits fill the placeholders from
        // the right, and surplus ones stand before the first: 1234567890.5 begins with "1234".
        const char* mask;
        // 1.005 has no exact double and is stored slightly lower, hence "1,00".
        double value;
        const char* text;
    } cases[] = {
        {"#,##0.###", 1234567.891, "1 234 567,891"},
        {"#,##0.###", 0.0004, "0"},
        {"#,##0.###", -0.0004, "0"},
        {"#,##0.###", -12.5, "-12,5"},
        {"0", 2.5, "2"},  // halves to even, as the text formatter rounds
        {"0", 3.5, "4"},
        {"0", -7, "-7"},
        {"0.00", 1.005, "1,00"},
        {"000", 7, "007"},
        {"##0.## %", 12.345, "12,35 %"},
        {"0.0E+00", 12345, "1,2E+04"},
        {"0.0E+00", 0.00012, "1,2E-04"},
        {"0 \"m\"", 12, "12 m"},
        {"0;(0);zero", -5, "(5)"},
        {"0;(0);zero", 0, "zero"},
        {"", 0.5, "0,5"},
        // blanks between placeholders group the digits where they stand
        {"### ### ##0.00", 1234.5, "1 234,50"},
        {"### ### ##0.00", 1234567.891, "1 234 567,89"},
        {"### ### ##0.00", 12, "12,00"},
        {"### ### ##0.00", 0, "0,00"},
        {"### ### ##0.00", 1234567890.5, "1234 567 890,50"},
        {"### ### ##0.00;-### ### ##0.00;0", -1234.5, "-1 234,50"},
        {"### ### ##0.00;-### ### ##0.00;0", 0, "0"},
        // other literals inside the number, quoted or not
        {"##-##", 1234, "12-34"},
        {"0\"h\"00", 530, "5h30"},
        {"#' '###", 12345, "12 345"},
        {"(###) ###-####", 5551234567, "(555) 123-4567"},
        {"0.0 \"x\" 0", 1.25, "1,2 x 5"},
        {"#,##0", 1234567, "1 234 567"},
        {"#,##0 \"m\"", 1234, "1 234 m"},
        {"0.00", 0.5, "0,50"},
        {".00", 0.5, ",50"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.mask, c.value), c.text) << c.mask << " " << c.value;
}

TEST(DateTimeToString, Formats) {
    // Whole days plus the time as a fraction of 86400 seconds; the 0.25 s becomes the "250" of
    // zzz.
    const double t = CalendarDateToDays(2021, 3, 7) + (13 * 3600 + 5 * 60 + 9.25) / 86400;
    const struct {
        // "mm" means minutes after an hour field, "13:05", but the month elsewhere, so "mm:ss"
        // starts with 03.
        const char* format;
        const char* text;
    } cases[] = {{"dd.mm.yyyy", "07.03.2021"}, {"d.m.yy", "7.3.21"}, {"hh:nn:ss", "13:05:09"},
                 {"h:mm", "13:05"},            {"mm:ss", "03:09"},  {"ss,zzz", "09,250"},
                 {"'day' d", "day 7"}};
    for (const auto& c : cases) EXPECT_EQ(DateTimeToString(c.format, t), c.text) << c.format;
    EXPECT_EQ(DateTimeToString("dd hh:nn", CalendarDateToDays(2021, 3, 8) - 1e-12), "08 00:00");
}
