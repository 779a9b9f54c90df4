#pragma once
// Icons made from bitmaps for the skinned image lists, and the clean-up of
// PNG images of older skins. The icon routines bring the caller's bitmap
// to 32 bits in place first (its colours stay as they were).

#include <memory>

class TBitmap;
class TIcon;

// Pixels equal to the top-left one are transparent.
std::unique_ptr<TIcon> BitmapToIcon(TBitmap& bitmap);
// Pixels of alpha 0 are transparent; a bitmap that is not 32-bit is made
// so with its key-colour (0xFF00FF) pixels of alpha 0 and the rest opaque.
std::unique_ptr<TIcon> GraphicToIcon(TBitmap& graphic);
// Pixels that are exactly 0x00FFFFFF (white of alpha 0) become 0.
void ZeroTransparentWhite(TBitmap& bitmap);
