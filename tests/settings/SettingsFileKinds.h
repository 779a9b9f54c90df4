#pragma once
// Every kind of controller settings file behind one shape, for tests that
// put a damaged or odd file to each reader alike: how a clean file of the
// kind is written, what its reader says of a file, and the kind's number
// keys with their stored scales and their fields' limits.

#include "settings/dip/DipFormLayout.h"
#include "settings/files/DipSettingsFile.h"
#include "settings/files/EasySettingsFile.h"
#include "settings/files/FirstStageSettingsFile.h"
#include "settings/files/SecondStageSettingsFile.h"
#include "settings/files/SettingsFileChecks.h"
#include "settings/firststage/FirstStageLayout.h"
#include "settings/layout/SettingsSheet.h"
#include "settings/secondstage/SecondStageLayout.h"
#include "settings/singlestage/EasyBlocks.h"
#include "settings/ranges/MinMaxHint.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace settings_file_kinds {

// What a read says, for every kind alike.
struct KindRead {
    std::string error;
    std::vector<std::string> warnings;
    std::map<std::string, double> values;
};

template <class Read>
KindRead Said(const Read& read) {
    return {read.Error, read.Warnings, read.Values};
}

// A number the file stores as an integer, `Scale` to the window's unit.
struct NumberKey {
    std::string key;
    std::string control;
    int scale;
    double min, max;
    // What a missing or unreadable value reads as.
    double fallback;
};

// The defaults, as a file lacking every key reads.
inline TSettingsValues Defaults(const TSettingsFileFormat& format) {
    TSettingsValues values;
    for (const TSettingsFileKey& key : format.Keys) values[key.Control] = key.Scale == 0 ? 1 : double(key.Missing) / key.Scale;
    return values;
}

// A control's range as its hint gives it.
inline std::string EasyRange(const char* control) {
    for (const TEasyField& field : AllEasyFields())
        if (std::string(field.Control) == control) return field.Range;
    return {};
}
inline std::string FirstStageRange(const char* control) { return FindSheetRow(FirstStageGroups(), control)->Hint; }
inline std::string SecondStageRange(const char* control) {
    const TSheetRow* row = FindSheetRow(SecondStageGroups(), control);
    return row->Kind == TSheetRowKind::KeyList ? "0/" + std::to_string(kSheetLastOutputKey) : row->Hint;
}

// The defaults as the window takes them back from a file.
inline TDipSettings DipDefaults(const std::string& path) {
    TDipSettings values;
    for (const TDipFileKey& key : DipFileKeys()) values[key.Control] = key.Default;
    WriteDipSettingsFile(path, values);
    for (const auto& [control, value] : ReadDipSettingsFile(path).Values) values[control] = value;
    return values;
}

// A key kept with its tenths beside it is left out: the pair is its own case.
inline std::vector<NumberKey> NumbersOf(const TSettingsFileFormat& format, std::string (*rangeOf)(const char*)) {
    std::vector<NumberKey> keys;
    for (const TSettingsFileKey& key : format.Keys) {
        if (key.Scale == 0 || key.TenthsKey) continue;
        const TMinMax range = ParseMinMaxHint(rangeOf(key.Control));
        keys.push_back({key.Key, key.Control, key.Scale, range.Min, range.Max, double(key.Missing) / key.Scale});
    }
    return keys;
}

inline std::vector<NumberKey> DipNumbers() {
    constexpr int kThousand = 1000;
    std::vector<NumberKey> keys;
    for (const TDipFileKey& key : DipFileKeys()) {
        if (!key.Read || (key.Kind != TDipFileKind::Thousandths && key.Kind != TDipFileKind::Whole)) continue;
        for (const TDipRow& row : DipSpinRows())
            if (std::string(row.Name) == key.Control)
                keys.push_back({key.Key, key.Control, key.Kind == TDipFileKind::Thousandths ? kThousand : 1, row.Min,
                                row.Max, std::clamp(key.Default, row.Min, row.Max)});
    }
    return keys;
}

struct Kind {
    const char* name;
    // The DIP window's edits clamp a value to their limits; the hint
    // windows take every value as it stands.
    bool clamps;
    std::function<void(const std::string&)> write;
    std::function<KindRead(const std::string&)> read;
    std::function<std::vector<NumberKey>()> numbers;
};

inline const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"single-stage", false, [](const std::string& path) { WriteEasySettingsFile(path, Defaults(EasyFileFormat())); },
         [](const std::string& path) { return Said(ReadEasySettingsFile(path)); },
         [] { return NumbersOf(EasyFileFormat(), EasyRange); }},
        {"first stage", false, [](const std::string& path) { WriteFirstStageSettingsFile(path, Defaults(FirstStageFileFormat())); },
         [](const std::string& path) { return Said(ReadFirstStageSettingsFile(path)); },
         [] { return NumbersOf(FirstStageFileFormat(), FirstStageRange); }},
        {"second stage", false, [](const std::string& path) { WriteSecondStageSettingsFile(path, Defaults(SecondStageFileFormat())); },
         [](const std::string& path) { return Said(ReadSecondStageSettingsFile(path)); },
         [] { return NumbersOf(SecondStageFileFormat(), SecondStageRange); }},
        {"DIP", true, [](const std::string& path) { WriteDipSettingsFile(path, DipDefaults(path)); },
         [](const std::string& path) { return Said(ReadDipSettingsFile(path)); }, DipNumbers},
    };
    return kinds;
}

}  // namespace settings_file_kinds
