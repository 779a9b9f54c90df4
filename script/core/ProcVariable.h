#pragma once
// A script procedure or function: its parameters, its local program (whose
// parent is the declaring script) and the call that runs it.

#include "script/component/Script.h"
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

    // Runs the routine on the parameters as they stand: a function's
    // Result, Null for a procedure.
    Variant GetValue() override;

    // Runs the routine on the `passed` arguments at stack[argumentsAt...],
    // moved into its parameters. A routine already running has its locals
    // set aside on the stack for the call and put back after it, however the
    // call ends. What the var parameters hold when it returns (every
    // parameter with allParams) is left in the arguments' places.
    Variant Call(std::vector<Variant>& stack, std::size_t argumentsAt, int passed, bool allParams);

    // Appends a parameter and enters it into the local program under its name.
    TscParamItem& AddParam(std::unique_ptr<TscParamItem> param);

    TscScript& LocalProgram() { return *program_; }
    bool IsFunc() const { return isFunc_; }
    bool Executing = false;

    // One local of the routine as a recursive call sets it aside: a string
    // variable's text, any other variable's or parameter's stored value.
    // A parameter the call passes and Result are overwritten before the
    // body runs, so they are moved aside rather than copied.
    struct LocalSlot {
        TscCustomVariable* variable;
        TscStringVariable* text;
        int paramIndex;
        bool isResult;
    };
    // The local program's variables and parameters, in item-table order.
    const std::vector<LocalSlot>& LocalValues() {
        // The builder only adds to a local program, so its count tells when to look again.
        return localValuesOfCount_ == program_->Count() ? localValues_ : ListLocalValues();
    }
    // Whether a parameter is declared var.
    bool HasVarParams() const { return hasVarParams_; }

private:
    class CallFrame;

    const std::vector<LocalSlot>& ListLocalValues();

    // Result as a call starts: an empty value in Result's type.
    void ClearResult();

    std::vector<LocalSlot> localValues_;
    int localValuesOfCount_ = -1;
    std::optional<Variant> clearedResult_;
    TscVarType clearedResultType_ = fvtVariant;
    bool isFunc_;
    bool hasVarParams_ = false;
    std::unique_ptr<TscScript> program_;
};

