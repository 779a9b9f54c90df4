/*
 * Builds the scalar and text kinds and copies, moves and frees the payloads that own memory. The
 * header's inline constructors, assignments and destructor handle plain numbers themselves and
 * come here once held_ says a text or an array is involved. That tag decides which union member is
 * alive, so it must change together with the payload. CopyHeld and MoveHeld fill a value that
 * holds nothing, so FreeHeld has to run first on one that does.
 */
#include "ui/variant/Variant.h"

#include <cmath>
#include <limits>

Variant::Variant(std::int64_t value) : type_(varInt64), int_(value) {}
Variant::Variant(double value) : type_(varDouble) { SetReal(value); }
Variant::Variant(const char* text) : type_(varString), held_(Held::Text), text_(text) {}
Variant::Variant(std::string text) : type_(varString), held_(Held::Text), text_(std::move(text)) {}

const std::string& Variant::NoText() {
    static const std::string none;
    return none;
}

// Expects a value holding nothing: the text is constructed in raw union storage, where plain
// assignment would use a string that does not exist yet. The tag is set last, once the copy has
// succeeded.
void Variant::CopyHeld(const Variant& other) {
    if (other.held_ == Held::Text) new (&text_) std::string(other.text_);
    else array_ = CopyVariantArray(*other.array_).release();
    held_ = other.held_;
}

// Leaves other holding nothing but with its old type and payload bits; the callers reset those.
void Variant::MoveHeld(Variant& other) noexcept {
    if (other.held_ == Held::Text) {
        new (&text_) std::string(std::move(other.text_));
        other.text_.~basic_string();
    } else {
        array_ = other.array_;
    }
    held_ = other.held_;
    other.held_ = Held::Nothing;
}

// Must not be called with Held::Nothing, since a number would then be deleted as an array pointer.
// type_ and the payload stay stale for the caller to overwrite.
void Variant::FreeHeld() noexcept {
    if (held_ == Held::Text) text_.~basic_string();
    else TVariantArrayDeleter()(array_);
    held_ = Held::Nothing;
}

Variant& Variant::AssignHeld(const Variant& other) {
    if (this == &other) return *this;
    // Text over text reuses the buffer.
    if (held_ == Held::Text && other.held_ == Held::Text) {
        text_ = other.text_;
        type_ = other.type_;
        return *this;
    }
    // Copied first: when that fails, this value stays as it was.
    Variant copy(other);
    return MoveAssignHeld(copy);
}

Variant& Variant::MoveAssignHeld(Variant& other) noexcept {
    if (this == &other) return *this;
    if (held_ == Held::Text && other.held_ == Held::Text) {
        text_ = std::move(other.text_);
        type_ = other.type_;
        // A moved-from string is still a live object, so it is destroyed before int_ takes over
        // its storage below.
        other.FreeHeld();
    } else {
        if (held_ != Held::Nothing) FreeHeld();
        type_ = other.type_;
        if (other.held_ == Held::Nothing) int_ = other.int_;
        else MoveHeld(other);
    }
    other.type_ = varEmpty;
    other.int_ = 0;
    return *this;
}

namespace {

struct IntegerRange {
    TVarType type;
    std::int64_t low;
    std::int64_t high;
};

// UInt64 is absent because its upper limit does not fit high; OfType handles it apart.
constexpr IntegerRange kIntegerRanges[] = {
    {varShortInt, std::numeric_limits<std::int8_t>::min(), std::numeric_limits<std::int8_t>::max()},
    {varByte, 0, std::numeric_limits<std::uint8_t>::max()},
    {varSmallint, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()},
    {varWord, 0, std::numeric_limits<std::uint16_t>::max()},
    {varInteger, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
    {varLongWord, 0, std::numeric_limits<std::uint32_t>::max()},
    {varInt64, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
};

}  // namespace

Variant Variant::OfType(TVarType type, std::int64_t value) {
    if (type == varUInt64) {
        if (value < 0) throw EVariantOverflowError("Значение " + std::to_string(value) + " не помещается в тип (UInt64)");
        return FromUInt64(static_cast<std::uint64_t>(value));
    }
    for (const IntegerRange& range : kIntegerRanges) {
        if (range.type != type) continue;
        if (value < range.low || value > range.high)
            throw EVariantOverflowError("Значение " + std::to_string(value) + " не помещается в тип (" +
                                        VarTypeName(type) + ")");
        Variant result;
        result.type_ = type;
        result.int_ = value;
        return result;
    }
    throw EVariantTypeCastError("Тип (" + VarTypeName(type) + ") не является целым");
}

Variant Variant::FromUInt64(std::uint64_t value) {
    Variant result;
    result.type_ = varUInt64;
    // The bits are kept, so values above the Int64 maximum sit here as negatives (2^64-1 as -1)
    // and RawUInt turns them back.
    result.int_ = static_cast<std::int64_t>(value);
    return result;
}

Variant Variant::FromSingle(float value) {
    Variant result;
    result.type_ = varSingle;
    result.SetReal(value);
    return result;
}

Variant Variant::FromCurrency(double value) {
    // 1.23456 scales to 12345.6 and is stored as 12346, that is 1.2346.
    const double scaled = std::nearbyint(value * kCurrencyScale);
    // The negated test also catches NaN, which fails the comparison, and the limit lies just under
    // the Int64 maximum, so the cast below is defined.
    if (!(std::fabs(scaled) < 9.2e18)) throw EVariantOverflowError("Значение не помещается в тип (Currency)");
    Variant result;
    result.type_ = varCurrency;
    result.int_ = static_cast<std::int64_t>(scaled);
    return result;
}

Variant Variant::FromDate(double dateTime) {
    Variant result;
    result.type_ = varDate;
    result.SetReal(dateTime);
    return result;
}

Variant Variant::FromOleStr(std::string text) {
    Variant result(std::move(text));
    result.type_ = varOleStr;
    return result;
}

// Boolean and Currency are left out although both sit in int_ as integers; IsFloat takes Currency.
bool Variant::IsOrdinal() const {
    switch (type_) {
    case varShortInt: case varByte: case varSmallint: case varWord: case varInteger:
    case varLongWord: case varInt64: case varUInt64:
        return true;
    default:
        return false;
    }
}

void Variant::AppendString(const std::string& text) {
    // Empty raises too: it reads as "" but has no string to append to.
    if (!IsString()) throw EVariantInvalidOpError("Дописывать текст можно только к строке");
    text_ += text;
}

std::string VarTypeName(TVarType type) {
    // The mask clears the array bit, so the recursion goes one level deep: 0x200C gives "Array of
    // Variant".
    if (type & varArray) return "Array of " + VarTypeName(type & varTypeMask);
    switch (type) {
    case varEmpty: return "Empty";
    case varNull: return "Null";
    case varSmallint: return "Smallint";
    case varInteger: return "Integer";
    case varSingle: return "Single";
    case varDouble: return "Double";
    case varCurrency: return "Currency";
    case varDate: return "Date";
    case varOleStr: return "OleStr";
    case varBoolean: return "Boolean";
    case varVariant: return "Variant";
    case varShortInt: return "ShortInt";
    case varByte: return "Byte";
    case varWord: return "Word";
    case varLongWord: return "LongWord";
    case varInt64: return "Int64";
    case varUInt64: return "UInt64";
    case varString: return "String";
    default: return "Unknown";
    }
}

std::string VarToStr(const Variant& value) {
    return value.IsNull() ? std::string() : value.AsString();
}
