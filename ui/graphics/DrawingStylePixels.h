#pragma once
// An image list's drawing styles on premultiplied pixels: dsFocus mixes a
// quarter of the blend colour into them, dsSelected half, the others leave
// them as they are. Every image list draws its styles through these.

#include "ui/graphics/Colors.h"
#include "ui/graphics/ImageList.h"
#include "ui/graphics/ImagePixels.h"

#include <algorithm>
#include <cstdint>

inline bool MixesBlendColor(TDrawingStyle style) {
    return style == TDrawingStyle::dsFocus || style == TDrawingStyle::dsSelected;
}

// `blendColor` clNone stands for the highlight colour.
inline TPixels StyledPixels(const TPixels& premultiplied, TDrawingStyle style, TColor blendColor) {
    // Of 256: how much of the blend colour the focus and the selected styles mix in.
    constexpr int kFocusBlendWeight = 64, kSelectedBlendWeight = 128, kFullWeight = 256;
    if (!MixesBlendColor(style)) return premultiplied;
    const int weight = style == TDrawingStyle::dsFocus ? kFocusBlendWeight : kSelectedBlendWeight;
    const std::uint32_t rgb = ColorToRGB(blendColor == clNone ? clHighlight : blendColor);
    // The colour's channels in the pixels' order: red, green, blue from the top.
    const std::uint32_t color = ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
    TPixels mixed(premultiplied.size());
    std::transform(premultiplied.begin(), premultiplied.end(), mixed.begin(), [color, weight](std::uint32_t p) {
        // As far as the pixel is opaque.
        const std::uint32_t alpha = p >> 24;
        std::uint32_t out = alpha << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int c = static_cast<int>((p >> shift) & 0xFFu);
            const int b = static_cast<int>(((color >> shift) & 0xFFu) * alpha / 255);
            out |= static_cast<std::uint32_t>(c + (b - c) * weight / kFullWeight) << shift;
        }
        return out;
    });
    return mixed;
}
