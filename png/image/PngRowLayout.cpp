/*
 * Computes PNG buffer sizes from colour type, bit depth and dimensions; the total for a picture is
 * built on the row length, taken once or for each Adam7 pass.
 */
#include "png/image/PngRowLayout.h"

#include "png/chunks/PngHeaderChunk.h"

std::size_t PngRowLength(int colorType, int bitDepth, std::size_t width) {
    std::size_t d = std::size_t(bitDepth);
    switch (colorType) {
        case ctGrey:
        // Grey and palette pixels can be smaller than a byte, so the last byte may be partly
        // filled: 10 pixels of 1 bit give (10 + 7) / 8 = 2 bytes.
        case ctPalette: return (width * d + 7) / 8;
        case ctRgb: return width * d * 3 / 8;
        case ctGreyAlpha: return width * d * 2 / 8;
        case ctRgbAlpha: return width * d * 4 / 8;
        default: return 0;
    }
}

std::size_t PngPixelStride(int colorType, int bitDepth) {
    std::size_t d = std::size_t(bitDepth);
    switch (colorType) {
        case ctGrey: return d == 16 ? 2 : 1;
        case ctPalette: return 1;
        case ctRgb: return d * 3 / 8;
        case ctGreyAlpha: return d / 4;
        case ctRgbAlpha: return d / 2;
        default: return 0;
    }
}

std::size_t PngImageDataBytes(int colorType, int bitDepth, std::size_t width, std::size_t height, bool interlaced) {
    if (!interlaced) return height * (PngRowLength(colorType, bitDepth, width) + 1);
    std::size_t bytes = 0;
    for (const TAdam7Pass& pass : Adam7Passes) {
        const std::size_t n = PngRowLength(colorType, bitDepth, pass.Width(width));
        const std::size_t firstRow = std::size_t(pass.FirstRow), rowStep = std::size_t(pass.RowStep);
        // A pass without pixels adds nothing, not even filter-type bytes: at width 1 the second
        // pass has (1 + 8 - 4 - 1) / 8 = 0 columns.
        if (n == 0 || firstRow >= height) continue;
        // Rows are rounded up: height 5, first row 4 and step 8 give (5 - 4 + 7) / 8 = 1 row.
        bytes += (height - firstRow + rowStep - 1) / rowStep * (n + 1);
    }
    return bytes;
}
