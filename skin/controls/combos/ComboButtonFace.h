#pragma once
// The drop-down button of a skinned combo box drawn into its cache: the
// "COMBOBTN" face in the button's rectangle and the skin's arrow centred on it.

struct TRect;
class TBitmap;
class TSkinManager;

void PaintComboButtonFace(TBitmap& cache, const TRect& button, int state, TSkinManager* manager, int arrowTop);
