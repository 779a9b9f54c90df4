/*
 * Turns a window's values into an INI file and back, driven by the key table the caller passes in
 * a TSettingsFileFormat. Writing walks the table and stores each number times its key's scale,
 * rounded; reading walks the same table and divides. The reader fills Values only once the file
 * has loaded and its record type matches, and collects warnings on the way. No state is kept
 * between calls.
 */
#include "settings/files/SettingsFileFormat.h"

#include "settings/files/SettingsFileChecks.h"
#include "settings/ranges/MinMaxHint.h"
#include "ui/core/IniFiles.h"
#include "ui/core/Rounding.h"

const char* const kWrongSettingsFileText = "Не верный файл настроек!";

namespace {

const char* const kTypeSection = "RecordType";
const char* const kTypeKey = "RecordType";
const char* const kParamsSection = "ParamsEasy";
constexpr int kTenths = 10;

std::string FlagText(long long number) { return number != 0 ? "включено" : "выключено"; }

// The whole-unit value, or its tenths when the tenths key holds them and
// agrees with it: a file another program changed keeps the whole value.
double WithTenths(const TIniText& text, const TSettingsFileKey& key, long long whole) {
    if (!key.TenthsKey) return double(whole);
    const std::optional<std::string> raw = text.Read(kParamsSection, key.TenthsKey);
    const std::optional<long long> tenths = raw ? StrictSettingsInteger(*raw) : std::nullopt;
    // The whole value goes back undivided, so a key with a TenthsKey needs a Scale of 1. Whole 1
    // with tenths 14 gives 1.4, since 1.4 rounds to 1; whole 3 with tenths 14 stays 3.
    if (!tenths || Round(double(*tenths) / kTenths) != whole) return double(whole);
    return double(*tenths) / kTenths;
}

}  // namespace

void WriteSettingsFile(const std::string& path, const TSettingsFileFormat& format, const TSettingsValues& values) {
    TMemIniFile file(path);
    file.WriteInteger(kTypeSection, kTypeKey, format.RecordType);
    for (const TSettingsFileKey& key : format.Keys) {
        // at() throws std::out_of_range for a control without a value; UpdateFile comes last, so
        // the file on disk is still untouched then.
        const double value = values.at(key.Control);
        if (key.Scale == 0) {
            file.WriteBool(kParamsSection, key.Key, value != 0);
            continue;
        }
        // In a double 0.29 * 100 is slightly below 29, so plain truncation would store 28.
        file.WriteString(kParamsSection, key.Key, std::to_string(Round(value * key.Scale)));
        if (key.TenthsKey) file.WriteString(kParamsSection, key.TenthsKey, std::to_string(Round(value * kTenths)));
    }
    file.UpdateFile();
}

TSettingsFileRead ReadSettingsFile(const std::string& path, const TSettingsFileFormat& format) {
    TSettingsFileRead result;
    const TSettingsFileText file = LoadSettingsFileText(path);
    if (!file.Error.empty()) {
        result.Error = file.Error;
        return result;
    }
    const TIniText& text = file.Text;
    const std::optional<std::string> type = text.Read(kTypeSection, kTypeKey);
    const std::optional<long long> typeNumber = type ? StrictSettingsInteger(*type) : std::nullopt;
    if (!typeNumber || *typeNumber != format.RecordType) {
        result.Error = kWrongSettingsFileText;
        return result;
    }
    TMissingValues missing;
    for (const TSettingsFileKey& key : format.Keys) {
        const std::optional<std::string> raw = text.Read(kParamsSection, key.Key);
        if (!raw && key.LeavesControlWhenMissing) continue;
        const std::optional<long long> read = raw ? StrictSettingsInteger(*raw) : std::nullopt;
        // A number cut off by the end of the file can still parse, 150 as 15, so a cut-off value
        // is dropped even when read holds one.
        const bool cutOff = raw && file.CutOffKey == key.Key;
        const bool taken = read && !cutOff;
        const long long number = taken ? read.value_or(key.Missing) : key.Missing;
        const std::string caption = format.CaptionOf(key.Control);
        // A flag's Scale of 0 must not reach the division.
        const double fallback = key.Scale == 0 ? 0 : double(key.Missing) / key.Scale;
        const std::string fallbackText = key.Scale == 0 ? FlagText(key.Missing) : SettingsValueText(fallback);
        missing.Note(raw.has_value(), caption, fallbackText);
        if (text.KeyRepeats(kParamsSection, key.Key)) result.Warnings.push_back(RepeatedKeyWarning(caption, key.Key));
        if (cutOff) result.Warnings.push_back(CutOffWarning(caption, fallbackText));
        if (raw && !read) result.Warnings.push_back(NotANumberWarning(caption, *raw, fallbackText));
        if (key.Scale == 0) {
            result.Values[key.Control] = number != 0 ? 1 : 0;
            continue;
        }
        // A default skips WithTenths: with a default of 5, a tenths key of 52 would agree with it
        // and turn it into 5.2.
        if (!taken) {
            result.Values[key.Control] = fallback;
            continue;
        }
        // A value out of range is taken as the file holds it and marked
        // once an arrow or a key touches it.
        result.Values[key.Control] = key.TenthsKey ? WithTenths(text, key, number) : double(number) / key.Scale;
    }
    if (missing.EndsEarly(file.EndsInsideALine)) result.Warnings.push_back(missing.Warning());
    return result;
}
