// The series' side of its data sources: binding a source, checking that no
// cycle of series feeds itself, and letting go of a source that is freed.

#include "chart/series/ChartSeries.h"

#include "chart/core/ChartConst.h"
#include "chart/core/ChartExceptions.h"
#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeriesSource.h"
#include "common/TextFormatting.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>
#include <vector>

// Keeps the list of components that feed a series, and the links back from them. BindDataSource is
// the checked way in: it validates the component, refuses duplicates and cycles, and then lets
// AppendDataSource add it and refreshes the points. AppendDataSource makes none of those checks,
// so its callers must have made them. UnbindDataSource undoes a binding, and Notification drops a
// component that is being freed.
bool TChartSeries::AcceptsSource(TComponent* component) const {
    auto* series = dynamic_cast<TChartSeries*>(component);
    return series && series != this && FunctionAcceptsSource(series);
}

void TChartSeries::CheckNotFeeding(TChartSeries* source) const {
    if (parentChart_) {
        parentChart_->CheckCircularSource(this, source);
        return;
    }
    // without a chart the same walk: a cycle of sources would feed itself forever
    std::vector<const TChartSeries*> pending{source};
    std::vector<const TChartSeries*> seen;
    // Walks up from source through whatever feeds it. If this is fed to B while B reads C and C
    // reads this, the walk goes B, C, this and throws. The seen list ends loops that do not pass
    // through this and skips a feeder reached by two ways.
    while (!pending.empty()) {
        const TChartSeries* s = pending.back();
        pending.pop_back();
        if (s == this) throw ChartException(ChartConst::CircularSeriesSources);
        if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
        seen.push_back(s);
        for (TChartSeries* feeder : s->SourceSeries()) pending.push_back(feeder);
    }
}

int TChartSeries::BindDataSource(TComponent* component, bool clearFirst) {
    if (!component) return -1;
    if (parentChart_) {
        if (!parentChart_->AcceptsDataSource(this, component)) {
            const std::string name = component->Name().empty() ? component->ClassType().Name() : component->Name();
            throw ChartException(FormatString(ChartConst::NoValidDataSource, {name}));
        }
    } else if (!AcceptsSource(component)) {
        throw ChartException(ChartConst::NoParentChartToValidate);
    }
    // The checks come before the list is cleared, so a refused or already listed component leaves
    // the present sources as they were.
    if (dataSources_.IndexOf(component) >= 0) return -1;
    if (auto* series = dynamic_cast<TChartSeries*>(component)) CheckNotFeeding(series);
    // While loading, clearFirst is ignored, so sources bound one after another add up.
    if (clearFirst && !IsLoading()) dataSources_.Clear();
    AppendDataSource(component);
    RefreshFromSource();
    return dataSources_.IndexOf(component);
}

int TChartSeries::AppendDataSource(TComponent* component) {
    if (!component) return -1;
    dataSources_.Add(component);
    hasOwnData_ = false;
    if (auto* series = dynamic_cast<TChartSeries*>(component)) {
        // The link back is kept once, however often this series is appended to the same source.
        if (std::find(series->linkedSeries_.begin(), series->linkedSeries_.end(), this) == series->linkedSeries_.end())
            series->linkedSeries_.push_back(this);
    } else {
        FreeNotification(component);
        auto* source = dynamic_cast<TChartSeriesSource*>(component);
        TChartSeries* other = source ? source->Series() : nullptr;
        if (other && other != this) {
            // A source serves one series at a time. It is closed while still attached to the old
            // one, moved, and reopened only if it was open. Ownership moves along only when the
            // old series held it; another owner keeps it.
            const bool wasOpen = source->Active();
            source->Deactivate();
            if (source->Owner() == other) {
                other->RemoveComponent(source);
                InsertComponent(source);
            }
            // the other series no longer lists a source that feeds this one
            other->dataSources_.Remove(source);
            source->AttachSeries(this);
            if (wasOpen) source->Activate();
        }
    }
    return dataSources_.Count() - 1;
}

void TChartSeries::SetDataSource(TComponent* component) {
    if (!component) {
        if (TComponent* current = DataSource()) UnbindDataSource(current);
        return;
    }
    BindDataSource(component, true);
}

void TChartSeries::UnbindDataSource(TComponent* component) {
    if (IsDestroying()) return;
    if (!dynamic_cast<TChartSeries*>(component)) RemoveFreeNotification(component);
    // The chart is told while the component is still in the list.
    if (parentChart_ && DataSource()) parentChart_->DataSourceRemoved(this, component);
    // Letting go of the main source drops the rest too: with A as DataSource() and B and C beside
    // it, unbinding A leaves nothing, while unbinding B leaves A and C.
    if (component == DataSource())
        dataSources_.Clear();
    else
        dataSources_.Remove(component);
    RefreshFromSource();
}

void TChartSeries::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // freed by the component owning it (the form read): forgotten, not freed again
    if (operation == TOperation::opRemove && function_ && component == function_.get() && component->IsDestroying())
        (void)function_.release();
    // During destruction the entry is erased directly, since UnbindDataSource returns at once then
    // and would leave the freed pointer in the list.
    if (operation != TOperation::opRemove || dataSources_.IndexOf(component) < 0) return;
    // a freed component never stays in the list, first or not
    if (IsDestroying())
        std::erase(dataSources_.items_, component);
    else if (component == DataSource())
        UnbindDataSource(component);
    else
        dataSources_.Remove(component);
}
