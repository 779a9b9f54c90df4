#pragma once
// How far the letters the program writes (Latin, Cyrillic, digits and
// signs) reach above and below the baseline once hinted at a size.

#include <utility>

namespace platform {

class FontFile;

// Whole pixels above and below the baseline, at the size active on the
// file's face, hinted with the load flags. Call under the FreeType lock.
std::pair<int, int> LetterInkExtremes(const FontFile& file, int loadFlags);

}  // namespace platform
