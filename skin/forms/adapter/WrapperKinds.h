#pragma once
// The window wrappers the adapter gives the listed check boxes, group
// boxes and panels.

#include "skin/forms/adapter/AdapterMakers.h"

// Null for a kind whose wrapper lives elsewhere.
TSkWrapperMaker WindowWrapperMakerFor(TSkThirdKind kind);
// Puts those makers back (after someone replaced them).
void RegisterWindowWrapperMakers();
