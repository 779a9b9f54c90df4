/*
 * Implements the arithmetic, bitwise, shift and sign operators of variants. Outside its short
 * paths an operator refuses arrays, answers Null if an operand is Null, then reads the operands
 * through NumberOf and lets their kinds and width flags choose the result type. In + - and * Date
 * outranks Real, Real outranks Currency and Currency outranks Integer. The order of the checks
 * shows in the results: an array with Null raises, and Null divided by zero is Null.
 */
#include "ui/variant/Variant.h"

#include "ui/variant/detail/VariantNumbers.h"
#include "ui/variant/detail/VariantText.h"

#include <cmath>
#include <limits>

namespace {

enum class TArithmetic { Add, Subtract, Multiply };

constexpr int kShiftMask32 = 31;
constexpr int kShiftMask64 = 63;
// The same limit serves both signs, so the lowest Int64 is refused as a scaled value too.
constexpr __int128 kCurrencyLimit = static_cast<__int128>(std::numeric_limits<std::int64_t>::max());

const char* OperatorText(TArithmetic op) {
    switch (op) {
    case TArithmetic::Add: return "+";
    case TArithmetic::Subtract: return "-";
    default: return "*";
    }
}

// The one-operand operators pass an Empty variant as the right side, which is no array and so
// leaves the decision to the left.
void RefuseArrays(const Variant& left, const Variant& right, const char* op) {
    if (left.IsArray() || right.IsArray())
        throw EVariantInvalidOpError(std::string("Операция \"") + op + "\" недопустима для значений типов (" +
                                     VarTypeName(left.VarType()) + ") и (" + VarTypeName(right.VarType()) + ")");
}

bool IsStringOrEmpty(const Variant& value) { return value.IsString() || value.IsEmpty(); }

Variant CurrencyResult(__int128 scaled) {
    if (scaled > kCurrencyLimit || scaled < -kCurrencyLimit) throw EVariantOverflowError("Переполнение значения типа (Currency)");
    return Variant::FromCurrency(static_cast<double>(scaled) / kCurrencyScale);
}

// Brings both sides to one scale for adding: Currency 1.5 plus Integer 2 adds 1.5 and 2 times
// kCurrencyScale, giving 3.5 times the scale.
__int128 Scaled(const TVariantNumber& number) {
    return number.kind == TNumberKind::Currency ? number.whole : number.whole * kCurrencyScale;
}

double Combine(double l, double r, TArithmetic op) {
    switch (op) {
    case TArithmetic::Add: return l + r;
    case TArithmetic::Subtract: return l - r;
    default: return l * r;
    }
}

Variant Arithmetic(const Variant& left, const Variant& right, TArithmetic op) {
    RefuseArrays(left, right, OperatorText(op));
    if (left.IsNull() || right.IsNull()) return Variant::Null();
    const TVariantNumber l = NumberOf(left);
    const TVariantNumber r = NumberOf(right);
    const bool anyDate = l.kind == TNumberKind::Date || r.kind == TNumberKind::Date;
    if (anyDate) {
        const double value = Combine(l.AsReal(), r.AsReal(), op);
        const bool bothDates = l.kind == TNumberKind::Date && r.kind == TNumberKind::Date;
        // The difference of two dates is a number of days and a product is no date, so both come
        // back as Double. A date plus or minus a number stays a Date.
        if (op == TArithmetic::Multiply || (op == TArithmetic::Subtract && bothDates)) return Variant(value);
        return Variant::FromDate(value);
    }
    // A Single operand gives a Double here as well, since NumberOf keeps no trace of it.
    if (l.kind == TNumberKind::Real || r.kind == TNumberKind::Real) return Variant(Combine(l.AsReal(), r.AsReal(), op));
    if (l.kind == TNumberKind::Currency || r.kind == TNumberKind::Currency) {
        switch (op) {
        case TArithmetic::Add: return CurrencyResult(Scaled(l) + Scaled(r));
        case TArithmetic::Subtract: return CurrencyResult(Scaled(l) - Scaled(r));
        default:
            // Two scaled factors would carry the scale twice, so two Currency values are
            // multiplied as reals.
            if (l.kind == TNumberKind::Currency && r.kind == TNumberKind::Currency)
                return Variant::FromCurrency(l.AsReal() * r.AsReal());
            // Only one factor is scaled, so the product already has the right scale: 3 by 1.5
            // times the scale is 4.5 times the scale.
            return CurrencyResult(l.whole * r.whole);
        }
    }
    // A 64-bit operand keeps the result from narrowing: Int64 2 plus Integer 3 is Int64 5.
    const bool wide = l.wide || r.wide;
    const bool unsignedWide = l.unsignedWide || r.unsignedWide;
    switch (op) {
    case TArithmetic::Add: return IntegerResult(l.whole + r.whole, wide, unsignedWide);
    case TArithmetic::Subtract: return IntegerResult(l.whole - r.whole, wide, unsignedWide);
    default: return IntegerResult(l.whole * r.whole, wide, unsignedWide);
    }
}

// Both sides as integers for div, mod and the bitwise operators.
struct WholePair {
    __int128 left;
    __int128 right;
    bool wide;
    bool unsignedWide;
};

WholePair Wholes(const Variant& left, const Variant& right) {
    const TVariantNumber l = NumberOf(left);
    const TVariantNumber r = NumberOf(right);
    // Fractions are rounded before the operation, not after: 7.6 div 2 is 8 div 2, which is 4.
    return {l.AsWhole(), r.AsWhole(), l.wide || r.wide, l.unsignedWide || r.unsignedWide};
}

// Logical when both sides are truth values (a Boolean with a Boolean or a truth word).
bool TruthOperands(const Variant& left, const Variant& right, bool& l, bool& r) {
    auto truth = [](const Variant& value, bool& result) {
        if (value.VarType() == varBoolean) {
            result = value.RawInt() != 0;
            return true;
        }
        return value.IsString() && ParseVariantBoolean(value.StringRef(), result);
    };
    // Two texts do not count as logical, not even "True" with "True"; they go on to NumberOf,
    // which raises for such words. When the test fails, l may be set and r not, so callers use
    // neither.
    const bool anyBoolean = left.VarType() == varBoolean || right.VarType() == varBoolean;
    return anyBoolean && truth(left, l) && truth(right, r);
}

enum class TBitwise { And, Or, Xor };

Variant Bitwise(const Variant& left, const Variant& right, TBitwise op, const char* text) {
    RefuseArrays(left, right, text);
    if (left.IsNull() || right.IsNull()) return Variant::Null();
    bool l = false;
    bool r = false;
    if (TruthOperands(left, right, l, r)) {
        switch (op) {
        case TBitwise::And: return Variant(l && r);
        case TBitwise::Or: return Variant(l || r);
        default: return Variant(l != r);
        }
    }
    // A Boolean beside a number arrives here as -1 or 0: True and 6 gives 6, False and 6 gives 0.
    const WholePair pair = Wholes(left, right);
    const auto a = static_cast<std::uint64_t>(pair.left);
    const auto b = static_cast<std::uint64_t>(pair.right);
    const std::uint64_t bits = op == TBitwise::And ? (a & b) : op == TBitwise::Or ? (a | b) : (a ^ b);
    if (pair.unsignedWide) return Variant::FromUInt64(bits);
    // Negative Integers were sign-extended to 64 bits, and reading the bits as signed undoes that:
    // -1 and -2 gives Integer -2. Read as unsigned they would be a huge number that no longer
    // narrows.
    return IntegerResult(static_cast<std::int64_t>(bits), pair.wide, false);
}

enum class TShift { Left, Right };

Variant Shift(const Variant& left, const Variant& right, TShift direction, const char* text) {
    RefuseArrays(left, right, text);
    if (left.IsNull() || right.IsNull()) return Variant::Null();
    const WholePair pair = Wholes(left, right);
    const TVariantNumber l = NumberOf(left);
    // The left operand alone sets the width; an Int64 count does not widen the shift. The 32-bit
    // range reaches up to the unsigned maximum so that a LongWord still shifts in 32 bits, while a
    // Double of 5000000000 shifts in 64.
    const bool wide = l.wide || pair.left < std::numeric_limits<std::int32_t>::min() ||
                      pair.left > std::numeric_limits<std::uint32_t>::max();
    // Only the low bits of the count survive the masks below: in 32 bits a count of 33 shifts by 1
    // and -1 by 31. Unmasked, a count of the full width or more would be undefined in C++.
    const auto count = static_cast<int>(pair.right);
    if (wide) {
        const auto value = static_cast<std::uint64_t>(pair.left);
        const std::uint64_t shifted =
            direction == TShift::Left ? value << (count & kShiftMask64) : value >> (count & kShiftMask64);
        if (l.unsignedWide) return Variant::FromUInt64(shifted);
        return Variant(static_cast<std::int64_t>(shifted));
    }
    const auto value = static_cast<std::uint32_t>(pair.left);
    // The value is unsigned, so right shifts fill with zeros: -1 shr 28 is 15. The bits then
    // return as a signed Integer, which makes 1 shl 31 -2147483648.
    const std::uint32_t shifted =
        direction == TShift::Left ? value << (count & kShiftMask32) : value >> (count & kShiftMask32);
    return Variant(static_cast<std::int32_t>(shifted));
}

// Two plain Integers: the result of any of + - * div mod fits 64 bits, and
// SmallIntegerResult narrows it as IntegerResult does on the general path.
bool BothIntegers(const Variant& left, const Variant& right) { return left.IsPlainInteger() && right.IsPlainInteger(); }

Variant SmallIntegerResult(std::int64_t value) {
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<std::int32_t>(value));
    return Variant(value);
}

}  // namespace

Variant operator+(const Variant& left, const Variant& right) {
    if (BothIntegers(left, right)) return SmallIntegerResult(left.RawInt() + right.RawInt());
    // Texts join and do not add: "2" + "3" is "23", while "2" + 3 is 5. An Empty may join with a
    // text, but two Empty values go on to Arithmetic and give 0.
    if (IsStringOrEmpty(left) && IsStringOrEmpty(right) && (left.IsString() || right.IsString()))
        return Variant(left.StringRef() + right.StringRef());
    return Arithmetic(left, right, TArithmetic::Add);
}

Variant operator-(const Variant& left, const Variant& right) {
    if (BothIntegers(left, right)) return SmallIntegerResult(left.RawInt() - right.RawInt());
    return Arithmetic(left, right, TArithmetic::Subtract);
}

Variant operator*(const Variant& left, const Variant& right) {
    if (BothIntegers(left, right)) return SmallIntegerResult(left.RawInt() * right.RawInt());
    return Arithmetic(left, right, TArithmetic::Multiply);
}

Variant operator/(const Variant& left, const Variant& right) {
    RefuseArrays(left, right, "/");
    if (left.IsNull() || right.IsNull()) return Variant::Null();
    // Both sides are converted before the zero test, so "abc" / 0 raises a cast error and not
    // EZeroDivide. Empty and False are 0 as divisors and raise EZeroDivide.
    const double divisor = NumberOf(right).AsReal();
    const double dividend = NumberOf(left).AsReal();
    if (divisor == 0) throw EZeroDivide("Деление на ноль");
    return Variant(dividend / divisor);
}

Variant VarIntDiv(const Variant& left, const Variant& right) {
    // A zero divisor leaves the short path so that the general one raises EDivByZero. The 64-bit
    // division also holds the one quotient beyond Integer: -2147483648 div -1 gives Int64
    // 2147483648.
    if (BothIntegers(left, right) && right.RawInt() != 0) return SmallIntegerResult(left.RawInt() / right.RawInt());
    RefuseArrays(left, right, "div");
    if (left.IsNull() || right.IsNull()) return Variant::Null();
    const WholePair pair = Wholes(left, right);
    if (pair.right == 0) throw EDivByZero("Деление на ноль");
    // The quotient is cut toward zero, so -7 div 2 is -3. In 128 bits the lowest Int64 can be
    // divided by -1; IntegerResult then raises the overflow unless an operand was UInt64.
    return IntegerResult(pair.left / pair.right, pair.wide, pair.unsignedWide);
}

Variant VarMod(const Variant& left, const Variant& right) {
    if (BothIntegers(left, right) && right.RawInt() != 0) return SmallIntegerResult(left.RawInt() % right.RawInt());
    RefuseArrays(left, right, "mod");
    if (left.IsNull() || right.IsNull()) return Variant::Null();
    const WholePair pair = Wholes(left, right);
    if (pair.right == 0) throw EDivByZero("Деление на ноль");
    // The remainder takes the sign of the dividend: -7 mod 3 is -1.
    return IntegerResult(pair.left % pair.right, pair.wide, pair.unsignedWide);
}

Variant VarAnd(const Variant& left, const Variant& right) { return Bitwise(left, right, TBitwise::And, "and"); }
Variant VarOr(const Variant& left, const Variant& right) { return Bitwise(left, right, TBitwise::Or, "or"); }
Variant VarXor(const Variant& left, const Variant& right) { return Bitwise(left, right, TBitwise::Xor, "xor"); }
Variant VarShl(const Variant& left, const Variant& right) { return Shift(left, right, TShift::Left, "shl"); }
Variant VarShr(const Variant& left, const Variant& right) { return Shift(left, right, TShift::Right, "shr"); }

Variant VarNot(const Variant& value) {
    RefuseArrays(value, Variant(), "not");
    if (value.IsNull()) return Variant::Null();
    bool truth = false;
    if (value.VarType() == varBoolean) return Variant(value.RawInt() == 0);
    // A truth word is enough by itself here, while TruthOperands wants a Boolean on the other
    // side.
    if (value.IsString() && ParseVariantBoolean(value.StringRef(), truth)) return Variant(!truth);
    const TVariantNumber number = NumberOf(value);
    // The bits are flipped in 64 bits and then cut to the operand's width: not 5 gives Integer -6,
    // and a UInt64 0 gives the largest UInt64.
    const auto bits = ~static_cast<std::uint64_t>(number.AsWhole());
    if (number.unsignedWide) return Variant::FromUInt64(bits);
    if (number.wide) return Variant(static_cast<std::int64_t>(bits));
    return Variant(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
}

Variant VarNeg(const Variant& value) {
    RefuseArrays(value, Variant(), "-");
    if (value.IsNull()) return Variant::Null();
    // These types are negated directly to keep their type; through NumberOf a Single would come
    // back as a Double.
    switch (value.VarType()) {
    case varSingle: return Variant::FromSingle(static_cast<float>(-value.RawFloat()));
    case varDouble: return Variant(-value.RawFloat());
    case varDate: return Variant::FromDate(-value.RawFloat());
    case varCurrency: return CurrencyResult(-static_cast<__int128>(value.RawInt()));
    default: break;
    }
    const TVariantNumber number = NumberOf(value);
    if (number.kind == TNumberKind::Real) return Variant(-number.real);
    // Negating in 128 bits cannot overflow for 64-bit operands: -2147483648 becomes Int64
    // 2147483648. True, held as -1, gives 1, and UInt64 5 gives Int64 -5.
    return IntegerResult(-number.whole, number.wide, number.unsignedWide);
}
