/*
 * Maps upper-cased names to the objects that carry them and finds a free numbered name for a base.
 * Add and Remove use the name an object has at the call, so a rename needs Remove before it and
 * Add after it. FreeName resumes from a number remembered per base, which Remove lowers when a
 * name is given up.
 */
#include "report/objects/NameIndex.h"

#include "report/objects/ReportComponent.h"
#include "ui/core/TextCase.h"

#include <algorithm>
#include <cctype>

namespace {

// A number of more digits than this is far beyond any number handed out.
constexpr std::size_t kMostNumberDigits = 9;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

void TrpNameIndex::AddTree(TrpComponent& top) {
    Add(top);
    for (TrpComponent* child : top.Objects()) AddTree(*child);
}

void TrpNameIndex::RemoveTree(TrpComponent& top) {
    Remove(top);
    for (TrpComponent* child : top.Objects()) RemoveTree(*child);
}

void TrpNameIndex::Add(TrpComponent& object) {
    if (!object.Name().empty()) byName_[AnsiUpperCase(object.Name())].push_back(&object);
}

void TrpNameIndex::Remove(TrpComponent& object) {
    if (object.Name().empty()) return;
    const std::string key = AnsiUpperCase(object.Name());
    const auto found = byName_.find(key);
    if (found == byName_.end()) return;
    std::erase(found->second, &object);
    // An empty list must go as well: FreeName takes the mere presence of a key as a name in use.
    if (found->second.empty()) byName_.erase(found);
    ForgetFreeNumbersFrom(key);
}

const std::vector<TrpComponent*>* TrpNameIndex::Named(std::string_view name) const {
    const auto found = byName_.find(AnsiUpperCase(name));
    return found == byName_.end() ? nullptr : &found->second;
}

std::string TrpNameIndex::FreeName(const std::string& base) {
    const std::string key = AnsiUpperCase(base);
    // A reference, so the number reached is kept for the next call. The name is not reserved:
    // until Add runs, the same one is returned again.
    int& number = firstFree_[key];
    number = std::max(number, 1);
    while (byName_.contains(key + std::to_string(number))) ++number;
    return base + std::to_string(number);
}

void TrpNameIndex::ForgetFreeNumbersFrom(const std::string& key) {
    // "X21" may be base "X" with 21 or base "X2" with 1: every split of the
    // trailing digits is a candidate.
    std::size_t digits = key.size();
    while (digits > 0 && IsDigit(key[digits - 1])) --digits;
    for (std::size_t at = digits; at < key.size(); ++at) {
        // FreeName writes numbers without leading zeros, so "X05" frees nothing for "X". Up to 9
        // digits fit an int, so stoi cannot overflow.
        if (key[at] == '0' || key.size() - at > kMostNumberDigits) continue;
        const auto hint = firstFree_.find(key.substr(0, at));
        if (hint == firstFree_.end()) continue;
        hint->second = std::min(hint->second, std::stoi(key.substr(at)));
    }
}
