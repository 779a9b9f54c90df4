#pragma once
// A skin's values with inheritance through PARENTCLASS, for all sections
// of one options text: each key's parent chains are walked once for every
// section together, so a load costs as much as its sections, not their
// square, however long a chain the skin makes.

#include "skin/core/utils/SkinIni.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TSkInheritedKeys {
public:
    // `ini` must outlive this and stay as it is.
    explicit TSkInheritedKeys(const TSkIniSections& ini);
    // The section's integer, -1 standing for absent; an inherited one goes
    // through ColorToRGB; `fallback` when no section of the chain has it.
    std::int32_t Int(const std::string& section, const std::string& key, std::int32_t fallback);
    // The section's text, "?" standing for absent.
    std::string Text(const std::string& section, const std::string& key, const std::string& fallback);

private:
    // The first section of each name, by name.
    int IndexOf(const std::string& section) const;
    const TStringList& Lines(int index) const;
    // Per section, the section whose value of `key` it takes, -1 for none.
    const std::vector<int>& Givers(const std::string& key, bool integer);

    const TSkIniSections& ini_;
    std::unordered_map<std::string, int> firstByName_;
    std::vector<int> parentOf_;
    std::unordered_map<std::string, std::vector<int>> intGivers_, textGivers_;
};
