#include "platform/system/GrowingBlock.h"

#include "platform/system/HugePages.h"

#include <sys/mman.h>

#include <cstring>

namespace platform {
namespace {

// A new mapping reserves this many times what it is asked for: a list that
// doubles twice more stays where it is.
constexpr std::size_t kGrowingBlockRoom = 4;

}  // namespace

void GrowingBlock::Resize(std::size_t bytes, std::size_t kept) {
    if (bytes < kHugePageBlockMinimum) return MoveToHeap(bytes, kept);
    // Whole huge pages: the room past the block is reserved anyway, and a
    // growing array is likely to fill its last one.
    const std::size_t length = HugePageBoundaryFrom(bytes);
    if (mapped_ >= length || GrowInPlace(length)) return;
    MoveToRoomFor(length, kept);
}

bool GrowingBlock::GrowInPlace(std::size_t length) {
    if (!mapped_ || length > reserved_) return false;
    if (mprotect(bytes_ + mapped_, length - mapped_, PROT_READ | PROT_WRITE) != 0) return false;
    mapped_ = length;
    return true;
}

void GrowingBlock::MoveToRoomFor(std::size_t length, std::size_t kept) {
    const HugePageBlock room = ReserveHugePages(kGrowingBlockRoom * length);
    if (!room.bytes) throw std::bad_alloc();
    // The mapping's pages move with what they hold, the room's own first
    // `length` bytes going in their place; a heap block is copied.
    const bool moved = mapped_ && mremap(bytes_, mapped_, length, MREMAP_MAYMOVE | MREMAP_FIXED, room.bytes) != MAP_FAILED;
    if (!moved) {
        if (mprotect(room.bytes, length, PROT_READ | PROT_WRITE) != 0) {
            munmap(room.bytes, room.mapped);
            throw std::bad_alloc();
        }
        if (kept) std::memcpy(room.bytes, bytes_, kept);
        Release();
    } else if (reserved_ > mapped_) {
        munmap(bytes_ + mapped_, reserved_ - mapped_);
    }
    bytes_ = room.bytes;
    mapped_ = length;
    reserved_ = room.mapped;
}

void GrowingBlock::MoveToHeap(std::size_t bytes, std::size_t kept) {
    auto* fresh = new unsigned char[bytes];
    if (kept) std::memcpy(fresh, bytes_, kept);
    Release();
    bytes_ = fresh;
}

void GrowingBlock::Release() {
    if (reserved_)
        munmap(bytes_, reserved_);
    else
        delete[] bytes_;
    bytes_ = nullptr;
    mapped_ = reserved_ = 0;
}

}  // namespace platform
