#pragma once
// The plain hint window of a title element (a user title button or a
// title-bar item): beside the cursor, kept inside an area of the screen,
// faded in when the desktop fades tooltips.

#include "ui/core/Types.h"

#include <memory>
#include <string>

class THintWindow;

// Shown 8 pixels right of and 16 below the cursor, moved left and up to stay inside `area`.
std::unique_ptr<THintWindow> ShowTitleHint(const std::string& hint, const TRect& area);
