/*
 * Answers look-ups of a section's integer or text, falling back along its chain of parent
 * sections. The constructor turns section names into indexes and parent links; Int and Text then
 * ask Givers, which works out for one key which section supplies the value to every section, and
 * caches that list. Integers and texts keep separate caches because they recognise an absent value
 * differently.
 */
#include "skin/core/options/InheritedKeys.h"

#include "skin/core/data/ParentChains.h"

#include "ui/core/NumberConversion.h"
#include "ui/graphics/Colors.h"

namespace {

constexpr const char* kAbsentValue = "?";
constexpr std::int32_t kAbsentNumber = -1;

std::string ValueIn(const TStringList& lines, const std::string& key, const std::string& fallback) {
    const int index = IniIndexOfKey(lines, key);
    // The line reads KEY=value, so skipping the key's length plus one also drops the '='.
    return index < 0 ? fallback : lines.Strings(index).substr(key.size() + 1);
}

// As the INI reader takes an integer: decimal, or hexadecimal after "0x".
std::int32_t NumberIn(const TStringList& lines, const std::string& key) {
    std::string text = ValueIn(lines, key, "");
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = "$" + text.substr(2);
    // Text that is no integer reads as absent, and so does a written -1; both let a parent's value
    // through.
    return StrToIntDef(text, kAbsentNumber);
}

}  // namespace

TSkInheritedKeys::TSkInheritedKeys(const TSkIniSections& ini) : ini_(ini) {
    const int count = ini.Count();
    // emplace keeps the first of repeated names. The map has to be complete before parents are
    // looked up, since a parent may stand later in the text.
    for (int i = 0; i < count; ++i) firstByName_.emplace(ini.Strings(i), i);
    parentOf_.assign(std::size_t(count), -1);
    for (int i = 0; i < count; ++i) {
        const std::string parent = ValueIn(Lines(i), "PARENTCLASS", kAbsentValue);
        if (parent != kAbsentValue) parentOf_[std::size_t(i)] = IndexOf(parent);
    }
}

int TSkInheritedKeys::IndexOf(const std::string& section) const {
    const auto found = firstByName_.find(section);
    return found == firstByName_.end() ? -1 : found->second;
}

const TStringList& TSkInheritedKeys::Lines(int index) const { return *static_cast<TStringList*>(ini_.Objects(index)); }

const std::vector<int>& TSkInheritedKeys::Givers(const std::string& key, bool integer) {
    auto& known = integer ? intGivers_ : textGivers_;
    if (const auto found = known.find(key); found != known.end()) return found->second;
    return known[key] = ResolveThroughParents(parentOf_, [&](int s) {
        const bool has = integer ? NumberIn(Lines(s), key) != kAbsentNumber
                                 : ValueIn(Lines(s), key, kAbsentValue) != kAbsentValue;
        return has ? s : -1;
    });
}

std::int32_t TSkInheritedKeys::Int(const std::string& section, const std::string& key, std::int32_t fallback) {
    const int index = IndexOf(section);
    if (index < 0) return fallback;
    const std::int32_t own = NumberIn(Lines(index), key);
    if (own != kAbsentNumber) return own;
    const int giver = Givers(key, true)[std::size_t(index)];
    return giver < 0 ? fallback : static_cast<std::int32_t>(ColorToRGB(NumberIn(Lines(giver), key)));
}

std::string TSkInheritedKeys::Text(const std::string& section, const std::string& key, const std::string& fallback) {
    const int index = IndexOf(section);
    if (index < 0) return fallback;
    const int giver = Givers(key, false)[std::size_t(index)];
    return giver < 0 ? fallback : ValueIn(Lines(giver), key, kAbsentValue);
}
