#pragma once
// A picture of a window's client area as the screen shows it: the client
// and its children (floating panels and skinned controls included), taken
// from the pixels its top-level window shows, painting still due done first.
// The X screen is not read, so a window above it cannot spoil the picture;
// the frame, title bar and menu line around the client stay out.

#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"

#include <memory>

// The window's client rectangle, 32 bits a pixel.
std::unique_ptr<TBitmap> WindowPicture(TWinControl& window);
