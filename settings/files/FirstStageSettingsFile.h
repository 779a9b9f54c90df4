#pragma once
// The first-stage controller's settings file: variant 14 of the settings
// files' frame. "parParashuteOnOff" keeps the barometric start group's
// "По умолчанию" switch, as files already written hold it; the parachute
// switch has its own key, "parParashuteEnabled"; a file without it (every
// file written before the key) opens with the switch as the window holds it.

#include "settings/files/SettingsFileFormat.h"

#include <string>
#include <vector>

constexpr int kFirstStageRecordType = 14;

// Every key in the order the writer writes them.
const std::vector<TSettingsFileKey>& FirstStageFileKeys();

const TSettingsFileFormat& FirstStageFileFormat();

void WriteFirstStageSettingsFile(const std::string& path, const TSettingsValues& values);
TSettingsFileRead ReadFirstStageSettingsFile(const std::string& path);
