#include "viewer/mainform/ProgramWindows.h"

#include "settings/ranges/SettingsBalloons.h"
#include "ui/forms/Application.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/EventListForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/mainform/MainForm.h"

void CreateProgramWindows() {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    TEventMarkerKinds::Shared(Application);
    Application->CreateForm(Form8);
    Application->CreateForm(Form9);
    TSettingsBalloons::Shared(Application);
    Application->CreateForm(Form19);
}

void StopDeviceThreads() {
    if (Form1) Form1->EndDeviceWork();
}
