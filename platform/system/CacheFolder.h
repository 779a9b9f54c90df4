#pragma once
// Where the program keeps what it can work out again but would rather not at
// every start.

#include <string>

namespace platform {

// velzar in $XDG_CACHE_HOME, else in ~/.cache; empty when neither is an
// absolute path.
std::string ProgramCacheFolder();

}  // namespace platform
