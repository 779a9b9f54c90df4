/*
 * Fills the active and inactive shadow pictures and their margins for forms with extended borders.
 * The skin's EXBORDER mask comes first; without one, the caller's default pictures are copied and
 * get the same margin on all four sides. A mask's frames are cut out pixel by pixel, the first for
 * inactive windows and the second for active ones. The templates own their bitmaps, so changing
 * them leaves the skin's picture as it was.
 */
#include "skin/core/adjust/ShadowTemplates.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/png/PngIcons.h"

#include "ui/graphics/Bitmap.h"

namespace {

constexpr double kOldestUntouchedShadowVersion = 7.6;

// One frame of `picture` at (x, y); the part outside the picture stays 0.
std::unique_ptr<TBitmap> Frame(TBitmap& picture, int x, int y, int width, int height) {
    auto frame = NewBitmap32(width, height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            std::uint32_t p = 0;
            // Only the far ends are tested, so x and y must not be negative.
            if (x + col < picture.Width() && y + row < picture.Height()) {
                // A 32-bit picture keeps its own alpha. Canvas colours have red in the low byte
                // and no alpha, so they are swapped and made opaque: 0x000000FF becomes
                // 0xFFFF0000.
                if (IsBitmap32(&picture))
                    p = ReadPixel32(picture, x + col, y + row);
                else
                    p = 0xFF000000u | ExchangeRedBlue(static_cast<std::uint32_t>(picture.Canvas()->Pixels(x + col, y + row)));
            }
            PixelRow(*frame, row)[col] = p;
        }
    return frame;
}

}  // namespace

void UpdateShadowTemplates(const TSkinContent& skin, const TSkinData& data, bool active, bool extendedBorders,
                           const TSkDefaultShadows& defaults, TSkShadowTemplates& templates) {
    templates.Margins = TRect();
    if (!active || !extendedBorders) return;
    // From here on every return leaves bitmaps rather than null pointers, if only 0 by 0 ones.
    templates.Active = NewBitmap32(0, 0);
    templates.Inactive = NewBitmap32(0, 0);
    int index = skin.StdIndexes.GlobalMask("EXBORDER");
    if (!skin.MaskIndexValid(index)) {
        if (defaults.Active && defaults.Inactive) {
            templates.Active = CopyAs32Bit(*defaults.Active);
            templates.Inactive = CopyAs32Bit(*defaults.Inactive);
            templates.Margins = TRect(kDefaultShadowMargin, kDefaultShadowMargin, kDefaultShadowMargin,
                                      kDefaultShadowMargin);
        }
        return;
    }
    const TSkMaskData& mask = skin.Masks[std::size_t(index)];
    int offset = data.FormOffset;
    // Each side is the mask's border less the form offset: a left border of 12 with offset 4 gives
    // 8.
    templates.Margins = data.BorderMode != 0
                            ? TRect(offset, offset, offset, offset)
                            : TRect(mask.BorderLeft - offset, mask.BorderTop - offset, mask.BorderRight - offset,
                                    mask.BorderBottom - offset);
    // An image given in the master bitmap is cut from there at its own place.
    TBitmap* picture = skin.PictureOf(mask);
    if (!picture) return;
    int x = mask.Image ? 0 : mask.SourceRect.left, y = mask.Image ? 0 : mask.SourceRect.top;
    int w = MaskFrameWidth(mask), h = MaskFrameHeight(mask);
    if (w <= 0 || h <= 0) return;
    templates.Inactive = Frame(*picture, x, y, w, h);
    // Frames lie side by side, so the second starts w to the right. A single frame serves both
    // looks, as two bitmaps because each template owns its own.
    templates.Active = mask.FrameCount == 1 ? CopyAs32Bit(*templates.Inactive) : Frame(*picture, x + w, y, w, h);
    if (data.Version < kOldestUntouchedShadowVersion) {
        ZeroTransparentWhite(*templates.Active);
        ZeroTransparentWhite(*templates.Inactive);
    }
}
