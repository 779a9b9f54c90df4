/*
 * Defines how the four walls of a chart differ: what each one publishes and how it looks when new.
 * All start from the common wall properties; the back and left walls add a picture, and the back
 * wall also a shadow.
 */
#include "chart/panel/ChartWalls.h"

#include "chart/panel/detail/WallProperties.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Picture.h"

namespace {

// Works on the caller's builder and returns that same builder, so it must still be alive when the
// chain goes on.
template <class W>
TPublished<W>& WithPicture(TPublished<W>& published) {
    return published
        .Object("Picture", &TPicture::StaticClass, [](W& w) { return &w.Picture(); }, nullptr)
        .Stored([](const W& w) { return w.PictureStored(); });
}

}  // namespace

const TClassInfo& TChartBackWall::StaticClass() {
    using W = TChartBackWall;
    // The builder is a local of the lambda, which lets it be extended in steps and still
    // initialise the static just once.
    static const TClassInfo info = [] {
        auto published = WallProperties<W>("TChartBackWall", TChartWall::StaticClass());
        WithPicture(published)
            .Object("Shadow", &TChartShadow::StaticClass, [](W& w) { return &w.Shadow(); },
                    nullptr);
        return published.Build();
    }();
    return info;
}

const TClassInfo& TChartLeftWall::StaticClass() {
    static const TClassInfo info = [] {
        auto published = WallProperties<TChartLeftWall>("TChartLeftWall", TChartWall::StaticClass());
        return WithPicture(published).Build();
    }();
    return info;
}

const TClassInfo& TChartBottomWall::StaticClass() {
    static const TClassInfo info =
        WallProperties<TChartBottomWall>("TChartBottomWall", TChartWall::StaticClass()).Build();
    return info;
}

const TClassInfo& TChartRightWall::StaticClass() {
    static const TClassInfo info =
        WallProperties<TChartRightWall>("TChartRightWall", TChartWall::StaticClass()).Build();
    return info;
}

TChartBackWall::TChartBackWall(TCustomAxisPanel* chart) : TChartWall(chart, 0xC0C0C0) {
    TransparentDefault = true;
    SetTransparent(true);
    // Only the shadow's colour changes; its present size is passed back in.
    Shadow().SetDefaults(0x808080, Shadow().HorizSize());
    Shadow().SetVisibleDefault(false);
}

TChartRightWall::TChartRightWall(TCustomAxisPanel* chart) : TChartWall(chart, 0xC0C0C0) {
    // Value and default are both set, so a hidden right wall is the normal state.
    VisibleDefault = false;
    SetVisible(false);
}

TChartWalls::TChartWalls(TCustomAxisPanel* chart) : Back(chart), Left(chart), Bottom(chart), Right(chart) {}

// Copies wall by wall, so each wall stays with its own place in this chart.
void TChartWalls::Assign(const TChartWalls& source) {
    Back.Assign(source.Back);
    Bottom.Assign(source.Bottom);
    Left.Assign(source.Left);
    Right.Assign(source.Right);
}
