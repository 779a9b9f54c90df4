#pragma once
// The skin's shadow picture drawn round a window's image in nine pieces, the
// margins kept as the untouched inside, for the border window to show.

class TBitmap;
struct TRect;

void PaintShadowAround(TBitmap& image, TBitmap& picture, const TRect& margins);
