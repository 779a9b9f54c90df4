// The skinned speed button's picture: caption and glyph placed by layout,
// alignment, margin and spacing, the drop-down strip, the separator and
// divider styles, and the cache copied onto the canvas when the parent
// paints or, for the button's own repaint, straight onto the parent's window.

#include "skin/controls/buttons/SkSpeedButton.h"

#include "skin/controls/common/SkinnedControl.h"

#include "skin/forms/glyphs/ButtonGlyph.h"
#include "skin/forms/menus/SkinableMenus.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/ctrlutils/ParentCanvasClip.h"
#include "skin/core/ctrlutils/ParentWindowPaint.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionLayers.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/SectionTextColors.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/controls/ButtonGlyph.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/menus/PopupMenu.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/FrameDrawing.h"
#include "platform/gdi/Mapping.h"
#include "platform/text/DrawText.h"
#include "platform/window/Input.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <optional>

namespace {

// Measuring and drawing share word breaking and tab expansion, so the lines CaptionSize measures
// are the lines DrawCaption puts out. DT_CALCRECT makes DrawText adjust the rectangle and draw
// nothing. A flag that changes the line layout has to go into both constants.
constexpr unsigned kSpeedCaptionMeasure = platform::DT_CALCRECT | platform::DT_EXPANDTABS | platform::DT_WORDBREAK;
constexpr unsigned kSpeedCaptionDraw = platform::DT_WORDBREAK | platform::DT_EXPANDTABS;
// Both looks start the divider at Width() / 2 - 1, so a button 8 pixels wide gets it in columns 3
// and 4.
constexpr int kDividerWidth = 2;
// The box the plain look's drop-down arrow is centred by.
constexpr int kUnskinnedArrowSize = 5;

// A drop-down menu of some speed button is open (GUI thread only).
bool speedDropDownActive = false;

// Fills the whole cache with what lies behind the button. From a ready parent bitmap the pixels
// come from the button's place in its parent plus the parent's own offset: a button at 30 with
// OffsetX 5 reads from column 35. Without such a bitmap the parent's flat colour stands in.
void CopyParentBackground(TBitmap& cache, const TSkParentCache& parent, TPoint at) {
    if (parent.Ready && parent.Bitmap) {
        platform::BitBlt(cache.Canvas()->Handle(), 0, 0, cache.Width(), cache.Height(),
                         parent.Bitmap->Canvas()->Handle(), at.X + parent.OffsetX, at.Y + parent.OffsetY,
                         platform::SRCCOPY);
    } else {
        FillColor(cache, TRect(0, 0, cache.Width(), cache.Height()), parent.Color);
    }
}

}  // namespace

// Measures the caption as it wraps in the room left for it. The cache's canvas carries the font,
// so the size can be asked for outside a paint too. A hidden or empty caption measures zero.
// CaptionBounds and GlyphRect both build on this size, which keeps the two in step.
TPoint TSkSpeedButton::CaptionSize() {
    const std::string caption = Caption();
    if (!showCaption_ || caption.empty()) return TPoint{0, 0};
    SkinData()->SizeCacheBitmap();
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    canvas.SetFont(Font());
    // Only a glyph beside the caption narrows it. With width 100, margin 4, no strip, a glyph 16
    // wide and spacing 4, a left or right layout wraps at 100 - 8 - 20 = 72, a top or bottom
    // layout at 92.
    int limit = Width() - 2 * Margin() - DropWidth();
    const int gw = GlyphSize().X;
    if ((Layout() == TButtonLayout::blGlyphLeft || Layout() == TButtonLayout::blGlyphRight) && gw != 0)
        limit -= gw + Spacing();
    platform::RECT r{0, 0, limit, 0};
    platform::DrawTextA(CanvasTextDC(canvas), caption.c_str(), static_cast<int>(caption.size()), &r, kSpeedCaptionMeasure);
    return TPoint{r.right - r.left, r.bottom - r.top};
}

// Treats glyph, spacing and caption as one group, shares the free space around it by layout and
// alignment, and returns the caption's part in the button's coordinates. The drop-down strip at
// the right is kept out of the free space. GlyphRect repeats the sums for the glyph, so a change
// in one needs its match in the other.
TRect TSkSpeedButton::CaptionBounds() {
    const TPoint text = CaptionSize();
    const TPoint glyph = GlyphSize();
    const int cw = text.X, ch = text.Y, gw = glyph.X, gh = glyph.Y;
    const int W = Width(), H = Height(), ddw = DropWidth(), mo = MarginOffset();
    const bool caption = !Caption().empty();
    // Spacing counts only between a glyph and a caption; when one of them is absent the group is
    // centred without it.
    auto sp = [&](int x) { return x >= 1 && caption ? Spacing() : 0; };
    // x0 and y0 are half the free space less MarginOffset(), which the branches below add back.
    // With W 100, no strip, glyph 16, spacing 4, caption 40 and offset 5, x0 is 40 / 2 - 5 = 15. A
    // centred caption after a left glyph then runs from 16 + 5 + 15 + 4 = 40 to 100 - 5 - 15 = 80.
    const int x0 = (W - ddw - gw - sp(gw) - cw) / 2 - mo;
    const int y0 = (H - gh - sp(gh) - ch) / 2 - mo;
    const int gap = gw > 0 ? Spacing() : 0;
    // The layouts with the glyph at a side keep this vertical centring; the top and bottom layouts
    // overwrite all four edges.
    int left = 0, right = 0, top = (H - ch) / 2, bottom = H - (H - ch) / 2;
    switch (Layout()) {
        case TButtonLayout::blGlyphLeft:
            switch (alignment_) {
                case TAlignment::taLeftJustify: left = gw + Margin() + gap; right = W - ddw - mo - 2 * x0; break;
                // Twice x0 puts the whole free space in front of the group: in the example above
                // the caption runs from 5 + 30 + 16 + 4 = 55 to 95.
                case TAlignment::taRightJustify: left = mo + 2 * x0 + gw + gap; right = W - ddw - mo; break;
                case TAlignment::taCenter: left = gw + mo + x0 + gap; right = W - ddw - mo - x0; break;
            }
            break;
        case TButtonLayout::blGlyphRight:
            switch (alignment_) {
                case TAlignment::taLeftJustify: left = mo; break;
                case TAlignment::taRightJustify: left = mo + 2 * x0; break;
                case TAlignment::taCenter: left = mo + x0; break;
            }
            right = left + cw;
            break;
        // The stacked layouts centre the caption across the button whatever the alignment and
        // share out the height instead. With H 60, glyph 16, spacing 4, caption 14 and offset 5,
        // y0 is 26 / 2 - 5 = 8, so the caption under the glyph runs from 16 + 5 + 8 + 4 = 33 to
        // 47.
        case TButtonLayout::blGlyphTop:
            left = (W - cw - ddw) / 2;
            right = W - left - ddw;
            top = gh + mo + y0 + sp(gh);
            bottom = H - y0 - mo;
            break;
        case TButtonLayout::blGlyphBottom:
            left = (W - cw - ddw) / 2;
            right = W - (W - cw - ddw) / 2 - ddw;
            top = mo + y0;
            bottom = H - y0 - mo - gh - sp(gh);
            break;
    }
    // The box is three pixels wider than the sums give. The slack keeps a line that just fitted
    // when measured from wrapping when drawn.
    TRect r(left + textOffset_ - 1, top, right + textOffset_ + 2, bottom);
    // The pressed look moves the caption one pixel right and down; GlyphRect moves the glyph
    // likewise.
    if (CurrentState() == 2) r = TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    return r;
}

// Places the glyph by the same group sums as CaptionBounds, from the caption's measured size. The
// result has the glyph's own size, which may be zero by zero.
TRect TSkSpeedButton::GlyphRect() const {
    // CaptionSize sizes the cache bitmap and sets its font, so it cannot be const; the cast lets
    // this const method use it.
    auto& self = const_cast<TSkSpeedButton&>(*this);
    const TPoint text = self.CaptionSize();
    const TPoint glyph = GlyphSize();
    const int gw = glyph.X, gh = glyph.Y, W = Width(), H = Height(), ddw = DropWidth(), mo = MarginOffset();
    // Without a shown caption there is no spacing, so a lone glyph sits in the middle of the free
    // space.
    const int s = showCaption_ && gw > 0 && !Caption().empty() ? Spacing() : 0;
    const int x1 = (W - ddw - gw - s - text.X) / 2 - mo;
    const int y1 = (H - gh - s - text.Y) / 2 - mo;
    const int tc = (H - gh) / 2;
    TPoint at;
    switch (Layout()) {
        case TButtonLayout::blGlyphLeft:
            at.Y = tc;
            // With the numbers used for CaptionBounds (W 100, glyph 16, spacing 4, caption 40,
            // offset 5) x1 is 15. The centred glyph starts at 20 and ends at 36, and the caption
            // follows at 40 after the spacing.
            at.X = alignment_ == TAlignment::taLeftJustify ? mo
                   : alignment_ == TAlignment::taRightJustify ? mo + 2 * x1
                                                               : mo + x1;
            break;
        // In the centred case the group is entered from its far end: (100 + 4 + 40 - 16) / 2 = 64,
        // which is the caption's end at 60 plus the spacing.
        case TButtonLayout::blGlyphRight:
            at.Y = tc;
            at.X = alignment_ == TAlignment::taLeftJustify    ? self.CaptionBounds().Right + Spacing()
                   : alignment_ == TAlignment::taRightJustify ? W - ddw - gw - mo
                                                               : (W + s + text.X - ddw - gw) / 2;
            break;
        // In the stacked example (H 60, glyph 16, spacing 4, caption 14, offset 5) y1 is 8: the
        // upper glyph covers 13 to 29 and the caption starts at 33. With the glyph below, it
        // starts at 60 - 5 - 8 - 16 = 31, four under the caption's end at 27.
        case TButtonLayout::blGlyphTop: at = {(W - ddw - gw) / 2 + 1, y1 + mo}; break;
        case TButtonLayout::blGlyphBottom: at = {(W - ddw - gw) / 2 + 1, H - mo - y1 - gh}; break;
    }
    if (CurrentState() == 2) at = {at.X + 1, at.Y + 1};
    TRect r(at.X, at.Y, at.X + gw, at.Y + gh);
    if (reflected_) {
        // Integer division: a glyph 32 high rises 5 pixels, one lower than 6 does not move.
        const int lift = gh / 6;
        r = TRect(r.Left, r.Top - lift, r.Right, r.Bottom - lift);
    }
    return r;
}

// Draws the caption for both looks, in the box from CaptionBounds. RebuildCache hands in the
// cache's canvas and PaintUnskinned the control's own. The clear brush keeps the text from filling
// its background over what is already painted there.
void TSkSpeedButton::DrawCaption(TCanvas& canvas) {
    if (!showCaption_ || Caption().empty()) return;
    canvas.SetFont(Font());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    const unsigned format = TextAlignFlags(this, textAlignment_) | kSpeedCaptionDraw;
    if (SkinnedAndReady(*SkinData()))
        DrawControlText(canvas, Caption(), true, CurrentState() != 0, *SkinData(), format, CaptionBounds());
    else
        DrawButtonCaption(canvas, CaptionBounds(), Caption(), Enabled(), format);
}

// Paints the drop-down part at the right edge as a separate small picture, copies it into the
// cache and draws the arrow over it. RebuildCache calls it before the main part, with the state it
// worked out for both.
void TSkSpeedButton::PaintDropDownStrip(TBitmap& cache, const TSkParentCache& parent, int state) {
    TSkCtrlSkinData& data = *SkinData();
    const std::int32_t hue = data.HUEOffset, saturation = data.Saturation;
    // The strip is painted with neither hue nor saturation shift. The guard puts both values back
    // on leaving, because RebuildCache goes on to paint the main part from the same data.
    data.HUEOffset = data.Saturation = 0;
    ScopeExit restore([&] {
        data.HUEOffset = hue;
        data.Saturation = saturation;
    });
    const TRect strip(Width() - DropDownWidth, 0, Width(), Height());
    TBitmap part(DropDownWidth, Height(), TPixelFormat::pf32bit);
    // Only the section's background and frame: its corner images belong to the button's own part.
    PaintControlFramedBackground(data, parent, state, true, part, TPoint{Left() + strip.Left, Top()},
                                 TRect(0, 0, DropDownWidth, Height()));
    platform::BitBlt(cache.Canvas()->Handle(), strip.Left, 0, DropDownWidth, Height(), part.Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
    TSkinManager* manager = data.SkinManager();
    TColor color = Font()->Color();
    // The arrow is inked as the caption is: by the section that gives the button its font.
    const int fontSection = FindFontSection(this, data.SectionIndex, manager, state);
    // Without a valid section the arrow keeps the colour of the button's own font.
    if (manager && manager->Skin().SectionIndexValid(fontSection)) {
        const TSkGeneralData& section = manager->Skin().GeneralData[static_cast<std::size_t>(fontSection)];
        color = static_cast<TColor>(TextState(section, state != 0).FontColor[0]);
    }
    const TRect arrow = state == 2 ? TRect(strip.Left + 1, 1, strip.Right + 1, strip.Bottom + 1) : strip;
    DrawPixelArrow(*cache.Canvas(), color, arrow, kArrowDown);
}

// Makes the whole picture in CacheBitmap: background, strip, caption, glyph, border, disabled
// look, then the OnPaint handler. It returns false only when the parent's background is not ready.
// DeferPaint is then set, which makes Redraw do nothing, and BgDirty stays as it was.
bool TSkSpeedButton::RebuildCache() {
    TSkCtrlSkinData& data = *SkinData();
    TSkParentBgInfo info;
    QueryControlBackground(info, Parent(), false);
    if (info.Kind == bgNotReady) {
        data.DeferPaint = true;
        return false;
    }
    const TSkParentCache parent = ParentCacheFromBgInfo(info);
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    cache.SetSize(Width(), Height());
    cache.Canvas()->SetFont(Font());
    if (info.Kind == bgBitmap && info.Bitmap && info.Bitmap->Width() == 0) return true;
    const TPoint at{Left(), Top()};
    if (buttonStyle_ == TToolButtonStyle::tbsSeparator || buttonStyle_ == TToolButtonStyle::tbsDivider) {
        // Separators and dividers show the parent's background alone; a divider adds its mask when
        // the skin has one.
        CopyParentBackground(cache, parent, at);
        if (buttonStyle_ == TToolButtonStyle::tbsDivider && data.SkinManager()) {
            const TSkinContent& skin = data.SkinManager()->Skin();
            const int mask = skin.FindMaskIndex(skin.FindSectionIndex("DIVIDER"), "DIVIDER", "BORDERSMASK");
            if (skin.MaskIndexValid(mask)) {
                // The cache already holds the parent's background, so it serves as its own
                // backdrop for the divider's mask.
                TSkParentCache itself;
                itself.Bitmap = &cache;
                itself.Ready = true;
                DrawBorderMask(cache, TRect(Width() / 2 - 1, 0, Width() / 2 - 1 + kDividerWidth, Height()), 0,
                               skin.Masks[static_cast<std::size_t>(mask)], itself, true);
            }
        }
    } else {
        int state = CurrentState();
        if (buttonStyle_ == TToolButtonStyle::tbsDropDown) {
            // A drop-down button works out its state anew, so that an open menu counts as pressed.
            // Strip and main part get this state, while caption and glyph go on asking
            // CurrentState().
            const bool pressed = (menuShowing_ && dropdownMenu_) || Down() || State() == TButtonState::bsDown ||
                                 State() == TButtonState::bsExclusive;
            state = pressed ? 2 : (data.InHotState() ? 1 : 0);
            PaintDropDownStrip(cache, parent, state);
        }
        const TRect main(0, 0, Width() - DropWidth(), Height());
        // The flag decides what lies on top. When set, caption and glyph go on after the complete
        // skin; when clear, the border mask comes last and covers whatever reaches under it.
        if (drawOverBorder_) {
            PaintControlSkin(data, parent, state, true, cache, at, main);
            DrawCaption(*cache.Canvas());
            DrawBtnGlyph(this, nullptr);
        } else {
            PaintControlBackground(data, parent, state, cache, at, main);
            DrawCaption(*cache.Canvas());
            DrawBtnGlyph(this, nullptr);
            const TSkinContent& skin = data.SkinManager()->Skin();
            if (skin.MaskIndexValid(data.BorderMaskIndex))
                DrawBorderMask(cache, main, state, skin.Masks[static_cast<std::size_t>(data.BorderMaskIndex)],
                               MovedParentCache(parent, at.X, at.Y), true);
        }
    }
    // The disabled look works on the finished picture, so strip, text, glyph and border all take
    // it. What the OnPaint handler draws comes later and is left as drawn.
    if (!Enabled())
        ApplyDisabledKind(cache, disabledKind_, static_cast<std::uint32_t>(ColorToRGB(Parent()->Color())), at,
                          data.QueryParentCache());
    if (OnPaint) OnPaint(this, &cache);
    // Cleared only after the handler, so its drawing stays in the cache until the next rebuild.
    data.BgDirty = false;
    return true;
}

// Gives the running animation's frame, or null. A frame of another width was made before a resize
// and would not fill the button.
TBitmap* TSkSpeedButton::FadePicture() const {
    return animation_ && animation_->WorkImage && animation_->WorkImage->Width() == Width() ? animation_->WorkImage.get()
                                                                                           : nullptr;
}

bool TSkSpeedButton::RebuildPicture() {
    if (!RebuildCache()) return false;
    // With csPaintCopy set, the button is itself being painted into a sibling's picture. Asking
    // its siblings in turn would let two overlapping buttons call each other without end.
    if (!ControlState.Contains(TControlStateItem::csPaintCopy)) PaintOverlappingSiblings(*SkinData()->CacheBitmap->Canvas());
    return true;
}

// Answers the parent's paint: a fade frame goes out first if there is one, else the cache, rebuilt
// when something it depends on has changed. Without a ready skin PaintUnskinned draws instead.
void TSkSpeedButton::Paint() {
    TSkCtrlSkinData& data = *SkinData();
    // A button that has no section index yet looks its indexes up here, before the skin is tested.
    if (data.SkinManager() && data.SkinManager()->Active() && data.SectionIndex < 0) data.ResolveIndexes();
    if (!SkinnedAndReady(data)) {
        PaintUnskinned();
        return;
    }
    if (Width() <= 0 || Height() <= 0) return;
    if (TBitmap* fading = FadePicture()) {
        platform::BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), fading->Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
        return;
    }
    // This reads PartlyHidden as the previous paint left it, so it has to come before the new
    // value is worked out below.
    data.BgDirty = data.BgDirty || downAtPaint_ != Down() || data.PartlyHidden;
    downAtPaint_ = Down();
    // Past what the parent may paint, the parent's background the picture
    // takes may have been cut: the next paint makes it anew.
    const std::optional<TRect> clip = ParentCanvasClipBox(*this);
    // The clip is measured against the button's far edges in the parent: a button at 90 and 20
    // wide needs 110, so a clip 100 wide marks it partly hidden. No clip at all counts as fully
    // shown.
    data.PartlyHidden =
        clip && (clip->IsEmpty() || clip->Width() < Left() + Width() || clip->Height() < Top() + Height());
    if (data.BgDirty) {
        glyphCountAtPaint_ = NumGlyphs();
        // Glyph count and spacing are compared with those of the last paint, so a change in either
        // remakes the picture even when BgDirty was not set.
        spacingAtPaint_ = Spacing();
    } else if (glyphCountAtPaint_ != NumGlyphs() || spacingAtPaint_ != Spacing()) {
        data.BgDirty = true;
        glyphCountAtPaint_ = NumGlyphs();
        spacingAtPaint_ = Spacing();
    }
    // While UrgentPaint is set the cache is copied as it stands, dirty or not.
    if ((data.BgDirty || !data.CacheBitmap || data.CacheBitmap->Empty()) && !data.UrgentPaint) {
        if (!RebuildPicture()) return;
    }
    platform::BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), data.CacheBitmap->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}

// Brings the button up to date at once, outside the parent's paint. It does nothing while the
// button is loading, being destroyed, held or not on the screen. Unskinned and design-time buttons
// go through an ordinary Repaint.
void TSkSpeedButton::Redraw() {
    const TComponentState state = ComponentState();
    TWinControl* parent = Parent();
    if (state.Contains(TComponentStateItem::csLoading) || state.Contains(TComponentStateItem::csDestroying) ||
        ControlState.Contains(TControlStateItem::csCreating) || !parent || PaintingHeld() ||
        !parent->HandleAllocated() || !Visible() || !platform::IsWindowVisible(parent->Handle()))
        return;
    TSkCtrlSkinData& data = *SkinData();
    if (!data.HasSkin() || state.Contains(TComponentStateItem::csDesigning)) {
        Repaint();
        return;
    }
    // The parent's background was not ready at the last rebuild, so another attempt would be
    // pointless until DeferPaint is cleared.
    if (data.DeferPaint) return;
    if (data.BgDirty || !data.CacheBitmap || data.CacheBitmap->Empty()) {
        if (!RebuildPicture()) return;
    }
    // Straight onto the parent's window: the parent does not paint again for it.
    TBitmap* fading = animation_ && animation_->Enabled() ? FadePicture() : nullptr;
    TBitmap& picture = fading ? *fading : *data.CacheBitmap;
    // The lambda holds the picture by reference, so it may only run before this call returns.
    PaintIntoParentWindow(*this, [this, &picture](platform::HDC dc) {
        platform::BitBlt(dc, 0, 0, Width(), Height(), picture.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    });
}

// The plain look draws straight onto the control's canvas, without the cache. A separator leaves
// its area untouched.
void TSkSpeedButton::PaintUnskinned() {
    switch (buttonStyle_) {
        case TToolButtonStyle::tbsSeparator: return;
        case TToolButtonStyle::tbsDivider: {
            platform::RECT line{Width() / 2 - 1, 0, Width() / 2 - 1 + kDividerWidth, Height()};
            platform::DrawEdge(Canvas()->Handle(), &line, platform::BDR_SUNKENOUTER, platform::BF_RECT);
            return;
        }
        default: break;
    }
    if (Width() <= 0 || Height() <= 0) return;
    TCanvas& canvas = *Canvas();
    const bool pushed = State() == TButtonState::bsDown || State() == TButtonState::bsExclusive;
    PaintFace(canvas, TRect(0, 0, Width() - DropWidth(), Height()), pushed);
    if (buttonStyle_ == TToolButtonStyle::tbsDropDown) PaintUnskinnedDropDownStrip(pushed);
    // Caption and glyph where the skinned look puts them.
    DrawCaption(canvas);
    DrawBtnGlyph(this, &canvas);
}

void TSkSpeedButton::PaintUnskinnedDropDownStrip(bool pushed) {
    TCanvas& canvas = *Canvas();
    const int strip = Width() - DropDownWidth;
    // An open menu or a button held down pushes the strip in, even where the main face, which goes
    // by State() alone, stays up.
    const bool stripPushed = menuShowing_ || Down() || pushed;
    PaintFace(canvas, TRect(strip, 0, Width(), Height()), stripPushed);
    const int shift = stripPushed ? 1 : 0;
    // Half the room left beside the arrow goes before it: in a button 22 high, y is (22 - 5) / 2 =
    // 8, or 9 when pushed. The three points make a triangle that points down.
    const int x = strip + (DropDownWidth - kUnskinnedArrowSize) / 2 + shift;
    const int y = (Height() - kUnskinnedArrowSize) / 2 + shift;
    canvas.Pen()->SetColor(clBtnText);
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(clBtnText);
    canvas.Polygon({{x, y}, {x + kUnskinnedArrowSize, y}, {x + kUnskinnedArrowSize / 2, y + kUnskinnedArrowSize}});
}

// Paints the opaque graphic siblings that overlap the button into its picture. Redraw copies that
// picture over the parent's window without the parent painting, so without this step the button
// would wipe them out there.
void TSkSpeedButton::PaintOverlappingSiblings(TCanvas& canvas) {
    TWinControl* parent = Parent();
    if (!parent) return;
    const TRect bounds = BoundsRect();
    auto onButton = [&bounds](int x, int y) {
        return x >= bounds.Left && x < bounds.Right && y >= bounds.Top && y < bounds.Bottom;
    };
    canvas.Lock();
    // One handle serves all the siblings, so the canvas stays locked until the last has painted.
    ScopeExit unlock([&canvas] { canvas.Unlock(); });
    const platform::HDC dc = canvas.Handle();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* sibling = parent->Controls(i);
        // Child windows lie over the button on the screen whatever it paints.
        if (sibling == this || !dynamic_cast<TGraphicControl*>(sibling) || !sibling->Visible() ||
            !sibling->ControlStyle.Contains(TControlStyleItem::csOpaque))
            continue;
        const TRect r = sibling->BoundsRect();
        // A sibling counts when its top left or bottom right pixel lies on the button. Right and
        // Bottom are exclusive, hence the minus one.
        if (r.Width() <= 0 || r.Height() <= 0 || (!onButton(r.Left, r.Top) && !onButton(r.Right - 1, r.Bottom - 1)))
            continue;
        const int saved = platform::SaveDC(dc);
        // The flag may have been set by an outer paint, so it is only taken away if it was put on
        // here.
        const bool hadCopy = sibling->ControlState.Contains(TControlStateItem::csPaintCopy);
        sibling->ControlState.Include(TControlStateItem::csPaintCopy);
        ScopeExit restore([&] {
            if (!hadCopy) sibling->ControlState.Exclude(TControlStateItem::csPaintCopy);
            platform::RestoreDC(dc, saved);
        });
        // Moves the origin to the sibling's place: one at 25 over a button at 10 draws its column
        // 0 at column 15 of the cache. The clip that follows is given in the moved coordinates, so
        // the order matters. RestoreDC undoes both before the next sibling.
        platform::OffsetViewportOrgEx(dc, r.Left - bounds.Left, r.Top - bounds.Top, nullptr);
        platform::IntersectClipRect(dc, 0, 0, r.Width(), r.Height());
        sibling->Perform(platform::WM_PAINT, reinterpret_cast<platform::WPARAM>(dc), 0);
    }
}

// Shows the pressed look, opens the menu and puts everything back once Popup returns. One menu at
// a time: while any speed button's menu is open, further calls do nothing. The caller has to make
// sure that dropdownMenu_ is set, as it is used here untested.
void TSkSpeedButton::OpenDropDown() {
    if (speedDropDownActive) return;
    StopAnimation();
    speedDropDownActive = true;
    menuShowing_ = true;
    SkinData()->BgDirty = true;
    // Asked once and remembered, so that the state is released exactly when it was set here.
    const bool holds = !HasClickHandler();
    if (holds) SetState(TButtonState::bsDown);
    // The pressed look has to be on the screen before Popup, which holds this method up until the
    // menu closes.
    Redraw();
    // The menu's first painted item gives the hints back and takes the mouse
    // from the button: no release reaches it while the menu has the mouse.
    SetMenuDropHandOff([this] {
        GiveHintsBack();
        Perform(platform::WM_MOUSELEAVE, 0, 0);
    });
    // Set up before the menu opens, so the flags are cleared however the method is left. A
    // speedDropDownActive left set would block the menus of all speed buttons.
    ScopeExit closed([this, holds] {
        SetMenuDropHandOff(nullptr);
        menuShowing_ = false;
        speedDropDownActive = false;
        // A menu never painted in the skin leaves the hints to come back here.
        GiveHintsBack();
        // The menu had the mouse: one that closed off the button has left it.
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        if (!ClientRect().Contains(ScreenToClient({cursor.x, cursor.y}))) Perform(CM_MOUSELEAVE, 0, 0);
        if (holds) SetState(TButtonState::bsUp);
        // Without a ready skin this repaint takes away the pushed strip, since menuShowing_ is now
        // false.
        if (!SkinnedAndReady(*SkinData())) Repaint();
    });
    // The menu opens in the skin while the button's manager is active, as the system's otherwise.
    if (TSkinManager* manager = SkinData()->SkinManager())
        if (const auto hook = SkinFormServices().HookPopupMenu) hook(*manager, *dropdownMenu_, manager->Active());
    dropdownMenu_->PopupComponent = this;
    const TPoint at = ClientToScreen({0, Height() + 1});
    dropdownMenu_->Popup(at.X, at.Y);
}
