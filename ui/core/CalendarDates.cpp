/*
 * Converts between calendar dates and day counts by integer arithmetic over 400-year spans of
 * 146097 days, with years counted from March so that the leap day comes last. Both directions use
 * the same two offsets, 719468 and DaysAt1899_12_30, so they must change together.
 */
#include "ui/core/CalendarDates.h"

#include "ui/core/Exceptions.h"

#include <cmath>
#include <cstdint>

namespace {

// Days from 1 March of year 0 of the proleptic Gregorian calendar.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March as 0, so 30 December has index 9: (153 * 9 + 2) / 5 = 275 days before
    // the month, plus 29, gives 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// A constant, so that other files' start-up values may use the dates.
constexpr std::int64_t DaysAt1899_12_30 = DaysFromCivil(1899, 12, 30);

// About 1.9 billion years either way: the year of any day within still fits an int.
constexpr double kFurthestDays = 7e11;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

double CalendarDateToDays(int year, int month, int day) {
    // The month is tested before DaysInMonth runs, because that function indexes its table with it
    // unchecked.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw EConvertError("Invalid argument to date encode");
    return static_cast<double>(DaysFromCivil(year, month, day) - DaysAt1899_12_30);
}

std::int64_t WholeDays(double dateTime) {
    // Written as a negated "less than" so that a NaN, which fails every comparison, is refused
    // too.
    if (!(std::fabs(dateTime) < kFurthestDays)) throw EConvertError("Дата вне диапазона календаря");
    return static_cast<std::int64_t>(std::floor(dateTime));
}

void DaysToCalendarDate(double dateTime, int& year, int& month, int& day) {
    std::int64_t z = WholeDays(dateTime) + DaysAt1899_12_30 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The last term matters only on the final day of the span: for doe 146096 it gives 145999 /
    // 365 = 399, where 146000 would give year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

double DateOnly(double dateTime) { return std::floor(dateTime); }
