#pragma once
// The single-stage controller's settings file: variant 13 of the settings
// files' frame. "Перепад высоты" is stored in whole metres under
// parShSBaroAlt, as the controller's tools read it, and in tenths under
// parShSBaroAltDm; a reader takes the tenths when they round to the whole
// value, so older files and files changed by older tools read as before.

#include "settings/files/SettingsFileFormat.h"

#include <string>
#include <vector>

constexpr int kEasyRecordType = 13;

using TEasyFileKey = TSettingsFileKey;
using TEasySettings = TSettingsValues;
using TEasyFileRead = TSettingsFileRead;

// Every key in the order the writer writes them.
const std::vector<TEasyFileKey>& EasyFileKeys();

const TSettingsFileFormat& EasyFileFormat();

void WriteEasySettingsFile(const std::string& path, const TEasySettings& values);
TEasyFileRead ReadEasySettingsFile(const std::string& path);

// The older pair of the window's hidden menu items: the same frame and keys
// but the burnout timer and the five abnormal-start keys, "Перепад высоты"
// in thousandths (default 2000) and skCheckBox4 under its older key
// "parShSBaroIьitIngOnOff" (default 0).
const TSettingsFileFormat& OlderEasyFileFormat();
void WriteOlderEasySettingsFile(const std::string& path, const TEasySettings& values);
TEasyFileRead ReadOlderEasySettingsFile(const std::string& path);
