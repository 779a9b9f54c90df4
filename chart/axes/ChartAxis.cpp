/*
 * Keeps the settings of a chart axis and converts between its values and screen pixels. The
 * setters store a setting and ask the chart to repaint. Drawing works on derived copies, the
 * fields starting with i: ComputePixelSpan fills the pixel side, ComputeEffectiveRange the value
 * side, and both end up in RecomputeScale, whose factors the conversions use. The pixel span has
 * to be known first, since rounding the limits to whole label steps is skipped while the axis has
 * no length.
 */
#include "chart/axes/ChartAxis.h"

#include "chart/axes/DateTimeSteps.h"
#include "chart/core/ChartConst.h"
#include "chart/core/ChartExceptions.h"
#include "chart/core/StoreIfChanged.h"
#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeries.h"
#include "ui/core/Rounding.h"

#include <algorithm>
#include <cmath>

// ---- life ----

TChartAxis::TChartAxis(TCustomAxisPanel* chart, bool depth)
    : TCollectionItem(nullptr),
      chart_(chart),
      depth_(depth),
      axisValuesFormat_(ChartConst::DefaultValueFormat),
      items_(chart),
      axisPen_([this] { StoreAndRepaint(); }),
      grid_([this] { StoreAndRepaint(); }),
      minorGrid_([this] { StoreAndRepaint(); }),
      ticksPen_([this] { StoreAndRepaint(); }),
      ticksInner_([this] { StoreAndRepaint(); }),
      minorTicks_([this] { StoreAndRepaint(); }),
      title_(chart) {
    // The chart's list holds a bare pointer, which the destructor takes out again.
    if (chart_) chart_->Axes().push_back(this);
}

namespace {
// 2^600: lifts the smallest range (a few subnormal doubles) far enough that
// the axis length over it is finite, yet leaves values up to 2^424 finite.
constexpr double kTinyRangeFactor = 0x1p600;

// No collection, or one whose owner is not an axis panel, gives nullptr and so an axis without a
// chart.
TCustomAxisPanel* ChartOwning(TCollection* collection) {
    return collection ? dynamic_cast<TCustomAxisPanel*>(collection->GetOwner()) : nullptr;
}
}  // namespace

TChartAxis::TChartAxis(TCollection* collection) : TChartAxis(ChartOwning(collection)) {
    // this axis is in the chart's list already: six before it are the standard ones
    if (collection && chart_ && chart_->Axes().size() > 6) SetCollection(collection);
}

TChartAxis::~TChartAxis() {
    // Series that use this axis would keep a dangling pointer. The loop runs over a copy, so it
    // holds even if a series leaves holders_ while letting go.
    for (TChartSeries* series : std::vector<TChartSeries*>(holders_)) {
        if (series->CustomHorizAxis() == this) series->SetCustomHorizAxis(nullptr);
        if (series->CustomVertAxis() == this) series->SetCustomVertAxis(nullptr);
    }
    if (!chart_) return;
    chart_->CustomAxes().ForgetMaster(this);
    auto& axes = chart_->Axes();
    axes.erase(std::remove(axes.begin(), axes.end(), this), axes.end());
    chart_->SetAxisShown(this, false);
}

void TChartAxis::Assign(const TChartAxis& s) {
    // the label items would be cleared before they are copied
    if (&s == this) return;
    axisPen_.Assign(s.axisPen_);
    // The line mode belongs to the axis pen and not to its base class, so it is set explicitly.
    axisPen_.SetLineMode(s.axisPen_.LineMode());
    items_.CopyFrom(s.items_);
    ticksPen_.Assign(s.ticksPen_);
    ticksInner_.Assign(s.ticksInner_);
    minorTicks_.Assign(s.minorTicks_);
    grid_.Assign(s.grid_);
    minorGrid_.Assign(s.minorGrid_);
    title_.Assign(s.title_);
    // The fields are copied directly because the setters check against the current state:
    // SetMinimum(50) would throw while the old maximum is still 10. The chart and the series
    // holding this axis stay its own.
    labelsAlign_ = s.labelsAlign_;
    labelsAlternate_ = s.labelsAlternate_;
    labelsAngle_ = s.labelsAngle_;
    labelsExponent_ = s.labelsExponent_;
    labelsMultiLine_ = s.labelsMultiLine_;
    labelsSeparation_ = s.labelsSeparation_;
    labelsSize_ = s.labelsSize_;
    labelStyle_ = s.labelStyle_;
    labelsOnAxis_ = s.labelsOnAxis_;
    labels_ = s.labels_;
    titleSize_ = s.titleSize_;
    tickLength_ = s.tickLength_;
    minorTickLength_ = s.minorTickLength_;
    minorTickCount_ = s.minorTickCount_;
    tickInnerLength_ = s.tickInnerLength_;
    axisValuesFormat_ = s.axisValuesFormat_;
    increment_ = s.increment_;
    maximum_ = s.maximum_;
    maximumOffset_ = s.maximumOffset_;
    maximumRound_ = s.maximumRound_;
    minimum_ = s.minimum_;
    minimumOffset_ = s.minimumOffset_;
    minimumRound_ = s.minimumRound_;
    automatic_ = s.automatic_;
    automaticMaximum_ = s.automaticMaximum_;
    automaticMinimum_ = s.automaticMinimum_;
    dateTimeFormat_ = s.dateTimeFormat_;
    logarithmic_ = s.logarithmic_;
    logarithmicBase_ = s.logarithmicBase_;
    inverted_ = s.inverted_;
    exactDateTime_ = s.exactDateTime_;
    roundFirstLabel_ = s.roundFirstLabel_;
    tickOnLabelsOnly_ = s.tickOnLabelsOnly_;
    depth_ = s.depth_;
    startPosition_ = s.startPosition_;
    endPosition_ = s.endPosition_;
    positionPercent_ = s.positionPercent_;
    positionUnits_ = s.positionUnits_;
    visible_ = s.visible_;
    horizontal_ = s.horizontal_;
    otherSide_ = s.otherSide_;
}

void TChartAxis::StoreAndRepaint() {
    // Only asks for the repaint; the callers have already stored their value.
    if (chart_) chart_->Invalidate();
}

// ---- setters ----

void TChartAxis::SetAutomatic(bool value) {
    automatic_ = value;
    // While the chart loads, the flags of the two ends keep their own values.
    if (!chart_ || !chart_->Loading()) automaticMinimum_ = automaticMaximum_ = value;
    StoreAndRepaint();
}

// automatic_ is on only when both ends are: switching one end off clears it, and switching one on
// sets it only if the other is on already. SetAutomaticMinimum mirrors this.
void TChartAxis::SetAutomaticMaximum(bool value) {
    automaticMaximum_ = value;
    if (!value)
        automatic_ = false;
    else if (automaticMinimum_)
        automatic_ = true;
    StoreAndRepaint();
}

void TChartAxis::SetAutomaticMinimum(bool value) {
    automaticMinimum_ = value;
    if (!value)
        automatic_ = false;
    else if (automaticMaximum_)
        automatic_ = true;
    StoreAndRepaint();
}

void TChartAxis::SetAxisValuesFormat(const std::string& v) {
    if (StoreIfChanged(axisValuesFormat_, v)) StoreAndRepaint();
}
void TChartAxis::SetDateTimeFormat(const std::string& v) {
    if (StoreIfChanged(dateTimeFormat_, v)) StoreAndRepaint();
}
void TChartAxis::SetExactDateTime(bool v) {
    if (StoreIfChanged(exactDateTime_, v)) StoreAndRepaint();
}

void TChartAxis::SetIncrement(double value) {
    // Written this way round so that NaN is refused too; 0 is accepted.
    if (!(value >= 0)) throw AxisException(ChartConst::AxisIncrementNegative);
    if (StoreIfChanged(increment_, value)) StoreAndRepaint();
}

void TChartAxis::SetInverted(bool v) {
    if (StoreIfChanged(inverted_, v)) StoreAndRepaint();
}
void TChartAxis::SetHorizontal(bool v) {
    if (StoreIfChanged(horizontal_, v)) StoreAndRepaint();
}
void TChartAxis::SetOtherSide(bool v) {
    if (StoreIfChanged(otherSide_, v)) StoreAndRepaint();
}
void TChartAxis::SetLabels(bool v) {
    if (StoreIfChanged(labels_, v)) StoreAndRepaint();
}
void TChartAxis::SetLabelsAlign(TAxisLabelAlign v) {
    if (StoreIfChanged(labelsAlign_, v)) StoreAndRepaint();
}
void TChartAxis::SetLabelsAlternate(bool v) {
    if (StoreIfChanged(labelsAlternate_, v)) StoreAndRepaint();
}
void TChartAxis::SetLabelsAngle(int v) {
    // The remainder keeps its sign: 450 becomes 90 and -450 becomes -90.
    if (StoreIfChanged(labelsAngle_, v % 360)) StoreAndRepaint();
}
void TChartAxis::SetLabelsExponent(bool v) {
    if (StoreIfChanged(labelsExponent_, v)) StoreAndRepaint();
}
void TChartAxis::SetLabelsMultiLine(bool v) {
    if (StoreIfChanged(labelsMultiLine_, v)) StoreAndRepaint();
}
void TChartAxis::SetLabelsOnAxis(bool v) {
    if (StoreIfChanged(labelsOnAxis_, v)) StoreAndRepaint();
}

void TChartAxis::SetLabelsSeparation(int value) {
    if (value < 0) throw AxisException(ChartConst::LabelsSeparationNegative);
    if (StoreIfChanged(labelsSeparation_, value)) StoreAndRepaint();
}

void TChartAxis::SetLabelsSize(int v) {
    if (StoreIfChanged(labelsSize_, v)) StoreAndRepaint();
}
void TChartAxis::SetLabelStyle(TAxisLabelStyle v) {
    if (StoreIfChanged(labelStyle_, v)) StoreAndRepaint();
}

void TChartAxis::SetLogarithmic(bool value) {
    if (value && ValuesAreDateTime()) throw AxisException(ChartConst::DateTimeAxisLogarithmic);
    if (value) {
        // Brings the working limits up to date before they are tested. A limit of 0 passes, as
        // RecomputeScale has a substitute for its logarithm.
        ComputeEffectiveRange();
        if (iMinimum_ < 0 || iMaximum_ < 0) throw AxisException(ChartConst::LogarithmicAxisNegative);
    }
    if (StoreIfChanged(logarithmic_, value)) StoreAndRepaint();
}

void TChartAxis::SetLogarithmicBase(double value) {
    // The logarithm of 1 is 0, which cannot serve as a base; the second test also catches NaN.
    if (value == 1 || !(value > 0)) throw AxisException(ChartConst::AxisLogarithmicBase);
    if (StoreIfChanged(logarithmicBase_, value)) StoreAndRepaint();
}

void TChartAxis::SetMaximum(double value) {
    // While the chart is being read the limits arrive one at a time, so their order is not
    // checked. Otherwise the order of calls matters: to go from 0..10 to 20..30 the maximum is set
    // first, as a minimum of 20 would exceed 10.
    if ((!chart_ || !chart_->Reading()) && value < minimum_) throw AxisException(ChartConst::AxisMaximumBelowMinimum);
    if (StoreIfChanged(maximum_, value)) StoreAndRepaint();
}

void TChartAxis::SetMinimum(double value) {
    if ((!chart_ || !chart_->Reading()) && value > maximum_) throw AxisException(ChartConst::AxisMinimumAboveMaximum);
    if (StoreIfChanged(minimum_, value)) StoreAndRepaint();
}

void TChartAxis::SetMaximumOffset(int v) {
    if (StoreIfChanged(maximumOffset_, v)) StoreAndRepaint();
}
void TChartAxis::SetMinimumOffset(int v) {
    if (StoreIfChanged(minimumOffset_, v)) StoreAndRepaint();
}
void TChartAxis::SetMaximumRound(bool v) {
    if (StoreIfChanged(maximumRound_, v)) StoreAndRepaint();
}
void TChartAxis::SetMinimumRound(bool v) {
    if (StoreIfChanged(minimumRound_, v)) StoreAndRepaint();
}
void TChartAxis::SetMinorTickCount(int v) {
    if (StoreIfChanged(minorTickCount_, v)) StoreAndRepaint();
}
void TChartAxis::SetMinorTickLength(int v) {
    if (StoreIfChanged(minorTickLength_, v)) StoreAndRepaint();
}
void TChartAxis::SetStartPosition(double v) {
    if (StoreIfChanged(startPosition_, v)) StoreAndRepaint();
}
void TChartAxis::SetEndPosition(double v) {
    if (StoreIfChanged(endPosition_, v)) StoreAndRepaint();
}
void TChartAxis::SetPositionPercent(double v) {
    if (StoreIfChanged(positionPercent_, v)) StoreAndRepaint();
}
void TChartAxis::SetPositionUnits(TChartUnits v) {
    if (StoreIfChanged(positionUnits_, v)) StoreAndRepaint();
}
void TChartAxis::SetRoundFirstLabel(bool v) {
    if (StoreIfChanged(roundFirstLabel_, v)) StoreAndRepaint();
}
void TChartAxis::SetTickInnerLength(int v) {
    if (StoreIfChanged(tickInnerLength_, v)) StoreAndRepaint();
}
void TChartAxis::SetTickLength(int v) {
    if (StoreIfChanged(tickLength_, v)) StoreAndRepaint();
}
void TChartAxis::SetTickOnLabelsOnly(bool v) {
    if (StoreIfChanged(tickOnLabelsOnly_, v)) StoreAndRepaint();
}
void TChartAxis::SetTitleSize(int v) {
    if (StoreIfChanged(titleSize_, v)) StoreAndRepaint();
}
void TChartAxis::SetVisible(bool v) {
    if (StoreIfChanged(visible_, v)) StoreAndRepaint();
}

void TChartAxis::SetZPosition(double value) {
    if (value == 0) value = 0.01;
    if (StoreIfChanged(zPosition_, value)) StoreAndRepaint();
}

// ---- limits ----

void TChartAxis::SetLimits(double minimum, double maximum) {
    automatic_ = automaticMinimum_ = automaticMaximum_ = false;
    if (minimum > maximum) std::swap(minimum, maximum);
    minimum_ = minimum;
    maximum_ = maximum;
    // Keeps the range from being empty: 5 to 5 becomes 5 to 5.0000000001.
    if (maximum_ - minimum_ < 1e-10) maximum_ = minimum_ + 1e-10;
    StoreAndRepaint();
    // Comes last, when the new limits are in place to be passed on.
    if (chart_) chart_->ApplyLinkedRange(this);
}

// Puts back all five values as given. Unlike SetLimits it neither orders nor widens the limits,
// nor turns the automatic flags off.
void TChartAxis::RestoreScale(bool automatic, bool automaticMinimum, bool automaticMaximum, double minimum,
                              double maximum) {
    automatic_ = automatic;
    automaticMinimum_ = automaticMinimum;
    automaticMaximum_ = automaticMaximum;
    minimum_ = minimum;
    maximum_ = maximum;
    StoreAndRepaint();
}

void TChartAxis::ShiftRange(double offset, bool checkLimits) {
    if (checkLimits) {
        if (!chart_) return;
        // The move is allowed when data lies beyond the shown end it heads for, and is then made
        // in full: with a maximum of 10 and data up to 12, an offset of 5 gives 15.
        const bool beyondTop = offset > 0 && chart_->ComputeAxisExtreme(this, false, horizontal_) > maximum_;
        const bool beyondBottom = offset < 0 && chart_->ComputeAxisExtreme(this, true, horizontal_) < minimum_;
        if (!beyondTop && !beyondBottom) return;
    }
    // With a flag left on, the next ReadAutomaticRange would overwrite the shifted limit.
    automatic_ = automaticMinimum_ = automaticMaximum_ = false;
    maximum_ += offset;
    minimum_ += offset;
    StoreAndRepaint();
}

void TChartAxis::ReadAutomaticRange() {
    if (!chart_) return;
    // Overwrites the stored limit, so one set by hand survives only while its end is not
    // automatic.
    if (automatic_ || automaticMaximum_) maximum_ = chart_->ComputeAxisExtreme(this, false, horizontal_);
    if (automatic_ || automaticMinimum_) minimum_ = chart_->ComputeAxisExtreme(this, true, horizontal_);
}

void TChartAxis::RecomputeScale() {
    iRange_ = iMaximum_ - iMinimum_;
    iRangeZero_ = iRange_ == 0;
    iScaleFactor_ = 1;
    // From -1e308 to 1e308 the difference overflows, while halved limits are 1e308 apart. At the
    // other extreme, 500 pixels over a range of 1e-310 would be infinite.
    if (!iRangeZero_ && std::isfinite(iMinimum_) && std::isfinite(iMaximum_)) {
        // A range wider than a double holds is measured in halves; one so
        // small that a pixel spans more than a double holds, multiplied up.
        if (!std::isfinite(iRange_))
            iScaleFactor_ = 0.5;
        else if (!std::isfinite(iAxisSize_ / iRange_))
            iScaleFactor_ = kTinyRangeFactor;
    }
    iScaledMinimum_ = iMinimum_ * iScaleFactor_;
    // The limits are scaled before they are subtracted, since their plain difference may already
    // be infinite. An empty range gets scale 0 instead of a division by zero.
    iAxisScale_ = iRangeZero_ ? 0 : iAxisSize_ / (iMaximum_ * iScaleFactor_ - iScaledMinimum_);
    if (logarithmic_) {
        // A limit of 0 or below has no logarithm and counts as 1, whose logarithm is 0.
        iLogMin_ = iMinimum_ > 0 ? std::log(iMinimum_) : 0;
        iLogMax_ = iMaximum_ > 0 ? std::log(iMaximum_) : 0;
        iLogRange_ = iLogMax_ - iLogMin_;
        iAxisLogScale_ = iLogRange_ == 0 ? 0 : iAxisSize_ / iLogRange_;
    }
    if (chart_) {
        // The position is a percentage of the plot height for a depth axis and of the 3D depth for
        // the others: 50 of 40 pixels is 20.
        const int d = depth_ ? chart_->PlotRect().Height() : chart_->Depth3DWidth();
        iZPos_ = static_cast<int>(Round(zPosition_ * d * 0.01));
    }
}

void TChartAxis::ComputeEffectiveRange() {
    ReadAutomaticRange();
    // Starts again from the stored limits each time, so rounding does not build up.
    iMaximum_ = maximum_;
    iMinimum_ = minimum_;
    iAxisDateTime_ = ValuesAreDateTime();
    RecomputeScale();
    if (iAxisSize_ == 0 || iRangeZero_) return;
    bool rounded = false;
    double inc = 0;
    // Only an automatic end is rounded; a limit set by hand is shown exactly.
    if (maximumRound_ && (automatic_ || automaticMaximum_)) {
        inc = LabelStep();
        if (inc != 0) {
            // With a step of 20, a maximum of 93 becomes 100, and below a minimum of 7 becomes 0.
            iMaximum_ = inc * std::ceil(iMaximum_ / inc);
            rounded = true;
        }
    }
    if (minimumRound_ && (automatic_ || automaticMinimum_)) {
        if (inc == 0) inc = LabelStep();
        if (inc != 0) {
            iMinimum_ = inc * std::floor(iMinimum_ / inc);
            rounded = true;
        }
    }
    if (rounded) RecomputeScale();
}

void TChartAxis::ComputePixelSpan() {
    int base = 0;
    int size = 0;
    if (depth_) {
        size = chart_ ? chart_->Depth3DWidth() : 0;
    } else if (chart_) {
        const TRect r = chart_->PlotRect();
        base = horizontal_ ? r.Left : r.Top;
        size = horizontal_ ? r.Width() : r.Height();
    }
    // Start and end are percentages of the available length: 0 and 50 on a plot from 100 with
    // width 400 give pixels 100 to 300.
    iStartPos_ = base + static_cast<int>(Round(size * 0.01 * startPosition_));
    iEndPos_ = base + static_cast<int>(Round(size * 0.01 * endPosition_));
    iAxisSize_ = iEndPos_ - iStartPos_;
    iCenterPos_ = (iStartPos_ + iEndPos_) / 2;
    RecomputeScale();
}

// Widens the range so that the old one fits between the margins. For 0..80 on pixels 0..100 with
// margins of 10, the span shrinks to 10..90, where pixels 0 and 100 read as -10 and 90. The full
// span is then restored with -10..90 as its range.
void TChartAxis::ApplyPixelMargins(const TRect& margins) {
    const int m1 = horizontal_ ? margins.Left : margins.Top;
    const int m2 = horizontal_ ? margins.Right : margins.Bottom;
    const int s0 = iStartPos_;
    const int e0 = iEndPos_;
    iStartPos_ = s0 + m1;
    iEndPos_ = e0 - m2;
    iAxisSize_ = iEndPos_ - iStartPos_;
    const double atStart = ScreenToValue(s0);
    const double atEnd = ScreenToValue(e0);
    ComputePixelSpan();
    iMaximum_ = atStart;
    iMinimum_ = atEnd;
    // On a horizontal axis that is not inverted the start pixel carries the smaller value, so the
    // two arrive crossed.
    if (iMinimum_ > iMaximum_) std::swap(iMinimum_, iMaximum_);
    RecomputeScale();
}

// Lasts until ComputePixelSpan next derives the span from the plot area.
void TChartAxis::SetPixelSpan(int start, int end) {
    iStartPos_ = start;
    iEndPos_ = end;
    iAxisSize_ = end - start;
    iCenterPos_ = (start + end) / 2;
    RecomputeScale();
}

// Changes the working range only; ComputeEffectiveRange goes back to the stored limits.
void TChartAxis::SetEffectiveRange(double minimum, double maximum) {
    iMinimum_ = minimum;
    iMaximum_ = maximum;
    RecomputeScale();
}

bool TChartAxis::ValuesAreDateTime() const {
    if (!chart_) return false;
    // The first active series with a value list for this axis decides; later ones are not asked.
    for (int i = 0; i < chart_->SeriesCount(); ++i) {
        TChartSeries* series = chart_->SeriesAt(i);
        if (!series->Active()) continue;
        if (TChartValueList* list = series->ValueListForAxis(this)) return list->DateTime();
    }
    return false;
}

// ---- value <-> pixel ----

int TChartAxis::CurvedValueToScreenX(double x) const {
    // A depth axis is converted on the linear scale, before any logarithm is taken.
    if (depth_) {
        if (iRangeZero_) return iCenterPos_;
        return static_cast<int>(
            Round(inverted_ ? (iMaximum_ * iScaleFactor_ - x * iScaleFactor_) * iAxisScale_ : ScaledOffset(x)));
    }
    if (iLogRange_ == 0) return iCenterPos_;
    // Without a logarithm, such a value is placed at the end where the smallest values stand.
    if (x <= 0) return inverted_ ? iEndPos_ : iStartPos_;
    if (inverted_) return iStartPos_ + static_cast<int>(Round(iAxisLogScale_ * (iLogMax_ - std::log(x))));
    // For 1..1000 on pixels 0..300, each power of ten takes 100 pixels, so 10 lands at 100.
    return iStartPos_ + static_cast<int>(Round(iAxisLogScale_ * (std::log(x) - iLogMin_)));
}

// Pixels grow downward, so distances are taken from iEndPos_ upward: on the same 0..300 span the
// value 10 lands at 200.
int TChartAxis::CurvedValueToScreenY(double x) const {
    if (iLogRange_ == 0) return iCenterPos_;
    if (x <= 0) return inverted_ ? iStartPos_ : iEndPos_;
    if (inverted_) return iEndPos_ - static_cast<int>(Round(iAxisLogScale_ * (iLogMax_ - std::log(x))));
    return iEndPos_ - static_cast<int>(Round(iAxisLogScale_ * (std::log(x) - iLogMin_)));
}

int TChartAxis::ValueToScreen(double value) const {
    return horizontal_ ? ValueToScreenX(value) : ValueToScreenY(value);
}

double TChartAxis::ScreenToValue(int p) const {
    if (!logarithmic_) {
        if (iAxisSize_ < 1) return 0;
        const int offset = inverted_ ? iEndPos_ - p : p - iStartPos_;
        if (iScaleFactor_ == 1) {
            const double a = offset * iRange_ / iAxisSize_;
            // A vertical axis has its maximum at the top: for 0..100 on pixels 0..200, pixel 50
            // gives 100 - 25 = 75.
            return horizontal_ ? iMinimum_ + a : iMaximum_ - a;
        }
        const double scaledMaximum = iMaximum_ * iScaleFactor_;
        // Divides before multiplying, because a very wide range times the offset could overflow.
        const double a = offset * ((scaledMaximum - iScaledMinimum_) / iAxisSize_);
        return (horizontal_ ? iScaledMinimum_ + a : scaledMaximum - a) / iScaleFactor_;
    }
    // which limit stands at the start pixel
    const bool minimumAtStart = horizontal_ != inverted_;
    // The limits are returned as they stand, because going through the logarithm could change
    // them: a minimum of 0 would come back as 1.
    if (p == iStartPos_) return minimumAtStart ? iMinimum_ : iMaximum_;
    if (p == iEndPos_) return minimumAtStart ? iMaximum_ : iMinimum_;
    if (iLogRange_ == 0 || iAxisSize_ == 0) return iMinimum_;
    const double c = (inverted_ ? iEndPos_ - p : p - iStartPos_) * iLogRange_ / iAxisSize_;
    // The inverse of the logarithmic conversions above: pixel 100 of 0..300 on a horizontal
    // 1..1000 axis gives 10 again.
    return horizontal_ ? std::exp(iLogMin_ + c) : std::exp(iLogMax_ - c);
}
