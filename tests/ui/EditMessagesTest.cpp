// The edit's border in the non-client area and the EM_ messages code sends it.

#include "ControlFixture.h"

#include "ui/controls/CustomEdit.h"

#include "platform/gdi/BitmapSurface.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

using EditMessages = ControlFixture;

// The point counts from the window's corner, not the client's, so 0,0 lies on the frame when there
// is one. The mask drops the top byte, leaving the three colour bytes to compare.
std::uint32_t WindowRgb(TWinControl* c, int x, int y) { return platform::testing::WindowPixel(c->Handle(), x, y) & 0xFFFFFF; }

// System colours are converted to the pixel layout first, so the result can be compared directly
// with what WindowRgb returns.
std::uint32_t SysPixel(int index) { return platform::PixelFromColor(platform::GetSysColor(index)); }

TEST_F(EditMessages, ASingleBorderIsTheClientEdgeAndNoneLeavesTheWholeWindowToTheClient) {
    auto* edit = Add<TEdit>(10, 10, 120, 24);
    edit->SetAutoSize(false);  // the client of the height given
    auto* bare = Add<TEdit>(10, 50, 120, 24);
    bare->SetBorderStyle(TBorderStyle::bsNone);
    ShowForm();
    EXPECT_TRUE(platform::GetWindowLongPtr(edit->Handle(), platform::GWL_EXSTYLE) & platform::WS_EX_CLIENTEDGE);
    // The sunken edge takes two pixels on each side: 120 - 4 leaves 116 across and 24 - 4 leaves
    // 20 down.
    EXPECT_EQ(edit->ClientWidth(), 116);
    EXPECT_EQ(edit->ClientHeight(), 20);
    EXPECT_FALSE(platform::GetWindowLongPtr(bare->Handle(), platform::GWL_EXSTYLE) & platform::WS_EX_CLIENTEDGE);
    EXPECT_EQ(bare->ClientWidth(), 120);
    // The sunken edge's outer shadow at the top left, the window colour inside it.
    EXPECT_EQ(WindowRgb(edit, 0, 0), SysPixel(platform::COLOR_BTNSHADOW));
    EXPECT_EQ(WindowRgb(edit, 5, 5), SysPixel(platform::COLOR_WINDOW));
    EXPECT_EQ(WindowRgb(bare, 0, 0), SysPixel(platform::COLOR_WINDOW));

    // Dropping the border later takes the client edge off the window too.
    edit->SetBorderStyle(TBorderStyle::bsNone);
    // The pump lets the window take on its new frame before the client is measured; its width then
    // grows from 116 to the full 120.
    Pump();
    EXPECT_EQ(edit->ClientWidth(), 120);
}

TEST_F(EditMessages, SelectionMessagesReadAndSetBothEnds) {
    auto* edit = Add<TEdit>(10, 10, 150);
    edit->SetText("Телеметрия");  // ten characters
    ShowForm();
    struct Case {
        platform::WPARAM start;
        platform::LPARAM end;
        int selStart, selLength;
    } cases[] = {
        {2, 5, 2, 3},
        {5, 2, 2, 3},                   // ends given backwards
        {0, -1, 0, 10},                 // everything
        {4, 40, 4, 6},                  // past the end stops at it
        {static_cast<platform::WPARAM>(-1), 0, 4, 0},  // no selection; the caret (last at 10) stays
    };
    edit->SetSelStart(4);
    for (const Case& c : cases) {
        // The case before leaves 4 to 10 selected, so the selection is first collapsed to a caret
        // at 4. A start of -1 must then leave that caret where it is, giving start 4 and length 0.
        if (c.start == static_cast<platform::WPARAM>(-1)) SendToControl(edit, platform::EM_SETSEL, 4, 4);
        SendToControl(edit, platform::EM_SETSEL, c.start, c.end);
        // No case expects 99 at either end, so a value the message failed to write would show.
        platform::DWORD from = 99, to = 99;
        // EM_GETSEL answers twice, through the two pointers and packed into its result. For the
        // case 4 to 40 the text of ten characters stops the end at 10, so both forms give 4 and
        // 10, a length of 6.
        const auto packed = SendToControl(edit, platform::EM_GETSEL, reinterpret_cast<platform::WPARAM>(&from),
                                 reinterpret_cast<platform::LPARAM>(&to));
        EXPECT_EQ(edit->SelStart(), c.selStart) << c.start << ' ' << c.end;
        EXPECT_EQ(edit->SelLength(), c.selLength) << c.start << ' ' << c.end;
        EXPECT_EQ(from, static_cast<platform::DWORD>(c.selStart));
        EXPECT_EQ(to, static_cast<platform::DWORD>(c.selStart + c.selLength));
        EXPECT_EQ(platform::LOWORD(packed), c.selStart);
        EXPECT_EQ(platform::HIWORD(packed), c.selStart + c.selLength);
    }
}

TEST_F(EditMessages, ReplaceSelectionTypesIntoTheTextAndTellsOnChange) {
    auto* memo = Add<TMemo>(10, 10, 200, 100);
    memo->SetText("один\r\nтри");
    int changes = 0;
    memo->OnChange = [&](TObject*) { ++changes; };
    ShowForm();
    // The first line has four characters and its break counts as one, so position 5 is the start
    // of the second line and the new text goes in front of it.
    SendToControl(memo, platform::EM_SETSEL, 5, 5);  // a line break is one character
    SendToControl(memo, platform::EM_REPLACESEL, 1, reinterpret_cast<platform::LPARAM>("два\r\n"));
    EXPECT_EQ(memo->Text(), "один\r\nдва\r\nтри");
    // The inserted string counts as one change, however many characters it has.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SendToControl(memo, platform::EM_GETLINECOUNT), 3);
}

TEST_F(EditMessages, TheFormattingRectangleCanBeReadAndReplacedAndReset) {
    auto* edit = Add<TEdit>(10, 10, 120, 24);
    edit->SetAutoSize(false);  // the client of the height given
    ShowForm();
    platform::RECT r{};
    SendToControl(edit, platform::EM_GETRECT, 0, reinterpret_cast<platform::LPARAM>(&r));
    // By default the rectangle is the client of 116 by 20 less one pixel on each side.
    EXPECT_EQ(TRect(r), (TRect{1, 1, 115, 19}));
    // The bottom of 21 lies one pixel below the client's height of 20, and the rectangle must
    // still come back exactly as given.
    platform::RECT narrower{0, 0, 90, 21};
    SendToControl(edit, platform::EM_SETRECTNP, 0, reinterpret_cast<platform::LPARAM>(&narrower));
    SendToControl(edit, platform::EM_GETRECT, 0, reinterpret_cast<platform::LPARAM>(&r));
    EXPECT_EQ(TRect(r), TRect(narrower));
    EXPECT_EQ(edit->FormattingRect(), TRect(narrower));
    // A null rectangle brings back the default one, worked out from the client again.
    SendToControl(edit, platform::EM_SETRECT, 0, 0);
    EXPECT_EQ(edit->FormattingRect(), (TRect{1, 1, 115, 19}));
}

TEST_F(EditMessages, LineScrollMovesTheFirstLineShownAndScrollCaretBringsTheCaretBack) {
    auto* memo = Add<TMemo>(10, 10, 200, 80);
    std::string text;
    // The break goes in front of each line but the first, so the text has exactly 40 lines and no
    // empty one at the end.
    for (int i = 0; i < 40; ++i) text += (i ? "\r\nстрока " : "строка ") + std::to_string(i);
    memo->SetText(text);
    ShowForm();
    EXPECT_EQ(SendToControl(memo, platform::EM_GETFIRSTVISIBLELINE), 0);
    EXPECT_EQ(SendToControl(memo, platform::EM_LINESCROLL, 0, 5), 1);
    EXPECT_EQ(SendToControl(memo, platform::EM_GETFIRSTVISIBLELINE), 5);
    EXPECT_EQ(memo->TopLine(), 5);
    SendToControl(memo, platform::EM_LINESCROLL, 0, -100);  // stops at the top
    EXPECT_EQ(memo->TopLine(), 0);

    SendToControl(memo, platform::EM_LINESCROLL, 0, 100);  // stops where the last line shows last
    // How many lines fit depends on the font, so the furthest top line is measured here and not
    // written as a number.
    const int bottomTop = memo->TopLine();
    EXPECT_GT(bottomTop, 5);
    // The memo goes back to the top first, so that a scroll caused by the selection or by
    // EM_SCROLLCARET can be seen. Bringing the caret's line just into view puts it last, which is
    // the same top line as the furthest scroll.
    SendToControl(memo, platform::EM_LINESCROLL, 0, -100);
    SendToControl(memo, platform::EM_SETSEL, 100000, 100000);  // past the end: the caret on the last line
    EXPECT_EQ(memo->TopLine(), 0);  // selecting alone does not scroll
    SendToControl(memo, platform::EM_SCROLLCARET);
    EXPECT_EQ(memo->TopLine(), bottomTop);
}

}  // namespace
