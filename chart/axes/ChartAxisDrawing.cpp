// The drawing side of an axis: label sizes, the bands it reserves beside the
// chart rectangle, label and title writing, line, ticks and grids.

#include "chart/axes/ChartAxis.h"

#include "chart/axes/DateTimeSteps.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/geometry/ChartGeometry.h"
#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeries.h"
#include "platform/system/Angles.h"
#include "ui/core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Bounds the loop in WidestValueLabel, so a tiny step over a wide range cannot stall the layout;
// labels past this count go unmeasured.
constexpr int MostMeasuredLabels = 5000;

// The remainder of a negative number is negative in C++, hence the added turn: -90 becomes 270,
// and 450 becomes 90. Callers can then compare against 0, 90, 180 and 270 directly.
int NormalAngle(int angle) { return ((angle % 360) + 360) % 360; }

// Lines are separated by a carriage return. Empty text has 0 lines, "a\rb" has 2, and "a\r" has 1
// because a separator at the very end opens no further line.
int LineCount(const std::string& text) {
    int n = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\r', start);
        ++n;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return n;
}

}  // namespace

// ---- sizes ----

bool TChartAxis::RunsAlongAxis(int angle) const {
    angle = NormalAngle(angle);
    // Text parallel to the axis needs a band of only the font height. Every other angle, 45
    // included, counts as crossing the axis and is measured by its width.
    return horizontal_ ? (angle == 0 || angle == 180) : (angle == 90 || angle == 270);
}

int TChartAxis::WidestValueLabel() {
    const double inc = LabelStep();
    double first = iMinimum_;
    double last = iMaximum_;
    // Rounded labels stand on multiples of the step, so the walk covers those instead of the raw
    // limits. With limits 3 and 47 and a step of 10, the texts measured are those of 40, 30, 20,
    // 10 and 0.
    if (inc != 0 && ((iAxisDateTime_ && exactDateTime_) || roundFirstLabel_)) {
        first = std::trunc(iMinimum_ / inc) * inc;
        last = std::trunc(iMaximum_ / inc) * inc;
    }
    // the chart's label rewriting stays out of the measurement
    TAxisOnGetLabel saved = std::move(chart_->OnGetAxisLabel);
    // Moving the handler out does not promise to leave the source empty, so it is cleared
    // explicitly. It has to be put back before returning, or the chart loses its label rewriting.
    chart_->OnGetAxisLabel = nullptr;
    int widest = 0;
    int lines = 0;
    if (inc != 0) {
        int count = 0;
        for (double v = last; v >= first && count < MostMeasuredLabels; v -= inc, ++count) {
            widest = std::max(widest, chart_->WidestLineWidth(ValueLabelText(v), lines));
            // Stops when the subtraction no longer lowers the value, as when the step is lost to
            // rounding: 1e17 - 1 is still 1e17 in a double.
            if (!(v - inc < v)) break;
        }
    } else {
        // With no step there is nothing to walk, so the two limits stand in for all the labels.
        widest = std::max(chart_->WidestLineWidth(ValueLabelText(first), lines),
                          chart_->WidestLineWidth(ValueLabelText(last), lines));
    }
    chart_->OnGetAxisLabel = std::move(saved);
    return widest + chart_->Canvas()->TextWidth(" ");
}

int TChartAxis::WidestLabel() {
    if (!chart_ || !chart_->Canvas()) return 0;
    if (!items_.Automatic()) {
        // each item in its own font
        int widest = 0;
        int lines = 0;
        for (int i = 0; i < items_.Count(); ++i) {
            TAxisItem& item = items_.GetItem(i);
            chart_->Canvas()->SelectChartFont(item.Font());
            // An item without a text of its own is measured by the formatted text of its value.
            widest = std::max(widest,
                              chart_->WidestLineWidth(item.Text().empty() ? ValueLabelText(item.Value()) : item.Text(), lines));
        }
        // The loop leaves the last item's font selected; callers measure and write on in the
        // labels font.
        SelectLabelsFont();
        return widest;
    }
    switch (EffectiveLabelStyle()) {
        case talValue: return WidestValueLabel();
        case talText: return chart_->WidestTextWidth();
        case talMark: return chart_->WidestMarkWidth();
        default: return 0;
    }
}

void TChartAxis::SelectLabelsFont() {
    if (chart_ && chart_->Canvas()) chart_->Canvas()->SelectChartFont(items_.Font());
}

namespace {

// A band beside the plot counts at most the pixel limit either way, so that
// edges moved by a few bands cannot wrap.
int PinnedBand(long long size) {
    // The limit is 67,108,863, so about thirty pinned bands can be added up before an int would
    // overflow. Sizes come in as long long so that their sum is still exact when it is pinned.
    return static_cast<int>(std::clamp<long long>(size, -TChartAxis::ClampLimit, TChartAxis::ClampLimit));
}

}  // namespace

// Gives the depth of the label band, measured across the axis. A nonzero fixed size wins over any
// measurement and is not doubled for alternating labels; a measured one is, since those labels
// stand in two rows.
int TChartAxis::LabelAreaSize() {
    if (labelsSize_ != 0) return PinnedBand(labelsSize_);
    SelectLabelsFont();
    int size = RunsAlongAxis(labelsAngle_) ? (chart_ ? chart_->FontHeightAt(labelsAngle_) : 0) : WidestLabel();
    if (labelsAlternate_) size *= 2;
    return size;
}

// Ticks start beyond the line, so their sizes add up, while minor ticks share the same strip and
// count only if they reach further. A visible line of width 1 with ticks of 4 and minor ticks of 2
// gives 2 + 4 = 6.
int TChartAxis::LineAndTicksSize() const {
    long long size = (axisPen_.Visible() ? axisPen_.Width() + 1LL : 0) + (ticksPen_.Visible() ? tickLength_ : 0);
    if (minorTicks_.Visible()) size = std::max<long long>(size, minorTickLength_);
    return PinnedBand(size);
}

int TChartAxis::TitleTextSize() {
    if (titleSize_ != 0) return PinnedBand(titleSize_);
    chart_->Canvas()->SelectChartFont(title_.Font());
    int lines = 0;
    if (RunsAlongAxis(title_.Angle())) return chart_->FontHeightAt(title_.Angle());
    return chart_->WidestLineWidth(title_.Caption(), lines);
}

int TChartAxis::OutwardExtent() {
    if (!chart_ || !chart_->Canvas()) return 0;
    // Label texts, and so their widths, depend on the current limits; the range must be refreshed
    // before anything is measured.
    ComputeEffectiveRange();
    int size = LineAndTicksSize() + LabelAreaSize();
    if (title_.Visible() && !title_.Caption().empty()) size += TitleTextSize();
    return size;
}

// ---- layout ----

int TChartAxis::SideOf(const TRect& r) const {
    if (horizontal_) return otherSide_ ? r.Top : r.Bottom;
    return otherSide_ ? r.Right : r.Left;
}

// A positive offset moves the coordinate into the chart, whichever side the axis is on.
// Percentages refer to the size across the axis: with a rectangle from 100 to 500 and 25 percent,
// d is 100, so a left axis moves to 200 and a right axis to 400.
int TChartAxis::WithPositionOffset(int coordinate, const TRect& r) const {
    if (positionPercent_ == 0) return coordinate;
    int d = positionUnits_ == muPixels
                ? static_cast<int>(Round(positionPercent_))
                : static_cast<int>(Round(positionPercent_ * 0.01 * (horizontal_ ? r.Height() : r.Width())));
    if (otherSide_) d = -d;
    return horizontal_ ? coordinate - d : coordinate + d;
}

int TChartAxis::Outward(int coordinate, int by) const {
    // Left and top axes have their outside at smaller coordinates, right and bottom axes at larger
    // ones.
    const bool towardsLess = horizontal_ ? otherSide_ : !otherSide_;
    return towardsLess ? coordinate - by : coordinate + by;
}

void TChartAxis::Shrink(TRect& r, int by) const {
    if (horizontal_) {
        if (otherSide_)
            r.Top += by;
        else
            r.Bottom -= by;
    } else if (otherSide_) {
        r.Right -= by;
    } else {
        r.Left += by;
    }
}

// Works in two ways. Without `inflate` the rectangle is left alone and the bands are stacked
// outwards from the axis line. With it the rectangle is cut from the outside in: title, labels,
// then wall, line and ticks. From Left = 0 with bands of 15, 30 and 6, the title lands at 15, the
// labels at 45, and the rectangle starts at 51.
void TChartAxis::ReserveBands(TRect& r, bool inflate) {
    // Has to come before any label is measured, because WidestValueLabel reads this flag to choose
    // its first and last value.
    iAxisDateTime_ = ValuesAreDateTime();
    if (!inflate) {
        axisPosition_ = WithPositionOffset(SideOf(r), r);
        labelPosition_ = Outward(axisPosition_, LineAndTicksSize());
        titlePosition_ = Outward(labelPosition_, LabelAreaSize());
        return;
    }
    // The position offset is a share of the rectangle before the bands were cut from it, so the
    // title and label bands move by the same amount.
    const TRect original = r;
    // A depth axis takes its title position from the rectangle's edge and reserves no room for the
    // title.
    if (depth_) {
        titlePosition_ = otherSide_ ? r.Right : r.Left;
    } else if (title_.Visible() && !title_.Caption().empty()) {
        Shrink(r, TitleTextSize());
        titlePosition_ = SideOf(r);
    }
    if (labels_) {
        Shrink(r, LabelAreaSize());
        labelPosition_ = SideOf(r);
    }
    const int lineRoom = chart_->GetAxisWallSize(this) + LineAndTicksSize();
    // A total of zero or less leaves the rectangle as it is instead of widening it.
    if (lineRoom > 0) Shrink(r, lineRoom);
    titlePosition_ = WithPositionOffset(titlePosition_, original);
    labelPosition_ = WithPositionOffset(labelPosition_, original);
}

void TChartAxis::PlaceTitleByLabels() { titlePosition_ = Outward(labelPosition_, LabelAreaSize()); }

// ---- writing labels and titles ----

void TChartAxis::PlaceLabel(int position, const std::string& text, TAxisItem* item, double value) {
    // With ticks on labels only, the tick is recorded as its label is placed. PaintAxis must
    // therefore place all labels before it draws ticks or grid lines from ticks_.
    if (tickOnLabelsOnly_) RecordTick(position, value);
    TCanvas3D* canvas = chart_->Canvas();
    canvas->Brush().SetStyle(TBrushStyle::bsClear);
    canvas->AssignBackMode(TRANSPARENT_MODE);
    if (depth_) {
        TView3DOptions& view = chart_->View3DOptions();
        if (view.Rotation() == 360 || view.Orthogonal()) position += chart_->FontHeight() / 2;
        int band = labelPosition_;
        if (!otherSide_) band -= canvas->TextWidth("W") / 2 + 2;
        // On a depth axis the roles change: the band is the x coordinate, the row is y, and the
        // position along the axis is the depth z.
        WriteText(band, DepthLineRow(), labelsAngle_, text, nullptr, position);
        return;
    }
    int band = labelPosition_;
    if (labelsAlternate_) {
        // The flag flips before it is used and PaintAxis starts it as `horizontal_`. The first
        // label of a horizontal axis thus stays in the near row, while the first of a vertical
        // axis goes to the outer one.
        alternateToggle_ = !alternateToggle_;
        if (alternateToggle_) band = horizontal_ ? Outward(band, chart_->FontHeight()) : Outward(band, WidestLabel());
    }
    // an item writes in its own font; an automatic label is kept as a
    // transparent item of its own and keeps the labels font
    if (item && !items_.Automatic())
        canvas->SelectChartFont(item->Font());
    else if (!items_.Automatic())
        SelectLabelsFont();
    // The recorded item serves as the label's box, so DrawLabelBox has somewhere to store the
    // rectangle. PaintAxis forgets the old records before each pass, which keeps them from piling
    // up.
    if (!item && items_.Automatic()) item = &items_.Record(value, text);
    if (horizontal_)
        WriteText(position, band, labelsAngle_, text, item, iZPos_);
    else
        WriteText(band, position, labelsAngle_, text, item, iZPos_);
}

// The box goes first so that the text lies on top of it. OnDrawLabel runs later, in PaintText, so
// the box follows the text and place measured here, not what the handler makes of them.
void TChartAxis::WriteText(int x, int y, int angle, const std::string& text, TChartCustomShape* box, int z) {
    const TextLayout layout = MeasureText(x, y, angle, text);
    if (box) DrawLabelBox(*box, LabelBoxRect(layout, text), layout.angle, z);
    PaintText(layout, text, z);
}

// Turns a point on the label band into a start point and an alignment. PaintText advances by one
// line step before it writes each line at a right angle, so for those angles the point returned
// lies one step ahead of the first line.
TChartAxis::TextLayout TChartAxis::MeasureText(int x, int y, int angle, const std::string& text) {
    TCanvas3D* canvas = chart_->Canvas();
    const int a = NormalAngle(angle);
    const int fontHeight = chart_->FontHeightAt(a);
    const int hf = fontHeight / 2;
    unsigned align = TA_LEFT | TA_TOP;
    if (a == 0) {
        if (horizontal_) {
            align = TA_CENTER | (otherSide_ ? TA_BOTTOM : TA_TOP);
        } else {
            if (depth_) {
                align = otherSide_ ? TA_LEFT : TA_RIGHT;
            } else if (labelsAlign_ == alDefault) {
                align = otherSide_ ? TA_LEFT : TA_RIGHT;
            } else {
                align = otherSide_ ? TA_RIGHT : TA_LEFT;
                // Opposite alignment anchors the text at the outer edge of the label area, from
                // where it runs back towards the axis.
                x = Outward(x, LabelAreaSize());
            }
            // Half a line, together with the block offset further down, centres the text on its
            // tick. With a font height of 16 and two lines, y drops by 8 and then by 24; the lines
            // are written at -16 and 0, so the block spans -16 to 16.
            if (!depth_) y -= hf;
        }
    } else if (a == 90) {
        if (horizontal_) {
            align = otherSide_ ? TA_LEFT : TA_RIGHT;
            x -= hf;
        } else {
            align = TA_CENTER | (otherSide_ ? TA_TOP : TA_BOTTOM);
            if (depth_) y += hf;
        }
    } else if (a == 180) {
        if (horizontal_) {
            align = TA_CENTER | (otherSide_ ? TA_TOP : TA_BOTTOM);
        } else {
            align = otherSide_ ? TA_RIGHT : TA_LEFT;
            y += depth_ ? 2 * hf : hf;
        }
    } else if (a == 270) {
        if (horizontal_) {
            align = otherSide_ ? TA_RIGHT : TA_LEFT;
            x += hf;
        } else {
            align = TA_CENTER | (otherSide_ ? TA_BOTTOM : TA_TOP);
            if (depth_) y += hf;
        }
    } else if (a == 45 && horizontal_) {
        if (otherSide_) {
            const int back = canvas->TextWidth("Wj");
            x -= back;
            y -= back;
        } else {
            // Below the chart the slanted text starts away from its tick by its own extent along
            // each direction: a text 40 pixels wide starts 28 pixels to the left and 28 down.
            const int shift = static_cast<int>(Round(canvas->TextWidth(text) * std::sin(platform::DegreesToRadians(45))));
            x -= shift;
            y += shift;
        }
    }

    // multi-line text starts so that the block sits on the band
    const int n = LineCount(text);
    // Lines follow each other in the opposite direction at 180 and 270 degrees, so the step is
    // negative there and PaintText can add it without looking at the sign.
    const int h = (a == 180 || a == 270) ? -fontHeight : fontHeight;
    // The offset depends on which edge of the block must touch the band. On a bottom axis one step
    // is enough, as later lines run away from the axis; on a top axis the whole block of n lines
    // is taken off, so that the last line ends at the band.
    if (a == 0)
        y -= horizontal_ ? (otherSide_ ? n * h : h) : static_cast<int>(Round(h * 0.5 * (n + 1)));
    else if (a == 90)
        x -= horizontal_ ? static_cast<int>(Round(h * 0.5 * (n + 1))) : (otherSide_ ? h : n * h);
    else if (a == 180)
        y -= horizontal_ ? (otherSide_ ? h : n * h) : static_cast<int>(Round(h * 0.5 * (n + 1)));
    else if (a == 270)
        x -= horizontal_ ? static_cast<int>(Round(h * 0.5 * (n + 1))) : (otherSide_ ? n * h : h);
    return TextLayout{x, y, a, align, h, n};
}

// The box around a label's lines, a half "W" wider than the widest line on either side.
TRect TChartAxis::LabelBoxRect(const TextLayout& layout, const std::string& text) {
    const auto [x, y, a, align, h, n] = layout;
    TCanvas3D* canvas = chart_->Canvas();
    const int fontHeight = chart_->FontHeight();
    int lines = 0;
    const int u = chart_->WidestLineWidth(text, lines);
    const int b = fontHeight * n;
    const int bigW = canvas->TextWidth("W");
    const int w = bigW / 2;
    const bool bottomFlag = (align & TA_BOTTOM) != 0;
    // The bits of TA_CENTER include those of TA_RIGHT, so the horizontal part is masked out and
    // compared as a whole. Testing for TA_RIGHT alone would also accept centred text.
    const unsigned horizontalAlign = align & TA_CENTER;
    TRect r{x, y + h, 0, 0};
    if (bottomFlag) r.Top -= b;
    // At every angle the rectangle stays u wide and b high, as for unturned text. These branches
    // only move its anchor; the turn itself is left to DrawShapeOn, which gets the angle from
    // DrawLabelBox.
    if (a == 90) {
        if (horizontalAlign == TA_CENTER) {
            r.Left = otherSide_ ? x + b + w : x + b / 2;
            r.Top = y - u / 2 + b + w;
        } else if (horizontalAlign == TA_RIGHT) {
            r.Left = x + u - bigW;
            r.Top = y + b + bigW;
        } else {
            r.Left = x - b / 2 + w;
            r.Top = y - 2 * b;
        }
    } else if (a == 180) {
        if (horizontalAlign == TA_CENTER) {
            r.Top = bottomFlag ? y - b : y - 2 * b;
        } else if (horizontalAlign == TA_RIGHT) {
            r.Left = x + u + w / 2;
            r.Top = y - 2 * b;
        } else {
            r.Left = x - u;
            r.Top = y - 2 * b;
        }
    } else if (a == 270) {
        if (horizontalAlign == TA_CENTER) {
            r.Left = otherSide_ ? x - b / 2 : x - u / 2;
            r.Top = y - bigW;
        } else if (horizontalAlign == TA_RIGHT) {
            r.Top = y - u / 2 - bigW;
        } else {
            r.Left = x - u + bigW;
            r.Top = y + b + bigW;
        }
    }
    r.Right = r.Left + u;
    r.Bottom = r.Top + b;
    // So far the rectangle runs right from its anchor; alignment now moves it. A text 40 wide at x
    // = 100 covers 100 to 140 when left-aligned, 60 to 100 when right-aligned and 80 to 120 when
    // centred. With a "W" of 12 the centred box then grows to 74 to 126.
    if (horizontalAlign == TA_RIGHT) {
        r.Right = r.Left;
        r.Left -= u;
    } else if (horizontalAlign == TA_CENTER) {
        const int half = (r.Right - r.Left) / 2;
        r.Left -= half;
        r.Right -= half;
    }
    r.Left -= w;
    r.Right += w;
    return r;
}

// The layout is taken by value, so the line steps and whatever the handler changes stay within
// this call.
void TChartAxis::PaintText(TextLayout layout, const std::string& text, int z) {
    auto& [x, y, a, align, h, n] = layout;
    TCanvas3D* canvas = chart_->Canvas();
    canvas->SetTextAlign(align);
    std::string shown = text;
    bool draw = true;
    if (OnDrawLabel) {
        OnDrawLabel(this, x, y, z, shown, draw);
        // The handler may have added or removed line breaks, so the measured line count no longer
        // holds.
        if (draw) n = LineCount(shown);
    }
    if (draw) {
        std::size_t start = 0;
        // The count of lines keeps `start` within the text: after the last line it lies past the
        // end, where another substr would throw. Empty text has no lines and writes nothing.
        for (int line = 0; line < n; ++line) {
            std::size_t end = shown.find('\r', start);
            if (end == std::string::npos) end = shown.size();
            const std::string part = shown.substr(start, end - start);
            start = end + 1;
            if (a == 0) {
                y += h;
                WriteLine(x, y, z, part);
            } else {
                // At 90 and 270 degrees the lines stack sideways, at 180 upwards, as h is negative
                // there. Other angles write at the measured point without advancing.
                if (a == 90 || a == 270)
                    x += h;
                else if (a == 180)
                    y += h;
                canvas->TextOutRotated3D(x, y, z, part, a);
            }
        }
    }
    // Put back even when the handler dropped the label, since WriteLine and other drawing take
    // left and top as the normal state.
    canvas->SetTextAlign(TA_LEFT | TA_TOP);
}

void TChartAxis::WriteLine(int x, int y, int z, const std::string& text) {
    TCanvas3D* canvas = chart_->Canvas();
    // Splits at the first "E" or "e", which is itself not written: "1.5E3" becomes "1.5" with a
    // raised "3".
    const std::size_t e = labelsExponent_ ? text.find_first_of("Ee") : std::string::npos;
    if (e == std::string::npos) {
        canvas->TextOutAtDepth(x, y, z, text);
        return;
    }
    const std::string mantissa = text.substr(0, e);
    const std::string exponent = text.substr(e + 1);
    TFont& font = canvas->Font();
    const int size = font.Size();
    // Worked out while the full-size font is still selected, because the height changes with it. A
    // font height of 16 puts the exponent 5 pixels above y.
    const int raised = y - (chart_->FontHeight() - 1) / 2 + 2;
    const unsigned align = canvas->TextAlign();
    if (align != (TA_LEFT | TA_TOP)) {
        // the exponent first, so the mantissa can stand left of it
        font.SetSize(size - size / 4);
        const int width = canvas->TextWidth(exponent) + 1;
        canvas->TextOutAtDepth(align == TA_CENTER ? x + width / 2 : x, raised, z, exponent);
        font.SetSize(size);
        canvas->TextOutAtDepth(x - width, y, z, mantissa);
    } else {
        canvas->TextOutAtDepth(x, y, z, mantissa);
        const int width = canvas->TextWidth(mantissa);
        font.SetSize(size - size / 4);
        canvas->TextOutAtDepth(x + width + 1, raised, z, exponent);
        font.SetSize(size);
    }
}

void TChartAxis::DrawLabelBox(TChartCustomShape& box, TRect r, int angle, int z) {
    TCanvas3D* canvas = chart_->Canvas();
    if (z != 0) r = canvas->ProjectRect(r, z);
    // Stored before the transparency check, so that a label without a visible box still knows its
    // rectangle.
    box.ShapeRect = r;
    if (box.Transparent()) return;
    // already at its depth: drawn flat, or a turned box would be projected twice
    box.DrawShapeOn(*chart_, r, angle, 0);
    canvas->Brush().SetStyle(TBrushStyle::bsClear);
}

void TChartAxis::WriteTitle(int x, int y) {
    chart_->Canvas()->SelectChartFont(title_.Font());
    // the axis drawn before left the background opaque
    chart_->Canvas()->AssignBackMode(TRANSPARENT_MODE);
    if (depth_) {
        TCanvas3D* canvas = chart_->Canvas();
        canvas->Brush().SetStyle(TBrushStyle::bsClear);
        canvas->SetTextAlign(otherSide_ ? TA_LEFT : TA_RIGHT);
        canvas->TextOutRotated3D(x, y, chart_->Depth3DWidth() / 2, title_.Caption(), title_.Angle());
        canvas->SetTextAlign(TA_LEFT | TA_TOP);
        return;
    }
    const bool exponent = labelsExponent_;
    // WriteLine would otherwise split a title at its first "e", turning "Speed" into "Sp" with a
    // raised "ed". The setting is put back once the title is written.
    labelsExponent_ = false;
    chart_->Canvas()->Brush().SetStyle(TBrushStyle::bsClear);
    WriteText(x, y, title_.Angle(), title_.Caption(), &title_, iZPos_);
    labelsExponent_ = exponent;
}

// ---- line, ticks and grids ----

bool TChartAxis::Flat() const { return !chart_->View3D(); }

// The row of the chart rectangle along which a depth axis runs.
int TChartAxis::DepthLineRow() const {
    const TRect& r = chart_->PlotRect();
    return otherSide_ ? r.Bottom - iZPos_ : r.Top + iZPos_;
}

// Draws from `o` pixels outside the axis line over a length `l`; negative values go inwards. For a
// bottom axis at 300 without a wall, 1 and 4 give a stroke from 301 to 305, while -1 and -3 give
// one from 299 to 296.
void TChartAxis::DrawTick(int p, int o, int l) {
    if (l == 0) return;  // a stroke of no length shows nothing
    TCanvas3D* canvas = chart_->Canvas();
    if (depth_) {
        const int row = DepthLineRow();
        if (otherSide_)
            canvas->HorizontalLine3D(axisPosition_ + o, axisPosition_ + o + l, row, p);
        else
            canvas->HorizontalLine3D(axisPosition_ - o, axisPosition_ - o - l, row, p);
        return;
    }
    if (horizontal_) {
        // A top axis leaves the wall size out; the bottom, left and right sides start beyond the
        // wall. PaintAxis must have set `wallSize_` before it draws ticks.
        if (otherSide_)
            canvas->VerticalLine3D(p, axisPosition_ - o, axisPosition_ - o - l, iZPos_);
        else
            canvas->VerticalLine3D(p, axisPosition_ + wallSize_ + o, axisPosition_ + wallSize_ + o + l, iZPos_);
    } else if (otherSide_) {
        canvas->HorizontalLine3D(axisPosition_ + wallSize_ + o, axisPosition_ + wallSize_ + o + l, p, iZPos_);
    } else {
        canvas->HorizontalLine3D(axisPosition_ - wallSize_ - o, axisPosition_ - wallSize_ - o - l, p, iZPos_);
    }
}

void TChartAxis::DrawAxisLine() {
    TCanvas3D* canvas = chart_->Canvas();
    canvas->SelectPen(axisPen_);
    if (depth_) {
        canvas->DepthLine3D(axisPosition_, DepthLineRow(), iStartPos_, iEndPos_);
        return;
    }
    // the line stands outside the walls beside it and runs across the walls at its ends
    int position = axisPosition_;
    int from = iStartPos_;
    int to = iEndPos_;
    if (horizontal_) {
        if (!otherSide_) {
            position += wallSize_;
            from -= chart_->GetAxisWallSize(chart_->LeftAxis());
            to += chart_->GetAxisWallSize(chart_->RightAxis());
        }
    } else {
        position += otherSide_ ? wallSize_ : -wallSize_;
        to += chart_->GetAxisWallSize(chart_->BottomAxis());
    }
    if (axisPen_.LineMode() == lmLine) {
        if (horizontal_)
            canvas->HorizontalLine3D(from, to, position, iZPos_);
        else
            canvas->VerticalLine3D(position, from, to, iZPos_);
        return;
    }
    // a solid bar or rod around the line, the pen's width to either side and in depth
    const int w = axisPen_.Width();
    canvas->Pen().SetStyle(TPenStyle::psClear);
    canvas->Brush().SetStyle(TBrushStyle::bsSolid);
    canvas->Brush().SetColor(axisPen_.Color());
    // The pen's width counts to either side, so a width of 3 around position 100 fills 97 to 103.
    // PaintAxis clears the solid brush again after this method returns.
    const TRect bar = horizontal_ ? TRect{from, position - w, to, position + w} : TRect{position - w, from, position + w, to};
    if (axisPen_.LineMode() == lmCylinder)
        canvas->Cylinder(!horizontal_, bar.Left, bar.Top, bar.Right, bar.Bottom, iZPos_ - w, iZPos_ + w, true);
    else
        canvas->Cube(bar, iZPos_ - w, iZPos_ + w, true);
}

void TChartAxis::PaintGridLine(int p) {
    // Only positions strictly between the ends get a line, so none is drawn on the ends
    // themselves.
    if (!(iStartPos_ < p && p < iEndPos_)) return;
    TCanvas3D* canvas = chart_->Canvas();
    const TRect r = chart_->PlotRect();
    if (depth_) {
        // down the left wall and across the floor
        canvas->VerticalLine3D(r.Left, r.Top, r.Bottom, p);
        canvas->HorizontalLine3D(r.Left, r.Right, r.Bottom, p);
        return;
    }
    auto line = [&](int z) {
        if (horizontal_)
            canvas->VerticalLine3D(p, r.Top + 1, r.Bottom, z);
        else
            canvas->HorizontalLine3D(r.Left + 1, r.Right, p, z);
    };
    if (Flat()) {
        if (horizontal_)
            canvas->VerticalLine(p, r.Top + 1, r.Bottom);
        else
            canvas->HorizontalLine(r.Left + 1, r.Right, p);
        return;
    }
    // With the axis not behind, one line at the front replaces the back-wall and side parts.
    if (!chart_->AxisBehind()) {
        line(0);
        return;
    }
    const int depth = chart_->Depth3DWidth();
    if (!hideBackGrid_) line(depth);
    if (!hideSideGrid_) {
        // The side part starts at a percentage of the depth and runs to the back wall. With a
        // depth of 40 and 25 percent it goes from 10 to 40; at 100 percent nothing is left to
        // draw.
        const int z0 = static_cast<int>(Round(depth * grid_.ZPosition() * 0.01));
        if (z0 != depth) {
            if (horizontal_)
                canvas->DepthLine3D(p, axisPosition_, z0, depth);
            else
                canvas->DepthLine3D(axisPosition_, p, z0, depth);
        }
    }
}

void TChartAxis::PaintGridLines(int tickCount) {
    if (!grid_.Visible()) return;
    TCanvas3D* canvas = chart_->Canvas();
    // A dotted line's gaps show what lies below, not the background colour.
    canvas->AssignBackMode(TRANSPARENT_MODE);
    canvas->Brush().SetStyle(TBrushStyle::bsClear);
    canvas->SelectPenColor(grid_, grid_.Color() == clDefault ? clGray : grid_.Color());
    // An interval of zero or less would never advance the loop below, or would divide by zero in
    // the centred case.
    const int n = std::max(1, grid_.DrawEvery());
    tickCount = std::min(tickCount, static_cast<int>(ticks_.size()));
    if (!grid_.Centered()) {
        for (int i = 0; i < tickCount; i += n) PaintGridLine(ticks_[i]);
    } else {
        // Centred lines stand midway between neighbouring ticks, 120 for ticks at 100 and 140, so
        // there is one fewer than there are ticks.
        for (int i = 1; i < tickCount; ++i)
            if (i % n == 0) PaintGridLine(static_cast<int>(Round((ticks_[i] + ticks_[i - 1]) / 2.0)));
    }
}

void TChartAxis::DrawMinorMark(int p, bool grid) {
    if (!(iStartPos_ < p && p < iEndPos_)) return;
    if (grid)
        PaintGridLine(p);
    else
        DrawTick(p, 1, minorTickLength_);
}

void TChartAxis::DrawMinorMarks(bool grid) {
    const int count = static_cast<int>(ticks_.size());
    // More marks than the axis has pixels show nothing more; a count from
    // form data could otherwise run for hours.
    const int n = std::min(minorTickCount_, std::max(1, std::abs(iAxisSize_)));
    if (n < 1 || count < 1) return;
    if (!logarithmic_) {
        // The spacing comes from a pair of ticks, so a single one gives nothing to divide.
        if (count < 2) return;
        // The first gap also sets the spacing outside the outermost ticks. With ticks at 100 and
        // 140 and three marks the step is 10: marks go to 90, 80, 70 before the first tick and
        // 150, 160, 170 after the last. DrawMinorMark drops those beyond the axis. A negative gap
        // works too, as the step carries its sign.
        const double step = (ticks_[1] - ticks_[0]) / static_cast<double>(n + 1);
        for (int j = 1; j <= n; ++j) {
            DrawMinorMark(ticks_[0] - static_cast<int>(Round(j * step)), grid);
            DrawMinorMark(ticks_[count - 1] + static_cast<int>(Round(j * step)), grid);
        }
        for (int i = 1; i < count; ++i) {
            const double stepI = (ticks_[i] - ticks_[i - 1]) / static_cast<double>(n + 1);
            for (int j = 1; j <= n; ++j) DrawMinorMark(ticks_[i] - static_cast<int>(Round(j * stepI)), grid);
        }
        return;
    }
    const double base = logarithmicBase_;
    // Lists the values at which a decade starts. Ticks at 1, 10, 100 and 1000 with base 10 give
    // 100, 1, 10 and 1000: the last but one comes from the division, which also supplies the
    // decade below when there is only one tick.
    std::vector<double> decades{tickValues_[count - 1] / base};
    for (int i = 0; i <= count - 3; ++i) decades.push_back(tickValues_[i]);
    decades.push_back(tickValues_[count - 1]);
    std::vector<double> done;
    for (double v : decades) {
        if (std::find(done.begin(), done.end(), v) != done.end()) continue;
        done.push_back(v);
        for (int j = 1; j <= n; ++j) {
            // Marks are spaced evenly by value, not by pixel, so they crowd together towards the
            // top of the decade. From 10 to 100 with three marks the values are 32.5, 55 and 77.5.
            const double m = v + j * (v * base - v) / (n + 1);
            if (m >= iMinimum_ && m <= iMaximum_) DrawMinorMark(ValueToScreen(m), grid);
        }
    }
}

// The order matters: placing the labels can still add ticks, and the line, ticks and grids are
// drawn from the result. Without `calculatePosition` the axis line stays where it was last put, as
// by ReserveBands.
void TChartAxis::PaintAxis(bool calculatePosition) {
    TCanvas3D* canvas = chart_->Canvas();
    alternateToggle_ = horizontal_;
    iAxisDateTime_ = ValuesAreDateTime();
    if (calculatePosition) axisPosition_ = WithPositionOffset(SideOf(chart_->PlotRect()), chart_->PlotRect());

    canvas->BeginGroup("axis");
    if (title_.Visible() && !title_.Caption().empty()) {
        canvas->BeginGroup("title");
        if (depth_)
            WriteTitle(titlePosition_, DepthLineRow());
        else if (horizontal_)
            WriteTitle(iCenterPos_, titlePosition_);
        else
            WriteTitle(titlePosition_, iCenterPos_);
        canvas->EndGroup();
    }

    if (items_.Automatic()) items_.ForgetRecorded();
    SelectLabelsFont();
    ComputeLabels();
    // Nothing called from PlaceLabel may change `labelEntries_`, or this loop would run on over an
    // invalid vector.
    for (const TAxisLabelEntry& label : labelEntries_)
        PlaceLabel(label.Position, label.Text, label.Item >= 0 ? &items_.GetItem(label.Item) : nullptr, label.Value);

    canvas->Brush().SetStyle(TBrushStyle::bsClear);
    canvas->AssignBackMode(TRANSPARENT_MODE);
    // Has to be set before DrawAxisLine and DrawTick, which both shift by it.
    wallSize_ = chart_->GetAxisWallSize(this);
    if (axisPen_.Visible()) DrawAxisLine();
    canvas->Brush().SetStyle(TBrushStyle::bsClear);
    if (ticksPen_.Visible()) {
        canvas->SelectPen(ticksPen_);
        for (int p : ticks_) DrawTick(p, 1, tickLength_);
    }
    PaintGridLines(static_cast<int>(ticks_.size()));
    if (ticksInner_.Visible()) {
        canvas->SelectPen(ticksInner_);
        // Negative gap and length turn DrawTick inwards, into the chart.
        for (int p : ticks_) DrawTick(p, -1, -tickInnerLength_);
    }
    if (!ticks_.empty() && minorTicks_.Visible()) {
        canvas->SelectPen(minorTicks_);
        DrawMinorMarks(false);
    }
    if (!ticks_.empty() && minorGrid_.Visible()) {
        canvas->Brush().SetStyle(TBrushStyle::bsClear);
        canvas->AssignBackMode(TRANSPARENT_MODE);
        canvas->SelectPen(minorGrid_);
        DrawMinorMarks(true);
    }
    canvas->AssignBackMode(OPAQUE_MODE);
    canvas->EndGroup();
}

bool TChartAxis::HitTest(int x, int y) const {
    if (!chart_ || !chart_->AxisIsVisible(this)) return false;
    // The sensitive strip runs from the axis line to the near edge of the labels; without labels
    // it is the line alone.
    const int across0 = labels_ ? std::min(axisPosition_, labelPosition_) : axisPosition_;
    const int across1 = labels_ ? std::max(axisPosition_, labelPosition_) : axisPosition_;
    // widened by 3 pixels on the axis' own side
    const bool axisAtLow = axisPosition_ <= labelPosition_;
    // The extra pixels go on the side away from the labels. A bottom axis at 300 with labels at
    // 306 answers from 297 to 306, a left axis at 50 with labels at 44 from 44 to 53.
    const int low = axisAtLow ? across0 - 3 : across0;
    const int high = axisAtLow ? across1 : across1 + 3;
    TRect r = horizontal_ ? TRect{iStartPos_, low, iEndPos_, high} : TRect{low, iStartPos_, high, iEndPos_};
    if (chart_->View3D() && chart_->Canvas()) {
        // the rectangle as it shows, at the front or on the back for the other side
        const int z = otherSide_ ? chart_->Depth3DWidth() : 0;
        const TPoint a = chart_->Canvas()->ChartToScreen(r.Left, r.Top, z);
        const TPoint b = chart_->Canvas()->ChartToScreen(r.Right, r.Bottom, z);
        // Projection can swap the corners, so the edges are sorted again; otherwise the
        // comparisons below could never hold.
        r = TRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
    }
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}
