/*
 * Checks fonts realized from a FontSpec: their metrics, advances, glyph masks and the file a glyph
 * is drawn from. The tests get fonts through one helper, except where a width is asked for, and
 * compare either fixed numbers or two fonts that differ in one property. Glyph boxes are measured
 * from the pen on the baseline, with y growing downwards, so a negative top lies above the
 * baseline. Expected values and file names depend on the installed font families, here Liberation
 * and DejaVu.
 */
#include "platform/text/detail/RealizedFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace platform {
namespace {

// Escapement is in tenths of a degree, so 900 is a quarter turn. The failure message reads the
// name from the spec because face has been moved from by then.
std::shared_ptr<const RealizedFont> Font(std::string face, double height, int weight = 400, int escapement = 0,
                                         bool antialias = true) {
    FontSpec spec;
    spec.faceName = std::move(face);
    spec.height = height;
    spec.weight = weight;
    spec.escapement = escapement;
    spec.antialias = antialias;
    auto font = RealizedFont::Get(spec);
    EXPECT_TRUE(font) << spec.faceName;
    return font;
}

// A negative height is the character (em) height, a positive one the cell
// height; the cell is ascent plus descent and the internal leading is what
// the cell has above the em.
TEST(RealizedFont, HeightsFollowTheSystemRules) {
    // The cell holds the accented capitals ("Ё", "Й") above the design ascent.
    auto arial = Font("Arial", -13)->Metrics();
    // An em of 13 gives a cell of 13 + 3 = 16 pixels, which leaves 16 - 13 = 3 of internal
    // leading.
    EXPECT_EQ(arial.height, 16);
    EXPECT_EQ(arial.ascent, 13);
    EXPECT_EQ(arial.descent, 3);
    EXPECT_EQ(arial.internalLeading, 3);
    for (const char* face : {"Arial", "Tahoma", "Courier New", "Times New Roman", "Verdana", "Marlett"}) {
        for (int height : {8, 11, 13, 16, 27, 80}) {
            auto character = Font(face, -height)->Metrics();
            EXPECT_EQ(character.height, character.ascent + character.descent) << face << height;
            EXPECT_EQ(character.internalLeading, character.height - height) << face << height;
            EXPECT_GE(character.internalLeading, 0);
            auto cell = Font(face, height)->Metrics();
            // A cell height can't always be met exactly with whole-pixel metrics, so the result
            // may fall one pixel short but may not exceed the request: asking for 16 allows 15 or
            // 16.
            EXPECT_LE(cell.height, height) << face << height;
            EXPECT_GE(cell.height, height - 1) << face << height;
            EXPECT_GT(cell.aveCharWidth, 0);
            EXPECT_GE(cell.maxCharWidth, cell.aveCharWidth);
        }
    }
}

TEST(RealizedFont, EveryMappedFaceHasCyrillicLetters) {
    for (const char* face : {"Arial", "Tahoma", "MS Sans Serif", "Courier New", "Times New Roman", "Verdana"}) {
        auto font = Font(face, -13);
        for (char32_t letter : std::u32string(U"АБВЖЩЪЫЯабжщыяЁё")) {
            EXPECT_TRUE(font->HasGlyph(letter)) << face << " " << static_cast<unsigned>(letter);
            EXPECT_GT(font->Advance(letter), 0);
            EXPECT_FALSE(font->Glyph(letter).Empty());
        }
    }
}

TEST(RealizedFont, AdvancesAreWholePixelsAndMonospaceIsEven) {
    auto mono = Font("Courier New", -13);
    int width = mono->Advance(U'W');
    for (char32_t c : std::u32string(U"iW.Ж ")) EXPECT_EQ(mono->Advance(c), width);
    auto sans = Font("Arial", -13);
    EXPECT_LT(sans->Advance(U'i'), sans->Advance(U'W'));
    // Control characters take no room, so a tab's width has to come from whoever lays out the
    // text.
    EXPECT_EQ(sans->Advance(U'\t'), 0);
    EXPECT_EQ(sans->Advance(U'\n'), 0);
}

TEST(RealizedFont, BoldIsWiderThanRegular) {
    auto regular = Font("Arial", -13);
    auto bold = Font("Arial", -13, 700);
    int regularWidth = 0, boldWidth = 0;
    // The widths are summed over a word because advances are whole pixels, and a single letter may
    // round to the same width in both weights.
    for (char32_t c : std::u32string(U"Настройки")) {
        regularWidth += regular->Advance(c);
        boldWidth += bold->Advance(c);
    }
    EXPECT_GT(boldWidth, regularWidth);
}

TEST(RealizedFont, AntialiasingChoosesGreyOrHardEdges) {
    auto hasGrey = [](const CoverageMask& mask) {
        // Grey is any coverage strictly between 0 and 255; a hard-edged mask holds just those two
        // values.
        return std::any_of(mask.coverage.begin(), mask.coverage.end(), [](auto v) { return v != 0 && v != 255; });
    };
    EXPECT_TRUE(hasGrey(Font("Arial", -20)->Glyph(U'О')));
    EXPECT_FALSE(hasGrey(Font("Arial", -20, 400, 0, false)->Glyph(U'О')));
}

TEST(RealizedFont, EscapementTurnsGlyphs) {
    // "l" is tall and thin upright, wide and flat at 90 and 270 degrees.
    auto upright = Font("Arial", -40)->Glyph(U'l');
    EXPECT_GT(upright.height, 3 * upright.width);
    // -900 is the same direction as 2700, since a full turn is 3600.
    for (int escapement : {900, 2700, -900}) {
        auto turned = Font("Arial", -40, 400, escapement)->Glyph(U'l');
        EXPECT_GT(turned.width, 3 * turned.height) << escapement;
    }
    // At 90 degrees the glyph stands above-right of the pen: x from the
    // baseline up means y below zero.
    auto up = Font("Arial", -40, 400, 900)->Glyph(U'l');
    // top + height is the lower edge of the mask, so the whole glyph has to end at about the
    // baseline; the limits here and below leave a pixel for antialiased edges.
    EXPECT_LT(up.top + up.height, 2);
    auto down = Font("Arial", -40, 400, 2700)->Glyph(U'l');
    EXPECT_GT(down.top, -2);
}

TEST(RealizedFont, WidthStretchesToTheAverageCharacterWidth) {
    FontSpec spec;
    spec.faceName = "Arial";
    spec.height = -13;
    spec.width = 12;
    auto wide = RealizedFont::Get(spec);
    ASSERT_TRUE(wide);
    // The requested width sets the average character width, not the width of each letter, so
    // single advances are only expected to grow.
    EXPECT_EQ(wide->Metrics().aveCharWidth, 12);
    EXPECT_GT(wide->Advance(U'a'), Font("Arial", -13)->Advance(U'a'));
}

TEST(RealizedFont, SymbolFacesAreOurOwnShapes) {
    for (const char* face : {"Marlett", "Webdings"}) {
        auto font = Font(face, -13);
        // No path means that the shapes don't come from a font file.
        EXPECT_TRUE(font->FilePath().empty());
        for (char32_t code : std::u32string(U"012r3456tua")) {
            EXPECT_TRUE(font->HasGlyph(code)) << face << static_cast<char>(code);
            const CoverageMask& glyph = font->Glyph(code);
            ASSERT_FALSE(glyph.Empty()) << face << static_cast<char>(code);
            // Inside the cell: above the descent, within the advance.
            EXPECT_GE(glyph.left, 0);
            // The extra pixel here and in the vertical limits allows for edges that round
            // outwards.
            EXPECT_LE(glyph.left + glyph.width, font->Advance(code) + 1);
            EXPECT_GE(glyph.top, -font->Metrics().ascent - 1);
            EXPECT_LE(glyph.top + glyph.height, font->Metrics().descent + 1);
        }
        // A code without a shape gives an empty mask, unlike the text faces, which fall back to a
        // missing-letter box.
        EXPECT_FALSE(font->HasGlyph(U'Z'));
        EXPECT_TRUE(font->Glyph(U'Z').Empty());
    }
    EXPECT_FALSE(Font("Wingdings", -13)->Glyph(U'\u00FC').Empty());
}

// Names the file that supplies the glyph, without its folder, so the expected names don't depend
// on where fonts are installed. "(none)" stands for a glyph with no source file.
std::string RealizedFontFileName(const RealizedFont& font, char32_t code) {
    FaceSource face;
    unsigned index = 0;
    if (!font.GlyphSource(code, face, index)) return "(none)";
    return std::filesystem::path(face.path).filename().string();
}

// Letters the face lacks are drawn by the fallback family at the font's own
// em, also where the em was fitted to a cell height.
TEST(RealizedFont, LettersTheFaceLacksComeFromTheFallbackAtTheSameSize) {
    struct Case {
        const char* face;
        double height;
        int weight;
        const char* ownFile;
        const char* fallbackFile;
    } cases[] = {
        {"Arial", -13, 400, "LiberationSans-Regular.ttf", "DejaVuSans.ttf"},
        {"Arial", 16, 400, "LiberationSans-Regular.ttf", "DejaVuSans.ttf"},
        {"Times New Roman", -27, 700, "LiberationSerif-Bold.ttf", "DejaVuSans-Bold.ttf"},
        {"Courier New", 11, 400, "LiberationMono-Regular.ttf", "DejaVuSans.ttf"},
    };
    for (const auto& c : cases) {
        auto font = Font(c.face, c.height, c.weight);
        // The fallback is asked for by em, taken from the realized font and not from the case.
        // Arial's em of 13 already fills a cell of 16, so for the case with height 16, using 16 as
        // the em would compare against larger letters.
        auto fallback = Font("DejaVu Sans", -font->Metrics().emPixels, c.weight);
        EXPECT_EQ(RealizedFontFileName(*font, U'Ж'), c.ownFile) << c.face;
        for (char32_t lacking : {U'\u2603', U'\u0514', U'\u2713'}) {
            const auto where = std::string(c.face) + " " + std::to_string(c.height) + " U+" +
                               std::to_string(static_cast<unsigned>(lacking));
            EXPECT_EQ(RealizedFontFileName(*font, lacking), c.fallbackFile) << where;
            EXPECT_TRUE(font->HasGlyph(lacking)) << where;
            // Advance, offsets and coverage all have to match, which shows that the letter is the
            // fallback's own glyph at that size, neither rescaled nor shifted.
            EXPECT_EQ(font->Advance(lacking), fallback->Advance(lacking)) << where;
            const CoverageMask& drawn = font->Glyph(lacking);
            const CoverageMask& expected = fallback->Glyph(lacking);
            EXPECT_FALSE(drawn.Empty()) << where;
            EXPECT_EQ(drawn.left, expected.left) << where;
            EXPECT_EQ(drawn.top, expected.top) << where;
            EXPECT_EQ(drawn.width, expected.width) << where;
            EXPECT_EQ(drawn.coverage, expected.coverage) << where;
        }
        // Neither family has it: the face's own missing-letter box.
        EXPECT_FALSE(font->HasGlyph(U'\u4E00')) << c.face;
        // A source file is still reported although HasGlyph is false, so having a source doesn't
        // prove that the letter exists.
        EXPECT_EQ(RealizedFontFileName(*font, U'\u4E00'), c.ownFile) << c.face;
    }
}

TEST(RealizedFont, ImpossibleSizesAreHeldToLimits) {
    // The em is held between 1 and 2048 pixels, and a height of 0 selects a default with a
    // 16-pixel cell.
    EXPECT_EQ(Font("Arial", -100000)->Metrics().emPixels, 2048);
    EXPECT_EQ(Font("Arial", -0.01)->Metrics().emPixels, 1);
    auto zero = Font("Arial", 0);
    EXPECT_EQ(zero->Metrics().height, 16);
}

TEST(RealizedFont, SameSpecSharesOneFont) {
    // Both temporary pointers live until the comparison is done, so equal addresses mean one
    // shared font and not memory that was freed and used again.
    EXPECT_EQ(Font("Tahoma", -11).get(), Font("Tahoma", -11).get());
    EXPECT_NE(Font("Tahoma", -11).get(), Font("Tahoma", -12).get());
}

}  // namespace
}  // namespace platform
