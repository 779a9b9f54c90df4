/*
 * Turns a table of pixels into the bytes of an image file and puts such bytes into an alpha image
 * list. A Picture is made from a function of x and y, then one of the encoders returns it as a
 * PNG, BMP or ICO held in a string. AddItem appends those bytes to a list as a new item, together
 * with the format its caller names.
 */
#pragma once
// Small image files made in memory for the alpha image list's tests: a PNG
// with alpha, a 32-bit BMP and an ICO of the same straight ARGB pixels.

#include "skin/controls/images/SkAlphaImageList.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "tests/support/PngDump.h"

#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Icon.h"

#include "platform/window/Icons.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace image_fixtures {

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // straight 0xAARRGGBB, top row first
    // Has no range check, so x and y must lie inside the picture. In a 6 by 4 picture At(5, 3)
    // reads element 23, the last.
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};

inline Picture MakePicture(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.Pixels.push_back(pixel(x, y));
    return p;
}

inline std::string PngFile(const Picture& p) {
    std::vector<std::uint8_t> bytes = png_dump::EncodePng(p.Pixels.data(), p.Width, p.Height, p.Width, true);
    // Built from a range, so zero bytes inside the file do not cut it short.
    return std::string(bytes.begin(), bytes.end());
}

inline std::string BmpFile(const Picture& p, TPixelFormat format = TPixelFormat::pf32bit) {
    TBitmap bitmap(p.Width, p.Height, TPixelFormat::pf32bit);
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) WritePixel32(bitmap, x, y, p.At(x, y));
    // Converted only after the pixels are written, because WritePixel32 works on a 32-bit bitmap.
    bitmap.SetPixelFormat(format);
    TMemoryStream out;
    bitmap.SaveToStream(out);
    return std::string(out.Bytes());
}

inline std::string IcoFile(const Picture& p) {
    TIcon icon;
    icon.SetHandle(platform::CreateIconFromImage({p.Width, p.Height, p.Pixels}));
    TMemoryStream out;
    icon.SaveToStream(out);
    return std::string(out.Bytes());
}

// The bytes are stored as given and not compared with the format. An empty string makes an item
// without data. The pointer returned is to the list's own item, so callers must not delete it.
inline TSkImgListItem* AddItem(TSkAlphaImageList& list, TSkImageFormat format, const std::string& bytes) {
    TSkImgListItem* item = list.Items()->AddItem();
    item->ImageFormat = format;
    item->ImgData().WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return item;
}

}  // namespace image_fixtures
