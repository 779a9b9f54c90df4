#pragma once
// Inside the window system: what an icon handle stands for.

#include "platform/window/Icons.h"

#include <memory>

namespace platform {

// One picture: colours with straight alpha and the AND mask (1: what is
// behind shows, or is inverted where the colour is not black).
struct IconPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> colors;
    std::vector<std::uint8_t> mask;
    bool hasAlpha = false;  // drawn by its alpha rather than its mask

    // The nearest-size copy: alpha pictures averaged over the pixels each new
    // pixel covers, mask pictures by the nearest pixel (a mask has no halves).
    IconPicture Scaled(int newWidth, int newHeight) const;
    IconImage ToImage() const;
    static IconPicture FromImage(const IconImage& image);
};

struct IconObject {
    IconPicture picture;
    // The sizes the art comes in, for copies from the resource; shared by
    // every icon loaded from it.
    std::shared_ptr<const std::vector<IconPicture>> family;
    bool isIcon = true;
    POINT hotspot{};
    bool shared = false;  // handed out by LoadIcon: DestroyIcon leaves it
};

// Takes the icon into the table; never null. Icons do not change once made.
HICON RegisterIcon(std::shared_ptr<const IconObject> icon);
// Null for a handle that is no icon (or was destroyed).
std::shared_ptr<const IconObject> LookupIcon(HICON handle);
// Takes the icon out of the table; false when it was not there.
bool UnregisterIcon(HICON handle);
// The family picture nearest in size to width × height (the larger on a tie).
const IconPicture& NearestPicture(const std::vector<IconPicture>& family, int width, int height);

}  // namespace platform
