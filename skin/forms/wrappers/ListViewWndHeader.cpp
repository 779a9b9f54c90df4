// The list view wrapper's column header: its procedure while hooked and
// the columns painted from the skin in report view.

#include "skin/forms/wrappers/HeaderColumns.h"
#include "skin/forms/wrappers/ListViewWnd.h"
#include "skin/forms/wrappers/WindowFont.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/controls/ListView.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/HeaderMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

// Space kept free inside a column on each side: a 100x20 column leaves 4..96 by 1..19 for its
// content.
constexpr int kListViewWndTextInsetX = 4, kListViewWndTextInsetY = 1;
// Room after the text, and between the text and the sort arrow.
constexpr int kListViewWndTextRoom = 5, kListViewWndArrowGap = 6;
constexpr int kListViewWndImageGap = 4;
constexpr int kListViewWndTextBuffer = 129;
// The strip right of the last column.
constexpr int kListViewWndBlankColumn = -2;

}  // namespace

// Outside report view every message passes through untouched. In report view painting is taken
// over completely, while mouse messages still reach the header's previous procedure, so that
// sorting, dragging and resizing keep working and only the hot and held columns are tracked here.
void TxListViewWnd::HeaderProc(TMessage& message) {
    const platform::HWND header = HeaderWnd();
    if (ViewStyle() != kReportView) {
        headerHook_.CallPrevious(message);
        return;
    }
    switch (message.Msg) {
        // A null DC makes PaintHeader open its own BeginPaint, which validates the region; without
        // that Windows would keep sending WM_PAINT.
        case platform::WM_PAINT: PaintHeader(nullptr); return;
        // Printed on its own (into a dialog's animation picture) it keeps the skin's look.
        case platform::WM_PRINTCLIENT: PaintHeader(reinterpret_cast<platform::HDC>(message.WParam)); return;
        // Claims the background as erased, which avoids a flash of the plain colour before the
        // columns are painted.
        case platform::WM_ERASEBKGND: message.Result = 1; return;
        case platform::WM_WINDOWPOSCHANGING:
            // The list's frame is painted anew before the header moves or changes size.
            if (platform::IsWindowVisible(WindowHandle)) platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
            break;
        case platform::WM_NCHITTEST: {
            // The previous procedure runs first, so message.Result holds its answer; the tracking
            // below does not change it.
            headerHook_.CallPrevious(message);
            // Hit tests carry screen coordinates, unlike the button messages below, and are handed
            // on unconverted.
            const int column = HeaderColumnAt(header, {platform::GET_X_LPARAM(message.LParam),
                                                       platform::GET_Y_LPARAM(message.LParam)});
            const int hover = column == kNoHeaderColumn ? -1 : column;
            // Hit tests come with every mouse move, so the header is repainted only when the
            // column changes.
            if (hover != HoverColumn) {
                HoverColumn = hover;
                RepaintHeader();
            }
            return;
        }
        case platform::WM_LBUTTONUP:
            // Cleared before the previous procedure runs, since that may notify the list of a
            // click and cause painting, which should then show no column pressed.
            HeldColumn = -1;
            headerHook_.CallPrevious(message);
            RepaintHeader();
            return;
        case platform::WM_LBUTTONDOWN: {
            headerHook_.CallPrevious(message);
            // Asks the header which item lies under the press, in client coordinates. Beyond the
            // last column the answer is -1, which means nothing is held.
            platform::HDHITTESTINFO hit{};
            hit.pt = {platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
            const auto item = static_cast<int>(
                platform::SendMessage(header, platform::HDM_HITTEST, 0, reinterpret_cast<platform::LPARAM>(&hit)));
            // A divider press resizes: no column looks pressed.
            HeldColumn = hit.flags & (platform::HHT_ONDIVIDER | platform::HHT_ONDIVOPEN) ? -1 : item;
            RepaintHeader();
            return;
        }
        default: break;
    }
    headerHook_.CallPrevious(message);
}

// A held column wins over the hot one: with column 2 held and the mouse over 3, column 2 gives 2
// and column 3 gives 0. With none held, column 3 gives 1. The blank strip's negative number always
// gives 0.
int TxListViewWnd::HeaderSectionState(int column) const {
    if (HeldColumn >= 0) return column == HeldColumn ? 2 : 0;
    return column >= 0 && column == HoverColumn ? 1 : 0;
}

// With a DC given it only draws, as for printing. Without one it answers the header's WM_PAINT, so
// a null DC belongs inside that message.
void TxListViewWnd::PaintHeader(platform::HDC dc) {
    const platform::HWND header = HeaderWnd();
    if (!header || ViewStyle() != kReportView) return;
    if (dc) {
        PaintHeaderItems(dc);
        return;
    }
    platform::PAINTSTRUCT ps;
    const platform::HDC paintDC = platform::BeginPaint(header, &ps);
    if (paintDC) PaintHeaderItems(paintDC);
    platform::EndPaint(header, &ps);
}

void TxListViewWnd::PaintHeaderItems(platform::HDC dc) {
    const platform::HWND header = HeaderWnd();
    const int count = HeaderItemCount(header);
    // With no column to measure, the height for the blank strip comes from the rectangle asked for
    // position 0.
    if (count == 0) HeaderHeight = HeaderColumnRect(header, 0).Height();
    int right = 0;
    for (int position = 0; position < count; ++position) {
        const TRect r = HeaderColumnRect(header, position);
        // Taken before empty columns are skipped, so the strip after the columns starts at the
        // furthest right edge of them all.
        right = std::max(right, r.Right);
        if (r.Width() <= 0 || r.Height() <= 0) continue;
        HeaderHeight = r.Height();
        // Positions follow the order on screen, while text and state belong to the item index.
        // After the third column is dragged to the front, position 0 gives index 2.
        PaintHeaderSection(r, static_cast<int>(platform::SendMessage(header, platform::HDM_ORDERTOINDEX, position, 0)),
                           dc);
    }
    platform::RECT client;
    platform::GetClientRect(header, &client);
    // Columns ending at 300 in a header 420 wide leave a strip of 120. When they reach the edge or
    // pass it, the width is zero or negative and nothing is painted.
    const TRect rest{right, 0, client.right, HeaderHeight > 0 ? HeaderHeight : client.bottom};
    if (rest.Width() > 0 && rest.Height() > 0) PaintHeaderSection(rest, kListViewWndBlankColumn, dc);
}

// Composes the section, caption, image and arrow in a bitmap the size of the column, in its own
// coordinates from 0,0, and copies it over in one step, so no half-drawn column shows.
void TxListViewWnd::PaintHeaderSection(const TRect& rect, int column, platform::HDC dc) {
    const platform::HWND header = HeaderWnd();
    if (!header || rect.Width() <= 0 || rect.Height() <= 0) return;
    TSkinManager* manager = SkinData->SkinManager();
    const auto* list = dynamic_cast<const TCustomListView*>(OwnerControl());
    const int state = HeaderSectionState(column);
    TBitmap work(rect.Width(), rect.Height(), TPixelFormat::pf32bit);
    const TColor back = list ? list->Color() : clWindow;
    // Returns the section that was painted; the caption below is drawn with that section's text
    // settings.
    const int section = PaintSectionByName(work, "COLHEADER", "BUTTON", nullptr, ColorToRGB(back), {0, 0}, manager, state);
    TCanvas& canvas = *work.Canvas();
    SetCanvasWindowFont(canvas, WindowHandle);
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    TRect text{kListViewWndTextInsetX, kListViewWndTextInsetY, rect.Width() - kListViewWndTextInsetX,
               rect.Height() - kListViewWndTextInsetY};
    char buffer[kListViewWndTextBuffer] = {};
    // Only the fields named in the mask are asked for, and they are read only after HDM_GETITEMA
    // has succeeded.
    platform::HDITEMA item;
    item.mask = platform::HDI_TEXT | platform::HDI_FORMAT | platform::HDI_LPARAM | platform::HDI_IMAGE |
                platform::HDI_ORDER;
    item.pszText = buffer;
    item.cchTextMax = kListViewWndTextBuffer;
    // The blank strip has a negative number and so stops at its background.
    if (column >= 0 &&
        platform::SendMessage(header, platform::HDM_GETITEMA, column, reinterpret_cast<platform::LPARAM>(&item))) {
        const unsigned flags =
            platform::DT_END_ELLIPSIS | platform::DT_EXPANDTABS | platform::DT_SINGLELINE | platform::DT_VCENTER;
        TCustomImageList* images = list ? list->SmallImages() : nullptr;
        // Setting -1 here settles every later image test: an index of 0 or more implies that both
        // images and list exist.
        if (!images || !(item.fmt & (platform::HDF_IMAGE | platform::HDF_OWNERDRAW))) item.iImage = -1;
        // A 16 pixel image takes 20 with its gap, and no image takes nothing.
        const int imageOffset = item.iImage >= 0 ? images->Width() + kListViewWndImageGap : 0;
        const TSkMaskData* arrow = HeaderSortArrow(manager, item.fmt);
        const int arrowWidth = arrow ? MaskFrameWidth(*arrow) + kListViewWndArrowGap : 0;
        const int arrowHeight = arrow ? MaskFrameHeight(*arrow) : 0;
        const std::string caption = buffer;
        const int textWidth = canvas.TextWidth(caption) + kListViewWndTextRoom;
        int left = 0, right = 0;
        switch (item.fmt & platform::HDF_JUSTIFYMASK) {
            case platform::HDF_RIGHT:
                right = text.Right - arrowWidth;
                left = right - textWidth;
                break;
            case platform::HDF_CENTER:
                // Image, caption and arrow are centred as one group. In 4..96 with a 16 pixel
                // image, a 35 pixel caption and no arrow, the text width is 40 and left is 4 + (92
                // - 60) / 2 + 20 = 40; the image starts at 20 and the caption room ends at 80.
                left = text.Left + (text.Width() - (textWidth + arrowWidth + imageOffset)) / 2 + imageOffset;
                right = left + textWidth;
                break;
            default:
                left = text.Left + imageOffset;
                right = left + textWidth;
                break;
        }
        // A caption wider than its column ends in an ellipsis before the arrow, not past the column.
        right = std::min(right, text.Right - arrowWidth);
        // A right-aligned caption that is too wide would start left of the column: 96 - 120 = -24
        // is brought back to 4, or further right when an image needs the room.
        left = std::max(left, text.Left + imageOffset);
        // arrowWidth already contains the gap, so an 8 pixel arrow limits the caption to 96 - 14 =
        // 82 and itself ends at 96 at the latest.
        if (arrow)
            DrawMaskFrame(work, {right + kListViewWndArrowGap, (text.Height() - arrowHeight) / 2}, state,
                          MakeParentCache(&work, 0, 0), *arrow, kMaskFrameNormal);
        // A held column moves its caption and image by one pixel; the arrow stays and changes only
        // by its state.
        const int shift = state == 2 ? 1 : 0;
        const TRect textRect{left + shift, text.Top + shift, right + shift, text.Bottom + shift};
        DrawSectionText(canvas, caption, true, manager, state != 0 ? 1 : 0, section, flags, textRect);
        if (item.iImage >= 0)
            images->Draw(&canvas, left - imageOffset, (text.Height() - images->Height()) / 2 + shift, item.iImage,
                         list->Enabled());
    }
    if (dc) {
        platform::BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), canvas.Handle(), 0, 0, platform::SRCCOPY);
        return;
    }
    // Without a DC the finished column goes straight to the header window, outside any WM_PAINT.
    const platform::HDC headerDC = platform::GetDC(header);
    platform::BitBlt(headerDC, rect.Left, rect.Top, rect.Width(), rect.Height(), canvas.Handle(), 0, 0,
                     platform::SRCCOPY);
    platform::ReleaseDC(header, headerDC);
}
