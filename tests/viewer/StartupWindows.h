#pragma once
// The main window after the windows it reads from, the settings balloons
// the markers borrow and the event-marker kinds, and their end, with the
// device windows apart: the part of the program's windows the main window's
// tests and the skin benchmark need. Shared by both, so it pulls in no test
// framework.

#include "device/forms/FirmwareForm.h"
#include "device/forms/LogFilesForm.h"
#include "settings/ranges/SettingsBalloons.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "viewer/eventmarkers/EventMarkerForm.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/forms/AboutForm.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/EventListForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/mainform/MainForm.h"

#include <filesystem>

// settings.ini is kept in `settingsFolder`.
inline void MakeStartupWindows(const std::filesystem::path& settingsFolder) {
    Form2 = new TForm2(nullptr);
    TEventMarkerKinds::Shared(nullptr);
    Form8 = new TForm8(nullptr);
    Form9 = new TForm9(nullptr);
    Form19 = new TForm19(nullptr);
    // Made through the application before the main window, it would be
    // taken for the main window.
    Form13 = new TForm13(nullptr);
    Form1 = new TForm1(nullptr);
    Form1->SettingsFolder = settingsFolder.string();
    TSettingsBalloons::Shared(nullptr);
}

template <class... Forms>
void FreeStartupWindowsInOrder(Forms*&... forms) {
    (delete forms, ...);
    ((forms = nullptr), ...);
}

// The log-file and firmware windows, after the main window.
inline void MakeDeviceWindows() {
    Form5 = new TForm5(nullptr);
    Form11 = new TForm11(nullptr);
}

// The main window goes first, as when the program ends, and the balloons
// and kinds that outlive every window last; the messages they leave are the
// caller's to run. The single-stage and event-marker windows go too when
// their menu items made them.
inline void FreeStartupWindows() {
    FreeStartupWindowsInOrder(Form1, Form2, Form4, Form5, Form8, Form9, Form11, Form19, Form13, Form14);
    delete TSettingsBalloons::Active();
    delete TEventMarkerKinds::Active();
}
