#pragma once
// Calendar dates in the library's date-time unit: days since 30 December
// 1899, the time of day as the fraction.

#include <cstdint>

// Raises EConvertError for an impossible date.
double CalendarDateToDays(int year, int month, int day);
// Raises EConvertError for a value no calendar reaches (see WholeDays).
void DaysToCalendarDate(double dateTime, int& year, int& month, int& day);
// The day of a value (towards the earlier midnight) as a count; raises
// EConvertError for an infinite value, not a number, or one whose year would
// not fit an int.
std::int64_t WholeDays(double dateTime);
// The date of a value, time of day dropped (towards the earlier midnight).
double DateOnly(double dateTime);
int DaysInMonth(int year, int month);
