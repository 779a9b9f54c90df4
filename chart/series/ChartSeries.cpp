/*
 * Keeps a series' points in parallel value lists with optional colours and labels, and passes
 * changes on to the chart and to linked series. Additions put a point at the same index in each
 * value list, so one index names one point. A linked series follows its source through
 * NotifyLinkedSeries, either copying points or letting its function recompute them in AddAllFrom.
 * BeginUpdate and EndUpdate replace single notices by one refresh. Axis choices are resolved into
 * effective axes, which the position conversions use. ComputeVisibleRange has to run before
 * DrawAllPoints, and ComputeZOrder before ComputeDepthPositions.
 */
#include "chart/series/ChartSeries.h"

#include "chart/axes/ChartAxis.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartConst.h"
#include "chart/core/ChartExceptions.h"
#include "chart/core/ColorPalette.h"
#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartFunction.h"
#include "common/TextFormatting.h"

#include "chart/text/TextRoutines.h"
#include "ui/core/PublishedProperties.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

// ---- series: life ----

const TClassInfo& TChartSeries::StaticClass() {
    static const TClassInfo info = TPublished<TChartSeries>("TChartSeries", TCustomChartSeries::StaticClass())
        .Object("Brush", &TBrush::StaticClass, [](TChartSeries& s) { return &s.Brush(); }, nullptr)
        .Boolean("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint, false)
        .String("ColorSource", &TChartSeries::ColorSource, &TChartSeries::SetColorSource)
        .Stored([](const TChartSeries& s) { return !s.ColorSource().empty(); })
        .Integer("Cursor", &TChartSeries::Cursor, &TChartSeries::SetCursor, 0)
        .Object("DataSource", &TComponent::StaticClass, &TChartSeries::DataSource, &TChartSeries::SetDataSource)
        .Integer("Depth", &TChartSeries::Depth, &TChartSeries::SetDepth, -1)
        .Enumeration("HorizAxis", HorizAxisInfo(), &TChartSeries::HorizAxis, &TChartSeries::SetHorizAxis, aBottomAxis)
        .Object("Marks", &TSeriesMarks::StaticClass,
                [](TChartSeries& s) { return &s.Marks(); }, nullptr)
        .String("PercentFormat", &TChartSeries::PercentFormat, &TChartSeries::SetPercentFormat)
        .Stored([](const TChartSeries& s) { return s.PercentFormat() != ChartConst::DefaultPercentFormat; })
        .Integer("SeriesColor", &TChartSeries::SeriesColor, &TChartSeries::SetSeriesColor)
        .Stored(&TChartSeries::SeriesColorStored)
        .String("ValueFormat", &TChartSeries::ValueFormat, &TChartSeries::SetValueFormat)
        .Stored([](const TChartSeries& s) { return s.ValueFormat() != ChartConst::DefaultValueFormat; })
        .Enumeration("VertAxis", VertAxisInfo(), &TChartSeries::VertAxis, &TChartSeries::SetVertAxis, aLeftAxis)
        .String("XLabelsSource", &TChartSeries::XLabelsSource, &TChartSeries::SetXLabelsSource)
        .Stored([](const TChartSeries& s) { return !s.XLabelsSource().empty(); })
        .Object("XValues", &TChartValueList::StaticClass,
                [](TChartSeries& s) { return &s.XValues(); }, nullptr)
        .Object("YValues", &TChartValueList::StaticClass,
                [](TChartSeries& s) { return &s.YValues(); }, nullptr)
        .Event("AfterDrawValues", &TChartSeries::AfterDrawValues, &TChartSeries::AfterDrawValues)
        .Event("BeforeDrawValues", &TChartSeries::BeforeDrawValues, &TChartSeries::BeforeDrawValues)
        .Event("OnAfterAdd", &TChartSeries::OnAfterAdd, &TChartSeries::OnAfterAdd)
        .Event("OnBeforeAdd", &TChartSeries::OnBeforeAdd, &TChartSeries::OnBeforeAdd)
        .Event("OnClearValues", &TChartSeries::OnClearValues, &TChartSeries::OnClearValues)
        .Event("OnClick", &TChartSeries::OnClick, &TChartSeries::OnClick)
        .Event("OnDblClick", &TChartSeries::OnDblClick, &TChartSeries::OnDblClick)
        .Event("OnGetMarkText", &TChartSeries::OnGetMarkText, &TChartSeries::OnGetMarkText)
        .Event("OnMouseEnter", &TChartSeries::OnMouseEnter, &TChartSeries::OnMouseEnter)
        .Event("OnMouseLeave", &TChartSeries::OnMouseLeave, &TChartSeries::OnMouseLeave)
        .Build();
    return info;
}

const TEnumInfo& HorizAxisInfo() {
    static const TEnumInfo info("THorizAxis", {"aTopAxis", "aBottomAxis", "aBothHorizAxis", "aCustomHorizAxis"});
    return info;
}

const TEnumInfo& VertAxisInfo() {
    static const TEnumInfo info("TVertAxis", {"aLeftAxis", "aRightAxis", "aBothVertAxis", "aCustomVertAxis"});
    return info;
}

TChartSeries::TChartSeries(TComponent* owner)
    : TCustomChartSeries(owner),
      valueFormat_(ChartConst::DefaultValueFormat),
      percentFormat_(ChartConst::DefaultPercentFormat) {
    // X is created before Y so that they are lists 0 and 1; loops that start at index 2 treat the
    // rest as extra lists.
    xValues_ = new TChartValueList(this, ChartConst::XValuesName);  // owned by valueLists_
    xValues_->SetOrder(loAscending);
    notMandatory_ = xValues_;
    yValues_ = new TChartValueList(this, ChartConst::YValuesName);
    mandatory_ = yValues_;
}

TChartSeries::~TChartSeries() {
    Destroying();
    // The function goes first, while the series its parent pointer names is still whole.
    function_.reset();
    for (TChartSeries* source : SourceSeries()) std::erase(source->linkedSeries_, this);
    TComponent* first = dataSources_.First();
    if (first && first->Owner() == this) delete first;
    for (TComponent* component : dataSources_.Items())
        if (!dynamic_cast<TChartSeries*>(component)) RemoveFreeNotification(component);
    // Followers just lose this source from their lists; they are not refreshed and so keep the
    // points they have.
    for (TChartSeries* linked : linkedSeries_) std::erase(linked->dataSources_.items_, this);
    linkedSeries_.clear();
    // no OnClearValues from a dying series: its handler's owner may be gone already
    ClearLists();
    SetParentChart(nullptr);
    // A copy off any chart may still hold another series' custom axes.
    HoldCustomAxis(customHorizAxis_, nullptr);
    HoldCustomAxis(customVertAxis_, nullptr);
}

void TChartSeries::AttachedToChart() {
    // A series without a stored colour takes the next free one from the chart. storedColor_ stays
    // clDefault, so another chart can choose afresh later.
    if (storedColor_ == clDefault && parentChart_) {
        automaticColor_ = parentChart_->NextFreeSeriesColor(true, nullptr);
        ColorChanged();
    }
    // A custom axis taken off the chart (a copy's) counts only on its own chart.
    if (customHorizAxis_ && !CustomAxisUsableHere(customHorizAxis_)) SetCustomHorizAxis(nullptr);
    if (customVertAxis_ && !CustomAxisUsableHere(customVertAxis_)) SetCustomVertAxis(nullptr);
    // The axes are resolved before the refresh, so a recalculation it sets off finds those of the
    // new chart.
    UpdateEffectiveAxes();
    marks_.SetParentPanel(parentChart_);
    RefreshFromSource();
}

void TChartSeries::DetachedFromChart() {
    // If the chart is showing this series' cursor at the moment, the saved one is put back, as
    // nothing would do so once the series is gone.
    if (parentChart_ && cursor_ != 0 && parentChart_->Cursor() == cursor_) parentChart_->SetCursor(parentChart_->SavedCursor);
    // Only the link back from the sources is cut. dataSources_ still lists them, but their changes
    // no longer reach this series.
    for (TChartSeries* source : SourceSeries()) std::erase(source->linkedSeries_, this);
    if (parentChart_) parentChart_->SeriesGroups().RemoveSeries(this);
    // Comes after the steps that need the chart and before UpdateEffectiveAxes, which clears both
    // effective axes when there is none.
    parentChart_ = nullptr;
    marks_.SetParentPanel(nullptr);
    // Its custom axes stay held: back on this chart it draws on them again,
    // and an axis the chart frees meanwhile lets go of it.
    UpdateEffectiveAxes();
}

std::string TChartSeries::SeriesDisplayName() const {
    // Without a chart an unnamed series has an empty display name. On a chart the number counts
    // from one: index 2 gives the stem followed by 3.
    if (!Name().empty() || !parentChart_) return Name();
    return ChartConst::SeriesTitleStem + std::to_string(parentChart_->SeriesIndexOf(this) + 1);
}

void TChartSeries::SetActive(bool value) {
    if (active_ == value) return;
    active_ = value;
    Repaint();
    if (parentChart_) parentChart_->AnnounceSeriesEvent(this, seChangeActive);
}

// ---- value lists and reading ----

TChartValueList* TChartSeries::ValueListByName(const std::string& name) {
    // With just X and Y there is nothing to look up, and the name is ignored.
    if (valueLists_.Count() <= 2) return mandatory_;
    auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string wanted = upper(name);
    // The search ignores case and covers the extra lists alone, so an unknown name, or that of X,
    // gives the mandatory list.
    for (int i = 2; i < valueLists_.Count(); ++i)
        if (upper(valueLists_[i]->Name()) == wanted) return valueLists_[i];
    return mandatory_;
}

TColor TChartSeries::PointColorStored(int index) const {
    // The colour list may be missing or shorter than the points; both read as clDefault. The index
    // must not be negative.
    if (!pointColors_ || index >= static_cast<int>(pointColors_->size())) return clDefault;
    return (*pointColors_)[index];
}

TColor TChartSeries::PointColorAt(int index) const {
    // A colour stored for the point wins, then the palette if each point is coloured, then the
    // series colour. A null point's clNone counts as stored and is returned as it is.
    const TColor stored = PointColorStored(index);
    if (stored != clDefault) return stored;
    if (!colorEachPoint_) return SeriesColor();
    return parentChart_ ? parentChart_->GetPaletteColor(index) : DefaultColorAt(index);
}

// ---- adding ----

void TChartSeries::InsertPointColor(int index, TColor color) {
    // The point must already be in the value lists. With no list and clDefault nothing happens, so
    // a plain series never allocates one.
    if (pointColors_) {
        // a list shorter than the points reads clDefault beyond its end
        if (static_cast<int>(pointColors_->size()) < index) pointColors_->resize(index, clDefault);
        pointColors_->insert(pointColors_->begin() + index, color);
    } else if (color != clDefault) {
        // every other point (the new one is already counted) has no colour of its own
        pointColors_ = std::make_unique<std::vector<TColor>>(Count() - 1, clDefault);
        pointColors_->insert(pointColors_->begin() + index, color);
    }
}

int TChartSeries::AddPointXY(double x, double y, const std::string& label, TColor color) {
    // The pending values are set before OnBeforeAdd, so the handler can see the point it is asked
    // about.
    xValues_->SetPendingValue(x);
    yValues_->SetPendingValue(y);
    // A handler that returns false stops the addition before any list is touched, and the caller
    // gets -1.
    if (OnBeforeAdd && !OnBeforeAdd(this)) return -1;
    // The X list picks the index by its order, and the other lists insert at that same index to
    // stay aligned. The extra lists take whatever pending value they hold, so it has to be set
    // beforehand.
    const int index = xValues_->AddPendingValue();
    yValues_->InsertValue(index, y);
    for (int k = 2; k < valueLists_.Count(); ++k) valueLists_[k]->InsertValue(index, valueLists_[k]->PendingValue());
    // Most points have neither a colour nor a label of their own, nor do the points before them.
    if (pointColors_ || color != clDefault) InsertPointColor(index, color);
    if (!label.empty() || !labels_.Empty()) labels_.InsertLabel(index, label);
    // During an update the notice is left out; EndUpdate makes up for it with a single refresh.
    if (!Updating()) NotifyValueAdded(index);
    return index;
}

int TChartSeries::Add(double value, const std::string& label, TColor color) {
    // X is the number of points so far, so the fourth point gets 3.
    return AddPointXY(xValues_->Count(), value, label, color);
}

int TChartSeries::AddPointY(double y, const std::string& label, TColor color) {
    return AddPointXY(xValues_->Count(), y, label, color);
}

int TChartSeries::AppendPointY(double y) {
    const int index = xValues_->Count();
    const double x = index;
    // The short path just appends to two lists. A handler, an extra list, colours, labels or an X
    // that does not belong at the end needs the full insertion.
    if (OnBeforeAdd || valueLists_.Count() != 2 || pointColors_ || !labels_.Empty() || !xValues_->TakesAtEnd(x))
        return AddPointXY(x, y);
    xValues_->SetPendingValue(x);
    yValues_->SetPendingValue(y);
    xValues_->AppendValue(x);
    yValues_->AppendValue(y);
    if (!Updating()) NotifyValueAdded(index);
    return index;
}

bool TChartSeries::TakesPointsInPlace() const {
    // Testing the next index is enough for a whole run, since the indexes after it are larger
    // still.
    const bool inOrder = xValues_->Order() == loNone || (xValues_->Order() == loAscending && xValues_->TakesAtEnd(Count()));
    // An update must be open because appending in bulk sends no notice for the single points.
    return Updating() && inOrder && !OnBeforeAdd && valueLists_.Count() == 2 && !pointColors_ && labels_.Empty();
}

void TChartSeries::AppendPointsY(std::span<const double> ys) {
    if (ys.empty() || !TakesPointsInPlace()) {
        for (double y : ys) AppendPointY(y);
        return;
    }
    xValues_->AppendIndexes(static_cast<int>(ys.size()));
    yValues_->AppendValues(ys);
    // Leaves the pending values as adding point by point would: after 5 points are appended to 10,
    // X is 14 and Y the last value given.
    xValues_->SetPendingValue(Count() - 1);
    yValues_->SetPendingValue(ys.back());
}

// For Y values the caller has already written into the list's storage, with their extremes. It
// neither checks TakesPointsInPlace nor sends notices, so the caller has to see to both.
void TChartSeries::AppendWrittenPointsY(int n, ValueExtremes extremes) {
    if (n == 0) return;
    xValues_->AppendIndexes(n);
    yValues_->AppendWritten(n, extremes);
    xValues_->SetPendingValue(Count() - 1);
    yValues_->SetPendingValue(yValues_->LastValue());
}

// A null point keeps its place and index; clNone marks it, not the value 0. Adding one creates the
// colour list if there was none.
int TChartSeries::AddNullPoint(const std::string& label) { return Add(0, label, clNone); }

int TChartSeries::AddNullPointXY(double x, double y, const std::string& label) {
    return AddPointXY(x, y, label, clNone);
}

// ---- removing ----

void TChartSeries::Clear() {
    // The range is reset with the points, so DrawAllPoints has nothing to draw until it is
    // computed again.
    firstVisible_ = lastVisible_ = -1;
    ClearLists();
    if (OnClearValues) OnClearValues(this);
    NotifyLinkedSeries(scClear, 0);
    if (active_ && parentChart_ && !IsDestroying()) Repaint();
}

void TChartSeries::ReservePoints(int count) {
    for (int k = 0; k < valueLists_.Count(); ++k) valueLists_[k]->Reserve(count);
}

// Empties the data without events or notices, which is why the destructor can use it. Dropping the
// colour list also makes the short append path available again.
void TChartSeries::ClearLists() {
    for (int k = 0; k < valueLists_.Count(); ++k) valueLists_[k]->Clear();
    pointColors_.reset();
    labels_.Clear();
    marks_.ClearMarkPositions();
}

void TChartSeries::Delete(int index) {
    if (index < 0 || index >= Count())
        throw ChartException(FormatString(ChartConst::SeriesDeleteOutOfBounds, {index, Count() - 1}));
    for (int k = 0; k < valueLists_.Count(); ++k) valueLists_[k]->DeleteValue(index);
    // The colour list may end before this point, and then there is no entry to remove.
    if (pointColors_ && index < static_cast<int>(pointColors_->size()))
        pointColors_->erase(pointColors_->begin() + index);
    labels_.DeleteLabel(index);
    marks_.PointDeleted(index);
    NotifyLinkedSeries(scDelete, index);
    if (active_) Repaint();
}

void TChartSeries::DeleteRange(int first, int n, bool renumber) {
    // a range starting outside the points deletes nothing
    if (first < 0 || first >= Count() || n < 1) return;
    // never past the last point, so the lists stay aligned
    n = std::min(n, Count() - first);
    for (int k = 0; k < valueLists_.Count(); ++k) valueLists_[k]->DeleteRange(first, n);
    // The end is limited to the list's own length: with 10 points but 4 colours, deleting 5 points
    // from index 3 erases one colour.
    auto eraseFrom = [first, n](auto& list) {
        if (first < static_cast<int>(list.size()))
            list.erase(list.begin() + first, list.begin() + std::min<int>(first + n, list.size()));
    };
    if (pointColors_) {
        eraseFrom(*pointColors_);
        if (pointColors_->empty()) pointColors_.reset();
    }
    labels_.DeleteRange(first, n);
    marks_.PointsDeleted(first, n);
    // The index -1 stands for a range, and followers that copy deletions rebuild from the source
    // instead of deleting point by point.
    NotifyLinkedSeries(scDelete, -1);
    if (active_) Repaint();
    if (renumber) notMandatory_->SetToIndexes();
}

void TChartSeries::SourceValueDeleted(TChartSeries* source, int index) {
    // a range deletion names no index: take the source's points afresh; an
    // index this series never received (it skipped inserts) is no error
    if (index < 0)
        AddAllFrom(source);
    else if (index < Count())
        Delete(index);
}

// ---- reordering ----

void TChartSeries::SwapPointsAt(int a, int b) {
    for (int k = 0; k < valueLists_.Count(); ++k) valueLists_[k]->SwapValues(a, b);
    if (pointColors_) {
        // A short colour list is lengthened first: with 3 colours, swapping points 1 and 5 makes
        // it 6 long.
        const int size = static_cast<int>(pointColors_->size());
        if (std::max(a, b) >= size) pointColors_->resize(std::max(a, b) + 1, clDefault);
        std::swap((*pointColors_)[a], (*pointColors_)[b]);
    }
    labels_.Exchange(a, b);
}

void TChartSeries::SortByMandatory() {
    if (mandatory_->Order() == loNone) return;
    mandatory_->SortPoints();
    // Renumbers the positions so that the new order shows: Y 5, 1, 3 at X 0, 1, 2 sorts upwards to
    // 1, 3, 5 at 0, 1, 2. Without this each X would travel with its Y and the chart would look the
    // same. Positions with a value source keep their values.
    if (notMandatory_->ValueSource().empty()) notMandatory_->SetToIndexes();
    Repaint();
}

// ---- notifications ----

void TChartSeries::NotifyValueAdded(int index) {
    if (OnAfterAdd) OnAfterAdd(this, index);
    NotifyLinkedSeries(scAdd, index);
    if (active_) Repaint();
}

void TChartSeries::NotifyLinkedSeries(TSeriesChange kind, int index) {
    // Nothing goes out during an update; the outermost EndUpdate sends scRefresh instead.
    if (Updating()) return;
    // a linked series may leave the list while it follows
    const std::vector<TChartSeries*> linked = linkedSeries_;
    for (TChartSeries* series : linked) {
        const TSeriesRecalcOptions& options = series->recalcOptions_;
        // Single adds and deletes skip a series with a function, whose points are no copies of the
        // source's. scRefresh is followed whatever the options say.
        switch (kind) {
            case scClear:
                if (options.OnClear) series->Clear();
                break;
            case scAdd:
                if (options.OnInsert && !series->function_) series->AddSourcePoint(this, index);
                break;
            case scDelete:
                if (options.OnDelete && !series->function_) series->SourceValueDeleted(this, index);
                break;
            case scRefresh: series->AddAllFrom(this); break;
            case scModify:
                if (options.OnModify) series->AddAllFrom(this);
                break;
        }
    }
}

void TChartSeries::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
    if (updateCount_ <= 0) return;
    // After two BeginUpdate calls the first EndUpdate is silent and the second sends the refresh.
    // The count must reach zero first, or NotifyLinkedSeries would still hold back.
    if (--updateCount_ == 0) {
        NotifyLinkedSeries(scRefresh, 0);
        if (parentChart_) parentChart_->AnnounceSeriesEvent(this, seDataChanged);
    }
}

void TChartSeries::RefreshFromSource() {
    // The chart carries out the refresh, so a series that is on no chart or in an update does
    // nothing here.
    if (!Updating() && parentChart_) parentChart_->RefreshSeriesData(this);
}

// ---- linked series ----

void TChartSeries::AddLinkedSeries(TChartSeries* series) {
    // The follower's dataSources_ is where the link is kept, and the check keeps a source from
    // being entered twice.
    if (series->dataSources_.IndexOf(this) < 0) series->AppendDataSource(this);
}

void TChartSeries::RemoveLinkedSeries(TChartSeries* series) { series->dataSources_.Remove(this); }

// Returns a new vector in source order, leaving out components that are not series, so callers can
// change the links while they walk it.
std::vector<TChartSeries*> TChartSeries::SourceSeries() const {
    std::vector<TChartSeries*> result;
    for (TComponent* component : dataSources_.Items())
        if (auto* series = dynamic_cast<TChartSeries*>(component)) result.push_back(series);
    return result;
}

int TChartSeries::AddSourceValues(TChartSeries* source, int index) {
    // This series' own X order decides the place, so the returned index can differ from the one in
    // the source.
    const int at = xValues_->AddValue(source->XValueAt(index));
    yValues_->InsertValue(at, source->YValueAt(index));
    // Extra lists are matched by position, not by name. With three lists here and two in the
    // source, the third gets 0.
    for (int k = 2; k < valueLists_.Count(); ++k)
        valueLists_[k]->InsertValue(at, k < source->valueLists_.Count() ? (*source->valueLists_[k])[index] : 0.0);
    return at;
}

void TChartSeries::AddSourcePoint(TChartSeries* source, int index) {
    // Copied points do not pass OnBeforeAdd. The stored colour is copied rather than the visible
    // one, so points without a colour follow this series' own colour.
    const int at = AddSourceValues(source, index);
    // a clDefault entry keeps an existing colour list aligned with the points
    InsertPointColor(at, source->PointColorStored(index));
    // an empty label still keeps an existing list aligned with the points
    labels_.InsertLabel(at, source->PointLabel(index));
    if (!Updating()) NotifyValueAdded(at);
}

void TChartSeries::AddAllFrom(TChartSeries* source) {
    // Holds notices back while the points are replaced, so series linked to this one get a single
    // refresh at the end.
    BeginUpdate();
    // The destructor closes the update even if a function or a handler throws; otherwise the
    // series would stay silent for good.
    struct EndAtExit {
        TChartSeries* series;
        ~EndAtExit() { series->EndUpdate(); }
    } end{this};
    Clear();
    if (function_) {
        // The date-time flags are copied before the function runs, so the computed values are read
        // in the same way as the source's.
        xValues_->SetDateTime(source->xValues_->DateTime());
        yValues_->SetDateTime(source->yValues_->DateTime());
        function_->FeedPoints(source);
    } else if (CanBeFedBy(source)) {
        for (int i = 0; i < source->Count(); ++i) AddSourcePoint(source, i);
    }
}

void TChartSeries::AttachFunction(TChartFunction* function) {
    // Resetting the pointer to the function it already holds would delete that function and keep a
    // dangling pointer.
    if (function_.get() == function) return;
    // The series takes ownership here, and a function it held before is deleted.
    function_.reset(function);
    if (function_) {
        function_->StoreParentSeries(this);
        FreeNotification(function_.get());
        hasOwnData_ = false;
    }
    RefreshFromSource();
}

// Gives the function up without deleting it, so the caller has to pass it on or free it. The
// parent pointer is cleared while function_ can still be reached.
void TChartSeries::ReleaseFunction() {
    if (!function_) return;
    function_->StoreParentSeries(nullptr);
    RemoveFreeNotification(function_.get());
    (void)function_.release();
}

// ---- colours ----

void TChartSeries::SetSeriesColor(TColor color) {
    // Setting the colour the chart already chose changes nothing, so the series keeps counting as
    // automatically coloured.
    if (storedColor_ == clDefault && color == automaticColor_) return;
    const bool changed = storedColor_ != color;
    storedColor_ = color;
    if (changed) Repaint();
    automaticColor_ = storedColor_;
    ColorChanged();
}

void TChartSeries::SetColorEachPoint(bool value) {
    if (colorEachPoint_ == value) return;
    colorEachPoint_ = value;
    Repaint();
}

void TChartSeries::ColorChanged() {
    if (parentChart_) parentChart_->AnnounceSeriesEvent(this, seChangeColor);
}

// ---- axes ----

void TChartSeries::SetHorizAxis(THorizAxis value) {
    if (horizAxis_ == value) return;
    horizAxis_ = value;
    // form data may name the custom axis after the choice
    if (!IsLoading() && value != aCustomHorizAxis) HoldCustomAxis(customHorizAxis_, nullptr);
    UpdateEffectiveAxes();
    Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis value) {
    if (vertAxis_ == value) return;
    vertAxis_ = value;
    if (!IsLoading() && value != aCustomVertAxis) HoldCustomAxis(customVertAxis_, nullptr);
    UpdateEffectiveAxes();
    Repaint();
}

// The slot and the axis's list of holders change together here. Writing a slot directly would
// leave an axis unaware of a series that points at it.
void TChartSeries::HoldCustomAxis(TChartAxis*& slot, TChartAxis* axis) {
    if (slot == axis) return;
    if (slot) slot->RemoveHolder(this);
    slot = axis;
    if (axis) axis->AddHolder(this);
}

TChartAxis* TChartSeries::CustomAxisUsableHere(TChartAxis* axis) const {
    // Off any chart there is nothing to compare with, so a given axis passes; AttachedToChart
    // tests it again.
    return axis && (!parentChart_ || axis->ParentChart() == parentChart_) ? axis : nullptr;
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* axis) {
    HoldCustomAxis(customHorizAxis_, axis);
    // The choice follows the axis: null goes back to the bottom axis.
    horizAxis_ = axis ? aCustomHorizAxis : aBottomAxis;
    UpdateEffectiveAxes();
    Repaint();
}

void TChartSeries::SetCustomVertAxis(TChartAxis* axis) {
    HoldCustomAxis(customVertAxis_, axis);
    vertAxis_ = axis ? aCustomVertAxis : aLeftAxis;
    UpdateEffectiveAxes();
    Repaint();
}

void TChartSeries::UpdateEffectiveAxes() {
    // Has to be called after a change of chart, axis choice or custom axis, since the effective
    // pointers are stored and not looked up on use.
    if (!parentChart_) {
        effectiveHorizAxis_ = effectiveVertAxis_ = nullptr;
        return;
    }
    // aBothHorizAxis resolves to the bottom axis, and so does aCustomHorizAxis while no axis is
    // held, as can happen during loading.
    if (horizAxis_ == aTopAxis)
        effectiveHorizAxis_ = parentChart_->TopAxis();
    else if (horizAxis_ == aCustomHorizAxis && customHorizAxis_)
        effectiveHorizAxis_ = customHorizAxis_;
    else
        effectiveHorizAxis_ = parentChart_->BottomAxis();
    if (vertAxis_ == aRightAxis)
        effectiveVertAxis_ = parentChart_->RightAxis();
    else if (vertAxis_ == aCustomVertAxis && customVertAxis_)
        effectiveVertAxis_ = customVertAxis_;
    else
        effectiveVertAxis_ = parentChart_->LeftAxis();
}

bool TChartSeries::IsBoundToAxis(const TChartAxis* axis) const {
    if (!UsesAxes()) return false;
    // With aBothHorizAxis any horizontal axis counts as bound, although positions are computed on
    // the effective one alone.
    if (axis->Horizontal()) return horizAxis_ == aBothHorizAxis || axis == effectiveHorizAxis_;
    return vertAxis_ == aBothVertAxis || axis == effectiveVertAxis_;
}

TChartValueList* TChartSeries::ValueListForAxis(const TChartAxis* axis) {
    if (!IsBoundToAxis(axis)) return nullptr;
    return axis->Horizontal() ? xValues_ : yValues_;
}

// ---- positions ----

int TChartSeries::PointScreenX(int index) { return effectiveHorizAxis_->ValueToScreenX(XValueAt(index)); }

// The conversions in this group use the effective axes without a check, and those are null off a
// chart.
int TChartSeries::PointScreenY(int index) { return effectiveVertAxis_->ValueToScreenY(YValueAt(index)); }

int TChartSeries::ValueScreenX(double value) const { return effectiveHorizAxis_->ValueToScreenX(value); }

int TChartSeries::ValueScreenY(double value) const { return effectiveVertAxis_->ValueToScreenY(value); }

double TChartSeries::ScreenXToValue(int pixel) const { return effectiveHorizAxis_->ScreenToValue(pixel); }

double TChartSeries::ScreenYToValue(int pixel) const { return effectiveVertAxis_->ScreenToValue(pixel); }

// ---- visible range ----

void TChartSeries::ComputeVisibleRange() {
    // -1 means that no point is visible, and it stays so if the method returns early.
    firstVisible_ = lastVisible_ = -1;
    const int n = Count();
    if (n < 1) return;
    const TChartValueList& list = *xValues_;
    // Without a sorted X, an axis or a chart the window cannot be searched, so the whole series
    // counts as visible.
    if (!calcVisiblePoints_ || list.Order() == loNone || !effectiveHorizAxis_ || !parentChart_) {
        firstVisible_ = 0;
        lastVisible_ = n - 1;
        return;
    }
    const TChartAxis* axis = effectiveHorizAxis_;
    const TRect r = parentChart_->PlotRect();
    const bool inverted = axis->Inverted();
    // On an inverted axis the values start at the right edge, so the two edges change places.
    const int startEdge = (inverted ? r.Right : r.Left) + axis->MinimumOffset();
    const int endEdge = (inverted ? r.Left : r.Right) - axis->MaximumOffset();
    const double start = axis->ScreenToValue(startEdge);
    const double end = axis->ScreenToValue(endEdge);
    int first = 0;
    // If even the last point lies before the window, the range stays at -1.
    while (list[first] < start) {
        if (++first > n - 1) return;
    }
    firstVisible_ = first;
    // The end of the data is inside the window, so no search for the last point is needed.
    if (list.LastValue() <= end) {
        lastVisible_ = n - 1;
        return;
    }
    // Stops at the first point at or past the end: for X 0 to 9 and a window from 2.5 to 5.5,
    // first is 3 and last 6. A series that draws between points keeps 6, so its line reaches the
    // edge; others go back to 5.
    int last = first;
    while (list[last] < end && last < n - 1) ++last;
    if (!drawBetweenPoints_ && list[last] > end) --last;
    lastVisible_ = last;
}

// ---- drawing pass ----

bool TChartSeries::PointsDrawnForward() const {
    // An inverted axis and the chart's flag each reverse the order, so together they cancel out.
    bool forward = !(effectiveHorizAxis_ && effectiveHorizAxis_->Inverted());
    if (parentChart_ && parentChart_->SeriesDrawOrderFlag()) forward = !forward;
    return forward;
}

bool TChartSeries::SeriesDrawnForward(int) const { return !(parentChart_ && parentChart_->SeriesDrawOrderFlag()); }

void TChartSeries::DrawAllPoints() {
    if (firstVisible_ < 0 || lastVisible_ < 0) return;
    TCanvas3D* canvas = parentChart_ ? parentChart_->Canvas() : nullptr;
    // a canvas that keeps what it draws per item hears each point's index
    const bool grouped = canvas && canvas->SupportsItemIds;
    auto draw = [&](int i) {
        if (grouped) canvas->BeginGroup(std::to_string(i));
        DrawOnePoint(i);
        if (grouped) canvas->EndGroup();
    };
    // The direction matters where points overlap, since those drawn later cover the earlier ones.
    if (PointsDrawnForward())
        for (int i = firstVisible_; i <= lastVisible_; ++i) draw(i);
    else
        for (int i = lastVisible_; i >= firstVisible_; --i) draw(i);
}

// ---- depth ----

void TChartSeries::SetZOrder(int value) {
    if (zOrder_ == value) return;
    zOrder_ = value;
    Repaint();
}

void TChartSeries::SetDepth(int value) {
    if (depth_ == value) return;
    depth_ = value;
    Repaint();
}

void TChartSeries::ComputeZOrder(int& highestZOrder) {
    // -1 asks for an automatic place, which in 3D is the next after the highest so far. The caller
    // passes one counter through the series: from 1 an automatic series gets 2, and a fixed order
    // of 5 raises it so that the next gets 6.
    if (zOrder_ == -1) {
        internalZOrder_ = parentChart_ && parentChart_->View3D() ? ++highestZOrder : 0;
    } else {
        // its own order, or an earlier drawing's place would stay
        internalZOrder_ = zOrder_;
        highestZOrder = std::max(highestZOrder, zOrder_);
    }
}

void TChartSeries::ComputeDepthPositions() {
    // Uses the place ComputeZOrder stored. With a width of 20 and place 2 the series runs from 40
    // to 60 with its middle at 50; a depth of 10 instead of -1 ends it at 50.
    const int width = parentChart_ ? parentChart_->SeriesDepthWidth() : 0;
    startZ_ = width * internalZOrder_;
    endZ_ = startZ_ + (depth_ == -1 ? width : depth_);
    middleZ_ = (startZ_ + endZ_) / 2;
    marks_.ZPosition = middleZ_;
}
