/*
 * Cuts a file short while it is mapped and checks that guarded reads past the new end give zeros
 * instead of ending the process. MappedPages writes and maps a four-page file and can shorten it
 * under the live mapping; a ShortenedFileGuard is then laid over the view, the file is cut and one
 * byte of a page is read. A guard is declared after the mapping it covers, so it goes first. The
 * death tests check that bus errors outside a guarded view keep their usual effect.
 */
#include "platform/system/ShortenedFileGuard.h"

#include "tests/support/AddressSanitizer.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

using platform::ShortenedFileGuard;

namespace {

constexpr std::size_t kPages = 4;

// A file of four pages, page k filled with the byte k + 1, mapped whole.
class MappedPages {
public:
    explicit MappedPages(const std::string& fileName)
        : name_(fileName), page_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) {
        std::string bytes;
        // Counting from one keeps zero out of the file, so a zero read later can only stand for a
        // lost page.
        for (std::size_t page = 0; page < kPages; ++page) bytes.append(page_, static_cast<char>(page + 1));
        descriptor_ = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        EXPECT_EQ(::write(descriptor_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        view_ = static_cast<const volatile std::uint8_t*>(::mmap(nullptr, Size(), PROT_READ, MAP_SHARED, descriptor_, 0));
    }
    ~MappedPages() {
        ::munmap(const_cast<std::uint8_t*>(view_), Size());
        ::close(descriptor_);
    }
    std::size_t Size() const { return kPages * page_; }
    const void* View() const { return const_cast<const std::uint8_t*>(view_); }
    std::uint8_t ByteOfPage(std::size_t page) const { return view_[page * page_ + 7]; }
    // Cuts fall on page boundaries because the tail of a partly kept page reads as zeros without
    // any bus error, which would prove nothing about the guard.
    void CutTo(std::size_t pages) const { std::filesystem::resize_file(name_, pages * page_); }

private:
    std::string name_;
    std::size_t page_;
    int descriptor_ = -1;
    // Volatile forces a real memory access for each read; otherwise the compiler could drop the
    // discarded reads in the death tests or reuse a value from before the cut.
    const volatile std::uint8_t* view_ = nullptr;
};

}  // namespace

TEST(ShortenedFileGuard, PagesPastTheCutReadAsZerosAndTheGuardSaysSo) {
    const struct {
        const char* name;
        std::size_t keptPages;
        std::uint8_t expected[kPages];
        bool shortened;
    } cases[] = {
        {"untouched file", kPages, {1, 2, 3, 4}, false},
        {"cut to one page", 1, {1, 0, 0, 0}, true},
        {"cut to nothing", 0, {0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MappedPages file((folder.Path() / "LOG001.log").string());
        ShortenedFileGuard guard(file.View(), file.Size());
        EXPECT_EQ(file.ByteOfPage(3), 4);  // present before the cut
        file.CutTo(c.keptPages);
        for (std::size_t page = 0; page < kPages; ++page) EXPECT_EQ(file.ByteOfPage(page), c.expected[page]) << page;
        EXPECT_EQ(guard.Shortened(), c.shortened);
    }
}

TEST(ShortenedFileGuard, OneViewAtATime) {
    TempFolder folder;
    MappedPages file((folder.Path() / "LOG001.log").string());
    {
        ShortenedFileGuard guard(file.View(), file.Size());
        EXPECT_THROW(ShortenedFileGuard(file.View(), file.Size()), std::logic_error);
    }
    // Succeeds only if the end of the inner scope freed the single place and the refused second
    // guard did not keep it.
    ShortenedFileGuard again(file.View(), file.Size());
    EXPECT_FALSE(again.Shortened());
}

// Only reads of the guarded view are caught: any other bus error still ends
// the program, during a guard and after it.
namespace {

// The bus error ends the program: by the signal itself, or through
// AddressSanitizer, which catches it, reports it and exits.
bool DiedOfABusError(int status) {
    if (kAddressSanitized) return WIFEXITED(status) && WEXITSTATUS(status) != 0;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS;
}
constexpr const char* kBusErrorReport = kAddressSanitized ? "BUS" : "";

}  // namespace

TEST(ShortenedFileGuard, OtherBusErrorsStillEndTheProgram) {
    TempFolder folder;
    const std::string guarded = (folder.Path() / "guarded.log").string();
    const std::string other = (folder.Path() / "other.log").string();
    // The block runs in a child process, so its death leaves this test running, and the next block
    // can truncate and refill the same file.
    EXPECT_EXIT(
        {
            MappedPages file(guarded);
            MappedPages unguarded(other);
            ShortenedFileGuard guard(file.View(), file.Size());
            unguarded.CutTo(0);
            (void)unguarded.ByteOfPage(2);
        },
        DiedOfABusError, kBusErrorReport);
    // Here the guard is already gone when the file is cut, so even the view it once covered must
    // raise the error.
    EXPECT_EXIT(
        {
            MappedPages file(guarded);
            { ShortenedFileGuard guard(file.View(), file.Size()); }
            file.CutTo(0);
            (void)file.ByteOfPage(2);
        },
        DiedOfABusError, kBusErrorReport);
}
