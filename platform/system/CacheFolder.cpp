/*
 * Picks the cache folder's path from the environment alone; the folder is neither created nor
 * checked for existence here.
 */
#include "platform/system/CacheFolder.h"

#include <cstdlib>

namespace platform {

std::string ProgramCacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return std::string(cache) + "/velzar";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.cache/velzar";
    return {};
}

}  // namespace platform
