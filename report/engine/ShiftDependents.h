#pragma once
// Which objects of a band move down when one above them stretches. Box c
// depends on box a (a before c in the order given) when c starts lower
// than a without overlapping it vertically, the two overlap horizontally,
// and no box between them in the order lies clear of both vertically
// while overlapping the part of the width they share. Overlaps are taken
// with a tolerance of kShiftOverlap.
//
// A box's search ends as soon as what lies between proves every later box
// hidden from it, and it leaps over the boxes level with it, so a band of
// rows and columns costs about its number of objects, not its square.

#include <cstddef>
#include <vector>

inline constexpr double kShiftOverlap = 0.0001;

struct TrpShiftBox {
    double left, top, right, bottom;
};

// For each box, the indexes of the boxes depending on it, ascending. Copies
// of a box standing together in the order depend on, and shift, the same
// boxes: they share one list, so a deep stack of them is listed once.
struct TrpShiftDependents {
    std::vector<std::vector<std::size_t>> lists;
    std::vector<std::size_t> listOf;  // each box's list in `lists`

    const std::vector<std::size_t>& Of(std::size_t box) const { return lists[listOf[box]]; }
};

TrpShiftDependents ShiftDependents(const std::vector<TrpShiftBox>& boxes);
