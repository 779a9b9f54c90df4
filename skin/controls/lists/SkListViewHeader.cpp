/*
 * Paints the column header of a skinned report view and answers where its columns are. PaintHeader
 * either draws into a print target or makes the header window repaint, which comes back through
 * its WM_PAINT to PaintHeaderInto. That walks the columns in display order and hands each one, and
 * the empty strip after the last, to PaintHeaderItem, which composes it off screen. The hot and
 * pressed columns set by the header's message handling choose the state each one is painted in.
 */
#include "skin/controls/lists/SkListView.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/forms/wrappers/HeaderColumns.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"

#include <algorithm>
#include <vector>

namespace {

// Text inset from a column's sides and its top and bottom.
constexpr int kSkHeaderTextInsetX = 4;
constexpr int kSkHeaderTextInsetY = 1;
// Room around the text, and between the text and the sort arrow.
constexpr int kSkHeaderTextRoom = 6;
constexpr int kSkHeaderImageGap = 4;
// Room for 128 characters and the closing null; a longer caption is cut when it is fetched.
constexpr int kSkHeaderTextBuffer = 129;

}  // namespace

TRect TSkCustomListView::ColumnRect(int position) const { return HeaderColumnRect(HeaderWindow(), position); }

int TSkCustomListView::ColumnAtPoint(TPoint screenPoint) const {
    const int column = HeaderColumnAt(HeaderWindow(), screenPoint);
    // The shared helper has its own value for no column; it is turned into the one hotColumn_ is
    // compared with.
    return column == kNoHeaderColumn ? NoHotColumn : column;
}

// Counts in column index order, not display order. With widths 50, 80 and 30, column 2 gives 130;
// an index past the end gives the whole 160, and a negative one gives 0.
int TSkCustomListView::ColumnsLeft(int column) const {
    int left = 0;
    for (int k = 0; k < column && k < Columns().Count(); ++k) left += Columns().Items(k)->Width();
    return left;
}

// Gives 2 for pressed, 1 for hot and 0 for plain. The empty strip is passed as -1 and is plain in
// either case.
int TSkCustomListView::HeaderItemState(int column) const {
    // A pressed column switches hot tracking off for all of them.
    if (clickedColumn_ >= 0) return column == clickedColumn_ ? 2 : 0;
    return column >= 0 && column == hotColumn_ ? 1 : 0;
}

void TSkCustomListView::PaintHeader(platform::HDC target) {
    const platform::HWND header = HeaderWindow();
    if (!header || !Skinned() || ViewStyle() != TViewStyle::vsReport) return;
    // A print target kept in the skin data stands in for a missing argument, so callers that pass
    // nothing still draw into a running print.
    if (!target) target = SkinData()->PrintTarget;
    if (target) {
        PaintHeaderInto(target);
        return;
    }
    // Drawn in the header's own painting, so that what it shows is what was painted.
    platform::RedrawWindow(header, nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
}

void TSkCustomListView::PaintHeaderInto(platform::HDC target) {
    const platform::HWND header = HeaderWindow();
    const TBitmap* cache = SkinData()->CacheBitmap.get();
    // Without a cache nothing is drawn; RebuildCache invalidates the header once there is one.
    if (!cache || cache->Width() <= 0 || viewSwitching_) return;
    int right = 0;
    for (int position = 0, count = HeaderItemCount(header); position < count; ++position) {
        const TRect r = ColumnRect(position);
        // Positions and column indexes differ once the user has moved columns: shown in the order
        // 2, 0, 1, position 0 is column 2. Columns of no width are skipped.
        if (r.Width() > 0 && r.Height() > 0)
            PaintHeaderItem(r, static_cast<int>(platform::SendMessage(header, platform::HDM_ORDERTOINDEX, position, 0)),
                            target);
        right = std::max(right, r.Right);
    }
    platform::RECT client;
    platform::GetClientRect(header, &client);
    // With the last column ending at 180 in a header 300 wide, the strip from 180 to 300 is
    // painted as a column without content.
    const TRect rest{right, 0, client.right, client.bottom};
    if (rest.Width() > 0 && rest.Height() > 0) PaintHeaderItem(rest, -1, target);
}

void TSkCustomListView::PaintHeaderItem(const TRect& r, int column, platform::HDC target) {
    const platform::HWND header = HeaderWindow();
    TSkinManager* manager = SkinData()->SkinManager();
    const int state = HeaderItemState(column);
    TBitmap work(r.Width(), r.Height(), TPixelFormat::pf32bit);
    const int section =
        PaintSectionByName(work, "COLHEADER", "BUTTON", nullptr, ColorToRGB(Color()), {0, 0}, manager, state);
    TCanvas& canvas = *work.Canvas();
    canvas.SetFont(Font());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    TRect text{kSkHeaderTextInsetX, kSkHeaderTextInsetY, r.Width() - kSkHeaderTextInsetX,
               r.Height() - kSkHeaderTextInsetY};
    char buffer[kSkHeaderTextBuffer] = {};
    platform::HDITEMA item;
    item.mask = platform::HDI_TEXT | platform::HDI_FORMAT | platform::HDI_BITMAP | platform::HDI_IMAGE;
    item.pszText = buffer;
    item.cchTextMax = kSkHeaderTextBuffer;
    // For the empty strip, or if the header does not answer, only the section's background is
    // painted.
    if (column >= 0 && platform::SendMessage(header, platform::HDM_GETITEMA, column, reinterpret_cast<platform::LPARAM>(&item))) {
        const unsigned flags = platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_EXPANDTABS |
                               platform::DT_END_ELLIPSIS | (UseRightToLeftReading() ? platform::DT_RTLREADING : 0);
        TCustomImageList* images = SmallImages();
        const bool withImage = images && (item.fmt & (platform::HDF_IMAGE | platform::HDF_OWNERDRAW));
        const int imageRoom = withImage ? images->Width() + kSkHeaderImageGap : 0;
        // The sort arrow is the scroll buttons' glyph.
        const TSkMaskData* arrow = HeaderSortArrow(manager, item.fmt);
        const int arrowWidth = arrow ? MaskFrameWidth(*arrow) + kSkHeaderTextRoom : 0;
        const int arrowHeight = arrow ? MaskFrameHeight(*arrow) : 0;
        const std::string caption = buffer;
        const int textWidth = canvas.TextWidth(caption) + kSkHeaderTextRoom;
        const int available = r.Width() - kSkHeaderTextRoom;
        // With a column 120 wide, an image room of 20, a text of 50 + 6 and an arrow of 10 + 6,
        // the sum is 20 + 56 + 16 + 6 = 98, below the available 114, so it fits. At 100 wide only
        // 94 are available and it does not.
        const bool fits = imageRoom + textWidth + arrowWidth + kSkHeaderTextRoom < available;
        switch (item.fmt & platform::HDF_JUSTIFYMASK) {
            case platform::HDF_RIGHT:
                text.Right -= arrowWidth;
                text.Left = fits ? text.Right - textWidth : imageRoom + kSkHeaderTextRoom;
                break;
            case platform::HDF_CENTER:
                if (fits) {
                    // The space left over is halved. In the 120 wide example the text area runs
                    // from 4 to 116, so 112 - 56 - 16 - 20 leaves 20; the text starts at 4 + 20 +
                    // 10 = 34 and ends at 90.
                    text.Left += imageRoom + (text.Width() - textWidth - arrowWidth - imageRoom) / 2;
                    text.Right = text.Left + textWidth;
                } else {
                    text.Left = imageRoom + kSkHeaderTextRoom;
                    text.Right -= arrowWidth;
                }
                break;
            default:
                text.Left += imageRoom;
                text.Right = std::min(available, text.Left + textWidth);
                break;
        }
        if (arrow) {
            DrawMaskFrame(work, {text.Right + kSkHeaderTextRoom, (text.Height() - arrowHeight) / 2}, state,
                          MakeParentCache(&work, 0, 0), *arrow, kMaskFrameNormal);
        }
        // A pressed column shifts its text by one pixel each way. The arrow is already drawn and
        // stays where it is.
        if (state == 2) text = {text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
        DrawSectionTextCompat(canvas, caption, true, manager, state != 0 ? 1 : 0, section, flags, text);
        if (withImage && item.iImage >= 0)
            images->Draw(&canvas, text.Left - imageRoom, (text.Height() - images->Height()) / 2 + (state == 2 ? 1 : 0),
                         item.iImage, Enabled());
    }
    platform::BitBlt(target, r.Left, r.Top, r.Width(), r.Height(), canvas.Handle(), 0, 0, platform::SRCCOPY);
}
