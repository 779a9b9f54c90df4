/*
 * Turns a line from text order into the order it is shown in, a compact form of bidirectional
 * layout. Each character gets a direction; numbers and then neutrals are settled from their
 * neighbours, and the result becomes a level, even for left-to-right and odd for right-to-left.
 * Runs are then reversed from the highest level down, moving indexes rather than characters, so
 * the caller gets both the shown text and where each character came from. NeedsReordering tells
 * beforehand whether a line can be affected.
 */
#include "platform/text/ReadingOrder.h"

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

// Neutral does not outlast ResolveNeutrals. Number stays only where the last letter, or the
// reading at the line's start, is right-to-left.
enum class Direction { Left, Right, Number, Neutral };

struct CodeRange {
    char32_t first;
    char32_t last;
};

bool InAny(char32_t code, std::initializer_list<CodeRange> ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [code](const CodeRange& r) { return code >= r.first && code <= r.last; });
}

bool IsDigit(char32_t code) {
    // ASCII digits, and the Arabic-Indic ones, which keep their order too.
    return InAny(code, {{U'0', U'9'}, {0x0660, 0x0669}, {0x06F0, 0x06F9}});
}

bool IsRightToLeftLetter(char32_t code) {
    return InAny(code, {{0x0590, 0x08FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF}});
}

bool IsNeutral(char32_t code) {
    // Latin-1's ª, µ and º are letters.
    constexpr char32_t kFeminineOrdinal = 0xAA, kMicro = 0xB5, kMasculineOrdinal = 0xBA;
    if (code < 0x80) return !(code >= U'a' && code <= U'z') && !(code >= U'A' && code <= U'Z');
    if (code == kFeminineOrdinal || code == kMicro || code == kMasculineOrdinal) return false;
    return InAny(code, {{0x80, 0xBF},
                        {0xD7, 0xD7},
                        {0xF7, 0xF7},
                        {0x2000, 0x206F},
                        {0x20A0, 0x20CF},
                        {0x2190, 0x2BFF},
                        {0x3000, 0x303F}});
}

Direction DirectionOf(char32_t code) {
    // Digits must be tested first: the Arabic-Indic ones lie inside the right-to-left ranges, and
    // IsNeutral would claim the ASCII ones.
    if (IsDigit(code)) return Direction::Number;
    if (IsRightToLeftLetter(code)) return Direction::Right;
    if (IsNeutral(code)) return Direction::Neutral;
    return Direction::Left;
}

// A number takes the direction of the letter before it: after a
// left-to-right one (or at the start of left-to-right reading) it is
// simply left-to-right text.
void ResolveNumbers(std::vector<Direction>& types, Direction reading) {
    Direction lastStrong = reading;
    for (Direction& type : types) {
        if (type == Direction::Left || type == Direction::Right) lastStrong = type;
        else if (type == Direction::Number && lastStrong == Direction::Left) type = Direction::Left;
    }
}

// Spaces and punctuation between two sides of one direction take it; a
// number counts as right-to-left here. Others take the reading's.
void ResolveNeutrals(std::vector<Direction>& types, Direction reading) {
    auto side = [](Direction d) { return d == Direction::Number ? Direction::Right : d; };
    std::size_t i = 0;
    while (i < types.size()) {
        if (types[i] != Direction::Neutral) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < types.size() && types[end] == Direction::Neutral) ++end;
        const Direction before = i == 0 ? reading : side(types[i - 1]);
        const Direction after = end == types.size() ? reading : side(types[end]);
        // Sides that differ give the reading's direction: in left-to-right reading, a space
        // between a Latin and a Hebrew word goes left-to-right.
        const Direction taken = before == after ? before : reading;
        std::fill(types.begin() + static_cast<std::ptrdiff_t>(i), types.begin() + static_cast<std::ptrdiff_t>(end),
                  taken);
        i = end;
    }
}

// Left-to-right text inside right-to-left reading gets 2, not 0, so it is reversed twice and keeps
// its own order.
int LevelOf(Direction type, bool rightToLeft) {
    if (type == Direction::Number) return 2;
    if (rightToLeft) return type == Direction::Right ? 1 : 2;
    return type == Direction::Right ? 1 : 0;
}

char32_t Turned(char32_t code) {
    static constexpr std::pair<char32_t, char32_t> kPairs[] = {
        {U'(', U')'}, {U'[', U']'}, {U'{', U'}'}, {U'<', U'>'}, {0xAB, 0xBB}, {0x2039, 0x203A}};
    for (const auto& [open, close] : kPairs) {
        if (code == open) return close;
        if (code == close) return open;
    }
    return code;
}

}  // namespace

bool NeedsReordering(std::u32string_view line, bool rightToLeft) {
    return rightToLeft || std::any_of(line.begin(), line.end(), IsRightToLeftLetter);
}

ShownLine ShowInReadingOrder(std::u32string_view line, bool rightToLeft) {
    const Direction reading = rightToLeft ? Direction::Right : Direction::Left;
    std::vector<Direction> types(line.size());
    std::transform(line.begin(), line.end(), types.begin(), DirectionOf);
    // Numbers go first, since neutrals treat a remaining Number as right-to-left. In right-to-left
    // reading "a 1" becomes all Left and stays "a 1"; the other order would show "1 a".
    ResolveNumbers(types, reading);
    ResolveNeutrals(types, reading);

    std::vector<int> levels(line.size());
    std::transform(types.begin(), types.end(), levels.begin(), [&](Direction d) { return LevelOf(d, rightToLeft); });

    ShownLine result;
    result.positions.resize(line.size());
    std::iota(result.positions.begin(), result.positions.end(), std::size_t{0});
    if (!line.empty()) {
        const int highest = *std::max_element(levels.begin(), levels.end());
        const int lowest = *std::min_element(levels.begin(), levels.end());
        // Level 0 is never reversed. Right-to-left reading of "abc" has only level 2, so this is 3
        // and the loop does not run.
        const int lowestOdd = lowest % 2 ? lowest : lowest + 1;
        // From the highest level down, every run at least that high turns round.
        for (int level = highest; level >= lowestOdd; --level) {
            std::size_t i = 0;
            while (i < line.size()) {
                // Levels stay in text order, so they are looked up through positions, which
                // earlier passes have moved. A Hebrew letter, a space and "12" have levels 1, 1,
                // 2, 2: positions go from 0 1 2 3 to 0 1 3 2, then 2 3 1 0, showing "12" first
                // with its digits in order.
                if (levels[result.positions[i]] < level) {
                    ++i;
                    continue;
                }
                std::size_t end = i;
                while (end < line.size() && levels[result.positions[end]] >= level) ++end;
                std::reverse(result.positions.begin() + static_cast<std::ptrdiff_t>(i),
                             result.positions.begin() + static_cast<std::ptrdiff_t>(end));
                i = end;
            }
        }
    }
    result.shown.reserve(line.size());
    // Brackets at odd levels are swapped for their partners, so an opening one still faces the
    // text it encloses.
    for (std::size_t at : result.positions) result.shown += levels[at] % 2 ? Turned(line[at]) : line[at];
    return result;
}

}  // namespace platform
