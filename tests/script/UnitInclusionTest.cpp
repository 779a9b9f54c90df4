// Units named in a uses clause: where their source comes from, the order
// and once-only rule of inclusion, and errors inside them.
#include "HostedScript.h"
#include "ILOutline.h"

#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Compiles small scripts whose uses clauses name other units, then checks the outline, the order
// in which unit texts are asked for and the unit an error is charged to. Unit text comes from the
// OnGetUnit callback, served here from a map, or from files along IncludePath. With this fixture a
// test fills units before parsing, the callback logs names in asked while the parser runs, and the
// test reads the log afterwards. Syntax errors come back in the outcome, while an unreadable file
// or an unregistered language is thrown.
struct UnitScript {
    TscCompileTarget script;
    std::map<std::string, std::string> units;
    std::vector<std::string> asked;

    UnitScript() {
        // The callback holds this, so a copy of the fixture would go on reading and logging in the
        // original. A name that is not in the map leaves text as it was passed in.
        script.OnGetUnit = [this](const std::string& name, std::string& text) {
            asked.push_back(name);
            auto unit = units.find(name);
            if (unit != units.end()) text = unit->second;
        };
    }
};

// Looks only at the direct children of the program, so a unit included from inside another unit is
// not listed.
std::string UsedUnits(const TscXMLItem& program) {
    std::string names;
    for (int i = 0; i < program.Count(); ++i)
        if (program.Items(i)->Name() == "uses") names += program.Items(i)->Prop("unit") + ";";
    return names;
}

}  // namespace

TEST(ScriptUnits, UnitsComeInLastNameFirstWithTheirWholeForm) {
    UnitScript u;
    u.units["a.pas"] = "var x: integer; begin end.";
    u.units["b.pas"] = "procedure P; begin end; begin end.";
    const ParseOutcome outcome = ParsePascal("uses 'a.pas', 'b.pas'; begin P end.", &u.script);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.outline,
              "uses(program(procedure(name:P compoundstmt) compoundstmt types)) "
              "uses(program(var(ident:x type:integer) compoundstmt types)) "
              "compoundstmt(callstmt(dsgn(node:P)))");
    // The clause is worked from its last name back, and the outline above shows the same order:
    // the procedure of b.pas stands before the variable of a.pas.
    EXPECT_EQ(u.asked, (std::vector<std::string>{"b.pas", "a.pas"}));
}

TEST(ScriptUnits, EachUnitIsIncludedOnceHoweverOftenNamed) {
    UnitScript u;
    u.units["a.pas"] = "uses 'b.pas', 'A.PAS'; begin end.";
    u.units["b.pas"] = "uses 'a.pas'; begin end.";  // a cycle
    RegisterScriptGrammars();
    TscILParser parser(u.script);
    parser.SelectLanguage("PascalScript");
    ASSERT_TRUE(parser.ParseSource("uses 'a.pas', 'b.pas', 'a.pas'; begin end.")) << u.script.ErrorMessage;
    // The last 'a.pas' is taken first. Inside it 'A.PAS' is the same unit despite its case and is
    // skipped, then b.pas is loaded, whose own 'a.pas' is skipped too. This needs a unit to be
    // noted as used before its text is parsed, or the cycle would not end.
    EXPECT_EQ(u.asked, (std::vector<std::string>{"a.pas", "b.pas"}));
    // b.pas was included within a.pas, so the later mention at the top adds no second entry.
    EXPECT_EQ(UsedUnits(*parser.ILDocument().Root()), "a.pas;");
    EXPECT_EQ(parser.UsesList(), (std::vector<std::string>{"a.pas", "b.pas"}));
}

TEST(ScriptUnits, AnErrorInAUnitIsTheScriptsWithTheUnitsName) {
    UnitScript u;
    u.units["outer.pas"] = "uses 'inner.pas'; begin end.";
    u.units["inner.pas"] = "begin\r\n  x := 1\r\n  y := 2\r\nend.";
    const ParseOutcome outcome = ParsePascal("uses 'outer.pas'; begin end.", &u.script);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "';' expected");
    EXPECT_EQ(outcome.position, "3:3");
    EXPECT_EQ(u.script.ErrorUnit, "inner.pas");
}

TEST(ScriptUnits, ABuildErrorInAUnitNamesTheUnit) {
    struct Case {
        const char* source;
        const char* message;
        const char* position;
        const char* unit;
    };
    const std::map<std::string, std::string> units = {
        {"bad.pas", "procedure P;\nbegin x := 1 end;\nbegin end."},
        {"outer.pas", "uses 'inner.pas';\nprocedure Q; begin P end;\nbegin end."},
        {"inner.pas", "var i: Integer;\nprocedure P; begin i := 'text' end;\nbegin end."},
        {"good.pas", "procedure P; begin end;\nbegin end."},
    };
    // Positions count within the unit named beside them. An undeclared name is reported one column
    // past its start, so "x" at column 7 gives 2:8, while the type mismatch points at the start of
    // "i", column 20. The last case has an empty unit name: once good.pas is done, errors belong
    // to the script again.
    const Case cases[] = {
        {"uses 'bad.pas';\nbegin end.", "Undeclared identifier: 'x'", "2:8", "bad.pas"},
        {"uses 'outer.pas';\nbegin end.", "Incompatible types: 'Integer', 'String'", "2:20", "inner.pas"},
        {"uses 'good.pas';\nbegin P; y := 2 end.", "Undeclared identifier: 'y'", "2:11", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.source);
        HostedScript hosted;
        hosted.script.CompileTarget().OnGetUnit = [&units](const std::string& name, std::string& text) {
            const auto unit = units.find(name);
            if (unit != units.end()) text = unit->second;
        };
        EXPECT_FALSE(hosted.Compile(test.source));
        EXPECT_EQ(hosted.script.ErrorMessage(), test.message);
        EXPECT_EQ(hosted.script.ErrorPosition(), test.position);
        EXPECT_EQ(hosted.script.ErrorUnit(), test.unit);
    }
}

TEST(ScriptUnits, AUnitMayNameItsLanguageButOnlyARegisteredOne) {
    UnitScript u;
    u.units["p.pas"] = "#language PascalScript\r\nconst C = 2; begin end.";
    u.units["q.pas"] = "#language Nowhere\r\nbegin end.";
    EXPECT_EQ(ParsePascal("uses 'p.pas'; begin end.", &u.script).outline,
              "uses(program(const(ident:C expr(number:2)) compoundstmt types)) compoundstmt");
    // An unregistered language is not a syntax error in the outcome; the exception passes through
    // ParsePascal to the caller.
    EXPECT_THROW(ParsePascal("uses 'q.pas'; begin end.", &u.script), Exception);
}

// The bound of a script's text holds for the script with its units: units
// each under it but together past it are refused like one long text.
TEST(ScriptUnits, UnitsTogetherLongerThanTheBoundAreRefused) {
    std::string half;
    // Stops at the first size past half the bound, so one such unit fits and two do not. The
    // numbered names keep the constants within a unit distinct.
    for (int i = 0; half.size() < kLargestScriptSource / 2 + 1; ++i) half += "const C" + std::to_string(i) + " = 1;\r\n";
    half += "begin end.";
    std::vector<std::string> asked;
    // The caller passes in hosted so that its error fields can be read after the compile. The
    // callback keeps references to half and asked, which outlive both scripts.
    const auto compiled = [&](const std::string& source, HostedScript& hosted) {
        hosted.script.CompileTarget().OnGetUnit = [&](const std::string& name, std::string& text) {
            asked.push_back(name);
            text = half;
        };
        return hosted.Compile(source);
    };
    HostedScript both;
    EXPECT_FALSE(compiled("uses 'a.pas', 'b.pas'; begin end.", both));
    EXPECT_EQ(both.script.ErrorMessage(), "Текст сценария вместе с модулями больше 1 МБ");
    EXPECT_EQ(both.script.ErrorPosition(), "1:1");
    // b.pas is loaded first and still fits. The total passes the bound when a.pas arrives, so the
    // error names that unit at its very start.
    EXPECT_EQ(both.script.ErrorUnit(), "a.pas");
    EXPECT_EQ(asked, (std::vector<std::string>{"b.pas", "a.pas"}));
    HostedScript one;
    EXPECT_TRUE(compiled("uses 'a.pas'; begin end.", one)) << one.script.ErrorMessage();
}

TEST(ScriptUnits, AnEmptyUnitLeavesAnEmptyPlace) {
    UnitScript u;
    const ParseOutcome outcome = ParsePascal("uses 'none.pas'; begin end.", &u.script);
    ASSERT_TRUE(outcome.ok);
    // The callback has no such name and supplies no text. That is accepted, and the uses item
    // stays in the outline without a program inside.
    EXPECT_EQ(outcome.outline, "uses compoundstmt");
}

TEST(ScriptUnits, FilesAreFoundAlongTheIncludePath) {
    TempFolder first, second;
    second.Write("lib.pas", "const K = 1; begin end.");
    first.Write("other.pas", "begin end.");
    TscCompileTarget script;
    // lib.pas exists only in the second folder, so the search has to go on after a miss in the
    // first. One path ends in a slash and the other does not, so both forms must join properly
    // with a file name.
    script.IncludePath = {first.Path().string(), second.Path().string() + "/"};
    const ParseOutcome outcome = ParsePascal("uses 'lib.pas'; begin end.", &script);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.outline, "uses(program(const(ident:K expr(number:1)) compoundstmt types)) compoundstmt");
}

TEST(ScriptUnits, AMissingOrUnreadableUnitFileSaysWhichAndWhy) {
    TempFolder folder;
    TscCompileTarget script;
    script.IncludePath = {folder.Path().string()};
    // A directory bearing the unit's name exists but cannot be read as a file, so a check for
    // existence alone would not catch it.
    std::filesystem::create_directory(folder.Path() / "dir.pas");
    for (const char* name : {"missing.pas", "dir.pas"}) {
        try {
            ParsePascal("uses '" + std::string(name) + "'; begin end.", &script);
            // Without this, a parse that threw nothing would pass unnoticed. It does not end the
            // test, so the other name is still tried.
            ADD_FAILURE() << name << ": no exception";
        } catch (const EFOpenError& e) {
            EXPECT_NE(e.Message().find("Не удалось прочитать файл"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find((folder.Path() / name).string()), std::string::npos) << e.Message();
        }
    }
}

TEST(ScriptUnits, NestingThroughUnitsIsBoundedToo) {
    // A chain of units each naming the next: the walk's depth runs on across them.
    UnitScript u;
    for (int i = 0; i < 2000; ++i)
        u.units["u" + std::to_string(i)] = "uses 'u" + std::to_string(i + 1) + "'; begin end.";
    const ParseOutcome outcome = ParsePascal("uses 'u0'; begin end.", &u.script);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, kNestingTooDeep);
    // The limit is reached while some unit is being parsed, so a unit must be named; which one
    // depends on the limit and is left open.
    EXPECT_FALSE(u.script.ErrorUnit.empty());

    UnitScript ten;
    for (int i = 0; i < 10; ++i)
        ten.units["u" + std::to_string(i)] = i == 9 ? "begin end." : "uses 'u" + std::to_string(i + 1) + "'; begin end.";
    const ParseOutcome chain = ParsePascal("uses 'u0'; begin end.", &ten.script);
    EXPECT_TRUE(chain.ok) << chain.message;
    // u0 to u9 are asked for once apiece, and u9 names no further unit, which ends the chain well
    // inside the limit.
    EXPECT_EQ(ten.asked.size(), 10u);
}
