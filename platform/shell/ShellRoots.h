#pragma once
// The roots of the shell's tree on this system: the desktop holds the home
// folder, the computer and the user's folders (XDG user dirs); the computer
// holds the file system's root and the mounted volumes of the kernel's
// mount table.

#include "platform/shell/ShellItems.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

inline const std::string kDesktopKey = "::desktop";
inline const std::string kComputerKey = "::computer";

ShellItem DesktopFolder();
ShellItem ComputerFolder();
// The home folder, shown as "Домашняя папка"; none when it is no folder.
std::optional<ShellItem> HomeFolderItem();
std::vector<ShellItem> DesktopChildren();
std::vector<ShellItem> ComputerChildren();

// The home folder ($HOME, else the password database's), without a trailing separator.
std::string HomeFolder();
// The user's configuration and data folders: $XDG_CONFIG_HOME and
// $XDG_DATA_HOME when set to absolute paths, else ~/.config and ~/.local/share.
std::string ConfigHomeFolder();
std::string DataHomeFolder();
// The user's folder of a user-dirs key ("DESKTOP", "TEMPLATES"...); empty when the user-dirs file sets none.
std::string UserFolderPath(const std::string& key);

struct MountEntry {
    std::string device;
    std::string folder;  // octal escapes of the table decoded
    std::string type;
};
// The lines of a mount table ("device folder type options dump pass").
std::vector<MountEntry> ParseMountTable(std::string_view table);
// The mounted volumes a user browses: those of block devices and those
// under the removable-media folders, without "/" and each folder once.
std::vector<std::string> VolumeFolders(const std::vector<MountEntry>& mounts);

struct UserFolder {
    std::string key;   // "DOCUMENTS", "DOWNLOAD"...
    std::string path;
};
// The assignments of a user-dirs file (XDG_<KEY>_DIR="$HOME/..." or an
// absolute path); entries that are the home folder itself are left out.
std::vector<UserFolder> ParseUserDirs(std::string_view text, const std::string& home);
// The theme's icon of a user folder's key ("folder-documents"...).
std::string UserFolderIconName(const std::string& key);

}  // namespace platform::shell
