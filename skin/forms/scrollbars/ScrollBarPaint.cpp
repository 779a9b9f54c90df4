// A skinned bar composed in one 32-bit bitmap: two track halves split at
// the slider's middle, the arrow buttons with their glyphs, the slider;
// faded towards the background when the bar cannot be used.

#include "skin/forms/scrollbars/ScrollBar.h"
#include "skin/forms/scrollbars/ScrollTrackState.h"
#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/scrollbars/detail/BarBackground.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/library/SkinConstants.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/SoftEdge.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Mapping.h"

#include <algorithm>

namespace {

constexpr double kDisabledBarShare = 0.4;
constexpr int kDisabledTint = 60;

// Start and End centre the glyph in a square at the piece's outer end, Whole in the full piece, as
// the slider needs.
enum class GlyphPlace { Start, End, Whole };

// Indexes into the skin's standard scroll parts.
const TSkStdPart& TrackPart(const TSkinContent& skin, bool vertical, bool second) {
    // The table holds the first halves, horizontal then vertical, followed by the second halves in
    // the same order: the second vertical half is 2 + 1 = 3.
    return skin.StdIndexes.ScrollBars[(second ? 2 : 0) + (vertical ? 1 : 0)];
}
const TSkStdPart& ButtonPart(const TSkinContent& skin, bool vertical, bool end) {
    // Unlike the tracks, buttons are grouped by direction with the vertical pair first: top 0,
    // bottom 1, left 2, right 3.
    return skin.StdIndexes.ScrollButtons[vertical ? (end ? 1 : 0) : (end ? 3 : 2)];
}
const TSkStdPart& SliderPart(const TSkinContent& skin, bool vertical) {
    return skin.StdIndexes.Sliders[vertical ? 0 : 1];
}

// A rectangle across the whole bitmap between two places along the bar.
TRect Span(const TBitmap& bitmap, bool vertical, int from, int to) {
    return vertical ? TRect(0, from, bitmap.Width(), to) : TRect(from, 0, to, bitmap.Height());
}

void PaintTrack(TSkinManager* manager, const TSkStdPart& part, TBitmap& bitmap, TPoint origin, const TRect& rect,
                int state, const TSkParentCache& cache) {
    const TSkinContent& skin = manager->Skin();
    // The section index is tested before GeneralData is read with it. A part the skin lacks, or an
    // empty span, is passed over without touching the bitmap.
    if (!skin.SectionIndexValid(part.Section) || rect.IsEmpty()) return;
    PaintSectionAndMask(part.Section, part.BorderMask, part.Pattern, manager, bitmap, origin, rect, state, true, cache,
                        skin.GeneralData[static_cast<std::size_t>(part.Section)].SectionName, part.HotPattern);
}

// A button or the slider in its own bitmap over what the bar shows there,
// with its glyph centred in the square at the button's outer end.
void PaintPiece(TSkinManager* manager, const TSkStdPart& part, TBitmap& bar, const TRect& rect, int state,
                bool vertical, GlyphPlace place) {
    const TSkinContent& skin = manager->Skin();
    if (!skin.SectionIndexValid(part.Section) || rect.IsEmpty()) return;
    auto piece = NewBitmap32(rect.Width(), rect.Height());
    // The bar bitmap, offset to this piece's corner, serves as the parent background. See-through
    // parts of the piece therefore show the track, which has to be painted before it.
    const TSkParentCache behind = MakeParentCache(&bar, rect.Left, rect.Top);
    const TRect whole(0, 0, rect.Width(), rect.Height());
    PaintSectionAndMask(part.Section, part.BorderMask, part.Pattern, manager, *piece, TPoint{0, 0}, whole, state, true,
                        behind, skin.GeneralData[static_cast<std::size_t>(part.Section)].SectionName, part.HotPattern);
    if (skin.MaskIndexValid(part.Glyph)) {
        const TSkMaskData& glyph = skin.Masks[static_cast<std::size_t>(part.Glyph)];
        const int arrow = SystemArrowWidth();
        TRect square = whole;
        // The square is cut along the bar and keeps its full width across it. With a system arrow
        // of 17, a vertical button 17 by 40 gets its glyph in rows 0 to 16 at the start of the bar
        // and in rows 23 to 39 at the end.
        if (place == GlyphPlace::Start) (vertical ? square.Bottom : square.Right) = arrow;
        if (place == GlyphPlace::End) (vertical ? square.Top : square.Left) = (vertical ? whole.Bottom : whole.Right) - arrow;
        // A glyph larger than the square gives a negative margin and so reaches over both sides
        // about equally.
        const TPoint at{square.Left + (square.Width() - MaskFrameWidth(glyph)) / 2,
                        square.Top + (square.Height() - MaskFrameHeight(glyph)) / 2};
        // The piece is its own background here, so the glyph blends over the face just painted.
        DrawMaskFrame(*piece, at, state, MakeParentCache(piece.get(), 0, 0), glyph, kMaskFrameNormal);
    }
    // A plain copy is enough, because the piece already contains what lies behind it.
    platform::BitBlt(bar.Canvas()->Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), piece->Canvas()->Handle(),
                     0, 0, platform::SRCCOPY);
}

}  // namespace

// Needs a bar whose owner and skin manager are set, as it does not test them. The positions in
// look count from the bitmap's own start, while origin says where the bitmap lies for the track's
// background. The order is tracks, buttons, slider, since each later piece is blended over the
// earlier ones.
void ComposeBar(const TxScrollBar& bar, TBitmap& bitmap, TPoint origin, const TSkParentCache& cache,
                const TxBarLook& look) {
    TSkinManager* manager = bar.Owner->SkinManager;
    const TSkinContent& skin = manager->Skin();
    const bool vertical = bar.Kind == kVertBar;
    const int length = vertical ? bitmap.Height() : bitmap.Width();
    const int arrow = GetScrollMetric(bar, false, true);
    // The test is strict: with arrows of 17 a length of 34 already takes the short form below, and
    // 35 leaves one pixel of track.
    if (2 * arrow < length) {
        PaintTrack(manager, TrackPart(skin, vertical, false), bitmap, origin, Span(bitmap, vertical, 0, look.Split),
                   look.StartTrackState, cache);
        // When no slider is shown PaintBar sets Split to the full length. This second half is then
        // empty and PaintTrack skips it.
        PaintTrack(manager, TrackPart(skin, vertical, true), bitmap, origin,
                   Span(bitmap, vertical, look.Split, length), look.EndTrackState, cache);
        PaintPiece(manager, ButtonPart(skin, vertical, false), bitmap, Span(bitmap, vertical, 0, arrow),
                   look.StartArrowState, vertical, GlyphPlace::Start);
        PaintPiece(manager, ButtonPart(skin, vertical, true), bitmap, Span(bitmap, vertical, length - arrow, length),
                   look.EndArrowState, vertical, GlyphPlace::End);
        if (look.ShowSlider)
            PaintPiece(manager, SliderPart(skin, vertical), bitmap,
                       Span(bitmap, vertical, look.SliderStart, look.SliderStart + look.SliderSize), look.SliderState,
                       vertical, GlyphPlace::Whole);
        return;
    }
    // Too short for both buttons: two half-length buttons and no slider.
    const int half = length / 2;
    PaintTrack(manager, TrackPart(skin, vertical, false), bitmap, origin, Span(bitmap, vertical, 0, half), 0, cache);
    PaintTrack(manager, TrackPart(skin, vertical, true), bitmap, origin, Span(bitmap, vertical, half, length), 0, cache);
    PaintPiece(manager, ButtonPart(skin, vertical, false), bitmap, Span(bitmap, vertical, 0, half),
               look.StartArrowState, vertical, GlyphPlace::Start);
    // For an odd length the two directions share the spare pixel differently. At 31 the vertical
    // end button starts at 16 and row 15 shows bare track, while the horizontal one starts at 15
    // and is 16 wide.
    const int endStart = vertical ? length - half : half;
    PaintPiece(manager, ButtonPart(skin, vertical, true), bitmap, Span(bitmap, vertical, endStart, length),
               look.EndArrowState, vertical, GlyphPlace::End);
}

// Rereads the scroll state from the window, works out how each piece looks, composes the bar off
// screen and copies it to dc in one step. barRect is in dc's coordinates. A non-null owner is
// established by the first test, which the rest relies on.
void PaintBar(TxScrollBar& bar, platform::HWND handle, platform::HDC dc, int pressedPart, const TRect& barRect) {
    TxScrollWnd* owner = bar.Owner;
    // While a slider is dragged the bars are the drag's: it paints the
    // dragged one with its slider where the mouse holds it.
    if (!owner || owner->DraggingSlider || !bar.BarVisible || !owner->SkinManager) return;
    const TSkinContent& skin = owner->SkinManager->Skin();
    const bool vertical = bar.Kind == kVertBar;
    // If the skin has no section for the first half of the track, the whole bar is left unpainted,
    // buttons and slider included.
    if (!skin.SectionIndexValid(TrackPart(skin, vertical, false).Section)) return;
    if ((vertical ? barRect.Height() : barRect.Width()) < 2) return;
    // The owner's Scrolling flag holds back the vertical bar here; the horizontal one goes on to
    // be painted.
    if (vertical && owner->Scrolling) return;

    // The mask selects which fields GetScrollInfo fills. CalcSlider reads the range, page and
    // position from this same Info, so the refresh has to come before it.
    bar.Info.fMask = platform::SIF_ALL;
    platform::GetScrollInfo(handle, vertical ? platform::SB_VERT : platform::SB_HORZ, &bar.Info);
    const int arrow = GetScrollMetric(bar, false, true);
    const int length = vertical ? barRect.Height() : barRect.Width();
    if (length <= 0) return;
    // This can be zero or negative on a short bar; the slider test below then fails and no slider
    // is shown.
    const int track = length - 2 * arrow;
    TControl* control = owner->OwnerControl();
    // Both the window's bar and its control must be enabled. A window without a control is judged
    // by the bar alone.
    const bool enabled = IsBarActive(bar) && (!control || control->Enabled());

    const TxScrollTrackState& state = ScrollTrackState();
    TxBarLook look;
    // The mouse state is shared by the whole process. When it belongs to another window the
    // pressed part is dropped, which also keeps the track states below from showing as pressed.
    if (state.MouseWnd != handle) {
        pressedPart = kPartNone;
    } else {
        const bool hotBar = state.HotBar == bar.Kind;
        // Pressed wins over hot, and hot needs an enabled bar. The pressed part is not checked
        // against HotBar, so the caller must pass one that belongs to this bar.
        auto arrowState = [&](int part) {
            if (pressedPart == part) return kPiecePressed;
            return hotBar && state.HotPart == part && enabled ? kPieceHot : kPieceNormal;
        };
        look.StartArrowState = arrowState(kPartStartArrow);
        look.EndArrowState = arrowState(kPartEndArrow);
    }
    int sliderSize = 0, sliderPos = 0;
    CalcSlider(bar, barRect, sliderSize, sliderPos);
    const int start = vertical ? barRect.Top : barRect.Left;
    look.StartTrackState = pressedPart == kPartStartTrack ? kPiecePressed : kPieceNormal;
    look.EndTrackState = pressedPart == kPartEndTrack ? kPiecePressed : kPieceNormal;
    // A slider filling the whole track means nothing to scroll: the track
    // shows alone, in one piece, as the stand-alone bar shows it.
    look.ShowSlider = enabled && sliderSize > 0 && sliderSize < track;
    // The track halves meet under the middle of the slider. A 20 pixel slider at 112 in a bar
    // starting at 5 gives 10 + 112 - 5 = 117, counted from the bitmap's start.
    look.Split = look.ShowSlider ? sliderSize / 2 + sliderPos - start : length;
    // CalcSlider answers in barRect's coordinates, but the bitmap begins at zero, so the bar's
    // start is taken off.
    look.SliderStart = sliderPos - start;
    look.SliderSize = sliderSize;
    // There is no pressed look for the slider here, since this method returns early during a drag.
    look.SliderState = state.HotBar == bar.Kind && state.HotPart == kPartSlider && state.MouseWnd == handle ? kPieceHot
                                                                                                              : kPieceNormal;

    auto bitmap = NewBitmap32(barRect.Width(), barRect.Height());
    ComposeBar(bar, *bitmap, barRect.TopLeft(), BarBackground(*owner), look);

    if (!enabled) {
        const TSkParentCache behind = BarBackground(*owner);
        if (behind.Ready && behind.Bitmap) {
            // The background's offset carries the bar's corner into the background bitmap, so the
            // bar fades towards the pixels that lie behind it.
            const int x = barRect.Left + behind.OffsetX, y = barRect.Top + behind.OffsetY;
            // The bar keeps 40 % over its background.
            BlendBitmapRect(*bitmap, 0, 0, KeyColorValue, kDisabledBarShare,
                            TRect(x, y, x + barRect.Width(), y + barRect.Height()), *behind.Bitmap);
        } else {
            // With no background bitmap to blend with, the bar is tinted with the background's
            // plain colour instead.
            BlendRectSoftEdge(*bitmap, TRect(-1, -1, barRect.Width() + 1, barRect.Height() + 1), kDisabledTint, 0, 0,
                              behind.Color);
        }
    }
    platform::BitBlt(dc, barRect.Left, barRect.Top, barRect.Width(), barRect.Height(), bitmap->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}
