/*
 * Replaces a whole-window image by its edge bands and one tile of inside colour, then serves
 * rectangles of the image from those pieces. Cut splits the image and must succeed before CopyOut
 * or Whole is called; HoldsCutOf tells whether a given top bitmap still fits the cut. The top band
 * stays with the caller, who passes it back in for copying, while the other pieces live here until
 * Forget. Coordinates stay those of the whole image throughout, and each copy subtracts the origin
 * of the piece it reads.
 */
#include "skin/forms/provider/FormFrameCache.h"

#include "skin/core/pixels/AlphaPixels.h"

#include "ui/core/Types.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Rows of the inside colour held ready; the inside is copied out in runs of this height.
constexpr int kInsideTileRows = 16;

std::unique_ptr<TBitmap> CopyOfPart(TBitmap& image, const TRect& part) {
    auto copy = std::make_unique<TBitmap>(part.Width(), part.Height(), TPixelFormat::pf32bit);
    platform::BitBlt(copy->Canvas()->Handle(), 0, 0, part.Width(), part.Height(), image.Canvas()->Handle(), part.Left,
                     part.Top, platform::SRCCOPY);
    return copy;
}

// Rectangles that do not meet give one with its edges crossed, not an empty one at zero; users
// must test for that.
TRect Intersection(const TRect& a, const TRect& b) {
    return TRect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom));
}

}  // namespace

TFormFrameCache::TFormFrameCache() = default;
TFormFrameCache::~TFormFrameCache() = default;

bool TFormFrameCache::InsideIsOneColour(TBitmap& image) const {
    const int left = bands_.Left, right = width_ - bands_.Right;
    // Reads the row at bands_.Top, so the caller must have checked that the inside has at least
    // one pixel.
    const std::uint32_t* first = PixelRow(image, bands_.Top) + left;
    if (!std::all_of(first, first + (right - left), [&](std::uint32_t pixel) { return pixel == *first; })) return false;
    const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
    // The first row is known to be uniform, so later rows need only match it byte for byte.
    for (int y = bands_.Top + 1; y < height_ - bands_.Bottom; ++y)
        if (std::memcmp(PixelRow(image, y) + left, first, bytes) != 0) return false;
    return true;
}

bool TFormFrameCache::Cut(std::unique_ptr<TBitmap>& image, TFrameBands bands) {
    // An earlier cut is dropped even when this one is then refused; `image` itself is replaced
    // only on success.
    Forget();
    if (!image || image->PixelFormat() != TPixelFormat::pf32bit) return false;
    width_ = image->Width();
    height_ = image->Height();
    bands_ = bands;
    const int insideWidth = width_ - bands.Left - bands.Right, insideHeight = height_ - bands.Top - bands.Bottom;
    // The order matters: the colour test reads pixels and runs only after the bands are known to
    // fit. A uniform inside is tested last also because it is the costly part.
    if (bands.Left < 0 || bands.Top < 0 || bands.Right < 0 || bands.Bottom < 0 || bands.SideTop < 0 ||
        bands.SideTop > bands.Top || insideWidth <= 0 || insideHeight <= 0 || !InsideIsOneColour(*image))
        return false;
    inside_ = PixelRow(*image, bands.Top)[bands.Left];
    // The side bitmaps begin at SideTop and run to the bottom edge, so they share rows with both
    // the top and the bottom band. For an image 100 by 80 with sides of 4 and SideTop 26, each is
    // 4 by 54.
    left_ = CopyOfPart(*image, TRect(0, bands.SideTop, bands.Left, height_));
    right_ = CopyOfPart(*image, TRect(width_ - bands.Right, bands.SideTop, width_, height_));
    bottom_ = CopyOfPart(*image, TRect(0, height_ - bands.Bottom, width_, height_));
    insideTile_ = std::make_unique<TBitmap>(insideWidth, std::min(kInsideTileRows, insideHeight), TPixelFormat::pf32bit);
    for (int y = 0; y < insideTile_->Height(); ++y) std::fill_n(PixelRow(*insideTile_, y), insideWidth, inside_);
    // Comes last, because the pieces above are copied from the whole image, which is freed by this
    // assignment.
    image = CopyOfPart(*image, TRect(0, 0, width_, bands.Top));
    cut_ = true;
    return true;
}

void TFormFrameCache::Forget() {
    cut_ = false;
    left_.reset();
    right_.reset();
    bottom_.reset();
    insideTile_.reset();
}

bool TFormFrameCache::HoldsCutOf(const TBitmap* top) const {
    // The bitmap is known by its size, not its address. A newly painted whole image is taller than
    // the top band and so does not pass.
    return cut_ && top && top->Width() == width_ && top->Height() == bands_.Top;
}

// Needs a standing cut: the pieces are used without a null test.
void TFormFrameCache::CopyOut(TBitmap& top, platform::HDC dc, int x, int y, int w, int h, int sx, int sy) const {
    const TRect wanted(sx, sy, sx + w, sy + h);
    // The shift from image to target coordinates: with sx 10 and x 2, dx is -8 and image column 12
    // lands at 4.
    const int dx = x - sx, dy = y - sy;
    auto copy = [&](const TRect& part, TBitmap& from, TPoint origin) {
        const TRect piece = Intersection(wanted, part);
        if (piece.Left >= piece.Right || piece.Top >= piece.Bottom) return;
        platform::BitBlt(dc, piece.Left + dx, piece.Top + dy, piece.Width(), piece.Height(), from.Canvas()->Handle(),
                         piece.Left - origin.X, piece.Top - origin.Y, platform::SRCCOPY);
    };
    // A frame side or strip lies in one band: one copy.
    const TRect topBand(0, 0, width_, bands_.Top), bottomBand(0, height_ - bands_.Bottom, width_, height_);
    const TRect leftBand(0, bands_.SideTop, bands_.Left, height_);
    const TRect rightBand(width_ - bands_.Right, bands_.SideTop, width_, height_);
    for (const auto& [band, from] : {std::pair{topBand, &top}, {leftBand, left_.get()}, {rightBand, right_.get()},
                                     {bottomBand, bottom_.get()}}) {
        // True when the band covers all of the wanted part that lies within the image, so that
        // clipping to either gives the same rectangle.
        if (Intersection(wanted, band) == Intersection(wanted, TRect(0, 0, width_, height_))) {
            copy(band, *from, band.TopLeft());
            return;
        }
    }
    // Else each part where it lies: the top band, the sides below it, the bottom band and the inside.
    const int middleBottom = height_ - bands_.Bottom;
    copy(topBand, top, {0, 0});
    // The sides start at Top here, since the top band has supplied the rows above. The origin
    // remains SideTop, where the bitmap begins: with Top 30 and SideTop 26, image row 30 is read
    // from row 4.
    copy(TRect(0, bands_.Top, bands_.Left, middleBottom), *left_, leftBand.TopLeft());
    copy(TRect(width_ - bands_.Right, bands_.Top, width_, middleBottom), *right_, rightBand.TopLeft());
    copy(bottomBand, *bottom_, bottomBand.TopLeft());
    const TRect inside = Intersection(wanted, TRect(bands_.Left, bands_.Top, width_ - bands_.Right, middleBottom));
    // With 46 inside rows and a tile of 16, the runs are 16, 16 and 14 rows high. If nothing of
    // the inside is wanted, the loop does not run or its copies are empty.
    for (int row = inside.Top; row < inside.Bottom; row += insideTile_->Height()) {
        const int rows = std::min(insideTile_->Height(), inside.Bottom - row);
        // Taking the current row as origin makes each run read from the tile's first row.
        copy(TRect(inside.Left, row, inside.Right, row + rows), *insideTile_, {bands_.Left, row});
    }
}

std::unique_ptr<TBitmap> TFormFrameCache::Whole(TBitmap& top) const {
    auto whole = std::make_unique<TBitmap>(width_, height_, TPixelFormat::pf32bit);
    // The bands and the inside together cover the image, so no pixel of the new bitmap is left
    // unset.
    CopyOut(top, whole->Canvas()->Handle(), 0, 0, width_, height_, 0, 0);
    return whole;
}

std::size_t TFormFrameCache::Bytes(const TBitmap& top) const {
    std::size_t pixels = static_cast<std::size_t>(top.Width()) * static_cast<std::size_t>(top.Height());
    // Null after Forget, when only the given top bitmap counts. An image 100 by 80 with bands of
    // 30, 4, 4 and 4, SideTop 26 and a 92 by 16 tile keeps 5304 pixels instead of 8000.
    for (const auto* band : {&left_, &right_, &bottom_, &insideTile_})
        if (*band) pixels += static_cast<std::size_t>((*band)->Width()) * static_cast<std::size_t>((*band)->Height());
    return pixels * sizeof(std::uint32_t);
}
