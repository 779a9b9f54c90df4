/*
 * Loads a settings file's text under a size limit, checks and clamps single values, and words the
 * messages about values that were replaced. LoadSettingsFileText comes first and reports whether
 * and at which key the text breaks off. TMissingValues then gathers the absent keys during the
 * read, and its EndsEarly combines them with that finding. The finished lines are joined into one
 * message by SettingsWarningsText.
 */
#include "settings/files/SettingsFileChecks.h"

#include "common/TextFormatting.h"
#include "settings/ranges/MinMaxHint.h"
#include "ui/core/IniFileStorage.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

namespace {

// Enough decimals to show any stored scale's value exactly.
constexpr int kShownDecimals = 3;

std::string ShownName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Needs size above 0, as it seeks to the last byte. A failed read yields end of file, which counts
// as no line break.
bool EndsWithLineBreak(const std::string& path, std::uintmax_t size) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(std::streamoff(size) - 1);
    const int last = in.get();
    return last == '\n' || last == '\r';
}

// From a last line "parShSAcc=20" this gives "parShSAcc"; a line broken off before its equals sign
// gives an empty key.
std::string LastLineKey(const TIniText& text) {
    if (text.Lines().empty()) return {};
    const std::string& line = text.Lines().back();
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : TrimText(line.substr(0, equals));
}

}  // namespace

TSettingsFileText LoadSettingsFileText(const std::string& path) {
    TSettingsFileText result;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // On failure file_size returns the largest possible number, so without the error test a
    // missing file would be reported as too large. Exactly 65536 bytes still pass.
    if (!error && size > kMostSettingsFileBytes) {
        result.Error = "Файл " + ShownName(path) + " слишком велик для файла настроек (" + std::to_string(size) +
                       " байт).\rНастройки не загружены.";
        return result;
    }
    if (error || LoadIniText(path, result.Text) != IniFileState::Loaded) {
        result.Error = "Не удалось прочитать файл настроек\r" + ShownName(path);
        return result;
    }
    result.EndsInsideALine = size > 0 && !EndsWithLineBreak(path, size);
    // A cut value can still be a proper integer, such as 20 left of 2000, so parsing alone would
    // not reveal it; the key is kept for that reason.
    if (result.EndsInsideALine) result.CutOffKey = LastLineKey(result.Text);
    return result;
}

std::optional<long long> StrictSettingsInteger(const std::string& text) {
    const std::string trimmed = TrimText(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    // std::from_chars accepts a minus sign but no plus sign, so the plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Requiring the end of the text refuses "12a" and "12.5", whose leading digits would otherwise
    // pass as 12.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return value;
}

bool WithinEditLimits(double value, const TMinMax& range) {
    // Only the rounding of a stored integer over its scale is forgiven.
    constexpr double kRounding = 1e-9;
    return value >= range.Min - kRounding && value <= range.Max + kRounding;
}

double ClampToRange(double value, const TMinMax& range, TRangeRule rule) {
    // A value the rule accepts is returned untouched, even when it lies a rounding error outside
    // the range. A refused one gives Max unless it is below Min.
    if (rule(value, range)) return value;
    return value < range.Min ? range.Min : range.Max;
}

std::string SettingsValueText(double value) {
    // The decimals must be there for the trimming to be right: the comma stops it, so "10,000"
    // becomes "10," and then "10", whereas a bare "10" would shrink to "1".
    std::string text = FloatToCommaText(kShownDecimals, value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == ',') text.pop_back();
    return text;
}

std::string NotANumberWarning(const std::string& caption, const std::string& raw, const std::string& taken) {
    return "«" + caption + "»: в файле не число («" + raw + "»), взято " + taken + ".";
}

std::string OutOfRangeWarning(const std::string& caption, const std::string& value, const TMinMax& range,
                              const std::string& taken) {
    return "«" + caption + "»: " + value + " вне допустимого диапазона от " + range.MinText + " до " + range.MaxText +
           ", взято " + taken + ".";
}

std::string CutOffWarning(const std::string& caption, const std::string& taken) {
    return "«" + caption + "»: файл обрывается на этом значении, взято " + taken + ".";
}

std::string RepeatedKeyWarning(const std::string& caption, const std::string& key) {
    return "«" + caption + "»: значение " + key + " записано в файле несколько раз, взято первое.";
}

// Call it in reading order, since the last call decides lastPresent_.
void TMissingValues::Note(bool present, const std::string& caption, const std::string& taken) {
    anyPresent_ = anyPresent_ || present;
    lastPresent_ = present;
    if (!present) names_.push_back("«" + caption + "» (взято " + taken + ")");
}

bool TMissingValues::EndsEarly(bool endsInsideALine) const {
    // With keys A, B and C, a file lacking only B is taken as whole, and one lacking only C as cut
    // off. If no key was found, only a broken last line counts, so an empty file does not end
    // early.
    return !names_.empty() && !lastPresent_ && (anyPresent_ || endsInsideALine);
}

std::string TMissingValues::Warning() const {
    // Meant for when EndsEarly is true; with no names gathered the sentence would list nothing.
    std::string text = "Файл обрывается, в нём нет значений: ";
    for (std::size_t i = 0; i < names_.size(); ++i) text += (i ? ", " : "") + names_[i];
    return text + ".";
}

std::string SettingsWarningsText(const std::vector<std::string>& warnings, TSettingsCheckBefore checkBefore) {
    if (warnings.empty()) return {};
    std::string text = "Не все значения файла настроек взяты так, как они записаны:";
    for (const std::string& line : warnings) text += "\r" + line;
    // Any value other than FileSave gets the controller sentence, so a new enum value needs its
    // own case here.
    const bool fileOnly = checkBefore == TSettingsCheckBefore::FileSave;
    return text + (fileOnly ? "\rПроверьте эти параметры перед сохранением файла."
                            : "\rПроверьте эти параметры перед записью в контроллер.");
}

std::string CaptionForMessages(const std::string& caption) {
    std::string text = caption;
    while (!text.empty() && (text.back() == ' ' || text.back() == ':' || text.back() == '-')) text.pop_back();
    return text;
}
