#pragma once
// What every settings-file reader checks before and while it takes values:
// the file's size and whether it ends inside its last line, strict integers,
// the DIP edits' clamping, and the Russian lines that tell the user which
// values were taken otherwise than the file holds them.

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
    // The file ends inside its last line (no line break after it), as a
    // file cut off mid-write does.
    bool EndsInsideALine = false;
    // The key of that last line; empty when it holds none.
    std::string CutOffKey;
};
TSettingsFileText LoadSettingsFileText(const std::string& path);

// Decimal digits with an optional sign and blanks around, nothing else,
// within 32 bits as the INI integers are: a value beyond them would not come
// back as it was written once scaled through a double.
std::optional<long long> StrictSettingsInteger(const std::string& text);

// The DIP window's edits take a value within their own limits and clamp
// every other to them; a file's or a controller's value they clamp is named.
using TRangeRule = bool (*)(double value, const TMinMax& range);
bool WithinEditLimits(double value, const TMinMax& range);
// The value when the rule takes it, else the nearer end of the range.
double ClampToRange(double value, const TMinMax& range, TRangeRule rule);

// A value as messages show it: the decimal comma, no trailing zeros.
std::string SettingsValueText(double value);

std::string NotANumberWarning(const std::string& caption, const std::string& raw, const std::string& taken);
std::string OutOfRangeWarning(const std::string& caption, const std::string& value, const TMinMax& range,
                              const std::string& taken);
std::string CutOffWarning(const std::string& caption, const std::string& taken);
// A key the file holds more than once in its section: the first is taken.
std::string RepeatedKeyWarning(const std::string& caption, const std::string& key);

// The keys a file lacks, each read as its default, gathered in the order
// they are read. A whole file lacking keys says nothing: they take their
// defaults unnamed. One that ends early, cut off while written, would
// otherwise open as whole, so its warning names them all.
class TMissingValues {
public:
    // Every key read, present or not: whether the last one is there tells a
    // file that ends early.
    void Note(bool present, const std::string& caption, const std::string& taken);
    // A file that lacks its last key while holding others, or ends inside
    // its last line (`endsInsideALine`), ends early.
    bool EndsEarly(bool endsInsideALine) const;
    // "Файл обрывается, в нём нет значений: «...» (взято ...), ...".
    std::string Warning() const;

private:
    std::vector<std::string> names_;
    bool anyPresent_ = false;
    bool lastPresent_ = false;
};

// When the warnings ask the user to check the values: before they are
// written to the controller, or, in a window that keeps its settings in
// files only, before the file is saved.
enum class TSettingsCheckBefore { ControllerWrite, FileSave };

// The user's message: the warnings under one heading; empty for none.
std::string SettingsWarningsText(const std::vector<std::string>& warnings, TSettingsCheckBefore checkBefore);

// A row's caption as a message names it: without the colon, the blanks and
// the sign the window sets after it.
std::string CaptionForMessages(const std::string& caption);
