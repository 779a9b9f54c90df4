/*
 * Gives shell items icon indexes and finds the PNG behind an index. SystemIconIndex makes a list
 * of theme icon names, best first, from the item's own icon name or from the MIME type of its file
 * name, and the registry numbers each distinct list. SystemIconFile goes back from the number to
 * the names and searches the theme folders. The registry, the glob text and the cache of search
 * results last for the whole run, and the registry and the cache each have their own mutex.
 */
#include "platform/shell/ShellIcons.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace platform::shell {

namespace {

constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";
constexpr const char* kUnknownMimeType = "application/octet-stream";
// Tried in this order; hicolor is the fallback theme of the freedesktop icon specification.
const char* const kThemes[] = {"Adwaita", "hicolor"};
const char* const kThemeContexts[] = {"places", "mimetypes", "devices", "legacy", "apps", "emblems"};

std::vector<std::string> ShellIconsDataDirs() {
    std::vector<std::string> dirs;
    const char* env = std::getenv("XDG_DATA_DIRS");
    // An empty variable counts as unset, as the XDG base directory specification asks.
    std::istringstream parts(env && *env ? env : kDefaultDataDirs);
    std::string dir;
    while (std::getline(parts, dir, ':'))
        if (!dir.empty()) dirs.push_back(dir);
    return dirs;
}

std::string ShellIconsAsciiLower(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Matches a glob of '*' and literal characters (the globs of the MIME database use no more).
bool ShellIconsGlobMatches(std::string_view glob, std::string_view name) {
    auto star = glob.find('*');
    if (star == std::string_view::npos) return glob == name;
    std::string_view head = glob.substr(0, star), tail = glob.substr(star + 1);
    if (tail.find('*') != std::string_view::npos) return false;
    // The length test keeps head and tail from sharing characters: "a*a" needs two characters and
    // does not match "a".
    return name.size() >= head.size() + tail.size() && name.substr(0, head.size()) == head &&
           name.substr(name.size() - tail.size()) == tail;
}

std::string ShellIconsReadGlobs() {
    std::string all;
    for (const auto& dir : ShellIconsDataDirs()) {
        std::ifstream in(dir + "/mime/globs2", std::ios::binary);
        // A new stream for each folder, so the failure a missing file leaves on it does not carry
        // over to the next.
        std::ostringstream text;
        text << in.rdbuf();
        all += text.str();
        // Keeps a last line without a line end from running into the next file's first line.
        all += '\n';
    }
    return all;
}

struct ShellIconsEntry {
    std::vector<std::string> names;
    bool folder = false;
};

// Indexes given out so far; the first five are fixed.
class ShellIconsRegistry {
public:
    // The order must match the constants in the header, from kFileIconIndex (0) to
    // kLinkOverlayIconIndex (4).
    ShellIconsRegistry() {
        Add({"text-x-generic", "application-x-generic"}, false);
        Add({"folder"}, true);
        Add({"folder-open", "folder"}, true);
        Add({"emblem-shared"}, false);
        Add({"emblem-symbolic-link"}, false);
    }
    // Search and Add share one lock, so two threads cannot enter the same list twice. Only the
    // names are compared: a list already known keeps the folder flag it was first added with.
    // Entries are never removed or moved, which keeps the indexes stable.
    int IndexOf(const std::vector<std::string>& names, bool folder) {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].names == names) return static_cast<int>(i);
        return Add(names, folder);
    }
    // Returns a copy, since a later Add may move the entries in memory. An index out of range
    // gives no names and no folder, and so no file.
    ShellIconsEntry At(int index) {
        std::lock_guard lock(mutex_);
        return index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[index] : ShellIconsEntry{};
    }

private:
    // Does not lock: IndexOf already holds the mutex, and the constructor runs before the registry
    // is shared.
    int Add(std::vector<std::string> names, bool folder) {
        entries_.push_back({std::move(names), folder});
        return static_cast<int>(entries_.size()) - 1;
    }
    std::mutex mutex_;
    std::vector<ShellIconsEntry> entries_;
};

ShellIconsRegistry& ShellIconsIndexes() {
    static ShellIconsRegistry registry;
    return registry;
}

std::string ShellIconsFindFile(const std::vector<std::string>& names, int size) {
    std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
    // The names are the outermost loop, so a better name found in the last folder beats a poorer
    // one in the first. A candidate looks like "/usr/share/icons/Adwaita/16x16/places/folder.png";
    // only the folder of exactly this size is tried.
    for (const auto& name : names)
        for (const auto& dir : ShellIconsDataDirs())
            for (const char* theme : kThemes)
                for (const char* context : kThemeContexts) {
                    std::string candidate = dir + "/icons/" + theme + "/" + sizeFolder + "/" + context + "/" + name + ".png";
                    std::error_code ignored;
                    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
                }
    return {};
}

}  // namespace

std::string MimeTypeFromGlobs(std::string_view globs2, const std::string& fileName) {
    std::string lowered = ShellIconsAsciiLower(fileName);
    // Below zero, so that a glob of weight 0 can still win.
    int bestWeight = -1;
    std::size_t bestLength = 0;
    std::string best = kUnknownMimeType;
    std::istringstream lines{std::string(globs2)};
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line.front() == '#') continue;
        // weight:type:glob[:flags]
        auto first = line.find(':'), second = line.find(':', first + 1);
        // Without a first colon, first + 1 wraps round to 0 and the second search finds nothing
        // either, so the line is skipped.
        if (first == std::string::npos || second == std::string::npos) continue;
        auto third = line.find(':', second + 1);
        // In "50:text/plain:*.txt" the colons are at 2 and 13: the glob is "*.txt", from 14 to the
        // end, and the type is the 10 characters from 3.
        std::string glob = line.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
        bool caseSensitive = third != std::string::npos && line.find("cs", third) != std::string::npos;
        // Globs without the "cs" flag meet the lowered name, so "README.TXT" matches "*.txt"; the
        // glob itself is not lowered.
        if (!ShellIconsGlobMatches(glob, caseSensitive ? fileName : lowered)) continue;
        int weight = std::atoi(line.substr(0, first).c_str());
        // A heavier glob wins, and of equal weights the longer (more particular) one.
        if (weight > bestWeight || (weight == bestWeight && glob.size() > bestLength)) {
            // For "a.tar.gz", "*.tar.gz" beats "*.gz" at the same weight. When the lengths are
            // equal too, the earlier line stays, and so the earlier data folder.
            bestWeight = weight;
            bestLength = glob.size();
            best = line.substr(first + 1, second - first - 1);
        }
    }
    return best;
}

std::string MimeTypeOfName(const std::string& fileName) {
    // Read at the first call and kept, so a later change of XDG_DATA_DIRS affects the icon search
    // but not the MIME types.
    static const std::string globs = ShellIconsReadGlobs();
    return MimeTypeFromGlobs(globs, fileName);
}

std::vector<std::string> IconNamesForMime(const std::string& mimeType) {
    std::vector<std::string> names;
    auto slash = mimeType.find('/');
    if (slash == std::string::npos) return {"text-x-generic"};
    std::string own = mimeType;
    own[slash] = '-';
    names.push_back(own);
    std::string media = mimeType.substr(0, slash);
    names.push_back(media == "application" ? "application-x-generic" : media + "-x-generic");
    // Avoids a double entry: "text/plain" gives text-plain and text-x-generic, while "image/png"
    // gives image-png, image-x-generic and text-x-generic.
    if (names.back() != "text-x-generic") names.push_back("text-x-generic");
    return names;
}

int SystemIconIndex(const ShellItem& item, bool open) {
    if (item.IsFolder()) {
        // Only a plain folder looks different when open; one with its own icon gets the same index
        // either way, with "folder" as the name to fall back on.
        if (item.iconName.empty() || item.iconName == "folder") return open ? kOpenFolderIconIndex : kFolderIconIndex;
        return ShellIconsIndexes().IndexOf({item.iconName, "folder"}, true);
    }
    if (!item.iconName.empty()) return ShellIconsIndexes().IndexOf({item.iconName}, false);
    // Files of one MIME type give the same names and so share one index.
    return ShellIconsIndexes().IndexOf(IconNamesForMime(MimeTypeOfName(item.name)), false);
}

bool SystemIconIsFolder(int index) { return ShellIconsIndexes().At(index).folder; }

bool SystemIconIsOverlay(int index) { return index == kSharedOverlayIconIndex || index == kLinkOverlayIconIndex; }

std::string SystemIconFile(int index, int size) { return FindThemeIcon(ShellIconsIndexes().At(index).names, size); }

std::string FindThemeIcon(const std::vector<std::string>& names, int size) {
    static std::mutex cacheMutex;
    static std::unordered_map<std::string, std::string> cache;
    // Keyed by the folders searched too: another XDG_DATA_DIRS finds other files.
    std::string key = std::to_string(size);
    // The key for a plain folder may read "16|/usr/local/share|/usr/share:folder".
    for (const auto& dir : ShellIconsDataDirs()) key += '|' + dir;
    for (const auto& name : names) key += ':' + name;
    {
        std::lock_guard lock(cacheMutex);
        if (auto found = cache.find(key); found != cache.end()) return found->second;
    }
    // The disk is searched without the lock so that other lookups need not wait. Two threads may
    // then search for the same key, and the later result is stored over the earlier.
    std::string file = ShellIconsFindFile(names, size);
    std::lock_guard lock(cacheMutex);
    // An empty result is kept as well, so a missing icon is not searched for again under the same
    // key.
    cache[key] = file;
    return file;
}

}  // namespace platform::shell
