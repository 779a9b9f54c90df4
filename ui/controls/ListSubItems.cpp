/*
 * Keeps images_ the same length as the texts by repeating on it each change made to the base list,
 * so that one index serves both.
 */
#include "ui/controls/ListSubItems.h"

#include <utility>

namespace {
constexpr int kNoImage = -1;
}

void TListSubItems::Insert(int index, const std::string& value) {
    // The base goes first: if it raises for a bad index, images_ is still untouched.
    TStringList::Insert(index, value);
    images_.insert(images_.begin() + index, kNoImage);
}

int TListSubItems::Add(const std::string& value) {
    const int before = Count();
    const int index = TStringList::Add(value);
    // A sorted list may ignore a duplicate: then no image slot is added either.
    if (Count() != before) images_.insert(images_.begin() + index, kNoImage);
    return index;
}

void TListSubItems::Delete(int index) {
    TStringList::Delete(index);
    images_.erase(images_.begin() + index);
}

void TListSubItems::Clear() {
    TStringList::Clear();
    images_.clear();
}

void TListSubItems::Exchange(int a, int b) {
    TStringList::Exchange(a, b);
    std::swap(images_[static_cast<std::size_t>(a)], images_[static_cast<std::size_t>(b)]);
}

void TListSubItems::Move(int from, int to) {
    TStringList::Move(from, to);
    if (from == to) return;
    const int image = images_[static_cast<std::size_t>(from)];
    images_.erase(images_.begin() + from);
    // `to` counts places after the removal: moving 1 to 3 in a, b, c, d leaves a, c, d, then gives
    // a, c, d, b.
    images_.insert(images_.begin() + to, image);
}

int TListSubItems::ImageIndex(int index) const {
    // The vector does not check its index, so it is checked here.
    if (index < 0 || index >= Count()) IndexError(index);
    return images_[static_cast<std::size_t>(index)];
}

void TListSubItems::SetImageIndex(int index, int value) {
    if (index < 0 || index >= Count()) IndexError(index);
    images_[static_cast<std::size_t>(index)] = value;
}
