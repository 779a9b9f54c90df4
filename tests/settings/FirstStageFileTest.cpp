// The first-stage settings file and timer cross-check as tables: the keys in
// order with their scales, a file of only its type reading as the defaults,
// another variant's file refused, odd values taken as the window would and
// named, and the three timers' marks.

#include "settings/files/FirstStageSettingsFile.h"
#include "settings/firststage/FirstStageTimers.h"
#include "tests/settings/FirstStageOlderFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>


namespace {

// Every control at its window start value.
TSettingsValues StartValues() {
    // The values are keyed by control name and stand in the window's own units; the writer scales
    // them for the file. skDecimalSpinEdit13 at 2.0 becomes parShSAcc=2000 and skDecimalSpinEdit19
    // at 3.0 becomes parShSTimerEngOff=30. Switches are held as 0 or 1.
    return {{"skDecimalSpinEdit13", 2.0},  {"skDecimalSpinEdit14", 0.3},  {"skCheckBox6", 0},           {"skDecimalSpinEdit18", 10},
            {"skDecimalSpinEdit22", 100},  {"skCheckBox7", 0},            {"skDecimalSpinEdit19", 3.0}, {"skCheckBox5", 0},
            {"skDecimalSpinEdit9", 5.0},   {"skDecimalSpinEdit10", 0.3},  {"skCheckBox4", 1},           {"skDecimalSpinEdit11", 3.0},
            {"skCheckBox14", 1},           {"skDecimalSpinEdit5", 30},    {"skDecimalSpinEdit3", 0.3},  {"skDecimalSpinEdit4", 0.1},
            {"skDecimalSpinEdit24", 0.05}, {"skDecimalSpinEdit25", 0.3},  {"skDecimalSpinEdit28", 2.0}, {"skDecimalSpinEdit1", 1.5},
            {"skDecimalSpinEdit16", 2.0},  {"skCheckBox10", 1},           {"skDecimalSpinEdit21", 5},   {"skDecimalSpinEdit8", 5},
            {"skDecimalSpinEdit7", 0.5},   {"skCheckBox3", 0},            {"skDecimalSpinEdit20", 1.5}, {"skDecimalSpinEdit2", 0.2},
            {"skDecimalSpinEdit27", 5.0},  {"skDecimalSpinEdit33", 0.5},  {"skDecimalSpinEdit26", 5},   {"CheckBox2", 1}};
}

class FirstStageFileTest : public ::testing::Test {
protected:
    // Path builds a name and creates nothing, which the missing-file case relies on; folder.Write
    // makes the file and its result goes straight to the reader.
    std::string Path(const char* name) { return (folder.Path() / name).string(); }
    TempFolder folder;
};

TEST_F(FirstStageFileTest, StartValuesAreWrittenInTableOrderAndScale) {
    const std::string path = Path("first.cfg");
    WriteFirstStageSettingsFile(path, StartValues());
    const std::string text = ReadFileBytes(path);
    // rfind with position 0 can match at the very beginning alone, so this is a starts-with test:
    // the type section comes first and the parameters follow directly.
    EXPECT_EQ(text.rfind("[RecordType]\r\nRecordType=14\r\n[ParamsEasy]\r\nparShSAcc=2000\r\n", 0), 0u) << text;
    // Each line is searched with a line end on both sides, so parGndBaroTime=5 cannot match inside
    // parGndBaroTime=50. The sample mixes scales: 30 is stored as 30000, 0.05 as 50 and 10 as 10.
    for (const char* line : {"parShSTimerEngOff=30", "parSnStartAngel=30000", "parShSTimerApog=10", "parGndBaroTime=5",
                             "parPasAcc=50", "parParashuteOnOff=0", "parParashuteEnabled=1"})
        EXPECT_NE(text.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
    // The soft sign of this key is written in the controller files' code page.
    EXPECT_NE(text.find("parShSBaroI\xFCitIngOnOff=1\r\n"), std::string::npos);
    std::size_t last = 0;
    for (const TSettingsFileKey& key : FirstStageFileKeys()) {
        // The file holds one letter of this key as the single byte FC, so the search text is
        // swapped for that key. The hex escape ends at the "i", which is no hex digit. No equals
        // sign is searched for: parShSAcc also fits parShSAccTime, and works because the shorter
        // name stands first.
        const std::size_t at = text.find(std::string("\n") + (std::string(key.Key) == "parShSBaroIьitIngOnOff" ? "parShSBaroI\xFCit" : key.Key));
        ASSERT_NE(at, std::string::npos) << key.Key;
        EXPECT_GT(at, last) << key.Key;
        last = at;
    }

    TSettingsValues moved = StartValues();
    // Values unlike both the start values and the defaults, so a reader that merely fell back
    // would fail; 12.5 is stored in tenths as 125.
    moved["skDecimalSpinEdit13"] = 4.56, moved["skCheckBox3"] = 1, moved["skDecimalSpinEdit19"] = 12.5, moved["CheckBox2"] = 0;
    WriteFirstStageSettingsFile(path, moved);
    const TSettingsFileRead read = ReadFirstStageSettingsFile(path);
    ASSERT_TRUE(read.Ok()) << read.Error;
    // A tolerance, because scaling to the file's number and back may leave a rounding remainder.
    for (const auto& [control, value] : moved) EXPECT_NEAR(read.Values.at(control), value, 1e-9) << control;
}

// A file of only its type opens with the table's defaults, one warning
// naming them.
TEST_F(FirstStageFileTest, AFileOfOnlyItsTypeOpensWithTheDefaults) {
    const TSettingsFileRead read = ReadFirstStageSettingsFile(folder.Write("bare.cfg", "[RecordType]\r\nRecordType=14\r\n"));
    ASSERT_TRUE(read.Ok()) << read.Error;
    // These are the file table's defaults, which are not the window's start values throughout:
    // skCheckBox3 is 1 here and 0 in StartValues.
    const std::pair<const char*, double> defaults[] = {
        {"skDecimalSpinEdit13", 2.0}, {"skDecimalSpinEdit14", 0.3}, {"skCheckBox6", 0}, {"skCheckBox7", 0},
        {"skCheckBox5", 0},           {"skCheckBox14", 1},          {"skDecimalSpinEdit5", 30}, {"skCheckBox3", 1},
    };
    for (const auto& [control, value] : defaults) EXPECT_NEAR(read.Values.at(control), value, 1e-9) << control;
    // The expected list is empty: keys that are absent are filled in silently.
    EXPECT_EQ(read.Warnings, std::vector<std::string>{});
}

// Every file written before the parachute switch had its key opens as it
// was written: no warning, and no value for the switch, which the window
// keeps as it stands.
TEST_F(FirstStageFileTest, AFileWithoutTheParachuteSwitchKeyOpensWithoutAWarning) {
    const TSettingsFileRead read = ReadFirstStageSettingsFile(folder.Write("older.cfg", FirstStageFileWithoutParachuteSwitch()));
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(read.Warnings, std::vector<std::string>{});
    EXPECT_EQ(read.Values.count("CheckBox2"), 0u);
    // One value fewer than the table has keys: the switch is left out of the result, not filled in
    // with a default, so the caller can tell "absent" from "off".
    EXPECT_EQ(read.Values.size(), FirstStageFileKeys().size() - 1);
    // 2500 in the file against a default of 2.0 shows that the value was read and not filled in.
    EXPECT_DOUBLE_EQ(read.Values.at("skDecimalSpinEdit13"), 2.5);
    EXPECT_DOUBLE_EQ(read.Values.at("skDecimalSpinEdit26"), 5);
}

TEST_F(FirstStageFileTest, OnlyAnotherVariantsFileIsRefused) {
    // The type must be present and be exactly 14: a leading 14 followed by a letter does not pass,
    // and parameters without a type section do not either.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"single-stage", "[RecordType]\r\nRecordType=13\r\n[ParamsEasy]\r\nparShSAcc=2000\r\n"},
        {"no type", "[ParamsEasy]\r\nparShSAcc=2000\r\n"},
        {"type no number", "[RecordType]\r\nRecordType=14x\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        const TSettingsFileRead read = ReadFirstStageSettingsFile(folder.Write("damaged.cfg", c.text));
        EXPECT_FALSE(read.Ok()) << c.what;
        // A refused file hands over no values, so a caller cannot apply half of it.
        EXPECT_TRUE(read.Values.empty()) << c.what;
        EXPECT_EQ(read.Error, "Не верный файл настроек!") << c.what;
    }
    // For a missing file the failure alone is checked, not its wording.
    const TSettingsFileRead missing = ReadFirstStageSettingsFile(Path("nowhere.cfg"));
    EXPECT_FALSE(missing.Ok());
}

TEST_F(FirstStageFileTest, OddValuesAreTakenAsTheyStandOrNamedByTheirCaptions) {
    WriteFirstStageSettingsFile(Path("start.cfg"), StartValues());
    const std::string start = ReadFileBytes(Path("start.cfg"));
    // The start file with the key's line replaced, or removed for an empty line.
    const auto with = [&start](const std::string& key, const std::string& line) {
        std::string text = start;
        // The equals sign keeps parShSAcc from matching parShSAccTime, and the 1 steps over the
        // newline to the line's start. The key must be in the start file: a failed search would
        // wrap round to 0 and replace the first line.
        const std::size_t at = text.find("\n" + key + "=") + 1;
        // The replaced length takes in the line end: for "parGndBaroTime=5" that is 16 characters
        // plus 2.
        text.replace(at, text.find("\r\n", at) + 2 - at, line.empty() ? "" : line + "\r\n");
        return text;
    };
    std::string cut = with("parGndBaroTime", "parGndBaroTime=4");
    // Dropping the last line end leaves the digit 4 as the file's final byte, so the number may be
    // incomplete and the default 5 is expected, not 4. The case needs parGndBaroTime to be the
    // last line written.
    cut.resize(cut.size() - 2);
    // A number outside the range is kept without a warning, 250 giving 25, while text that is no
    // number gives the default and a warning with the control's caption. "2,5" counts as no number
    // here, although the window's edits take a decimal comma.
    const struct {
        const char* what;
        std::string text;
        const char* control;
        double taken;
        std::vector<std::string> warnings;
    } cases[] = {
        {"not a number", with("parShSAcc", "parShSAcc=2,5"), "skDecimalSpinEdit13", 2.0,
         {"«Ускорение»: в файле не число («2,5»), взято 2."}},
        {"flag not a number", with("parShSImitApog", "parShSImitApog=yes"), "skCheckBox6", 0,
         {"«Определение старта по ускорению: Включить таймер имитации апогея»: в файле не число («yes»), взято выключено."}},
        {"over the range", with("parShSTimerEngOff", "parShSTimerEngOff=250"), "skDecimalSpinEdit19", 25, {}},
        {"under the range", with("parGndBaroTime", "parGndBaroTime=1"), "skDecimalSpinEdit26", 1, {}},
        {"cut inside a number", cut, "skDecimalSpinEdit26", 5,
         {"«Время определения приземления»: файл обрывается на этом значении, взято 5."}},
        {"the parachute switch off", with("parParashuteEnabled", "parParashuteEnabled=0"), "CheckBox2", 0, {}},
    };
    for (const auto& c : cases) {
        const TSettingsFileRead read = ReadFirstStageSettingsFile(folder.Write("odd.cfg", c.text));
        ASSERT_TRUE(read.Ok()) << c.what << ": " << read.Error;
        // A bad value is replaced, so no key is missing from the result.
        EXPECT_EQ(read.Values.size(), FirstStageFileKeys().size()) << c.what;
        EXPECT_NEAR(read.Values.at(c.control), c.taken, 1e-9) << c.what;
        EXPECT_EQ(read.Warnings, c.warnings) << c.what;
    }
}

TEST(FirstStageTimersTest, TheCrossCheckMarksTimersThatLeaveTooLittleTime) {
    using M = TTimerMark;
    // With both timers on, b to a needs at least 5 and a to d at least 15: 8, 3, 23 just passes,
    // while 8, 3, 22 leaves 14 and marks the descent. With one timer on, d is measured from that
    // one, so 18 - 3.1 = 14.9 is marked. Error lines appear in mode 1 alone. Leave means the
    // apogee mark is not touched.
    const struct {
        bool apogeeOn, burnoutOn;
        double a, b, d;
        std::vector<std::string> log;
        M apogee, descent;
    } cases[] = {
        {true, true, 10, 3, 100, {"Mode 1"}, M::Clear, M::Clear},
        {true, true, 6, 3, 20, {"Mode 1", "Error 1", "Error 2"}, M::Mark, M::Mark},
        {true, true, 8, 3, 23, {"Mode 1"}, M::Clear, M::Clear},  // both gaps exactly enough
        {true, true, 8, 3, 22, {"Mode 1", "Error 2"}, M::Clear, M::Mark},
        {false, true, 10, 3.0, 18, {"Mode 2"}, M::Leave, M::Clear},
        {false, true, 10, 3.1, 18, {"Mode 2"}, M::Leave, M::Mark},
        {true, false, 10, 3, 20, {"Mode 3"}, M::Leave, M::Mark},
        {true, false, 10, 3, 25, {"Mode 3"}, M::Leave, M::Clear},
        {false, false, 99, 20, 30, {"Mode 4"}, M::Clear, M::Clear},
        // 3 reached by steps of 0,1 from 2 is not exactly 3.
        {false, true, 10, 2.0 + 0.1 * 10, 18, {"Mode 2"}, M::Leave, M::Clear},
    };
    for (const auto& c : cases) {
        const TTimerCheck check = CheckTimers(c.apogeeOn, c.burnoutOn, c.a, c.b, c.d);
        EXPECT_EQ(check.Log, c.log) << c.a << " " << c.b << " " << c.d;
        EXPECT_EQ(check.Apogee, c.apogee) << c.a << " " << c.b << " " << c.d;
        EXPECT_EQ(check.Descent, c.descent) << c.a << " " << c.b << " " << c.d;
    }
}

}  // namespace
