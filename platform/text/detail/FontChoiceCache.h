#pragma once
// The font files chosen for face names and the letters' hinted extremes at
// each size, kept from one run to the next: finding them again (reading the
// font folders' catalogue, ranking files, hinting letters) costs a window's
// first paint milliseconds on every start, while the answers change only
// when the fonts or the libraries do.
//
// The file is valid while every font folder has the modification time it
// had when the file was begun (a font installed or removed changes its
// folder's) and FreeType, fontconfig and FreeType's settings from the
// environment are the same. An unreadable, foreign or stale file is begun
// anew; one that cannot be written only costs the next start its time.

#include "platform/text/FontMatching.h"
#include "platform/text/detail/InkExtremesTable.h"

#include <compare>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct FontChoiceKey {
    std::string faceName;  // trimmed, lower case
    int weight = 400;
    bool italic = false;
    auto operator<=>(const FontChoiceKey&) const = default;
};

class FontChoiceCache {
public:
    // velzar/font-choices in $XDG_CACHE_HOME, else in ~/.cache; kept in memory
    // only when neither is known.
    static FontChoiceCache& Shared();

    // `file` empty: nothing is read or written. `versions` names the
    // libraries the answers come from.
    FontChoiceCache(std::string file, std::vector<std::string> fontFolders, std::string versions);
    FontChoiceCache(const FontChoiceCache&) = delete;
    FontChoiceCache& operator=(const FontChoiceCache&) = delete;

    // Empty when not known; a known face name with no font at all is an
    // empty match.
    std::optional<std::optional<FontFileMatch>> Match(const FontChoiceKey& key);
    void RememberMatch(const FontChoiceKey& key, const std::optional<FontFileMatch>& match);

    std::optional<std::pair<int, int>> InkExtremes(const InkExtremesKey& key);
    void RememberInkExtremes(const InkExtremesKey& key, std::pair<int, int> extremes);

private:
    void LoadOnce();
    void Read(std::string_view text);
    bool HeaderHolds(const std::vector<std::string_view>& header) const;
    void Keep(const std::string& line);
    std::string Header() const;

    const std::string file_;
    const std::vector<std::string> fontFolders_;
    const std::string versions_;
    std::mutex lock_;
    bool loaded_ = false;
    // The file on disk holds a valid header: new answers are added to its end.
    bool appendable_ = false;
    std::map<FontChoiceKey, std::optional<FontFileMatch>> matches_;
    InkExtremesTable inkExtremes_;
};

}  // namespace platform
