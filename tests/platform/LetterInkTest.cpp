// The ink extremes of the letters the program writes, measured the cheap way,
// against hinting every letter at every size, for every face file the
// program's face names match.

#include "platform/text/FontMatching.h"
#include "platform/text/detail/FontFile.h"
#include "platform/text/detail/LetterInk.h"

#include FT_OUTLINE_H
#include FT_SIZES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Every family the face names stand for, in each weight and slant.
std::vector<std::shared_ptr<FontFile>> FaceFilesTheProgramUses() {
    std::set<std::pair<std::string, int>> seen;
    std::vector<std::shared_ptr<FontFile>> files;
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans",
                               "DejaVu Sans Condensed", "DejaVu Serif", "DejaVu Sans Mono"}) {
        for (int weight : {400, 700}) {
            for (bool italic : {false, true}) {
                auto match = MatchFontFile(family, weight, italic);
                if (!match || !seen.emplace(match->path, match->faceIndex).second) continue;
                if (auto file = FontFile::Open(match->path, match->faceIndex)) files.push_back(std::move(file));
            }
        }
    }
    return files;
}

// Every letter hinted: what the cheap measure has to match exactly.
std::pair<int, int> HintEveryLetterForInkTest(FT_Face face, int loadFlags) {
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

// Em sizes in pixels the program realises: whole and fractional (a cell
// height is met by bisecting the em), small to the largest it draws, and
// stretched across or squeezed.
std::vector<std::pair<double, double>> EmSizesForInkTest() {
    std::vector<std::pair<double, double>> sizes;
    for (double em = 1; em <= 40; em += 0.5) sizes.emplace_back(em, em);
    for (double em : {41.0, 48.0, 55.5, 64.0, 80.0, 99.25, 128.0, 200.0, 480.0}) sizes.emplace_back(em, em);
    for (double em = 5; em <= 26; em += 0.75) {
        sizes.emplace_back(em / 3, em);
        sizes.emplace_back(em * 2.5, em);
    }
    return sizes;
}

TEST(LetterInk, ExtremesMatchHintingEveryLetterForEveryFaceSizeAndHinting) {
    const auto files = FaceFilesTheProgramUses();
    ASSERT_GE(files.size(), 4u) << "the sans, serif and mono families in more than one style";
    const auto sizes = EmSizesForInkTest();
    std::vector<std::string> differences;
    int compared = 0;
    std::lock_guard guard(FreeTypeLock());
    for (const auto& file : files) {
        FT_Face face = file->Face();
        FT_Size size = nullptr;
        ASSERT_EQ(FT_New_Size(face, &size), 0) << file->Path();
        FT_Activate_Size(size);
        FT_Set_Transform(face, nullptr, nullptr);
        for (auto [emX, emY] : sizes) {
            ASSERT_EQ(FT_Set_Char_Size(face, std::lround(emX * 64), std::lround(emY * 64), 72, 72), 0);
            for (int loadFlags : {FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO}) {
                auto expected = HintEveryLetterForInkTest(face, loadFlags);
                auto measured = file->Letters().Extremes(face, loadFlags);
                ++compared;
                if (measured == expected) continue;
                std::ostringstream difference;
                difference << file->Path() << " em " << emX << "x" << emY << " flags " << std::hex << loadFlags
                           << std::dec << ": " << measured.first << "/" << measured.second << " instead of "
                           << expected.first << "/" << expected.second;
                differences.push_back(difference.str());
            }
        }
        FT_Done_Size(size);
    }
    EXPECT_TRUE(differences.empty()) << differences.size() << " of " << compared << " differ, first: "
                                     << (differences.empty() ? "" : differences.front());
}

}  // namespace
}  // namespace platform
