// The bit-button wrapper's glyph: its size, its place beside the caption
// and its frame drawn into the cache.

#include "skin/forms/wrappers/BitBtnWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/glyphs/GlyphFrame.h"
#include "skin/core/glyphs/GlyphLayout.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/ImageBlend.h"

#include "ui/controls/BitBtn.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Icons.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstdint>

namespace {

TRect MovedWhenPressed(TRect rect, bool pressed) {
    if (pressed) rect = TRect(rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1);
    return rect;
}

bool HasGlyph(TBitBtn& button) { return button.Glyph() && !button.Glyph()->Empty(); }

// Reads each row as 32-bit pixels with alpha in the top byte, so it may only be given a bitmap of
// that layout. It stops at the first pixel whose alpha is not zero.
bool AnyAlpha(TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint32_t* row = PixelRow(bitmap, y);
        if (std::any_of(row, row + bitmap.Width(), [](std::uint32_t p) { return (p >> 24) != 0; })) return true;
    }
    return false;
}

}  // namespace

// Null for a bare window and also for an owner that is not a TBitBtn; the methods below then take
// their path for bare buttons.
TBitBtn* TxBitBtnWnd::OwnerBitBtn() const { return dynamic_cast<TBitBtn*>(OwnerControl()); }

// The handle still belongs to the button, so callers may measure the bitmap but must not delete
// it.
platform::HBITMAP TxBitBtnWnd::BareBitmap() const {
    return reinterpret_cast<platform::HBITMAP>(
        platform::SendMessage(WindowHandle, platform::BM_GETIMAGE, platform::IMAGE_BITMAP, 0));
}

TPoint TxBitBtnWnd::GlyphSize() {
    if (TBitBtn* button = OwnerBitBtn()) {
        // An empty glyph reports zero width but keeps its height; the zero width is what makes
        // GlyphRect drop the spacing.
        if (!HasGlyph(*button)) return TPoint{0, button->Glyph() ? button->Glyph()->Height() : 0};
        // A glyph 32 pixels wide with 2 frames counts as 16 wide, the size of the one frame that
        // is shown.
        return TPoint{button->Glyph()->Width() / std::max(1, button->NumGlyphs()), button->Glyph()->Height()};
    }
    if (platform::HBITMAP bitmap = BareBitmap()) {
        platform::BITMAP description{};
        if (platform::GetObject(bitmap, sizeof description, &description) == 0) return TPoint{0, 0};
        return TPoint{description.bmWidth, description.bmHeight};
    }
    return TPoint{0, 0};
}

// Places the glyph by its own arithmetic for a TBitBtn, but hangs it on the caption for a bare
// button. CaptionBounds may be called from here because it asks only for GlyphSize and never for
// this rectangle.
TRect TxBitBtnWnd::GlyphRect() {
    const TPoint glyph = GlyphSize();
    const int W = WindowSize.X, H = WindowSize.Y;
    const bool pressed = Pressed();
    TBitBtn* button = OwnerBitBtn();
    if (!button) {
        if (glyph.X == 0) return TRect();
        const TRect caption = CaptionBounds();
        const int right = caption.Left - 2;
        // Only the vertical place needs the pressed offset: the horizontal one comes from the
        // caption, which has already moved by a pixel.
        const int top = (H - glyph.Y) / 2 + (pressed ? 1 : 0);
        return TRect(right - glyph.X, top, right, top + glyph.Y);
    }
    const TPoint text = CaptionSize();
    // Spacing counts only between two visible parts, so a glyph without a caption is centred
    // alone.
    const int spacing = glyph.X != 0 && !Caption.empty() ? button->Spacing() : 0;
    // Glyph, gap and text are centred as one block. For a width of 100, glyph 16, text 40 and
    // spacing 4, x0 is 20: a left glyph covers 20 to 36, and a right glyph starts at (100 + 4 + 40
    // - 16) / 2 = 64 and ends at 80, the block's other end.
    const int x0 = (W - glyph.X - text.X - spacing) / 2;
    const int y0 = (H - glyph.Y - text.Y - spacing) / 2;
    TPoint at;
    switch (button->Layout()) {
        case TButtonLayout::blGlyphLeft: at = TPoint{x0, (H - glyph.Y) / 2}; break;
        case TButtonLayout::blGlyphRight: at = TPoint{(W + spacing + text.X - glyph.X) / 2, (H - glyph.Y) / 2}; break;
        case TButtonLayout::blGlyphTop: at = TPoint{(W - glyph.X) / 2 + 1, y0}; break;
        case TButtonLayout::blGlyphBottom: at = TPoint{(W - glyph.X) / 2 + 1, H - y0 - glyph.Y}; break;
    }
    return MovedWhenPressed(TRect(at.X, at.Y, at.X + glyph.X, at.Y + glyph.Y), pressed);
}

TRect TxBitBtnWnd::CaptionBounds() {
    TBitBtn* button = OwnerBitBtn();
    if (!button) {
        TRect rect = TxBtnWnd::CaptionBounds();
        const int glyphWidth = GlyphSize().X;
        if (glyphWidth != 0) {
            // Half the glyph's width plus one moves the caption right to make room on its left; a
            // glyph of 16 shifts it by 9.
            const int shift = glyphWidth / 2 + 1;
            rect = TRect(rect.Left + shift, rect.Top, rect.Right + shift, rect.Bottom);
        }
        return rect;
    }
    TRect caption;
    TPoint glyphPoint;
    const bool rightToLeft = (platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE) &
                              platform::WS_EX_RTLREADING) != 0;
    // Only the caption's rectangle is used; the glyph point is dropped, since GlyphRect works out
    // its own. A change to the layout rules has to be made in both places to keep the two parts
    // together.
    CalcGlyphLayout(TRect(0, 0, WindowSize.X, WindowSize.Y), GlyphSize(), CaptionSize(), rightToLeft, caption,
                    glyphPoint, button->Spacing(), button->Margin(), gaCenter, static_cast<int>(button->Layout()));
    return MovedWhenPressed(caption, Pressed());
}

// CaptionSize measures within this width. For a window of 100, margin 4, glyph 16 and spacing 4
// the caption gets 72 pixels beside the glyph and 92 above or below it. A margin of -1 widens the
// limit by 2 instead of narrowing it.
int TxBitBtnWnd::CaptionWidthLimit() {
    TBitBtn* button = OwnerBitBtn();
    if (!button) return TxBtnWnd::CaptionWidthLimit();
    if (Caption.empty()) return 0;
    int limit = WindowSize.X - 2 * button->Margin();
    const TPoint glyph = GlyphSize();
    const bool beside = button->Layout() == TButtonLayout::blGlyphLeft || button->Layout() == TButtonLayout::blGlyphRight;
    if (beside && glyph.Y != 0) limit -= glyph.X + button->Spacing();
    return limit;
}

void TxBitBtnWnd::DrawGlyph() {
    TBitBtn* button = OwnerBitBtn();
    if (!button || !HasGlyph(*button)) return;
    TBitmap& glyph = *button->Glyph();
    // A glyph in the screen's format is a 32-bit one; one without any alpha
    // was drawn as a plain picture and is keyed as one, not drawn invisible.
    if (glyph.PixelFormat() == TPixelFormat::pfDevice && !AnyAlpha(glyph)) glyph.SetPixelFormat(TPixelFormat::pf24bit);
    TBitmap& cache = *SkinData->CacheBitmap;
    const TRect rect = GlyphRect();
    const bool pressed = Pressed();
    const bool enabled = platform::IsWindowEnabled(WindowHandle) != 0;
    // Strips and glyphs that are not 32-bit are drawn frame by frame according to state. A single
    // 32-bit image has no frame to choose and is laid over the cache whole, with its own alpha;
    // its disabled look comes from the fade that PrepareCache applies afterwards.
    if (button->NumGlyphs() != 1 || !IsBitmap32(&glyph)) {
        DrawGlyphBitmapFrame(glyph, cache, rect, pressed, 0, pressed ? bsDown : (enabled ? bsUp : bsDisabled),
                             kGlyphBlended, enabled, button->NumGlyphs());
        return;
    }
    OverlayAlphaImage(rect, TRect(0, 0, glyph.Width(), glyph.Height()), cache, false, DefaultParentCache, glyph);
}
