/*
 * Implements data sets fed by host events and the common base of database data sets. A user data
 * set answers each request for a field by asking its two events, and its field names are simply
 * the strings stored in Fields. The database base publishes the opening and closing settings it
 * inherits and derives its field count from GetFieldList.
 */
#include "report/data/UserDataSet.h"

#include "report/text/Utf16Text.h"
#include "ui/core/PublishedProperties.h"

const TClassInfo& TrpUserDataSet::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpUserDataSet>("TrpUserDataSet", TrpDataSet::StaticClass())
            .Object("Fields", &TStrings::StaticClass, &TrpUserDataSet::Fields, &TrpUserDataSet::SetFields)
            .Event("OnGetValue", &TrpUserDataSet::OnGetValue, &TrpUserDataSet::OnGetValue)
            .Event("OnNewGetValue", &TrpUserDataSet::OnNewGetValue, &TrpUserDataSet::OnNewGetValue)
            .Build();
    return info;
}

TrpUserDataSet::TrpUserDataSet(TComponent* owner) : TrpDataSet(owner) {}

Variant TrpUserDataSet::Value(const std::string& field) {
    Variant value = Variant::Null();
    FireEvent(OnGetValue, field, value);
    FireEvent(OnNewGetValue, this, field, value);
    return value;
}

// Each event starts from its own Null here, whereas in Value the second handler receives what the
// first one left. If both are set, the second text replaces the first even when its handler leaves
// the value untouched.
std::u16string TrpUserDataSet::DisplayText(const std::string& field) {
    std::u16string text;
    if (OnGetValue) {
        Variant value = Variant::Null();
        OnGetValue(field, value);
        text = Utf8ToUtf16(VarToStr(value));
    }
    if (OnNewGetValue) {
        Variant value = Variant::Null();
        OnNewGetValue(this, field, value);
        text = Utf8ToUtf16(VarToStr(value));
    }
    return text;
}

void TrpUserDataSet::GetFieldList(TStrings& list) { list.Assign(&fields_); }

const TClassInfo& TrpCustomDBDataSet::StaticClass() {
    // These accessors and events, apart from FieldAliases, are members of TrpDataSet but are not
    // published there, so a plain user data set does not publish them.
    static const TClassInfo info =
        TPublished<TrpCustomDBDataSet>("TrpCustomDBDataSet", TrpDataSet::StaticClass())
            .Boolean("CloseDataSource", &TrpDataSet::CloseDataSource, &TrpDataSet::SetCloseDataSource, false)
            .Object("FieldAliases", &TStrings::StaticClass, &TrpCustomDBDataSet::FieldAliases,
                    &TrpCustomDBDataSet::SetFieldAliases)
            .Boolean("OpenDataSource", &TrpDataSet::OpenDataSource, &TrpDataSet::SetOpenDataSource, true)
            .Event("OnClose", &TrpDataSet::OnClose, &TrpDataSet::OnClose)
            .Event("OnOpen", &TrpDataSet::OnOpen, &TrpDataSet::OnOpen)
            .Build();
    return info;
}

TrpCustomDBDataSet::TrpCustomDBDataSet(TComponent* owner) : TrpDataSet(owner) {}

int TrpCustomDBDataSet::FieldsCount() {
    TStringList names;
    // Duplicates are ignored only in a sorted list, so both settings must be made before the first
    // Add. Given "Id", "Name", "Id", the result is 2. GetFieldList is virtual; with the base's
    // version the list is empty and the count 0.
    names.SetSorted(true);
    names.SetDuplicates(TDuplicates::dupIgnore);
    TStringList given;
    GetFieldList(given);
    for (int i = 0; i < given.Count(); ++i) names.Add(given.Strings(i));
    return names.Count();
}
