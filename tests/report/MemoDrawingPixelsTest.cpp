// Memos drawn at the printer's 600 dpi and on the screen: the pixels match
// a checksum taken from a known good drawing, and a memo drawn again after
// its text, font or bounds change looks exactly as a fresh memo does.

#include "tests/support/PrinterPaper.h"

#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kColumns = 3;
constexpr int kMemos = 9;
constexpr double kMemoWidth = 240, kMemoHeight = 60;
// The area holds the whole 3 by 3 grid: the last column ends at 10 + 2 * 250 + 240 = 750 and the
// last row at 10 + 2 * 68 + 60 = 206.
constexpr double kAreaWidth = 770, kAreaHeight = 220;  // report units

const char16_t* const kTexts[] = {
    u"Высота 1250 м",
    u"Активный участок <b>подъёма</b> продолжался до выгорания топлива второй ступени",
    u"The quick <b>brown</b> fox <font color=\"#C00000\">jumps</font> over the lazy dog",
    u"Программирование контроллера выполнено; параметры записаны",
};

// Fonts, alignments, colours, wrapping, hyphens, tags and a turn: what the
// settings sheet and other reports put through the layout.
void Dress(TrpMemoView& memo, int i) {
    // Each trait is chosen by a remainder of the index, so the combinations differ between memos.
    // Memo 1 is Tahoma 9, bold, coloured and hyphenated with the tagged second text; memo 8 is
    // Courier New 12 in black, turned by 90 degrees.
    memo.SetParentFont(false);
    memo.Font()->SetName(i % 3 == 2 ? "Courier New" : i % 2 ? "Tahoma" : "Arial");
    memo.Font()->SetSize(i % 4 == 0 ? 12 : 9);
    memo.Font()->SetColor(i % 3 == 1 ? static_cast<TColor>(0x1060C0) : clBlack);
    if (i % 4 == 1) memo.Font()->SetStyle({TFontStyle::fsBold});
    memo.WordBreak = i % 3 == 1;
    memo.AllowHTMLTags = true;
    // The alignment comes from its numeric value, so reordering TrpHAlign would change the drawing
    // and with it the checksums.
    memo.HAlign = static_cast<TrpHAlign>(i % 4);
    if (i == kMemos - 1) memo.SetRotation(90);
    memo.Memo()->SetText(kTexts[i % std::size(kTexts)]);
}

// Builds the same nine memos each time, so two sheets differ only by what a test does to them. The
// list holds plain pointers and frees nothing; use them only while the sheet exists.
struct Sheet {
    TrpReport report{nullptr};
    std::vector<TrpMemoView*> memos;
    Sheet() {
        auto* page = new TrpReportPage(&report);
        page->SetParent(&report);
        for (int i = 0; i < kMemos; ++i) {
            auto* memo = new TrpMemoView(&report);
            memo->SetParent(page);
            // Memos fill the grid row by row: memo 4 is in column 1 of row 1, at left 260 and top
            // 78.
            memo->SetBounds(10 + (i % kColumns) * (kMemoWidth + 10), 10 + (i / kColumns) * (kMemoHeight + 8),
                            kMemoWidth, kMemoHeight);
            Dress(*memo, i);
            memos.push_back(memo);
        }
    }
};

void MemoDrawingPixelsDraw(PrinterPaper& paper, TrpMemoView& memo) { memo.Draw(paper.Canvas(), paper.Scale(), paper.Scale(), 0, 0); }

std::uint64_t SheetChecksum(int dpi, bool printer) {
    Sheet sheet;
    PrinterPaper paper(kAreaWidth, kAreaHeight, dpi, printer);
    for (TrpMemoView* memo : sheet.memos) MemoDrawingPixelsDraw(paper, *memo);
    return paper.Checksum();
}

TEST(MemoDrawingPixels, TheSheetDrawsAsTheKnownGoodDrawing) {
    struct Case {
        const char* name;
        int dpi;
        bool printer;
        std::uint64_t checksum;
    };
    // Each checksum covers all nine memos on one target. Changing the texts, Dress or the grid
    // constants changes the pixels, so the numbers have to be taken again from a drawing known to
    // be right.
    const Case cases[] = {
        {"printer at 600 dpi", kPrinterDpi, true, 10517724680407865627ull},
        {"screen at 100 %", TrpDrawText::ScrPPI, false, 15014625876500286615ull},
    };
    for (const Case& c : cases) EXPECT_EQ(SheetChecksum(c.dpi, c.printer), c.checksum) << c.name;
}

TEST(MemoDrawingPixels, AMemoDrawnAgainAfterAChangeLooksAsAFreshOne) {
    struct Case {
        const char* name;
        std::function<void(TrpMemoView&)> change;
    };
    const Case cases[] = {
        {"text", [](TrpMemoView& m) { m.Memo()->SetText(u"Скорость, м/с: 312,5 при раскрытии тормозного парашюта"); }},
        {"font size", [](TrpMemoView& m) { m.Font()->SetSize(14); }},
        {"font name", [](TrpMemoView& m) { m.Font()->SetName("Courier New"); }},
        {"italic", [](TrpMemoView& m) { m.Font()->SetStyle({TFontStyle::fsItalic}); }},
        {"narrower", [](TrpMemoView& m) { m.SetWidth(120); }},
        {"hyphens off", [](TrpMemoView& m) { m.WordBreak = false; }},
        {"no wrap", [](TrpMemoView& m) { m.WordWrap = false; }},
        {"tags off", [](TrpMemoView& m) { m.AllowHTMLTags = false; }},
        {"character spacing", [](TrpMemoView& m) { m.CharSpacing = 3; }},
        {"paragraph gap", [](TrpMemoView& m) { m.ParagraphGap = 20; }},
        {"turned", [](TrpMemoView& m) { m.SetRotation(90); }},
    };
    constexpr int kChanged = 1;  // wraps, hyphenates and has tags
    for (const Case& c : cases) {
        PrinterPaper paper(kAreaWidth, kAreaHeight, kPrinterDpi, true);
        Sheet redrawn;
        TrpMemoView& memo = *redrawn.memos[kChanged];
        // This first drawing gives the memo a chance to remember its old layout, which the change
        // must then make it drop.
        MemoDrawingPixelsDraw(paper, memo);
        const std::vector<std::uint32_t> before = paper.Pixels();
        c.change(memo);
        // One paper serves all three drawings; without clearing it the earlier picture would
        // remain under the next.
        paper.Clear();
        MemoDrawingPixelsDraw(paper, memo);
        const std::vector<std::uint32_t> again = paper.Pixels();
        // A change that shows nothing would let the comparison below pass even if the memo ignored
        // it.
        EXPECT_FALSE(again == before) << c.name << " changes nothing to see";

        Sheet fresh;
        // The change comes before this memo's first drawing, so it has nothing old to remember.
        c.change(*fresh.memos[kChanged]);
        paper.Clear();
        MemoDrawingPixelsDraw(paper, *fresh.memos[kChanged]);
        EXPECT_TRUE(again == paper.Pixels()) << c.name;
    }
}

// A memo keeps what it measured of its lines between paints; drawn first on
// one target, it must look on the next exactly as a memo drawn only there.
TEST(MemoDrawingPixels, AMemoDrawnOnOneTargetLooksOnTheNextAsAFreshOne) {
    struct Target {
        const char* name;
        int dpi;
        bool printer;
    };
    const Target printer{"printer at 600 dpi", kPrinterDpi, true}, screen{"screen", TrpDrawText::ScrPPI, false},
        zoomed{"screen at 200 %", 2 * TrpDrawText::ScrPPI, false};
    // The pairs switch between printer and screen in both directions, and once change the
    // resolution alone.
    const std::pair<Target, Target> cases[] = {{printer, screen}, {screen, printer}, {screen, zoomed}, {zoomed, printer}};
    // Every call makes its own paper, so the memo is the only thing that can carry state from one
    // drawing to the next.
    auto pixels = [](const Target& t, TrpMemoView& memo) {
        PrinterPaper paper(kAreaWidth, kAreaHeight, t.dpi, t.printer);
        MemoDrawingPixelsDraw(paper, memo);
        return paper.Pixels();
    };
    for (const auto& [first, next] : cases) {
        Sheet drawnBefore, fresh;
        for (int i = 0; i < kMemos; ++i) {
            // The pixels are dropped; the call is made for what drawing leaves behind in the memo.
            pixels(first, *drawnBefore.memos[i]);
            EXPECT_TRUE(pixels(next, *drawnBefore.memos[i]) == pixels(next, *fresh.memos[i]))
                << "memo " << i << " on the " << next.name << " after the " << first.name;
        }
    }
}

}  // namespace
