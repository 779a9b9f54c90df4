#include "script/statements/Condition.h"

#include "script/expressions/Expression.h"

TscCondition::TscCondition(std::unique_ptr<TscCustomExpression> expression) { *this = std::move(expression); }

TscCondition::~TscCondition() = default;

TscCondition& TscCondition::operator=(std::unique_ptr<TscCustomExpression> expression) {
    expression_ = std::move(expression);
    tree_ = dynamic_cast<TscExpression*>(expression_.get());
    return *this;
}

bool TscCondition::Holds() const { return tree_ ? tree_->IsTrue() : expression_->GetValue().AsBoolean(); }
