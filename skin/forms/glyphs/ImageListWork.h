#pragma once
// An image of an image list drawn over the list's background colour into a
// 32-bit bitmap of the list's size; the key colour where the list has none.

#include "ui/graphics/Bitmap.h"

#include <cstdint>

class TCustomImageList;

class TImageListWork {
public:
    // `images` draws image `index`; `background`'s colour fills first.
    TImageListWork(TCustomImageList& images, const TCustomImageList& background, int index);
    TBitmap& Bitmap() { return bitmap_; }
    // The fill colour.
    std::uint32_t Key() const { return key_; }
    // The pixel at (0, 0), as grey looks take their key.
    std::uint32_t CornerPixel();

private:
    TBitmap bitmap_;
    std::uint32_t key_;
};
