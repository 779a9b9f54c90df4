// Metafiles: recorded drawing played back gives the pixels direct drawing
// gives, scaled to the target rectangle; text records carry text, place
// and font; a canvas outliving its metafile fails cleanly.
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/Metafile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kSide = 80;

// The same drawing on any canvas kind with these calls.
template <class Canvas>
void DrawScene(Canvas& canvas) {
    canvas.Brush()->SetColor(clYellow);
    canvas.FillRect(TRect(0, 0, kSide, kSide));
    canvas.Pen()->SetColor(clBlue);
    canvas.Pen()->SetWidth(3);
    canvas.Brush()->SetColor(clLime);
    canvas.Rectangle(5, 5, 40, 30);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetColor(clRed);
    canvas.Ellipse(30, 30, 75, 70);
    canvas.RoundRect(2, 50, 28, 78, 8, 8);
    canvas.MoveTo(0, 79);
    canvas.Pen()->SetColor(clFuchsia);
    canvas.LineTo(79, 40);
    canvas.Font()->SetColor(clNavy);
    canvas.Brush()->SetColor(clWhite);
    canvas.TextOut(44, 4, "Ок");
    canvas.SetPixel(1, 1, clBlack);
}

std::unique_ptr<TBitmap> Blank(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(clGray);
    bitmap->Canvas()->FillRect(TRect(0, 0, width, height));
    return bitmap;
}

}  // namespace

TEST(MetafileTest, PlaybackGivesThePixelsOfDirectDrawing) {
    auto direct = Blank(kSide, kSide);
    DrawScene(*direct->Canvas());

    TMetafile metafile;
    {
        TMetafileCanvas recorder(metafile);
        DrawScene(recorder);
    }
    metafile.SetWidth(kSide);
    metafile.SetHeight(kSide);
    auto played = Blank(kSide, kSide);
    played->Canvas()->Draw(0, 0, &metafile);

    int differing = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (direct->Canvas()->Pixels(x, y) != played->Canvas()->Pixels(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // The scene is really there: a wrong or empty playback cannot pass.
    EXPECT_EQ(played->Canvas()->Pixels(1, 1), clBlack);
    EXPECT_EQ(played->Canvas()->Pixels(20, 18), clLime);
    EXPECT_EQ(played->Canvas()->Pixels(52, 50), clRed);
}

TEST(MetafileTest, PlaybackScalesToTheTargetRectangleAndLeavesTheCanvasToolsAlone) {
    TMetafile metafile;
    {
        TMetafileCanvas recorder(metafile);
        recorder.Brush()->SetColor(clRed);
        recorder.FillRect(TRect(10, 10, 20, 20));
    }
    metafile.SetWidth(40);
    metafile.SetHeight(40);
    auto target = Blank(100, 100);
    TCanvas& canvas = *target->Canvas();
    canvas.Brush()->SetColor(clAqua);
    canvas.Pen()->SetColor(clGreen);
    canvas.StretchDraw(TRect(20, 20, 100, 100), &metafile);  // twice the size, moved by 20

    EXPECT_EQ(canvas.Pixels(41, 41), clRed);
    EXPECT_EQ(canvas.Pixels(59, 59), clRed);
    EXPECT_EQ(canvas.Pixels(39, 39), clGray);
    EXPECT_EQ(canvas.Pixels(61, 61), clGray);
    EXPECT_EQ(canvas.Brush()->Color(), clAqua);
    EXPECT_EQ(canvas.Pen()->Color(), clGreen);
}

TEST(MetafileTest, TextRecordsGiveTextPositionAndFont) {
    TMetafile metafile;
    TMetafileCanvas recorder(metafile);
    recorder.Rectangle(0, 0, 10, 10);
    recorder.Font()->SetName("DejaVu Sans");
    recorder.Font()->SetSize(14);
    recorder.Font()->SetStyle(TFontStyles{TFontStyle::fsBold});
    recorder.TextOut(5, 7, "Высота");
    recorder.Font()->SetSize(8);
    recorder.Font()->SetColor(clRed);
    recorder.TextOut(40, 60, "120 м");
    // Changing the canvas's font afterwards leaves the records as drawn.
    recorder.Font()->SetSize(30);

    const std::vector<TMetafileText> texts = metafile.TextRecords();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "Высота");
    EXPECT_EQ(texts[0].Position.X, 5);
    EXPECT_EQ(texts[0].Position.Y, 7);
    EXPECT_EQ(texts[0].Font->Name(), "DejaVu Sans");
    EXPECT_EQ(texts[0].Font->Size(), 14);
    EXPECT_TRUE(texts[0].Font->Style().Contains(TFontStyle::fsBold));
    EXPECT_EQ(texts[1].Text, "120 м");
    EXPECT_EQ(texts[1].Position.X, 40);
    EXPECT_EQ(texts[1].Font->Size(), 8);
    EXPECT_EQ(texts[1].Font->Color(), clRed);
    EXPECT_EQ(metafile.Records().size(), 3u);
}

TEST(MetafileTest, SizeIsTheDrawingsExtentUntilSet) {
    TMetafile metafile;
    EXPECT_TRUE(metafile.Empty());
    TMetafileCanvas recorder(metafile);
    recorder.Ellipse(3, 4, 50, 25);
    EXPECT_FALSE(metafile.Empty());
    EXPECT_EQ(metafile.Width(), 50);
    EXPECT_EQ(metafile.Height(), 25);
    metafile.SetWidth(200);
    EXPECT_EQ(metafile.Width(), 200);
    metafile.Clear();
    EXPECT_TRUE(metafile.Empty());
}

TEST(MetafileTest, CanvasOutlivingItsMetafileRaisesInsteadOfWriting) {
    auto metafile = std::make_unique<TMetafile>();
    TMetafileCanvas recorder(*metafile);
    recorder.LineTo(5, 5);
    metafile.reset();
    EXPECT_THROW(recorder.LineTo(9, 9), EInvalidGraphicOperation);
}

TEST(MetafileTest, StreamsAreRefusedWithAnError) {
    TMetafile metafile;
    TMemoryStream stream;
    EXPECT_THROW(metafile.SaveToStream(stream), EInvalidGraphic);
    EXPECT_THROW(metafile.LoadFromStream(stream), EInvalidGraphic);
}
