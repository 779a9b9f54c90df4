/*
 * Appends what is drawn on a page to one list, so the order of records is the drawing order.
 * Painted pixels are copied out of the surface at once, because later drawing may change them.
 */
#include "platform/print/detail/PageRecording.h"

namespace platform {

void PageRecording::Fill(const Region& pixels, Pixel color) {
    // A run of fills in one colour is one record: frames and rules come as many.
    if (!records_.empty())
        if (auto* last = std::get_if<PageFill>(&records_.back()); last && last->color == color) {
            // Only the last record may grow: joining an earlier one would put this fill beneath
            // what was drawn since.
            for (const RECT& r : pixels.Rects()) last->rects.push_back(r);
            return;
        }
    records_.emplace_back(PageFill{pixels.Rects(), color});
}

void PageRecording::Painted(const BitmapSurface& surface, const Region& pixels) {
    PagePicture picture;
    picture.bounds = pixels.Bounds();
    picture.clip = pixels.Rects();
    const LONG width = picture.bounds.right - picture.bounds.left;
    // Rows are kept without padding: bounds 4 wide and 2 high hold 8 pixels.
    picture.pixels.reserve(static_cast<std::size_t>(width) * (picture.bounds.bottom - picture.bounds.top));
    for (LONG y = picture.bounds.top; y < picture.bounds.bottom; ++y) {
        if (surface.BitCount() == 32) {
            const Pixel* row = surface.Row32(y);
            picture.pixels.insert(picture.pixels.end(), row + picture.bounds.left, row + picture.bounds.right);
            continue;
        }
        for (LONG x = picture.bounds.left; x < picture.bounds.right; ++x) picture.pixels.push_back(surface.Get(x, y));
    }
    records_.emplace_back(std::move(picture));
}

}  // namespace platform
