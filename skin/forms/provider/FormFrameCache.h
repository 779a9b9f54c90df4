#pragma once
// What a skinned form keeps of its image between paints when everything
// inside its frame is one colour: the frame's bands and that colour, in
// place of a whole-window bitmap.
//
// The image is painted whole as before; Cut then keeps its bottom, left
// and right bands here, cuts the image bitmap itself down to its top band
// (title, buttons and menu line, which the title's repaints keep writing
// into) and lets the whole-window bitmap go. CopyOut answers any
// rectangle of the whole image from the bands and the colour, so every
// reader gets the same pixels it got from the whole bitmap; Whole puts a
// whole bitmap together for the readers that need one (a snapshot for an
// animation, a child asking for a bitmap behind it).

#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class TBitmap;

// The widths of the frame's bands in image pixels. The left and right
// bands reach up to SideTop (at most Top), so that a frame side is copied
// out of one bitmap; the rows they share with the top band must stay alike
// there, which holds as long as nothing but the title and the menu line
// (above SideTop) is painted into the top band after the cut.
struct TFrameBands {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int SideTop = 0;
};

class TFormFrameCache {
public:
    TFormFrameCache();
    ~TFormFrameCache();
    TFormFrameCache(const TFormFrameCache&) = delete;
    TFormFrameCache& operator=(const TFormFrameCache&) = delete;

    // When the inside of the whole image `image` (within `bands`) is one
    // colour: keeps the bands, makes `image` its top band and answers true.
    // Otherwise nothing changes.
    bool Cut(std::unique_ptr<TBitmap>& image, TFrameBands bands);
    // The whole image is kept again (or none): the bands go.
    void Forget();
    // The image was cut and `top` is still its top band.
    bool HoldsCutOf(const TBitmap* top) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Copies the image's rectangle at (sx, sy), w by h, to (x, y) of `dc`;
    // what lies outside the image is left alone.
    void CopyOut(TBitmap& top, platform::HDC dc, int x, int y, int w, int h, int sx, int sy) const;
    // The whole image put together again.
    std::unique_ptr<TBitmap> Whole(TBitmap& top) const;
    // The bytes of pixels kept, the top band's included.
    std::size_t Bytes(const TBitmap& top) const;

private:
    bool InsideIsOneColour(TBitmap& image) const;

    bool cut_ = false;
    int width_ = 0, height_ = 0;
    TFrameBands bands_;
    std::uint32_t inside_ = 0;
    std::unique_ptr<TBitmap> left_, right_, bottom_;
    // A few rows of the inside colour, copied out as often as needed.
    std::unique_ptr<TBitmap> insideTile_;
};
