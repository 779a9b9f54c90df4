// The legend's settings, which rows it lists and what they say, and the
// click on a row.

#include "chart/legend/CustomChartLegend.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartConst.h"
#include "chart/core/ChartExceptions.h"
#include "chart/core/StoreIfChanged.h"
#include "chart/legend/ChartLegendGradient.h"
#include "chart/legend/detail/LegendPainter.h"
#include "chart/panel/CustomChart.h"
#include "chart/series/ChartSeries.h"
#include "chart/series/SeriesGroups.h"
#include "chart/text/TextRoutines.h"

#include "ui/core/Rounding.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// The dividing lines' callback captures this, so it is tied to this one object; the legend cannot
// be copied.
TCustomChartLegend::TCustomChartLegend(TCustomChart* chart)
    : TChartCustomShapePosition(chart), chart_(chart), dividingLines_([this] { Changed(); }), title_(chart) {
    const TChartLegendGradient defaults;
    SetGradient(&defaults);
}

// Overrides the base's factory so that a gradient made through it starts with the legend's
// colours. A call from the base constructor would not reach this override, as the legend part does
// not exist yet.
std::unique_ptr<TChartGradient> TCustomChartLegend::NewGradient(TChangeEvent onChange) {
    return std::make_unique<TChartLegendGradient>(std::move(onChange));
}

TCustomChartLegend::~TCustomChartLegend() = default;

// Another legend goes to the typed overload below; any other source, null included, fails the cast
// and is left to the base class.
void TCustomChartLegend::Assign(const TPersistent* source) {
    if (const auto* legend = dynamic_cast<const TCustomChartLegend*>(source))
        Assign(*legend);
    else
        TChartCustomShapePosition::Assign(source);
}

// Writes the fields directly, so no setter repaints halfway or applies the radio rule to the
// chart's series. The chart, the chosen series, the row items and the last layout stay the
// target's own.
void TCustomChartLegend::Assign(const TCustomChartLegend& s) {
    alignment_ = s.alignment_;
    checkBoxes_ = s.checkBoxes_;
    checkBoxesStyle_ = s.checkBoxesStyle_;
    currentPage_ = s.currentPage_;
    dividingLines_.Assign(&s.dividingLines_);
    firstValue_ = s.firstValue_;
    fontSeriesColor_ = s.fontSeriesColor_;
    horizMargin_ = s.horizMargin_;
    inverted_ = s.inverted_;
    leftPercent_ = s.leftPercent_;
    legendStyle_ = s.legendStyle_;
    maxNumRows_ = s.maxNumRows_;
    positionUnits_ = s.positionUnits_;
    resizeChart_ = s.resizeChart_;
    symbol_.Assign(s.symbol_);
    textStyle_ = s.textStyle_;
    title_.Assign(s.title_);
    topPos_ = s.topPos_;
    topPercent_ = s.topPercent_;
    vertMargin_ = s.vertMargin_;
    vertSpacing_ = s.vertSpacing_;
    TChartCustomShapePosition::Assign(s);
}

void TCustomChartLegend::ChangeBool(bool& field, bool value) {
    if (StoreIfChanged(field, value)) Changed();
}

void TCustomChartLegend::ChangeInt(int& field, int value) {
    if (StoreIfChanged(field, value)) Changed();
}

void TCustomChartLegend::SetAlignment(TLegendAlignment v) {
    if (StoreIfChanged(alignment_, v)) Changed();
}
void TCustomChartLegend::SetCheckBoxes(bool v) { ChangeBool(checkBoxes_, v); }
void TCustomChartLegend::SetCurrentPage(bool v) { ChangeBool(currentPage_, v); }
void TCustomChartLegend::SetFontSeriesColor(bool v) { ChangeBool(fontSeriesColor_, v); }
void TCustomChartLegend::SetHorizMargin(int v) { ChangeInt(horizMargin_, v); }
void TCustomChartLegend::SetInverted(bool v) { ChangeBool(inverted_, v); }
void TCustomChartLegend::SetLeftPercent(int v) { ChangeInt(leftPercent_, v); }
void TCustomChartLegend::SetMaxNumRows(int v) { ChangeInt(maxNumRows_, v); }
void TCustomChartLegend::SetResizeChart(bool v) { ChangeBool(resizeChart_, v); }
void TCustomChartLegend::SetTopPos(int v) { ChangeInt(topPos_, v); }
void TCustomChartLegend::SetTopPercent(int v) { ChangeInt(topPercent_, v); }
void TCustomChartLegend::SetVertMargin(int v) { ChangeInt(vertMargin_, v); }
void TCustomChartLegend::SetVertSpacing(int v) { ChangeInt(vertSpacing_, v); }

void TCustomChartLegend::SetPositionUnits(TChartUnits v) {
    if (StoreIfChanged(positionUnits_, v)) Changed();
}

void TCustomChartLegend::SetTextStyle(TLegendTextStyle v) {
    if (StoreIfChanged(textStyle_, v)) Changed();
}

void TCustomChartLegend::SetLegendStyle(TLegendStyle v) {
    if (!StoreIfChanged(legendStyle_, v)) return;
    // Resolved at once, so that HasCheckBoxes and ItemCount follow the new style before the next
    // drawing.
    ResolveStyle();
    Changed();
}

void TCustomChartLegend::SetSeries(TChartSeries* series) {
    if (!StoreIfChanged(series_, series)) return;
    // The series may stand on no chart or another one: the chart hears of its freeing.
    if (series_ && chart_) chart_->FreeNotification(series_);
    Changed();
}

void TCustomChartLegend::SetFirstValue(int v) {
    // Checked before storing, so a refused value leaves the old one in place.
    if (v < 0) throw LegendException(ChartConst::LegendFirstValue);
    ChangeInt(firstValue_, v);
}

void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle v) {
    if (!StoreIfChanged(checkBoxesStyle_, v)) return;
    if (v == cbsRadio && chart_) {
        bool first = true;
        for (int i = 0; i < chart_->SeriesCount(); ++i) {
            TChartSeries* s = chart_->SeriesAt(i);
            // Inactive or unlisted series are passed over and do not count as the first: with A
            // inactive and B and C active, B stays on and C goes off.
            if (!s->Active() || !s->ShowInLegend()) continue;
            if (!first) s->SetActive(false);
            first = false;
        }
    }
    Changed();
}

// Automatic style lists series when there are check boxes or at least two active series, and
// otherwise the values of a single one. Any other setting is taken as it is.
void TCustomChartLegend::ResolveStyle() {
    internalStyle_ = legendStyle_;
    if (internalStyle_ == lsAuto)
        internalStyle_ = checkBoxes_ || (chart_ && chart_->ActiveSeriesCount() > 1) ? lsSeries : lsValues;
}

// Rows of a value legend all belong to one series, so there is nothing to switch per row. The test
// uses the resolved style, not the setting.
bool TCustomChartLegend::HasCheckBoxes() const { return checkBoxes_ && internalStyle_ != lsValues; }

bool TCustomChartLegend::ShouldDraw() const {
    // With check boxes the legend stays even when no series is active; otherwise the user could
    // not switch one back on.
    return Visible() && (HasCheckBoxes() || (chart_ && chart_->ActiveSeriesCount() > 0));
}

// Falls back in steps: the series set by the program, the first active one that shows in the
// legend, the first active one at all, then nullptr. In the third case ItemCount still gives 0
// rows, as that series is not shown.
TChartSeries* TCustomChartLegend::LegendSeries() const {
    if (series_) return series_;
    if (!chart_) return nullptr;
    TChartSeries* firstActive = nullptr;
    for (int i = 0; i < chart_->SeriesCount(); ++i) {
        TChartSeries* s = chart_->SeriesAt(i);
        if (!s->Active()) continue;
        if (!firstActive) firstActive = s;
        if (s->ShowInLegend()) return s;
    }
    return firstActive;
}

// Selects the legend font on the canvas as a side effect, and gives 0 without a canvas, which
// HitAt takes as no rows. In a vertical legend a line height of 14 with check boxes, a spacing of
// 2 and a visible divider of width 1 gives 17 + 2 + 1 = 20.
int TCustomChartLegend::RowHeight() {
    TCanvas3D* c = chart_ ? chart_->Canvas() : nullptr;
    if (!c) return 0;
    c->SelectChartFont(Font());
    int h = c->FontLineHeight();
    if (HasCheckBoxes()) h = std::max(h, 17);
    h += vertSpacing_;
    if (IsVertical() && dividingLines_.Visible()) h += dividingLines_.Width();
    return h;
}

// Rests on drawTitle_ and titleHeight_ of the last layout. With Top 10 and a title height of 15
// the result is 27; a visible shadow with a VertSize of -3 adds 3 more.
int TCustomChartLegend::TitleBottom() {
    int y = ShapeRect.Top;
    if (drawTitle_) {
        y += titleHeight_ + 2;
        if (!title_.Transparent() && title_.HasShadow() && title_.Shadow().Visible())
            y += std::abs(title_.Shadow().VertSize());
    }
    return y;
}

int TCustomChartLegend::ItemCount() const {
    if (!chart_) return 0;
    int n = 0;
    switch (internalStyle_) {
        // Groups are counted in full: firstValue_ does not shorten this list.
        case lsSeriesGroups: return chart_->SeriesGroups().Count();
        case lsValues: {
            TChartSeries* s = LegendSeries();
            n = s && s->ShowInLegend() ? s->LegendItemCount() - firstValue_ : 0;
            break;
        }
        default:
            for (int i = 0; i < chart_->SeriesCount(); ++i) {
                TChartSeries* s = chart_->SeriesAt(i);
                // With check boxes inactive series keep their rows, so that they can be switched
                // on again.
                if (s->ShowInLegend() && (checkBoxes_ || s->Active())) ++n;
            }
            n -= firstValue_;
            break;
    }
    // A firstValue_ past the end would give a negative count: 3 rows from 5 on is 0, not -2.
    return std::max(n, 0);
}

std::string TCustomChartLegend::ItemText(int index) const {
    if (!chart_) return std::string();
    switch (internalStyle_) {
        case lsValues: return chart_->LegendValueText(LegendSeries(), index);
        case lsLastValues: {
            TChartSeries* s = chart_->SeriesOfLegendRow(index, !checkBoxes_);
            // The last value has index count - 1, so 12 items show number 11.
            return s ? chart_->LegendValueText(s, s->LegendItemCount() - 1) : std::string();
        }
        case lsSeriesGroups:
            return index >= 0 && index < chart_->SeriesGroups().Count() ? chart_->SeriesGroups().Items(index)->Name()
                                                                        : std::string();
        default: return chart_->LegendSeriesTitle(index, !checkBoxes_);
    }
}

// Works from the rows, columns and totals of the last layout, so it is only meaningful after a
// drawing.
int TCustomChartLegend::HitAt(int x, int y) {
    int right = ShapeRect.Right;
    if (OnSizeAdjust) {
        int w = 0;
        OnSizeAdjust(this, w);
        // The handler starts from a width of 0, and whatever it adds is cut from the right edge
        // that can be clicked.
        right -= w;
    }
    if (x < ShapeRect.Left || x > right || y < ShapeRect.Top || y > ShapeRect.Bottom) return -1;
    const int h = RowHeight();
    if (h <= 0) return -1;
    const int top = TitleBottom();
    int row = -1;
    for (int r = 0; r < rows_; ++r) {
        const int from = top + r * h + 1;
        // Both ends count, so neighbours share a pixel and the upper row gets it: with top 20 and
        // h 15 the rows span 21 to 36 and 36 to 51, and y 36 is the first row.
        if (y >= from && y <= from + h) {
            row = inverted_ ? rows_ - r - 1 : r;
            break;
        }
    }
    if (IsVertical()) return row == -1 ? -1 : row + firstValue_;
    if (columns_ == 0) return -1;
    const int cw = (ShapeRect.Right - ShapeRect.Left) / columns_;
    const int shown = lastValue_ - firstValue_ + 1;
    int result = -1;
    for (int c = 0; c < columns_; ++c) {
        const int from = ShapeRect.Left + c * cw + 1;
        // There is no break here, so on a pixel shared by two columns the right one decides.
        if (x < from || x > from + cw || row == -1) continue;
        int index;
        if (inverted_) {
            index = row * columns_ + columns_ - c - 1;
            // Corrects for a last row that is not full. With 7 items in 3 columns the top left
            // cell has row 2 and c 0, giving 8, and 1 - 3 brings it to 6, the last item.
            if (shown % columns_ > 0) index += shown % columns_ - columns_;
        } else {
            index = row * columns_ + c;
        }
        // Cells past the last item are empty and give -1.
        result = index > totalItems_ - 1 ? -1 : index + firstValue_;
    }
    return result;
}

// True means the click was taken, even when the row has no series or group behind it.
bool TCustomChartLegend::ClickCheckBox(int index) {
    if (!HasCheckBoxes() || index == -1 || !chart_) return false;
    if (internalStyle_ == lsSeriesGroups) {
        TSeriesGroups& groups = chart_->SeriesGroups();
        if (index >= groups.Count()) return true;
        if (checkBoxesStyle_ == cbsRadio) {
            for (int i = 0; i < groups.Count(); ++i) groups.Items(i)->SetActive(i == index ? gaYes : gaNo);
        } else {
            TSeriesGroup* g = groups.Items(index);
            // Any state other than gaNo switches the group off.
            g->SetActive(g->Active() == gaNo ? gaYes : gaNo);
        }
        return true;
    }
    if (checkBoxesStyle_ == cbsRadio) {
        // Walks the rows until no series answers, switching on the clicked one and the others off.
        // Passing false keeps inactive series in the numbering, as they have rows too.
        for (int i = 0;; ++i) {
            TChartSeries* s = chart_->SeriesOfLegendRow(i, false);
            if (!s) break;
            s->SetActive(i == index);
        }
    } else if (TChartSeries* s = chart_->SeriesOfLegendRow(index, false)) {
        s->SetActive(!s->Active());
    }
    return true;
}

// The painter lives for this one call and, as a friend, reaches the layout fields that HitAt reads
// later.
void TCustomChartLegend::Draw() {
    if (!chart_ || !chart_->Canvas()) return;
    TLegendPainter(*this, *chart_, *chart_->Canvas()).Draw();
}
