/*
 * Builds an expression tree from operands and operators given in source order, placing each
 * operator by priority as it arrives. current_ marks where the next piece attaches. After the last
 * piece, Complete removes the placeholder root, types the tree from the leaves up and reports the
 * first mismatch. Only then can the expression be evaluated, assigned through when it is a single
 * designator, or folded into a compound assignment.
 */
#include "script/expressions/Expression.h"

#include "script/core/StackGuard.h"

#include "script/core/ScriptErrors.h"
#include "script/designators/Designator.h"
#include "ui/core/TextCase.h"

#include <typeinfo>

namespace {

constexpr int kBracketPriority = 6;
// One below kBracketPriority, so the climb from a closing bracket halts at the first node of
// bracket priority or above.
constexpr int kClimbLimitOfCloseBracket = 5;

struct NodeType {
    TscVarType type;
    std::string typeName;
};

bool IsComparison(TscOperatorCode code) {
    return code == opGreat || code == opLess || code == opLessEq || code == opGreatEq || code == opNonEq || code == opEq;
}

bool OperatorSuits(TscOperatorCode code, TscVarType left) {
    switch (left) {
    case fvtBool:
        return code == opNonEq || code == opEq || code == opOr || code == opXor || code == opAnd || code == opNot;
    case fvtChar: case fvtString: return IsComparison(code) || code == opPlus || code == opIn;
    case fvtClass: case fvtArray: return code == opNonEq || code == opEq;
    default: return true;
    }
}

// Types both children before their operator, so errorPos keeps the first mismatch in that order.
// Int / Int gives float, and Int < Float first becomes float, then bool. A missing operand counts
// as variant; a rejected operator takes its left side's type and typing goes on.
NodeType TypeNode(TscExpressionNode* node, const TscScript& program, std::string& errorPos) {
    if (!node) return {fvtVariant, std::string()};
    auto* op = dynamic_cast<TscOperatorNode*>(node);
    if (!op) return {node->Type, node->TypeName};
    CheckScriptStack();
    const NodeType l = TypeNode(op->Left.get(), program, errorPos);
    const NodeType r = TypeNode(op->Right.get(), program, errorPos);
    op->ShortCircuit = l.type == fvtBool && r.type == fvtBool;
    // Two classes under opIs are accepted here because OperatorSuits allows a class only equality
    // tests.
    bool accepted = op->Code == opIs && l.type == fvtClass && r.type == fvtClass;
    if (!accepted) accepted = TypesCompatible(l.type, l.typeName, r.type, r.typeName, program) && OperatorSuits(op->Code, l.type);
    NodeType result = l;
    if (accepted) {
        if ((l.type == fvtInt && r.type == fvtFloat) || (l.type == fvtFloat && r.type == fvtInt)) result.type = fvtFloat;
        if (l.type == fvtInt && r.type == fvtInt && op->Code == opDivFloat) result.type = fvtFloat;
        if (IsComparison(op->Code) || op->Code == opIn || op->Code == opIs) result.type = fvtBool;
    } else if (errorPos.empty()) {
        errorPos = op->SourcePos;
    }
    op->Type = result.type;
    op->TypeName = result.typeName;
    return result;
}

const TscVariableDesignator* VariableDesignatorOf(const TscExpressionNode* node) {
    const auto* operand = dynamic_cast<const TscDesignatorNode*>(node);
    return operand ? dynamic_cast<const TscVariableDesignator*>(&operand->Designator()) : nullptr;
}

// A constant or a plain variable: moving it behind the target changes
// nothing, where a call on the left must still run before the target is read.
bool ReadsWithoutEffects(const TscExpressionNode& node) {
    // An exact match: a class derived from TscOperandNode does not count as a constant here.
    if (typeid(node) == typeid(TscOperandNode)) return true;
    const TscVariableDesignator* designator = VariableDesignatorOf(&node);
    return designator && !designator->RefItem->OnGetValue;
}

}  // namespace

// The root is a placeholder whose Left receives the real tree, so the first operand has a parent
// like any other.
TscExpression::TscExpression(TscScript& program)
    : TscCustomExpression("", "", fvtVariant), program_(&program), root_(MakeOperatorNode(" ")), current_(root_.get()),
      evaluated_(root_.get()) {}

bool TscExpression::EvaluatedIsTrue() const { return evaluated_->GetValue().AsBoolean(); }

void TscExpression::SetRoot(std::unique_ptr<TscExpressionNode> root) {
    // The old parent is freed with the old tree on the next line, so the link must go first.
    root->Parent = nullptr;
    root_ = std::move(root);
    current_ = root_.get();
    evaluated_ = SingleOperand();
    if (!evaluated_) evaluated_ = root_.get();
}

TscExpression::~TscExpression() = default;

void TscExpression::AddOperand(std::unique_ptr<TscExpressionNode> node) {
    TscExpressionNode* added = node.get();
    current_->AdoptChild(std::move(node));
    current_ = added;
}

void TscExpression::AddConst(const Variant& value) {
    auto node = std::make_unique<TscOperandNode>(value);
    node->SourcePos = SourcePos;
    AddOperand(std::move(node));
}

void TscExpression::AddDesignator(std::unique_ptr<TscDesignator> designator) {
    auto node = std::make_unique<TscDesignatorNode>(std::move(designator));
    node->SourcePos = SourcePos;
    AddOperand(std::move(node));
}

void TscExpression::AddSet(std::unique_ptr<TscSetExpression> set) {
    auto node = std::make_unique<TscSetNode>(std::move(set));
    node->SourcePos = SourcePos;
    AddOperand(std::move(node));
}

void TscExpression::AddOperator(const std::string& text) {
    std::unique_ptr<TscOperatorNode> node = MakeOperatorNode(text);
    if (!node) return;
    node->SourcePos = SourcePos;
    const std::string lower = AnsiLowerCase(text);
    if (lower == "(" || lower == "unminus" || lower == "not") {
        AddOperand(std::move(node));
        return;
    }
    // In (1+2)*3 the climb goes from 2 over + to the bracket, and + takes the bracket's place.
    // With + as current_, the next operator starts at its parent and takes the whole sum as
    // operand, without comparing priorities with +.
    if (lower == ")") {
        TscExpressionNode* bracket = current_;
        while (bracket && bracket->Priority() <= kClimbLimitOfCloseBracket) bracket = bracket->Parent;
        if (!bracket || !dynamic_cast<TLeftBracketNode*>(bracket) || !bracket->Left)
            throw EScriptError("Непарная закрывающая скобка в выражении");
        TscExpressionNode* inner = bracket->Left.get();
        std::unique_ptr<TscExpressionNode> content = std::move(bracket->Left);
        // Freeing the bracket node frees it only: its content moved out first.
        bracket->Parent->ReplaceChild(bracket, std::move(content));
        current_ = inner;
        return;
    }
    TscOperatorNode* added = node.get();
    if (current_ == root_.get()) {
        current_->AdoptChild(std::move(node));
    } else {
        TscExpressionNode* below = current_;
        TscExpressionNode* at = current_->Parent;
        if (current_->Priority() == kBracketPriority) {
            below = nullptr;
            at = current_;
        }
        // Equal priorities climb too, which groups to the left: 10-4-3 becomes (10-4)-3, giving 3
        // and not 9. There is no null test, so the root or an open bracket must outrank the added
        // operator.
        while (at->Priority() <= added->Priority()) {
            below = at;
            at = at->Parent;
        }
        if (below) {
            std::unique_ptr<TscExpressionNode> taken = at->ReplaceChild(below, std::move(node));
            added->AdoptChild(std::move(taken));
        } else {
            at->AdoptChild(std::move(node));
        }
    }
    current_ = added;
}

// Call once, after the last piece: a second call would take the finished tree's left branch for
// the whole. An empty expression becomes the constant Null, and an empty result means the types
// agree.
std::string TscExpression::Complete() {
    std::unique_ptr<TscExpressionNode> top = std::move(root_->Left);
    if (!top) top = std::make_unique<TscOperandNode>(Variant::Null());
    SetRoot(std::move(top));
    std::string errorPos;
    const NodeType type = TypeNode(root_.get(), *program_, errorPos);
    Type = type.type;
    TypeName = type.typeName;
    const auto* designatorNode = dynamic_cast<const TscDesignatorNode*>(root_.get());
    IsReadOnly = !designatorNode || designatorNode->Designator().IsReadOnly;
    return errorPos;
}

void TscExpression::SetValue(const Variant& value) {
    if (IsReadOnly) return;
    // The cast holds because Complete clears IsReadOnly only for a designator at the root.
    static_cast<TscDesignatorNode*>(root_.get())->Source().SetValue(value);
}

TscCustomVariable* TscExpression::SingleOperand() const {
    if (auto* designatorNode = dynamic_cast<TscDesignatorNode*>(root_.get())) return &designatorNode->Source();
    if (dynamic_cast<TscOperatorNode*>(root_.get())) return nullptr;
    return root_.get();
}

// Turns x := x + 5 into "+" with 5 left as the expression; " " means nothing was folded. x := 5 +
// x folds too, but 5 - x does not, as the order matters there. It matters for joined strings as
// well, and a variant may hold one.
std::string TscExpression::FoldIntoAssignment(const TscDesignator& target) {
    auto* op = dynamic_cast<TscOperatorNode*>(root_.get());
    if (!op) return " ";
    // Copied out because SetRoot frees the operator before the switch needs its code.
    const TscOperatorCode code = op->Code;
    if (code != opPlus && code != opMinus && code != opMul && code != opDivFloat) return " ";
    const TscCustomVariable* variable = target.RefItem;
    std::unique_ptr<TscExpressionNode> kept;
    const TscVariableDesignator* left = VariableDesignatorOf(op->Left.get());
    const TscVariableDesignator* right = VariableDesignatorOf(op->Right.get());
    if (left && left->RefItem == variable && op->Right) {
        kept = std::move(op->Right);
    } else if (right && right->RefItem == variable && (code == opPlus || code == opMul) && variable->Type != fvtString &&
               variable->Type != fvtVariant && ReadsWithoutEffects(*op->Left)) {
        kept = std::move(op->Left);
    } else {
        return " ";
    }
    SetRoot(std::move(kept));  // frees the operator and the target's operand
    switch (code) {
    case opPlus: return "+";
    case opMinus: return "-";
    case opMul: return "*";
    default: return "/";
    }
}
