/*
 * Classifies a border mask by scanning its four corners for the key colour, stopping at the first
 * hit. SourceRect is divided into frames and rows, and only the first frame of the first row is
 * examined.
 */
#include "skin/core/data/CornerMode.h"

#include "skin/core/library/SkinConstants.h"

#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace {

struct Region {
    int x0, x1, y0, y1;
};

bool HasKeyPixel(TBitmap& picture, const Region& r) {
    // The last column and row of the picture are never scanned.
    int x1 = std::min(r.x1, picture.Width() - 1), y1 = std::min(r.y1, picture.Height() - 1);
    for (int y = std::max(0, r.y0); y < y1; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(picture.ScanLine(y));
        for (int x = std::max(0, r.x0); x < x1; ++x) {
            std::uint32_t pixel;
            // All four bytes are compared, so the top byte has to match KeyColorValue too.
            std::memcpy(&pixel, row + x * 4, sizeof pixel);
            if (pixel == KeyColorValue) return true;
        }
    }
    return false;
}

}  // namespace

std::int16_t ClassifyCorners(const TSkMaskData& m, TBitmap* picture) {
    // This one mask is classified by name, before its picture or size is considered.
    if (m.Section == "BUTTON_HUGE" && m.Key == "BORDERSMASK") return kCornersCutOut;
    if (platform::RectHeight(m.SourceRect) <= 0 || !picture || picture->PixelFormat() != TPixelFormat::pf32bit)
        return kCornersClean;
    const platform::RECT& s = m.SourceRect;
    // With SourceRect (0, 0, 90, 40), FrameCount 3, MaskMode 1 and borders of 5, a frame is 30
    // wide and a row 20 high. That puts right at 25 and bottom at 15, so the last corner covers x
    // 25 to 29 and y 15 to 19.
    int frameWidth = m.FrameCount > 0 ? platform::RectWidth(s) / m.FrameCount : 0;
    int rowHeight = m.MaskMode + 1 > 0 ? platform::RectHeight(s) / (m.MaskMode + 1) : 0;
    int right = s.left + frameWidth - m.BorderRight, bottom = s.top + rowHeight - m.BorderBottom;
    const Region corners[] = {
        {s.left, s.left + m.BorderLeft, s.top, s.top + m.BorderTop},
        {right, right + m.BorderRight, s.top, s.top + m.BorderTop},
        {s.left, s.left + m.BorderLeft, bottom, bottom + m.BorderBottom},
        {right, right + m.BorderRight, bottom, bottom + m.BorderBottom},
    };
    for (const Region& r : corners)
        if (HasKeyPixel(*picture, r)) return kCornersKeyed;
    return kCornersClean;
}
