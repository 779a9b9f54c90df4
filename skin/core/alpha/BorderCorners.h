#pragma once
// Repairing a control's cache after painting: where the corners of its
// border mask are transparent, the background behind the control goes back
// in, so rounded corners show what lies behind.

#include "skin/core/library/SkinConstants.h"

#include "ui/core/Types.h"

#include <cstdint>

class TBitmap;
class TSkCommonData;
struct TSkMaskData;
struct TSkinContent;
struct TSkParentBgInfo;

// Corner set bits.
constexpr int kCornerSetTopLeft = 1, kCornerSetBottomLeft = 2, kCornerSetTopRight = 4, kCornerSetBottomRight = 8;
constexpr int kAllCornerSet = 15;

// A control's corners, when its border mask's corners hold key pixels.
void PaintBorderCorners(TSkCommonData& data, int state, int corners);
// The key pixels of the corners of the mask's frame `state` let `background`
// into the cache of a window `size` big, whatever its other frames hold.
void PaintMaskCorners(TSkCommonData& data, const TSkinContent& skin, TSkMaskData mask, int state, int corners,
                      const TSkParentBgInfo& background, TPoint size);
// Where the image's piece at `corner` is exactly 0x00FF00FF, the cache at
// `at` takes the background: a keyed image the parent bitmap's pixel (or
// the answer's colour unless it is the key colour) with alpha 0, a masked
// one the parent's colour bytes keeping the cache's alpha (or the colour
// with alpha 0).
void RestoreCornerPlain(TBitmap& image, const TRect& corner, TPoint at, TSkCommonData& data,
                        const TSkParentBgInfo& background);
void RestoreCornerMasked(TBitmap& image, const TRect& corner, TPoint at, TSkCommonData& data,
                         const TSkParentBgInfo& background);
