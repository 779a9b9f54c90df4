#pragma once
// Reading a skin's Options.dat: [GLOBALINFO], one record per section with
// inheritance through PARENTCLASS, and the image records its values define.

#include "skin/core/data/SkinLookups.h"
#include "skin/core/utils/SkinIni.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

// The section of a skin's Options.dat with its global settings.
inline constexpr const char* kGlobalInfoSection = "GLOBALINFO";

class TSkinManager;

// No skin has more sections: the internal one has 61, a rich one a few hundred.
inline constexpr int kMostSkinSections = 4096;
// Nor more values in one section (a rich one has a hundred or two) or in all.
inline constexpr int kMostSkinSectionKeys = 4096;
inline constexpr int kMostSkinKeys = 131072;
// Nor more image records, in one section or in all.
inline constexpr int kMostSkinSectionImages = 1024;
inline constexpr int kMostSkinImages = 16384;
inline constexpr TSkIniLimits kSkinOptionsLimits{kMostSkinSections, kMostSkinSectionKeys, kMostSkinKeys};
// FADINGITERATIONS is held to 0..this many steps of 10 ms (a real skin takes
// five to twenty): a larger count makes a fade that never visibly ends.
inline constexpr int kMostFadingIterations = 100;

// Raises the Russian refusal of a skin whose options went beyond a limit.
void RefuseOversizedOptions(TSkIniParse end);

// A picture by the name an options value gives (a package item's
// upper-cased name, or a file in the skin folder); nullptr when missing.
using TSkPictureSource = std::function<std::shared_ptr<TBitmap>(const std::string& name)>;

// Where the pictures come from: the skin's own source, and for the sections
// the manager's CommonSections added, files beside the skin (the skin folder).
struct TSkPictureSources {
    TSkPictureSources() = default;
    explicit TSkPictureSources(TSkPictureSource skin) : Skin(std::move(skin)) {}
    TSkPictureSource Skin;
    TSkPictureSource Common;
    std::set<std::string> CommonSections;
    const TSkPictureSource& For(const std::string& section) const {
        return CommonSections.contains(section) && Common ? Common : Skin;
    }
};

// The section's integer with -1 standing for absent, inherited from the
// parents when absent; a parent chain that loops counts as absent.
std::int32_t ReadInheritedInt(const TSkIniSections& ini, const std::string& section, const std::string& key,
                              std::int32_t fallback);
std::string ReadInheritedText(const TSkIniSections& ini, const std::string& section, const std::string& key,
                              const std::string& fallback);

// GLOBALINFO's VERSION ('.' or ',' as separator), 0 when missing.
double ReadSkinVersion(const TSkIniSections& ini);
// [GLOBALINFO] into `data`; the strict keys raise EConvertError.
void ReadGlobalInfo(const TSkIniSections& ini, TSkinData& data);
// The section records in file order; then the standard and the per-section image indexes.
void LoadSkinOptions(const TSkIniSections& ini, TSkinContent& skin);
// The master bitmap and the image records, in the order of the sections
// and their keys; the positional fields raise EConvertError.
// A common section's image is a plain own picture when its value names a
// ".BMP" (unless it holds '#' and the skin has a master bitmap), an image of
// the master bitmap in the older form when it holds '#', and none otherwise.
void LoadSkinImages(const TSkIniSections& ini, double version, const TSkPictureSources& pictures, TSkinContent& skin,
                    TSkinManager* owner);
// JPEG pictures the values name: big ones kept as pattern records, the
// others drawn into 32-bit texture records.
void LoadSkinTextures(const TSkIniSections& ini, const TSkPictureSources& pictures, TSkinContent& skin,
                      TSkinManager* owner);
// The manager's CommonSections: each section the skin lacks is appended and
// read like the skin's own. Its PARENTCLASS, upper-cased, names the first
// section of that upper-cased name; its "0x" integers are hexadecimal.
// Answers the names of the sections added.
std::set<std::string> MergeCommonSections(TSkIniSections& ini, const TStrings& common);
// CommonSections as stored: every line that is not a comment loses its blanks.
void StripCommonSectionBlanks(TStrings& lines);
// The per-section BORDERSMASK, corner images and textures.
void ResolveSectionImages(TSkinContent& skin);

// The notice a skin of this version gets, empty for none: newer than the
// engine, always; older than 7, only with the test switch.
std::string SkinVersionNotice(double version, const std::string& skinName, bool testSwitch);
// A skin above the newest version the program knows (its notice is a warning).
bool SkinNewerThanProgram(double version);
