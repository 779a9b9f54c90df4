#pragma once
// The number fields a settings window paints light red, named by their
// captions, so a test can compare the marks with the values it expects.

#include "settings/files/SettingsFileFormat.h"
#include "settings/ranges/SettingsBalloons.h"

#include <string>
#include <vector>

// In the order of the file's keys.
template <class Window>
std::vector<std::string> MarkedCaptions(const TSettingsFileFormat& format, const Window& window) {
    std::vector<std::string> captions;
    for (const TSettingsFileKey& key : format.Keys) {
        const auto* edit = window.SpinEdit(key.Control);
        if (edit && edit->Color() == RangeMarkColor) captions.push_back(format.CaptionOf(key.Control));
    }
    return captions;
}
