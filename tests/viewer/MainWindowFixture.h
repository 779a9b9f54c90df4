#pragma once
// The main window and the viewer windows it reaches, made as the program
// makes them, on the headless display, keeping settings.ini in a folder of
// the test. Message boxes are noted instead of shown.

#include "tests/device/MessagePump.h"
#include "tests/device/WindowDriving.h"
#include "tests/support/TempFolder.h"
#include "tests/viewer/StartupWindows.h"
#include "ui/forms/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class MainWindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    MainWindowFixture() {
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return 1;
        });
        Create();
    }
    ~MainWindowFixture() override {
        Destroy();
        Application->SetMessageBoxFunction(nullptr);
    }
    // The program ends and starts again with the same settings folder.
    void Restart() {
        Destroy();
        Create();
    }
    void Create() { MakeStartupWindows(folder.Path()); }
    void Destroy() {
        FreeStartupWindows();
        RunMessages();
    }
    void WriteSettings(const std::string& text) { folder.Write("settings.ini", text); }
    std::string SettingsFile() const { return (folder.Path() / "settings.ini").string(); }
    // A key pressed and released, and what it sets off.
    static void Press(platform::UINT key) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
        RunMessages();
    }
    static void Focus(TWinControl* control) {
        control->SetFocus();
        RunMessages();
    }
    void Show() {
        Form1->Show();
        RunMessages();
    }
    // "Открыть файл" with the file's name typed into the open dialog.
    std::string OpenLog(const std::filesystem::path& file) {
        Form1->skOpenDialog1->InitialDir = file.parent_path().string();
        const std::string name = file.filename().string();
        ModalAnswer answer(Form1, {platform::VK_RETURN}, [name] { platform::testing::TypeText(name.c_str()); });
        Form1->N30->Click();
        RunMessages();
        return answer.caption;
    }
    TLineSeries& Series(int index) const { return *Form1->ChartSeries[index]; }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < Form1->skMemo1->Lines()->Count(); ++i) lines.push_back(Form1->skMemo1->Lines()->Strings(i));
        return lines;
    }

    TempFolder folder;
    std::vector<std::string> boxes;
};
