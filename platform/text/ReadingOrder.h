#pragma once
// The order in which the characters of one line show, for text read left to
// right (the default) or right to left (DT_RTLREADING). A small part of the
// bidirectional rules, enough for the scripts this platform draws:
// - letters of the right-to-left scripts (Hebrew, Arabic, Syriac and their
//   neighbours) are strong right-to-left, other letters strong left-to-right;
// - digits take the direction of the strong letter before them (that of the
//   reading when none), and a number keeps its own order;
// - spaces and punctuation between two letters of one direction take it, any
//   others (at the line's ends, between the two directions) take the
//   reading's, so right to left "Файл." shows ".Файл" (and spaces at the
//   line's end go to the reading's end);
// - brackets in a right-to-left run are turned round, "(" showing ")".
// No embeddings, overrides, isolates or Arabic numbers; the line is one
// paragraph.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ShownLine {
    // positions[k]: where in the line the k-th character shown stands.
    std::vector<std::size_t> positions;
    // The characters as shown, brackets turned.
    std::u32string shown;
};

ShownLine ShowInReadingOrder(std::u32string_view line, bool rightToLeft);

// Whether a line needs reordering at all: right-to-left reading, or a
// right-to-left letter in it.
bool NeedsReordering(std::u32string_view line, bool rightToLeft);

}  // namespace platform
