// The skinned combo box's painting: the cache (section, edit area, button
// and arrow), the items drawn from the skin one off-screen bitmap each, and
// the copy of the cache into the window.

#include "skin/controls/combos/SkComboBox.h"

#include "skin/controls/combos/ComboButtonFace.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/TextRoutines.h"
#include "skin/core/utils/SkinRects.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/text/DrawText.h"
#include "platform/window/Painting.h"

#include <algorithm>

namespace {

// Serves twice: as the text's distance from the frame in RebuildCache, and as the width of the
// frame strips copied for the simple style.
constexpr int kComboTextInset = 3;
constexpr int kComboItemPadding = 2;
constexpr int kComboPlainArrowHeight = 16;
constexpr int kComboButtonPressed = 2;
constexpr unsigned kComboItemFormat =
    platform::DT_SINGLELINE | platform::DT_EXPANDTABS | platform::DT_NOCLIP | platform::DT_NOPREFIX;

// The combo's own canvas drawing into another context for a while.
class TSkComboCanvasLoan {
public:
    // The old handle is read only if one is allocated; otherwise null is kept, and the destructor
    // puts null back. A loan must end before the borrowed context goes.
    TSkComboCanvasLoan(TCanvas& canvas, platform::HDC dc)
        : canvas_(canvas), before_(canvas.HandleAllocated() ? canvas.Handle() : nullptr) {
        canvas_.SetHandle(dc);
    }
    ~TSkComboCanvasLoan() { canvas_.SetHandle(before_); }
    TSkComboCanvasLoan(const TSkComboCanvasLoan&) = delete;
    TSkComboCanvasLoan& operator=(const TSkComboCanvasLoan&) = delete;

private:
    TCanvas& canvas_;
    platform::HDC before_;
};

// The text drawn straight on the context shows what lies behind it: the
// canvas's clear brush takes effect only where the canvas draws the text
// itself, and a new context paints a box of white behind it.
void ClearTextBackground(TCanvas& canvas) { platform::SetBkMode(canvas.Handle(), platform::TRANSPARENT); }

}  // namespace

// The skin's glyph index is checked before the mask list is indexed, so a skin without a combo
// glyph gives the plain height, as does a combo without a skin.
int TSkCustomComboBox::ArrowGlyphHeight() const {
    const TSkCtrlSkinData& data = *SkinData();
    if (!data.HasSkin()) return kComboPlainArrowHeight;
    const TSkinContent& skin = data.SkinManager()->Skin();
    const int glyph = skin.StdIndexes.ComboGlyph;
    return skin.MaskIndexValid(glyph) ? MaskFrameHeight(skin.Masks[static_cast<std::size_t>(glyph)])
                                      : kComboPlainArrowHeight;
}

// Builds the whole picture in layers, and the order matters: the section first, then the text,
// which takes its background from the section just painted, then the button, and last the disabled
// look over all of it. Clearing BgDirty at the end lets later paints reuse the result.
void TSkCustomComboBox::RebuildCache() {
    TSkCtrlSkinData& data = *SkinData();
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    const bool simple = Style() == TComboBoxStyle::csSimple;
    // In the simple style only the edit part is cached, whatever the control's height: an item
    // height of 16 gives 24 rows.
    const int height = simple ? ItemHeight() + 8 : Height();
    if (simple) cache.SetSize(Width(), height);
    const int state = data.InHotState() ? 1 : 0;
    const TPoint at{Left(), Top()};
    PaintControlSkin(data, data.QueryParentCache(), state, true, cache, at, TRect(0, 0, Width(), height));
    if (!simple) {
        const TRect button = ButtonRect();
        // The text keeps clear of the frame and one pixel off the button, which is on the left in
        // right-to-left layout. With a width of 100, a height of 21 and a button starting at x 80,
        // it gets (3, 3, 79, 18).
        const TRect text = UseRightToLeftAlignment()
                               ? TRect(button.Right + 1, kComboTextInset, Width() - kComboTextInset,
                                       height - kComboTextInset)
                               : TRect(kComboTextInset, kComboTextInset, button.Left - 1, height - kComboTextInset);
        TOwnerDrawState itemState{TOwnerDrawStateItem::odComboBoxEdit};
        // A focused csDropDown combo that is not owner-drawn gets no selected state here, so its
        // text is drawn over the skin and not over a selection bar.
        if ((Focused() || data.HasFocus) && (Style() == TComboBoxStyle::csDropDownList || IsOwnerDraw())) {
            itemState.Include(TOwnerDrawStateItem::odSelected);
            itemState.Include(TOwnerDrawStateItem::odFocused);
        }
        // ItemIndex may be -1 when nothing is chosen; the item's background is then still drawn,
        // without text from the list.
        DrawItem(*cache.Canvas(), ItemIndex(), text, itemState);
        PaintButton();
    }
    // Comes last so that it covers text and button alike. Where a handler draws the items, the
    // picture stays as drawn.
    if (!Enabled() && !UserDrawsItems())
        ApplyDisabledKind(cache, DisabledKind(), ColorToRGB(Color()), at, data.QueryParentCache());
    data.BgDirty = false;
}

void TSkCustomComboBox::PaintButton() {
    TSkCtrlSkinData& data = *SkinData();
    TSkinManager* manager = data.SkinManager();
    if (!manager || !data.CacheBitmap) return;
    TBitmap& cache = *data.CacheBitmap;
    const int state = dropDownShown_ ? kComboButtonPressed : (data.InHotState() ? 1 : 0);
    const TRect button = ButtonRect();
    // The last argument centres the arrow: a height of 21 and a glyph of 16 give a top of 2.
    PaintComboButtonFace(cache, button, state, manager, (Height() - ArrowGlyphHeight()) / 2);
}

// With a null context it borrows the window's own one for the call. Rebuilds the cache only when
// something marks it stale, then copies it out.
void TSkCustomComboBox::PaintWindowFromCache(platform::HDC dc) {
    if (!IsShowing() || !HandleAllocated()) return;
    TSkCtrlSkinData& data = *SkinData();
    // During an animation only the animation's own picture, or the window when it prints none, is painted.
    if (PaintingHeld() && dc != data.PrintTarget) return;
    const bool ownDC = !dc;
    if (ownDC) dc = platform::GetDC(Handle());
    // Releases the borrowed context on every way out, including the early return of a deferred
    // paint; a context passed in stays the caller's.
    ScopeExit release([&] {
        if (ownDC) platform::ReleaseDC(Handle(), dc);
    });
    data.DeferPaint = data.CalcDeferPaint();
    if (data.DeferPaint) return;
    // PartlyHidden still holds the previous paint's value here, so a combo that has just come
    // fully into view is rebuilt once more. Items drawn by a handler force a rebuild at every
    // paint.
    data.BgDirty = data.BgDirty || data.PartlyHidden || SendSkinCommandTo(Parent(), ScIsPartlyHidden) == 1 ||
                   UserDrawsItems();
    data.PartlyHidden = Parent() && !RectContains(Parent()->ClientRect(), BoundsRect());
    if (data.BgDirty) RebuildCache();
    PaintBorderCorners(data, 0, kAllCornerSet);
    TBitmap& cache = *data.CacheBitmap;
    // Only the three-pixel frame is copied, so the edit line and list inside it are not painted
    // over.
    if (Style() == TComboBoxStyle::csSimple) {
        CopyBorderStrips(dc, {0, 0}, kComboTextInset, cache.Canvas()->Handle(), {0, 0}, Width(), cache.Height());
        return;
    }
    // The window clips its edit line, which paints itself or asks for the cache: the whole cache serves every state.
    platform::BitBlt(dc, 0, 0, Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

void TSkCustomComboBox::DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    // Both conditions are needed: the skinned way reads the manager's skin and, for the edit area,
    // copies from the cache bitmap.
    if (SkinData()->HasSkin() && SkinData()->CacheBitmap)
        DrawSkinnedItem(canvas, index, r, state);
    else
        DrawPlainItem(canvas, index, r, state);
}

// Composes the item in a bitmap of its own, with its origin at (0, 0), and copies it to r in one
// go. When RebuildCache calls it, canvas belongs to the cache itself, so the background is read
// from the same place the finished item is written to.
void TSkCustomComboBox::DrawSkinnedItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) {
    TSkCtrlSkinData& data = *SkinData();
    TSkinManager* manager = data.SkinManager();
    const TSkinContent& skin = manager->Skin();
    const bool edit = state.Contains(TOwnerDrawStateItem::odComboBoxEdit);
    const bool selected = state.Contains(TOwnerDrawStateItem::odSelected);
    const int selection = skin.FindSectionIndex("SELECTION");
    const bool hasSelection = skin.SectionIndexValid(selection);

    TBitmap work(r.Width(), r.Height(), TPixelFormat::pf32bit);
    TCanvas& w = *work.Canvas();
    w.SetFont(Font());
    TRect t(0, 0, r.Width(), r.Height());
    // The edit area lies on the cached section, offset by r's corner; a list row has only the
    // combo's plain colour behind it.
    TSkParentCache background = edit ? MakeParentCache(data.CacheBitmap.get(), r.Left, r.Top) : TSkParentCache{};
    if (!edit) background.Color = static_cast<std::uint32_t>(ColorToRGB(Color()));

    if (selected) {
        if (hasSelection) {
            PaintSection(selection, "SELECTION", background, -1, -1, manager, work, {0, 0}, t, 1, true);
        } else {
            w.Brush()->SetColor(static_cast<TColor>(SelectionColor(skin, true)));
            w.FillRect(t);
        }
        // Set even when the section has painted the bar, because a handler's canvas takes over
        // this brush and font below.
        w.Brush()->SetColor(static_cast<TColor>(SelectionColor(skin, true)));
        w.Font()->SetColor(static_cast<TColor>(SelectionFontColor(skin, true)));
    } else if (edit) {
        platform::BitBlt(w.Handle(), 0, 0, t.Width(), t.Height(), data.CacheBitmap->Canvas()->Handle(), r.Left, r.Top,
                         platform::SRCCOPY);
        w.Brush()->SetColor(Color());
    } else {
        w.Brush()->SetColor(static_cast<TColor>(GlobalHotColor(skin)));
        w.FillRect(t);
    }

    unsigned format = kComboItemFormat;
    if (UseRightToLeftAlignment()) format |= platform::DT_RIGHT;
    if (UseRightToLeftReading()) format |= platform::DT_RTLREADING;
    if (UserDrawsItems()) {
        if (index >= 0 && index < Items().Count()) {
            TCanvas& own = *Canvas();
            TSkComboCanvasLoan loan(own, w.Handle());
            const int saved = platform::SaveDC(w.Handle());
            // Lets the handler draw in r's coordinates although the bitmap starts at zero: for r
            // at (3, 3), its point (3, 3) lands on the bitmap's (0, 0).
            platform::SetWindowOrgEx(w.Handle(), r.Left, r.Top, nullptr);
            own.SetFont(w.Font());
            own.Brush()->Assign(w.Brush());
            OnDrawItem(this, index, r, state);
            // Undoes the shifted origin and whatever the handler selected. The final copy reads
            // from (0, 0) and would take the wrong part with the shift still in place.
            platform::RestoreDC(w.Handle(), saved);
        }
    } else if (edit && Style() == TComboBoxStyle::csDropDown) {
        w.Brush()->SetStyle(TBrushStyle::bsClear);
        ClearTextBackground(w);
        w.Font()->SetColor(Font()->Color());
        // Takes the combo's text and not the item at index, since typed text need not be in the
        // list.
        DrawTextCanvas(w, Text(), format, t);
    } else {
        // A row 76 wide keeps its text between 2 and 74; the focus rectangle below adds the
        // padding back and spans 0 to 76.
        t.Left += kComboItemPadding;
        t.Right -= kComboItemPadding;
        const std::string text = index >= 0 && index < Items().Count() ? Items().Item(index) : std::string();
        w.Brush()->SetStyle(TBrushStyle::bsClear);
        ClearTextBackground(w);
        if (selected && hasSelection) {
            DrawSectionTextCompat(w, text, Enabled(), manager, 1, selection, format, t);
        } else {
            // A selected item without a selection section already has its font colour from above.
            if (!selected) w.Font()->SetColor(edit ? Font()->Color() : static_cast<TColor>(EditFontColor(skin)));
            DrawTextCanvas(w, text, format, t);
        }
        if (state.Contains(TOwnerDrawStateItem::odFocused) && !hasSelection)
            w.DrawFocusRect({t.Left - kComboItemPadding, t.Top, t.Right + kComboItemPadding, t.Bottom});
    }
    platform::BitBlt(canvas.Handle(), r.Left, r.Top, r.Width(), r.Height(), w.Handle(), 0, 0, platform::SRCCOPY);
}

// Draws straight on the given canvas, without a bitmap. An index outside the list leaves just the
// filled background and, if focused, the focus rectangle.
void TSkCustomComboBox::DrawPlainItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) {
    const bool selected = state.Contains(TOwnerDrawStateItem::odSelected);
    canvas.SetFont(Font());
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(selected ? clHighlight : Color());
    canvas.Font()->SetColor(selected ? clHighlightText : Font()->Color());
    canvas.FillRect(r);
    const TRect inner{r.Left + kComboItemPadding, r.Top, r.Right - kComboItemPadding, r.Bottom};
    if (index >= 0 && index < Items().Count()) {
        if (IsOwnerDraw() && OnDrawItem) {
            TCanvas& own = *Canvas();
            // Handlers draw on the combo's own canvas, so it is lent the target's context, font
            // and brush unless it is the target already.
            if (&own == &canvas) {
                OnDrawItem(this, index, inner, state);
            } else {
                TSkComboCanvasLoan loan(own, canvas.Handle());
                own.SetFont(canvas.Font());
                own.Brush()->Assign(canvas.Brush());
                OnDrawItem(this, index, inner, state);
            }
        } else {
            canvas.Brush()->SetStyle(TBrushStyle::bsClear);
            DrawTextCanvas(canvas, Items().Item(index), kComboItemFormat, inner);
        }
    }
    if (state.Contains(TOwnerDrawStateItem::odFocused)) canvas.DrawFocusRect(r);
}
