/*
 * Keeps answers in memory and mirrors them in a text file: a header with the versions and folder
 * states, then one tab-separated line per answer. The public lookups and Remember calls take lock_
 * and run LoadOnce before touching the tables, and the private methods count on that lock being
 * held. A new answer goes into its table first and then to Keep, which appends a line or writes
 * the file anew. A header that does not hold rules out the whole file, while a line that does not
 * parse is merely passed over.
 */
#include "platform/text/detail/FontChoiceCache.h"

#include "platform/system/CacheFolder.h"
#include "platform/system/FilePaths.h"
#include "platform/system/PrivateFolders.h"
#include "platform/text/detail/FontFile.h"
#include "platform/text/detail/SystemFontFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace platform {
namespace {

// Compared whole by HeaderHolds: a file with any other first line is not used. A change to the
// layout of the lines needs a change here, or old files would be read by the new rules.
constexpr std::string_view kFirstLine = "velzar font choices 1";
constexpr std::string_view kCacheFile = "/font-choices";
// A file grown past this (a program that printed at many sizes) is begun
// anew rather than read at every start.
constexpr std::size_t kMostAnswers = 4096;
// One mebibyte. ReadWhole gives nothing for a larger file, so appendable_ stays false and the next
// Keep replaces it.
constexpr off_t kLargestFile = off_t{1} << 20;
constexpr mode_t kPrivateFile = 0600;
constexpr char kField = '\t';
// The longest line, a match with a font, has nine fields.
constexpr std::size_t kMostFields = 9;

// Gives at least one part, even for empty text, and an empty last part after a closing separator:
// "a" and a newline give "a" and "". Read relies on both when it drops the last part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// The first fields of a line in `into`; the count is of all of them, so a
// line with too many is told apart.
std::size_t SplitFields(std::string_view line, std::span<std::string_view> into) {
    std::size_t count = 0;
    for (;;) {
        const std::size_t at = line.find(kField);
        // Fields beyond the span are counted but not stored: ten fields in nine places return 10,
        // which Read accepts for no kind of line.
        if (count < into.size()) into[count] = line.substr(0, at);
        ++count;
        if (at == std::string_view::npos) return count;
        line.remove_prefix(at + 1);
    }
}

// Fields are kept between tabs on lines: names holding either are not kept.
bool Storable(std::string_view text) { return text.find_first_of("\t\n") == std::string_view::npos; }

// With no match there is only the face name to check.
bool Storable(const FontChoiceKey& key, const std::optional<FontFileMatch>& match) {
    return Storable(key.faceName) && (!match || (Storable(match->path) && Storable(match->family)));
}

// The whole text must be the number: "12" and "-3" pass, while "12x", " 12" and an empty field
// give nothing, as does a value too large for long.
std::optional<long> Whole(std::string_view text) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Hexadecimal: the very double comes back.
std::string Exact(double value) {
    // For example, 12.5 becomes 0x1.9p+3. A rounded decimal could read back as a slightly
    // different double, and the ink key would then not be found.
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Reads what Exact wrote, and decimals.
std::optional<double> ExactValue(std::string_view text) {
    // from_chars takes no "0x" prefix, so the sign and the prefix come off by hand: "-0x1.8p+1" is
    // read as 1.8p+1, which is 3, and returned as -3.
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    if (hexadecimal) text.remove_prefix(2);
    // from_chars would accept a minus of its own, so a second one is refused here.
    if (text.empty() || text.starts_with('-')) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] =
        std::from_chars(text.data(), end, value, hexadecimal ? std::chars_format::hex : std::chars_format::general);
    if (error != std::errc() || stop != end) return std::nullopt;
    return negative ? -value : value;
}

// A folder's modification time, "-" when it is not there.
std::string FolderState(const std::string& folder) {
    // A missing folder has a state too: "-" in the header holds until the folder appears. The
    // nanoseconds tell apart changes within one second where the file system records them.
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return "-";
    return std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
}

// The folder and every folder under it, each before its own.
void AddFolders(const std::string& folder, std::vector<std::string>& into) {
    // Added before it is opened, so a missing or unreadable folder is still listed and its state
    // checked later.
    into.push_back(folder);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    std::vector<std::string> inner;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + (folder.ends_with('/') ? "" : "/") + std::string(name);
        struct stat status {};
        // lstat does not follow links, so a link back to a parent folder cannot make the recursion
        // endless.
        if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) inner.push_back(path);
    }
    ::closedir(listing);
    // readdir promises no order; sorting gives the same tree the same list.
    std::sort(inner.begin(), inner.end());
    for (const std::string& path : inner) AddFolders(path, into);
}

std::optional<std::string> ReadWhole(const std::string& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat status {};
    // The size is taken from the open descriptor, so it belongs to the very file being read even
    // if another is renamed into its place meanwhile.
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kLargestFile) {
        text.emplace(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t filled = 0;
        while (filled < text->size()) {
            const ssize_t got = ::read(descriptor, text->data() + filled, text->size() - filled);
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        // Drops the zero bytes left over when the file shrank or a read failed. Read then discards
        // a last line without its newline.
        text->resize(filled);
    }
    ::close(descriptor);
    return text;
}

// write may take fewer bytes than it was given, so the rest is offered again until nothing is
// left.
bool WriteWhole(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(descriptor, text.data(), text.size());
        if (put <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Five fields without a font, the last being "-", and nine with one. Read tells the two apart by
// that count, so both must change together.
std::string MatchLine(const FontChoiceKey& key, const std::optional<FontFileMatch>& match) {
    std::string line = "match\t" + key.faceName + kField + std::to_string(key.weight) + kField +
                       (key.italic ? "1" : "0");
    if (!match) return line + "\t-\n";
    return line + kField + match->path + kField + std::to_string(match->faceIndex) + kField + match->family +
           kField + (match->embolden ? "1" : "0") + kField + (match->slant ? "1" : "0") + "\n";
}

std::string InkLine(const InkExtremesKey& key, std::pair<int, int> extremes) {
    return "ink\t" + key.path + kField + std::to_string(key.faceIndex) + kField + Exact(key.emX) + kField +
           Exact(key.emY) + kField + std::to_string(key.loadFlags) + kField + std::to_string(extremes.first) +
           kField + std::to_string(extremes.second) + "\n";
}

std::optional<bool> Flag(std::string_view text) {
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

// An empty folder gives an empty name, which turns the file off; adding the name to it would point
// at the root folder.
std::string CacheFile() {
    std::string folder = ProgramCacheFolder();
    return folder.empty() ? folder : folder + std::string(kCacheFile);
}

// Hinting changes with FreeType's version and the settings its environment
// variable gives; ranking with fontconfig's version.
std::string LibraryVersions() {
    // These stay zero when FreeType could not be started.
    FT_Int major = 0, minor = 0, patch = 0;
    {
        std::lock_guard guard(FreeTypeLock());
        if (FT_Library library = FreeTypeLibrary()) FT_Library_Version(library, &major, &minor, &patch);
    }
    const char* properties = std::getenv("FREETYPE_PROPERTIES");
    std::string versions = "freetype " + std::to_string(major) + "." + std::to_string(minor) + "." +
                           std::to_string(patch) + " fontconfig " + std::to_string(FcGetVersion());
    // A newline in the settings would split the header's versions line, so such settings are left
    // out.
    if (properties && Storable(properties)) versions += " properties " + std::string(properties);
    return versions;
}

}  // namespace

// The first call takes FreeTypeLock() through LibraryVersions. It must not be made by a thread
// already holding that lock, since a std::mutex cannot be taken twice.
FontChoiceCache& FontChoiceCache::Shared() {
    static FontChoiceCache cache(CacheFile(),
                                 std::vector<std::string>(std::begin(kSystemFontFolders), std::end(kSystemFontFolders)),
                                 LibraryVersions());
    return cache;
}

FontChoiceCache::FontChoiceCache(std::string file, std::vector<std::string> fontFolders, std::string versions)
    : file_(std::move(file)), fontFolders_(std::move(fontFolders)), versions_(std::move(versions)) {}

std::optional<std::optional<FontFileMatch>> FontChoiceCache::Match(const FontChoiceKey& key) {
    std::lock_guard guard(lock_);
    LoadOnce();
    auto found = matches_.find(key);
    if (found == matches_.end()) return std::nullopt;
    // Wrapped once more, so a remembered "no font" counts as known and is not searched for again.
    return found->second;
}

void FontChoiceCache::RememberMatch(const FontChoiceKey& key, const std::optional<FontFileMatch>& match) {
    std::lock_guard guard(lock_);
    // Loading comes first: a later load would put the file's older answer over this one, and Keep
    // needs to know whether the file can be appended to.
    LoadOnce();
    matches_.insert_or_assign(key, match);
    // An answer that cannot be stored still serves from memory for the rest of the run.
    if (Storable(key, match)) Keep(MatchLine(key, match));
}

std::optional<std::pair<int, int>> FontChoiceCache::InkExtremes(const InkExtremesKey& key) {
    std::lock_guard guard(lock_);
    LoadOnce();
    return inkExtremes_.Find(key);
}

void FontChoiceCache::RememberInkExtremes(const InkExtremesKey& key, std::pair<int, int> extremes) {
    std::lock_guard guard(lock_);
    LoadOnce();
    inkExtremes_.Put(key, extremes);
    if (Storable(key.path)) Keep(InkLine(key, extremes));
}

void FontChoiceCache::LoadOnce() {
    if (loaded_) return;
    // Set before reading, so a missing or refused file is not tried again at each question.
    loaded_ = true;
    if (file_.empty()) return;
    if (auto text = ReadWhole(file_)) Read(*text);
}

void FontChoiceCache::Read(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    lines.pop_back();  // after the last newline: empty, or a line cut short
    std::size_t answers = 0;
    // The header is whatever comes before the first answer line; its length varies with the number
    // of folders.
    while (answers < lines.size() && !lines[answers].starts_with("match\t") && !lines[answers].starts_with("ink\t"))
        ++answers;
    const std::vector<std::string_view> header(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(answers));
    // Nothing is taken from such a file, and appendable_ stays false, so the next Keep writes a
    // new one.
    if (!HeaderHolds(header) || lines.size() - answers > kMostAnswers) return;
    appendable_ = true;
    for (std::size_t i = answers; i < lines.size(); ++i) {
        std::array<std::string_view, kMostFields> field;
        const std::size_t fields = SplitFields(lines[i], field);
        if (field[0] == "match" && (fields == 5 || fields == 9)) {
            const auto weight = Whole(field[2]);
            const auto italic = Flag(field[3]);
            if (!weight || !italic) continue;
            FontChoiceKey key{std::string(field[1]), static_cast<int>(*weight), *italic};
            if (fields == 5) {
                // When a key is repeated the later line wins, which is the one appended last.
                if (field[4] == "-") matches_.insert_or_assign(std::move(key), std::nullopt);
                continue;
            }
            const auto index = Whole(field[5]);
            const auto embolden = Flag(field[7]);
            const auto slant = Flag(field[8]);
            if (!index || !embolden || !slant || field[4].empty()) continue;
            matches_.insert_or_assign(std::move(key), FontFileMatch{std::string(field[4]), static_cast<int>(*index),
                                                                    std::string(field[6]), *embolden, *slant});
        } else if (field[0] == "ink" && fields == 8) {
            const auto index = Whole(field[2]);
            const auto emX = ExactValue(field[3]);
            const auto emY = ExactValue(field[4]);
            const auto flags = Whole(field[5]);
            const auto top = Whole(field[6]);
            const auto bottom = Whole(field[7]);
            if (!index || !emX || !emY || !flags || !top || !bottom) continue;
            inkExtremes_.Append(
                InkExtremesKey{std::string(field[1]), *index, *emX, *emY, static_cast<int>(*flags)},
                std::make_pair(static_cast<int>(*top), static_cast<int>(*bottom)));
        }
    }
}

// The first line, the same versions, every font folder as it was then, and
// the folders asked for now among them.
bool FontChoiceCache::HeaderHolds(const std::vector<std::string_view>& header) const {
    if (header.size() < 2 || header[0] != kFirstLine || header[1] != "versions " + versions_) return false;
    std::vector<std::string> listed;
    // A sub-folder added or removed alters its parent's time, and the sub-folders are listed
    // themselves, so comparing the listed states is enough without walking the tree again.
    for (std::size_t i = 2; i < header.size(); ++i) {
        const std::vector<std::string_view> field = Split(header[i], kField);
        if (field.size() != 3 || field[0] != "folder") return false;
        const std::string folder(field[1]);
        if (FolderState(folder) != field[2]) return false;
        listed.push_back(folder);
    }
    for (const std::string& folder : fontFolders_) {
        // Only this direction is checked: the list also holds sub-folders that fontFolders_ does
        // not name.
        if (std::find(listed.begin(), listed.end(), folder) == listed.end()) return false;
    }
    return true;
}

// Writes the layout HeaderHolds expects, with folder states as they are at this moment.
std::string FontChoiceCache::Header() const {
    std::string header = std::string(kFirstLine) + "\nversions " + versions_ + "\n";
    std::vector<std::string> folders;
    for (const std::string& folder : fontFolders_) AddFolders(folder, folders);
    for (const std::string& folder : folders) {
        if (Storable(folder)) header += "folder\t" + folder + kField + FolderState(folder) + "\n";
    }
    return header;
}

// A line added to a valid file goes to its end; otherwise the file is begun
// anew with everything known, written aside and put in its place whole, so
// that a reader never meets half of it.
void FontChoiceCache::Keep(const std::string& line) {
    if (file_.empty()) return;
    if (appendable_) {
        // Without O_CREAT a file that has since been deleted fails to open and is written anew
        // below, instead of coming back with no header. O_APPEND puts the line at the current end
        // even when another process has added to the file.
        const int descriptor = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (descriptor >= 0) {
            WriteWhole(descriptor, line);
            ::close(descriptor);
            return;
        }
    }
    std::string text = Header();
    // The new answer is already in its table, so `line` is not needed on this path.
    for (const auto& [key, match] : matches_) {
        if (Storable(key, match)) text += MatchLine(key, match);
    }
    inkExtremes_.ForEach([&text](const InkExtremesKey& key, std::pair<int, int> extremes) {
        if (Storable(key.path)) text += InkLine(key, extremes);
    });
    if (const auto folder = ParentPath(file_)) MakePrivateFolders(*folder);
    // The process number keeps two programs from writing the same file, and staying in the same
    // folder keeps the rename within one file system.
    const std::string aside = file_ + "." + std::to_string(::getpid());
    const int descriptor = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateFile);
    if (descriptor < 0) return;
    const bool written = WriteWhole(descriptor, text);
    ::close(descriptor);
    // If either step fails the answers stay in memory, and the next Keep tries again.
    if (written && ::rename(aside.c_str(), file_.c_str()) == 0) {
        appendable_ = true;
    } else {
        ::unlink(aside.c_str());
    }
}

}  // namespace platform
