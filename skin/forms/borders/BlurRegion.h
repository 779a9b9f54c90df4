#pragma once
// Where the desktop is blurred behind a border window: its image less the
// shadow round it, and less the black pixels of the four corners, where a
// rounded frame leaves the shadow showing.

#include "ui/core/Types.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowMessages.h"

class TBitmap;
class TSkinManager;

// The rectangle inside the shadow margins, one pixel larger all round; from
// each of its corners a `cornerSize` square is looked at in the image and
// every black pixel there is left out.
platform::HRGN MakeBlurRegion(TBitmap& image, const TRect& shadow, int cornerSize);
// Blur behind the window when the manager allows it and the skin asks for
// it (AEROBLUR), with the region above; no blur otherwise.
void ApplyBlurBehind(platform::HWND window, TBitmap& image, const TRect& shadow, TSkinManager* manager);
