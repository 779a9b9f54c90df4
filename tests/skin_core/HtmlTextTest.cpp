/*
 * Measures and draws small marked-up texts on a bitmap and checks the reported size, the pixels
 * and the font left behind. The fixture paints on a white 400 by 120 bitmap in a fixed-pitch font
 * and takes the width and height of one "X" as its units, so an expected size is a count of
 * letters and lines. Render prepares a new TSkHtml for each call, but the bitmap and its canvas
 * font last for the whole test, and some tests rely on what a call leaves in them.
 */
#include "TextFixtures.h"

#include "skin/core/html/HtmlEntities.h"
#include "skin/core/html/SkHtml.h"

#include "ui/core/Exceptions.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;

class HtmlText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        bitmap = SolidBitmap32(400, 120, kWhite);
        UseFixedFont(*bitmap->Canvas(), 12);
        // With a clear brush text leaves its background alone, so a pixel that is not white is
        // ink.
        bitmap->Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
        letter = bitmap->Canvas()->TextWidth("X");
        line = bitmap->Canvas()->TextHeight("X");
    }
    TRect Render(const std::string& text, const TRect& area = TRect(0, 0, 400, 0)) {
        TSkHtml html;
        html.Prepare(bitmap.get(), text, area);
        TRect size;
        html.Render(size);
        return size;
    }
    std::unique_ptr<TBitmap> bitmap;
    int letter = 0, line = 0;
};

struct Measured {
    const char* text;
    // Letters of the widest line, not of the whole text: "Привет<BR>мир" counts 6. Markup that is
    // not recognised is drawn as typed and counts too.
    int letters;
    int lines;
};

class HtmlMeasure : public HtmlText, public ::testing::WithParamInterface<Measured> {};

// With a fixed-pitch font a text's size is its letters and lines; a line
// is as high as "X" and lines are 2 pixels apart.
TEST_P(HtmlMeasure, LettersAndLines) {
    const Measured& m = GetParam();
    const TRect size = Render(m.text);
    // "<BR><BR>x" is 1 letter on 3 lines, so its height is 3 * line + 4: two gaps of 2 pixels.
    EXPECT_EQ(size, TRect(0, 0, m.letters * letter, m.lines * line + (m.lines - 1) * 2)) << m.text;
}

// Near misses matter as much as valid markup here. "<P ALIGN=CENTER>x" stays 17 typed letters
// though "<P>" breaks the line, and "<BR />x" stays 7 though "<br/>" works. A doubled "<" draws
// one, a CR LF in the text draws nothing, and "</BR>" is swallowed without a break.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlMeasure,
    ::testing::Values(Measured{"A<B>b</B>c", 3, 1}, Measured{"x<<y", 3, 1}, Measured{"a<zz>b", 6, 1},
                      Measured{"a<b", 3, 1}, Measured{"Tom &amp; Jerry", 11, 1}, Measured{"&AMP;", 1, 1},
                      Measured{"&Eacute;", 1, 1}, Measured{"&EACUTE;", 8, 1}, Measured{"&a b;", 5, 1},
                      Measured{"&#8364;", 1, 1}, Measured{"&#65;", 5, 1}, Measured{"&#034;", 6, 1}, Measured{"&amp", 4, 1},
                      Measured{"<P ALIGN=CENTER>x", 17, 1}, Measured{"<P>x", 1, 2}, Measured{"1<BR>2", 1, 2},
                      Measured{"<BR><BR>x", 1, 3}, Measured{"<BR />x", 7, 1}, Measured{"<br/>x", 1, 2},
                      Measured{"a\r\nb", 2, 1}, Measured{"</BR>x", 1, 1}, Measured{"a</FONT>b", 2, 1},
                      Measured{"Привет<BR>мир", 6, 2}, Measured{"<I>курсив</I> и <U>черта</U>", 14, 1}));

TEST_F(HtmlText, EmptyTextReportsTheAreaTop) {
    // The right edge is 0, not the area's left of 7, while the bottom is the area's top.
    EXPECT_EQ(Render("", TRect(7, 9, 100, 0)), TRect(0, 0, 0, 9));
    EXPECT_EQ(PixelsOf(*bitmap), PixelsOf(*SolidBitmap32(400, 120, kWhite)));
}

TEST_F(HtmlText, LinesStartAtTheAreaLeftAndTheSizeCountsFromTheOrigin) {
    // The left and top stay 0, so the right edge is the area's left of 10 plus the two letters of
    // the wider line.
    EXPECT_EQ(Render("ab<BR>c", TRect(10, 20, 400, 0)), TRect(0, 0, 10 + 2 * letter, 20 + 2 * line + 2));
}

// Entities and Cyrillic letters draw the same pixels as the letters typed.
TEST_F(HtmlText, EntitiesDrawTheirLettersBesideCyrillic) {
    const TRect marked = Render("Ура &laquo;мир&raquo; &amp; &eacute;&#8212;&trade;");
    // The second bitmap needs the fixture's size, font and brush, or the pixels would differ for
    // reasons other than the entities.
    auto typed = SolidBitmap32(400, 120, kWhite);
    UseFixedFont(*typed->Canvas(), 12);
    typed->Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    TSkHtml html;
    html.Prepare(typed.get(), "Ура «мир» & é—™", TRect(0, 0, 400, 0));
    TRect size;
    html.Render(size);
    EXPECT_EQ(marked, size);
    EXPECT_EQ(PixelsOf(*bitmap), PixelsOf(*typed));
    // Two blank bitmaps would also compare equal, so some ink must be there.
    EXPECT_NE(InkOf(*bitmap, kWhite).size(), 0u);
}

TEST_F(HtmlText, EntityLetters) {
    // Names come without "&" and ";". Case is ignored for "AmP", but "Eacute" and "eacute" are two
    // letters, so "EACUTE" is neither.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"amp", "&"},  {"AmP", "&"},     {"Eacute", "É"},   {"eacute", "é"},  {"EACUTE", std::nullopt},
        {"#8364", "€"}, {"#153", "™"},   {"#160", "\u00A0"}, {"#65", std::nullopt}, {"nbsp", "\u00A0"},
        {"laquo", "«"}, {"#8220", "“"}, {"yuml", "ÿ"},      {"YUML", std::nullopt}, {"", std::nullopt},
        // Keys compare as listed: a leading zero makes another key.
        {"#34", "\""},  {"#034", std::nullopt}, {"#0160", std::nullopt}, {"#08364", std::nullopt}};
    for (const auto& [name, letter] : cases) EXPECT_EQ(EntityLetter(name), letter) << name;
}

// The FONT colour holds until its closing tag; the red letter is the second.
TEST_F(HtmlText, FontColourUntilTheClosingTag) {
    Render("a<FONT COLOR=#FF0000>W</FONT>c");
    const std::uint32_t red = 0xFFFF0000u;
    int redInk = 0;
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x) {
            // Forcing the top byte makes the comparison one of colour alone. Pixels blended with
            // the white are not pure red and are passed over.
            const std::uint32_t p = ReadPixel32(*bitmap, x, y) | 0xFF000000u;
            if (p != red) continue;
            ++redInk;
            EXPECT_TRUE(x >= letter && x < 2 * letter) << x;
        }
    EXPECT_GT(redInk, 0);
    EXPECT_EQ(bitmap->Canvas()->Font()->Color(), TColor(0));
}

TEST_F(HtmlText, FontSizeAndFaceChangeTheWidth) {
    TCanvas& canvas = *bitmap->Canvas();
    // Measures on the same canvas and puts the font back, so the next Render still starts from
    // size 12.
    auto widthAt = [&](int size, const char* face) {
        TFont saved;
        saved.Assign(canvas.Font());
        canvas.Font()->SetSize(size);
        canvas.Font()->SetName(face);
        const int w = canvas.TextWidth("WWWW");
        canvas.Font()->Assign(&saved);
        return w;
    };
    // A signed size is relative to the current 12: +6 gives 18 and -4 gives 8, while a plain 20 is
    // taken as it is.
    EXPECT_EQ(Render("<FONT COLOR=RED SIZE=+6>WWWW</FONT>").Right, widthAt(18, kFixedFace));
    EXPECT_EQ(Render("<FONT SIZE=-4>WWWW</FONT>").Right, widthAt(8, kFixedFace));
    EXPECT_EQ(Render("<FONT SIZE=20>WWWW</FONT>").Right, widthAt(20, kFixedFace));
    EXPECT_EQ(Render("<FONT FACE=\"Arial\">WWWW</FONT>").Right, widthAt(12, "Arial"));
    // If both faces were equally wide, the check above would pass even with FACE ignored.
    EXPECT_NE(widthAt(12, "Arial"), 4 * letter);
    EXPECT_EQ(canvas.Font()->Size(), 12);
}

TEST_F(HtmlText, TagsLeftOpenStayInTheCanvasFont) {
    Render("<B><I>x");
    EXPECT_TRUE(bitmap->Canvas()->Font()->Style().Contains(TFontStyle::fsBold));
    EXPECT_TRUE(bitmap->Canvas()->Font()->Style().Contains(TFontStyle::fsItalic));
    // This call has a new TSkHtml that never saw the opening tags, so the closing tags must act on
    // the canvas font itself.
    Render("</B></I>y");
    EXPECT_EQ(bitmap->Canvas()->Font()->Style(), TFontStyles{});
}

// The line under way is not counted yet when drawing stops.
TEST_F(HtmlText, ABadSizeStopsDrawingButStillReportsTheSize) {
    TSkHtml html;
    html.Prepare(bitmap.get(), "ab<FONT SIZE=big>c", TRect(0, 0, 400, 0));
    // Starting from -1 shows that Render wrote the size before it threw.
    TRect size(-1, -1, -1, -1);
    EXPECT_THROW(html.Render(size), EConvertError);
    EXPECT_EQ(size, TRect(0, 0, 0, 0));
    EXPECT_NE(InkOf(*bitmap, kWhite).size(), 0u);
}

}  // namespace
