/*
 * Renders one list image over a known fill colour, so that callers can leave out that colour when
 * they copy the bitmap on.
 */
#include "skin/forms/glyphs/ImageListWork.h"

#include "skin/core/library/SkinConstants.h"
#include "skin/core/pixels/AlphaPixels.h"

#include "ui/graphics/Canvas.h"
#include "ui/graphics/ImageList.h"

namespace {

std::uint32_t FillColor(const TCustomImageList& list) {
    return list.BkColor() == clNone ? KeyColorValue : static_cast<std::uint32_t>(list.BkColor());
}

}  // namespace

TImageListWork::TImageListWork(TCustomImageList& images, const TCustomImageList& background, int index)
    : bitmap_(images.Width(), images.Height(), TPixelFormat::pf32bit), key_(FillColor(background)) {
    TCanvas* canvas = bitmap_.Canvas();
    canvas->Brush()->SetColor(static_cast<TColor>(key_));
    // The fill has to precede the image: pixels the image leaves uncovered keep the key colour.
    canvas->FillRect(TRect(0, 0, bitmap_.Width(), bitmap_.Height()));
    images.Draw(canvas, 0, 0, index);
}

// Reads the bitmap as it stands, so an image covering (0, 0) gives its own colour there.
std::uint32_t TImageListWork::CornerPixel() { return bitmap_.Empty() ? 0 : PixelRow(bitmap_, 0)[0]; }
