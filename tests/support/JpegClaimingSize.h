#pragma once
// A small JPEG whose frame header claims `width` × `height`: its few hundred
// bytes would decode to that many pixels, or fail only after trying. For
// readers that must refuse such a picture before they decode it.

#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/JpegImage.h"

#include <string>

inline std::string JpegClaimingSize(int width, int height) {
    TBitmap bitmap(8, 8, TPixelFormat::pf24bit);
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    TMemoryStream stream;
    jpeg.SaveToStream(stream);
    std::string file(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
    const std::size_t frame = file.find("\xFF\xC0");
    file[frame + 5] = char(height >> 8);
    file[frame + 6] = char(height & 0xFF);
    file[frame + 7] = char(width >> 8);
    file[frame + 8] = char(width & 0xFF);
    return file;
}
