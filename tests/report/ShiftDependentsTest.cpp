// Which boxes of a band move down with which: the search that ends early
// and leaps over level boxes gives, on a table of layouts, exactly what the
// rule gives when every pair and every box between them is looked at.

#include "report/engine/ShiftDependents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Boxes that merely touch do not overlap: with one bottom at 20 and the next top at 20, the test
// asks whether 20 is less than 20 minus the tolerance. A coordinate that is not a number makes a
// comparison false, so such a box overlaps nothing vertically.
bool OverlapVertically(const TrpShiftBox& a, const TrpShiftBox& b) {
    return a.top < b.bottom - kShiftOverlap && b.top < a.bottom - kShiftOverlap;
}

// Takes a bare span instead of a first box, so that EveryPair can also ask about the strip two
// boxes have in common.
bool OverlapHorizontally(double left, double right, const TrpShiftBox& b) {
    return left < b.right - kShiftOverlap && b.left < right - kShiftOverlap;
}

// The rule word for word: every pair, every box between them.
std::vector<std::vector<std::size_t>> EveryPair(const std::vector<TrpShiftBox>& boxes) {
    // Indexed like `boxes`. Each inner list comes out ascending because c only grows, and the
    // comparisons in the tests depend on that order too.
    std::vector<std::vector<std::size_t>> dependents(boxes.size());
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t c = a + 1; c < boxes.size(); ++c) {
            const TrpShiftBox& A = boxes[a];
            const TrpShiftBox& C = boxes[c];
            // C can depend on A only if they share no height, A starts strictly higher and they
            // share some width. The negated comparison also drops pairs whose top is not a number,
            // which a plain >= would let through.
            if (OverlapVertically(A, C) || !(A.top < C.top) || !OverlapHorizontally(A.left, A.right, C)) continue;
            // Only this common strip matters for blocking. A title from 0 to 700 over a column
            // from 100 to 300 gives the strip 100 to 300, and the column's first box, crossing it,
            // keeps the title from listing the second.
            const double left = std::max(A.left, C.left), right = std::min(A.right, C.right);
            bool blocked = false;
            // Candidates for blocking are taken by position in the list, not by coordinates, so
            // the result depends on the order of `boxes`. A box level with A or with C does not
            // block.
            for (std::size_t k = a + 1; k < c && !blocked; ++k)
                blocked = !OverlapVertically(A, boxes[k]) && !OverlapVertically(C, boxes[k]) &&
                          OverlapHorizontally(left, right, boxes[k]);
            if (!blocked) dependents[a].push_back(c);
        }
    return dependents;
}

// Turns a size into edges. A negative width or height is let through and gives a right edge left
// of the left one, or a bottom above the top.
TrpShiftBox Box(double left, double top, double width, double height) {
    return {left, top, left + width, top + height};
}

// The band's line above everything first, then the objects by top, as the engine orders them.
std::vector<TrpShiftBox> Band(std::vector<TrpShiftBox> objects, double width = 700) {
    // Objects with equal tops keep the order they were given in, which the layout with pieces
    // listed right to left relies on.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const TrpShiftBox& a, const TrpShiftBox& b) { return a.top < b.top; });
    // The line is added after sorting, so it has index 0 even when objects have tops below -2. The
    // objects therefore start at index 1.
    std::vector<TrpShiftBox> boxes{{0, -2, width, -1}};
    boxes.insert(boxes.end(), objects.begin(), objects.end());
    return boxes;
}

std::vector<TrpShiftBox> Grid(int count, int across, double width, double height, double stagger = 0) {
    std::vector<TrpShiftBox> objects;
    for (int i = 0; i < count; ++i) {
        // Cells are numbered row by row. With 6 across, width 100, height 20 and stagger 50, cell
        // 7 is in row 1, column 1, and gets left 150 and top 20.
        const int row = i / across;
        objects.push_back(Box(i % across * width + (row % 2) * stagger, row * height, width, height));
    }
    return objects;
}

std::vector<TrpShiftBox> Scattered(unsigned seed, int count, double step) {
    // The order in which the arguments of Box draw their numbers is left to the compiler, and the
    // distribution's algorithm to the library, so a seed names the same layout only under the same
    // toolchain.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> cell(0, 20);
    std::vector<TrpShiftBox> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(Box(cell(random) * step, cell(random) * step, (cell(random) + 1) * step,
                              (cell(random) % 5 + 1) * step));
    return objects;
}

struct ViewLayout {
    std::string name;
    std::vector<TrpShiftBox> boxes;
};

std::vector<ViewLayout> Layouts() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // No expected lists are written here: the test works them out with EveryPair, so a new layout
    // needs just a name and its boxes.
    std::vector<ViewLayout> layouts{
        {"a column", Band(Grid(60, 1, 200, 20))},
        {"a grid ten across", Band(Grid(300, 10, 70, 20))},
        {"one row", Band(Grid(50, 50, 14, 20))},
        {"two wide rows", Band(Grid(80, 40, 17.5, 20))},
        {"bricks, rows offset by half a cell", Band(Grid(120, 6, 100, 20, 50))},
        {"cells touching within the tolerance", Band(Grid(90, 3, 100.00005, 20.00005))},
        {"a title over a column", Band([] {
             std::vector<TrpShiftBox> objects{Box(0, 0, 700, 30)};
             for (int i = 0; i < 40; ++i) objects.push_back(Box(100, 30 + i * 20, 200, 20));
             return objects;
         }())},
        {"narrow cells under wide ones", Band([] {
             std::vector<TrpShiftBox> objects;
             for (int row = 0; row < 30; ++row)
                 for (int cell = 0; cell < (row % 2 ? 7 : 2); ++cell) {
                     // Both kinds of row fill 700: seven cells of 100 or two of 350. The narrow
                     // cell from 300 to 400 lies under both wide ones, whose joint is at 350.
                     const double width = row % 2 ? 100 : 350;
                     objects.push_back(Box(cell * width, row * 20, width, 20));
                 }
             return objects;
         }())},
        {"boxes overlapping down a staircase", Band([] {
             std::vector<TrpShiftBox> objects;
             // Each box starts 7 lower and is 20 high, so it shares height with the next two and
             // is clear of the third, which starts 21 lower.
             for (int i = 0; i < 60; ++i) objects.push_back(Box(i % 4 * 30, i * 7, 90, 20));
             return objects;
         }())},
        {"overlapping pieces given right to left, a row's chain closing or not", Band([] {
             std::vector<TrpShiftBox> objects;
             // The pieces advance by 250, 240 or 230 depending on the row, so in every third row
             // they just touch and in the others they overlap by 10 or 20.
             for (int row = 0; row < 40; ++row)
                 for (int piece = 2; piece >= 0; --piece)
                     objects.push_back(Box(piece * (250 - row % 3 * 10) + row % 4 * 5, row * 20, 250, 20));
             return objects;
         }())},
        {"the same box many times", Band(std::vector<TrpShiftBox>(40, Box(10, 10, 100, 20)))},
        {"stacks of copies down a diagonal", Band([] {
             std::vector<TrpShiftBox> objects;
             // Boxes 70 apart in the count are identical, which makes 70 different boxes of six
             // copies each. Each has its own top, so sorting puts the copies side by side.
             for (int i = 0; i < 420; ++i) objects.push_back(Box(i % 10 * 5, i % 70, 50, 10));
             return objects;
         }())},
        {"stacks of copies of no height, and copies apart", Band([] {
             std::vector<TrpShiftBox> objects;
             for (int i = 0; i < 120; ++i) objects.push_back(Box(i % 3 * 20, i % 12 * 5, 40, i % 4 ? 10 : 0));
             return objects;
         }())},
        {"boxes of no width and no height", Band([] {
             std::vector<TrpShiftBox> objects;
             for (int i = 0; i < 40; ++i) objects.push_back(Box(i % 3 * 50, i * 10, i % 2 ? 0 : 60, i % 5 ? 10 : 0));
             return objects;
         }())},
        {"boxes of negative size and above the band", Band([] {
             std::vector<TrpShiftBox> objects;
             // Tops run from -100 to 251, so the first boxes start above the band's line although
             // they follow it in the list.
             for (int i = 0; i < 40; ++i) objects.push_back(Box(i % 3 * 50, i * 9 - 100, i % 2 ? -40 : 60, i % 4 ? 20 : -5));
             return objects;
         }())},
        {"coordinates that are not numbers", Band({Box(0, 0, 100, 20), Box(0, 20, nan, 20), Box(0, 40, 100, 20),
                                                   Box(nan, 60, 100, 20), Box(0, nan, 100, 20), Box(0, 80, 100, nan),
                                                   Box(0, 100, 100, 20), Box(0, 120, 100, 20)})},
        {"far out coordinates", Band({Box(1e15, 0, 1, 20), Box(1e15, 20, 1, 20), Box(1e15, 40, 1, 20),
                                      Box(-1e15, 60, 2e15, 20), Box(0, 80, 1e-9, 20), Box(0, 100, 1e-9, 20)})},
        {"in the given order, not sorted", [] {
             // Not passed through Band: there is no line on top, and the reversed grid never has a
             // later box with a lower-lying top, so the rule gives empty lists throughout.
             std::vector<TrpShiftBox> objects = Grid(40, 3, 60, 25, 20);
             std::reverse(objects.begin(), objects.end());
             return objects;
         }()},
    };
    // Seeds 3, 6, 9 and 12 use the tiny step, which shrinks the whole layout to about 0.002
    // across, where a tolerance counts for much more against the box sizes.
    for (unsigned seed = 1; seed <= 12; ++seed)
        layouts.push_back({"scattered, seed " + std::to_string(seed), Band(Scattered(seed, 150, seed % 3 ? 10 : 0.00005))});
    return layouts;
}

// Each box's list, copies of a box sharing theirs.
std::vector<std::vector<std::size_t>> Listed(const TrpShiftDependents& dependents) {
    std::vector<std::vector<std::size_t>> lists;
    // Writes shared lists out once per box to match the shape of EveryPair's result. A missing
    // entry in listOf shows up as a difference in length.
    for (std::size_t box = 0; box < dependents.listOf.size(); ++box) lists.push_back(dependents.Of(box));
    return lists;
}

TEST(ShiftDependentsTest, TheQuickSearchFindsExactlyWhatEveryPairGives) {
    for (const ViewLayout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        const auto expected = EveryPair(layout.boxes);
        EXPECT_EQ(Listed(ShiftDependents(layout.boxes)), expected);
    }
}

TEST(ShiftDependentsTest, CopiesOfABoxStandingTogetherShareOneList) {
    // The band's line, two stacks of three copies, and a box apart below them.
    const std::vector<TrpShiftBox> boxes = Band({Box(0, 0, 100, 20), Box(0, 0, 100, 20), Box(0, 0, 100, 20),
                                                 Box(0, 30, 100, 20), Box(0, 30, 100, 20), Box(0, 30, 100, 20),
                                                 Box(0, 60, 100, 20)});
    const TrpShiftDependents dependents = ShiftDependents(boxes);
    // The four lists belong to the line, the upper stack, the lower stack and the last box, whose
    // list is empty.
    EXPECT_EQ(dependents.lists.size(), 4u);
    EXPECT_EQ(dependents.listOf[1], dependents.listOf[3]);
    // Box 2 lists the whole lower stack, since copies level with either end do not block. Box 7 is
    // left out because the lower stack stands in between.
    EXPECT_EQ(dependents.Of(2), (std::vector<std::size_t>{4, 5, 6}));
    EXPECT_EQ(dependents.Of(5), (std::vector<std::size_t>{7}));
    EXPECT_EQ(Listed(dependents), EveryPair(boxes));
}

TEST(ShiftDependentsTest, AGridsCellsShiftTheCellBelowThemOnly) {
    // Three across, three down: the band shifts the top row, each cell the one below it.
    const std::vector<TrpShiftBox> boxes = Band(Grid(9, 3, 100, 20), 300);
    const std::vector<std::vector<std::size_t>> expected{{1, 2, 3}, {4}, {5}, {6}, {7}, {8}, {9}, {}, {}, {}};
    EXPECT_EQ(Listed(ShiftDependents(boxes)), expected);
    // Checks the reference rule itself against lists written by hand, so the table test does not
    // rest on EveryPair alone.
    EXPECT_EQ(EveryPair(boxes), expected);
}

}  // namespace
