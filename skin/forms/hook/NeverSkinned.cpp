/*
 * Tells by a linear search whether a class name equals one of two fixed names; an empty name
 * matches neither.
 */
#include "skin/forms/hook/NeverSkinned.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<std::string_view, 2> kNeverSkinnedClasses{"TApplication", "TExtPopup"};
}  // namespace

bool IsNeverSkinnedClass(std::string_view className) {
    return std::find(kNeverSkinnedClasses.begin(), kNeverSkinnedClasses.end(), className) !=
           kNeverSkinnedClasses.end();
}
