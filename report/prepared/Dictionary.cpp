/*
 * Maps each short name to its source name and object, and makes new short names by numbering a
 * prefix. For each prefix given to AddUnique it remembers the numbers in use as runs, filled once
 * from the existing entries and then updated by Add. Entries and runs must change together, or
 * AddUnique could hand out a name already in use.
 */
#include "report/prepared/Dictionary.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>

namespace {

constexpr int kFirstProbe = 10000;

// The number n that makes name equal prefix + std::to_string(n) for an n of 1 or more, or 0.
int NumberAfter(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
    std::string_view digits = name.substr(prefix.size());
    // Refuses "m01", which std::to_string would never produce. There is at least one character
    // here, as the size was checked above.
    if (digits.front() < '1' || digits.front() > '9') return 0;
    int n = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Trailing text ("m12x") and a number too big for int both give 0.
    return error == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

}  // namespace

// Only the last run starting at or before n can hold it. With runs 1-3 and 7-9, 8 falls in the
// second, while 5 is past the end of the first.
bool TrpDictionary::TakenNumbers::Has(int n) const {
    auto after = runs_.upper_bound(n);
    return after != runs_.begin() && std::prev(after)->second >= n;
}

int TrpDictionary::TakenNumbers::FirstFreeFrom(int n) const {
    auto after = runs_.upper_bound(n);
    if (after == runs_.begin()) return n;
    int last = std::prev(after)->second;
    // Touching runs are always merged by Take, so the number after a run is free: with runs 1-3
    // and 7-9, 2 gives 4 and 5 gives 5.
    return last >= n ? last + 1 : n;
}

void TrpDictionary::TakenNumbers::Take(int n) {
    if (Has(n)) return;
    // The test keeps n + 1 from overflowing.
    auto next = n < std::numeric_limits<int>::max() ? runs_.find(n + 1) : runs_.end();
    int last = next == runs_.end() ? n : next->second;
    if (next != runs_.end()) runs_.erase(next);
    auto after = runs_.upper_bound(n);
    // Joins the neighbours on both sides: with 1-3 and 5-6, taking 4 removes the run at 5 and
    // stretches the first to 1-6.
    if (after != runs_.begin() && std::prev(after)->second == n - 1) std::prev(after)->second = last;
    else runs_.emplace(n, last);
}

TrpDictionary::TakenNumbers& TrpDictionary::NumbersAfter(const std::string& prefix) {
    auto [it, made] = numbersByPrefix_.try_emplace(prefix);
    if (made)
        for (const auto& [name, entry] : entries_)
            if (int n = NumberAfter(name, prefix)) it->second.Take(n);
    return it->second;
}

void TrpDictionary::TakeNumberOf(const std::string& name) {
    // One name can count for several prefixes: "m12" is 12 after "m" and 2 after "m1".
    for (auto& [prefix, numbers] : numbersByPrefix_)
        if (int n = NumberAfter(name, prefix)) numbers.Take(n);
}

void TrpDictionary::Add(const std::string& name, const std::string& sourceName, TrpComponent* object) {
    entries_[name] = {sourceName, object};
    TakeNumberOf(name);
}

std::string TrpDictionary::AddUnique(const std::string& prefix, const std::string& sourceName, TrpComponent* object) {
    // Halving first keeps the search short when many names of the prefix exist.
    const TakenNumbers& taken = NumbersAfter(prefix);
    // With m1 to m100 taken, the halving goes 10000, 5000 and so on to 78, the first taken, and
    // the search upward gives m101. Gaps below the stopping point are not filled.
    int n = kFirstProbe;
    while (n > 1 && !taken.Has(n)) n /= 2;
    std::string name = prefix + std::to_string(taken.FirstFreeFrom(n));
    Add(name, sourceName, object);
    return name;
}

TrpComponent* TrpDictionary::ObjectOf(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.object;
}

std::string TrpDictionary::SourceNameOf(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? std::string() : it->second.sourceName;
}

std::vector<std::string> TrpDictionary::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

void TrpDictionary::Clear() {
    entries_.clear();
    numbersByPrefix_.clear();
}
