// Every window the program can open, made as the program makes it, carries
// only skinned controls: a visible control of a plain class fails, unless
// the window-creation hook never skins its class, the skin manager's lists
// of foreign classes name it (the form's skin then wraps it), or another
// engine paints it whole.

#include "tests/viewer/MainWindowFixture.h"

#include "device/link/DeviceAnnouncements.h"
#include "platform/display/DisplayTesting.h"
#include "settings/dialogs/FileChooserForm.h"
#include "settings/dialogs/SystemSettingsForm.h"
#include "settings/dialogs/WarningForm.h"
#include "settings/dip/DipSettingsForm.h"
#include "settings/firststage/FirstStageSettingsForm.h"
#include "settings/printout/SettingsPrintForm.h"
#include "settings/secondstage/SecondStageSettingsForm.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/core/library/ThirdPartyList.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/forms/hook/NeverSkinned.h"
#include "ui/core/TypeInfo.h"
#include "viewer/forms/ErrorListForm.h"
#include "viewer/forms/PeriodForm.h"
#include "viewer/forms/ReportForm.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Controls the windows keep plain by design, by path, with the reason.
const std::map<std::string, std::string> kPlainByDesign = {
    {"Form6/ScrollBox1", "the second-stage window's parameter box is a plain scroll box"},
    {"Form12/ScrollBox1", "the DIP window's parameter box is a plain scroll box"},
    {"Form4/ScrollBox1", "the event-marker window's box is a plain scroll box"},
};

// Controls of other engines that paint every pixel of their own, with no
// skinned class to come; their children are still walked.
const std::map<std::string, std::string> kOwnPaintedClasses = {
    {"TChart", "the chart engine"},
    {"TrpPreview", "the report engine's preview"},
    {"TrpPreviewWorkspace", "the report engine's page area"},
};

bool IsSkinnedClass(const TClassInfo& info) {
    for (const TClassInfo* c = &info; c; c = c->Parent())
        if (c->Name().rfind("TSk", 0) == 0) return true;
    return false;
}

bool IsWrappedClass(const TSkinManager& manager, const std::string& className) {
    for (int kind = 0; kind < ThirdKindCount; ++kind)
        if (manager.ThirdLists().Contains(static_cast<TSkThirdKind>(kind), className)) return true;
    return false;
}

struct PlainControl {
    std::string Path;
    std::string Class;
};

// The visible controls under `parent` (a hidden one hides its children too)
// that are neither skinned, never skinned, wrapped nor painted by another engine.
void CollectPlainControls(const TSkinManager& manager, const TWinControl& parent, const std::string& path,
                          std::vector<PlainControl>& found, std::set<std::string>& wrappedSeen,
                          std::set<std::string>& plainByDesignSeen) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        if (!control->Visible()) continue;
        const std::string className = control->ClassName();
        const std::string name = path + "/" + (control->Name().empty() ? className : control->Name());
        if (IsWrappedClass(manager, className)) wrappedSeen.insert(className);
        else if (kPlainByDesign.count(name) && !IsSkinnedClass(control->ClassType())) plainByDesignSeen.insert(name);
        else if (!IsSkinnedClass(control->ClassType()) && !IsNeverSkinnedClass(className) &&
                 !kOwnPaintedClasses.count(className))
            found.push_back({name, className});
        if (const auto* container = dynamic_cast<const TWinControl*>(control))
            CollectPlainControls(manager, *container, name, found, wrappedSeen, plainByDesignSeen);
    }
}

class SkinnedWindowsTest : public MainWindowFixture {
protected:
    // The windows the fixture does not make, in the program's order.
    SkinnedWindowsTest() {
        Form3 = new TForm3(nullptr);
        Form6 = new TForm6(nullptr);
        Form7 = new TForm7(nullptr);
        Form10 = new TForm10(nullptr);
        Form12 = new TForm12(nullptr);
        Form16 = new TForm16(nullptr);
        Form17 = new TForm17(nullptr);
        ReportForm2 = new TReportForm2(nullptr);
        Form18 = new TForm18(nullptr);
        // The printout window waits for the first print command.
        Form15 = new TForm15(nullptr);
    }
    ~SkinnedWindowsTest() override {
        for (TForm* form : std::vector<TForm*>{Form15, Form18, ReportForm2, Form17, Form16, Form12, Form10, Form7,
                                               Form6, Form3})
            delete form;
        Form3 = nullptr, Form6 = nullptr, Form7 = nullptr, Form10 = nullptr, Form12 = nullptr;
        Form15 = nullptr, Form16 = nullptr, Form17 = nullptr, Form18 = nullptr, ReportForm2 = nullptr;
    }
    std::vector<TForm*> EveryWindow() const {
        return {Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11,
                Form12, Form13, Form14, Form15, Form16, Form17, Form18, Form19, ReportForm2};
    }
};

}  // namespace

TEST_F(SkinnedWindowsTest, EveryVisibleControlOfEveryWindowIsSkinned) {
    std::vector<PlainControl> plain;
    std::set<std::string> wrappedSeen, plainByDesignSeen;
    for (TForm* form : EveryWindow()) {
        ASSERT_NE(form, nullptr);
        CollectPlainControls(*Form1->skSkinManager1, *form, form->Name(), plain, wrappedSeen, plainByDesignSeen);
    }
    for (const PlainControl& control : plain) ADD_FAILURE() << control.Path << " is a plain " << control.Class;
    // The plain classes the windows carry that the skin wraps.
    EXPECT_EQ(wrappedSeen, (std::set<std::string>{"TStatusBar", "TStringGrid", "TrpPreviewWorkspace"}));
    for (const auto& [path, reason] : kPlainByDesign)
        EXPECT_TRUE(plainByDesignSeen.count(path)) << path << " (" << reason << ") is not there as a plain control";
}

// The walk itself: a plain control put on a window is found, through a
// skinned container and by its path; a hidden one and its children are not.
TEST_F(SkinnedWindowsTest, APlainControlOnAWindowIsFound) {
    auto* holder = new TSkPanel(Form9);
    holder->SetName("Holder");
    holder->SetParent(Form9);
    auto* plain = new TCheckBox(Form9);
    plain->SetName("PlainBox");
    plain->SetParent(holder);
    auto* hidden = new TPanel(Form9);
    hidden->SetParent(Form9);
    hidden->SetVisible(false);
    auto* underHidden = new TCheckBox(Form9);
    underHidden->SetParent(hidden);
    auto* skinned = new TSkCheckBox(Form9);
    skinned->SetParent(holder);

    std::vector<PlainControl> found;
    std::set<std::string> wrappedSeen, plainByDesignSeen;
    CollectPlainControls(*Form1->skSkinManager1, *Form9, Form9->Name(), found, wrappedSeen, plainByDesignSeen);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Path, Form9->Name() + "/Holder/PlainBox");
    EXPECT_EQ(found[0].Class, "TCheckBox");
}

// The device-status and colour panels keep their own colour under any skin.
TEST_F(SkinnedWindowsTest, ColourPanelsKeepTheirOwnColour) {
    const std::vector<std::pair<std::string, TSkPanel*>> panels = {
        {"firmware status", Form11->panDevState3},  {"log-file status", Form5->panDevState},
        {"system settings status", Form10->Panel1}, {"DIP status", Form12->Panel1},
        {"marker legend", Form1->MarkerColor[1]},   {"floating legend", Form1->PanMarkerColor[1]},
        {"chart line colour", Form2->skPanel[1]},   {"event marker colour", Form4->ColorPanel(1)},
    };
    for (const auto& [what, panel] : panels) {
        ASSERT_NE(panel, nullptr) << what;
        EXPECT_EQ(panel->SkinData()->SkinSection(), "UNKNOWN") << what;
    }
}

// Shown under the skin, the firmware window's button takes the skin while
// its red device-status panel stays red from edge to edge.
TEST_F(SkinnedWindowsTest, TheStatusPanelStaysRedAmongSkinnedControls) {
    // Made after the main window and its skin manager, as the program makes it.
    delete Form11;
    Form11 = new TForm11(nullptr);
    Form11->Show();
    RunMessages();
    EXPECT_TRUE(Form11->Button3->SkinData()->HasSkin());
    EXPECT_FALSE(Form11->panDevState3->SkinData()->HasSkin());
    const platform::COLORREF red = kDeviceDisconnectedColor;
    const std::uint32_t want = (red & 0xFFu) << 16 | (red & 0xFF00u) | (red >> 16 & 0xFFu);
    const auto pixels = platform::testing::WindowPixels(Form11->panDevState3->Handle());
    ASSERT_TRUE(pixels);
    const int w = static_cast<int>(pixels->Width()), h = static_cast<int>(pixels->Height());
    for (const TPoint p : {TPoint{2, 2}, TPoint{w - 3, h - 3}, TPoint{4, h / 2}, TPoint{w - 5, 3}})
        EXPECT_EQ(pixels->Get(p.X, p.Y) & 0xFFFFFFu, want) << p.X << ", " << p.Y;
    Form11->Hide();
}
