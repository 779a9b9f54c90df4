/*
 * Converts report values to text and to the library's variant and back, choosing by the kind held
 * at run time.
 */
#include "report/variables/ReportValue.h"

#include "ui/core/NumberConversion.h"
#include "ui/variant/Variant.h"

std::string ValueText(const TrpValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return FloatToStr(d); }
        std::string operator()(const std::string& s) const { return s; }
        // An array has no single text, so it gives an empty one, as Null does.
        std::string operator()(const Variant& v) const { return v.IsArray() ? std::string() : VarToStr(v); }
    };
    return std::visit(Visitor{}, value);
}

Variant ValueToVariant(const TrpValue& value) {
    return std::visit(
        [](const auto& v) -> Variant {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return Variant::Null();
            else
                return Variant(v);
        },
        value);
}

TrpValue VariantToValue(const Variant& value) {
    // Null and Empty both become monostate, so an Empty variant comes back from a round trip as
    // Null.
    if (value.IsNull() || value.IsEmpty()) return std::monostate{};
    // Tested before IsOrdinal, so a Boolean stays a Boolean even if it counts as ordinal.
    if (value.VarType() == varBoolean) return value.AsBoolean();
    if (value.IsOrdinal()) return value.AsInt64();
    if (value.VarType() == varDouble) return value.AsDouble();
    if (value.IsString()) return value.AsString();
    return value;
}
