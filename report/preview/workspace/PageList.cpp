/*
 * Stores page sizes already scaled by the zoom, packs them into rows and answers position
 * questions from the result. A page stays at (0, 0) until ArrangeRows places it, so arranging
 * comes before any lookup. A new zoom means clearing the list and adding the pages again. Once
 * arranged, tops never fall from one page to the next, which the binary search in PageIndexAt
 * depends on.
 */
#include "report/preview/workspace/PageList.h"

#include "ui/core/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Sizes and positions stop here, so the sum of two never wraps: a long
// report at a large zoom reaches past the 32-bit pixels of a window.
constexpr std::int64_t kFarthest = std::numeric_limits<int>::max() / 2;

int ListWhole(double value) { return static_cast<int>(std::clamp(Round(value), -kFarthest, kFarthest)); }

int Bounded(std::int64_t value) { return static_cast<int>(std::min(value, kFarthest)); }

constexpr int TopPart = 5;

}  // namespace

void TrpPageList::AppendPage(int width, int height, double zoom) {
    TrpPageItem item;
    item.Width = ListWhole(width * zoom);
    item.Height = ListWhole(height * zoom);
    items_.push_back(item);
}

void TrpPageList::Clear() {
    items_.clear();
    widestRow_ = 0;
}

void TrpPageList::ArrangeRows(int available) {
    widestRow_ = 0;
    std::int64_t y = Gap;
    std::size_t i = 0;
    while (i < items_.size()) {
        std::int64_t rowWidth = 0;
        int rowHeight = 0;
        std::size_t j = i;
        for (; j < items_.size(); ++j) {
            TrpPageItem& page = items_[j];
            // rowWidth already counts a gap after each placed page. The first page of a row is
            // taken whatever its width, so one wider than `available` gets its own row and the
            // outer loop still advances.
            if (rowWidth > 0 && rowWidth + page.Width > available) break;
            page.Left = Bounded(rowWidth);
            page.Top = Bounded(y);
            rowHeight = std::max(rowHeight, page.Height);
            rowWidth += page.Width + Gap;
        }
        widestRow_ = std::max(widestRow_, Bounded(rowWidth));
        // Adding Gap takes out the trailing one in rowWidth. With 1000 available and two pages of
        // 400, rowWidth is 820 and the shift 95 + 10 = 105, so the pages start at 105 and 515. A
        // row that is too wide moves by the gap alone.
        const int shift = Bounded(std::max<std::int64_t>((available - rowWidth + Gap) / 2, 0) + Gap);
        for (std::size_t k = i; k < j; ++k) items_[k].Left = Bounded(std::int64_t{items_[k].Left} + shift);
        y += rowHeight + Gap;
        i = j;
    }
}

int TrpPageList::PageIndexAt(int y, int x) const {
    int low = 0, high = Count() - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        const TrpPageItem& item = items_[static_cast<std::size_t>(middle)];
        // At y 850, a page 1000 high with its top at 1020 already counts, as 850 + 200 reaches
        // past it.
        int test = x == 0 ? y + ListWhole(item.Height / static_cast<double>(TopPart)) : y;
        if (item.Top > test) high = middle - 1;
        else low = middle + 1;
    }
    int result = high;
    if (x == 0) return result;
    // Pages of one row share a top, so the search ends on the row's last page and the one under x
    // may come before it.
    int from = std::max(result - PointSearchReach, 0);
    int to = std::min(result + PointSearchReach, Count() - 1);
    for (int k = from; k <= to; ++k) {
        const TrpPageItem& item = items_[static_cast<std::size_t>(k)];
        if (x >= item.Left && x < item.Left + item.Width && y >= item.Top && y < item.Top + item.Height) return k;
    }
    return result;
}

TRect TrpPageList::PageRect(int index, int clientWidth, bool rightToLeft, double zoom) const {
    if (index < 0 || index >= Count()) {
        int width = ListWhole(zoom * DefaultWidth);
        int left = clientWidth >= width ? ListWhole((clientWidth - width) / 2.0) : Gap;
        int top = ListWhole(zoom * Gap);
        return {left, top, left + width, top + ListWhole(zoom * DefaultHeight)};
    }
    const TrpPageItem& item = items_[static_cast<std::size_t>(index)];
    // In a client width of 1000, a page 400 wide at 105 is mirrored to 495.
    int left = rightToLeft ? clientWidth - item.Width - item.Left : item.Left;
    return {left, item.Top, left + item.Width, item.Top + item.Height};
}

TPoint TrpPageList::Extent() const {
    if (items_.empty()) return {0, 0};
    const TrpPageItem& last = items_.back();
    return {widestRow_, last.Top + last.Height};
}
