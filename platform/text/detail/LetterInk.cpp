#include "platform/text/detail/LetterInk.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

constexpr FT_Pos kPixel = 64;  // 26.6 fixed point

// How far past its unhinted extent hinting may carry a letter's top or
// bottom beyond the extreme: in the faces the program uses, 1.5 pixels was
// the least that found the extremes of every size, as accents are lifted
// clear of capitals; twice that, to spare.
constexpr FT_Pos kHintingReach = 3 * kPixel;

// Below this em, and with full hinting of a face stretched across, hinting
// moves letters by many pixels: every letter is hinted there.
constexpr FT_UShort kLeastEmForNearLettersOnly = 8;

constexpr std::pair<char32_t, char32_t> kLetterRanges[] = {{0x21, 0x7E}, {0x401, 0x45F}};

FT_Pos UpToWholePixel(FT_Pos value) { return (value + kPixel - 1) / kPixel * kPixel; }

bool HintingMovesLettersFreely(const FT_Size_Metrics& size, int loadFlags) {
    return std::min(size.x_ppem, size.y_ppem) < kLeastEmForNearLettersOnly ||
           (FT_LOAD_TARGET_MODE(loadFlags) == FT_RENDER_MODE_MONO && size.x_scale != size.y_scale);
}

}  // namespace

LetterInk::LetterInk(FT_Face face) {
    std::vector<FT_UInt> glyphs;
    for (auto [first, last] : kLetterRanges) {
        for (char32_t code = first; code <= last; ++code) {
            if (FT_UInt glyph = FT_Get_Char_Index(face, code)) glyphs.push_back(glyph);
        }
    }
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    FT_Set_Transform(face, nullptr, nullptr);
    for (FT_UInt glyph : glyphs) {
        Letter letter;
        letter.glyph = glyph;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_BBox box;
            FT_Outline_Get_CBox(&face->glyph->outline, &box);
            letter.measured = true;
            letter.top = box.yMax;
            letter.bottom = box.yMin;
        }
        letters_.push_back(letter);
    }
    highestFirst_.resize(letters_.size());
    std::iota(highestFirst_.begin(), highestFirst_.end(), 0);
    lowestFirst_ = highestFirst_;
    std::sort(highestFirst_.begin(), highestFirst_.end(), [&](std::size_t a, std::size_t b) {
        const Letter &first = letters_[a], &second = letters_[b];
        return first.measured != second.measured ? !first.measured : first.top > second.top;
    });
    std::sort(lowestFirst_.begin(), lowestFirst_.end(), [&](std::size_t a, std::size_t b) {
        const Letter &first = letters_[a], &second = letters_[b];
        return first.measured != second.measured ? !first.measured : first.bottom < second.bottom;
    });
}

std::pair<int, int> LetterInk::Extremes(FT_Face face, int loadFlags) const {
    const FT_Size_Metrics& size = face->size->metrics;
    const bool everyLetter = HintingMovesLettersFreely(size, loadFlags);
    FT_Pos top = 0, bottom = 0;
    std::vector<bool> hinted(letters_.size());
    auto hint = [&](std::size_t letter) {
        if (hinted[letter]) return;
        hinted[letter] = true;
        if (FT_Load_Glyph(face, letters_[letter].glyph, loadFlags) != 0) return;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return;
        FT_BBox box;
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        top = std::max(top, box.yMax);
        bottom = std::min(bottom, box.yMin);
    };
    // Sorted by unhinted extent: once one cannot reach past the whole pixel
    // already reached, none after it can.
    auto cannotReach = [&](const Letter& letter, FT_Pos unhinted, FT_Pos reached) {
        return !everyLetter && letter.measured && unhinted + kHintingReach <= UpToWholePixel(reached);
    };
    for (std::size_t letter : highestFirst_) {
        if (cannotReach(letters_[letter], FT_MulFix(letters_[letter].top, size.y_scale), top)) break;
        hint(letter);
    }
    for (std::size_t letter : lowestFirst_) {
        if (cannotReach(letters_[letter], -FT_MulFix(letters_[letter].bottom, size.y_scale), -bottom)) break;
        hint(letter);
    }
    return {static_cast<int>(UpToWholePixel(top) / kPixel), static_cast<int>(UpToWholePixel(-bottom) / kPixel)};
}

}  // namespace platform
