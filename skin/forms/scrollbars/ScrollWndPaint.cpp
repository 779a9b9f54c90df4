// Where a wrapper's bars lie and how both bars and the corner box between
// them reach the window.

#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/scrollbars/ScrollTrackState.h"
#include "skin/forms/scrollbars/detail/BarBackground.h"

#include "skin/forms/mdi/MDIWnd.h"
#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

namespace {

// A track section with this transparency counts as clear, and the corner box then takes the
// window's background colour.
constexpr int kOpaqueTrackTransparency = 100;

TRect PaintWindowScreenRect(platform::HWND handle) {
    platform::RECT r{};
    platform::GetWindowRect(handle, &r);
    return r;
}

TRect ToWindow(const TRect& screen, const TRect& window) {
    return TRect(screen.Left - window.Left, screen.Top - window.Top, screen.Right - window.Left,
                 screen.Bottom - window.Top);
}

}  // namespace

// Asks the window for its background and corrects where the image starts relative to the window.
// The MDI case returns first, so the provider's offsets never apply to it.
TSkParentCache BarBackground(const TxScrollWnd& wrapper) {
    TSkParentBgInfo info;
    QueryWindowBackground(info, wrapper.WindowHandle, false);
    TSkParentCache cache = ParentCacheFromBgInfo(info);
    // The form answers for its client area; an MDI client may lie anywhere in it.
    if (const auto* mdi = dynamic_cast<const TxMDIWnd*>(&wrapper)) {
        const TRect inForm = mdi->ClientRectInForm();
        cache.OffsetX = inForm.Left;
        cache.OffsetY = inForm.Top;
        return cache;
    }
    if (auto* provider = wrapper.SkinData ? dynamic_cast<TSkinProvider*>(wrapper.SkinData->OwnerObj) : nullptr) {
        // The offsets from the answer are dropped. Without a border window they stay zero; with
        // one, the image is taken to begin further out by the extra border or title and the
        // shadow.
        cache.OffsetX = cache.OffsetY = 0;
        if (const TxBorderForm* border = provider->BorderWindow()) {
            const TRect shadow = provider->ShadowSize();
            cache.OffsetX = ExtBorderDelta(border) + shadow.Left;
            cache.OffsetY = ExtTitleDelta(border) + shadow.Top;
        }
    }
    return cache;
}

// The bar's place in screen coordinates, read anew from the window at each call. Both bars must
// exist even if one is hidden, since each one's thickness shortens the other; without them the
// rectangle is empty.
TRect TxScrollWnd::HorzBarRect() const {
    TRect r = PaintWindowScreenRect(WindowHandle);
    if (!HorzBar || !VertBar) return TRect();
    // BarVisible works as a factor, so a hidden bar has thickness 0. For a window from 100 to 500,
    // edges of 2 and a visible right-hand bar of 17, the horizontal bar runs from 102 to 481.
    const int horz = GetScrollMetric(*HorzBar, true, false) * HorzBar->BarVisible;
    const int vert = GetScrollMetric(*VertBar, true, false) * VertBar->BarVisible;
    r.Bottom -= BottomEdge;
    r.Top = r.Bottom - horz;
    if (LeftScrollBar) {
        r.Left += vert + LeftEdge;
        r.Right -= RightEdge;
    } else {
        r.Left += LeftEdge;
        r.Right -= vert + RightEdge;
    }
    return r;
}

TRect TxScrollWnd::VertBarRect() const {
    TRect r = PaintWindowScreenRect(WindowHandle);
    if (!HorzBar || !VertBar) return TRect();
    const int horz = GetScrollMetric(*HorzBar, true, false) * HorzBar->BarVisible;
    const int vert = GetScrollMetric(*VertBar, true, false) * VertBar->BarVisible;
    r.Top += TopEdge;
    // Ends above the horizontal bar, which leaves the corner box free for PaintScrollBars.
    r.Bottom -= horz + BottomEdge;
    if (LeftScrollBar) {
        r.Left += LeftEdge;
        r.Right = r.Left + vert;
    } else {
        // The outer side is set first, because the inner one is derived from it.
        r.Right -= RightEdge;
        r.Left = r.Right - vert;
    }
    return r;
}

// An unknown kind leaves `rect` as it was. True tells that the kind is known, not that the bar
// shows: the rectangle may still be empty.
bool TxScrollWnd::BarRectByKind(int kind, TRect& rect) const {
    if (kind == kHorzBar) rect = HorzBarRect();
    else if (kind == kVertBar) rect = VertBarRect();
    else return false;
    return true;
}

// Expects the corner in screen coordinates and tells whether dragging there could size the top
// window.
bool TxScrollWnd::HasSizeGrip(const TRect& cornerRect) const {
    const platform::HWND parent = platform::GetParent(WindowHandle);
    if (!parent) return true;
    // The parent must itself be at the top; deeper windows get no grip.
    if (platform::GetParent(parent)) return false;
    platform::RECT client{};
    platform::GetClientRect(parent, &client);
    platform::POINT topLeft{client.left, client.top}, bottomRight{client.right, client.bottom};
    platform::ClientToScreen(parent, &topLeft);
    platform::ClientToScreen(parent, &bottomRight);
    // The edge is added back to reach the window's outer side: a corner ending at 498 with an edge
    // of 2 matches a parent's client area ending at 500. One pixel off means no grip.
    const bool bottom = cornerRect.Bottom + BottomEdge == bottomRight.y;
    if (LeftScrollBar) return bottom && cornerRect.Left - LeftEdge == topLeft.x;
    return bottom && cornerRect.Right + RightEdge == bottomRight.x;
}

platform::LRESULT TxScrollWnd::PaintScrollBars(platform::HDC dc) {
    if (SkinData) {
        // Worked out afresh at each paint; while painting is deferred nothing is drawn and the
        // answer is 0.
        SkinData->DeferPaint = SkinData->CalcDeferPaint();
        if (SkinData->DeferPaint) return 0;
        if (TControl* owner = OwnerControl()) {
            if (owner->ControlState.Contains(TControlStateItem::csCreating)) return 0;
            // Both must say hidden before painting is skipped, since the control's own idea and
            // the system's can differ.
            if (!owner->IsShowing() && !platform::IsWindowVisible(WindowHandle)) return 0;
        }
        // The bars and the corner are painted over the background, so a stale one is rebuilt
        // before any of them.
        if (SkinData->BgDirty) platform::SendMessage(WindowHandle, SkinCommandMsg, MakeSkinWParam(ScRebuildFrame), 0);
    }
    // No bar shows: the window's DC is not even taken, so a frame the
    // window's own procedure left alone (an animation running) stays as it is.
    if (!HorzBar || !VertBar || (!HorzBar->BarVisible && !VertBar->BarVisible)) return 0;
    // Only a DC taken here is released at the end; the caller's stays with the caller.
    const bool ownDC = dc == nullptr;
    if (ownDC) dc = platform::GetWindowDC(WindowHandle);
    const TRect window = PaintWindowScreenRect(WindowHandle);
    const TxScrollTrackState& state = ScrollTrackState();
    // The pressed look goes to the bar being tracked; the other is painted with no part pressed.
    if (HorzBar->BarVisible)
        PaintBar(*HorzBar, WindowHandle, dc, state.TrackBar == kHorzBar ? state.PressedPart : kPartNone,
                 ToWindow(HorzBarRect(), window));
    if (VertBar->BarVisible)
        PaintBar(*VertBar, WindowHandle, dc, state.TrackBar == kVertBar ? state.PressedPart : kPartNone,
                 ToWindow(VertBarRect(), window));
    // The box exists only where both bars meet. It is in window coordinates: in a window 400 wide
    // and 300 high, with edges of 2 and bars of 17, it spans 381 to 398 across and 281 to 298
    // down.
    if (HorzBar->BarVisible && VertBar->BarVisible && SkinManager) {
        const int horz = GetScrollMetric(*HorzBar, true, false), vert = GetScrollMetric(*VertBar, true, false);
        TRect corner;
        corner.Bottom = window.Height() - BottomEdge;
        corner.Top = corner.Bottom - horz;
        if (LeftScrollBar) {
            corner.Left = LeftEdge;
            corner.Right = corner.Left + vert;
        } else {
            corner.Right = window.Width() - RightEdge;
            corner.Left = corner.Right - vert;
        }
        auto box = NewBitmap32(corner.Width(), corner.Height());
        const TSkinContent& skin = SkinManager->Skin();
        TSkParentBgInfo info;
        QueryWindowBackground(info, WindowHandle, false);
        // The piece of the background image lying under the corner is copied, so the box continues
        // the picture around it.
        if (info.Kind == bgBitmap && info.Bitmap) {
            platform::BitBlt(box->Canvas()->Handle(), 0, 0, corner.Width(), corner.Height(),
                             info.Bitmap->Canvas()->Handle(), corner.Left + info.OffsetX, corner.Top + info.OffsetY,
                             platform::SRCCOPY);
        } else {
            std::uint32_t color = static_cast<std::uint32_t>(ColorToRGB(static_cast<TColor>(info.Color)));
            const int track = skin.StdIndexes.ScrollBars[0].Section;
            // The index is checked before it is used to look into GeneralData; an invalid one
            // counts as not clear and leads to the skin's global colour.
            const bool clearTrack = skin.SectionIndexValid(track) &&
                                    skin.GeneralData[static_cast<std::size_t>(track)].Transparency ==
                                        kOpaqueTrackTransparency;
            if (!clearTrack) color = GlobalBackColor(skin);
            FillColor(*box, TRect(0, 0, corner.Width(), corner.Height()), color);
        }
        const int grip = skin.StdIndexes.GlobalMask("GRIPIMAGE");
        const TRect screenCorner(corner.Left + window.Left, corner.Top + window.Top, corner.Right + window.Left,
                                 corner.Bottom + window.Top);
        // The mask index is checked first, as the skin may have no grip image. HasSizeGrip
        // compares with the parent's screen position, hence the shifted rectangle.
        if (skin.MaskIndexValid(grip) && HasSizeGrip(screenCorner)) {
            const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(grip)];
            DrawMaskFrame(*box, TPoint{corner.Width() - MaskFrameWidth(mask), corner.Height() - MaskFrameHeight(mask)},
                          0, DefaultParentCache, mask, kMaskFrameNormal);
        }
        // The finished box goes over in one copy, so the background never shows without its grip.
        platform::BitBlt(dc, corner.Left, corner.Top, corner.Width(), corner.Height(), box->Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
    }
    if (ownDC) platform::ReleaseDC(WindowHandle, dc);
    return 0;
}
