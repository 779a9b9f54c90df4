#include "platform/system/ShortenedFileGuard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace platform {
namespace {

// Read by the signal handler, so plain lock-free atomics and no allocation.
std::atomic<std::uintptr_t> guardedStart{0};
std::atomic<std::uintptr_t> guardedEnd{0};
std::atomic<std::uintptr_t> pageSize{0};
std::atomic<bool> shortened{false};
struct sigaction earlierAction {};

void OnBusError(int, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (address >= guardedStart.load() && address < guardedEnd.load()) {
        // The faulting read is tried again on return and now finds zeros.
        const std::uintptr_t page = address & ~(pageSize.load() - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(page), pageSize.load(), PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            shortened.store(true);
            return;
        }
    }
    // Not a read of the guarded view: the repeated fault meets the earlier handler.
    ::sigaction(SIGBUS, &earlierAction, nullptr);
}

}  // namespace

ShortenedFileGuard::ShortenedFileGuard(const void* view, std::size_t bytes) {
    if (guardedEnd.load() != 0) throw std::logic_error("ShortenedFileGuard: another view is guarded");
    pageSize.store(static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)));
    shortened.store(false);
    guardedStart.store(reinterpret_cast<std::uintptr_t>(view));
    guardedEnd.store(reinterpret_cast<std::uintptr_t>(view) + bytes);
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &earlierAction);
}

ShortenedFileGuard::~ShortenedFileGuard() {
    ::sigaction(SIGBUS, &earlierAction, nullptr);
    guardedStart.store(0);
    guardedEnd.store(0);
}

bool ShortenedFileGuard::Shortened() const { return shortened.load(); }

}  // namespace platform
