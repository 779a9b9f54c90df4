// The heap is put on huge pages in a child process of its own, started
// afresh: the change holds for the rest of a process, and the other tests
// here run in this one.
#include "platform/system/HeapOnHugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELZAR_HEAP_IS_A_SANITIZERS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELZAR_HEAP_IS_A_SANITIZERS 1
#endif

namespace {

struct HeapMapping {
    std::string name;
    std::string flags;
};

// The mapping holding `address`, as /proc/self/smaps describes it.
HeapMapping HeapMappingOf(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    HeapMapping found;
    while (std::getline(smaps, line)) {
        unsigned long start = 0, end = 0;
        char dash = 0;
        std::istringstream fields(line);
        if (fields >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= wanted && wanted < end;
            if (inside) {
                std::string perms, offset, device, inode;
                fields >> perms >> offset >> device >> inode;
                std::getline(fields >> std::ws, found.name);
            }
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            found.flags = line.substr(8);
            return found;
        }
    }
    return found;
}

bool HeapAskedForHugePages(const void* address) { return HeapMappingOf(address).flags.find(" hg") != std::string::npos; }

// Exit codes of the child, each a different fault.
enum HeapChildResult {
    kHeapAllWell,
    kHeapBlockMapped,
    kHeapBlockStartNotOnHugePages,
    kHeapBlockEndNotOnHugePages,
    kHeapBlockPastTheStartOnHugePages
};

int HeapBlockAfterThePutting() {
    platform::PutHeapOnHugePages();
    // Past the C library's first limit for a mapping of its own, below a
    // huge page, and bigger than any free block the tests left: it is cut
    // from the heap's top.
    constexpr std::size_t kBlock = std::size_t{3} << 19;
    auto* block = static_cast<char*>(std::malloc(kBlock));
    if (HeapMappingOf(block).name != "[heap]") return kHeapBlockMapped;
    if (!HeapAskedForHugePages(block)) return kHeapBlockStartNotOnHugePages;
    if (!HeapAskedForHugePages(block + kBlock - 1)) return kHeapBlockEndNotOnHugePages;
    // Blocks past what a start fills (4 MiB) lie on small pages: a huge page
    // there would hold a few KiB of them.
    char* later = nullptr;
    for (int i = 0; i < 4; ++i) later = static_cast<char*>(std::malloc(kBlock));
    if (HeapMappingOf(later).name != "[heap]") return kHeapBlockMapped;
    if (HeapAskedForHugePages(later + kBlock - 1)) return kHeapBlockPastTheStartOnHugePages;
    return kHeapAllWell;
}

}  // namespace

TEST(HeapOnHugePages, AStartsBlocksComeFromTheHeapOnHugePagesAndLaterOnesOnSmallPages) {
#ifdef VELZAR_HEAP_IS_A_SANITIZERS
    GTEST_SKIP() << "the sanitizer's allocator keeps no heap of the C library's";
#endif
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
        GTEST_SKIP() << "this system has no huge pages to ask for";
    // A fresh process, as at the program's start: a forked copy of this one
    // would carry the free blocks the tests before left in its heap.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(HeapBlockAfterThePutting()), ::testing::ExitedWithCode(kHeapAllWell), "");
}
