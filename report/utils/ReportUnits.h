#pragma once
// Report units: object coordinates are pixels at 96 per inch, page sizes,
// margins and column positions millimetres.

// Pixels per millimetre.
inline constexpr double fr01cm = 3.77953;
