/*
 * Defines the library's process-wide switches and gives each its starting value.
 */
#include "skin/core/library/CoreOptions.h"

bool ReleaseHiddenCaches = true;
bool DefaultCharsetCaptions = true;
bool NoExtBordersWhenMaximized = false;
bool EndingSession = false;
bool TaskbarThumbnails = false;
platform::HWND PreviewFormHandle = nullptr;
