#include "skin/core/library/CoreOptions.h"

bool ReleaseHiddenCaches = true;
bool DefaultCharsetCaptions = true;
bool NoExtBordersWhenMaximized = false;
bool EndingSession = false;
platform::HWND PreviewFormHandle = nullptr;
