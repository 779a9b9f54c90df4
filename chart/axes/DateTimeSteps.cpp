/*
 * Picks, recognises and applies date-time label steps, all based on one ascending table of
 * durations in days whose index is a TDateTimeStep. Steps from half a month up vary in real
 * length, so TruncDateToStep and StepDateTime work on year, month and day for them. Shorter steps,
 * and dates outside the calendar, use plain arithmetic on the day count.
 */
#include "chart/axes/DateTimeSteps.h"

#include "ui/core/CalendarDates.h"

#include <cmath>

const std::array<double, DateTimeStepCount> DateTimeStepValues = {
    1.0 / 86400000000.0, 1.0 / 86400000.0, 1.0 / 86400, 5.0 / 86400, 10.0 / 86400, 15.0 / 86400, 30.0 / 86400,
    1.0 / 1440, 5.0 / 1440, 10.0 / 1440, 15.0 / 1440, 30.0 / 1440, 1.0 / 24, 2.0 / 24, 0.25, 0.5, 1, 2, 3, 7, 15,
    30, 60, 90, 120, 182, 365};

const double EarliestCalendarDate = CalendarDateToDays(1900, 1, 1);

namespace {

// The dates the calendar encodes: 1 January of year 1 to 31 December 9999.
constexpr int kFirstCalendarYear = 1;
constexpr int kLastCalendarYear = 9999;
const double FirstCalendarDay = CalendarDateToDays(kFirstCalendarYear, 1, 1);
const double AfterLastCalendarDay = CalendarDateToDays(kLastCalendarYear, 12, 31) + 1;

// The upper bound is exclusive so that any time on the last day still counts. NaN fails both
// comparisons and is outside.
bool InCalendar(double value) { return value >= FirstCalendarDay && value < AfterLastCalendarDay; }

}  // namespace

const std::string ShortDateFormat = "dd.mm.yyyy";
const std::string ShortTimeFormat = "h:nn";

double NextLargerDateTimeStep(double step) {
    for (int k = DateTimeStepCount - 2; k >= 0; --k)
        if (step >= DateTimeStepValues[k]) return DateTimeStepValues[k + 1];
    return DateTimeStepValues[dtOneYear];
}

// A match must lie within one microsecond, the table's first entry, which absorbs rounding in a
// computed step.
int NearestDateTimeStep(double step) {
    for (int k = DateTimeStepCount - 1; k >= 0; --k)
        if (std::fabs(DateTimeStepValues[k] - step) < DateTimeStepValues[0]) return k;
    return NoDateTimeStep;
}

std::string DateTimeFormatFor(double step) { return step > 1 ? ShortDateFormat : ShortTimeFormat; }

// Month steps go to the first of the date's own month, not of a two- or three-month group: 17 May
// gives 1 May for dtThreeMonths and 15 May for dtHalfMonth.
double TruncDateToStep(int stepIndex, double value) {
    // Past the calendar's last day (or no date at all) there is nothing to truncate to.
    if (value <= EarliestCalendarDate || !InCalendar(value)) return value;
    int year, month, day;
    DaysToCalendarDate(value, year, month, day);
    switch (stepIndex) {
        case dtHalfMonth: day = day < 15 ? 1 : 15; break;
        case dtOneMonth:
        case dtTwoMonths:
        case dtThreeMonths:
        case dtFourMonths:
        case dtSixMonths: day = 1; break;
        case dtOneYear:
            day = 1;
            month = 1;
            break;
        default: return DateOnly(value);
    }
    return CalendarDateToDays(year, month, day);
}

namespace {

// Lands on the first of the month and wraps one year at most, so n must not exceed 12. Up 3 from
// November gives 14, so February of the next year; down 3 from February gives 2 + 12 - 3 = 11,
// November of the year before.
void StepMonths(bool up, int n, int& year, int& month, int& day) {
    day = 1;
    if (up) {
        month += n;
        if (month > 12) {
            ++year;
            month -= 12;
        }
    } else if (n < month) {
        month -= n;
    } else {
        --year;
        month += 12 - n;
    }
}

}  // namespace

void StepDateTime(bool calendar, bool up, double& value, double amount, int stepIndex) {
    const bool calendarStep = stepIndex >= dtHalfMonth && stepIndex <= dtOneYear;
    const auto plainStep = [&] { value = up ? value + amount : value - amount; };
    // A date beyond the calendar, or a step that leaves it, moves by the plain amount.
    if (!calendar || !calendarStep || !InCalendar(value)) {
        plainStep();
        return;
    }
    int year, month, day;
    DaysToCalendarDate(value, year, month, day);
    switch (stepIndex) {
        case dtOneMonth: StepMonths(up, 1, year, month, day); break;
        case dtTwoMonths: StepMonths(up, 2, year, month, day); break;
        case dtThreeMonths: StepMonths(up, 3, year, month, day); break;
        case dtFourMonths: StepMonths(up, 4, year, month, day); break;
        case dtSixMonths: StepMonths(up, 6, year, month, day); break;
        case dtOneYear:
            year += up ? 1 : -1;
            // 29 February of a leap year has no twin in the next one
            if (day > DaysInMonth(year, month)) day = DaysInMonth(year, month);
            break;
        case dtHalfMonth:
            // Going up, the 10th moves to the 15th and the 20th to the next 1st. Going down, the
            // 20th moves to the 15th, the 15th to the 1st, and the 1st to the 15th of the month
            // before.
            if (up) {
                // the next half-month boundary above the value
                if (day < 15) {
                    day = 15;
                } else {
                    StepMonths(true, 1, year, month, day);
                }
            } else if (day > 15) {
                day = 15;
            } else if (day >= 2) {
                day = 1;
            } else {
                StepMonths(false, 1, year, month, day);
                day = 15;
            }
            break;
    }
    // Only the local parts have changed so far, so value is still the original and the plain step
    // starts from it.
    if (year < kFirstCalendarYear || year > kLastCalendarYear) {
        plainStep();
        return;
    }
    // Rebuilt from whole days, so a time of day in value is dropped.
    value = CalendarDateToDays(year, month, day);
}
