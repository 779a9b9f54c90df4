#pragma once
// Gives a value stack back the length it had when the mark was made, however
// the scope ends; shortening only destroys values, so this cannot fail.

#include "ui/variant/Variant.h"

#include <cstddef>
#include <vector>

class TscValueStackMark {
public:
    explicit TscValueStackMark(std::vector<Variant>& stack) : stack_(stack), base_(stack.size()) {}
    ~TscValueStackMark() {
        while (stack_.size() > base_) stack_.pop_back();
    }
    TscValueStackMark(const TscValueStackMark&) = delete;
    TscValueStackMark& operator=(const TscValueStackMark&) = delete;
    std::size_t Base() const { return base_; }

private:
    std::vector<Variant>& stack_;
    const std::size_t base_;
};
