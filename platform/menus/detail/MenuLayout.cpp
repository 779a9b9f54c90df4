/*
 * Works out where menu items go and paints them. LayoutPopup stacks items in columns and LayoutBar
 * runs them along rows; both measure first, then store a rectangle in each item and clear the
 * menu's dirty mark. PaintMenuItem draws from those stored rectangles, so a layout has to come
 * before painting. Owner-drawn items are measured and drawn by messages to the owner window, the
 * others with the menu font. Measuring and painting share the same column constants and must
 * change together.
 */
#include "platform/menus/detail/MenuLayout.h"

#include <algorithm>

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/FrameDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/SystemColors.h"
#include "platform/text/DrawText.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextMetrics.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/SystemMetrics.h"

namespace platform {
namespace {

constexpr int SeparatorHeight = 8;
constexpr int MarkColumn = 20;     // check mark or bitmap
constexpr int ArrowColumn = 16;    // the submenu arrow
// Kept between the widest label and the widest shortcut of a popup.
constexpr int ShortcutGap = 16;
// Added on both the left and the right of an item.
constexpr int BarItemPadding = 6;

// The menu font selected into a DC for its lifetime.
class MenuFontScope {
public:
    MenuFontScope(HDC hdc, bool bold) : hdc_(hdc) {
        LOGFONTA font = NonClientMetrics().lfMenuFont;
        if (bold) font.lfWeight = FW_BOLD;
        font_ = CreateFontIndirectA(&font);
        old_ = SelectObject(hdc, font_);
    }
    ~MenuFontScope() {
        // The old font goes back first, because a font should not be deleted while it is selected
        // into a DC.
        SelectObject(hdc_, old_);
        DeleteObject(font_);
    }
    MenuFontScope(const MenuFontScope&) = delete;
    MenuFontScope& operator=(const MenuFontScope&) = delete;

private:
    HDC hdc_;
    HFONT font_;
    HGDIOBJ old_;
};

// A memory DC for measuring.
class MeasureDC {
public:
    MeasureDC() : hdc_(CreateCompatibleDC(nullptr)) {}
    ~MeasureDC() { DeleteDC(hdc_); }
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    HDC get() const { return hdc_; }

private:
    HDC hdc_;
};

SIZE TextSize(HDC hdc, const std::string& text, bool bold) {
    MenuFontScope font(hdc, bold);
    RECT r{0, 0, 0, 0};
    // Empty text still answers the font's height, so an item without a label gets a normal row.
    if (text.empty()) {
        TEXTMETRICA metrics{};
        GetTextMetricsA(hdc, &metrics);
        return SIZE{0, metrics.tmHeight};
    }
    // DT_CALCRECT makes DrawTextA fill the rectangle with the needed size instead of drawing.
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof(info), &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, std::abs(info.bmHeight)};
}

// The owner's answer for an owner-drawn item.
SIZE MeasureOwnerDrawn(const MenuItem& item, HWND owner) {
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_MENU;
    measure.itemID = item.id;
    measure.itemData = item.data;
    // SendMessage returns only after the owner has handled the message, so its sizes are in the
    // local struct by the next line.
    if (owner) SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    return SIZE{static_cast<LONG>(measure.itemWidth), static_cast<LONG>(measure.itemHeight)};
}

UINT OwnerDrawState(const MenuItem& item, bool selected, bool bar) {
    UINT state = 0;
    if (selected) state |= ODS_SELECTED | (bar ? ODS_HOTLIGHT : 0);
    if (item.state & MF_GRAYED) state |= ODS_GRAYED;
    if (item.state & MF_DISABLED) state |= ODS_DISABLED;
    if (item.state & MF_CHECKED) state |= ODS_CHECKED;
    if (item.state & MF_DEFAULT) state |= ODS_DEFAULT;
    return state;
}

void DrawMark(HDC hdc, RECT box, bool radio, COLORREF color) {
    HBRUSH ink = CreateSolidBrush(color);
    int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    if (radio) {
        for (int dy = -3; dy <= 3; ++dy) {
            // Half widths 1, 2, 3, 3, 3, 2, 1 give rows of 3, 5, 7, 7, 7, 5 and 3 pixels, a round
            // dot seven pixels high.
            int half = dy == -3 || dy == 3 ? 1 : (dy == -2 || dy == 2 ? 2 : 3);
            RECT row{cx - half, cy + dy, cx + half + 1, cy + dy + 1};
            FillRect(hdc, &row, ink);
        }
    } else {
        // A tick: down from the left, then up to the right, three pixels thick.
        for (int i = 0; i < 7; ++i) {
            int x = cx - 3 + i;
            // For i from 0 to 2 the top of the stroke goes down from cy - 1 to cy + 1; for i from
            // 3 to 6 it climbs from cy to cy - 3.
            int y = i < 3 ? cy - 1 + i : cy + 1 - (i - 2);
            RECT stroke{x, y, x + 1, y + 3};
            FillRect(hdc, &stroke, ink);
        }
    }
    DeleteObject(ink);
}

void DrawArrow(HDC hdc, RECT box, COLORREF color) {
    HBRUSH ink = CreateSolidBrush(color);
    int cx = (box.left + box.right) / 2 - 1, cy = (box.top + box.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        // Each column is two pixels shorter than the one before, 7, 5, 3 and 1, which makes a
        // triangle pointing right.
        RECT column{cx + i, cy - 3 + i, cx + i + 1, cy + 4 - i};
        FillRect(hdc, &column, ink);
    }
    DeleteObject(ink);
}

void DrawBitmap(HDC hdc, HBITMAP bitmap, RECT box) {
    SIZE size = BitmapSize(bitmap);
    // No bitmap, or a handle GetObject doesn't know, measures as zero and draws nothing.
    if (!size.cx) return;
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(hdc, box.left + (RectWidth(box) - size.cx) / 2, box.top + (RectHeight(box) - size.cy) / 2, size.cx, size.cy,
           source, 0, 0, SRCCOPY);
    // Frees the item's bitmap from the memory DC before that DC goes, as a bitmap can be selected
    // into only one DC at a time.
    SelectObject(source, old);
    DeleteDC(source);
}

void PaintStandardItem(HDC hdc, const MenuItem& item, RECT rect, bool selected, bool bar) {
    bool disabled = IsDisabled(item);
    // A selected item on the bar keeps the menu color and gets a sunken edge further down; only
    // popup items are filled with the highlight color.
    FillWithSysColor(hdc, rect, selected && !bar ? COLOR_HIGHLIGHT : COLOR_MENU);
    if (IsSeparator(item)) {
        // A dark line with a light one under it looks engraved. In a separator from 40 to 48, y is
        // 43 and the lines take rows 43 and 44.
        int y = (rect.top + rect.bottom) / 2 - 1;
        FillWithSysColor(hdc, RECT{rect.left + 1, y, rect.right - 1, y + 1}, COLOR_BTNSHADOW);
        FillWithSysColor(hdc, RECT{rect.left + 1, y + 1, rect.right - 1, y + 2}, COLOR_BTNHIGHLIGHT);
        return;
    }
    COLORREF ink = GetSysColor(disabled ? COLOR_GRAYTEXT : (selected && !bar ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, ink);
    // The default item is bold. LayoutPopup measures it in the same weight, so the wider text has
    // room.
    MenuFontScope font(hdc, (item.state & MF_DEFAULT) != 0);
    std::string label = ItemLabel(item);
    if (bar) {
        if (selected) DrawEdge(hdc, &rect, BDR_SUNKENOUTER, BF_RECT);
        if (item.bitmap && label.empty()) DrawBitmap(hdc, item.bitmap, rect);
        DrawTextA(hdc, label.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    RECT mark{rect.left, rect.top, rect.left + MarkColumn, rect.bottom};
    if (item.bitmap) {
        DrawBitmap(hdc, item.bitmap, mark);
        // The bitmap takes the place of the tick, so a checked item shows a sunken frame around
        // the mark column instead.
        if (item.state & MF_CHECKED) DrawEdge(hdc, &mark, BDR_SUNKENOUTER, BF_RECT);
    } else if (item.state & MF_CHECKED) {
        DrawMark(hdc, mark, (item.type & MFT_RADIOCHECK) != 0, ink);
    }
    // The label starts after the mark column or the bitmap plus 4 pixels, whichever is wider: 20
    // for a 16 pixel bitmap, 28 for a 24 pixel one. LayoutPopup reckons markWidth the same way.
    RECT text{rect.left + std::max<LONG>(MarkColumn, BitmapSize(item.bitmap).cx + 4), rect.top, rect.right - ArrowColumn,
              rect.bottom};
    DrawTextA(hdc, label.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    std::string shortcut = ItemShortcutText(item);
    // Shares the label's rectangle but is aligned right; the width reserved by LayoutPopup keeps
    // the two apart. DT_NOPREFIX shows an '&' in the shortcut as it is.
    if (!shortcut.empty()) DrawTextA(hdc, shortcut.c_str(), -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item.submenu) DrawArrow(hdc, RECT{rect.right - ArrowColumn, rect.top, rect.right, rect.bottom}, ink);
}

}  // namespace

// Goes over the items three times: to measure them and split them into columns, to find each
// column's width, and to place the rectangles. The answer is the size of the whole content,
// starting at (0, 0).
SIZE LayoutPopup(Menu& menu, HWND owner) {
    MeasureDC dc;
    struct Column {
        std::size_t first = 0, last = 0;
        int width = 0;
    };
    std::vector<Column> columns{Column{}};
    std::vector<SIZE> sizes(menu.items.size());
    // Taken over all columns, not one by one, so that plain items have the same text width
    // throughout the popup.
    int labelWidth = 0, shortcutWidth = 0;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        // A break on the first item is ignored, as it would leave an empty column in front.
        if (i > 0 && (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK))) {
            columns.back().last = i;
            columns.push_back(Column{i, i, 0});
        }
        if (item.type & MFT_OWNERDRAW) {
            sizes[i] = MeasureOwnerDrawn(item, owner);
        } else if (IsSeparator(item)) {
            sizes[i] = SIZE{0, SeparatorHeight};
        } else {
            bool bold = (item.state & MF_DEFAULT) != 0;
            SIZE label = TextSize(dc.get(), ItemLabel(item), bold);
            SIZE shortcut = TextSize(dc.get(), ItemShortcutText(item), bold);
            SIZE bitmap = BitmapSize(item.bitmap);
            int markWidth = std::max<int>(MarkColumn, bitmap.cx + 4);
            labelWidth = std::max<int>(labelWidth, markWidth + label.cx);
            if (shortcut.cx) shortcutWidth = std::max<int>(shortcutWidth, ShortcutGap + shortcut.cx);
            // The row takes the tallest of label, bitmap and system menu height. The width here is
            // not used for plain items, whose width comes from the shared maxima.
            sizes[i] = SIZE{markWidth + label.cx + ArrowColumn,
                            std::max<LONG>({label.cy + 5, bitmap.cy + 2, GetSystemMetrics(SM_CYMENUSIZE)})};
        }
    }
    // A break closes the column before it; the last column has none after it and is closed here.
    columns.back().last = menu.items.size();
    SIZE total{0, 0};
    int x = 0;
    for (Column& column : columns) {
        int width = 0, y = 0;
        for (std::size_t i = column.first; i < column.last; ++i) {
            const MenuItem& item = menu.items[i];
            // With labels up to 80 including the mark, and shortcuts up to 56 including the gap, a
            // plain item needs 80 + 56 + 16 = 152 pixels. Owner-drawn items count with their own
            // width.
            int textWidth = (item.type & MFT_OWNERDRAW) || IsSeparator(item) ? sizes[i].cx
                                                                             : labelWidth + shortcutWidth + ArrowColumn;
            width = std::max<int>(width, textWidth);
        }
        for (std::size_t i = column.first; i < column.last; ++i) {
            // Items in a column all get its full width, so the highlight reaches from edge to
            // edge.
            menu.items[i].rect = RECT{x, y, x + width, y + sizes[i].cy};
            y += sizes[i].cy;
        }
        total.cy = std::max<LONG>(total.cy, y);
        // Columns stand 4 pixels apart, with nothing after the last: two of 100 give a total of
        // 204.
        x += width + (column.last < menu.items.size() ? 4 : 0);
    }
    total.cx = x;
    menu.dirty = false;
    return total;
}

// Places the bar's items from left to right, wrapping into further rows, and answers the height
// used. An empty menu still takes one row.
int LayoutBar(Menu& menu, HWND owner, int left, int top, int width, int indent) {
    MeasureDC dc;
    int rowHeight = GetSystemMetrics(SM_CYMENU);
    std::vector<SIZE> sizes;
    for (const MenuItem& item : menu.items) {
        SIZE size;
        if (item.type & MFT_OWNERDRAW) {
            size = MeasureOwnerDrawn(item, owner);
        } else {
            std::string label = ItemLabel(item);
            size = TextSize(dc.get(), label, false);
            if (label.empty() && item.bitmap) size = BitmapSize(item.bitmap);
        }
        // An owner measures its item's content; the gap between items is the bar's.
        size.cx += 2 * BarItemPadding;
        // One height serves all rows, so everything is measured before the first item is placed.
        rowHeight = std::max<int>(rowHeight, size.cy + 1);
        sizes.push_back(size);
    }
    // The indent applies to the first row only; wrapped rows start at left.
    int x = left + indent, y = top;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        bool breaks = (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) != 0;
        // An item already at the left edge never wraps, so one wider than the bar stays there
        // instead of leaving an empty row. In a bar of 200 from 0, a 60 pixel item at x 150 would
        // end at 210 and moves down.
        if (x > left && (breaks || x + sizes[i].cx > left + width)) {
            x = left;
            y += rowHeight;
        }
        item.rect = RECT{x, y, x + sizes[i].cx, y + rowHeight};
        x += sizes[i].cx;
    }
    menu.dirty = false;
    // Two rows of 20 from top 30 leave y at 50, so the answer is 40.
    return y + rowHeight - top;
}

void PaintMenuItem(HDC hdc, Menu& menu, int index, HWND owner, bool selected, bool bar) {
    // An index outside the menu, such as -1 for no item, paints nothing.
    if (index < 0 || index >= static_cast<int>(menu.items.size())) return;
    const MenuItem& item = menu.items[static_cast<std::size_t>(index)];
    if (!(item.type & MFT_OWNERDRAW)) {
        PaintStandardItem(hdc, item, item.rect, selected, bar);
        return;
    }
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_MENU;
    draw.itemID = item.id;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = OwnerDrawState(item, selected, bar);
    // For a menu this field carries the menu handle, not a window.
    draw.hwndItem = reinterpret_cast<HWND>(menu.handle);
    draw.hDC = hdc;
    draw.rcItem = item.rect;
    draw.itemData = item.data;
    // The owner may change the font, colors or clipping of the DC; restoring it keeps that away
    // from the arrow below and from later items.
    int saved = SaveDC(hdc);
    if (owner) SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    RestoreDC(hdc, saved);
    // The owner draws the item; the arrow to its submenu is the menu's own.
    if (!bar && item.submenu)
        DrawArrow(hdc, RECT{item.rect.right - ArrowColumn, item.rect.top, item.rect.right, item.rect.bottom},
                  GetSysColor(IsDisabled(item) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
}

}  // namespace platform
