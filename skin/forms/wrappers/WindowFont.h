#pragma once
// A canvas given the font a window or the system names as a LOGFONT.

#include "platform/text/Fonts.h"
#include "platform/window/WindowMessages.h"

class TCanvas;
class TFont;

void AssignLogFont(TFont& font, const platform::LOGFONTA& logFont);
// The font the window answers WM_GETFONT with; the canvas keeps its own without one.
void SetCanvasWindowFont(TCanvas& canvas, platform::HWND window);
