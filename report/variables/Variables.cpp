/*
 * Implements the name look-up shared by the variable lists and describes their classes to the
 * property system. Reads and writes both go through IndexOfName, a linear search, so its matching
 * rule decides which item is meant.
 */
#include "report/variables/Variables.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/TextCase.h"
#include "ui/variant/Variant.h"

// The description is built once, at the first call. Value is published as a Variant, so its getter
// and setter convert from and to the stored TrpValue.
const TClassInfo& TrpVariable::StaticClass() {
    static const TClassInfo info = TPublished<TrpVariable>("TrpVariable", TCollectionItem::StaticClass())
                                       .String("Name", &TrpVariable::Name, &TrpVariable::SetName)
                                       .Variant(
                                           "Value", [](const TrpVariable& v) { return ValueToVariant(v.Value()); },
                                           [](TrpVariable& v, const Variant& x) { v.SetValue(VariantToValue(x)); })
                                       .Build();
    return info;
}

void TrpVariable::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TrpVariable*>(source)) {
        name_ = other->name_;
        value_ = other->value_;
        return;
    }
    TCollectionItem::Assign(source);
}

const TClassInfo& TrpVariables::StaticClass() {
    static const TClassInfo info = TPublished<TrpVariables>("TrpVariables", TCollection::StaticClass()).Build();
    return info;
}

const TClassInfo& TrpArray::StaticClass() {
    static const TClassInfo info = TPublished<TrpArray>("TrpArray", TCollection::StaticClass()).Build();
    return info;
}

int TrpVariableList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(Items(i)->Name(), name)) return i;
    return -1;
}

TrpValue TrpVariableList::Read(std::string_view name) const {
    int index = IndexOfName(name);
    // A missing name and a stored Null read alike; the index look-up tells them apart.
    return index < 0 ? TrpValue() : Items(index)->Value();
}

void TrpVariableList::Write(std::string_view name, const TrpValue& value) {
    int index = IndexOfName(name);
    TrpVariable* item = index < 0 ? Add() : Items(index);
    // The name is set on a new item only, so writing "total" over an existing "Total" keeps the
    // old spelling.
    if (index < 0) item->SetName(std::string(name));
    item->SetValue(value);
}

// Made at the first call; later calls return the same list.
TrpVariables& rpGlobalVariables() {
    static TrpVariables variables;
    return variables;
}
