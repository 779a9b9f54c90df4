#pragma once
// The data sets a report uses (or is offered), each kept by user name so a
// data set made later is still found.

#include "ui/core/Collection.h"

#include <string>
#include <string_view>

class TrpDataSet;
class TrpReport;

class TrpDataSetItem : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    using TCollectionItem::TCollectionItem;
    ~TrpDataSetItem() override;

    TrpDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TrpDataSet* value);
    // The data set's user name when there is one, else the name kept.
    std::string DataSetName() const;
    // Looks the data set up through the report; an empty name clears it,
    // an unknown one is kept with no data set.
    void SetDataSetName(const std::string& value);
    void Assign(const TPersistent* source) override;

private:
    TrpDataSet* dataSet_ = nullptr;
    std::string dataSetName_;
};

class TrpReportDataSets : public TCollection {
    DECLARE_CLASS_INFO
public:
    explicit TrpReportDataSets(TrpReport* report = nullptr);

    TrpReport* Report() const { return report_; }
    TrpDataSetItem* Add() { return static_cast<TrpDataSetItem*>(TCollection::Add()); }
    TrpDataSetItem* Items(int index) const { return static_cast<TrpDataSetItem*>(TCollection::Items(index)); }

    // Each data set's begin and end of a run.
    void StartRun();
    void FinishRun();
    // The first item holding the data set, or none.
    TrpDataSetItem* FindDataSet(const TrpDataSet* dataSet) const;
    // The first item whose data set has the user name (ASCII case aside), or none.
    TrpDataSetItem* Find(std::string_view name) const;

private:
    TrpReport* report_;
};
