#pragma once
// The skin's shadow picture drawn round a window's image in nine pieces, the
// margins kept as the untouched inside, for the border window to show.

class TBitmap;
struct TRect;
struct TSkinContent;

// Border masks whose transparent corners let the shadow show through
// (-1: none): the title section's for the top corners, else the form's
// with corners of at most 8 pixels; the form's for the bottom corners.
struct TSkShadowCornerMasks {
    int Title = -1;
    int Form = -1;
};

// The picture's pieces take the skin's EXBORDER widths when it has one
// (sides stretched only when its draw mode asks), else (size - 1) div 2.
void PaintShadowAround(TBitmap& image, TBitmap& picture, const TRect& margins, const TSkinContent& skin,
                       TSkShadowCornerMasks corners);

// With the skin's whole-window border mode the picture is the frame itself:
// it covers everything but the client part below the caption; its top and
// bottom widths shrink on a low window (sides stretched by draw-mode bit 0).
void PaintShadowAsFrame(TBitmap& image, TBitmap& picture, const TRect& margins, const TSkinContent& skin,
                        int captionHeight, int frameWidth);
