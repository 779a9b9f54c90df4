#pragma once
// The value a report variable holds: Null, a Boolean, an integer, a real,
// a text (UTF-8), as the report's expressions see values, or a variant of
// another kind (a date, a currency, an array) kept as it is.

#include "ui/variant/Variant.h"

#include <cstdint>
#include <string>
#include <variant>

using TrpValue = std::variant<std::monostate, bool, std::int64_t, double, std::string, Variant>;

inline bool IsNull(const TrpValue& value) { return std::holds_alternative<std::monostate>(value); }

// The text form: "" for Null, "True"/"False", decimal integers, reals with
// the program's decimal comma, texts as they are.
std::string ValueText(const TrpValue& value);

// The value as the library's variant (Null for Null), and back, each of its own kind.
Variant ValueToVariant(const TrpValue& value);
TrpValue VariantToValue(const Variant& value);
