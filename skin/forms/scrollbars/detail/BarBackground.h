#pragma once
// What the skinned bars paint over, and the composing of one bar's pieces
// shared by its normal painting and the painting while its slider is dragged.

#include "skin/core/library/SkinConstants.h"

#include "ui/core/Types.h"

class TBitmap;
class TxScrollWnd;
struct TxScrollBar;

// The background a wrapped window gives for itself (skin command 34),
// placed for a form provider's image.
TSkParentCache BarBackground(const TxScrollWnd& wrapper);

struct TxBarLook {
    int Split = 0;  // where the first track half ends (bitmap coordinates)
    int StartTrackState = 0, EndTrackState = 0;
    int StartArrowState = 0, EndArrowState = 0;
    bool ShowSlider = false;
    int SliderStart = 0, SliderSize = 0, SliderState = 0;
};

// The tracks, the arrow buttons and the slider into `bitmap` (the bar's
// size); `origin` is the bar's place in the window.
void ComposeBar(const TxScrollBar& bar, TBitmap& bitmap, TPoint origin, const TSkParentCache& cache,
                const TxBarLook& look);
