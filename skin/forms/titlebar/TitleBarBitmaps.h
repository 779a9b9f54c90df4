#pragma once
// The small 32-bit bitmap routines of title-bar items: a keyed copy, the
// nine-piece stretch menu buttons are painted with, and the default
// menu-button picture.

#include "ui/core/Types.h"

#include <memory>

class TBitmap;

// Border widths of a nine-piece picture.
struct TxBorderWidths {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Copies `source` (right and bottom inclusive, clipped to the source
// bitmap) to (x, y) of the destination, leaving out source pixels that are
// exactly 0x00FF00FF; destination pixels outside the bitmap are skipped.
void CopyKeyed(TBitmap& destination, TBitmap& source, int x, const TRect& sourceRect, int y);

// Draws `source` of the source bitmap into `dest` in nine pieces: the
// corners keyed, the sides and the centre stretched. A source no wider
// (higher) than its left and right (top and bottom) borders has no centre
// and no top and bottom (left and right) strips.
void StretchNinePieces(TBitmap& destination, TBitmap& sourceBitmap, const TRect& dest, const TxBorderWidths& borders,
                       const TRect& source);

// Width and height of the default menu-button picture: three frames side by side.
constexpr int kMenuButtonImageWidth = 51, kMenuButtonImageHeight = 20;
// The default menu-button picture, premultiplied, its key pixels left 0x00FF00FF.
std::unique_ptr<TBitmap> MakeMenuButtonImage();
