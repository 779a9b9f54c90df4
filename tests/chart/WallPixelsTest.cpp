// The walls on pixels: the back wall's gradient, transparency, shadow and
// picture, the chart's inside back picture behind the frame, and the
// filters of a wall's picture.

#include "chart/effects/FlipFilter.h"
#include "chart/filters/InvertFilter.h"
#include "chart/panel/Chart.h"
#include "chart/series/LineSeries.h"

#include "ui/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A flat white chart of 200 x 120 without axes or legend; its plot is
// (10, 10, 190, 110) with margins of 10 pixels.
class WallPixelsPixelChart : public TChart {
public:
    WallPixelsPixelChart() {
        SetBounds(0, 0, 200, 120);
        SetView3D(false);
        SetColor(clWhite);
        SetBevelOuter(TPanelBevel::bvNone);
        Legend().SetVisible(false);
        SetAxisVisible(false);
        SetMarginUnits(muPixels);
        for (int i = 0; i < 4; ++i) SetMargin(i, 10);
        series.SetParentChart(this);
        series.SetActive(false);
        BackWall().SetTransparent(false);
        BackWall().Brush().SetStyle(TBrushStyle::bsSolid);
        BackWall().Pen().SetColor(clBlack);
    }
    ~WallPixelsPixelChart() override { series.SetParentChart(nullptr); }
    std::unique_ptr<TBitmap> Picture() {
        auto bitmap = std::make_unique<TBitmap>(200, 120);
        RenderTo(bitmap->Canvas(), TRect{0, 0, 200, 120});
        return bitmap;
    }
    TLineSeries series;
};

TColor WallPixelsAt(TBitmap& b, int x, int y) { return b.Canvas()->Pixels(x, y); }
int WallPixelsRed(TColor c) { return c & 0xFF; }
int WallPixelsBlue(TColor c) { return (c >> 16) & 0xFF; }

}  // namespace

TEST(WallPixels, AGradientFillsTheBackWallInsideItsFrame) {
    WallPixelsPixelChart chart;
    chart.BackWall().Gradient().SetVisible(true);
    chart.BackWall().Gradient().SetStartColor(clRed);
    chart.BackWall().Gradient().SetEndColor(clBlue);
    auto b = chart.Picture();
    EXPECT_EQ(WallPixelsAt(*b, 10, 60), clBlack);  // the frame over the gradient
    EXPECT_EQ(WallPixelsAt(*b, 100, 5), clWhite);  // outside the wall
    const TColor top = WallPixelsAt(*b, 100, 12), bottom = WallPixelsAt(*b, 100, 108);
    EXPECT_GT(WallPixelsBlue(top), WallPixelsRed(top));  // the start colour at the bottom, as the panel's own gradient
    EXPECT_GT(WallPixelsRed(bottom), WallPixelsBlue(bottom));
    chart.BackWall().SetTransparent(true);  // a transparent wall shows no gradient
    b = chart.Picture();
    EXPECT_EQ(WallPixelsAt(*b, 100, 60), clWhite);
    EXPECT_EQ(WallPixelsAt(*b, 10, 60), clBlack);
}

TEST(WallPixels, APartlyTransparentWallMixesWithWhatIsBehind) {
    WallPixelsPixelChart chart;
    chart.BackWall().SetColor(clBlack);
    auto b = chart.Picture();
    EXPECT_EQ(WallPixelsAt(*b, 100, 60), clBlack);
    chart.BackWall().SetTransparency(50);
    b = chart.Picture();
    const TColor mixed = WallPixelsAt(*b, 100, 60);
    EXPECT_GT(WallPixelsRed(mixed), 0x60);
    EXPECT_LT(WallPixelsRed(mixed), 0xA0);
}

TEST(WallPixels, TheBackWallsShadowAndPicture) {
    WallPixelsPixelChart chart;
    chart.BackWall().SetColor(clYellow);
    chart.BackWall().Shadow().SetVisible(true);
    chart.BackWall().Shadow().SetSpread(4);
    chart.BackWall().Shadow().SetSmooth(false);
    chart.BackWall().Shadow().SetColor(clBlack);
    auto b = chart.Picture();
    EXPECT_EQ(WallPixelsAt(*b, 100, 60), clYellow);
    EXPECT_EQ(WallPixelsAt(*b, 193, 60), clBlack);  // beside the wall's right edge
    EXPECT_EQ(WallPixelsAt(*b, 100, 113), clBlack);  // below it

    auto green = std::make_unique<TBitmap>(4, 4);
    green->Canvas()->Brush()->SetColor(clLime);
    green->Canvas()->FillRect(TRect{0, 0, 4, 4});
    chart.BackWall().Picture().Assign(green.get());
    b = chart.Picture();
    EXPECT_EQ(WallPixelsAt(*b, 100, 60), clLime);  // stretched over the wall

    // without a picture of its own the wall shows the chart's inside back picture, inside the frame
    chart.BackWall().SetPicture(nullptr);
    chart.BackImage().Assign(green.get());
    chart.SetBackImageInside(true);
    b = chart.Picture();
    EXPECT_EQ(WallPixelsAt(*b, 100, 60), clLime);
    EXPECT_EQ(WallPixelsAt(*b, 10, 60), clBlack);
    EXPECT_EQ(WallPixelsAt(*b, 100, 10), clBlack);
}

TEST(WallPixels, FiltersWithoutAPictureWorkOnWhatShowsThroughTheWall) {
    WallPixelsPixelChart chart;
    // Behind the wall the panel's gradient: the start colour at the bottom.
    chart.Gradient().SetVisible(true);
    chart.Gradient().SetStartColor(clRed);
    chart.Gradient().SetEndColor(clBlue);
    chart.BackWall().SetTransparency(100);
    auto b = chart.Picture();
    ASSERT_GT(WallPixelsBlue(WallPixelsAt(*b, 100, 14)), WallPixelsRed(WallPixelsAt(*b, 100, 14)));
    chart.BackWall().Picture().Filters().Add(TFlipFilter::StaticClass());
    b = chart.Picture();
    EXPECT_GT(WallPixelsRed(WallPixelsAt(*b, 100, 14)), WallPixelsBlue(WallPixelsAt(*b, 100, 14)))
        << "the wall shows the background upside down";
    EXPECT_GT(WallPixelsBlue(WallPixelsAt(*b, 100, 106)), WallPixelsRed(WallPixelsAt(*b, 100, 106)));
}

TEST(WallPixels, ASideWallDrawsItsPictureFiltered) {
    WallPixelsPixelChart chart;
    chart.SetView3D(true);
    chart.series.SetActive(true);
    chart.series.AddPointXY(0, 0);
    chart.series.AddPointXY(1, 1);
    auto lime = std::make_unique<TBitmap>(4, 4);
    lime->Canvas()->Brush()->SetColor(clLime);
    lime->Canvas()->FillRect(TRect{0, 0, 4, 4});
    chart.LeftWall().Picture().Assign(lime.get());
    chart.RightWall().Picture().Assign(lime.get());
    chart.RightWall().SetVisible(true);
    auto count = [](TBitmap& b, TColor colour) {
        int found = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) found += WallPixelsAt(b, x, y) == colour;
        return found;
    };
    auto b = chart.Picture();
    ASSERT_GT(count(*b, clLime), 0) << "the side walls show their pictures";
    chart.LeftWall().Picture().Filters().Add(TInvertFilter::StaticClass());
    chart.RightWall().Picture().Filters().Add(TInvertFilter::StaticClass());
    b = chart.Picture();
    EXPECT_EQ(count(*b, clLime), 0);
    EXPECT_GT(count(*b, clFuchsia), 0) << "lime inverted";
}
