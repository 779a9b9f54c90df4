/*
 * Draws through TChartCanvas3D into test bitmaps and checks the resulting pixels, text sizes and
 * platform pens. With buffering off, drawing goes straight to the device context handed to
 * PrepareDrawing; with it on, the picture stays off screen until PresentBuffer copies it out, and
 * RepaintFromBuffer can repeat it until the buffer goes stale. In the tests that draw on a
 * context, its handle is set on a TCanvas first and PrepareDrawing or RenderTo follows before the
 * pixels are read. One test renders a whole chart with four series, the others use the canvas
 * without one.
 */
#include "WhiteChart.h"

#include "chart/canvas/ChartBrush.h"
#include "chart/canvas/ChartCanvas3D.h"
#include "chart/panel/CustomChart.h"
#include "chart/series/LineSeries.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/support/PixelCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::RGB;

namespace {

// A flat chart drawn through the device-context canvas into a test bitmap.
class PixelChart : public WhiteChart {
public:
    // The canvas remains the caller's and is declared before the chart in the test, so it outlives
    // it. Pixel margins and the missing bevel keep the surroundings of the plot plain, and the
    // black frame is what the test looks for at the plot's edge.
    explicit PixelChart(TChartCanvas3D& canvas) {
        SetView3D(false);
        SetCanvas(&canvas);
        SetBevelOuter(TPanelBevel::bvNone);
        SetMarginUnits(muPixels);
        SetMarginLeft(5);
        SetMarginTop(5);
        SetMarginRight(10);
        SetMarginBottom(10);
        Frame().SetColor(clBlack);
    }
};

}  // namespace

TEST(ChartCanvas3D, LinesAndTextReachThePixels) {
    PixelCanvas target(60, 40);
    TCanvas onTarget;
    onTarget.SetHandle(target.Dc());
    TChartCanvas3D canvas;
    // Has to come before drawing: in a buffered canvas the lines would still be off screen when
    // the pixels are read.
    canvas.SetBuffered(false);
    canvas.PrepareDrawing(&onTarget, nullptr, clWhite, false, TRect{0, 0, 60, 40});
    TChartPen pen;
    // Chart colours keep red in the lowest byte, so 0x0000FF is red and matches RGB(255, 0, 0)
    // below.
    canvas.SelectPenColor(pen, 0x0000FF);
    canvas.Line(5, 10, 50, 10);
    EXPECT_EQ(target.At(5, 10), RGB(255, 0, 0));
    EXPECT_EQ(target.At(49, 10), RGB(255, 0, 0));
    EXPECT_EQ(target.At(50, 10), RGB(255, 255, 255));  // the end point is left out
    EXPECT_EQ(target.At(5, 11), RGB(255, 255, 255));

    pen.SetWidth(3);
    canvas.SelectPenColor(pen, 0x00FF00);
    // A pen 3 wide is centred on x = 30 and covers 29 to 31, so both outer columns are checked.
    canvas.VerticalLine(30, 15, 35);
    EXPECT_EQ(target.At(29, 25), RGB(0, 255, 0));
    EXPECT_EQ(target.At(31, 25), RGB(0, 255, 0));

    // The line runs from 0 to 60 but the clip ends at 20, so x = 10 is painted and x = 45 is not.
    canvas.ClipToRect(TRect{0, 0, 20, 40});
    canvas.SelectPenColor(pen, 0xFF0000);
    canvas.HorizontalLine(0, 60, 30);
    canvas.RemoveClip();
    EXPECT_EQ(target.At(10, 30), RGB(0, 0, 255));
    EXPECT_EQ(target.At(45, 30), RGB(255, 255, 255));  // clipped away

    // The shape of the letter depends on the font, so only a growing number of black pixels is
    // asked for, not particular positions.
    const int before = target.Count(RGB(0, 0, 0));
    canvas.TextOut(2, 0, "W");
    EXPECT_GT(target.Count(RGB(0, 0, 0)), before);
    EXPECT_GT(canvas.TextWidth("WWW"), canvas.TextWidth("W"));
    target.Dump("chart_canvas_lines");
}

// A solid brush sets the background behind text from its back colour: none
// leaves what lies below, a colour fills the text's box; the text itself
// keeps the mode it finds.
TEST(ChartCanvas3D, ASolidBrushsBackColourDecidesWhatShowsBehindText) {
    PixelCanvas target(60, 20);
    TCanvas onTarget;
    onTarget.SetHandle(target.Dc());
    TChartCanvas3D canvas;
    canvas.SetBuffered(false);
    canvas.PrepareDrawing(&onTarget, nullptr, clWhite, false, TRect{0, 0, 60, 20});
    const TColor box = 0x00FF00;
    struct Case {
        TColor back;
        int mode;
        // Serves as a yes or no: above 0 means that the box colour must appear, and the number
        // itself is not compared.
        int boxPixels;
    };
    // The first case comes back as the third, to show that a colour's opaque mode does not stick
    // once a brush without a back colour is selected.
    for (const Case& c : {Case{clNone, TRANSPARENT_MODE, 0}, Case{box, OPAQUE_MODE, 1}, Case{clNone, TRANSPARENT_MODE, 0}}) {
        SCOPED_TRACE(c.mode);
        // Wipes the box left by the case before, which would otherwise be counted again.
        target.Fill(RGB(255, 255, 255));
        TChartBrush brush;
        brush.SetColor(c.back);
        canvas.SelectBrush(brush, 0x0000FF);
        EXPECT_EQ(canvas.QueryBackMode(), c.mode);
        canvas.TextOut(2, 2, "W");
        EXPECT_EQ(target.Count(RGB(0, 255, 0)) > 0, c.boxPixels > 0);
    }
}

TEST(ChartCanvas3D, BufferIsPresentedAndRepaintedUntilInvalidated) {
    PixelCanvas window(50, 30);
    TCanvas onWindow;
    onWindow.SetHandle(window.Dc());
    TChartCanvas3D canvas;
    canvas.SetTargetCanvas(&onWindow);
    EXPECT_FALSE(canvas.RepaintFromBuffer());  // nothing drawn yet
    const TRect r = canvas.PrepareDrawing(&onWindow, nullptr, clWhite, false, TRect{0, 0, 50, 30});
    EXPECT_EQ(r, (TRect{0, 0, 50, 30}));
    canvas.Brush().SetColor(0x0000FF);
    canvas.FillRect(r);
    EXPECT_EQ(window.At(10, 10), RGB(255, 255, 255));  // still off screen
    canvas.PresentBuffer(&onWindow, &onWindow, TRect{0, 0, 50, 30});
    EXPECT_EQ(window.At(10, 10), RGB(255, 0, 0));
    // With the window wiped, the red that returns can only come from the buffer.
    window.Fill(RGB(255, 255, 255));
    EXPECT_TRUE(canvas.RepaintFromBuffer());
    EXPECT_EQ(window.At(10, 10), RGB(255, 0, 0));
    // From here the buffer no longer counts as current, so repainting from it reports false and
    // the caller has to draw afresh.
    canvas.Invalidate();
    EXPECT_FALSE(canvas.RepaintFromBuffer());
}

// The buffer is copied whatever canvas the chart draws on at the moment.
TEST(ChartCanvas3D, CopyBufferToCopiesTheBufferNotTheCurrentCanvas) {
    PixelCanvas drawingOn(40, 20), destination(40, 20);
    TCanvas current, onDestination;
    current.SetHandle(drawingOn.Dc());
    onDestination.SetHandle(destination.Dc());
    TBitmap buffer(40, 20, TPixelFormat::pf32bit);
    buffer.Canvas()->Brush()->SetColor(0x00FF00);
    buffer.Canvas()->FillRect(TRect{0, 0, 40, 20});
    drawingOn.Fill(RGB(0, 0, 255));

    TChartCanvas3D canvas;
    canvas.SetBuffer(&buffer);
    canvas.SetTargetCanvas(&current);
    // The buffer's corner lands at (5, 3), so destination pixel (10, 10) shows buffer pixel (5,
    // 7). Blue there would mean that the current canvas had been copied instead.
    canvas.CopyBufferTo(5, 3, onDestination);
    EXPECT_EQ(destination.At(10, 10), RGB(0, 255, 0));
    EXPECT_EQ(destination.At(2, 1), RGB(255, 255, 255));  // left of where it lands
    // The bitmap is a local of the test, so it is detached while both it and the canvas still
    // exist.
    canvas.SetBuffer(nullptr);
}

TEST(ChartCanvas3D, ChartWithFourSeriesAndACustomAxis) {
    PixelCanvas window(640, 400);
    TChartCanvas3D canvas;
    PixelChart chart(canvas);
    TLineSeries curves[4];
    const TColor colours[4] = {0x0000FF, 0x008000, 0xFF0000, 0x800080};
    for (int k = 0; k < 4; ++k) {
        curves[k].SetParentChart(&chart);
        curves[k].SetSeriesColor(colours[k]);
        curves[k].LinePen().SetWidth(2);
        // 201 points from x = 0 to 200 * 0.05 = 10; the shift and the height grow with k, so the
        // four curves do not coincide.
        for (int i = 0; i <= 200; ++i) curves[k].AddPointXY(i * 0.05, std::sin(i * 0.05 + k) * (k + 1));
    }
    TChartAxis* altitude = chart.CustomAxes().Add();
    altitude->SetStartPosition(0);
    altitude->SetEndPosition(40);
    altitude->SetPositionUnits(muPixels);
    altitude->SetPositionPercent(60);
    altitude->Title().SetCaption("Alt");
    curves[3].SetCustomVertAxis(altitude);
    chart.BottomAxis()->Title().SetCaption("Time");
    TCanvas onWindow;
    onWindow.SetHandle(window.Dc());
    chart.RenderTo(&onWindow, TRect{0, 0, 640, 400});
    window.Dump("chart_four_series_custom_axis");

    for (int k = 0; k < 4; ++k) {
        // Takes the chart colour apart from its lowest byte up: 0x800080 gives red 0x80, green 0
        // and blue 0x80.
        const platform::COLORREF c = RGB(colours[k] & 0xFF, (colours[k] >> 8) & 0xFF, (colours[k] >> 16) & 0xFF);
        EXPECT_GT(window.Count(c), 200) << k;  // every curve is on screen
    }
    // the fourth curve stays in the upper 40 % of the plot, on its own axis
    const TRect plot = chart.PlotRect();
    const platform::COLORREF purple = RGB(0x80, 0, 0x80);
    // Starts at 45 % and not at 40 % to leave room for the width of the line. In a plot 300 high
    // the axis ends 120 below the top and the scan begins at 135.
    for (int y = plot.Top + plot.Height() * 45 / 100; y < 400; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_NE(window.At(x, y), purple) << x << "," << y;
    EXPECT_EQ(window.At(plot.Left, plot.Top + 1), RGB(0, 0, 0));  // the back wall's frame
    // The curves are declared after the chart and so are destroyed before it; they leave it while
    // all of them still exist.
    for (auto& c : curves) c.SetParentChart(nullptr);
}

TEST(ChartCanvas3D, MonochromeSwitchMakesTheBufferStaleAndRepaints) {
    PixelCanvas window(20, 20);
    TCanvas onWindow;
    onWindow.SetHandle(window.Dc());
    int repaints = 0;
    // The callback counts repaint requests. The canvas learns of these options through
    // PrepareDrawing, which is how SetMonochrome can reach the counter.
    TView3DOptions options([&] { ++repaints; });
    TChartCanvas3D canvas;
    canvas.PrepareDrawing(&onWindow, &options, clWhite, false, TRect{0, 0, 20, 20});
    canvas.PresentBuffer(&onWindow, &onWindow, TRect{0, 0, 20, 20});
    ASSERT_FALSE(canvas.BufferStale());
    canvas.SetMonochrome(false);  // unchanged: nothing happens
    EXPECT_FALSE(canvas.BufferStale());
    EXPECT_EQ(repaints, 0);
    canvas.SetMonochrome(true);
    EXPECT_TRUE(canvas.BufferStale());
    EXPECT_EQ(repaints, 1);
    EXPECT_FALSE(canvas.RepaintFromBuffer());
}

TEST(ChartCanvas3D, WideTextMeasuresAsTheSameText) {
    TChartCanvas3D canvas;
    // The six Cyrillic letters take twelve bytes in UTF-8, so the widths agree only if the narrow
    // text is decoded and not measured byte by byte.
    EXPECT_EQ(canvas.TextWidthW(L"Высота"), canvas.TextWidth("Высота"));
    EXPECT_EQ(canvas.TextHeightW(L"W"), canvas.TextHeight("W"));
    EXPECT_GT(canvas.TextWidthW(L"WW"), canvas.TextWidthW(L"W"));
}

TEST(ChartCanvas3D, PointOverloadsDrawTheSameLine) {
    PixelCanvas target(20, 20);
    TCanvas onTarget;
    onTarget.SetHandle(target.Dc());
    TChartCanvas3D canvas;
    canvas.SetBuffered(false);
    canvas.PrepareDrawing(&onTarget, nullptr, clWhite, false, TRect{0, 0, 20, 20});
    // The pen is a temporary that is gone after this statement, so the lines below depend on what
    // the canvas took from it during the call.
    canvas.SelectPenColor(TChartPen(), clBlack);
    canvas.MoveTo(TPoint{2, 5});
    canvas.LineTo(TPoint{12, 5});
    canvas.LineAtDepth(TPoint{2, 9}, TPoint{12, 9}, 0);
    EXPECT_EQ(target.At(2, 5), RGB(0, 0, 0));
    EXPECT_EQ(target.At(11, 5), RGB(0, 0, 0));
    EXPECT_EQ(target.At(12, 5), RGB(255, 255, 255));
    EXPECT_EQ(target.At(11, 9), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Handle(), target.Dc());
}

namespace {

// A canvas drawing straight into a test bitmap.
struct DirectCanvas {
    // Members are destroyed in reverse order, so the chart canvas goes first and the bitmap whose
    // context it draws on goes last.
    PixelCanvas target{40, 30};
    TCanvas onTarget;
    TChartCanvas3D canvas;

    DirectCanvas() {
        onTarget.SetHandle(target.Dc());
        canvas.SetBuffered(false);
        canvas.PrepareDrawing(&onTarget, nullptr, clWhite, false, TRect{0, 0, 40, 30});
    }
    // Asks the device context itself, so the tests see the pen really in use and not what the
    // canvas believes it selected.
    platform::HGDIOBJ SelectedPen() const { return platform::GetCurrentObject(target.Dc(), platform::OBJ_PEN); }
};

}  // namespace

TEST(ChartCanvas3D, KeepsItsPlatformPenWhileThePenLooksTheSame) {
    DirectCanvas d;
    TChartPen pen;
    // A series sets its pen and then its colour before every line.
    d.canvas.SelectPenColor(pen, 0x0000FF);
    d.canvas.Line(2, 2, 30, 2);
    const platform::HGDIOBJ first = d.SelectedPen();
    d.canvas.SelectPenColor(pen, 0x0000FF);
    d.canvas.Line(2, 4, 30, 4);
    EXPECT_EQ(d.SelectedPen(), first);
    EXPECT_EQ(d.target.At(20, 4), RGB(255, 0, 0));

    struct Change {
        const char* what;
        void (*apply)(TChartPen&);
    } changes[] = {
        {"width", [](TChartPen& p) { p.SetWidth(3); }},
        {"style", [](TChartPen& p) { p.SetStyle(TPenStyle::psDash); }},
        {"mode", [](TChartPen& p) { p.SetMode(TPenMode::pmNot); }},
    };
    // The changed pens draw at 8, 14 and 20, which leaves row 27 untouched for the last line.
    int row = 8;
    for (const Change& c : changes) {
        TChartPen changed;
        c.apply(changed);
        // This is the pen of the row above, or the plain one for the first row, so each change is
        // compared with its predecessor.
        const platform::HGDIOBJ before = d.SelectedPen();
        d.canvas.SelectPenColor(changed, 0x0000FF);
        d.canvas.Line(2, row, 30, row);
        EXPECT_NE(d.SelectedPen(), before) << c.what;
        row += 6;
    }
    // The colour alone changes the pixels.
    d.canvas.SelectPenColor(pen, 0x00FF00);
    // The last change left an inverting pen mode. If it were still active, the white background
    // would turn black here instead of green.
    d.canvas.Line(2, 27, 30, 27);
    EXPECT_EQ(d.target.At(20, 27), RGB(0, 255, 0));
}

TEST(ChartCanvas3D, PutsItsPenBackAfterOthersDrewOnTheContext) {
    DirectCanvas d;
    TChartPen pen;
    d.canvas.SelectPenColor(pen, 0x0000FF);
    d.canvas.Line(2, 2, 30, 2);
    // An after-draw handler draws on the same context with its own tools.
    platform::SelectObject(d.target.Dc(), platform::GetStockObject(platform::BLACK_PEN));
    // Under this mode a line inverts what lies below it whatever its pen, so red on white needs
    // both the pen and the drawing mode to be put back.
    platform::SetROP2(d.target.Dc(), platform::R2_NOT);
    // The same pen and colour as before: comparing only with the last request would find nothing
    // to do and leave the foreign pen selected.
    d.canvas.SelectPenColor(pen, 0x0000FF);
    d.canvas.Line(2, 6, 30, 6);
    EXPECT_EQ(d.target.At(20, 6), RGB(255, 0, 0));
}
