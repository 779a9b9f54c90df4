/*
 * Holds the settings of a series' marks and keeps the per-point items and positions in step with
 * the points. Setters store a value and ask for a repaint only when it changed. The callout and
 * symbol are made on first request, so code that only wants to know whether they exist must use
 * HasCallout or HasSymbol. While drawing, ItemFor picks the look of a point and
 * ApplyStoredPosition decides between the computed place and a custom one.
 */
#include "chart/marks/SeriesMarks.h"

#include "chart/core/StoreIfChanged.h"
#include "chart/effects/detail/GradientColours.h"
#include "chart/series/ChartSeries.h"

// ---- gradient ----

const TClassInfo& TSeriesMarksGradient::StaticClass() {
    // The lambda runs once, on the first call, because the helper needs a named publisher to add
    // to before Build.
    static const TClassInfo info = [] {
        TPublished<TSeriesMarksGradient> p("TSeriesMarksGradient", TChartGradient::StaticClass());
        return PublishBoxGradientDefaults(p).Build();
    }();
    return info;
}

TSeriesMarksGradient::TSeriesMarksGradient(TChangeEvent onChange) {
    // the defaults go in before anyone listens
    SetDirection(gdRightLeft);
    SetEndColor(clWhite);
    SetStartColor(clSilver);
    OnChange = std::move(onChange);
}

// ---- the marks ----

TSeriesMarks::TSeriesMarks(TChartSeries* series) : series_(series) {
    SetColor(clInfoBk);
    SetVisible(false);
    Shadow().SetDefaults(clGray, 3);
}

TSeriesMarks::~TSeriesMarks() = default;

std::unique_ptr<TChartGradient> TSeriesMarks::NewGradient(TChangeEvent onChange) {
    return std::make_unique<TSeriesMarksGradient>(std::move(onChange));
}

TPersistent* TSeriesMarks::GetOwner() const { return series_; }

TMarksCallout& TSeriesMarks::Callout() {
    if (!callout_) callout_ = std::make_unique<TMarksCallout>(series_);
    return *callout_;
}

void TSeriesMarks::SetCallout(const TMarksCallout* value) {
    if (!value)
        callout_.reset();
    else
        Callout().Assign(*value);
}

TSeriesMarksSymbol& TSeriesMarks::Symbol() {
    if (!symbol_) symbol_ = std::make_unique<TSeriesMarksSymbol>(ParentPanel());
    return *symbol_;
}

void TSeriesMarks::SetSymbol(const TSeriesMarksSymbol* value) {
    if (!value)
        symbol_.reset();
    else
        Symbol().Assign(*value);
}

void TSeriesMarks::SetParentPanel(TCustomChartPanel* panel) {
    // Parts that already exist are passed the new panel one by one. A symbol or item made later
    // takes it from ParentPanel() at creation.
    TChartCustomShape::SetParentPanel(panel);
    if (callout_) callout_->SetParentPanel(panel);
    if (symbol_) symbol_->SetParentPanel(panel);
    for (int i = 0; i < items_.Count(); ++i)
        if (TMarksItem* item = items_.At(i)) item->SetParentPanel(panel);
}

void TSeriesMarks::SeriesChanged() {
    if (series_)
        series_->Repaint();
    else
        RepaintParent();
}

void TSeriesMarks::SetAngle(int value) {
    if (StoreIfChanged(angle_, value)) SeriesChanged();
}
void TSeriesMarks::SetClip(bool value) {
    if (StoreIfChanged(clip_, value)) SeriesChanged();
}
void TSeriesMarks::SetDrawEvery(int value) {
    if (StoreIfChanged(drawEvery_, value)) SeriesChanged();
}
void TSeriesMarks::SetMultiLine(bool value) {
    if (StoreIfChanged(multiLine_, value)) SeriesChanged();
}
void TSeriesMarks::SetStyle(TSeriesMarksStyle value) {
    if (StoreIfChanged(style_, value)) SeriesChanged();
}
void TSeriesMarks::SetTextAlign(TAlignment value) {
    if (StoreIfChanged(textAlign_, value)) RepaintParent();
}

void TSeriesMarks::Assign(const TPersistent* source) {
    if (const auto* marks = dynamic_cast<const TSeriesMarks*>(source))
        Assign(*marks);
    else
        TPersistent::Assign(source);
}

void TSeriesMarks::Assign(const TSeriesMarks& source) {
    // Without this guard, items_.Clear() below would destroy the source's items before they are
    // copied.
    if (&source == this) return;
    angle_ = source.angle_;
    // A null callout in the source frees this one, so the copy has one only if the source does.
    // The symbol below works the same way.
    SetCallout(source.callout_.get());
    clip_ = source.clip_;
    drawEvery_ = source.drawEvery_;
    style_ = source.style_;
    margins_.Assign(&source.margins_);
    multiLine_ = source.multiLine_;
    SetSymbol(source.symbol_.get());
    textAlign_ = source.textAlign_;
    // Old items go first, as empty source entries are skipped and would otherwise leave stale
    // overrides. The copies keep their point indexes. Positions and itemsLoaded_ are not copied
    // here.
    items_.Clear();
    for (int i = 0; i < source.items_.Count(); ++i)
        if (const TMarksItem* item = source.items_.At(i)) items_.Get(i).Assign(item);
    TChartCustomShape::Assign(source);
}

TChartCustomShape& TSeriesMarks::ItemFor(int index) {
    // Get fills an empty entry with a new item, so such a point is drawn in the item's default
    // look, not in that of the marks.
    if (index >= 0 && index < items_.Count()) return items_.Get(index);
    return *this;
}

void TSeriesMarks::ApplyStoredPosition(int index, TSeriesMarkPosition& position) {
    TSeriesMarkPosition& stored = positions_.Ensure(index);
    if (!stored.IsCustom) {
        stored = position;
        // The caller's position may arrive with the flag set. Keeping it would make the next call
        // treat this computed place as custom and stop updating it.
        stored.IsCustom = false;
        return;
    }
    // The computed start is saved because the next line overwrites it. With ArrowAtPoint, the box
    // stays where it was put while the callout still starts at the point's current place.
    const TPoint start = position.ArrowStart;
    position = stored;
    if (stored.ArrowAtPoint) position.ArrowStart = start;
}

void TSeriesMarks::ClearMarkPositions() {
    positions_.Clear();
    if (!itemsLoaded_) items_.Clear();
}

void TSeriesMarks::PointDeleted(int index) {
    // Both lists must lose the same index, or later points would take a neighbour's place or look.
    positions_.Delete(index);
    items_.Delete(index);
}

void TSeriesMarks::PointsDeleted(int first, int count) {
    positions_.DeleteRange(first, count);
    items_.DeleteRange(first, count);
}
