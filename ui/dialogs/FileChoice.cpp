/*
 * Turns the typed name into a decision for the file dialogs without showing anything itself. The
 * tests run in a fixed order: blank text, mask, folder, missing parent, then the rules for saving
 * or opening. The first that applies gives the answer. File system queries use an error code, so a
 * failed one counts as "no" and does not throw.
 */
#include "ui/dialogs/FileChoice.h"

#include "ui/core/IniText.h"
#include "ui/dialogs/FileFilter.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TFileChoice Choice(TFileChoiceKind kind, const fs::path& path, std::string message = {}) {
    return {kind, path.string(), std::move(message)};
}

}  // namespace

TFileChoice ResolveFileChoice(const std::string& folder, const std::string& typed, const std::string& defaultExt,
                              TOpenOptions options, bool saving) {
    std::string name(TrimBlanks(typed));
    if (name.empty()) return {};
    // The mask goes back as typed, not joined to the folder.
    if (name.find_first_of("*?") != std::string::npos) return {TFileChoiceKind::fcFilter, name, {}};

    fs::path path = fs::path(name).is_absolute() ? fs::path(name) : fs::path(folder) / name;
    // Resolves dots by text alone: "/home/a" with "../b.txt" gives "/home/b.txt".
    path = path.lexically_normal();
    std::error_code error;
    if (fs::is_directory(path, error)) return Choice(TFileChoiceKind::fcOpenFolder, path);
    // The name ended in a separator, so it meant a folder, and that folder does not exist.
    if (path.filename().empty()) return Choice(TFileChoiceKind::fcRefuse, path, name + "\nПуть не существует.");

    std::string ext = NormalizeDefaultExt(defaultExt);
    // With "txt", "report" becomes "report.txt" while "report.1" stays. A name like ".profile"
    // counts as having no extension and gets one.
    if (!ext.empty() && !path.has_extension()) path += "." + ext;
    std::string shown = path.filename().string();

    bool needFolder = saving || options.Contains(TOpenOption::ofPathMustExist) ||
                      options.Contains(TOpenOption::ofFileMustExist);
    if (needFolder && !fs::is_directory(path.parent_path(), error))
        return Choice(TFileChoiceKind::fcRefuse, path,
                      path.parent_path().string() + "\nПуть не существует.\nПроверьте путь и повторите попытку.");

    bool exists = fs::exists(path, error);
    // Asked again because the added extension may have turned the name into that of an existing
    // folder.
    if (exists && fs::is_directory(path, error)) return Choice(TFileChoiceKind::fcOpenFolder, path);
    if (saving) {
        // Comes before the overwrite question, so the user is not asked to replace a file that
        // would then be refused.
        if (exists && options.Contains(TOpenOption::ofNoReadOnlyReturn) && ::access(path.c_str(), W_OK) != 0)
            return Choice(TFileChoiceKind::fcRefuse, path,
                          shown + "\nЭтот файл доступен только для чтения.\nПовторите попытку с другим именем файла.");
        if (exists && options.Contains(TOpenOption::ofOverwritePrompt))
            return Choice(TFileChoiceKind::fcAskOverwrite, path, shown + " уже существует.\nЗаменить его?");
        return Choice(TFileChoiceKind::fcAccept, path);
    }
    if (!exists) {
        // Wins over ofCreatePrompt when both are set. With neither, a missing file is accepted.
        if (options.Contains(TOpenOption::ofFileMustExist))
            return Choice(TFileChoiceKind::fcRefuse, path,
                          shown + "\nФайл не найден.\nПроверьте имя файла и повторите попытку.");
        if (options.Contains(TOpenOption::ofCreatePrompt))
            return Choice(TFileChoiceKind::fcAskCreate, path,
                          shown + "\nThis file does not exist.\nDo you want to create it?");
    }
    return Choice(TFileChoiceKind::fcAccept, path);
}
