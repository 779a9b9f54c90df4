#pragma once
// A picture of a window as the screen shows it: frame, client and children
// (floating panels and skinned controls included), taken from the pixels
// its top-level window shows, painting still due done first. The X screen is
// not read, so a window above it cannot spoil the picture.

#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"

#include <memory>

// The window's whole rectangle, 32 bits a pixel.
std::unique_ptr<TBitmap> WindowPicture(TWinControl& window);
