#pragma once
// Folders the program makes for itself (the trash, its caches), open to
// their owner alone.

#include <string>
#include <string_view>

namespace platform {

// What lies before the path's last slash; empty without one.
std::string FolderOf(std::string_view path);

// Makes the folder unless it is there; a link or a file in its place fails
// (errno ENOTDIR), as does a folder that cannot be made (errno from mkdir).
bool MakePrivateFolder(const std::string& path);
// The same for the folder and every missing folder above it.
bool MakePrivateFolders(const std::string& path);

}  // namespace platform
