#include "app/start/ProgramStart.h"

#include "packaging/icon/IconArt.h"
#include "platform/window/Icons.h"
#include "png/PngPicture.h"
#include "report/objects/ReportClasses.h"
#include "skin/core/startup/SkinEngineStart.h"
#include "skin/forms/hook/FormHook.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"

namespace {

// The sizes desktops show a window's icon in (task bar, window switcher);
// the larger ones only the installed icon theme needs.
constexpr int kWindowIconSizes[] = {16, 24, 32, 48, 64};

// The icon the package installs, drawn for every window of the program.
void SetProgramIconFromArt() {
    std::vector<platform::IconImage> images;
    for (int size : kWindowIconSizes) {
        const TIconImage art = DrawVelzarIcon(size);
        platform::IconImage image{size, size, {}};
        image.pixels.reserve(art.Pixels.size());
        for (const TIconPixel& p : art.Pixels)
            image.pixels.push_back(std::uint32_t{p.Alpha} << 24 | std::uint32_t{p.Red} << 16 |
                                   std::uint32_t{p.Green} << 8 | p.Blue);
        images.push_back(std::move(image));
    }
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
    Application->SetMessageBoxFunction(MessageBoxForm);
    // Form data holding a report makes its objects by class name.
    RegisterReportClasses();
    SetProgramIconFromArt();
    createForms();
}

void EndProgram() { StopSkinEngine(); }
