#pragma once
// One item a shell view shows: the system's item with the view's folder
// above it, its shown name, path, icons and renaming. Roots are named as
// the views' Root property takes them: a root folder's name or a path.

#include "skin/controls/shell/ShellRootFolders.h"

#include "platform/shell/ShellItems.h"
#include "platform/system/Files.h"
#include "platform/window/WindowMessages.h"
#include "ui/core/Set.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

enum class TxShowExtension { seSystem, seShow, seHide };
enum class TxShellObjectType { otFolders, otNonFolders, otHidden };
using TxShellObjectTypes = TSet<TxShellObjectType>;
enum class TxItemProperty {
    prHidden, prLink, prReadOnly, prShared, prFileSystem, prFileSystemAncestor, prRemovable, prValidate
};
using TxItemProperties = TSet<TxItemProperty>;
// What may be done with an item, each from its attribute bit.
enum class TxItemCapability { caCopy, caDelete, caLink, caMove, caRename, caDropTarget, caPropertySheet };
using TxItemCapabilities = TSet<TxItemCapability>;

// The enumeration flags of a set: its bits times 32.
platform::DWORD ShellObjectFlags(TxShellObjectTypes types);

// What a text names: a root folder's name, a virtual folder's parsing name,
// else a path (relative ones from the current folder, a trailing separator
// dropped) to a folder or a file; none when nothing is there.
std::optional<platform::shell::ShellItem> ShellItemFromText(const std::string& text);
// The same for a Root text, which names a folder: none for a file.
std::optional<platform::shell::ShellItem> ShellItemFromRoot(const std::string& root);
// A time as the views show it ("13.12.2026 14:05"); empty for none (0).
std::string ShellTimeText(std::time_t time);
// The text of a details column from an item's find data, for folders that
// give no details of their own: 1 the size, 2 the extension with its dot,
// 3 the last write as local date and time, 4 the attribute bits; any other
// column, and the size, extension and time of a folder (a folder has no
// type by its name, and neither size nor time of its own here), are empty.
std::string FindDataColumnText(const platform::WIN32_FIND_DATAA& found, int column);
// The Russian text for a folder that cannot be opened.
std::string ShellPathError(const std::string& path);
// A view's Root resolved: when it cannot be read, `root` goes back to
// `oldRoot` and an error box says so; raises when neither can be read.
platform::shell::ShellItem ResolveShellRoot(std::string& root, const std::string& oldRoot);

class TxShellFolder {
public:
    TxShellFolder(TxShellFolder* parent, platform::shell::ShellItem item);

    const platform::shell::ShellItem& Item() const { return item_; }
    TxShellFolder* Parent() const { return parent_; }
    // 0 for an item without a parent, one more per ancestor.
    int Level() const { return level_; }

    std::string DisplayName(TxShowExtension showExt) const;
    // The path of a file-system item, the key of a virtual folder.
    std::string PathName() const { return item_.ParsingName(); }
    // A file named "*.zip" counts as no folder when zipAsFolder is false
    // (the views give no name and take archives as they come).
    bool IsFolder(const std::string& fileName = {}, bool zipAsFolder = true) const;
    bool HasSubFolders() const;
    TxItemCapabilities Capabilities() const;
    TxItemProperties Properties() const;
    // The closed icon's index; the small and large system lists share their indexes.
    int ImageIndex(bool large) const;
    // "Папка" for a folder, else the file's MIME type.
    std::string TypeText() const;

    // The details columns 1 .. columnCount of this item, a child of
    // `rootFolder`, read once per column count: a file-system folder's
    // children get their find-data texts, other folders' none.
    void LoadColumnDetails(const TxShellFolder& rootFolder, platform::HWND viewHandle, int columnCount);
    // Column `index` (from 1) of the details loaded; raises before they are.
    std::string Details(int index) const;
    platform::HWND ViewHandle() const { return viewHandle_; }
    // The file system's record of the item; raises, naming the item and the
    // system's error code, when it cannot be read.
    platform::WIN32_FIND_DATAA FindData() const;

    // False, nothing asked of the system, when the item cannot be renamed;
    // a refused rename raises an Exception saying why in Russian and leaves
    // the item as it was.
    bool Rename(const std::string& newName);

    // Opens the item by its type through the desktop's opener, started in
    // the item's folder; false when it could not be started.
    bool ExecuteDefault() const;
    // Runs a verb of the item's commands: "open" as ExecuteDefault, and
    // "delete", "paste" and "properties" as the views do; true when the
    // verb did its work, false for a verb the item does not have.
    bool InvokeVerb(const std::string& verb) const;

private:
    TxShellFolder* parent_;
    platform::shell::ShellItem item_;
    int level_;
    platform::HWND viewHandle_ = nullptr;
    std::vector<std::string> detailTexts_;
};
