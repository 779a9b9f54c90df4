/*
 * Paints raised, sunken, flat and mono edges, and the push button, check box and radio button
 * glyphs, in system colours. Both entry points resolve the DC, build a Raster over it and turn the
 * caller's rectangle into surface pixels before any helper runs. Edge picks up to two rings of
 * colours, DrawRing paints each and hands back what is left inside, and the glyph helpers paint
 * within that. The caller's rectangle is written only when an adjust flag asks for it.
 */
#include "platform/gdi/FrameDrawing.h"

#include "platform/gdi/SystemColors.h"
#include "platform/gdi/detail/Raster.h"
#include "platform/gdi/detail/ScanConvert.h"
#include "platform/system/LastError.h"

#include <algorithm>

namespace platform {
namespace {

// Holds system colour indices, not COLORREF values; FillSysColorRect looks the colour up at the
// moment of painting.
struct Ring {
    int topLeft;
    int bottomRight;
};

void FillSysColorRect(Raster& raster, const RECT& r, int colorIndex) {
    Paint paint = raster.SolidPaint(GetSysColor(colorIndex));
    // Forces a plain copy, so the frame's colours do not mix with what is already on the surface.
    paint.rop2 = R2_COPYPEN;
    raster.FillRect(r, paint);
}

// One ring of an edge on the chosen sides; answers the rectangle inside it.
RECT DrawRing(Raster& raster, RECT r, Ring ring, UINT sides) {
    // The left and top lines stop one pixel short of the far corners, which the right and bottom
    // lines cover. In {0,0,10,10} the left line takes rows 0 to 8, the top line columns 0 to 8,
    // and column 9 and row 9 are full length.
    if (RectIsEmpty(r)) return r;
    if (sides & BF_LEFT) FillSysColorRect(raster, {r.left, r.top, r.left + 1, r.bottom - 1}, ring.topLeft);
    if (sides & BF_TOP) FillSysColorRect(raster, {r.left, r.top, r.right - 1, r.top + 1}, ring.topLeft);
    if (sides & BF_RIGHT) FillSysColorRect(raster, {r.right - 1, r.top, r.right, r.bottom}, ring.bottomRight);
    if (sides & BF_BOTTOM) FillSysColorRect(raster, {r.left, r.bottom - 1, r.right, r.bottom}, ring.bottomRight);
    // Only the sides that were drawn move inward, so on an omitted side the next ring and the
    // middle reach the original boundary.
    if (sides & BF_LEFT) ++r.left;
    if (sides & BF_TOP) ++r.top;
    if (sides & BF_RIGHT) --r.right;
    if (sides & BF_BOTTOM) --r.bottom;
    return r;
}

// Draws an edge in surface pixels; answers the rectangle inside it.
RECT Edge(Raster& raster, RECT r, UINT edge, UINT flags) {
    std::optional<Ring> outer, inner;
    // BF_MONO wins over BF_FLAT when both are set. In either style a ring has one colour all
    // round, so raised and sunken look alike.
    if (flags & BF_MONO) {
        if (edge & BDR_OUTER) outer = Ring{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
        if (edge & BDR_INNER) inner = Ring{COLOR_WINDOW, COLOR_WINDOW};
    } else if (flags & BF_FLAT) {
        if (edge & BDR_OUTER) outer = Ring{COLOR_3DSHADOW, COLOR_3DSHADOW};
        if (edge & BDR_INNER) inner = Ring{COLOR_3DFACE, COLOR_3DFACE};
    } else {
        // With both the raised and the sunken bit of a ring set, raised wins. BF_SOFT then
        // exchanges only the two top-left colours: a soft EDGE_RAISED gets COLOR_3DHILIGHT outside
        // and COLOR_3DLIGHT inside, while its bottom-right colours stay put.
        if (edge & BDR_RAISEDOUTER) outer = Ring{COLOR_3DLIGHT, COLOR_3DDKSHADOW};
        else if (edge & BDR_SUNKENOUTER) outer = Ring{COLOR_3DSHADOW, COLOR_3DHILIGHT};
        if (edge & BDR_RAISEDINNER) inner = Ring{COLOR_3DHILIGHT, COLOR_3DSHADOW};
        else if (edge & BDR_SUNKENINNER) inner = Ring{COLOR_3DDKSHADOW, COLOR_3DLIGHT};
        // A soft raised button shows its brightest colour outside.
        if ((flags & BF_SOFT) && outer && inner && (edge & BDR_RAISEDOUTER)) std::swap(outer->topLeft, inner->topLeft);
    }
    // The flags serve directly as the side mask, since BF_LEFT to BF_BOTTOM are their low four
    // bits. The inner ring starts from the rectangle the outer one leaves, so this order matters.
    if (outer) r = DrawRing(raster, r, *outer, flags);
    if (inner) r = DrawRing(raster, r, *inner, flags);
    if ((flags & BF_MIDDLE) && !RectIsEmpty(r)) FillSysColorRect(raster, r, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
    return r;
}

// An odd leftover pixel goes to the right or bottom, as the halving rounds down: {0,0,20,13} gives
// side 13 and left 7 / 2 = 3, so {3,0,16,13}.
RECT CentredSquare(const RECT& r) {
    LONG side = std::min(r.right - r.left, r.bottom - r.top);
    LONG left = r.left + (r.right - r.left - side) / 2, top = r.top + (r.bottom - r.top - side) / 2;
    return {left, top, left + side, top + side};
}

// The check mark: seven columns three pixels tall in a V, scaled to the box.
void CheckMark(Raster& raster, const RECT& inside, int colorIndex) {
    // Top of each column in units. The deepest column starts at 4 and is 3 tall, so the whole mark
    // fits a square of 7 by 7 units.
    static constexpr int kDrop[7] = {2, 3, 4, 3, 2, 1, 0};
    LONG size = std::min(inside.right - inside.left, inside.bottom - inside.top);
    // Dividing by 9 leaves about one unit of margin around the 7. A 13 pixel box with a two-ring
    // edge has 9 pixels inside, giving unit 1 and a mark starting 1 pixel in.
    LONG unit = std::max<LONG>(1, size / 9);
    LONG left = inside.left + (inside.right - inside.left - 7 * unit) / 2;
    LONG top = inside.top + (inside.bottom - inside.top - 7 * unit) / 2;
    for (int k = 0; k < 7; ++k)
        FillSysColorRect(raster,
                         {left + k * unit, top + kDrop[k] * unit, left + (k + 1) * unit, top + (kDrop[k] + 3) * unit},
                         colorIndex);
}

void CheckBox(Raster& raster, const RECT& r, UINT state) {
    RECT box = CentredSquare(r);
    UINT flags = BF_RECT | ((state & DFCS_FLAT) ? BF_FLAT : 0) | ((state & DFCS_MONO) ? BF_MONO : 0);
    RECT inside = Edge(raster, box, EDGE_SUNKEN, flags);
    bool dim = (state & (DFCS_INACTIVE | DFCS_PUSHED)) || ((state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED));
    // Edge is called without BF_MIDDLE, so the background is painted here and can be left out for
    // DFCS_TRANSPARENT. It must come before the check mark, which it would otherwise cover.
    if (!(state & DFCS_TRANSPARENT)) FillSysColorRect(raster, inside, dim ? COLOR_3DFACE : COLOR_WINDOW);
    if (state & DFCS_CHECKED) {
        // Inactive is tested first, so a disabled three-state box shows grey text colour rather
        // than the shadow colour.
        int ink = (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT
                  : (state & DFCS_BUTTON3STATE) ? COLOR_3DSHADOW
                                                : COLOR_WINDOWTEXT;
        CheckMark(raster, inside, ink);
    }
}

void RadioButton(Raster& raster, const RECT& r, UINT state) {
    RECT box = CentredSquare(r);
    RowRange rows{box.top, box.bottom};
    double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    // The inset moves all four sides in and the corner radii are half the remaining size, which
    // turns the rounded box into a circle.
    auto disc = [&](double inset) {
        BoxF b{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
        return RoundedBoxSpans(b, (b.right - b.left) / 2, (b.bottom - b.top) / 2, rows);
    };
    // A ring's upper-left half in one colour, lower-right in the other.
    auto ring = [&](double inset, int upperLeft, int lowerRight) {
        std::vector<Span> outline, interior;
        SplitOutline(disc(inset), outline, interior);
        // Goes pixel by pixel because the colour can change within a span. With a 13 pixel box at
        // the origin the centre is 6.5, so pixel (2,3) gives -4 + -3 = -7 and takes the upper-left
        // colour; a sum of 0 takes the lower-right one.
        for (const Span& s : outline)
            for (LONG x = s.x0; x < s.x1; ++x)
                FillSysColorRect(raster, {x, s.y, x + 1, s.y + 1}, (x + 0.5 - cx) + (s.y + 0.5 - cy) < 0 ? upperLeft : lowerRight);
    };
    ring(0, COLOR_3DSHADOW, COLOR_3DHILIGHT);
    ring(1, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    bool dim = state & (DFCS_INACTIVE | DFCS_PUSHED);
    if (!(state & DFCS_TRANSPARENT)) {
        std::vector<Span> outline, interior;
        // Uses the same disc as the inner ring and fills only its interior, so the ring just drawn
        // is not painted over.
        SplitOutline(disc(1), outline, interior);
        Paint paint = raster.SolidPaint(GetSysColor(dim ? COLOR_3DFACE : COLOR_WINDOW));
        paint.rop2 = R2_COPYPEN;
        raster.Fill(RegionFromSpans(interior), paint);
    }
    if (state & DFCS_CHECKED) {
        double side = box.right - box.left;
        // A third of the side, but at least 2 so that the dot stays visible in small boxes: side
        // 13 gives about 4.33, side 5 gives 2.
        double dot = std::max(2.0, side / 3);
        Paint paint = raster.SolidPaint(GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        paint.rop2 = R2_COPYPEN;
        raster.Fill(RegionFromSpans(DiscSpans({cx, cy}, dot, rows)), paint);
    }
}

}  // namespace

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    if (!rect || (flags & BF_DIAGONAL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Raster raster(*dc);
    RECT surface = dc->ToSurfaceRect(*rect);
    RECT inside = Edge(raster, surface, edge, flags);
    // The ring widths are applied as differences, so the rectangle stays in the caller's
    // coordinates. A full EDGE_RAISED turns {10,10,50,30} into {12,12,48,28}; sides without a line
    // do not move.
    if (flags & BF_ADJUST) {
        rect->left += inside.left - surface.left;
        rect->top += inside.top - surface.top;
        rect->right -= surface.right - inside.right;
        rect->bottom -= surface.bottom - inside.bottom;
    }
    return TRUE;
}

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    if (!rect || type != DFC_BUTTON) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Raster raster(*dc);
    RECT surface = dc->ToSurfaceRect(*rect);
    // The low byte names the button kind and the higher bits its state. Push is tested first, then
    // the radio kinds; DFCS_BUTTONCHECK is 0 and cannot be tested as a bit, so the check box is
    // the fallback, three-state included.
    UINT kind = state & 0xFF;
    if (kind & DFCS_BUTTONPUSH) {
        // A checked push button looks the same as a pressed one. BF_SOFT below then has no effect,
        // as Edge applies it only to a raised outer ring.
        UINT edge = (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
        UINT flags = BF_RECT | BF_SOFT | BF_MIDDLE | ((state & DFCS_FLAT) ? BF_FLAT : 0) | ((state & DFCS_MONO) ? BF_MONO : 0);
        RECT inside = Edge(raster, surface, edge, flags);
        if (state & DFCS_ADJUSTRECT) {
            rect->left += inside.left - surface.left;
            rect->top += inside.top - surface.top;
            rect->right -= surface.right - inside.right;
            rect->bottom -= surface.bottom - inside.bottom;
        }
    } else if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
        RadioButton(raster, surface, state);
    } else {
        CheckBox(raster, surface, state);
    }
    return TRUE;
}

}  // namespace platform
