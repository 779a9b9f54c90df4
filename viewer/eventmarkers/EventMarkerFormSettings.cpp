// The event-marker window's part of settings.ini: [EasyMarker].

#include "viewer/eventmarkers/EventMarkerForm.h"

#include "ui/core/IniFiles.h"

namespace {

const std::string kSection = "EasyMarker";

std::string ColorKey(int number) { return "ColorMarker" + std::to_string(number); }
std::string SelectKey(int number) { return "SelectMarker" + std::to_string(number); }

}  // namespace

// Keys carry the control number, so ColorMarker3 feeds ColorPanel(3). A missing key gives that
// control's default colour and an unchecked box.
void TForm4::LoadMarkerSettings(const std::string& settingsPath) {
    TMemIniFile ini(settingsPath);
    for (int number = 1; number <= kStoredMarkerControls; ++number) {
        ColorPanel(number)->SetColor(ini.ReadInteger(kSection, ColorKey(number), DefaultMarkerColor(number)));
        MarkerText(number)->SetChecked(ini.ReadBool(kSection, SelectKey(number), false));
    }
}

// Writes both keys for each stored control, unchecked boxes too, so that a cleared box overwrites
// a true left by an earlier save. Controls above kStoredMarkerControls are not written.
void TForm4::SaveMarkerSettings(const std::string& settingsPath) {
    TIniFile ini(settingsPath);
    for (int number = 1; number <= kStoredMarkerControls; ++number) {
        ini.WriteInteger(kSection, ColorKey(number), ColorPanel(number)->Color());
        ini.WriteBool(kSection, SelectKey(number), MarkerText(number)->Checked());
    }
}
