#pragma once
// The window wrappers the adapter gives the listed edits and memos, check
// boxes, combo boxes, group boxes, panels and push buttons.

#include "skin/forms/adapter/AdapterMakers.h"

// Null for a kind whose wrapper lives elsewhere.
TSkWrapperMaker WindowWrapperMakerFor(TSkThirdKind kind);
// Puts those makers back (after someone replaced them).
void RegisterWindowWrapperMakers();
