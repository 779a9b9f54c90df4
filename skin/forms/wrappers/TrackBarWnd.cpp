/*
 * Draws a track bar completely in place of the standard painting, using the native control only
 * for its geometry: channel, thumb, tick count and style bits are asked for again at each paint.
 * WM_PAINT leads to PaintTrack, which has PrepareTrackCache compose background, channel, ticks and
 * thumb in SkinData->CacheBitmap and then copies it to the window. TrackSectionIndex is set there
 * before the Draw methods run, because TrackMask looks up their masks with it. LeftButtonDown,
 * kept by WndProc, selects the pressed look.
 */
#include "skin/forms/wrappers/TrackBarWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/resample/SkinResample.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

// The thumb thickness the skins' thumbs are drawn for; such a thumb is never scaled.
constexpr int kTrackStandardThumb = 23;
// Thickness of the plain tick drawn when the skin has no tick mask.
constexpr int kTrackTickWidth = 2;

}  // namespace

TxTrackWnd::TxTrackWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                       TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {}

bool TxTrackWnd::IsVertical() const {
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE));
    return (style & platform::TBS_VERT) != 0;
}

// 0 means ticks below or right, 1 above or left, 2 on both sides. Windows uses the same bit for
// top and left, so one test serves both directions.
int TxTrackWnd::TickSide() const {
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE));
    if (style & platform::TBS_BOTH) return 2;
    return (style & platform::TBS_TOP) ? 1 : 0;
}

bool TxTrackWnd::TicksShown() const {
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE));
    return (style & platform::TBS_NOTICKS) == 0;
}

// Windows reports the channel of a vertical bar as if it lay horizontally, so the coordinates are
// swapped to get the real place. The thumb rectangle needs no such swap.
TRect TxTrackWnd::ChannelRect() const {
    platform::RECT r{};
    platform::SendMessage(WindowHandle, platform::TBM_GETCHANNELRECT, 0, reinterpret_cast<platform::LPARAM>(&r));
    if (IsVertical()) return TRect(r.top, r.left, r.bottom, r.right);
    return TRect(r.left, r.top, r.right, r.bottom);
}

TRect TxTrackWnd::ThumbRect() const {
    platform::RECT r{};
    platform::SendMessage(WindowHandle, platform::TBM_GETTHUMBRECT, 0, reinterpret_cast<platform::LPARAM>(&r));
    return TRect(r.left, r.top, r.right, r.bottom);
}

// Spreads the ticks evenly over the path of the thumb's centre, which is shorter than the channel
// by one thumb length. With a channel from 8 to 208, a thumb 10 wide and 11 ticks, the step is 190
// / 10 = 19 and the ticks stand at 13, 32 and so on up to 203.
std::vector<int> TxTrackWnd::TickPositions() {
    std::vector<int> positions;
    const auto count = static_cast<int>(platform::SendMessage(WindowHandle, platform::TBM_GETNUMTICS, 0, 0));
    TickStep = 0;
    // Fewer than the two end ticks leave no distance to share out.
    if (count < 2) return positions;
    const TRect c = ChannelRect(), t = ThumbRect();
    const bool vertical = IsVertical();
    const int thumb = vertical ? t.Height() : t.Width();
    const int length = (vertical ? c.Height() : c.Width()) - thumb;
    const int start = vertical ? c.Top : c.Left;
    TickStep = static_cast<double>(length) / (count - 1);
    for (int i = 0; i < count; ++i)
        positions.push_back(static_cast<int>(Round(i * TickStep + start + thumb / 2)));
    return positions;
}

// Gives -1 for a mask the skin lacks, so callers need only test for a negative index before using
// it on the mask list.
int TxTrackWnd::TrackMask(const char* name) const {
    const int index = SkinManager->FindMaskIndex(TrackSectionIndex, "TRACKBAR", name);
    return SkinManager->Skin().MaskIndexValid(index) ? index : -1;
}

void TxTrackWnd::WndProc(TMessage& m) {
    if (!SkinData->HasSkin()) {
        TxMainWnd::WndProc(m);
        return;
    }
    switch (m.Msg) {
        case platform::WM_PAINT:
            PaintTrack(m);
            m.Result = 0;
            return;
        case platform::WM_ERASEBKGND:
        // PaintTrack covers the window from the cache, so separate erasing or frame painting would
        // only show through in between.
        case platform::WM_NCPAINT: m.Result = 0; return;
        // Noted before the control handles the press, so that a repaint caused by that handling
        // already shows the pressed look.
        case platform::WM_LBUTTONDOWN: LeftButtonDown = true; break;
        case platform::WM_LBUTTONUP: LeftButtonDown = false; break;
        default: break;
    }
    TxMainWnd::WndProc(m);
}

void TxTrackWnd::PaintTrack(TMessage& m) {
    ReadGeometry();
    platform::PAINTSTRUCT paint{};
    platform::BeginPaint(WindowHandle, &paint);
    // Declared before the other guard, so it runs last: a DC obtained below is released first and
    // painting ends after it. It also runs on the early returns, which keeps a deferred paint from
    // being requested endlessly.
    ScopeExit ended([this, &paint] { platform::EndPaint(WindowHandle, &paint); });
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (SkinData->DeferPaint) return;
    if (ParentHandle) platform::SendMessage(ParentHandle, SkinCommandMsg, MakeSkinWParam(ScPassOn), 0);
    const bool given = m.WParam != 0;
    if (!given && !platform::IsWindowVisible(WindowHandle)) return;
    // A DC in WParam is the caller's and is not released here; it also lets a hidden window be
    // drawn. The window's own DC, unlike the one from BeginPaint, is not limited to the invalid
    // area, so the whole cache is copied.
    const platform::HDC dc = given ? reinterpret_cast<platform::HDC>(m.WParam) : platform::GetDC(WindowHandle);
    ScopeExit release([this, given, dc] {
        if (!given) platform::ReleaseDC(WindowHandle, dc);
    });
    SkinData->SizeCacheBitmap();
    SkinData->CacheBitmap->SetSize(WindowSize.X, WindowSize.Y);
    // Done at every paint whatever BgDirty says, since the thumb may have moved without the
    // background changing.
    PrepareTrackCache();
    TBitmap& cache = *SkinData->CacheBitmap;
    platform::BitBlt(dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

// Each part takes the cache itself as its background and blends with what is already there, so the
// thumb has to follow the channel and ticks it may cover.
void TxTrackWnd::PrepareTrackCache() {
    TBitmap& cache = *SkinData->CacheBitmap;
    const TSkParentCache parent = WindowParentCache(WindowHandle);
    PaintControlSkin(*SkinData, parent, LeftButtonDown ? 1 : 0, false, cache, PosInParent,
                     TRect(0, 0, WindowSize.X, WindowSize.Y));
    TrackSectionIndex = SkinManager->FindSectionIndex("TRACKBAR");
    if (TrackSectionIndex >= 0) {
        DrawChannel();
        DrawTicks();
        DrawThumb();
    }
    // After all the parts, so that the whole control fades towards the parent's background and not
    // just its own.
    if (!platform::IsWindowEnabled(WindowHandle)) FadeDisabledCache(cache, parent, PosInParent);
    SkinData->BgDirty = false;
}

void TxTrackWnd::DrawChannel() {
    const int index = TrackMask("SLIDERCHANNEL");
    if (index < 0) return;
    const TSkMaskData& mask = SkinManager->Skin().Masks[static_cast<std::size_t>(index)];
    TRect c = ChannelRect();
    if (IsVertical()) {
        const int w = MaskFrameWidth(mask);
        // Keeps the channel's length and replaces its thickness by that of the mask, centred on
        // the same line. In the horizontal case, a channel from 10 to 14 with a frame height of 8
        // becomes 9 to 16.
        c.Left += (c.Width() - w + 1) / 2;
        c.Right = c.Left + w - 1;
    } else {
        const int h = MaskFrameHeight(mask);
        c.Top += (c.Height() - h + 1) / 2;
        c.Bottom = c.Top + h - 1;
    }
    TBitmap& cache = *SkinData->CacheBitmap;
    DrawBorderMask(cache, c, SkinData->InHotState() ? 1 : 0, mask, MakeParentCache(&cache, 0, 0), true);
}

void TxTrackWnd::DrawTicks() {
    if (!TicksShown()) return;
    const std::vector<int> positions = TickPositions();
    const TRect t = ThumbRect(), c = ChannelRect();
    const int side = TickSide();
    const bool before = side == 1 || side == 2, after = side == 0 || side == 2;
    if (IsVertical()) {
        // The thumb is thicker than the channel, so ticks start two pixels beyond its edge: a
        // thumb 23 wide over a channel 5 wide gives 9 + 2 = 11. Ticks on the near side also step
        // back by their own length.
        const int gap = (t.Width() - c.Width()) / 2 + 2;
        for (int y : positions) {
            if (before) DrawTick(TPoint{c.Left - gap - TickLength, y});
            if (after) DrawTick(TPoint{c.Right + gap, y});
        }
        return;
    }
    const int gap = (t.Height() - c.Height()) / 2 + 2;
    for (int x : positions) {
        if (before) DrawTick(TPoint{x, c.Top - gap - TickLength});
        if (after) DrawTick(TPoint{x, c.Bottom + gap});
    }
}

void TxTrackWnd::DrawTick(TPoint at) {
    const bool horizontal = !IsVertical();
    TBitmap& cache = *SkinData->CacheBitmap;
    const int index = TrackMask(horizontal ? "TICKHORZ" : "TICKVERT");
    // Without a tick mask a small sunken line is drawn from system colours, so a skin need not
    // supply one.
    if (index < 0) {
        TRect r = horizontal ? TRect(at.X, at.Y, at.X + kTrackTickWidth, at.Y + TickLength)
                             : TRect(at.X, at.Y, at.X + TickLength, at.Y + kTrackTickWidth);
        int width = 1;
        Frame3DOnDC(cache.Canvas()->Handle(), r, clBtnShadow, width, clWhite);
        return;
    }
    const TSkMaskData& mask = SkinManager->Skin().Masks[static_cast<std::size_t>(index)];
    const TPoint point = horizontal ? TPoint{at.X - MaskFrameWidth(mask), at.Y} : TPoint{at.X, at.Y - MaskFrameHeight(mask)};
    DrawMaskFrame(cache, point, LeftButtonDown ? 1 : 0, MakeParentCache(&cache, 0, 0), mask, kMaskFrameNormal);
}

void TxTrackWnd::DrawThumb() {
    const bool vertical = IsVertical();
    // A vertical bar prefers its own mask and falls back to the general one; with neither, no
    // thumb is drawn.
    int index = vertical ? TrackMask("SLIDERVMASK") : -1;
    if (index < 0) index = TrackMask("SLIDERMASK");
    if (index < 0) return;
    const TSkMaskData& mask = SkinManager->Skin().Masks[static_cast<std::size_t>(index)];
    const TRect t = ThumbRect();
    const int w = MaskFrameWidth(mask), h = MaskFrameHeight(mask);
    const int state = LeftButtonDown ? 1 : 0;
    TBitmap& cache = *SkinData->CacheBitmap;
    const bool standard = (vertical ? t.Width() : t.Height()) == kTrackStandardThumb;
    const bool exact = t.Width() == w && t.Height() == h;
    const bool mirrored = TickSide() == 1;
    // Such a thumb is drawn unscaled and centred on the native one. For a thumb of 11 by 23 and a
    // frame of 13 by 21, the corner moves one pixel left and one down. A mirrored thumb always
    // takes the longer way below.
    if ((standard || exact) && !mirrored) {
        DrawMaskFrame(cache, TPoint{t.Left + (t.Width() - w) / 2, t.Top + (t.Height() - h) / 2}, state,
                      MakeParentCache(&cache, 0, 0), mask, kMaskFrameNormal);
        return;
    }
    // The scaler needs two pixels each way.
    if (t.Width() < 2 || t.Height() < 2 || w < 2 || h < 2) return;
    std::unique_ptr<TBitmap> under = NewBitmap32(t.Width(), t.Height());
    platform::BitBlt(under->Canvas()->Handle(), 0, 0, t.Width(), t.Height(), cache.Canvas()->Handle(), t.Left, t.Top,
                     platform::SRCCOPY);
    std::unique_ptr<TBitmap> work = NewBitmap32(w, h);
    // The background is brought to the mask's size so the thumb can be blended at its natural
    // size, and the result is scaled back to the native thumb rectangle.
    ResampleBitmap(*under, *work, w, rfMitchell, h);
    // Drawn for ticks below or right, the thumb is turned to point up or left.
    if (mirrored) MirrorBitmap32(*work, vertical);
    DrawMaskFrame(*work, TPoint{0, 0}, state, MakeParentCache(work.get(), 0, 0), mask, kMaskFrameNormal);
    // Turning the picture a second time puts the background upright again and leaves only the
    // thumb mirrored.
    if (mirrored) MirrorBitmap32(*work, vertical);
    ResampleBitmap(*work, *under, t.Width(), rfMitchell, t.Height());
    platform::BitBlt(cache.Canvas()->Handle(), t.Left, t.Top, t.Width(), t.Height(), under->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}
