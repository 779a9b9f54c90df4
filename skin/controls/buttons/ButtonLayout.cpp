/*
 * Computes the rectangles of a button's caption and image from the layout's fields alone, without
 * drawing or keeping anything. A caller first measures the text within CaptionMeasureWidth, then
 * hands the measured size to CaptionBounds; GlyphRect needs no text size. Both rectangles move
 * together when the button is pressed.
 */
#include "skin/controls/buttons/ButtonLayout.h"

namespace {

TRect ShiftedWhenPressed(TRect r, bool pressed) {
    if (pressed) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    return r;
}

}  // namespace

TPoint TSkButtonLayout::ImageSizeWithMargins() const {
    // Without an image the default size is still reserved, so a command link's caption starts at
    // the same indent as beside an image of 32.
    const int w = HasImage ? ImageWidth : kDefaultImageSize, h = HasImage ? ImageHeight : kDefaultImageSize;
    return {w + MarginLeft + MarginRight, h + MarginTop + MarginBottom};
}

int TSkButtonLayout::CaptionMeasureWidth() const {
    if (Style == TButtonStyle::bsPushButton) return Width;
    // A command link 200 wide with content margin 6, no image and no image margins leaves 200 - 12
    // - 32 - 6 = 150.
    return Width - 2 * ContentMargin - ImageSizeWithMargins().X - kCommandLinkGap;
}

TRect TSkButtonLayout::CaptionBounds(int cw, int ch) const {
    const int w = Style == TButtonStyle::bsSplitButton ? Width - kSplitStripWidth : Width;
    const int cm = ContentMargin;
    TRect r;
    const int centredTop = (Height - ch) / 2;
    // Tested before HasImage, because a command link keeps its column for the image even when
    // there is none.
    if (Style == TButtonStyle::bsCommandLink) {
        r = {ImageSizeWithMargins().X + cm + kCommandLinkGap, cm, w - cm, cm + ch};
    } else if (!HasImage || Alignment == TImageAlignment::iaCenter) {
        // One pixel is added on each side of the measured text: with w = 100 and cw = 40 the
        // caption runs from 29 to 71.
        const int left = (w - cw) / 2 - 1;
        r = {left, centredTop, left + cw + 2, Height - centredTop};
    } else {
        switch (Alignment) {
            case TImageAlignment::iaLeft:
                r = {MarginLeft + cm + ImageWidth + MarginRight, centredTop, w - cm, Height - centredTop};
                break;
            case TImageAlignment::iaRight:
                r = {cm, centredTop, w - (MarginRight + cm + ImageWidth + MarginLeft), Height - centredTop};
                break;
            case TImageAlignment::iaTop: {
                const int top = MarginTop + 2 * cm + ImageHeight, bottom = Height - cm;
                // The caption is centred in the room below the image. Height 100, content margin
                // 6, image height 32, no margins and ch = 20 give top 44, bottom 94 and a caption
                // top of 59.
                r.Top = top + (bottom - top - ch) / 2;
                r = {cm, r.Top, w - cm, r.Top + ch};
                break;
            }
            default: {  // iaBottom
                const int bottom = Height - (MarginBottom + cm + ImageHeight + MarginTop);
                // Centred above the image; the same numbers give bottom 62 and a caption top of
                // 21.
                const int top = MarginTop + (bottom - MarginTop - ch) / 2;
                r = {cm, top, w - cm, top + ch};
                break;
            }
        }
    }
    return ShiftedWhenPressed(r, Pressed);
}

TRect TSkButtonLayout::GlyphRect() const {
    if (!HasImage) return {};
    const int w = Style == TButtonStyle::bsSplitButton ? Width - kSplitStripWidth : Width;
    const int cm = ContentMargin;
    // Centred both ways to begin with. Each side alignment then replaces one coordinate, and
    // iaCenter keeps both.
    int left = (w - ImageWidth) / 2, top = (Height - ImageHeight) / 2;
    if (Style == TButtonStyle::bsCommandLink) {
        left = MarginLeft + cm;
        top = cm;
    } else {
        switch (Alignment) {
            case TImageAlignment::iaLeft: left = MarginLeft + cm; break;
            case TImageAlignment::iaRight: left = w - MarginRight - cm - ImageWidth; break;
            case TImageAlignment::iaTop: top = MarginTop + cm; break;
            case TImageAlignment::iaBottom: top = Height - MarginBottom - cm - ImageHeight; break;
            default: break;
        }
    }
    return ShiftedWhenPressed({left, top, left + ImageWidth, top + ImageHeight}, Pressed);
}
