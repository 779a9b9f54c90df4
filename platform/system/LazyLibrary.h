#pragma once
// A shared library opened when it is first asked for, so the program does not
// load it and everything it needs at start when it may never be used. Once
// open it stays for the rest of the run: its own exit handlers may still need it.

#include <mutex>
#include <string>

namespace platform {

class LazyLibrary {
public:
    explicit LazyLibrary(const char* fileName) : fileName_(fileName) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Opens the library on the first call; false when it cannot be opened.
    bool Open();
    // The named entry, the library opened first; null when either is missing.
    void* Entry(const char* name);
    const char* FileName() const { return fileName_; }

private:
    const char* fileName_;
    std::once_flag opened_;
    void* handle_ = nullptr;
};

}  // namespace platform
