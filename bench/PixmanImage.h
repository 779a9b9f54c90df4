#pragma once
// A pixman image over a 32-bit bitmap's own pixels, for timing pixman's
// compositing of the same work beside the skin's routines.

#include "ui/graphics/Bitmap.h"

#include <pixman.h>

#include <cstdint>
#include <memory>

struct TPixmanImageRelease {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using TPixmanImage = std::unique_ptr<pixman_image_t, TPixmanImageRelease>;

inline TPixmanImage PixmanImageOf(TBitmap& bitmap, pixman_format_code_t format = PIXMAN_a8r8g8b8) {
    return TPixmanImage(pixman_image_create_bits(format, bitmap.Width(), bitmap.Height(),
                                                 static_cast<std::uint32_t*>(bitmap.ScanLine(0)),
                                                 bitmap.BytesPerRow()));
}
