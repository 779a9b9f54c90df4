/*
 * Derives the file's keys from the rows of the window's layout instead of listing them, then reads
 * and writes through the shared settings-file code. SecondStageFileFormat calls
 * SecondStageFileKeys, so the keys exist before the format that is built from them, and each is
 * made once. Renaming a layout row renames its key, and files written earlier then lack it.
 */
#include "settings/files/SecondStageSettingsFile.h"

#include "settings/secondstage/SecondStageLayout.h"
#include "ui/core/Rounding.h"

#include <stdexcept>

namespace {

constexpr int kSecondStageThousand = 1000;

std::vector<TSettingsFileKey> MakeKeys() {
    std::vector<TSettingsFileKey> keys;
    for (const TSheetGroup& group : SecondStageGroups())
        for (const TSheetRow& row : group.Rows) switch (row.Kind) {
                // Rounding matters because 1.005 * 1000 falls just below 1005 in binary and would
                // be cut to 1004.
                case TSheetRowKind::Edit: keys.push_back({row.Name, row.Name, kSecondStageThousand, Round(row.Start * kSecondStageThousand)}); break;
                case TSheetRowKind::Switch:
                // Any nonzero start value becomes a default of 1.
                case TSheetRowKind::HiddenSwitch: keys.push_back({row.Name, row.Name, 0, row.Start != 0}); break;
                case TSheetRowKind::KeyList: keys.push_back({row.Name, row.Name, 1, 0}); break;
                // A note holds no value, so it gets no key.
                case TSheetRowKind::Note: break;
            }
    return keys;
}

std::string SecondStageCaptionOf(const char* control) { return SheetRowCaption(SecondStageGroups(), control); }

}  // namespace

// Made on first use: the window's rows are another file's static data.
const std::vector<TSettingsFileKey>& SecondStageFileKeys() {
    static const std::vector<TSettingsFileKey> keys = MakeKeys();
    return keys;
}

const TSettingsFileFormat& SecondStageFileFormat() {
    static const TSettingsFileFormat format{kSecondStageRecordType, SecondStageFileKeys(), SecondStageCaptionOf};
    return format;
}

void WriteSecondStageSettingsFile(const std::string& path, const TSettingsValues& values) {
    WriteSettingsFile(path, SecondStageFileFormat(), values);
}

TSettingsFileRead ReadSecondStageSettingsFile(const std::string& path) {
    return ReadSettingsFile(path, SecondStageFileFormat());
}
