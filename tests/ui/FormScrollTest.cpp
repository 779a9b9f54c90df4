/*
 * Checks when a form shows its scroll bars and what they do to the children. The tests put panels
 * on the fixture's form, show it, then resize it, switch AutoScroll or send it scroll messages.
 * Results are read from both sides, the native window's style bits and the form's own scroll bar
 * objects, so that the two cannot drift apart. Changes made to a shown form are followed by Pump()
 * before the checks, which look at the settled state.
 */
#include "ControlFixture.h"

#include "ui/controls/Panels.h"
#include "ui/core/PublishedProperties.h"
#include "ui/menus/Menus.h"

#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

class FormScroll : public ControlFixture {
protected:
    // Reads the native window, so the form must have its handle. With two bits joined the answer
    // is true when either bar is there, so a false answer means neither.
    bool HasBar(platform::DWORD bit) const {
        return (platform::GetWindowLongPtr(form->Handle(), platform::GWL_STYLE) & bit) != 0;
    }
    // The bounds are given first and the alignment after, so an aligned panel starts from the size
    // asked for and keeps the part its edge leaves free.
    TPanel* AddPanel(TAlign align, int left, int top, int width, int height) {
        auto* panel = Add<TPanel>(left, top, width, height);
        panel->SetAlign(align);
        return panel;
    }
};

TEST_F(FormScroll, ChildrenBeyondTheClientGiveTheFormBarsAndAlignedOnesDoNot) {
    // The form's client is about 390 x 270.
    struct Case {
        const char* what;
        TAlign align;
        int left, top, width, height;
        // A bar comes when an edge passes the client: "below" ends at 200 + 300 = 500, past 270,
        // and "right" at 300 + 400 = 700, past 390. A left-aligned panel takes its height from the
        // form but keeps its width, so 900 high gives no bar while 800 wide does.
        bool horz, vert;
    } cases[] = {
        {"inside", TAlign::alNone, 10, 10, 100, 100, false, false},
        {"below", TAlign::alNone, 10, 200, 100, 300, false, true},
        {"right", TAlign::alNone, 300, 10, 400, 50, true, false},
        {"beyond both", TAlign::alNone, 300, 200, 400, 300, true, true},
        {"tall, at the left", TAlign::alLeft, 0, 0, 60, 900, false, false},
        {"wide, at the top", TAlign::alTop, 0, 0, 900, 40, false, false},
        {"filling", TAlign::alClient, 0, 0, 900, 900, false, false},
        {"wide, at the left", TAlign::alLeft, 0, 0, 800, 50, true, false},
    };
    ShowForm();
    for (const Case& c : cases) {
        TPanel* panel = AddPanel(c.align, c.left, c.top, c.width, c.height);
        Pump();
        EXPECT_EQ(HasBar(platform::WS_HSCROLL), c.horz) << c.what;
        EXPECT_EQ(HasBar(platform::WS_VSCROLL), c.vert) << c.what;
        EXPECT_EQ(form->HorzScrollBar()->IsScrollBarVisible(), c.horz) << c.what;
        EXPECT_EQ(form->VertScrollBar()->IsScrollBarVisible(), c.vert) << c.what;
        // The same form serves the next case, so the panel must go and take its bars with it.
        delete panel;
        Pump();
        EXPECT_FALSE(HasBar(platform::WS_HSCROLL | platform::WS_VSCROLL)) << c.what << ": the child gone, no bar";
    }
}

TEST_F(FormScroll, ItsBarMovesTheChildrenAndShrinkingTheFormBringsTheBar) {
    TPanel* low = AddPanel(TAlign::alNone, 20, 180, 100, 60);
    TPanel* top = AddPanel(TAlign::alTop, 0, 0, 100, 30);
    ShowForm();
    EXPECT_FALSE(HasBar(platform::WS_VSCROLL)) << "all fits at the normal size";
    // The 200 covers the whole window, so the client is lower still and cannot hold the panel that
    // ends at 240.
    form->SetBounds(form->Left(), form->Top(), form->Width(), 200);
    Pump();
    ASSERT_TRUE(HasBar(platform::WS_VSCROLL)) << "a smaller form shows the bar";
    // 180 + 60, the lower edge of the unaligned panel.
    EXPECT_EQ(form->VertScrollBar()->Range(), 240);
    platform::SendMessage(form->Handle(), platform::WM_VSCROLL, platform::SB_LINEDOWN, 0);
    Pump();
    // The step is read from the bar, so the test holds whatever the increment is.
    const int step = form->VertScrollBar()->Increment;
    EXPECT_EQ(form->VertScrollBar()->Position(), step);
    EXPECT_EQ(low->Top(), 180 - step);
    EXPECT_EQ(platform::GetScrollPos(form->Handle(), platform::SB_VERT), step);
    platform::SendMessage(form->Handle(), platform::WM_VSCROLL, platform::SB_BOTTOM, 0);
    Pump();
    EXPECT_EQ(low->Top() + low->Height(), form->ClientHeight()) << "scrolled to the end";
    EXPECT_EQ(top->Top(), 0) << "an aligned child keeps its edge";
    // Everything fits again, so the scroll offset has to be undone along with the bar.
    form->SetBounds(form->Left(), form->Top(), form->Width(), 400);
    Pump();
    EXPECT_FALSE(HasBar(platform::WS_VSCROLL));
    EXPECT_EQ(low->Top(), 180) << "grown again: back where it was";
}

// A form laying its children out as it is sized (OnResize) may make a bar
// appear before the window has its new bounds: the bounds stay the new ones.
TEST_F(FormScroll, ABarComingWhileTheFormIsSizedKeepsItsNewBounds) {
    TPanel* panel = AddPanel(TAlign::alNone, 10, 10, 50, 50);
    ShowForm();
    // The panel's top is put at the form's full new height, which is below the client, so the bar
    // is needed while SetBounds is still at work.
    form->OnResize = [&](TObject*) { panel->SetBounds(10, form->Height(), 50, 50); };
    form->SetBounds(30, 40, 500, 350);
    Pump();
    EXPECT_TRUE(HasBar(platform::WS_VSCROLL));
    // 30 + 500 = 530 and 40 + 350 = 390.
    EXPECT_EQ(form->BoundsRect(), TRect(30, 40, 530, 390));
    platform::RECT window{};
    platform::GetWindowRect(form->Handle(), &window);
    EXPECT_EQ(TRect(window), TRect(30, 40, 530, 390));
    // The handler refers to a local of this test, and the form outlives the test body, so it is
    // taken off here.
    form->OnResize = nullptr;
}

// A form laid out in code before its window is made reads its client area
// as the window will have it, menu bar and all: its bottom row fits.
TEST_F(FormScroll, AMenuBarIsTakenOffTheClientBeforeTheWindowIsMade) {
    auto* menu = new TMainMenu(form.get());
    AddMenuItem(*menu, nullptr, "Файл");
    form->SetMenu(menu);
    ASSERT_FALSE(form->HandleAllocated());
    const int planned = form->ClientHeight();
    // The panel ends at planned - 40 + 40, exactly on the client's edge. A client planned even one
    // pixel too high would put it outside and bring the bar.
    AddPanel(TAlign::alNone, 10, planned - 40, 100, 40);
    ShowForm();
    EXPECT_EQ(form->ClientHeight(), planned);
    EXPECT_FALSE(HasBar(platform::WS_VSCROLL)) << "the bottom row lies inside the client";
}

TEST_F(FormScroll, AutoScrollIsPublishedOnByDefaultAndOffKeepsTheBarsAway) {
    EXPECT_EQ(GetOrdProp(*form, "AutoScroll"), 1);
    for (const char* name : {"HorzScrollBar", "VertScrollBar"}) {
        const TPropInfo* bar = TForm::StaticClass().FindProperty(name);
        ASSERT_NE(bar, nullptr) << name;
        // The published property must hand out the very object the accessor returns, not an equal
        // one.
        EXPECT_EQ(bar->GetObject(*form), name[0] == 'H' ? form->HorzScrollBar() : form->VertScrollBar());
    }
    AddPanel(TAlign::alNone, 10, 200, 100, 300);
    form->SetAutoScroll(false);
    ShowForm();
    EXPECT_FALSE(HasBar(platform::WS_VSCROLL));
    // Switching it on must bring the bar to a window already shown, with no resize to prompt it.
    form->SetAutoScroll(true);
    Pump();
    EXPECT_TRUE(HasBar(platform::WS_VSCROLL));
}

}  // namespace
