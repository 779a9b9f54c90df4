#pragma once
// The frame the controller settings files share: an INI file whose section
// "RecordType" names the controller variant and whose section "ParamsEasy"
// holds every parameter as an integer, the window value times the key's
// scale. A write changes only these keys and replaces the file whole, so
// other sections and keys survive and a failed write leaves the old file as
// it was. A file that is not of the variant, cannot be read or is far larger
// than any settings file is refused. Keys the file lacks take their defaults
// and one warning names them (saying so when the file ends early), except a
// key newer than the files users hold, whose control stays as it is; a value
// the window would not take (no integer, outside its field's range by the
// window's rule, or cut off where the file ends) is loaded as the window
// would take it and named in a warning of its own.

#include <map>
#include <optional>
#include <string>
#include <vector>

// The window's values by control name: numbers as shown, flags 1 or 0.
using TSettingsValues = std::map<std::string, double>;

struct TSettingsFileKey {
    const char* Key;
    const char* Control;  // the settings window's control
    int Scale;            // 0 for a flag
    // The stored integer a missing or unreadable key reads as (moved into
    // the field's range, as the window would take it).
    long long Missing;
    // A key stored in whole units may keep its tenths under a second key,
    // which older readers pass over; nullptr: none.
    const char* TenthsKey = nullptr;
    // A key files written before it lack: a file without it leaves the
    // control as the window holds it, unnamed in the warnings.
    bool LeavesControlWhenMissing = false;
};

struct TSettingsFileFormat {
    int RecordType;
    // Every key in the order the writer writes them.
    const std::vector<TSettingsFileKey>& Keys;
    // The permitted range of a control's value, as its hint ("0,5/9,9").
    std::string (*RangeOf)(const char* control);
    // What the user reads beside the control, for messages.
    std::string (*CaptionOf)(const char* control);
};

struct TSettingsFileRead {
    TSettingsValues Values;             // empty when refused
    std::string Error;                  // the user's message when refused
    std::vector<std::string> Warnings;  // the values taken otherwise than the file holds them, one line each
    bool Ok() const { return Error.empty(); }
};

// Raises EIniFileException (its Russian text names the file and why) when the file
// cannot be written; a value missing from `values` is a programming error.
void WriteSettingsFile(const std::string& path, const TSettingsFileFormat& format, const TSettingsValues& values);
TSettingsFileRead ReadSettingsFile(const std::string& path, const TSettingsFileFormat& format);

// The captions of the number fields whose values lie outside their ranges,
// in the order of the keys.
std::vector<std::string> OutOfRangeCaptions(const TSettingsFileFormat& format, const TSettingsValues& values);

// The message for another variant's file, or a file with no variant.
extern const char* const kWrongSettingsFileText;
