#pragma once
// Rounding of a pixel position, inline for the per-point mapping of a series:
// the program's rule (halves to even, NaN gives 0) for positions that fit an
// int.

#include "ui/core/Rounding.h"

inline int RoundPixel(double p) {
    return static_cast<int>(Round(p));
}
