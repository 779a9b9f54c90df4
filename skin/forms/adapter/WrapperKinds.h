#pragma once
// The window wrappers the adapter gives the controls of every listed kind
// but speed buttons (handled apart): edits and memos, buttons, check boxes,
// combo boxes, grids, group boxes, panels, list and tree views, tab and page
// controls, tool and status bars, up-downs, scroll boxes and scroll bars.

#include "skin/forms/adapter/AdapterMakers.h"

// Null for a kind whose wrapper lives elsewhere.
TSkWrapperMaker WindowWrapperMakerFor(TSkThirdKind kind);
// Puts those makers back (after someone replaced them).
void RegisterWindowWrapperMakers();
