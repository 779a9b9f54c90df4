#pragma once
// Two colours mixed: below 100 the weight is c1's percentage, from 100 on
// its per-mille share. System colours mix as what they show now.

#include "ui/graphics/Colors.h"

TColor BlendColors(TColor c1, TColor c2, int weight);
