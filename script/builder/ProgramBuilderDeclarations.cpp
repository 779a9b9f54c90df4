/*
 * Builds the declaring half of a script: variables, constants, parameters, routine headers and
 * used units become entries of a scope. Each builder sets the current place with At before it
 * checks a name or type, so a failure points at the right element. Constant values, array bounds
 * and parameter defaults are worked out during the build, while a variable's initializer becomes
 * an assignment statement that runs later. A routine is declared first, with its parameters, and
 * its body is built afterwards into the local program that declaration created. New entries are
 * stamped with the current unit name, which changes while a used unit is being built.
 */
#include "script/builder/ProgramBuilder.h"

#include "script/component/Script.h"
#include "script/core/ProcVariable.h"
#include "script/designators/Designator.h"
#include "script/expressions/Expression.h"
#include "script/members/ClassVariable.h"
#include "script/members/CustomHelper.h"
#include "script/messages/ScriptMessages.h"
#include "script/parser/ILParser.h"
#include "script/statements/Statements.h"
#include "script/xml/XMLDocument.h"
#include "script/xml/XMLItem.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/TextCase.h"

#include <utility>

namespace {

// Stands in when a declaration has no type part; it goes through ResolveTypeName like a written
// type.
constexpr std::string_view kDefaultTypeName = "Variant";

// The first child of that name, nullptr when there is none.
const TscXMLItem* ChildNamed(const TscXMLItem& element, std::string_view name) {
    const int found = element.Find(name);
    return found < 0 ? nullptr : element.Items(found);
}

// The value an entry holds before any initializer has run. A class reference starts as 0, and
// types not listed here, Variant among them, start as Null.
Variant InitialValue(TscVarType type) {
    switch (type) {
    case fvtBool: return Variant(false);
    case fvtChar: case fvtString: return Variant(std::string());
    case fvtInt: case fvtFloat: case fvtClass: return Variant(0);
    default: return Variant::Null();
    }
}

}  // namespace

// The parts of a `var` element that belong to each of its names, found once
// for the element, so a list of thousands of names is read once, not once a
// name. Pascal-like declarations give every name the parts after the names;
// C-like ones (the type first) give each name the parts up to the next name.
class TscProgramBuilder::DeclarationGroup {
public:
    // The type must be stored before Scan runs, because Scan copies it from shared_. With no type
    // part the index is negative, so the element counts as names first and its type stays null.
    explicit DeclarationGroup(const TscXMLItem& element) : element_(element), typeIndex_(element.Find("type")) {
        if (typeIndex_ >= 0) shared_.type = element.Items(typeIndex_);
        if (!TypeFirst()) shared_ = Scan(0);
    }

    // For type, ident a, init, ident b, PartsOf(1) scans from 2 and finds the init, while
    // PartsOf(3) finds nothing, so only a is initialized. With the names first, the index is
    // ignored.
    DeclarationParts PartsOf(int identIndex) const { return TypeFirst() ? Scan(identIndex + 1) : shared_; }

private:
    // Held by reference, and the parts handed out point into it, so the element must outlive both.
    const TscXMLItem& element_;
    const int typeIndex_;
    DeclarationParts shared_;

    bool TypeFirst() const { return typeIndex_ == 0; }

    DeclarationParts Scan(int first) const {
        DeclarationParts parts{shared_.type, nullptr, nullptr};
        for (int i = first; i < element_.Count(); ++i) {
            const TscXMLItem& part = *element_.Items(i);
            // Names end the scan only when the type comes first; otherwise it has to pass over
            // them to reach the parts behind.
            if (TypeFirst() && AnsiSameText(part.Name(), "ident")) break;
            if (AnsiSameText(part.Name(), "array")) parts.array = &part;
            else if (AnsiSameText(part.Name(), "init")) parts.init = &part;
        }
        return parts;
    }
};

void TscProgramBuilder::CheckNotDeclared(const std::string& name, const TscScript& scope) const {
    if (scope.FindLocal(name)) Fail(SIdRedeclared + "'" + name + "'");
}

// Rewrites typeName in place when it is an alias, so the caller stores the real name. Aliases of
// the block win over those of the grammar, and just one step is followed: an alias that names
// another alias is not looked up again. A name that ends up coded as a class must be a known
// class, or the build fails.
TscVarType TscProgramBuilder::ResolveTypeName(std::string& typeName) {
    const TscXMLItem* grammarRoot = parser_.GrammarRoot();
    const TscXMLItem* grammarTypes = grammarRoot ? ChildNamed(*grammarRoot, "types") : nullptr;
    for (const TscXMLItem* types : {blockTypes_, grammarTypes}) {
        const TscXMLItem* alias = types ? ChildNamed(*types, typeName) : nullptr;
        if (alias) {
            typeName = alias->Prop("type");
            break;
        }
    }
    const TscVarType type = program_.TypeCodeOf(typeName);
    if (type == fvtClass && !program_.FindClass(typeName)) Fail(SUnknownType + "'" + typeName + "'");
    return type;
}

// Makes the entry but does not add it; the caller hands it to the scope or the routine. The scope
// passed in is where array bounds and a default value look up their names.
std::unique_ptr<TscCustomVariable> TscProgramBuilder::MakeVariable(const TscXMLItem& ident, const DeclarationParts& parts,
                                                                   TscScript& scope, bool param, bool byReference) {
    const std::string name = ident.Prop("text");
    std::string typeName = parts.type ? parts.type->Prop("text") : std::string(kDefaultTypeName);
    At(parts.type ? *parts.type : ident);
    TscVarType type = ResolveTypeName(typeName);
    std::unique_ptr<TscCustomVariable> variable;
    if (param) variable = std::make_unique<TscParamItem>(name, type, typeName, parts.init != nullptr, byReference);
    // An array of text is an array first: its elements live in the array value.
    else if ((type == fvtChar || type == fvtString) && !parts.array) variable = std::make_unique<TscStringVariable>(name, typeName, type);
    else variable = std::make_unique<TscVariable>(name, typeName, type);
    // Has to come before MakeArray, which replaces this plain value with the array.
    variable->SetValue(InitialValue(type));
    variable->SourcePos = ident.Prop("pos");
    variable->SourceUnit = unitName_;
    variable->OnGetValue = program_.OnGetVarValue;
    if (parts.array) MakeArray(*parts.array, scope, *variable);
    // A parameter's initializer is its default, worked out now; a variable's
    // runs as a statement where the declaration stands (BuildVariables).
    if (param && parts.init && parts.init->Count() > 0) {
        At(*parts.init);
        std::unique_ptr<TscExpression> value = BuildExpression(*parts.init->Items(0), scope);
        CheckAssignable(*variable, *value);
        // The cast holds because param made the entry a TscParamItem above. The default also
        // becomes the parameter's current value, and the expression itself is dropped.
        static_cast<TscParamItem&>(*variable).DefaultValue = value->GetValue();
        variable->StoredValue() = value->GetValue();
    }
    return variable;
}

// Collects the bounds as a flat list of low and high pairs. A dim holding 10 followed by one
// holding 1 and 5 gives {0, 9, 1, 5}, so two dimensions.
void TscProgramBuilder::MakeArray(const TscXMLItem& array, TscScript& scope, TscCustomVariable& variable) {
    std::vector<int> bounds;
    for (int i = 0; i < array.Count(); ++i) {
        const TscXMLItem& dim = *array.Items(i);
        if (!AnsiSameText(dim.Name(), "dim")) continue;
        At(dim);
        std::vector<int> pair;
        for (int e = 0; e < dim.Count() && pair.size() < 2; ++e) pair.push_back(BuildExpression(*dim.Items(e), scope)->GetValue().AsInteger());
        // A single number is a size, not an upper bound: 10 becomes 0 to 9. A dim without numbers,
        // like an array without any dim, becomes 0 to 0, which is one element.
        if (pair.size() == 1) pair = {0, pair[0] - 1};
        if (pair.empty()) pair = {0, 0};
        bounds.insert(bounds.end(), pair.begin(), pair.end());
    }
    if (bounds.empty()) bounds = {0, 0};
    const int dimCount = static_cast<int>(bounds.size() / 2);
    // Takes the element type, so it must be made before variable.Type is overwritten with fvtArray
    // below. The scope owns the helper; the variable keeps a plain pointer, taken before ownership
    // moves.
    auto helper = std::make_unique<TscArrayHelper>("", variable.TypeName, variable.Type, dimCount);
    variable.RefItem = helper.get();
    scope.Add("", std::move(helper));
    variable.Type = fvtArray;
    variable.StoredValue() = VarArrayCreate(bounds, varVariant);
}

// Handles one name at a time and adds it before the next is checked, so a name repeated within the
// element fails as redeclared. When names share one initializer, the expression is built anew for
// each and every name gets its own assignment.
void TscProgramBuilder::BuildVariables(const TscXMLItem& element, TscScript& scope, TscStatement& list) {
    const DeclarationGroup group(element);
    for (int i = 0; i < element.Count(); ++i) {
        const TscXMLItem& ident = *element.Items(i);
        if (!AnsiSameText(ident.Name(), "ident")) continue;
        At(ident);
        const std::string name = ident.Prop("text");
        CheckNotDeclared(name, scope);
        const DeclarationParts parts = group.PartsOf(i);
        std::unique_ptr<TscCustomVariable> variable = MakeVariable(ident, parts, scope, false, false);
        // Taken before the move; the object stays where it is while the scope takes ownership, so
        // the reference remains usable for the assignment below.
        TscCustomVariable& added = *variable;
        scope.Add(name, std::move(variable));
        // The initializer runs where the declaration stands.
        if (!parts.init || parts.init->Count() == 0) continue;
        At(*parts.init);
        std::unique_ptr<TscExpression> value = BuildExpression(*parts.init->Items(0), scope);
        CheckAssignable(added, *value);
        auto target = std::make_unique<TscDesignator>(scope);
        target->AddStep(added);
        target->Finish();
        auto statement = std::make_unique<TscAssignmentStmt>(scope, parts.init->Prop("pos"), unitName_);
        statement->Prepare(TscDesignator::ShortPath(std::move(target)), std::move(value));
        Append(list, std::move(statement));
    }
}

// Expects the name as the first item and the value as the second; with fewer items nothing is
// declared. The constant takes its type from the expression, which is built before the name is
// added.
void TscProgramBuilder::BuildConst(const TscXMLItem& element, TscScript& scope) {
    if (element.Count() < 2) return;
    const std::string name = element.Items(0)->Prop("text");
    At(*element.Items(0));
    CheckNotDeclared(name, scope);
    std::unique_ptr<TscExpression> value = BuildExpression(*element.Items(1), scope);
    std::unique_ptr<TscVariable> constant;
    if (value->Type == fvtChar || value->Type == fvtString) constant = std::make_unique<TscStringVariable>(name, value->TypeName, value->Type);
    else constant = std::make_unique<TscVariable>(name, value->TypeName, value->Type);
    constant->SetValue(value->GetValue());
    constant->IsReadOnly = true;
    constant->SourcePos = element.Prop("pos");
    constant->SourceUnit = unitName_;
    scope.Add(name, std::move(constant));
}

// Registers the header alone, so that BuildRoutineBody can later find the routine by name. The
// name is checked in the enclosing scope, the parameters in the routine's own.
void TscProgramBuilder::DeclareRoutine(const TscXMLItem& element, TscScript& scope) {
    At(element);
    const bool isFunction = AnsiSameText(element.Name(), "function");
    const TscXMLItem* nameItem = ChildNamed(element, "name");
    const std::string name = nameItem ? nameItem->Prop("text") : std::string();
    CheckNotDeclared(name, scope);
    std::string typeName;
    TscVarType type = fvtVariant;
    bool returnsValue = false;
    if (isFunction) {
        if (const TscXMLItem* typeItem = ChildNamed(element, "type")) {
            typeName = typeItem->Prop("text");
            At(*typeItem);
            if (!AnsiSameText(typeName, "void")) type = ResolveTypeName(typeName);
        }
        // A function with no type written returns a Variant; one typed void returns nothing, like
        // a procedure.
        returnsValue = !AnsiSameText(typeName, "void");
    }
    auto routine = std::make_unique<TscProcVariable>(name, type, typeName, scope, returnsValue);
    routine->SourcePos = element.Prop("pos");
    routine->SourceUnit = unitName_;
    TscProcVariable& declared = *routine;
    scope.Add(name, std::move(routine));
    if (const TscXMLItem* parameters = ChildNamed(element, "parameters")) DeclareParameters(*parameters, declared);
}

// By-reference marks precede what they apply to. A varparams item covers every name of the next
// var group, a varparam item just the next name: after varparams, a group of a and b is by
// reference, and the group behind it is by value again.
void TscProgramBuilder::DeclareParameters(const TscXMLItem& parameters, TscProcVariable& routine) {
    TscScript& local = routine.LocalProgram();
    bool nextGroupByReference = false;
    for (int g = 0; g < parameters.Count(); ++g) {
        const TscXMLItem& group = *parameters.Items(g);
        if (AnsiSameText(group.Name(), "varparams")) {
            nextGroupByReference = true;
            continue;
        }
        if (!AnsiSameText(group.Name(), "var")) continue;
        const DeclarationGroup declared(group);
        bool nextByReference = false;
        for (int i = 0; i < group.Count(); ++i) {
            const TscXMLItem& ident = *group.Items(i);
            if (AnsiSameText(ident.Name(), "varparam")) {
                nextByReference = true;
                continue;
            }
            if (!AnsiSameText(ident.Name(), "ident")) continue;
            At(ident);
            CheckNotDeclared(ident.Prop("text"), local);
            std::unique_ptr<TscCustomVariable> made = MakeVariable(ident, declared.PartsOf(i), local, true,
                                                                     nextGroupByReference || nextByReference);
            nextByReference = false;
            // Passing true for param guarantees a TscParamItem, which is what lets the pointer be
            // cast and its ownership handed to the routine.
            routine.AddParam(std::unique_ptr<TscParamItem>(static_cast<TscParamItem*>(made.release())));
        }
        nextGroupByReference = false;
    }
}

// Relies on DeclareRoutine having run for this element. An element without a name, or a name that
// belongs to something other than a routine, is skipped without an error.
void TscProgramBuilder::BuildRoutineBody(const TscXMLItem& element, TscScript& scope) {
    const TscXMLItem* nameItem = ChildNamed(element, "name");
    if (!nameItem) return;
    auto* routine = dynamic_cast<TscProcVariable*>(&FindName(nameItem->Prop("text"), scope));
    if (!routine) return;
    BuildBlock(element, routine->LocalProgram());
}

// Builds the unit's declarations straight into the scope that uses it, not into one of its own.
void TscProgramBuilder::BuildUses(const TscXMLItem& element, TscScript& scope) {
    // Given back only when the unit is built: a failure inside it is
    // reported with the unit's name, the place being in the unit's text.
    const std::string savedUnit = std::exchange(unitName_, element.Prop("unit"));
    std::string unitIL;
    // The host may supply the unit's intermediate form as text. If it leaves the string empty, the
    // blocks already nested in the element are built instead.
    if (const auto& getIL = program_.CompileTarget().OnGetILUnit) getIL(unitName_, unitIL);
    if (!unitIL.empty()) {
        TscXMLDocument document;
        TStringStream text(unitIL);
        document.LoadFromStream(text);
        BuildBlock(*document.Root(), scope);
    } else {
        for (int i = 0; i < element.Count(); ++i) BuildBlock(*element.Items(i), scope);
    }
    unitName_ = savedUnit;
}
