// The event-marker kinds' part of settings.ini: [EasyMarker].

#include "viewer/eventmarkers/EventMarkerKinds.h"

#include "ui/core/IniFiles.h"

namespace {

const std::string kMarkerSection = "EasyMarker";

std::string MarkerColorKey(int number) { return "ColorMarker" + std::to_string(number); }
std::string MarkerSelectKey(int number) { return "SelectMarker" + std::to_string(number); }

}  // namespace

// The file counts by control number, the table by event code: SelectMarker2 sets code 6. Going
// through SetColor and SetChecked tells an attached view, and a choice that differs from the
// present one sets KindsModified.
void TEventMarkerKinds::LoadMarkerSettings(const std::string& settingsPath) {
    TMemIniFile ini(settingsPath);
    for (int number = 1; number <= kStoredMarkerControls; ++number) {
        const int code = MarkerCodeOfControl(number);
        SetColor(code, ini.ReadInteger(kMarkerSection, MarkerColorKey(number), DefaultMarkerColor(number)));
        SetChecked(code, ini.ReadBool(kMarkerSection, MarkerSelectKey(number), false));
    }
}

// Reads the table and not the controls, so it needs no window. The code-to-control mapping must
// match the one used for loading, or choices would come back on other kinds.
void TEventMarkerKinds::SaveMarkerSettings(const std::string& settingsPath) const {
    TIniFile ini(settingsPath);
    for (int number = 1; number <= kStoredMarkerControls; ++number) {
        const MarkerKind& kind = KindOfCode(MarkerCodeOfControl(number));
        ini.WriteInteger(kMarkerSection, MarkerColorKey(number), kind.Color);
        ini.WriteBool(kMarkerSection, MarkerSelectKey(number), kind.Checked);
    }
}
