#pragma once
// One huge page shared out among middle-sized pixel buffers (a panel's or a
// group box's image, a stretched skin piece): on small pages each of them
// costs a page fault per 4 KiB when first filled, and a window's first paint
// makes hundreds of them, where the whole huge page costs one.

#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

class HugePageArena {
public:
    // Blocks start on this boundary (a cache line) and are rounded up to it.
    static constexpr std::size_t kAlignment = 64;

    // Maps `length` bytes on a huge-page boundary when first asked for a block.
    explicit HugePageArena(std::size_t length);
    ~HugePageArena();
    HugePageArena(const HugePageArena&) = delete;
    HugePageArena& operator=(const HugePageArena&) = delete;

    // `bytes` zeroed bytes, or null when no free stretch holds them (the
    // caller then takes them from the heap).
    unsigned char* Take(std::size_t bytes);
    // A block from Take, with the size it was asked for.
    void Give(unsigned char* block, std::size_t bytes);
    // Gives the memory back to the system when no block is out, so that the
    // next block starts from fresh pages; false while one is out.
    bool ReleaseIfIdle();

private:
    struct Stretch {
        std::size_t offset;
        std::size_t length;
    };
    static std::size_t Rounded(std::size_t bytes);

    const std::size_t length_;
    mutable std::mutex lock_;
    unsigned char* base_ = nullptr;
    std::size_t mapped_ = 0;
    // Free stretches in address order, neighbours always merged.
    std::vector<Stretch> free_;
    // Bytes from here on were never handed out and are still zero.
    std::size_t untouched_ = 0;
};

// The process's arena for pixel buffers from kPixelArenaMinimum bytes up to
// the size that gets a huge-page block of its own.
inline constexpr std::size_t kPixelArenaMinimum = std::size_t{16} << 10;
HugePageArena& PixelArena();

}  // namespace platform
