#include "script/component/Script.h"

#include "script/builder/ProgramBuilder.h"
#include "script/parser/ILParser.h"

// Errors in the text are answered false with their message and place. A
// language the registry lacks, a grammar naming a rule it does not define,
// and a used unit's file that cannot be read are no errors of the text: they
// pass to the caller.
bool TscScript::Compile() {
    compileTarget_.ErrorMessage.clear();
    compileTarget_.ErrorPosition.clear();
    TscILParser parser(compileTarget_);
    parser.SelectLanguage(SyntaxType);
    if (!parser.ParseSource(lines_.Text())) return false;
    TscProgramBuilder builder(*this, parser);
    builder.BuildProgram();
    if (!compileTarget_.ErrorMessage.empty()) return false;
    compileTarget_.ErrorPosition.clear();
    return true;
}
