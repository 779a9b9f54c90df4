#pragma once
// Reading the image files an alpha image list keeps, and giving pictures
// without alpha a transparent background.

#include "skin/controls/images/SkImgListItem.h"

#include <memory>

class TBitmap;
class TStream;

// The picture of a PNG or BMP file from its start; raises the reader's
// error for a damaged file.
std::unique_ptr<TBitmap> ReadImageFile(TSkImageFormat format, TStream& data);
// When no pixel of the 32-bit bitmap has alpha, every pixel of another
// colour than the bottom-left one becomes opaque.
void MakeAlphaFromCorner(TBitmap& bitmap);
// `source` brought to width x height as a 32-bit bitmap. A source under
// 2 x 2 cannot be filtered and is copied pixel by pixel instead.
std::unique_ptr<TBitmap> ResizeImage(TBitmap& source, int width, int height);
