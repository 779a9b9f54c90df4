// The label side of an axis: increment, label texts and the label loops.

#include "chart/axes/ChartAxis.h"

#include "chart/axes/DateTimeSteps.h"
#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeries.h"
#include "chart/text/TextRoutines.h"
#include "ui/core/DateTimeFormatting.h"
#include "ui/core/FloatFormatting.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>
#include <cmath>

namespace {

// Lower limit of a numeric step, and the fallback when no label fits or the range is NaN.
constexpr double SmallestIncrement = 1e-12;
// At this many steps or more DrawValueLabels draws nothing; DrawLogLabels also uses it to cap its
// linear fallback.
constexpr int MostValueLabels = 10000;
constexpr int MostCustomLabels = 2000;

}  // namespace

// The result is strictly above a finite x: 1 gives 2, 20 gives 50, 0.3 gives 0.5. x must be
// positive, because zero or a negative never leaves the second loop. Infinity gives 1, which
// NumericIncrement recognises as a step that no longer grows.
double TChartAxis::NextNiceStep(double x) {
    if (std::isinf(x)) return 1;
    // scale into [1, 10) without recursion; the result is 1, 2, 5 x 10^k above x
    double scale = 1;
    while (x >= 10) {
        x /= 10;
        scale *= 10;
    }
    while (x < 1) {
        x *= 10;
        scale /= 10;
    }
    const double step = x < 2 ? 2 : (x < 5 ? 5 : 10);
    return step * scale;
}

// Pixels one label takes along the axis. Text lying across the axis counts by line height, while
// other angles, slanted ones included, count by full width. The text comes from ValueLabelText, so
// OnGetAxisLabel also fires for labels that are merely measured.
int TChartAxis::LabelExtent(double value) {
    if (!chart_) return 0;
    int lines = 0;
    const int width = chart_->WidestLineWidth(ValueLabelText(value), lines);
    const bool linesAcross = horizontal_ ? (labelsAngle_ == 90 || labelsAngle_ == 270)
                                         : (labelsAngle_ == 0 || labelsAngle_ == 180);
    if (linesAcross) return chart_->FontHeightAt(labelsAngle_) * lines;
    return width;
}

// Turns a label size into the number of labels that fit. With size 40, a separation of 10 percent
// and an axis of 440, room is 44 and n is 10. A size or axis of zero leaves n at 1; a label more
// than twice the axis length rounds n down to 0.
double TChartAxis::IncrementForLabelSize(int size) {
    int n = 1;
    if (size > 0 && iAxisSize_ > 0) {
        const double room =
            labelsSeparation_ > 0 ? size + static_cast<double>(Round(labelsSeparation_ * 0.01 * size)) : size;
        n = static_cast<int>(Round(iAxisSize_ / room));
    }
    return IncrementForLabelCount(n);
}

double TChartAxis::IncrementForLabelCount(int n) {
    if (n < 1) return iAxisDateTime_ ? DateTimeStepValues[dtOneMicroSecond] : SmallestIncrement;
    return iAxisDateTime_ ? DateTimeIncrement(n) : NumericIncrement(n);
}

double TChartAxis::DateTimeIncrement(int n) {
    // If increment_ is NaN, std::max returns its first argument, so the search still starts from
    // one microsecond.
    double inc = std::max(DateTimeStepValues[dtOneMicroSecond], increment_);
    // Starts the search at a million steps at most, so a long range does not climb all the way up
    // from microseconds.
    if (iRange_ / inc > 1000000) inc = iRange_ / 1000000;
    // Below a second the step grows through 1, 2, 5 numbers, from a second to a year through the
    // calendar table, and from a year on by doubling.
    while (Round(iRange_ / inc) > n) {
        if (inc >= DateTimeStepValues[dtOneYear])
            inc *= 2;
        else if (inc >= DateTimeStepValues[dtOneSecond])
            inc = NextLargerDateTimeStep(inc);
        else
            inc = NextNiceStep(inc);
    }
    return std::max(DateTimeStepValues[dtOneMicroSecond], inc);
}

bool TChartAxis::IndexRunsAlong(const TChartSeries* series) const {
    // the series' index dimension (not-mandatory X) runs along a horizontal axis
    return series->YMandatory() == horizontal_;
}

// Picks a starting step, then enlarges it until at most n steps fit the range. For range 100 and n
// = 4 the share is 20, which gives 5 steps; the next nice step, 50, gives 2 and is kept. Without a
// positive labelsSeparation_ the starting step is not enlarged.
double TChartAxis::NumericIncrement(int n) {
    double inc;
    if (increment_ > 0) {
        inc = increment_;
    } else if (iRangeZero_) {
        inc = 1;
    } else {
        inc = std::fabs(iRange_) / (n + 1);
        // A range near the smallest double has no share that is one: the
        // whole range is the step, and a zero step would never grow.
        if (inc == 0) inc = std::fabs(iRange_);
        // Snaps the share to a whole power of the base: with base 10, 250 has a logarithm near 2.4
        // and becomes 100.
        if (logarithmic_)
            inc = std::pow(logarithmicBase_, static_cast<double>(Round(std::log(inc) / std::log(logarithmicBase_))));
        // When a series has few enough points to label each one, steps below 1 would put labels
        // between the indexes. Five points over a range of 4 with n = 10 would start at 0.36, and
        // are raised to 1.
        if (iRange_ >= 1.1 && chart_)
            for (int i = 0; i < chart_->SeriesCount(); ++i) {
                TChartSeries* series = chart_->SeriesAt(i);
                if (series->Active() && IndexRunsAlong(series) && series->IsBoundToAxis(this) &&
                    series->Count() <= n) {
                    inc = std::max(inc, 1.0);
                    break;
                }
            }
    }
    if (labelsSeparation_ > 0) {
        long long k = n + 1;
        while (true) {
            const double q = iRange_ / inc;
            bool grow;
            // A quotient too large for a 32-bit integer is never passed to Round. Infinity and NaN
            // fail this comparison too, so they count as too many labels.
            if (std::fabs(q) < 2147483647.0) {
                k = Round(q);
                grow = k > n;
            } else {
                grow = true;
            }
            if (!grow) break;
            // a step that can no longer grow would never end the search
            const double next = logarithmic_ ? inc * logarithmicBase_ : NextNiceStep(inc);
            if (!(next > inc)) break;
            inc = next;
            if (inc > iRange_ || std::isinf(inc)) break;
        }
    }
    // a range that is no number has no step of its own
    if (std::isinf(inc)) return std::isnan(iRange_) ? SmallestIncrement : iRange_;
    // The argument order matters: for a NaN step std::max returns the first argument,
    // SmallestIncrement.
    return std::max(SmallestIncrement, inc);
}

// Estimates the widest label from samples at both ends and the middle, then lets that size decide
// the step.
double TChartAxis::ComputeLabelStep() {
    double low = iMinimum_;
    double high = iMaximum_;
    if (roundFirstLabel_ && increment_ != 0) {
        low = increment_ * static_cast<double>(Round(iMinimum_));
        high = increment_ * std::trunc(iMaximum_);
    }
    double mid = (low + high) / 2;
    // look for a middle value with decimals; halving ends at the subnormals
    for (int i = 0; i < 1100 && mid != 0 && mid == std::trunc(mid); ++i) mid /= 2;
    int size = std::max({LabelExtent(low), LabelExtent(mid), LabelExtent(high)});
    // With a fixed increment the labels one step inside the ends can be longer than the end
    // labels, so they are measured too.
    if (increment_ != 0) size = std::max({size, LabelExtent(high - increment_), LabelExtent(low + increment_)});
    return IncrementForLabelSize(size);
}

double TChartAxis::LabelStep() {
    double inc = ComputeLabelStep();
    // An automatic step of 2 or more is computed again with an increment of 1, so the search
    // climbs from 1 and neighbouring labels are measured as well. The guard puts back 0, the value
    // this condition has just established, even if measuring throws.
    if (!labelsAlternate_ && increment_ == 0 && inc >= 2) {
        SetIncrement(1);
        ScopeExit restore([this] { SetIncrement(0); });
        inc = ComputeLabelStep();
    }
    // Alternating labels get half the step, hence twice as many; on a logarithmic axis the step
    // drops by one power of the base.
    if (labelsAlternate_) inc = logarithmic_ ? inc / logarithmicBase_ : inc / 2;
    return inc;
}

// A negative date-time value yields empty text, but the handler still runs and may supply one.
// Spaces are replaced after the handler, so its text is split as well.
std::string TChartAxis::ValueLabelText(double value) {
    std::string text;
    if (!iAxisDateTime_) {
        text = FormatFloat(axisValuesFormat_, value);
    } else if (value >= 0) {
        text = DateTimeToString(dateTimeFormat_.empty() ? DateTimeFormatFor(iRange_) : dateTimeFormat_, value);
    }
    if (chart_ && chart_->OnGetAxisLabel) chart_->OnGetAxisLabel(this, nullptr, -1, text);
    if (labelsMultiLine_) text = ReplaceChar(text, ' ', '\r');
    return text;
}

// One non-empty label on an active series whose index runs along this axis is enough for talText.
// Otherwise an active bound series gives talValue, and without one the axis has no labels.
TAxisLabelStyle TChartAxis::AutoLabelStyle() {
    TAxisLabelStyle result = talNone;
    if (!chart_) return result;
    for (int i = 0; i < chart_->SeriesCount(); ++i) {
        TChartSeries* series = chart_->SeriesAt(i);
        if (!series->Active() || !series->IsBoundToAxis(this)) continue;
        result = talValue;
        if (IndexRunsAlong(series))
            for (const std::string& label : series->Labels().Items())
                if (!label.empty()) return talText;
    }
    return result;
}

TAxisLabelStyle TChartAxis::EffectiveLabelStyle() {
    return labelStyle_ == talAuto ? AutoLabelStyle() : labelStyle_;
}

// Half months and longer steps vary in length, so exact date axes move by calendar step instead of
// adding a fixed amount. Relies on incrementInUse_ and stepIndex_ as set by ComputeLabels.
void TChartAxis::StepValue(double& value, bool up) const {
    const bool calendar = exactDateTime_ && iAxisDateTime_ && stepIndex_ >= dtHalfMonth;
    StepDateTime(calendar, up, value, incrementInUse_, stepIndex_);
}

// Forward step with the caller's own amount and step index. It asks ValuesAreDateTime directly, so
// it does not depend on the state ComputeLabels leaves behind.
void TChartAxis::IncrementValue(double& value, double amount, int stepIndex) const {
    const bool calendar = exactDateTime_ && ValuesAreDateTime() && stepIndex >= dtHalfMonth;
    StepDateTime(calendar, true, value, amount, stepIndex);
}

// ---- label loops ----

void TChartAxis::AddLabel(int position, double value, const std::string& text, int item) {
    labelEntries_.push_back(TAxisLabelEntry{position, value, text, item});
}

// Rebuilds labels and ticks from scratch. Custom items bypass the step search; otherwise the label
// style selects the loop, and the loops share incrementInUse_ and stepIndex_.
void TChartAxis::ComputeLabels() {
    labelEntries_.clear();
    ticks_.clear();
    tickValues_.clear();
    previousTextHalf_ = -1;
    // Must be set before LabelStep, since both the measured texts and the choice of step search
    // depend on it.
    iAxisDateTime_ = ValuesAreDateTime();
    if (!items_.Automatic()) {
        DrawItemLabels();
        return;
    }
    const TAxisLabelStyle style = EffectiveLabelStyle();
    if (style == talNone) return;
    incrementInUse_ = LabelStep();
    stepIndex_ = NoDateTimeStep;
    if (iAxisDateTime_ && exactDateTime_ && increment_ != 0) {
        stepIndex_ = NearestDateTimeStep(increment_);
        // LabelStep may have enlarged the requested increment to avoid crowding, so the calendar
        // step moves up until it is at least as long, stopping at a year.
        if (stepIndex_ != NoDateTimeStep)
            while (incrementInUse_ > DateTimeStepValues[stepIndex_] && stepIndex_ < dtOneYear) ++stepIndex_;
    }
    const bool calendarStep = stepIndex_ >= dtHalfMonth && stepIndex_ <= dtOneYear;
    // Written as a negated condition so that a NaN limit also ends here.
    if (!((incrementInUse_ > 0 || calendarStep) && iMaximum_ >= iMinimum_)) return;
    if (style == talValue) {
        if (chart_ && chart_->OnGetNextAxisLabel)
            DrawCustomNextLabels();
        else if (!logarithmic_ || increment_ != 0)
            DrawValueLabels();
        else
            DrawLogLabels();
    } else if (style == talText && depth_) {
        DrawSeriesTitleLabels();
    } else if (style == talText || style == talMark) {
        DrawTextLabels(style);
    }
}

void TChartAxis::DrawValueLabel(double value) {
    const int p = ValueToScreen(value);
    // Unless labelsOnAxis_ is set, values that fall exactly on or beyond the axis ends get neither
    // tick nor label.
    if (labelsOnAxis_ || (p > iStartPos_ && p < iEndPos_)) {
        if (!tickOnLabelsOnly_) RecordTick(p, value);
        if (labels_) AddLabel(p, value, ValueLabelText(value));
    }
}

// Walks down from the maximum to the minimum. The start is a calendar boundary, a multiple of the
// step or the maximum itself.
void TChartAxis::DrawValueLabels() {
    const double inc = incrementInUse_;
    if (!(inc > 0) || std::fabs(iRange_ / inc) >= MostValueLabels) return;
    double s;
    if (exactDateTime_ && iAxisDateTime_ && stepIndex_ >= dtOneDay && stepIndex_ <= dtOneYear)
        s = TruncDateToStep(stepIndex_, iMaximum_);
    else if (FloatToStr(iMaximum_) != FloatToStr(iMinimum_) && roundFirstLabel_)
        s = std::trunc(iMaximum_ / inc) * inc;
    else
        s = iMaximum_;
    // Truncation goes toward zero and so lands above a negative maximum: for -3 and step 2 it
    // gives -2, which is stepped back to -4.
    while (s > iMaximum_) {
        const double before = s;
        StepValue(s, false);
        if (!(s < before)) break;  // the step vanishes against s
    }
    // A flat range, or a step too small to change the printed value, gets a single label instead
    // of a run of identical ones.
    if (iRangeZero_ || std::fabs(iMaximum_ - iMinimum_) < 1e-10 || FloatToStr(s) == FloatToStr(s - inc)) {
        DrawValueLabel(s);
        return;
    }
    // Repeated subtraction can end just below the minimum: 0.3 less 0.1 three times gives about
    // -2.8e-17. The slightly lowered bound keeps that last label.
    const double bound = iMinimum_ >= 0 ? (iMinimum_ - 1e-12) / (1 + 1e-12) : iMinimum_;
    // the count is bounded by the 10,000 check above; the guard covers steps lost to rounding
    for (int guard = 0; s >= bound && guard <= MostValueLabels + 2; ++guard) {
        DrawValueLabel(s);
        const double before = s;
        StepValue(s, false);
        if (!(s < before)) break;
    }
}

void TChartAxis::DrawLogLabels() {
    if (iMinimum_ == iMaximum_) return;
    const double base = logarithmicBase_;
    if (base <= 1) return;
    auto logOf = [base](double v) { return std::log(v) / std::log(base); };
    double s;
    if (iMinimum_ > 0) {
        // The nearest power may lie on either side of the minimum: in base 10, 3 gives 1 and 5
        // gives 10. The loops below skip values under the minimum.
        s = std::pow(base, static_cast<double>(Round(logOf(iMinimum_))));
    } else {
        // Zero and negative numbers have no logarithm, so the axis minimum itself is replaced, and
        // the scale must be recomputed before ValueToScreen is used.
        iMinimum_ = iMinimum_ == 0 ? 0.1 : std::pow(base, static_cast<double>(Round(logOf(1e-10))));
        RecomputeScale();
        s = iMinimum_;
    }
    // Adds an unlabelled tick below the minimum while the minor grid is visible. For a minimum of
    // 5 the start is 10, so the tick goes to 0.5.
    if (minorGrid_.Visible()) {
        double w = s;
        if (w >= iMinimum_) w = std::pow(base, logOf(iMinimum_) - 1);
        if (w < iMinimum_) RecordTick(ValueToScreen(w), w);
    }
    bool drawn = false;
    for (double v = s; v <= iMaximum_ && std::isfinite(v); v *= base)
        if (v >= iMinimum_) {
            DrawValueLabel(v);
            drawn = true;
        }
    // No power fell inside the range, as with 2 to 8 in base 10. Linear steps of a tenth of the
    // starting power are used instead, here 0.1 from 1 upward, with labels beginning at the
    // minimum.
    if (!drawn) {
        const double step = std::pow(base, logOf(s) - 1);
        int count = 0;
        for (double v = s; v <= iMaximum_ && v + step > v && count < MostValueLabels; v += step)
            if (v >= iMinimum_) {
                DrawValueLabel(v);
                ++count;
            }
    }
    // The start can round up past the maximum, as 10 does for a range of 5 to 8; it then becomes
    // the tick above the range.
    if (minorGrid_.Visible() && s > iMaximum_) RecordTick(ValueToScreen(s), s);
}

void TChartAxis::DrawCustomNextLabels() {
    double value = iMinimum_;
    // Starts as true so that a handler leaving it alone on the first call gets the standard
    // labels. It is not reset between calls: once set to false it stays so until the handler
    // changes it.
    bool stop = true;
    for (int index = 0; index <= MostCustomLabels; ++index) {
        chart_->OnGetNextAxisLabel(this, index, value, stop);
        if (stop) {
            if (index == 0) {
                if (!logarithmic_ || increment_ != 0)
                    DrawValueLabels();
                else
                    DrawLogLabels();
            }
            return;
        }
        // A value outside the limits, with a little tolerance for rounding, ends the sequence just
        // as stop does.
        if (value < iMinimum_ - 1e-7 || value > iMaximum_ + 1e-7) return;
        DrawValueLabel(value);
    }
}

// Labels each index in the combined visible range of the bound series. The first series in chart
// order with non-empty text supplies both text and position, and labels that would overlap the
// previous one are dropped.
void TChartAxis::DrawTextLabels(TAxisLabelStyle style) {
    std::vector<TChartSeries*> series;
    int first = -1;
    int last = -1;
    for (int i = 0; i < chart_->SeriesCount(); ++i) {
        TChartSeries* s = chart_->SeriesAt(i);
        if (!s->Active() || !s->IsBoundToAxis(this)) continue;
        series.push_back(s);
        // The visible indexes read below depend on this call, so it has to come first.
        s->ComputeVisibleRange();
        if (s->FirstVisibleIndex() != -1 && (first == -1 || s->FirstVisibleIndex() < first))
            first = s->FirstVisibleIndex();
        last = std::max(last, s->LastVisibleIndex());
    }
    if (first == -1 || last == -1) return;
    bool along = horizontal_;
    if (labelsAngle_ == 90 || labelsAngle_ == 270) along = !along;
    for (int i = first; i <= last; ++i) {
        std::string text;
        double value = 0;
        bool found = false;
        for (TChartSeries* s : series) {
            if (i < s->FirstVisibleIndex() || i > s->LastVisibleIndex()) continue;
            std::string t = style == talMark ? s->GetMarkText(i) : s->PointLabel(i);
            // The handler can fill in a missing text, or blank one so that the next series gets
            // its turn.
            if (chart_->OnGetAxisLabel) chart_->OnGetAxisLabel(this, s, i, t);
            if (!t.empty()) {
                text = t;
                value = horizontal_ ? s->XValueAt(i) : s->YValueAt(i);
                found = true;
                break;
            }
        }
        if (!found || value < iMinimum_ || value > iMaximum_) continue;
        const int p = ValueToScreen(value);
        if (!tickOnLabelsOnly_) RecordTick(p, value);
        if (!labels_) continue;
        int lines = 0;
        const int width = chart_->WidestLineWidth(text, lines);
        const int e = along ? width : chart_->FontHeightAt(labelsAngle_) * lines;
        if (labelsSeparation_ != 0 && previousTextHalf_ >= 0) {
            // Half the extent plus the separation on each side: 40 pixels at 10 percent gives 48,
            // so h is 24.
            const int h = (e + static_cast<int>(std::trunc(e * 0.02 * labelsSeparation_))) / 2;
            // Positions may run either way along the axis, so the gap is tested on the side facing
            // the previous label.
            const bool clear = p < previousTextPosition_ ? previousTextPosition_ - previousTextHalf_ >= p + h
                                                         : p - h >= previousTextPosition_ + previousTextHalf_;
            // The tick recorded above stays, and the next label is still compared with the last
            // one accepted.
            if (!clear) continue;
            previousTextHalf_ = h;
        } else {
            previousTextHalf_ = e / 2;
        }
        previousTextPosition_ = p;
        AddLabel(p, value, text);
    }
}

void TChartAxis::DrawSeriesTitleLabels() {
    if (chart_->ActiveSeriesCount() <= 0) return;
    for (long long k = static_cast<long long>(std::trunc(iMinimum_)); k <= static_cast<long long>(std::trunc(iMaximum_));
         ++k) {
        // Each title is centred in a slot one unit wide, counted down from the maximum: with a
        // maximum of 3, title 0 sits at 2.5 and title 1 at 1.5.
        const double value = iMaximum_ - k - 0.5;
        const int p = ValueToScreen(value);
        if (!tickOnLabelsOnly_) RecordTick(p, value);
        if (!labels_) continue;
        std::string text = chart_->LegendSeriesTitle(static_cast<int>(k), true);
        if (chart_->OnGetAxisLabel) chart_->OnGetAxisLabel(this, nullptr, static_cast<int>(k), text);
        AddLabel(p, value, text);
    }
}

void TChartAxis::DrawItemLabels() {
    for (int i = 0; i < items_.Count(); ++i) {
        const TAxisItem& item = items_.GetItem(i);
        if (item.Value() < minimum_ || item.Value() > maximum_) continue;
        const int p = ValueToScreen(item.Value());
        if (!tickOnLabelsOnly_) RecordTick(p, item.Value());
        // A hidden item keeps its tick. An item without text shows its formatted value, and the
        // index ties the entry back to its item.
        if (item.Visible()) AddLabel(p, item.Value(), item.Text().empty() ? ValueLabelText(item.Value()) : item.Text(), i);
    }
}
