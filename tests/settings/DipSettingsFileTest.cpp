// The DIP settings file: what it writes, the window's round trip, defaults
// for missing keys, damaged files refused with their reason, a failed write
// leaving the old file whole, and the window's file commands.

#include "settings/dip/DipSettingsForm.h"
#include "settings/files/EasySettingsFile.h"
#include "settings/files/SettingsFileChecks.h"
#include "tests/device/MessagePump.h"
#include "tests/device/WindowDriving.h"
#include "tests/settings/FullDisk.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The text with the line that starts "key=" replaced (an empty line removes it).
std::string WithLine(const std::string& text, const std::string& key, const std::string& line) {
    // Splitting at '\n' leaves the '\r' on each line, so untouched lines get back only the '\n',
    // while a replacement gets the full "\r\n". A last line without an ending comes out with one.
    std::istringstream in(text);
    std::string out, current;
    while (std::getline(in, current)) {
        // Finding the text at position 0 with the '=' included matches the whole key, so a key
        // that merely begins with the same letters stays, as does the header [RecordType] when the
        // key is RecordType.
        if (current.rfind(key + "=", 0) == 0) {
            if (!line.empty()) out += line + "\r\n";
            continue;
        }
        out += current + "\n";
    }
    return out;
}

// Gives each test a fresh window, a temporary folder and a list of the message texts shown.
// Message boxes are answered with OK at once, so a refusal can be checked through the list instead
// of waiting for a user.
class DipSettingsFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    DipSettingsFileTest() {
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            messages.push_back(text);
            return IDOK;
        });
        // Made after the message handler is in place, so a box raised while the window is being
        // built is recorded too.
        form = std::make_unique<TForm12>(nullptr);
    }
    // The handler captures this fixture, so it stays until the window is gone and the remaining
    // messages have run, and is removed before the messages member is destroyed.
    ~DipSettingsFileTest() override {
        form.reset();
        RunMessages();
        Application->SetMessageBoxFunction(nullptr);
    }
    // The window's values changed from the start, on each control's grid.
    void ChangeValues(TForm12& window) {
        window.SpinEdit("skDecimalSpinEdit12")->SetValue(3.25);
        window.SpinEdit("skDecimalSpinEdit14")->SetValue(42);
        window.SpinEdit("skDecimalSpinEdit11")->SetValue(0.37);
        window.SpinEdit("skDecimalSpinEdit6")->SetValue(123.4);
        window.SpinEdit("skDecimalSpinEdit21")->SetValue(650);
        window.SpinEdit("skDecimalSpinEdit27")->SetValue(8.8);
        window.CheckBox("skCheckBox1")->SetChecked(true);
        window.CheckBox("CheckBox3")->SetChecked(false);
        window.CheckBox("CheckBox1")->SetChecked(true);
        window.ComboBox("ComboBox2")->SetItemIndex(2);
        window.ComboBox("ComboBox1")->SetItemIndex(1);
    }
    // The name is fixed, so a second call in the same test writes to the same dip.cfg.
    std::string Saved(TForm12& window) {
        const std::string path = (folder.Path() / "dip.cfg").string();
        WriteDipSettingsFile(path, window.Settings());
        return path;
    }
    // The window's open dialog answered by typing the name.
    void LoadThrough(const std::string& path) {
        // The answer has to be set up before the click, because the click opens the dialog that
        // the typed path and the Return key then close.
        ModalAnswer dialog(form.get(), {platform::VK_RETURN}, [path] { platform::testing::TypeText(path.c_str()); });
        form->N3Click(nullptr);
        RunMessages();
        // An empty caption means that no dialog was met; without this check a command that did
        // nothing could pass for a load that changed nothing.
        EXPECT_FALSE(dialog.caption.empty()) << "no open dialog came";
    }

    TempFolder folder;
    std::unique_ptr<TForm12> form;
    std::vector<std::string> messages;
};

}  // namespace

TEST_F(DipSettingsFileTest, TheFileHoldsTheKeysTheirScalesAndTheSecondStageTwice) {
    form->ComboBox("ComboBox1")->SetItemIndex(1);
    const std::string text = ReadFileBytes(Saved(*form));
    // Each line is searched together with its "\r\n", so parShSTimerApog=10 cannot be satisfied by
    // a value such as 100. The second stage's switch and timeout are each expected under two keys,
    // with equal values.
    for (const char* line : {"RecordType=12", "parShSTimerApog=10", "parSpuskVosplamTime=1500", "parSpuskRazborKey=1",
                             "parSpuskVtorAltPar=200", "parShSAcc=2000", "parPasAcc=100", "parApogAngel=70",
                             "parShSBaroMaxFlt=200", "parVnShSOnOff=1", "parStage2On=0", "parTwoStgSOnOff=0",
                             "parStage2Timeout=2000", "parTwoStgSTimeout=2000", "parTwoStgNumKey=0", "parGndOn=0",
                             "parVnShSAcc=2000"})
        EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line;
    EXPECT_NE(text.find("[ParamsDip]"), std::string::npos);
}

TEST_F(DipSettingsFileTest, LoadingRestoresEveryReadKeyAndLeavesTheOthers) {
    ChangeValues(*form);
    const std::string path = Saved(*form);
    const TDipSettings saved = form->Settings();

    TForm12 other(nullptr);
    // These two are set before the load and must survive it, which shows that loading leaves alone
    // the controls whose keys are written but not read.
    other.SpinEdit("skDecimalSpinEdit30")->SetValue(555);
    other.CheckBox("CheckBox7")->SetChecked(false);
    const TDipFileRead read = ReadDipSettingsFile(path);
    ASSERT_TRUE(read.Ok()) << read.Error;
    other.LoadSettings(read.Values);
    const TDipSettings loaded = other.Settings();
    for (const TDipFileKey& key : DipFileKeys()) {
        // Only keys that go both ways can be compared: one that is not written has nothing in the
        // file, and one that is not read does not reach the other window.
        if (!key.Read || !key.Written) continue;
        // Compared with a tolerance, since a fraction such as 0.37 has no exact binary form and
        // may change in its last digits on the way through the file.
        EXPECT_NEAR(loaded.at(key.Control), saved.at(key.Control), 1e-9) << key.Key;
    }
    EXPECT_DOUBLE_EQ(other.SpinEdit("skDecimalSpinEdit30")->Value(), 555) << "written, never read";
    EXPECT_FALSE(other.CheckBox("CheckBox7")->Checked());
    EXPECT_DOUBLE_EQ(other.SpinEdit("skDecimalSpinEdit1")->Value(), saved.at("skDecimalSpinEdit1")) << "the hidden edit comes back";
    // A new window starts with this choice disabled. ChangeValues ticked CheckBox1, so the load
    // must also run what that switch does, not just set its tick.
    EXPECT_TRUE(other.ComboBox("ComboBox2")->Enabled()) << "the loaded second-stage switch applied its enabling";
}

// A file of only its type opens with every default: each value at its
// edit's minimum, each switch on, the keys at 0, 1, 2 and 2; one warning
// names them.
TEST_F(DipSettingsFileTest, AFileOfOnlyItsTypeOpensWithTheDefaults) {
    const TDipFileRead read = ReadDipSettingsFile(folder.Write("bare.cfg", "[RecordType]\r\nRecordType=12\r\n"));
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_DOUBLE_EQ(read.Values.at("skDecimalSpinEdit12"), 0.01);
    EXPECT_DOUBLE_EQ(read.Values.at("skDecimalSpinEdit21"), 50);
    EXPECT_EQ(read.Values.at("CheckBox4"), 1);
    // The same keys are taken when the file holds an impossible one: a later test expects 0 for
    // ComboBox2 on -1 and 2 for ComboBox4 on 3.
    EXPECT_EQ(read.Values.at("ComboBox2"), 0);
    EXPECT_EQ(read.Values.at("ComboBox1"), 1);
    EXPECT_EQ(read.Values.at("ComboBox3"), 2);
    EXPECT_EQ(read.Values.at("ComboBox4"), 2);
    // Keys that are absent take their defaults silently; the warning list has to be empty here,
    // unlike for a value that is present but unusable.
    EXPECT_EQ(read.Warnings, std::vector<std::string>{});
}

TEST_F(DipSettingsFileTest, OnlyAnotherVariantsOrAnUnreadableFileIsRefused) {
    const std::string good = ReadFileBytes(Saved(*form));
    // Each case spoils one thing in an otherwise good file, so the refusal can come only from
    // that. The oversized one keeps its valid type 12 and adds as many bytes as the limit allows,
    // which puts the whole over it whatever the length of the good part.
    const struct {
        const char* what;
        std::string text;
        const char* message;  // a part of the message
    } cases[] = {
        {"single-stage type", WithLine(good, "RecordType", "RecordType=13"), "Не верный файл настроек!"},
        {"no type", WithLine(good, "RecordType", ""), "Не верный файл настроек!"},
        {"type not a number", WithLine(good, "RecordType", "RecordType=1x2"), "Не верный файл настроек!"},
        {"far too large", good + std::string(kMostSettingsFileBytes, ';'), "слишком велик"},
    };
    for (const auto& c : cases) {
        const TDipFileRead read = ReadDipSettingsFile(folder.Write("damaged.cfg", c.text));
        EXPECT_FALSE(read.Ok()) << c.what;
        // A refused file hands over no values, so a caller cannot apply half of one.
        EXPECT_TRUE(read.Values.empty()) << c.what;
        EXPECT_NE(read.Error.find(c.message), std::string::npos) << c.what << ": " << read.Error;
    }
    // A path that cannot be read as a file must give a failed result rather than an exception; the
    // wording is left open here.
    EXPECT_FALSE(ReadDipSettingsFile(folder.Path().string()).Ok()) << "a folder";
    EXPECT_FALSE(ReadDipSettingsFile((folder.Path() / "none.cfg").string()).Ok());
}

TEST_F(DipSettingsFileTest, EveryValueIsCheckedAsItsEditWouldAndNamedByItsCaption) {
    const std::string good = ReadFileBytes(Saved(*form));
    std::string cut = good;
    // Takes off the "\r\n" and the value's last character: an ending of "=2000\r\n" becomes
    // "=200", still a number but no longer the one saved.
    cut.resize(cut.size() - 3);  // inside the last value
    // Picks out the key of the cut line for the failure message. With the last '\n' at 100 and the
    // '=' at 110 it takes 9 characters from 101, which ends just before the '='.
    const std::string last = cut.substr(cut.rfind('\n') + 1, cut.find('=', cut.rfind('\n')) - cut.rfind('\n') - 1);
    // Text that is no number falls back to the default, while a number out of range goes to the
    // nearest limit: 5000 becomes 999, although that edit's default is 50. The good file holds
    // parApogAngel=70, so a result of 10 cannot be the saved value showing through.
    const struct {
        const char* what;
        std::string text;
        const char* control;
        double taken;
        const char* warning;  // empty: none
    } cases[] = {
        {"hexadecimal", WithLine(good, "parApogAngel", "parApogAngel=0x10"), "skDecimalSpinEdit4", 10,
         "«Угол отклонения от вертикали»: в файле не число («0x10»), взято 10"},
        {"negative", WithLine(good, "parApogAngel", "parApogAngel=-5"), "skDecimalSpinEdit4", 10,
         "«Угол отклонения от вертикали»: -5 вне допустимого диапазона от 10 до 70, взято 10."},
        {"blanks around", WithLine(good, "parApogAngel", "parApogAngel= 12 "), "skDecimalSpinEdit4", 12, ""},
        {"over the range", WithLine(good, "parSpuskVtorAltPar", "parSpuskVtorAltPar=5000"), "skDecimalSpinEdit21", 999,
         "«Высота выброса основного парашюта»: 5000 вне допустимого диапазона от 50 до 999"},
        {"empty value", WithLine(good, "parApogAngel", "parApogAngel="), "skDecimalSpinEdit4", 10, "в файле не число («»)"},
        {"flag beyond 64 bits", WithLine(good, "parGndOn", "parGndOn=99999999999999999999"), "CheckBox6", 1,
         "в файле не число («99999999999999999999»), взято включено."},
        {"key 3", WithLine(good, "parSpuskVtorKey", "parSpuskVtorKey=3"), "ComboBox4", 2,
         "в файле нет такого защитного ключа (3), взят"},
        {"key -1", WithLine(good, "parStage2Key", "parStage2Key=-1"), "ComboBox2", 0, "нет такого защитного ключа (-1)"},
    };
    for (const auto& c : cases) {
        const TDipFileRead read = ReadDipSettingsFile(folder.Write("odd.cfg", c.text));
        // An odd value costs only itself: the file still opens. The check is fatal because the
        // lookup below needs the values to be there.
        ASSERT_TRUE(read.Ok()) << c.what << ": " << read.Error;
        EXPECT_NEAR(read.Values.at(c.control), c.taken, 1e-9) << c.what;
        if (*c.warning == 0) {
            EXPECT_TRUE(read.Warnings.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(read.Warnings.size(), 1u) << c.what;
        EXPECT_NE(read.Warnings[0].find(c.warning), std::string::npos) << c.what << ": " << read.Warnings[0];
        // The user knows the captions, not the file's keys, which begin with "par".
        EXPECT_EQ(read.Warnings[0].find("par"), std::string::npos) << "no internal key: " << read.Warnings[0];
    }
    const TDipFileRead read = ReadDipSettingsFile(folder.Write("cut.cfg", cut));
    ASSERT_TRUE(read.Ok()) << read.Error;
    ASSERT_EQ(read.Warnings.size(), 1u) << last;
    EXPECT_NE(read.Warnings[0].find("файл обрывается на этом значении"), std::string::npos) << read.Warnings[0];
}

TEST_F(DipSettingsFileTest, AWriteKeepsOtherSectionsAndAFailedOneLeavesTheOldFileWhole) {
    // The file starts with a foreign section and with an unknown key inside the section that the
    // write fills, since both have to survive.
    const std::string path = folder.Write("mine.cfg", "[Mine]\r\nNote=kept\r\n[ParamsDip]\r\nOwnKey=7\r\n");
    WriteDipSettingsFile(path, form->Settings());
    const std::string written = ReadFileBytes(path);
    EXPECT_NE(written.find("Note=kept"), std::string::npos);
    EXPECT_NE(written.find("OwnKey=7"), std::string::npos);
    // With other values in the window, a failed write that touched the file would show up as
    // different bytes.
    ChangeValues(*form);
    {
        // The inner block limits the full disk to this one write, so the checks after it run under
        // normal conditions.
        FullDisk full;
        EXPECT_THROW(WriteDipSettingsFile(path, form->Settings()), EIniFileException);
    }
    EXPECT_EQ(ReadFileBytes(path), written);
    // One entry in the folder means that the failed write left no temporary file beside mine.cfg.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(DipSettingsFileTest, TheOpenCommandRefusesAnotherVariantsFileAndKeepsTheValues) {
    const std::string path = folder.Write("easy.cfg", "[RecordType]\r\nRecordType=13\r\n[ParamsEasy]\r\nparShSAcc=5000\r\n");
    const TDipSettings before = form->Settings();
    LoadThrough(path);
    EXPECT_EQ(messages, std::vector<std::string>{kWrongSettingsFileText});
    EXPECT_EQ(form->Settings(), before);

    ChangeValues(*form);
    const std::string good = Saved(*form);
    // LoadThrough works on the form member, so the changed window is set aside and a new one with
    // start values takes its place. Only the load can then bring in 650, as a new window shows
    // 200.
    TForm12* changed = form.release();
    form = std::make_unique<TForm12>(nullptr);
    // Drops the refusal recorded above, so that the empty list below speaks for the second load
    // alone.
    messages.clear();
    LoadThrough(good);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->Settings().at("skDecimalSpinEdit21"), 650);
    EXPECT_EQ(form->ComboBox("ComboBox2")->ItemIndex(), 2);
    delete changed;
}

TEST_F(DipSettingsFileTest, ASaveWithAKeyLeftWithoutAChoiceWritesNothing) {
    // Index -1 leaves the list without a selection, so there is no key to write.
    form->ComboBox("ComboBox3")->SetItemIndex(-1);
    const std::string path = (folder.Path() / "nokey.cfg").string();
    ModalAnswer dialog(form.get(), {platform::VK_RETURN}, [path] { platform::testing::TypeText(path.c_str()); });
    form->N2Click(nullptr);
    RunMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Не выбран защитный ключ"), std::string::npos);
    // The name was new to the folder, so its absence shows that the save stopped before creating
    // even an empty file.
    EXPECT_FALSE(std::filesystem::exists(path));
}
