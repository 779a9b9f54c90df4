/*
 * Keeps a chart's series and axes together and works out what a drawing needs from them: axis
 * extremes, 3D depth, series colours and text widths. The six standard axes are owned here, while
 * the series list holds plain pointers that AddSeries and DeleteSeries maintain. Series events go
 * to the panel's listeners and to the OnAddSeries and OnRemoveSeries handlers. Axis lookups prefer
 * active series and fall back to inactive ones when an axis has no active series. Depth sizes
 * depend on the plot width and highest Z order, so those must be current before ComputeDepthSize
 * runs.
 */
#include "chart/panel/CustomAxisPanel.h"

#include "chart/axes/ChartDepthAxis.h"
#include "chart/canvas/ChartCanvas.h"
#include "chart/core/ChartConst.h"
#include "chart/core/ChartExceptions.h"
#include "chart/core/StoreIfChanged.h"
#include "chart/geometry/ChartGeometry.h"
#include "chart/series/ChartFunction.h"
#include "chart/series/ChartSeries.h"
#include "chart/series/ChartSeriesSource.h"
#include "common/TextFormatting.h"
#include "ui/core/Exceptions.h"
#include "ui/core/Filer.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Reader.h"
#include "ui/core/Rounding.h"

#include <algorithm>

// ---- life ----

TCustomAxisPanel::TCustomAxisPanel(TComponent* owner) : TCustomChartPanelExtended(owner) {
    // The vector owns the axes, and the named members are plain pointers to them. They stay valid
    // as the vector grows, since only the owning pointers move.
    auto make = [this](bool depth) -> TChartAxis* {
        if (depth)
            standardAxes_.push_back(std::make_unique<TChartDepthAxis>(this));
        else
            standardAxes_.push_back(std::make_unique<TChartAxis>(this));
        return standardAxes_.back().get();
    };
    bottomAxis_ = make(false);
    bottomAxis_->SetHorizontal(true);
    topAxis_ = make(false);
    topAxis_->SetHorizontal(true);
    topAxis_->SetOtherSide(true);
    // Top and right axes start at Z position 100 with their grids' default to match; bottom and
    // left keep the axis class's own default.
    topAxis_->SetZPosition(100);
    topAxis_->Grid().SetDefaultZPosition(100);
    leftAxis_ = make(false);
    leftAxis_->Title().SetDefaultAngle(90);
    rightAxis_ = make(false);
    rightAxis_->Title().SetDefaultAngle(270);
    rightAxis_->SetOtherSide(true);
    rightAxis_->SetZPosition(100);
    rightAxis_->Grid().SetDefaultZPosition(100);
    depthAxis_ = make(true);
    depthAxis_->SetOtherSide(true);
    depthTopAxis_ = make(true);
}

TCustomAxisPanel::~TCustomAxisPanel() {
    // A series kept past its chart would hold the chart's freed custom axes.
    DestroyAllSeries();
    // Cleared in the body, while the panel's other members still exist, and after the series that
    // may refer to these axes.
    customAxes_.Clear();
    standardAxes_.clear();
}

void TCustomAxisPanel::DestroyAllSeries(const std::function<bool(const TChartSeries&)>& ofClass) {
    for (std::size_t i = 0; i < series_.size();) {
        TChartSeries* series = series_[i];
        if (ofClass && !ofClass(*series)) {
            ++i;
            continue;
        }
        // Must take the series out of series_ before the delete. The index then stays put, because
        // the next series has moved into this slot; a series still listed would be met again after
        // being freed.
        series->SetParentChart(nullptr);
        delete series;
    }
}

void TCustomAxisPanel::DefineProperties(TFiler& filer) {
    TCustomChartPanelExtended::DefineProperties(filer);
    // These three old names only have readers, which pass the values on to pages_; no writer is
    // given.
    filer.DefineProperty(
        "MaxPointsPerPage", [this](TReader& r) { pages_.SetMaxPointsPerPage(static_cast<int>(r.ReadInteger())); },
        nullptr, false);
    filer.DefineProperty("Page", [this](TReader& r) { pages_.SetCurrent(static_cast<int>(r.ReadInteger())); }, nullptr,
                         false);
    filer.DefineProperty("ScaleLastPage", [this](TReader& r) { pages_.SetScaleLastPage(r.ReadBoolean()); }, nullptr,
                         false);
}

void TCustomAxisPanel::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    TCustomChartPanelExtended::GetChildren(proc, root);
    for (TChartSeries* s : series_) proc(s);
}

void TCustomAxisPanel::Assign(const TPersistent* source) {
    // copying onto itself would free its custom axes before copying them
    if (source == this) return;
    // A source that is no axis panel skips this block and reaches only the inherited copy. The
    // series are not copied. Switches are stored directly, without their setters and so without a
    // redraw for each.
    if (auto* panel = dynamic_cast<const TCustomAxisPanel*>(source)) {
        chart3DPercent_ = panel->chart3DPercent_;
        axisBehind_ = panel->axisBehind_;
        axisVisible_ = panel->axisVisible_;
        bottomAxis_->Assign(*panel->bottomAxis_);
        clipPoints_ = panel->clipPoints_;
        PaletteColors = panel->PaletteColors;
        customAxes_.Assign(panel->customAxes_);
        leftAxis_->Assign(*panel->leftAxis_);
        depthAxis_->Assign(*panel->depthAxis_);
        depthTopAxis_->Assign(*panel->depthTopAxis_);
        pages_.Assign(panel->pages_);
        rightAxis_->Assign(*panel->rightAxis_);
        topAxis_->Assign(*panel->topAxis_);
        view3DWalls_ = panel->view3DWalls_;
    }
    TCustomChartPanel::Assign(source);
}

// ---- series ----

int TCustomAxisPanel::SeriesIndexOf(const TCustomChartSeries* series) const {
    for (int i = 0; i < SeriesCount(); ++i)
        if (series_[i] == series) return i;
    return -1;
}

// Null, an element that is no TChartSeries and a series already in the list are ignored. The
// parent is stored before AttachedToChart, which runs while the series is not yet in the list;
// listeners and the handler run once it is.
void TCustomAxisPanel::AddSeries(TCustomChartSeries* element) {
    auto* series = dynamic_cast<TChartSeries*>(element);
    if (!series || SeriesIndexOf(series) >= 0) return;
    series->StoreParentChart(this);
    series->AttachedToChart();
    series_.push_back(series);
    AnnounceSeriesEvent(series, seAdd);
    if (OnAddSeries) OnAddSeries(series);
    Invalidate();
}

void TCustomAxisPanel::DeleteSeries(int index) {
    if (index < 0 || index >= SeriesCount()) return;
    TChartSeries* series = series_[index];
    // Announced while the series is still listed and attached, so listeners can look up its index.
    // SeriesLeft and OnRemoveSeries come after the erase and no longer find it. The series itself
    // is not freed here.
    AnnounceSeriesEvent(series, seRemove);
    series->DetachedFromChart();
    series_.erase(series_.begin() + index);
    SeriesLeft(series);
    if (OnRemoveSeries) OnRemoveSeries(series);
    Invalidate();
}

// For a series not in the chart the index is -1, which DeleteSeries ignores.
void TCustomAxisPanel::RemoveSeries(TCustomChartSeries* series) { DeleteSeries(SeriesIndexOf(series)); }

int TCustomAxisPanel::ActiveSeriesCount() const {
    return static_cast<int>(std::count_if(series_.begin(), series_.end(), [](TChartSeries* s) { return s->Active(); }));
}

int TCustomAxisPanel::LargestPointCount() const {
    int largest = 0;
    for (TChartSeries* s : series_)
        if (s->Active()) largest = std::max(largest, s->Count());
    return largest;
}

// Rows count only the series the legend lists. With A kept out of the legend and B and C in it,
// row 0 is B and row 1 is C. A row past the end gives nullptr.
TChartSeries* TCustomAxisPanel::SeriesOfLegendRow(int index, bool onlyActive) const {
    int row = 0;
    for (TChartSeries* s : series_) {
        if (!s->ShowInLegend() || (onlyActive && !s->Active())) continue;
        if (row++ == index) return s;
    }
    return nullptr;
}

std::string TCustomAxisPanel::LegendSeriesTitle(int index, bool onlyActive) const {
    TChartSeries* s = SeriesOfLegendRow(index, onlyActive);
    if (!s) return std::string();
    if (s->Title().empty()) return s->SeriesDisplayName();
    std::string title = s->Title();
    // Works on a copy, so the series keeps its title as it was.
    std::replace(title.begin(), title.end(), '\x06', ' ');
    return title;
}

void TCustomAxisPanel::CheckCircularSource(const TChartSeries* destination, TChartSeries* source) const {
    if (!source) return;
    // a chain of sources longer than the series there are must hold a cycle
    std::vector<TChartSeries*> pending{source};
    std::vector<TChartSeries*> seen;
    // Walks back through the feeders of `source`. If A takes from B and B from C, checking C as
    // destination for source A reaches C through B and raises the exception. The seen list visits
    // a series once, so shared feeders or a loop elsewhere cannot keep the walk going.
    while (!pending.empty()) {
        TChartSeries* s = pending.back();
        pending.pop_back();
        if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
        seen.push_back(s);
        for (TChartSeries* feeder : s->SourceSeries()) {
            if (feeder == destination) throw ChartException(ChartConst::CircularSeriesSources);
            pending.push_back(feeder);
        }
    }
}

namespace {

// Ends a series' update also when its calculation fails.
class SeriesUpdate {
public:
    explicit SeriesUpdate(TChartSeries& series) : series_(series) { series_.BeginUpdate(); }
    ~SeriesUpdate() { series_.EndUpdate(); }
    // A copy would end the same update twice.
    SeriesUpdate(const SeriesUpdate&) = delete;
    SeriesUpdate& operator=(const SeriesUpdate&) = delete;

private:
    TChartSeries& series_;
};

}  // namespace

// The kind of source decides: another series is copied from, a source component reloads. Without a
// source, an active function leaves the series empty, and a series with neither function nor data
// of its own may get sample values. A suspended function leaves the points as they are.
void TCustomAxisPanel::RefreshSeriesData(TChartSeries* series) {
    if (series->IsLoading()) return;
    TComponent* source = series->DataSource();
    if (auto* feeder = dynamic_cast<TChartSeries*>(source)) {
        series->AddAllFrom(feeder);
    } else if (auto* outside = dynamic_cast<TChartSeriesSource*>(source)) {
        outside->Reload();
    } else if (TChartFunction* function = series->FunctionType(); !source && function && !function->Suspended()) {
        // the engine's functions compute only from sources: without one the series stays empty
        SeriesUpdate update(*series);
        series->Clear();
    } else if (!source && !function && !series->HasOwnData() && series->WantsSampleValues()) {
        series->FillSampleValues(series->SamplePointCount());
    }
}

bool TCustomAxisPanel::AcceptsDataSource(TChartSeries* series, TComponent* component) {
    // The series' own answer comes first; a component it refuses may still serve if it is a source
    // available for this chart.
    if (series->AcceptsSource(component)) return true;
    auto* source = dynamic_cast<TChartSeriesSource*>(component);
    return source && source->IsAvailableFor(this);
}

void TCustomAxisPanel::DataSourceRemoved(TChartSeries* series, TComponent* component) {
    auto* source = dynamic_cast<TChartSeriesSource*>(component);
    // Only the component now feeding the series is detached, so a late notice about a former
    // source changes nothing.
    if (source && source == series->DataSource()) source->AttachSeries(nullptr);
}

void TCustomAxisPanel::AnnounceSeriesEvent(TCustomChartSeries* series, std::uint8_t kind) {
    // Silences the listeners only: AddSeries and DeleteSeries still call their handlers and
    // redraw.
    if (SuppressSeriesEvents) return;
    TChartSeriesEvent event;
    event.Event = kind;
    event.Series = series;
    AnnounceEvent(event);
}

// ---- axes and extremes ----

bool TCustomAxisPanel::AxisHasSeries(const TChartAxis* axis) const {
    for (TChartSeries* s : series_) {
        if (!s->Active()) continue;
        // An active series that draws without axes hides the axis, unless an active series before
        // it in the list is bound to that axis. List order therefore matters.
        if (!s->UsesAxes()) return false;
        if (s->IsBoundToAxis(axis)) return true;
    }
    // With no active series the answer is true, so an empty chart keeps its axes.
    return ActiveSeriesCount() == 0;
}

bool TCustomAxisPanel::ComputeAxisVisible(const TChartAxis* axis) const {
    if (!axisVisible_ || !axis->Visible()) return false;
    // A depth axis follows the 3D view alone, whatever the series are.
    if (axis->IsDepthAxis()) return view3D_;
    return AxisHasSeries(axis);
}

void TCustomAxisPanel::SetAxisVisible(bool value) {
    if (axisVisible_ == value) return;
    axisVisible_ = value;
    Invalidate();
}

void TCustomAxisPanel::SetClipPoints(bool value) {
    if (StoreIfChanged(clipPoints_, value)) Invalidate();
}

void TCustomAxisPanel::SetAxisBehind(bool value) {
    if (axisBehind_ == value) return;
    axisBehind_ = value;
    Invalidate();
}

void TCustomAxisPanel::SetView3DWalls(bool value) {
    if (view3DWalls_ == value) return;
    view3DWalls_ = value;
    Invalidate();
}

void TCustomAxisPanel::SetChart3DPercent(int value) {
    constexpr int lowest = 1, highest = 100;
    // Checked before anything is stored, so a refused value leaves the old percentage in place.
    if (value < lowest || value > highest)
        throw Exception(FormatString(ChartConst::Chart3DPercentRange, {lowest, highest}));
    if (chart3DPercent_ == value) return;
    chart3DPercent_ = value;
    Invalidate();
}

// ---- depth ----

void TCustomAxisPanel::ComputeDepthSize() {
    if (!view3D_) {
        seriesDepthWidth_ = seriesDepthHeight_ = depth3DWidth_ = depth3DHeight_ = 0;
        return;
    }
    // The percentage counts in thousandths. With 15 and a plot 400 wide, an orthogonal view gives
    // a series a depth width of 6, any other view 12.
    const double a = chart3DPercent_ * 0.001;
    const bool orthogonal = view3DOptions_.Orthogonal();
    seriesDepthWidth_ = RoundToInt(plotWidth_ * (orthogonal ? a : 2 * a));
    const double f = view3DOptions_.ObliqueSlope();
    // A slope above 1 would make the depth taller than intended, so the width shrinks instead: 6
    // at slope 2 becomes 3, and the height 3 * 2 = 6.
    if (f > 1) seriesDepthWidth_ = RoundToInt(seriesDepthWidth_ / f);
    seriesDepthHeight_ = RoundToInt(seriesDepthWidth_ * f);
    // Z orders start at 0, so a highest order of 2 means three layers. Without Z ordering the
    // series share one.
    const int n = useZOrder_ ? std::max(1, highestZOrder_ + 1) : 1;
    depth3DHeight_ = n * seriesDepthHeight_;
    depth3DWidth_ = n * seriesDepthWidth_;
}

void TCustomAxisPanel::ComputeSeriesDrawOrderFlag() {
    seriesDrawOrderFlag_ = false;
    if (!view3D_) return;
    if (view3DOptions_.Orthogonal())
        seriesDrawOrderFlag_ = view3DOptions_.OrthoAngle() > 90;
    else
        seriesDrawOrderFlag_ = view3DOptions_.Rotation() < 180;
}

bool TCustomAxisPanel::IsPlaneReversed(int z) {
    // A canvas that rotates in 3D itself is never reported as reversed.
    if (!canvas_ || canvas_->SupportsRotation3D()) return false;
    const TRect& r = plotRect_;
    // Three corners, taken in a fixed order, show which way the rectangle turns on the screen.
    // Changing their order would flip the answer.
    return !IsBackFace(canvas_->ChartToScreen(r.Left, r.Top, z), canvas_->ChartToScreen(r.Right, r.Top, z),
                       canvas_->ChartToScreen(r.Right, r.Bottom, z));
}

// ---- tools ----

void TCustomAxisPanel::Dispatch(TMessage& message) {
    TCustomChartPanelExtended::Dispatch(message);
    if (message.Msg == CM_MOUSELEAVE) AnnounceToolEvent(cteMouseLeave);
}

void TCustomAxisPanel::AnnounceToolEvent(int event) {
    // The list is walked directly, so a tool must not add or remove tools while it handles the
    // event.
    for (TChartTool* tool : tools_)
        if (tool->Active) tool->ChartEvent(event);
}

bool TCustomAxisPanel::AxisWithoutActiveSeries(const TChartAxis* axis) const {
    return std::none_of(series_.begin(), series_.end(),
                        [axis](TChartSeries* s) { return s->Active() && s->IsBoundToAxis(axis); });
}

TChartSeries* TCustomAxisPanel::FirstSeriesOnAxis(const TChartAxis* axis) const {
    const bool noneActive = AxisWithoutActiveSeries(axis);
    // Inactive series count only when the axis has no active one, so the axis keeps a series to go
    // by while all of its own are hidden.
    for (TChartSeries* s : series_)
        if (s->IsBoundToAxis(axis) && (s->Active() || noneActive)) return s;
    return nullptr;
}

TChartSeries* TCustomAxisPanel::GetAxisSeriesMaxPoints(const TChartAxis* axis) const {
    const bool noneActive = AxisWithoutActiveSeries(axis);
    TChartSeries* best = nullptr;
    for (TChartSeries* s : series_)
        if (s->IsBoundToAxis(axis) && (s->Active() || noneActive) && (!best || s->Count() > best->Count())) best = s;
    return best;
}

// Three ways lead to a result: depth axes use Z values or layer numbers, a paged axis along the
// point index uses the ends of the page, and the rest search the series for the lowest or highest
// value. Nothing to measure gives 0.
double TCustomAxisPanel::ComputeAxisExtreme(TChartAxis* axis, bool isMin, bool isX) {
    if (axis->IsDepthAxis()) {
        if (axis->EffectiveLabelStyle() == talValue) {
            bool first = true;
            double result = 0;
            for (TChartSeries* s : series_) {
                if (!s->Active()) continue;
                const double v = isMin ? s->LowestZ() : s->HighestZ();
                if (first || (isMin ? v < result : v > result)) result = v;
                first = false;
            }
            return result;
        }
        // Half a layer is added at both ends, so that layers sit in the middle of their slots: a
        // highest Z order of 2 gives -0.5 to 2.5.
        return isMin ? -0.5 : highestZOrder_ + 0.5;
    }
    TChartSeries* first = FirstSeriesOnAxis(axis);
    // Paging cuts the direction in which points follow each other: X for a series with mandatory Y
    // or when the axis has no series, otherwise Y.
    const bool alongIndex = (!first || first->YMandatory()) ? isX : !isX;
    const int perPage = pages_.MaxPointsPerPage();
    if (perPage >= 1 && alongIndex) {
        TChartSeries* widest = GetAxisSeriesMaxPoints(axis);
        if (!widest || widest->Count() == 0) return 0;
        int firstIndex = perPage * (pages_.Current() - 1);
        const int count = widest->Count();
        // A page beyond the points falls back to the last full page, or to the first when there is
        // less than one page: with 20 points, 10 a page and page 5, index 40 becomes 10.
        if (firstIndex >= count) firstIndex = perPage * std::max(0, count / perPage - 1);
        int lastIndex = firstIndex + perPage - 1;
        // A short page ends at its last point: with 25 points, 10 a page and page 3, the indexes
        // run from 20 to 24 instead of 29.
        if (lastIndex >= count) lastIndex = firstIndex + (count % perPage) - 1;
        TChartValueList& list = isX ? widest->XValues() : widest->YValues();
        if (isMin) return list[firstIndex];
        double max = list[lastIndex];
        const int d = lastIndex - firstIndex + 1;
        // Unless the last page is to be scaled, a short page keeps the spacing of a full one. Five
        // points from 20 to 24 on a page of 10 give 20 + 10 * 4 / 5 = 28. When both ends are equal
        // there is no spacing to stretch, so a step of 1/d is assumed, which also gives a single
        // point a range.
        if (!pages_.ScaleLastPage() && d < perPage) {
            const double e = list[firstIndex];
            max = max != e ? e + perPage * (max - e) / d : e + static_cast<double>(perPage) / d;
        }
        return max;
    }
    const bool noneActive = AxisWithoutActiveSeries(axis);
    bool taken = false;
    double result = 0;
    for (TChartSeries* s : series_) {
        // Empty series are skipped, as they have no value to offer.
        if ((!s->Active() && !noneActive) || s->Count() == 0) continue;
        if (isX) {
            // A series on both horizontal axes counts for either; the vertical case below works
            // alike.
            if (s->HorizAxis() != aBothHorizAxis && s->GetHorizAxis() != axis) continue;
        } else if (s->VertAxis() != aBothVertAxis && s->GetVertAxis() != axis) {
            continue;
        }
        if (perPage >= 1 && pages_.AutoScale()) {
            // only the points of the current page count
            const int f = pages_.FirstValueIndex();
            // A series too short to reach the current page adds nothing to the range.
            if (f >= s->Count()) continue;
            TChartValueList& list = isX ? s->XValues() : s->YValues();
            const int end = std::min(f + perPage, s->Count());
            for (int i = f; i < end; ++i) {
                // The first value is taken whatever it is; compared with the initial 0, a lowest
                // value of 5 would never be stored.
                if (!taken || (isMin ? list[i] < result : list[i] > result)) result = list[i];
                taken = true;
            }
            continue;
        }
        const double v = isX ? (isMin ? s->LowestX() : s->HighestX()) : (isMin ? s->LowestY() : s->HighestY());
        if (!taken || (isMin ? v < result : v > result)) result = v;
        taken = true;
    }
    return result;
}

// ---- colours ----

TColor TCustomAxisPanel::GetPaletteColor(int index) const {
    if (PaletteColors.empty()) return DefaultColorAt(index);
    // Indexes past the end start over: with three colours, index 4 gives the second.
    return PaletteColors[static_cast<std::size_t>(index) % PaletteColors.size()];
}

TColor TCustomAxisPanel::NextFreeSeriesColor(bool checkBackground, TChartSeries* series) {
    const TColorArray& palette = PaletteColors.empty() ? DefaultColorPalette : PaletteColors;
    const int last = static_cast<int>(palette.size()) - 1;
    for (int i = 0; i <= last; ++i)
        if (SeriesColorIsFree(palette[i], checkBackground, series)) return palette[i];
    // When no colour is free the last one is used again; clDefault is left for an empty palette.
    return last >= 0 ? palette[last] : clDefault;
}

void TCustomAxisPanel::AssignSeriesColors() {
    // One series after another, so the check for the next can take into account the colour just
    // given.
    for (TChartSeries* s : series_)
        if (!s->SeriesColorStored()) s->SetAutomaticColor(NextFreeSeriesColor(true, s));
}

// ---- text ----

int TCustomAxisPanel::WidestLineWidth(const std::string& text, int& lineCount) {
    lineCount = 0;
    int widest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string::npos) end = text.size();
        ++lineCount;
        if (canvas_) widest = std::max(widest, canvas_->TextWidth(text.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

int TCustomAxisPanel::FontHeight() { return canvas_ ? canvas_->FontLineHeight() : 0; }

int TCustomAxisPanel::FontHeightAt(int angle) {
    const int height = FontHeight();
    // Brings any angle into 0..359, negative ones too: -90 becomes 270 and counts as a quarter
    // turn.
    const int quarter = ((angle % 360) + 360) % 360;
    if (!canvas_ || (quarter != 90 && quarter != 270)) return height;
    return static_cast<int>(Round(height * canvas_->TextStretch()));
}

int TCustomAxisPanel::WidestTextWidth() {
    int widest = 0;
    int lines = 0;
    // Inactive series are measured as well; the line count is not needed here.
    for (TChartSeries* s : series_)
        for (const std::string& label : s->Labels().Items()) widest = std::max(widest, WidestLineWidth(label, lines));
    return widest;
}

bool TCustomAxisPanel::AxisIsVisible(const TChartAxis* axis) const {
    return std::find(shownAxes_.begin(), shownAxes_.end(), axis) != shownAxes_.end();
}

void TCustomAxisPanel::SetAxisShown(const TChartAxis* axis, bool shown) {
    // Removed first in either case, so an axis is listed at most once however often it is shown.
    shownAxes_.erase(std::remove(shownAxes_.begin(), shownAxes_.end(), axis), shownAxes_.end());
    if (shown) shownAxes_.push_back(axis);
}

void TCustomAxisPanel::Loaded() {
    TCustomChartPanelExtended::Loaded();
    // Runs after the inherited step, looking the names up through the panel's owner.
    seriesGroups_.ResolveNames(Owner());
    pages_.SetCurrent(pages_.Current());
}
