#pragma once
// Where the program keeps what it can work out again but would rather not at
// every start.

#include <string>
#include <string_view>

namespace platform {

// velzar in $XDG_CACHE_HOME, else in ~/.cache; empty when neither is an
// absolute path.
std::string ProgramCacheFolder();

// What lies before the path's last slash; empty without one.
std::string FolderOf(std::string_view path);

// Makes the folder and the missing ones above it, each open to its owner
// alone; one that cannot be made is left for the file's opening to fail.
void MakePrivateFolders(const std::string& folder);

}  // namespace platform
