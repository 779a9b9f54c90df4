// Every published setting of a chart, its titles, legend, walls and pages,
// and of a line series on it, changed one at a time, written as form data
// and read back into a fresh chart. The axes' settings follow rules of their
// own and are left to their own tests; the placing of pictures has its own
// table below.

#include "chart/panel/Chart.h"
#include "chart/series/LineSeries.h"
#include "platform/display/Display.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Path = std::vector<std::string>;

// A chart with one named line series of its own, as a form holds it.
struct SavedChart {
    SavedChart() {
        series = new TLineSeries(&chart);
        series->SetName("Altitude");
        series->SetParentChart(&chart);
        for (int i = 0; i < 100; ++i) series->Add(i);
        series->SetHasOwnData(true);
        // pages to turn, so the page shown can change
        chart.Pages().SetMaxPointsPerPage(10);
    }
    TChart chart;
    TLineSeries* series;
};

TObject* Walk(TObject* at, const Path& path, std::size_t upTo) {
    for (std::size_t i = 0; i < upTo && at; ++i) {
        const TPropInfo* p = at->ClassType().FindProperty(path[i]);
        at = p && p->GetObject ? p->GetObject(*at) : nullptr;
    }
    return at;
}

// Paths to the settings of owned parts, down to `depth` parts deep.
void Collect(TObject& at, Path prefix, int depth, std::vector<Path>& out) {
    for (const TPropInfo* p : at.ClassType().Properties()) {
        Path path = prefix;
        path.push_back(p->Name);
        if (p->Name == "Picture" || p->Name == "CustomAxes" || p->Name.ends_with("Axis")) continue;
        if (p->Kind == TTypeKind::tkClass) {
            // only owned parts: a reference (set through SetObject) is another component's
            if (p->SetObject || !p->GetObject || depth == 0) continue;
            if (TObject* part = p->GetObject(at)) Collect(*part, path, depth - 1, out);
            continue;
        }
        if (p->Kind == TTypeKind::tkMethod || p->Kind == TTypeKind::tkVariant || !p->Writable()) continue;
        out.push_back(path);
    }
}

std::string Read(TObject& at, const TPropInfo& p) {
    switch (p.Kind) {
        case TTypeKind::tkFloat: return std::to_string(p.GetFloat(at));
        case TTypeKind::tkString: return p.GetStr(at);
        default: return std::to_string(p.GetOrd(at));
    }
}

// Changes the setting to another value; false when it takes none.
bool Change(TObject& at, const TPropInfo& p) {
    try {
        switch (p.Kind) {
            case TTypeKind::tkFloat: p.SetFloat(at, p.GetFloat(at) + 3.5); break;
            case TTypeKind::tkString: p.SetStr(at, p.GetStr(at) + "Ъ"); break;
            case TTypeKind::tkEnumeration: {
                const int count = p.EnumType ? p.EnumType->Count() : 2;
                p.SetOrd(at, (p.GetOrd(at) + 1) % count);
                break;
            }
            case TTypeKind::tkSet: p.SetOrd(at, p.GetOrd(at) ^ 1); break;
            default: p.SetOrd(at, p.GetOrd(at) + 3); break;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Changes the setting at `path` alone, writes the chart and reads it back
// into a fresh one; `changed` is false when the setting takes no new value.
struct Trip {
    bool changed = false;
    std::string name, value, back;
};

Trip RoundTrip(const Path& path) {
    Trip trip;
    for (const std::string& part : path) trip.name += "." + part;
    SavedChart written;
    const bool onSeries = path[0] == "#series";
    TObject* root = onSeries ? static_cast<TObject*>(written.series) : &written.chart;
    const Path rest = onSeries ? Path(path.begin() + 1, path.end()) : path;
    TObject* owner = Walk(root, rest, rest.size() - 1);
    if (!owner) return trip;
    const TPropInfo* p = owner->ClassType().FindProperty(rest.back());
    if (!p) return trip;
    const std::string before = Read(*owner, *p);
    if (!Change(*owner, *p) || Read(*owner, *p) == before) return trip;
    trip.changed = true;
    trip.value = Read(*owner, *p);

    TMemoryStream stream;
    stream.WriteComponent(&written.chart);
    stream.SetPosition(0);
    TChart read;
    stream.ReadComponent(&read);
    if (read.SeriesCount() != 1) {
        trip.back = "(series lost)";
        return trip;
    }
    TObject* readRoot = onSeries ? static_cast<TObject*>(read.SeriesAt(0)) : &read;
    if (TObject* readOwner = Walk(readRoot, rest, rest.size() - 1)) trip.back = Read(*readOwner, *p);
    else trip.back = "(no owner)";
    return trip;
}

}  // namespace

TEST(ChartRoundTrip, EverySettingChangedAloneComesBack) {
    platform::testing::UseHeadlessDisplay();
    RegisterClass(TLineSeries::StaticClass());
    std::vector<Path> paths;
    {
        SavedChart probe;
        Collect(probe.chart, {}, 3, paths);
        std::vector<Path> ofSeries;
        Collect(*probe.series, {"#series"}, 3, ofSeries);
        paths.insert(paths.end(), ofSeries.begin(), ofSeries.end());
    }
    ASSERT_GT(paths.size(), 100u);
    int changed = 0;
    for (const Path& path : paths) {
        const Trip trip = RoundTrip(path);
        if (!trip.changed) continue;
        ++changed;
        EXPECT_EQ(trip.back, trip.value) << trip.name;
    }
    EXPECT_GT(changed, 100);
    UnRegisterClass(TLineSeries::StaticClass());
}

// The placing of a box's picture is kept before any picture is loaded into
// it, as it is for the chart's own back image (the control rows).
TEST(ChartRoundTrip, PicturePlacingComesBackWithoutAPicture) {
    platform::testing::UseHeadlessDisplay();
    RegisterClass(TLineSeries::StaticClass());
    const std::vector<Path> images = {
        {"BackImage"},          {"Title", "Picture"},    {"Foot", "Picture"},
        {"Legend", "Picture"},  {"BackWall", "Picture"}, {"LeftAxis", "Title", "Picture"},
        {"#series", "Marks", "Picture"},
    };
    for (const Path& image : images) {
        for (const char* setting : {"Inside", "Left", "Mode", "Top"}) {
            Path path = image;
            path.push_back(setting);
            const Trip trip = RoundTrip(path);
            ASSERT_TRUE(trip.changed) << trip.name;
            EXPECT_EQ(trip.back, trip.value) << trip.name;
        }
    }
    UnRegisterClass(TLineSeries::StaticClass());
}
