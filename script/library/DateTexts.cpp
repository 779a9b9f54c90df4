/*
 * Writes day numbers through fixed patterns and reads them back with small scanners. ParseDate and
 * ParseTime each collect up to three digit groups, check them and return whole days or a fraction
 * of a day. ParseDateTime splits the text at a blank and adds the two results.
 */
#include "script/library/DateTexts.h"

#include "ui/core/CalendarDates.h"
#include "ui/core/DateTimeFormatting.h"
#include "ui/core/Exceptions.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr const char* kDateFormat = "dd.mm.yyyy";
constexpr const char* kTimeFormat = "hh:nn:ss";

}  // namespace

std::string DateText(double dateTime) { return DateTimeToString(kDateFormat, dateTime); }

std::string TimeText(double dateTime) { return DateTimeToString(kTimeFormat, dateTime); }

std::string DateTimeText(double dateTime) { return DateTimeToString(std::string(kDateFormat) + " " + kTimeFormat, dateTime); }

double ParseDate(const std::string& text) {
    int parts[3] = {0, 0, 0};
    int count = 0;
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // Testing before the multiplication caps a group at 999999, so the int cannot
            // overflow, and keeps a fourth group from writing past the array.
            if (count >= 3 || parts[count] > 99999) throw EConvertError("'" + text + "' is not a valid date");
            parts[count] = parts[count] * 10 + (c - '0');
            digit = true;
        } else if ((c == '.' || c == '/' || c == '-') && digit) {
            // A separator counts only after a digit, so "1..2024" is refused.
            ++count;
            digit = false;
        } else if (c != ' ') {
            throw EConvertError("'" + text + "' is not a valid date");
        }
    }
    // The last group has no separator behind it and is counted here.
    if (digit) ++count;
    if (count != 3) throw EConvertError("'" + text + "' is not a valid date");
    return CalendarDateToDays(parts[2], parts[1], parts[0]);
}

double ParseTime(const std::string& text) {
    int parts[3] = {0, 0, 0};
    int count = 0;
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (count >= 3 || parts[count] > 999) throw EConvertError("'" + text + "' is not a valid time");
            parts[count] = parts[count] * 10 + (c - '0');
            digit = true;
        } else if (c == ':' && digit) {
            ++count;
            digit = false;
        } else if (c != ' ') {
            throw EConvertError("'" + text + "' is not a valid time");
        }
    }
    if (digit) ++count;
    if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) throw EConvertError("'" + text + "' is not a valid time");
    // Seconds left out stay 0: "6:00" gives 21600 / 86400 = 0.25.
    return ((parts[0] * 60 + parts[1]) * 60 + parts[2]) / kSecondsPerDay;
}

double ParseDateTime(const std::string& text) {
    // The search starts at the first character that is not a blank, so leading blanks do not split
    // the text.
    const std::size_t blank = text.find(' ', text.find_first_not_of(' '));
    if (blank == std::string::npos || text.find(':') == std::string::npos) {
        if (text.find(':') != std::string::npos) return ParseTime(text);
        return ParseDate(text);
    }
    return ParseDate(text.substr(0, blank)) + ParseTime(text.substr(blank + 1));
}
