#pragma once
// The page rectangles of one preview workspace, in its pixels: each page's
// size at the workspace's zoom, laid out in centred rows 10 pixels apart.

#include "ui/core/Types.h"

#include <vector>

struct TrpPageItem {
    int Height = 0;
    int Width = 0;
    int Left = 0;
    int Top = 0;
};

class TrpPageList {
public:
    static constexpr int Gap = 10;
    // The A4 sheet at zoom 1, for a page index the list does not hold.
    static constexpr int DefaultWidth = 794;
    static constexpr int DefaultHeight = 1123;
    // Pages this far on either side of a found one are tried for a point.
    static constexpr int PointSearchReach = 20;

    // The page's size times the zoom, to the nearest whole pixel.
    void AppendPage(int width, int height, double zoom);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    const TrpPageItem& Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // Rows as wide as fit into `available`, each centred and moved a gap right.
    void ArrangeRows(int available);
    int WidestRow() const { return widestRow_; }
    // With x 0 the last page whose top is at or above y plus a fifth of
    // its height; otherwise the page under (x, y), or that last page when
    // none is under it. -1 above every page.
    int PageIndexAt(int y, int x) const;
    // An index outside the list gives the A4 sheet centred in the width.
    TRect PageRect(int index, int clientWidth, bool rightToLeft, double zoom) const;
    // (WidestRow, bottom of the last page); (0, 0) when empty.
    TPoint Extent() const;

private:
    std::vector<TrpPageItem> items_;
    int widestRow_ = 0;
};
