#include "app/start/ProgramStart.h"

#include "app/start/WindowIconPixels.h"
#include "platform/window/Icons.h"
#include "png/PngPicture.h"
#include "report/library/ReportLibrary.h"
#include "skin/controls/dialogs/SkinnedMessageBox.h"
#include "skin/core/startup/SkinEngineStart.h"
#include "skin/forms/hook/FormHook.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"

namespace {

// The icon the package installs, for every window of the program.
void SetProgramIconFromArt() {
    std::vector<platform::IconImage> images;
    for (const DrawnWindowIcon& icon : DrawnWindowIcons())
        images.push_back({icon.Size, icon.Size, {icon.Pixels.begin(), icon.Pixels.end()}});
    platform::SetProgramIcon(images);
}

}  // namespace

void StartProgram(const std::vector<std::string>& parameters, const std::string& programFile,
                  const std::function<void()>& createForms) {
    StartSkinEngine(parameters, programFile);
    // Every form made from here on gets its skin provider from the hook.
    RegisterFormSkinning();
    // The codec starts after the skin engine: ".png" files open with its class.
    RegisterPngPictureFormat();
    Application->SetTitle("Велзар");
    // Every box of the program is the system's, which the skin's dialog hook skins.
    InstallMessageBoxes();
    Application->SetMessageBoxFunction(SkinnedMessageBox);
    // The report classes are not made known here: every report starts the
    // report library, which does it, and no window made at start holds one.
    SetProgramIconFromArt();
    createForms();
}

void EndProgram() {
    // The report library's hidden window goes while the skin engine still runs.
    rpStopReportLibrary();
    StopSkinEngine();
}
