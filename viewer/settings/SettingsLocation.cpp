#include "viewer/settings/SettingsLocation.h"

#include "platform/system/LastError.h"
#include "platform/system/Process.h"
#include "ui/core/OSError.h"
#include "ui/core/Exceptions.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kPathBuffer = 4096;

// Whether a new file can be made in the folder: tried, since permissions
// alone do not tell (a read-only mount, another user's folder).
bool TakesNewFiles(const fs::path& folder) {
    const std::string probe = (folder / ".velzar-write-probe-XXXXXX").string();
    std::string name = probe;
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(name.c_str());
    return true;
}

std::string Unreadable(int error) {
    std::string reason = SysErrorMessage(platform::ErrorFromErrno(error));
    if (!reason.empty() && reason.back() == '.') reason.pop_back();  // the sentence goes on after the brackets
    return " не открывается (" + reason + ")";
}

}  // namespace

std::string SettingsFileIn(const std::string& programFolder, const std::string& configFolder) {
    if (TakesNewFiles(programFolder)) return (fs::path(programFolder) / kSettingsFileName).string();
    std::error_code ignored;  // a folder that cannot be made fails the write, with its message
    fs::create_directories(configFolder, ignored);
    return (fs::path(configFolder) / kSettingsFileName).string();
}

std::string SettingsFileToRead(const std::string& programFolder, const std::string& configFolder) {
    const std::string file = SettingsFileIn(programFolder, configFolder);
    std::error_code ignored;
    if (fs::exists(file, ignored)) return file;
    return (fs::path(programFolder) / kSettingsFileName).string();
}

// What is wrong with the settings file, after "Файл настроек <name>".
std::optional<std::string> SettingsFileFault(const std::string& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    // A link that leads round in a loop, a folder on the way that may not be looked into.
    if (error) return Unreadable(error.value());
    if (!fs::is_regular_file(status)) return " — не обычный файл";
    const std::uintmax_t size = fs::file_size(file, error);
    if (!error && size > kMostSettingsIniBytes) return " слишком велик (" + std::to_string(size) + " байт)";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Unreadable(errno);
    ::close(fd);
    return std::nullopt;
}

std::optional<std::string> SettingsFileRefusal(const std::string& file) {
    const std::optional<std::string> fault = SettingsFileFault(file);
    if (!fault) return std::nullopt;
    return "Файл настроек " + file + *fault + " и не прочитан: окно открыто с настройками по умолчанию.";
}

std::string SettingsFileToSave(const std::string& programFolder, const std::string& configFolder) {
    std::string file = SettingsFileIn(programFolder, configFolder);
    if (const std::optional<std::string> fault = SettingsFileFault(file))
        throw Exception("Файл настроек " + file + *fault + ": настройки не сохранены.");
    return file;
}

std::string ProgramFolder() {
    char path[kPathBuffer] = {};
    const auto length = platform::GetModuleFileNameA(nullptr, path, kPathBuffer);
    return fs::path(std::string(path, length)).parent_path().string();
}
