/*
 * Creates, evaluates and frees the nodes of an expression tree. One operator table serves both
 * MakeOperatorNode, which picks a node class by text, and Priority, which tells how tightly a node
 * binds. A parent pulls values from its children on each evaluation: binary arithmetic and
 * comparisons go through Combined, while AND, OR, STRCAT, IN and IS read their sides themselves,
 * since they may skip a side or treat it specially. AdoptChild and ReplaceChild keep the owning
 * slot and the Parent pointer in step. The slots an operator reads must be filled before
 * evaluation, as LeftValue and RightValue do not test for an empty one.
 */
#include "script/expressions/ExpressionNodes.h"

#include "script/designators/Designator.h"
#include "script/members/MethodHelper.h"
#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Kinds not listed, null and arrays among them, count as integer.
TscVarType TypeOfConstant(const Variant& value) {
    switch (value.VarType()) {
    case varBoolean: return fvtBool;
    case varSingle: case varDouble: case varCurrency: return fvtFloat;
    case varOleStr: case varString: return fvtString;
    default: return fvtInt;
    }
}

struct OperatorEntry {
    const char* text;
    // Must equal the code that make gives the node, because Priority finds the entry again by that
    // code.
    TscOperatorCode code;
    int priority;
    std::function<std::unique_ptr<TscOperatorNode>()> make;
};

template <class Node>
std::unique_ptr<TscOperatorNode> Make(TscOperatorCode code) {
    return std::make_unique<Node>(code);
}

// Texts are upper case to match the upper-cased search text. AND binds like "*" and OR like "+",
// both tighter than the comparisons, so "a = 1 and b = 2" groups 1 and b first unless brackets
// separate the comparisons.
const OperatorEntry kOperators[] = {
    {" ", opNone, 7, [] { return Make<TNoneNode>(opNone); }},
    {">", opGreat, 4, [] { return Make<TGreatNode>(opGreat); }},
    {"<", opLess, 4, [] { return Make<TLessNode>(opLess); }},
    {"<=", opLessEq, 4, [] { return Make<TLessEqNode>(opLessEq); }},
    {">=", opGreatEq, 4, [] { return Make<TGreatEqNode>(opGreatEq); }},
    {"<>", opNonEq, 4, [] { return Make<TNonEqNode>(opNonEq); }},
    {"=", opEq, 4, [] { return Make<TEqNode>(opEq); }},
    {"+", opPlus, 3, [] { return Make<TPlusNode>(opPlus); }},
    {"STRCAT", opPlus, 3, [] { return Make<TStrCatNode>(opPlus); }},
    {"-", opMinus, 3, [] { return Make<TMinusNode>(opMinus); }},
    {"OR", opOr, 3, [] { return Make<TOrNode>(opOr); }},
    {"XOR", opXor, 3, [] { return Make<TXorNode>(opXor); }},
    {"*", opMul, 2, [] { return Make<TMulNode>(opMul); }},
    {"/", opDivFloat, 2, [] { return Make<TDivFloatNode>(opDivFloat); }},
    {"DIV", opDivInt, 2, [] { return Make<TDivIntNode>(opDivInt); }},
    {"MOD", opMod, 2, [] { return Make<TModNode>(opMod); }},
    {"AND", opAnd, 2, [] { return Make<TAndNode>(opAnd); }},
    {"SHL", opShl, 2, [] { return Make<TShlNode>(opShl); }},
    {"SHR", opShr, 2, [] { return Make<TShrNode>(opShr); }},
    {"(", opLeftBracket, 6, [] { return Make<TLeftBracketNode>(opLeftBracket); }},
    {")", opRightBracket, 5, [] { return Make<TRightBracketNode>(opRightBracket); }},
    {"NOT", opNot, 1, [] { return Make<TNotNode>(opNot); }},
    {"UNMINUS", opUnMinus, 1, [] { return Make<TUnMinusNode>(opUnMinus); }},
    {"IN", opIn, 4, [] { return Make<TInNode>(opIn); }},
    {"IS", opIs, 4, [] { return Make<TIsNode>(opIs); }},
};

// Two plain Integers compare here, as the Variant operators would, without their general path.
// Kept inline: a call would cost as much as the comparison.
template <class Compare>
__attribute__((always_inline)) inline bool ComparedOperands(const Variant& l, const Variant& r, Compare compare) {
    // The comparers are the std function objects without a fixed type, so the same one serves raw
    // integers here and whole Variants below.
    if (l.IsPlainInteger() && r.IsPlainInteger()) return compare(l.RawInt(), r.RawInt());
    return compare(l, r);
}

// Two plain Integers add, subtract and multiply here into the narrowest
// integer that holds the result, as the Variant operators would, without a call.
template <class Arithmetic, class General>
__attribute__((always_inline)) inline Variant IntegerOperandsOr(const Variant& l, const Variant& r, Arithmetic arithmetic, General general) {
    if (!l.IsPlainInteger() || !r.IsPlainInteger()) return general(l, r);
    // The result is held in 64 bits so that the range test below can see a value that does not fit
    // 32 bits.
    const std::int64_t value = arithmetic(l.RawInt(), r.RawInt());
    // Results from -2147483648 to 2147483647 lose nothing in the cast; anything outside stays a
    // 64-bit value.
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<std::int32_t>(value));
    return Variant(value);
}

}  // namespace

// Moves all descendants onto a heap list before they are freed. Each node has given up its
// children by the time it is destroyed, so its own destructor finds empty slots and the call depth
// stays the same for a tree of three nodes or of many thousands.
TscExpressionNode::~TscExpressionNode() {
    std::vector<std::unique_ptr<TscExpressionNode>> pending;
    auto takeChildren = [&pending](TscExpressionNode& node) {
        if (node.Left) pending.push_back(std::move(node.Left));
        if (node.Right) pending.push_back(std::move(node.Right));
    };
    takeChildren(*this);
    while (!pending.empty()) {
        std::unique_ptr<TscExpressionNode> node = std::move(pending.back());
        pending.pop_back();
        // Must come before node goes out of scope, or its destructor would start on the whole
        // subtree below it.
        takeChildren(*node);
    }
}

// The child must not be null. With both slots taken, the right child is freed and replaced, so
// callers adopt at most two.
void TscExpressionNode::AdoptChild(std::unique_ptr<TscExpressionNode> child) {
    child->Parent = this;
    (Left ? Right : Left) = std::move(child);
}

std::unique_ptr<TscExpressionNode> TscExpressionNode::ReplaceChild(TscExpressionNode* child,
                                                                   std::unique_ptr<TscExpressionNode> replacement) {
    // A child that is not the left one is taken to be the right one without a test, so the caller
    // must pass a real child of this node.
    std::unique_ptr<TscExpressionNode>& slot = Left.get() == child ? Left : Right;
    // Emptying the slot first keeps the old child alive; assigning the replacement directly would
    // free it.
    std::unique_ptr<TscExpressionNode> taken = std::move(slot);
    if (replacement) replacement->Parent = this;
    slot = std::move(replacement);
    if (taken) taken->Parent = nullptr;
    return taken;
}

TscOperandNode::TscOperandNode(const Variant& value) {
    // The value lies in this node itself, so operators can read it in place through Peek.
    peeked_ = this;
    StoredValue() = value;
    Type = TypeOfConstant(value);
}

TscDesignatorNode::TscDesignatorNode(std::unique_ptr<TscDesignator> designator) : designator_(std::move(designator)) {
    Type = designator_->Type;
    TypeName = designator_->TypeName;
    // A variable designator is bypassed in favour of the variable it refers to; other designators
    // are read themselves.
    source_ = dynamic_cast<TscVariableDesignator*>(designator_.get()) ? designator_->RefItem : designator_.get();
    // Parent operators read through Reader and so go straight to the source, without passing this
    // node's GetValue.
    reader_ = source_;
    // A string variable keeps its text apart from the stored value.
    const bool storesValue = dynamic_cast<TscParamItem*>(source_) ||
                             (dynamic_cast<TscVariable*>(source_) && !dynamic_cast<TscStringVariable*>(source_));
    // Other sources leave peeked_ null: their value has to be asked for through GetValue, which
    // may run code.
    if (storesValue) peeked_ = source_;
}

// Defined here because the header only declares TscDesignator, and freeing it needs the full type.
TscDesignatorNode::~TscDesignatorNode() = default;

TscSetNode::TscSetNode(std::unique_ptr<TscSetExpression> set) : set_(std::move(set)) { Type = fvtVariant; }

int TscOperatorNode::Priority() const {
    // "+" and STRCAT share opPlus; the first match serves both, as their priorities are equal and
    // must stay so.
    for (const OperatorEntry& entry : kOperators)
        if (entry.code == Code) return entry.priority;
    // The same value operands give, binding tighter than any entry in the table.
    return 0;
}

std::unique_ptr<TscOperatorNode> MakeOperatorNode(const std::string& text) {
    const std::string upper = AnsiUpperCase(text);
    for (const OperatorEntry& entry : kOperators)
        if (upper == entry.text) return entry.make();
    return nullptr;
}

Variant TNoneNode::GetValue() { return LeftValue(); }
bool TGreatNode::IsTrue() {
    return Combined([](const Variant& l, const Variant& r) { return ComparedOperands(l, r, std::greater<>()); });
}
bool TLessNode::IsTrue() {
    return Combined([](const Variant& l, const Variant& r) { return ComparedOperands(l, r, std::less<>()); });
}
bool TLessEqNode::IsTrue() {
    return Combined([](const Variant& l, const Variant& r) { return ComparedOperands(l, r, std::less_equal<>()); });
}
bool TGreatEqNode::IsTrue() {
    return Combined([](const Variant& l, const Variant& r) { return ComparedOperands(l, r, std::greater_equal<>()); });
}
bool TNonEqNode::IsTrue() {
    return Combined([](const Variant& l, const Variant& r) { return ComparedOperands(l, r, std::not_equal_to<>()); });
}
bool TEqNode::IsTrue() {
    return Combined([](const Variant& l, const Variant& r) { return ComparedOperands(l, r, std::equal_to<>()); });
}
Variant TPlusNode::GetValue() {
    return Combined([](const Variant& l, const Variant& r) {
        return IntegerOperandsOr(l, r, std::plus<>(), [](const Variant& a, const Variant& b) { return a + b; });
    });
}
Variant TMinusNode::GetValue() {
    return Combined([](const Variant& l, const Variant& r) {
        return IntegerOperandsOr(l, r, std::minus<>(), [](const Variant& a, const Variant& b) { return a - b; });
    });
}
Variant TMulNode::GetValue() {
    return Combined([](const Variant& l, const Variant& r) {
        return IntegerOperandsOr(l, r, std::multiplies<>(), [](const Variant& a, const Variant& b) { return a * b; });
    });
}
Variant TDivFloatNode::GetValue() {
    return Combined([](const Variant& l, const Variant& r) { return l / r; });
}
Variant TDivIntNode::GetValue() {
    return Combined([](const Variant& l, const Variant& r) { return VarIntDiv(l, r); });
}
Variant TModNode::GetValue() {
    return Combined([](const Variant& l, const Variant& r) { return VarMod(l, r); });
}
Variant TXorNode::GetValue() {
    return Combined([](const Variant& l, const Variant& r) { return VarXor(l, r); });
}
Variant TShlNode::GetValue() {
    return Combined([](const Variant& l, const Variant& r) { return VarShl(l, r); });
}
Variant TShrNode::GetValue() {
    return Combined([](const Variant& l, const Variant& r) { return VarShr(l, r); });
}
// Operators with one operand read only the left slot, the one AdoptChild fills first.
Variant TNotNode::GetValue() { return VarNot(LeftValue()); }
Variant TUnMinusNode::GetValue() { return VarNeg(LeftValue()); }
Variant TLeftBracketNode::GetValue() { return LeftValue(); }
Variant TRightBracketNode::GetValue() { return LeftValue(); }

Variant TStrCatNode::GetValue() {
    Variant left = LeftValue();
    // A left side that is not a string falls back to the general Variant addition, so the kind of
    // the left value decides at run time.
    if (!left.IsString()) return left + RightValue();
    // Appends to the local copy, so the operand's stored value is left alone.
    left.AppendString(RightValue().AsString());
    return left;
}

Variant TAndNode::GetValue() {
    Variant left = LeftValue();
    if (!ShortCircuit) return VarAnd(left, RightValue());
    // The deciding side is returned as it is, not turned into a Boolean: a left 0 gives 0 and the
    // right side is never run, while a left 5 gives whatever the right side yields.
    return left.AsBoolean() ? RightValue() : left;
}

Variant TOrNode::GetValue() {
    Variant left = LeftValue();
    if (!ShortCircuit) return VarOr(left, RightValue());
    // Mirrors AND: a true left side is the result and the right side does not run.
    return left.AsBoolean() ? left : RightValue();
}

// The right side is either a set node, asked directly, or a one-dimensional array in which a Null
// between two elements marks a range. Any other right side gives false, as does an empty array.
Variant TInNode::GetValue() {
    const Variant value = LeftValue();
    if (auto* set = dynamic_cast<TscSetNode*>(Right.get())) return Variant(set->Set().Contains(value));
    const Variant array = RightValue();
    if (!array.IsArray() || array.ArrayDimCount() != 1) return Variant(false);
    const int low = array.ArrayLowBound(1);
    const int high = array.ArrayHighBound(1);
    for (int i = low; i <= high; ++i) {
        const Variant& element = array.GetElement({i});
        if (value == element) return Variant(true);
        // The bound ensures that element i + 2 exists. With 1, Null, 5, 9 at indexes 0 to 3, the
        // value 3 matches at i = 0 because it lies between 1 and 5.
        if (i < high - 1 && array.GetElement({i + 1}).IsNull()) {
            if (value >= element && value <= array.GetElement({i + 2})) return Variant(true);
            // Together with the loop's own step this passes the Null and the upper end: in the
            // same array, 9 misses the range at i = 0 and is next compared at i = 3.
            i += 2;
        }
    }
    return Variant(false);
}

// The right side is never evaluated; only its TypeName is used, compared without regard to case.
Variant TIsNode::GetValue() {
    const TObject* object = VariantToObject(LeftValue());
    if (!object) return Variant(false);
    // By name along the object's own chain: a script knows classes that the
    // class registry (classes made from form data) need not hold.
    for (const TClassInfo* c = &object->ClassType(); c; c = c->Parent())
        if (AnsiSameText(c->Name(), Right->TypeName)) return Variant(true);
    return Variant(false);
}
