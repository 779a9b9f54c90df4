#pragma once
// A script procedure or function: its parameters, its local program (whose
// parent is the declaring script) and the call that runs it.

#include "script/core/CustomVariable.h"

#include <memory>
#include <optional>
#include <vector>

class TscScript;

// Routine calls nested at most under one top script; a deeper call is an
// error long before the thread's stack would run out.
inline constexpr int kMaxCallDepth = 1000;

class TscProcVariable : public TscCustomVariable {
public:
    TscProcVariable(std::string name, TscVarType type, std::string typeName, TscScript& declaringScript, bool isFunc);
    ~TscProcVariable() override;

    // Runs the routine: a function's Result, Null for a procedure.
    Variant GetValue() override;

    // Appends a parameter and enters it into the local program under its name.
    TscParamItem& AddParam(std::unique_ptr<TscParamItem> param);

    TscScript& LocalProgram() { return *program_; }
    bool IsFunc() const { return isFunc_; }
    bool Executing = false;

    // One local of the routine as a recursive call sets it aside: a string
    // variable's text, any other variable's or parameter's stored value.
    struct LocalSlot {
        TscCustomVariable* variable;
        TscStringVariable* text;
    };
    // The local program's variables and parameters, in item-table order.
    const std::vector<LocalSlot>& LocalValues();

private:
    class CallFrame;

    // Result as a call starts: an empty value in Result's type.
    void ClearResult();

    std::vector<LocalSlot> localValues_;
    int localValuesOfCount_ = -1;
    std::optional<Variant> clearedResult_;
    TscVarType clearedResultType_ = fvtVariant;
    bool isFunc_;
    std::unique_ptr<TscScript> program_;
};

// The values of the procedure's local variables and parameters (its
// LocalValues), set aside around a recursive call: pushed onto a script's
// value stack as they are stored (no conversion, no host hook), and moved
// back from the place they were pushed at.
void SaveProcLocals(const std::vector<TscProcVariable::LocalSlot>& locals, std::vector<Variant>& stack);
void RestoreProcLocals(const std::vector<TscProcVariable::LocalSlot>& locals, std::vector<Variant>& stack,
                       std::size_t from);
