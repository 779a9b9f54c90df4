/*
 * Chooses a switch's glyph and paints it. GlyphSource ranks the three sources: image list, the
 * control's own bitmaps, then the skin. The two bitmaps and the list's images may each be a strip
 * of square frames, which FrameCount detects from the proportions alone. PaintImageListGlyph turns
 * a multi-frame image into a bitmap and hands it to PaintStripFrame, which picks the frame and
 * blends it into the cache.
 */
#include "skin/controls/checks/SkSwitch.h"

#include "skin/controls/images/SkAlphaImageList.h"

#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/ImageBlend.h"

#include "ui/graphics/ImageList.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::uint8_t kSwitchOpaque = 255;

}  // namespace

// A strip must be an exact multiple of its height: 48 x 16 gives 3 frames, 50 x 16 gives 1. The
// result is at least 1, even for an empty picture, so callers can divide by it.
int TSkSwitch::FrameCount(int width, int height) {
    return height > 0 && width >= height && width % height == 0 ? width / height : 1;
}

TSkSwitch::TGlyphSource TSkSwitch::GlyphSource() const {
    // The radio button has no image-list mode.
    const bool radio = dynamic_cast<const TRadioButton*>(&control_) != nullptr;
    if (Images && !radio && ImgChecked >= 0 && ImgUnchecked >= 0) return TGlyphSource::gsImageList;
    // Only the checked bitmap is tested; if the unchecked one is empty, CurrentGlyph returns null
    // and the callers fall back to the skin's mask.
    if (GlyphChecked.Width() > 0) return TGlyphSource::gsCustom;
    return TGlyphSource::gsSkin;
}

const TBitmap* TSkSwitch::CurrentGlyph() const {
    const TBitmap& glyph = control_.Checked() ? GlyphChecked : GlyphUnChecked;
    return glyph.Width() > 0 && glyph.Height() > 0 ? &glyph : nullptr;
}

TBitmap* TSkSwitch::CurrentGlyph() { return const_cast<TBitmap*>(std::as_const(*this).CurrentGlyph()); }

void TSkSwitch::GlyphChanged() {
    AdjustSize();
    RepaintLook();
}

// The frame of the look, drawn with its own alpha; a strip without alpha is taken as opaque.
void TSkSwitch::PaintStripFrame(TBitmap& cache, TBitmap& strip, const TRect& at) {
    TBitmap* source = &strip;
    TBitmap opaque;
    if (strip.PixelFormat() != TPixelFormat::pf32bit) {
        // Converted in a copy, so the caller's strip keeps its pixel format.
        opaque.Assign(&strip);
        opaque.SetPixelFormat(TPixelFormat::pf32bit);
        SetAlphaChannel(opaque, {0, 0, opaque.Width(), opaque.Height()}, kSwitchOpaque, false);
        source = &opaque;
    }
    const int frames = FrameCount(source->Width(), source->Height());
    // A short strip repeats its last frame: state 2 on a two-frame strip draws frame 1.
    const int frame = std::min(GlyphFrame(), frames - 1);
    const int w = at.Width();
    OverlayAlphaImage(at, {frame * w, 0, (frame + 1) * w, at.Height()}, cache, false, TSkParentCache{}, *source);
}

void TSkSwitch::PaintImageListGlyph(TBitmap& cache, const TRect& at) {
    const int index = control_.Checked() ? ImgChecked : ImgUnchecked;
    if (index < 0 || index >= Images->Count()) return;
    if (FrameCount(Images->Width(), Images->Height()) < 2) {
        Images->Draw(cache.Canvas(), at.Left, at.Top, index, true);
        return;
    }
    std::unique_ptr<TBitmap> strip;
    if (auto* alpha = dynamic_cast<TSkAlphaImageList*>(Images)) {
        strip = alpha->CreateItemBitmap(index, Images->Width(), Images->Height());
    } else {
        strip = std::make_unique<TBitmap>();
        if (!Images->GetBitmap(index, strip.get())) strip.reset();
    }
    if (strip) PaintStripFrame(cache, *strip, at);
}
