// What an axis publishes, and what of it form data holds: only
// the settings that differ from their defaults, some of which depend on the
// axis (its side, whether it is a custom or a depth axis, its limits' flags).

#include "chart/axes/ChartAxis.h"

#include "chart/axes/ChartDepthAxis.h"
#include "chart/core/ChartConst.h"
#include "chart/panel/CustomAxisPanel.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Picture.h"

#include <cstdint>
#include <string_view>
#include <utility>

const TEnumInfo& AxisLabelStyleInfo() {
    static const TEnumInfo info("TAxisLabelStyle", {"talAuto", "talNone", "talValue", "talMark", "talText"});
    return info;
}

const TEnumInfo& AxisLabelAlignInfo() {
    static const TEnumInfo info("TAxisLabelAlign", {"alDefault", "alOpposite"});
    return info;
}

const TEnumInfo& ChartUnitsInfo() {
    static const TEnumInfo info("TChartUnits", {"muPercent", "muPixels"});
    return info;
}

// Builds the axis's property table once, on the first call, as a chain in which each Stored
// condition qualifies the property named just before it. Settings with a fixed simple default pass
// it as the last argument. Those without one, such as Increment or Visible, carry a condition
// instead, and that condition alone holds the value that is left out of form data. Changing a
// default therefore means changing it here and where the axis sets its initial value, or forms
// saved earlier will load differently.
const TClassInfo& TChartAxis::StaticClass() {
    using A = TChartAxis;
    // Some conditions depend on other settings. Maximum is written only when both Automatic and
    // AutomaticMaximum are off, and Minimum likewise, so limits that the axis computes itself do
    // not end up in the form. Visible compares with the opposite of IsDepthAxis: a visible
    // ordinary axis gives true != true and is left out, while a visible depth axis gives true !=
    // false and is written. Object entries hand out a pointer to the axis's own member, so there
    // is nothing for a caller to free.
    static const TClassInfo info = TPublished<A>("TChartAxis", TCollectionItem::StaticClass())
        .Boolean("Automatic", &A::Automatic, &A::SetAutomatic, true)
        .Boolean("AutomaticMaximum", &A::AutomaticMaximum, &A::SetAutomaticMaximum, true)
        .Boolean("AutomaticMinimum", &A::AutomaticMinimum, &A::SetAutomaticMinimum, true)
        .Object("Axis", &TChartAxisPen::StaticClass, [](A& a) { return &a.axisPen_; }, nullptr)
        .String("AxisValuesFormat", &A::AxisValuesFormat, &A::SetAxisValuesFormat)
        .Stored([](const A& a) { return a.AxisValuesFormat() != ChartConst::DefaultValueFormat; })
        .String("DateTimeFormat", &A::DateTimeFormat, &A::SetDateTimeFormat)
        .Stored([](const A& a) { return !a.DateTimeFormat().empty(); })
        .Boolean("ExactDateTime", &A::ExactDateTime, &A::SetExactDateTime, true)
        .Object("Grid", &TAxisGridPen::StaticClass, [](A& a) { return &a.grid_; }, nullptr)
        .Boolean("GridCentered", &A::GridCentered, &A::SetGridCentered, false)
        .Float("Increment", &A::Increment, &A::SetIncrement)
        .Stored([](const A& a) { return a.Increment() != 0; })
        .Boolean("Inverted", &A::Inverted, &A::SetInverted, false)
        .Boolean("Horizontal", &A::Horizontal, &A::SetHorizontal)
        .Stored(&A::IsCustom)
        .Boolean("OtherSide", &A::OtherSide, &A::SetOtherSide)
        .Stored(&A::IsCustom)
        .Boolean("Labels", &A::Labels, &A::SetLabels, true)
        .Enumeration("LabelsAlign", AxisLabelAlignInfo(), &A::LabelsAlign, &A::SetLabelsAlign, alDefault)
        .Boolean("LabelsAlternate", &A::LabelsAlternate, &A::SetLabelsAlternate, false)
        .Integer("LabelsAngle", &A::LabelsAngle, &A::SetLabelsAngle, 0)
        .Boolean("LabelsExponent", &A::LabelsExponent, &A::SetLabelsExponent, false)
        .Object("LabelsFont", &TFont::StaticClass, [](A& a) { return &a.LabelsFont(); }, nullptr)
        .Boolean("LabelsMultiLine", &A::LabelsMultiLine, &A::SetLabelsMultiLine, false)
        .Boolean("LabelsOnAxis", &A::LabelsOnAxis, &A::SetLabelsOnAxis, true)
        .Integer("LabelsSeparation", &A::LabelsSeparation, &A::SetLabelsSeparation, 10)
        .Integer("LabelsSize", &A::LabelsSize, &A::SetLabelsSize, 0)
        .Enumeration("LabelStyle", AxisLabelStyleInfo(), &A::LabelStyle, &A::SetLabelStyle, talAuto)
        .Boolean("Logarithmic", &A::Logarithmic, &A::SetLogarithmic, false)
        .Float("LogarithmicBase", &A::LogarithmicBase, &A::SetLogarithmicBase)
        .Stored([](const A& a) { return a.LogarithmicBase() != 10; })
        .Float("Maximum", &A::Maximum, &A::SetMaximum)
        .Stored([](const A& a) { return !a.Automatic() && !a.AutomaticMaximum(); })
        .Integer("MaximumOffset", &A::MaximumOffset, &A::SetMaximumOffset, 0)
        .Boolean("MaximumRound", &A::MaximumRound, &A::SetMaximumRound, false)
        .Float("Minimum", &A::Minimum, &A::SetMinimum)
        .Stored([](const A& a) { return !a.Automatic() && !a.AutomaticMinimum(); })
        .Integer("MinimumOffset", &A::MinimumOffset, &A::SetMinimumOffset, 0)
        .Boolean("MinimumRound", &A::MinimumRound, &A::SetMinimumRound, false)
        .Object("MinorGrid", &TChartPen::StaticClass, [](A& a) { return &a.minorGrid_; }, nullptr)
        .Integer("MinorTickCount", &A::MinorTickCount, &A::SetMinorTickCount, 3)
        .Integer("MinorTickLength", &A::MinorTickLength, &A::SetMinorTickLength, 2)
        .Object("MinorTicks", &TChartPen::StaticClass, [](A& a) { return &a.minorTicks_; }, nullptr)
        .Float("StartPosition", &A::StartPosition, &A::SetStartPosition)
        .Stored([](const A& a) { return a.StartPosition() != 0; })
        .Float("EndPosition", &A::EndPosition, &A::SetEndPosition)
        .Stored([](const A& a) { return a.EndPosition() != 100; })
        .Float("PositionPercent", &A::PositionPercent, &A::SetPositionPercent)
        .Stored([](const A& a) { return a.PositionPercent() != 0; })
        .Enumeration("PositionUnits", ChartUnitsInfo(), &A::PositionUnits, &A::SetPositionUnits, muPercent)
        .Boolean("RoundFirstLabel", &A::RoundFirstLabel, &A::SetRoundFirstLabel, true)
        .Integer("TickInnerLength", &A::TickInnerLength, &A::SetTickInnerLength, 0)
        .Integer("TickLength", &A::TickLength, &A::SetTickLength, 4)
        .Object("Ticks", &TChartPen::StaticClass, [](A& a) { return &a.ticksPen_; }, nullptr)
        .Object("TicksInner", &TChartPen::StaticClass, [](A& a) { return &a.ticksInner_; }, nullptr)
        .Boolean("TickOnLabelsOnly", &A::TickOnLabelsOnly, &A::SetTickOnLabelsOnly, true)
        .Object("Title", &TChartAxisTitle::StaticClass, [](A& a) { return &a.title_; }, nullptr)
        .Integer("TitleSize", &A::TitleSize, &A::SetTitleSize, 0)
        .Boolean("Visible", &A::Visible, &A::SetVisible)
        .Stored([](const A& a) { return a.Visible() != !a.IsDepthAxis(); })  // depth axes start hidden
        .Float("ZPosition", &A::ZPosition, &A::SetZPosition)
        .Stored(&A::ZPositionStored)
        .Event("OnDrawLabel", &A::OnDrawLabel, &A::OnDrawLabel)
        .Build();
    return info;
}

namespace {

// Axes and their titles can be made by name from form data while the engine is loaded.
struct AxisClassRegistration {
    // Runs during static initialisation, before any form can be read by this code. It passes the
    // StaticClass functions themselves rather than their results, so this loop forces no property
    // table to be built.
    AxisClassRegistration() {
        for (const auto& [name, info] : kClasses) RegisterClassByName(name, info);
    }
    // Takes out the same names at unload or exit, so that no function pointer into this module
    // stays registered after it has gone.
    ~AxisClassRegistration() {
        for (const auto& [name, info] : kClasses) UnRegisterClassByName(name, info);
    }
    // Being constexpr, the table is ready before any constructor runs at start-up, which the
    // registration above depends on. Both loops read it, so a class added here is registered and
    // unregistered together.
    static constexpr std::pair<std::string_view, const TClassInfo& (*)()> kClasses[] = {
        {"TChartAxisTitle", &TChartAxisTitle::StaticClass}, {"TChartAxis", &TChartAxis::StaticClass},
        {"TChartDepthAxis", &TChartDepthAxis::StaticClass}, {"TChartAxisPen", &TChartAxisPen::StaticClass},
        {"TAxisGridPen", &TAxisGridPen::StaticClass}};
} axisPropertiesRegistration;

}  // namespace

// The entry point for callers that hold only a TPersistent. The cast also accepts classes derived
// from TChartAxis, such as a depth axis, and passes them to the overload taking a reference. A
// null source fails the cast and goes to the base class with sources of other types.
void TChartAxis::Assign(const TPersistent* source) {
    if (const auto* axis = dynamic_cast<const TChartAxis*>(source))
        Assign(*axis);
    else
        TPersistent::Assign(source);
}

// Custom means being listed in the chart's CustomAxes, compared by address. There is no flag to
// keep in step: an axis changes its answer as soon as it enters or leaves that collection. The
// property table uses this to write Horizontal and OtherSide for custom axes alone. Each call
// walks the list, and an axis without a chart is never custom.
bool TChartAxis::IsCustom() const {
    if (!chart_) return false;
    for (int i = 0; i < chart_->CustomAxes().Count(); ++i)
        if (chart_->CustomAxes().GetAxis(i) == this) return true;
    return false;
}

// The value left out depends on the side: 100 for an axis on the other side, about zero for the
// rest, and a depth axis writes none at all. An other-side axis at 0 is therefore written,
// although 0 is left out on the near side.
bool TChartAxis::ZPositionStored() const {
    if (depth_) return false;
    if (otherSide_) return zPosition_ != 100;
    // The small margin leaves out positions up to 0.011: 0.01 is skipped, 0.02 is written.
    return zPosition_ > 0.011;
}
