/*
 * Owns a condition's expression and looks up its tree form whenever one is assigned, so both
 * pointers change together.
 */
#include "script/statements/Condition.h"

TscCondition::TscCondition(std::unique_ptr<TscCustomExpression> expression) { *this = std::move(expression); }

TscCondition::~TscCondition() = default;

TscCondition& TscCondition::operator=(std::unique_ptr<TscCustomExpression> expression) {
    expression_ = std::move(expression);
    tree_ = dynamic_cast<TscExpression*>(expression_.get());
    return *this;
}

// Needs an expression: the default one is null.
bool TscCondition::ExpressionHolds() const { return expression_->GetValue().AsBoolean(); }
