/*
 * Checks the conversion between hundredths of a second and minutes:seconds,hundredths text, first
 * each way, then as a round trip.
 */
#include "common/FlightTime.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

TEST(HundredthsToTimeText, ShowsMinutesSecondsAndHundredths) {
    // 6203 is 62 seconds and 3 hundredths, so 01:02,03. Minutes grow to three digits from 100 on,
    // and negative times show as zero.
    const struct {
        std::int64_t hundredths;
        const char* text;
    } cases[] = {
        {0, "00:00,00"},        {7, "00:00,07"},        {6203, "01:02,03"},
        {6000, "01:00,00"},     {5999, "00:59,99"},     {599999, "99:59,99"},
        {605999, "100:59,99"},  {-5, "00:00,00"},       {-600000, "00:00,00"},
    };
    for (const auto& c : cases) EXPECT_EQ(HundredthsToTimeText(c.hundredths), c.text) << c.hundredths;
}

TEST(TimeTextToHundredths, ReadsFixedPositionsWhateverTheSeparators) {
    // Seconds above 59 are accepted: 75 * 100 gives 7500.
    const struct {
        const char* text;
        std::int32_t hundredths;
    } cases[] = {
        {"00:00,00", 0}, {"01:02,03", 6203}, {"01x02y03", 6203}, {"99:59,99", 599999}, {"00:75,00", 7500},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeTextToHundredths(c.text), c.hundredths) << c.text;
}

TEST(TimeTextToHundredths, TextThatIsNoTimeRaisesAConversionError) {
    // The $ cases make sure that no digit pair is read as a hexadecimal number.
    for (const char* text : {"  :  ,  ", "ab:00,00", "00:0x,00", "00:00,", "", "$9:00,00", "00:$F,00", "00:00,$1"})
        EXPECT_THROW(TimeTextToHundredths(text), EConvertError) << '"' << text << '"';
}

TEST(FlightTime, TextRoundTrips) {
    // Stops at 99:59,99, since a third minute digit would shift the fixed positions.
    for (std::int64_t t : {0, 1, 99, 100, 6001, 123456, 599999})
        EXPECT_EQ(TimeTextToHundredths(HundredthsToTimeText(t)), t);
}
