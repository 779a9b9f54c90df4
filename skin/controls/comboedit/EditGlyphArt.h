#pragma once
// The edit buttons' standard glyphs: five pictures of three 16 x 16 frames
// side by side (normal, hot, pressed), kept as text art among the program's
// resources and read into the list every combo edit can draw from.

#include <memory>
#include <string_view>

class TBitmap;
class TSkAlphaImageList;

// The glyphs' indexes in DefaultEditGlyphs.
enum TSkDefaultEditGlyph { egFile = 0, egFolder = 1, egDate = 2, egEllipsis = 3, egCalculator = 4 };
constexpr int kDefaultEditGlyphCount = 5;

// Text art as a 32-bit picture with straight alpha: one text line per row,
// lines starting "# " before the first row are comments, '.' is
// transparent and every other character a colour of the glyph palette (an
// unknown one reads as the outline colour). Rows are as wide as the
// longest line.
std::unique_ptr<TBitmap> ReadGlyphArt(std::string_view art);

// Made on first use and kept while the program runs.
TSkAlphaImageList& DefaultEditGlyphs();
