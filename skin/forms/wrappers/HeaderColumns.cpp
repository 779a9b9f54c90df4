/*
 * Answers questions about a header control by sending it messages, keeping no state of its own.
 * HeaderColumnAt walks the display positions, takes each rectangle from HeaderColumnRect and turns
 * the position it hits into a column index. Display position and column index differ once columns
 * have been dragged, so callers must not mix them.
 */
#include "skin/forms/wrappers/HeaderColumns.h"

#include "skin/core/manager/SkinManager.h"

#include "platform/window/HeaderMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <vector>

int HeaderItemCount(platform::HWND header) {
    return header ? static_cast<int>(platform::SendMessage(header, platform::HDM_GETITEMCOUNT, 0, 0)) : 0;
}

TRect HeaderColumnRect(platform::HWND header, int position) {
    if (!header) return {};
    int item = position;
    if (platform::GetWindowLongPtr(header, platform::GWL_STYLE) & platform::HDS_FULLDRAG) {
        // With the order array {2, 0, 1}, position 0 asks for the rectangle of item 2. If the
        // array cannot be read or the position lies outside it, the position itself serves as the
        // item.
        std::vector<int> order(static_cast<std::size_t>(HeaderItemCount(header)));
        if (!order.empty() &&
            platform::SendMessage(header, platform::HDM_GETORDERARRAY, order.size(),
                                  reinterpret_cast<platform::LPARAM>(order.data())) &&
            position >= 0 && position < static_cast<int>(order.size()))
            item = order[static_cast<std::size_t>(position)];
    }
    platform::RECT r{};
    platform::SendMessage(header, platform::HDM_GETITEMRECT, item, reinterpret_cast<platform::LPARAM>(&r));
    return {r.left, r.top, r.right, r.bottom};
}

int HeaderColumnAt(platform::HWND header, TPoint screenPoint) {
    if (!header) return kNoHeaderColumn;
    // The header's own coordinates: it moves with the rows when they scroll across.
    platform::POINT p{screenPoint.X, screenPoint.Y};
    platform::ScreenToClient(header, &p);
    for (int position = 0, count = HeaderItemCount(header); position < count; ++position) {
        const TRect r = HeaderColumnRect(header, position);
        // Right and bottom edges are excluded, so a point at x = 100 between columns 0 to 100 and
        // 100 to 180 belongs to the second alone.
        if (p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom)
            return static_cast<int>(platform::SendMessage(header, platform::HDM_ORDERTOINDEX, position, 0));
    }
    return kNoHeaderColumn;
}

const TSkMaskData* HeaderSortArrow(TSkinManager* manager, int format) {
    if (!manager || !(format & (platform::HDF_SORTDOWN | platform::HDF_SORTUP))) return nullptr;
    // If both sort flags are set, the downward arrow wins.
    const bool down = format & platform::HDF_SORTDOWN;
    const TSkinContent& skin = manager->Skin();
    const int mask = manager->FindMaskIndex(skin.StdIndexes.ScrollButtons[down ? 1 : 0].Section,
                                            down ? "SCROLLBTNBOTTOM" : "SCROLLBTNTOP", "GLYPHMASK");
    return skin.MaskIndexValid(mask) ? &skin.Masks[static_cast<std::size_t>(mask)] : nullptr;
}
