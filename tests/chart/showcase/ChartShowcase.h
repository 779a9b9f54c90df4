#pragma once
// A form holding a chart of a short flight: four line series on the left
// axis (altitude, speed and two accelerations), the battery voltage on a
// custom axis at the right, time along the bottom.

#include "chart/panel/Chart.h"
#include "chart/series/LineSeries.h"

#include "ui/forms/Form.h"

#include <array>
#include <memory>

struct TChartShowcase {
    std::unique_ptr<TForm> Form;
    TChart* Chart = nullptr;  // owned by the form
    // Owned by the form too; the chart frees them with itself.
    std::array<TLineSeries*, 4> LeftSeries{};
    TLineSeries* VoltageSeries = nullptr;
    TChartAxis* VoltageAxis = nullptr;
};

// Points every 0.1 s for 20 s.
TChartShowcase BuildChartShowcase();
