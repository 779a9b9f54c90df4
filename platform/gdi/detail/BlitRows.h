#pragma once
// The row kernels of unstretched blits between 32-bit surfaces: a raster
// operation or a constant-alpha blend over whole rows, several pixels at a
// time, each pixel exactly as the per-pixel formula gives it.

#include "platform/gdi/BitmapSurface.h"

#include <cstddef>

namespace platform {

// A raster operation of source and destination, with a pattern that is the
// same for every pixel, as four masks: minterm k (source bit k >> 1, dest
// bit k & 1) sets the result bits its mask has.
struct RopMinterms {
    Pixel masks[4];
};

// The masks of operation byte `code` with the constant `pattern`.
RopMinterms MintermsOf(unsigned code, Pixel pattern);

// out[i] = the operation on in[i] and out[i], alpha byte 0. `out` and `in`
// do not overlap.
void CombineRowByRop(Pixel* out, const Pixel* in, std::size_t count, const RopMinterms& rop);

// Source over destination with a constant alpha, and with the source's own
// premultiplied alpha when `perPixel`: each channel of out[i] becomes
// min(255, S * c / 255 + D * (255 - a) / 255), a being c or S's alpha
// scaled by c. `out` and `in` do not overlap.
void AlphaBlendRow(Pixel* out, const Pixel* in, std::size_t count, unsigned constant, bool perPixel);

}  // namespace platform
