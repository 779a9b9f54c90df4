#include "platform/system/CacheFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

constexpr mode_t kPrivateFolder = 0700;

}  // namespace

std::string ProgramCacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return std::string(cache) + "/velzar";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.cache/velzar";
    return {};
}

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

void MakePrivateFolders(const std::string& folder) {
    if (folder.empty() || ::mkdir(folder.c_str(), kPrivateFolder) == 0 || errno == EEXIST) return;
    if (errno != ENOENT) return;
    MakePrivateFolders(FolderOf(folder));
    ::mkdir(folder.c_str(), kPrivateFolder);
}

}  // namespace platform
