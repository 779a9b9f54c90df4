/*
 * Wraps the message boxes and the save dialog that settings windows use around reading and writing
 * files. The functions keep no state and touch no file contents: they return the user's choice or
 * show a text, and the caller does the loading, saving or clearing.
 */
#include "settings/files/SettingsFileCommands.h"

#include "settings/files/SettingsFileChecks.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"

#include <filesystem>

std::string SettingsFileShownName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string ChooseSettingsSaveName(TSaveDialog& dialog) {
    if (!dialog.Execute()) return {};
    const std::string path = dialog.FileName;
    // The question is asked only for an existing file, and any answer but Yes returns the same
    // empty name as a cancelled dialog.
    if (std::filesystem::exists(path) &&
        Application->MessageBox("Файл с таким именем уже существует\rПерезаписать файл?", "Внимание!",
                                MB_YESNO | MB_ICONWARNING) != IDYES)
        return {};
    return path;
}

void ShowSettingsWriteFailure(const std::string& path) {
    Application->MessageBox("Не удалось записать файл настроек\r" + path + "\rНастройки остались в окне.", "Ошибка",
                            MB_OK | MB_ICONERROR);
}

void ShowSettingsReadWarnings(const std::vector<std::string>& warnings, TSettingsCheckBefore checkBefore) {
    // Without this test an empty list would bring up a box with no text.
    if (warnings.empty()) return;
    Application->MessageBox(SettingsWarningsText(warnings, checkBefore), "Внимание!", MB_OK | MB_ICONWARNING);
}

bool ConfirmNewSettingsFile() {
    return Application->MessageBox("Текущий файл с настройками не сохранен.\rВы уверены что хотите сознать новый файл?",
                                   "Внимание!", MB_YESNO | MB_ICONWARNING) == IDYES;
}

bool AskToSaveChangedSettings() {
    // True means keep the changes, the reverse of ConfirmNewSettingsFile, where true drops them.
    // The box has no Cancel button, so false means only "do not save".
    return Application->MessageBox("Настройки были изменены.\rСохранить настройки в файл?", "Внимание!",
                                   MB_YESNO | MB_ICONINFORMATION) == IDYES;
}
