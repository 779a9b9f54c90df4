/*
 * Keeps the list of data sets belonging to a report, each item pairing a pointer with a user name.
 * Setting the pointer takes over the name, and setting the name looks for the pointer through the
 * report that owns the list. The name can therefore stand alone until its data set exists. A run
 * is bracketed by StartRun and FinishRun, which pass over items without a data set.
 */
#include "report/options/ReportDataSets.h"

#include "report/data/DataSet.h"
#include "report/data/DataSetList.h"
#include "report/objects/Report.h"
#include "ui/core/PublishedProperties.h"

#include <algorithm>

namespace {

// Equal but for the case of Latin letters; other letters are compared as they are.
bool SameLatinText(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Texts of different length are unequal.
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const TClassInfo& TrpDataSetItem::StaticClass() {
    using I = TrpDataSetItem;
    static const TClassInfo info =
        TPublished<I>("TrpDataSetItem", TCollectionItem::StaticClass())
            .Object("DataSet", &TrpDataSet::StaticClass, [](I& i) -> TObject* { return i.DataSet(); }, &I::SetDataSet)
            .String("DataSetName", &I::DataSetName, &I::SetDataSetName)
            .Build();
    return info;
}

// Only the pointer is dropped; the data set is not deleted with the item.
TrpDataSetItem::~TrpDataSetItem() { SetDataSet(nullptr); }

void TrpDataSetItem::SetDataSet(TrpDataSet* value) {
    dataSet_ = value;
    // With null the kept name stays, so DataSetName still answers and the data set can be looked
    // up again later.
    if (!dataSet_) return;
    dataSetName_ = dataSet_->UserName();
    // The report hears of the data set's end and lets go of it here.
    if (auto* sets = dynamic_cast<TrpReportDataSets*>(Collection()); sets && sets->Report())
        dataSet_->FreeNotification(sets->Report());
}

std::string TrpDataSetItem::DataSetName() const { return dataSet_ ? dataSet_->UserName() : dataSetName_; }

void TrpDataSetItem::SetDataSetName(const std::string& value) {
    dataSetName_ = value;
    if (value.empty()) {
        dataSet_ = nullptr;
        return;
    }
    auto* sets = dynamic_cast<TrpReportDataSets*>(Collection());
    TrpReport* report = sets ? sets->Report() : nullptr;
    SetDataSet(report ? LookUpDataSet(*report, nullptr, value) : nullptr);
    // SetDataSet has just put the found data set's own user name here; the caller's spelling is
    // restored. DataSetName shows it only while there is no data set.
    dataSetName_ = value;
}

void TrpDataSetItem::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TrpDataSetItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    dataSet_ = other->dataSet_;
    dataSetName_ = other->dataSetName_;
}

const TClassInfo& TrpReportDataSets::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpReportDataSets>("TrpReportDataSets", TCollection::StaticClass()).Build();
    return info;
}

TrpReportDataSets::TrpReportDataSets(TrpReport* report)
    : TCollection(TrpDataSetItem::StaticClass()), report_(report) {}

// A data set held by two items gets BeginUse twice, matched by two EndUse calls in FinishRun as
// long as the list is unchanged in between.
void TrpReportDataSets::StartRun() {
    for (int i = 0; i < Count(); ++i)
        if (TrpDataSet* dataSet = Items(i)->DataSet()) dataSet->BeginUse();
}

void TrpReportDataSets::FinishRun() {
    for (int i = 0; i < Count(); ++i)
        if (TrpDataSet* dataSet = Items(i)->DataSet()) dataSet->EndUse();
}

// Null finds the first item that has no data set.
TrpDataSetItem* TrpReportDataSets::FindDataSet(const TrpDataSet* dataSet) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->DataSet() == dataSet) return Items(i);
    return nullptr;
}

// Compares the live user names, so an item with only a kept name is not found.
TrpDataSetItem* TrpReportDataSets::Find(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (TrpDataSet* dataSet = Items(i)->DataSet(); dataSet && SameLatinText(dataSet->UserName(), name))
            return Items(i);
    return nullptr;
}
