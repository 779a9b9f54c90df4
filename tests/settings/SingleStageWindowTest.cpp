// The single-stage settings window driven through its controls on the
// headless display: values typed and stepped by keys with the rules firing,
// option and defaults boxes, the full check, settings files written and read
// back through the dialogs, and the close question's paths.

#include "device/link/DeviceAnnouncements.h"
#include "settings/dialogs/WarningForm.h"
#include "settings/files/EasySettingsFile.h"
#include "settings/ranges/MinMaxHint.h"
#include "settings/singlestage/EasyBlocks.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/forms/hints/SkAlphaHints.h"
#include "tests/device/MessagePump.h"
#include "tests/device/WindowDriving.h"
#include "tests/settings/FullDisk.h"
#include "tests/settings/RangeMarks.h"
#include "tests/settings/SettingsWindowFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "ui/controls/Label.h"
#include "ui/core/ScopeGuards.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/menus/Menus.h"

#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <regex>
#include <set>
#include <vector>

namespace {

// Drives a real TForm14 on the headless display and checks what a user would see: values, colours,
// balloons, log lines, message boxes and files. The constructor makes the window and the globals
// Form17 and Form14, and moves the working directory into the temporary folder; CreateFile then
// takes the window from its start panel to the editable panels. Type, Press and Toggle send keys
// so the window's handlers run, while SetValue and SetChecked put a value in directly. SaveThrough
// answers a command's file dialog, and answer decides how message boxes are closed, so a test sets
// it before the command.
class SingleStageWindowTest : public SettingsWindowFixture<TForm14> {
protected:
    SingleStageWindowTest() : savedFolder(std::filesystem::current_path()) {
        // File names typed without a folder, such as mine, resolve against the working directory
        // and so land in the temporary folder. The old directory is saved in the initializer,
        // before this change.
        std::filesystem::current_path(folder.Path());
        Form17 = new TForm17(nullptr);
        form = new TForm14(nullptr);
        // Form14 and form point to the same window; the destructor deletes it through form and
        // then clears the globals.
        Form14 = form;
        form->Show();
        RunMessages();
    }
    ~SingleStageWindowTest() override {
        delete form;
        delete Form17;
        Form14 = nullptr, Form17 = nullptr;
        RunMessages();
        // Goes back before the base class destroys folder, since a directory in use as the working
        // directory may not be removable.
        std::filesystem::current_path(savedFolder);
    }
    // "Создать новый файл настроек", the warning answered with OK once it shows
    // (the command runs messages before it shows the warning).
    void CreateFile(bool byMouse = false) {
        // Empty until the warning shows, so the check at the end can tell that it did. It is
        // filled from OnShow, which refers to this local variable and therefore has to be cleared
        // before the function returns.
        std::optional<ModalAnswer> warning;
        Form17->OnShow = [&warning](TObject*) { warning.emplace(Form17, std::vector<platform::UINT>{platform::VK_RETURN}); };
        if (byMouse)
            ClickOn(form->btnCreate);
        else
            form->btnCreate->Click();
        RunMessages();
        Form17->OnShow = nullptr;
        ASSERT_TRUE(warning) << "no warning before the new file";
        ASSERT_FALSE(Form17->Visible());
    }
    // A file dialog answered by typing the name, or cancelled.
    std::string SaveThrough(std::function<bool()> command, const std::string& name, bool* result = nullptr) {
        // An empty name stands for cancelling: nothing is typed and Escape closes the dialog. A
        // name is typed and confirmed with Enter.
        std::vector<platform::UINT> keys = {name.empty() ? platform::VK_ESCAPE : platform::VK_RETURN};
        ModalAnswer dialog(form, keys, [name] {
            if (!name.empty()) platform::testing::TypeText(name.c_str());
        });
        const bool ok = command();
        if (result) *result = ok;
        RunMessages();
        return dialog.caption;
    }

    std::filesystem::path savedFolder;
};

TEST_F(SingleStageWindowTest, OpensOnTheStartPanelAndCreatesAFileFromTheDefaults) {
    EXPECT_TRUE(form->Panel3->Visible());
    EXPECT_FALSE(form->pnlBlock1->Visible());
    CreateFile();
    EXPECT_FALSE(form->Panel3->Visible());
    for (TPanel* panel : {form->pnlBlock1, form->pnlBlock2, form->pnlBlock3, form->pnlBlock4}) EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(form->Caption(), "Настройки контроллера одноступенчатой ракеты (Файл: *Новый)");
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_TRUE(std::regex_match(Log()[0], std::regex("\\d\\d:\\d\\d:\\d\\d: Создан файл настроек"))) << Log()[0];
    EXPECT_FALSE(form->SettingsModified);
    EXPECT_DOUBLE_EQ(Edit(10)->Value(), 0.2);
    EXPECT_DOUBLE_EQ(Edit(17)->Value(), 3.0);  // the brake parachute is on
}

TEST_F(SingleStageWindowTest, TheStartPanelShowsInTheScrollBoxAndTakesAMouseClick) {
    EXPECT_EQ(form->Panel3->Parent(), form->ScrollBox1);
    for (TButton* button : {form->btnCreate, form->btnOpen}) {
        EXPECT_TRUE(platform::IsWindowVisible(button->Handle())) << button->Caption();
        // Nothing lies over the button: the mouse reaches it.
        const TPoint p = button->ClientToScreen({button->Width() / 2, button->Height() / 2});
        // Asks which window lies at the button's centre on the screen; a panel covering the button
        // would be returned instead and would swallow real clicks.
        EXPECT_EQ(platform::WindowFromPoint({p.X, p.Y}), button->Handle()) << button->Caption();
    }
    CreateFile(true);
    EXPECT_FALSE(form->Panel3->Visible());
    EXPECT_TRUE(form->pnlBlock4->Visible());
    EXPECT_EQ(form->Caption(), "Настройки контроллера одноступенчатой ракеты (Файл: *Новый)");
}

TEST_F(SingleStageWindowTest, TimerRulesFireAsValuesAreTypedAndStepped) {
    CreateFile();
    // Boxes 6 and 1 switch edits 5 and 14; edit 14's lower limit depends on edit 5, which holds 3.
    Toggle(Box("skCheckBox6"));
    Toggle(Box("skCheckBox1"));
    ASSERT_TRUE(Edit(14)->Enabled());
    ASSERT_DOUBLE_EQ(Edit(5)->Value(), 3.0);

    Type(Edit(14), "5");
    EXPECT_EQ(Edit(14)->Color(), RangeMarkColor);
    EXPECT_EQ(form->skAlphaHints1()->ShownText(), "*Введено не допустимое значение\rДопустимый диапазон от 7 до 99");
    Press(platform::VK_UP);  // 6 is not above T5 + 3: raised to ceil(6)
    EXPECT_DOUBLE_EQ(Edit(14)->Value(), 6);
    // The limit is edit 5 plus 3, that is 6. A value of 6 equals it but is not above it, so it
    // gets the conflict colour, and 7 is the first to look normal.
    EXPECT_EQ(Edit(14)->Color(), ConflictMarkColor);
    Press(platform::VK_DOWN);  // held at its dependent minimum
    EXPECT_DOUBLE_EQ(Edit(14)->Value(), 6);
    Press(platform::VK_UP);
    EXPECT_DOUBLE_EQ(Edit(14)->Value(), 7);
    EXPECT_EQ(Edit(14)->Color(), NormalEditColor);

    // Raises the base for edit 22 first: its limit is edit 14 plus 10, so 25 gives 35 and the
    // smallest whole number above is 36.
    Type(Edit(14), "25");
    Type(Edit(22), "30");
    Press(platform::VK_UP);  // 31 is not above T14 + 10
    EXPECT_DOUBLE_EQ(Edit(22)->Value(), 36);
    EXPECT_EQ(Edit(22)->Color(), NormalEditColor);
    // 35 equals the limit, so typing it brings a balloon whose lower end is the dependent 36, not
    // a fixed number.
    Type(Edit(22), "35");
    EXPECT_EQ(form->skAlphaHints1()->ShownText(), "*Введено не допустимое значение\rДопустимый диапазон от 36 до 999");
}

TEST_F(SingleStageWindowTest, ParachuteOptionsMoveTheMainDelayAndTheFullCheckListsConflicts) {
    CreateFile();
    // With the brake parachute off, the main delay drops from 3.0 to 0.1 and edit 18 is disabled;
    // toggling it back restores 3.0.
    Toggle(Box("skCheckBox3"));
    EXPECT_DOUBLE_EQ(Edit(17)->Value(), 0.1);
    EXPECT_FALSE(Edit(18)->Enabled());
    Toggle(Box("skCheckBox3"));
    EXPECT_DOUBLE_EQ(Edit(17)->Value(), 3.0);

    form->Button1->Click();
    const std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"-------------------", "Ошибок нет!!!"}));
    // Put in directly, so 0.1 stands while the brake is on. Turning the main parachute on then
    // makes the short delay a conflict that the box's handler marks and the full check logs.
    Edit(17)->SetValue(0.1);
    Toggle(Box("skCheckBox2"));
    EXPECT_TRUE(Edit(19)->Enabled());
    EXPECT_EQ(Edit(17)->Color(), RangeMarkColor);
    form->Button1->Click();
    EXPECT_EQ(Log().back(), "Недопустимое значение параметра \"Задержка выброса основного парашюта\" (Определение внештатного старта)");

    // The hover hint of edit 19 names its dependent minimum.
    Type(Edit(15), "1,5");
    Type(Edit(18), "0,1");
    Type(Edit(19), "1,6");
    Press(platform::VK_DOWN);
    EXPECT_DOUBLE_EQ(Edit(19)->Value(), 1.6);
    std::string hint = Edit(19)->Hint();
    bool canShow = false;
    THintInfo info{};
    info.HintControl = Edit(19);
    // Calls the hint handler directly instead of waiting for a hover. canShow starts false, so the
    // handler itself has to allow the hint.
    form->skAlphaHints1ShowHint(hint, canShow, info);
    EXPECT_TRUE(canShow);
    EXPECT_EQ(hint, "Допустимое значение от 1,7 до 20,0");
}

// The full check run over values out of range fills the log past its
// bottom: the log keeps a vertical bar and the wheel over it scrolls it
// down to its last line.
TEST_F(SingleStageWindowTest, AFullLogHasItsBarAndScrollsByTheWheel) {
    CreateFile();
    // 500 lies outside these ranges, so a full check adds lines; eight runs make the log longer
    // than its window.
    for (int edit : {12, 13, 14, 15}) Edit(edit)->SetValue(500);
    for (int run = 0; run < 8; ++run) form->Button1->Click();
    RunMessages();
    TSkMemo& memo = *form->Memo1;
    EXPECT_NE(platform::GetWindowLongPtr(memo.Handle(), platform::GWL_STYLE) & platform::WS_VSCROLL, 0);
    const TPoint p = memo.ClientToScreen({5, 5});
    platform::testing::MoveMouse(p.X, p.Y);
    const auto turn = [](int notches, int delta) {
        for (int notch = 0; notch < notches; ++notch) platform::testing::TurnWheel(delta);
        RunMessages();
    };
    // One notch per line is more than enough at three lines a notch, so this is sure to reach the
    // bottom.
    turn(memo.Lines()->Count(), -120);
    const int bottom = memo.TopLine();
    ASSERT_GT(bottom, 0) << "the log fits: nothing to scroll";
    EXPECT_EQ(platform::GetScrollPos(memo.Handle(), platform::SB_VERT), bottom);
    turn(1, -120);
    EXPECT_EQ(memo.TopLine(), bottom) << "no further than the last line";
    turn(1, 120);
    EXPECT_EQ(memo.TopLine(), std::max(0, bottom - 3)) << "three lines a notch";
    turn(memo.Lines()->Count(), 120);
    EXPECT_EQ(memo.TopLine(), 0);
}

TEST_F(SingleStageWindowTest, AnotherWindowsEditOfTheSameNameKeepsItsOwnRange) {
    CreateFile();
    Toggle(Box("skCheckBox2"));
    TForm other(nullptr);
    auto* stranger = new TSkDecimalSpinEdit(&other);
    // The same name as the window's own edit 19, whose hint shows a dependent minimum. A handler
    // that looked the edit up by name would give that minimum here instead of the 1,0 in this
    // edit's hint.
    stranger->SetName("skDecimalSpinEdit19");
    stranger->SetHint("1,0/20,0");
    std::string hint = stranger->Hint();
    bool canShow = false;
    THintInfo info{};
    info.HintControl = stranger;
    form->skAlphaHints1ShowHint(hint, canShow, info);
    EXPECT_EQ(hint, "Допустимое значение от 1,0 до 20,0");
}

TEST_F(SingleStageWindowTest, DefaultsBoxesSetTheirGroupAndLockItWhileOn) {
    CreateFile();
    Type(Edit(8), "15");
    Type(Edit(7), "9");
    EXPECT_EQ(Edit(7)->Color(), RangeMarkColor);
    // Switching the defaults on overwrites 15 and 9 with 5 and 0.5 and clears the mark, since the
    // marked value is gone.
    Toggle(Box("CheckBox2"));
    EXPECT_DOUBLE_EQ(Edit(8)->Value(), 5);
    EXPECT_DOUBLE_EQ(Edit(7)->Value(), 0.5);
    EXPECT_EQ(Edit(7)->Color(), NormalEditColor);
    Edit(8)->SetFocus();
    Press(platform::VK_UP);
    EXPECT_DOUBLE_EQ(Edit(8)->Value(), 5);  // read-only: the arrow beeps
    Toggle(Box("CheckBox2"));
    Edit(8)->SetFocus();
    Press(platform::VK_UP);
    EXPECT_DOUBLE_EQ(Edit(8)->Value(), 6);

    EXPECT_FALSE(Box("CheckBox7")->Enabled());  // follows the main parachute
    // The main parachute goes on, which frees CheckBox7, and the brake goes off, so the test can
    // see CheckBox7 switch it on again.
    Toggle(Box("skCheckBox2"));
    Toggle(Box("skCheckBox3"));
    Toggle(Box("CheckBox7"));  // switches both parachutes on again and locks them
    EXPECT_TRUE(Box("skCheckBox3")->Checked());
    EXPECT_DOUBLE_EQ(Edit(21)->Value(), 200);
    EXPECT_TRUE(Box("skCheckBox3")->ReadOnly);
    Toggle(Box("skCheckBox3"));
    EXPECT_TRUE(Box("skCheckBox3")->Checked());
}

TEST_F(SingleStageWindowTest, SavedFileOpensBackWithEveryValueAndNoHandlerOverwritesOne) {
    CreateFile();
    Type(Edit(12), "4,5");
    Toggle(Box("skCheckBox3"));  // brake off: edit 17 goes to 0,1
    Toggle(Box("skCheckBox14"));
    Toggle(Box("skCheckBox14"));
    // The file has no name yet, so the plain save command asks for one through the Save As dialog.
    EXPECT_EQ(SaveThrough([this] { return form->N18Click(nullptr); }, "mine"), "Сохранить как");
    const std::filesystem::path file = folder.Path() / "mine.cfg";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(form->EasySettingsFileName, file.string());
    EXPECT_EQ(form->Caption(), "Настройки контроллера одноступенчатой ракеты (Файл: mine.cfg)");
    EXPECT_TRUE(std::regex_match(Log().back(), std::regex("\\d\\d:\\d\\d:\\d\\d: Сохранен файл настроек mine.cfg")));

    // With the brake off, a main delay of 2,0 in the file stays 2,0.
    std::string text = ReadFileBytes(file);
    // Replaces the text from the key to the end of its line. The file stores thousandths, so 2000
    // stands for a delay of 2.0.
    const std::size_t at = text.find("parVnStTimeoutMainPar=");
    text.replace(at, text.find("\r\n", at) - at, "parVnStTimeoutMainPar=2000");
    std::ofstream(file, std::ios::binary) << text;

    // Puts the defaults back, so the values seen after opening come from the file.
    form->N21Click(nullptr);
    CreateFile();
    ASSERT_DOUBLE_EQ(Edit(12)->Value(), 2.0);
    form->OpenDialog1->InitialDir = folder.Path().string();
    ModalAnswer open(form, {platform::VK_RETURN}, [] { platform::testing::TypeText("mine.cfg"); });
    EXPECT_TRUE(form->OpenEasySettingsFile());
    EXPECT_DOUBLE_EQ(Edit(12)->Value(), 4.5);
    EXPECT_FALSE(Box("skCheckBox3")->Checked());
    EXPECT_DOUBLE_EQ(Edit(17)->Value(), 2.0);
    EXPECT_FALSE(Edit(18)->Enabled());  // the enabling rules follow the loaded options
    EXPECT_FALSE(form->SettingsModified);
    EXPECT_TRUE(std::regex_match(Log().back(), std::regex("\\d\\d:\\d\\d:\\d\\d: Открыт файл настроек:mine.cfg")));
}

TEST_F(SingleStageWindowTest, ADamagedFileIsRefusedAndTheWindowKeepsItsValues) {
    CreateFile();
    Type(Edit(12), "4,5");
    // The type is the DIP window's, so the single stage window must refuse the file before it
    // takes over a value.
    folder.Write("other.cfg", "[RecordType]\r\nRecordType=12\r\n[ParamsDip]\r\nx=1\r\n");
    form->OpenDialog1->InitialDir = folder.Path().string();
    ModalAnswer open(form, {platform::VK_RETURN}, [] { platform::testing::TypeText("other.cfg"); });
    EXPECT_FALSE(form->OpenEasySettingsFile());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Не верный файл настроек!");
    EXPECT_DOUBLE_EQ(Edit(12)->Value(), 4.5);
    EXPECT_EQ(form->Caption(), "Настройки контроллера одноступенчатой ракеты (Файл: *Новый)");
    EXPECT_TRUE(form->EasySettingsFileName.empty());
}

TEST_F(SingleStageWindowTest, SaveAsTakesTheNewNameOnlyAfterTheWrite) {
    CreateFile();
    SaveThrough([this] { return form->N18Click(nullptr); }, "first");
    const std::string first = (folder.Path() / "first.cfg").string();
    ASSERT_EQ(form->EasySettingsFileName, first);
    Type(Edit(12), "4,5");
    form->SaveDialog1->InitialDir = folder.Path().string();
    // Starts true so that a false afterwards must come from the command.
    bool saved = true;
    {
        // The write fails inside this block, after the new name was chosen; name and caption must
        // stay with first.cfg and the typed value must still count as unsaved.
        FullDisk full;
        SaveThrough([this] { return form->N19Click(nullptr); }, "second", &saved);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(form->EasySettingsFileName, first);
    EXPECT_EQ(form->Caption(), "Настройки контроллера одноступенчатой ракеты (Файл: first.cfg)");
    EXPECT_TRUE(form->SettingsModified);
    EXPECT_NE(boxes.back().find("Не удалось записать файл настроек"), std::string::npos) << boxes.back();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "second.cfg"));
}

TEST_F(SingleStageWindowTest, TheCloseQuestionClosesOnlyAfterASave) {
    enum class Path { Unchanged, No, YesCancelled, YesWriteFails, YesSaved };
    // closes tells whether the window may go: a cancelled dialog or a failed write must keep it
    // open with the values in it.
    const struct {
        Path path;
        bool closes;
    } cases[] = {{Path::Unchanged, true}, {Path::No, true}, {Path::YesCancelled, false}, {Path::YesWriteFails, false},
                 {Path::YesSaved, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.path));
        form->Show();
        RunMessages();
        CreateFile();
        // Gives the file a name beforehand, so the later save writes to kept.cfg without a dialog
        // and meets the full disk directly.
        if (c.path == Path::YesWriteFails) SaveThrough([this] { return form->N18Click(nullptr); }, "kept");
        if (c.path != Path::Unchanged) Type(Edit(12), "4,5");
        boxes.clear();
        answer = c.path == Path::No ? IDNO : IDYES;
        const std::string name = c.path == Path::YesSaved ? "closing" : "";
        if (c.path == Path::YesWriteFails) {
            FullDisk full;
            ClickOn(form->Button6);
            RunMessages();
        } else {
            SaveThrough([this] {
                form->Button6->Click();
                return true;
            }, name);
        }
        EXPECT_EQ(form->Visible(), !c.closes);
        // Compares two truths: the question must be missing for an unchanged window and come first
        // for a changed one. The empty() test has to stand first, since front() needs an element.
        EXPECT_EQ(boxes.empty() || boxes.front() != "Настройки были изменены.\rСохранить настройки в файл?",
                  c.path == Path::Unchanged);
        if (!c.closes) {
            EXPECT_DOUBLE_EQ(Edit(12)->Value(), 4.5);
            EXPECT_TRUE(form->SettingsModified);
        }
        // 4.5 is written as 4500, which shows the typed value was saved and not the default.
        if (c.path == Path::YesSaved) {
            EXPECT_NE(ReadFileBytes(folder.Path() / "closing.cfg").find("parShSAcc=4500"), std::string::npos);
        }
        // kept.cfg was saved with the default 2.0 and must still hold it: the failed write may not
        // damage the earlier file.
        if (c.path == Path::YesWriteFails) {
            EXPECT_NE(ReadFileBytes(folder.Path() / "kept.cfg").find("parShSAcc=2000"), std::string::npos);
        }
        // Discards what is left so that the next case starts from a closed window; no is needed
        // because a changed window asks again.
        answer = IDNO;
        form->Close();
        RunMessages();
        answer = IDYES;
    }
}

}  // namespace

namespace {

TEST_F(SingleStageWindowTest, ResizeKeepsAMinimumHeightAndTheWheelScrollsThePanels) {
    CreateFile();
    form->SetHeight(300);
    RunMessages();
    EXPECT_EQ(form->Height(), 400);
    form->SetHeight(600);
    RunMessages();
    // The panels keep 66 and the log 287 less than the window's height, so both follow a resize:
    // 534 and 313 here.
    EXPECT_EQ(form->ScrollBox1->Height(), 600 - 66);
    EXPECT_EQ(form->Memo1->Height(), 600 - 287);

    TControlScrollBar* bar = form->ScrollBox1->VertScrollBar();
    ASSERT_EQ(bar->Position(), 0);
    // The focus is on a button and the cursor over a log of one line, so the wheel must move the
    // panels, 15 a notch.
    form->Button1->SetFocus();
    const TPoint p = form->Memo1->ClientToScreen({5, 5});
    platform::testing::MoveMouse(p.X, p.Y);
    platform::testing::TurnWheel(-120);
    RunMessages();
    EXPECT_EQ(bar->Position(), 15);
    // With a spin edit in focus the wheel scrolls the panels and leaves the value.
    Edit(12)->SetFocus();
    RunMessages();
    platform::testing::TurnWheel(-120);
    RunMessages();
    EXPECT_EQ(bar->Position(), 30);
    EXPECT_DOUBLE_EQ(Edit(12)->Value(), 2.0);
}

}  // namespace

namespace {

// A save takes the values as they stand, marked light red or not, without a
// question, and the file opened again brings them back as they were, unasked,
// the marks left as they stood.
TEST_F(SingleStageWindowTest, EveryValueSavesUnaskedAndReopensAsItWas) {
    // marked is judged with a hundredth of tolerance. In edit 11 a step of 0.01 from 0,99 lands on
    // 1.00 and stays white, while 1,02 is past it; edit 12 ends at 9,9, and its arrow step goes
    // further than a hundredth beyond.
    const struct {
        const char* what;
        const char* control;
        const char* typed;
        bool arrowUp;  // then one arrow press up
        bool marked;
    } cases[] = {
        {"an arrow step to a hundredth past the maximum", "skDecimalSpinEdit11", "0,99", true, false},
        {"a typed hundredth below the minimum", "skDecimalSpinEdit11", "0", false, false},
        {"typed past the hundredth", "skDecimalSpinEdit11", "1,02", false, true},
        {"an arrow past the maximum", "skDecimalSpinEdit12", "9,9", true, true},
        {"a typed value over the range", "skDecimalSpinEdit27", "25", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes whatever the former case left, so each case starts from the defaults with no file
        // name.
        form->N21Click(nullptr);
        CreateFile();
        TSkDecimalSpinEdit* edit = form->SpinEdit(c.control);
        Type(edit, c.typed);
        if (c.arrowUp) Press(platform::VK_UP);
        EXPECT_EQ(edit->Color(), c.marked ? RangeMarkColor : NormalEditColor) << edit->Text();
        const double shown = edit->Value();

        // Any question would be noted in boxes and answered with no, so it could not slip by as a
        // yes.
        answer = IDNO;
        boxes.clear();
        SaveThrough([this] { return form->N18Click(nullptr); }, "walk");
        ASSERT_TRUE(std::filesystem::exists(folder.Path() / "walk.cfg"));
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_FALSE(form->SettingsModified);

        form->N21Click(nullptr);
        boxes.clear();
        SaveThrough([this] { return form->OpenEasySettingsFile(); }, "walk.cfg");
        EXPECT_EQ(form->EasySettingsFileName, (folder.Path() / "walk.cfg").string());
        EXPECT_NEAR(edit->Value(), shown, 1e-9);
        EXPECT_EQ(edit->Color(), c.marked ? RangeMarkColor : NormalEditColor) << "a mark changes only when touched";
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_FALSE(form->SettingsModified);
        // The next case saves under the same name, and an overwrite question would show up in
        // boxes.
        std::filesystem::remove(folder.Path() / "walk.cfg");
    }
}

}  // namespace

namespace {

TEST_F(SingleStageWindowTest, TheNotesTellWhenEachTimerCountsAndWhichKeyEachParachuteUses) {
    // Each note with the control whose group holds it.
    const std::pair<const char*, const char*> notes[] = {
        {"* Таймаут отсчитывается от момента определения старта", "skDecimalSpinEdit22"},
        {"* Время отсчитывается от момента определения пассивного участка", "skDecimalSpinEdit9"},
        {"* Задержка отсчитывается от момента фиксации апогея", "skDecimalSpinEdit18"},
        {"* Время отсчитывается от момента фиксации апогея", "skDecimalSpinEdit20"},
        {"* Задержка выброса основного парашюта \r\nзависит от тормозного паранюта", "skDecimalSpinEdit17"},
        {"Используется защищенный ключ 1", "skDecimalSpinEdit18"},
        {"Используется защищенный ключ 2", "skDecimalSpinEdit20"},
        {"-", "skDecimalSpinEdit11"},
    };
    for (const auto& [text, control] : notes) {
        SCOPED_TRACE(text);
        TWinControl* group = form->SpinEdit(control)->Parent();
        const TControl* label = nullptr;
        // Looks for the caption among the group's own children, so a note that sits in another
        // group counts as missing.
        for (int i = 0; i < group->ControlCount(); ++i)
            if (auto* found = dynamic_cast<TLabel*>(group->Controls(i)); found && found->Caption() == text) label = found;
        ASSERT_NE(label, nullptr);
        // Nothing else of the group lies over it.
        const TRect own = label->BoundsRect();
        for (int i = 0; i < group->ControlCount(); ++i) {
            const TControl* other = group->Controls(i);
            if (other == label || !other->Visible()) continue;
            // Two rectangles overlap when they cross in both directions; ones that merely touch at
            // an edge pass.
            const TRect r = other->BoundsRect();
            EXPECT_FALSE(r.Left < own.Right && own.Left < r.Right && r.Top < own.Bottom && own.Top < r.Bottom)
                << "overlaps " << other->Name();
        }
        EXPECT_LE(own.Bottom, group->ClientHeight());
    }
    // The sign stands right before edit 11.
    const TControl* edit = form->SpinEdit("skDecimalSpinEdit11");
    bool signBeforeEdit = false;
    // Checks exact placement: the sign's right edge meets the edit's left edge and its top lies 3
    // pixels lower.
    for (int i = 0; i < edit->Parent()->ControlCount(); ++i)
        if (auto* sign = dynamic_cast<TLabel*>(edit->Parent()->Controls(i)); sign && sign->Caption() == "-")
            signBeforeEdit = sign->Left() + sign->Width() == edit->Left() && sign->Top() == edit->Top() + 3;
    EXPECT_TRUE(signBeforeEdit);
}

}  // namespace

namespace {

// A value typed out of range is marked; a road that puts values in whole
// (a file opened, the defaults, a new file) marks nothing and leaves a mark
// as it was: only an arrow or a key on its edit changes it.
TEST_F(SingleStageWindowTest, NoRoadThatLoadsValuesChangesTheRangeMarks) {
    enum class Road { Open, Defaults, Create };
    const struct {
        const char* what;
        Road road;
    } cases[] = {{"a file opened", Road::Open}, {"the defaults button", Road::Defaults}, {"a new file", Road::Create}};
    // Saved while edit 27 still holds its default 5.0, so all three roads end at the same value.
    CreateFile();
    SaveThrough([this] { return form->N18Click(nullptr); }, "roads");
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "roads.cfg"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Type(Edit(27), "25");
        ASSERT_EQ(Edit(27)->Color(), RangeMarkColor);
        answer = IDYES;
        switch (c.road) {
            case Road::Open: SaveThrough([this] { return form->OpenEasySettingsFile(); }, "roads.cfg"); break;
            case Road::Defaults: form->Button4->Click(); break;
            case Road::Create: CreateFile(); break;
        }
        RunMessages();
        EXPECT_DOUBLE_EQ(Edit(27)->Value(), 5.0);
        // The value is back in range, yet the mark stays, and it is the single one in the window.
        EXPECT_EQ(MarkedCaptions(EasyFileFormat(), *form), std::vector<std::string>{"Допустимый разброс по высоте"});
    }
}

}  // namespace

namespace {

// Tab's release reaches the next control: the balloon of the value left
// behind stays beside its own edit and names that edit's range.
TEST_F(SingleStageWindowTest, ABalloonLeftByTabStaysOnItsOwnEdit) {
    CreateFile();
    TSkDecimalSpinEdit* edit = Edit(12);
    Type(edit, "50");
    Press(platform::VK_TAB);
    // If the focus stayed, the balloon would be at its own edit anyway and the test would prove
    // nothing.
    ASSERT_NE(form->ActiveControl(), edit) << "Tab moved the focus on";
    TSkAlphaHints& hints = *form->skAlphaHints1();
    ASSERT_TRUE(hints.HintShown());
    EXPECT_EQ(form->Balloons().BalloonControl(), edit);
    EXPECT_EQ(hints.ShownText(), "*Введено не допустимое значение\rДопустимый диапазон от 0,5 до 9,9");
    const TPoint corner = edit->Parent()->ClientToScreen({edit->Left(), edit->Top()});
    EXPECT_EQ(hints.ShownAt().X, corner.X + kEditBalloonDx);
    EXPECT_EQ(hints.ShownAt().Y, corner.Y + kEditBalloonDy);
    EXPECT_EQ(edit->Color(), RangeMarkColor);
}

}  // namespace

namespace {

// The window is made on its first showing, often after the controller was
// plugged in or pulled out: its device buttons start as the link last said.
TEST(SingleStageDeviceButtons, AWindowMadeLaterStartsAsTheLinkLastSaid) {
    // Stands outside the fixture, which would make a window at once, so it sets up the display
    // itself.
    platform::testing::UseHeadlessDisplay();
    // The last announcement outlives the windows, so it is set back to off when the test ends,
    // whatever way it ends.
    ScopeExit forget([] { AnnounceDeviceSettingsButtons(false); });
    // told lists the announcements made before the window exists; with none the buttons are off,
    // otherwise the last one counts.
    const struct {
        std::vector<bool> told;
        bool enabled;
    } cases[] = {{{}, false}, {{true}, true}, {{true, false}, false}, {{false, true}, true}};
    for (const auto& c : cases) {
        AnnounceDeviceSettingsButtons(false);
        for (bool on : c.told) AnnounceDeviceSettingsButtons(on);
        TForm14 window(nullptr);
        EXPECT_EQ(window.btnWriteSett->Enabled(), c.enabled) << c.told.size();
        EXPECT_EQ(window.btnReadSett->Enabled(), c.enabled) << c.told.size();
        // And the window that lives follows what the link says next.
        AnnounceDeviceSettingsButtons(!c.enabled);
        EXPECT_EQ(window.btnWriteSett->Enabled(), !c.enabled) << c.told.size();
    }
}

}  // namespace

namespace {

// Arrowed from one end of its range past the other and back, an edit holds
// values on its own decimals and is light red exactly while a value lies
// more than a hundredth beyond an end: one increment past each end, never
// further. An edit stepping by a hundredth so stays white one step past.
class SingleStageRangeWalk : public SingleStageWindowTest {
protected:
    // Types the minimum, arrows up until the value stands still, then down until it stands still
    // again, checking colour and decimals after each press, and puts the first text back at the
    // end.
    void Walk(TSkDecimalSpinEdit& edit) {
        SCOPED_TRACE(edit.Name());
        TMinMax range;
        for (const TEasyField& field : AllEasyFields())
            if (edit.Name() == field.Control) range = ParseMinMaxHint(field.Range);
        ASSERT_TRUE(range.Ok);
        const double scale = std::pow(10.0, edit.DecimalPlaces());
        const auto onDecimals = [scale](double value) { return std::round(value * scale) / scale; };
        const auto check = [&] {
            const double value = edit.Value();
            // In whole hundredths, so the tolerance is not the one under test.
            const auto hundredths = [](double v) { return std::llround(v * 100); };
            // With a maximum of 9.9 the bound is 991 hundredths: 9.91 stays white and 10.0, at
            // 1000, is marked.
            const bool outside = hundredths(value) < hundredths(range.Min) - 1 || hundredths(value) > hundredths(range.Max) + 1;
            EXPECT_EQ(edit.Color(), outside ? RangeMarkColor : NormalEditColor)
                << edit.Text() << (outside ? " not marked" : " marked");
            EXPECT_EQ(value, onDecimals(value)) << std::setprecision(17) << value << " is off its decimals";
        };
        // Presses the arrow until the value stands still; gives where it stopped.
        const int mostPresses = static_cast<int>((range.Max - range.Min) * scale) + 4;
        const auto walkTo = [&](platform::UINT arrow) {
            edit.SetFocus();
            for (int press = 0; press < mostPresses; ++press) {
                const double before = edit.Value();
                // Only the window's own messages: no worker waits to be served here.
                platform::testing::PressKey(arrow);
                platform::testing::ReleaseKey(arrow);
                platform::testing::PumpMessages();
                check();
                // Standing still means the end was reached. A failure ends the walk too, so one
                // mismatch is not reported again at each further press.
                if (edit.Value() == before || HasFailure()) return edit.Value();
            }
            ADD_FAILURE() << "never stopped";
            return edit.Value();
        };

        const std::string start = edit.Text();
        Type(&edit, range.MinText);
        check();
        // The arrow may go one increment past the end: from a maximum of 9.9 by steps of 0.1 it
        // stops at 10.0. The sum is rounded because adding decimal fractions need not be exact in
        // binary.
        EXPECT_EQ(walkTo(platform::VK_UP), onDecimals(range.Max + edit.Increment));
        EXPECT_EQ(walkTo(platform::VK_DOWN), onDecimals(range.Min - edit.Increment));
        // Later edits may depend on this one, so it gets its first value back.
        Type(&edit, start);
    }
};

TEST_F(SingleStageRangeWalk, EveryRangeArrowsFromEndToEndWithoutAFalseMark) {
    CreateFile();
    // Disabled edits take no keys, so the option boxes are toggled first to free the edits they
    // govern.
    Toggle(Box("skCheckBox5"));
    Toggle(Box("skCheckBox2"));
    Toggle(Box("skCheckBox1"));
    // Edits bound to others by a rule come last, their partners set so no rule fires.
    const std::set<std::string> later = {"skDecimalSpinEdit5", "skDecimalSpinEdit17", "skDecimalSpinEdit19"};
    for (const TEasyField& field : AllEasyFields()) {
        TSkDecimalSpinEdit* edit = form->SpinEdit(field.Control);
        if (!edit || later.count(field.Control)) continue;
        Walk(*edit);
        if (HasFailure()) return;
    }
    Type(Edit(15), "0,5");  // the lock-out of edit 19 then stays below its range
    Walk(*Edit(19));
    Toggle(Box("skCheckBox3"));  // one parachute: edit 17 depends on nothing
    Walk(*Edit(17));
    // Edit 14's limit is edit 5 plus 3, so the box for edit 5 is left alone until the loop above
    // is through with edit 14.
    Toggle(Box("skCheckBox6"));
    Walk(*Edit(5));
}

}  // namespace

namespace {

// The labels of a row (caption, unit, sign and the notes below it) in the
// group of `control`, found by their place: they share its row or follow it.
std::vector<TLabel*> RowLabels(TControl* control) {
    std::vector<TLabel*> labels;
    TWinControl* group = control->Parent();
    // A label belongs to the row when its top lies from 4 pixels above the control's top to just
    // before its bottom: for a control at 100 with height 21, tops 96 to 120.
    for (int i = 0; i < group->ControlCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(group->Controls(i));
            label && label->Top() >= control->Top() - 4 && label->Top() < control->Top() + control->Height())
            labels.push_back(label);
    return labels;
}

TEST_F(SingleStageWindowTest, LabelsAndUnitsFollowTheirOptionBoxes) {
    CreateFile();
    const struct {
        const char* box;
        int edit;
    } rows[] = {{"skCheckBox5", 1}, {"skCheckBox5", 2}, {"skCheckBox6", 5}, {"skCheckBox1", 14}, {"skCheckBox2", 21}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edit);
        const std::vector<TLabel*> labels = RowLabels(Edit(row.edit));
        ASSERT_GE(labels.size(), 1u);
        const bool on = Box(row.box)->Checked();
        for (TLabel* label : labels) EXPECT_EQ(label->Enabled(), on) << label->Caption();
        Toggle(Box(row.box));
        EXPECT_EQ(Edit(row.edit)->Enabled(), !on);
        for (TLabel* label : labels) EXPECT_EQ(label->Enabled(), !on) << label->Caption();
        // Puts the option back, so the next row, which may share the box, starts from the created
        // file's state.
        Toggle(Box(row.box));
    }
}

// A click into edit 11 notes where it was on the screen.
TEST_F(SingleStageWindowTest, AClickIntoTheBrakingEditLogsItsScreenPosition) {
    CreateFile();
    TSkDecimalSpinEdit* edit = Edit(11);
    // Edit 11 may lie outside the visible part of the panels, where a mouse click could not reach
    // it.
    form->ScrollBox1->ScrollInView(edit);
    RunMessages();
    const std::size_t before = Log().size();
    ClickOn(edit);
    const TPoint corner = edit->ClientToScreen({0, 0});
    ASSERT_EQ(Log().size(), before + 1);
    EXPECT_EQ(Log().back(), std::to_string(corner.X) + "   " + std::to_string(corner.Y));
}

// The acceleration and barometer start groups stand in one outer group.
TEST_F(SingleStageWindowTest, TheStartGroupsStandInTheirOuterGroup) {
    // The inner group is the edit's parent and the outer one that group's parent; the cast gives
    // null if another kind of control stands there, hence the ASSERT before outer is used.
    auto* outer = dynamic_cast<TSkGroupBox*>(Edit(12)->Parent()->Parent());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->Caption(), " Определение старта ракеты ");
    EXPECT_EQ(Edit(1)->Parent()->Parent(), outer);
    EXPECT_EQ(dynamic_cast<TSkGroupBox*>(Edit(12)->Parent())->Caption(), " Определение старта по ускорению ");
}

}  // namespace

namespace {

TEST_F(SingleStageWindowTest, TheFileMenuKeepsItsOldCommandsHidden) {
    std::vector<std::string> shown, hidden;
    // Sorts the items into two lists in menu order, so both a missing command and a wrongly shown
    // one fail.
    for (int i = 0; i < form->N1->Count(); ++i)
        (form->N1->Items(i)->Visible() ? shown : hidden).push_back(form->N1->Items(i)->Caption());
    EXPECT_EQ(shown, (std::vector<std::string>{" Создать", " Открыть", " Сохранить", " Сохранить как ...",
                                               " Закрыть файл", " Выход"}));
    EXPECT_EQ(hidden, (std::vector<std::string>{"Сохранить настройки в файл", "Загрузить настройки из файла",
                                                "Сохранить настройки по умолчанию", "Посмотреть сохраненные настройки"}));
    EXPECT_FALSE(form->N6->Visible());
}

// The menu bar ends with a "Создать" of its own that does nothing: the file
// is made through "Файл".
TEST_F(SingleStageWindowTest, TheMenuBarEndsWithACreateItemThatDoesNothing) {
    TMenuItem& bar = *form->MainMenu1->Items();
    std::vector<std::string> shown;
    for (int i = 0; i < bar.Count(); ++i)
        if (bar.Items(i)->Visible()) shown.push_back(bar.Items(i)->Caption());
    EXPECT_EQ(shown, (std::vector<std::string>{"   Файл   ", "Печать  ", "Создать"}));
    TMenuItem& create = *bar.Items(bar.Count() - 1);
    EXPECT_FALSE(create.OnClick);
    EXPECT_EQ(create.Count(), 0);
}

}  // namespace

namespace {

// The acceleration, in the first panel.
TEST_F(SingleStageWindowTest, AValueTypedWhileThePanelsShowMarksTheWindowChanged) {
    // Set before the command, as the typing happens inside it at one of the panels' pauses. A
    // command that reset the changed flag after the panels were shown would lose track of the
    // user's edit.
    TypeWhileThePanelsShow(12, "4,2");
    CreateFile();
    EXPECT_DOUBLE_EQ(Edit(12)->Value(), 4.2);
    EXPECT_TRUE(form->SettingsModified) << "a new file";

    SaveThrough([this] { return form->N18Click(nullptr); }, "mine");
    form->N21Click(nullptr);
    // The file holds 4.2, so 3.5 at the end proves that the typing came after the file's value was
    // put in.
    TypeWhileThePanelsShow(12, "3,5");
    ModalAnswer open(form, {platform::VK_RETURN}, [] { platform::testing::TypeText("mine.cfg"); });
    ASSERT_TRUE(form->OpenEasySettingsFile());
    EXPECT_DOUBLE_EQ(Edit(12)->Value(), 3.5);
    EXPECT_TRUE(form->SettingsModified) << "an opened file";
}

}  // namespace

namespace {

// The older pair behind the hidden items: its keys (no burnout timer, no
// abnormal start, the height drop in thousandths, the older soft-sign key),
// no overwrite question, the window's name, caption, log and changed flag
// left as they were; its open refuses another variant's file.
TEST_F(SingleStageWindowTest, TheOlderFilePairWritesAndReadsItsOwnKeysAndLeavesTheWindowsFileAlone) {
    CreateFile();
    Edit(1)->SetValue(5.5);
    form->CheckBox("skCheckBox4")->SetChecked(true);
    // An unrelated section is there beforehand; its line must survive, which shows that the file
    // is updated and not written anew.
    folder.Write("older.cfg", "[Other]\r\nkept=1\r\n");
    const std::string caption = form->Caption();
    const std::size_t logged = Log().size();
    const bool modified = form->SettingsModified;
    boxes.clear();
    SaveThrough([this] { form->N2Click(nullptr); return true; }, "older.cfg");
    EXPECT_EQ(boxes, std::vector<std::string>{}) << "no overwrite question";
    const std::string text = ReadFileBytes(folder.Path() / "older.cfg");
    // The equals sign keeps a shorter key from matching a longer one that begins with it. In the
    // key with \xFC the escape ends before the i, which is no hex digit, so it is one byte.
    const struct {
        const char* line;
        bool there;
    } lines[] = {{"kept=1\r\n", true},          {"RecordType=13\r\n", true},        {"parShSBaroAlt=5500\r\n", true},
                 {"parShSBaroI\xFCitIngOnOff=1\r\n", true}, {"parShSAcc=", true},    {"parShSImitEngOff", false},
                 {"parShSTimerEngOff", false},  {"parVnSt", false},                 {"parShSBaroAltDm", false},
                 {"parShSBaroImitIngOnOff", false}};
    for (const auto& l : lines) EXPECT_EQ(text.find(l.line) != std::string::npos, l.there) << l.line;
    EXPECT_EQ(form->Caption(), caption);
    EXPECT_EQ(form->EasySettingsFileName, "");
    EXPECT_EQ(Log().size(), logged);
    EXPECT_EQ(form->SettingsModified, modified);

    // Other values go in first, so 5.5 and the checked box can come from the file alone.
    Edit(1)->SetValue(3);
    form->CheckBox("skCheckBox4")->SetChecked(false);
    SaveThrough([this] { form->N3Click(nullptr); return true; }, "older.cfg");
    EXPECT_DOUBLE_EQ(Edit(1)->Value(), 5.5);
    EXPECT_TRUE(form->CheckBox("skCheckBox4")->Checked());
    EXPECT_EQ(form->EasySettingsFileName, "");

    // Type 14 is the first stage window's. If the file were read all the same, edit 1 would go to
    // 9.0.
    folder.Write("first.cfg", "[RecordType]\r\nRecordType=14\r\n[ParamsEasy]\r\nparShSBaroAlt=9000\r\n");
    boxes.clear();
    SaveThrough([this] { form->N3Click(nullptr); return true; }, "first.cfg");
    EXPECT_EQ(boxes, std::vector<std::string>{"Не верный файл настроек!"});
    EXPECT_DOUBLE_EQ(Edit(1)->Value(), 5.5);
}

TEST_F(SingleStageWindowTest, ValueControlSetsAValueOutsideTheEditsOwnLimitsToTheNearerOne) {
    const struct {
        double value, kept;
        const char* balloon;  // empty: none
    } cases[] = {
        {3, 3, ""},
        {0.5, 1, "*Введено не допустимое значение\rДопустимый диапазон от 1,00 до 5,00"},
        {7, 5, "*Введено не допустимое значение\rот 1,00Допустимый диапазон до 5,00"},
    };
    TSkDecimalSpinEdit* edit = Edit(12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        form->Balloons().HideBalloon();
        edit->MinValue = edit->MaxValue = 0;  // no limits while the value goes in
        edit->SetValue(c.value);
        // The limits come after the value, so the edit still holds 0.5 or 7 when ValueControl
        // looks at it; set earlier, they might already have changed it.
        edit->MinValue = 1;
        edit->MaxValue = 5;
        form->ValueControl(edit);
        EXPECT_DOUBLE_EQ(edit->Value(), c.kept);
        EXPECT_EQ(form->skAlphaHints1()->HintShown(), *c.balloon != 0);
        if (*c.balloon == 0) continue;
        EXPECT_EQ(form->skAlphaHints1()->ShownText(), c.balloon);
        const TPoint corner = edit->Parent()->ClientToScreen({edit->Left(), edit->Top()});
        EXPECT_EQ(form->skAlphaHints1()->ShownAt().X, corner.X - 50);
        EXPECT_EQ(form->skAlphaHints1()->ShownAt().Y, corner.Y + 20);
    }
}

TEST_F(SingleStageWindowTest, UpdateVosplamValueMarksTheLockOutAndFilterTooCloseToTheIgnitersAndBrake) {
    const struct {
        double lockOut, filter;
        bool marked;
    } cases[] = {{2.5, 20, false}, {1.7, 20, true}, {1.8, 1.9, true}, {1.8, 2.0, false}};
    // These two add up to 1.6. A lock-out of 1.7 is 0.1 above and gets marked, 1.8 is 0.2 above
    // and does not; likewise a filter of 1.9 is 0.1 above a lock-out of 1.8 and is marked, 2.0 is
    // not.
    Edit(18)->SetValue(0.1);
    Edit(15)->SetValue(1.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lockOut) + " " + std::to_string(c.filter));
        Edit(19)->SetValue(c.lockOut);
        Edit(20)->SetValue(c.filter);
        form->UpdateVosplamValue();
        // Both edits change together, whichever of the two is too small: red and bold, or black
        // and plain.
        for (TSkDecimalSpinEdit* edit : {Edit(19), Edit(20)}) {
            EXPECT_EQ(edit->Font()->Color(), c.marked ? TColor(0x0000FF) : TColor(0x000000));
            EXPECT_EQ(edit->Font()->Style().Contains(TFontStyle::fsBold), c.marked);
        }
    }
}

TEST_F(SingleStageWindowTest, ControlParashuteAsksOnlyWhenNeitherParachuteIsOn) {
    const struct {
        bool brake, main, asked;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        form->CheckBox("skCheckBox3")->SetChecked(c.brake);
        form->CheckBox("skCheckBox2")->SetChecked(c.main);
        // Cleared after the boxes are set, so what remains is the question from ControlParashute.
        boxes.clear();
        answer = IDNO;
        form->ControlParashute();
        EXPECT_EQ(boxes, c.asked ? std::vector<std::string>{"Внимание! Не выбран ни один парашют.\rПродолжить?"}
                                 : std::vector<std::string>{});
    }
}

// The create steps, without the question a changed window asks and without
// the warning dialog.
TEST_F(SingleStageWindowTest, N16ClickCreatesAFileWithoutTheQuestionOrTheWarning) {
    CreateFile();
    Type(Edit(10), "0,5");
    // Without an unsaved change there would be no question to leave out, and the check below would
    // prove nothing.
    ASSERT_TRUE(form->SettingsModified);
    boxes.clear();
    bool warned = false;
    Form17->OnShow = [&warned](TObject*) { warned = true; };
    form->N16Click(nullptr);
    RunMessages();
    Form17->OnShow = nullptr;
    EXPECT_FALSE(warned);
    EXPECT_EQ(boxes, std::vector<std::string>{});
    EXPECT_DOUBLE_EQ(Edit(10)->Value(), 0.2);
    EXPECT_EQ(form->Caption(), "Настройки контроллера одноступенчатой ракеты (Файл: *Новый)");
    EXPECT_TRUE(std::regex_match(Log().back(), std::regex("\\d\\d:\\d\\d:\\d\\d: Создан файл настроек"))) << Log().back();
    EXPECT_FALSE(form->SettingsModified);
}

TEST_F(SingleStageWindowTest, TheHandlersNoEventCallsDoWhatTheyAreFor) {
    EXPECT_FALSE(form->Timer2->Enabled());
    EXPECT_EQ(form->Timer2->Interval(), 200u);
    form->Timer2->SetEnabled(true);
    // Called by hand and not by waiting 200 ms, so the test does not rest on the clock.
    form->Timer2Timer(nullptr);
    EXPECT_FALSE(form->Timer2->Enabled()) << "its handler disables it";

    std::string text = "hint";
    bool canShow = false;
    THintInfo info;
    form->skAlphaHints2ShowHint(text, canShow, info);
    EXPECT_EQ(info.HintColor, TColor(255));
    EXPECT_EQ(text, "hint");
    EXPECT_FALSE(canShow);

    const TEasySettings before = form->Settings();
    // The settings are compared as a whole around both calls, so a change to any value would show.
    form->CheckBox4Click(nullptr);
    form->Button2Click(nullptr);
    EXPECT_EQ(form->Settings(), before);
}

}  // namespace
