#pragma once
// What every settings-file reader checks before and while it takes values:
// the file's size and whether it ends inside its last line, strict integers,
// clamping into a field's range, and the Russian lines that tell the user
// which values were taken otherwise than the file holds them.

#include "ui/core/IniText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TMinMax;

// No settings file comes near this size; a larger one is refused unread.
constexpr std::uintmax_t kMostSettingsFileBytes = 64 * 1024;

// The settings file's text; the user's message when it cannot be read or is
// far larger than any settings file.
struct TSettingsFileText {
    TIniText Text{false};
    std::string Error;
    // The key of the last line when the file ends inside that line (no line
    // break after it), as a file cut off mid-write does; empty otherwise.
    std::string CutOffKey;
};
TSettingsFileText LoadSettingsFileText(const std::string& path);

// Decimal digits with an optional sign and blanks around, nothing else.
std::optional<long long> StrictSettingsInteger(const std::string& text);

// The value moved into the range, with the tolerance the windows use.
double ClampToRange(double value, const TMinMax& range);
// A file's value moved into the range: a file holds exact thousandths, so
// it gets none of the windows' tolerance.
double ClampFileValue(double value, const TMinMax& range);

// A value as messages show it: the decimal comma, no trailing zeros.
std::string SettingsValueText(double value);

std::string NotANumberWarning(const std::string& caption, const std::string& raw, const std::string& taken);
std::string OutOfRangeWarning(const std::string& caption, const std::string& value, const TMinMax& range,
                              const std::string& taken);
std::string CutOffWarning(const std::string& caption, const std::string& taken);
// A key the file holds more than once in its section: the first is taken.
std::string RepeatedKeyWarning(const std::string& caption, const std::string& key);
// A key that files written before it was added lack, read as its default.
std::string AddedLaterWarning(const std::string& caption, const std::string& taken);

// The user's message for a file of its kind that lacks a key its kind always
// writes: it was cut short or damaged, and nothing of it is loaded.
std::string MissingKeyError(const std::string& path, const std::string& caption, const std::string& key);

// The user's message: the warnings under one heading; empty for none.
std::string SettingsWarningsText(const std::vector<std::string>& warnings);

// A row's caption as a message names it: without the colon, the blanks and
// the sign the window sets after it.
std::string CaptionForMessages(const std::string& caption);
