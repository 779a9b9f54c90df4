#include "app/start/ProgramStart.h"

#include "png/PngPicture.h"
#include "report/dialogs/ParentForm.h"
#include "report/objects/Report.h"
#include "skin/core/adjust/DefaultShadowPictures.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/startup/SkinEngineStart.h"
#include "skin/core/startup/StartupSwitches.h"

#include "tests/support/TempFolder.h"

#include "ui/controls/CustomEdit.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Picture.h"

#include "packaging/icon/IconArt.h"
#include "platform/display/Display.h"
#include "platform/window/Icons.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A program file to start from, on the headless display; the start-up
// switches a start reads are forgotten after the test.
class ProgramStart : public ::testing::Test {
protected:
    ProgramStart() {
        platform::testing::UseHeadlessDisplay();
        std::ofstream(program) << "program";
    }
    ~ProgramStart() override { ResetStartupSwitches(); }

    TempFolder folder;
    const std::string program = (folder.Path() / "velzar").string();
};

TEST_F(ProgramStart, TheSkinEngineIsReadyBeforeTheTitleAndTheWindows) {
    ASSERT_FALSE(SkinEngineStarted());
    ASSERT_EQ(LibraryDefaultShadows().Active, nullptr);

    int windowsMade = 0;
    StartProgram({"/skpreview"}, program, [&] {
        ++windowsMade;
        EXPECT_TRUE(SkinEngineStarted());
        EXPECT_EQ(Application->Title(), "Велзар");
        EXPECT_EQ(TPicture::GraphicClassOf("png"), &TPngPicture::StaticClass()) << "the codec keeps .png files";
        EXPECT_NE(SkinGlowFunctions().Create, nullptr);
        EXPECT_GE(DrawingUnitStarts(), 1);
        EXPECT_NE(ProgramLargeIcon(), nullptr);
        EXPECT_NE(ProgramSmallIcon(), nullptr);
        EXPECT_TRUE(PreviewRequested());
        // The windows about to be made show the icon the package installs.
        const auto sizes = platform::IconImages(platform::LoadIcon(nullptr, platform::IDI_APPLICATION));
        ASSERT_FALSE(sizes.empty());
        const TIconImage art = DrawVelzarIcon(sizes.front().width);
        const TIconPixel& middle = art.At(art.Size / 2, art.Size / 2);
        EXPECT_EQ(sizes.front().pixels[static_cast<std::size_t>(art.Size / 2 * art.Size + art.Size / 2)],
                  std::uint32_t{middle.Alpha} << 24 | std::uint32_t{middle.Red} << 16 |
                      std::uint32_t{middle.Green} << 8 | middle.Blue);
        // The main window's manager finds the library's shadows.
        const TSkDefaultShadows shadows = LibraryDefaultShadows();
        ASSERT_NE(shadows.Active, nullptr);
        ASSERT_NE(shadows.Inactive, nullptr);
        TSkinManager manager(nullptr);
        EXPECT_EQ(manager.DefaultShadows.Active, shadows.Active);
        EXPECT_EQ(manager.DefaultShadows.Inactive, shadows.Inactive);
    });
    EXPECT_EQ(windowsMade, 1);

    // A control the report library holds on its hidden window is let go at the end.
    TEdit held(nullptr);
    held.SetParent(&HiddenParentForm());
    EndProgram();
    EXPECT_EQ(held.Parent(), nullptr);
    EXPECT_FALSE(SkinEngineStarted());
    EXPECT_EQ(LibraryDefaultShadows().Active, nullptr);
    EXPECT_EQ(ProgramLargeIcon(), nullptr);
    EXPECT_EQ(TPicture::GraphicClassOf("png"), &TPngPicture::StaticClass());
}

// The report classes' property tables are built when the first report is
// made, not at every start: the windows a start makes hold no report.
TEST_F(ProgramStart, TheReportClassesAreMadeKnownByTheFirstReportNotByTheStart) {
    const char* templateClasses[] = {"TrpReportPage", "TrpMemoView", "TrpMasterData", "TrpPictureView"};

    StartProgram({}, program, [&] {
        for (const char* name : templateClasses) EXPECT_EQ(GetClass(name), nullptr) << name;
    });
    {
        TrpReport report(nullptr);
        for (const char* name : templateClasses) {
            const TClassInfo* info = GetClass(name);
            ASSERT_NE(info, nullptr) << name << " is what a template names";
            EXPECT_EQ(info->Name(), name);
        }
    }
    EndProgram();
}

}  // namespace
