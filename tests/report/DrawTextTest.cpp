/*
 * Checks how text is broken into lines, how much room the lines take, what is left over when they
 * do not fit, and where the ink falls when they are painted. A layout is given font, options,
 * spacing and bounds, then loads paragraphs, and only then can its lines be read or painted.
 * Breaks are measured at 600 dpi, so they must come out the same on a screen at two sizes and on
 * printer surfaces of 300 and 600 dpi. The lock and the printer canvas are shared by all layouts,
 * so the helpers that set them also give them back.
 */
#include "report/layout/DrawText.h"
#include "report/text/Utf16Text.h"
#include "report/text/WideStrings.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/print/PrinterContexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kPointSize = 10;
// Report units are 1/96 inch and the measuring resolution is 600 dpi, so a unit is 6.25 measuring
// pixels.
constexpr double kMeasurePerUnit = 600.0 / 96.0;
constexpr int kCharsPerLine = 20;

// The black set here is what a tagged remainder later writes out as #000000.
void UseMonoFont(TFont& font, const char* name = "Courier New") {
    font.SetName(name);
    font.SetSize(kPointSize);
    font.SetColor(clBlack);
}

// The advance of one character of the fixed-pitch font at 600 dpi.
int MonoAdvance() {
    TBitmap bitmap(1, 1);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Font()->SetName("Courier New");
    // 10 points at 600 dpi are 83.33 pixels, rounded to 83. The negative sign asks for the height
    // of the characters without the font's internal leading.
    canvas.Font()->SetHeight(-static_cast<int>(std::lround(kPointSize * 600 / 72.0)));
    const int width = canvas.TextWidth("WWWWWWWWWW") / 10;
    // Narrow and Cyrillic letters must be as wide as W. A proportional font put in place of this
    // one would otherwise upset every line count below without saying why.
    EXPECT_EQ(canvas.TextWidth("iiiiiiiiii") / 10, width);
    EXPECT_EQ(canvas.TextWidth("ЖЖЖЖЖЖЖЖЖЖ") / 10, width);
    return width;
}

// A rectangle (report units) where exactly kCharsPerLine characters fit.
TRect RectForLine(int height = 200) {
    // The half character of spare room keeps rounding from losing the twentieth character or
    // letting in a twenty-first. With an advance of 50 the width is 20.5 * 50 / 6.25 = 164 units.
    const int width = static_cast<int>((kCharsPerLine + 0.5) * MonoAdvance() / kMeasurePerUnit);
    return TRect(10, 10, 10 + width, 10 + height);
}

std::unique_ptr<TWideStrings> Paragraphs(std::initializer_list<std::u16string_view> texts) {
    auto lines = std::make_unique<TWideStrings>();
    for (std::u16string_view text : texts) lines->Add(text);
    return lines;
}

// A layout ready for loading, which holds the shared lock as long as it lives. Some tests keep two
// of these at once, so the lock is entered twice from one thread and must allow that.
struct TextLayout {
    TrpDrawText text;
    TFont font;
    explicit TextLayout(bool wordBreak = false, bool tags = false, int rotation = 0, TRect rect = RectForLine(),
                    const char* fontName = "Courier New") {
        TrpDrawText::EnterLock();
        UseMonoFont(font, fontName);
        text.UseFont(font);
        // The first flag turns wrapping on and the fourth places characters by the measured line
        // instead of the screen font's own widths. Tests that need other settings call this again
        // before loading.
        text.UseOptions(true, tags, rotation, true, true, wordBreak, false);
        // The first number is added to the font's height to make the line step, 13.28 + 2 = 15.28
        // units; the third indents the first line of a paragraph.
        text.UseSpacing(2, 0, 0);
        // The first rectangle is in report units and decides the line breaks; the second is the
        // same place in device pixels, followed by the scales. At scale 1 they are equal.
        text.UseBounds(rect, rect, 1, 1, 1);
    }
    ~TextLayout() { TrpDrawText::LeaveLock(); }
    std::vector<std::u16string> Load(const std::unique_ptr<TWideStrings>& paragraphs) {
        text.LoadText(*paragraphs);
        std::vector<std::u16string> lines;
        for (const TrpLaidLine& line : text.Lines()) lines.push_back(line.Text);
        return lines;
    }
};

using DrawTextLines = std::vector<std::u16string>;

TEST(DrawTextLayoutTest, ParagraphsBreakAtBlanksAndHyphenationPoints) {
    struct Case {
        const char* name;
        std::u16string paragraph;
        bool wordBreak;
        DrawTextLines lines;
    };
    // With 20 characters to a line, "The quick brown fox" takes 19 and the next word moves down. A
    // hyphen counts as a character: "програм-" ends its line at 19, and "программированиепро-"
    // fills all 20. In the last case the line is full at "ab", and the blank after it goes to
    // neither line.
    const Case cases[] = {
        {"latin", u"The quick brown fox jumps over the lazy dog again", false,
         {u"The quick brown fox", u"jumps over the lazy", u"dog again"}},
        {"latin, no hyphens in other alphabets", u"The quick brown fox jumps over the lazy dog again", true,
         {u"The quick brown fox", u"jumps over the lazy", u"dog again"}},
        {"russian", u"Мы изучаем программирование сегодня", false,
         {u"Мы изучаем", u"программирование", u"сегодня"}},
        {"russian hyphenated", u"Мы изучаем программирование сегодня", true,
         {u"Мы изучаем програм-", u"мирование сегодня"}},
        {"long word cut", u"abcdefghijklmnopqrstuvwxyz", false, {u"abcdefghijklmnopqrst", u"uvwxyz"}},
        {"long russian word hyphenated", u"программированиепрограммирование", true,
         {u"программированиепро-", u"граммирование"}},
        {"fits", u"short line", true, {u"short line"}},
        {"blank at the break is dropped", u"twenty characters ab cd", false, {u"twenty characters ab", u"cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout(c.wordBreak);
        EXPECT_EQ(layout.Load(Paragraphs({c.paragraph})), c.lines);
    }
}

TEST(DrawTextLayoutTest, ParagraphFlagsMarkFirstAndLastLines) {
    TextLayout layout;
    layout.Load(Paragraphs({u"The quick brown fox jumps over the lazy dog again", u"", u"one"}));
    std::vector<int> flags;
    for (const TrpLaidLine& line : layout.text.Lines()) flags.push_back(line.Flags);
    // Bit 1 marks the first line of a paragraph and bit 2 the last, so a paragraph of three lines
    // gives 1, 0, 2 and one of a single line gives 3.
    EXPECT_EQ(flags, (std::vector<int>{1, 0, 2, 3, 3}));
    EXPECT_EQ(layout.text.Lines()[3].Text, u" ");  // an empty paragraph is one blank line
    // The text is now the middle part of a longer one: the first line loses its first-line bit, 1
    // to 0, and the last line its last-line bit, 3 to 1.
    layout.text.MarkContinuation(true, true);
    EXPECT_EQ(layout.text.Lines().front().Flags, 0);
    EXPECT_EQ(layout.text.Lines().back().Flags, 1);
}

TEST(DrawTextLayoutTest, AOneCharacterColumnTakesOneCharacterALine) {
    // One unit is narrower than a character. A line still takes one, or the breaking would never
    // get to the end of the paragraph.
    TextLayout layout(false, false, 0, TRect(0, 0, 1, 100));
    EXPECT_EQ(layout.Load(Paragraphs({u"abc"})), (DrawTextLines{u"a", u"b", u"c"}));
}

TEST(DrawTextLayoutTest, NoWrapBlanksAreNoBreakCandidates) {
    TextLayout layout(false, true);
    // "The quick brown fox" would fit in 20 characters, but the blank after "fox" may not be a
    // break, so both words go to the next line together.
    EXPECT_EQ(layout.Load(Paragraphs({u"The quick brown <nowrap>fox jumps</nowrap> over"})),
              (DrawTextLines{u"The quick brown", u"fox jumps over"}));
}

TEST(DrawTextLayoutTest, RotatedQuarterTurnsLayOutAlongTheHeight) {
    // 20 characters across the height; the width would hold many more.
    const TRect across = RectForLine();
    // The height is as long as 20 characters and a half. The text has 25, so it makes two lines
    // along the height, whereas the width of 1000 would take it in one.
    const TRect rect(0, 0, 1000, across.Width());
    for (int rotation : {90, -90, 270}) {
        TextLayout layout(false, false, rotation, rect);
        EXPECT_EQ(layout.Load(Paragraphs({u"The quick brown fox jumps"})).size(), 2u) << rotation;
    }
}

TEST(DrawTextLayoutTest, HeightsAndTheSpareRoomBelowTheLines) {
    TextLayout layout(false, false, 0, TRect(0, 0, 100, 40));
    // The measuring font is 83 pixels high, which is 13.28 report units; the spacing set below is
    // the 1.72 missing to 15.
    const double fontUnits = std::lround(kPointSize * 600 / 72.0) / kMeasurePerUnit;
    layout.text.UseSpacing(15 - fontUnits, 0, 0);  // a line step of 15
    layout.Load(Paragraphs({u"a", u"b", u"c"}));
    EXPECT_NEAR(layout.text.LineStep(), 15, 1e-9);
    EXPECT_NEAR(layout.text.TextHeight(), 45, 1e-9);
    // The height counts one unit more than the rectangle's 40. Three lines would need 45, so the
    // third does not count as fitting.
    EXPECT_NEAR(layout.text.SpareHeight(), 11, 1e-9);  // two lines fit: 41 - 30
    EXPECT_NEAR(layout.text.TextWidth(), MonoAdvance() / kMeasurePerUnit, 1e-9);
}

TEST(DrawTextLayoutTest, TheRemainderStartsAfterTheLastFittingLine) {
    TextLayout layout(false, false, 0, RectForLine(31));  // two lines of 15.28
    layout.Load(Paragraphs({u"The quick brown fox jumps over the lazy dog again", u"next"}));
    bool paraBreak = false;
    // The rest begins with the third line, as two lines of 15.28 take 30.56 of the 31 units. Every
    // paragraph in it ends with a line break, the cut one included.
    EXPECT_EQ(layout.text.RemainderText(paraBreak), u"dog again\r\nnext\r\n");
    // The cut fell inside the first paragraph, so the rest goes on with it and does not start a
    // new one.
    EXPECT_TRUE(paraBreak);
    EXPECT_EQ(layout.text.FittingText(), u"The quick brown fox jumps over the lazy");
    // Four lines were laid out and two are left after these calls, so whoever needs the full set
    // has to read it earlier.
    EXPECT_EQ(layout.text.Lines().size(), 2u);

    TextLayout whole(false, false, 0, RectForLine(100));
    whole.Load(Paragraphs({u"fits"}));
    EXPECT_EQ(whole.text.RemainderText(paraBreak), u"");
    // The variable still held true from the first layout, so this also shows that the call clears
    // it.
    EXPECT_FALSE(paraBreak);
}

TEST(DrawTextLayoutTest, AHyphenatedCutKeepsTheHyphenAndTaggedRestsKeepTheirStyle) {
    TextLayout hyphen(true, false, 0, RectForLine(16));
    hyphen.Load(Paragraphs({u"Мы изучаем программирование сегодня"}));
    bool paraBreak = false;
    // The hyphen belongs to the part that stays; the rest starts with the bare second half of the
    // word, so joining the two gives a hyphen in the middle.
    EXPECT_EQ(hyphen.text.RemainderText(paraBreak), u"мирование сегодня\r\n");
    EXPECT_EQ(hyphen.text.FittingText(), u"Мы изучаем програм-");

    TextLayout tagged(false, true, 0, RectForLine(16));
    tagged.Load(Paragraphs({u"The quick brown fox <b><i>jumps over the lazy dog</i></b>"}));
    // The rest opens again the colour and the styles that were in force at the cut, so it can be
    // laid out by itself. The part that stays keeps its opening tags although their closing ones
    // went with the rest.
    EXPECT_EQ(tagged.text.RemainderText(paraBreak),
              u"<font color=\"#000000\"><i><b>jumps over the lazy dog</i></b>\r\n");
    EXPECT_EQ(tagged.text.FittingText(), u"The quick brown fox <b><i>");
}

TEST(DrawTextLayoutTest, LinesLongerThanAnyFixedArrayAreMeasuredWhole) {
    // More than a signed 16-bit count can hold.
    constexpr std::size_t kLongLine = 40000;
    const std::u16string line(kLongLine, u'x');
    TextLayout layout(false, false, 0, TRect(0, 0, 100000, 100));
    // Replaces the options of the constructor, which wraps, and has to come before loading, where
    // the lines are made.
    layout.text.UseOptions(false, false, 0, true, true, false, false);  // no wrapping: one line
    EXPECT_EQ(layout.Load(Paragraphs({line})), (DrawTextLines{line}));
    EXPECT_NEAR(layout.text.TextWidth(), kLongLine * MonoAdvance() / kMeasurePerUnit, 1e-6);
    TBitmap bitmap(200, 40);
    // The line is several times wider than its rectangle and starts far to the left of the bitmap.
    // No ink is checked; the painting just has to get through such a length.
    layout.text.Paint(*bitmap.Canvas(), TrpHAlign::haRight, TrpVAlign::vaTop);
}

TEST(DrawTextPaintTest, AJustifiedLineGivesTheUnitsLeftOverToItsFirstBlanks) {
    // Four blanks, and a line some pixels short of each width, so that
    // every remainder of the even share comes up.
    const std::u16string text = u"a b c d e";
    constexpr std::size_t kBlanks = 4;
    TBitmap natural(1, 1);
    natural.Canvas()->Font()->SetName("Courier New");
    natural.Canvas()->Font()->SetHeight(-static_cast<int>(std::lround(kPointSize * 96 / 72.0)));
    // The width of a letter as the screen draws it at 96 dpi, in a font 13 pixels high, and not at
    // the measuring resolution.
    const int letter = natural.Canvas()->TextWidth("a");
    for (int room = 0; room < static_cast<int>(kBlanks); ++room) {
        // Nine characters and two pixels for each of the four blanks, plus 0 to 3 pixels that do
        // not divide evenly. With a room of 3 there are 11 pixels to give out, and the blanks get
        // 3, 3, 3 and 2.
        const int width = static_cast<int>(text.size()) * letter + 2 * static_cast<int>(kBlanks) + room;
        SCOPED_TRACE("width " + std::to_string(width));
        const TRect rect(0, 0, width, 40);
        TextLayout layout(false, false, 0, rect);
        ASSERT_EQ(layout.Load(Paragraphs({text})), (DrawTextLines{text}));
        // Otherwise the single line would be the last of its paragraph and would stay at the left
        // without being spread.
        layout.text.MarkContinuation(false, true);  // the paragraph goes on: the line is justified
        TBitmap bitmap(width + 20, 40);
        layout.text.Paint(*bitmap.Canvas(), TrpHAlign::haBlock, TrpVAlign::vaTop);
        // Read after painting, which is when the pixels are given out.
        const std::vector<int>& advances = layout.text.CharWidths();
        ASSERT_EQ(advances.size(), text.size());
        std::vector<int> extra;
        int total = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            total += advances[i];
            // In a fixed-pitch font a blank is as wide as the letter at the start, so what lies
            // above that letter's advance is the blank's part of the spare room.
            if (text[i] == u' ') extra.push_back(advances[i] - advances[0]);
            else EXPECT_EQ(advances[i], advances[0]) << "letter " << i;
        }
        EXPECT_EQ(total, width) << "the line fills its width";
        ASSERT_EQ(extra.size(), kBlanks);
        // The room is at most 3, one less than the blanks, so the last blank never gets a pixel
        // more and shows the even share.
        const int share = extra.back();
        for (std::size_t k = 0; k < kBlanks; ++k)
            EXPECT_EQ(extra[k], share + (k < static_cast<std::size_t>(room) ? 1 : 0)) << "blank " << k;
    }
}

TEST(DrawTextLayoutTest, SpreadingByHalvesPutsUnitsEvenly) {
    std::vector<int> a(8, 0);
    SpreadIncrements(a, 0, 7, 1, 3);
    // The units are divided along with the range: one goes to places 0 to 3 and lands at 1, two go
    // to places 4 to 7 and land at 4 and 6.
    EXPECT_EQ(a, (std::vector<int>{0, 1, 0, 0, 1, 0, 1, 0}));
    std::vector<int> one(1, 0);
    // A range of a single place takes the unit itself, and a step of -1 makes the advance
    // narrower.
    SpreadIncrements(one, 0, 0, -1, 1);
    EXPECT_EQ(one, (std::vector<int>{-1}));
}

// A white surface at a resolution: a bitmap of the screen's, or a memory
// context made like the printer's (its pixels at the printer's dots per inch).
class Surface {
public:
    Surface(int width, int height, std::optional<int> printerDpi) : width_(width), height_(height) {
        if (printerDpi) {
            platform::DEVMODEA mode;
            mode.dmFields = platform::DM_PRINTQUALITY;
            mode.dmPrintQuality = static_cast<short>(*printerDpi);
            // The information context only carries the printer's resolution; the memory context
            // made from it takes that over, so drawing goes to a bitmap at the printer's dots per
            // inch.
            info_ = platform::CreateICA(nullptr, platform::FILE_ONLY_PRINTER, nullptr, &mode);
            dc_ = platform::CreateCompatibleDC(info_);
            bitmapHandle_ = platform::CreateBitmap(width, height, 1, 32, nullptr);
            // The object selected before is kept, because it has to go back in before the bitmap
            // can be deleted.
            previous_ = platform::SelectObject(dc_, bitmapHandle_);
            printerCanvas_ = std::make_unique<TCanvas>();
            printerCanvas_->SetHandle(dc_);
            // This canvas is shared by all layouts, so a surface of this kind has to outlive the
            // layouts that paint on it, and two should not exist side by side.
            TrpDrawText::SetPrinterCanvas(printerCanvas_.get());
        } else {
            bitmap_ = std::make_unique<TBitmap>();
            bitmap_->SetPixelFormat(TPixelFormat::pf24bit);
            bitmap_->SetSize(width, height);
        }
        Canvas().Brush()->SetColor(clWhite);
        Canvas().FillRect(TRect(0, 0, width, height));
    }
    // The order matters: first the layouts and the canvas let go of the context, then the old
    // object is selected back, since a bitmap still selected cannot be deleted, and the contexts
    // go last. A screen surface has nothing to undo, as its bitmap frees itself.
    ~Surface() {
        if (!printerCanvas_) return;
        TrpDrawText::SetPrinterCanvas(nullptr);
        printerCanvas_->SetHandle(nullptr);
        platform::SelectObject(dc_, previous_);
        platform::DeleteObject(bitmapHandle_);
        platform::DeleteDC(dc_);
        platform::DeleteDC(info_);
    }
    TCanvas& Canvas() { return printerCanvas_ ? *printerCanvas_ : *bitmap_->Canvas(); }
    bool Ink(int x, int y) { return (platform::GetPixel(Canvas().Handle(), x, y) & 0xFFFFFF) != 0xFFFFFF; }
    // The ink's columns in a band of rows, or {-1, -1}.
    std::pair<int, int> InkColumns(int top, int bottom) {
        // The bottom row is not included and the band is cut to the surface. The first inked
        // column sets both values and later ones move only the last; one inked pixel settles a
        // column, so the rest of it is skipped.
        int first = -1, last = -1;
        for (int x = 0; x < width_; ++x)
            for (int y = std::max(0, top); y < std::min(bottom, height_); ++y)
                if (Ink(x, y)) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }

private:
    int width_, height_;
    std::unique_ptr<TBitmap> bitmap_;
    // Being set or not is what tells a printer surface from a screen one, in Canvas() as well as
    // in the destructor.
    std::unique_ptr<TCanvas> printerCanvas_;
    platform::HDC info_ = nullptr, dc_ = nullptr;
    platform::HBITMAP bitmapHandle_ = nullptr;
    platform::HGDIOBJ previous_ = nullptr;
};

struct Scale {
    const char* name;
    double factor;  // device pixels per report unit
    std::optional<int> printerDpi;
};
// The first entry is the reference the others are compared with. A printer's factor has to be its
// dpi divided by 96, so 300 dpi give 3.125 pixels per unit.
const Scale kScales[] = {{"screen 100 %", 1, {}}, {"screen 200 %", 2, {}}, {"printer 300 dpi", 300 / 96.0, 300},
                         {"printer 600 dpi", 600 / 96.0, 600}};

TRect Scaled(const TRect& r, double s) {
    // Each edge is rounded by itself from its own position, so a width may differ by a pixel from
    // the scaled width.
    auto at = [s](int v) { return static_cast<int>(std::lround(v * s)); };
    return TRect(at(r.Left), at(r.Top), at(r.Right), at(r.Bottom));
}

// Each line's ink from left to right edge, in report units, drawn at a scale.
std::vector<std::pair<double, double>> DrawnLines(const Scale& scale, const std::unique_ptr<TWideStrings>& text, TrpHAlign align,
                                                  bool wordBreak, DrawTextLines& laidOut,
                                                  const char* fontName = "Courier New") {
    const TRect rect = RectForLine(120);
    // The surface is created before the layout and so destroyed after it, which keeps the printer
    // canvas in place for the layout's whole life.
    Surface surface(static_cast<int>(std::lround(300 * scale.factor)),
                    static_cast<int>(std::lround(140 * scale.factor)), scale.printerDpi);
    TextLayout layout(wordBreak, false, 0, rect, fontName);
    // Only the pixel rectangle and the scales change. The rectangle in report units stays, and
    // with it the room that the line breaks are made for.
    layout.text.UseBounds(rect, Scaled(rect, scale.factor), scale.factor, scale.factor, 1);
    laidOut = layout.Load(text);
    layout.text.Paint(surface.Canvas(), align, TrpVAlign::vaTop);
    std::vector<std::pair<double, double>> ink;
    const double step = layout.text.LineStep();
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
        const double top = rect.Top + step * static_cast<double>(i);
        // The band leaves out the previous line's descenders.
        auto [first, last] = surface.InkColumns(static_cast<int>(std::lround((top + 2) * scale.factor)),
                                                static_cast<int>(std::lround((top + step - 2) * scale.factor)));
        // The last column is itself inked, so the right edge is one further. A line without ink
        // gives a right edge of 0.
        ink.emplace_back(first / scale.factor, (last + 1) / scale.factor);
    }
    return ink;
}

TEST(DrawTextPaintTest, LineBreaksAndLinePlacesHoldAtEveryScale) {
    // Report units; glyph shapes differ by a pixel between sizes, places must not.
    constexpr double kPlaceTolerance = 1.5;
    const struct {
        const char* name;
        std::u16string text;
        bool wordBreak;
    } paragraphs[] = {
        {"latin", u"The quick brown fox jumps over the lazy dog again", false},
        {"russian", u"Мы изучаем программирование сегодня и завтра", true},
    };
    for (const auto& p : paragraphs) {
        for (TrpHAlign align : {TrpHAlign::haLeft, TrpHAlign::haRight, TrpHAlign::haCenter, TrpHAlign::haBlock}) {
            SCOPED_TRACE(std::string(p.name) + " alignment " + std::to_string(static_cast<int>(align)));
            DrawTextLines reference;
            const auto referenceInk =
                DrawnLines(kScales[0], Paragraphs({p.text}), align, p.wordBreak, reference, "Arial");
            for (const Scale& scale : kScales) {
                SCOPED_TRACE(scale.name);
                DrawTextLines lines;
                const auto ink = DrawnLines(scale, Paragraphs({p.text}), align, p.wordBreak, lines, "Arial");
                EXPECT_EQ(lines, reference);
                // Stops before the loop, which reads both vectors with one index.
                ASSERT_EQ(ink.size(), referenceInk.size());
                for (std::size_t i = 0; i < ink.size(); ++i) {
                    EXPECT_NEAR(ink[i].first, referenceInk[i].first, kPlaceTolerance) << i;
                    EXPECT_NEAR(ink[i].second, referenceInk[i].second, kPlaceTolerance) << i;
                }
            }
        }
    }
}

TEST(DrawTextPaintTest, AlignmentPlacesLinesInTheRectangle) {
    const TRect rect = RectForLine(120);
    const double charUnits = MonoAdvance() / kMeasurePerUnit;
    DrawTextLines lines;
    const auto left = DrawnLines(kScales[0], Paragraphs({u"The quick brown fox jumps over"}), TrpHAlign::haLeft,
                                 false, lines);
    ASSERT_EQ(lines, (DrawTextLines{u"The quick brown fox", u"jumps over"}));
    EXPECT_NEAR(left[1].first, rect.Left, 2);
    const auto right = DrawnLines(kScales[0], Paragraphs({u"The quick brown fox jumps over"}), TrpHAlign::haRight,
                                  false, lines);
    // The ink ends a little before the edge because a letter has blank space of its own within its
    // advance; half a character and two units allow for that.
    EXPECT_NEAR(right[1].second, rect.Right, charUnits / 2 + 2);
    const auto block = DrawnLines(kScales[0], Paragraphs({u"The quick brown fox jumps over"}), TrpHAlign::haBlock,
                                  false, lines);
    // Justified to both edges; the paragraph's last line stays left.
    EXPECT_NEAR(block[0].first, rect.Left, 2);
    // The first line has 19 characters where 20 and a half fit, so it reaches this edge only if
    // its blanks were widened.
    EXPECT_NEAR(block[0].second, rect.Right, charUnits / 2 + 2);
    EXPECT_NEAR(block[1].first, rect.Left, 2);
    EXPECT_NEAR(block[1].second, left[1].second, 1);
    const auto centre = DrawnLines(kScales[0], Paragraphs({u"The quick brown fox jumps over"}), TrpHAlign::haCenter,
                                   false, lines);
    EXPECT_NEAR((centre[1].first + centre[1].second) / 2, (rect.Left + rect.Right) / 2.0, charUnits / 2 + 2);
}

TEST(DrawTextPaintTest, AQuarterTurnStartsAtTheBottomLeftAndRunsUp) {
    Surface surface(200, 200, {});
    // The rectangle is 40 wide and 160 high. The text runs upwards from the bottom, and the top of
    // its line faces the left side.
    const TRect rect(20, 20, 60, 180);
    TextLayout layout(false, false, 90, rect);
    layout.Load(Paragraphs({u"Turned"}));
    layout.text.Paint(surface.Canvas(), TrpHAlign::haLeft, TrpVAlign::vaTop);
    // The starting values lie outside what ink could give, so a blank surface fails the checks on
    // the left and bottom edges.
    int top = 200, bottom = -1, leftmost = 200;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (surface.Ink(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                leftmost = std::min(leftmost, x);
            }
    EXPECT_GE(leftmost, rect.Left);
    EXPECT_LE(leftmost, rect.Left + 4);
    EXPECT_LE(bottom, rect.Bottom);
    EXPECT_GE(bottom, rect.Bottom - 4);
    // Turned by 90 degrees, the length of the six letters shows as a height.
    const double expectedLength = 6 * MonoAdvance() / kMeasurePerUnit;
    EXPECT_NEAR(bottom - top, expectedLength, 4);
}

TEST(DrawTextPaintTest, AParagraphGapIndentsFirstLinesOfLeftAndJustifiedTextOnly) {
    const TRect rect = RectForLine(120);
    for (TrpHAlign align : {TrpHAlign::haLeft, TrpHAlign::haBlock, TrpHAlign::haRight}) {
        Surface surface(300, 140, {});
        TextLayout layout(false, false, 0, rect);
        layout.text.UseSpacing(2, 0, 10);
        layout.Load(Paragraphs({u"The quick brown fox jumps"}));
        layout.text.Paint(surface.Canvas(), align, TrpVAlign::vaTop);
        const int step = static_cast<int>(layout.text.LineStep());
        // The two rows left out at the bottom of the band keep the next line's ink from counting
        // for this one.
        const auto [first, last] = surface.InkColumns(rect.Top, rect.Top + step - 2);
        EXPECT_EQ(layout.text.Lines()[0].Text, u"The quick brown fox");
        if (align == TrpHAlign::haRight) {
            // A right-aligned line ends at the edge whatever its indent, so the gap must not push
            // it beyond; the checks on the left edge do not apply to it.
            EXPECT_NEAR(last, rect.Right, MonoAdvance() / kMeasurePerUnit / 2 + 2);
            continue;
        }
        EXPECT_NEAR(first, rect.Left + 10, 2) << static_cast<int>(align);
        // The second line starts at the edge again, as the gap belongs to the paragraph's first
        // line alone.
        EXPECT_NEAR(surface.InkColumns(rect.Top + step, rect.Top + 2 * step - 2).first, rect.Left, 2);
    }
}

}  // namespace

// The width the layout measures for one paragraph in a font of the character set.
double MeasuredWidth(std::u16string_view text, int charset, bool useDefaultCharset) {
    // Wide enough for the text to stay on one line, so that TextWidth() is the width of the whole
    // paragraph.
    const TRect rect(0, 0, 10000, 100);
    TextLayout layout(false, false, 0, rect, "Arial");
    layout.font.SetCharset(charset);
    // The constructor had already passed the font on, so it is handed over again with its new
    // character set, and this has to happen before loading.
    layout.text.UseFont(layout.font);
    layout.text.SetUseDefaultCharset(useDefaultCharset);
    layout.Load(Paragraphs({text}));
    return layout.text.TextWidth();
}

TEST(DrawTextLayoutTest, AFontCharacterSetShowsTheTextThroughItsCodePage) {
    constexpr int kDefault = 1, kRussian = 204, kWestern = 0, kShiftJis = 128;
    const std::u16string cyrillic = u"Жук шёл";
    // The same text with a question mark for every letter and the blank kept, which is what a code
    // page without Cyrillic letters leaves of it.
    const std::u16string unplaced = u"??? ???";
    const double asWritten = MeasuredWidth(cyrillic, kDefault, false);
    const double asQuestionMarks = MeasuredWidth(unplaced, kDefault, false);
    // The cases tell the two outcomes apart by width alone. That is why the font is Arial: in a
    // fixed-pitch font both would be equally wide.
    ASSERT_NE(asWritten, asQuestionMarks);
    const struct {
        const char* name;
        int charset;
        bool useDefault;
        double expected;
    } cases[] = {
        {"default set", kDefault, false, asWritten},
        {"Cyrillic code page keeps the letters", kRussian, false, asWritten},
        {"Western code page has no place for them", kWestern, false, asQuestionMarks},
        {"the memo asks for the default set", kWestern, true, asWritten},
        {"a double-byte set leaves the text as it is", kShiftJis, false, asWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(MeasuredWidth(cyrillic, c.charset, c.useDefault), c.expected);
    }
}

namespace {

// The settings sheet's note: Arial 11 pixels high, 8 points on paper.
constexpr char16_t kNote[] = u"*Таймаут отсчитывается от момента определения старта двигателя";
constexpr int kNoteHeight = -11, kNotePoints = 8;

// The note's width on paper, in measuring pixels.
int PrintedWidth(bool italic) {
    TBitmap bitmap(1, 1);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Font()->SetName("Arial");
    // 8 points are 10.67 report units, or 66.67 measuring pixels, rounded to 67.
    canvas.Font()->SetHeight(-static_cast<int>(std::lround(kNotePoints * kMeasurePerUnit * 96 / 72.0)));
    if (italic) canvas.Font()->SetStyle({TFontStyle::fsItalic});
    return canvas.TextWidth(Utf16ToUtf8(kNote));
}

// The advances the note is written with on the screen at a scale, placed by
// the measured line or in the screen font's own widths.
std::vector<int> NoteAdvances(bool italic, double scale, bool wysiwyg) {
    const TRect rect(10, 10, 600, 40);
    Surface surface(static_cast<int>(700 * scale), static_cast<int>(60 * scale), std::nullopt);
    // The lock is taken by hand here, because the options differ from the usual ones, and is
    // released below after the advances have been copied.
    TrpDrawText::EnterLock();
    TrpDrawText text;
    TFont font;
    font.SetName("Arial");
    font.SetHeight(kNoteHeight);
    if (italic) font.SetStyle({TFontStyle::fsItalic});
    text.UseFont(font);
    // No wrapping, so the note stays one line and CharWidths() covers all of it. The fourth flag
    // is the one under test.
    text.UseOptions(false, false, 0, wysiwyg, true, false, false);
    text.UseSpacing(0, 0, 0);
    text.UseBounds(rect, Scaled(rect, scale), scale, scale, 1);
    // The paragraphs are destroyed at the end of this statement, so the painting below works from
    // what the layout made of them.
    text.LoadText(*Paragraphs({kNote}));
    text.Paint(surface.Canvas(), TrpHAlign::haLeft, TrpVAlign::vaTop);
    std::vector<int> advances = text.CharWidths();
    TrpDrawText::LeaveLock();
    return advances;
}

}  // namespace

// The screen draws the note with a whole-pixel font of another size than
// the paper's; the line still runs as long as on paper, the difference
// spread over its characters one pixel each, evenly by halves.
TEST(DrawTextPaintTest, ANoteOnTheScreenIsAsLongAsOnPaperWithTheDifferenceSpreadOverItsLetters) {
    for (bool italic : {true, false}) {
        for (double scale : {1.0, 1.5}) {
            SCOPED_TRACE(std::string(italic ? "italic" : "upright") + " at " + std::to_string(scale));
            const std::vector<int> own = NoteAdvances(italic, scale, false);
            const std::vector<int> placed = NoteAdvances(italic, scale, true);
            ASSERT_EQ(own.size(), placed.size());
            const int count = static_cast<int>(own.size());
            // Measuring pixels are turned into report units and then into screen pixels at the
            // scale, and rounded once at the end.
            const int paper = static_cast<int>(std::lround(PrintedWidth(italic) / kMeasurePerUnit * scale));
            const int ownWidth = std::accumulate(own.begin(), own.end(), 0);
            const int delta = paper - ownWidth;
            ASSERT_NE(delta, 0) << "the fonts differ, so there is something to spread";
            // With fewer pixels to spread than there are characters, no character has to change by
            // more than one.
            ASSERT_LT(std::abs(delta), count);
            EXPECT_EQ(std::accumulate(placed.begin(), placed.end(), 0), paper);
            std::vector<int> expected = own;
            // The expected advances start from the screen font's own and are widened or narrowed
            // by one pixel at chosen places, depending on whether the paper's line is longer or
            // shorter.
            SpreadIncrements(expected, 0, count - 1, delta < 0 ? -1 : 1, std::abs(delta));
            EXPECT_EQ(placed, expected);
        }
    }
}
