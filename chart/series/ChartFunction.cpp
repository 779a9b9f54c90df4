/*
 * Computes the points of a calculated series from its sources. A changed setting goes through
 * Recalculate to the parent series, whose refill calls FeedPoints; that either combines several
 * sources index by index or hands a single one to ComputeAll. ComputeAll then works over the whole
 * source or period by period, and derived functions supply the values by overriding ComputeRange
 * and ComputeFromSources. The parent series owns the function, while parent_ is a plain pointer
 * back that the series sets and clears.
 */
#include "chart/series/ChartFunction.h"

#include "chart/axes/ChartAxis.h"
#include "chart/axes/DateTimeSteps.h"
#include "chart/core/ChartConst.h"
#include "chart/core/ChartExceptions.h"
#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeries.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Rounding.h"

#include <algorithm>

namespace {
// Caps the empty periods of one ComputeByPeriod run at 1048576.
constexpr int MostEmptyPeriods = 1 << 20;
}  // namespace

const TEnumInfo& FunctionPeriodAlignInfo() {
    static const TEnumInfo info("TFunctionPeriodAlign", {"paFirst", "paCenter", "paLast"});
    return info;
}

const TEnumInfo& FunctionPeriodStyleInfo() {
    static const TEnumInfo info("TFunctionPeriodStyle", {"psNumPoints", "psRange"});
    return info;
}

const TClassInfo& TChartFunction::StaticClass() {
    using F = TChartFunction;
    static const TClassInfo info =
        TPublished<F>("TChartFunction", TComponent::StaticClass())
            .Float("Period", &F::Period, &F::SetPeriod)
            .Enumeration("PeriodAlign", FunctionPeriodAlignInfo(), &F::PeriodAlign, &F::SetPeriodAlign, paCenter)
            .Enumeration("PeriodStyle", FunctionPeriodStyleInfo(), &F::PeriodStyle, &F::SetPeriodStyle, psNumPoints)
            .Build();
    return info;
}

void TChartFunction::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TChartFunction*>(source))
        Assign(*other);
    else
        TComponent::Assign(source);
}

// Copies the settings alone: the parent and the suspended state stay as they are, and nothing is
// recalculated.
void TChartFunction::Assign(const TChartFunction& source) {
    period_ = source.period_;
    periodStyle_ = source.periodStyle_;
    periodAlign_ = source.periodAlign_;
}

// Creates a plain TChartFunction, so a derived function has to override this to keep its kind.
std::unique_ptr<TChartFunction> TChartFunction::Clone() const {
    auto copy = std::make_unique<TChartFunction>();
    copy->Assign(*this);
    return copy;
}

void TChartFunction::SetPeriod(double value) {
    // Written as a negated comparison so that NaN is refused along with negative numbers. Zero is
    // allowed and means the whole source.
    if (!(value >= 0)) throw ChartException(ChartConst::FunctionPeriodNegative);
    if (period_ == value) return;
    period_ = value;
    Recalculate();
}

void TChartFunction::SetPeriodAlign(TFunctionPeriodAlign value) {
    if (periodAlign_ == value) return;
    periodAlign_ = value;
    Recalculate();
}

void TChartFunction::SetPeriodStyle(TFunctionPeriodStyle value) {
    if (periodStyle_ == value) return;
    periodStyle_ = value;
    Recalculate();
}

void TChartFunction::Recalculate() {
    // While suspended a new setting is just stored; lifting the suspension does not recalculate,
    // so the change shows at the next refresh.
    if (!suspended_ && parent_) parent_->RefreshFromSource();
}

void TChartFunction::SetParentSeries(TChartSeries* series) {
    if (parent_ == series) return;
    // The old series has to give up ownership before the new one takes it, or both would delete
    // the function. With a null series the function is left without an owning series.
    if (parent_) parent_->ReleaseFunction();
    if (series) series->AttachFunction(this);
}

TComponent* TChartFunction::GetParentComponent() const { return parent_; }

void TChartFunction::SetParentComponent(TComponent* parent) {
    if (auto* series = dynamic_cast<TChartSeries*>(parent)) SetParentSeries(series);
}

double TChartFunction::ComputeRange(TChartSeries*, int, int) { return 0; }

double TChartFunction::ComputeFromSources(const std::vector<TChartSeries*>&, int) { return 0; }

// Position goes to X and value to Y, or the other way round for a source whose mandatory values
// are X.
void TChartFunction::AddPoint(bool sourceYMandatory, double position, double value) {
    if (sourceYMandatory)
        parent_->AddPointXY(position, value, "", clDefault);
    else
        parent_->AddPointXY(value, position, "", clDefault);
}

void TChartFunction::AddFunctionPoint(TChartSeries* source, int first, int last, double position) {
    AddPoint(source->YMandatory(), position, ComputeRange(source, first, last));
}

void TChartFunction::FeedPoints(TChartSeries* source) {
    if (suspended_ || !source || !parent_) return;
    const std::vector<TChartSeries*>& sources = parent_->SourceSeries();
    if (sources.size() > 1) {
        // The longest source sets the number of points, positions and labels. On a tie the earlier
        // candidate stays, as only a larger count replaces it.
        TChartSeries* widest = source;
        for (TChartSeries* s : sources)
            if (s->Count() > widest->Count()) widest = s;
        for (int i = 0; i < widest->Count(); ++i) {
            double position = widest->NotMandatoryValueList()[i];
            // The index can lie past the end of a shorter source, so an override has to check each
            // source's count. Period is not used on this path.
            double value = ComputeFromSources(sources, i);
            if (!widest->YMandatory()) std::swap(position, value);
            parent_->AddPointXY(position, value, widest->PointLabel(i), clDefault);
        }
    } else if (source->Count() > 0) {
        ComputeAll(source, source->NotMandatoryValueList());
    }
}

void TChartFunction::ComputeAll(TChartSeries* source, TChartValueList& list) {
    if (period_ != 0)
        ComputeByPeriod(source, list);
    else
        ComputeWhole(source, list);
}

void TChartFunction::ComputeWhole(TChartSeries* source, TChartValueList& list) {
    // The pair -1, -1 stands for the whole source.
    const double v = ComputeRange(source, -1, -1);
    if (parent_->AllowSinglePoint()) {
        const double middle = list.LowestValue() + list.ValueRange() * 0.5;
        if (parent_->YMandatory())
            parent_->AddPointXY(middle, v, "", clDefault);
        else
            parent_->AddPointXY(v, middle, "", clDefault);
    } else {
        // Two points with the same value draw a level line across the source: positions 0 to 10
        // give points at 0 and 10, where a single point would sit at 5.
        AddPoint(source->YMandatory(), list.LowestValue(), v);
        AddPoint(source->YMandatory(), list.HighestValue(), v);
    }
}

// By count, 10 points with period 3 give 0-2, 3-5 and 6-8; point 9 alone is an incomplete period
// and is dropped. By range, the positions must ascend, and the last period counts even if partly
// filled.
void TChartFunction::ComputeByPeriod(TChartSeries* source, TChartValueList& list) {
    const int n = source->Count();
    const int step = NearestDateTimeStep(period_);
    const TChartAxis* axis = parent_->GetHorizAxis();
    // a period below half a point would round to none; every period takes one at least
    const int pointsPerPeriod = static_cast<int>(std::clamp<long long>(Round(period_), 1, n + 1LL));
    int e = 0;
    double t = list[0];
    int emptyPeriods = 0;
    while (e <= n - 1) {
        int last;
        double startPosition, endPosition;
        bool holdsPoints = true;
        if (periodStyle_ == psNumPoints) {
            last = e + pointsPerPeriod - 1;
            startPosition = list[e];
            // The 0 is a placeholder that is not used, since an incomplete period adds no point.
            endPosition = last < n ? list[last] : 0;
        } else {
            startPosition = t;
            const double before = t;
            if (axis)
                axis->IncrementValue(t, period_, step);
            else
                StepDateTime(false, true, t, period_, step);
            // a period that vanishes against the values could never move on
            if (!(t > before)) break;
            // Ends just inside the period, as t itself already belongs to the next one.
            endPosition = t - period_ * 0.001;
            // For positions 0, 1 and 5 and steps of exactly 2, the period from 2 to 4 is empty: it
            // adds a zero and e stays on the point at 5.
            holdsPoints = list[e] < t;
            // a period tiny against the gaps would add a zero for each of billions of empty periods
            if (!holdsPoints && ++emptyPeriods > MostEmptyPeriods) break;
            last = e - 1;
            while (last + 1 < n && list[last + 1] < t) ++last;
        }
        if (last < n) {
            const double position = periodAlign_ == paFirst  ? startPosition
                                    : periodAlign_ == paLast ? endPosition
                                                             : (startPosition + endPosition) / 2;
            if (holdsPoints)
                AddFunctionPoint(source, e, last, position);
            else
                AddPoint(source->YMandatory(), position, 0);
        }
        if (holdsPoints) e = last + 1;
    }
}

void TChartFunction::PrepareGallery(TCustomAxisPanel& chart) {
    for (int i = 0; i < chart.SeriesCount(); ++i) chart.SeriesAt(i)->SetupForGallery(true);
}
