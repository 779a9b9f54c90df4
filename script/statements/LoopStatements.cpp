/*
 * Runs the loops over one shared frame: PassStarts notes the notice count, the body runs,
 * PassEnded decides whether to go on, and LoopEnded clears the break flag so that it does not end
 * an enclosing loop too. Break, continue and exit arrive as flags on the script; the exit flag is
 * left set, so outer loops end as well. The counting loops read their bounds once, the others test
 * their condition on each pass.
 */
#include "script/statements/Statements.h"

#include "script/component/Script.h"

std::uint64_t TscLoopStmt::PassStarts() const { return Program().LineNotices; }

bool TscLoopStmt::PassEnded(std::uint64_t noticesAtStart) {
    TscScript& program = Program();
    if (program.BreakFlag || program.ExitFlag) return false;
    // Continue ends only this pass. Left set, the flag would cut the next pass short after its
    // first statement.
    program.ContinueFlag = false;
    // A body that gave no line notice, such as an empty one, makes the loop notify for itself, so
    // each pass that goes on has had a notice and Notify can end the loop.
    return program.LineNotices != noticesAtStart || Notify();
}

void TscLoopStmt::LoopEnded() { Program().BreakFlag = false; }

TscRepeatStmt::TscRepeatStmt(TscScript& program, std::string sourcePos, std::string unitName,
                             std::unique_ptr<TscCustomExpression> condition, bool inverse)
    : TscLoopStmt(program, std::move(sourcePos), std::move(unitName)), condition_(std::move(condition)), inverse_(inverse) {}

void TscRepeatStmt::Execute() {
    if (!Notify()) return;
    while (true) {
        const std::uint64_t notices = PassStarts();
        RunList();
        if (!PassEnded(notices)) break;
        // With inverse_ false the loop ends once the condition holds; with inverse_ true it ends
        // once the condition fails. The body has run at least once either way.
        if (condition_.Holds() == !inverse_) break;
    }
    LoopEnded();
}

TscWhileStmt::TscWhileStmt(TscScript& program, std::string sourcePos, std::string unitName,
                           std::unique_ptr<TscCustomExpression> condition)
    : TscLoopStmt(program, std::move(sourcePos), std::move(unitName)), condition_(std::move(condition)) {}

void TscWhileStmt::Execute() {
    if (!Notify()) return;
    while (condition_.Holds()) {
        const std::uint64_t notices = PassStarts();
        RunList();
        if (!PassEnded(notices)) break;
    }
    LoopEnded();
}

TscForStmt::TscForStmt(TscScript& program, std::string sourcePos, std::string unitName, TscCustomVariable& variable,
                       std::unique_ptr<TscCustomExpression> begin, std::unique_ptr<TscCustomExpression> end, bool down)
    : TscLoopStmt(program, std::move(sourcePos), std::move(unitName)), variable_(&variable), begin_(std::move(begin)),
      end_(std::move(end)), down_(down) {}

void TscForStmt::Execute() {
    const std::int32_t first = begin_->GetValue().AsInteger();
    const std::int32_t last = end_->GetValue().AsInteger();
    if (!Notify()) return;
    // 64-bit counter: a loop up to the largest integer still ends.
    const std::int64_t step = down_ ? -1 : 1;
    // Counts in i, not in the script's variable, so a body that assigns the variable does not
    // change the number of passes. From 3 down to 1 gives 3, 2, 1; from 3 up to 1 gives no pass,
    // and the variable keeps its old value.
    for (std::int64_t i = first; down_ ? i >= last : i <= last; i += step) {
        variable_->StoredValue() = Variant(static_cast<std::int32_t>(i));
        const std::uint64_t notices = PassStarts();
        RunList();
        if (!PassEnded(notices)) break;
    }
    LoopEnded();
}

TscVbForStmt::TscVbForStmt(TscScript& program, std::string sourcePos, std::string unitName, TscCustomVariable& variable,
                           std::unique_ptr<TscCustomExpression> begin, std::unique_ptr<TscCustomExpression> end,
                           std::unique_ptr<TscCustomExpression> step)
    : TscLoopStmt(program, std::move(sourcePos), std::move(unitName)), variable_(&variable), begin_(std::move(begin)),
      end_(std::move(end)), step_(std::move(step)) {}

void TscVbForStmt::Execute() {
    // The counter stays a Variant, so steps need not be whole: 1 to 2 by 0.5 gives 1, 1.5 and 2.
    Variant counter = begin_->GetValue();
    const Variant last = end_->GetValue();
    const Variant step = step_ ? step_->GetValue() : Variant(1);
    if (!Notify()) return;
    // The sign of the step picks the comparison once, before the first pass.
    const bool down = step < Variant(0);
    while (down ? counter >= last : counter <= last) {
        variable_->StoredValue() = counter;
        const std::uint64_t notices = PassStarts();
        RunList();
        if (!PassEnded(notices)) break;
        counter = counter + step;
    }
    LoopEnded();
}

TscCppForStmt::TscCppForStmt(TscScript& program, std::string sourcePos, std::string unitName)
    : TscLoopStmt(program, std::move(sourcePos), std::move(unitName)), first_(MakeList()), second_(MakeList()) {}

void TscCppForStmt::Execute() {
    if (!Notify()) return;
    first_->Execute();
    // The first list may have ended the script, and then the condition must not be evaluated.
    if (Program().Terminated) return;
    while (condition_.Holds()) {
        const std::uint64_t notices = PassStarts();
        RunList();
        if (!PassEnded(notices)) break;
        // Also runs after a continue, whose flag PassEnded has cleared, but not after a break or
        // an exit.
        second_->Execute();
    }
    LoopEnded();
}
