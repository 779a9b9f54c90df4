#pragma once
// A script procedure or function: its parameters, its local program (whose
// parent is the declaring script) and the call that runs it.

#include "script/component/Script.h"
#include "script/core/CustomVariable.h"

#include <memory>
#include <optional>
#include <vector>

class TscScript;

class TscProcVariable : public TscCustomVariable {
public:
    TscProcVariable(std::string name, TscVarType type, std::string typeName, TscScript& declaringScript, bool isFunc);
    ~TscProcVariable() override;

    // Runs the routine on the parameters as they stand: a function's
    // Result, Null for a procedure.
    Variant GetValue() override;

    // Runs the routine on the `passed` arguments at `arguments`, side by
    // side on the stack, moved into its parameters. A routine already
    // running gives the call slots of its own on the stack for its locals,
    // starting from the running values, its parameters using their
    // arguments' places, and its text variables are set aside on the stack;
    // the caller's come back however the call ends. The call leaves what it
    // pushed for the caller's mark to take off. What the var parameters hold
    // when it returns (every parameter with allParams) is left in the
    // arguments' places.
    Variant Call(TscValueStack& stack, Variant* arguments, int passed, bool allParams);

    // Appends a parameter and enters it into the local program under its name.
    TscParamItem& AddParam(std::unique_ptr<TscParamItem> param);

    TscScript& LocalProgram() { return *program_; }
    bool IsFunc() const { return isFunc_; }
    bool Executing = false;

    // One local of the routine as a recursive call sees it: a string
    // variable's text, set aside, or any other variable's or parameter's
    // stored value, given a slot of the call's own. A parameter the call
    // passes and Result are overwritten before the body runs, so their
    // slots start with nothing copied.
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
    class RecursionSlots;

    // A local given a slot: when the call passes more than `overwrittenFrom`
    // arguments it starts empty (Result, at -1) or is argument number
    // `overwrittenFrom` (a parameter), else from the running value.
    struct PlainLocal {
        TscCustomVariable* variable;
        int overwrittenFrom;
    };
    // A local's slot in the caller, given back when a recursing call ends.
    struct CallerSlot {
        TscCustomVariable* variable;
        Variant* slot;
    };

    const std::vector<LocalSlot>& ListLocalValues();

    // Result as a call starts: an empty value in Result's type.
    void ClearResult();
    // Out of line: works out that value the first time and when the type changes.
    __attribute__((noinline)) void ClearResultOfNewType();

    // The caller slots of recursing calls too many to keep them in their
    // own frame, the innermost call's last.
    std::vector<CallerSlot> callerSlots_;
    std::size_t callerSlotsUsed_ = 0;
    std::vector<LocalSlot> localValues_;
    int localValuesOfCount_ = -1;
    std::size_t textLocalCount_ = 0;
    // A recursing call copies running values into its slots when it passes
    // this many arguments or fewer: the highest overwrittenFrom of the plain locals.
    int copiedUpTo_ = -1;
    // The locals that are not text variables, listed with localValues_.
    std::vector<PlainLocal> plainLocals_;
    // The main program of the running activations.
    TscScript* runningMain_ = nullptr;
    std::optional<Variant> clearedResult_;
    TscVarType clearedResultType_ = fvtVariant;
    bool isFunc_;
    bool hasVarParams_ = false;
    std::unique_ptr<TscScript> program_;
};

