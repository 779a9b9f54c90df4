#include "script/statements/Statements.h"

#include "script/component/Script.h"

#include <exception>
#include <utility>

TscTryStmt::TscTryStmt(TscScript& program, std::string sourcePos, std::string unitName, bool isExcept)
    : TscStatement(program, std::move(sourcePos), std::move(unitName)), isExcept_(isExcept), exceptPart_(MakeList()) {}

void TscTryStmt::Execute() {
    if (!Notify()) return;
    TscScript& program = Program();
    if (isExcept_) {
        try {
            RunList();
        } catch (const Exception& error) {
            program.AssignVariable("ExceptionClassName", Variant(std::string(error.ClassName())));
            program.AssignVariable("ExceptionMessage", Variant(error.Message()));
            exceptPart_->Execute();
        }
        return;
    }
    // The finally part runs whole whatever ended the guarded part; an
    // exception it raises replaces the one that was passing.
    std::exception_ptr passing;
    try {
        RunList();
    } catch (...) {
        passing = std::current_exception();
    }
    RunFinallyPart();
    if (passing) std::rethrow_exception(passing);
}

void TscTryStmt::RunFinallyPart() {
    TscScript& program = Program();
    // The flags that ended the guarded part wait until the finally part is done.
    const bool breakFlag = std::exchange(program.BreakFlag, false);
    const bool continueFlag = std::exchange(program.ContinueFlag, false);
    const bool exitFlag = std::exchange(program.ExitFlag, false);
    exceptPart_->Execute();
    program.BreakFlag = program.BreakFlag || breakFlag;
    program.ContinueFlag = program.ContinueFlag || continueFlag;
    program.ExitFlag = program.ExitFlag || exitFlag;
}

void TscBreakStmt::Execute() { Program().BreakFlag = true; }

void TscContinueStmt::Execute() { Program().ContinueFlag = true; }

void TscExitStmt::Execute() {
    if (!Notify()) return;
    Program().ExitFlag = true;
}
