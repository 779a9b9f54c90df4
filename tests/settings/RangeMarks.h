#pragma once
// The one range rule seen from outside a settings window: the number fields
// it paints light red, named as its save question names the values outside
// their ranges, so a test can hold the two side by side.

#include "settings/files/SettingsFileFormat.h"
#include "settings/ranges/SettingsBalloons.h"

#include <string>
#include <vector>

// In the order of the file's keys, as OutOfRangeCaptions gives them.
template <class Window>
std::vector<std::string> MarkedCaptions(const TSettingsFileFormat& format, const Window& window) {
    std::vector<std::string> captions;
    for (const TSettingsFileKey& key : format.Keys) {
        const auto* edit = window.SpinEdit(key.Control);
        if (edit && edit->Color() == RangeMarkColor) captions.push_back(format.CaptionOf(key.Control));
    }
    return captions;
}
