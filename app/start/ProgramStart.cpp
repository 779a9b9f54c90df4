#include "app/start/ProgramStart.h"

#include "png/PngPicture.h"
#include "report/objects/ReportClasses.h"
#include "skin/core/startup/SkinEngineStart.h"
#include "skin/forms/hook/FormHook.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"

void StartProgram(const std::vector<std::string>& parameters, const std::string& programFile,
                  const std::function<void()>& createForms) {
    StartSkinEngine(parameters, programFile);
    // Every form made from here on gets its skin provider from the hook.
    RegisterFormSkinning();
    // The codec starts after the skin engine: ".png" files open with its class.
    RegisterPngPictureFormat();
    Application->SetTitle("Велзар");
    Application->SetMessageBoxFunction(MessageBoxForm);
    // Form data holding a report makes its objects by class name.
    RegisterReportClasses();
    createForms();
}

void EndProgram() { StopSkinEngine(); }
