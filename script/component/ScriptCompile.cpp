#include "script/component/Script.h"

#include "script/builder/ProgramBuilder.h"
#include "script/parser/ILParser.h"
#include "ui/core/Exceptions.h"

// Where an error outside the walk is shown: the language directive that
// names an unknown grammar stands on the first line.
constexpr const char* kFirstLinePosition = "1:1";

bool TscScript::Compile() {
    compileTarget_.ErrorMessage.clear();
    compileTarget_.ErrorPosition.clear();
    TscILParser parser(compileTarget_);
    try {
        parser.SelectLanguage(SyntaxType);
        if (!parser.ParseSource(lines_.Text())) return false;
        TscProgramBuilder builder(*this, parser);
        builder.BuildProgram();
    } catch (const Exception& error) {
        // An unknown or broken grammar, or a unit file that cannot be read.
        compileTarget_.ErrorMessage = error.Message();
        if (compileTarget_.ErrorPosition.empty()) compileTarget_.ErrorPosition = kFirstLinePosition;
        return false;
    }
    if (!compileTarget_.ErrorMessage.empty()) return false;
    compileTarget_.ErrorPosition.clear();
    return true;
}
