#pragma once
// The script component: a program's table of named entries, its parent
// scripts, its root statement and the flags that break, continue, exit and
// terminate use. The same class serves as the main program, as a
// procedure's local scope and as a one-expression program.

#include "script/component/NameIndex.h"
#include "script/component/RunLineEvent.h"
#include "script/core/CustomVariable.h"
#include "script/core/ValueStack.h"
#include "script/members/MethodHelper.h"
#include "script/parser/CompileTarget.h"
#include "ui/core/Component.h"
#include "ui/core/StringList.h"

#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TscStatement;
class TscProcVariable;
class TscClassVariable;

class TscScript : public TComponent {
public:
    explicit TscScript(TComponent* owner);
    ~TscScript() override;

    // The item table: listed by name without regard to case; a new entry
    // goes before the older ones of its name and hides them.
    void Add(const std::string& name, std::unique_ptr<TObject> entry);
    // Lists an entry that something else owns (a routine's parameters in its local program).
    void AddUnowned(const std::string& name, TObject& entry);
    int Count() const { return static_cast<int>(items_.size() - takenCount_); }
    TObject* Items(int index) const { return Ordered(index).entry; }
    const std::string& ItemName(int index) const { return Ordered(index).name; }
    // Takes that very entry out without freeing it; the entry goes to the
    // caller when the table owned it.
    std::unique_ptr<TObject> Remove(const TObject* entry);
    // The newest script entry of the name here; nullptr when absent or not a variable entry.
    TscCustomVariable* FindLocal(const std::string& name) const;
    // FindLocal here, then in each parent in turn.
    TscCustomVariable* Find(const std::string& name) const;
    // Find, kept only when the entry is a host class.
    TscClassVariable* FindClass(const std::string& name) const;
    // The type of the entry of that name, fvtClass when there is none.
    TscVarType TypeCodeOf(const std::string& typeName) const;

    // Registration; each of AddConst, AddVariable and AddType adds nothing
    // when Find already knows the name (here or in a parent).
    void AddConst(const std::string& name, const std::string& typeName, const Variant& value);
    // Names separated by commas; values 0, 1, 2... (AddEnumSet: 1, 2, 4...).
    void AddEnum(const std::string& typeName, const std::string& names);
    void AddEnumSet(const std::string& typeName, const std::string& names);
    void AddObject(const std::string& name, TObject* object);
    void AddVariable(const std::string& name, const std::string& typeName, const Variant& value);
    void AddType(const std::string& typeName, TscVarType type);
    // A host class under its name, taking over the ancestor's default
    // property; nullptr (nothing added) when the name is known already.
    TscClassVariable* AddClass(const TClassInfo& classRef, const std::string& ancestorName);
    // A host routine from its declaration, served by the handler; raises
    // EScriptError for a text that declares no routine.
    TscMethodHelper& AddMethod(const std::string& declaration, TscMethodCall handler, const std::string& category = "",
                               const std::string& description = "");
    TscMethodHelper& AddMethodWithParamArray(const std::string& declaration, TscMethodCallWithParams handler,
                                             const std::string& category = "", const std::string& description = "");
    // A form's class with its components as members, and the form itself as
    // an object; nothing for a component that is no form.
    void AddForm(TComponent& form);
    void AddComponent(TComponent& component) { AddForm(component); }
    // Once: one instance of every binding module, its entries marked as theirs.
    void AddRTTI();
    // Sets a found entry, or adds a Variant variable.
    void AssignVariable(const std::string& name, const Variant& value);

    // Frees every entry except those of the binding modules, clears the
    // program, the unit lines and the error texts.
    void Clear();
    // Frees the entries of one owner (the last first) and clears the program
    // and the unit lines; the error texts stay.
    void ClearItems(TscOwnerMarker owner);
    // Frees the binding modules' entries.
    void DetachRTTI();

    // Parses Lines in the SyntaxType grammar and builds the program into this
    // script; false with ErrorMessage, ErrorPosition and ErrorUnit set.
    // Adds to what is there: callers clear first.
    bool Compile();
    // Runs the root statement. Exceptions pass on; the flags are reset
    // afterwards either way.
    void Execute();
    // Stops this program and every procedure's at their next statement.
    void Terminate();
    // Runs a procedure of this very script with the array's elements as its
    // parameters; Null when there is no such procedure.
    Variant CallFunction(const std::string& name, const Variant& params);
    // As CallFunction; afterwards every element receives its parameter's value.
    Variant CallFunctionVar(const std::string& name, Variant& params);
    // Tells the nearest OnRunLine handler up the parent chain; with none
    // set, nothing is sent and nothing counted.
    void NotifyLine(const std::string& unitName, const std::string& position) {
        if (!TscRunLineEvent::AnySet()) return;
        for (TscScript* script = this; script; script = script->Parent)
            if (script->OnRunLine) return SendLineNotice(*script, unitName, position);
    }
    // Records the line of a position (the text before ':') as executable.
    void MarkLine(const std::string& unitName, const std::string& position);
    const std::map<std::string, std::set<std::string>>& UnitLines() const { return unitLines_; }

    TscStatement& RootStatement() { return *root_; }
    TscScript* Parent = nullptr;
    // The nearest script with the main-program flag up the parent chain; this one when none has it.
    TscScript& MainProgram();

    TStringList& Lines() { return lines_; }
    void SetLines(const TStrings& lines) { lines_.Assign(&lines); }
    std::string SyntaxType = "PascalScript";
    TscCompileTarget& CompileTarget() { return compileTarget_; }
    const TscCompileTarget& CompileTarget() const { return compileTarget_; }
    const std::string& ErrorMessage() const { return compileTarget_.ErrorMessage; }
    const std::string& ErrorPosition() const { return compileTarget_.ErrorPosition; }
    const std::string& ErrorUnit() const { return compileTarget_.ErrorUnit; }

    TscRunLineEvent OnRunLine;
    TscGetVariableValueEvent OnGetVarValue;

    TscOwnerMarker OwnerMarker = kNoOwner;
    bool BreakFlag = false;
    bool ContinueFlag = false;
    bool ExitFlag = false;
    bool Terminated = false;
    bool Running = false;
    bool IsMainProgram = false;
    bool LateBinding = false;
    bool RTTIAttached = false;
    // The local program of the procedure that runs now (main programs only).
    TscScript* RunningProcProgram = nullptr;
    // Run-line notices sent from this script to a handler so far; a loop
    // tells by it whether a pass gave the host its chance.
    std::uint64_t LineNotices = 0;
    // Arguments and the locals of recursive calls: no heap block per call.
    TscValueStack ValueStack;

private:
    // An entry's place in the store, as the name index keeps it.
    using ItemNumber = std::uint32_t;
    struct Item {
        std::string key;  // the name upper-cased
        std::string name;
        TObject* entry;
        std::unique_ptr<TObject> owned;
        ItemNumber hidden;   // the older entry of the same name, or kNoItem
        bool taken = false;    // out of the table: a gap until the store is compacted
    };
    using ItemStore = std::vector<Item>;
    static constexpr ItemNumber kNoItem = TscNameIndex<ItemStore>::kNone;

    // The entries oldest first, numbered by their place, and the number of
    // the newest of each name by its key: a name is found, and an entry
    // added, in the same time however full the table is. An entry taken
    // out leaves a gap, so the others keep their numbers; the gaps are
    // closed once they outnumber the entries.
    ItemStore items_;
    std::size_t takenCount_ = 0;
    TscNameIndex<ItemStore> newest_{items_};
    // The entries sorted by key, the newest of a name first, for access by
    // index; listed again on the first such access after a change.
    mutable std::vector<const Item*> ordered_;
    mutable bool orderedStale_ = false;
    TStringList lines_;
    TscCompileTarget compileTarget_;
    std::unique_ptr<TscStatement> root_;
    std::map<std::string, std::set<std::string>> unitLines_;

    void ClearProgram();
    void AddEnumeration(const std::string& typeName, const std::string& names, bool asSet);
    // Frees and takes out the entries the condition picks, in the order given.
    void FreeWhere(const std::vector<ItemNumber>& order, const std::function<bool(const TObject&)>& condition);
    // The entries' numbers newest first, and sorted by name (of one name the newest first).
    std::vector<ItemNumber> NumbersNewestFirst() const;
    std::vector<ItemNumber> NumbersByName() const;
    // Find and FindLocal by the upper-cased name: a declaration casts its
    // name once for the look-up and the entry it adds.
    TscCustomVariable* FindKey(const std::string& key) const;
    TscCustomVariable* FindLocalKey(const std::string& key) const;
    // Add under the name's upper-cased key.
    void AddKeyed(std::string key, const std::string& name, std::unique_ptr<TObject> entry);
    void Insert(std::string key, const std::string& name, TObject* entry, std::unique_ptr<TObject> owned);
    // Takes the entry out of the table, its older namesake found again.
    void Erase(ItemNumber at);
    // Drops the gaps at the end, and closes all gaps once they outnumber the entries.
    void CloseGaps();
    const Item& Ordered(int index) const;
    // Out of line: a statement that finds no handler only walks the chain.
    void SendLineNotice(TscScript& handler, const std::string& unitName, const std::string& position);
};
