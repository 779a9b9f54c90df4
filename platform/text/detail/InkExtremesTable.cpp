/*
 * Keeps ink extremes in a sorted vector of fixed records, each naming its file by an index into
 * paths_, and looks them up by binary search. Find, Put and ForEach call Settle first, so records
 * that Append pushed unsorted at the end are merged before the order is relied on. paths_ only
 * grows, so the indices held by entries stay valid.
 */
#include "platform/text/detail/InkExtremesTable.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace platform {

// Compares path indices, not names, so files are ordered by when they were first kept; em sizes
// match only when exactly equal.
bool InkExtremesTable::Before(const Entry& a, const Entry& b) {
    return std::tie(a.path, a.faceIndex, a.emX, a.emY, a.loadFlags) <
           std::tie(b.path, b.faceIndex, b.emX, b.emY, b.loadFlags);
}

InkExtremesTable::Entry InkExtremesTable::Made(std::uint32_t path, const InkExtremesKey& key,
                                               std::pair<int, int> extremes) {
    return Entry{path, key.loadFlags, key.faceIndex, key.emX, key.emY, extremes.first, extremes.second};
}

std::optional<std::uint32_t> InkExtremesTable::PathIndex(std::string_view path) const {
    const auto found = std::find(paths_.begin(), paths_.end(), path);
    if (found == paths_.end()) return std::nullopt;
    return static_cast<std::uint32_t>(found - paths_.begin());
}

std::uint32_t InkExtremesTable::KeptPath(std::string_view path) {
    if (const std::optional<std::uint32_t> known = PathIndex(path)) return *known;
    paths_.emplace_back(path);
    return static_cast<std::uint32_t>(paths_.size() - 1);
}

void InkExtremesTable::Settle() {
    if (appended_ == 0) return;
    // Stable, so that of equal keys the last appended ends last and is kept.
    std::stable_sort(entries_.begin(), entries_.end(), Before);
    // Compacts in place: an entry equal to the last one kept overwrites it, so keys A, A, B with
    // values 1, 2, 3 leave A = 2, B = 3.
    auto kept = entries_.begin();
    for (auto next = entries_.begin(); next != entries_.end(); ++next) {
        if (kept != entries_.begin() && !Before(*std::prev(kept), *next)) *std::prev(kept) = *next;
        else *kept++ = *next;
    }
    entries_.erase(kept, entries_.end());
    entries_.shrink_to_fit();
    appended_ = 0;
}

std::optional<std::pair<int, int>> InkExtremesTable::Find(const InkExtremesKey& key) {
    Settle();
    const std::optional<std::uint32_t> path = PathIndex(key.path);
    if (!path) return std::nullopt;
    const Entry probe = Made(*path, key, {});
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), probe, Before);
    // lower_bound may land on a larger key; it is a match only if the probe is not before it
    // either.
    if (at == entries_.end() || Before(probe, *at)) return std::nullopt;
    return std::make_pair(at->top, at->bottom);
}

void InkExtremesTable::Put(const InkExtremesKey& key, std::pair<int, int> extremes) {
    Settle();
    const Entry entry = Made(KeptPath(key.path), key, extremes);
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry, Before);
    if (at != entries_.end() && !Before(entry, *at)) *at = entry;
    else entries_.insert(at, entry);
}

void InkExtremesTable::Append(const InkExtremesKey& key, std::pair<int, int> extremes) {
    entries_.push_back(Made(KeptPath(key.path), key, extremes));
    ++appended_;
}

void InkExtremesTable::ForEach(const std::function<void(const InkExtremesKey&, std::pair<int, int>)>& visit) {
    Settle();
    for (const Entry& entry : entries_) {
        visit(InkExtremesKey{paths_[entry.path], entry.faceIndex, entry.emX, entry.emY, entry.loadFlags},
              {entry.top, entry.bottom});
    }
}

}  // namespace platform
