// Every window the program can open, made as the program makes it, carries
// skinned controls and, of the plain classes, only those the skin manager's
// lists of foreign classes leave out (the plain grid, status bars and
// report preview): the window-creation hook never skins a class,
// the lists name it (the form's skin then wraps it), the form's skin shows
// through it (a plain label), or another engine paints it whole.

#include "tests/support/ColorPixels.h"
#include "tests/support/PrivatePrintServer.h"
#include "tests/device/HexFileBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/viewer/SkinnedProgramFixture.h"

#include "device/forms/FirmwareForm.h"
#include "device/link/DeviceAnnouncements.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/MoveSizeLoop.h"
#include "report/forms/PrintDialog.h"
#include "report/forms/ProgressForm.h"
#include "report/objects/Report.h"
#include "report/printers/Printers.h"
#include "settings/dialogs/FileChooserForm.h"
#include "settings/dialogs/SystemSettingsForm.h"
#include "settings/dialogs/WarningForm.h"
#include "settings/dip/DipSettingsForm.h"
#include "settings/firststage/FirstStageSettingsForm.h"
#include "settings/printout/SettingsPrintForm.h"
#include "settings/secondstage/SecondStageSettingsForm.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/library/ThirdPartyList.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/forms/hook/NeverSkinned.h"
#include "skin/forms/scrollbars/ScrollBoxWnd.h"
#include "platform/window/WindowClasses.h"
#include "ui/controls/Button.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/controls/Panels.h"
#include "ui/controls/ScrollBox.h"
#include "ui/core/ScopeGuards.h"
#include "ui/dialogs/StandardDialogForm.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Colors.h"
#include "ui/forms/Screen.h"
#include "viewer/forms/ErrorListForm.h"
#include "viewer/forms/PeriodForm.h"
#include "viewer/forms/ReportForm.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Controls of other engines that paint every pixel of their own, with no
// skinned class to come; their children are still walked.
const std::map<std::string, std::string> kOwnPaintedClasses = {
    {"TChart", "the chart engine"},
    {"TrpPreviewWorkspace", "the report engine's page area"},
    {"TImage", "a picture the window draws (the print dialog's copies)"},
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

// The skin adapter lets the form's skin show through a plain label it
// walked, in the skin's font colour.
bool ShowsTheSkinThrough(const TSkinManager& manager, const TControl& control) {
    const auto* label = dynamic_cast<const TLabel*>(&control);
    return label && label->Transparent() &&
           label->Font()->Color() == static_cast<TColor>(GlobalFontColor(manager.Skin()));
}

struct PlainControl {
    std::string Path;
    std::string Class;
};

// The visible controls under `parent` (a hidden one hides its children too)
// that are neither skinned, never skinned, wrapped nor painted by another
// engine; and a part of a wrapped class that a skinned control made for
// itself, which would take a second skin over the one its owner paints.
void CollectPlainControls(const TSkinManager& manager, const TWinControl& parent, const std::string& path,
                          std::vector<PlainControl>& found, std::set<std::string>& wrappedSeen) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        if (!control->Visible()) continue;
        const std::string className = control->ClassName();
        const std::string name = path + "/" + (control->Name().empty() ? className : control->Name());
        const bool skinned = IsSkinnedClass(control->ClassType());
        if (IsWrappedClass(manager, className)) wrappedSeen.insert(className);
        else if (!skinned && !IsNeverSkinnedClass(className) && !kOwnPaintedClasses.count(className) &&
                 !ShowsTheSkinThrough(manager, *control))
            found.push_back({name, className});
        for (int part = 0; skinned && part < control->ComponentCount(); ++part)
            if (const std::string partClass = control->Components(part)->ClassName(); IsWrappedClass(manager, partClass))
                found.push_back({name, "skinned control with a wrapped " + partClass + " part"});
        if (const auto* container = dynamic_cast<const TWinControl*>(control))
            CollectPlainControls(manager, *container, name, found, wrappedSeen);
    }
}

class SkinnedWindowsTest : public MainWindowFixture {
protected:
    // The windows the fixture does not make, in the program's order.
    SkinnedWindowsTest() {
        MakeDeviceWindows();
        Form3 = new TForm3(nullptr);
        Form6 = new TForm6(nullptr);
        Form7 = new TForm7(nullptr);
        Form10 = new TForm10(nullptr);
        Form12 = new TForm12(nullptr);
        Form16 = new TForm16(nullptr);
        Form17 = new TForm17(nullptr);
        ReportForm2 = new TReportForm2(nullptr);
        Form18 = new TForm18(nullptr);
        // The printout window waits for the first print command, the
        // single-stage and event-marker windows for their menu items.
        Form15 = new TForm15(nullptr);
        Form14 = new TForm14(nullptr);
        Form4 = new TForm4(nullptr);
    }
    ~SkinnedWindowsTest() override {
        for (TForm* form : std::vector<TForm*>{Form4, Form14, Form15, Form18, ReportForm2, Form17, Form16, Form12, Form10, Form7,
                                               Form6, Form3})
            delete form;
        Form3 = nullptr, Form4 = nullptr, Form6 = nullptr, Form7 = nullptr, Form10 = nullptr, Form12 = nullptr, Form14 = nullptr;
        Form15 = nullptr, Form16 = nullptr, Form17 = nullptr, Form18 = nullptr, ReportForm2 = nullptr;
    }
    std::vector<TForm*> EveryWindow() const {
        return {Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11,
                Form12, Form13, Form14, Form15, Form16, Form17, Form18, Form19, ReportForm2};
    }
};

}  // namespace

TEST_F(SkinnedWindowsTest, EveryVisibleControlOfEveryWindowIsSkinnedOrOfAClassTheListsLeaveOut) {
    std::vector<PlainControl> plain;
    std::set<std::string> wrappedSeen;
    for (TForm* form : EveryWindow()) {
        ASSERT_NE(form, nullptr);
        CollectPlainControls(*Form1->skSkinManager1, *form, form->Name(), plain, wrappedSeen);
    }
    std::set<std::string> paths;
    for (const PlainControl& control : plain) paths.insert(control.Path + " " + control.Class);
    EXPECT_EQ(paths, (std::set<std::string>{"Form1/StatusBar1 TStatusBar", "Form6/StatusBar1 TStatusBar",
                                            "Form8/TStringGrid TStringGrid", "Form15/rpPreview1 TrpPreview",
                                            "Form18/StatusBar1 TStatusBar"}));
    EXPECT_EQ(wrappedSeen, std::set<std::string>{"TScrollBox"});
}

// The walk itself: a plain control put on a window is found, through a
// skinned container and by its path, and so is a plain label the skin does
// not show through and a skinned control with a wrapped part of its own; a
// hidden control and its children, a wrapped one (a plain group box) and a
// see-through label are not.
TEST_F(SkinnedWindowsTest, APlainControlOnAWindowIsFound) {
    auto* holder = new TSkPanel(Form9);
    holder->SetName("Holder");
    holder->SetParent(Form9);
    auto* plain = new TMemo(Form9);
    plain->SetName("PlainMemo");
    plain->SetParent(holder);
    auto* hidden = new TPanel(Form9);
    hidden->SetParent(Form9);
    hidden->SetVisible(false);
    auto* underHidden = new TMemo(Form9);
    underHidden->SetParent(hidden);
    auto* wrapped = new TGroupBox(Form9);
    wrapped->SetParent(holder);
    auto* opaqueLabel = new TLabel(Form9);
    opaqueLabel->SetName("OpaqueLabel");
    opaqueLabel->SetParent(holder);
    auto* seeThroughLabel = new TLabel(Form9);
    seeThroughLabel->SetParent(holder);
    seeThroughLabel->SetTransparent(true);
    seeThroughLabel->Font()->SetColor(static_cast<TColor>(GlobalFontColor(Form1->skSkinManager1->Skin())));
    auto* skinned = new TSkCheckBox(Form9);
    skinned->SetName("SkinnedBox");
    skinned->SetParent(holder);
    new TButton(skinned);

    std::vector<PlainControl> found;
    std::set<std::string> wrappedSeen;
    CollectPlainControls(*Form1->skSkinManager1, *Form9, Form9->Name(), found, wrappedSeen);
    std::set<std::string> paths;
    for (const PlainControl& control : found) paths.insert(control.Path + " " + control.Class);
    const std::string at = Form9->Name() + "/Holder/";
    EXPECT_EQ(paths, (std::set<std::string>{at + "PlainMemo TMemo", at + "OpaqueLabel TLabel",
                                            at + "SkinnedBox skinned control with a wrapped TButton part"}));
    EXPECT_TRUE(wrappedSeen.count("TGroupBox"));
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

// The caption of " Подключение по USB " shows its own grey over the skin in
// the three flight-controller settings windows, and the single-stage
// window's turns green while a flight controller is connected.
TEST_F(SkinnedWindowsTest, TheUsbCaptionsShowTheirColourOverTheSkin) {
    const auto pixelsOf = [](TSkGroupBox& usb, TColor color) {
        const auto pixels = platform::testing::WindowPixels(usb.Handle());
        const TRect caption = usb.CaptionArea();
        int count = 0;
        for (int y = caption.Top; pixels && y < caption.Bottom; ++y)
            for (int x = caption.Left; x < caption.Right; ++x)
                count += (pixels->Get(x, y) & 0xFFFFFFu) == RgbToPixel(static_cast<std::uint32_t>(color));
        return count;
    };
    constexpr int kInkPixels = 20;
    for (TForm* form : std::vector<TForm*>{Form14, Form18, Form6}) {
        SCOPED_TRACE(form->Name());
        form->Show();
        RunMessages();
        TSkGroupBox* usb = nullptr;
        for (int i = 0; i < form->ComponentCount() && !usb; ++i)
            if (auto* box = dynamic_cast<TSkGroupBox*>(form->Components(i)); box && box->Caption() == " Подключение по USB ")
                usb = box;
        ASSERT_NE(usb, nullptr);
        ASSERT_TRUE(usb->SkinData()->HasSkin());
        EXPECT_GE(pixelsOf(*usb, 0x808080), kInkPixels);
        form->Hide();
    }
    Form14->Show();
    RunMessages();
    DeviceAnnouncements().EnableDeviceSettingsButtons();
    RunMessages();
    EXPECT_GE(pixelsOf(*Form14->GroupBox9, 0x008000), kInkPixels);
    DeviceAnnouncements().DisableDeviceSettingsButtons();
    Form14->Hide();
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
    const std::uint32_t want = RgbToPixel(red);
    const auto pixels = platform::testing::WindowPixels(Form11->panDevState3->Handle());
    ASSERT_TRUE(pixels);
    const int w = static_cast<int>(pixels->Width()), h = static_cast<int>(pixels->Height());
    for (const TPoint p : {TPoint{2, 2}, TPoint{w - 3, h - 3}, TPoint{4, h / 2}, TPoint{w - 5, 3}})
        EXPECT_EQ(pixels->Get(p.X, p.Y) & 0xFFFFFFu, want) << p.X << ", " << p.Y;
    Form11->Hide();
}

// Closed and shown again under the skin, the firmware window still names the
// file whose image stays chosen.
TEST_F(SkinnedWindowsTest, TheFirmwareWindowNamesTheChosenFileWhenShownAgain) {
    TempFolder folder;
    const std::string file = folder.Write(
        "good.hex", JoinLines({SegmentLine(0x0800), DataLine(0, std::vector<std::uint8_t>(32, 0xAA)), EndLine()}));
    Form1->N11->Click();
    RunMessages();
    ASSERT_TRUE(Form11->Visible());
    Form11->OpenFirmware(file);
    ASSERT_EQ(Form11->Edit1->Text(), file);
    // "Закрыть", then the title bar's close.
    for (const auto& close : std::vector<std::function<void()>>{
             [] { Form11->Button3->Click(); },
             [] { platform::SendMessage(Form11->Handle(), platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0); }}) {
        close();
        RunMessages();
        ASSERT_FALSE(Form11->Visible());
        Form1->N11->Click();
        RunMessages();
        EXPECT_EQ(Form11->Edit1->Text(), file);
    }
    Form11->Hide();
}

namespace {

// The event-marker, DIP and second-stage windows as the program makes them,
// after the form skinning joined the window-creation hook.
class SkinnedScrollBoxesTest : public SkinnedProgramFixture {
protected:
    SkinnedScrollBoxesTest() {
        Form6 = new TForm6(nullptr);
        Form12 = new TForm12(nullptr);
        Form4 = new TForm4(nullptr);
    }
    ~SkinnedScrollBoxesTest() override {
        for (TForm* form : std::vector<TForm*>{Form4, Form12, Form6}) delete form;
        Form4 = nullptr, Form12 = nullptr, Form6 = nullptr;
    }
};

}  // namespace

// Shown under the skin, their scroll boxes are taken by the scroll box's
// wrapper, whose skinned bars replace the plain ones; the event-marker
// window's box scrolls, so its vertical bar shows.
TEST_F(SkinnedScrollBoxesTest, TheThreeScrollBoxesAreWrappedWithSkinnedBars) {
    const std::vector<std::pair<TForm*, TScrollBox*>> boxes = {
        {Form4, Form4->ScrollBox1}, {Form12, Form12->ScrollBox1}, {Form6, Form6->ScrollBox1}};
    for (const auto& [form, box] : boxes) {
        SCOPED_TRACE(form->Name());
        form->Show();
        RunMessages();
        auto* wrapper = dynamic_cast<TxScrollBoxWnd*>(GetWndWrapper(box->Handle()));
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->SkinData->SkinSection(), "PANEL_LOW");
        ASSERT_NE(wrapper->VertBar, nullptr);
        if (form == Form4) {
            EXPECT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
            EXPECT_FALSE(wrapper->VertBarRect().IsEmpty());
        }
        form->Hide();
        RunMessages();
    }
}

namespace {

// The windows the printout's "Печать" opens, each walked while it is up,
// over the test's own print server (a queue with properties, as a real one):
// the print dialog, the printer's properties from its button, the save
// dialog of printing into a file; and the printout itself while its sheet
// is prepared, and the progress window while the sheet prints. That one has
// no border, which the window-creation hook leaves to itself: its controls,
// which cover it whole, carry its skin.
class PrintoutWindowsTest : public SkinnedProgramFixture {
protected:
    void SetUp() override {
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
        GlobalPrinters().FillPrinters();
        Form15 = new TForm15(nullptr);
    }
    void TearDown() override {
        delete Form15;
        Form15 = nullptr;
        server.reset();
        GlobalPrinters().FillPrinters();
    }
    // A window walked once, under its name (its caption when it has none).
    void Walk(TCustomForm& window, bool framed = true) {
        const std::string name = window.Name().empty() ? window.Caption() : window.Name();
        if (!walked.insert(name).second) return;
        if (framed) {
            EXPECT_TRUE(SkinCommandAnswered(window.Handle(), ScIsSkinned)) << name << " has no skin";
        }
        if (IsSystemDialog(window)) {
            CollectUnskinned(window, name);
            return;
        }
        CollectPlainControls(*Form1->skSkinManager1, window, name, plain, wrappedSeen);
        CollectUnwrapped(window, name);
    }
    static bool IsSystemDialog(TCustomForm& window) {
        char name[sizeof("#32770") + 1] = {};
        platform::GetClassName(window.Handle(), name, static_cast<int>(sizeof(name)));
        return std::string(name) == kStandardDialogClass;
    }
    // A system dialog's wrapper skins its windowed children by their kind.
    void CollectUnskinned(const TWinControl& parent, const std::string& path) {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            auto* control = dynamic_cast<TWinControl*>(parent.Controls(i));
            if (!control || !control->Visible()) continue;
            const std::string name = path + "/" + (control->Name().empty() ? control->ClassName() : control->Name());
            if (SendSkinCommandNoParam(control, ScIsSkinned) != 1)
                plain.push_back({name, control->ClassName() + std::string(" not skinned in a system dialog")});
            CollectUnskinned(*control, name);
        }
    }
    // A shown control of a wrapped class that its wrapper has not taken.
    void CollectUnwrapped(const TWinControl& parent, const std::string& path) {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            TControl* control = parent.Controls(i);
            if (!control->Visible()) continue;
            const std::string name = path + "/" + (control->Name().empty() ? control->ClassName() : control->Name());
            if (IsWrappedClass(*Form1->skSkinManager1, control->ClassName()) &&
                SendSkinCommandNoParam(control, ScIsSkinned) != 1)
                plain.push_back({name, control->ClassName() + std::string(" left unwrapped")});
            if (const auto* container = dynamic_cast<const TWinControl*>(control)) CollectUnwrapped(*container, name);
        }
    }
    static void Press(platform::UINT key) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
    }
    static void ClickOn(TControl& control) {
        const TPoint p = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
        platform::testing::Click(p.X, p.Y);
    }

    std::unique_ptr<PrivatePrintServer> server;
    TempFolder folder;
    std::set<std::string> walked, wrappedSeen;
    std::vector<PlainControl> plain;
};

}  // namespace

TEST_F(PrintoutWindowsTest, EveryWindowThePrintoutsPrintCommandOpensIsSkinnedAsItsKindIs) {
    Form15->Show();
    RunMessages();
    const std::string file = (folder.Path() / "sheet.pdf").string();
    // Each step acts once its window's loop waits for input.
    enum class Step { PrintDialog, Properties, IntoFile, SaveDialog, Done };
    Step step = Step::PrintDialog;
    Application->OnIdle = [&](TObject*, bool&) {
        TCustomForm* active = Screen->ActiveForm();
        auto* dialog = dynamic_cast<TrpPrintDialog*>(active);
        switch (step) {
            case Step::PrintDialog:
                if (!dialog) return;
                Walk(*dialog);
                ClickOn(*dialog->PropButton);
                step = Step::Properties;
                return;
            case Step::Properties:
                if (active && !dialog) {
                    Walk(*active);
                    Press(platform::VK_ESCAPE);
                }
                step = Step::IntoFile;
                return;
            case Step::IntoFile:
                if (!dialog) return;
                dialog->FileCB->SetChecked(true);
                ClickOn(*dialog->OkB);
                step = Step::SaveDialog;
                return;
            case Step::SaveDialog:
                if (!active || dialog) return;
                Walk(*active);
                platform::testing::TypeText(file.c_str());
                Press(platform::VK_RETURN);
                step = Step::Done;
                return;
            case Step::Done: return;
        }
    };
    Form15->rpReport1->OnProgress = [&](TrpReport& report, TrpReport::TrpProgressType type, int) {
        if (type == TrpReport::TrpProgressType::ptRunning) Walk(*Form15);
        if (type == TrpReport::TrpProgressType::ptPrinting && report.ProgressForm())
            Walk(*report.ProgressForm(), false);
    };
    const ScopeExit stop([] {
        Application->OnIdle = nullptr;
        Form15->rpReport1->OnProgress = nullptr;
    });
    Form15->Button1Click(Form15->Button1);
    RunMessages();

    EXPECT_EQ(step, Step::Done);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(walked, (std::set<std::string>{"Form15", "rpPrintDialog", "Свойства", "Print to file", "rpProgress"}));
    // The report's own print dialog keeps the plain classes the skin's
    // lists leave out; its buttons and group boxes are wrapped.
    std::set<std::string> plainClasses;
    for (const PlainControl& control : plain) plainClasses.insert(control.Class);
    EXPECT_EQ(plainClasses, (std::set<std::string>{"TCheckBox", "TComboBox", "TEdit", "TPaintBox", "TRadioButton",
                                                   "TUpDown", "TrpPreview"}));
    EXPECT_EQ(wrappedSeen, (std::set<std::string>{"TButton", "TGroupBox"}));
}

// The main window's "Печать" opens the chart's print dialog, and its
// printer's "Свойства" the printer's properties.
TEST_F(PrintoutWindowsTest, TheChartsPrintDialogAndThePrintersPropertiesAreSkinned) {
    Show();
    enum class Step { PrintDialog, Properties, ClosePrintDialog, Done };
    Step step = Step::PrintDialog;
    Application->OnIdle = [&](TObject*, bool&) {
        TCustomForm* active = Screen->ActiveForm();
        if (!active || active == Form1) return;
        switch (step) {
            case Step::PrintDialog:
                Walk(*active);
                if (auto* properties = dynamic_cast<TControl*>(active->FindComponent("Properties"))) ClickOn(*properties);
                step = Step::Properties;
                return;
            case Step::Properties:
                Walk(*active);
                Press(platform::VK_ESCAPE);
                step = Step::ClosePrintDialog;
                return;
            case Step::ClosePrintDialog:
                Press(platform::VK_ESCAPE);
                step = Step::Done;
                return;
            case Step::Done: return;
        }
    };
    const ScopeExit stop([] { Application->OnIdle = nullptr; });
    Form1->N31Click(Form1->N31);
    RunMessages();

    EXPECT_EQ(step, Step::Done);
    EXPECT_EQ(walked, (std::set<std::string>{"Печать", "Свойства"}));
    for (const PlainControl& control : plain) ADD_FAILURE() << control.Path << " is a plain " << control.Class;
}

// The print dialog's copies picture is drawn over a box of the window colour,
// set apart from its group's skin round it.
TEST_F(PrintoutWindowsTest, TheCopiesPictureLiesOnABoxOfTheWindowColour) {
    Form15->Show();
    RunMessages();
    std::optional<std::uint32_t> pictureCorner, groupBackground;
    Application->OnIdle = [&](TObject*, bool&) {
        auto* dialog = dynamic_cast<TrpPrintDialog*>(Screen->ActiveForm());
        if (!dialog || pictureCorner) return;
        const auto pixels = platform::testing::WindowPixels(dialog->Label2->Handle());
        if (!pixels) return;
        const TRect picture = dialog->CopiesPB->BoundsRect();
        pictureCorner = pixels->Get(picture.Right - 2, picture.Bottom - 2) & 0xFFFFFFu;
        // Beside the picture, below the collate box: nothing else there.
        groupBackground = pixels->Get(picture.Right + 4, picture.Bottom - 2) & 0xFFFFFFu;
        Press(platform::VK_ESCAPE);
    };
    const ScopeExit stop([] { Application->OnIdle = nullptr; });
    Form15->Button1Click(Form15->Button1);
    RunMessages();

    ASSERT_TRUE(pictureCorner && groupBackground);
    EXPECT_EQ(*pictureCorner, RgbToPixel(ColorToRGB(clWindow)));
    EXPECT_NE(*pictureCorner, *groupBackground);
}
