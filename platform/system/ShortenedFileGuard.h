#pragma once
// Reading a mapped file that someone shortens meanwhile: the pages past its
// new end raise SIGBUS, which would end the program.

#include <cstddef>

namespace platform {

// While the guard lives, a read in [view, view + bytes) past the file's end
// finds a page of zeros instead of the bus error, and Shortened() says that
// it happened. One guard at a time; a bus error anywhere else goes to the
// handler there was before.
class ShortenedFileGuard {
public:
    ShortenedFileGuard(const void* view, std::size_t bytes);
    ~ShortenedFileGuard();
    ShortenedFileGuard(const ShortenedFileGuard&) = delete;
    ShortenedFileGuard& operator=(const ShortenedFileGuard&) = delete;

    bool Shortened() const;
};

}  // namespace platform
