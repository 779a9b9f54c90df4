#pragma once
// Paths of the file system taken apart and put together as strings, for
// folders that need not exist yet.

#include <optional>
#include <string>

namespace platform {

// The parent folder's path of a file-system path ("/" for "/a", none for "/").
std::optional<std::string> ParentPath(const std::string& path);
// Joins a folder and a name with one separator, also at the root.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace platform
