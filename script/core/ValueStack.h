#pragma once
// The script engine's value stack: arguments and the locals of recursive
// calls, pushed by each call above those of the calls it runs in and taken
// off when it returns. Values live in blocks that never move, so a value's
// address holds while it is on the stack: a recursing call's parameters
// use their arguments' places as they are. A full block is followed by a
// new one; the blocks are kept for the next time the stack grows as deep.

#include "ui/variant/Variant.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class TscValueStack {
public:
    TscValueStack() = default;
    ~TscValueStack() { PopTo(nullptr); }
    TscValueStack(const TscValueStack&) = delete;
    TscValueStack& operator=(const TscValueStack&) = delete;

    // Where the next value goes.
    Variant* Top() const { return top_; }
    // Makes room for `count` values side by side from Top() on; values that
    // go on and off the stack above them meanwhile leave that room as it is.
    void Reserve(std::size_t count) {
        // In bytes: a count of values would divide by their size.
        if (reinterpret_cast<std::uintptr_t>(end_) - reinterpret_cast<std::uintptr_t>(top_) < count * sizeof(Variant))
            [[unlikely]] NextBlock(count);
    }
    // A value made from `args` on top. The arguments must not be read from
    // the stack's own run of the engine: a value is worked out first, then pushed.
    template <class... Args>
    Variant& Push(Args&&... args) {
        Reserve(1);
        Variant* at = ::new (top_) Variant(std::forward<Args>(args)...);
        ++top_;
        return *at;
    }
    // Pushes into room made with Reserve.
    void PushReserved(Variant&& value) {
        ::new (top_) Variant(std::move(value));
        ++top_;
    }
    // Takes off every value above `mark`, a Top() read earlier.
    void PopTo(Variant* mark) {
        if (std::less_equal<>()(begin_, mark) && std::less_equal<>()(mark, top_)) [[likely]] {
            while (top_ != mark) (--top_)->~Variant();
        } else {
            PopToEarlierBlock(mark);
        }
    }

private:
    struct Block {
        std::unique_ptr<std::byte[]> storage;
        Variant* begin = nullptr;
        Variant* end = nullptr;
        // Where the stack stood in this block when it went on to the next.
        Variant* leftAt = nullptr;
    };

    // Out of line: only when a block is full.
    __attribute__((noinline)) void NextBlock(std::size_t count);
    __attribute__((noinline)) void PopToEarlierBlock(Variant* mark);
    void EnterBlock(std::size_t index, Variant* top);

    // The blocks in use and kept; current_ counts from 1, and 0 stands for
    // no block, where a stack that never held a value stays.
    std::vector<Block> blocks_;
    std::size_t current_ = 0;
    Variant* begin_ = nullptr;
    Variant* top_ = nullptr;
    Variant* end_ = nullptr;
};
