/*
 * Paints the default frame of a window and its class background. PaintDefaultFrame takes a window
 * DC and hands it to PaintDefaultFrameInto, which draws the outer border, the caption with its
 * title and buttons, the client edge, the menu bar and then the scroll bars, while an inner
 * rectangle tracks the space the earlier parts leave. The active and pressed looks come from
 * fields of the window object: SetFrameActive just stores its field, while PressedCaptionButton
 * stores and repaints at both ends of its life.
 */
#include "platform/window/FramePainting.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/FrameDrawing.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/SystemColors.h"
#include "platform/menus/MenuBar.h"
#include "platform/text/DrawText.h"
#include "platform/text/Fonts.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

void DrawEdgeAround(HDC hdc, RECT rect, UINT edge) {
    DrawEdge(hdc, &rect, edge, BF_RECT);
}

// Marks are placed around the button's centre, which moves one pixel right and down while pressed
// so that the mark follows the sunken face. A button from 10 to 26 has cx 18, or 19 when pressed.
void Glyph(HDC hdc, const RECT& button, LRESULT hit, bool maximized, bool pressed) {
    int cx = (button.left + button.right) / 2 + (pressed ? 1 : 0);
    int cy = (button.top + button.bottom) / 2 + (pressed ? 1 : 0);
    HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
    auto mark = [&](RECT r) { FillRect(hdc, &r, ink); };
    auto box = [&](RECT r) { FrameRect(hdc, &r, ink); };
    switch (hit) {
        case HTCLOSE:
            // Two diagonals of seven rows, each stroke two pixels wide. At i = -3 they fill
            // columns cx - 4, cx - 3 and cx + 2, cx + 3 of row cy - 3; at i = 0 they meet at cx -
            // 1 and cx.
            for (int i = -3; i <= 3; ++i) {
                mark(RECT{cx + i - 1, cy + i, cx + i + 1, cy + i + 1});
                mark(RECT{cx - i - 1, cy + i, cx - i + 1, cy + i + 1});
            }
            break;
        case HTMINBUTTON: mark(RECT{cx - 4, cy + 2, cx + 2, cy + 4}); break;
        case HTMAXBUTTON:
            if (maximized) {
                box(RECT{cx - 2, cy - 4, cx + 5, cy + 2});
                // The front window is filled before it is outlined, to hide the part of the rear
                // outline it overlaps.
                FillWithSysColor(hdc, RECT{cx - 4, cy - 1, cx + 3, cy + 5}, COLOR_BTNFACE);
                box(RECT{cx - 4, cy - 1, cx + 3, cy + 5});
                mark(RECT{cx - 4, cy - 1, cx + 3, cy});
            } else {
                box(RECT{cx - 4, cy - 4, cx + 5, cy + 4});
                mark(RECT{cx - 4, cy - 4, cx + 5, cy - 2});
            }
            break;
        case HTHELP:
            mark(RECT{cx - 2, cy - 4, cx + 2, cy - 3});
            mark(RECT{cx + 2, cy - 3, cx + 3, cy - 1});
            mark(RECT{cx, cy - 1, cx + 2, cy + 1});
            mark(RECT{cx, cy + 2, cx + 2, cy + 4});
            break;
        default: break;
    }
}

void Button(HDC hdc, const RECT& rect, LRESULT hit, bool maximized, bool pressed) {
    PaintCaptionButton(hdc, rect, hit, maximized, pressed);
}

void CaptionTitle(HDC hdc, const Window& window, RECT area) {
    if (window.text.empty() || IsRectEmpty(&area)) return;
    NONCLIENTMETRICSA metrics = NonClientMetrics();
    HFONT font = CreateFontIndirectA((window.exStyle & WS_EX_TOOLWINDOW) ? &metrics.lfSmCaptionFont
                                                                          : &metrics.lfCaptionFont);
    // Restoring the saved state puts back the caller's font, colour and background mode, and it
    // must come before DeleteObject because a font should not be deleted while it is selected.
    int saved = SaveDC(hdc);
    SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(window.frameActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX shows an ampersand in the title as it is instead of underlining the next letter.
    DrawTextA(hdc, window.text.c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    RestoreDC(hdc, saved);
    DeleteObject(font);
}

}  // namespace

void PaintCaptionButton(HDC hdc, const RECT& rect, LRESULT hit, bool maximized, bool pressed) {
    // An empty rectangle stands for a button that is not there, so the frame code can pass all
    // four without testing them.
    if (IsRectEmpty(&rect)) return;
    FillWithSysColor(hdc, rect, COLOR_BTNFACE);
    DrawEdgeAround(hdc, rect, pressed ? EDGE_SUNKEN : EDGE_RAISED);
    Glyph(hdc, rect, hit, maximized, pressed);
}

void PaintDefaultFrameInto(HWND window, HDC hdc) {
    Window* object = FindWindowQuietly(window);
    if (!object || !hdc) return;
    DWORD style = object->style, exStyle = object->exStyle;
    // The window's size moved to the origin, because the DC starts at the window's corner and not
    // at the screen's.
    RECT bounds{0, 0, RectWidth(object->rect), RectHeight(object->rect)};
    RECT inner = bounds;
    if (style & WS_THICKFRAME || (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
        // Just the outer frame bits are passed on; the client and static edges are drawn further
        // down, inside what this frame leaves.
        RECT insets = FrameInsets(style & (WS_THICKFRAME | WS_DLGFRAME | WS_BORDER), exStyle & WS_EX_DLGMODALFRAME);
        int border = object->frameActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER;
        FillWithSysColor(hdc, RECT{bounds.left, bounds.top, bounds.right, bounds.top + insets.top}, border);
        FillWithSysColor(hdc, RECT{bounds.left, bounds.bottom - insets.bottom, bounds.right, bounds.bottom}, border);
        FillWithSysColor(hdc, RECT{bounds.left, bounds.top, bounds.left + insets.left, bounds.bottom}, border);
        FillWithSysColor(hdc, RECT{bounds.right - insets.right, bounds.top, bounds.right, bounds.bottom}, border);
        // Drawn after the four bands, which would otherwise paint over it.
        DrawEdgeAround(hdc, bounds, EDGE_RAISED);
        inner = RECT{insets.left, insets.top, bounds.right - insets.right, bounds.bottom - insets.bottom};
    } else if (style & WS_BORDER) {
        FrameRect(hdc, &bounds, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&inner, -1, -1);
    }
    CaptionLayout layout = LayoutCaption(window);
    if (!IsRectEmpty(&layout.caption)) {
        RECT caption = layout.caption;
        FillWithSysColor(hdc, caption, object->frameActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        FillWithSysColor(hdc, RECT{caption.left, caption.bottom, caption.right, caption.bottom + 1}, COLOR_BTNFACE);
        inner.top = caption.bottom + 1;
        RECT title = caption;
        title.left = IsRectEmpty(&layout.icon) ? caption.left + 2 : layout.icon.left;
        // The title ends two pixels before the leftmost button present, whatever the order of this
        // list. With buttons starting at 144, 162 and 180 its right side becomes 142.
        for (const RECT* button : {&layout.minimizeButton, &layout.helpButton, &layout.maximizeButton, &layout.closeButton})
            if (!IsRectEmpty(button)) title.right = std::min(title.right, button->left - 2);
        CaptionTitle(hdc, *object, title);
        bool maximized = (style & WS_MAXIMIZE) != 0;
        Button(hdc, layout.closeButton, HTCLOSE, maximized, object->pressedButton == HTCLOSE);
        Button(hdc, layout.maximizeButton, HTMAXBUTTON, maximized, object->pressedButton == HTMAXBUTTON);
        Button(hdc, layout.minimizeButton, HTMINBUTTON, maximized, object->pressedButton == HTMINBUTTON);
        Button(hdc, layout.helpButton, HTHELP, maximized, object->pressedButton == HTHELP);
    }
    // Each edge shrinks the inner rectangle by its own thickness, two pixels or one. When both
    // styles are set, the client edge wins.
    if (exStyle & WS_EX_CLIENTEDGE) {
        DrawEdgeAround(hdc, inner, EDGE_SUNKEN);
        InflateRect(&inner, -2, -2);
    } else if (exStyle & WS_EX_STATICEDGE) {
        DrawEdge(hdc, &inner, BDR_SUNKENOUTER, BF_RECT);
        InflateRect(&inner, -1, -1);
    }
    PaintMenuBarInto(window, hdc);
    // The bars and the box between them.
    RECT client = object->client;
    // Both strips run on to the inner corner, so together they cover the box between the bars.
    // With a client area ending at (180, 180) and an inner rectangle ending at (196, 196), each
    // one fills the square from 180 to 196.
    if (style & WS_VSCROLL) FillWithSysColor(hdc, RECT{client.right, client.top, inner.right, inner.bottom}, COLOR_BTNFACE);
    if (style & WS_HSCROLL) FillWithSysColor(hdc, RECT{client.left, client.bottom, inner.right, inner.bottom}, COLOR_BTNFACE);
    bool enabled = !(style & WS_DISABLED);
    for (int bar : {SB_VERT, SB_HORZ}) {
        const ScrollBarData& data = bar == SB_VERT ? object->vertBar : object->horzBar;
        if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) continue;
        SCROLLINFO info;
        info.nMin = data.min;
        info.nMax = data.max;
        info.nPage = data.page;
        info.nPos = data.pos;
        // A bar looks disabled when the window is, or when both of its arrows are off; with one
        // arrow off it is still drawn as enabled.
        bool arrowsOn = data.disabledArrows != ESB_DISABLE_BOTH;
        DrawScrollBar(hdc, ScrollBarRect(window, bar), bar == SB_VERT, info, enabled && arrowsOn,
                      PressedScrollBarPart(window, bar));
    }
}

void PaintDefaultFrame(HWND window) {
    Window* object = FindWindowQuietly(window);
    if (!object) return;
    RECT insets = FrameInsets(object->style, object->exStyle);
    if (insets == RECT{}) return;
    HDC hdc = GetWindowDC(window);
    if (!hdc) return;
    PaintDefaultFrameInto(window, hdc);
    ReleaseDC(window, hdc);
}

// Stores the state without repainting; the new border and caption colours show at the next frame
// painting.
void SetFrameActive(HWND window, bool active) {
    if (Window* object = FindWindowQuietly(window)) object->frameActive = active;
}

bool EraseWithClassBackground(HWND window, HDC hdc) {
    Window* object = FindWindowQuietly(window);
    if (!object || !hdc) return false;
    HBRUSH background = object->windowClass->background;
    if (!background) return false;
    RECT box;
    // An empty clip region leaves nothing to fill but still counts as erased, since the class has
    // a brush. False is kept for a missing window, DC or brush.
    if (GetClipBox(hdc, &box) == NULLREGION) return true;
    FillRect(hdc, &box, background);
    return true;
}

// The field is set before the repaint, because the painting reads it to choose the sunken look.
PressedCaptionButton::PressedCaptionButton(HWND window, LRESULT hit) : window_(window) {
    if (Window* object = FindWindowQuietly(window)) object->pressedButton = hit;
    PaintDefaultFrame(window);
}

PressedCaptionButton::~PressedCaptionButton() {
    // The window is looked up again from its handle, as it may have been destroyed while the
    // button was held.
    if (Window* object = FindWindowQuietly(window_)) {
        object->pressedButton = 0;
        PaintDefaultFrame(window_);
    }
}

}  // namespace platform
