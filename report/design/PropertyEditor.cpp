/*
 * Implements the shared part of the property editors, which work on two parallel vectors: the
 * edited objects and the description of each one's property. Reading looks at the first pair only,
 * while writing goes through all pairs, so a change made to the displayed value reaches the whole
 * selection. Concrete kinds convert between text and value on top of these accessors.
 */
#include "report/design/PropertyEditor.h"

#include "ui/core/Exceptions.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/TypeInfo.h"

std::string TrpPropertyEditor::DisplayName() const {
    const TPropInfo* property = FirstProperty();
    return property ? property->Name : std::string();
}

void TrpPropertyEditor::FillChoices() {
    Choices.Clear();
    // Order is fixed before any choice is added; the flags come from the concrete editor through a
    // virtual call.
    Choices.SetSorted((EditorFlags() & kEditorSortedList) != 0);
}

bool TrpPropertyEditor::Edit() {
    FillChoices();
    if (Choices.Count() == 0) return false;
    const int current = Choices.IndexOf(ValueText());
    // With three choices, index 0 leads to 1, while index 2 and an unknown value (-1) both lead to
    // 0.
    const int next = current < 0 || current + 1 >= Choices.Count() ? 0 : current + 1;
    ApplyText(Choices.Strings(next));
    return true;
}

void TrpPropertyEditor::AddTarget(TObject* object, const TPropInfo* property) {
    // Both vectors must grow together, as the setters pair them by index and use the property
    // without a null check.
    Targets.push_back(object);
    TargetProps.push_back(property);
}

double TrpPropertyEditor::FloatValue() const {
    const TPropInfo* p = FirstProperty();
    return p && p->GetFloat ? p->GetFloat(*FirstTarget()) : 0;
}

std::int64_t TrpPropertyEditor::OrdinalValue() const {
    const TPropInfo* p = FirstProperty();
    return p && p->GetOrd ? p->GetOrd(*FirstTarget()) : 0;
}

std::string TrpPropertyEditor::StringValue() const {
    const TPropInfo* p = FirstProperty();
    return p && p->GetStr ? p->GetStr(*FirstTarget()) : std::string();
}

void TrpPropertyEditor::SetFloatValue(double value) {
    for (std::size_t i = 0; i < Targets.size(); ++i)
        if (TargetProps[i]->SetFloat) TargetProps[i]->SetFloat(*Targets[i], value);
}

void TrpPropertyEditor::SetOrdinalValue(std::int64_t value) {
    for (std::size_t i = 0; i < Targets.size(); ++i)
        if (TargetProps[i]->SetOrd) TargetProps[i]->SetOrd(*Targets[i], value);
}

void TrpPropertyEditor::SetStringValue(const std::string& value) {
    for (std::size_t i = 0; i < Targets.size(); ++i)
        if (TargetProps[i]->SetStr) TargetProps[i]->SetStr(*Targets[i], value);
}

std::string TrpIntegerProperty::ValueText() { return std::to_string(OrdinalValue()); }
// The text is converted before anything is written, so one that is no number raises an error and
// leaves every object unchanged.
void TrpIntegerProperty::ApplyText(const std::string& text) { SetOrdinalValue(StrToInt(text)); }

std::string TrpClassProperty::ValueText() {
    const TPropInfo* p = FirstProperty();
    return "(" + (p && p->PropClass ? p->PropClass().Name() : std::string()) + ")";
}
