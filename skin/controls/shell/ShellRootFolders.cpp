/*
 * Turns the name of a root folder into the place it has on this system, and explains in words why
 * a root cannot be shown. A name becomes an index through RootFolderInfo, and the index picks a
 * function from the table in RootFolderPlace. The names, the enumeration and the table must
 * therefore keep one order. Places are worked out at each call, so a changed user folder setting
 * is not held back by this table.
 */
#include "skin/controls/shell/ShellRootFolders.h"

#include "skin/controls/shell/ShellFolder.h"

#include "platform/shell/ShellRoots.h"
#include "platform/shell/ShellTrash.h"
#include "platform/system/FilePaths.h"

#include "ui/core/TypeInfo.h"

#include <functional>

namespace {

using platform::JoinPath;

// Where each root folder lies here, in the enumeration's order; an empty
// place: the folder has no counterpart on this system.
const std::function<std::string()>& RootFolderPlace(int index) {
    using namespace platform::shell;
    static const std::function<std::string()> none;
    static const std::function<std::string()> places[] = {
        [] { return kDesktopKey; },                                    // rfDesktop
        [] { return kComputerKey; },                                   // rfMyComputer
        none,                                                          // rfNetwork: no browsable network root
        [] {                                                           // rfRecycleBin
            // An empty trash path is passed on as it is, since joining "files" to it would turn
            // "no place" into a path.
            const std::string trash = HomeTrashFolder();
            return trash.empty() ? trash : JoinPath(trash, "files");
        },
        [] { return ConfigHomeFolder(); },                             // rfAppData
        none,                                                          // rfCommonDesktopDirectory
        [] { return std::string("/usr/share/applications"); },         // rfCommonPrograms
        [] { return std::string("/usr/share/applications"); },         // rfCommonStartMenu
        [] { return std::string("/etc/xdg/autostart"); },              // rfCommonStartup
        none,                                                          // rfControlPanel
        [] { return UserFolderPath("DESKTOP"); },                      // rfDesktopDirectory
        none,                                                          // rfFavorites
        [] { return JoinPath(DataHomeFolder(), "fonts"); },            // rfFonts
        none,                                                          // rfInternet
        [] { return HomeFolder(); },                                   // rfPersonal
        none,                                                          // rfPrinters
        none,                                                          // rfPrintHood
        [] { return JoinPath(DataHomeFolder(), "applications"); },     // rfPrograms
        none,                                                          // rfRecent
        none,                                                          // rfSendTo
        [] { return JoinPath(DataHomeFolder(), "applications"); },     // rfStartMenu
        [] { return JoinPath(ConfigHomeFolder(), "autostart"); },      // rfStartup
        [] { return UserFolderPath("TEMPLATES"); },                    // rfTemplates
    };
    // Catches a missing or surplus entry when the enumeration changes, but not two entries
    // swapped. The index itself is unchecked, so callers must rule out a negative one first.
    static_assert(std::size(places) == static_cast<std::size_t>(TxRootFolder::rfTemplates) + 1);
    return places[index];
}

}  // namespace

const TEnumInfo& RootFolderInfo() {
    static const TEnumInfo info(
        "TxRootFolder",
        {"rfDesktop", "rfMyComputer", "rfNetwork", "rfRecycleBin", "rfAppData", "rfCommonDesktopDirectory",
         "rfCommonPrograms", "rfCommonStartMenu", "rfCommonStartup", "rfControlPanel", "rfDesktopDirectory",
         "rfFavorites", "rfFonts", "rfInternet", "rfPersonal", "rfPrinters", "rfPrintHood", "rfPrograms", "rfRecent",
         "rfSendTo", "rfStartMenu", "rfStartup", "rfTemplates"});
    return info;
}

int RootFolderIndex(const std::string& name) { return RootFolderInfo().Value(name); }

// Gives nothing for an unknown name, a root without a counterpart, an empty place, and a path that
// is missing or no folder. The empty function is tested before the call, as calling it would
// throw.
std::optional<platform::shell::ShellItem> RootFolderItem(const std::string& name) {
    const int index = RootFolderIndex(name);
    if (index < 0 || !RootFolderPlace(index)) return std::nullopt;
    // The desktop and the computer are known by keys and not by paths, so they get their items
    // here and never reach ItemFromPath.
    switch (static_cast<TxRootFolder>(index)) {
        case TxRootFolder::rfDesktop: return platform::shell::DesktopFolder();
        case TxRootFolder::rfMyComputer: return platform::shell::ComputerFolder();
        case TxRootFolder::rfPersonal: return platform::shell::HomeFolderItem();
        default: break;
    }
    const std::string path = RootFolderPlace(index)();
    if (path.empty()) return std::nullopt;
    auto item = platform::shell::ItemFromPath(path);
    if (!item || !item->IsFolder()) return std::nullopt;
    return item;
}

// Follows the same tests as RootFolderItem to name the one that failed. "rfPrinters" has no
// function and gets the first message; "rfTemplates" gets the second when its place comes out
// empty. A text that is no root name, such as "/data", is treated as a path.
std::string ShellRootError(const std::string& root) {
    const int index = RootFolderIndex(root);
    if (index >= 0 && !RootFolderPlace(index))
        return "Корневой папки «" + root + "» в этой системе нет";
    if (index >= 0) {
        const std::string path = RootFolderPlace(index)();
        return path.empty() ? "Папка «" + root + "» не задана в каталогах пользователя" : ShellPathError(path);
    }
    return ShellPathError(root);
}
