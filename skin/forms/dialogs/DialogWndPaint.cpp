// The dialog wrapper's painting: the frame and title into the cache, the
// frame strips to the window, the client background from the same cache.

#include "skin/forms/dialogs/DialogWnd.h"

#include "skin/forms/borders/ShadowAround.h"
#include "skin/forms/metrics/FrameMetrics.h"

#include "skin/core/adjust/ShadowTemplates.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/TextGlow.h"
#include "skin/core/text/TextOnAlpha.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinRecords.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/Icons.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Paints the whole dialog, frame, title, buttons and background, into one cached bitmap and copies
// parts of it to the window. PaintFormCache builds that bitmap while SkinData->BgDirty is set;
// PaintBorders takes the frame strips from it and PaintClient the area behind the controls. With a
// border window the bitmap also has margins for the shadow and carries alpha, and PaintBorders
// leaves the frame to that window. RegionDirty goes the other way: a new picture sets it, and
// PaintNonClient then renews the window's region before it paints the frame.
constexpr int kDialogTextLeftGap = 4, kDialogTextTop = 2, kDialogTextRightGap = 6;
constexpr int kCaptionPlateX = 4, kCaptionPlateY = 2;
constexpr std::uint8_t kDialogOpaqueAlpha = 255;
// The skin's border mode that draws the frame and title from the shadow picture.
constexpr int kDialogBorderModeWhole = 1;
constexpr unsigned kDialogCaptionFormat =
    platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX | platform::DT_END_ELLIPSIS;
constexpr unsigned kDialogCaptionFormatRtl = kDialogCaptionFormat | platform::DT_RIGHT | platform::DT_RTLREADING;

}  // namespace

// Brings the cache to the dialog's present size and paints it if it is dirty. The order counts:
// body, title, alpha, shadow, the saved title, then the buttons.
void TxDialogWnd::PaintFormCache() {
    // The image holds the dialog's live look while it is dragged.
    if (StateFlags & kDialogMovingBlend) return;
    ReadDialogGeometry();
    const TRect shadow = ShadowSize();
    int width = DialogWidth, height = DialogHeight;
    // The cache grows by the shadow margins and the extra border: a dialog of 300 by 200 with a
    // shadow of 10 on all sides and no extra deltas needs 320 by 220. A minimized dialog gets the
    // extra height but keeps its width.
    if (const TxBorderForm* border = ShadowBorder.get()) {
        height += ExtTitleDelta(border) + ExtBorderDelta(border) + shadow.Top + shadow.Bottom;
        if (!Minimized()) width += 2 * ExtBorderDelta(border) + shadow.Left + shadow.Right;
    }
    if (width <= 0 || height <= 0) return;
    if (!SkinData->CacheBitmap) SkinData->CacheBitmap = NewBitmap32(width, height);
    else if (SkinData->CacheBitmap->Width() != width || SkinData->CacheBitmap->Height() != height)
        SkinData->CacheBitmap->SetSize(width, height);
    TBitmap& cache = *SkinData->CacheBitmap;
    const int titleBottom = NonClientTop() + shadow.Top;
    // When the section is missing from the skin, BgDirty stays set, so a later call tries again.
    if (!SkinData->BgDirty || !SkinManager->Skin().SectionIndexValid(SkinData->SectionIndex)) return;
    // A new picture may have another outline, so PaintNonClient has to set the region again.
    RegionDirty = true;
    const int state = DialogActive ? 1 : 0;
    const TRect body(shadow.Left, shadow.Top, width - shadow.Right, height - shadow.Bottom);
    // The margins start fully transparent, so nothing of an earlier shadow shows through the new
    // one.
    if (ShadowBorder) FillRectWithAlpha(cache, TRect(0, 0, width, height), 0, 0);
    // The skin's whole-window border mode: the shadow picture is the frame and title.
    const bool frameFromShadow = FrameFromShadow();
    if (frameFromShadow)
        PaintSectionBackground(SkinData->SectionIndex, SkinData->SkinSection(), DefaultParentCache, kNoCustomColor,
                               SkinData->HotPatternIndex, SkinData->PatternIndex, SkinManager, cache, {0, 0}, body,
                               state);
    else
        PaintControlSkin(*SkinData, DefaultParentCache, state, false, cache, {0, 0}, body);
    // In the whole-window mode the title has to wait for the shadow picture, which would cover it;
    // PaintShadow paints it there.
    if (!frameFromShadow) PaintTitle(cache, titleBottom);
    if (ShadowBorder) {
        // The layered window shows the body whole and the shadow by its own alpha.
        SetAlphaChannel(cache, body, kDialogOpaqueAlpha, false);
        PaintShadow(cache);
    }
    // Taken before the buttons are painted: PaintButtonInPlace lays this copy under a button to
    // wipe its old look.
    SaveTitleBackground();
    if (CaptionHeight() != 0) PaintTitleButtons(cache);
    // Cleared at the very end, so the early returns above leave the cache marked for painting.
    SkinData->BgDirty = false;
}

void TxDialogWnd::PaintShadow(TBitmap& cache) {
    const TSkShadowTemplates& shadows = SkinManager->ShadowTemplates();
    TBitmap* picture = DialogActive ? shadows.Active.get() : shadows.Inactive.get();
    if (!picture) return;
    const TSkinContent& skin = SkinManager->Skin();
    // Here the picture is frame and title background in one, so the caption and icon go on top of
    // it afterwards.
    if (FrameFromShadow()) {
        PaintShadowAsFrame(cache, *picture, ShadowSize(), skin, CaptionHeight(), FrameWidth());
        PaintTitle(cache, NonClientTop() + ShadowSize().Top);
        return;
    }
    const TSkShadowCornerMasks corners{
        skin.FindMaskIndex(TitleSectionIndex, TitleSectionName, "BORDERSMASK"),
        SkinData->BorderMaskIndex};
    PaintShadowAround(cache, *picture, ShadowSize(), skin, corners);
}

// Paints title background, icon, caption plate, glow and text, in that order, each over the one
// before. titleBottom is a cache coordinate and so includes the shadow's top.
void TxDialogWnd::PaintTitle(TBitmap& cache, int titleBottom) {
    if (CaptionHeight() == 0) return;
    const int state = DialogActive ? 1 : 0;
    const int width = cache.Width();
    const TRect shadow = ShadowSize();
    if (!FrameFromShadow())
        PaintSection(TitleSectionIndex, TitleSectionName, MakeParentCache(&cache, 0, 0), -1, -1, SkinManager, cache,
                     {0, 0}, TRect(shadow.Left, shadow.Top, width - shadow.Right, titleBottom), state, true);
    DrawTitleIcon(cache);

    TCanvas& canvas = *cache.Canvas();
    SetCanvasSystemFont(canvas, kCaptionFont);
    const int iconWidth = DialogIcon ? platform::GetSystemMetrics(platform::SM_CXSMICON) : 0;
    // With a frame of 8, an icon of 16, no margin and a shadow of 10 the text starts at 38,
    // counting the gap of 4. On the right it ends before the buttons.
    TRect text(FrameWidth() + iconWidth + SkinManager->SkinData().TitleIconLeftMargin + shadow.Left + kDialogTextLeftGap,
               shadow.Top + kDialogTextTop, width - ButtonsWidth() - shadow.Right - kDialogTextRightGap, titleBottom);
    text.Top += CenterOffset();
    text.Bottom += CenterOffset();
    if (text.IsEmpty() || Caption.empty()) return;
    const int textHeight = canvas.TextHeight(Caption);
    // Centres the line in the title: a band 24 high and text 14 high move the top down by 5.
    text.Top += (text.Height() - textHeight) / 2;
    text.Bottom = text.Top + textHeight;
    const bool rtl = DialogExStyle & (platform::WS_EX_RTLREADING | platform::WS_EX_LAYOUTRTL);
    const unsigned format = rtl ? kDialogCaptionFormatRtl : kDialogCaptionFormat;
    int colours = TitleSectionIndex;
    // The skin has a plate of its own for the caption, which must be as wide as the text.
    // DT_CALCRECT measures without drawing.
    if (CaptionSectionIndex >= 0) {
        TRect measured = text;
        platform::RECT calc{measured.Left, measured.Top, measured.Right, measured.Bottom};
        platform::DrawTextA(canvas.Handle(), Caption.c_str(), -1, &calc, format | platform::DT_CALCRECT);
        // The measured text can be wider than the room it has: with room up to 300 and text up to
        // 340, the plate ends at 304, where the shortened caption ends too.
        const TRect plate(calc.left - kCaptionPlateX, calc.top - kCaptionPlateY, std::min<int>(calc.right, text.Right) + kCaptionPlateX,
                          calc.bottom + kCaptionPlateY);
        PaintSection(CaptionSectionIndex, "CAPTION", MakeParentCache(&cache, 0, 0), -1, -1, SkinManager, cache, {0, 0},
                     plate, state, true);
        // The text now lies on the plate, so its colours and glow come from the plate's section
        // and not from the title's.
        colours = CaptionSectionIndex;
    }
    if (!SkinManager->Skin().SectionIndexValid(colours)) return;
    if (!EffectsDisabled()) {
        const TSkGeneralData& section = SkinManager->Skin().GeneralData[static_cast<std::size_t>(colours)];
        const int glow = DialogActive ? section.HotTextGlowSize : section.TextGlowSize;
        const auto glowColor =
            static_cast<std::uint32_t>(DialogActive ? section.HotTextGlowColor : section.TextGlowColor);
        // Made for this caption: a kept mask of the same size would show an old text's glow.
        std::unique_ptr<TBitmap> glowMask;
        // The glow goes in before the text, which would otherwise be covered by it.
        if (glow > 0) DrawTextGlow(cache, Caption, text, glowMask, glowColor, glow, kGlowAllSides, format);
    }
    // The border window shows the image by its alpha: the caption's pixels are made opaque.
    if (ShadowBorder) {
        DrawSectionTextAlpha(cache, Caption, true, SkinManager, state != 0, colours, format, text);
        return;
    }
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    DrawSectionText(canvas, Caption, true, SkinManager, state, colours, format, text);
}

// The mode needs a border window to show the picture; without one the dialog is painted in the
// usual way whatever the skin says.
bool TxDialogWnd::FrameFromShadow() const {
    return ShadowBorder && SkinManager && SkinManager->SkinData().BorderMode == kDialogBorderModeWhole;
}

int TxDialogWnd::CenterOffset() const { return FrameFromShadow() ? SkinManager->SkinData().CenterOffset : 0; }

void TxDialogWnd::DrawTitleIcon(TBitmap& cache) {
    if (!DialogIcon) return;
    const int size = platform::GetSystemMetrics(platform::SM_CXSMICON);
    const TRect shadow = ShadowSize();
    const int x = FrameWidth() + SkinManager->SkinData().TitleIconLeftMargin + shadow.Left;
    // Centred in the title: a top of 30 and an icon 16 high give 7, then the shadow's top is
    // added.
    const int y = (NonClientTop() - platform::GetSystemMetrics(platform::SM_CYSMICON)) / 2 + shadow.Top;
    platform::DrawIconEx(cache.Canvas()->Handle(), x, y, DialogIcon, size, size, 0, nullptr, platform::DI_NORMAL);
}

// The copy starts at 0, 0 like the cache, so a button's Rect fits both bitmaps unchanged.
void TxDialogWnd::SaveTitleBackground() {
    TBitmap& cache = *SkinData->CacheBitmap;
    const int height = NonClientTop() + ShadowSize().Top;
    if (NonClientTop() <= 0) return;
    TitleBackground = NewBitmap32(cache.Width(), height);
    platform::BitBlt(TitleBackground->Canvas()->Handle(), 0, 0, cache.Width(), height, cache.Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}

// The window

void TxDialogWnd::PaintNonClient() {
    WrapChildren(WindowHandle);
    // Setting the region repaints the frame: that paint must not set it again.
    if (!SettingRegion && RegionDirty &&
        (BorderKind != TxDialogBorder::dbsNone || (DialogStyle & platform::WS_THICKFRAME))) {
        if (SkinData->BgDirty) PaintFormCache();
        UpdateRegionParts();
        // Cleared after PaintFormCache, which sets it, and before UpdateRegion, whose repaint
        // would otherwise find it still set.
        RegionDirty = false;
        UpdateRegion(true);
    }
    // The window DC covers frame and title too, with its origin at the window's corner, as the
    // strips in PaintBorders expect.
    platform::HDC dc = platform::GetWindowDC(WindowHandle);
    const int saved = platform::SaveDC(dc);
    PaintBorders(dc);
    platform::RestoreDC(dc, saved);
    platform::ReleaseDC(WindowHandle, dc);
    SkinData->DeferPaint = false;
}

// Copies four strips, top, left, bottom and right, and leaves the client in the middle untouched.
void TxDialogWnd::PaintBorders(platform::HDC dc) {
    // The border window shows the frame.
    if (ShadowBorder) return;
    if (SkinData->BgDirty || !SkinData->CacheBitmap) {
        SkinData->DeferPaint = false;
        PaintFormCache();
    }
    if (!SkinData->CacheBitmap) return;
    const platform::HDC from = SkinData->CacheBitmap->Canvas()->Handle();
    const int width = DialogWidth, height = DialogHeight, frame = FrameWidth(), top = NonClientTop();
    // The side strips begin under the title: a frame of 8 and a caption of 22 give 30, one more
    // when minimized. Their height is the full window height, and what runs past the bottom is
    // clipped.
    const int sideTop = frame + CaptionHeight() + (Minimized() ? 1 : 0);
    platform::BitBlt(dc, 0, 0, width, top, from, 0, 0, platform::SRCCOPY);
    platform::BitBlt(dc, 0, sideTop, frame, height, from, 0, sideTop, platform::SRCCOPY);
    platform::BitBlt(dc, frame, height - frame, width - frame, frame, from, frame, height - frame, platform::SRCCOPY);
    platform::BitBlt(dc, width - frame, sideTop, frame, height, from, width - frame, sideTop, platform::SRCCOPY);
}

void TxDialogWnd::PaintClient(platform::HDC dc) {
    if (SkinData->BgDirty) PaintFormCache();
    if (!SkinData->CacheBitmap) return;
    // The size is that of the whole window, more than the client needs; the DC clips the rest,
    // together with the children EraseBackground has cut out.
    platform::BitBlt(dc, 0, 0, DialogWidth, DialogHeight, SkinData->CacheBitmap->Canvas()->Handle(), ClientOffsetX(),
                     ClientOffsetY(), platform::SRCCOPY);
}

void TxDialogWnd::EraseBackground(TMessage& message) {
    ReadDialogGeometry();
    if (!ChildrenWrapped) {
        ChildrenWrapped = true;
        WrapChildren(WindowHandle);
    }
    auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    // Without a DC in the message one is fetched and released here; a DC that came with the
    // message stays the sender's.
    const bool own = dc == nullptr;
    if (own) dc = platform::GetDC(WindowHandle);
    // The children are cut out of this DC's clipping below. Restoring it afterwards keeps those
    // holes from a DC that belongs to someone else.
    const int saved = platform::SaveDC(dc);
    SkinData->DeferPaint = false;
    // Windowed children paint themselves: the background goes around them.
    for (platform::HWND child = platform::GetWindow(WindowHandle, platform::GW_CHILD); child;
         child = platform::GetWindow(child, platform::GW_HWNDNEXT)) {
        // A hidden child paints nothing, so cutting it out would leave a hole in the background.
        if (!platform::IsWindowVisible(child)) continue;
        platform::RECT r{};
        platform::GetWindowRect(child, &r);
        // Window rectangles are in screen coordinates, the clipping is in client ones: a child at
        // 110, 160 over a client at 100, 150 is cut out at 10, 10.
        platform::POINT corners[2]{{r.left, r.top}, {r.right, r.bottom}};
        platform::ScreenToClient(WindowHandle, &corners[0]);
        platform::ScreenToClient(WindowHandle, &corners[1]);
        platform::ExcludeClipRect(dc, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    PaintClient(dc);
    platform::RestoreDC(dc, saved);
    if (own) platform::ReleaseDC(WindowHandle, dc);
    NotifyChildWindowsParentUpdated(WindowHandle);
    // Any value but zero tells Windows that the background is done, so it does not erase it again.
    message.Result = 1;
}
