/*
 * Takes paths apart and joins them by their text alone, without asking the file system.
 */
#include "platform/system/FilePaths.h"

namespace platform {

std::optional<std::string> ParentPath(const std::string& path) {
    if (path.empty() || path == "/") return std::nullopt;
    // One trailing slash is dropped first, so "/a/b/" and "/a/b" both give "/a".
    std::string trimmed = path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    auto slash = trimmed.find_last_of('/');
    if (slash == std::string::npos) return std::nullopt;
    return slash == 0 ? std::string("/") : trimmed.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

}  // namespace platform
