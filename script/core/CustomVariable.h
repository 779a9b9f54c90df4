#pragma once
// Everything a script can name: the common base with its value, type and
// parameters, and the plain value-holding entries.

#include "script/core/ItemList.h"
#include "script/core/TextCharacterIndex.h"
#include "script/core/VarType.h"
#include "ui/variant/Variant.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TscParamItem;
class TscScript;

// Asks the host for a variable's value; Null leaves the stored value in force.
using TscGetVariableValueEvent =
    std::function<Variant(const std::string& name, TscVarType type, const Variant& oldValue)>;

// Who added an entry to a script: none, kRTTIOwner for the binding
// modules' entries, or the address of the registering object.
using TscOwnerMarker = std::uintptr_t;
constexpr TscOwnerMarker kNoOwner = 0;
constexpr TscOwnerMarker kRTTIOwner = 1;

class TscCustomVariable : public TscItemList {
public:
    TscCustomVariable(std::string name, std::string typeName, TscVarType type);

    // Stores the value unless the entry is read-only.
    virtual void SetValue(const Variant& value);
    // The stored value.
    virtual Variant GetValue();

    TscParamItem* GetParam(int index) const;  // inline, below TscParamItem
    int ParamCount() const { return Count(); }
    // Parameters without the optional flag.
    int RequiredParamCount() const;
    // "Integer", "Boolean", "Extended", "Char", "String", the type name of
    // classes and enumerations, "Array", otherwise "Variant".
    std::string TypeText() const;
    const std::string& Name() const { return name_; }

    TscOwnerMarker OwnerMarker = kNoOwner;
    bool IsMacro = false;
    bool IsReadOnly = false;
    bool NeedResult = true;
    // A function's Result, an array variable's element member, a variable
    // designator's variable.
    TscCustomVariable* RefItem = nullptr;
    std::string SourcePos;
    std::string SourceUnit;
    TscVarType Type;
    std::string TypeName;
    // The value as stored: the entry's own, or, while a routine recurses,
    // its running activation's slot.
    Variant& StoredValue() { return *valueSlot_; }
    const Variant& StoredValue() const { return *valueSlot_; }
    TscGetVariableValueEvent OnGetValue;

    // Where the value is stored; a recursing routine points its locals at
    // its activation's slots and back.
    Variant* StoredSlot() const { return valueSlot_; }
    void UseStoredSlot(Variant* slot) { valueSlot_ = slot; }

private:
    Variant ownValue_ = Variant::Null();
    Variant* valueSlot_ = &ownValue_;
    std::string name_;
};

// A declared variable, a constant (read-only) or an enumeration entry.
class TscVariable : public TscCustomVariable {
public:
    using TscCustomVariable::TscCustomVariable;
    // Nothing when read-only; otherwise converted by the type (32-bit
    // integer, boolean, double, string) and stored.
    void SetValue(const Variant& value) override;
    Variant GetValue() override;
};

// Variables and constants of type char or string: the text itself.
class TscStringVariable : public TscVariable {
public:
    using TscVariable::TscVariable;
    // Stores the value's text, read-only or not.
    void SetValue(const Variant& value) override;
    Variant GetValue() override;
    const std::string& Text() const { return text_; }
    // Appends in place: a growing string is not copied on every append.
    void Append(const std::string& text);
    // The character at a 1-based index, and its replacement by the first
    // character of `replacement` (a zero character when it is empty);
    // EScriptRangeError outside the text.
    std::string CharacterAt(const Variant& index);
    void ReplaceCharacterAt(const Variant& index, const std::string& replacement);

    // The text as it stands when made, copied aside only if the text
    // changes while the snapshot lives (a combined assignment whose source
    // changes its own target). Snapshots of one variable nest.
    class Snapshot {
    public:
        explicit Snapshot(TscStringVariable& variable);
        ~Snapshot();
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        // The text as it was, when it has changed since; the snapshot
        // must be gone before the text's owner changes it again.
        std::optional<std::string> TakeBefore();

    private:
        friend class TscStringVariable;
        TscStringVariable& variable_;
        Snapshot* outer_;
        std::string before_;
        bool taken_ = false;
    };

private:
    void BeforeChange();

    std::string text_;
    TextCharacterIndex characters_;
    Snapshot* snapshots_ = nullptr;
};

// A named type.
class TscTypeVariable : public TscCustomVariable {
public:
    using TscCustomVariable::TscCustomVariable;
};

class TscParamItem : public TscCustomVariable {
public:
    TscParamItem(std::string name, TscVarType type, std::string typeName, bool optional, bool isVar);
    // SetValue for an argument the caller no longer needs.
    void Take(Variant&& value) {
        if (!IsReadOnly) StoredValue() = std::move(value);
    }

    Variant DefaultValue = Variant::Null();
    bool IsOptional;
    bool IsVarParam;
};

inline TscParamItem* TscCustomVariable::GetParam(int index) const { return static_cast<TscParamItem*>(Item(index)); }

// The base of expressions.
class TscCustomExpression : public TscCustomVariable {
public:
    using TscCustomVariable::TscCustomVariable;

    // The script text the expression was built from; macro routines receive it.
    std::string SourceText;
};

// The elements of a set constructor or of a case label list: expressions,
// and none between two of them for a range.
class TscSetExpression : public TscCustomVariable {
public:
    TscSetExpression();
    void AddElement(std::unique_ptr<TscCustomExpression> element);
    void AddRangeMarker();
    // One element per item, Null for a range marker.
    Variant GetValue() override;
    bool Contains(const Variant& value);
};

// The longest text a script may hold: a script that grows a string without
// end stops with EScriptMemoryError long before the system runs out.
inline constexpr std::size_t kLargestScriptText = 64 * 1024 * 1024;
// Raises EScriptMemoryError for a value whose text is longer.
void CheckScriptTextSize(std::size_t size);

// Whether a value of the source type may go where the target type is
// wanted; an object of a class registered in the program goes where the
// class or one of its registered ancestors is wanted.
bool TypesCompatible(TscVarType target, const std::string& targetTypeName, TscVarType source,
                     const std::string& sourceTypeName, const TscScript& program);
