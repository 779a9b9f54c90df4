#include "platform/text/FontMatching.h"

#include "platform/text/LowerCase.h"
#include "platform/text/detail/FontChoiceCache.h"
#include "platform/text/detail/SystemFontFolders.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

constexpr std::string_view kDefaultFamily = "Liberation Sans";
constexpr std::string_view kLastResortFamily = "DejaVu Sans";

// Face names the program's windows, charts and reports ask for.
struct Substitute {
    std::string_view faceName;  // lower case
    std::string_view family;
};
constexpr Substitute kSubstitutes[] = {
    // Metric-compatible families.
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},
    {"ms shell dlg 2", "Liberation Sans"},
    {"system", "Liberation Sans"},
    {"small fonts", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"fixedsys", "Liberation Mono"},
    // Families without a metric-compatible twin: the nearest DejaVu shape.
    // Tahoma is narrow, Verdana wide.
    {"tahoma", "DejaVu Sans Condensed"},
    {"verdana", "DejaVu Sans"},
    {"segoe ui", "DejaVu Sans"},
    {"trebuchet ms", "DejaVu Sans"},
    {"lucida sans unicode", "DejaVu Sans"},
    {"georgia", "DejaVu Serif"},
    {"palatino linotype", "DejaVu Serif"},
    {"book antiqua", "DejaVu Serif"},
    {"lucida console", "DejaVu Sans Mono"},
    {"consolas", "DejaVu Sans Mono"},
    // Symbol letters (Greek) come from DejaVu; the picture fonts are drawn
    // as vector shapes and never reach a file.
    {"symbol", "DejaVu Sans"},
};

std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// Only the system's font folders and their caches: the choice uses no
// substitution rules, and reading the system's whole configuration costs
// several times what reading the caches does.
FcConfig* LoadSystemFontFolders() {
    std::string text = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (std::string_view folder : kSystemFontFolders) {
        folder.remove_suffix(1);  // the trailing slash
        text += "<dir>" + std::string(folder) + "</dir>\n";
    }
    text += "<cachedir>/var/cache/fontconfig</cachedir>\n<cachedir prefix=\"xdg\">fontconfig</cachedir>\n</fontconfig>\n";
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

FcConfig* Config() {
    static std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(LoadSystemFontFolders(), &FcConfigDestroy);
    return config.get();
}

bool HasCyrillic(const FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ru")) == FcLangEqual;
}

bool HasFamily(const FcPattern* font, std::string_view family) {
    const std::string wanted = LowerCase(family);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (LowerCase(reinterpret_cast<const char*>(name)) == wanted) return true;
    }
    return false;
}

bool IsScalable(const FcPattern* font) {
    FcBool scalable = FcFalse;
    return FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

using FontSetPtr = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;

bool IsCandidate(const FcPattern* font, std::string_view family) {
    FcChar8* file = nullptr;
    return HasFamily(font, family) && IsScalable(font) && HasCyrillic(font) &&
           FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
           IsSystemFontFile(reinterpret_cast<const char*>(file));
}

// The family's scalable system files with Cyrillic letters, in the order
// the configuration lists them (which settles ties in the ranking).
FontSetPtr FamilyFiles(FcConfig* config, std::string_view family) {
    FontSetPtr files(FcFontSetCreate(), &FcFontSetDestroy);
    const FcFontSet* installed = FcConfigGetFonts(config, FcSetSystem);
    if (!files || !installed) return files;
    for (int i = 0; i < installed->nfont; ++i) {
        FcPattern* font = installed->fonts[i];
        if (!IsCandidate(font, family)) continue;
        FcPatternReference(font);
        if (!FcFontSetAdd(files.get(), font)) FcPatternDestroy(font);
    }
    return files;
}

// The file fontconfig ranks first inside one family; empty when the family
// is not installed with Cyrillic letters. Only the family's own files are
// ranked: ranking every installed font gives the same first one, slower.
std::optional<FontFileMatch> MatchInFamily(std::string_view family, int weight, bool italic) {
    FcConfig* config = Config();
    if (!config) return std::nullopt;
    auto files = FamilyFiles(config, family);
    if (!files || files->nfont == 0) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    std::string familyText(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
    // Only the defaults are filled in: the user's own aliases stay out.
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sets[] = {files.get()};
    FontSetPtr sorted(FcFontSetSort(config, sets, 1, pattern, FcFalse, nullptr, &result), &FcFontSetDestroy);
    FcPatternDestroy(pattern);
    if (!sorted || sorted->nfont == 0) return std::nullopt;

    const FcPattern* font = sorted->fonts[0];
    FcChar8* file = nullptr;
    FcPatternGetString(font, FC_FILE, 0, &file);
    FontFileMatch match;
    match.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &match.faceIndex);
    match.family = familyText;
    int fileWeight = FC_WEIGHT_REGULAR;
    int fileSlant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &fileWeight);
    FcPatternGetInteger(font, FC_SLANT, 0, &fileSlant);
    match.embolden = weight >= 600 && fileWeight < FC_WEIGHT_DEMIBOLD;
    match.slant = italic && fileSlant == FC_SLANT_ROMAN;
    return match;
}

bool IsInstalledFamily(std::string_view family) {
    FcConfig* config = Config();
    if (!config) return false;
    auto files = FamilyFiles(config, family);
    return files && files->nfont > 0;
}

}  // namespace

std::string InstalledFamilyFor(std::string_view faceName) {
    std::string key = LowerCase(Trimmed(faceName));
    for (const auto& entry : kSubstitutes) {
        if (entry.faceName == key) return std::string(entry.family);
    }
    std::string trimmed = Trimmed(faceName);
    if (!trimmed.empty() && IsInstalledFamily(trimmed)) return trimmed;
    return std::string(kDefaultFamily);
}

std::optional<FontFileMatch> MatchFontFile(std::string_view faceName, int weight, bool italic) {
    if (weight <= 0) weight = 400;
    weight = std::clamp(weight, 1, 1000);
    const FontChoiceKey key{LowerCase(Trimmed(faceName)), weight, italic};
    FontChoiceCache& known = FontChoiceCache::Shared();
    // One choice at a time: fontconfig's catalogue is shared.
    static std::mutex choosing;
    std::lock_guard guard(choosing);
    if (auto found = known.Match(key)) return *found;

    std::optional<FontFileMatch> match;
    for (const std::string& family : {InstalledFamilyFor(faceName), std::string(kDefaultFamily),
                                      std::string(kLastResortFamily)}) {
        match = MatchInFamily(family, weight, italic);
        if (match) break;
    }
    known.RememberMatch(key, match);
    return match;
}

std::vector<std::string> InstalledFontFamilies() {
    FcConfig* config = Config();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_LANG, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, wanted);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    if (!fonts) return {};

    // Lower-case name to the family's own spelling: the first one met. A
    // file may carry several family names (DejaVu Sans Condensed is also
    // DejaVu Sans); each of them finds the file, so each is listed.
    std::map<std::string, std::string> families;
    for (int i = 0; i < fonts->nfont; ++i) {
        const FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (!HasCyrillic(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            !IsSystemFontFile(reinterpret_cast<const char*>(file))) {
            continue;
        }
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            std::string family = Trimmed(reinterpret_cast<const char*>(name));
            if (!family.empty()) families.emplace(LowerCase(family), family);
        }
    }
    FcFontSetDestroy(fonts);

    std::vector<std::string> names;
    names.reserve(families.size());
    for (auto& [key, family] : families) names.push_back(std::move(family));
    return names;
}

}  // namespace platform
