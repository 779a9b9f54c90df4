/*
 * Checks the image, label, shape and bevel controls by the rectangles they compute and by the
 * pixels they leave in the form's window. The geometry tests need no window; the pixel tests call
 * ShowForm() first and Pump() after a change. The form gets a known background colour, which is
 * how a see-through or unpainted spot is recognised.
 */
#include "ControlFixture.h"

#include "ui/controls/Bevel.h"
#include "ui/controls/Image.h"
#include "ui/controls/Label.h"
#include "ui/controls/Shape.h"
#include "ui/core/Exceptions.h"
#include "ui/graphics/Icon.h"

namespace {

struct GraphicControls : ControlFixture {
    // The control's point is turned into a screen point and then into an offset from the form's
    // corner. The top byte is masked off so that the result compares with Rgb().
    std::uint32_t Pixel(TControl* c, int x, int y) {
        TPoint p = c->ClientToScreen({x, y});
        return platform::testing::WindowPixel(form->Handle(), p.X - form->Left(), p.Y - form->Top()) & 0xFFFFFF;
    }
    void SetUp() override {
        // The base class has to run first, as the form coloured next comes from it.
        ControlFixture::SetUp();
        form->SetColor(clBtnFace);
    }
};

TEST_F(GraphicControls, ImagePlacesItsPicture) {
    const struct {
        // With both stretch and proportional the smaller scale wins: 20 x 10 in a 100 x 100 box
        // grows five times to 100 x 50. Centring halves the space left over: (100 - 20) / 2 = 40
        // and (100 - 10) / 2 = 45.
        bool stretch, proportional, center;
        int pictureW, pictureH;
        TRect expected;
    } cases[] = {
        {false, false, false, 20, 10, {0, 0, 20, 10}},
        {false, false, true, 20, 10, {40, 45, 60, 55}},
        {true, false, false, 20, 10, {0, 0, 100, 100}},
        {true, true, false, 20, 10, {0, 0, 100, 50}},
        {true, true, true, 10, 20, {25, 0, 75, 100}},
        {false, true, false, 400, 100, {0, 0, 100, 25}},  // only shrinks
        {false, true, false, 20, 10, {0, 0, 20, 10}},
    };
    auto* image = Add<TImage>(0, 0, 100, 100);
    for (const auto& c : cases) {
        // One image serves the whole table, so the size and all three flags are set anew for every
        // case.
        image->Picture()->Bitmap()->SetSize(c.pictureW, c.pictureH);
        image->SetStretch(c.stretch);
        image->SetProportional(c.proportional);
        image->SetCenter(c.center);
        TRect r = image->DestRect();
        EXPECT_EQ(r.Left, c.expected.Left) << c.pictureW << "x" << c.pictureH;
        EXPECT_EQ(r.Top, c.expected.Top);
        EXPECT_EQ(r.Right, c.expected.Right) << c.stretch << c.proportional << c.center;
        EXPECT_EQ(r.Bottom, c.expected.Bottom);
    }
}

TEST_F(GraphicControls, ImageDrawsTransparentAndOnItsCanvas) {
    auto* image = Add<TImage>(10, 10, 20, 20);
    // The canvas of an empty image is a bitmap of the control's size.
    TCanvas* canvas = image->Canvas();
    // Asking for the canvas has already given the empty picture its bitmap.
    EXPECT_EQ(image->Picture()->Width(), 20);
    canvas->Brush()->SetColor(clLime);
    canvas->FillRect({0, 0, 20, 20});
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect({5, 5, 15, 15});
    ShowForm();
    EXPECT_EQ(Pixel(image, 1, 1), Rgb(clLime));
    EXPECT_EQ(Pixel(image, 10, 10), Rgb(clRed));
    image->SetTransparent(true);  // the bottom-left colour, lime, is left out
    Pump();
    EXPECT_EQ(Pixel(image, 1, 1), Rgb(clBtnFace));
    EXPECT_EQ(Pixel(image, 10, 10), Rgb(clRed));
    // Drawing later shows at the next paint.
    image->Canvas()->FillRect({0, 0, 3, 3});
    // The brush is still red from above. The bottom-left pixel stays lime, so lime remains the
    // colour left out.
    Pump();
    EXPECT_EQ(Pixel(image, 1, 1), Rgb(clRed));
    // AutoSize takes the picture's size.
    image->SetAutoSize(true);
    // Resizing the picture must resize the control at once, without a paint between.
    image->Picture()->Bitmap()->SetSize(33, 17);
    EXPECT_EQ(image->Width(), 33);
    EXPECT_EQ(image->Height(), 17);
    // Another kind of picture has no canvas to draw on.
    TIcon icon;
    // An icon must not be silently replaced by a bitmap just because somebody asks for a canvas.
    image->Picture()->SetGraphic(&icon);
    EXPECT_THROW(image->Canvas(), EInvalidOperation);
}

TEST_F(GraphicControls, ALabelIsSeeThroughExactlyWhenItIsNotOpaque) {
    auto* label = Add<TLabel>(10, 10, 60, 20);
    // Switched off before the bounds are set, so that the label keeps its 60 x 20 and the pixel
    // sampled at (55, 15) lies inside it.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 60, 20);
    label->SetColor(clYellow);
    ShowForm();
    EXPECT_FALSE(label->Transparent());
    EXPECT_EQ(Pixel(label, 55, 15), Rgb(clYellow));
    // Skinning makes labels see-through by their control style.
    label->ControlStyle.Exclude(TControlStyleItem::csOpaque);
    // The flag is changed in the set itself, so the repaint is asked for by hand. SetTransparent
    // below needs only Pump().
    label->Invalidate();
    Pump();
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(Pixel(label, 55, 15), Rgb(clBtnFace));
    label->SetTransparent(false);
    Pump();
    EXPECT_TRUE(label->ControlStyle.Contains(TControlStyleItem::csOpaque));
    EXPECT_EQ(Pixel(label, 55, 15), Rgb(clYellow));
}

TEST_F(GraphicControls, ShapesStandInTheMiddleOfTheirBox) {
    const struct {
        TShapeType type;
        int penWidth;
        // A square or circle takes the shorter side, 40, and is centred: (60 - 40) / 2 = 10. A pen
        // of 3 moves the edges in by one pixel, so that the thick outline stays within the box:
        // 10..50 becomes 11..49.
        TRect expected;
    } cases[] = {
        {TShapeType::stRectangle, 1, {0, 0, 60, 40}},
        {TShapeType::stSquare, 1, {10, 0, 50, 40}},
        {TShapeType::stCircle, 3, {11, 1, 49, 39}},
        {TShapeType::stEllipse, 3, {1, 1, 59, 39}},
    };
    auto* shape = Add<TShape>(10, 10, 60, 40);
    for (const auto& c : cases) {
        shape->SetShape(c.type);
        shape->Pen()->SetWidth(c.penWidth);
        TRect r = shape->ShapeRect();
        EXPECT_EQ(r.Left, c.expected.Left) << static_cast<int>(c.type);
        EXPECT_EQ(r.Top, c.expected.Top);
        EXPECT_EQ(r.Right, c.expected.Right) << static_cast<int>(c.type);
        EXPECT_EQ(r.Bottom, c.expected.Bottom);
    }
    shape->SetShape(TShapeType::stCircle);
    shape->Pen()->SetWidth(1);
    shape->Brush()->SetColor(clYellow);
    ShowForm();
    EXPECT_EQ(Pixel(shape, 30, 20), Rgb(clYellow));
    // The point is inside the square 10..50 around the circle, yet about 25 pixels from its centre
    // (30, 20), and the radius is 20.
    EXPECT_EQ(Pixel(shape, 12, 2), Rgb(clBtnFace));  // outside the circle
    EXPECT_EQ(Pixel(shape, 30, 0), Rgb(clBlack));     // its outline
    // A brush change repaints.
    shape->Brush()->SetColor(clAqua);
    Pump();
    EXPECT_EQ(Pixel(shape, 30, 20), Rgb(clAqua));
}

TEST_F(GraphicControls, BevelEdgesByShapeAndStyle) {
    const struct {
        TBevelShape shape;
        TBevelStyle style;
        // The bevel is 40 x 20, so the bottom line takes rows 18 and 19 and the box's far edge is
        // column 39.
        TPoint first, second;  // the pixel in the first colour and in the second
    } cases[] = {
        {TBevelShape::bsTopLine, TBevelStyle::bsLowered, {5, 0}, {5, 1}},
        {TBevelShape::bsBottomLine, TBevelStyle::bsLowered, {5, 18}, {5, 19}},
        {TBevelShape::bsLeftLine, TBevelStyle::bsRaised, {0, 5}, {1, 5}},
        {TBevelShape::bsBox, TBevelStyle::bsLowered, {0, 5}, {39, 5}},
        {TBevelShape::bsFrame, TBevelStyle::bsLowered, {0, 5}, {1, 5}},
    };
    auto* bevel = Add<TBevel>(10, 10, 40, 20);
    ShowForm();
    for (const auto& c : cases) {
        bevel->SetShape(c.shape);
        bevel->SetStyle(c.style);
        Pump();
        // Lowered puts the shadow first and the highlight second; raised swaps them.
        bool lowered = c.style == TBevelStyle::bsLowered;
        EXPECT_EQ(Pixel(bevel, c.first.X, c.first.Y), Rgb(lowered ? clBtnShadow : clBtnHighlight))
            << static_cast<int>(c.shape);
        EXPECT_EQ(Pixel(bevel, c.second.X, c.second.Y), Rgb(lowered ? clBtnHighlight : clBtnShadow))
            << static_cast<int>(c.shape);
        EXPECT_EQ(Pixel(bevel, 20, 10), Rgb(clBtnFace));  // nothing inside
    }
}

}  // namespace
