/*
 * Makes the program's windows and shared helpers at start and ends the device work at the close.
 * CreateProgramWindows passes each window variable to Application, and StopDeviceThreads works
 * through the first of them, Form1. All windows have to be made before Form1 is first shown,
 * because its first show uses Form2, Form9 and Form19.
 */
#include "viewer/mainform/ProgramWindows.h"

#include "device/forms/FirmwareForm.h"
#include "device/forms/LogFilesForm.h"
#include "settings/dialogs/FileChooserForm.h"
#include "settings/dialogs/SystemSettingsForm.h"
#include "settings/dialogs/WarningForm.h"
#include "settings/dip/DipSettingsForm.h"
#include "settings/firststage/FirstStageSettingsForm.h"
#include "settings/printout/SettingsPrintForm.h"
#include "settings/ranges/SettingsBalloons.h"
#include "settings/secondstage/SecondStageSettingsForm.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "ui/forms/Application.h"
#include "viewer/eventmarkers/EventMarkerForm.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/forms/AboutForm.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/ErrorListForm.h"
#include "viewer/forms/EventListForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/PeriodForm.h"
#include "viewer/forms/ReportForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/mainform/MainForm.h"

void CreateProgramWindows() {
    // The first form created becomes the application's main form, so this call has to stay on top.
    Application->CreateForm(Form1);
    // Held by the program rather than by the windows that show them, so
    // they outlive any one window.
    TEventMarkerKinds::Shared(Application);
    // The result is dropped: the call is there so that the shared balloons exist before the
    // windows that borrow them.
    TSettingsBalloons::Shared(Application);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
    Application->CreateForm(Form7);
    Application->CreateForm(Form8);
    Application->CreateForm(Form9);
    Application->CreateForm(Form10);
    Application->CreateForm(Form11);
    Application->CreateForm(Form12);
    Application->CreateForm(Form14);
    Application->CreateForm(Form15);
    Application->CreateForm(Form16);
    Application->CreateForm(Form17);
    Application->CreateForm(ReportForm2);
    Application->CreateForm(Form18);
    Application->CreateForm(Form19);
    Application->CreateForm(Form13);
}

void StopDeviceThreads() {
    // Form1 can still be null if the program ends before its windows are made; there is no device
    // work to end then.
    if (Form1) Form1->EndDeviceWork();
}
