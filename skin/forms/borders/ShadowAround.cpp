#include "skin/forms/borders/ShadowAround.h"

#include "skin/core/masks/BorderMask.h"

#include "ui/graphics/Bitmap.h"

void PaintShadowAround(TBitmap& image, TBitmap& picture, const TRect& margins) {
    if (picture.Width() == 0 || picture.Height() == 0) return;
    const int across = (picture.Width() - 1) / 2, down = (picture.Height() - 1) / 2;
    const TSkBorderWidths source{across, down, across, down};
    const TSkBorderWidths limits{margins.Left, margins.Top, margins.Right, margins.Bottom};
    const TSkBorderModes stretched{dmStretch, dmStretch, dmStretch, dmStretch};
    DrawImageByBorders(image, picture, TRect(0, 0, image.Width(), image.Height()), false, dmStretch, stretched, limits,
                       source, TRect(0, 0, picture.Width(), picture.Height()));
}
