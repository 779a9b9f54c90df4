/*
 * Resolves Root texts to shell items and answers what a view asks about one item: name, abilities,
 * type, column texts, renaming. Capabilities and properties are worked out from the item's
 * attribute bits on each call, while column texts are kept in detailTexts_, which
 * LoadColumnDetails must fill before Details may read it. Text that names nothing comes back as
 * nullopt; a failed rename, an unreadable record or an unusable root raises an Exception with a
 * Russian message.
 */
#include "skin/controls/shell/ShellFolder.h"

#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellRoots.h"
#include "platform/system/LastError.h"
#include "platform/system/SystemMessages.h"
#include "skin/core/utils/SkinSystem.h"
#include "ui/core/CalendarDates.h"
#include "ui/core/DateTimeFormatting.h"
#include "ui/core/Exceptions.h"
#include "ui/core/TextCase.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

// A shift by 5 multiplies by 32, so a set mask of 3 becomes 96 (0x60).
constexpr platform::DWORD kShellObjectFlagShift = 5;
constexpr const char* kShellFolderTimeFormat = "%d.%m.%Y %H:%M";
constexpr const char* kShellFolderTypeText = "Папка";
// The locale's short date and long time.
constexpr const char* kShellFolderDetailTimeFormat = "dd.mm.yyyy hh:nn:ss";
// The years a DOS date holds.
constexpr int kDosFirstYear = 1980;
constexpr int kDosLastYear = 2107;
constexpr double kSecondsPerDay = 86400.0;

// Counted from 1, in step with the column numbers LoadColumnDetails passes; a changed order would
// put texts under the wrong columns.
enum FindDataColumn { kSizeColumn = 1, kExtensionColumn, kModifiedColumn, kAttributesColumn };

// The local date-time of a file time, at a DOS time's two-second steps;
// none outside the years a DOS date holds.
std::optional<double> ShellFolderLocalDateTime(const platform::FILETIME& time) {
    const std::time_t seconds = static_cast<std::time_t>(platform::FileTimeToUnixTime(time));
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return std::nullopt;
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets here and below.
    const int year = local.tm_year + 1900;
    if (year < kDosFirstYear || year > kDosLastYear) return std::nullopt;
    // Integer division drops an odd second: 37 becomes 36.
    const int evenSecond = local.tm_sec / 2 * 2;
    // Whole days plus the time of day as a fraction: 18:00:00 adds 64800 / 86400 = 0.75.
    return CalendarDateToDays(year, local.tm_mon + 1, local.tm_mday) +
           (local.tm_hour * 3600 + local.tm_min * 60 + evenSecond) / kSecondsPerDay;
}

// The extension of a file name with its dot; empty without one.
std::string ShellFolderExtension(const std::string& name) {
    // The last dot counts: "a.tar.gz" gives ".gz". A leading dot counts too, so ".profile" is all
    // extension here, while DisplayName keeps such a name whole.
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The system's text for the last error, without its line end.
std::string ShellFolderLastErrorText() {
    // Zero-filled, so the message is an empty string when the system has no text for the code.
    std::array<char, 512> text{};
    platform::FormatMessageA(platform::FORMAT_MESSAGE_FROM_SYSTEM, nullptr, platform::GetLastError(), 0, text.data(),
                             static_cast<platform::DWORD>(text.size()), nullptr);
    std::string message(text.data());
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

}  // namespace

platform::DWORD ShellObjectFlags(TxShellObjectTypes types) { return types.Mask() << kShellObjectFlagShift; }

std::optional<platform::shell::ShellItem> ShellItemFromText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // Fixed names are tested before the text is taken as a path, so a root folder's name wins over
    // a file of the same name in the current folder.
    if (text == platform::shell::kDesktopKey) return platform::shell::DesktopFolder();
    if (text == platform::shell::kComputerKey) return platform::shell::ComputerFolder();
    if (RootFolderIndex(text) >= 0) return RootFolderItem(text);
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(text, error);
    if (error) return std::nullopt;
    // Removes "." and ".." by text alone, without following links, but keeps a trailing slash:
    // "/a/b/../c/" becomes "/a/c/", and the loop below makes it "/a/c". Its size test keeps the
    // root "/" from becoming empty.
    std::string normal = path.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return platform::shell::ItemFromPath(normal);
}

std::optional<platform::shell::ShellItem> ShellItemFromRoot(const std::string& root) {
    auto item = ShellItemFromText(root);
    if (!item || !item->IsFolder()) return std::nullopt;
    return item;
}

std::string ShellTimeText(std::time_t time) {
    std::tm local{};
    if (time == 0 || !::localtime_r(&time, &local)) return {};
    char text[32];
    // strftime returns the number of characters written, which sets the string's length; the 16 of
    // "13.12.2026 14:05" fit the buffer.
    return std::string(text, std::strftime(text, sizeof text, kShellFolderTimeFormat, &local));
}

std::string FindDataColumnText(const platform::WIN32_FIND_DATAA& found, int column) {
    const bool folder = (found.dwFileAttributes & platform::FILE_ATTRIBUTE_DIRECTORY) != 0;
    switch (column) {
        case kSizeColumn: {
            if (folder) return {};
            // The high half is widened before the shift, since shifting a 32-bit value by 32 is
            // undefined. High 1 and low 0 give 4294967296.
            const std::int64_t size =
                static_cast<std::int64_t>((static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
            return std::to_string(size);
        }
        case kExtensionColumn: return folder ? std::string() : ShellFolderExtension(found.cFileName);
        case kModifiedColumn: {
            const auto when = folder ? std::nullopt : ShellFolderLocalDateTime(found.ftLastWriteTime);
            return when ? DateTimeToString(kShellFolderDetailTimeFormat, *when) : std::string();
        }
        case kAttributesColumn: return std::to_string(found.dwFileAttributes);
        default: return {};
    }
}

std::string ShellPathError(const std::string& path) { return "Не удалось открыть папку: " + path; }

platform::shell::ShellItem ResolveShellRoot(std::string& root, const std::string& oldRoot) {
    if (auto item = ShellItemFromRoot(root)) return *item;
    // Built before `root` is overwritten, because the message must name the folder that failed.
    // `root` changes only once the old root has proved readable, so a throw leaves the caller's
    // text alone. The error box comes last, after `root` is already restored.
    const std::string failure = ShellRootError(root);
    auto previous = oldRoot.empty() ? std::nullopt : ShellItemFromRoot(oldRoot);
    if (!previous) throw Exception(failure);
    root = oldRoot;
    ShowErrorBox(failure);
    return *previous;
}

// The level is fixed here from the parent's: a root has 0, its child 1, a grandchild 2. The parent
// is not owned and must outlive any use of Parent().
TxShellFolder::TxShellFolder(TxShellFolder* parent, platform::shell::ShellItem item)
    : parent_(parent), item_(std::move(item)), level_(parent ? parent->level_ + 1 : 0) {}

// Only seHide cuts the extension; seSystem gives the same as seShow. "a.txt" becomes "a",
// ".profile" stays whole because its dot is at 0, and a folder "v1.2" keeps its full name.
std::string TxShellFolder::DisplayName(TxShowExtension showExt) const {
    if (showExt != TxShowExtension::seHide || item_.IsFolder()) return item_.name;
    auto dot = item_.name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? item_.name : item_.name.substr(0, dot);
}

// Asks the system on each call, but only for folders. Hidden subfolders are included, so a folder
// holding nothing else still counts as having some.
bool TxShellFolder::HasSubFolders() const {
    return item_.IsFolder() && platform::shell::FolderHasItems(item_, platform::shell::SHCONTF_FOLDERS |
                                                                            platform::shell::SHCONTF_INCLUDEHIDDEN);
}

TxItemCapabilities TxShellFolder::Capabilities() const {
    using namespace platform::shell;
    static constexpr std::pair<platform::DWORD, TxItemCapability> bits[] = {
        {SFGAO_CANCOPY, TxItemCapability::caCopy},
        {SFGAO_CANDELETE, TxItemCapability::caDelete},
        {SFGAO_CANLINK, TxItemCapability::caLink},
        {SFGAO_CANMOVE, TxItemCapability::caMove},
        {SFGAO_CANRENAME, TxItemCapability::caRename},
        {SFGAO_DROPTARGET, TxItemCapability::caDropTarget},
        {SFGAO_HASPROPSHEET, TxItemCapability::caPropertySheet},
    };
    TxItemCapabilities capabilities;
    // A capability is included only when its bit is set both in the item's attributes and in the
    // capability mask.
    for (const auto& [bit, capability] : bits)
        if (item_.attributes & SFGAO_CAPABILITYMASK & bit) capabilities.Include(capability);
    return capabilities;
}

TxItemProperties TxShellFolder::Properties() const {
    using namespace platform::shell;
    static constexpr std::pair<platform::DWORD, TxItemProperty> bits[] = {
        {SFGAO_HIDDEN, TxItemProperty::prHidden},
        {SFGAO_LINK, TxItemProperty::prLink},
        {SFGAO_READONLY, TxItemProperty::prReadOnly},
        {SFGAO_SHARE, TxItemProperty::prShared},
        {SFGAO_FILESYSTEM, TxItemProperty::prFileSystem},
        {SFGAO_FILESYSANCESTOR, TxItemProperty::prFileSystemAncestor},
        {SFGAO_REMOVABLE, TxItemProperty::prRemovable},
        {SFGAO_VALIDATE, TxItemProperty::prValidate},
    };
    TxItemProperties properties;
    for (const auto& [bit, property] : bits)
        if (item_.attributes & bit) properties.Include(property);
    return properties;
}

std::string TxShellFolder::TypeText() const {
    return IsFolder() ? kShellFolderTypeText : platform::shell::MimeTypeOfName(item_.name);
}

int TxShellFolder::ImageIndex(bool) const { return platform::shell::SystemIconIndex(item_, false); }

bool TxShellFolder::IsFolder(const std::string& fileName, bool zipAsFolder) const {
    // Only the name passed in is tested, never the item's own, and letter case is ignored, so
    // "A.ZIP" matches. In the other cases the item itself decides.
    if (!zipAsFolder && !fileName.empty() && AnsiLowerCase(ShellFolderExtension(fileName)) == ".zip") return false;
    return item_.IsFolder();
}

void TxShellFolder::LoadColumnDetails(const TxShellFolder& rootFolder, platform::HWND viewHandle, int columnCount) {
    // The number of texts held serves as the cache key: asking for as many columns or fewer
    // returns at once and keeps the texts read earlier. Asking for more discards them and reads
    // all columns again from one find-data record.
    if (static_cast<int>(detailTexts_.size()) >= columnCount) return;
    detailTexts_.clear();
    viewHandle_ = viewHandle;
    // With a root outside the file system the texts stay empty, and Details raises for such an
    // item.
    if (!rootFolder.Properties().Contains(TxItemProperty::prFileSystem)) return;
    // May raise. The old texts are gone by then, so the item counts as not loaded and a later call
    // tries again.
    const platform::WIN32_FIND_DATAA found = FindData();
    for (int column = 1; column <= columnCount; ++column) detailTexts_.push_back(FindDataColumnText(found, column));
}

std::string TxShellFolder::Details(int index) const {
    if (detailTexts_.empty())
        throw Exception("«" + DisplayName(TxShowExtension::seSystem) + "»: подробности не загружены (нет вызова LoadColumnDetails)");
    if (index < 1 || index > static_cast<int>(detailTexts_.size()))
        throw Exception("«" + DisplayName(TxShowExtension::seSystem) + "»: нет подробности № " + std::to_string(index));
    // Columns count from 1 and the vector from 0: column 3 is detailTexts_[2].
    return detailTexts_[static_cast<std::size_t>(index - 1)];
}

platform::WIN32_FIND_DATAA TxShellFolder::FindData() const {
    platform::WIN32_FIND_DATAA found{};
    // A name is a name, never a pattern: a folder may be called "a*b?".
    if (!platform::FindFileByPath(PathName(), &found)) {
        char code[16];
        // The code is taken before the message is put together, since later calls could change the
        // last error. It is written in hexadecimal, so 18 shows as "$12"; a 32-bit code needs at
        // most eight digits and fits.
        std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(platform::GetLastError()));
        throw Exception("Не удалось получить сведения о папке «" + DisplayName(TxShowExtension::seSystem) +
                        "». Код ошибки $" + code);
    }
    return found;
}

bool TxShellFolder::Rename(const std::string& newName) {
    if (!Capabilities().Contains(TxItemCapability::caRename)) return false;
    // The system call works on a copy, and item_ is replaced only after it succeeds, which is what
    // keeps the item unchanged when the rename is refused.
    platform::shell::ShellItem renamed = item_;
    if (!platform::shell::RenameItem(renamed, newName))
        throw Exception("Не удалось переименовать «" + item_.name + "» в «" + newName + "»: " +
                        ShellFolderLastErrorText());
    item_ = std::move(renamed);
    return true;
}
