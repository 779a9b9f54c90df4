#pragma once
// Dates and times as scripts write and read them: "dd.mm.yyyy" and
// "hh:nn:ss", the date type's day number with the time as its fraction.

#include <string>

std::string DateText(double dateTime);
std::string TimeText(double dateTime);
std::string DateTimeText(double dateTime);

// "d.m.yyyy" (also with "/" or "-"); EConvertError otherwise.
double ParseDate(const std::string& text);
// "h:n[:s]"; EConvertError otherwise.
double ParseTime(const std::string& text);
// A date, a time, or a date, a blank and a time.
double ParseDateTime(const std::string& text);
