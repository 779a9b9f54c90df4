/*
 * Builds statement trees by hand, without a parser, runs them with Execute and compares what they
 * leave behind. Most tests put calls of a host routine named Log into the tree; it writes down
 * each value it gets, and the joined record shows which statements ran and in what order. Others
 * read the variables afterwards, where conversion and read hooks matter. Statements and
 * expressions are created for a given program, the main script or a routine's local one, and are
 * then moved into the tree that owns them. The tests cover loops, branching, errors, exit,
 * termination and assignments.
 */
#include "ProgramParts.h"

#include "ui/variant/VariantErrors.h"

using namespace program_parts;

namespace {

// Records each value it is given, as a host routine would: Log(value).
class Recorder : public TscCustomVariable {
public:
    // The parameter added here is the one GetValue reads as GetParam(0); a call fills it before
    // the routine is asked for its value.
    Recorder() : TscCustomVariable("Log", "", fvtVariant) {
        Add(std::make_unique<TscParamItem>("Value", fvtVariant, "", false, false));
    }
    // Reading the value is the call itself, so each read adds one record. Values are kept as text,
    // which is why fractions show up with a decimal comma in the expected strings.
    Variant GetValue() override {
        Seen.push_back(GetParam(0)->GetValue().AsString());
        return Variant::Null();
    }
    // Collects across runs of the same script: a test that executes twice either clears it or
    // expects both runs in one string.
    std::vector<std::string> Seen;
};

// A host routine that raises the library's exception with its argument as message.
class Raiser : public TscCustomVariable {
public:
    Raiser() : TscCustomVariable("RaiseException", "", fvtVariant) {
        Add(std::make_unique<TscParamItem>("Param", fvtString, "", false, false));
    }
    // Gives no value back: the throw leaves through whatever statement made the call.
    Variant GetValue() override { throw Exception(GetParam(0)->GetValue().AsString()); }
};

struct ScriptWithLog {
    TscScript script{nullptr};
    // Points into the script's table, which owns the recorder; good only as long as the entry
    // stays there.
    Recorder* log;
    ScriptWithLog() {
        auto recorder = std::make_unique<Recorder>();
        log = recorder.get();
        script.Add("Log", std::move(recorder));
    }
    // Log(<expression>) as a call statement of the given program.
    std::unique_ptr<TscCallStmt> LogOf(TscScript& program, std::unique_ptr<TscCustomExpression> value) {
        // The statement belongs to the program passed in, which may be a routine's local one,
        // while the recorder called is the same one of the main script.
        return Call(program, CallOf(program, *log, ArgList(std::move(value))));
    }
    std::string Seen() const {
        std::string text;
        // A space goes before each value but the first, so an empty record gives an empty string.
        for (const std::string& value : log->Seen) text += (text.empty() ? "" : " ") + value;
        return text;
    }
};

}  // namespace

TEST(StatementTest, CountingLoops) {
    struct Case {
        const char* source;
        int first;
        int last;
        bool down;
        const char* seen;
        int variableAfter;
    };
    // The variable holds 77 beforehand. A loop with no pass leaves it so, and one that ran leaves
    // the last value used, 4 for "1 to 4" and not 5. The case ending at 2147483647 must stop
    // without counting past the largest Integer.
    const Case cases[] = {
        {"for i := 5 to 1", 5, 1, false, "", 77},
        {"for i := 1 downto 1", 1, 1, true, "1", 1},
        {"for i := 1 to 4", 1, 4, false, "1 2 3 4", 4},
        {"for i := 3 downto 1", 3, 1, true, "3 2 1", 1},
        {"for i := 2147483646 to 2147483647", 2147483646, 2147483647, false, "2147483646 2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ScriptWithLog s;
        TscVariable& i = Declare(s.script, "i", fvtInt);
        i.SetValue(Variant(77));
        // The bounds are expressions, as a parser would give them, and the last argument turns the
        // count downwards.
        auto loop = std::make_unique<TscForStmt>(s.script, "1:1", "", i, Expr(s.script, C(c.first)),
                                                 Expr(s.script, C(c.last)), c.down);
        loop->AddStatement(s.LogOf(s.script, Expr(s.script, V(i))));
        s.script.RootStatement().AddStatement(std::move(loop));
        s.script.Execute();
        EXPECT_EQ(s.Seen(), c.seen);
        EXPECT_EQ(i.GetValue().AsInteger(), c.variableAfter);
    }
}

TEST(StatementTest, ForLoopCounterIsHeldByTheStatement) {
    ScriptWithLog s;
    TscVariable& i = Declare(s.script, "i", fvtInt);
    auto loop = std::make_unique<TscForStmt>(s.script, "1:1", "", i, Expr(s.script, C(1)), Expr(s.script, C(3)), false);
    // Overwrites the loop variable in each pass. If the loop counted with the variable itself, 100
    // would be past the end value 3 and a single pass would run; the statement's own count still
    // gives three.
    loop->AddStatement(Assign(s.script, i, Expr(s.script, C(100))));
    loop->AddStatement(s.LogOf(s.script, Expr(s.script, V(i))));
    s.script.RootStatement().AddStatement(std::move(loop));
    s.script.Execute();
    EXPECT_EQ(s.Seen(), "100 100 100");
}

TEST(StatementTest, BasicStyleLoopWithAFractionalStep) {
    ScriptWithLog s;
    // A Variant, since the passes give whole and fractional values in turn.
    TscVariable& x = Declare(s.script, "x", fvtVariant);
    // From 2 down to 0 in steps of -0.5: the sign of the step sets the direction, and the end
    // value gets its pass too. Halves are exact in binary, so the count lands on 0 itself.
    auto loop = std::make_unique<TscVbForStmt>(s.script, "1:1", "", x, Expr(s.script, C(2)), Expr(s.script, C(0)),
                                               Expr(s.script, C(-0.5)));
    loop->AddStatement(s.LogOf(s.script, Expr(s.script, V(x))));
    s.script.RootStatement().AddStatement(std::move(loop));
    s.script.Execute();
    EXPECT_EQ(s.Seen(), "2 1,5 1 0,5 0");
}

TEST(StatementTest, BreakEndsTheInnerLoopAndContinueSkipsToTheNextPass) {
    ScriptWithLog s;
    TscScript& p = s.script;
    TscVariable& i = Declare(p, "i", fvtInt);
    TscVariable& j = Declare(p, "j", fvtInt);
    // for i := 1 to 3 do begin
    //   for j := 1 to 3 do begin if j = 2 then continue; if j = 3 then break; Log(j) end;
    //   if i = 2 then continue; Log(i * 10)
    // end; Log(99)
    auto inner = std::make_unique<TscForStmt>(p, "2:1", "", j, Expr(p, C(1)), Expr(p, C(3)), false);
    // Both conditions stand before Log(j): j = 2 goes on to the next pass, j = 3 ends the loop,
    // and so only j = 1 is logged.
    auto skip = std::make_unique<TscIfStmt>(p, "3:1", "", Expr(p, {V(j), Op("="), C(2)}));
    skip->AddStatement(std::make_unique<TscContinueStmt>(p, "3:2", ""));
    auto stop = std::make_unique<TscIfStmt>(p, "4:1", "", Expr(p, {V(j), Op("="), C(3)}));
    stop->AddStatement(std::make_unique<TscBreakStmt>(p, "4:2", ""));
    inner->AddStatement(std::move(skip));
    inner->AddStatement(std::move(stop));
    inner->AddStatement(s.LogOf(p, Expr(p, V(j))));
    auto outer = std::make_unique<TscForStmt>(p, "1:1", "", i, Expr(p, C(1)), Expr(p, C(3)), false);
    outer->AddStatement(std::move(inner));
    // Runs after the inner loop has ended by its break. It must act on the outer loop alone, and
    // the break must not have ended that one.
    auto skipOuter = std::make_unique<TscIfStmt>(p, "5:1", "", Expr(p, {V(i), Op("="), C(2)}));
    skipOuter->AddStatement(std::make_unique<TscContinueStmt>(p, "5:2", ""));
    outer->AddStatement(std::move(skipOuter));
    outer->AddStatement(s.LogOf(p, Expr(p, {V(i), Op("*"), C(10)})));
    p.RootStatement().AddStatement(std::move(outer));
    p.RootStatement().AddStatement(s.LogOf(p, Expr(p, C(99))));
    p.Execute();
    // For i = 1 the inner loop logs 1 and the outer 10; i = 2 logs 1 and skips its 20; i = 3 logs
    // 1 and 30. The 99 shows that no break or continue is still pending after the loops.
    EXPECT_EQ(s.Seen(), "1 10 1 1 30 99");
}

TEST(StatementTest, WhileAndRepeatInBothSenses) {
    struct Case {
        const char* source;
        int kind;  // 0 while, 1 repeat-until, 2 do-while
        const char* seen;
    };
    const Case cases[] = {
        {"while n < 3 do n := n + 1", 0, "1 2 3"},
        {"repeat n := n + 1 until n >= 3", 1, "1 2 3"},
        {"do n := n + 1 while n < 3", 2, "1 2 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ScriptWithLog s;
        TscScript& p = s.script;
        TscVariable& n = Declare(p, "n", fvtInt);
        // The increment and the conditions need a number to start from.
        n.SetValue(Variant(0));
        std::unique_ptr<TscStatement> loop;
        // The while loop tests before its body and the two others after it. The last argument of
        // TscRepeatStmt gives the sense: false ends the loop once the condition holds, true goes
        // on while it holds.
        if (c.kind == 0) loop = std::make_unique<TscWhileStmt>(p, "1:1", "", Expr(p, {V(n), Op("<"), C(3)}));
        else if (c.kind == 1) loop = std::make_unique<TscRepeatStmt>(p, "1:1", "", Expr(p, {V(n), Op(">="), C(3)}), false);
        else loop = std::make_unique<TscRepeatStmt>(p, "1:1", "", Expr(p, {V(n), Op("<"), C(3)}), true);
        // Goes into the body before the log call, so n is logged as 1, 2, 3 and the conditions see
        // the raised value.
        loop->AddStatement(Compound<TscAssignPlusStmt>(p, n, Expr(p, C(1))));
        loop->AddStatement(s.LogOf(p, Expr(p, V(n))));
        p.RootStatement().AddStatement(std::move(loop));
        p.Execute();
        EXPECT_EQ(s.Seen(), c.seen);
    }
}

TEST(StatementTest, CaseRunsOnlyTheFirstMatchingBranch) {
    struct Case {
        int selector;
        const char* seen;
    };
    // 2 matches both selectors, as part of 1..3 and as a label of the second, and must run the
    // first alone. 4 matches the second only, and 7 neither.
    for (const Case& c : {Case{2, "first"}, Case{4, "second"}, Case{7, "else"}}) {
        SCOPED_TRACE(c.selector);
        ScriptWithLog s;
        TscScript& p = s.script;
        auto statement = std::make_unique<TscCaseStmt>(p, "1:1", "", Expr(p, C(c.selector)));
        auto firstLabels = std::make_unique<TscSetExpression>();
        firstLabels->AddElement(Expr(p, C(1)));
        // The marker between two elements makes them a range, so these labels mean 1..3 and not 1
        // and 3.
        firstLabels->AddRangeMarker();
        firstLabels->AddElement(Expr(p, C(3)));
        auto first = std::make_unique<TscCaseSelector>(p, "2:1", "", std::move(firstLabels));
        first->AddStatement(s.LogOf(p, Expr(p, C("first"))));
        auto secondLabels = std::make_unique<TscSetExpression>();
        secondLabels->AddElement(Expr(p, C(2)));
        secondLabels->AddElement(Expr(p, C(4)));
        auto second = std::make_unique<TscCaseSelector>(p, "3:1", "", std::move(secondLabels));
        second->AddStatement(s.LogOf(p, Expr(p, C("second"))));
        // Selectors are tried in the order they are added, which is what makes the first win for
        // 2.
        statement->AddStatement(std::move(first));
        statement->AddStatement(std::move(second));
        // The else branch is a part of the case statement, not one more selector, and runs when no
        // selector matched.
        statement->ElsePart().AddStatement(s.LogOf(p, Expr(p, C("else"))));
        p.RootStatement().AddStatement(std::move(statement));
        p.Execute();
        EXPECT_EQ(s.Seen(), c.seen);
    }
}

TEST(StatementTest, TryExceptCatchesDivisionByZeroByItsKind) {
    struct Case {
        const char* source;
        std::vector<Piece> pieces;
        const char* className;
    };
    std::vector<Case> cases;
    // The operator decides the class: div with zero raises EDivByZero and / with zero EZeroDivide.
    // In the third case the text is no number, so the multiplication fails on the conversion.
    cases.push_back({"x := 1 div 0", {C(1), Op("div"), C(0)}, "EDivByZero"});
    cases.push_back({"x := 1 / 0", {C(1), Op("/"), C(0)}, "EZeroDivide"});
    cases.push_back({"x := 'a' * 2", {C("a"), Op("*"), C(2)}, "EVariantTypeCastError"});
    // Not const, because each case's pieces are moved out into its expression; a case can be used
    // just once.
    for (Case& c : cases) {
        SCOPED_TRACE(c.source);
        ScriptWithLog s;
        TscScript& p = s.script;
        // The script starts without these two variables. They are added before the tree is built,
        // as the except part refers to one of them, and the try statement fills them when it
        // catches an error.
        p.AddVariable("ExceptionClassName", "String", Variant(""));
        p.AddVariable("ExceptionMessage", "String", Variant(""));
        TscVariable& x = Declare(p, "x", fvtInt);
        // The last argument true makes this a try-except, which ends the error; false, as in the
        // tests below, makes a try-finally.
        auto guarded = std::make_unique<TscTryStmt>(p, "1:1", "", true);
        auto failing = std::make_unique<TscAssignmentStmt>(p, "2:1", "");
        std::string errorPos;
        failing->Prepare(Designate(p, x), Expr(p, std::move(c.pieces), &errorPos));
        guarded->AddStatement(std::move(failing));
        // Stands after the failing assignment in the same block, so its absence from the record
        // shows that the block was left at once.
        guarded->AddStatement(s.LogOf(p, Expr(p, C("not reached"))));
        guarded->ExceptPart().AddStatement(s.LogOf(p, Expr(p, V(*p.Find("ExceptionClassName")))));
        p.RootStatement().AddStatement(std::move(guarded));
        p.RootStatement().AddStatement(s.LogOf(p, Expr(p, C("after"))));
        p.Execute();
        // The class name comes from the except part, and "after" shows that the script went on
        // past the try statement.
        EXPECT_EQ(s.Seen(), std::string(c.className) + " after");
        EXPECT_FALSE(p.Find("ExceptionMessage")->GetValue().AsString().empty());
    }
}

TEST(StatementTest, RaisedErrorRunsFinallyAndLeavesTheScriptUsable) {
    ScriptWithLog s;
    TscScript& p = s.script;
    auto raiser = std::make_unique<Raiser>();
    // Taken before the move, as the call below needs the routine itself and not just its name.
    Raiser& raise = *raiser;
    p.Add("RaiseException", std::move(raiser));
    auto guarded = std::make_unique<TscTryStmt>(p, "1:1", "", false);
    guarded->AddStatement(Call(p, CallOf(p, raise, ArgList(Expr(p, C("Нет данных"))))));
    // ExceptPart holds the statements of the finally branch too when the try statement was built
    // with false.
    guarded->ExceptPart().AddStatement(s.LogOf(p, Expr(p, C("finally"))));
    p.RootStatement().AddStatement(std::move(guarded));
    try {
        p.Execute();
        // Reached only if Execute returns: a finally branch must run and then let the error
        // through.
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Нет данных");
    }
    EXPECT_EQ(s.Seen(), "finally");
    // Execute has to put its state back on the way out with an error as well, or the run below
    // would not start afresh.
    EXPECT_FALSE(p.Running);
    EXPECT_FALSE(p.ExitFlag);
    // Empties the tree of the raising statement; the entries of the script stay, so Log can be
    // called again.
    p.RootStatement().Clear();
    p.RootStatement().AddStatement(s.LogOf(p, Expr(p, C("again"))));
    p.Execute();
    // The record was not cleared, so it holds the first run's "finally" followed by the second
    // run's "again".
    EXPECT_EQ(s.Seen(), "finally again");
}

TEST(StatementTest, ExitInsideTryFinallyInAProcedureRunsFinallyThenLeavesTheProcedure) {
    ScriptWithLog s;
    TscScript& p = s.script;
    TscProcVariable& proc = DeclareProc(p, "Work", false, fvtVariant, {});
    TscScript& local = proc.LocalProgram();
    auto guarded = std::make_unique<TscTryStmt>(local, "1:1", "", false);
    // Sets the exit going inside the guarded block. "after exit" and "after try" must both be
    // skipped, while the finally part between them still runs in full.
    guarded->AddStatement(std::make_unique<TscExitStmt>(local, "2:1", ""));
    guarded->AddStatement(s.LogOf(local, Expr(local, C("after exit"))));
    guarded->ExceptPart().AddStatement(s.LogOf(local, Expr(local, C("finally"))));
    local.RootStatement().AddStatement(std::move(guarded));
    local.RootStatement().AddStatement(s.LogOf(local, Expr(local, C("after try"))));
    // The procedure takes no arguments, hence the empty list.
    p.RootStatement().AddStatement(Call(p, CallOf(p, proc, {})));
    p.RootStatement().AddStatement(s.LogOf(p, Expr(p, C("main goes on"))));
    p.Execute();
    // The exit ends with the procedure that asked for it; the caller's next statement runs.
    EXPECT_EQ(s.Seen(), "finally main goes on");
}

TEST(StatementTest, TerminateFromTheRunLineHandlerStopsEveryLevel) {
    ScriptWithLog s;
    TscScript& p = s.script;
    // Declared in the main script though the loop is in the procedure, so the handler below can
    // read it by reference from outside.
    TscVariable& i = Declare(p, "i", fvtInt);
    i.SetValue(Variant(0));
    TscProcVariable& proc = DeclareProc(p, "Work", false, fvtVariant, {});
    TscScript& local = proc.LocalProgram();
    // procedure Work; begin for i := 1 to 10 do begin Log(i); Log('second') end end
    auto loop = std::make_unique<TscForStmt>(local, "1:1", "", i, Expr(local, C(1)), Expr(local, C(10)), false);
    loop->AddStatement(s.LogOf(local, Expr(local, V(i))));
    loop->AddStatement(s.LogOf(local, Expr(local, C("second"))));
    local.RootStatement().AddStatement(std::move(loop));
    p.RootStatement().AddStatement(Call(p, CallOf(p, proc, {})));
    p.RootStatement().AddStatement(s.LogOf(p, Expr(p, C("main after"))));
    int notices = 0;
    // Set on the main script alone, it also hears the procedure's statements, whose notices climb
    // to it; the sender tells the two programs apart.
    p.OnRunLine = [&](TscScript& sender, const std::string&, const std::string&) {
        ++notices;
        // On the second pass's first statement: stop everything.
        if (i.GetValue().AsInteger() == 2 && &sender == &local) p.Terminate();
    };
    p.Execute();
    // The first pass logs 1 and "second". In the second pass the notice comes before Log(i) runs,
    // so the stop keeps back the 2, the remaining passes and "main after".
    EXPECT_EQ(s.Seen(), "1 second");
    // The flags must be down again in both programs once Execute is back, or the next run would
    // end before its first statement.
    EXPECT_FALSE(p.Terminated);
    EXPECT_FALSE(local.Terminated);

    // Without the handler nothing asks for a stop. The second run then logs ten passes of two
    // values and "main after", 10 * 2 + 1 = 21.
    p.OnRunLine = nullptr;
    s.log->Seen.clear();
    p.Execute();
    EXPECT_EQ(s.log->Seen.size(), 21u) << "the next run starts from the beginning";
    EXPECT_GT(notices, 0);
}

TEST(StatementTest, CompoundAssignmentsIncrementsAndTextAppends) {
    ScriptWithLog s;
    TscScript& p = s.script;
    TscVariable& n = Declare(p, "n", fvtInt);
    TscVariable& f = Declare(p, "f", fvtFloat);
    TscVariable& text = Declare(p, "s", fvtString);
    TscVariable& any = Declare(p, "v", fvtVariant);
    n.SetValue(Variant(10));
    f.SetValue(Variant(1.0));
    text.SetValue(Variant("ab"));
    any.SetValue(Variant("x"));
    // The statements work on n one after another: 10 - 3 = 7, 7 * 2 = 14, then up twice and down
    // once to 15.
    p.RootStatement().AddStatement(Compound<TscAssignMinusStmt>(p, n, Expr(p, C(3))));
    p.RootStatement().AddStatement(Compound<TscAssignMulStmt>(p, n, Expr(p, C(2))));
    p.RootStatement().AddStatement(Compound<TscAssignDivStmt>(p, f, Expr(p, C(4))));
    // The same statement class appends when both sides are text, in a String variable and in a
    // Variant one.
    p.RootStatement().AddStatement(Compound<TscAssignPlusStmt>(p, text, Expr(p, C("cd"))));
    p.RootStatement().AddStatement(Compound<TscAssignPlusStmt>(p, any, Expr(p, C("y"))));
    // A call statement given "+" or "-" raises or lowers the designated variable by one instead of
    // calling it.
    p.RootStatement().AddStatement(Call(p, Designate(p, n), "+"));
    p.RootStatement().AddStatement(Call(p, Designate(p, n), "+"));
    p.RootStatement().AddStatement(Call(p, Designate(p, n), "-"));
    p.Execute();
    EXPECT_EQ(n.GetValue().AsInteger(), 15);
    EXPECT_EQ(f.GetValue().AsString(), "0,25");
    EXPECT_EQ(text.GetValue().AsString(), "abcd");
    EXPECT_EQ(any.GetValue().AsString(), "xy");

    // Takes the variables declared above out of the script, so the references n, f, text and any
    // are not to be used from here on.
    p.Clear();
    TscVariable& k = Declare(p, "k", fvtVariant);
    k.SetValue(Variant("12"));
    p.RootStatement().AddStatement(Compound<TscAssignPlusStmt>(p, k, Expr(p, C(3))));
    p.Execute();
    // The type is checked beside the value because "12" and 3 could also be joined as text, giving
    // "123".
    EXPECT_EQ(k.GetValue().VarType(), varInteger) << "a number added to a text holding a number adds";
    EXPECT_EQ(k.GetValue().AsInteger(), 15);
}

// Integer additions into an Integer variable take a shorter road than the
// variant operator; what they give must not change with it.
TEST(StatementTest, IntegerAdditionsIntoAnIntegerVariable) {
    enum class Source { Constant, Variable, HookedVariable, TextVariable };
    struct Case {
        const char* name;
        int start;
        Source source;
        bool hookedTarget;
        bool readOnlyTarget;
        const char* expected;  // the target's stored value, or the error's class
    };
    // Sums are start plus source: 10 + 5, 10 + 7, -10 + 7. 2147483642 + 5 just reaches the largest
    // Integer, and one more must raise an error rather than wrap round. The source's hook answers
    // 100, giving 110 where its stored 1 would give 11; the target's hook answers 40, giving 45
    // where its stored 10 would give 15.
    const Case cases[] = {
        {"constant", 10, Source::Constant, false, false, "Integer:15"},
        {"variable", 10, Source::Variable, false, false, "Integer:17"},
        {"negative sum", -10, Source::Variable, false, false, "Integer:-3"},
        {"sum at the largest Integer", 2147483642, Source::Constant, false, false, "Integer:2147483647"},
        {"sum past the largest Integer", 2147483643, Source::Constant, false, false, "EVariantOverflowError"},
        {"the source's hook answers", 10, Source::HookedVariable, false, false, "Integer:110"},
        {"the target's hook answers", 10, Source::Constant, true, false, "Integer:45"},
        {"a text holding a number", 10, Source::TextVariable, false, false, "Integer:22"},
        {"a constant target keeps its value", 10, Source::Constant, false, true, "Integer:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TscScript p(nullptr);
        TscVariable& n = Declare(p, "n", fvtInt);
        TscVariable& seven = Declare(p, "seven", fvtInt);
        TscVariable& hooked = Declare(p, "hooked", fvtInt);
        TscVariable& text = Declare(p, "text", fvtVariant);
        n.SetValue(Variant(c.start));
        seven.SetValue(Variant(7));
        hooked.SetValue(Variant(1));
        // The hook answers in place of the stored 1, so a sum that read the stored value directly
        // would show up as 11.
        hooked.OnGetValue = [](const std::string&, TscVarType, const Variant&) { return Variant(100); };
        text.SetValue(Variant("12"));
        if (c.hookedTarget) n.OnGetValue = [](const std::string&, TscVarType, const Variant&) { return Variant(40); };
        std::unique_ptr<TscExpression> source;
        switch (c.source) {
        case Source::Constant: source = Expr(p, C(5)); break;
        case Source::Variable: source = Expr(p, V(seven)); break;
        case Source::HookedVariable: source = Expr(p, V(hooked)); break;
        case Source::TextVariable: source = Expr(p, V(text)); break;
        }
        p.RootStatement().AddStatement(Compound<TscAssignPlusStmt>(p, n, std::move(source)));
        // Set after the start value is stored and the statement is built, so the flag is met when
        // the statement runs. The addition is then dropped without an error.
        n.IsReadOnly = c.readOnlyTarget;
        std::string shown;
        try {
            p.Execute();
            // Reads the stored value, since GetValue would ask the target's hook and show 40
            // whatever had been added.
            shown = VarTypeName(n.StoredValue().VarType()) + ":" + n.StoredValue().AsString();
        } catch (const Exception& error) {
            // Value and error end in the same string, so one expected text per case covers both
            // outcomes.
            shown = error.ClassName();
        }
        EXPECT_EQ(shown, c.expected);
    }
}

TEST(StatementTest, PlainAssignmentsConvertByTheTargetAndAskTheSourcesHook) {
    ScriptWithLog s;
    TscScript& p = s.script;
    TscVariable& number = Declare(p, "n", fvtInt);
    TscVariable& real = Declare(p, "f", fvtFloat);
    TscVariable& text = Declare(p, "s", fvtString);
    TscVariable& any = Declare(p, "v", fvtVariant);
    TscVariable& fromHook = Declare(p, "w", fvtVariant);
    TscVariable& fromText = Declare(p, "t", fvtVariant);
    TscVariable& hooked = Declare(p, "h", fvtInt);
    number.SetValue(Variant(7));
    any.SetValue(Variant("12"));
    hooked.SetValue(Variant(1));
    hooked.OnGetValue = [](const std::string&, TscVarType, const Variant&) { return Variant(40); };
    struct Step {
        TscVariable& target;
        TscVariable& source;
    };
    // The order matters: real gets 7 from number, and text gets "7" from real, before number
    // itself becomes 12 from the text in any. Two steps assign a variable to itself, which must
    // not lose the value.
    for (const Step& step : {Step{real, number}, Step{text, real}, Step{number, any}, Step{any, any},
                             Step{number, number}, Step{fromHook, hooked}, Step{fromText, text}})
        p.RootStatement().AddStatement(Assign(p, step.target, Expr(p, V(step.source))));
    p.Execute();
    // Shows the type with the value, because 7 as Double, Integer or String would otherwise look
    // the same.
    const auto shown = [](TscVariable& variable) {
        const Variant value = variable.GetValue();
        return VarTypeName(value.VarType()) + ":" + value.AsString();
    };
    EXPECT_EQ(shown(real), "Double:7");
    EXPECT_EQ(shown(text), "String:7");
    EXPECT_EQ(shown(number), "Integer:12") << "a text holding a number becomes the number";
    EXPECT_EQ(shown(any), "String:12") << "a variable assigned to itself keeps its value";
    EXPECT_EQ(shown(fromHook), "Integer:40") << "the hook's answer, not the stored value";
    // Asking the hook does not write its answer back: the source still stores 1 after giving 40.
    EXPECT_EQ(hooked.StoredValue().AsInteger(), 1);
    EXPECT_EQ(shown(fromText), "String:7") << "a string variable's text, kept apart from its stored value";
}
