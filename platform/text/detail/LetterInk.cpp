#include "platform/text/detail/LetterInk.h"

#include "platform/text/detail/FontFile.h"

#include FT_OUTLINE_H

#include <algorithm>

namespace platform {

std::pair<int, int> LetterInkExtremes(const FontFile& file, int loadFlags) {
    FT_Face face = file.Face();
    FT_Pos top = 0, bottom = 0;
    auto measure = [&](char32_t code) {
        FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, loadFlags) != 0) return;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return;
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        top = std::max(top, box.yMax);
        bottom = std::min(bottom, box.yMin);
    };
    for (char32_t code = 0x21; code < 0x7F; ++code) measure(code);
    for (char32_t code = 0x401; code <= 0x45F; ++code) measure(code);
    return {static_cast<int>((top + 63) / 64), static_cast<int>((-bottom + 63) / 64)};
}

}  // namespace platform
