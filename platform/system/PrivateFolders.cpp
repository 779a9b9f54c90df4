/*
 * Creates folders with access for their owner alone, working from the nearest existing ancestor
 * down to the one asked for.
 */
#include "platform/system/PrivateFolders.h"

#include "platform/system/FilePaths.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {
namespace {

constexpr mode_t kPrivateFolder = 0700;

}  // namespace

bool MakePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), kPrivateFolder) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat own {};
    // lstat does not follow links, so a link to a folder is refused too.
    if (::lstat(path.c_str(), &own) != 0) return false;
    if (!S_ISDIR(own.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool MakePrivateFolders(const std::string& path) {
    struct stat own {};
    // Ends the recursion: what exists is only checked.
    if (::stat(path.c_str(), &own) == 0) return MakePrivateFolder(path);
    const auto parent = ParentPath(path);
    return (!parent || MakePrivateFolders(*parent)) && MakePrivateFolder(path);
}

}  // namespace platform
