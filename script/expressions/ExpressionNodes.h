#pragma once
// The nodes of an expression tree: operands (constants, designators, sets)
// and one class per operator. A node owns its children; the smaller its
// priority, the tighter it binds.

#include "script/core/CustomVariable.h"
#include "script/core/StackGuard.h"

#include <cstdint>
#include <memory>

class TscDesignator;

class TscExpressionNode : public TscCustomVariable {
public:
    TscExpressionNode() : TscCustomVariable("", "", fvtVariant) {}
    // A long sum is a deep tree: its nodes are freed one by one, not by recursion.
    ~TscExpressionNode() override;
    virtual int Priority() const = 0;
    // The value itself when reading it runs nothing and copies nothing: a
    // constant's, or the stored value of a plain variable or parameter;
    // nullptr otherwise. Inline: every operator asks it of both sides.
    const Variant* Peek() const { return peeked_ && !peeked_->OnGetValue ? &peeked_->StoredValue() : nullptr; }
    // What a parent operator reads the node's value from: the node, or the
    // entry a designator operand stands for, one call less per operand.
    TscCustomVariable& Reader() const { return *reader_; }
    // The value as a condition; a comparison answers without making a Variant.
    virtual bool IsTrue() { return GetValue().AsBoolean(); }

    // Puts the child in the left slot when it is free, else in the right.
    void AdoptChild(std::unique_ptr<TscExpressionNode> child);
    // Takes the child out of its slot and puts the replacement there.
    std::unique_ptr<TscExpressionNode> ReplaceChild(TscExpressionNode* child, std::unique_ptr<TscExpressionNode> replacement);

    std::unique_ptr<TscExpressionNode> Left;
    std::unique_ptr<TscExpressionNode> Right;
    TscExpressionNode* Parent = nullptr;

protected:
    // The entry Peek answers with, for the operand kinds that have one.
    TscCustomVariable* peeked_ = nullptr;
    TscCustomVariable* reader_ = this;
};

class TscOperandNode : public TscExpressionNode {
public:
    // A constant; its type follows the value's kind.
    explicit TscOperandNode(const Variant& value);
    int Priority() const override { return 0; }
    Variant GetValue() override { return StoredValue(); }

protected:
    TscOperandNode() = default;
};

class TscDesignatorNode : public TscOperandNode {
public:
    explicit TscDesignatorNode(std::unique_ptr<TscDesignator> designator);
    ~TscDesignatorNode() override;
    Variant GetValue() override { return source_->GetValue(); }
    TscDesignator& Designator() const { return *designator_; }
    // The variable of a variable designator, else the designator.
    TscCustomVariable& Source() const { return *source_; }

private:
    std::unique_ptr<TscDesignator> designator_;
    TscCustomVariable* source_;
};

class TscSetNode : public TscOperandNode {
public:
    explicit TscSetNode(std::unique_ptr<TscSetExpression> set);
    Variant GetValue() override { return set_->GetValue(); }
    TscSetExpression& Set() const { return *set_; }

private:
    std::unique_ptr<TscSetExpression> set_;
};

// Operator codes as the intermediate form's operator texts map to them.
enum TscOperatorCode : std::uint8_t {
    opNone, opGreat, opLess, opLessEq, opGreatEq, opNonEq, opEq, opPlus, opMinus, opOr, opXor, opMul, opDivFloat,
    opDivInt, opMod, opAnd, opShl, opShr, opLeftBracket, opRightBracket, opNot, opUnMinus, opIn, opIs
};

class TscOperatorNode : public TscExpressionNode {
public:
    explicit TscOperatorNode(TscOperatorCode code) : Code(code) {}
    int Priority() const override;

    TscOperatorCode Code;
    bool ShortCircuit = false;

protected:
    // Every operator reads its left side first: the one place to make sure a
    // deep tree has the stack to go on.
    __attribute__((always_inline)) Variant LeftValue() const {
        CheckScriptStack();
        return Left->Reader().GetValue();
    }
    Variant RightValue() const { return Right->Reader().GetValue(); }
    // The two sides combined, the left one evaluated first: operands may
    // have side effects, and the order must not be the compiler's choice.
    // A side that reads a stored value is read in place, not copied; the
    // left one only when the right side runs nothing that could change it.
    template <class Combine>
    __attribute__((always_inline)) auto Combined(Combine combine) const {
        if (const Variant* right = Right->Peek())
            if (const Variant* left = Left->Peek()) return combine(*left, *right);
        return CombinedReading(combine);
    }

private:
    // Out of line: two stored values combine without a frame of the
    // operator's own, the values read here need one.
    template <class Combine>
    __attribute__((noinline)) auto CombinedReading(Combine combine) const {
        if (const Variant* right = Right->Peek()) {
            const Variant left = LeftValue();
            return combine(left, *right);
        }
        const Variant left = LeftValue();
        return combine(left, RightValue());
    }
};

// The node of an operator text compared after upper-casing; nullptr for an unknown text.
std::unique_ptr<TscOperatorNode> MakeOperatorNode(const std::string& text);

#define VELZAR_OPERATOR_NODE(Name)                          \
    class Name : public TscOperatorNode {                   \
    public:                                                 \
        using TscOperatorNode::TscOperatorNode;             \
        Variant GetValue() override;                        \
    }

#define VELZAR_COMPARISON_NODE(Name)                        \
    class Name : public TscOperatorNode {                   \
    public:                                                 \
        using TscOperatorNode::TscOperatorNode;             \
        Variant GetValue() override { return Variant(IsTrue()); } \
        bool IsTrue() override;                             \
    }

VELZAR_OPERATOR_NODE(TNoneNode);
VELZAR_COMPARISON_NODE(TGreatNode);
VELZAR_COMPARISON_NODE(TLessNode);
VELZAR_COMPARISON_NODE(TLessEqNode);
VELZAR_COMPARISON_NODE(TGreatEqNode);
VELZAR_COMPARISON_NODE(TNonEqNode);
VELZAR_COMPARISON_NODE(TEqNode);
VELZAR_OPERATOR_NODE(TPlusNode);
VELZAR_OPERATOR_NODE(TStrCatNode);
VELZAR_OPERATOR_NODE(TMinusNode);
VELZAR_OPERATOR_NODE(TOrNode);
VELZAR_OPERATOR_NODE(TXorNode);
VELZAR_OPERATOR_NODE(TMulNode);
VELZAR_OPERATOR_NODE(TDivFloatNode);
VELZAR_OPERATOR_NODE(TDivIntNode);
VELZAR_OPERATOR_NODE(TModNode);
VELZAR_OPERATOR_NODE(TAndNode);
VELZAR_OPERATOR_NODE(TShlNode);
VELZAR_OPERATOR_NODE(TShrNode);
VELZAR_OPERATOR_NODE(TNotNode);
VELZAR_OPERATOR_NODE(TUnMinusNode);
VELZAR_OPERATOR_NODE(TInNode);
// Whether the left value, an object reference, is of the class the right
// side names or of a descendant; nil gives false.
VELZAR_OPERATOR_NODE(TIsNode);
// Bracket markers exist only while the tree is built.
VELZAR_OPERATOR_NODE(TLeftBracketNode);
VELZAR_OPERATOR_NODE(TRightBracketNode);

#undef VELZAR_OPERATOR_NODE
#undef VELZAR_COMPARISON_NODE
