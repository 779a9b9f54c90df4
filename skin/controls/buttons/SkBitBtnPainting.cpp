/*
 * Measures, places and paints the bit button's caption and glyph, either on the skin cache or on
 * the plain button's canvas. RebuildCache and PaintContent both run DoLayout first, which stores
 * captionBox_ and glyphOrigin_; DrawCaption reads captionBox_ and so must not run before a layout.
 * Measuring takes place on the cache bitmap's canvas even when the result is painted elsewhere.
 */
#include "skin/controls/buttons/SkBitBtn.h"

#include "skin/forms/glyphs/ButtonGlyph.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinRecords.h"
#include "skin/core/glyphs/GlyphLayout.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/text/SectionText.h"

#include "ui/controls/ButtonGlyph.h"
#include "ui/graphics/Bitmap.h"

#include "platform/text/DrawText.h"

#include <algorithm>

namespace {

constexpr unsigned kBitBtnMeasureExtra = platform::DT_CALCRECT | platform::DT_EXPANDTABS;
constexpr unsigned kBitBtnDrawExtra = platform::DT_EXPANDTABS | platform::DT_END_ELLIPSIS;

TSkGlyphAlignment GlyphAlignmentOf(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taLeftJustify: return gaLeft;
        case TAlignment::taRightJustify: return gaRight;
        default: return gaCenter;
    }
}

}  // namespace

// An index outside the list, such as 3 in a list of 3 images, counts as no image, and GlyphSize
// then falls back to the button's own glyph.
bool TSkBitBtn::HasImage() const {
    const int count = GetImageCount(images_);
    return images_ && count > 0 && imageIndex_ >= 0 && imageIndex_ < count;
}

TPoint TSkBitBtn::GlyphSize() const {
    // At least one frame, so that a NumGlyphs of 0 does not divide by zero. A bitmap of 64 by 16
    // with 4 frames gives a glyph of 16 by 16.
    const int frames = std::max(1, NumGlyphs());
    if (HasImage()) return TPoint{images_->Width() / frames, images_->Height()};
    TBitmap* glyph = const_cast<TSkBitBtn*>(this)->Glyph();
    if (!glyph || glyph->Empty()) return TPoint{0, 0};
    return TPoint{glyph->Width() / frames, glyph->Height()};
}

int TSkBitBtn::CaptionWidthLimit() const {
    if (!showCaption_ || Caption().empty()) return 0;
    int limit = Width() - 2 * Margin();
    const int glyphWidth = GlyphSize().X;
    // Only a glyph beside the caption takes width from it. With Width 100, Margin 4, Spacing 4 and
    // a glyph 16 wide on the left, the caption gets 100 - 8 - 20 = 72; with the glyph above or
    // below it gets 92.
    if ((Layout() == TButtonLayout::blGlyphLeft || Layout() == TButtonLayout::blGlyphRight) && glyphWidth != 0)
        limit -= glyphWidth + Spacing();
    return limit;
}

TPoint TSkBitBtn::CaptionSize() {
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    canvas.SetFont(Font());
    const std::string caption = Caption();
    if (caption.empty()) return TPoint{0, 0};
    platform::RECT r{0, 0, CaptionWidthLimit(), 0};
    const unsigned format = TextAlignFlags(this, textAlignment_) | kBitBtnMeasureExtra |
                            (wordWrap_ ? platform::DT_WORDBREAK : 0u);
    platform::DrawTextA(canvas.Handle(), caption.c_str(), static_cast<int>(caption.size()), &r, format);
    return TPoint{r.right - r.left, r.bottom - r.top};
}

void TSkBitBtn::DoLayout(bool withCaption) {
    // CaptionSize measures on the cache's canvas, and PaintContent comes here without a
    // BeginRebuild that would have sized the cache.
    SkinData()->SizeCacheBitmap();
    const TPoint text = withCaption ? CaptionSize() : TPoint{0, 0};
    CalcGlyphLayout(TRect(0, 0, Width(), Height()), GlyphSize(), text, false, captionBox_, glyphOrigin_, Spacing(),
                    Margin(), GlyphAlignmentOf(alignment_), static_cast<int>(Layout()));
}

void TSkBitBtn::DrawCaption(TCanvas& canvas) {
    TSkCtrlSkinData& data = *SkinData();
    canvas.SetFont(Font());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    // The pressed shift is added to a copy at drawing time; captionBox_ keeps the unshifted place,
    // so repeated paints do not drift.
    const int pressed = CurrentState() == lkPressed ? 1 : 0;
    const TRect r(captionBox_.Left + pressed, captionBox_.Top + pressed, captionBox_.Right + pressed,
                  captionBox_.Bottom + pressed);
    const unsigned format =
        TextAlignFlags(this, textAlignment_) | kBitBtnDrawExtra | (wordWrap_ ? platform::DT_WORDBREAK : 0u);
    if (!data.HasSkin()) {
        DrawButtonCaption(canvas, r, Caption(), Enabled(), format);
        return;
    }
    // Enabled is passed as true, because EndRebuild gives the whole picture its disabled look
    // afterwards.
    DrawControlText(canvas, Caption(), true, CurrentState() != lkNormal, data, format, r);
    if (showCaption_) DrawFocusFrame(canvas, r);
}

// Without the skin the caption is written whatever ShowCaption says.
void TSkBitBtn::PaintContent(const TRect&) {
    DoLayout(true);
    DrawCaption(*Canvas());
    DrawBtnGlyph(this, Canvas());
}

bool TSkBitBtn::RebuildCache() {
    TSkParentCache behind;
    if (!BeginRebuild(behind)) return false;
    const int state = SectionState(CurrentState());
    PaintSectionBackground(behind, state);
    // The border mask goes under glyph and caption, or over them without DrawOverBorder.
    if (drawOverBorder_) PaintFrame(behind, state);
    ShiftColours();
    DoLayout(showCaption_);
    if (showCaption_) DrawCaption(*SkinData()->CacheBitmap->Canvas());
    DrawBtnGlyph(this, nullptr);
    if (!drawOverBorder_) PaintFrame(behind, state);
    EndRebuild(behind);
    // Called on the finished picture, so what a handler draws stays in the cache until the next
    // rebuild. It runs once for each completed rebuild, not for each paint of the window.
    if (OnPaint) OnPaint(this, SkinData()->CacheBitmap.get());
    return true;
}

// The glyph enters the key as its change count, so a new glyph of the same size still gives a
// different key.
TSkPictureKey TSkBitBtn::PictureKey() const {
    return {CurrentState(), Focused(),     Enabled(),  static_cast<int>(Layout()), Margin(), Spacing(),
            NumGlyphs(),    glyphChanges_, static_cast<int>(TBitBtn::Kind())};
}
