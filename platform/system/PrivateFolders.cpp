#include "platform/system/PrivateFolders.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {
namespace {

constexpr mode_t kPrivateFolder = 0700;

}  // namespace

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

bool MakePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), kPrivateFolder) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) return false;
    if (!S_ISDIR(own.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool MakePrivateFolders(const std::string& path) {
    struct stat own {};
    if (::stat(path.c_str(), &own) == 0) return MakePrivateFolder(path);
    const std::string parent = FolderOf(path);
    return (parent.empty() || MakePrivateFolders(parent)) && MakePrivateFolder(path);
}

}  // namespace platform
