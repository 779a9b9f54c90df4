#pragma once
// Text split into lines at CR, LF or CR LF, as the string lists and INI
// readers take it: a break at the very end ends the last line and adds no
// empty one.

#include <cstddef>
#include <string_view>

// Hands each line to `take` until it returns false; true when every line was taken.
template <class Take>
bool ForEachTextLine(std::string_view text, Take&& take) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        if (!take(text.substr(at, end - at))) return false;
        at = end;
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
    }
    return true;
}
