/*
 * Turns variants into TVariantNumber, the common form the operators compute with, and packs whole
 * results back into variants. NumberOf picks the kind from the stored type, AsReal and AsWhole
 * read the number as the operator needs it, and IntegerResult chooses the result type from the
 * size and the operands' width flags. Whole values travel as __int128 so that Int64 and UInt64
 * operands share one signed type.
 */
#include "ui/variant/detail/VariantNumbers.h"

#include "ui/core/Rounding.h"
#include "ui/variant/detail/VariantText.h"

#include <limits>

namespace {

constexpr double kInt64Limit = 9223372036854775808.0;

}  // namespace

double TVariantNumber::AsReal() const {
    switch (kind) {
    case TNumberKind::Integer: return static_cast<double>(whole);
    case TNumberKind::Currency: return static_cast<double>(whole) / kCurrencyScale;
    default: return real;
    }
}

__int128 TVariantNumber::AsWhole() const {
    if (kind == TNumberKind::Integer) return whole;
    const double value = AsReal();
    // Integers have returned above, so a UInt64 beyond Int64 passes whole; the other kinds must
    // fit Int64. NaN fails the comparison and raises too.
    if (!(value >= -kInt64Limit && value < kInt64Limit))
        throw EVariantOverflowError("Значение не помещается в целый тип (Int64)");
    return Round(value);
}

TVariantNumber NumberOf(const Variant& value) {
    TVariantNumber number;
    switch (value.VarType()) {
    case varEmpty: return number;
    case varBoolean: number.whole = value.RawInt() ? -1 : 0; return number;
    case varShortInt: case varByte: case varSmallint: case varWord: case varInteger: case varLongWord:
        number.whole = value.RawInt();
        return number;
    case varInt64:
        number.whole = value.RawInt();
        number.wide = true;
        return number;
    case varUInt64:
        number.whole = value.RawUInt();
        number.wide = number.unsignedWide = true;
        return number;
    case varCurrency:
        number.kind = TNumberKind::Currency;
        number.whole = value.RawInt();
        return number;
    case varDate:
        number.kind = TNumberKind::Date;
        number.real = value.RawFloat();
        return number;
    case varSingle: case varDouble:
        number.kind = TNumberKind::Real;
        number.real = value.RawFloat();
        return number;
    case varString: case varOleStr: {
        std::int64_t whole = 0;
        // Text that reads as a whole number stays an Integer: "2" + 3 is Integer 5, "2.5" + 3 a
        // Double. It leaves wide unset, so only the size of a result can widen it.
        if (ParseVariantInteger(value.StringRef(), whole)) {
            number.whole = whole;
            return number;
        }
        number.kind = TNumberKind::Real;
        number.real = value.AsDouble();
        return number;
    }
    default:
        value.AsDouble();  // raises the conversion error with both type names
        return number;
    }
}

Variant IntegerResult(__int128 value, bool wide, bool unsignedWide) {
    if (!wide && value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<std::int32_t>(value));
    // Tried before UInt64, so UInt64 5 plus 1 comes back as Int64 6; UInt64 is left for results
    // from 2^63 up.
    if (value >= std::numeric_limits<std::int64_t>::min() && value <= std::numeric_limits<std::int64_t>::max())
        return Variant(static_cast<std::int64_t>(value));
    if (unsignedWide && value >= 0 && value <= static_cast<__int128>(std::numeric_limits<std::uint64_t>::max()))
        return Variant::FromUInt64(static_cast<std::uint64_t>(value));
    throw EVariantOverflowError("Переполнение целого значения");
}
