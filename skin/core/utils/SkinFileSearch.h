#pragma once
// The skin library's directory search, the class library's search under
// the library's names: the entries of a folder that match a pattern of '*'
// and '?', filtered by their attributes. Names that begin with a dot are
// hidden ones here and are not matched by a pattern.

#include "platform/system/Files.h"

#include <cstdint>
#include <string>

constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

struct TSearchRec {
    std::int64_t Time = 0;  // last written, seconds since 1970 (UTC)
    std::int64_t Size = 0;
    int Attr = 0;
    std::string Name;
    // Hidden, system and folder entries not asked for are passed over.
    int ExcludeAttr = 0;
    platform::HANDLE FindHandle = platform::INVALID_HANDLE_VALUE;
    platform::WIN32_FIND_DATAA FindData;
};

// 0 with the first entry in `found`, else the system's error (the search
// is then closed already).
int FindFirstEntry(const std::string& path, int attributes, TSearchRec& found);
// 0 with the next entry, else the system's error (ERROR_NO_MORE_FILES at the end).
int FindNextEntry(TSearchRec& found);
// Ends the search; harmless on one ended or never started.
void FindCloseEntry(TSearchRec& found);
