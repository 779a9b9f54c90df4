/*
 * Builds a skin's data from its parsed options: global values, per-section properties, image
 * records and large patterns. The image loaders append to skin.Masks, and ResolveSectionImages
 * stores positions in that list in the sections, so it has to run after the list is final.
 * LoadSkinImages clears the list and LoadSkinTextures adds to it, which fixes their order;
 * LoadSkinOptions ends with the resolving step and therefore comes after both. Common sections are
 * merged into the options before loading, and their names then select different parsing rules.
 */
#include "skin/core/options/SkinOptions.h"

#include "skin/core/data/CornerMode.h"
#include "skin/core/data/ParentChains.h"
#include "skin/core/gradients/Gradients.h"
#include "skin/core/library/SkinConstants.h"
#include "skin/core/options/ImageValues.h"
#include "skin/core/options/InheritedKeys.h"

#include "ui/core/Exceptions.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/TextCase.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include "platform/window/SystemMetrics.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr std::int32_t kOptionsWhite = 0xFFFFFF;
constexpr int kDefaultTitleHeight = 30;
constexpr double kNewestKnownVersion = 8.99;
constexpr double kOldestCurrentVersion = 7;

bool IsTrue(const std::string& text) {
    std::string upper = AnsiUpperCase(text);
    return upper == "1" || upper == "TRUE";
}

// Unlike Global, this raises EConvertError on text that is no integer, which ends the load of the
// global values midway. The fallback is converted as well, so it must be integer text itself.
std::int16_t Strict(const TSkIniSections& ini, const char* key, const char* fallback) {
    return static_cast<std::int16_t>(StrToInt(IniReadString(ini, kGlobalInfoSection, key, fallback)));
}

std::int16_t Global(const TSkIniSections& ini, const char* key, std::int32_t fallback) {
    return static_cast<std::int16_t>(IniReadInteger(ini, kGlobalInfoSection, key, fallback));
}

void ReadState(TSkInheritedKeys& keys, const std::string& s, bool hot, TSkGenState& state) {
    auto num = [&](const char* normalKey, const char* hotKey, std::int32_t fallback) {
        return keys.Int(s, hot ? hotKey : normalKey, fallback);
    };
    state.FontColor[0] = num("FONTCOLOR", "HOTFONTCOLOR", 0);
    state.FontColor[1] = num("TCLEFT", "HOTTCLEFT", -1);
    state.FontColor[2] = num("TCTOP", "HOTTCTOP", -1);
    state.FontColor[3] = num("TCRIGHT", "HOTTCRIGHT", -1);
    state.FontColor[4] = num("TCBOTTOM", "HOTTCBOTTOM", -1);
    state.TextGlowColor = static_cast<std::int32_t>(ColorToRGB(num("GCOL", "HGCOL", kOptionsWhite)));
    state.TextGlowSize = static_cast<std::uint8_t>(num("GSIZE", "HGSIZE", 0));
    // COLOR is converted; HOTCOLOR only when inherited, which ReadInheritedInt does.
    std::int32_t color = num("COLOR", "HOTCOLOR", kOptionsWhite);
    state.Color = hot ? color : static_cast<std::int32_t>(ColorToRGB(color));
    state.Transparency = num("TRANSPARENCY", "HOTTRANSPARENCY", 0);
    state.GradientPercent = num("GRADIENTPERCENT", "HOTGRADIENTPERCENT", 0);
    // Both defaults are shorter than two characters, so a section without gradient text ends with
    // GradientPercent 0 even when it gives a percentage.
    state.GradientData = keys.Text(s, hot ? "HOTGRADIENTDATA" : "GRADIENTDATA", hot ? "" : " ");
    // A text too short to hold a step means no gradient.
    if (state.GradientData.size() < 2) state.GradientPercent = 0;
    ParseGradientData(state.GradientData, state.GradientArray);
    state.ImagePercent = num("IMAGEPERCENT", "HOTIMAGEPERCENT", 0);
}

TSkGeneralData ReadSection(const TSkIniSections& ini, TSkInheritedKeys& keys, const std::string& s) {
    TSkGeneralData d;
    d.SectionName = s;
    // The section's own line only, with no inheritance: TSectionImages builds its parent links
    // from this name.
    d.ParentSection = IniReadString(ini, s, "PARENTCLASS", "");
    d.ReservedBoolean = IsTrue(keys.Text(s, "RESERVEDBOOLEAN", "0"));
    d.GiveOwnFont = IsTrue(keys.Text(s, "GIVEOWNFONT", "0"));
    d.Glow = keys.Int(s, "GLOW", 0);
    d.GlowMargin = keys.Int(s, "GLOWMARGIN", 0);
    d.ShowFocus = IsTrue(keys.Text(s, "SHOWFOCUS", "0"));
    d.FadingEnabled = IsTrue(keys.Text(s, "FADINGENABLED", "0"));
    d.FadingIterations = std::clamp(keys.Int(s, "FADINGITERATIONS", 5), 0, kMostFadingIterations);
    // The normal state is read first and copied into the section's plain fields, which repeat it.
    // The hot state below follows the same pattern, so a property added to ReadState needs its
    // plain copies here too.
    TSkGenState& normal = d.StateProps[NormalState];
    ReadState(keys, s, false, normal);
    d.Color = normal.Color;
    d.FontColor = normal.FontColor;
    d.Transparency = normal.Transparency;
    d.GradientPercent = normal.GradientPercent;
    d.GradientData = normal.GradientData;
    d.GradientArray = normal.GradientArray;
    d.ImagePercent = normal.ImagePercent;
    d.TextGlowColor = normal.TextGlowColor;
    d.TextGlowSize = normal.TextGlowSize;
    d.StateCount = keys.Int(s, "STATES", 3);
    TSkGenState& hot = d.StateProps[HotState];
    // With one state the hot look is the normal one. The HOT keys are not read and the plain Hot
    // fields keep their defaults, so such a section has to be read through StateProps.
    if (d.StateCount <= 1) {
        hot = normal;
        return d;
    }
    ReadState(keys, s, true, hot);
    d.HotColor = hot.Color;
    d.HotFontColor = hot.FontColor;
    d.HotTransparency = hot.Transparency;
    d.HotGradientPercent = hot.GradientPercent;
    d.HotGradientData = hot.GradientData;
    d.HotGradientArray = hot.GradientArray;
    d.HotImagePercent = hot.ImagePercent;
    d.HotTextGlowColor = hot.TextGlowColor;
    d.HotTextGlowSize = hot.TextGlowSize;
    return d;
}

// 32 bits a pixel; a picture that was not gets alpha 255 except on key-colour pixels.
void MakeSkinPicture32(TBitmap& picture) {
    // A picture that already has 32 bits keeps its alpha untouched, which also makes a second call
    // on the same picture do nothing.
    if (picture.PixelFormat() == TPixelFormat::pf32bit) return;
    picture.SetPixelFormat(TPixelFormat::pf32bit);
    constexpr std::uint32_t kRgbMask = 0x00FFFFFF, kOpaque = 0xFF000000;
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = static_cast<std::uint8_t*>(picture.ScanLine(y));
        for (int x = 0; x < picture.Width(); ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + x * 4, sizeof pixel);
            // A masked pixel can equal KeyColorValue only if that constant's top byte is 0, so key
            // pixels end with alpha 0, while another colour such as 0x00112233 becomes 0xFF112233.
            pixel = (pixel & kRgbMask) == KeyColorValue ? KeyColorValue : ((pixel & kRgbMask) | kOpaque);
            std::memcpy(row + x * 4, &pixel, sizeof pixel);
        }
    }
}

constexpr const char* kWhereInSkinOptions = "в его Options.dat";
constexpr const char* kWhereInOneSkinSection = "в одном разделе его Options.dat";

// The parts are joined into one Russian sentence: `where` is a complete phrase of place, and
// `what` follows the number, so it has to be in the genitive plural.
[[noreturn]] void RefuseOversizedSkin(const char* where, int most, const char* what) {
    throw Exception(std::string("Скин слишком велик: ") + where + " больше " + std::to_string(most) + " " + what +
                    ", а столько не нужно ни одному скину.");
}

// Checked before an image value costs anything: its picture, its record.
void CheckImageRoom(const TSkinContent& skin, int& sectionImages) {
    // The section's count already includes this value, hence "greater than": with a limit of 3 the
    // third passes and the fourth is refused. The total below counts only stored images, hence
    // "greater or equal". A value whose picture later fails to load still uses up room in its
    // section.
    if (++sectionImages > kMostSkinSectionImages)
        RefuseOversizedSkin(kWhereInOneSkinSection, kMostSkinSectionImages, "картинок");
    if (skin.Masks.size() + skin.Patterns.size() >= std::size_t(kMostSkinImages))
        RefuseOversizedSkin(kWhereInSkinOptions, kMostSkinImages, "картинок");
}

// Each section once, by its first header: a repeated header adds no lines
// of its own (the look-up by name finds the first), and reading it again
// would cost as much as the whole section for every repeat.
template <class Read>
void ForEachSectionOnce(const TSkIniSections& ini, Read read) {
    // Names are compared exactly, so two headers that differ only in case are read as two
    // sections.
    std::unordered_set<std::string> seen;
    for (int i = 0; i < ini.Count(); ++i) {
        const std::string name = ini.Strings(i);
        if (seen.insert(name).second) read(name);
    }
}

// The older own-image form is recognised by its form because its parser does not set ImageKind; a
// "!" value says itself whether it is a border mask.
bool IsBorderMask(TSkImageForm form, const TSkMaskData& r) {
    return form == TSkImageForm::MasterBorder || form == TSkImageForm::OlderMaster ||
           form == TSkImageForm::OlderOwnImage || (form == TSkImageForm::OwnImage && r.ImageKind == ikBorderMask);
}

}  // namespace

void RefuseOversizedOptions(TSkIniParse end) {
    switch (end) {
        case TSkIniParse::Whole: return;
        // The cases need no break, because RefuseOversizedSkin always throws. Were it ever to
        // return, control would run into the next limit's message.
        case TSkIniParse::TooManySections: RefuseOversizedSkin(kWhereInSkinOptions, kMostSkinSections, "разделов");
        case TSkIniParse::TooManySectionLines:
            RefuseOversizedSkin(kWhereInOneSkinSection, kMostSkinSectionKeys, "значений");
        case TSkIniParse::TooManyLines: RefuseOversizedSkin(kWhereInSkinOptions, kMostSkinKeys, "значений");
    }
}

std::int32_t ReadInheritedInt(const TSkIniSections& ini, const std::string& section, const std::string& key,
                              std::int32_t fallback) {
    // Builds the name map and parent links of the whole text for one answer. Repeated look-ups
    // should share one TSkInheritedKeys, as LoadSkinOptions does.
    return TSkInheritedKeys(ini).Int(section, key, fallback);
}

std::string ReadInheritedText(const TSkIniSections& ini, const std::string& section, const std::string& key,
                              const std::string& fallback) {
    return TSkInheritedKeys(ini).Text(section, key, fallback);
}

double ReadSkinVersion(const TSkIniSections& ini) {
    // A missing or unreadable version counts as 0, that is, as older than the limits checked
    // elsewhere.
    return StrToFloatDef(IniReadString(ini, kGlobalInfoSection, "VERSION", "0"), 0);
}

void ReadGlobalInfo(const TSkIniSections& ini, TSkinData& d) {
    d.Version = ReadSkinVersion(ini);
    d.Author = IniReadString(ini, kGlobalInfoSection, "AUTHOR", "");
    d.Description = IniReadString(ini, kGlobalInfoSection, "DESCRIPTION", "");
    d.FormBorderWidth = Global(ini, "BORDERWIDTH", 4);
    d.TitleHeight = Global(ini, "TITLEHEIGHT", kDefaultTitleHeight);
    // A height of 0 means the default, just as a missing one does. This has to be settled before
    // MaxTitleHeight, which takes over the corrected height when it is 0 itself.
    if (d.TitleHeight == 0) d.TitleHeight = kDefaultTitleHeight;
    d.MaxTitleHeight = Global(ini, "MAXHEIGHT", 0);
    if (d.MaxTitleHeight == 0) d.MaxTitleHeight = d.TitleHeight;
    d.FormOffset = Global(ini, "FORMOFFSET", platform::GetSystemMetrics(platform::SM_CXFRAME));
    d.AlignOffset = Global(ini, "ALIGNOFFSET", 0);
    d.CenterOffset = Global(ini, "CENTEROFFSET", 0);
    d.BorderMode = Global(ini, "BORDERMODE", 0);
    d.Shadow1Color = IniReadInteger(ini, kGlobalInfoSection, "SHADOW1COLOR", 0);
    d.Shadow1Offset = Strict(ini, "SHADOW1OFFSET", "0");
    d.Shadow1Blur = Strict(ini, "SHADOW1BLUR", "-1");
    d.Shadow1Transparency = Strict(ini, "SHADOW1TRANSPARENCY", "0");
    d.TitleIconSpacing = Global(ini, "BISPACE", 0);
    d.TitleIconVAlign = Global(ini, "BIVALIGN", 0);
    d.TitleIconRightMargin = Global(ini, "BIRIGHT", 0);
    d.TitleIconLeftMargin = Global(ini, "BILEFT", 0);
    d.TitleIconTopMargin = Global(ini, "BITOP", 0);
    d.BorderColor = IniReadInteger(ini, kGlobalInfoSection, "BORDERCOLOR", 0);
    d.TitleIconKeepHue = Global(ini, "BIKEEPHUE", 0);
    d.CloseIconGlow = Strict(ini, "BICONCLOSEGLOW", "0");
    d.CloseIconGlowMargin = Strict(ini, "BICONCLOSEGLOWMARGIN", "0");
    d.MaxIconGlow = Strict(ini, "BICONMAXGLOW", "0");
    d.MaxIconGlowMargin = Strict(ini, "BICONMAXGLOWMARGIN", "0");
    d.MinIconGlow = Strict(ini, "BICONMINGLOW", "0");
    d.MinIconGlowMargin = Strict(ini, "BICONMINGLOWMARGIN", "0");
    d.AeroBlur = IniReadInteger(ini, kGlobalInfoSection, "AEROBLUR", 0) != 0;
    d.ExtendedShadow = IniReadInteger(ini, kGlobalInfoSection, "EXTSHADOW", 0);
}

void LoadSkinOptions(const TSkIniSections& ini, TSkinContent& skin) {
    skin.GeneralData.clear();
    TSkInheritedKeys keys(ini);
    ForEachSectionOnce(ini, [&](const std::string& name) { skin.GeneralData.push_back(ReadSection(ini, keys, name)); });
    skin.StdIndexes = ResolveStdIndexes(skin);
    // Needs the sections just read and the finished skin.Masks. If the masks are loaded again
    // later, the stored positions no longer fit and this step has to be repeated.
    ResolveSectionImages(skin);
}

namespace {

// Each section's image of one key as the look-up through parents finds it,
// for all sections at once.
class TSectionImages {
public:
    // Keeps a reference to the skin and positions in its lists, so an instance is good only while
    // GeneralData and Masks stay unchanged. A parent name that matches no section exactly gives
    // -1, the end of the chain.
    explicit TSectionImages(const TSkinContent& skin) : skin_(skin) {
        std::unordered_map<std::string, int> sections;
        for (int i = 0; i < int(skin.GeneralData.size()); ++i) sections.emplace(skin.GeneralData[std::size_t(i)].SectionName, i);
        for (const TSkGeneralData& d : skin.GeneralData) {
            const auto parent = d.ParentSection.empty() ? sections.end() : sections.find(d.ParentSection);
            parentOf_.push_back(parent == sections.end() ? -1 : parent->second);
        }
        for (int i = 0; i < int(skin.Masks.size()); ++i) {
            const TSkMaskData& m = skin.Masks[std::size_t(i)];
            masks_.emplace(Pair(m.Section, m.Key), i);
            // Textures have their own map so that another kind of image under the same key does
            // not hide them. If record 4 is a border mask and record 7 a texture for the same
            // pair, masks_ holds 4 and textures_ holds 7.
            if (m.ImageKind == ikTexture) textures_.emplace(Pair(m.Section, m.Key), i);
        }
    }
    // Per section, the first image of the key in it or its nearest parent; textures only when asked.
    std::vector<int> Of(const std::string& key, bool texture) const {
        // The result is indexed like skin.GeneralData and holds positions in skin.Masks, -1 where
        // neither the section nor a parent has the image.
        const auto& records = texture ? textures_ : masks_;
        return ResolveThroughParents(parentOf_, [&](int s) {
            const auto found = records.find(Pair(skin_.GeneralData[std::size_t(s)].SectionName, key));
            return found == records.end() ? -1 : found->second;
        });
    }

private:
    // The line break keeps pairs apart that would otherwise join to the same text, such as "AB"
    // with "C" and "A" with "BC".
    static std::string Pair(const std::string& section, const std::string& key) { return section + '\n' + key; }

    const TSkinContent& skin_;
    std::vector<int> parentOf_;
    // The first record of each section and key.
    std::unordered_map<std::string, int> masks_, textures_;
};

}  // namespace

void ResolveSectionImages(TSkinContent& skin) {
    static const char* const kCornerKeys[] = {"IMGTOPLEFT", "IMGTOPRIGHT", "IMGBTMLEFT", "IMGBTMRIGHT"};
    const TSectionImages images(skin);
    const std::vector<int> borders = images.Of("BORDERSMASK", false);
    std::vector<int> corners[4];
    for (int c = 0; c < 4; ++c) corners[c] = images.Of(kCornerKeys[c], false);
    const std::vector<int> patterns = images.Of("PATTERN", true), hotPatterns = images.Of("HOTPATTERN", true);
    for (std::size_t i = 0; i < skin.GeneralData.size(); ++i) {
        TSkGeneralData& d = skin.GeneralData[i];
        // The global section describes no control, so its image indexes keep the values they had.
        if (d.SectionName == kGlobalInfoSection) continue;
        d.BorderMaskIndex = borders[i];
        for (int c = 0; c < 4; ++c) d.CornerImages[c] = corners[c][i];
        d.TextureIndex = patterns[i];
        d.StateProps[NormalState].TextureIndex = d.TextureIndex;
        // A hot pattern is looked up under its own key and does not fall back to the normal one;
        // with no HOTPATTERN in the chain the index is -1.
        if (d.StateCount > 1) d.StateProps[HotState].TextureIndex = hotPatterns[i];
    }
}

namespace {

constexpr const char* kParentKey = "PARENTCLASS";
constexpr const char* kNoParent = "-1";

// The section whose name, upper-cased, is `upper`; the first one counts.
std::string SectionNamed(const TSkIniSections& ini, const std::string& upper) {
    // Case is ignored in the comparison, but the name is returned as the options spell it, because
    // TSkInheritedKeys and TSectionImages look parents up by exact name.
    for (int s = 0; s < ini.Count(); ++s)
        if (AnsiUpperCase(ini.Strings(s)) == upper) return ini.Strings(s);
    return kNoParent;
}

// A common section's parent as the skin's reader takes it: by the exact name
// of the section it names. Its "0x" integers the reader takes as they stand.
void ReadCommonParent(const TSkIniSections& ini, TStringList& lines) {
    for (int k = 0; k < lines.Count(); ++k) {
        const std::string key = lines.Names(k);
        // The key itself has to be written in upper case to be recognised. A parent that is not
        // found becomes "-1", which ends the chain as long as no section bears that name.
        if (key != kParentKey) continue;
        lines.SetString(k, key + "=" + SectionNamed(ini, AnsiUpperCase(lines.ValueFromIndex(k))));
    }
}

// Leading marks such as '^' or '!' have no meaning in common sections. For "A#1.BMP" the master
// decides: with one it is a piece of the master, without one a file of its own. A '#' value
// without ".BMP" is always a master piece, and a JPEG name alone gives None, leaving it to
// LoadSkinTextures.
TSkImageForm CommonImageForm(const std::string& value, bool hasMaster) {
    const bool hash = value.find('#') != std::string::npos && value != "#";
    const bool picture = AnsiUpperCase(value).find(".BMP") != std::string::npos;
    if (hash && (hasMaster || !picture)) return TSkImageForm::OlderMaster;
    return picture ? TSkImageForm::OlderOwnImage : TSkImageForm::None;
}

}  // namespace

void LoadSkinImages(const TSkIniSections& ini, double version, const TSkPictureSources& pictures, TSkinContent& skin,
                    TSkinManager* owner) {
    skin.Masks.clear();
    skin.MasterBitmap.reset();
    std::string master = IniReadString(ini, kGlobalInfoSection, "MASTERBITMAP", "");
    skin.MasterBitmap = master.empty() ? nullptr : pictures.Skin(master);
    const bool hasMaster = skin.MasterBitmap != nullptr;
    // An empty bitmap stands in for a missing master, so the pointer can be used without a check
    // from here on. hasMaster was taken before this, as the pointer no longer tells the
    // difference.
    if (!skin.MasterBitmap) skin.MasterBitmap = std::make_shared<TBitmap>();
    MakeSkinPicture32(*skin.MasterBitmap);
    // Drawn as a picture, the master shows its key-coloured pixels as holes.
    skin.MasterBitmap->SetTransparent(true);
    skin.MasterBitmap->SetTransparentColor(static_cast<TColor>(KeyColorValue));
    ForEachSectionOnce(ini, [&](const std::string& section) {
        const bool common = pictures.CommonSections.contains(section);
        // Skin-wide images come from the skin alone, whatever case a common section writes the name in.
        if (common && AnsiUpperCase(section) == kGlobalInfoSection) return;
        const TStringList* lines = ini.SectionLines(section);
        int sectionImages = 0;
        for (int k = 0; k < lines->Count(); ++k) {
            std::string key = lines->Names(k);
            // The master's file name would otherwise parse as an own image and be loaded a second
            // time as a mask.
            if (section == kGlobalInfoSection && key == "MASTERBITMAP") continue;
            if (IniIndexOfKey(*lines, key) != k) continue;  // the first occurrence of a key counts
            const std::string text = lines->ValueFromIndex(k);
            std::optional<TSkImageValue> value =
                common ? ParseImageValue(section, key, text, CommonImageForm(text, hasMaster))
                    : ParseImageValue(section, key, text);
            if (!value) continue;
            CheckImageRoom(skin, sectionImages);
            TSkMaskData& r = value->Record;
            if (!value->FileName.empty()) {
                std::shared_ptr<TBitmap> picture = pictures.For(section)(value->FileName);
                // The value is dropped without an error, so the section's look-up may then find a
                // parent's image instead.
                if (!picture || picture->Width() == 0) continue;
                MakeSkinPicture32(*picture);
                r.Image = picture;
                r.SourceRect = {0, 0, picture->Width(), picture->Height()};
                if (value->BordersFromPicture) SetBordersFromPicture(r, picture->Width(), picture->Height());
            }
            // The order matters: SourceRect has to be set before the borders are completed, and
            // the corners are classified from the final borders. Master pieces arrive here with
            // the rectangle from their value and no picture of their own.
            CompleteBorderGeometry(value->Form, r, version);
            if (IsBorderMask(value->Form, r)) r.CornerMode = ClassifyCorners(r, skin.PictureOf(r));
            r.Owner = owner;
            // The order of this list decides look-ups: of several records with the same section
            // and key, TSectionImages takes the first.
            skin.Masks.push_back(std::move(r));
        }
    });
}

namespace {

// A picture of this many pixels or more stays a JPEG pattern.
constexpr long long kSmallestPattern = 900000;

bool OptionNamesJpeg(const std::string& value) {
    std::string upper = AnsiUpperCase(value);
    return upper.find(".JPG") != std::string::npos || upper.find(".JPEG") != std::string::npos;
}

}  // namespace

void LoadSkinTextures(const TSkIniSections& ini, const TSkPictureSources& pictures, TSkinContent& skin,
                      TSkinManager* owner) {
    // Only the patterns are cleared. Smaller JPEGs are appended to skin.Masks, so LoadSkinImages,
    // which empties that list, has to run first.
    skin.Patterns.clear();
    ForEachSectionOnce(ini, [&](const std::string& section) {
        const TStringList* lines = ini.SectionLines(section);
        int sectionImages = 0;
        for (int k = 0; k < lines->Count(); ++k) {
            std::string key = lines->Names(k);
            if (IniIndexOfKey(*lines, key) != k) continue;
            std::string value = lines->ValueFromIndex(k);
            if (!OptionNamesJpeg(value)) continue;
            CheckImageRoom(skin, sectionImages);
            std::shared_ptr<TBitmap> picture = pictures.For(section)(value);
            if (!picture || picture->Width() <= 0) continue;
            // A common section's JPEG stays a pattern whatever its size.
            if (pictures.CommonSections.contains(section) ||
                static_cast<long long>(picture->Width()) * picture->Height() >= kSmallestPattern) {
                // The product is taken in 64 bits so that large sizes do not overflow. 1000 x 900
                // is exactly 900000 and becomes a pattern; 999 x 900 is 899100 and becomes a
                // texture record, unless the section is a common one.
                skin.Patterns.push_back({picture, AnsiUpperCase(section), AnsiUpperCase(key)});
                continue;
            }
            MakeSkinPicture32(*picture);
            TSkMaskData r;
            r.Image = picture;
            r.SourceRect = {0, 0, picture->Width(), picture->Height()};
            r.Section = AnsiUpperCase(section);
            r.Key = AnsiUpperCase(key);
            r.ImageKind = ikTexture;
            r.FrameCount = 1;
            r.Owner = owner;
            skin.Masks.push_back(std::move(r));
        }
    });
}

std::set<std::string> MergeCommonSections(TSkIniSections& ini, const TStrings& common) {
    TSkIniSections extra;
    ParseSkinOptions(common, extra);
    std::set<std::string> added;
    for (int i = 0; i < extra.Count(); ++i) {
        std::string name = extra.Strings(i);
        // A section the skin already has wins as a whole: no lines are merged into it. Of repeated
        // common sections only the first is taken.
        if (ini.IndexOf(name) >= 0 || extra.IndexOf(name) != i) continue;
        auto* lines = new TSkIniSectionLines;
        lines->Assign(extra.SectionLines(name));
        // The parent is searched in `ini` as it stands now, so it can be a section of the skin or
        // a common one added earlier in this loop, but not one still to come.
        ReadCommonParent(ini, *lines);
        ini.AddObject(name, lines);
        added.insert(name);
    }
    return added;
}

void StripCommonSectionBlanks(TStrings& lines) {
    for (int i = 0; i < lines.Count(); ++i) {
        std::string line = lines.Strings(i);
        // Comment lines keep their blanks. Elsewhere blanks go from keys and values alike, "COLOR
        // = 5" becoming "COLOR=5"; tabs stay.
        if (line.empty() || line.front() == ';') continue;
        std::erase(line, ' ');
        lines.SetString(i, line);
    }
}

// The newest known version itself does not count as newer: 8.99 passes, 9 does not.
bool SkinNewerThanProgram(double version) { return version > kNewestKnownVersion; }

// The notice for a newer skin appears with or without the test switch and is checked first; the
// one for versions below 7 needs the switch. An empty result means there is nothing to show.
std::string SkinVersionNotice(double version, const std::string& skinName, bool testSwitch) {
    if (SkinNewerThanProgram(version))
        return "Эта версия скина поддерживается не полностью: скин новее, чем программа.\r\n"
               "Чтобы он показывался верно, обновите программу.";
    if (version < kOldestCurrentVersion && testSwitch)
        return "Используется старая версия скина «" + skinName +
               "». Обновите скин до последней версии.\r\n\r\nЭто сообщение показывается только при проверке "
               "скинов (ключ /sktest) и при обычной работе не появляется.";
    return {};
}
