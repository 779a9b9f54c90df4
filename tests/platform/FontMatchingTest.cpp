/*
 * Checks which font file, face index and synthetic styles the matcher picks for a face name,
 * weight and slant. Fixed tables pin the choice for known Windows names, while the last test
 * compares the matcher with a ranking made directly through fontconfig. The broad tests take their
 * names from InstalledFontFamilies, so a listed family must resolve to itself. The expected file
 * names rely on the Liberation and DejaVu fonts being installed.
 */
#include "platform/text/FontMatching.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// fontconfig's ranking of every installed font under the system's whole
// configuration: the first system file of the family with Cyrillic letters.
std::optional<FontFileMatch> RankedByWholeSystemConfig(FcConfig* config, const std::string& family, int weight,
                                                       bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Callers pass weights from 100 to 900, but fontconfig ranks on its own scale: 400 becomes 80
    // and 700 becomes 200. Adding the raw number would make a regular request look heavier than
    // bold.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
    // Fills in the properties the pattern leaves out, which fontconfig expects before a sort.
    // FcConfigSubstitute is not called, so no alias rule edits the family asked for.
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Trimming is off (FcFalse), so fonts that add no new characters stay in the list; the loop
    // below needs them, since it may reject the leading candidates. The smart pointer frees the
    // set on the early return too.
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> sorted(FcFontSort(config, pattern, FcFalse, nullptr, &result),
                                                                  &FcFontSetDestroy);
    FcPatternDestroy(pattern);
    // A null set skips the loop and ends as no match. The first font to pass the filters wins,
    // because the set is ordered best first.
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        const FcPattern* font = sorted->fonts[i];
        // One font can carry several family names, so the index runs until a name matches or the
        // lookup fails.
        bool named = false;
        FcChar8* name = nullptr;
        for (int n = 0; !named && FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n)
            named = FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
        // Both pointers will refer to data owned by the font's pattern, so they are not freed
        // here.
        FcLangSet* langs = nullptr;
        FcChar8* file = nullptr;
        // The order matters: each lookup must succeed before its pointer is used, and
        // short-circuiting ensures that. FcLangEqual asks for Russian coverage itself, not a mere
        // territory variant. The folder test drops fonts installed outside the two system trees,
        // such as those in a user's home.
        if (!named || FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch ||
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ru")) != FcLangEqual ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            !(std::string_view(reinterpret_cast<const char*>(file)).starts_with("/usr/share/fonts/") ||
              std::string_view(reinterpret_cast<const char*>(file)).starts_with("/usr/local/share/fonts/"))) {
            continue;
        }
        FontFileMatch match;
        match.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &match.faceIndex);
        // These defaults stand when the font has no integer weight or slant, because a failed
        // lookup leaves its output alone.
        int fileWeight = FC_WEIGHT_REGULAR, fileSlant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &fileWeight);
        FcPatternGetInteger(font, FC_SLANT, 0, &fileSlant);
        // The two sides use different scales: the request is 100 to 900, the file's weight is
        // fontconfig's. A request for 700 met by a file at 80 gives true; a request for 500, or a
        // file already demi-bold, gives false.
        match.embolden = weight >= 600 && fileWeight < FC_WEIGHT_DEMIBOLD;
        // Only an upright file needs slanting; an oblique one already leans and counts as good
        // enough for italic.
        match.slant = italic && fileSlant == FC_SLANT_ROMAN;
        return match;
    }
    return std::nullopt;
}

// Turns a missing match into a visible name, so a comparison fails with readable text instead of
// reading an empty optional.
std::string FileName(std::string_view face, int weight, bool italic) {
    auto match = MatchFontFile(face, weight, italic);
    return match ? std::filesystem::path(match->path).filename().string() : std::string("(none)");
}

// The files are those of the Debian packages the project installs; the
// table pins the choice, so a change in matching shows here.
TEST(FontMatching, WindowsFaceNamesMapToFixedFiles) {
    // Besides plain names, the rows cover lower case, a weight of 0, blanks around the name, and
    // unknown or empty names, which fall back to the regular sans file.
    struct Case {
        const char* face;
        int weight;
        bool italic;
        const char* file;
    } cases[] = {
        {"Arial", 400, false, "LiberationSans-Regular.ttf"},
        {"Arial", 700, false, "LiberationSans-Bold.ttf"},
        {"arial", 700, true, "LiberationSans-BoldItalic.ttf"},
        {"MS Sans Serif", 0, false, "LiberationSans-Regular.ttf"},
        {"Times New Roman", 400, true, "LiberationSerif-Italic.ttf"},
        {"Courier New", 400, false, "LiberationMono-Regular.ttf"},
        {"Courier New", 700, false, "LiberationMono-Bold.ttf"},
        {"Tahoma", 400, false, "DejaVuSansCondensed.ttf"},
        {"Tahoma", 700, false, "DejaVuSansCondensed-Bold.ttf"},
        {"Verdana", 400, false, "DejaVuSans.ttf"},
        {"Verdana", 400, true, "DejaVuSans-Oblique.ttf"},
        {"Lucida Console", 400, false, "DejaVuSansMono.ttf"},
        {"  Times New Roman ", 400, false, "LiberationSerif-Regular.ttf"},
        {"DejaVu Serif", 400, false, "DejaVuSerif.ttf"},
        {"No Such Face", 400, false, "LiberationSans-Regular.ttf"},
        {"", 400, false, "LiberationSans-Regular.ttf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileName(c.face, c.weight, c.italic), c.file) << c.face << " " << c.weight << " " << c.italic;
    }
}

// With 400 and 700 as the family's weights, 600 lies 100 from bold and 200 from regular, so it
// goes to bold. 900 and 100 lie outside the pair and take the nearer end.
TEST(FontMatching, HeavierAndLighterWeightsSnapToTheNearestFile) {
    EXPECT_EQ(FileName("Arial", 900, false), "LiberationSans-Bold.ttf");
    EXPECT_EQ(FileName("Arial", 100, false), "LiberationSans-Regular.ttf");
    EXPECT_EQ(FileName("Arial", 600, false), "LiberationSans-Bold.ttf");
}

// A real bold italic file exists here, so both flags must stay false; otherwise the drawing would
// thicken or slant glyphs that already have the style.
TEST(FontMatching, SyntheticStylesOnlyWhereTheFamilyLacksAFile) {
    auto bold = MatchFontFile("Arial", 700, true);
    ASSERT_TRUE(bold);
    EXPECT_FALSE(bold->embolden);
    EXPECT_FALSE(bold->slant);
    // DejaVu Sans Mono has every style; nothing is synthesised there either.
    auto mono = MatchFontFile("Consolas", 700, true);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->family, "DejaVu Sans Mono");
    EXPECT_FALSE(mono->embolden);
}

// Looks at the family name alone, before any file is chosen: a known Windows name is replaced
// regardless of case, an installed family is returned unchanged, and an unknown one becomes
// Liberation Sans.
TEST(FontMatching, SubstituteFamilies) {
    EXPECT_EQ(InstalledFamilyFor("Arial"), "Liberation Sans");
    EXPECT_EQ(InstalledFamilyFor("TIMES NEW ROMAN"), "Liberation Serif");
    EXPECT_EQ(InstalledFamilyFor("Courier New"), "Liberation Mono");
    EXPECT_EQ(InstalledFamilyFor("Tahoma"), "DejaVu Sans Condensed");
    EXPECT_EQ(InstalledFamilyFor("Liberation Mono"), "Liberation Mono");
    EXPECT_EQ(InstalledFamilyFor("Unknown Face"), "Liberation Sans");
}


TEST(FontMatching, InstalledFamiliesAreSortedUniqueAndEachDrawsAsItself) {
    const std::vector<std::string> families = InstalledFontFamilies();
    ASSERT_FALSE(families.empty());
    // The cast to unsigned char is required, since std::tolower is undefined for negative values,
    // which bytes of non-ASCII names can be.
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // A strict comparison of lower-cased neighbours proves order and uniqueness together: two
    // names differing only in case would compare equal and fail.
    for (std::size_t i = 1; i < families.size(); ++i)
        EXPECT_LT(lower(families[i - 1]), lower(families[i])) << "out of order or twice: " << families[i];
    // The project's own font packages, and a family that is only a file's second name.
    for (const char* expected : {"Liberation Sans", "Liberation Mono", "DejaVu Sans", "DejaVu Sans Condensed"})
        EXPECT_NE(std::find(families.begin(), families.end(), expected), families.end()) << expected;
    // A listed name is drawn by its own files, never by a fallback.
    for (const std::string& family : families) {
        EXPECT_EQ(InstalledFamilyFor(family), family);
        auto match = MatchFontFile(family, 400, false);
        ASSERT_TRUE(match) << family;
        EXPECT_EQ(match->family, family);
    }
}

// The matcher reads only the font folders and ranks only the family's own
// files; the file it picks must be the one the full ranking under the
// system's whole configuration puts first, for every family and style.
TEST(FontMatching, EveryFamilyAndStylePicksTheFileTheWholeSystemRankingPutsFirst) {
    // Loaded once for the whole test, as it scans the installed fonts, and kept alive through the
    // loops because each ranking sorts its fonts.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> system(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    ASSERT_TRUE(system);
    const std::vector<std::string> families = InstalledFontFamilies();
    ASSERT_FALSE(families.empty());
    for (const std::string& family : families) {
        // Nine weights in two slants give 18 comparisons per family.
        for (int weight = 100; weight <= 900; weight += 100) {
            for (bool italic : {false, true}) {
                auto expected = RankedByWholeSystemConfig(system.get(), family, weight, italic);
                auto match = MatchFontFile(family, weight, italic);
                // Both optionals are asserted before they are read. A missing result ends the
                // test, while the mismatches below are collected across all styles.
                ASSERT_TRUE(expected) << family;
                ASSERT_TRUE(match) << family;
                const auto where = family + " " + std::to_string(weight) + (italic ? " italic" : "");
                EXPECT_EQ(match->path, expected->path) << where;
                // The path alone does not identify a font, because one collection file can hold
                // several faces.
                EXPECT_EQ(match->faceIndex, expected->faceIndex) << where;
                EXPECT_EQ(match->embolden, expected->embolden) << where;
                EXPECT_EQ(match->slant, expected->slant) << where;
            }
        }
    }
}

}  // namespace
}  // namespace platform
