/*
 * Turns the parsed element tree into executable statements, walking it recursively from the root.
 * A block first declares its routines and then builds its children, so a statement may use a
 * routine that stands further down. BuildStatement picks a builder by element name, and most
 * builders make their parts first and then hand the finished statement to Append. The walk shares
 * the current error position, unit name, block types and the list of open with objects. An error
 * is thrown from any depth and caught in BuildProgram, which reports it with the last position
 * noted.
 */
#include "script/builder/ProgramBuilder.h"

#include "script/component/Script.h"
#include "script/core/Declarations.h"
#include "script/core/ProcVariable.h"
#include "script/designators/Designator.h"
#include "script/expressions/Expression.h"
#include "script/messages/ScriptMessages.h"
#include "script/parser/ILParser.h"
#include "script/statements/Statements.h"
#include "script/xml/XMLItem.h"
#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"

#include <algorithm>

TscProgramBuilder::TscProgramBuilder(TscScript& program, TscILParser& parser) : program_(program), parser_(parser) {}

// Notes where an error thrown from now on will be reported. An element without a position keeps
// the previous one, so the report falls back to the last place known. Builders call this again
// after building a part, since the part may have moved the position.
void TscProgramBuilder::At(const TscXMLItem& element) {
    // A name's element stands just after the name, and so does its error.
    const std::string pos = element.Prop("pos");
    if (!pos.empty()) errorPos_ = pos;
}

// Does not return. The message travels alone; its position is whatever At noted last, so call At
// for the element at fault before this.
void TscProgramBuilder::Fail(const std::string& message) const { throw Exception(message); }

// Builds the whole program and returns whether it succeeded. On failure the message, position and
// unit are left in the compile target, and statements appended before the error stay in the
// program.
bool TscProgramBuilder::BuildProgram() {
    withList_.clear();
    unitName_.clear();
    text_ = program_.Lines().Text();
    TscCompileTarget& target = program_.CompileTarget();
    target.ErrorUnit.clear();
    try {
        // The program is its own outermost scope, so the top-level statements go to its root
        // statement.
        BuildBlock(*parser_.ILDocument().Root(), program_);
    } catch (const Exception& error) {
        target.ErrorMessage = error.Message();
        target.ErrorPosition = errorPos_;
        // Names the unit being built when the exception was thrown, so code that changes unitName_
        // must not restore it while an error is on its way here.
        target.ErrorUnit = unitName_;
        return false;
    }
    target.ErrorPosition.clear();
    return true;
}

void TscProgramBuilder::BuildBlock(const TscXMLItem& element, TscScript& scope) {
    // Looked up once: a block of thousands of declarations would otherwise
    // search all its items again for each one.
    const TscXMLItem* savedTypes = blockTypes_;
    const int types = element.Find("types");
    blockTypes_ = types < 0 ? nullptr : element.Items(types);
    // Blocks nest, so the outer block's types come back when this one ends, also when it ends by
    // an exception.
    ScopeExit restore([&] { blockTypes_ = savedTypes; });
    // Has to come before the children: otherwise a call to a routine declared later in the block
    // would meet an unknown name.
    DeclareRoutines(element, scope);
    BuildChildren(element, scope, scope.RootStatement());
}

// Finds the routines of a block ahead of its statements. Compound statements are searched too,
// because BuildStatement builds their children in the same scope; routines inside other elements
// are not looked for.
void TscProgramBuilder::DeclareRoutines(const TscXMLItem& element, TscScript& scope) {
    for (int i = 0; i < element.Count(); ++i) {
        const TscXMLItem& child = *element.Items(i);
        const std::string name = AnsiLowerCase(child.Name());
        if (name == "procedure" || name == "function") DeclareRoutine(child, scope);
        else if (name == "compoundstmt") DeclareRoutines(child, scope);
    }
}

// Builds the children from first up to but not including end; a negative end means up to the last.
// BuildCase passes first = 1 to skip the selector's values, and BuildRepeat passes an end to stop
// before the condition. An end of 0 is a true empty range.
void TscProgramBuilder::BuildChildren(const TscXMLItem& element, TscScript& scope, TscStatement& list, int first, int end) {
    if (end < 0) end = element.Count();
    for (int i = first; i < end; ++i) BuildStatement(*element.Items(i), scope, list);
}

void TscProgramBuilder::Append(TscStatement& list, std::unique_ptr<TscStatement> statement) {
    // Marked before the move, after which the pointer is empty. Case selectors are added without
    // this routine and so get no mark of their own.
    program_.MarkLine(statement->UnitName(), statement->SourcePos());
    list.AddStatement(std::move(statement));
}

// Sends an element to its builder by name, ignoring case. Jumps are made on the spot; a compound
// statement adds its children to the same list, with no statement of its own; uses, const and
// routine elements are not given the list at all. A name not listed is passed over silently, which
// lets a block hold elements such as "types" among its statements.
void TscProgramBuilder::BuildStatement(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    At(element);
    const std::string name = AnsiLowerCase(element.Name());
    const std::string pos = element.Prop("pos");
    if (name == "assignstmt") BuildAssignment(element, scope, list);
    else if (name == "callstmt") BuildCall(element, scope, list);
    else if (name == "ifstmt") BuildIf(element, scope, list);
    else if (name == "casestmt") BuildCase(element, scope, list);
    else if (name == "forstmt") BuildFor(element, scope, list);
    else if (name == "vbforstmt") BuildVbFor(element, scope, list);
    else if (name == "cppforstmt") BuildCppFor(element, scope, list);
    else if (name == "whilestmt") BuildWhile(element, scope, list);
    else if (name == "repeatstmt") BuildRepeat(element, scope, list);
    else if (name == "trystmt") BuildTry(element, scope, list);
    else if (name == "break") Append(list, std::make_unique<TscBreakStmt>(scope, pos, unitName_));
    else if (name == "continue") Append(list, std::make_unique<TscContinueStmt>(scope, pos, unitName_));
    else if (name == "exit") Append(list, std::make_unique<TscExitStmt>(scope, pos, unitName_));
    else if (name == "return") BuildReturn(element, scope, list);
    else if (name == "with") BuildWith(element, scope, list);
    else if (name == "delete") BuildDelete(element, scope, list);
    else if (name == "compoundstmt") BuildChildren(element, scope, list);
    else if (name == "uses") BuildUses(element, scope);
    else if (name == "var") BuildVariables(element, scope, list);
    else if (name == "const") BuildConst(element, scope);
    else if (name == "procedure" || name == "function") BuildRoutineBody(element, scope);
}

// Stops the build when source cannot be assigned to target, naming both types. The error lands at
// the last position noted, so callers note theirs first.
void TscProgramBuilder::CheckAssignable(const TscCustomVariable& target, const TscCustomVariable& source) const {
    if (!AssignCompatible(target, source, program_))
        Fail(SIncompatibleTypes + ": '" + target.TypeText() + "', '" + source.TypeText() + "'");
}

void TscProgramBuilder::BuildAssignment(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    // Basic's "Set x = expression" holds the assignment it is.
    if (element.Count() == 1 && AnsiSameText(element.Items(0)->Name(), "assignstmt")) {
        BuildAssignment(*element.Items(0), scope, list);
        return;
    }
    const std::string pos = element.Prop("pos");
    // A target and a source are the least an assignment needs; an element with fewer is dropped
    // without an error.
    if (element.Count() < 2) return;
    std::unique_ptr<TscDesignator> target = BuildDesignator(*element.Items(0), scope, TscDesignatorPurpose::Plain);
    std::string operation;
    // The source normally follows the target, but with a modificator in between it moves from
    // index 1 to index 2.
    int sourceIndex = 1;
    if (AnsiSameText(element.Items(1)->Name(), "modificator")) {
        operation = element.Items(1)->Prop("text");
        sourceIndex = 2;
    }
    if (sourceIndex >= element.Count()) return;
    // Building the target may have moved the position into its inner parts; this brings a
    // read-only error back to the target as a whole.
    At(*element.Items(0));
    if (target->IsReadOnly) Fail(SLeftCantAssigned);
    std::unique_ptr<TscExpression> source = BuildExpression(*element.Items(sourceIndex), scope);
    // A type mismatch concerns the assignment, not the last piece of the source expression, so the
    // position is set back.
    At(element);
    CheckAssignable(*target, *source);
    if (operation.empty()) {
        // An assignment without a written operation may still be turned into a combined one by its
        // source. A single space means nothing was folded; a result such as "+" selects the same
        // statement class as a written "+". This follows the type check, which needs the
        // expression as written.
        const std::string folded = source->FoldIntoAssignment(*target);
        if (folded != " ") operation = folded;
    }
    std::unique_ptr<TscAssignmentStmt> statement;
    if (operation == "+") statement = std::make_unique<TscAssignPlusStmt>(scope, pos, unitName_);
    else if (operation == "-") statement = std::make_unique<TscAssignMinusStmt>(scope, pos, unitName_);
    else if (operation == "*") statement = std::make_unique<TscAssignMulStmt>(scope, pos, unitName_);
    else if (operation == "/") statement = std::make_unique<TscAssignDivStmt>(scope, pos, unitName_);
    else statement = std::make_unique<TscAssignmentStmt>(scope, pos, unitName_);
    statement->Prepare(std::move(target), std::move(source));
    Append(list, std::move(statement));
}

void TscProgramBuilder::BuildCall(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    if (element.Count() == 0) return;
    std::unique_ptr<TscDesignator> designator = BuildDesignator(*element.Items(0), scope, TscDesignatorPurpose::Plain);
    std::string modifier;
    if (element.Count() > 1 && AnsiSameText(element.Items(1)->Name(), "modificator")) {
        modifier = element.Items(1)->Prop("text");
        // A modifier changes the called designator's value, so it needs something that can be
        // written to; a plain call does not.
        if (designator->IsReadOnly) Fail(SLeftCantAssigned);
    }
    // A call standing alone throws its result away, whereas a modifier works on that value and so
    // needs it.
    designator->NeedResult = !modifier.empty();
    Append(list, std::make_unique<TscCallStmt>(scope, element.Prop("pos"), unitName_, std::move(designator), modifier));
}

// Child 0 is the condition, and the parts after it are told apart by name. The statement itself
// serves as the list of the "then" part, while "else" has a list of its own; an empty or absent
// part leaves its list empty.
void TscProgramBuilder::BuildIf(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    if (element.Count() == 0) return;
    auto statement = std::make_unique<TscIfStmt>(scope, element.Prop("pos"), unitName_, BuildExpression(*element.Items(0), scope));
    for (int i = 1; i < element.Count(); ++i) {
        const TscXMLItem& part = *element.Items(i);
        if (AnsiSameText(part.Name(), "thenstmt")) BuildChildren(part, scope, *statement);
        else if (AnsiSameText(part.Name(), "elsestmt")) BuildChildren(part, scope, statement->ElsePart());
    }
    Append(list, std::move(statement));
}

void TscProgramBuilder::BuildCase(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    if (element.Count() == 0) return;
    auto statement = std::make_unique<TscCaseStmt>(scope, element.Prop("pos"), unitName_, BuildExpression(*element.Items(0), scope));
    for (int i = 1; i < element.Count(); ++i) {
        const TscXMLItem& part = *element.Items(i);
        if (AnsiSameText(part.Name(), "caseselector")) {
            if (part.Count() == 0) continue;
            At(part);
            // The selector's child 0 holds its values, built as a set; the children from index 1
            // are the statements it runs.
            auto selector = std::make_unique<TscCaseSelector>(scope, part.Prop("pos"), unitName_, BuildSet(*part.Items(0), scope));
            BuildChildren(part, scope, *selector, 1);
            statement->AddStatement(std::move(selector));
        } else if (i == element.Count() - 1) {
            BuildStatement(part, scope, statement->ElsePart());
        }
    }
    Append(list, std::move(statement));
}

// Finds the control variable of a loop and insists on a real variable of integer, float or variant
// type. A property or another kind of member fails the cast, even with a numeric type.
TscCustomVariable& TscProgramBuilder::LoopVariable(const TscXMLItem& ident, TscScript& scope) {
    At(ident);
    // The position is already on the identifier, so an error in the look-up points at the name.
    TscCustomVariable& variable = FindName(ident.Prop("text"), scope);
    const bool numeric = variable.Type == fvtInt || variable.Type == fvtFloat || variable.Type == fvtVariant;
    if (!dynamic_cast<TscVariable*>(&variable) || !numeric) Fail(SForError);
    return variable;
}

// Builds a start, end or step value and checks it against the loop variable's type, with the
// position set back to the whole expression for the message.
std::unique_ptr<TscCustomExpression> TscProgramBuilder::LoopBound(const TscXMLItem& element, TscScript& scope,
                                                                  const TscCustomVariable& variable) {
    std::unique_ptr<TscExpression> bound = BuildExpression(element, scope);
    At(element);
    CheckAssignable(variable, *bound);
    return bound;
}

// Children are the variable, the start, an optional "downto", the end and an optional body.
// Without "downto" the end is at 2 and the body at 3; with it next goes from 2 to 3, so the end is
// at 3 and the body at 4.
void TscProgramBuilder::BuildFor(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    if (element.Count() < 3) return;
    TscCustomVariable& variable = LoopVariable(*element.Items(0), scope);
    std::unique_ptr<TscCustomExpression> begin = LoopBound(*element.Items(1), scope, variable);
    int next = 2;
    const bool down = AnsiSameText(element.Items(next)->Name(), "downto");
    if (down) ++next;
    if (next >= element.Count()) return;
    std::unique_ptr<TscCustomExpression> end = LoopBound(*element.Items(next++), scope, variable);
    auto statement = std::make_unique<TscForStmt>(scope, element.Prop("pos"), unitName_, variable, std::move(begin), std::move(end), down);
    if (next < element.Count()) BuildStatement(*element.Items(next), scope, *statement);
    Append(list, std::move(statement));
}

void TscProgramBuilder::BuildVbFor(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    if (element.Count() < 3) return;
    TscCustomVariable& variable = LoopVariable(*element.Items(0), scope);
    std::unique_ptr<TscCustomExpression> begin = LoopBound(*element.Items(1), scope, variable);
    std::unique_ptr<TscCustomExpression> end = LoopBound(*element.Items(2), scope, variable);
    std::unique_ptr<TscCustomExpression> step;
    int next = 3;
    // The step is recognised by its element name, since the body may stand in the same place.
    // Without one the statement receives a null step and the body is at index 3 instead of 4.
    if (next < element.Count() && AnsiSameText(element.Items(next)->Name(), "expr")) step = LoopBound(*element.Items(next++), scope, variable);
    auto statement = std::make_unique<TscVbForStmt>(scope, element.Prop("pos"), unitName_, variable, std::move(begin),
                                                    std::move(end), std::move(step));
    if (next < element.Count()) BuildStatement(*element.Items(next), scope, *statement);
    Append(list, std::move(statement));
}

void TscProgramBuilder::BuildCppFor(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    if (element.Count() < 3) return;
    auto statement = std::make_unique<TscCppForStmt>(scope, element.Prop("pos"), unitName_);
    // The first and third children are statements, so they are built into lists of their own
    // inside the loop and not into the surrounding list. The body, if there is one, becomes the
    // loop's own list.
    BuildStatement(*element.Items(0), scope, statement->FirstPart());
    statement->SetCondition(BuildExpression(*element.Items(1), scope));
    BuildStatement(*element.Items(2), scope, statement->SecondPart());
    if (element.Count() > 3) BuildStatement(*element.Items(3), scope, *statement);
    Append(list, std::move(statement));
}

void TscProgramBuilder::BuildWhile(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    if (element.Count() == 0) return;
    auto statement = std::make_unique<TscWhileStmt>(scope, element.Prop("pos"), unitName_, BuildExpression(*element.Items(0), scope));
    if (element.Count() > 1) BuildStatement(*element.Items(1), scope, *statement);
    Append(list, std::move(statement));
}

// The condition stands after the body, possibly followed by an "inverse" marker. With two
// statements, a condition and the marker, Count is 4, condition goes from 3 to 2, and children 0
// and 1 form the body. The condition is built before the body, so its errors are reported first.
void TscProgramBuilder::BuildRepeat(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    if (element.Count() == 0) return;
    int condition = element.Count() - 1;
    const bool inverse = AnsiSameText(element.Items(condition)->Name(), "inverse");
    if (inverse) --condition;
    if (condition < 0) return;
    auto statement = std::make_unique<TscRepeatStmt>(scope, element.Prop("pos"), unitName_,
                                                     BuildExpression(*element.Items(condition), scope), inverse);
    BuildChildren(element, scope, *statement, 0, condition);
    Append(list, std::move(statement));
}

void TscProgramBuilder::BuildTry(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    bool isExcept = false;
    // Searched in advance because the statement has to be told at construction whether it handles
    // or finalises, while the handler part comes after the guarded statements.
    for (int i = 0; i < element.Count(); ++i)
        if (AnsiSameText(element.Items(i)->Name(), "exceptstmt")) isExcept = true;
    auto statement = std::make_unique<TscTryStmt>(scope, element.Prop("pos"), unitName_, isExcept);
    for (int i = 0; i < element.Count(); ++i) {
        const TscXMLItem& part = *element.Items(i);
        const bool handler = AnsiSameText(part.Name(), "exceptstmt") || AnsiSameText(part.Name(), "finallystmt");
        // Both kinds of handler share one list; the isExcept flag given above tells them apart.
        if (handler) BuildChildren(part, scope, statement->ExceptPart());
        else BuildStatement(part, scope, *statement);
    }
    Append(list, std::move(statement));
}

void TscProgramBuilder::BuildReturn(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    if (element.Count() == 1) {
        // "return e" is "Result := e" and an exit.
        TscXMLItem assignment;
        // The assignment is put together as a small element tree and sent through BuildAssignment,
        // so the returned value gets the same type check and folding as a written assignment to
        // Result. The tree is local: nothing built from it may keep a pointer into it.
        assignment.SetName("assignstmt");
        assignment.SetProp("pos", element.Prop("pos"));
        TscXMLItem* designator = assignment.Add();
        designator->SetName("dsgn");
        // The made-up target borrows the position of the returned expression, so an error on it
        // points at real source text.
        designator->SetProp("pos", element.Items(0)->Prop("pos"));
        TscXMLItem* node = designator->Add();
        node->SetName("node");
        node->SetProp("text", "Result");
        node->SetProp("pos", element.Items(0)->Prop("pos"));
        assignment.Add()->CopyFrom(element.Items(0));
        BuildAssignment(assignment, scope, list);
    }
    Append(list, std::make_unique<TscExitStmt>(scope, element.Prop("pos"), unitName_));
}

// Builds a call from the designator with the Destruction purpose, so the removal runs as an
// ordinary call statement whose result is not wanted.
void TscProgramBuilder::BuildDelete(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    if (element.Count() == 0) return;
    std::unique_ptr<TscDesignator> designator = BuildDesignator(*element.Items(0), scope, TscDesignatorPurpose::Destruction);
    designator->NeedResult = false;
    Append(list, std::make_unique<TscCallStmt>(scope, element.Prop("pos"), unitName_, std::move(designator)));
}

// Each child but the last is an object to open, and the last is the body. An object is stored by a
// statement of its own into a hidden variable, so it is evaluated once, ahead of the body.
void TscProgramBuilder::BuildWith(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    const std::size_t withCount = withList_.size();
    // Closes the entries opened here when the body is done or an error leaves early, keeping those
    // of enclosing with statements.
    ScopeExit restore([&] { withList_.resize(withCount); });
    for (int i = 0; i + 1 < element.Count(); ++i) {
        const TscXMLItem& child = *element.Items(i);
        At(child);
        std::unique_ptr<TscDesignator> designator = BuildDesignator(child, scope, TscDesignatorPurpose::Plain);
        if (designator->Type != fvtClass && designator->Type != fvtVariant) Fail(SClassRequired);
        std::string name;
        for (int n = 0;; ++n) {
            name = "_WithList_" + std::to_string(n);
            // Both places are searched, as an enclosing with may have put its variable into
            // another scope. In a fresh scope "with a, b" takes _WithList_0 for a and _WithList_1
            // for b.
            const bool taken = scope.FindLocal(name) ||
                               std::any_of(withList_.begin(), withList_.end(), [&](const WithEntry& e) { return AnsiSameText(e.name, name); });
            if (!taken) break;
        }
        auto hidden = std::make_unique<TscVariable>(name, designator->TypeName, designator->Type);
        // The reference is taken before ownership moves to the scope. The with statement and
        // withList_ both refer to that object, so the scope must keep it for as long as they are
        // in use.
        TscCustomVariable& variable = *hidden;
        scope.Add(name, std::move(hidden));
        Append(list, std::make_unique<TscWithStmt>(scope, child.Prop("pos"), unitName_, std::move(designator), variable));
        // Added after its own designator is built but before the next one, so a later object in
        // the same with is built with the earlier ones already open.
        withList_.push_back(WithEntry{name, &variable});
    }
    if (element.Count() > 0) BuildStatement(*element.Items(element.Count() - 1), scope, list);
}
