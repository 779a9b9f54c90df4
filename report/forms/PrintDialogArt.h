#pragma once
// The print dialog's pictures, drawn in code (what the design keeps in its
// form data): three numbered sheets twice
// over (collated: 1 2 3 1 2 3, or 1 1 2 2 3 3) and one 64 x 32 picture a
// print mode (a page on a sheet, split over sheets, joined on one, scaled).

class TCanvas;
class TCustomImageList;

inline constexpr int PrintModePictureWidth = 64;
inline constexpr int PrintModePictureHeight = 32;
inline constexpr int CopiesPictureWidth = 120;
inline constexpr int CopiesPictureHeight = 48;

void DrawCopiesPicture(TCanvas& canvas, bool collate);
// Adds the four pictures in the order of the print modes.
void AddPrintModePictures(TCustomImageList& list);
