// The program starts here: the start-up work in its order, the windows
// made, then the GUI message loop runs until the main window closes.

#include "app/start/ProgramStart.h"
#include "chart/panel/ChartHandCursor.h"
#include "common/SystemText.h"
#include "platform/display/Display.h"
#include "platform/system/HeapOnHugePages.h"
#include "ui/forms/Application.h"
#include "viewer/mainform/ProgramWindows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // First, so that all a start's blocks lie on huge pages.
    platform::PutHeapOnHugePages();
    if (std::strcmp(platform::DisplayName(), "headless") == 0) {
        std::fprintf(stderr, "velzar: no display to show the main window on\n");
        return EXIT_FAILURE;
    }
    const TChartHandCursor chartHandCursor;
    StartProgram(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), CommandLineParam(0),
                 CreateProgramWindows);
    Application->Run();
    StopDeviceThreads();
    EndProgram();
    return EXIT_SUCCESS;
}
