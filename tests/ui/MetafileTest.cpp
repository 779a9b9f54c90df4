// Metafiles: recorded drawing played back gives the pixels direct drawing
// gives, scaled to the target rectangle; text records carry text, place
// and font; pictures drawn on the canvas are kept as copies; the file form
// plays back the same and a damaged or cut file is refused; a canvas
// outliving its metafile fails cleanly.
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/Metafile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Side of the square that the scene fills. Bitmaps and metafiles of this size play back unscaled,
// so pixels can be compared one to one.
constexpr int kSide = 80;

// The same drawing on any canvas kind with these calls.
template <class Canvas>
void DrawScene(Canvas& canvas) {
    // The background covers the whole square first, and the later shapes lie over it and over each
    // other. The order is part of the expected picture.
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
    // Lies outside the shapes, so the point stays visible for a later check.
    canvas.SetPixel(1, 1, clBlack);
}

// The default grey occurs in neither the scene nor the pictures, so a place that playback missed
// stands out.
std::unique_ptr<TBitmap> Blank(int width, int height, TColor color = clGray) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(TRect(0, 0, width, height));
    return bitmap;
}

// A small picture with a different colour in each quarter, so a stretch,
// a shift or a flip shows.
std::unique_ptr<TBitmap> Quarters() {
    // Red is laid down first and remains in the upper left and lower right quarters. The single
    // yellow pixel marks the far corner.
    auto bitmap = Blank(12, 8, clRed);
    TCanvas& canvas = *bitmap->Canvas();
    canvas.Brush()->SetColor(clLime);
    canvas.FillRect(TRect(6, 0, 12, 4));
    canvas.Brush()->SetColor(clBlue);
    canvas.FillRect(TRect(0, 4, 6, 8));
    canvas.SetPixel(11, 7, clYellow);
    return bitmap;
}

// Pictures drawn at their size and stretched, a metafile among them, and a
// brush with a pattern.
template <class Canvas>
void DrawPictures(Canvas& canvas, TGraphic& bitmap, TGraphic& metafile) {
    canvas.Draw(3, 4, &bitmap);
    // The 12 by 8 picture becomes 36 by 24, so each of its pixels covers a block of 3 by 3.
    canvas.StretchDraw(TRect(20, 10, 56, 34), &bitmap);
    canvas.Draw(40, 50, &metafile);
    canvas.StretchDraw(TRect(0, 60, 20, 80), &metafile);
    // This bitmap is gone when the function returns, while a recording is played later. The
    // recorded fill therefore has to carry its own pattern.
    TBitmap pattern;
    pattern.SetSize(8, 8);
    pattern.Canvas()->Brush()->SetColor(clWhite);
    pattern.Canvas()->FillRect(TRect(0, 0, 8, 8));
    pattern.Canvas()->Brush()->SetColor(clPurple);
    pattern.Canvas()->FillRect(TRect(0, 0, 4, 4));
    canvas.Brush()->SetBitmap(&pattern);
    canvas.FillRect(TRect(60, 2, 78, 20));
    // Takes the pattern off the brush before the local bitmap is destroyed.
    canvas.Brush()->SetBitmap(nullptr);
}

// A metafile of its own drawing, to be drawn into other metafiles.
std::unique_ptr<TMetafile> SmallMetafile() {
    // No size is set here, so the extent of the drawing applies unless the caller sets one.
    auto metafile = std::make_unique<TMetafile>();
    TMetafileCanvas recorder(*metafile);
    recorder.Brush()->SetColor(clTeal);
    recorder.FillRect(TRect(0, 0, 10, 10));
    recorder.Pen()->SetColor(clMaroon);
    recorder.MoveTo(0, 9);
    recorder.LineTo(10, 0);
    return metafile;
}

// Walks the area of the first bitmap, so both should have the same size. A result of 0 means they
// are equal.
int DifferingPixels(TBitmap& a, TBitmap& b) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y)) ++differing;
    return differing;
}

// Each call plays onto a fresh grey canvas, so leftovers of an earlier playback cannot hide a
// difference.
std::unique_ptr<TBitmap> Played(TMetafile& metafile) {
    auto played = Blank(kSide, kSide);
    played->Canvas()->Draw(0, 0, &metafile);
    return played;
}

// Everything the recorder can record, at the scene's size.
std::unique_ptr<TMetafile> WholeScene() {
    auto metafile = std::make_unique<TMetafile>();
    // Both pictures are destroyed on return, so the metafile handed out can rely only on what it
    // recorded.
    auto bitmap = Quarters();
    auto inner = SmallMetafile();
    {
        TMetafileCanvas recorder(*metafile);
        DrawScene(recorder);
        DrawPictures(recorder, *bitmap, *inner);
    }
    // Without a set size the metafile would take the extent of its drawing. The fixed one makes it
    // play back at one to one.
    metafile->SetWidth(kSide);
    metafile->SetHeight(kSide);
    return metafile;
}

std::string Saved(TMetafile& metafile) {
    TMemoryStream stream;
    metafile.SaveToStream(stream);
    return std::string(stream.Bytes());
}

// Loads bytes into a metafile that already holds a drawing.
void MetafileLoad(TMetafile& metafile, const std::string& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing leaves the position at the end, where there would be nothing to read.
    stream.SetPosition(0);
    metafile.LoadFromStream(stream);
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
    // Sized like the canvas, so Draw does not scale and the comparison is exact.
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
    // Inside the rectangle from 5, 5 to 40, 30. The next point is near the centre of the ellipse.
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

    // The square from 10 to 20 is doubled and moved by 20, so it covers 40 to 60. Points 41 and 59
    // must be red, 39 and 61 untouched.
    EXPECT_EQ(canvas.Pixels(41, 41), clRed);
    EXPECT_EQ(canvas.Pixels(59, 59), clRed);
    EXPECT_EQ(canvas.Pixels(39, 39), clGray);
    EXPECT_EQ(canvas.Pixels(61, 61), clGray);
    // Playback used a red brush of its own, so the target's brush and pen have to come out of it
    // unchanged.
    EXPECT_EQ(canvas.Brush()->Color(), clAqua);
    EXPECT_EQ(canvas.Pen()->Color(), clGreen);
}

TEST(MetafileTest, TextRecordsGiveTextPositionAndFont) {
    TMetafile metafile;
    TMetafileCanvas recorder(metafile);
    // A record that is not text: TextRecords has to pass over it, which gives two texts among
    // three records.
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

    // Read while the recording canvas still exists, so records are available as soon as they are
    // drawn.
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
    // The extent runs from the origin to the right and bottom edges of the ellipse, 50 and 25. It
    // is not the ellipse's own width of 47.
    EXPECT_EQ(metafile.Width(), 50);
    EXPECT_EQ(metafile.Height(), 25);
    // From here the set value wins over the extent.
    metafile.SetWidth(200);
    EXPECT_EQ(metafile.Width(), 200);
    metafile.Clear();
    EXPECT_TRUE(metafile.Empty());
}

TEST(MetafileTest, CanvasOutlivingItsMetafileRaisesInsteadOfWriting) {
    auto metafile = std::make_unique<TMetafile>();
    TMetafileCanvas recorder(*metafile);
    recorder.LineTo(5, 5);
    // The canvas is left without its metafile. The next call has to notice that and raise instead
    // of using freed memory.
    metafile.reset();
    EXPECT_THROW(recorder.LineTo(9, 9), EInvalidGraphicOperation);
}

TEST(MetafileTest, PicturesDrawnOnTheCanvasPlayBackAsDirectDrawingAndAreCopies) {
    auto bitmap = Quarters();
    auto inner = SmallMetafile();
    // With the size fixed at 10 by 10, the stretch into a 20 by 20 rectangle is exactly double.
    inner->SetWidth(10);
    inner->SetHeight(10);
    auto direct = Blank(kSide, kSide);
    DrawPictures(*direct->Canvas(), *bitmap, *inner);

    TMetafile metafile;
    {
        TMetafileCanvas recorder(metafile);
        DrawPictures(recorder, *bitmap, *inner);
        recorder.Draw(0, 0, nullptr);  // nothing to draw, nothing recorded
    }
    // Drawn over after the recording: the metafile keeps the pictures as they were.
    bitmap->Canvas()->Brush()->SetColor(clBlack);
    bitmap->Canvas()->FillRect(TRect(0, 0, 12, 8));
    inner->Clear();
    metafile.SetWidth(kSide);
    metafile.SetHeight(kSide);
    auto played = Played(metafile);

    EXPECT_EQ(DifferingPixels(*direct, *played), 0);
    // Two bitmaps, two metafiles and the patterned fill. Setting the brush and drawing null leave
    // no record.
    EXPECT_EQ(metafile.Records().size(), 5u);
    // The pictures are really there, stretched where they were asked to be.
    EXPECT_EQ(played->Canvas()->Pixels(3, 4), clRed);
    // The bitmap was drawn at 3, 4, so its yellow corner pixel 11, 7 lands on 14, 11.
    EXPECT_EQ(played->Canvas()->Pixels(14, 11), clYellow);
    EXPECT_EQ(played->Canvas()->Pixels(21, 11), clRed);
    // In the stretched copy (54 - 20) / 3 gives column 11 and (11 - 10) / 3 gives row 0, in the
    // lime quarter. The next point comes from column 0, row 7, in the blue one.
    EXPECT_EQ(played->Canvas()->Pixels(54, 11), clLime);
    EXPECT_EQ(played->Canvas()->Pixels(21, 32), clBlue);
    EXPECT_EQ(played->Canvas()->Pixels(41, 51), clTeal);
    // The brush's pattern repeats from the canvas's origin.
    EXPECT_EQ(played->Canvas()->Pixels(64, 2), clPurple);
    EXPECT_EQ(played->Canvas()->Pixels(60, 2), clWhite);
}

TEST(MetafileTest, SavedAndLoadedMetafilePlaysBackTheSamePixels) {
    auto original = WholeScene();
    const std::string bytes = Saved(*original);
    // The file opens with these four letters, by which the reader knows its own format.
    ASSERT_EQ(bytes.substr(0, 4), "VZMF");

    TMetafile loaded;
    MetafileLoad(loaded, bytes);
    EXPECT_EQ(loaded.Records().size(), original->Records().size());
    EXPECT_EQ(loaded.Width(), kSide);
    EXPECT_EQ(loaded.Height(), kSide);
    auto before = Played(*original);
    auto after = Played(loaded);
    EXPECT_EQ(DifferingPixels(*before, *after), 0);
    EXPECT_EQ(after->Canvas()->Pixels(10, 18), clLime);
    EXPECT_EQ(after->Canvas()->Pixels(14, 11), clYellow);

    const std::vector<TMetafileText> texts = loaded.TextRecords();
    // The scene writes one text and the pictures add none.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "Ок");
    EXPECT_EQ(texts[0].Font->Color(), clNavy);
    // Saved again it is the same file.
    EXPECT_EQ(Saved(loaded), bytes);
}

TEST(MetafileTest, FileFormTakesTheSizeSetOrNone) {
    TempFolder folder;
    const std::string file = (folder.Path() / "drawing.vmf").string();
    TMetafile metafile;
    {
        TMetafileCanvas recorder(metafile);
        recorder.Ellipse(3, 4, 50, 25);
    }
    // Saved while no size is set, so the loaded metafile falls back on the extent of the ellipse.
    metafile.SaveToFile(file);
    TMetafile loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.Width(), 50);  // the extent: no size was set
    loaded.SetWidth(120);
    loaded.SetHeight(30);
    // Overwrites the same file, now with a size that differs from the extent and has to be read
    // back as it was set.
    loaded.SaveToFile(file);
    TMetafile again;
    again.LoadFromFile(file);
    EXPECT_EQ(again.Width(), 120);
    EXPECT_EQ(again.Height(), 30);
    EXPECT_EQ(again.Records().size(), 1u);
}

TEST(MetafileTest, EveryCutOfAFileIsRefusedAndTheMetafileKeptAsItWas) {
    const std::string bytes = Saved(*WholeScene());
    TMetafile metafile;
    {
        TMetafileCanvas recorder(metafile);
        // The one record that must survive each failed load.
        recorder.LineTo(5, 5);
    }
    // Runs from the empty file to the one missing just its last byte, so a cut inside each field
    // is tried.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        try {
            MetafileLoad(metafile, bytes.substr(0, length));
            ADD_FAILURE() << "a file cut to " << length << " bytes was read";
        } catch (const EInvalidGraphic& error) {
            EXPECT_NE(std::string(error.what()).find("метафайл"), std::string::npos) << length << ": " << error.what();
        }
        // A load may replace the contents only after the whole file has been read. The loop stops
        // at the first breach, as later rounds build on this state.
        ASSERT_EQ(metafile.Records().size(), 1u) << length;
    }
}

TEST(MetafileTest, DamagedFilesAreRefusedWithTheirFault) {
    auto scene = std::make_unique<TMetafile>();
    auto bitmap = Quarters();
    {
        TMetafileCanvas recorder(*scene);
        recorder.Draw(1, 1, bitmap.get());  // the first record holds a bitmap
    }
    const std::string good = Saved(*scene);
    // Header: magic 4, version 2, width 4, height 4, count 4; then the first record's kind and point count.
    constexpr std::size_t kVersionAt = 4, kWidthAt = 6, kCountAt = 14, kKindAt = 18, kPointsAt = 19;
    const std::size_t nameAt = good.find("TBitmap");
    // The name has 7 letters and the byte count takes 4, so this is the first byte of the bitmap's
    // own data.
    const std::size_t bitmapAt = nameAt + 7 + 4;  // past the name and the byte count
    ASSERT_NE(nameAt, std::string::npos);
    // Overwrites as many bytes as it is given, so the file keeps its length and the other fields
    // stay in place. "TWidget" fits because it is as long as "TBitmap".
    auto with = [&good](std::size_t at, std::string bytes) {
        std::string damaged = good;
        damaged.replace(at, bytes.size(), bytes);
        return damaged;
    };
    // Numbers are stored low byte first, so 02 00 turns the record count 1 into 2, and the reader
    // runs off the end. Strings with a zero byte are given their length, as a bare literal would
    // end there. The width of four FF bytes reads as -1, next to a height of 0 because no size was
    // set.
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"another file", with(0, "PK\x03\x04"), "Это не файл метафайла"},
        {"a later version", with(kVersionAt, std::string("\x02\x00", 2)), "Версия файла метафайла 2 не поддерживается"},
        {"a negative width", with(kWidthAt, "\xff\xff\xff\xff"), "Файл метафайла повреждён: размер -1×0"},
        {"more records than there are", with(kCountAt, std::string("\x02\x00", 2)), "Файл метафайла обрезан"},
        {"an unknown kind", with(kKindAt, "\x09"), "Файл метафайла повреждён: вид записи"},
        {"a wrong point count", with(kPointsAt, "\x03"), "Файл метафайла повреждён: число точек записи 3"},
        {"an unknown picture class", with(nameAt, "TWidget"), "Файл метафайла повреждён: рисунок неизвестного вида «TWidget»"},
        {"a damaged bitmap", with(bitmapAt, "XX"), "Файл метафайла повреждён: рисунок «TBitmap» не читается"},
    };
    for (const auto& c : cases) {
        TMetafile metafile;
        try {
            MetafileLoad(metafile, c.bytes);
            ADD_FAILURE() << c.what << " was read";
        } catch (const EInvalidGraphic& error) {
            // True when the error text begins with the expected message, so further detail may
            // follow it.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.what << ": " << error.what();
        }
        // A refused file leaves a new metafile empty, with no half-read records.
        EXPECT_TRUE(metafile.Empty()) << c.what;
    }
    TMetafile metafile;
    // If this load failed too, the refusals above would prove nothing about the damage.
    MetafileLoad(metafile, good);  // the fixture itself is sound
    EXPECT_EQ(metafile.Records().size(), 1u);
}

TEST(MetafileTest, MetafilesNestedTooDeepAreRefusedOnReading) {
    // Each metafile drawn into the next: 16 deep reads, 17 does not.
    auto nested = [](int depth) {
        auto metafile = SmallMetafile();
        // The innermost drawing counts as depth 1, so a depth of 16 wraps it 15 times.
        for (int i = 1; i < depth; ++i) {
            auto outer = std::make_unique<TMetafile>();
            {
                TMetafileCanvas recorder(*outer);
                recorder.Draw(0, 0, metafile.get());
            }
            metafile = std::move(outer);
        }
        return Saved(*metafile);
    };
    TMetafile metafile;
    MetafileLoad(metafile, nested(16));
    // The count covers the outermost level alone: one record, the metafile drawn into it.
    EXPECT_EQ(metafile.Records().size(), 1u);
    TMetafile deeper;
    // Recording and saving 17 levels works, so the limit is met when the file is read.
    EXPECT_THROW(MetafileLoad(deeper, nested(17)), EInvalidGraphic);
    EXPECT_TRUE(deeper.Empty());
}
