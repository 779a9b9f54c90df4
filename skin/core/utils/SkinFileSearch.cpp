/*
 * Wraps the platform's find calls so callers see only entries whose attributes they accept.
 * FindFirstEntry sets the exclusion mask and opens the handle, FindNextEntry steps on, and both
 * let FirstAllowed skip what the mask rejects. The TSearchRec carries this state between calls.
 */
#include "skin/core/utils/SkinFileSearch.h"

#include "platform/system/LastError.h"

namespace {

constexpr int kSpecialAttributes = faHidden | faSysFile | faDirectory;

// The entry's own fields from its find data; false when its attributes are excluded.
bool TakeEntry(TSearchRec& found) {
    const platform::WIN32_FIND_DATAA& data = found.FindData;
    found.Attr = static_cast<int>(data.dwFileAttributes) & faAnyFile;
    // A rejected entry leaves Name, Size and Time as they were.
    if (found.Attr & found.ExcludeAttr) return false;
    found.Name = data.cFileName;
    found.Size = (std::int64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    found.Time = platform::FileTimeToUnixTime(data.ftLastWriteTime);
    return true;
}

// Steps on from the entry in the find data to the first one not excluded.
int FirstAllowed(TSearchRec& found) {
    // Tests the entry already in FindData before stepping, so both callers must fill it first.
    while (!TakeEntry(found))
        if (!platform::FindNextFileA(found.FindHandle, &found.FindData)) return static_cast<int>(platform::GetLastError());
    return 0;
}

}  // namespace

int FindFirstEntry(const std::string& path, int attributes, TSearchRec& found) {
    // Asking for faDirectory (0x10) gives 0x16 & ~0x10 = 0x06: hidden and system entries are
    // skipped.
    found.ExcludeAttr = ~attributes & kSpecialAttributes;
    found.FindHandle = platform::FindFirstFileA(path.c_str(), &found.FindData);
    if (found.FindHandle == platform::INVALID_HANDLE_VALUE) return static_cast<int>(platform::GetLastError());
    const int result = FirstAllowed(found);
    if (result != 0) FindCloseEntry(found);
    return result;
}

int FindNextEntry(TSearchRec& found) {
    if (!platform::FindNextFileA(found.FindHandle, &found.FindData)) return static_cast<int>(platform::GetLastError());
    return FirstAllowed(found);
}

void FindCloseEntry(TSearchRec& found) {
    if (found.FindHandle == platform::INVALID_HANDLE_VALUE) return;
    platform::FindClose(found.FindHandle);
    found.FindHandle = platform::INVALID_HANDLE_VALUE;
}
