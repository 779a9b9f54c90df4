#pragma once
// The frame the controller settings files share: an INI file whose section
// "RecordType" names the controller variant and whose section "ParamsEasy"
// holds every parameter as an integer, the window value times the key's
// scale. A write changes only these keys and replaces the file whole, so
// other sections and keys survive and a failed write leaves the old file as
// it was. A file that is not of the variant, cannot be read or is far larger
// than any settings file is refused. Keys the file lacks take their defaults
// (a key newer than the files users hold leaves its control as it is), named
// in one warning only when the file ends early; a value that is no integer
// or is cut off where the file ends takes its default and is named in a
// warning of its own. A value outside its field's range is taken as it is.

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
    // The stored integer a missing or unreadable key reads as.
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

// The message for another variant's file, or a file with no variant.
extern const char* const kWrongSettingsFileText;
