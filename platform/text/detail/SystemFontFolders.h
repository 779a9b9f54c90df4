#pragma once
// The folders fonts are chosen from: those the system's packages install
// into. Files a user dropped into a home folder would make the choice differ
// from one account to the next.

#include <algorithm>
#include <iterator>
#include <string_view>

namespace platform {

inline constexpr std::string_view kSystemFontFolders[] = {"/usr/share/fonts/", "/usr/local/share/fonts/"};

inline bool IsSystemFontFile(std::string_view path) {
    return std::any_of(std::begin(kSystemFontFolders), std::end(kSystemFontFolders),
                       [&](std::string_view folder) { return path.starts_with(folder); });
}

}  // namespace platform
