/*
 * Checks the memos, lines and commands made for dot-matrix printing: their places and sizes fall
 * on a grid of cells 9.6 wide and 17 high, and their look comes from a font style set. Setters do
 * the rounding, so the tests set a value and read back what was stored. The style then shows up in
 * the font and in the text that describes an object's difference from a reference one. Frames are
 * checked by painting on a white bitmap and looking for ink, and the stored properties by a trip
 * through a stream.
 */
#include "report/objects/DotMatrix.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

TEST(DotMatrixTest, ObjectsSnapToTheCellGrid) {
    struct Case {
        const char* name;
        // A function and not a value, so that the object is made and measured inside the loop
        // below, under the trace with the case's name.
        std::function<double()> stored;
        double expected;
    };
    // Pointers to members let one helper serve left, top, width and height. The inner lambda
    // copies its captures, since the parameters are gone by the time it is called.
    auto memo = [](TrpAlign align, void (TrpComponent::*set)(double), double (TrpComponent::*get)() const, double v) {
        return [=] {
            TrpDMPMemoView m(nullptr);
            // The alignment has to be set first, because it chooses the rounding: a left of 19 is
            // 1.98 columns and becomes 19.2, but 9.6 when the memo is right-aligned and the
            // fraction is cut.
            m.SetAlign(align);
            (m.*set)(v);
            return (m.*get)();
        };
    };
    auto line = [](TrpAlign align, void (TrpComponent::*set)(double), double (TrpComponent::*get)() const, double v) {
        return [=] {
            TrpDMPLineView l(nullptr);
            l.SetAlign(align);
            (l.*set)(v);
            return (l.*get)();
        };
    };
    using C = TrpComponent;
    const TrpAlign none = TrpAlign::baNone, right = TrpAlign::baRight, width = TrpAlign::baWidth;
    // A line lies in the middle of the cell its position falls in: left 10 is in the second
    // column, so 9.6 + 4.8 = 14.4, and -1 is in the column before the first, so -4.8. A
    // right-aligned line lies one column further left, at 4.8. Its width of 15 is 1.56 columns:
    // 19.2 to the nearest, 9.6 when cut.
    const Case cases[] = {
        {"memo top to the nearer row", memo(none, &C::SetTop, &C::Top, 25), 17},
        {"memo top past half a row", memo(none, &C::SetTop, &C::Top, 25.5), 34},
        {"memo top half a row goes to the even row", memo(none, &C::SetTop, &C::Top, 8.5), 0},
        {"memo left to the nearer column", memo(none, &C::SetLeft, &C::Left, 19), 19.2},
        {"right-aligned memo left cut to the column", memo(right, &C::SetLeft, &C::Left, 19), 9.6},
        {"memo width", memo(none, &C::SetWidth, &C::Width, 100), 96},
        {"memo height", memo(none, &C::SetHeight, &C::Height, 40), 34},
        {"line left 0 in the middle of the first column", line(none, &C::SetLeft, &C::Left, 0), 4.8},
        {"line left 10", line(none, &C::SetLeft, &C::Left, 10), 14.4},
        {"line left below 0", line(none, &C::SetLeft, &C::Left, -1), -4.8},
        {"right-aligned line left", line(right, &C::SetLeft, &C::Left, 10), 4.8},
        {"line top 0", line(none, &C::SetTop, &C::Top, 0), 8.5},
        {"line top 20", line(none, &C::SetTop, &C::Top, 20), 25.5},
        {"line height kept", line(none, &C::SetHeight, &C::Height, 23.3), 23.3},
        {"line width to the nearer column", line(none, &C::SetWidth, &C::Width, 15), 19.2},
        {"width-aligned line width cut", line(width, &C::SetWidth, &C::Width, 15), 9.6},
        {"command left", [] { TrpDMPCommand c(nullptr); c.SetLeft(14.5); return c.Left(); }, 19.2},
        {"command top", [] { TrpDMPCommand c(nullptr); c.SetTop(9); return c.Top(); }, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.stored(), c.expected, 1e-9);
    }
    // A stored value set a second time has to stay put. 19.2 / 9.6 may come out a hair off 2, so
    // cutting instead of rounding could lose a column each time.
    TrpDMPMemoView again(nullptr);
    again.SetLeft(19);
    again.SetLeft(again.Left());
    EXPECT_NEAR(again.Left(), 19.2, 1e-9);
}

TEST(DotMatrixTest, FontStyleGivesTheFontAndItsPreparedAttribute) {
    TrpDMPMemoView memo(nullptr), reference(nullptr);
    EXPECT_EQ(memo.Font()->Name(), "Courier New");
    EXPECT_EQ(memo.Font()->Size(), 12);
    EXPECT_DOUBLE_EQ(memo.GapX, 0);
    EXPECT_DOUBLE_EQ(memo.LineSpacing, 1);
    memo.SetFontStyle({TrpDMPFontStyle::fsxBold, TrpDMPFontStyle::fsxCondensed});
    EXPECT_FALSE(memo.ParentFont());
    EXPECT_TRUE(memo.Font()->Style().Contains(TFontStyle::fsBold));
    EXPECT_FALSE(memo.Font()->Style().Contains(TFontStyle::fsItalic));
    // The whole set is written as one number, and only where it differs from the reference memo.
    EXPECT_NE(memo.DifferenceText(reference).find(" FontStyle=\"33\""), std::string::npos);
    // Compared with itself an object has no difference, so the attribute is left out.
    EXPECT_EQ(reference.DifferenceText(reference).find("FontStyle"), std::string::npos);
    // The font no longer tells the memo it changed: ParentFont stays as it was.
    reference.Font()->SetSize(20);
    EXPECT_TRUE(reference.ParentFont());

    TrpDMPCommand command(nullptr), plain(nullptr);
    // The hex escape ends at the angle bracket because that is no hex digit. A letter from A to F
    // straight after \x1b would be read as part of the escape.
    command.Command = "\x1b<E>";
    // The angle brackets are written as numeric character references, while the escape character
    // goes through unchanged.
    EXPECT_NE(command.DifferenceText(plain).find("Command=\"\x1b&#60;E&#62;\""), std::string::npos);
    EXPECT_EQ(plain.DifferenceText(plain).find("Command"), std::string::npos);
}

TEST(DotMatrixTest, HeightsAndWidthsAreWholeCells) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    page->SetParent(&report);
    auto* memo = new TrpDMPMemoView(&report);
    memo->SetParent(page);
    memo->SetBounds(0, 0, 192, 170);
    memo->Memo()->SetText(u"one");
    const double oneLine = memo->CalcHeight();
    memo->Memo()->SetText(u"one\r\ntwo");
    const double twoLines = memo->CalcHeight();
    // Multiples of 17 are exact in a double, so the remainder can be compared with zero directly.
    EXPECT_EQ(std::fmod(oneLine, 17), 0);
    EXPECT_EQ(std::fmod(twoLines, 17), 0);
    // Without this a height that ignored the text would also pass as a whole number of rows.
    EXPECT_GT(twoLines, oneLine);
    const double width = memo->CalcWidth();
    // 9.6 has no exact double, so a width a hair below a multiple would give fmod a result near
    // 9.6. std::remainder measures from the nearest multiple and stays near zero.
    EXPECT_NEAR(std::remainder(width, 9.6), 0, 1e-9);
    EXPECT_GT(width, 0);
}

TEST(DotMatrixTest, AMemoFrameLiesHalfACellOutsideItsText) {
    TrpDMPMemoView memo(nullptr);
    // The bounds are already whole cells, five columns and two rows from the corner, so the setter
    // leaves them as they are.
    memo.SetBounds(48, 34, 96, 34);
    memo.Frame()->SetTyp({TrpFrameType::ftLeft, TrpFrameType::ftRight, TrpFrameType::ftTop, TrpFrameType::ftBottom});
    memo.Frame()->SetColor(clBlack);
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(200, 120);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect(0, 0, 200, 120));
    memo.Draw(canvas, 1, 1, 0, 0);
    // Ink is whatever is not white; the mask leaves the three colour bytes, which is why the
    // bitmap is filled with white first.
    auto ink = [&](int x, int y) { return (canvas.Pixels(x, y) & 0xFFFFFF) != 0xFFFFFF; };
    // Left side at rnd(48 - 4.8) = 43, top at rnd(34 - 8.5) = 26 (halves to even).
    EXPECT_TRUE(ink(43, 50));
    // At the memo's own left edge there is no line, which shows that the frame has moved outwards
    // and is not merely thick. The check at row 34 says the same for the top.
    EXPECT_FALSE(ink(48, 50));
    EXPECT_TRUE(ink(90, 26));
    EXPECT_FALSE(ink(90, 34));
}

TEST(DotMatrixTest, AMemoFrameFarOffTheSheetIsNotDrawnOnIt) {
    // 2^32 + 46 report units from the left: cut to 32 bits its frame fell at 46.
    TrpDMPMemoView memo(nullptr);
    // The product is 2^32 + 51.2, a whole number of columns, so it is not moved by rounding. The
    // frame's left side lies half a column before it, at 2^32 + 46.4, and 46 would be well inside
    // the bitmap of 200 pixels.
    memo.SetBounds(447392432 * 9.6, 34, 96, 34);
    memo.Frame()->SetTyp({TrpFrameType::ftLeft, TrpFrameType::ftRight, TrpFrameType::ftTop, TrpFrameType::ftBottom});
    memo.Frame()->SetColor(clBlack);
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(200, 120);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect(0, 0, 200, 120));
    memo.Draw(canvas, 1, 1, 0, 0);
    // The whole bitmap is counted, because a wrongly converted side could land somewhere other
    // than 46.
    int inked = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) inked += (canvas.Pixels(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_EQ(inked, 0);
}

TEST(DotMatrixTest, DotMatrixObjectsAreReadBackByClassName) {
    RegisterReportClasses();
    TMemoryStream stream;
    {
        TrpReport report(nullptr);
        auto* page = new TrpReportPage(&report);
        page->SetParent(&report);
        auto* memo = new TrpDMPMemoView(&report);
        auto* line = new TrpDMPLineView(&report);
        auto* command = new TrpDMPCommand(&report);
        // The order of this list is the order of the page's objects, and the indexes used after
        // loading rely on it.
        for (TrpComponent* object : std::initializer_list<TrpComponent*>{memo, line, command}) {
            object->SetParent(page);
            object->GiveUniqueName();
        }
        memo->SetFontStyle({TrpDMPFontStyle::fsxItalic, TrpDMPFontStyle::fsx15cpi});
        memo->TruncOutboundText = true;
        line->SetFontStyle({TrpDMPFontStyle::fsxWide});
        command->Command = "reset";
        report.SaveToStream(stream);
    }
    stream.SetPosition(0);
    TrpReport report(nullptr);
    report.LoadFromStream(stream);
    EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
    auto* page = dynamic_cast<TrpReportPage*>(report.Objects().back());
    ASSERT_TRUE(page);
    // Stops the test before the three elements are indexed below.
    ASSERT_EQ(page->Objects().size(), 3u);
    auto* memo = dynamic_cast<TrpDMPMemoView*>(page->Objects()[0]);
    auto* line = dynamic_cast<TrpDMPLineView*>(page->Objects()[1]);
    auto* command = dynamic_cast<TrpDMPCommand*>(page->Objects()[2]);
    ASSERT_TRUE(memo && line && command);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // a set with a single style needs none.
    EXPECT_EQ(memo->FontStyle(), (TrpDMPFontStyles{TrpDMPFontStyle::fsxItalic, TrpDMPFontStyle::fsx15cpi}));
    EXPECT_TRUE(memo->Font()->Style().Contains(TFontStyle::fsItalic));
    EXPECT_TRUE(memo->TruncOutboundText);
    EXPECT_EQ(line->FontStyle(), TrpDMPFontStyles{TrpDMPFontStyle::fsxWide});
    EXPECT_EQ(command->Command, "reset");
}
