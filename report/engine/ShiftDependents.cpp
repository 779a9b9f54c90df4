#include "report/engine/ShiftDependents.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace {

bool BoxesOverlapVertically(const TrpShiftBox& a, const TrpShiftBox& b) {
    return a.top < b.bottom - kShiftOverlap && b.top < a.bottom - kShiftOverlap;
}

bool OverlapHorizontally(double left, double right, const TrpShiftBox& b) {
    return left < b.right - kShiftOverlap && b.left < right - kShiftOverlap;
}

// The boxes in a tree of index ranges, each with the lowest bottom (less the
// tolerance) and the highest top in it: the next box clear of a given one
// vertically is found without visiting the boxes level with it.
class LevelLeap {
public:
    explicit LevelLeap(const std::vector<TrpShiftBox>& boxes) : count_(boxes.size()), ranges_(4 * count_ + 1) {
        if (count_ > 0) Build(boxes, 1, 0, count_);
    }

    // The first index from `from` whose box does not overlap `box` vertically; the count when none.
    std::size_t FirstClearOf(const TrpShiftBox& box, std::size_t from) const {
        return from >= count_ ? count_ : Find(box, from, 1, 0, count_);
    }

private:
    struct Range {
        double lowestBottom, highestTop;
        bool unordered;  // a coordinate is not a number: its boxes are looked at one by one
    };

    void Build(const std::vector<TrpShiftBox>& boxes, std::size_t node, std::size_t from, std::size_t to) {
        if (to - from == 1) {
            const TrpShiftBox& box = boxes[from];
            const double bottom = box.bottom - kShiftOverlap;
            ranges_[node] = {bottom, box.top, std::isnan(bottom) || std::isnan(box.top)};
            return;
        }
        const std::size_t middle = from + (to - from) / 2;
        Build(boxes, 2 * node, from, middle);
        Build(boxes, 2 * node + 1, middle, to);
        const Range& left = ranges_[2 * node];
        const Range& right = ranges_[2 * node + 1];
        ranges_[node] = {std::min(left.lowestBottom, right.lowestBottom), std::max(left.highestTop, right.highestTop),
                         left.unordered || right.unordered};
    }

    // For one box, the same test as BoxesOverlapVertically.
    static bool AllOverlap(const Range& range, const TrpShiftBox& box) {
        return !range.unordered && box.top < range.lowestBottom && range.highestTop < box.bottom - kShiftOverlap;
    }

    std::size_t Find(const TrpShiftBox& box, std::size_t start, std::size_t node, std::size_t from,
                     std::size_t to) const {
        if (to <= start || AllOverlap(ranges_[node], box)) return count_;
        if (to - from == 1) return from;
        const std::size_t middle = from + (to - from) / 2;
        const std::size_t found = Find(box, start, 2 * node, from, middle);
        return found != count_ ? found : Find(box, start, 2 * node + 1, middle, to);
    }

    std::size_t count_;
    std::vector<Range> ranges_;
};

// Spans of boxes clear of a box and of every later box vertically, taken as
// they come: whether they hide every later box overlapping the box
// horizontally. They do when a chain of them runs from the box's left edge to
// its right one, each next starting more than twice the tolerance before the
// reach of those before it ends; then whatever part of the width a later box
// shares with the box, one of the chain overlaps that part by more than the
// tolerance. A span only ever lengthens the chain, so the reach found so far
// is kept and each span is looked at once, however often this is asked.
class HidingChain {
public:
    explicit HidingChain(const TrpShiftBox& box) : left_(box.left), right_(box.right) {}

    void Add(double left, double right) {
        if (left <= left_) {
            reach_ = started_ ? std::max(reach_, right) : right;
            started_ = true;
        } else {
            waiting_.push({left, right});
        }
    }

    bool Across() {
        if (!started_) return false;
        while (!(reach_ >= right_)) {
            const double limit = (reach_ - kShiftOverlap) - kShiftOverlap;
            double furthest = reach_;
            for (; !waiting_.empty() && waiting_.top().left < limit; waiting_.pop())
                furthest = std::max(furthest, waiting_.top().right);
            if (!(furthest > reach_)) return false;
            reach_ = furthest;
        }
        return true;
    }

private:
    struct Span {
        double left, right;
        bool operator>(const Span& other) const { return left > other.left; }
    };

    double left_, right_;
    bool started_ = false;
    double reach_ = 0;
    // Spans starting right of the box's left edge, not yet within reach: leftmost first.
    std::priority_queue<Span, std::vector<Span>, std::greater<>> waiting_;
};

// A box that overlaps itself vertically, with every coordinate a number:
// copies of it standing together in the order shift and are shifted alike.
bool StacksWith(const TrpShiftBox& a, const TrpShiftBox& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom &&
           !std::isnan(a.left) && !std::isnan(a.right) && BoxesOverlapVertically(a, a);
}

// For each index, one past the last of the copies of its box that follow it
// in the order: a stack of equal boxes is looked at once, however deep.
std::vector<std::size_t> StackEnds(const std::vector<TrpShiftBox>& boxes) {
    std::vector<std::size_t> ends(boxes.size());
    for (std::size_t i = boxes.size(); i-- > 0;)
        ends[i] = i + 1 < boxes.size() && StacksWith(boxes[i], boxes[i + 1]) ? ends[i + 1] : i + 1;
    return ends;
}

}  // namespace

TrpShiftDependents ShiftDependents(const std::vector<TrpShiftBox>& boxes) {
    const std::size_t count = boxes.size();
    TrpShiftDependents result;
    result.listOf.resize(count);
    // The lowest top from each index on (of the tops that are numbers): a
    // box whose bottom is above it is clear of every box from there.
    std::vector<double> lowestTopFrom(count + 1, std::numeric_limits<double>::infinity());
    for (std::size_t i = count; i-- > 0;)
        lowestTopFrom[i] = std::isnan(boxes[i].top) ? lowestTopFrom[i + 1] : std::min(boxes[i].top, lowestTopFrom[i + 1]);
    const LevelLeap leap(boxes);
    const std::vector<std::size_t> stackEnds = StackEnds(boxes);
    using Waiting = std::pair<double, std::size_t>;  // bottom less the tolerance, index

    for (std::size_t a = 0; a < count; ++a) {
        // A copy of the box before it has what that one has: the copies
        // between them are level with both, so they neither hide nor depend.
        if (a > 0 && stackEnds[a - 1] == stackEnds[a]) {
            result.listOf[a] = result.listOf[a - 1];
            continue;
        }
        result.listOf[a] = result.lists.size();
        std::vector<std::size_t>& dependents = result.lists.emplace_back();
        const TrpShiftBox& above = boxes[a];
        // The boxes after it and clear of it vertically: the only ones that can hide a later box from it.
        std::vector<std::size_t> between;
        // Of those, the ones still level with some later box, lowest bottom first, and the ones clear of all.
        std::priority_queue<Waiting, std::vector<Waiting>, std::greater<>> waiting;
        HidingChain hiding(above);
        const bool canEndEarly = above.left < above.right - kShiftOverlap;
        // A stack of copies is taken whole: the copies level with each other
        // hide none of them, so all depend or none does.
        for (std::size_t c = leap.FirstClearOf(above, a + 1), end = 0; c < count;
             c = leap.FirstClearOf(above, end)) {
            end = stackEnds[c];
            const TrpShiftBox& below = boxes[c];
            if (above.top < below.top && OverlapHorizontally(above.left, above.right, below)) {
                const double left = std::max(above.left, below.left), right = std::min(above.right, below.right);
                const bool hidden = std::any_of(between.begin(), between.end(), [&](std::size_t k) {
                    return !BoxesOverlapVertically(below, boxes[k]) && OverlapHorizontally(left, right, boxes[k]);
                });
                if (!hidden)
                    for (std::size_t copy = c; copy < end; ++copy) dependents.push_back(copy);
            }
            between.push_back(c);
            if (!canEndEarly) continue;
            const double bottom = below.bottom - kShiftOverlap;
            if (!std::isnan(bottom) && !std::isnan(below.left) && !std::isnan(below.right)) waiting.push({bottom, c});
            bool more = false;
            while (!waiting.empty() && waiting.top().first <= lowestTopFrom[end]) {
                const TrpShiftBox& clear = boxes[waiting.top().second];
                hiding.Add(clear.left, clear.right);
                waiting.pop();
                more = true;
            }
            if (more && hiding.Across()) break;
        }
    }
    return result;
}
