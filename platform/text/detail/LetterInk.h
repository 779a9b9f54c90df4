#pragma once
// How far the letters the program writes (Latin, Cyrillic, digits and
// signs) reach above and below the baseline once hinted at a size.
//
// Hinting every letter at every size is what the answer is defined by, and
// costly; the letters' unhinted extents, read once per face, tell which few
// letters can reach the extremes at a size, and only those are hinted.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

class LetterInk {
public:
    // Reads the face's letters unscaled and unhinted. Under the FreeType lock.
    explicit LetterInk(FT_Face face);

    // Whole pixels above and below the baseline, at the size active on the
    // face, hinted with the load flags. Under the FreeType lock.
    std::pair<int, int> Extremes(FT_Face face, int loadFlags) const;

private:
    struct Letter {
        FT_UInt glyph = 0;
        bool measured = false;  // false: its extent is unknown and it is always hinted
        FT_Pos top = 0;         // font units
        FT_Pos bottom = 0;
    };
    std::vector<Letter> letters_;
    std::vector<std::size_t> highestFirst_;  // into letters_
    std::vector<std::size_t> lowestFirst_;
};

}  // namespace platform
