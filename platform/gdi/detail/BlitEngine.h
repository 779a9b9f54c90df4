#pragma once
// The transfer shared by the blit calls: destination pixels inside the DC's
// clip, each taking its source pixel(s) through the stretch mode and the
// raster operation.

#include "platform/gdi/detail/BlitSource.h"

#include <cstddef>
#include <functional>

namespace platform {

// Destination in surface pixels; width/height negative to mirror. Sizes are
// wide integers so that sums of caller values cannot overflow.
struct BlitGeometry {
    long long x, y, width, height;
};

// A pixel as a transfer writes it: from the source pixel(s) and what is there.
using BlitCombine = std::function<Pixel(Pixel source, Pixel dest, LONG x, LONG y)>;

// Transfers `source` (its full extent) onto the destination rectangle.
// `stretchMode` applies when sizes differ; pixels whose source lies off the
// source surface are left alone.
void Transfer(Raster& raster, const BlitGeometry& dest, const BlitSource& source, bool mirrorX, bool mirrorY,
              int stretchMode, const BlitCombine& combine);

// What an unstretched transfer does to a row: `count` destination pixels
// from as many source pixels.
using RowCombine = std::function<void(Pixel* out, const Pixel* in, std::size_t count)>;

// Transfers `sourceRect` of `from` to `dest` (positive sizes, the same as
// the source's) a row at a time, when both surfaces hold 32-bit pixels;
// false, with nothing done, when they do not. Pixels whose source lies off
// its surface are left alone. Within one surface only a `combine` that
// moves memory (memmove) may be given `overlapSafe`; otherwise false.
bool TransferRows(Raster& raster, const BitmapSurface& from, const RECT& sourceRect, const BlitGeometry& dest,
                  bool overlapSafe, const RowCombine& combine);

// The row kernels of unstretched blits between 32-bit surfaces, several
// pixels at a time, each pixel exactly as the per-pixel formula gives it.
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

// Clamps a coordinate sum into the range surfaces can have.
LONG ClampCoordinate(long long value);

}  // namespace platform
