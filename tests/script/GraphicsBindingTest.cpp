// A script draws on a bitmap's canvas; the pixels are read back by the host.
#include "tests/support/TempFolder.h"
#include "script/component/Script.h"
#include "script/core/Declarations.h"
#include "script/grammar/ScriptGrammars.h"
#include "script/members/MethodHelper.h"
#include "ui/core/StringList.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/variant/VariantErrors.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace {

// Runs small scripts that create bitmaps and metafiles and draw on their canvases, then checks the
// results from the host. A script reports back in two ways: text through Print, and a finished
// bitmap through Keep. Run compiles and executes a source and returns the collected text;
// ExpectKeptPixels then reads the bitmap that Keep stored, so it needs a Run whose script called
// Keep.
struct ExpectedPixel {
    int x, y;
    TColor color;
};

// Both callbacks capture this, so a fixture has to stay where it was constructed. Nothing clears
// the output, so a second Run would return the earlier text as well.
struct GraphicsScript {
    TscScript script{nullptr};
    std::string output;
    // Owns the object passed to Keep; declared after script, it is destroyed before it.
    std::unique_ptr<TObject> kept;

    GraphicsScript() {
        RegisterScriptGrammars();
        script.AddRTTI();
        script.AddMethod("procedure Print(Value: Variant)",
                         [this](TObject*, const TClassInfo*, const std::string&, TscMethodHelper& method) {
                             output += VarToStr(method.GetParam(0)) + "\n";
                             return Variant(0);
                         });
        // The script hands its bitmap over for checking.
        script.AddMethod("procedure Keep(B: TBitmap)",
                         [this](TObject*, const TClassInfo*, const std::string&, TscMethodHelper& method) {
                             // Ownership passes to the host here, so a script must not free the
                             // object after Keep. A second Keep deletes the object held before.
                             kept.reset(VariantToObject(method.GetParam(0)));
                             return Variant(0);
                         });
    }

    // A compile failure comes back as text, so the comparison in the test shows its message and
    // position. An exception the script does not catch leaves this method.
    std::string Run(const std::string& source) {
        TStringList lines;
        lines.SetText(source);
        script.SetLines(lines);
        if (!script.Compile()) return "error: " + script.ErrorMessage() + " at " + script.ErrorPosition();
        script.Execute();
        return output;
    }

    // Checks pixels of the bitmap the script kept.
    void ExpectKeptPixels(std::initializer_list<ExpectedPixel> pixels) const {
        auto* bitmap = dynamic_cast<TBitmap*>(kept.get());
        // The cast gives null for an object of another class as well as for none. A failed ASSERT
        // leaves only this helper; the calling test carries on.
        ASSERT_NE(bitmap, nullptr);
        TCanvas& canvas = *bitmap->Canvas();
        for (const ExpectedPixel& p : pixels)
            EXPECT_EQ(ColorToRGB(canvas.Pixels(p.x, p.y)), ColorToRGB(p.color)) << "at " << p.x << "," << p.y;
    }
};

TEST(GraphicsBindingTest, ColourNamesHaveThePlatformValues) {
    GraphicsScript hosted;
    // Red sits in the lowest byte: clRed is $0000FF, clNavy $800000 and clSkyBlue $F0CAA6. A
    // system colour has $FF in the top byte, so clBtnFace, $FF00000F, prints as a negative number.
    EXPECT_EQ(hosted.Run("begin Print(clRed); Print(clBtnFace); Print(clNavy); Print(clNone); Print(clSkyBlue) end."),
              "255\n-16777201\n8388608\n536870911\n15780518\n");
}

TEST(GraphicsBindingTest, ScriptDrawsOnABitmapCanvas) {
    GraphicsScript hosted;
    // The white rectangle gives every pixel a known colour first. The right and bottom edges of a
    // rectangle are left out, so Rectangle(2, 2, 8, 8) has its blue outline at 2 and 7 and leaves
    // (8, 8) white. A line leaves out its end point: (17, 1) is lime, (18, 1) still white.
    ASSERT_EQ(hosted.Run("var b: TBitmap; c: TCanvas;\n"
                         "begin\n"
                         "  b := TBitmap.Create; b.Width := 20; b.Height := 10;\n"
                         "  c := b.Canvas;\n"
                         "  c.Brush.Color := clWhite; c.Pen.Color := clWhite; c.Rectangle(0, 0, 20, 10);\n"
                         "  c.Brush.Color := clRed; c.Pen.Color := clBlue; c.Rectangle(2, 2, 8, 8);\n"
                         "  c.Pen.Color := clLime; c.MoveTo(10, 1); c.LineTo(18, 1);\n"
                         "  c.Pixels[15, 8] := clYellow;\n"
                         "  Print(c.Pixels[15, 8] = clYellow); Print(b.Width * b.Height);\n"
                         "  Keep(b);\n"
                         "end."),
              "True\n200\n");
    hosted.ExpectKeptPixels({
        {0, 0, clWhite}, {2, 2, clBlue},  {7, 5, clBlue},  {4, 4, clRed},    {5, 6, clRed},
        {8, 8, clWhite}, {10, 1, clLime}, {17, 1, clLime}, {18, 1, clWhite}, {15, 8, clYellow},
    });
}

TEST(GraphicsBindingTest, GraphicCreateMakesTheNamedClassAndNilDrawsNothing) {
    GraphicsScript hosted;
    // The middle line is printed only if neither nil call raised. TGraphic is accepted as a type,
    // and its creation is refused only when the program runs.
    EXPECT_EQ(hosted.Run("var g: TGraphic; b: TBitmap;\n"
                         "begin\n"
                         "  b := TBitmap.Create; Print(b.ClassName); b.Width := 4; b.Height := 4;\n"
                         "  b.Canvas.Draw(0, 0, nil); b.Canvas.StretchDraw(0, 0, 2, 2, nil); Print('nil draws nothing');\n"
                         "  try g := TGraphic.Create except Print(ExceptionMessage) end;\n"
                         "  b.Free;\n"
                         "end."),
              "TBitmap\nnil draws nothing\nОбъект класса «TGraphic» нельзя создать\n");
}

TEST(GraphicsBindingTest, ScriptRecordsAMetafileWithAPictureSavesItAndPlaysItOntoABitmap) {
    TempFolder folder;
    const std::string file = (folder.Path() / "drawing.vmf").string();
    // The script writes a bitmap here and then offers it to a metafile, so the refusal concerns an
    // existing file of another format.
    const std::string notMetafile = (folder.Path() / "picture.bmp").string();
    GraphicsScript hosted;
    // Recorded coordinates double on playback, 20x10 onto 40x20. The outline starting at 2 shows
    // at (4, 4), and the yellow pixel (15, 8) shows at (30, 16). The picture drawn at (10, 2)
    // covers 20 to 27 across and 4 to 11 down, so (27, 11) is lime and (29, 5) white. The paths go
    // into quoted script literals and must not contain a quote.
    ASSERT_EQ(hosted.Run("var m, loaded: TMetafile; mc: TMetafileCanvas; b, p: TBitmap;\n"
                         "begin\n"
                         "  p := TBitmap.Create; p.Width := 4; p.Height := 4;\n"
                         "  p.Canvas.Brush.Color := clLime; p.Canvas.Pen.Color := clLime; p.Canvas.Rectangle(0, 0, 4, 4);\n"
                         "  m := TMetafile.Create;\n"
                         "  mc := TMetafileCanvas.Create(m, 0);\n"
                         "  mc.Brush.Color := clRed; mc.Pen.Color := clBlue; mc.Rectangle(2, 2, 8, 8);\n"
                         "  mc.Pixels[15, 8] := clYellow;\n"
                         "  mc.Draw(10, 2, p); mc.StretchDraw(16, 0, 20, 2, p); mc.Draw(0, 0, nil);\n"
                         "  mc.Free;\n"
                         "  p.Free;\n"
                         "  m.Width := 20; m.Height := 10;\n"
                         "  m.SaveToFile('" + file + "');\n"
                         "  m.Free;\n"
                         "  loaded := TMetafile.Create; loaded.LoadFromFile('" + file + "');\n"
                         "  b := TBitmap.Create; b.Width := 40; b.Height := 20;\n"
                         "  b.Canvas.Brush.Color := clWhite; b.Canvas.Pen.Color := clWhite; b.Canvas.Rectangle(0, 0, 40, 20);\n"
                         "  b.Canvas.StretchDraw(0, 0, 40, 20, loaded);\n"
                         "  Print(loaded.ClassName + ' ' + IntToStr(loaded.Width) + 'x' + IntToStr(loaded.Height));\n"
                         "  b.SaveToFile('" + notMetafile + "');\n"
                         "  try loaded.LoadFromFile('" + notMetafile + "') except Print(ExceptionMessage) end;\n"
                         "  loaded.Free;\n"
                         "  Keep(b);\n"
                         "end."),
              "TMetafile 20x10\nЭто не файл метафайла\n");
    // Played at twice the recorded size; the pictures were copied before the script freed them.
    hosted.ExpectKeptPixels({{4, 4, clBlue},
                             {9, 9, clRed},
                             {13, 13, clRed},
                             {17, 17, clWhite},
                             {30, 16, clYellow},
                             {1, 1, clWhite},
                             {21, 5, clLime},
                             {27, 11, clLime},
                             {29, 5, clWhite},
                             {33, 1, clLime},
                             {39, 3, clLime},
                             {31, 1, clWhite}});
}

}  // namespace
