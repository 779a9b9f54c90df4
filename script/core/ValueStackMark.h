#pragma once
// Gives a value stack back the top it had when the mark was made, however
// the scope ends; taking values off only destroys them, so this cannot fail.

#include "script/core/ValueStack.h"

class TscValueStackMark {
public:
    explicit TscValueStackMark(TscValueStack& stack) : stack_(stack), base_(stack.Top()) {}
    ~TscValueStackMark() { stack_.PopTo(base_); }
    TscValueStackMark(const TscValueStackMark&) = delete;
    TscValueStackMark& operator=(const TscValueStackMark&) = delete;

private:
    TscValueStack& stack_;
    Variant* const base_;
};
