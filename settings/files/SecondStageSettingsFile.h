#pragma once
// The second-stage controller's settings file: variant 11 of the settings
// files' frame. Its controller's own key names are not known, so each key
// is the name of the window's control it keeps: edits times 1000, switches
// 1 or 0, output keys 0-2; a missing key reads as the window's start value.

#include "settings/files/SettingsFileFormat.h"

#include <string>
#include <vector>

constexpr int kSecondStageRecordType = 11;

// Every key in the order the writer writes them: the window's rows in order.
const std::vector<TSettingsFileKey>& SecondStageFileKeys();
const TSettingsFileFormat& SecondStageFileFormat();

void WriteSecondStageSettingsFile(const std::string& path, const TSettingsValues& values);
TSettingsFileRead ReadSecondStageSettingsFile(const std::string& path);
