/*
 * Tests a name against a list of wildcard words and stops at the first that fits. Both sides are
 * upper-cased and decoded before ShellMaskWordMatches compares them, so "?" takes a whole
 * character and not one byte of it. An empty list matches nothing, so the list view tests for an
 * empty mask itself.
 */
#include "skin/controls/shell/ShellMask.h"

#include "platform/text/Utf8Text.h"
#include "ui/core/TextCase.h"

#include <sstream>

namespace {

// One word over characters: the leftmost match of each part between stars,
// the first part anchored at the start and the last at the end.
bool ShellMaskWordMatches(const std::u32string& word, const std::u32string& name) {
    auto partAt = [](const std::u32string& part, const std::u32string& text, std::size_t at) {
        if (at + part.size() > text.size()) return false;
        for (std::size_t i = 0; i < part.size(); ++i)
            if (part[i] != U'?' && part[i] != text[at + i]) return false;
        return true;
    };
    const std::size_t first = word.find(U'*');
    if (first == std::u32string::npos) return word.size() == name.size() && partAt(word, name, 0);
    const std::size_t last = word.rfind(U'*');
    const std::u32string head = word.substr(0, first), tail = word.substr(last + 1);
    // Head and tail may not overlap: "a*a" needs two characters, so the name "a" fails here.
    if (head.size() + tail.size() > name.size() || !partAt(head, name, 0) ||
        !partAt(tail, name, name.size() - tail.size()))
        return false;
    std::size_t at = head.size();
    const std::size_t end = name.size() - tail.size();  // the middle parts stay clear of the tail
    // For "a*b*c" and "axbyc" the loop seeks "b" from 1 with end at 4, finds it at 2 and moves on
    // to 3. Taking the leftmost place leaves the most room for later parts.
    for (std::size_t from = first + 1; from < last;) {
        const std::size_t star = word.find(U'*', from);
        const std::u32string part = word.substr(from, star - from);
        from = star + 1;
        while (at + part.size() <= end && !partAt(part, name, at)) ++at;
        if (at + part.size() > end) return false;
        at += part.size();
    }
    return true;
}

}  // namespace

bool ShellMaskMatches(const std::string& masks, const std::string& name) {
    const std::u32string upperName = platform::DecodeUtf8(AnsiUpperCase(name));
    std::istringstream words(masks);
    std::string word;
    while (std::getline(words, word, ';'))
        if (!word.empty() && ShellMaskWordMatches(platform::DecodeUtf8(AnsiUpperCase(word)), upperName)) return true;
    return false;
}
