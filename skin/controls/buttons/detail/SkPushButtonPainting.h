/*
 * Builds the push button's picture in CacheBitmap and brings it to the window. A rebuild opens
 * with BeginRebuild, which can put the paint off, and closes with EndRebuild, which clears BgDirty
 * and notes the key of the look just drawn. For skins that cut the corners out, PaintFrame also
 * makes a window region and keeps it in windowRegion_ until ApplyRegion gives it away.
 * PaintWindowFromCache drives this: it compares flags and key, rebuilds where needed and copies
 * the cache.
 */
#pragma once
// The shared button's cached picture and window region; compiled once, in SkPushButton.cpp.

#include "skin/controls/buttons/SkPushButton.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/colors/BitmapColors.h"
#include "skin/core/data/CornerMode.h"
#include "skin/core/data/SkinRecords.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/CornerImages.h"
#include "skin/core/utils/SkinRects.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowRegions.h"

// Fills behind only when it returns true. On false the parent's background is not ready and
// DeferPaint is set, so the caller has to stop before drawing.
template <class Base>
bool TSkPushButton<Base>::BeginRebuild(TSkParentCache& behind) {
    TSkCtrlSkinData& data = *SkinData();
    TSkParentBgInfo info;
    QueryControlBackground(info, this->Parent(), false);
    if (info.Kind == bgNotReady) {
        data.DeferPaint = true;
        return false;
    }
    data.SizeCacheBitmap();
    data.CacheBitmap->Canvas()->SetFont(this->Font());
    behind = ParentCacheFromBgInfo(info);
    ++cacheBuilds_;
    return true;
}

template <class Base>
void TSkPushButton<Base>::PaintSectionBackground(const TSkParentCache& behind, int state) {
    TSkCtrlSkinData& data = *SkinData();
    const TRect whole(0, 0, this->Width(), this->Height());
    PaintControlBackground(data, behind, state, *data.CacheBitmap, TPoint{this->Left(), this->Top()}, whole);
    if (const TSkGeneralData* section = SectionData())
        DrawCornerImages(data.SkinManager()->Skin(), *section, *data.CacheBitmap, whole, state);
}

// Needs the focus, an enabled button, a caption, and consent from both the button and its section.
// The frame lies outside the given box: 10, 5, 50, 20 with margin 2 becomes 8, 3, 52, 22.
template <class Base>
void TSkPushButton<Base>::DrawFocusFrame(TCanvas& canvas, const TRect& r) {
    const TSkGeneralData* section = SectionData();
    if (!this->Focused() || !this->Enabled() || this->Caption().empty() || !showFocus_ || !section || !section->ShowFocus)
        return;
    DrawDottedFrame(canvas, TRect(r.Left - focusMargin_, r.Top - focusMargin_, r.Right + focusMargin_, r.Bottom + focusMargin_),
                    clBtnFace, clBlack);
}

// Null without a skin or a valid mask index. The pointer leads into the skin's own list, so it
// must not be kept across a change of skin.
template <class Base>
const TSkMaskData* TSkPushButton<Base>::BorderMask() const {
    const TSkCtrlSkinData& data = *SkinData();
    if (!data.HasSkin()) return nullptr;
    const TSkinContent& skin = data.SkinManager()->Skin();
    return skin.MaskIndexValid(data.BorderMaskIndex) ? &skin.Masks[static_cast<std::size_t>(data.BorderMaskIndex)]
                                                     : nullptr;
}

template <class Base>
bool TSkPushButton<Base>::CutsCorners() const {
    const TSkMaskData* mask = BorderMask();
    return mask && mask->CornerMode == kCornersCutOut && !Designing(*this);
}

// Draws the border in one of two ways: with a new window region that leaves the cut corners out,
// or blended with the parent's background behind them.
template <class Base>
void TSkPushButton<Base>::PaintFrame(const TSkParentCache& behind, int state) {
    const TSkMaskData* mask = BorderMask();
    if (!mask) return;
    TBitmap& cache = *SkinData()->CacheBitmap;
    // Some masks have no picture for the normal state. The region is still made then, and stays
    // the full rectangle.
    const bool drawn = state != 0 || !(mask->DrawFlags & kMaskNoNormalState);
    // No new region while a fade or an animation shows frames made before it.
    if (regionDirty_ && CutsCorners() && !PaintingHeld() && !activeFade_) {
        DropPendingRegion();
        windowRegion_ = platform::CreateRectRgn(0, 0, this->Width(), this->Height());
        if (drawn) DrawBorderMaskWithRegion(cache, windowRegion_, true, state, *mask);
        return;
    }
    if (drawn)
        DrawBorderMask(cache, TRect(0, 0, this->Width(), this->Height()), state, *mask,
                       MovedParentCache(behind, this->Left(), this->Top()), true);
}

// Changes what the cache holds at the time of the call, so anything drawn later keeps its colours.
// A zero offset skips its pass over the bitmap.
template <class Base>
void TSkPushButton<Base>::ShiftColours() {
    TSkCtrlSkinData& data = *SkinData();
    if (data.HUEOffset != 0) ShiftBitmapHue(data.CacheBitmap.get(), data.HUEOffset);
    if (data.Saturation != 0) ChangeBitmapSaturation(data.CacheBitmap.get(), data.Saturation);
}

template <class Base>
void TSkPushButton<Base>::EndRebuild(const TSkParentCache& behind) {
    TSkCtrlSkinData& data = *SkinData();
    if (!this->Enabled())
        ApplyDisabledKind(*data.CacheBitmap, DisabledKind(), ColorToRGB(this->Color()),
                          TPoint{this->Left(), this->Top()}, behind);
    data.BgDirty = false;
    // Noted last, so that the key stands for a finished picture; PaintWindowFromCache rebuilds as
    // soon as the present key differs.
    builtKey_ = PictureKey();
}

// Deletes a region that is still the button's own. One already given to the window is no longer in
// windowRegion_ and is not touched.
template <class Base>
void TSkPushButton<Base>::DropPendingRegion() {
    if (windowRegion_) platform::DeleteObject(windowRegion_);
    windowRegion_ = nullptr;
}

template <class Base>
void TSkPushButton<Base>::DropWindowRegion() {
    DropPendingRegion();
    if (this->HandleAllocated()) platform::SetWindowRgn(this->Handle(), nullptr, false);
    // The next region counts as a first one again and so redraws the window.
    regionGiven_ = false;
}

// Paints the border corners, then hands the pending region to the window. A print target gets no
// region: the window's shape must not change for a print.
template <class Base>
void TSkPushButton<Base>::ApplyRegion(platform::HDC dc) {
    TSkCtrlSkinData& data = *SkinData();
    PaintBorderCorners(data, SectionState(CurrentState()), kAllCornerSet);
    if (!windowRegion_ || dc == data.PrintTarget) return;
    // The first region redraws the window; later ones come with their own paint.
    platform::SetWindowRgn(this->Handle(), windowRegion_, !regionGiven_);
    // After SetWindowRgn the system owns the region. Keeping the handle would let
    // DropPendingRegion delete it under the window.
    windowRegion_ = nullptr;
    regionGiven_ = true;
    regionDirty_ = false;
    const TRect now = this->BoundsRect();
    auto* parent = this->Parent();
    const TRect old = regionBounds_;
    if (parent && parent->HandleAllocated() && (now.Width() < old.Width() || now.Height() < old.Height())) {
        // The corners the smaller button no longer covers show the parent again.
        const TSkBorderWidths w = MaskBorders(*BorderMask());
        parent->InvalidateRect(TRect(old.Right - w.Right, old.Top, old.Right, old.Top + w.Top), true);
        parent->InvalidateRect(TRect(old.Right - w.Right, old.Bottom - w.Bottom, old.Right, old.Bottom), true);
        parent->InvalidateRect(TRect(old.Left, old.Bottom - w.Bottom, old.Left + w.Left, old.Bottom), true);
    }
    regionBounds_ = now;
}

// Serves window paints and prints alike; without a device context it gets one for the window.
// While painting is held only the print target is served.
template <class Base>
void TSkPushButton<Base>::PaintWindowFromCache(platform::HDC dc) {
    TSkCtrlSkinData& data = *SkinData();
    if (PaintingHeld() && dc != data.PrintTarget) return;
    const platform::HWND window = this->Handle();
    platform::PAINTSTRUCT ps;
    const bool painting = !PaintingHeld();
    // BeginPaint marks the window as painted, so even the early returns below do not bring
    // WM_PAINT straight back. The guards run in reverse order: the context is released before
    // EndPaint.
    if (painting) platform::BeginPaint(window, &ps);
    ScopeExit endPaint([&] {
        if (painting) platform::EndPaint(window, &ps);
    });
    platform::HDC windowDC = nullptr;
    if (!dc) dc = windowDC = platform::GetDC(window);
    ScopeExit release([&] {
        if (windowDC) platform::ReleaseDC(window, windowDC);
    });
    data.DeferPaint = data.CalcDeferPaint();
    // A running fade shows its own frames, and the cache would break into them.
    if (data.DeferPaint || (activeFade_ && activeFade_->Enabled())) return;
    auto* parent = this->Parent();
    // Takes in PartlyHidden from the last paint before the next line renews it: a picture made
    // while the button stuck out of its parent is made anew once.
    data.BgDirty = data.BgDirty || data.PartlyHidden || SendSkinCommandTo(parent, ScIsPartlyHidden) == 1;
    data.PartlyHidden = parent && !RectContains(parent->ClientRect(), this->BoundsRect());
    // A region made outside a paint (a fade's rebuild) is never given.
    DropPendingRegion();
    if (regionDirty_ && CutsCorners()) {
        // The region is a by-product of drawing the frame, so a dirty region forces a rebuild even
        // when the picture itself is current.
        if (!RebuildCache()) return;
        ApplyRegion(dc);
    } else if ((data.BgDirty || builtKey_ != PictureKey()) && !RebuildCache()) {
        // Any change of look (keyboard, focus, default, BM_SETSTATE) rebuilds the cache.
        return;
    }
    const int saved = platform::SaveDC(dc);
    platform::BitBlt(dc, 0, 0, this->Width(), this->Height(), data.CacheBitmap->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
    platform::RestoreDC(dc, saved);
}
