#pragma once
// Icons of files and folders in the size the flags ask for: the installed
// icon theme's picture for the file's MIME type (a folder's for a folder),
// or, where the theme has none, the library's generic page with a folded
// corner.

#include <memory>
#include <string>

class TIcon;

constexpr unsigned SHGFI_LARGEICON = 0x0;
constexpr unsigned SHGFI_SMALLICON = 0x1;

// nullptr when the file does not exist.
std::unique_ptr<TIcon> GetFileIcon(const std::string& fileName, unsigned flags);
