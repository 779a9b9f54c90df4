#pragma once
// Folders the program makes for itself (the trash, its caches), open to
// their owner alone.

#include <string>

namespace platform {

// Makes the folder unless it is there; a link or a file in its place fails
// (errno ENOTDIR), as does a folder that cannot be made (errno from mkdir).
bool MakePrivateFolder(const std::string& path);
// The same for the folder and every missing folder above it.
bool MakePrivateFolders(const std::string& path);

}  // namespace platform
