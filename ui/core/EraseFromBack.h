#pragma once
// Takes one element out of a list where it most likely stands near the end:
// objects are mostly freed last first, each leaving its owner's list.

#include <algorithm>
#include <iterator>
#include <vector>

template <typename T>
void EraseFromBack(std::vector<T>& list, const T& value) {
    const auto at = std::find(list.rbegin(), list.rend(), value);
    if (at != list.rend()) list.erase(std::next(at).base());
}
