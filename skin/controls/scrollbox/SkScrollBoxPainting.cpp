// The skinned scroll box's painting: the client behind the children through
// the cache or straight from the section, the border and bars in the
// non-client area, and its print.

#include "skin/controls/scrollbox/SkScrollBox.h"

#include "skin/forms/scrollbars/ScrollWnd.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/CacheCopies.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/Painting.h"

namespace {

// A DC of the box, or the one given; its state given back at the end.
class TScrollBoxDC {
public:
    // With no DC given, it opens one for the whole window, whose origin is the border's corner, or
    // for the client area only. saved_ is declared after dc_ because members are set up in that
    // order and SaveDC needs the DC.
    TScrollBoxDC(platform::HWND window, platform::HDC given, bool whole)
        : window_(window), own_(!given),
          dc_(given ? given : (whole ? platform::GetWindowDC(window) : platform::GetDC(window))),
          saved_(platform::SaveDC(dc_)) {}
    ~TScrollBoxDC() {
        // The state goes back before the DC does; a DC that was handed in is restored but left to
        // its owner.
        platform::RestoreDC(dc_, saved_);
        if (own_) platform::ReleaseDC(window_, dc_);
    }
    // A copy would restore and release the same DC a second time.
    TScrollBoxDC(const TScrollBoxDC&) = delete;
    TScrollBoxDC& operator=(const TScrollBoxDC&) = delete;
    platform::HDC Handle() const { return dc_; }

private:
    platform::HWND window_;
    bool own_;
    platform::HDC dc_;
    int saved_;
};

}  // namespace

// The cache spans the whole window, border included, so the client part starts at (FrameSize,
// FrameSize) in it. An OnPaint handler draws on top of the skin.
void TSkScrollBox::RebuildCache() {
    TSkCommonData& data = *SkinData();
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    cache.SetSize(Width(), Height());
    PaintSkinOverParent(data, Parent(), true, cache, TPoint{Left(), Top()}, TRect(0, 0, Width(), Height()), 0);
    // Cleared before the handler runs, so a change the handler makes to the flag is kept.
    data.BgDirty = false;
    if (OnPaint) {
        cache.Canvas()->Lock();
        OnPaint(&cache);
        cache.Canvas()->Unlock();
    }
}

void TSkScrollBox::PaintToDC(platform::HDC dc) {
    TScrollBoxDC target(Handle(), dc, false);
    // An OnPaint handler draws into the cache bitmap, so with one set even a plain box must go
    // through the cache.
    if ((!PlainLook() && !SkinData()->CustomColor()) || OnPaint) PaintCached(target.Handle());
    else PaintDirect(target.Handle());
    // Children that show the box's background can draw only after it has been painted.
    NotifyChildrenParentUpdated(this);
}

void TSkScrollBox::PaintCached(platform::HDC dc) {
    TSkCommonData& data = *SkinData();
    data.DeferPaint = data.CalcDeferPaint();
    if (data.DeferPaint) return;
    // Taken before PartlyHidden is set anew below: a paint that was clipped last time forces a
    // rebuild this time.
    const bool rebuild = data.PartlyHidden || data.BgDirty;
    platform::RECT clip{};
    platform::GetClipBox(dc, &clip);
    data.PartlyHidden = data.BackgroundFollowsParent() &&
                        (platform::RectWidth(clip) != Width() || platform::RectHeight(clip) != Height());
    if (rebuild || !data.CacheBitmap || data.CacheBitmap->Empty()) RebuildCache();
    const int frame = FrameSize();
    const TRect inner(0, 0, Width() - 2 * frame, Height() - 2 * frame);
    // Skips the border in the cache, so its point (frame, frame) lands on the client's (0, 0).
    CopyCacheExceptChildren(*this, data, TRect(frame, frame, Width() - frame, Height() - frame), 0, 0, false, dc,
                            inner);
    PaintChildGraphicControls(dc, this, true, TPoint{0, 0});
}

void TSkScrollBox::PaintDirect(platform::HDC dc) {
    TSkCommonData& data = *SkinData();
    data.DeferPaint = false;
    const int frame = FrameSize();
    {
        const int saved = platform::SaveDC(dc);
        // Moves the origin so that window coordinates fit a client DC: with a frame of 2, window
        // point (2, 2) falls on client point (0, 0).
        platform::OffsetViewportOrgEx(dc, -frame, -frame, nullptr);
        std::uint32_t color = static_cast<std::uint32_t>(ColorToRGB(Color()));
        if (!data.CustomColor()) {
            TSkParentBgInfo info;
            // Set beforehand so that a query nobody answers falls through to the state colour.
            info.Kind = bgNoAnswer;
            data.FillParentBgInfo(info, 0, Handle());
            if (info.Kind == bgColor) color = info.Color;
            else color = data.GetStateColor(0);
        }
        const TRect whole(0, 0, Width(), Height());
        // A skin border reaches inside the frame, so border and fill are put together in a bitmap
        // first and copied in one go, without flicker.
        if (data.MaxBorderWidth() > 0) {
            if (!data.CacheBitmap) data.SizeCacheBitmap();
            data.CacheBitmap->SetSize(Width(), Height());
            TRect inner;
            PaintControlBorder(data.CacheBitmap->Canvas()->Handle(), whole, 0, inner, 0, data);
            FillColor(*data.CacheBitmap, inner, color);
            platform::BitBlt(dc, frame, frame, Width() - 2 * frame, Height() - 2 * frame,
                             data.CacheBitmap->Canvas()->Handle(), frame, frame, platform::SRCCOPY);
        } else {
            const platform::HBRUSH brush = platform::CreateSolidBrush(color);
            platform::RECT r{frame, frame, Width() - frame, Height() - frame};
            platform::FillRect(dc, &r, brush);
            // A brush is a GDI object the process must free itself, or each paint would leak one.
            platform::DeleteObject(brush);
        }
        // Graphic children are placed in client coordinates, so the shifted origin has to go
        // first.
        platform::RestoreDC(dc, saved);
    }
    PaintChildGraphicControls(dc, this, true, TPoint{0, 0});
    // A plain look keeps no cache between paints; the cached path makes one again when it finds
    // none.
    data.CacheBitmap.reset();
}

void TSkScrollBox::PaintNonClient() {
    if (PaintingHeld()) return;
    TSkCommonData& data = *SkinData();
    TScrollBoxDC window(Handle(), nullptr, true);
    if (!PlainLook()) {
        if (!ControlIsReady(this)) return;
        data.DeferPaint = data.CalcDeferPaint();
        if (data.DeferPaint) return;
        if (data.BgDirty || !data.CacheBitmap || data.CacheBitmap->Empty()) RebuildCache();
        // The corners are finished in the cache before its border strips are copied to the window.
        PaintBorderCorners(data, 0, kAllCornerSet);
        CopyBorderStrips(window.Handle(), {0, 0}, FrameSize(), data.CacheBitmap->Canvas()->Handle(), {0, 0}, Width(),
                         Height());
    } else {
        TRect inner;
        PaintControlBorder(window.Handle(), TRect(0, 0, Width(), Height()), FrameSize(), inner, 0, data);
        data.CacheBitmap.reset();
    }
    // The bars come last because they lie over what was just painted.
    if (ScrollWrapper && ScrollWrapper->VertBar) ScrollWrapper->PaintScrollBars(window.Handle());
}

// Paints the background only if the section is opaque or the parent's background is plain.
// Otherwise it just reports the erase as done, so the system does not fill the area with its own
// brush. While painting is held, only the print target gets through.
void TSkScrollBox::EraseBackground(TMessage& m) {
    TSkCommonData& data = *SkinData();
    const auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    if ((PaintingHeld() && dc != data.PrintTarget) || !ControlIsReady(this)) return;
    const TSkinContent* skin = data.SkinManager() ? &data.SkinManager()->Skin() : nullptr;
    const bool opaque = skin && skin->SectionIndexValid(data.SectionIndex) &&
                        skin->GeneralData[static_cast<std::size_t>(data.SectionIndex)].Transparency == 0;
    const bool plainParent = Parent() && (SendSkinCommandTo(Parent(), ScPlainBackground) & 1) != 0;
    if (opaque || plainParent) PaintToDC(dc);
    m.Result = 1;
}

void TSkScrollBox::PaintClientMessage(TMessage& m) {
    platform::PAINTSTRUCT paint{};
    if (!PlainLook()) {
        // The DC from BeginPaint is not used, but the pair is needed to validate the area; without
        // it WM_PAINT would keep coming. With no DC in WParam, PaintToDC opens its own.
        platform::BeginPaint(Handle(), &paint);
        PaintToDC(reinterpret_cast<platform::HDC>(m.WParam));
        platform::EndPaint(Handle(), &paint);
        return;
    }
    // Only what is invalid is erased and painted, so a scroll repaints only the strip it uncovered.
    const platform::HDC dc = platform::BeginPaint(Handle(), &paint);
    PaintChildGraphicControls(m.WParam ? reinterpret_cast<platform::HDC>(m.WParam) : dc, this, true, TPoint{0, 0});
    platform::EndPaint(Handle(), &paint);
}

// Whatever the painting does to the given DC, the caller gets it back as it came.
void TSkScrollBox::Print(TMessage& m) {
    TSkCommonData& data = *SkinData();
    const auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    data.DeferPaint = false;
    if (!dc || !ControlIsReady(this)) return;
    const int saved = platform::SaveDC(dc);
    RebuildCache();
    const int frame = FrameSize();
    // Border and bars are drawn while the origin is still the window's corner. The strips must
    // also come before PaintToDC, which drops the cache of a plain box.
    CopyBorderStrips(dc, {0, 0}, frame, data.CacheBitmap->Canvas()->Handle(), {0, 0}, Width(), Height());
    if (ScrollWrapper) ScrollWrapper->PaintScrollBars(dc);
    platform::OffsetViewportOrgEx(dc, frame, frame, nullptr);
    // Keeps the client painting off the border and bars already drawn.
    platform::IntersectClipRect(dc, 0, 0, ClientWidth(), ClientHeight());
    // Spares PaintCached a second rebuild of the cache made just above.
    data.PartlyHidden = false;
    PaintToDC(dc);
    platform::RestoreDC(dc, saved);
}

void TSkScrollBox::ScrolledBy(int dx, int dy) {
    // A plain look moves what it shows and paints only what the scroll uncovered.
    if (!HandleAllocated() || !SkinData()->HasSkin() || !PlainLook() || OnPaint) {
        // A cached picture or one drawn by OnPaint belongs to the box's fixed place and cannot
        // simply be shifted.
        TScrollBox::ScrolledBy(dx, dy);
        return;
    }
    // The null rectangles mean the whole client area. SW_ERASE has the uncovered strip erased on
    // the next paint, which is where a plain box gets its background.
    platform::ScrollWindowEx(Handle(), dx, dy, nullptr, nullptr, nullptr, nullptr,
                             platform::SW_INVALIDATE | platform::SW_ERASE);
}
