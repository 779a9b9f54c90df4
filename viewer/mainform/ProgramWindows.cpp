#include "viewer/mainform/ProgramWindows.h"

#include "settings/ranges/SettingsBalloons.h"
#include "ui/forms/Application.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/EventListForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/mainform/MainForm.h"

// Only the windows whose state the main window reads or writes before they
// are shown are made here; the others wait for their first use, and what
// stands in their place keeps the order of what is made.
void CreateProgramWindows() {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    TEventMarkerKinds::Shared(Application);
    Application->CreateForm(Form8);
    Application->CreateForm(Form9);
    TSettingsBalloons::Shared(Application);
    Application->CreateForm(Form19);
}
