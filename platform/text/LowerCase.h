#pragma once
// Names the system compares without regard to case (font families, window
// classes) in the one case they are kept under.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace platform {

inline std::string LowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace platform
