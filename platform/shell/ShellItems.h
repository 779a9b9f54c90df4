#pragma once
// The items the shell views show: the desktop and the computer (folders of
// their own that hold no file), and files and folders of the file system.
// Names are the file system's UTF-8 bytes as they are. Reading a folder only
// reads it: no item is ever opened or run.

#include "platform/system/Handles.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace platform::shell {

// Attribute bits of an item, as the shell numbers them.
constexpr DWORD SFGAO_CANCOPY = 0x1;
constexpr DWORD SFGAO_CANMOVE = 0x2;
constexpr DWORD SFGAO_CANLINK = 0x4;
constexpr DWORD SFGAO_CANRENAME = 0x10;
constexpr DWORD SFGAO_CANDELETE = 0x20;
constexpr DWORD SFGAO_HASPROPSHEET = 0x40;
constexpr DWORD SFGAO_DROPTARGET = 0x100;
constexpr DWORD SFGAO_CAPABILITYMASK = 0x177;
constexpr DWORD SFGAO_LINK = 0x10000;
constexpr DWORD SFGAO_SHARE = 0x20000;
constexpr DWORD SFGAO_READONLY = 0x40000;
constexpr DWORD SFGAO_HIDDEN = 0x80000;
constexpr DWORD SFGAO_REMOVABLE = 0x2000000;
constexpr DWORD SFGAO_VALIDATE = 0x1000000;
constexpr DWORD SFGAO_FILESYSANCESTOR = 0x10000000;
constexpr DWORD SFGAO_FOLDER = 0x20000000;
constexpr DWORD SFGAO_FILESYSTEM = 0x40000000;
constexpr DWORD SFGAO_HASSUBFOLDER = 0x80000000u;

// What an enumeration gives.
constexpr DWORD SHCONTF_FOLDERS = 0x20;
constexpr DWORD SHCONTF_NONFOLDERS = 0x40;
constexpr DWORD SHCONTF_INCLUDEHIDDEN = 0x80;

enum class ShellItemKind { Desktop, Computer, Folder, File };

struct ShellItem {
    ShellItemKind kind = ShellItemKind::File;
    std::string name;       // shown name, UTF-8
    std::string path;       // the file-system path; empty for the desktop and the computer
    std::string iconName;   // the theme's icon for the item ("folder", "user-home"...); empty: by MIME type
    DWORD attributes = 0;
    std::int64_t size = 0;  // bytes of a file, 0 for folders
    std::time_t modified = 0;

    bool IsFolder() const { return (attributes & SFGAO_FOLDER) != 0; }
    bool IsFileSystem() const { return (attributes & SFGAO_FILESYSTEM) != 0; }
    // The path for a file-system item, else the virtual folder's key
    // ("::desktop", "::computer"), so that every item has one identity.
    std::string ParsingName() const;
};

// The item a file-system path names (symbolic links followed for the kind,
// kept as links in the attributes; a folder every user may write into is
// shared); none when nothing is there, with the last error set.
std::optional<ShellItem> ItemFromPath(const std::string& path);

// The children of a folder item in the folder's own order (the file
// system's; the desktop and the computer keep theirs). False with the last
// error set when the folder cannot be read.
bool EnumerateFolder(const ShellItem& folder, DWORD flags, std::vector<ShellItem>& items);
// The shell's order of two items: folders first, then by name; below 0
// when `a` comes first, 0 for the same place.
int CompareItems(const ShellItem& a, const ShellItem& b);
// A folder's children put in the shell's order; the desktop's and the
// computer's keep their own.
void SortChildren(const ShellItem& folder, std::vector<ShellItem>& items);
// True when the folder holds at least one item of the kinds asked for.
bool FolderHasItems(const ShellItem& folder, DWORD flags);

// Renames a file-system item inside its folder. A name with a separator,
// an empty name, "." and "..", and a name already taken there are refused;
// false with the last error set, the item left as it was. On success the
// item describes the renamed one.
bool RenameItem(ShellItem& item, const std::string& newName);

}  // namespace platform::shell
