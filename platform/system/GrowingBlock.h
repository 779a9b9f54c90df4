#pragma once
// Memory for an array that grows, such as a chart series' values: on the heap
// while small, and from kHugePageBlockMinimum on a mapping of its own asked
// for huge pages, with room reserved after it to grow in place. A list of a
// million values grown by doubling wrote its pages twice, the second time
// into fresh small pages of a new block, and a fresh page costs a page fault;
// grown here, a page is made present once and kept where it is.

#include <cstddef>
#include <new>
#include <type_traits>

namespace platform {

class GrowingBlock {
public:
    GrowingBlock() = default;
    ~GrowingBlock() { Release(); }
    GrowingBlock(const GrowingBlock&) = delete;
    GrowingBlock& operator=(const GrowingBlock&) = delete;

    unsigned char* Bytes() const { return bytes_; }
    // Whether the block is a mapping of its own, not a heap block.
    bool Mapped() const { return mapped_ != 0; }
    // Room for `bytes`, the first `kept` of them (no more than the block
    // held) as they were, the rest unspecified. Throws std::bad_alloc.
    void Resize(std::size_t bytes, std::size_t kept);

private:
    void Release();
    // The mapping made `length` bytes long inside its reserved room.
    bool GrowInPlace(std::size_t length);
    // A new reservation with `length` bytes of it usable, the block's first
    // `kept` bytes moved into it: its pages when it is a mapping, else a copy.
    void MoveToRoomFor(std::size_t length, std::size_t kept);
    void MoveToHeap(std::size_t bytes, std::size_t kept);

    unsigned char* bytes_ = nullptr;
    std::size_t mapped_ = 0;    // usable bytes of a mapping; 0 for a heap block
    std::size_t reserved_ = 0;  // the mapping's addresses, from bytes_
};

// A GrowingBlock of `T`s, which must need no construction or destruction.
template <class T>
class GrowingArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    T* get() const { return reinterpret_cast<T*>(block_.Bytes()); }
    T& operator[](std::size_t index) const { return get()[index]; }
    bool Mapped() const { return block_.Mapped(); }
    // Room for `count` values, the first `kept` as they were.
    void Resize(std::size_t count, std::size_t kept) { block_.Resize(count * sizeof(T), kept * sizeof(T)); }

private:
    GrowingBlock block_;
};

}  // namespace platform
