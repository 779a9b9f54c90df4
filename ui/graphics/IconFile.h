#pragma once
// The ICO file of one 32-bit picture with its AND mask: the form icons are
// saved in, and the road a picture made in memory takes to become a TIcon.

#include "ui/graphics/Icon.h"

#include <cstdint>
#include <memory>
#include <vector>

// Pixels are 0xAARRGGBB with straight colours and `transparent` is the AND
// mask (true: see-through), both width × height entries with rows from the
// top down.
std::vector<std::uint8_t> SinglePictureIconFile(int width, int height, const std::vector<std::uint32_t>& pixels,
                                                const std::vector<bool>& transparent);

// The icon read back from that file.
std::unique_ptr<TIcon> SinglePictureIcon(int width, int height, const std::vector<std::uint32_t>& pixels,
                                         const std::vector<bool>& transparent);
