#include "report/preview/workspace/PageList.h"

#include "ui/core/Rounding.h"

#include <algorithm>

namespace {

int ListWhole(double value) { return static_cast<int>(Round(value)); }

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
    int y = Gap;
    std::size_t i = 0;
    while (i < items_.size()) {
        int rowWidth = 0, rowHeight = 0;
        std::size_t j = i;
        for (; j < items_.size(); ++j) {
            TrpPageItem& page = items_[j];
            if (rowWidth > 0 && rowWidth + page.Width > available) break;
            page.Left = rowWidth;
            page.Top = y;
            rowHeight = std::max(rowHeight, page.Height);
            rowWidth += page.Width + Gap;
        }
        widestRow_ = std::max(widestRow_, rowWidth);
        int shift = std::max((available - rowWidth + Gap) / 2, 0) + Gap;
        for (std::size_t k = i; k < j; ++k) items_[k].Left += shift;
        y += rowHeight + Gap;
        i = j;
    }
}

int TrpPageList::PageIndexAt(int y, int x) const {
    int low = 0, high = Count() - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        const TrpPageItem& item = items_[static_cast<std::size_t>(middle)];
        int test = x == 0 ? y + ListWhole(item.Height / static_cast<double>(TopPart)) : y;
        if (item.Top > test) high = middle - 1;
        else low = middle + 1;
    }
    int result = high;
    if (x == 0) return result;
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
    int left = rightToLeft ? clientWidth - item.Width - item.Left : item.Left;
    return {left, item.Top, left + item.Width, item.Top + item.Height};
}

TPoint TrpPageList::Extent() const {
    if (items_.empty()) return {0, 0};
    const TrpPageItem& last = items_.back();
    return {widestRow_, last.Top + last.Height};
}
