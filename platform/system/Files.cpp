/*
 * Offers handle-based file calls on top of the POSIX ones. CreateFileA wraps a descriptor in a
 * FileObject and registers it; the reading, writing, size, type and seek functions get it back
 * through FileDescriptorOf and turn failures into last-error codes. Searches run beside that:
 * FindFirstFileA collects the matches in a SearchObject, FindNextFileA steps through them and
 * FindClose releases them. Both kinds share one handle table, so a lookup also checks the object's
 * type.
 */
#include "platform/system/Files.h"

#include "platform/system/LastError.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace platform {
namespace {

// Owns the descriptor and closes it when the last shared pointer goes, so the constructor must be
// given an open one.
class FileObject : public KernelObject {
public:
    explicit FileObject(int fd) : fd_(fd) {}
    ~FileObject() override { ::close(fd_); }
    int Descriptor() const { return fd_; }

private:
    int fd_;
};

struct FoundEntry {
    std::string name;
    DWORD attributes;
    std::uint64_t size;
    std::int64_t modified;  // seconds since 1970
};

// Between 1601 and 1970, in seconds; and FILETIME's steps in a second.
constexpr std::int64_t kFileTimeEpochSeconds = 11644473600;
constexpr std::int64_t kFileTimeStepsPerSecond = 10000000;

// A snapshot of the matches taken when the search began; files created later do not appear. `next`
// is the index of the entry to hand out next.
class SearchObject : public KernelObject {
public:
    std::vector<FoundEntry> entries;
    std::size_t next = 0;
};

void FillFindData(WIN32_FIND_DATAA* found, const FoundEntry& entry) {
    found->dwFileAttributes = entry.attributes;
    found->ftLastWriteTime = UnixTimeToFileTime(entry.modified);
    // The size is split into two 32-bit halves: 5368709120 bytes give high 1 and low 1073741824.
    found->nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    found->nFileSizeLow = static_cast<DWORD>(entry.size & 0xFFFFFFFFu);
    std::strncpy(found->cFileName, entry.name.c_str(), MAX_PATH - 1);
    // strncpy writes no terminator when the name fills the space, so it is set here. Names over
    // 259 bytes are cut.
    found->cFileName[MAX_PATH - 1] = '\0';
}

// stat follows symbolic links, so a link is described by its target and a dangling one gives
// false.
bool DescribeFile(const std::string& path, const std::string& name, FoundEntry& entry) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    entry.name = name;
    entry.attributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (::access(path.c_str(), W_OK) != 0 && !S_ISDIR(info.st_mode)) entry.attributes |= FILE_ATTRIBUTE_READONLY;
    entry.size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uint64_t>(info.st_size);
    entry.modified = info.st_mtime;
    return true;
}

}  // namespace

std::int64_t FileTimeToUnixTime(const FILETIME& time) {
    const std::uint64_t steps = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // The division drops fractions of a second. 116444736000000000 steps are 11644473600 seconds,
    // which gives 0, the start of 1970; earlier moments come out negative, which is why the
    // subtraction is done on signed values.
    return static_cast<std::int64_t>(steps / kFileTimeStepsPerSecond) - kFileTimeEpochSeconds;
}

FILETIME UnixTimeToFileTime(std::int64_t seconds) {
    // The shift to 1601 comes before the scaling, so times before 1970 stay positive. Seconds
    // before 1601 have no FILETIME.
    const auto steps = static_cast<std::uint64_t>((seconds + kFileTimeEpochSeconds) * kFileTimeStepsPerSecond);
    return {static_cast<DWORD>(steps & 0xFFFFFFFFu), static_cast<DWORD>(steps >> 32)};
}

std::string NativePath(const char* name) {
    std::string path = name ? name : "";
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

HANDLE CreateFileA(const char* name, DWORD access, DWORD /*shareMode*/, void* /*securityAttributes*/,
                   DWORD creationDisposition, DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    int flags = O_CLOEXEC;
    bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
    // With neither access bit set the file is opened for reading, as POSIX has no open mode
    // without access.
    flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    switch (creationDisposition) {
        case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
        case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
        case OPEN_EXISTING: break;
        case OPEN_ALWAYS: flags |= O_CREAT; break;
        case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
        default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    std::string path = NativePath(name);
    struct stat info {};
    // Checked before opening because a read-only open of a folder would succeed. When stat fails
    // the code goes on, so that open can create the file or report the error itself.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_DIRECTORY_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    // Without O_NONBLOCK a named pipe would block here until someone writes to it.
    int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0644);
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The descriptor is back in blocking mode here, so later reads and writes wait as usual.
    // Success also clears the error left by an earlier call.
    SetLastError(ERROR_SUCCESS);
    return RegisterHandle(std::make_shared<FileObject>(fd));
}

int FileDescriptorOf(HANDLE file) {
    auto object = LookupHandleAs<FileObject>(file);
    return object ? object->Descriptor() : -1;
}

// Makes one successful read at most, so it may deliver fewer bytes than asked for. The end of the
// file is TRUE with 0 bytes read, not an error.
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, void* /*overlapped*/) {
    if (bytesRead) *bytesRead = 0;
    int fd = FileDescriptorOf(file);
    if (fd < 0) { SetLastError(ERROR_INVALID_HANDLE); return FALSE; }
    ssize_t got;
    // A signal can interrupt the read before any data arrives; that is no failure, so it is tried
    // again.
    do got = ::read(fd, buffer, bytesToRead); while (got < 0 && errno == EINTR);
    if (got < 0) { SetLastError(ErrorFromErrno(errno)); return FALSE; }
    if (bytesRead) *bytesRead = static_cast<DWORD>(got);
    return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, void* /*overlapped*/) {
    if (bytesWritten) *bytesWritten = 0;
    int fd = FileDescriptorOf(file);
    if (fd < 0) { SetLastError(ERROR_INVALID_HANDLE); return FALSE; }
    const char* data = static_cast<const char*>(buffer);
    DWORD done = 0;
    while (done < bytesToWrite) {
        // A write may take only part of the data. If 6 of 10 bytes go out, the next round starts
        // at data + 6 and asks for 4.
        ssize_t put = ::write(fd, data + done, bytesToWrite - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            // Bytes already written stay in the file, so the caller is told how many there were.
            if (bytesWritten) *bytesWritten = done;
            SetLastError(ErrorFromErrno(errno));
            return FALSE;
        }
        done += static_cast<DWORD>(put);
    }
    if (bytesWritten) *bytesWritten = done;
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, std::int64_t* size) {
    int fd = FileDescriptorOf(file);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) { SetLastError(ERROR_INVALID_HANDLE); return FALSE; }
    *size = info.st_size;
    return TRUE;
}

DWORD GetFileType(HANDLE file) {
    int fd = FileDescriptorOf(file);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FILE_TYPE_UNKNOWN;
    }
    // Cleared so that a caller who gets FILE_TYPE_UNKNOWN can tell an odd kind of file from a bad
    // handle.
    SetLastError(ERROR_SUCCESS);
    if (S_ISREG(info.st_mode)) return FILE_TYPE_DISK;
    if (S_ISCHR(info.st_mode)) return FILE_TYPE_CHAR;
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return FILE_TYPE_PIPE;
    return FILE_TYPE_UNKNOWN;
}

BOOL SetFilePointerEx(HANDLE file, std::int64_t distance, std::int64_t* newPosition, DWORD moveMethod) {
    int fd = FileDescriptorOf(file);
    if (fd < 0) { SetLastError(ERROR_INVALID_HANDLE); return FALSE; }
    // Values other than FILE_END and FILE_CURRENT count from the beginning.
    int whence = moveMethod == FILE_END ? SEEK_END : moveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_SET;
    off_t at = ::lseek(fd, distance, whence);
    if (at < 0) { SetLastError(ErrorFromErrno(errno)); return FALSE; }
    if (newPosition) *newPosition = at;
    return TRUE;
}

HANDLE FindFirstFileA(const char* name, WIN32_FIND_DATAA* found) {
    std::string path = NativePath(name);
    auto slash = path.rfind('/');
    // "logs\*.txt" becomes folder "logs" and pattern "*.txt". For "/a*" the slash is at 0 and one
    // character is kept, since an empty folder name would not mean the root.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
    auto search = std::make_shared<SearchObject>();
    if (pattern.find_first_of("*?") == std::string::npos) {
        FoundEntry entry;
        // Without wildcards the file is looked up directly and no folder is read. A path ending in
        // a slash has an empty pattern and finds nothing.
        if (!pattern.empty() && DescribeFile(path, pattern, entry)) search->entries.push_back(entry);
    } else if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* item = ::readdir(dir)) {
            // FNM_PERIOD keeps wildcards from matching a leading dot, so "*" leaves out ".", ".."
            // and other dot names.
            if (::fnmatch(pattern.c_str(), item->d_name, FNM_PERIOD) != 0) continue;
            FoundEntry entry;
            if (DescribeFile(folder + "/" + item->d_name, item->d_name, entry)) search->entries.push_back(entry);
        }
        ::closedir(dir);
    }
    // A folder that cannot be opened ends here too, with the same error as one without matches.
    if (search->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    FillFindData(found, search->entries[0]);
    search->next = 1;
    return RegisterHandle(search);
}

BOOL FindFileByPath(const std::string& path, WIN32_FIND_DATAA* found) {
    const std::size_t slash = path.find_last_of('/');
    FoundEntry entry;
    if (!DescribeFile(path, slash == std::string::npos ? path : path.substr(slash + 1), entry)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    FillFindData(found, entry);
    return TRUE;
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* found) {
    auto search = LookupHandleAs<SearchObject>(handle);
    if (!search) { SetLastError(ERROR_INVALID_HANDLE); return FALSE; }
    // The index stays at the end, so further calls keep failing the same way until the search is
    // closed.
    if (search->next >= search->entries.size()) { SetLastError(ERROR_NO_MORE_FILES); return FALSE; }
    FillFindData(found, search->entries[search->next++]);
    return TRUE;
}

BOOL FindClose(HANDLE search) {
    // The type is checked first so that a file's handle passed by mistake is not closed.
    if (!LookupHandleAs<SearchObject>(search)) { SetLastError(ERROR_INVALID_HANDLE); return FALSE; }
    return CloseHandle(search);
}

}  // namespace platform
