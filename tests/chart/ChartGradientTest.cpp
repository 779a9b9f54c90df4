// Gradients on pixels: where each direction puts its colours, the middle
// colour's halves, radial rings, the second layer, turned gradients and
// polygons; and what form data keeps of gradients and shadows.

#include "ChartPixelSurface.h"

#include "chart/canvas/ChartCanvas3D.h"
#include "chart/effects/ChartGradient.h"
#include "chart/effects/ChartShadow.h"
#include "chart/effects/SubGradient.h"

#include "ui/core/Component.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A white bitmap with a chart canvas drawing on it. Buffering is switched off before
// PrepareDrawing, so that a test can read the bitmap straight after a Draw without any closing
// call. The bitmap is declared before the canvas and therefore outlives it.
struct GradientSurface {
    GradientSurface(int w, int h) : bitmap(w, h) {
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(TRect{0, 0, w, h});
        canvas.SetBuffered(false);
        canvas.PrepareDrawing(bitmap.Canvas(), nullptr, clWhite, false, TRect{0, 0, w, h});
    }
    TColor At(int x, int y) { return bitmap.Canvas()->Pixels(x, y); }
    // Hands the pixels to DumpChartPixels under the given name. No expectation depends on it.
    void Dump(const std::string& name) {
        DumpChartPixels(name, bitmap.Width(), bitmap.Height(), [this](int x, int y) { return At(x, y); });
    }
    TBitmap bitmap;
    TChartCanvas3D canvas;
};

// A TColor holds red in its lowest byte, then green, then blue. ColorToRGB comes first so that a
// system colour is turned into its channels before they are masked out.
int Red(TColor c) { return static_cast<int>(ColorToRGB(c) & 0xFF); }
int Green(TColor c) { return static_cast<int>((ColorToRGB(c) >> 8) & 0xFF); }
int Blue(TColor c) { return static_cast<int>((ColorToRGB(c) >> 16) & 0xFF); }
TColor Rgb(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }

}  // namespace

// The names do not say where the start colour lies: gdTopBottom has it at the bottom and
// gdLeftRight at the right. The table pins this down for each direction.
TEST(ChartGradientDrawing, WhereEachDirectionStarts) {
    struct Case {
        TGradientDirection direction;
        TPoint start, end;  // pixels nearest the start and the end colour
    };
    // 41 x 31 from red (start) to blue (end)
    const Case cases[] = {
        {gdTopBottom, {20, 30}, {20, 0}},     {gdBottomTop, {20, 0}, {20, 30}},
        {gdLeftRight, {40, 15}, {0, 15}},     {gdRightLeft, {0, 15}, {40, 15}},
        {gdFromCenter, {20, 15}, {0, 0}},     {gdFromTopLeft, {40, 30}, {0, 0}},
        {gdFromBottomLeft, {40, 0}, {0, 30}}, {gdDiagonalUp, {0, 30}, {40, 0}},
        {gdDiagonalDown, {0, 0}, {40, 29}},   {gdRadial, {21, 16}, {0, 0}},
    };
    // Every direction gets a new white surface, so colours left by an earlier one cannot pass for
    // painted pixels.
    for (const Case& c : cases) {
        GradientSurface s(41, 31);
        TChartGradient g;
        g.SetStartColor(clRed);
        g.SetEndColor(clBlue);
        g.SetDirection(c.direction);
        g.Draw(s.canvas, TRect{0, 0, 41, 31});
        s.Dump("gradient-" + std::to_string(static_cast<int>(c.direction)));
        const TColor start = s.At(c.start.X, c.start.Y), end = s.At(c.end.X, c.end.Y);
        // The limits leave room for colour bands that do not quite reach the pure end colours. An
        // unpainted white pixel fails too, since both its red and its blue are 255.
        EXPECT_GT(Red(start), 200) << c.direction;
        EXPECT_LT(Blue(start), 55) << c.direction;
        EXPECT_GT(Blue(end), 200) << c.direction;
        EXPECT_LT(Red(end), 55) << c.direction;
        // Red and blue have no green at any mixture, while the white background has 255, so green
        // 0 shows that the gradient reached the corners and the centre.
        for (TPoint p : {TPoint{0, 0}, TPoint{40, 0}, TPoint{0, 30}, TPoint{40, 30}, TPoint{20, 15}})
            EXPECT_EQ(Green(s.At(p.X, p.Y)), 0) << c.direction << ": every pixel painted, " << p.X << "," << p.Y;
    }
}

TEST(ChartGradientDrawing, ColoursAtKnownPixels) {
    // eleven columns, one band each, step 0 at the right: 20 * (10 - x) red
    GradientSurface across(11, 3);
    // The start colour is black and lies at the right, the end colour is red 200 at the left. Ten
    // steps over 200 give 20 a column, so column 3 holds 20 * 7 = 140.
    across.canvas.FillGradient(TRect{0, 0, 11, 3}, clBlack, Rgb(200, 0, 0), gdLeftRight, 50, 0, 0);
    for (int x : {0, 3, 7, 10}) EXPECT_EQ(across.At(x, 1), Rgb(20 * (10 - x), 0, 0)) << x;

    // a middle colour splits the rectangle: end at the top, start at the bottom
    GradientSurface halves(5, 20);
    TChartGradient g;
    g.SetStartColor(clWhite);
    g.SetMidColor(clRed);
    g.SetEndColor(clBlack);
    // The 20 rows split into 0..9 and 10..19. The middle colour closes the upper half and opens
    // the lower one, so both rows 9 and 10 are pure red.
    g.Draw(halves.canvas, TRect{0, 0, 5, 20});
    EXPECT_EQ(halves.At(2, 0), clBlack);
    EXPECT_EQ(halves.At(2, 9), clRed);
    EXPECT_EQ(halves.At(2, 10), clRed);
    EXPECT_EQ(halves.At(2, 19), clWhite);

    // on a monochrome canvas red and blue are both grey 85
    GradientSurface mono(10, 10);
    // The grey is the mean of the three channels, 255 / 3 = 85 for either colour, so the whole
    // gradient comes out flat.
    mono.canvas.SetMonochrome(true);
    TChartGradient redBlue;
    redBlue.SetStartColor(clRed);
    redBlue.SetEndColor(clBlue);
    redBlue.Draw(mono.canvas, TRect{0, 0, 10, 10});
    EXPECT_EQ(mono.At(5, 0), Rgb(85, 85, 85));
    EXPECT_EQ(mono.At(5, 9), Rgb(85, 85, 85));
}

// The second layer's transparency is not set at first, so the blend shows its default. With alpha
// 127 black adds nothing and white keeps 255 * 128 / 255 = 128.
TEST(ChartGradientDrawing, SecondLayerHalfTransparent) {
    GradientSurface s(20, 20);
    TChartGradient g;
    g.SetStartColor(clWhite);
    g.SetEndColor(clWhite);
    g.SubGradient().SetStartColor(clBlack);
    g.SubGradient().SetEndColor(clBlack);
    g.SubGradient().SetVisible(true);
    g.Draw(s.canvas, TRect{0, 0, 20, 20});
    // black blended over white with the system's constant alpha 255 - 128
    EXPECT_EQ(Red(s.At(10, 10)), 128);
    // At 100 the second layer leaves no trace. Drawing again first repaints the white layer, which
    // covers the grey of the previous drawing.
    g.SubGradient().SetTransparency(100);
    g.Draw(s.canvas, TRect{0, 0, 20, 20});
    EXPECT_EQ(s.At(10, 10), clWhite);
}

// The getter must return the limited value and the pixels must agree with it: 150 acts as 100 and
// leaves white, -20 acts as 0 and gives solid black.
TEST(ChartGradientDrawing, SecondLayerTransparencyIsAPercent) {
    // Beyond 0..100 the layer's transparency holds at the nearer end.
    const struct {
        int set, read;
        TColor centre;
    } rows[] = {{100, 100, clWhite}, {0, 0, clBlack}, {150, 100, clWhite}, {-20, 0, clBlack}};
    for (const auto& r : rows) {
        GradientSurface s(20, 20);
        TChartGradient g;
        g.SetStartColor(clWhite);
        g.SetEndColor(clWhite);
        g.SubGradient().SetStartColor(clBlack);
        g.SubGradient().SetEndColor(clBlack);
        g.SubGradient().SetVisible(true);
        g.SubGradient().SetTransparency(r.set);
        EXPECT_EQ(g.SubGradient().Transparency(), r.read) << r.set;
        g.Draw(s.canvas, TRect{0, 0, 20, 20});
        EXPECT_EQ(s.At(10, 10), r.centre) << r.set;
    }
}

TEST(ChartGradientDrawing, TurnedByItsAngle) {
    // The gradient's rectangle is set in by 10 pixels on all sides, so anything the turning spills
    // over would show on the white border.
    GradientSurface s(60, 40);
    TChartGradient g;
    g.SetStartColor(clWhite);
    g.SetEndColor(clBlack);
    g.SetAngle(90);
    // A clear pen draws no outline, so the pixels compared below come from the fill alone.
    s.canvas.Pen().SetStyle(TPenStyle::psClear);
    g.Draw(s.canvas, TRect{10, 10, 50, 30});
    s.Dump("gradient-turned-90");
    EXPECT_EQ(g.Angle(), 90);
    // top to bottom turned a quarter: the colours now run across
    EXPECT_GT(Red(s.At(12, 20)), Red(s.At(47, 20)) + 150);
    // Both pixels are in column 30 near opposite edges. They may differ slightly by rounding, but
    // no longer by the top to bottom change.
    EXPECT_LT(std::abs(Red(s.At(30, 12)) - Red(s.At(30, 27))), 10);
    // nothing outside the rectangle
    EXPECT_EQ(s.At(5, 20), clWhite);
    EXPECT_EQ(s.At(55, 20), clWhite);

    GradientSurface slanted(60, 60);
    g.SetAngle(45);
    slanted.canvas.Pen().SetStyle(TPenStyle::psClear);
    g.Draw(slanted.canvas, TRect{10, 10, 50, 50});
    slanted.Dump("gradient-turned-45");
    // the bands run diagonally: one diagonal alike, the other changing
    EXPECT_LT(std::abs(Red(slanted.At(15, 15)) - Red(slanted.At(45, 45))), 12);
    EXPECT_GT(std::abs(Red(slanted.At(15, 45)) - Red(slanted.At(45, 15))), 150);
}

// Both colours are red, so a painted pixel is exactly clRed wherever it lies. Pixel (4, 4) is
// within the diamond's bounding box but outside its edges, and so shows that the fill is clipped
// to the polygon rather than to the box.
TEST(ChartGradientDrawing, InsideAPolygon) {
    GradientSurface s(40, 40);
    TChartGradient g;
    g.SetStartColor(clRed);
    g.SetEndColor(clRed);
    const TPoint diamond[4] = {{20, 2}, {38, 20}, {20, 38}, {2, 20}};
    g.DrawPolygon(s.canvas, diamond);
    EXPECT_EQ(s.At(20, 20), clRed);
    EXPECT_EQ(s.At(4, 4), clWhite);
    // DrawPolygon leaves the canvas pen clear; a caller that draws lines afterwards has to set the
    // style again.
    EXPECT_EQ(s.canvas.Pen().Style(), TPenStyle::psClear);
}

namespace {

// The smallest component that publishes a gradient and a shadow, so that a stream can write and
// read them. It gives its shadow defaults of its own, which the stored data is then measured
// against.
class EffectsHolder : public TComponent {
    DECLARE_CLASS_INFO
public:
    explicit EffectsHolder(TComponent* owner = nullptr) : TComponent(owner) { Shadow.SetDefaults(clGray, 2); }
    TChartGradient Gradient;
    TChartShadow Shadow;
};

// The description is built once, on the first call. Both objects are members of the holder, so the
// entries hand out their addresses and pass no setter.
const TClassInfo& EffectsHolder::StaticClass() {
    static const TClassInfo info =
        TPublished<EffectsHolder>("EffectsHolder", TComponent::StaticClass())
            .Object("Gradient", &TChartGradient::StaticClass,
                    [](EffectsHolder& h) { return &h.Gradient; }, nullptr)
            .Object("Shadow", &TChartShadow::StaticClass,
                    [](EffectsHolder& h) { return &h.Shadow; }, nullptr)
            .Build();
    return info;
}

// The length is passed because the binary data may hold zero bytes, at which a plain C string
// would end.
std::string Bytes(TMemoryStream& stream) { return std::string(stream.Memory(), static_cast<std::size_t>(stream.Size())); }

}  // namespace

// Values equal to their defaults are not written, so an untouched holder's data must not even
// contain the property prefixes.
TEST(ChartGradientStorage, OnlyWhatDiffers) {
    EffectsHolder plain;
    TMemoryStream empty;
    empty.WriteComponent(&plain);
    const std::string none = Bytes(empty);
    for (const char* name : {"Gradient.", "Shadow."}) EXPECT_EQ(none.find(name), std::string::npos) << name;

    EffectsHolder changed;
    changed.Gradient.SetVisible(true);
    changed.Gradient.SetDirection(gdRadial);
    changed.Gradient.SetMidColor(clGreen);
    changed.Gradient.SubGradient().SetTransparency(70);
    changed.Shadow.SetVertSize(-4);
    changed.Shadow.SetSmooth(false);
    TMemoryStream stream;
    stream.WriteComponent(&changed);
    const std::string bytes = Bytes(stream);
    EXPECT_NE(bytes.find("Gradient.SubGradient.Transparency"), std::string::npos);
    EXPECT_NE(bytes.find("Shadow.VertSize"), std::string::npos);
    // the owner's own default colour and horizontal size stay out
    EXPECT_EQ(bytes.find("Shadow.Color"), std::string::npos);
    EXPECT_EQ(bytes.find("Shadow.HorizSize"), std::string::npos);

    EffectsHolder read;
    // Writing left the position at the end, so it goes back to the start before reading.
    stream.SetPosition(0);
    stream.ReadComponent(&read);
    EXPECT_TRUE(read.Gradient.Visible());
    EXPECT_EQ(read.Gradient.Direction(), gdRadial);
    EXPECT_EQ(read.Gradient.MidColor(), clGreen);
    EXPECT_EQ(read.Gradient.SubGradient().Transparency(), 70);
    EXPECT_EQ(read.Shadow.VertSize(), -4);
    // The width was not in the stream; this 2 comes from the reader's own constructor. An owner
    // must therefore set the same defaults before reading as it had when writing.
    EXPECT_EQ(read.Shadow.HorizSize(), 2);
    EXPECT_FALSE(read.Shadow.Smooth());
}
