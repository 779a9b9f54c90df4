#pragma once
// The condition of an if, a loop or a repeat: read as a truth value, so a
// comparison answers without making a Variant only to test it.

#include "script/expressions/Expression.h"

#include <memory>

class TscCondition {
public:
    explicit TscCondition(std::unique_ptr<TscCustomExpression> expression = nullptr);
    ~TscCondition();
    TscCondition(const TscCondition&) = delete;
    TscCondition& operator=(const TscCondition&) = delete;
    TscCondition& operator=(std::unique_ptr<TscCustomExpression> expression);

    // Inline into the statement: every pass of a loop and every if asks it.
    __attribute__((always_inline)) bool Holds() const { return tree_ ? tree_->IsTrue() : ExpressionHolds(); }

private:
    std::unique_ptr<TscCustomExpression> expression_;
    // The same expression when it is a tree, found once.
    TscExpression* tree_ = nullptr;

    // Out of line: only a tree answers without a Variant.
    __attribute__((noinline)) bool ExpressionHolds() const;
};
