// A skin chosen while the program runs reaches every open window, leaves
// none frozen and no drawing object behind, and the program starts with it
// next time; a skin that cannot be read says why and changes nothing.

#include "tests/viewer/SkinnedProgramFixture.h"

#include "report/forms/PrintDialog.h"
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "settings/printout/SettingsPrintForm.h"
#include "settings/ranges/SettingsBalloons.h"
#include "settings/singlestage/EasyFormLayout.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "tests/device/WindowDriving.h"
#include "tests/support/WindowShot.h"

#include "platform/display/DisplayTesting.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GuiResources.h"
#include "platform/system/Clock.h"
#include "platform/system/ThreadId.h"
#include "platform/window/Placement.h"
#include "platform/window/Timers.h"
#include "skin/core/package/SkinPackage.h"
#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/hook/FormHook.h"
#include "skin/forms/provider/SkinProvider.h"
#include "platform/menus/MenuTracking.h"
#include "ui/controls/Label.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"
#include "ui/menus/Menus.h"
#include "skin/forms/services/TitleIconPainter.h"
#include "tools/skingen/ClassicSkinArt.h"
#include "tools/skingen/SkinLook.h"
#include "skin/core/utils/SkinSystem.h"
#include "ui/core/IniFiles.h"
#include "ui/core/ScopeGuards.h"
#include "ui/controls/ComboBox.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "platform/window/Painting.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The dark generated skin's title is dark, the internal skin's light.
constexpr int kMidLightness = 128;

class SkinChangeTest : public SkinnedProgramFixture {
protected:
    SkinChangeTest() {
        skins.Write(GraphiteLook().Name + ".skz", WriteSkinPackage(SkinEntries(GraphiteLook())));
        StartWithSkinFolder();
    }
    // The skin folder is the program's own in use; here it is the test's.
    void StartWithSkinFolder() {
        Form1->skSkinManager1->SetSkinDirectory(skins.Path().string());
        MakeDeviceWindows();
        Show();
        for (TForm* form : OpenWindows()) {
            form->Show();
            RunMessages();
        }
    }
    std::vector<TForm*> OpenWindows() const { return {Form1, Form2, Form5, Form9, Form11}; }

    // An item of the skin menu, as the user chooses it.
    void Choose(std::size_t item) {
        Form1->SkinItems[item]->Click();
        RunMessages();
    }
    // The windows' images are cut to their frames a while after the skin
    // changes stop, however long the changes took: the clock is stepped past
    // that while and the settling timers answered on the way.
    static void LetTheImagesSettle() {
        const platform::testing::VirtualClockScope clock;
        constexpr unsigned kSteps = TSkinProvider::kSkinChangesCloseMs / TSkinProvider::kImageSettleMs + 3;
        for (unsigned step = 0; step < kSteps; ++step) {
            platform::testing::AdvanceClock(TSkinProvider::kImageSettleMs);
            RunMessages();
        }
    }
    // The mean of red, green and blue in the middle of the window's title.
    static int TitleLightness(TForm* form) {
        constexpr int kTitleRow = 8;
        const std::uint32_t p = platform::testing::WindowPixel(form->Handle(), form->Width() / 2, kTitleRow);
        return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
    }
    // Windowed controls meant to show (they and their parents visible) whose
    // window does not: what a freeze left behind.
    static void CollectFrozen(TWinControl* control, const std::string& path, std::string& frozen) {
        if (!control->Visible() || !control->HandleAllocated()) return;
        if (!platform::IsWindowVisible(control->Handle())) frozen += path + "\n";
        for (int i = 0; i < control->ControlCount(); ++i)
            if (auto* child = dynamic_cast<TWinControl*>(control->Controls(i)))
                CollectFrozen(child, path + "/" + (child->Name().empty() ? child->ClassName() : child->Name()), frozen);
    }
    std::string FrozenWindows() const {
        std::string frozen;
        for (TForm* form : OpenWindows()) CollectFrozen(form, form->Name(), frozen);
        return frozen;
    }
    int StoredSkinItem() const { return TIniFile(SettingsFile()).ReadInteger("Form", "SetSkin", 0); }

    // How far apart, as a contrast ratio (1 to 21), the lightest and the
    // darkest pixel of the window's first menu item are: its text against
    // the menu line behind it.
    static double FirstMenuItemContrast(TForm* form) {
        platform::RECT item{}, window{};
        if (!platform::GetMenuItemRect(form->Handle(), form->Menu()->Handle(), 0, &item) ||
            !platform::GetWindowRect(form->Handle(), &window))
            return 0;
        const std::shared_ptr<platform::BitmapSurface> pixels = platform::testing::WindowPixels(form->Handle());
        if (!pixels) return 0;
        double darkest = 1, lightest = 0;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left; x < item.right; ++x) {
                const double luminance = RelativeLuminance(pixels->Get(x - window.left, y - window.top));
                darkest = std::min(darkest, luminance);
                lightest = std::max(lightest, luminance);
            }
        return (lightest + 0.05) / (darkest + 0.05);
    }
    // The luminance of a 0x00RRGGBB colour as contrast ratios weigh it.
    static double RelativeLuminance(std::uint32_t rgb) {
        const auto linear = [](std::uint32_t byte) {
            const double c = byte / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) + 0.0722 * linear(rgb & 0xFF);
    }

    TempFolder skins;
};

}  // namespace

// The skin menu's items: "Graphite" is the dark skin in the skin folder;
// "Snow" is in no folder, so the manager falls back on its internal skin.
constexpr std::size_t kNoSkinItem = 0, kGraphiteItem = 1, kSnowItem = 2, kAmberItem = 3;

TEST_F(SkinChangeTest, AChosenSkinReachesEveryOpenWindowAndStaysForTheNextStart) {
    for (TForm* form : OpenWindows()) EXPECT_GT(TitleLightness(form), kMidLightness) << form->Name();
    ASSERT_EQ(FrozenWindows(), "");

    Choose(kGraphiteItem);

    EXPECT_EQ(Form1->skSkinManager1->SkinName(), "Graphite");
    for (TForm* form : OpenWindows()) EXPECT_LT(TitleLightness(form), kMidLightness) << form->Name();
    // Frozen while the skin changed, every window shows again as it did.
    EXPECT_EQ(FrozenWindows(), "");
    EXPECT_EQ(StoredSkinItem(), static_cast<int>(kGraphiteItem) + 1);

    Restart();
    StartWithSkinFolder();
    EXPECT_EQ(Form1->skSkinManager1->SkinName(), "Graphite");
    EXPECT_TRUE(Form1->SkinItems[kGraphiteItem]->Checked());
    for (TForm* form : OpenWindows()) EXPECT_LT(TitleLightness(form), kMidLightness) << form->Name();
    EXPECT_TRUE(boxes.empty());
}

// Text meant to be read stands out from what is behind it in either skin.
constexpr double kLegibleContrast = 4.5;

TEST_F(SkinChangeTest, TheMenuLinesTextIsLegibleInEitherSkin) {
    EXPECT_GE(FirstMenuItemContrast(Form1), kLegibleContrast) << "the internal skin";
    Choose(kGraphiteItem);
    for (TForm* form : std::vector<TForm*>{Form1, Form11}) EXPECT_GE(FirstMenuItemContrast(form), kLegibleContrast) << form->Name();
}

// A settings value out of its range stays marked light red once its edit
// has lost the focus, and its text reads on the mark, in either skin.
TEST_F(SkinChangeTest, AnOutOfRangeMarkStaysAfterTheFocusLeavesAndItsTextReads) {
    constexpr std::uint32_t kMark = 0xFFB3B3;  // light red as the screen shows it
    Form14 = new TForm14(nullptr);
    ScopeExit freed([] { delete Form14, Form14 = nullptr; });
    Form14->Show();
    Form14->ShowSettingsPanels();
    RunMessages();
    TSkDecimalSpinEdit* edit = Form14->SpinEdit("skDecimalSpinEdit11");  // "Ускорение торможения", 0,01/0,99
    Form14->ScrollBox1->ScrollInView(edit);
    for (const std::size_t item : {kSnowItem, kGraphiteItem}) {
        SCOPED_TRACE(item == kGraphiteItem ? "dark skin" : "internal skin");
        Choose(item);
        Focus(edit);
        edit->SelectAll();
        platform::testing::TypeText("5");
        Press(platform::VK_END);
        ASSERT_EQ(edit->Color(), RangeMarkColor);
        Press(platform::VK_TAB);
        ASSERT_FALSE(edit->Focused());
        RunMessages();
        const WindowShot shot(edit->Handle());
        // Inside the frame, right of the text and left of the arrows.
        EXPECT_EQ(shot(edit->Width() / 2, edit->Height() / 2), kMark);
        double darkest = 1;
        for (int y = 2; y < edit->Height() - 2; ++y)
            for (int x = 2; x < edit->Width() / 3; ++x) darkest = std::min(darkest, RelativeLuminance(shot(x, y)));
        EXPECT_GE((RelativeLuminance(kMark) + 0.05) / (darkest + 0.05), kLegibleContrast) << "the text on the mark";
        Focus(edit);
        edit->SelectAll();
        platform::testing::TypeText("0,5");
        Press(platform::VK_END);
        Press(platform::VK_TAB);
        RunMessages();
        EXPECT_NE(edit->Color(), RangeMarkColor);
        EXPECT_NE(WindowShot(edit->Handle())(edit->Width() / 2, edit->Height() / 2), kMark) << "the mark taken away";
    }
}

// The single-stage window's scroll box shows its own colour in the strip
// between its panels and its scroll bar: the internal skin's cream, and in
// the dark skin a dark grey like its panels', never a pale cream turned olive.
// The strip keeps that colour down to the box's bottom edge: the client's
// last row shows the inside of the skin's frame, which must not stand out.
TEST_F(SkinChangeTest, TheScrollBoxBesideTheSettingsPanelsTakesEachSkinsOwnLook) {
    constexpr std::uint32_t kCream = 0xF2EFDF;
    // Each channel of the dark strip within this of the panel's face beside it.
    constexpr int kNearPanelFace = 12;
    Form14 = new TForm14(nullptr);
    ScopeExit freed([] { delete Form14, Form14 = nullptr; });
    Form14->Show();
    Form14->ShowSettingsPanels();
    RunMessages();
    const TSkPanel* panel = Form14->pnlBlock1;
    const int stripX = panel->Left() + panel->Width() + 2, y = panel->Top() + panel->Height() / 2;
    ASSERT_LT(stripX, Form14->ScrollBox1->ClientWidth());
    for (const std::size_t item : {kSnowItem, kGraphiteItem}) {
        SCOPED_TRACE(item == kGraphiteItem ? "dark skin" : "internal skin");
        Choose(item);
        Form14->Repaint();
        RunMessages();
        const WindowShot shot = WindowShot::OfClientArea(Form14->ScrollBox1->Handle());
        const std::uint32_t strip = shot(stripX, y), face = shot(panel->Left() + 2, y);
        const std::uint32_t bottom = shot(stripX, Form14->ScrollBox1->ClientHeight() - 1);
        EXPECT_EQ(bottom, strip) << std::hex << "the strip's bottom row " << bottom << " under " << strip;
        if (item == kSnowItem) {
            EXPECT_EQ(strip, kCream);
            continue;
        }
        for (const int shift : {16, 8, 0})
            EXPECT_LE(std::abs(int((strip >> shift) & 0xFF) - int((face >> shift) & 0xFF)), kNearPanelFace)
                << std::hex << "strip " << strip << ", panel " << face;
    }
}

// The single-stage window's section strips keep their own colours inside
// the frame the skin gives the panel they head: no white and grey bevel of
// the light scheme on the dark skin's panels, and the same frame as the
// panel's in the internal skin.
TEST_F(SkinChangeTest, TheSettingsSectionStripIsFramedAsItsPanel) {
    Form14 = new TForm14(nullptr);
    ScopeExit freed([] { delete Form14, Form14 = nullptr; });
    Form14->Show();
    Form14->ShowSettingsPanels();
    RunMessages();
    TSkPanel* panel = Form14->pnlBlock1;
    ASSERT_GT(panel->ControlCount(), 0);
    const TControl* strip = panel->Controls(0);
    ASSERT_EQ(strip->Caption(), EasyPanelCaption(0));
    const auto own = static_cast<std::uint32_t>(EasyPanelColor(0));
    const std::uint32_t ownRgb = ((own & 0xFF) << 16) | (own & 0xFF00) | ((own >> 16) & 0xFF);
    const int stripMiddle = strip->Height() / 2, right = panel->Width() - 1, across = panel->Width() / 8;
    const int below = strip->Height() + strip->Height() / 2;  // the panel's side, just under the strip
    for (const std::size_t item : {kSnowItem, kGraphiteItem}) {
        SCOPED_TRACE(item == kGraphiteItem ? "dark skin" : "internal skin");
        Choose(item);
        Form14->Repaint();
        RunMessages();
        const WindowShot shot = WindowShot::OfClientArea(panel->Handle());
        EXPECT_EQ(shot(0, stripMiddle), shot(0, below)) << std::hex << "left: strip " << shot(0, stripMiddle)
                                                        << ", panel " << shot(0, below);
        EXPECT_EQ(shot(right, stripMiddle), shot(right, below))
            << std::hex << "right: strip " << shot(right, stripMiddle) << ", panel " << shot(right, below);
        // The panel's own top and bottom lie under the strip or out of view:
        // the strip's are the colour of the panel's sides.
        for (const int row : {0, strip->Height() - 1})
            EXPECT_EQ(shot(across, row), shot(0, below))
                << std::hex << "row " << row << ": strip " << shot(across, row) << ", panel " << shot(0, below);
        EXPECT_EQ(shot(across, stripMiddle), ownRgb) << std::hex << "inside: " << shot(across, stripMiddle);
    }
}

// The settings printout's preview, whose class the skin's lists do not
// name, keeps its own sunken edge in every skin.
TEST_F(SkinChangeTest, TheSettingsPrintoutsPreviewKeepsItsOwnEdgeInEachSkin) {
    Form15 = new TForm15(nullptr);
    ScopeExit freed([] { delete Form15, Form15 = nullptr; });
    TrpPreview* preview = Form15->rpPreview1;
    std::vector<std::vector<std::uint32_t>> frames;
    for (const std::size_t item : {kSnowItem, kGraphiteItem}) {
        Choose(item);
        Form15->Show();
        RunMessages();
        const WindowShot shot(preview->Handle());
        const int w = preview->Width(), h = preview->Height();
        // The frame's two rows and columns, halfway along each side.
        std::vector<std::uint32_t> frame;
        for (const int depth : {0, 1})
            frame.insert(frame.end(), {shot(depth, h / 2), shot(w / 2, depth), shot(w - 1 - depth, h / 2),
                                       shot(w / 2, h - 1 - depth)});
        frames.push_back(frame);
        Form15->Hide();
    }
    EXPECT_EQ(frames[1], frames[0]) << "the dark skin's edge against the internal skin's";
    EXPECT_NE(frames[0][0], frames[0][2]) << "a sunken edge: its left and right sides differ";
}

// The print dialog's print-mode pictures show their sheets on the list's
// own colour: in the dark skin no white box stands round the sheet.
TEST_F(SkinChangeTest, ThePrintModePictureLeavesTheListsColourRoundItsSheets) {
    constexpr std::uint32_t kWhite = 0xFFFFFF;
    // In the list's face, where the item is drawn: left of the first sheet
    // of the picture, and between the picture and the text.
    constexpr int kBesideSheetX = 12, kBeforeTextX = 72;
    auto* dialog = new TrpPrintDialog(nullptr);
    ScopeExit freed([dialog] { delete dialog; });
    Choose(kGraphiteItem);
    dialog->Show();
    RunMessages();
    TComboBox* modes = dialog->PrintModeCB;
    ASSERT_EQ(modes->ItemIndex(), 0);
    const WindowShot shot(modes->Handle());
    const int y = modes->Height() / 2;
    const std::uint32_t face = shot(kBeforeTextX, y);
    EXPECT_EQ(shot(kBesideSheetX, y), face) << std::hex << shot(kBesideSheetX, y) << " beside " << face;
    bool sheetShows = false;
    for (int x = kBesideSheetX; x < kBeforeTextX; ++x) sheetShows = sheetShows || shot(x, y) == kWhite;
    EXPECT_TRUE(sheetShows) << "no white sheet in the picture";
    dialog->Hide();
}

// The report print dialog's captions stand on its group boxes, which the
// skin wraps: in the dark skin they are the skin's light text on the
// group's dark face, not on a plain light one where they could not be read.
TEST_F(SkinChangeTest, TheReportPrintDialogsCaptionsStandOutOnTheirGroupsInEachSkin) {
    auto* dialog = new TrpPrintDialog(nullptr);
    ScopeExit freed([dialog] { delete dialog; });
    constexpr int kLegibleContrast = 100;
    const auto lightness = [](std::uint32_t rgb) {
        return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3;
    };
    for (const std::size_t item : {kSnowItem, kGraphiteItem}) {
        SCOPED_TRACE(item == kGraphiteItem ? "dark skin" : "internal skin");
        Choose(item);
        dialog->Show();
        RunMessages();
        for (TLabel* label : {dialog->NameL, dialog->CopiesL, dialog->PrintL}) {
            SCOPED_TRACE(label->Name());
            auto* group = dynamic_cast<TWinControl*>(label->Parent());
            ASSERT_NE(group, nullptr);
            const WindowShot shot = WindowShot::OfClientArea(group->Handle());
            const TRect r = label->BoundsRect();
            int lightest = 0, darkest = 255;
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x) {
                    lightest = std::max(lightest, lightness(shot(x, y)));
                    darkest = std::min(darkest, lightness(shot(x, y)));
                }
            EXPECT_GT(lightest - darkest, kLegibleContrast) << "text and face " << lightest << " and " << darkest;
        }
        dialog->Hide();
    }
}

// The open dialog's "Тип файла" is a plain combo of the class library: its
// frame rings its field in the field's own colour, dark in the dark skin as
// every other combo there, and so does the box of its arrow.
TEST_F(SkinChangeTest, TheOpenDialogsFileTypeComboKeepsItsFieldsColourRoundIt) {
    for (const std::size_t item : {kSnowItem, kGraphiteItem}) {
        SCOPED_TRACE(item == kGraphiteItem ? "dark skin" : "internal skin");
        Choose(item);
        std::uint32_t field = 0, ring = 0, arrowBox = 0;
        bool seen = false;
        {
            ModalAnswer close(Form1, {platform::VK_ESCAPE}, [&] {
                TCustomForm* dialog = Screen->ActiveForm();
                auto* types = dialog ? dynamic_cast<TComboBox*>(dialog->FindComponent("FileType")) : nullptr;
                if (!types) return;
                platform::RedrawWindow(dialog->Handle(), nullptr, nullptr,
                                       platform::RDW_INVALIDATE | platform::RDW_FRAME | platform::RDW_ALLCHILDREN |
                                           platform::RDW_UPDATENOW);
                const std::uint32_t bgr = ColorToRGB(types->Color());
                field = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
                const WindowShot shot(types->Handle());
                ring = shot(2, types->Height() / 2);
                arrowBox = shot(types->Width() - 4, 4);
                seen = true;
            });
            Form1->skOpenDialog1->Execute();
            RunMessages();
        }
        ASSERT_TRUE(seen) << "no open dialog came";
        EXPECT_EQ(ring, field) << std::hex << ring << " round " << field;
        EXPECT_EQ(arrowBox, field) << std::hex << arrowBox << " beside " << field;
    }
}

TEST_F(SkinChangeTest, ChangingTheSkinBackAndForthLeavesNoDrawingObjectBehind) {
    // A first round makes what the skins keep made once.
    Choose(kGraphiteItem);
    Choose(kSnowItem);
    LetTheImagesSettle();
    const platform::DWORD before = platform::GetGuiResources(nullptr, platform::GR_GDIOBJECTS);
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        Choose(kGraphiteItem);
        Choose(kSnowItem);
    }
    LetTheImagesSettle();
    EXPECT_EQ(platform::GetGuiResources(nullptr, platform::GR_GDIOBJECTS), before);
    EXPECT_EQ(Form1->skSkinManager1->SkinName(), ClassicSkinName);
    for (TForm* form : OpenWindows()) EXPECT_GT(TitleLightness(form), kMidLightness) << form->Name();
}

TEST_F(SkinChangeTest, ASkinThatCannotBeReadSaysWhyAndChangesNothing) {
    skins.Write("Amber.skz", "not a skin at all");
    std::vector<std::string> errors;
    SetSkinMessageBoxFunction([&errors](const std::string& text, bool) { errors.push_back(text); });
    const ScopeExit boxesBack([] { SetSkinMessageBoxFunction(nullptr); });
    std::map<TForm*, int> lightness;
    for (TForm* form : OpenWindows()) lightness[form] = TitleLightness(form);

    Choose(kAmberItem);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Скин «Amber» не загружен.\nЭто не упакованный файл скина.\nОстаётся прежний скин.");
    EXPECT_EQ(Form1->skSkinManager1->SkinName(), ClassicSkinName);
    for (TForm* form : OpenWindows()) EXPECT_EQ(TitleLightness(form), lightness[form]) << form->Name();
}

// "Нет" is kept too; a skin kept that is gone since leaves the internal one
// without a word, its item still the one checked.
TEST_F(SkinChangeTest, TheStartingSkinFollowsTheItemKept) {
    Choose(kNoSkinItem);
    EXPECT_FALSE(Form1->skSkinManager1->Active());
    Restart();
    StartWithSkinFolder();
    EXPECT_FALSE(Form1->skSkinManager1->Active());
    EXPECT_TRUE(Form1->SkinItems[kNoSkinItem]->Checked());

    WriteSettings("[Form]\r\nSetSkin=6\r\n");
    Restart();
    StartWithSkinFolder();
    EXPECT_TRUE(Form1->skSkinManager1->Active());
    EXPECT_EQ(Form1->skSkinManager1->SkinName(), ClassicSkinName);
    EXPECT_TRUE(Form1->SkinItems[5]->Checked());
    EXPECT_TRUE(boxes.empty());
}

// A window with a menu shows it on the skinned menu line, where its items
// stand apart: the firmware window opens its files from there.
TEST_F(SkinChangeTest, EveryOpenWindowsMenuShowsOnTheSkinnedLineWithItsItemsApart) {
    constexpr int kLeastGap = 8;
    TBitmap measure;
    measure.Canvas()->SetFont(Screen->MenuFont());
    int menus = 0;
    for (TForm* form : OpenWindows()) {
        TMainMenu* menu = form->Menu();
        if (!menu) continue;
        ++menus;
        TSkinProvider* provider = ProviderOf(form);
        ASSERT_NE(provider, nullptr) << form->Name();
        EXPECT_GT(provider->MenuLineHeight(), 0) << form->Name();
        platform::RECT previous{};
        std::string previousCaption;
        // Hidden items have no place on the line; the others are counted in order.
        platform::UINT shown = 0;
        for (int i = 0; i < menu->Items()->Count(); ++i) {
            if (!menu->Items()->Items(i)->Visible()) continue;
            platform::RECT item{};
            ASSERT_TRUE(platform::GetMenuItemRect(form->Handle(), menu->Handle(), shown, &item))
                << form->Name() << " item " << i;
            if (shown++ > 0) {
                EXPECT_GE(item.left - previous.left, measure.Canvas()->TextWidth(previousCaption) + kLeastGap)
                    << form->Name() << ": \"" << previousCaption << "\" runs into the next item";
            }
            previous = item;
            // The ink of the caption: spaces around it are part of the gap.
            previousCaption = menu->Items()->Items(i)->Caption();
            std::erase(previousCaption, '&');
            previousCaption.erase(0, previousCaption.find_first_not_of(' '));
            previousCaption.erase(previousCaption.find_last_not_of(' ') + 1);
        }
    }
    EXPECT_GE(menus, 2);
}

class SkinnedMainWindowIdle : public SkinnedProgramFixture {};

// With nothing to animate the skinned program sleeps: once the show fades
// have run their course only the program's own one-second polls wake it,
// the device search and the firmware window's look for a finished update.
TEST_F(SkinnedMainWindowIdle, OnlyTheProgramsOwnPollsWakeItOnceTheWindowsHaveSettled) {
    platform::testing::VirtualClockScope clock;
    Show();
    Form2->Show();
    Form9->Show();
    constexpr int kStepMilliseconds = 10;
    // Long enough for every fade and hover of the skin to end.
    constexpr int kSettleMilliseconds = 5000;
    for (int passed = 0; passed < kSettleMilliseconds; passed += kStepMilliseconds) {
        platform::testing::AdvanceClock(kStepMilliseconds);
        RunMessages();
    }
    constexpr int kIdleSeconds = 10, kPollsPerSecond = 2;
    int wakeUps = 0;
    for (int passed = 0; passed < kIdleSeconds * 1000; passed += kStepMilliseconds) {
        platform::testing::AdvanceClock(kStepMilliseconds);
        if (platform::TimeToNextTimer(platform::GetCurrentThreadId()) == 0) ++wakeUps;
        RunMessages();
    }
    // Two polls due at the same moment wake it once.
    EXPECT_GE(wakeUps, kIdleSeconds);
    EXPECT_LE(wakeUps, kIdleSeconds * kPollsPerSecond);
}

// The skin wraps the plain buttons, group boxes and scroll boxes its lists
// name, the report print dialog's among them, when their window shows in
// the skin;
// the plain grid, status bar, page area, lists, edits, up-down, radio
// buttons and check boxes the lists do not name stay plain.
TEST_F(SkinnedProgramFixture, OnlyThePlainClassesTheSkinListsNameAreWrappedOnShow) {
    Form15 = new TForm15(nullptr);
    // Made as the report makes it when it prints, with the process's printers.
    auto* printDialog = new TrpPrintDialog(nullptr);
    const ScopeExit freeWindows([printDialog] {
        delete printDialog;
        delete Form15;
        Form15 = nullptr;
    });
    const struct {
        TForm* form;
        TWinControl* control;
        bool wrapped;
    } cases[] = {
        {printDialog, printDialog->OkB, true},
        {printDialog, printDialog->Label1, true},
        {printDialog, printDialog->Label12, true},
        {Form8, Form8->StringGrid1, false},
        {Form1, Form1->StatusBar1, false},
        {Form15, Form15->rpPreview1->PageArea(), false},
        {printDialog, printDialog->PrintersCB, false},
        {printDialog, printDialog->PageNumbersE, false},
        {printDialog, printDialog->UpDown1, false},
        {printDialog, printDialog->AllRB, false},
        {printDialog, printDialog->CollateCB, false},
    };
    for (const auto& c : cases) {
        c.form->Show();
        RunMessages();
        auto* adapter = dynamic_cast<TxCtrlAdapter*>(ProviderOf(c.form)->ControlAdapter());
        ASSERT_NE(adapter, nullptr) << c.form->Name();
        const TxAdapterItem* item = nullptr;
        for (int i = 0; i < adapter->Count(); ++i)
            if (adapter->GetItem(i)->Control == c.control) item = adapter->GetItem(i);
        EXPECT_EQ(item && item->WrapperAlive(), c.wrapped) << c.control->Name() << " " << c.control->ClassName();
    }
    printDialog->Hide();
    Form15->Hide();
    Form8->Hide();
}
