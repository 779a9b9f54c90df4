/*
 * Chooses at run time which list of statements runs. An if tests its condition once, while a case
 * runs the first of its children whose labels contain the selector's value. Either falls back to
 * an else list that the constructor makes, so it can be run without a null test.
 */
#include "script/statements/Statements.h"

#include "script/component/Script.h"

TscIfStmt::TscIfStmt(TscScript& program, std::string sourcePos, std::string unitName,
                     std::unique_ptr<TscCustomExpression> condition)
    : TscStatement(program, std::move(sourcePos), std::move(unitName)), condition_(std::move(condition)),
      elsePart_(MakeList()) {}

void TscIfStmt::Execute() {
    if (!Notify()) return;
    if (condition_.Holds()) RunList();
    else elsePart_->RunList();
}

TscCaseSelector::TscCaseSelector(TscScript& program, std::string sourcePos, std::string unitName,
                                 std::unique_ptr<TscSetExpression> labels)
    : TscStatement(program, std::move(sourcePos), std::move(unitName)), labels_(std::move(labels)) {}

TscCaseStmt::TscCaseStmt(TscScript& program, std::string sourcePos, std::string unitName,
                         std::unique_ptr<TscCustomExpression> selector)
    : TscStatement(program, std::move(sourcePos), std::move(unitName)), selector_(std::move(selector)),
      elsePart_(MakeList()) {}

void TscCaseStmt::Execute() {
    // Read once, and before Notify, so the selector is evaluated even when Notify then stops the
    // statement.
    const Variant value = selector_->GetValue();
    if (!Notify()) return;
    for (int i = 0; i < Count(); ++i) {
        // The cast is unchecked: a case may hold only TscCaseSelector children.
        auto* branch = static_cast<TscCaseSelector*>(Child(i));
        if (!branch->Labels().Contains(value)) continue;
        branch->Execute();
        return;
    }
    elsePart_->RunList();
}
