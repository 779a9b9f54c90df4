// A window's own bevel and border band, inside the frame the window system
// gives it: the outer and the inner cut, each BevelWidth pixels, on the
// edges asked, then BorderWidth pixels in the brush's colour all round; the
// client area is what remains.
#include "ui/forms/WinControl.h"

#include "ui/core/TypeInfo.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/FrameDrawing.h"
#include "platform/gdi/RectFills.h"
#include "platform/system/Geometry.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

#include <algorithm>

namespace {

// Flags for DrawEdge's inner line. bvNone and bvSpace both draw nothing here; they differ in
// BevelSize, where bvSpace still takes its width.
platform::UINT InnerLines(TBevelCut cut) {
    switch (cut) {
        case TBevelCut::bvLowered: return platform::BDR_SUNKENINNER;
        case TBevelCut::bvRaised: return platform::BDR_RAISEDINNER;
        default: return 0;
    }
}

platform::UINT OuterLines(TBevelCut cut) {
    switch (cut) {
        case TBevelCut::bvLowered: return platform::BDR_SUNKENOUTER;
        case TBevelCut::bvRaised: return platform::BDR_RAISEDOUTER;
        default: return 0;
    }
}

// bkTile adds no flag and so gets DrawEdge's usual look; BevelPaint does not come here for bkNone.
platform::UINT KindFlags(TBevelKind kind) {
    switch (kind) {
        case TBevelKind::bkSoft: return platform::BF_SOFT;
        case TBevelKind::bkFlat: return platform::BF_FLAT;
        default: return 0;
    }
}

platform::UINT EdgeFlags(TBevelEdges edges) {
    platform::UINT flags = 0;
    if (edges.Contains(TBevelEdge::beLeft)) flags |= platform::BF_LEFT;
    if (edges.Contains(TBevelEdge::beTop)) flags |= platform::BF_TOP;
    if (edges.Contains(TBevelEdge::beRight)) flags |= platform::BF_RIGHT;
    if (edges.Contains(TBevelEdge::beBottom)) flags |= platform::BF_BOTTOM;
    return flags;
}

}  // namespace

// The names stand in the order of the enumerators, so a new value has to go into both lists at the
// same place.
const TEnumInfo& BevelCutInfo() {
    static const TEnumInfo info("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    return info;
}

const TEnumInfo& BevelKindInfo() {
    static const TEnumInfo info("TBevelKind", {"bkNone", "bkTile", "bkSoft", "bkFlat"});
    return info;
}

const TEnumInfo& BevelEdgeInfo() {
    static const TEnumInfo info("TBevelEdge", {"beLeft", "beTop", "beRight", "beBottom"}, "TBevelEdges");
    return info;
}

// Pixels the bevel takes on one edge. With BevelWidth 2, a raised inner and a bvSpace outer cut
// take 2 + 2 = 4; with bvNone as the outer cut it is 2.
int TWinControl::BevelSize() const {
    if (bevelKind_ == TBevelKind::bkNone) return 0;
    return (bevelInner_ != TBevelCut::bvNone ? bevelWidth_ : 0) + (bevelOuter_ != TBevelCut::bvNone ? bevelWidth_ : 0);
}

// The default handler first turns the window's rectangle into the client's in place; this then
// shrinks the result. A border of 3 and a bevel of 2 on the left edge alone move the left side in
// by 5 and the other sides by 3.
void TWinControl::BevelCalcSize(TMessage& m) {
    DefaultHandler(m);
    auto* rect = reinterpret_cast<platform::RECT*>(m.LParam);
    if (!rect) return;
    const int border = FrameBorderWidth();
    platform::InflateRect(rect, -border, -border);
    const int bevel = BevelSize();
    if (bevelEdges_.Contains(TBevelEdge::beLeft)) rect->left += bevel;
    if (bevelEdges_.Contains(TBevelEdge::beTop)) rect->top += bevel;
    if (bevelEdges_.Contains(TBevelEdge::beRight)) rect->right -= bevel;
    if (bevelEdges_.Contains(TBevelEdge::beBottom)) rect->bottom -= bevel;
    // In a window smaller than its frame the sides would cross; the client area stops at zero size
    // instead.
    rect->right = std::max(rect->right, rect->left);
    rect->bottom = std::max(rect->bottom, rect->top);
}

// Walks BevelCalcSize backwards: from the client area out over the border band, then over the
// bevel on its edges. A change to the one has to be made in the other.
void TWinControl::BevelPaint() {
    const int border = FrameBorderWidth();
    if (!handle_ || (bevelKind_ == TBevelKind::bkNone && border <= 0)) return;
    // The window's own context, since a client context cannot draw on the frame.
    const platform::HDC dc = platform::GetWindowDC(handle_);
    if (!dc) return;
    // In window coordinates: the client area, and around it the band and the bevel.
    platform::RECT window{}, client{};
    platform::GetWindowRect(handle_, &window);
    platform::GetClientRect(handle_, &client);
    platform::POINT origin{0, 0};
    platform::ClientToScreen(handle_, &origin);
    // GetClientRect starts at 0,0; the shift puts it in window coordinates. A window at 100 whose
    // client area starts at screen 105 gives a left side of 5.
    platform::OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    platform::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    platform::RECT band = client;
    platform::InflateRect(&band, border, border);
    platform::RECT outer = band;
    if (bevelKind_ != TBevelKind::bkNone) {
        const int bevel = BevelSize();
        if (bevelEdges_.Contains(TBevelEdge::beLeft)) outer.left -= bevel;
        if (bevelEdges_.Contains(TBevelEdge::beTop)) outer.top -= bevel;
        if (bevelEdges_.Contains(TBevelEdge::beRight)) outer.right += bevel;
        if (bevelEdges_.Contains(TBevelEdge::beBottom)) outer.bottom += bevel;
        // BF_ADJUST makes DrawEdge shrink the rectangle it is given, so it works on a copy.
        platform::RECT edge = outer;
        platform::DrawEdge(dc, &edge, InnerLines(bevelInner_) | OuterLines(bevelOuter_),
                           EdgeFlags(bevelEdges_) | KindFlags(bevelKind_) | platform::BF_ADJUST);
    }
    // The client area is out of the clip region, so only the ring between it and the bevel gets
    // the brush.
    platform::FillRect(dc, &band, brush_.Handle());
    platform::ReleaseDC(handle_, dc);
}

// The zero position and size are ignored because of the flags; SWP_FRAMECHANGED has the client
// area calculated again although the size stays the same.
void TWinControl::FrameChanged() {
    if (!handle_) return;
    platform::SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOZORDER |
                               platform::SWP_NOACTIVATE | platform::SWP_FRAMECHANGED);
}

void TWinControl::SetBevelKind(TBevelKind value) {
    if (value == bevelKind_) return;
    bevelKind_ = value;
    FrameChanged();
}

void TWinControl::SetBevelInner(TBevelCut value) {
    if (value == bevelInner_) return;
    bevelInner_ = value;
    FrameChanged();
}

void TWinControl::SetBevelOuter(TBevelCut value) {
    if (value == bevelOuter_) return;
    bevelOuter_ = value;
    FrameChanged();
}

void TWinControl::SetBevelEdges(TBevelEdges value) {
    if (value == bevelEdges_) return;
    bevelEdges_ = value;
    FrameChanged();
}

// Limited before the comparison, so setting 0 while the width is 1 changes nothing.
void TWinControl::SetBevelWidth(int value) {
    value = std::max(1, value);
    if (value == bevelWidth_) return;
    bevelWidth_ = value;
    FrameChanged();
}

// Goes through the virtual BorderWidthChanged, not straight to FrameChanged, so a control that
// keeps the border inside its client area can answer in its own way.
void TWinControl::SetBorderWidth(int value) {
    value = std::max(0, value);
    if (value == borderWidth_) return;
    borderWidth_ = value;
    BorderWidthChanged();
}
