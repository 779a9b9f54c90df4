/*
 * Finds a skin's sections, masks and patterns by name through hash maps that are built on first
 * use and kept in skin.LookupIndex. Lookups get the maps from IndexOf, which rebuilds them when
 * the record arrays have moved or changed size, so even const lookups may replace the index. Mask
 * and pattern searches then climb the parent sections in ThroughParents until one has the key. The
 * border widths at the end work on a mask record already found.
 */
#include "skin/core/data/SkinLookups.h"

#include "ui/graphics/Bitmap.h"

#include <set>
#include <unordered_map>

// The pointers and counts identify the arrays the maps were built from; they are compared, never
// followed. Changing a name, key or ImageKind in place alters neither, so code that does so must
// also reset LookupIndex.
struct TSkLookupIndex {
    const void* Sections = nullptr;
    std::size_t SectionCount = 0;
    const void* MaskRecords = nullptr;
    std::size_t MaskCount = 0;
    const void* PatternRecords = nullptr;
    std::size_t PatternCount = 0;
    std::unordered_map<std::string, int> SectionByName;
    // By section and key: every image, the textures among them, the large JPEG textures.
    std::unordered_map<std::string, int> Masks, Textures, Patterns;
};

namespace {

// The newline keeps the two parts apart: without it "AB" with "C" and "A" with "BC" would share
// one entry.
std::string SectionAndKey(const std::string& section, const std::string& key) { return section + '\n' + key; }

bool IndexIsFor(const TSkLookupIndex& index, const TSkinContent& skin) {
    return index.Sections == skin.GeneralData.data() && index.SectionCount == skin.GeneralData.size() &&
           index.MaskRecords == skin.Masks.data() && index.MaskCount == skin.Masks.size() &&
           index.PatternRecords == skin.Patterns.data() && index.PatternCount == skin.Patterns.size();
}

// The reference points into skin.LookupIndex and lasts until the next rebuild, so it must not be
// kept across changes to the records.
const TSkLookupIndex& IndexOf(const TSkinContent& skin) {
    if (skin.LookupIndex && IndexIsFor(*skin.LookupIndex, skin)) return *skin.LookupIndex;
    auto index = std::make_shared<TSkLookupIndex>();
    index->Sections = skin.GeneralData.data();
    index->SectionCount = skin.GeneralData.size();
    index->MaskRecords = skin.Masks.data();
    index->MaskCount = skin.Masks.size();
    index->PatternRecords = skin.Patterns.data();
    index->PatternCount = skin.Patterns.size();
    // emplace leaves an existing entry alone, so among records with the same name the lowest index
    // wins; the maps below follow the same rule.
    for (std::size_t i = 0; i < skin.GeneralData.size(); ++i)
        index->SectionByName.emplace(skin.GeneralData[i].SectionName, int(i));
    for (std::size_t i = 0; i < skin.Masks.size(); ++i) {
        const TSkMaskData& m = skin.Masks[i];
        index->Masks.emplace(SectionAndKey(m.Section, m.Key), int(i));
        if (m.ImageKind == ikTexture) index->Textures.emplace(SectionAndKey(m.Section, m.Key), int(i));
    }
    for (std::size_t i = 0; i < skin.Patterns.size(); ++i)
        index->Patterns.emplace(SectionAndKey(skin.Patterns[i].Section, skin.Patterns[i].Key), int(i));
    skin.LookupIndex = std::move(index);
    return *skin.LookupIndex;
}

int Find(const std::unordered_map<std::string, int>& records, const std::string& section, const std::string& key) {
    const auto found = records.find(SectionAndKey(section, key));
    return found == records.end() ? -1 : found->second;
}

// Runs `match` over the section at sectionIndex and its ancestors until it
// answers an index; a chain that returns to a visited section stops.
template <class Match>
int ThroughParents(const TSkinContent& skin, int sectionIndex, std::string section, Match match) {
    if (sectionIndex < 0 || section.empty()) return -1;
    std::set<int> visited;
    while (true) {
        // The section is tried by name before sectionIndex is checked, so records under that name
        // are found even when the index is past the end.
        int found = match(section);
        if (found >= 0) return found;
        // insert reports false for a section already visited, which ends a circular chain.
        if (!skin.SectionIndexValid(sectionIndex) || !visited.insert(sectionIndex).second) return -1;
        const std::string& parent = skin.GeneralData[sectionIndex].ParentSection;
        if (parent.empty() || parent == section) return -1;
        sectionIndex = skin.FindSectionIndex(parent);
        // A parent that is only a name, with no section record of its own, ends the climb without
        // being searched.
        if (sectionIndex < 0 || visited.count(sectionIndex)) return -1;
        section = parent;
    }
}

}  // namespace

int TSkinContent::FindSectionIndex(const std::string& name) const {
    if (name.empty()) return -1;
    const auto& byName = IndexOf(*this).SectionByName;
    const auto found = byName.find(name);
    return found == byName.end() ? -1 : found->second;
}

int TSkinContent::FindMaskIndex(int sectionIndex, const std::string& section, const std::string& key) const {
    return ThroughParents(*this, sectionIndex, section,
                          [&](const std::string& s) { return Find(IndexOf(*this).Masks, s, key); });
}

// Looks in the named section only, so a caller can tell an own mask from an inherited one.
int TSkinContent::FindOwnMaskIndex(const std::string& section, const std::string& key) const {
    if (section.empty()) return -1;
    return Find(IndexOf(*this).Masks, section, key);
}

int TSkinContent::FindPatternIndex(int sectionIndex, const std::string& section, const std::string& key) const {
    // Textures are mask records whose ImageKind is ikTexture, so Masks is the array to test, and
    // the index returned belongs to it.
    if (Masks.empty()) return -1;
    return ThroughParents(*this, sectionIndex, section,
                          [&](const std::string& s) { return Find(IndexOf(*this).Textures, s, key); });
}

// The index returned belongs to Patterns, not to Masks as with FindPatternIndex.
int TSkinContent::FindJpegPatternIndex(int sectionIndex, const std::string& section, const std::string& key) const {
    if (Patterns.empty()) return -1;
    return ThroughParents(*this, sectionIndex, section,
                          [&](const std::string& s) { return Find(IndexOf(*this).Patterns, s, key); });
}

// Frames lie side by side: a 90 pixel wide SourceRect with 3 frames gives 30. No frames gives 0
// instead of a division by zero.
int MaskFrameWidth(const TSkMaskData& mask) {
    if (mask.FrameCount == 0) return 0;
    return platform::RectWidth(mask.SourceRect) / mask.FrameCount;
}

// MaskMode is one less than the number of rows, so 1 on a 40 pixel high SourceRect gives 20, and
// -1 would divide by zero.
int MaskFrameHeight(const TSkMaskData& mask) {
    if (mask.MaskMode == -1) return 0;
    return platform::RectHeight(mask.SourceRect) / (mask.MaskMode + 1);
}

// Not const because a FrameCount of 0 is changed to 1 in the record itself, making the whole
// picture one frame. Masks.at throws on a bad index, so a -1 from a failed search must be caught
// before calling this or its three companions.
int TSkinContent::MaskLeftWidth(int index) {
    TSkMaskData& mask = Masks.at(index);
    if (mask.BorderLeft > 0) return mask.BorderLeft;
    if (mask.BorderSize > 0) return mask.BorderSize;
    if (mask.FrameCount == 0) mask.FrameCount = 1;
    return MaskFrameWidth(mask);
}

// The side's own border comes first, then the common BorderSize, then a whole frame. With
// BorderRight 0 and BorderSize 4 the answer is 4; with both 0 and three frames across 90 pixels it
// is 30.
int TSkinContent::MaskRightWidth(int index) const {
    const TSkMaskData& mask = Masks.at(index);
    if (mask.BorderRight > 0) return mask.BorderRight;
    if (mask.BorderSize > 0) return mask.BorderSize;
    return MaskFrameWidth(mask);
}

// Follows the same order as the side widths, but the last resort is the height of one row.
int TSkinContent::MaskTopWidth(int index) const {
    const TSkMaskData& mask = Masks.at(index);
    if (mask.BorderTop > 0) return mask.BorderTop;
    if (mask.BorderSize > 0) return mask.BorderSize;
    return MaskFrameHeight(mask);
}

int TSkinContent::MaskBottomWidth(int index) const {
    const TSkMaskData& mask = Masks.at(index);
    if (mask.BorderBottom > 0) return mask.BorderBottom;
    if (mask.BorderSize > 0) return mask.BorderSize;
    return MaskFrameHeight(mask);
}

// The mask's own image wins over the shared master bitmap. The result is null when neither exists,
// and the caller does not own it.
TBitmap* TSkinContent::PictureOf(const TSkMaskData& mask) const {
    return mask.Image ? mask.Image.get() : MasterBitmap.get();
}
