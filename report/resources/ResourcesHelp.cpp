/*
 * Opens the help file with the desktop's handler once it is known to exist, and otherwise shows a
 * warning.
 */
#include "report/resources/Resources.h"

#include "report/prepared/UrlLauncher.h"
#include "ui/forms/Application.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kTopicMark = "::/";
constexpr const char* kNoHelpFile = "Файл справки не найден:\n";

}  // namespace

void TrpResources::Help(std::string_view formClassName) const {
    std::string file = HelpTarget(formClassName);
    // Without a topic, find gives npos and substr keeps the whole path.
    file = file.substr(0, file.find(kTopicMark));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Application->MessageBox(kNoHelpFile + file, Application->Title(), MB_OK | MB_ICONWARNING);
        return;
    }
    rpOpenUrl(file);
}
