/*
 * Checks Variant, a value that carries its own type, through conversions, operators, comparisons,
 * copies, moves and arrays. The larger tests are tables whose rows give the inputs and the
 * expected outcome. Results are compared as one string made by Shown, and errors as one enum value
 * made by FailureOf, so a row that throws is checked like any other and does not end the loop.
 * Real numbers appear in the expected texts with a decimal comma, and dates as day, month and year
 * with dots.
 */
#include "ui/variant/Variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

namespace {

// A value shown as "<type name>:<text>" so one string pins both the kind
// and the value of a result.
std::string Shown(const Variant& value) {
    // Null has to be caught first, because AsString throws a cast error for it. Arrays are kept
    // away from here by the callers, which show a placeholder or single elements instead.
    if (value.IsNull()) return "Null";
    return VarTypeName(value.VarType()) + ":" + value.AsString();
}

// DivByZero belongs to whole-number division and ZeroDivide to the real one, so the two are told
// apart.
enum class Fails { No, Cast, InvalidOp, Overflow, DivByZero, ZeroDivide, BadIndex };

// Runs the action once and maps the exception it throws to a value. An exception of a type not
// listed here passes through to the caller, and No means the action returned normally.
Fails FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EVariantTypeCastError&) {
        return Fails::Cast;
    } catch (const EVariantInvalidOpError&) {
        return Fails::InvalidOp;
    } catch (const EVariantOverflowError&) {
        return Fails::Overflow;
    } catch (const EDivByZero&) {
        return Fails::DivByZero;
    } catch (const EZeroDivide&) {
        return Fails::ZeroDivide;
    } catch (const EVariantBadIndexError&) {
        return Fails::BadIndex;
    }
    return Fails::No;
}

using Binary = std::function<Variant(const Variant&, const Variant&)>;

// The lambdas give the operators the same callable type as the named functions below, so both fit
// one table column.
const Binary kAdd = [](const Variant& l, const Variant& r) { return l + r; };
const Binary kSub = [](const Variant& l, const Variant& r) { return l - r; };
const Binary kMul = [](const Variant& l, const Variant& r) { return l * r; };
const Binary kDiv = [](const Variant& l, const Variant& r) { return l / r; };
// The named functions convert to Binary directly. That works only while each has a single
// overload, as an overloaded name could not be converted without a cast.
const Binary kIntDiv = VarIntDiv;
const Binary kMod = VarMod;
const Binary kAnd = VarAnd;
const Binary kOr = VarOr;
const Binary kXor = VarXor;
const Binary kShl = VarShl;
const Binary kShr = VarShr;

// Fixes the argument type to 64 bits. A plain literal such as 1 would make an Integer, and the
// rows about Int64 would then test the wrong kind.
Variant Int64Of(std::int64_t value) { return Variant(value); }

}  // namespace

TEST(VariantTest, EmptyAndNullDiffer) {
    const Variant empty;
    const Variant null = Variant::Null();
    EXPECT_EQ(empty.VarType(), varEmpty);
    EXPECT_EQ(null.VarType(), varNull);
    // Empty adapts to the other operand: it counts as 0 beside a number and as no text beside a
    // string, and the result takes the other side's type.
    EXPECT_EQ(Shown(empty + Variant(5)), "Integer:5");
    EXPECT_EQ(Shown(empty + Variant("x")), "String:x");
    // Null, unlike Empty, swallows the operation: the result is Null whichever side it is on.
    EXPECT_TRUE((null + Variant(5)).IsNull());
    EXPECT_TRUE((Variant(5) * null).IsNull());
    EXPECT_EQ(empty.AsInteger(), 0);
    EXPECT_EQ(empty.AsString(), "");
    EXPECT_FALSE(empty.AsBoolean());
    EXPECT_EQ(FailureOf([&] { (void)null.AsInteger(); }), Fails::Cast);
    EXPECT_EQ(FailureOf([&] { (void)null.AsString(); }), Fails::Cast);
    // VarToStr accepts Null where AsString throws.
    EXPECT_EQ(VarToStr(null), "");
    // Comparing with Null gives a plain true or false, not Null. It equals itself, but neither 0
    // nor Empty.
    EXPECT_TRUE(null == Variant::Null());
    EXPECT_FALSE(null == Variant(0));
    EXPECT_FALSE(null == empty);
}

TEST(VariantTest, MovesLeaveTheSourceEmptyAndTheTargetWhole) {
    const std::string longText(100, 'x');  // past the short-string buffer
    // Each kind is moved over each kind, 64 pairs in all, because an assignment has to drop what
    // the target held as well as take over the source. The short and the long text cover both ways
    // a string can hold its characters.
    const Variant kinds[] = {Variant(), Variant::Null(), Variant(7), Variant(2.5), Variant("ab"), Variant(longText),
                             Variant::FromOleStr("ole"), VarArrayOf({Variant(1), Variant("in")})};
    for (const Variant& source : kinds) {
        for (const Variant& target : kinds) {
            SCOPED_TRACE(Shown(source.IsArray() ? Variant("array") : source) + " into " +
                         Shown(target.IsArray() ? Variant("array") : target));
            Variant moving = source;
            Variant constructed(std::move(moving));
            // Reading a moved-from value is deliberate: the type must be Empty and the text gone,
            // which is more than the usual valid but unspecified state.
            EXPECT_EQ(moving.VarType(), varEmpty);
            EXPECT_EQ(moving.StringRef(), "");
            Variant assigned = target;
            Variant again = source;
            assigned = std::move(again);
            EXPECT_EQ(again.VarType(), varEmpty);
            EXPECT_EQ(again.StringRef(), "");
            for (const Variant* result : {&constructed, &assigned}) {
                EXPECT_EQ(result->VarType(), source.VarType());
                EXPECT_EQ(result->StringRef(), source.StringRef()) << "only a string holds text";
                // Null has no string to compare, and for an array the type check above has to do.
                if (!source.IsArray() && !source.IsNull()) {
                    EXPECT_EQ(result->AsString(), source.AsString());
                }
            }
            // Copying over a used target must also clear its old text: with "ab" as target and 7
            // as source, StringRef has to end up empty.
            Variant copied = target;
            copied = source;
            EXPECT_EQ(copied.VarType(), source.VarType());
            EXPECT_EQ(copied.StringRef(), source.StringRef());
        }
    }
}

// A copy owns its text or array: changing it leaves the source as it was,
// whatever the copy held before (a number, a text, an array).
TEST(VariantTest, CopiesOwnTheirTextAndArray) {
    const std::string longText(100, 'y');  // past the short-string buffer
    const Variant kinds[] = {Variant(), Variant(-3), Variant(1.25), Variant::FromDate(2.5), Variant("ab"),
                             Variant(longText), Variant::FromOleStr("ole"), VarArrayOf({Variant(1), Variant("in")})};
    // Alters the value in place, which is what would show storage shared with the source. Numbers
    // and dates are left alone, as they have no text or elements to share.
    auto change = [](Variant& value) {
        if (value.IsString()) value.AppendString("+");
        else if (value.IsArray()) value.PutElement({1}, Variant("changed"));
    };
    // Reads elements 0 and 1, so an array added to the list needs at least two elements counted
    // from 0. The one here gives "Integer:1,String:in".
    auto shownDeep = [](const Variant& value) {
        return value.IsArray() ? Shown(value.GetElement({0})) + "," + Shown(value.GetElement({1})) : Shown(value);
    };
    for (const Variant& source : kinds) {
        // Taken once, before any copy exists, so a change that leaks into the source in one round
        // is noticed in that round's check.
        const std::string before = shownDeep(source);
        for (const Variant& target : kinds) {
            SCOPED_TRACE(before + " over " + shownDeep(target));
            Variant constructed(source);
            Variant assigned = target;
            assigned = source;
            // Each copy is compared before it is changed; in the other order the "+" or "changed"
            // would spoil the comparison.
            for (Variant* copy : {&constructed, &assigned}) {
                EXPECT_EQ(shownDeep(*copy), before);
                change(*copy);
            }
            EXPECT_EQ(shownDeep(source), before);
            Variant self = source;
            const Variant& alias = self;
            // Assigns the value to itself. An assignment that released the old text or array
            // before reading the source would lose it here.
            self = alias;
            EXPECT_EQ(shownDeep(self), before);
        }
    }
}

TEST(VariantTest, ConversionsAcrossKinds) {
    // For a row that fails, the expected text is left empty and is not looked at.
    struct Case {
        const char* name;
        Variant value;
        TVarType target;
        const char* expected;  // Shown() of the result
        Fails fails;
    };
    // Halves round to the even neighbour, so 2,5 gives 2 but 3.5 gives 4; text may use a comma or
    // a point. True becomes -1 as a number, while any nonzero number text such as "2" becomes
    // True. Values outside the target's range overflow instead of being cut: 300 is past the Byte
    // top of 255. Dates count days, with the time as the fraction, so 45356,5 is noon on
    // 05.03.2024.
    const Case cases[] = {
        {"text to integer", Variant("12"), varInteger, "Integer:12", Fails::No},
        {"blanks and sign", Variant(" -7 "), varInteger, "Integer:-7", Fails::No},
        {"comma real to integer rounds to even", Variant("2,5"), varInteger, "Integer:2", Fails::No},
        {"point real to integer", Variant("3.5"), varInteger, "Integer:4", Fails::No},
        {"no number", Variant("abc"), varInteger, "", Fails::Cast},
        {"too big for Integer", Variant("3000000000"), varInteger, "", Fails::Overflow},
        {"big text to Int64", Variant("3000000000"), varInt64, "Int64:3000000000", Fails::No},
        {"byte range", Variant(300), varByte, "", Fails::Overflow},
        {"byte", Variant(200), varByte, "Byte:200", Fails::No},
        {"shortint negative", Variant(-128), varShortInt, "ShortInt:-128", Fails::No},
        {"word below zero", Variant(-1), varWord, "", Fails::Overflow},
        {"longword", Int64Of(4294967295LL), varLongWord, "LongWord:4294967295", Fails::No},
        {"smallint", Variant(-32768), varSmallint, "Smallint:-32768", Fails::No},
        {"real to text has comma", Variant(2.5), varString, "String:2,5", Fails::No},
        {"text with comma to double", Variant("0,25"), varDouble, "Double:0,25", Fails::No},
        {"single text", Variant::FromSingle(0.1f), varString, "String:0,1", Fails::No},
        {"currency keeps four decimals", Variant(1.23456), varCurrency, "Currency:1,2346", Fails::No},
        {"true to integer", Variant(true), varInteger, "Integer:-1", Fails::No},
        {"true to text", Variant(true), varString, "String:True", Fails::No},
        {"word to boolean", Variant("false"), varBoolean, "Boolean:False", Fails::No},
        {"number text to boolean", Variant("2"), varBoolean, "Boolean:True", Fails::No},
        {"zero to boolean", Variant(0.0), varBoolean, "Boolean:False", Fails::No},
        {"bad boolean text", Variant("yes"), varBoolean, "", Fails::Cast},
        {"date text", Variant("05.03.2024"), varDate, "Date:05.03.2024", Fails::No},
        {"date and time text", Variant("05.03.2024 13:45:10"), varDate, "Date:05.03.2024 13:45:10", Fails::No},
        {"time only", Variant("06:30"), varDate, "Date:06:30:00", Fails::No},
        {"day 31 of April", Variant("31.04.2024"), varDate, "", Fails::Cast},
        {"date to number", Variant::FromDate(45356.5), varDouble, "Double:45356,5", Fails::No},
        {"Null to date", Variant::Null(), varDate, "", Fails::Cast},
        {"array to integer", VarArrayOf({Variant(1)}), varInteger, "", Fails::Cast},
        {"uint64 top", Variant::FromUInt64(std::numeric_limits<std::uint64_t>::max()), varString,
         "String:18446744073709551615", Fails::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variant result;
        // The result is declared outside the lambda so that the converted value is still there for
        // the check below.
        EXPECT_EQ(FailureOf([&] { result = c.value.AsType(c.target); }), c.fails);
        if (c.fails == Fails::No) {
            EXPECT_EQ(Shown(result), c.expected);
        }
    }
}

TEST(VariantTest, OperatorsAcrossKinds) {
    // The order of left and right matters for subtraction, division and shifts. Rows here are
    // expected to succeed; those that throw have a table of their own in OperatorErrorsByKind.
    struct Case {
        const char* name;
        Binary op;
        Variant left;
        Variant right;
        const char* expected;
    };
    // Integer results that do not fit widen: 2147483647 + 1 gives Int64 2147483648, and two Bytes,
    // 200 + 100, give Integer 300. Text joins only with text; beside a number it is parsed, so
    // "10" + 5 is 15. Currency stays Currency with an Integer but turns into Double with a Double.
    // A date plus 2 is a date, while the difference of two dates is a number of days: 45356 -
    // 45350 = 6. True counts as -1, hence True + 1 = 0.
    const Case cases[] = {
        {"int + int", kAdd, Variant(2), Variant(3), "Integer:5"},
        {"int overflow widens", kAdd, Variant(std::numeric_limits<std::int32_t>::max()), Variant(1), "Int64:2147483648"},
        {"int64 stays wide", kAdd, Int64Of(1), Variant(1), "Int64:2"},
        {"byte + byte", kAdd, Variant::OfType(varByte, 200), Variant::OfType(varByte, 100), "Integer:300"},
        {"int + double", kAdd, Variant(1), Variant(0.5), "Double:1,5"},
        {"string + string joins", kAdd, Variant("ab"), Variant("cd"), "String:abcd"},
        {"number text + int adds", kAdd, Variant("10"), Variant(5), "Integer:15"},
        {"comma text + int", kAdd, Variant("1,5"), Variant(1), "Double:2,5"},
        {"date + days", kAdd, Variant::FromDate(45356), Variant(2), "Date:07.03.2024"},
        {"date - date", kSub, Variant::FromDate(45356), Variant::FromDate(45350), "Double:6"},
        {"currency + int", kAdd, Variant::FromCurrency(1.25), Variant(2), "Currency:3,25"},
        {"currency * currency", kMul, Variant::FromCurrency(1.5), Variant::FromCurrency(2.5), "Currency:3,75"},
        {"currency * double", kMul, Variant::FromCurrency(1.5), Variant(2.0), "Double:3"},
        {"true + 1", kAdd, Variant(true), Variant(1), "Integer:0"},
        {"int - int", kSub, Variant(2), Variant(5), "Integer:-3"},
        {"int * int", kMul, Variant(-4), Variant(6), "Integer:-24"},
        {"int64 product", kMul, Variant(100000), Variant(100000), "Int64:10000000000"},
        {"int underflow widens", kSub, Variant(std::numeric_limits<std::int32_t>::min()), Variant(1), "Int64:-2147483649"},
        {"negative product widens", kMul, Variant(std::numeric_limits<std::int32_t>::min()), Variant(2),
         "Int64:-4294967296"},
        {"smallest div -1 widens", kIntDiv, Variant(std::numeric_limits<std::int32_t>::min()), Variant(-1),
         "Int64:2147483648"},
        {"smallest mod -1", kMod, Variant(std::numeric_limits<std::int32_t>::min()), Variant(-1), "Integer:0"},
        {"int / int is real", kDiv, Variant(7), Variant(2), "Double:3,5"},
        {"div truncates", kIntDiv, Variant(7), Variant(2), "Integer:3"},
        {"div negative", kIntDiv, Variant(-7), Variant(2), "Integer:-3"},
        {"mod sign of dividend", kMod, Variant(-7), Variant(3), "Integer:-1"},
        {"div of reals rounds first", kIntDiv, Variant(7.6), Variant(2), "Integer:4"},
        {"and of integers", kAnd, Variant(6), Variant(3), "Integer:2"},
        {"or of integers", kOr, Variant(4), Variant(1), "Integer:5"},
        {"xor of integers", kXor, Variant(6), Variant(3), "Integer:5"},
        {"and of booleans", kAnd, Variant(true), Variant(false), "Boolean:False"},
        {"or of booleans", kOr, Variant(false), Variant(true), "Boolean:True"},
        {"xor of booleans", kXor, Variant(true), Variant(true), "Boolean:False"},
        {"boolean and truth word", kAnd, Variant(true), Variant("TRUE"), "Boolean:True"},
        {"shl", kShl, Variant(1), Variant(4), "Integer:16"},
        {"shl into the sign bit", kShl, Variant(1), Variant(31), "Integer:-2147483648"},
        {"shr fills zeros", kShr, Variant(-1), Variant(28), "Integer:15"},
        {"shl 64-bit", kShl, Int64Of(1), Variant(40), "Int64:1099511627776"},
        {"uint64 and", kAnd, Variant::FromUInt64(0xFFFFFFFFFFFFFFFFULL), Variant(255), "UInt64:255"},
    };
    // Whole division cuts toward zero, so -7 div 2 is -3, and mod takes the dividend's sign, so -7
    // mod 3 is -1. Reals are rounded before div: 7.6 becomes 8, and 8 div 2 is 4. Shifts, unlike
    // sums, do not widen: 1 shl 31 stays an Integer and turns negative. Shr fills with zeros, so
    // -1 shr 28 keeps the top four of 32 one bits, which is 15.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(c.op(c.left, c.right)), c.expected);
    }
}

TEST(VariantTest, UnaryOperators) {
    // The results are computed while the table is built, before the loop starts, so an operator
    // that throws would end the test without a row name.
    struct Case {
        const char* name;
        Variant result;
        const char* expected;
    };
    // Not is logical for a Boolean or a truth word and bitwise for a number, which turns 0 into
    // -1. Negating -2147483648 needs 2147483648, one past the Integer top, so the result widens to
    // Int64. The text "4" is parsed to an Integer before its sign changes, and Empty counts as 0.
    const Case cases[] = {
        {"not true", VarNot(Variant(true)), "Boolean:False"},
        {"not integer is bitwise", VarNot(Variant(0)), "Integer:-1"},
        {"not int64", VarNot(Int64Of(0)), "Int64:-1"},
        {"not truth word", VarNot(Variant("False")), "Boolean:True"},
        {"negate integer", VarNeg(Variant(5)), "Integer:-5"},
        {"negate smallest integer widens", VarNeg(Variant(std::numeric_limits<std::int32_t>::min())), "Int64:2147483648"},
        {"negate double", VarNeg(Variant(2.5)), "Double:-2,5"},
        {"negate currency", VarNeg(Variant::FromCurrency(1.5)), "Currency:-1,5"},
        {"negate number text", VarNeg(Variant("4")), "Integer:-4"},
        {"negate empty", VarNeg(Variant()), "Integer:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(c.result), c.expected);
    }
    // Null passes through the unary operators just as it does through the binary ones.
    EXPECT_TRUE(VarNot(Variant::Null()).IsNull());
    EXPECT_TRUE(VarNeg(Variant::Null()).IsNull());
}

TEST(VariantTest, OperatorErrorsByKind) {
    // The operation is held back as a callable, because it has to throw inside FailureOf and not
    // while the table is being built.
    struct Case {
        const char* name;
        std::function<void()> action;
        Fails fails;
    };
    // Two rows capture this by reference, so it must stay declared before the table and outlive
    // it.
    const Variant array = VarArrayOf({Variant(1), Variant(2)});
    // The operator decides which zero error comes: div and mod raise DivByZero, while / raises
    // ZeroDivide even for an Integer zero. Int64 has no wider type to move to, so its overflow
    // throws where an Integer's would widen: 3000000000 * 4000000000 is 1.2e19, past the top of
    // about 9.2e18. In the last row 1e30 is already too large to be rounded to a whole number,
    // before any division takes place.
    const Case cases[] = {
        {"div by zero", [] { VarIntDiv(Variant(1), Variant(0)); }, Fails::DivByZero},
        {"mod by zero", [] { VarMod(Variant(1), Variant(0)); }, Fails::DivByZero},
        {"real division by zero", [] { (void)(Variant(1.0) / Variant(0)); }, Fails::ZeroDivide},
        {"zero by zero", [] { (void)(Variant(0) / Variant(0.0)); }, Fails::ZeroDivide},
        {"text that is no number", [] { (void)(Variant("abc") - Variant(1)); }, Fails::Cast},
        {"text plus number", [] { (void)(Variant("abc") + Variant(1)); }, Fails::Cast},
        {"array in arithmetic", [&] { (void)(array + Variant(1)); }, Fails::InvalidOp},
        {"array compared", [&] { (void)(array == array); }, Fails::InvalidOp},
        {"uint64 overflow", [] { (void)(Variant::FromUInt64(0xFFFFFFFFFFFFFFFFULL) + Variant(1)); }, Fails::Overflow},
        {"int64 sum past its top", [] { (void)(Variant(std::numeric_limits<std::int64_t>::max()) + Variant(1)); }, Fails::Overflow},
        {"int64 product past its top", [] { (void)(Variant(std::int64_t{3000000000}) * Variant(std::int64_t{4000000000})); },
         Fails::Overflow},
        {"int64 negated bottom", [] { VarNeg(Variant(std::numeric_limits<std::int64_t>::min())); }, Fails::Overflow},
        {"currency overflow", [] { (void)(Variant::FromCurrency(9e14) * Variant(1000)); }, Fails::Overflow},
        {"huge real to div", [] { VarIntDiv(Variant(1e30), Variant(2)); }, Fails::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FailureOf(c.action), c.fails);
    }
}

TEST(VariantTest, ErrorTextsNameBothTypes) {
    try {
        (void)Variant("abc").AsInteger();
        FAIL() << "no error";
    } catch (const EVariantTypeCastError& error) {
        // The source type comes first and the target second. The whole sentence is compared, so a
        // change of wording has to be made here as well.
        EXPECT_EQ(error.Message(), "Невозможно преобразовать значение типа (String) в тип (Integer)");
    }
}

TEST(VariantTest, ComparisonAndOrdering) {
    struct Case {
        const char* name;
        Variant left;
        Variant right;
        TVarCompareResult expected;
    };
    // Text beside a number is compared as a number, so "10" is above 9, but two texts go character
    // by character, so "10" is below "9". The letter ё must sort before ж as in the alphabet,
    // although its Unicode code is higher. False is below True even though True converts to -1.
    // The large Int64 pair differs by 1 at 2^53, where a Double would make both equal, and 2^63 as
    // UInt64 would turn negative if it were read as signed.
    const Case cases[] = {
        {"ints", Variant(2), Variant(3), TVarCompareResult::Less},
        {"ints at the extremes", Variant(std::numeric_limits<std::int32_t>::max()),
         Variant(std::numeric_limits<std::int32_t>::min()), TVarCompareResult::Greater},
        {"equal ints", Variant(-7), Variant(-7), TVarCompareResult::Equal},
        {"int and double", Variant(3), Variant(2.5), TVarCompareResult::Greater},
        {"int and equal double", Variant(3), Variant(3.0), TVarCompareResult::Equal},
        {"text and number", Variant("10"), Variant(9), TVarCompareResult::Greater},
        {"texts compare as text", Variant("10"), Variant("9"), TVarCompareResult::Less},
        {"cyrillic order", Variant("ёж"), Variant("жук"), TVarCompareResult::Less},
        {"null below all", Variant::Null(), Variant(-1000), TVarCompareResult::Less},
        {"null equals null", Variant::Null(), Variant::Null(), TVarCompareResult::Equal},
        {"false below true", Variant(false), Variant(true), TVarCompareResult::Less},
        {"empty as empty text", Variant(), Variant(""), TVarCompareResult::Equal},
        {"empty as zero", Variant(), Variant(0), TVarCompareResult::Equal},
        {"large int64s", Int64Of(9007199254740993LL), Int64Of(9007199254740992LL), TVarCompareResult::Greater},
        {"uint64 above int64", Variant::FromUInt64(1ULL << 63), Int64Of(std::numeric_limits<std::int64_t>::max()),
         TVarCompareResult::Greater},
        {"dates", Variant::FromDate(1.5), Variant::FromDate(1.25), TVarCompareResult::Greater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VarCompare(c.left, c.right), c.expected);
    }
    EXPECT_TRUE(Variant(2) <= Variant(2));
    EXPECT_TRUE(Variant(3) > Variant(2));
    EXPECT_TRUE(Variant(2) != Variant(3));
    // Text that is no number makes the comparison throw; it does not simply come out false.
    EXPECT_EQ(FailureOf([] { (void)(Variant("abc") < Variant(1)); }), Fails::Cast);
}

TEST(VariantTest, ArraysHoldBoundsAndConvertElements) {
    // Bounds come in pairs of low and high: the first dimension runs from 1 to 2 and the second
    // from -1 to 1, six elements in all. The bound queries below count dimensions from 1.
    Variant matrix = VarArrayCreate({1, 2, -1, 1}, varInteger);
    EXPECT_EQ(matrix.VarType(), varArray | varInteger);
    EXPECT_EQ(matrix.ArrayDimCount(), 2);
    EXPECT_EQ(matrix.ArrayLowBound(1), 1);
    EXPECT_EQ(matrix.ArrayHighBound(1), 2);
    EXPECT_EQ(matrix.ArrayLowBound(2), -1);
    EXPECT_EQ(matrix.ArrayHighBound(2), 1);
    EXPECT_EQ(Shown(matrix.GetElement({2, 1})), "Integer:0");
    // A stored value is converted to the element type, so the text "42" is kept as an Integer.
    matrix.PutElement({2, 1}, Variant("42"));
    matrix.PutElement({1, -1}, Variant(7));
    EXPECT_EQ(Shown(matrix.GetElement({2, 1})), "Integer:42");
    EXPECT_EQ(Shown(matrix.GetElement({1, -1})), "Integer:7");
    // An element that was never written still holds its initial 0, so the two writes above reached
    // only their own places.
    EXPECT_EQ(Shown(matrix.GetElement({1, 1})), "Integer:0");

    const Variant copy = matrix;
    matrix.PutElement({2, 1}, Variant(1));
    EXPECT_EQ(Shown(copy.GetElement({2, 1})), "Integer:42") << "a copy is a value of its own";
    // An array of Integers is no plain Integer, however it came to be.
    Variant assigned(5);
    // The target held a plain Integer until now, so a mark left over from the 5 would show in
    // IsPlainInteger below.
    assigned = copy;
    const Variant moved = std::move(assigned);
    const Variant* const arrays[] = {&matrix, &copy, &moved};
    for (const Variant* value : arrays) EXPECT_FALSE(value->IsPlainInteger());
    // The 42 comes by way of the copy, which was taken before the matrix element was set to 1.
    EXPECT_EQ(Shown(moved.GetElement({2, 1})), "Integer:42");
    EXPECT_TRUE(Variant(5).IsPlainInteger());

    struct BadIndex {
        const char* name;
        std::vector<int> indexes;
    };
    // The first index may be 1 or 2 and the second -1 to 1, so 3 is too high and -2 too low. The
    // number of indexes must match the two dimensions exactly.
    const BadIndex bad[] = {{"above", {3, 0}}, {"below", {1, -2}}, {"too few", {1}}, {"too many", {1, 0, 0}}};
    for (const BadIndex& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(FailureOf([&] { (void)matrix.GetElement(b.indexes); }), Fails::BadIndex);
    }
    // The index is valid here, so the error comes from converting "x" to an Integer.
    EXPECT_EQ(FailureOf([&] { matrix.PutElement({1, 0}, Variant("x")); }), Fails::Cast);
    EXPECT_EQ(FailureOf([&] { (void)matrix.ArrayHighBound(3); }), Fails::BadIndex);
    // A high bound one below the low one makes an empty dimension, as {0, -1} does further down;
    // -2 would mean a negative length and is refused.
    EXPECT_THROW(VarArrayCreate({0, -2}, varVariant), EVariantArrayCreateError);
    // Each dimension alone is acceptable in form, but together they ask for 100001 * 100001
    // elements, over ten billion.
    EXPECT_THROW(VarArrayCreate({0, 100000, 0, 100000}, varVariant), EVariantArrayCreateError);

    const Variant empty = VarArrayCreate({0, -1}, varVariant);
    EXPECT_EQ(empty.ArrayHighBound(1), -1);
    // The list is numbered from 0 and its elements are Variants, so each keeps its own kind, Null
    // included.
    const Variant list = VarArrayOf({Variant(1), Variant::Null(), Variant("a")});
    EXPECT_EQ(list.VarType(), varArray | varVariant);
    EXPECT_TRUE(list.GetElement({1}).IsNull());
    EXPECT_EQ(Shown(list.GetElement({2})), "String:a");
}
