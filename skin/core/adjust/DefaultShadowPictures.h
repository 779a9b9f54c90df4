#pragma once
// The library's own shadow pictures, for skins without an EXBORDER image:
// drawn once at the engine's start and kept until its end.

#include "skin/core/adjust/ShadowTemplates.h"

// Side of a default shadow picture: the margin on both sides of a small centre.
constexpr int kDefaultShadowSide = 2 * kDefaultShadowMargin + 14;

void LoadDefaultShadows();
void FreeDefaultShadows();
// Both null before the start and after the end.
TSkDefaultShadows LibraryDefaultShadows();
