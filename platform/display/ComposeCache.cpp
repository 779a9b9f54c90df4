/*
 * Picks a compose folder under the program's cache folder and names it to Xlib through the
 * environment; without a cache folder the environment stays as it was.
 */
#include "platform/display/ComposeCache.h"

#include "platform/system/CacheFolder.h"
#include "platform/system/PrivateFolders.h"

#include <cstdlib>
#include <string>

namespace platform {
namespace {

constexpr const char* kComposeCacheVariable = "XCOMPOSECACHE";
constexpr const char* kComposeFolder = "/compose";

}  // namespace

void KeepComposeTableCompiled() {
    // A variable set to an empty string counts as set too.
    if (std::getenv(kComposeCacheVariable)) return;
    std::string folder = ProgramCacheFolder();
    if (folder.empty()) return;
    folder += kComposeFolder;
    MakePrivateFolders(folder);
    ::setenv(kComposeCacheVariable, folder.c_str(), 0);
}

}  // namespace platform
