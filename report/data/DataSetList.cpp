/*
 * Holds the one list of data sets and the two ways of finding a set in it by user name. Joining,
 * leaving and searching each take the list's lock through a scope object, so an early return or an
 * exception still releases it. A report object's lookup goes either to this list or to the sets
 * its report offers.
 */
#include "report/data/DataSetList.h"

#include "report/data/DataSet.h"
#include "report/data/GlobalDataSetList.h"
#include "report/objects/Report.h"
#include "ui/core/TextCase.h"


TrpGlobalDataSetList& rpGlobalDataSetList() {
    static TrpGlobalDataSetList list;
    return list;
}

namespace {

// The list locked for one scope.
class ListLock {
public:
    // The mutex is recursive, so a thread that already holds the list can lock it again.
    ListLock() { rpGlobalDataSetList().Lock(); }
    ~ListLock() { rpGlobalDataSetList().Unlock(); }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
};

}  // namespace

namespace rp_data_sets {

void Add(TrpDataSet* dataSet) {
    ListLock lock;
    rpGlobalDataSetList().Add(dataSet);
}

void Remove(TrpDataSet* dataSet) {
    ListLock lock;
    rpGlobalDataSetList().Remove(dataSet);
}

}  // namespace rp_data_sets

TrpDataSet* LookUpGlobalDataSet(TrpDataSet* current, std::string_view name, TComponent* owner) {
    if (name.empty()) return nullptr;
    if (!owner) return current;
    const bool ownerIsReport = dynamic_cast<TrpReport*>(owner) != nullptr;
    ListLock lock;
    const TrpGlobalDataSetList& list = rpGlobalDataSetList();
    for (int i = 0; i < list.Count(); ++i) {
        auto* dataSet = static_cast<TrpDataSet*>(list.Items(i));
        if (!AnsiSameText(dataSet->UserName(), name)) continue;
        TComponent* dataOwner = dataSet->Owner();
        // For report A, a set owned by report B is passed over, while one owned by A, by something
        // other than a report, or by nobody is accepted.
        if (ownerIsReport && dataOwner != owner && dynamic_cast<TrpReport*>(dataOwner)) continue;
        return dataSet;
    }
    return current;
}

TrpDataSet* LookUpDataSet(const TrpComponent& object, TrpDataSet* current, std::string_view name) {
    TrpReport* report = object.Report();
    // Without a report the owner passed on is null, so a non-empty name gives back `current` and
    // the list is not searched.
    if (!report || report->EngineOptions().UseSharedDataSets) return LookUpGlobalDataSet(current, name, report);
    // Unlike the shared list, this way skips disabled sets and does not fall back on `current`.
    TrpReportDataSets& offered = report->OfferedDataSets();
    for (int i = 0; i < offered.Count(); ++i)
        if (TrpDataSet* dataSet = offered.Items(i)->DataSet();
            dataSet && dataSet->Enabled() && AnsiSameText(dataSet->UserName(), name))
            return dataSet;
    return nullptr;
}
