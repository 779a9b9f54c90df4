// The single-stage settings file: written whole and read back, other
// sections kept, another variant's file refused, and a value the window
// would not take loaded as the window takes it and named in a warning.

#include "settings/files/EasySettingsFile.h"
#include "settings/files/SettingsFileChecks.h"
#include "tests/settings/FullDisk.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The window's start values, with a few moved off them.
TEasySettings SampleSettings() {
    // Keys are control names, and the numbers are in the window's units, not the file's. Some
    // differ from the defaults the reader falls back to (2.5 against 2 for edit 12, 60 against 30
    // for edit 6), so for these a value read back cannot be confused with a default.
    return {
        {"skDecimalSpinEdit12", 2.5}, {"skDecimalSpinEdit13", 0.3},  {"skCheckBox1", 1},          {"skDecimalSpinEdit14", 10},
        {"skDecimalSpinEdit22", 100}, {"skCheckBox6", 0},            {"skDecimalSpinEdit5", 3.0}, {"skCheckBox5", 1},
        {"skDecimalSpinEdit1", 5.5},  {"skDecimalSpinEdit2", 0.2},   {"skCheckBox4", 1},          {"skDecimalSpinEdit4", 3.0},
        {"skCheckBox14", 1},          {"skDecimalSpinEdit6", 60},    {"skDecimalSpinEdit10", 0.2}, {"skDecimalSpinEdit16", 0.1},
        {"skDecimalSpinEdit17", 3.0}, {"skDecimalSpinEdit11", 0.05}, {"skDecimalSpinEdit3", 0.3}, {"skDecimalSpinEdit9", 2.0},
        {"skDecimalSpinEdit8", 5},    {"skDecimalSpinEdit7", 0.5},   {"skDecimalSpinEdit15", 1.5}, {"skCheckBox3", 1},
        {"skDecimalSpinEdit18", 0.1}, {"skCheckBox2", 0},            {"skDecimalSpinEdit19", 2.5}, {"skDecimalSpinEdit31", 0.5},
        {"skDecimalSpinEdit21", 200}, {"skDecimalSpinEdit20", 20},   {"skDecimalSpinEdit27", 5.0}, {"skDecimalSpinEdit33", 0.5},
        {"skDecimalSpinEdit26", 5},
    };
}

// Replaces "key=..." of the text's line, or removes it with an empty value.
std::string EasySettingsWithLine(std::string text, const std::string& key, const std::string& line) {
    // The newline before and the equals sign after pin the whole key: parShSBaroAlt does not match
    // parShSBaroAltDm. A key on the very first line of the text is not found, as no newline
    // precedes it.
    const std::size_t at = text.find("\n" + key + "=");
    EXPECT_NE(at, std::string::npos) << key;
    const std::size_t end = text.find("\r\n", at + 1);
    // The newline at position at stays; end + 2 takes in the line's own CRLF, so an empty
    // replacement leaves no blank line. The caller passes the complete new line, key included,
    // which lets a test write a malformed value.
    text.replace(at + 1, end + 2 - (at + 1), line.empty() ? "" : line + "\r\n");
    return text;
}

// GoogleTest builds a new fixture object for each test, so each gets its own folder member; the
// directory counts below rely on no other test's files being there.
class EasySettingsFileTest : public ::testing::Test {
protected:
    std::string Saved() {
        const std::string path = (folder.Path() / "flight.cfg").string();
        WriteEasySettingsFile(path, SampleSettings());
        return path;
    }
    TempFolder folder;
};

TEST_F(EasySettingsFileTest, WritesTheFrameWithEveryKeyInOrderAndScale) {
    const std::string text = ReadFileBytes(Saved());
    // Numbers are stored as integers with a scale per key: 2.5 becomes 2500 and 0.3 becomes 300
    // here, 0.05 becomes 50 for parPasAcc, while the angle 60 stays 60.
    EXPECT_EQ(text.rfind("[RecordType]\r\nRecordType=13\r\n[ParamsEasy]\r\nparShSAcc=2500\r\nparShSAccTime=300\r\n", 0), 0u);
    const char* lines[] = {"parShSImitApog=1", "parShSTimerApog=10", "parShSTimerEngOff=30", "parShSBaroAlt=6",
                           "parShSBaroFlt=200", "parVnStAngel=60", "parVnStTimeoutMainPar=3000", "parPasAcc=50",
                           "parSpuskVtorOnOff=0", "parSpuskVtorAltPar=200", "parGndBaroTime=5"};
    // CRLF on both sides makes the match a complete line, so parShSBaroAlt=6 would not be
    // satisfied by 60.
    for (const char* line : lines) EXPECT_NE(text.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
    // Each key must start after the one before it in EasyFileKeys, so a swapped pair fails. Zero
    // works as the start because a section header comes before the first key.
    std::size_t last = 0;
    for (const TEasyFileKey& key : EasyFileKeys()) {
        const std::size_t at = text.find(std::string("\n") + key.Key + "=");
        ASSERT_NE(at, std::string::npos) << key.Key;
        EXPECT_GT(at, last) << key.Key;
        last = at;
    }
}

TEST_F(EasySettingsFileTest, ReadsBackWhatItWrote) {
    const TEasyFileRead read = ReadEasySettingsFile(Saved());
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_TRUE(read.Warnings.empty());
    const TEasySettings expected = SampleSettings();
    // The loop visits only the expected controls, so the size comparison is what catches an extra
    // value.
    ASSERT_EQ(read.Values.size(), expected.size());
    for (const auto& [control, value] : expected) EXPECT_NEAR(read.Values.at(control), value, 1e-9) << control;
}

TEST_F(EasySettingsFileTest, TheHeightDifferenceKeepsItsTenthsBesideTheWholeMetres) {
    // Whole metres round halves to the even number, so 2.5 gives 2 and 5.5 gives 6, and the second
    // key holds the same height times ten. The reader must prefer the tenths, or 2.5 would come
    // back as 2.
    const struct {
        double value;
        const char* whole;   // what older readers take
        const char* tenths;
    } cases[] = {{2.5, "parShSBaroAlt=2", "parShSBaroAltDm=25"}, {5.5, "parShSBaroAlt=6", "parShSBaroAltDm=55"},
                 {20.0, "parShSBaroAlt=20", "parShSBaroAltDm=200"}, {2.1, "parShSBaroAlt=2", "parShSBaroAltDm=21"}};
    for (const auto& c : cases) {
        TEasySettings values = SampleSettings();
        values["skDecimalSpinEdit1"] = c.value;
        const std::string path = (folder.Path() / "tenths.cfg").string();
        WriteEasySettingsFile(path, values);
        const std::string text = ReadFileBytes(path);
        EXPECT_NE(text.find(std::string("\r\n") + c.whole + "\r\n"), std::string::npos) << c.value;
        EXPECT_NE(text.find(std::string("\r\n") + c.tenths + "\r\n"), std::string::npos) << c.value;
        EXPECT_DOUBLE_EQ(ReadEasySettingsFile(path).Values.at("skDecimalSpinEdit1"), c.value);
    }
    // A file of the old format, and one whose whole metres an older tool
    // changed since, read as their whole metres.
    const std::string good = ReadFileBytes(Saved());
    const std::string old = EasySettingsWithLine(EasySettingsWithLine(good, "parShSBaroAltDm", ""), "parShSBaroAlt", "parShSBaroAlt=7");
    EXPECT_DOUBLE_EQ(ReadEasySettingsFile(folder.Write("old.cfg", old)).Values.at("skDecimalSpinEdit1"), 7);
    // The tenths line still holds the sample's 55, which rounds to 6 and contradicts the 9, so the
    // stale tenths must lose.
    const std::string changed = EasySettingsWithLine(good, "parShSBaroAlt", "parShSBaroAlt=9");
    EXPECT_DOUBLE_EQ(ReadEasySettingsFile(folder.Write("changed.cfg", changed)).Values.at("skDecimalSpinEdit1"), 9);
}

TEST_F(EasySettingsFileTest, AnotherVariantsFileKeepsItsOtherSectionsAndTakesTheType) {
    const std::string path = folder.Write("dip.cfg", "; made by hand\r\n[RecordType]\r\nRecordType=12\r\n[ParamsDip]\r\nparDip=7\r\n");
    WriteEasySettingsFile(path, SampleSettings());
    const std::string text = ReadFileBytes(path);
    // The type changes from 12 to 13 where it stands, the hand-written comment and the other
    // section stay byte for byte, and the new section goes to the end.
    EXPECT_EQ(text.rfind("; made by hand\r\n[RecordType]\r\nRecordType=13\r\n[ParamsDip]\r\nparDip=7\r\n[ParamsEasy]\r\n", 0), 0u);
    EXPECT_TRUE(ReadEasySettingsFile(path).Ok());
    // Only the file itself in the folder: the temporary file is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(EasySettingsFileTest, AWriteThatFailsLeavesTheOldFileWhole) {
    const std::string path = Saved();
    const std::string before = ReadFileBytes(path);
    TEasySettings changed = SampleSettings();
    // Differs from the saved 2.5, so new content reaching the file would change its bytes.
    changed["skDecimalSpinEdit12"] = 9.0;
    {
        FullDisk full;
        EXPECT_THROW(WriteEasySettingsFile(path, changed), EIniFileException);
    }
    EXPECT_EQ(ReadFileBytes(path), before);
    // A failed write must not leave its temporary file behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(EasySettingsFileTest, OnlyAFileOfAnotherVariantOrOfNoSettingsSizeIsRefused) {
    const std::string good = ReadFileBytes(Saved());
    // Good settings followed by one long comment line, so the size alone causes the refusal.
    std::string huge = good + "; " + std::string(kMostSettingsFileBytes, 'x') + "\r\n";
    // The type must be the whole number 13: 13x is not read as 13, and a file that ends in
    // RecordType=1 is refused too. A refusal is reported through Error with no values, not by an
    // exception.
    const struct {
        const char* what;
        std::string text;
        const char* message;  // a part of the message
    } cases[] = {
        {"DIP type", EasySettingsWithLine(good, "RecordType", "RecordType=12"), "Не верный файл настроек!"},
        {"no type", EasySettingsWithLine(good, "RecordType", ""), "Не верный файл настроек!"},
        {"type not a number", EasySettingsWithLine(good, "RecordType", "RecordType=13x"), "Не верный файл настроек!"},
        {"type cut off", "[RecordType]\r\nRecordType=1", "Не верный файл настроек!"},
        {"empty file", "", "Не верный файл настроек!"},
        {"far too large", huge, "слишком велик для файла настроек"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Write("damaged.cfg", c.text);
        const TEasyFileRead read = ReadEasySettingsFile(path);
        EXPECT_FALSE(read.Ok()) << c.what;
        EXPECT_TRUE(read.Values.empty()) << c.what;
        EXPECT_NE(read.Error.find(c.message), std::string::npos) << c.what << ": " << read.Error;
    }
}

TEST_F(EasySettingsFileTest, AnOddValueIsTakenAsItStandsOrItsDefaultIsNamed) {
    const std::string good = ReadFileBytes(Saved());
    // The default is 5, so taking the 4 from the file would show up in the result.
    std::string cut = EasySettingsWithLine(good, "parGndBaroTime", "parGndBaroTime=4");
    // Dropping the last CRLF leaves the file ending in parGndBaroTime=4, where more digits could
    // have followed, so the reader takes the default and says so.
    cut.resize(cut.size() - 2);  // the file ends inside the last value
    // Text that is not a 32-bit decimal integer gives the default and a warning; an integer
    // outside the parameter's range is passed on unchanged and silently. 0x3C would be 60, the
    // sample's own angle, so the expected 30 shows that hexadecimal is refused. 4294967296 is 2 to
    // the 32nd and would wrap to 0 in 32 bits, while 2147483647, the largest signed value, is
    // taken as it stands.
    const struct {
        const char* what;
        std::string text;
        const char* control;
        double taken;
        const char* warning;  // empty: none
    } cases[] = {
        {"not a number", EasySettingsWithLine(good, "parShSAcc", "parShSAcc=2,5"), "skDecimalSpinEdit12", 2.0,
         "«Ускорение»: в файле не число («2,5»), взято 2."},
        {"empty value", EasySettingsWithLine(good, "parVnStAngel", "parVnStAngel="), "skDecimalSpinEdit6", 30, "«Допустимый угол"},
        {"hexadecimal", EasySettingsWithLine(good, "parVnStAngel", "parVnStAngel=0x3C"), "skDecimalSpinEdit6", 30, "«0x3C»"},
        {"flag not a number", EasySettingsWithLine(good, "parSpuskVtorOnOff", "parSpuskVtorOnOff=yes"), "skCheckBox2", 0,
         "«Выброс основного парашюта»: в файле не число («yes»), взято выключено."},
        {"above the range", EasySettingsWithLine(good, "parVnStAngel", "parVnStAngel=71"), "skDecimalSpinEdit6", 71, ""},
        {"one step over", EasySettingsWithLine(good, "parShSAcc", "parShSAcc=10000"), "skDecimalSpinEdit12", 10, ""},
        {"below the range", EasySettingsWithLine(good, "parGndBaroDelta", "parGndBaroDelta=500"), "skDecimalSpinEdit27", 0.5, ""},
        {"a zeroed controller's value", EasySettingsWithLine(good, "parShSAcc", "parShSAcc=-1000"), "skDecimalSpinEdit12", -1, ""},
        {"negative", EasySettingsWithLine(good, "parPasAcc", "parPasAcc=-50"), "skDecimalSpinEdit11", -0.05, ""},
        {"huge", EasySettingsWithLine(good, "parShSTimerSpusk", "parShSTimerSpusk=99999999999999999999"), "skDecimalSpinEdit22", 100,
         "«Таймер имитации конца спуска ракеты»: в файле не число"},
        {"beyond 32 bits", EasySettingsWithLine(good, "parShSTimerSpusk", "parShSTimerSpusk=4294967296"), "skDecimalSpinEdit22", 100,
         "«Таймер имитации конца спуска ракеты»: в файле не число («4294967296»)"},
        {"the most 32 bits hold", EasySettingsWithLine(good, "parShSTimerSpusk", "parShSTimerSpusk=2147483647"),
         "skDecimalSpinEdit22", 2147483647, ""},
        {"cut inside a number", cut, "skDecimalSpinEdit26", 5, ": файл обрывается на этом значении, взято 5."},
    };
    for (const auto& c : cases) {
        const TEasyFileRead read = ReadEasySettingsFile(folder.Write("odd.cfg", c.text));
        ASSERT_TRUE(read.Ok()) << c.what << ": " << read.Error;
        EXPECT_EQ(read.Values.size(), EasyFileKeys().size()) << c.what;
        EXPECT_NEAR(read.Values.at(c.control), c.taken, 1e-9) << c.what;
        // An empty expected text means that silence is required, not that warnings are ignored.
        if (*c.warning == 0) {
            EXPECT_TRUE(read.Warnings.empty()) << c.what;
            continue;
        }
        // One damaged value gives one warning, and stopping here on a mismatch keeps Warnings[0]
        // from being read on an empty list.
        ASSERT_EQ(read.Warnings.size(), 1u) << c.what;
        EXPECT_NE(read.Warnings[0].find(c.warning), std::string::npos) << c.what << ": " << read.Warnings[0];
        // The file's parameter keys begin with par; the user is shown the parameter's label
        // instead.
        EXPECT_EQ(read.Warnings[0].find("par"), std::string::npos) << "no internal key: " << read.Warnings[0];
    }
}

// A file lacking keys opens: each takes its default (moved into its range,
// as the window takes it), and one warning names them.
TEST_F(EasySettingsFileTest, AFileLackingKeysOpensWithTheirDefaults) {
    const std::string good = ReadFileBytes(Saved());
    // Missing keys pass silently when the file has no parameters at all or has a gap before the
    // last key. The row that has the earlier keys but lacks the last one is taken for a file cut
    // short and gets the warning.
    const struct {
        const char* what;
        std::string text;
        const char* control;
        double taken;
        const char* warning;  // empty: none
    } cases[] = {
        {"only its type", "[RecordType]\r\nRecordType=13\r\n", "skDecimalSpinEdit2", 0.5, ""},
        {"only its type, a default below its range", "[RecordType]\r\nRecordType=13\r\n", "skDecimalSpinEdit27", 0.5, ""},
        {"a flag missing", EasySettingsWithLine(good, "parSpuskTormOnOff", ""), "skCheckBox3", 1, ""},
        {"the last key missing", EasySettingsWithLine(good, "parGndBaroTime", ""), "skDecimalSpinEdit26", 5,
         "Файл обрывается, в нём нет значений: «Время определения приземления» (взято 5)."},
    };
    for (const auto& c : cases) {
        const TEasyFileRead read = ReadEasySettingsFile(folder.Write("bare.cfg", c.text));
        ASSERT_TRUE(read.Ok()) << c.what << ": " << read.Error;
        // The result still has an entry for each key, so a control can be looked up even if the
        // file lacked it.
        EXPECT_EQ(read.Values.size(), EasyFileKeys().size()) << c.what;
        EXPECT_NEAR(read.Values.at(c.control), c.taken, 1e-9) << c.what;
        if (*c.warning == 0) {
            EXPECT_EQ(read.Warnings, std::vector<std::string>{}) << c.what;
            continue;
        }
        ASSERT_EQ(read.Warnings.size(), 1u) << c.what;
        EXPECT_NE(read.Warnings[0].find(c.warning), std::string::npos) << c.what << ": " << read.Warnings[0];
    }
}

TEST_F(EasySettingsFileTest, ValuesAtTheEndsOfTheirRangesAndAnyNonZeroFlagAreTaken) {
    std::string text = ReadFileBytes(Saved());
    text = EasySettingsWithLine(text, "parVnStAngel", "parVnStAngel=70");
    // Spaces around the number are ignored, and 10 thousandths come back as 0.01.
    text = EasySettingsWithLine(text, "parPasAcc", "parPasAcc= 10 ");
    // A non-zero flag counts as on and is read back as 1, not as the 5 in the file.
    text = EasySettingsWithLine(text, "parSpuskVtorOnOff", "parSpuskVtorOnOff=5");
    const TEasyFileRead read = ReadEasySettingsFile(folder.Write("ends.cfg", text));
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_DOUBLE_EQ(read.Values.at("skDecimalSpinEdit6"), 70);
    EXPECT_DOUBLE_EQ(read.Values.at("skDecimalSpinEdit11"), 0.01);
    EXPECT_DOUBLE_EQ(read.Values.at("skCheckBox2"), 1);
}

TEST_F(EasySettingsFileTest, AMissingFileIsReportedByName) {
    // The file is not created, and the reader must report that through Error: an exception would
    // fail the test.
    const TEasyFileRead read = ReadEasySettingsFile((folder.Path() / "nothing.cfg").string());
    EXPECT_FALSE(read.Ok());
    EXPECT_NE(read.Error.find("nothing.cfg"), std::string::npos) << read.Error;
}

}  // namespace
