#include "skin/controls/lists/SkListView.h"

#include "skin/core/pixels/BitmapBlends.h"

#include "ui/forms/Messages.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Clipping.h"
#include "platform/system/PlatformVersion.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowMessages.h"

namespace {

// Hot items came with this major version of the system.
constexpr platform::DWORD kHoverMajorVersion = 6;
// Half the selection, half the background; this pixel value is left alone.
constexpr double kHoverShare = 0.5;
constexpr std::uint32_t kHoverKey = 0xFF00FF;

bool SystemPaintsHotItems() {
    platform::OSVERSIONINFO version;
    return platform::GetVersionEx(&version) && version.dwMajorVersion >= kHoverMajorVersion;
}

bool Inside(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

}  // namespace

bool TSkCustomListView::ItemIsHot(int index, const TRect& bounds) {
    if (!SystemPaintsHotItems() || platform::GetCapture()) return false;
    platform::POINT cursor;
    if (!platform::GetCursorPos(&cursor) || !platform::ScreenToClient(Handle(), &cursor)) return false;
    const TPoint at{cursor.x, cursor.y};
    platform::RECT clip;
    platform::GetClipBox(Canvas()->Handle(), &clip);
    const TRect painted{std::max<int>(bounds.Left, clip.left), std::max<int>(bounds.Top, clip.top),
                        std::min<int>(bounds.Right, clip.right), std::min<int>(bounds.Bottom, clip.bottom)};
    if (!Inside(ClientRect(), at) || !Inside(bounds, at) || !Inside(painted, at)) return false;
    if (hoverItem_ != index) InvalidateItem(hoverItem_);
    hoverItem_ = index;
    return true;
}

void TSkCustomListView::InvalidateItem(int index) {
    if (index < 0 || index >= Items().Count() || !HandleAllocated()) return;
    const TRect r = ItemRect(index);
    const platform::RECT area{r.Left, r.Top, r.Right, r.Bottom};
    platform::InvalidateRect(Handle(), &area, platform::TRUE);
}

// The platform's list repaints no item for the mouse: the item the mouse
// came onto is repainted to show it hot, the one it left to show it plain.
void TSkCustomListView::TrackHover(const TMessage& m) {
    if (!SystemPaintsHotItems()) return;
    int under = -1;
    if (m.Msg == platform::WM_MOUSEMOVE) {
        const TListItem* item = GetItemAt(platform::GET_X_LPARAM(m.LParam), platform::GET_Y_LPARAM(m.LParam));
        under = item ? item->Index() : -1;
    }
    if (under == hoverItem_) return;
    InvalidateItem(hoverItem_);
    hoverItem_ = -1;
    InvalidateItem(under);
}

void TSkCustomListView::BlendWithBackground(TBitmap& bitmap, TPoint clientAt) {
    TBitmap* cache = SkinData()->CacheBitmap.get();
    if (!cache) return;
    // The cache holds the whole window, frame included.
    const int frame = BorderStyle() == TBorderStyle::bsSingle ? SingleBorderWidth(*this) : 0;
    const TRect source{clientAt.X + frame, clientAt.Y + frame, clientAt.X + frame + bitmap.Width(),
                       clientAt.Y + frame + bitmap.Height()};
    BlendBitmapRect(bitmap, 0, 0, kHoverKey, kHoverShare, source, *cache);
}
