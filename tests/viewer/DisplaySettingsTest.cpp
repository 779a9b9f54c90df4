// settings.ini: every key written with its value form by the save command
// and read back at the next start, the defaults and odd values, and where
// the file goes when the program's folder takes no files.

#include "tests/support/FileBytes.h"
#include "tests/viewer/MainWindowFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "viewer/settings/DisplaySettings.h"
#include "common/UserConfigFolder.h"
#include "viewer/settings/SettingsLocation.h"
#include "ui/core/Exceptions.h"

#include <algorithm>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class DisplaySettingsTest : public MainWindowFixture {
protected:
    // A choice for every control the save command writes.
    void ChooseEverything() {
        Form1->SetBounds(33, 44, 1300, 650);
        for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
            Form2->ColorPanel(series)->SetColor(static_cast<TColor>(0x10000 * series + 7));
            Form2->ShowBox(series)->SetChecked(series % 2 == 0);
            Form2->SmoothingList(series)->SetItemIndex(series % 9);
        }
        Form2->CheckBox1->SetChecked(true);
        Form2->skCheckBox[23]->SetChecked(true);
        Form2->ComboBox[23]->SetItemIndex(3);
        Form2->SpinEdit1->SetValue(7);
        Form2->ComboBox[34]->SetItemIndex(1);
        for (int list : {24, 25, 26, 27, 28, 29, 30, 31, 33}) Form2->ComboBox[list]->SetItemIndex(list % 5);
        Form2->ComboBox[32]->SetItemIndex(1);
        Form1->N24->SetChecked(true);
    }
};

}  // namespace

TEST_F(DisplaySettingsTest, TheSaveCommandWritesEachKeyInItsValueForm) {
    Show();
    ChooseEverything();
    Form1->N3->Click();
    const std::string text = ReadFileBytes(folder.Path() / "settings.ini");
    const char* const lines[] = {
        "[Form]\r\nfrmTop=44\r\nfrmLeft=33\r\nfrmWidth=1300\r\nfrmHeight=650\r\n",
        // Colours as decimal 0x00BBGGRR values, series 19 under clVoltPov.
        "[Color]\r\nclKren=983047\r\n", "clVoltPov=1245191\r\n", "clAccSpeed=1703943\r\n",
        // Switches as 1 and 0, in the order of the colours, then the two menu checks.
        "[Checked]\r\nchKren=0\r\nchTangaz=1\r\n", "chAccSpeed=1\r\nAvtiveSkin=1\r\nWndSize=0\r\n",
        // List choices as item indexes.
        "[Filter]\r\nchAvtive=1\r\nchComp1G=1\r\nchAll=3\r\nchKren=6\r\n", "chAccSpeed=8\r\nmaxPrir=7\r\n",
        "[Other]\r\nsetSensorAcc=1\r\n",
        ("[CustomAxisAlt]\r\ncaAlt=4\r\ncaSpeed=0\r\ncaPower=1\r\ncaTemper=2\r\ncaAngel=4\r\ncaAccr=0\r\ncaGiro=1\r\n"
         "caServo=3\r\ncaTypeView=1\r\ncaAcc100g=3\r\n"),
    };
    for (const char* line : lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

TEST_F(DisplaySettingsTest, WhatIsSavedIsReadBackAtTheNextStart) {
    Show();
    ChooseEverything();
    Form1->N3->Click();
    Form9->skSpinEdit1->SetValue(3);
    Form9->skSpinEdit3->SetValue(2);
    WriteLineWidthSettings(*Form9, Form1->SettingsFileToWrite());

    // A new start with the same folder.
    Restart();
    Show();
    EXPECT_EQ(Form1->Left(), 33);
    EXPECT_EQ(Form1->Top(), 44);
    EXPECT_EQ(Form1->Width(), 1200);  // whatever was saved
    EXPECT_EQ(Form1->Height(), 650);
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        EXPECT_EQ(Form2->ColorPanel(series)->Color(), static_cast<TColor>(0x10000 * series + 7)) << series;
        EXPECT_EQ(Form1->ChartSeries[series]->SeriesColor(), static_cast<TColor>(0x10000 * series + 7)) << series;
        EXPECT_EQ(Form1->ChartSeries[series]->Active(), series % 2 == 0) << series;
        EXPECT_EQ(Form2->SmoothingList(series)->ItemIndex(), series % 9) << series;
    }
    EXPECT_TRUE(Form2->CheckBox1->Checked());
    EXPECT_TRUE(Form2->skCheckBox[23]->Checked());
    EXPECT_EQ(Form2->ComboBox[23]->ItemIndex(), 3);
    EXPECT_EQ(Form2->SpinEdit1->Value(), 7);
    EXPECT_EQ(Form2->ComboBox[34]->ItemIndex(), 1);
    EXPECT_EQ(Form2->ComboBox[32]->ItemIndex(), 1);
    for (int list : {24, 25, 26, 27, 28, 29, 30, 31, 33}) EXPECT_EQ(Form2->ComboBox[list]->ItemIndex(), list % 5) << list;
    EXPECT_TRUE(Form1->N24->Checked());
    EXPECT_EQ(Form1->ChartSeries[kStartMarkerSeries]->LinePen().Width(), 3);
    EXPECT_EQ(Form1->ChartSeries[kAccelerationXSeries]->LinePen().Width(), 2);
}

TEST_F(DisplaySettingsTest, OddValuesReadAsTheirDefaultsOrWithinTheirLimits) {
    WriteSettings("[Form]\nfrmTop=abc\nfrmWidth=400\n[Filter]\nchAll=12\nchAltBaro=-3\n[Checked]\nchAccX=5\n"
                  "chViewMarker=0\n[GraphSize]\nGraph1=0\nGraph2=5\nGraph3=x\n[CustomAxisAlt]\ncaAlt=9\n");
    Show();
    EXPECT_EQ(Form1->Top(), 10);
    EXPECT_EQ(Form1->Width(), 1200);
    EXPECT_EQ(Form2->ComboBox[23]->ItemIndex(), -1);
    EXPECT_EQ(Form2->SmoothingList(kBaroAltitudeSeries)->ItemIndex(), -1);
    EXPECT_EQ(Form2->ComboBox[24]->ItemIndex(), -1);
    EXPECT_TRUE(Form2->ShowBox(kAccelerationXSeries)->Checked());
    EXPECT_FALSE(Form19->skCheckBox1->Checked());
    EXPECT_EQ(Form9->skSpinEdit1->Value(), 1);
    EXPECT_EQ(Form9->skSpinEdit2->Value(), 3);
    EXPECT_EQ(Form9->skSpinEdit3->Value(), 1);
}

TEST_F(DisplaySettingsTest, TheSkinChoiceIsWrittenAsItsItemNumber) {
    Show();
    Form1->SkinItems[3]->Click();
    // No "Amber" beside the program: the internal skin stays.
    EXPECT_EQ(Form1->skSkinManager1->SkinName(), "Classic (внутренний)");
    EXPECT_TRUE(Form1->skSkinManager1->Active());
    EXPECT_NE(ReadFileBytes(folder.Path() / "settings.ini").find("SetSkin=4"), std::string::npos);
    Form1->SkinItems[0]->Click();
    EXPECT_FALSE(Form1->skSkinManager1->Active());
    EXPECT_NE(ReadFileBytes(folder.Path() / "settings.ini").find("SetSkin=1"), std::string::npos);
}

TEST(SettingsLocationTest, BesideTheProgramWhenItsFolderTakesFilesElseTheUserConfigurationFolder) {
    TempFolder program, config;
    const std::string userFolder = (config.Path() / "velzar").string();
    EXPECT_EQ(SettingsFileIn(program.Path().string(), userFolder), (program.Path() / "settings.ini").string());
    EXPECT_FALSE(std::filesystem::exists(userFolder));
    // /proc takes no new files, whoever runs the test.
    EXPECT_EQ(SettingsFileIn("/proc", userFolder), userFolder + "/settings.ini");
    EXPECT_TRUE(std::filesystem::is_directory(userFolder));
    // Reading falls back to the defaults beside the program until the user has a file.
    EXPECT_EQ(SettingsFileToRead("/proc", userFolder), "/proc/settings.ini");
    std::ofstream(userFolder + "/settings.ini") << "[Form]\n";
    EXPECT_EQ(SettingsFileToRead("/proc", userFolder), userFolder + "/settings.ini");
}

TEST(SettingsLocationTest, TheUserConfigurationFolder) {
    {
        ScopedEnvironment environment;
        environment.Set("XDG_CONFIG_HOME", "/somewhere/config");
        EXPECT_EQ(UserConfigFolder(), "/somewhere/config/velzar");
    }
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", "");
    environment.Set("HOME", "/home/pilot");
    EXPECT_EQ(UserConfigFolder(), "/home/pilot/.config/velzar");
}

TEST_F(DisplaySettingsTest, AReadOnlyProgramFolderSavesInTheUserConfigurationFolder) {
    TempFolder config;
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", config.Path().string());
    Form1->SettingsFolder = "/proc";
    Show();
    Form2->ShowBox(kBaroAltitudeSeries)->SetChecked(true);
    Form1->N3->Click();
    const std::string text = ReadFileBytes(config.Path() / "velzar" / "settings.ini");
    EXPECT_NE(text.find("chAltBaro=1"), std::string::npos) << text;
}

TEST_F(DisplaySettingsTest, TheShippedSettingsShowTheMainChannelsInDistinctColours) {
    const auto shipped = std::filesystem::path(VELZAR_SAMPLES_DIR).parent_path() / "settings.ini";
    WriteSettings(ReadFileBytes(shipped.string()));
    Show();
    const std::vector<int> shown = {kBaroAltitudeSeries, kAccelerationXSeries, kAccelerationYSeries,
                                    kAccelerationZSeries, kAccelAltitudeSeries, kAccelSpeedSeries};
    std::vector<TColor> colours;
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        const bool main = std::find(shown.begin(), shown.end(), series) != shown.end();
        EXPECT_EQ(Form1->ChartSeries[series]->Active(), main) << series;
        if (!main) continue;
        const TColor colour = Form1->ChartSeries[series]->SeriesColor();
        EXPECT_EQ(std::find(colours.begin(), colours.end(), colour), colours.end()) << "series " << series;
        EXPECT_NE(colour, clBtnFace);
        colours.push_back(colour);
    }
}

// Hostile geometry: the window comes up whole on the work area and no
// smaller than it can be used, whatever the file says.
TEST_F(DisplaySettingsTest, TheSavedGeometryIsKeptOnTheWorkAreaAndToASaneSize) {
    const TRect area = Screen->WorkAreaRect();
    const char* cases[] = {"frmTop=10\nfrmLeft=10\nfrmHeight=2147483647\n", "frmTop=0\nfrmLeft=0\nfrmHeight=100000\n",
                           "frmTop=5\nfrmLeft=5\nfrmHeight=-40\n",         "frmTop=-2147483648\nfrmLeft=2147483647\nfrmHeight=1\n",
                           "frmTop=32767\nfrmLeft=-32768\nfrmHeight=32767\n"};
    for (const char* geometry : cases) {
        SCOPED_TRACE(geometry);
        WriteSettings(std::string("[Form]\n") + geometry);
        Restart();
        Show();
        EXPECT_GE(Form1->Left(), area.Left);
        EXPECT_GE(Form1->Top(), area.Top);
        EXPECT_LE(Form1->Left() + Form1->Width(), area.Right);
        EXPECT_LE(Form1->Top() + Form1->Height(), area.Bottom);
        EXPECT_GE(Form1->Height(), std::min(kMainWindowLeastHeight, area.Bottom - area.Top));
        EXPECT_TRUE(boxes.empty());
    }
}

// A settings.ini far larger than any real one is not read: the program
// starts with its defaults and says why; the file is left as it is.
TEST_F(DisplaySettingsTest, AFarTooLargeSettingsFileIsRefusedAndTheDefaultsTaken) {
    std::string text = "[Form]\nfrmTop=44\nfrmHeight=650\n[Filter]\nmaxPrir=7\n";
    text.resize(kMostSettingsIniBytes + 1, ';');
    WriteSettings(text);
    Restart();
    Show();
    EXPECT_EQ(Form1->Top(), 10);
    EXPECT_EQ(Form2->SpinEdit1->Value(), 3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Файл настроек " + SettingsFile() + " слишком велик (" + std::to_string(text.size()) +
                            " байт) и не прочитан: окно открыто с настройками по умолчанию.");
    EXPECT_EQ(std::filesystem::file_size(SettingsFile()), text.size());
}

// A save over a settings.ini that cannot take one (far larger than any real
// one, a pipe, a link to a pipe, links round in a loop) is refused in Russian before the file is
// read or touched; a link to an ordinary file is still saved through.
TEST_F(DisplaySettingsTest, ASaveIsRefusedOverAFileThatCannotTakeIt) {
    namespace fs = std::filesystem;
    std::string huge = "[Form]\nfrmTop=44\n";
    huge.resize(kMostSettingsIniBytes + 1, ';');
    const fs::path pipe = folder.Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string fault;  // empty: the save goes through
    };
    const Case cases[] = {
        {"far too large", [&](const fs::path& file) { WriteSettings(huge); (void)file; },
         " слишком велик (" + std::to_string(huge.size()) + " байт)"},
        {"a pipe", [](const fs::path& file) { ::mkfifo(file.c_str(), 0600); }, " — не обычный файл"},
        {"a link to a pipe", [&](const fs::path& file) { fs::create_symlink(pipe, file); }, " — не обычный файл"},
        {"a link round in a loop", [](const fs::path& file) { fs::create_symlink(file, file); },
         " не открывается (Не удаётся найти файл по имени: слишком много символических ссылок)"},
        {"a link to a file", [&](const fs::path& file) {
             const fs::path real = folder.Path() / "real.ini";
             std::ofstream(real) << "[Form]\nfrmTop=44\n";
             fs::create_symlink(real, file);
         }, ""},
    };
    for (const Case& c : cases) {
        const fs::path file = SettingsFile();
        std::error_code ignored;
        fs::remove(file, ignored);
        c.make(file);
        boxes.clear();
        Restart();
        Show();
        // Nor is such a file read at the start.
        if (!c.fault.empty()) {
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_EQ(boxes[0], "Файл настроек " + file.string() + c.fault +
                                    " и не прочитан: окно открыто с настройками по умолчанию.")
                << c.what;
        }
        boxes.clear();
        try {
            Form1->N3->Click();
        } catch (...) {
            Application->HandleException(Form1);
        }
        if (c.fault.empty()) {
            EXPECT_TRUE(boxes.empty()) << c.what;
            EXPECT_TRUE(fs::is_symlink(file)) << c.what;
            EXPECT_NE(ReadFileBytes(file).find("frmHeight="), std::string::npos) << c.what;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0], "Файл настроек " + file.string() + c.fault + ": настройки не сохранены.") << c.what;
        if (fs::is_regular_file(file, ignored)) {
            EXPECT_EQ(ReadFileBytes(file), huge) << c.what;
        }
    }
}

// A settings.ini the user may not read is said at the start, with the
// system's reason, and a save leaves it as it is.
TEST(SettingsLocationDeathTest, AFileWithoutTheRightToReadItIsRefusedWithTheReason) {
    constexpr uid_t kNobody = 65534;
    TempFolder folder;
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    const std::string file = folder.Write(kSettingsFileName, "[Form]\nfrmTop=44\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_write);
    const std::string fault = " не открывается (Отказано в доступе: нет прав на этот файл или папку)";
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(2);
            if (std::ifstream(file).is_open()) std::_Exit(3);  // still readable: the case is not set up
            const bool said = SettingsFileRefusal(file) ==
                              "Файл настроек " + file + fault + " и не прочитан: окно открыто с настройками по умолчанию.";
            try {
                SettingsFileToSave(folder.Path().string(), folder.Path().string());
            } catch (const Exception& e) {
                std::_Exit(said && e.Message() == "Файл настроек " + file + fault + ": настройки не сохранены." ? 0 : 4);
            }
            std::_Exit(1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileBytes(file), "[Form]\nfrmTop=44\n");
}
