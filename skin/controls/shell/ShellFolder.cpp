#include "skin/controls/shell/ShellFolder.h"

#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellRoots.h"
#include "platform/system/LastError.h"
#include "platform/system/SystemMessages.h"
#include "skin/core/utils/SkinSystem.h"
#include "ui/core/Exceptions.h"

#include <array>
#include <utility>
#include <filesystem>

namespace {

constexpr platform::DWORD kShellObjectFlagShift = 5;
constexpr const char* kShellFolderTimeFormat = "%d.%m.%Y %H:%M";
constexpr const char* kShellFolderTypeText = "Папка";

// The system's text for the last error, without its line end.
std::string ShellFolderLastErrorText() {
    std::array<char, 512> text{};
    platform::FormatMessageA(platform::FORMAT_MESSAGE_FROM_SYSTEM, nullptr, platform::GetLastError(), 0, text.data(),
                             static_cast<platform::DWORD>(text.size()), nullptr);
    std::string message(text.data());
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

}  // namespace

platform::DWORD ShellObjectFlags(TxShellObjectTypes types) { return types.Mask() << kShellObjectFlagShift; }

std::optional<platform::shell::ShellItem> ShellItemFromRoot(const std::string& root) {
    if (root.empty()) return std::nullopt;
    if (root == platform::shell::kDesktopKey) return platform::shell::DesktopFolder();
    if (root == platform::shell::kComputerKey) return platform::shell::ComputerFolder();
    if (RootFolderIndex(root) >= 0) return RootFolderItem(root);
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(root, error);
    if (error) return std::nullopt;
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    auto item = platform::shell::ItemFromPath(text);
    if (!item || !item->IsFolder()) return std::nullopt;
    return item;
}

std::string ShellTimeText(std::time_t time) {
    std::tm local{};
    if (time == 0 || !::localtime_r(&time, &local)) return {};
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, kShellFolderTimeFormat, &local));
}

std::string ShellPathError(const std::string& path) { return "Не удалось открыть папку: " + path; }

platform::shell::ShellItem ResolveShellRoot(std::string& root, const std::string& oldRoot) {
    if (auto item = ShellItemFromRoot(root)) return *item;
    const std::string failure = ShellRootError(root);
    auto previous = oldRoot.empty() ? std::nullopt : ShellItemFromRoot(oldRoot);
    if (!previous) throw Exception(failure);
    root = oldRoot;
    ShowErrorBox(failure);
    return *previous;
}

TxShellFolder::TxShellFolder(TxShellFolder* parent, platform::shell::ShellItem item)
    : parent_(parent), item_(std::move(item)), level_(parent ? parent->level_ + 1 : 0) {}

std::string TxShellFolder::DisplayName(TxShowExtension showExt) const {
    if (showExt != TxShowExtension::seHide || item_.IsFolder()) return item_.name;
    auto dot = item_.name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? item_.name : item_.name.substr(0, dot);
}

bool TxShellFolder::HasSubFolders() const {
    return item_.IsFolder() && platform::shell::FolderHasItems(item_, platform::shell::SHCONTF_FOLDERS |
                                                                            platform::shell::SHCONTF_INCLUDEHIDDEN);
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

int TxShellFolder::ImageIndex(bool open) const { return platform::shell::SystemIconIndex(item_, open); }

bool TxShellFolder::Rename(const std::string& newName) {
    if (!CanRename()) return false;
    platform::shell::ShellItem renamed = item_;
    if (!platform::shell::RenameItem(renamed, newName))
        throw Exception("Не удалось переименовать «" + item_.name + "» в «" + newName + "»: " +
                        ShellFolderLastErrorText());
    item_ = std::move(renamed);
    return true;
}
