// The first-stage settings window on the headless display: the clamping
// arrows, switches and what follows them, "По умолчанию" locks, the timer
// cross-check in the log, files created, saved, opened and refused, and the
// close question's paths.

#include "settings/dialogs/WarningForm.h"
#include "settings/files/FirstStageSettingsFile.h"
#include "settings/firststage/FirstStageLayout.h"
#include "settings/firststage/FirstStageSettingsForm.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/forms/hints/SkAlphaHints.h"
#include "tests/device/MessagePump.h"
#include "tests/device/WindowDriving.h"
#include "tests/settings/FirstStageOlderFile.h"
#include "tests/settings/FullDisk.h"
#include "tests/settings/RangeMarks.h"
#include "tests/settings/SettingsWindowFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/menus/Menus.h"

#include "platform/window/Placement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// Every test gets its own window and folder. The tests drive the window through simulated keys and
// clicks; message boxes are collected in boxes and answered with answer, while modal windows need
// a ModalAnswer made beforehand.
class FirstStageWindowTest : public SettingsWindowFixture<TForm18> {
protected:
    FirstStageWindowTest() {
        // The window under test reaches the other two forms through these globals, so they are set
        // before it is created and shown.
        Form17 = new TForm17(nullptr);
        // Its hint component draws every window's balloons.
        Form14 = new TForm14(nullptr);
        form = new TForm18(nullptr);
        Form18 = form;
        // Both file dialogs start in the temporary folder, so a bare name typed into one lands
        // there.
        form->OpenDialog1->InitialDir = form->SaveDialog1->InitialDir = folder.Path().string();
        form->Show();
        RunMessages();
    }
    // The window goes before the forms it uses, and the globals are cleared so that nothing run by
    // the last message pass meets a dangling pointer.
    ~FirstStageWindowTest() override {
        delete form;
        delete Form14;
        delete Form17;
        Form18 = nullptr, Form14 = nullptr, Form17 = nullptr;
        RunMessages();
    }
    void CreateFile() {
        std::optional<ModalAnswer> warning;
        // The click below does not return until the modal form is closed, so its answer has to be
        // set up from the form's own OnShow. The handler refers to a local variable and is
        // therefore removed before this method returns.
        Form17->OnShow = [&warning](TObject*) { warning.emplace(Form17, std::vector<platform::UINT>{platform::VK_RETURN}); };
        ClickOn(form->btnCreate);
        RunMessages();
        Form17->OnShow = nullptr;
        // A failed ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(warning) << "no warning before the new file";
    }
    // A file dialog answered by typing the name, or cancelled.
    void Through(std::function<void()> command, const std::string& name) {
        // The answer is made before the command runs, because the command blocks while its dialog
        // is open. An empty name means Escape. If the command opens no dialog the answer simply
        // goes unused, as in the close question's unchanged path.
        ModalAnswer dialog(form, {name.empty() ? platform::VK_ESCAPE : platform::VK_RETURN}, [name] {
            if (!name.empty()) platform::testing::TypeText(name.c_str());
        });
        command();
        RunMessages();
    }
};

TEST_F(FirstStageWindowTest, OpensOnTheStartPanelAndCreatesANewFile) {
    EXPECT_TRUE(form->Panel3->Visible());
    EXPECT_FALSE(form->pnlBlock1->Visible());
    const TPoint p = form->btnCreate->ClientToScreen({5, 5});
    // Asks which window really lies under the point, so a start button covered by another control
    // would fail even if it were visible.
    EXPECT_EQ(platform::WindowFromPoint({p.X, p.Y}), form->btnCreate->Handle());
    CreateFile();
    EXPECT_FALSE(form->Panel3->Visible());
    for (TPanel* panel : {form->pnlBlock1, form->pnlBlock2, form->pnlBlock3, form->pnlBlock4}) EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(form->Caption(), "Настройки контроллера полета первой ступени (Файл: *Новый)");
    // Edits 18 and 9 are off because their switches, skCheckBox6 and skCheckBox5, start at 0; edit
    // 4 is on because skCheckBox14 and CheckBox2 both start at 1.
    EXPECT_FALSE(Edit(18)->Enabled());
    EXPECT_FALSE(Edit(9)->Enabled());
    EXPECT_TRUE(Edit(4)->Enabled());
}

TEST_F(FirstStageWindowTest, ArrowsClampToTheHintRange) {
    CreateFile();
    // Edit 19 takes no typing until skCheckBox7, off at the start, is turned on.
    Toggle(Box("skCheckBox7"));
    ASSERT_TRUE(Edit(19)->Enabled());
    // An arrow steps and then clamps to the nearer bound. With 1 to 20 in steps of 0.1, 19.9 goes
    // up to 20; 25 goes to 20 with either arrow, not to 24.9; and 0.5 goes to 1 with either. Edit
    // 24 steps by 0.01 and edit 26 by 1. No row expects red: even where the typed value was out of
    // range, the arrow clears the mark.
    const struct {
        int edit;
        const char* typed;
        platform::UINT key;
        double value;
        bool red;
    } cases[] = {
        {19, "19,9", platform::VK_UP, 20.0, false},   {19, "20", platform::VK_UP, 20.0, false},
        {19, "25", platform::VK_UP, 20.0, false},     {19, "25", platform::VK_DOWN, 20.0, false},
        {19, "0,5", platform::VK_DOWN, 1.0, false},   {19, "0,5", platform::VK_UP, 1.0, false},
        {24, "0,01", platform::VK_DOWN, 0.01, false}, {24, "0,5", platform::VK_DOWN, 0.49, false},
        {13, "9,99", platform::VK_UP, 9.99, false},   {26, "3", platform::VK_UP, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.edit) + " " + c.typed);
        Type(Edit(c.edit), c.typed);
        Press(c.key);
        EXPECT_NEAR(Edit(c.edit)->Value(), c.value, 1e-9);
        EXPECT_EQ(Edit(c.edit)->Color(), c.red ? RangeMarkColor : NormalEditColor);
    }
    // A typed value out of range is marked with a balloon until the arrows bring it back.
    Type(Edit(19), "25");
    EXPECT_EQ(Edit(19)->Color(), RangeMarkColor);
    EXPECT_EQ(Form14->skAlphaHints1()->ShownText(), "*Введено не допустимое значение\rДопустимый диапазон от 1 до 20");
    // The same arrow press that brings 25 back to 20 also takes the balloon away.
    Press(platform::VK_UP);
    EXPECT_FALSE(Form14->skAlphaHints1()->HintShown());
}

// Tab's release reaches the next control and leaves the balloon on the edit it was about.
TEST_F(FirstStageWindowTest, ABalloonLeftByTabStaysOnItsOwnEdit) {
    CreateFile();
    Toggle(Box("skCheckBox7"));
    Type(Edit(19), "25");
    Press(platform::VK_TAB);
    // Without a real change of focus the two checks below would prove nothing.
    ASSERT_NE(form->ActiveControl(), Edit(19)) << "Tab moved the focus on";
    EXPECT_EQ(Form14->Balloons().BalloonControl(), Edit(19));
    EXPECT_EQ(Form14->skAlphaHints1()->ShownText(), "*Введено не допустимое значение\rДопустимый диапазон от 1 до 20");
}

TEST_F(FirstStageWindowTest, SwitchesEnableTheirControlsAndTheTimerCheckLogs) {
    CreateFile();
    Toggle(Box("CheckBox2"));  // the parachute off
    EXPECT_FALSE(Edit(4)->Enabled());
    EXPECT_FALSE(Edit(20)->Enabled());
    // Off and on again, so the group's own switch enables its edits while the parachute is off.
    // Edit 5 follows skCheckBox14 alone; edit 4 needs CheckBox2 as well.
    Toggle(Box("skCheckBox14"));
    Toggle(Box("skCheckBox14"));
    EXPECT_TRUE(Edit(5)->Enabled());
    EXPECT_FALSE(Edit(4)->Enabled()) << "stays off while the parachute is off";
    Toggle(Box("CheckBox2"));
    EXPECT_TRUE(Edit(4)->Enabled());

    Toggle(Box("skCheckBox5"));
    EXPECT_TRUE(Edit(9)->Enabled());
    EXPECT_TRUE(Edit(11)->Enabled());
    // This switch starts at 1, so the toggle turns it off: edit 11 depends on it as well as on
    // skCheckBox5, edit 10 does not go off with it.
    Toggle(Box("skCheckBox4"));
    EXPECT_FALSE(Edit(11)->Enabled());
    EXPECT_TRUE(Edit(10)->Enabled());

    Toggle(Box("skCheckBox6"));  // A 10, D 100
    EXPECT_EQ(Log().back(), "Mode 3");
    Type(Edit(18), "6");
    Type(Edit(22), "20");
    // With A 6, B 3 and D 20 the gaps are 6 - 3 = 3, under the needed 5, and 20 - 6 = 14, under
    // the needed 15, so both errors are logged.
    Toggle(Box("skCheckBox7"));  // B 3
    const std::vector<std::string> log = Log();
    // The last three lines are compared because earlier toggles and typing have already written to
    // the log.
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), (std::vector<std::string>{"Mode 1", "Error 1", "Error 2"}));
    EXPECT_EQ(Edit(18)->Font()->Color(), 0x0000FF);
    EXPECT_TRUE(Edit(18)->Font()->Style().Contains(TFontStyle::fsBold));
    // With B alone, D is measured from it: 20 - 3 = 17 is enough. A's own mark is left alone,
    // since its timer no longer counts.
    Toggle(Box("skCheckBox6"));  // only B: A keeps its mark
    EXPECT_EQ(Log().back(), "Mode 2");
    EXPECT_EQ(Edit(18)->Font()->Color(), 0x0000FF);
    // With neither timer on, both marks are cleared, whatever the numbers are.
    Toggle(Box("skCheckBox7"));
    EXPECT_EQ(Log().back(), "Mode 4");
    EXPECT_EQ(Edit(18)->Font()->Color(), 0x000000);
    EXPECT_EQ(Edit(22)->Font()->Color(), 0x000000);
}

TEST_F(FirstStageWindowTest, DefaultsSwitchesSetAndLockTheirGroup) {
    CreateFile();
    Toggle(Box("skCheckBox6"));
    Type(Edit(13), "4,5");
    // Turning this switch on writes the group's defaults over 4.5 and over the apogee switch, then
    // makes the group read-only.
    Toggle(Box("CheckBox6"));
    EXPECT_DOUBLE_EQ(Edit(13)->Value(), 2);
    EXPECT_FALSE(Box("skCheckBox6")->Checked());
    EXPECT_TRUE(Box("skCheckBox6")->ReadOnly);
    // Keys go to the focused control, so the edit is focused first; otherwise an unchanged value
    // would not show that it is locked.
    Edit(13)->SetFocus();
    Press(platform::VK_UP);
    EXPECT_DOUBLE_EQ(Edit(13)->Value(), 2) << "locked: the arrow beeps";
    Toggle(Box("skCheckBox6"));
    EXPECT_FALSE(Box("skCheckBox6")->Checked()) << "locked: a click does nothing";
    Toggle(Box("CheckBox6"));  // off: unlocked, nothing restored
    EXPECT_DOUBLE_EQ(Edit(13)->Value(), 2);
    Edit(13)->SetFocus();
    Press(platform::VK_UP);
    EXPECT_DOUBLE_EQ(Edit(13)->Value(), 2.01);
}

TEST_F(FirstStageWindowTest, SavedFileOpensBackAndTheBarometricDefaultsLockWithoutOverwriting) {
    CreateFile();
    Type(Edit(13), "4,5");
    Toggle(Box("skCheckBox5"));
    Type(Edit(9), "7,5");
    // The first toggle replaces the typed 7.5 with the default, and the second unlocks without
    // restoring it, so 7.5 is typed again to have a value unlike the default in the file.
    Toggle(Box("skCheckBox3"));  // sets the group to its defaults and locks it
    Toggle(Box("skCheckBox3"));
    Type(Edit(9), "7,5");
    // The new file has no name yet, so this save asks for one; the dialog adds the extension to
    // "mine".
    Through([this] { form->N7Click(nullptr); }, "mine");
    const std::filesystem::path file = folder.Path() / "mine.cfg";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(form->Caption(), "Настройки контроллера полета (Файл: mine.cfg)");
    EXPECT_FALSE(form->FirstStageModified);

    // The file says the group's defaults switch is on, with a value of its own.
    std::string bytes = ReadFileBytes(file);
    // The 19 characters are the key, the equals sign and its digit, so one byte changes and the
    // rest of the file stays as written.
    bytes.replace(bytes.find("parParashuteOnOff=0"), 19, "parParashuteOnOff=1");
    // Binary mode keeps the line ends as they are, and the temporary stream closes at the end of
    // the statement, before the file is opened again.
    std::ofstream(file, std::ios::binary) << bytes;

    form->N13Click(nullptr);
    EXPECT_TRUE(form->Panel3->Visible());
    // Set away from 4.5, so that finding 4.5 after the open proves it came from the file.
    Edit(13)->SetValue(2);
    Through([this] { form->N3Click(nullptr); }, "mine.cfg");
    EXPECT_FALSE(form->Panel3->Visible());
    EXPECT_EQ(form->Caption(), "Настройки контроллера полета первой ступени (Файл: mine.cfg)");
    EXPECT_DOUBLE_EQ(Edit(13)->Value(), 4.5);
    // Loading a switch that is on locks its group but does not run the step that writes the
    // defaults; otherwise 7.5 would be lost.
    EXPECT_TRUE(Box("skCheckBox3")->Checked());
    EXPECT_DOUBLE_EQ(Edit(9)->Value(), 7.5) << "the loaded value stays";
    EXPECT_TRUE(Edit(9)->ReadOnly()) << "the group is locked";
    EXPECT_FALSE(form->FirstStageModified);

    // A new file after an open asks for a name on save.
    form->N13Click(nullptr);
    CreateFile();
    EXPECT_TRUE(form->FirstStageFileName.empty());
    // A new file has dropped the old name, so a plain save asks for one instead of overwriting
    // mine.cfg; cancelling makes the save return false.
    ModalAnswer cancel(form, {platform::VK_ESCAPE});
    EXPECT_FALSE(form->N7Click(nullptr));
    RunMessages();
    EXPECT_EQ(cancel.caption, "Сохранить как");
}

// A file in the format users already hold opens as it was written: nothing
// told, the window not changed (closing asks nothing), the parachute switch
// as it stood. A file with the switch's key sets it, unchanged too.
TEST_F(FirstStageWindowTest, AFileWithoutTheParachuteSwitchKeyOpensUnchanged) {
    const std::string older = FirstStageFileWithoutParachuteSwitch();
    folder.Write("older.cfg", older);
    // The key is added after the last line, so reading does not depend on its usual place.
    folder.Write("off.cfg", older + "parParashuteEnabled=0\r\n");
    // Without the key the switch must stay as it was, so both positions are tried; with the key
    // the file's 0 wins over a switch that was on.
    const struct {
        const char* file;
        bool switchBefore, switchAfter;
    } cases[] = {{"older.cfg", true, true}, {"older.cfg", false, false}, {"off.cfg", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.switchBefore ? " on" : " off"));
        // The previous pass closed the window, so it is shown again.
        form->Show();
        RunMessages();
        CreateFile();
        // A new file turns the switch on; it is toggled when the case wants it off.
        if (Box("CheckBox2")->Checked() != c.switchBefore) Toggle(Box("CheckBox2"));
        form->N13Click(nullptr);
        // Forgets any box from the preparation above, so the list holds what the open itself says.
        boxes.clear();
        Through([this] { form->N3Click(nullptr); }, c.file);
        EXPECT_EQ(boxes, std::vector<std::string>{});
        EXPECT_EQ(form->FirstStageFileName, (folder.Path() / c.file).string());
        EXPECT_DOUBLE_EQ(Edit(13)->Value(), 2.5);
        EXPECT_FALSE(form->FirstStageModified);
        EXPECT_EQ(Box("CheckBox2")->Checked(), c.switchAfter);
        // Edit 20 follows the switch even when the file says nothing about it.
        EXPECT_EQ(Edit(20)->Enabled(), c.switchAfter);
        form->Close();
        RunMessages();
        EXPECT_FALSE(form->Visible());
        EXPECT_EQ(boxes, std::vector<std::string>{}) << "closing right after the open asks nothing";
    }
}

TEST_F(FirstStageWindowTest, AnotherVariantsFileIsRefusedAndNothingChanges) {
    CreateFile();
    Type(Edit(13), "4,5");
    folder.Write("single.cfg", "[RecordType]\r\nRecordType=13\r\n[ParamsEasy]\r\nparShSAcc=2000\r\n");
    bool opened = true;
    // Called directly instead of through the menu handler, because its result tells whether the
    // file was taken.
    Through([&] { opened = form->OpenFirstStageFile(); }, "single.cfg");
    EXPECT_FALSE(opened);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Не верный файл настроек!");
    // The type is checked before any value reaches the window, so the typed 4.5 and the new file's
    // caption both survive.
    EXPECT_DOUBLE_EQ(Edit(13)->Value(), 4.5);
    EXPECT_EQ(form->Caption(), "Настройки контроллера полета первой ступени (Файл: *Новый)");
}

TEST_F(FirstStageWindowTest, TheCloseQuestionClosesOnlyAfterASave) {
    enum class Path { Unchanged, No, YesCancelled, YesWriteFails, YesSaved };
    const struct {
        Path path;
        bool closes;
    } cases[] = {{Path::Unchanged, true}, {Path::No, true}, {Path::YesCancelled, false}, {Path::YesWriteFails, false},
                 {Path::YesSaved, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.path));
        // Without a name a save has to ask for one, which the cancelled and saved paths need.
        form->FirstStageFileName.clear();
        form->Show();
        RunMessages();
        CreateFile();
        // Saved once under a name, so the later save goes straight to writing and fails there
        // instead of stopping at a dialog.
        if (c.path == Path::YesWriteFails) Through([this] { form->N7Click(nullptr); }, "kept");
        if (c.path != Path::Unchanged) Type(Edit(13), "4,5");
        boxes.clear();
        answer = c.path == Path::No ? IDNO : IDYES;
        if (c.path == Path::YesWriteFails) {
            // Lives until the end of this block, so the write made while closing falls within it.
            FullDisk full;
            form->Button6->Click();
            RunMessages();
        } else {
            // An empty name cancels the save dialog. On the unchanged and No paths no dialog opens
            // and the answer is not used.
            Through([this] { form->Button6->Click(); }, c.path == Path::YesSaved ? "closing" : "");
        }
        EXPECT_EQ(form->Visible(), !c.closes);
        // The question must appear exactly when something was changed; emptiness is tested first
        // because front needs an element.
        EXPECT_EQ(!boxes.empty() && boxes.front() == "Настройки были изменены.\rСохранить настройки в файл?",
                  c.path != Path::Unchanged);
        // A save that was cancelled or failed keeps the window open with its value and its changed
        // state, so nothing typed is lost.
        if (!c.closes) {
            EXPECT_DOUBLE_EQ(Edit(13)->Value(), 4.5);
            EXPECT_TRUE(form->FirstStageModified);
        }
        if (c.path == Path::YesSaved) {
            EXPECT_TRUE(std::filesystem::exists(folder.Path() / "closing.cfg"));
        }
        // Closes a window the case left open, without saving, then puts the answer back to Yes: a
        // No would refuse a new file over changed values.
        answer = IDNO;
        form->Close();
        RunMessages();
        answer = IDYES;
    }
}

TEST_F(FirstStageWindowTest, ResizeAndWheel) {
    CreateFile();
    form->SetBounds(form->Left(), form->Top(), 700, 600);
    RunMessages();
    // The width asked for is 700, yet the window stays at 848; the height does follow, giving 600
    // - 84 = 516 for the scroll box and 300 for the memo.
    EXPECT_EQ(form->Width(), 848);
    EXPECT_EQ(form->ScrollBox1->Height(), 600 - 84);
    EXPECT_EQ(form->Memo1->Height(), 600 - 300);
    // The status bar, without panels, keeps to the bottom edge.
    EXPECT_EQ(form->StatusBar1->Top() + form->StatusBar1->Height(), form->ClientHeight());
    EXPECT_EQ(form->StatusBar1->Panels()->Count(), 0);
    TControlScrollBar* bar = form->ScrollBox1->VertScrollBar();
    ASSERT_EQ(bar->Position(), 0);
    const TPoint p = form->Memo1->ClientToScreen({5, 5});
    platform::testing::MoveMouse(p.X, p.Y);
    // One wheel notch down. The pointer is over the memo, but it is the scroll box that moves,
    // from 0 to 15.
    platform::testing::TurnWheel(-120);
    RunMessages();
    EXPECT_EQ(bar->Position(), 15);
}

}  // namespace

namespace {

TEST_F(FirstStageWindowTest, EveryEditAndSwitchMarksTheWindowChanged) {
    CreateFile();
    Toggle(Box("skCheckBox5"));  // the barometric start's edits come on
    // Off and on again, ending at its start value with edit 11 enabled and ready for typing.
    Toggle(Box("skCheckBox4"));
    Toggle(Box("skCheckBox4"));
    const std::pair<int, const char*> edits[] = {{9, "7,5"}, {10, "1,0"}, {11, "4,0"}, {13, "4,5"}};
    for (const auto& [number, text] : edits) {
        // Cleared before each edit, so that one control's change cannot stand in for another's.
        form->FirstStageModified = false;
        Type(Edit(number), text);
        EXPECT_TRUE(form->FirstStageModified) << number;
    }
    for (const char* name : {"CheckBox2", "skCheckBox3", "CheckBox6"}) {
        form->FirstStageModified = false;
        Toggle(Box(name));
        EXPECT_TRUE(form->FirstStageModified) << name;
    }
}

TEST_F(FirstStageWindowTest, CreateAsksAboutChangesAndStartsFromTheStartValues) {
    CreateFile();
    Type(Edit(13), "4,5");
    Toggle(Box("CheckBox2"));
    ASSERT_FALSE(Box("CheckBox2")->Checked());

    // "No" keeps the changed values and asks again next time.
    answer = IDNO;
    boxes.clear();
    // No modal answer is prepared: after "No" the new file stops before Form17 is shown.
    form->btnCreateClick(nullptr);
    RunMessages();
    EXPECT_EQ(boxes, std::vector<std::string>{"Текущий файл с настройками не сохранен.\rВы уверены что хотите сознать новый файл?"});
    EXPECT_DOUBLE_EQ(Edit(13)->Value(), 4.5);
    EXPECT_TRUE(form->FirstStageModified);

    // The menu's "Создать" does what the start panel's button does.
    answer = IDYES;
    boxes.clear();
    std::optional<ModalAnswer> warning;
    // After "Yes" the usual warning follows, so its answer is armed first. That warning is a form
    // and not a message box, so boxes holds just the question.
    Form17->OnShow = [&warning](TObject*) { warning.emplace(Form17, std::vector<platform::UINT>{platform::VK_RETURN}); };
    form->N2->Click();
    RunMessages();
    Form17->OnShow = nullptr;
    EXPECT_TRUE(warning);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(Edit(13)->Value(), 2.0);
    EXPECT_TRUE(Box("CheckBox2")->Checked());
    EXPECT_FALSE(form->FirstStageModified);
    EXPECT_EQ(form->Caption(), "Настройки контроллера полета первой ступени (Файл: *Новый)");
}

// A value typed out of range is marked; a road that puts values in whole
// (a file opened, a new file, a group's defaults) marks nothing and leaves a
// mark as it was: only an arrow or a key on its edit changes it.
TEST_F(FirstStageWindowTest, NoRoadThatLoadsValuesChangesTheRangeMarks) {
    enum class Road { Open, Create, Defaults };
    const struct {
        const char* what;
        Road road;
    } cases[] = {{"a file opened", Road::Open}, {"a new file", Road::Create}, {"the group's defaults", Road::Defaults}};
    CreateFile();
    // Saved with the start values, so opening it later brings edit 13 back to 2.0.
    Through([this] { form->N8Click(nullptr); }, "roads");
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "roads.cfg"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 12 is beyond the 9.99 at which this edit's arrows stop, so typing it sets the mark each
        // road then has to leave alone.
        Type(Edit(13), "12");
        ASSERT_EQ(Edit(13)->Color(), RangeMarkColor);
        answer = IDYES;
        switch (c.road) {
            case Road::Open: Through([this] { form->N3Click(nullptr); }, "roads.cfg"); break;
            case Road::Create: {
                std::optional<ModalAnswer> warning;
                Form17->OnShow = [&warning](TObject*) {
                    warning.emplace(Form17, std::vector<platform::UINT>{platform::VK_RETURN});
                };
                form->N2->Click();
                RunMessages();
                Form17->OnShow = nullptr;
                EXPECT_TRUE(warning);
                break;
            }
            case Road::Defaults:
                Toggle(Box("CheckBox6"));  // sets the group's defaults
                Toggle(Box("CheckBox6"));  // and unlocks it again
                break;
        }
        // All three roads end at 2.0, which is in range, and still the mark from the typed 12
        // stays. The exact list also shows that no other edit became marked.
        EXPECT_DOUBLE_EQ(Edit(13)->Value(), 2.0);
        EXPECT_EQ(MarkedCaptions(FirstStageFileFormat(), *form), std::vector<std::string>{FirstStageCaption("skDecimalSpinEdit13")});
    }
}

// The file menu: six commands, then four hidden items that do nothing.
TEST_F(FirstStageWindowTest, TheFileMenuEndsInFourHiddenItemsWithoutACommand) {
    const struct {
        const char* caption;
        bool visible, command;
    } items[] = {
        {"Создать", true, true},
        {"Открыть", true, true},
        {"Сохранить", true, true},
        {"Сохранить как", true, true},
        {"Закрыть файл", true, true},
        {"Выход", true, true},
        {"Сохранить настройки в файл", false, false},
        {"Загрузить настройки из файла", false, false},
        {"Сохранить настройки по умолчанию", false, false},
        {"Посмотреть сохраненные настройки", false, false},
    };
    // A hard stop, because the loop uses the menu's count to index the table.
    ASSERT_EQ(form->N1->Count(), int(std::size(items)));
    for (int i = 0; i < form->N1->Count(); ++i) {
        const TMenuItem* item = form->N1->Items(i);
        EXPECT_EQ(item->Caption(), items[i].caption) << i;
        EXPECT_EQ(item->Visible(), items[i].visible) << item->Caption();
        // Tests whether a handler is attached at all, without running it.
        EXPECT_EQ(bool(item->OnClick), items[i].command) << item->Caption();
    }
}

TEST_F(FirstStageWindowTest, ExitClosesThroughTheCloseQuestion) {
    CreateFile();
    Type(Edit(13), "4,5");
    answer = IDNO;
    boxes.clear();
    form->N11->Click();
    RunMessages();
    // Exactly one box: the menu's exit goes through the same question as closing, and "No" lets
    // the window go without saving.
    EXPECT_EQ(boxes, std::vector<std::string>{"Настройки были изменены.\rСохранить настройки в файл?"});
    EXPECT_FALSE(form->Visible());
}

// A value outside its range opens as the file holds it, unmarked and
// unnamed; a value that is no number takes its default and is named.
TEST_F(FirstStageWindowTest, AFileValueOutsideItsRangeOpensAsItStandsAndANonNumberIsNamed) {
    const struct {
        const char* stored;
        double shown;
        bool named;
    } cases[] = {{"12000", 12, false}, {"12x", 2, true}};
    CreateFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFirstStageSettingsFile((folder.Path() / "over.cfg").string(), form->Settings());
        std::string text = ReadFileBytes(folder.Path() / "over.cfg");
        const std::size_t at = text.find("parShSAcc=");
        // Stops short of the line end, so only the value's text changes and the line stays
        // complete.
        text.replace(at, text.find("\r\n", at) - at, std::string("parShSAcc=") + c.stored);
        folder.Write("over.cfg", text);
        boxes.clear();
        Through([this] { form->N3Click(nullptr); }, "over.cfg");
        EXPECT_EQ(form->FirstStageFileName, (folder.Path() / "over.cfg").string());
        EXPECT_DOUBLE_EQ(Edit(13)->Value(), c.shown);
        EXPECT_EQ(Edit(13)->Color(), NormalEditColor);
        // After a replaced value the window shows 2 while the file still holds 12x, so it counts
        // as changed; 12 matches its file and does not.
        EXPECT_EQ(form->FirstStageModified, c.named) << "the window differs from its file";
        // A hard stop, since boxes[0] is read below.
        ASSERT_EQ(boxes.size(), c.named ? 1u : 0u);
        if (!c.named) continue;
        EXPECT_NE(boxes[0].find("«Ускорение»: в файле не число («12x»), взято 2."), std::string::npos) << boxes[0];
        // This window never writes to a controller.
        EXPECT_EQ(boxes[0].substr(boxes[0].rfind('\r') + 1), "Проверьте эти параметры перед сохранением файла.");
    }
}

}  // namespace

namespace {

TEST_F(FirstStageWindowTest, AValueTypedWhileThePanelsShowMarksTheWindowChanged) {
    TypeWhileThePanelsShow(1, "4,2");
    CreateFile();
    // The typed 4.2 outlives the start values, 1.5 for this edit, and the window counts as changed
    // although the file is new.
    EXPECT_DOUBLE_EQ(Edit(1)->Value(), 4.2);
    EXPECT_TRUE(form->FirstStageModified) << "a new file";

    Through([this] { form->N7Click(nullptr); }, "mine");
    form->N13Click(nullptr);
    // mine.cfg holds 4.2, so 3.5 at the end shows that typing during the open wins over the loaded
    // value.
    TypeWhileThePanelsShow(1, "3,5");
    Through([this] { form->N3Click(nullptr); }, "mine.cfg");
    EXPECT_DOUBLE_EQ(Edit(1)->Value(), 3.5);
    EXPECT_TRUE(form->FirstStageModified) << "an opened file";
}

}  // namespace

namespace {

// Three change handlers no edit calls: each runs the timer check.
TEST_F(FirstStageWindowTest, TheTimersUnattachedChangeHandlersRunTheTimerCheck) {
    CreateFile();
    // Both timers on with the start values 10, 3 and 100, so a check logs "Mode 1" and no errors.
    Toggle(Box("skCheckBox6"));
    Toggle(Box("skCheckBox7"));
    using Handler = void (TForm18::*)(TObject*);
    for (Handler handler : {&TForm18::skDecimalSpinEdit18Change, &TForm18::skDecimalSpinEdit19Change,
                            &TForm18::skDecimalSpinEdit22Change}) {
        // Emptied before each call, so the first line found was written by this handler and not by
        // an earlier one.
        form->Memo1->Lines()->Clear();
        (form->*handler)(nullptr);
        ASSERT_FALSE(Log().empty());
        EXPECT_EQ(Log().front(), "Mode 1");
    }
}

}  // namespace
