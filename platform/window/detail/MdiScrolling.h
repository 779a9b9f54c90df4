#pragma once
// The MDI client's scroll bars: shown while documents reach past its client
// area; scrolling moves the documents.

#include "platform/window/MdiClient.h"

namespace platform {

// The bars follow where the documents lie now (none while one is maximized).
void MdiRecalcScroll(HWND client);
// WM_HSCROLL or WM_VSCROLL of the client: the documents move, the bars follow.
void MdiScroll(HWND client, UINT message, WPARAM wParam);

}  // namespace platform
