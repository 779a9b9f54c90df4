/*
 * Keeps images as separate pixel vectors and edits them by index. Every way in checks the pixel
 * count first, so all images kept have the current size, and SetSize holds to that by dropping
 * them. Wrong indexes and counts are answered with -1, false, an empty vector or no action. Pixels
 * are stored as given: Premultiply is there for callers and is not applied here.
 */
#include "ui/graphics/ImageStore.h"

#include <algorithm>

// Sides are at least 1, here and in SetSize, because AddStrip divides by width_ and steps by it.
TImageStore::TImageStore(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

void TImageStore::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    images_.clear();
}

bool TImageStore::Fits(const std::vector<std::uint32_t>& pixels) const {
    return pixels.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
}

int TImageStore::Add(const std::vector<std::uint32_t>& pixels, bool withoutAlpha) {
    if (!Fits(pixels)) return -1;
    images_.push_back({pixels, withoutAlpha});
    return Count() - 1;
}

int TImageStore::AddStrip(const std::vector<std::uint32_t>& pixels, int stripWidth) {
    if (stripWidth <= 0 || stripWidth % width_ != 0 ||
        pixels.size() != static_cast<std::size_t>(stripWidth) * static_cast<std::size_t>(height_))
        return -1;
    int first = Count();
    // Strip rows run across all images: with two 16-wide images, pixel (0, 1) of the second is
    // entry 32 + 16 = 48.
    for (int x0 = 0; x0 < stripWidth; x0 += width_) {
        std::vector<std::uint32_t> image;
        image.reserve(static_cast<std::size_t>(width_ * height_));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) image.push_back(pixels[static_cast<std::size_t>(y * stripWidth + x0 + x)]);
        images_.push_back({std::move(image), false});
    }
    return first;
}

bool TImageStore::Replace(int index, const std::vector<std::uint32_t>& pixels, bool withoutAlpha) {
    if (index < 0 || index >= Count() || !Fits(pixels)) return false;
    images_[static_cast<std::size_t>(index)] = {pixels, withoutAlpha};
    return true;
}

bool TImageStore::Insert(int index, const std::vector<std::uint32_t>& pixels, bool withoutAlpha) {
    // Count itself is allowed, unlike in Replace, and appends.
    if (index < 0 || index > Count() || !Fits(pixels)) return false;
    images_.insert(images_.begin() + index, Image{pixels, withoutAlpha});
    return true;
}

void TImageStore::Delete(int index) {
    if (index >= 0 && index < Count()) images_.erase(images_.begin() + index);
}

// `to` is the place in the finished list: moving 0 to 2 in A B C takes A out, then inserts it at
// 2, giving B C A.
void TImageStore::Move(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
    auto image = std::move(images_[static_cast<std::size_t>(from)]);
    images_.erase(images_.begin() + from);
    images_.insert(images_.begin() + to, std::move(image));
}

// The reference points into the list, so it must not be kept across a change of the list.
const std::vector<std::uint32_t>& TImageStore::Pixels(int index) const {
    static const std::vector<std::uint32_t> none;
    if (index < 0 || index >= Count()) return none;
    return images_[static_cast<std::size_t>(index)].Pixels;
}

bool TImageStore::WithoutAlpha(int index) const {
    return index >= 0 && index < Count() && images_[static_cast<std::size_t>(index)].WithoutAlpha;
}

// Rounded c * a / 255: 128 at alpha 128 gives (16384 + 127) / 255 = 64. Alpha 255 leaves a channel
// as it is, alpha 0 clears it.
std::uint32_t TImageStore::Premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) | channel(argb & 0xFF);
}
