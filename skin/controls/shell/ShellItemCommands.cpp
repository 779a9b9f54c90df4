/*
 * Carries out the verbs that shell views have in common: moving to the trash, pasting and showing
 * properties. RunSharedShellVerb picks the action by name and reports separately whether it knew
 * the verb and whether the verb was handled. For a paste, ClipboardFileList turns the clipboard's
 * text into paths and PasteShellFiles copies them one by one. A failed delete or paste is
 * explained to the user in an error box here, so callers need not show their own.
 */
#include "skin/controls/shell/ShellItemCommands.h"

#include "platform/shell/ShellTrash.h"
#include "platform/system/FilePaths.h"
#include "platform/system/LastError.h"
#include "platform/system/SystemMessages.h"
#include "skin/core/utils/SkinSystem.h"
#include "ui/controls/ClipboardText.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <strings.h>
#include <sys/stat.h>

namespace {

constexpr const char* kShellCommandsFileScheme = "file://";

std::string ShellCommandsSystemText(std::uint32_t code) {
    std::array<char, 512> text{};
    platform::FormatMessageA(platform::FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, text.data(),
                             static_cast<platform::DWORD>(text.size()), nullptr);
    std::string message(text.data());
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

int ShellCommandsHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A file:// address as a path ("%D0%9F" escapes undone); empty when it is none.
std::string ShellCommandsPathOfAddress(const std::string& address) {
    // Cuts the scheme off by length alone, so the caller must have checked that the address starts
    // with it.
    std::string rest = address.substr(std::string(kShellCommandsFileScheme).size());
    // Drops the host but keeps its slash: "localhost/tmp" becomes "/tmp". Another host stays in
    // front, so the result does not start with "/" and ClipboardFileList turns it down.
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(std::string("localhost").size());
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both digits must be there: "%41" gives 4 * 16 + 1 = 65, the letter A. A cut-off or
        // malformed escape makes the whole address count as no path.
        const int high = i + 2 < rest.size() ? ShellCommandsHexDigit(rest[i + 1]) : -1;
        const int low = high >= 0 ? ShellCommandsHexDigit(rest[i + 2]) : -1;
        if (low < 0) return {};
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

std::string ShellCommandsBaseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string ShellCommandsSizeText(std::int64_t bytes) { return std::to_string(bytes) + " байт"; }

}  // namespace

bool DeleteShellItem(const TxShellFolder& item) {
    if (!item.Capabilities().Contains(TxItemCapability::caDelete)) return false;
    const std::string name = item.DisplayName(TxShowExtension::seShow);
    // Any answer but Yes leaves the item alone and returns false, the same result as a failed move
    // but without an error box.
    if (Application->MessageBox("Переместить «" + name + "» в корзину?", "Удаление", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (platform::shell::MoveToTrash(item.PathName())) return true;
    ShowErrorBox("Не удалось переместить «" + name + "» в корзину: " + ShellCommandsSystemText(platform::GetLastError()));
    return false;
}

std::vector<std::string> ClipboardFileList(const std::string& text) {
    std::vector<std::string> files;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline stops at the line feed and leaves the carriage return of a CRLF line end.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;  // address lists may carry comments
        std::string path = line.rfind(kShellCommandsFileScheme, 0) == 0 ? ShellCommandsPathOfAddress(line) : line;
        struct stat own {};
        // All or nothing: a single line that is not an absolute path to something existing empties
        // the whole list, so ordinary text does not pass for files. lstat does not follow links,
        // so a link with a missing target still counts.
        if (path.empty() || path.front() != '/' || ::lstat(path.c_str(), &own) != 0) return {};
        files.push_back(path);
    }
    return files;
}

bool PasteShellFiles(const TxShellFolder& folder, const std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    std::vector<std::string> failures;
    const fs::path into = folder.PathName();
    for (const std::string& file : files) {
        const std::string name = ShellCommandsBaseName(file);
        const fs::path target = into / name;
        std::error_code error;
        // Both paths are brought to one form, with links and ".." resolved, so that the comparison
        // below is not misled by two spellings of one folder.
        const fs::path source = fs::weakly_canonical(file, error);
        const fs::path destination = fs::weakly_canonical(into, error);
        // Compares whole path elements: source /a/b is a prefix of destination /a/b/c and is
        // refused, while /a/bc does not match. Without this, a folder would be copied into its own
        // subtree.
        if (std::mismatch(source.begin(), source.end(), destination.begin(), destination.end()).first == source.end()) {
            failures.push_back("«" + name + "»: папку нельзя скопировать в неё саму");
            continue;
        }
        // Looks at the link itself, so even a dangling link under that name counts as taken. The
        // file is then reported instead of replacing what is there.
        if (fs::exists(fs::symlink_status(target, error))) {
            failures.push_back("«" + name + "»: в папке уже есть элемент с таким именем");
            continue;
        }
        // Folders are copied with their contents, and links as links rather than as what they
        // point to. An error is noted and the loop goes on with the next file.
        fs::copy(file, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        if (error) failures.push_back("«" + name + "»: " + ShellCommandsSystemText(platform::ErrorFromErrno(error.value())));
    }
    // Also true for an empty list, when nothing was copied.
    if (failures.empty()) return true;
    std::string text = "Не удалось вставить в «" + folder.DisplayName(TxShowExtension::seShow) + "»:";
    for (const auto& failure : failures) text += "\n" + failure;
    ShowErrorBox(text);
    return false;
}

std::string ShellItemPropertiesText(const TxShellFolder& item) {
    const platform::shell::ShellItem& own = item.Item();
    std::string text = "Имя: " + item.DisplayName(TxShowExtension::seShow) + "\nТип: " + item.TypeText();
    if (!item.IsFolder()) text += "\nРазмер: " + ShellCommandsSizeText(own.size);
    struct stat status {};
    // stat follows links, so a link shows its target's times, and one with a missing target shows
    // none.
    if (own.IsFileSystem() && ::stat(own.path.c_str(), &status) == 0) {
        text += "\nИзменён: " + ShellTimeText(status.st_mtime);
        text += "\nОткрыт: " + ShellTimeText(status.st_atime);
    }
    if (item.Properties().Contains(TxItemProperty::prLink)) {
        std::error_code error;
        // If the link cannot be read, only this line is left out of the text.
        const auto target = std::filesystem::read_symlink(own.path, error);
        if (!error) text += "\nСсылка на: " + target.string();
    }
    if (auto parent = platform::ParentPath(own.path)) text += "\nРасположение: " + *parent;
    return text;
}

void ShowShellItemProperties(const TxShellFolder& item) {
    Application->MessageBox(ShellItemPropertiesText(item), "Свойства: " + item.DisplayName(TxShowExtension::seShow),
                            MB_OK | MB_ICONINFORMATION);
}

// The result says whether the verb belongs here, `handled` whether it was carried out. A declined
// delete returns true with `handled` false; an unknown verb, or "paste" on a file, returns false
// and leaves `handled` as it was.
bool RunSharedShellVerb(const TxShellFolder& item, const std::string& verb, bool& handled) {
    if (::strcasecmp(verb.c_str(), "delete") == 0) {
        handled = DeleteShellItem(item);
    } else if (::strcasecmp(verb.c_str(), "paste") == 0 && item.IsFolder()) {
        // Whatever was copied shows, also when some item could not be.
        PasteShellFiles(item, ClipboardFileList(ProgramClipboard().GetText()));
        handled = true;
    } else if (::strcasecmp(verb.c_str(), "properties") == 0) {
        ShowShellItemProperties(item);
        handled = true;
    } else {
        return false;
    }
    return true;
}
