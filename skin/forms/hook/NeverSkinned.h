#pragma once
// Window classes the window-creation hook never skins.

#include <string_view>

// Compared case-sensitively with each entry.
bool IsNeverSkinnedClass(std::string_view className);
