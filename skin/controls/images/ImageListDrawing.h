#pragma once
// The one way the skinned buttons, check boxes and glyph painting draw an
// image of any image list: an alpha image list's picture is laid over the
// target by its own alpha, with an overall transparency, a key colour,
// frames side by side and a fading mirror image; other lists draw their
// image as they draw it themselves.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>

class TBitmap;
class TCustomImageList;

// The key colour that means none.
constexpr std::uint32_t kNoKeyColor = 0x1FFFFFFF;

struct TSkFrameSize {
    int Width = 0;
    int Height = 0;
};

// Frame `frame` of `frames` (each list.Width / frames wide; a frame past
// the last draws the last) of image `index` at (x, y) of a 32-bit bitmap;
// `blend` is the transparency in percent. Answers the frame's size, 0 x 0
// when nothing was drawn.
TSkFrameSize DrawImageListItem(TCustomImageList* list, TBitmap& bitmap, int x, int y, int index, int blend,
                               std::uint32_t keyColor, int frame, int frames, bool reflected);
// The same straight into a device context, with room below for the mirror
// image when `reflected`.
void DrawImageListItemToDC(TCustomImageList* list, platform::HDC dc, int x, int y, int index, int blend,
                           std::uint32_t keyColor, int frame, int frames, bool reflected);
// Image `index` as the 32-bit bitmap's pixels with alpha, at the bitmap's
// size (the list's when it has none). False for no list, no bitmap, an
// index out of range or an alpha image list's icon item.
bool GetImageBitmap32(TCustomImageList* list, int index, TBitmap* bitmap);
