// The tool bar's window side: the custom-draw stages in order with what
// their handlers decide, the button records and texts it answers, and the
// drop-down and deleting notices it sends.

#include "ControlFixture.h"

#include "ui/controls/ToolBar.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/ToolBarMessages.h"

#include <string>
#include <vector>

namespace {

// Each test builds a bar inside the fixture's form, shows it and then checks what was painted,
// what a message answered or which notices came. The three helpers cover the repeated steps:
// adding a button, forcing a full paint and reading one pixel back.
class ToolBarCustomDraw : public ControlFixture {
protected:
    // Style and caption are set before SetParent, so the bar receives a button that is already
    // configured. The index a button gets in the bar follows the order of these calls, and the
    // tests below count on that.
    TToolButton* AddButton(TToolBar* bar, TToolButtonStyle style, const char* caption) {
        auto* b = new TToolButton(form.get());
        b->SetStyle(style);
        b->SetCaption(caption);
        b->SetParent(bar);
        return b;
    }
    // RDW_UPDATENOW makes the paint happen before RedrawWindow returns, so handlers have already
    // run when a test looks at its trace or at the pixels. RDW_ERASE adds the background to what
    // is redrawn.
    static void Repaint(TToolBar* bar) {
        platform::RedrawWindow(bar->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW);
        Pump();
    }
    // The top byte is masked off, so results compare with plain 24-bit colours such as 0x336633.
    // The callers pass the bar's client coordinates.
    static std::uint32_t Pixel(TToolBar* bar, int x, int y) {
        return platform::testing::WindowPixels(bar->Handle())->Get(x, y) & 0xFFFFFFu;
    }
};

TEST_F(ToolBarCustomDraw, StagesComeBarFirstThenEachButtonThenTheBarAgain) {
    auto* bar = Add<TToolBar>(0, 0);
    TToolButton* a = AddButton(bar, TToolButtonStyle::tbsButton, "a");
    TToolButton* b = AddButton(bar, TToolButtonStyle::tbsCheck, "b");
    // Only b is down, so only its lines should carry the checked suffix.
    b->SetDown(true);
    ShowForm();
    std::vector<std::string> trace;
    // The handlers are attached after ShowForm, so painting done while the form opens leaves
    // nothing in the trace.
    bar->OnAdvancedCustomDraw = [&](TToolBar* sender, const TRect& r, TCustomDrawStage stage, bool&) {
        EXPECT_EQ(sender, bar);
        EXPECT_EQ(r, bar->ClientRect());
        // Whatever is not cdPrePaint counts as post, so an unexpected further stage would add a
        // line and fail the comparison.
        trace.push_back(stage == TCustomDrawStage::cdPrePaint ? "bar pre" : "bar post");
    };
    bar->OnAdvancedCustomDrawButton = [&](TToolBar*, TToolButton* button, TCustomDrawState state,
                                          TCustomDrawStage stage, TTBCustomDrawFlags&, bool&) {
        std::string line = std::string(button == a ? "a" : "b") + (stage == TCustomDrawStage::cdPrePaint ? " pre" : " post");
        if (state.Contains(TCustomDrawStateItem::cdsChecked)) line += " checked";
        trace.push_back(line);
    };
    Repaint(bar);
    // One button finishes both of its stages before the next begins, and the bar's post stage
    // waits for the last button.
    EXPECT_EQ(trace, (std::vector<std::string>{"bar pre", "a pre", "a post", "b pre checked", "b post checked",
                                               "bar post"}));
    // Without a button handler no button notices are asked for.
    bar->OnAdvancedCustomDrawButton = nullptr;
    trace.clear();
    Repaint(bar);
    EXPECT_EQ(trace, (std::vector<std::string>{"bar pre", "bar post"}));
}

TEST_F(ToolBarCustomDraw, HandlersThatDrawThemselvesReplaceTheDefaultLook) {
    auto* bar = Add<TToolBar>(0, 0);
    TToolButton* a = AddButton(bar, TToolButtonStyle::tbsButton, "a");
    ShowForm();
    const TRect r = a->BoundsRect();
    // Taken while no handler is attached: this point on the button's left edge is the reference
    // for the default frame and is read again after each change below.
    const std::uint32_t plainEdge = Pixel(bar, r.Left, r.Top + 5);
    // Colours that read the same in either byte order.
    constexpr TColor kBarFill = static_cast<TColor>(0x00336633), kButtonFill = static_cast<TColor>(0x00996699);
    bar->OnAdvancedCustomDraw = [&](TToolBar* sender, const TRect& area, TCustomDrawStage stage, bool& defaultDraw) {
        // Filling in the post stage as well would paint over the buttons, which are drawn between
        // the bar's two stages.
        if (stage != TCustomDrawStage::cdPrePaint) return;
        sender->Canvas()->Brush()->SetColor(kBarFill);
        sender->Canvas()->FillRect(area);
        // The flag comes in by reference, and clearing it here stops only the bar's own
        // background. Buttons have their own flag in their own handler.
        defaultDraw = false;
    };
    Repaint(bar);
    EXPECT_EQ(Pixel(bar, bar->ClientWidth() - 3, 3), 0x336633u) << "the bar's own fill is skipped";
    EXPECT_EQ(Pixel(bar, r.Left, r.Top + 5), plainEdge) << "the button still draws its own look";
    bar->OnAdvancedCustomDrawButton = [&](TToolBar* sender, TToolButton* button, TCustomDrawState,
                                          TCustomDrawStage stage, TTBCustomDrawFlags&, bool& defaultDraw) {
        if (stage != TCustomDrawStage::cdPrePaint) return;
        // The bar's canvas speaks of bar coordinates.
        sender->Canvas()->Brush()->SetColor(kButtonFill);
        sender->Canvas()->FillRect(button->BoundsRect());
        defaultDraw = false;
    };
    Repaint(bar);
    // Right and Bottom lie just outside the rectangle, so the last covered pixel is one less in
    // each direction. First corner, last corner and an inner point together show that the fill
    // reaches the whole button.
    for (const TPoint p : {TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Bottom - 1}, TPoint{r.Left + 5, r.Top + 5}})
        EXPECT_EQ(Pixel(bar, p.X, p.Y), 0x996699u) << p.X << "," << p.Y;
    // The bar's handler is still attached, so the area beside the button keeps its colour from
    // there.
    EXPECT_EQ(Pixel(bar, r.Right + 3, r.Top + 3), 0x336633u) << "nothing outside the button";
    // With the edges turned off the default look keeps its face but loses its frame.
    bar->OnAdvancedCustomDrawButton = [](TToolBar*, TToolButton*, TCustomDrawState, TCustomDrawStage,
                                         TTBCustomDrawFlags& flags, bool&) {
        // defaultDraw is left alone here, so the button paints itself and only the flag changes
        // the result.
        flags.Include(TTBCustomDrawFlag::tbNoEdges);
    };
    Repaint(bar);
    // The same point that gave plainEdge now shows the bar's fill, because no frame is drawn over
    // it.
    EXPECT_EQ(Pixel(bar, r.Left, r.Top + 5), 0x336633u);
}

TEST_F(ToolBarCustomDraw, ButtonRecordsTellStateStyleAndText) {
    auto* bar = Add<TToolBar>(0, 0);
    TToolButton* plain = AddButton(bar, TToolButtonStyle::tbsButton, "Открыть");
    TToolButton* check = AddButton(bar, TToolButtonStyle::tbsCheck, "Сетка");
    // The separator takes index 2 like any other button, which puts the drop-down at index 3.
    AddButton(bar, TToolButtonStyle::tbsSeparator, "");
    TToolButton* drop = AddButton(bar, TToolButtonStyle::tbsDropDown, "Ещё");
    check->SetDown(true);
    // Disabling takes away TBSTATE_ENABLED, and as nothing else is set the expected state is 0.
    plain->SetEnabled(false);
    plain->SetImageIndex(3);
    drop->SetMarked(true);
    ShowForm();
    // Each row gives a button index and the record expected for it. State bits add up: the check
    // button is enabled and down, so it reports both flags. A button without an image index
    // reports I_IMAGENONE.
    const struct {
        int index;
        platform::BYTE state, style;
        int image;
    } cases[] = {
        {0, 0, platform::BTNS_BUTTON, 3},
        {1, platform::TBSTATE_ENABLED | platform::TBSTATE_CHECKED, platform::BTNS_CHECK, platform::I_IMAGENONE},
        {2, platform::TBSTATE_ENABLED, platform::TBSTYLE_SEP, platform::I_IMAGENONE},
        {3, platform::TBSTATE_ENABLED | platform::TBSTATE_MARKED, platform::BTNS_WHOLEDROPDOWN, platform::I_IMAGENONE},
    };
    for (const auto& c : cases) {
        platform::TBBUTTON record;
        // The fields are read only once the message has reported success, so a failed call ends
        // the test instead of comparing an unfilled record.
        ASSERT_TRUE(platform::SendMessage(bar->Handle(), platform::TB_GETBUTTON, static_cast<platform::WPARAM>(c.index),
                                          reinterpret_cast<platform::LPARAM>(&record)));
        EXPECT_EQ(record.fsState, c.state) << c.index;
        EXPECT_EQ(record.fsStyle, c.style) << c.index;
        EXPECT_EQ(record.iBitmap, c.image) << c.index;
        // dwData carries the address of the button object, which lets a caller get from the record
        // back to the control.
        EXPECT_EQ(reinterpret_cast<TToolButton*>(record.dwData), bar->Buttons(c.index)) << c.index;
    }
    // An empty handler is enough, since it is its presence that changes the style from whole
    // drop-down to split button. It is assigned while the bar is shown, and the next answer
    // already reflects it.
    drop->OnClick = [](TObject*) {};
    platform::TBBUTTON record;
    platform::SendMessage(bar->Handle(), platform::TB_GETBUTTON, 3, reinterpret_cast<platform::LPARAM>(&record));
    EXPECT_EQ(record.fsStyle, platform::BTNS_DROPDOWN) << "with a click of its own only the arrow drops";
    // Four buttons have indexes 0 to 3, so 4 is the first one refused.
    EXPECT_FALSE(platform::SendMessage(bar->Handle(), platform::TB_GETBUTTON, 4, reinterpret_cast<platform::LPARAM>(&record)));

    // The length first, then a buffer just large enough.
    const auto length = platform::SendMessage(bar->Handle(), platform::TB_GETBUTTONTEXTA, 1, 0);
    // The length counts bytes without the terminator: in UTF-8 the five Cyrillic letters make 10.
    EXPECT_EQ(length, static_cast<platform::LRESULT>(std::string("Сетка").size()));
    // One extra byte leaves room for the terminator. Filling with 'x' shows that the zero was
    // really written, as the last byte would otherwise still be 'x'.
    std::string text(static_cast<std::size_t>(length) + 1, 'x');
    EXPECT_EQ(platform::SendMessage(bar->Handle(), platform::TB_GETBUTTONTEXTA, 1,
                                    reinterpret_cast<platform::LPARAM>(text.data())),
              length);
    EXPECT_EQ(text, std::string("Сетка") + '\0');
    // An index past the end gives -1, which no text length can be.
    EXPECT_EQ(platform::SendMessage(bar->Handle(), platform::TB_GETBUTTONTEXTA, 9, 0), -1);
    // No image list was assigned, so the answer is 0 even though the first button has an image
    // index.
    EXPECT_EQ(platform::SendMessage(bar->Handle(), platform::TB_GETIMAGELIST, 0, 0), 0);
}

TEST_F(ToolBarCustomDraw, TheBarToldItselfOfDropDownsTheirClosingAndDeletedButtons) {
    auto* bar = Add<TToolBar>(0, 0);
    AddButton(bar, TToolButtonStyle::tbsButton, "a");
    TToolButton* more = AddButton(bar, TToolButtonStyle::tbsDropDown, "more");
    TToolButton* last = AddButton(bar, TToolButtonStyle::tbsButton, "c");
    TPopupMenu menu(form.get());
    auto* item = new TMenuItem(form.get());
    item->SetCaption("Печать");
    menu.Items()->Add(item);
    more->SetDropdownMenu(&menu);
    ShowForm();
    std::vector<std::string> told;
    auto previous = bar->WindowProc;
    // The hook sees messages before the bar does and only records them. It holds told and previous
    // by reference, both locals of this test.
    bar->WindowProc = [&](TMessage& m) {
        if (m.Msg == CN_NOTIFY) {
            // The header comes first in the structure, so its code can be read for whatever notice
            // arrives. iItem is read only after the code has shown a tool bar notice.
            const auto& notice = *reinterpret_cast<const platform::NMTOOLBARA*>(m.LParam);
            if (notice.hdr.code == platform::TBN_DROPDOWN) told.push_back("drop " + std::to_string(notice.iItem));
            if (notice.hdr.code == platform::TBN_DELETINGBUTTON) told.push_back("delete " + std::to_string(notice.iItem));
        }
        if (m.Msg == CN_DROPDOWNCLOSED) told.push_back("closed");
        // Passing everything on keeps the bar working as usual, so the menu still opens and
        // closes.
        previous(m);
    };
    // Four pixels in from the right edge is the arrow's side of the button. Click takes screen
    // coordinates, hence the conversion.
    TPoint arrow = more->ClientToScreen({more->Width() - 4, more->Height() / 2});
    platform::testing::Click(arrow.X, arrow.Y);
    // Escape closes the menu without choosing its item, which leads to the "closed" entry.
    platform::testing::PressKey(platform::VK_ESCAPE);
    platform::testing::ReleaseKey(platform::VK_ESCAPE);
    Pump();
    // The notice still names index 2, the place the button had in the bar, and the count drops
    // from three to two.
    delete last;
    EXPECT_EQ(told, (std::vector<std::string>{"drop 1", "closed", "delete 2"}));
    EXPECT_EQ(bar->ButtonCount(), 2);
    // The bar outlives this function while the hook's captured locals do not, so the original
    // procedure must be back before the test returns.
    bar->WindowProc = previous;
}

}  // namespace
