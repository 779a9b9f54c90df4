#pragma once
// The library's variant: one value of any of the kinds a script or a report
// expression handles. Empty (never assigned) and Null (no value) differ:
// Empty acts as 0, "" or false in operations, Null passes through
// arithmetic and cannot be converted. Numbers convert to and from text with
// the program's decimal comma (a point is read too).
//
// A script moves and drops values on every step, so the payload is one
// union: a number, a text or an array, with a tag that tells whether
// anything needs freeing. A number moves as two words and is destroyed by
// a test of the tag.

#include "ui/variant/VariantErrors.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using TVarType = std::uint16_t;

constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varUInt64 = 0x0015;
constexpr TVarType varString = 0x0100;
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;

// Currency values are fixed-point with four decimals.
constexpr std::int64_t kCurrencyScale = 10000;

struct TVariantArray;

// Frees an array out of line: a value that holds none, the common case, is
// destroyed by a test alone.
struct TVariantArrayDeleter {
    void operator()(TVariantArray* array) const noexcept;
};
using TVariantArrayPtr = std::unique_ptr<TVariantArray, TVariantArrayDeleter>;
// A copy of the array's bounds, type and elements.
TVariantArrayPtr CopyVariantArray(const TVariantArray& array);

class Variant {
public:
    // Not defaulted: the union with a text in it has no default constructor of its own.
    Variant() noexcept {}
    Variant(bool value) : type_(varBoolean), int_(value ? 1 : 0) {}
    Variant(std::int32_t value) : type_(varInteger), int_(value) {}
    Variant(std::int64_t value);
    Variant(double value);
    Variant(const char* text);
    Variant(std::string text);
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    static Variant Null();
    // The integer kinds; a value outside the kind's range raises EVariantOverflowError.
    static Variant OfType(TVarType type, std::int64_t value);
    static Variant FromUInt64(std::uint64_t value);
    static Variant FromSingle(float value);
    static Variant FromCurrency(double value);
    // Days since 30 December 1899, the time as the fraction.
    static Variant FromDate(double dateTime);
    static Variant FromOleStr(std::string text);

    // The type code; arrays: varArray with the element type.
    TVarType VarType() const;
    // A plain Integer (not an array): the operators' fast case.
    bool IsPlainInteger() const { return type_ == varInteger; }
    bool IsEmpty() const { return type_ == varEmpty; }
    bool IsNull() const { return type_ == varNull; }
    bool IsArray() const { return held_ == Held::Array; }
    // Held as text exactly when the type is String or OleStr.
    bool IsString() const { return held_ == Held::Text; }
    bool IsOrdinal() const;
    bool IsFloat() const {
        return type_ == varSingle || type_ == varDouble || type_ == varCurrency || type_ == varDate;
    }
    bool IsNumeric() const { return IsOrdinal() || IsFloat(); }

    // Conversions; each raises EVariantTypeCastError for a value it cannot
    // take (Null, an array, a text that is no number) and the integer ones
    // EVariantOverflowError outside their range. Reals become integers by
    // the program's rounding (halves to even).
    std::int32_t AsInteger() const;
    std::int64_t AsInt64() const;
    double AsDouble() const;
    bool AsBoolean() const;
    std::string AsString() const;
    double AsDate() const;
    // The value converted to another type code (a plain type, not an array).
    Variant AsType(TVarType type) const;

    // The string held, for a string variant; "" otherwise. Cheap.
    const std::string& StringRef() const { return held_ == Held::Text ? text_ : NoText(); }
    // Appends to a string variant in place.
    void AppendString(const std::string& text);

    // Arrays.
    int ArrayDimCount() const;
    // dim counts from 1; raises EVariantBadIndexError outside 1..ArrayDimCount().
    int ArrayLowBound(int dim) const;
    int ArrayHighBound(int dim) const;
    // One index per dimension, each inside its bounds, else EVariantBadIndexError.
    const Variant& GetElement(const std::vector<int>& indexes) const;
    // Stores the value converted to the element type (kept as it is for varVariant).
    void PutElement(const std::vector<int>& indexes, const Variant& value);

    // The raw payloads, for the operators.
    std::int64_t RawInt() const { return int_; }
    std::uint64_t RawUInt() const { return static_cast<std::uint64_t>(int_); }
    double RawFloat() const { return std::bit_cast<double>(int_); }

private:
    friend Variant VarArrayCreate(const std::vector<int>& bounds, TVarType elementType);

    // What the payload holds that needs freeing.
    enum class Held : std::uint8_t { Nothing, Text, Array };

    // varArray exactly when an array is held: the type alone tells a scalar.
    TVarType type_ = varEmpty;
    Held held_ = Held::Nothing;
    union {
        // Integers, Boolean and Currency as they are; Single, Double and
        // Date as the bits of the real, so a number is copied whatever its kind.
        std::int64_t int_ = 0;
        std::string text_;
        TVariantArray* array_;
    };

    static const std::string& NoText();
    void SetReal(double value) { int_ = std::bit_cast<std::int64_t>(value); }
    const TVariantArray& Array() const;
    // Out of line: a text or an array to take over, copy or free.
    void CopyHeld(const Variant& other);
    void MoveHeld(Variant& other) noexcept;
    void FreeHeld() noexcept;
    // Assignment with a text or an array on either side.
    Variant& AssignHeld(const Variant& other);
    Variant& MoveAssignHeld(Variant& other) noexcept;
    // The value as a 64-bit integer; errors name the wanted type.
    std::int64_t WholeValue(TVarType wanted) const;
    std::size_t ElementOffset(const std::vector<int>& indexes) const;
};

// The type's name as errors show it ("Integer", "String", "Null"...).
std::string VarTypeName(TVarType type);

// bounds: low and high of each dimension in turn; every element starts as
// Empty converted to the element type (0, "", false; Empty for varVariant).
Variant VarArrayCreate(const std::vector<int>& bounds, TVarType elementType);
// One dimension 0..n-1 of varVariant elements.
Variant VarArrayOf(std::initializer_list<Variant> values);
Variant VarArrayOf(const std::vector<Variant>& values);

// Null gives "", anything else AsString().
std::string VarToStr(const Variant& value);

// Arithmetic. Integers stay integers in the narrowest of Integer, Int64 and
// (only with a UInt64 operand) UInt64 that holds the result, and overflow
// beyond it raises EVariantOverflowError; reals give Double; Currency stays Currency
// with integers; Date plus or minus a number is a Date. Strings take part as
// the numbers they hold, except that + joins two strings. Null in any
// operand gives Null. Arrays raise EVariantInvalidOpError.
Variant operator+(const Variant& left, const Variant& right);
Variant operator-(const Variant& left, const Variant& right);
Variant operator*(const Variant& left, const Variant& right);
// Always a Double; a zero divisor raises EZeroDivide.
Variant operator/(const Variant& left, const Variant& right);
// Integer division and remainder (truncating); a zero divisor raises EDivByZero.
Variant VarIntDiv(const Variant& left, const Variant& right);
Variant VarMod(const Variant& left, const Variant& right);
// Logical on two Booleans (or a Boolean and a text "True"/"False"), bitwise otherwise.
Variant VarAnd(const Variant& left, const Variant& right);
Variant VarOr(const Variant& left, const Variant& right);
Variant VarXor(const Variant& left, const Variant& right);
// 32-bit shifts unless the left side is a 64-bit integer; shr fills with zeros.
Variant VarShl(const Variant& left, const Variant& right);
Variant VarShr(const Variant& left, const Variant& right);
// Logical on a Boolean, bitwise on integers.
Variant VarNot(const Variant& value);
Variant VarNeg(const Variant& value);

// Ordering. Null equals Null and is below every other value; strings
// compare as text, a string with a number as the number it holds; False
// is below True. Arrays raise EVariantInvalidOpError.
enum class TVarCompareResult { Less, Equal, Greater };
TVarCompareResult VarCompare(const Variant& left, const Variant& right);
bool operator==(const Variant& left, const Variant& right);
bool operator!=(const Variant& left, const Variant& right);
bool operator<(const Variant& left, const Variant& right);
bool operator<=(const Variant& left, const Variant& right);
bool operator>(const Variant& left, const Variant& right);
bool operator>=(const Variant& left, const Variant& right);

struct TVariantArray {
    std::vector<int> lowBounds;
    std::vector<int> highBounds;
    TVarType elementType = varVariant;
    std::vector<Variant> elements;
};

// Made, copied and freed in every step of a script: kept inline, with
// anything held handled out of line.
inline Variant::Variant(const Variant& other) : type_(other.type_) {
    if (other.held_ == Held::Nothing) int_ = other.int_;
    else CopyHeld(other);
}

inline Variant Variant::Null() {
    Variant value;
    value.type_ = varNull;
    return value;
}

inline Variant::Variant(Variant&& other) noexcept : type_(other.type_) {
    if (other.held_ == Held::Nothing) int_ = other.int_;
    else MoveHeld(other);
    other.type_ = varEmpty;
    other.int_ = 0;
}

inline Variant& Variant::operator=(const Variant& other) {
    if (held_ != Held::Nothing || other.held_ != Held::Nothing) return AssignHeld(other);
    // Numbers on both sides, the common case: nothing to free or copy.
    type_ = other.type_;
    int_ = other.int_;
    return *this;
}

inline Variant& Variant::operator=(Variant&& other) noexcept {
    if (held_ != Held::Nothing || other.held_ != Held::Nothing) return MoveAssignHeld(other);
    type_ = other.type_;
    int_ = other.int_;
    other.type_ = varEmpty;
    other.int_ = 0;
    return *this;
}

inline Variant::~Variant() {
    if (held_ != Held::Nothing) FreeHeld();
}

inline TVarType Variant::VarType() const {
    return held_ == Held::Array ? static_cast<TVarType>(varArray | array_->elementType) : type_;
}
