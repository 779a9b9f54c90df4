// The scroll-bar control composed in its cache: both track halves over
// the background its parent shows, the arrow buttons and the slider with
// their glyphs, the disabled look; then one copy to the screen.

#include "skin/forms/scrollbars/SBWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/DisabledLook.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/controls/ScrollBar.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/Painting.h"

#include <memory>

namespace {

constexpr int kSkinnedArrowBase = 17;

int SectionOf(const TSkinContent& skin, const char* name) { return skin.FindSectionIndex(name); }

// The caller must have checked `index`, which is used here without a test. The masks and patterns
// are looked up by the section's own name and handed on together.
void PaintNamedSection(TSkinManager* manager, int index, TBitmap& bitmap, TPoint point, const TRect& rect, int state,
                       const TSkParentCache& cache) {
    const TSkinContent& skin = manager->Skin();
    const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(index)];
    const int mask = skin.FindMaskIndex(index, section.SectionName, "BORDERSMASK");
    const int pattern = skin.FindPatternIndex(index, section.SectionName, "PATTERN");
    const int hotPattern = skin.FindPatternIndex(index, section.SectionName, "HOTPATTERN");
    PaintSectionAndMask(index, mask, pattern, manager, bitmap, point, rect, state, true, cache, section.SectionName,
                        hotPattern);
}

// The section's glyph frame of a state centred in a rectangle, moved by `shift`.
void DrawGlyph(TSkinManager* manager, int index, TBitmap& bitmap, const TRect& rect, int state, int shift) {
    const TSkinContent& skin = manager->Skin();
    const int glyph = skin.FindMaskIndex(index, skin.GeneralData[static_cast<std::size_t>(index)].SectionName,
                                         "GLYPHMASK");
    if (!skin.MaskIndexValid(glyph)) return;
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(glyph)];
    if (mask.Image) return;  // glyphs with a picture of their own are not drawn
    // Half of the spare room goes before the glyph: a 9-pixel frame in a 17-pixel arrow starts 4
    // pixels in.
    const TPoint at{rect.Left + (rect.Width() - MaskFrameWidth(mask)) / 2 + shift,
                    rect.Top + (rect.Height() - MaskFrameHeight(mask)) / 2 + shift};
    // The bitmap serves as its own background, so the glyph blends with the section already
    // painted there.
    DrawMaskFrame(bitmap, at, state, MakeParentCache(&bitmap, 0, 0), mask, kMaskFrameNormal);
}

}  // namespace

TRect TxSBWnd::PaintedArrowRect(bool end) const {
    TRect rect = end ? EndArrowRect : StartArrowRect;
    const bool vertical = ScrollBarControl->Kind() == TScrollBarKind::sbVertical;
    if (!SkinManager) return rect;
    const TSkinContent& skin = SkinManager->Skin();
    const int index = skin.FindSectionIndex(vertical ? (end ? "SCROLLBTNBOTTOM" : "SCROLLBTNTOP")
                                                     : (end ? "SCROLLBTNRIGHT" : "SCROLLBTNLEFT"));
    if (!skin.SectionIndexValid(index)) return rect;
    const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(index)];
    // Without this flag and a valid border mask, the arrow is painted at the size used for hit
    // testing.
    if (!section.ReservedBoolean || !skin.MaskIndexValid(section.BorderMaskIndex)) return rect;
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(section.BorderMaskIndex)];
    // The button's own length grows or shrinks with the system arrow: a 20-pixel frame is painted
    // 20 long when ArrowLength() is 17, and 28 long when it is 25.
    const int length = (vertical ? MaskFrameHeight(mask) : MaskFrameWidth(mask)) + ArrowLength() - kSkinnedArrowBase;
    // The edge at the bar's end stays put and the inner edge moves. This changes a copy, so clicks
    // still use the plain arrow rectangle.
    if (vertical) (end ? rect.Top : rect.Bottom) = end ? rect.Bottom - length : rect.Top + length;
    else (end ? rect.Left : rect.Right) = end ? rect.Right - length : rect.Left + length;
    return rect;
}

// Paints from back to front: tracks into the cache, then arrows and slider over them in `target`.
// The rectangles must be up to date and the cache already sized.
bool TxSBWnd::PaintPieces(TBitmap& target) {
    TSkinManager* manager = SkinManager;
    const TSkinContent& skin = manager->Skin();
    const bool vertical = Vertical();
    const bool enabled = ControlEnabled();
    TBitmap& cache = *SkinData->CacheBitmap;
    TSkParentBgInfo info;
    QueryControlBackground(info, ScrollBarControl->Parent(), false);
    const TSkParentCache background = ParentCacheFromBgInfo(info);
    // The tracks blend with the parent's background, so they need the control's place within the
    // parent; the later pieces use coordinates of the bar itself.
    const TPoint place{ScrollBarControl->Left(), ScrollBarControl->Top()};

    const int track1 = SectionOf(skin, vertical ? "SCROLLBAR1V" : "SCROLLBAR1H");
    if (!skin.SectionIndexValid(track1)) return false;
    // A disabled bar shows its tracks in state 0. Otherwise a state already set wins, and a plain
    // track follows the control's hot state.
    auto trackState = [&](int state) { return !enabled ? 0 : state != 0 ? state : HotTestState(); };
    if (!StartTrackRect.IsEmpty())
        PaintNamedSection(manager, track1, cache, place, StartTrackRect, trackState(StartTrackState), background);
    const int track2 = SectionOf(skin, vertical ? "SCROLLBAR2V" : "SCROLLBAR2H");
    if (skin.SectionIndexValid(track2) && !EndTrackRect.IsEmpty())
        PaintNamedSection(manager, track2, cache, place, EndTrackRect, trackState(EndTrackState), background);
    // The target differs from the cache for a disabled bar; it needs the finished tracks before
    // the arrows are laid over them.
    if (&target != &cache)
        platform::BitBlt(target.Canvas()->Handle(), 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
    // Taken after the tracks are in place, so the arrows' transparent parts show the track
    // beneath.
    PieceCache = MakeParentCache(&target, 0, 0);

    const struct {
        const char* name;
        bool end;
        int state;
    } arrows[] = {{vertical ? "SCROLLBTNTOP" : "SCROLLBTNLEFT", false, StartArrowState},
                  {vertical ? "SCROLLBTNBOTTOM" : "SCROLLBTNRIGHT", true, EndArrowState}};
    for (const auto& arrow : arrows) {
        const int index = SectionOf(skin, arrow.name);
        if (!skin.SectionIndexValid(index)) continue;
        const TRect rect = PaintedArrowRect(arrow.end);
        PaintNamedSection(manager, index, target, TPoint{0, 0}, rect, arrow.state, PieceCache);
        // The glyph is centred in the plain arrow rectangle even when the button is painted
        // longer.
        DrawGlyph(manager, index, target, arrow.end ? EndArrowRect : StartArrowRect, arrow.state, 0);
    }

    const int slider = SectionOf(skin, vertical ? "SCROLLSLIDERV" : "SCROLLSLIDERH");
    // The slider is left out when it cannot fit: a 44-pixel bar with 17-pixel arrows has a track
    // of 10, less than the smallest slider of 14. The result is still true, as the rest of the bar
    // was painted.
    if (!enabled || !skin.SectionIndexValid(slider) || BarLength() - 2 * ArrowLength() < ThumbLength()) return true;
    // The slider is built in a bitmap of its own, starting from the pixels beneath it, and copied
    // back in one step.
    auto piece = NewBitmap32(ThumbRect.Width(), ThumbRect.Height());
    platform::BitBlt(piece->Canvas()->Handle(), 0, 0, ThumbRect.Width(), ThumbRect.Height(), target.Canvas()->Handle(),
                     ThumbRect.Left, ThumbRect.Top, platform::SRCCOPY);
    PaintNamedSection(manager, slider, *piece, TPoint{0, 0}, TRect(0, 0, ThumbRect.Width(), ThumbRect.Height()),
                      ThumbState, MakeParentCache(&cache, ThumbRect.Left, ThumbRect.Top));
    // A pressed slider's glyph moves one pixel right and down.
    DrawGlyph(manager, slider, *piece, TRect(0, 0, ThumbRect.Width(), ThumbRect.Height()), ThumbState,
              ThumbState == 2 ? 1 : 0);
    platform::BitBlt(target.Canvas()->Handle(), ThumbRect.Left, ThumbRect.Top, ThumbRect.Width(), ThumbRect.Height(),
                     piece->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    return true;
}

// Draws into the DC in WParam if there is one, else between BeginPaint and EndPaint. That pair
// runs even when the bar is not ready to be painted, since Windows would otherwise keep sending
// WM_PAINT for the same area.
void TxSBWnd::PaintScrollBarControl(TMessage& message) {
    platform::PAINTSTRUCT paint{};
    const bool given = message.WParam != 0;
    platform::HDC dc = given ? reinterpret_cast<platform::HDC>(message.WParam) : platform::BeginPaint(WindowHandle, &paint);
    const int saved = platform::SaveDC(dc);
    const bool ready = ControlIsReady(ScrollBarControl) && !ScrollBarControl->IsLoading() &&
                       !ScrollBarControl->IsDestroying() && SkinManager && !SkinData->CalcDeferPaint();
    if (ready) PaintComposedBar(dc);
    platform::RestoreDC(dc, saved);
    if (!given) platform::EndPaint(WindowHandle, &paint);
}

void TxSBWnd::PaintComposedBar(platform::HDC dc) {
    // The order matters: the rectangles are computed from the mirror and DrawPos that this call
    // refreshes.
    SyncFromControl();
    CalcRects();
    SkinData->SizeCacheBitmap();
    TBitmap& cache = *SkinData->CacheBitmap;
    cache.SetSize(ScrollBarControl->Width(), ScrollBarControl->Height());
    std::unique_ptr<TBitmap> separate;
    // The disabled look alters the finished picture, so it is applied to a separate bitmap and the
    // cache keeps its undimmed tracks.
    if (!ControlEnabled()) separate = NewBitmapSameFormat(cache);
    TBitmap& target = separate ? *separate : cache;
    // A skin without the bar's track leaves the control as it is.
    if (!PaintPieces(target)) return;
    // Applied after all the pieces are painted, so tracks and arrows fade together.
    if (!ControlEnabled())
        ApplyDisabledKind(target, dkBlended, static_cast<std::uint32_t>(ColorToRGB(ScrollBarControl->Color())),
                          TPoint{ScrollBarControl->Left(), ScrollBarControl->Top()}, SkinData->QueryParentCache());
    platform::BitBlt(dc, 0, 0, target.Width(), target.Height(), target.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}
