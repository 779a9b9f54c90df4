#include "script/core/ValueStack.h"

#include <algorithm>

namespace {

// A first block of 10 KB; each further one doubles.
constexpr std::size_t kFirstBlockValues = 256;

}  // namespace

void TscValueStack::NextBlock(std::size_t count) {
    std::size_t capacity = std::max(count, kFirstBlockValues);
    if (current_ > 0) {
        Block& left = blocks_[current_ - 1];
        left.leftAt = top_;
        capacity = std::max(capacity, 2 * static_cast<std::size_t>(left.end - left.begin));
    }
    if (current_ == blocks_.size()) blocks_.emplace_back();
    Block& block = blocks_[current_];
    // A kept block too small for the run asked for is replaced; nothing is on it.
    if (static_cast<std::size_t>(block.end - block.begin) < count) {
        block.storage.reset(new std::byte[capacity * sizeof(Variant)]);
        block.begin = reinterpret_cast<Variant*>(block.storage.get());
        block.end = block.begin + capacity;
    }
    EnterBlock(current_ + 1, block.begin);
}

void TscValueStack::PopToEarlierBlock(Variant* mark) {
    const auto holds = [this](Variant* at) { return std::less_equal<>()(begin_, at) && std::less_equal<>()(at, top_); };
    while (!holds(mark)) {
        while (top_ != begin_) (--top_)->~Variant();
        // A mark made before the stack had a block stands for the first
        // block's start: the stack stays in it, not to enter it again and
        // again on every call from an empty stack.
        if (current_ <= 1) return;
        EnterBlock(current_ - 1, blocks_[current_ - 2].leftAt);
    }
    while (top_ != mark) (--top_)->~Variant();
}

void TscValueStack::EnterBlock(std::size_t number, Variant* top) {
    current_ = number;
    begin_ = number > 0 ? blocks_[number - 1].begin : nullptr;
    end_ = number > 0 ? blocks_[number - 1].end : nullptr;
    top_ = top;
}
