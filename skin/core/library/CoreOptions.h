#pragma once
// Process-wide switches of the skin library, with the values it starts
// with. The core reads ReleaseHiddenCaches; the others are read and set by
// the form skinning built on it.

#include "platform/window/WindowMessages.h"

// A control that is hidden gives up its cached image.
extern bool ReleaseHiddenCaches;
// Caption and menu-item fonts take the system's default character set.
extern bool DefaultCharsetCaptions;
// A maximized form shows no extended (shadow) borders.
extern bool NoExtBordersWhenMaximized;
// Set once the session is asked to end: running fades are let finish.
extern bool EndingSession;
// The main form draws its own taskbar thumbnail and live preview; off,
// since no desktop here asks for them.
extern bool TaskbarThumbnails;
// The form window offered to the skin editor; none before the offer.
extern platform::HWND PreviewFormHandle;
