// A chart on a window is drawn straight onto the window's pixels, with no
// buffer of its size beside them: the same pixels as through the buffer, a
// repaint without a change shown again from the frame kept in runs, and the
// buffer back where an effect needs it or the frame leaves pixels unpainted.

#include "chart/canvas/ChartCanvas3D.h"
#include "chart/canvas/ChartFrameRuns.h"
#include "chart/panel/Chart.h"
#include "chart/series/LineSeries.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/Painting.h"

#include "tests/support/PixelCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

// ---- the frame kept in runs ----

struct FramePattern {
    const char* name;
    std::function<platform::COLORREF(int x, int y)> pixel;
};

TEST(ChartFrameRuns, PutsBackEveryPixelItTook) {
    const FramePattern patterns[] = {
        {"one colour", [](int, int) { return platform::RGB(212, 208, 200); }},
        {"a pixel a colour", [](int x, int y) { return static_cast<platform::COLORREF>((x * 7919 + y * 104729) & 0xFFFFFF); }},
        {"one-pixel stripes", [](int x, int) { return x % 2 ? platform::RGB(0, 0, 0) : platform::RGB(255, 255, 255); }},
        {"dashed grid",
         [](int x, int y) { return (x % 16 == 0 && y % 4 < 2) || y % 20 == 0 ? platform::RGB(0, 0, 0) : platform::RGB(255, 255, 255); }},
        {"last column and row differ",
         [](int x, int y) { return x == 36 || y == 70 ? platform::RGB(255, 0, 0) : platform::RGB(0, 0, 255); }},
        // Each row is the row two above, not the one above; a band of rows
        // is even, so each is also the row a band above.
        {"two kinds of row by turns",
         [](int x, int y) { return y % 2 ? platform::RGB(0, 0, x / 5) : platform::RGB(x / 3, 0, 0); }},
        {"stripes of like rows",
         [](int x, int y) { return platform::RGB(y / 7 * 20, x > 20 ? 255 : 0, 0); }},
        // Runs of every length from one up, starting at every offset.
        {"runs one pixel longer each",
         [](int x, int y) {
             const int at = x + y;
             int run = 0;
             while ((run + 1) * (run + 2) / 2 <= at) ++run;
             return platform::RGB(run * 9, y % 3, 0);
         }},
        {"a kind of row coming back after others",
         [](int x, int y) { return y % 5 == 0 ? platform::RGB(x % 7 * 30, 0, 0) : platform::RGB(0, y % 5 * 40, x / 9); }},
    };
    // Taller than a band of rows, and taken from off the corner.
    const TRect rect{3, 5, 40, 76};
    for (const FramePattern& pattern : patterns) {
        PixelCanvas source(45, 80);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 45; ++x) source.SetRaw(x, y, PixelCanvas::Raw(pattern.pixel(x, y)));
        TChartFrameRuns runs;
        runs.Take(source.Dc(), rect);
        PixelCanvas back(45, 80, platform::RGB(1, 2, 3));
        runs.PutBack(back.Dc());
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 45; ++x) {
                const bool inside = x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
                ASSERT_EQ(back.At(x, y), inside ? source.At(x, y) : platform::RGB(1, 2, 3))
                    << pattern.name << " at " << x << "," << y;
            }
    }
}

// ---- a chart on a window ----

class ChartOntoWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(40, 40, 520, 400);
        // As the program's main window makes its chart.
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(5, 2, 460, 320);
        chart->Legend().SetVisible(false);
        chart->SetView3D(false);
        chart->OnAfterDraw = [this](TObject*) { ++frames; };
        for (int i = 0; i < 3; ++i) {
            series.push_back(std::make_unique<TLineSeries>());
            series.back()->SetTitle(i == 0 ? "Высота" : "Скорость");
            series.back()->SetParentChart(chart);
            for (int x = 0; x <= 200; ++x) series.back()->AddPointXY(x * 0.1, (i + 1) * std::sin(x * 0.05));
        }
    }
    void TearDown() override {
        for (auto& s : series) s->SetParentChart(nullptr);
        series.clear();
        form.reset();
        Pump();
    }
    void Show() {
        form->Show();
        Pump();
    }
    static void Pump() { platform::testing::PumpMessages(); }
    TChartCanvas3D& ChartCanvas() { return *dynamic_cast<TChartCanvas3D*>(chart->Canvas()); }
    // The first pixel where the window differs from the chart drawn through
    // its buffer into a bitmap, or (-1, -1).
    TPoint FirstDifferenceFromTheBuffered() {
        const int width = chart->ClientWidth(), height = chart->ClientHeight();
        const std::shared_ptr<platform::BitmapSurface> shown = platform::testing::WindowPixels(chart->Handle());
        TBitmap buffered(width, height, TPixelFormat::pf32bit);
        chart->RenderTo(buffered.Canvas(), TRect{0, 0, width, height});
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const std::uint32_t*>(buffered.ScanLine(y));
            for (int x = 0; x < width; ++x)
                if ((shown->Get(x, y) & 0xFFFFFF) != (row[x] & 0xFFFFFF)) return {x, y};
        }
        return {-1, -1};
    }
    void Scribble() {
        platform::HDC dc = platform::GetDC(chart->Handle());
        platform::RECT all{0, 0, chart->ClientWidth(), chart->ClientHeight()};
        platform::HBRUSH brush = platform::CreateSolidBrush(platform::RGB(255, 0, 255));
        platform::FillRect(dc, &all, brush);
        platform::DeleteObject(brush);
        platform::ReleaseDC(chart->Handle(), dc);
    }

    std::unique_ptr<TForm> form;
    TChart* chart = nullptr;
    std::vector<std::unique_ptr<TLineSeries>> series;
    int frames = 0;
};

TEST_F(ChartOntoWindow, IsDrawnStraightOntoTheWindowWithTheBufferedPixels) {
    Show();
    ASSERT_EQ(frames, 1);
    EXPECT_EQ(ChartCanvas().BufferBitmap(), nullptr);
    const TChartFrameRuns& kept = ChartCanvas().KeptFrame();
    ASSERT_EQ(kept.Width(), chart->ClientWidth());
    ASSERT_EQ(kept.Height(), chart->ClientHeight());
    // A chart's frame keeps in a small part of its pixels' memory.
    EXPECT_LT(kept.Bytes(), std::size_t(chart->ClientWidth()) * chart->ClientHeight());
    EXPECT_EQ(FirstDifferenceFromTheBuffered(), (TPoint{-1, -1}));
}

TEST_F(ChartOntoWindow, ARepaintWithoutAChangeShowsTheKeptFrameWithoutDrawing) {
    Show();
    ASSERT_EQ(frames, 1);
    Scribble();
    platform::InvalidateRect(chart->Handle(), nullptr, true);
    Pump();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(FirstDifferenceFromTheBuffered(), (TPoint{-1, -1}));
    // A change draws a new frame, straight again.
    chart->BottomAxis()->Title().SetCaption("мин : сек");
    Pump();
    EXPECT_EQ(frames, 3);  // the bitmap above, then the window
    EXPECT_EQ(ChartCanvas().BufferBitmap(), nullptr);
    EXPECT_EQ(FirstDifferenceFromTheBuffered(), (TPoint{-1, -1}));
}

struct BufferedChart {
    const char* why;
    std::function<void(TChart&)> set;
};

TEST_F(ChartOntoWindow, AnEffectNeedingTheBufferHasTheFrameDrawnAgainIntoIt) {
    // The legend's smooth shadow is blurred in the buffer.
    chart->Legend().SetVisible(true);
    Show();
    EXPECT_EQ(frames, 2);  // onto the window without the blur, then into the buffer
    EXPECT_NE(ChartCanvas().BufferBitmap(), nullptr);
    EXPECT_TRUE(ChartCanvas().KeptFrame().Empty());
    EXPECT_EQ(FirstDifferenceFromTheBuffered(), (TPoint{-1, -1}));
    // and from then on into the buffer alone
    chart->BottomAxis()->Title().SetCaption("мин : сек");
    Pump();
    EXPECT_EQ(frames, 4);
}

TEST_F(ChartOntoWindow, AFrameLeavingPixelsUnpaintedGoesThroughTheBuffer) {
    const BufferedChart cases[] = {
        {"round corners", [](TChart& c) { c.SetBorderRound(12); }},
        {"no background", [](TChart& c) { c.SetColor(clNone); }},
        {"a shadow beside the panel", [](TChart& c) { c.Shadow().SetHorizSize(4); c.Shadow().SetVertSize(4); }},
    };
    for (const BufferedChart& c : cases) {
        TearDown();
        SetUp();
        c.set(*chart);
        Show();
        EXPECT_NE(ChartCanvas().BufferBitmap(), nullptr) << c.why;
        EXPECT_TRUE(ChartCanvas().KeptFrame().Empty()) << c.why;
    }
}

}  // namespace
