#pragma once
// The system image list's side of this system: each item's icon is named
// by the installed freedesktop icon theme, a file's by its MIME type
// (shared-mime-info's globs), and found as a PNG of the theme in the size
// asked for. Indexes stay the same for the whole run; an index whose icon
// the theme lacks has no file, and the image list draws its own art for it.

#include "platform/shell/ShellItems.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

// Indexes every list starts with.
constexpr int kFileIconIndex = 0;
constexpr int kFolderIconIndex = 1;
constexpr int kOpenFolderIconIndex = 2;
// The emblems drawn over an item's icon: a shared folder's and a link's.
constexpr int kSharedOverlayIconIndex = 3;
constexpr int kLinkOverlayIconIndex = 4;

constexpr int kSmallIconSize = 16;
constexpr int kLargeIconSize = 32;

// A file name's MIME type by the highest-weighted glob that matches
// ("application/octet-stream" when none does). The folders read are
// $XDG_DATA_DIRS' mime/globs2 files, read once.
std::string MimeTypeOfName(const std::string& fileName);
// The same over one globs2 text, for tests.
std::string MimeTypeFromGlobs(std::string_view globs2, const std::string& fileName);

// The theme icon names for a MIME type, best first: the type's own name
// ("text-plain"), the generic icon of its media type ("text-x-generic").
std::vector<std::string> IconNamesForMime(const std::string& mimeType);

// The icon index of an item; folders shown open take the open folder's.
int SystemIconIndex(const ShellItem& item, bool open);
// True when the index stands for a folder (so own art draws a folder).
bool SystemIconIsFolder(int index);
// True for the emblems' indexes.
bool SystemIconIsOverlay(int index);
// The PNG of an index at a size (16, 32...), or empty when the theme has none.
std::string SystemIconFile(int index, int size);
// The PNG of the first of the names that the installed themes hold at that size.
std::string FindThemeIcon(const std::vector<std::string>& names, int size);

}  // namespace platform::shell
