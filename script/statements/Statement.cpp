#include "script/statements/Statement.h"

#include "script/component/Script.h"

TscStatement::TscStatement(TscScript& program, std::string sourcePos, std::string unitName)
    : program_(&program), sourcePos_(std::move(sourcePos)), unitName_(std::move(unitName)) {}

void TscStatement::Execute() {
    TscScript& program = Program();
    const int last = Count() - 1;
    for (int i = 0; i < last; ++i) {
        if (program.Terminated) return;
        Child(i)->Execute();
        if (program.BreakFlag || program.ContinueFlag || program.ExitFlag) return;
    }
    // The last child ends the list whatever it sets: it runs as the list's
    // own tail, and a list of one statement costs a jump.
    if (last >= 0 && !program.Terminated) Child(last)->Execute();
}

std::unique_ptr<TscStatement> TscStatement::MakeList() const {
    return std::make_unique<TscStatement>(*program_, sourcePos_, unitName_);
}
