// The program starts here: the start-up work in its order, the windows
// made (the main window first; the settings printout, warning, stage, DIP,
// system settings, log-file and firmware windows wait for their first
// showing), then the GUI message loop runs until the main window closes.

#include "app/start/ProgramStart.h"
#include "chart/panel/ChartHandCursor.h"
#include "common/SystemText.h"
#include "device/link/DeviceWorkers.h"
#include "platform/display/Display.h"
#include "ui/forms/Application.h"
#include "viewer/forms/AboutForm.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/ErrorListForm.h"
#include "viewer/forms/EventListForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/PeriodForm.h"
#include "viewer/forms/ReportForm.h"
#include "settings/dialogs/FileChooserForm.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "viewer/eventmarkers/EventMarkerForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/mainform/MainForm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void CreateForms() {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form7);
    Application->CreateForm(Form8);
    Application->CreateForm(Form9);
    // Made at start: the main window's markers show their balloons through its balloons.
    Application->CreateForm(Form14);
    Application->CreateForm(Form16);
    Application->CreateForm(ReportForm2);
    Application->CreateForm(Form19);
    Application->CreateForm(Form13);
}

}  // namespace

int main(int argc, char** argv) {
    if (std::strcmp(platform::DisplayName(), "headless") == 0) {
        std::fprintf(stderr, "velzar: no display to show the main window on\n");
        return EXIT_FAILURE;
    }
    const TChartHandCursor chartHandCursor;
    StartProgram(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), CommandLineParam(0), CreateForms);
    Application->Run();
    StopDeviceWorkers();
    EndProgram();
    return EXIT_SUCCESS;
}
