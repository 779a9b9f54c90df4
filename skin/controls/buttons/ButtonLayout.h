#pragma once
// Where a skinned push button puts its caption and its image, worked out
// from its size, style, image alignment and margins alone.

#include "ui/core/Types.h"

enum class TButtonStyle { bsPushButton, bsCommandLink, bsSplitButton };
enum class TImageAlignment { iaLeft, iaRight, iaTop, iaBottom, iaCenter };

// The strip at the right edge of a split button that opens its menu.
constexpr int kSplitStripWidth = 16;
// Room between a command link's image and its caption, and between caption and hint.
constexpr int kCommandLinkGap = 6;
// The image size reserved when a command link or split button has none.
constexpr int kDefaultImageSize = 32;

struct TSkButtonLayout {
    int Width = 0, Height = 0;
    int ContentMargin = 6;
    TButtonStyle Style = TButtonStyle::bsPushButton;
    TImageAlignment Alignment = TImageAlignment::iaLeft;
    bool HasImage = false;
    int ImageWidth = 0, ImageHeight = 0;  // the list's image size
    int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
    bool Pressed = false;  // the content moves by (1, 1)

    // The image with its margins, 32 x 32 when there is none.
    TPoint ImageSizeWithMargins() const;
    // The width the caption may wrap in when measured.
    int CaptionMeasureWidth() const;
    TRect CaptionBounds(int captionWidth, int captionHeight) const;
    // Empty without an image.
    TRect GlyphRect() const;
};
