/*
 * Builds the path from the environment at each call; an empty variable counts as unset, and with
 * neither set the result is ./.config/velzar.
 */
#include "common/UserConfigFolder.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramConfigName = "velzar";

}  // namespace

std::string UserConfigFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome) return (fs::path(configHome) / kProgramConfigName).string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".config" / kProgramConfigName).string();
}
