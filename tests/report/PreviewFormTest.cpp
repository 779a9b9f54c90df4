/*
 * Drives a whole preview window by clicks, keys, the wheel and window messages, and checks that
 * its bars, page area and report stay in step. Each test calls Open with a page count and, if
 * needed, the set of buttons. After that window->Preview() tells page, zoom and mode, the status
 * bar and edit boxes show them, and prepared->report carries the options and the request to stop.
 * Pump lets queued messages run before checks that wait on them.
 */
#include "tests/report/PreviewWindowFixture.h"
#include "tests/ui/ControlFixture.h"
#include "report/preview/control/Preview.h"
#include "report/preview/controls/FlatComboBox.h"
#include "report/preview/controls/TBPanel.h"
#include "report/preview/window/PreviewForm.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/StatusBar.h"
#include "ui/controls/ToolBar.h"
#include "ui/forms/Application.h"
#include "ui/graphics/MeasureCanvas.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/WindowTree.h"

#include <memory>

namespace {

class PreviewWindow : public PreviewWindowFixture<ControlFixture> {
protected:
    std::string Status() { return window->StatusBar->Panels()->Items(0)->Text(); }
};

TEST_F(PreviewWindow, TheStatusBarAndPageEditFollowThePage) {
    Open(2);
    EXPECT_EQ(window->Caption(), "Preview");
    EXPECT_EQ(Status(), "Page 1 of 2");
    EXPECT_EQ(window->PageE->Text(), "1");
    window->NextB->Click();
    Pump();
    EXPECT_EQ(window->Preview()->PageNo(), 2);
    EXPECT_EQ(Status(), "Page 2 of 2");
    EXPECT_EQ(window->PageE->Text(), "2");
    // No Pump follows, so the status text must change within the click itself.
    window->FirstB->Click();
    EXPECT_EQ(Status(), "Page 1 of 2");
}

// The window is built in code and then named; a control whose caption is
// empty must not take its name as a caption the way a new one in a
// designer does.
TEST_F(PreviewWindow, NamingTheComponentsLeavesTheirCaptions) {
    Open(1);
    // The first five entries expect no text, so a name taken over as a caption would show up
    // there; the others must keep the text they have.
    const struct {
        TControl* control;
        const char* text;
    } cases[] = {{window->Sep1, ""},      {window->Sep5, ""},       {window->Sep3, ""},
                 {window->frTBPanel1, ""}, {window->StatusBar, ""}, {window->CancelB, "Close"},
                 {window->PdfB, "PdfB"},  {window->PageE, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->Name());
        EXPECT_EQ(c.control->Text(), c.text);
    }
}

TEST_F(PreviewWindow, APercentTypedIntoTheZoomBoxIsTheZoom) {
    Open(2);
    Focus(window->ZoomCB);
    // Emptied first, or the typed characters would join the zoom text already there. Return turns
    // 150 % into 1.5 and the box rewrites it without the space; the plus button then adds 0.25.
    window->ZoomCB->SetText("");
    Type("150 %");
    Key(platform::VK_RETURN);
    EXPECT_DOUBLE_EQ(window->Preview()->Zoom(), 1.5);
    EXPECT_EQ(window->ZoomCB->Text(), "150%");
    window->ZoomPlusB->Click();
    EXPECT_DOUBLE_EQ(window->Preview()->Zoom(), 1.75);
    EXPECT_EQ(window->ZoomCB->Text(), "175%");
}

TEST_F(PreviewWindow, PickingWholePageInTheZoomBoxFitsThePage) {
    Open(2);
    // Row 7, counted from 0, has to be the whole-page entry, so reordering the list breaks this
    // test. The pick is put together by hand: the index, the row's text, then ZoomBoxChosen to
    // apply it.
    window->ZoomCB->SetItemIndex(7);
    window->ZoomCB->SetText(window->ZoomCB->Items().Item(7));
    window->ZoomBoxChosen();
    EXPECT_EQ(window->Preview()->ZoomMode(), TrpZoomMode::zmWholePage);
    EXPECT_LT(window->Preview()->Zoom(), 1.0);
}

TEST_F(PreviewWindow, WithoutTheZoomButtonTheZoomControlsAreHidden) {
    TrpPreviewButtons buttons = TrpPreviewButtons::FromMask(TrpPreviewOptions::kDefaultButtons);
    buttons.Exclude(TrpPreviewButton::pbZoom);
    Open(2, buttons);
    // The full-screen button and two separators go together with the zoom buttons, while printing
    // stays.
    for (TControl* c : std::initializer_list<TControl*>{window->ZoomPlusB, window->ZoomMinusB, window->Sep3,
                                                        window->FullScreenBtn, window->Sep1})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_TRUE(window->PrintB->Visible());
    EXPECT_FALSE(window->ExportB->Visible()) << "no export filter exists";
}

TEST_F(PreviewWindow, EscapeStopsAPreparationAndAfterwardsClosesTheWindow) {
    Open(1);
    ASSERT_TRUE(window->Visible());
    // Until ProgressStop, Escape only marks the report terminated, and Close leaves the window
    // open as well. Once the caption is back to Close, the same key closes the window.
    window->Preview()->ProgressStart();
    EXPECT_EQ(window->CancelB->Caption(), "Cancel");
    EXPECT_FALSE(window->PrintB->Enabled()) << "nothing to print while pages are made";
    Key(platform::VK_ESCAPE);
    EXPECT_TRUE(prepared->report.Terminated());
    EXPECT_TRUE(window->Visible()) << "the window stays while the preparation runs";
    window->Close();
    EXPECT_TRUE(window->Visible());
    window->Preview()->ProgressStop();
    EXPECT_EQ(window->CancelB->Caption(), "Close");
    Key(platform::VK_ESCAPE);
    EXPECT_FALSE(window->Visible());
}

TEST_F(PreviewWindow, TheWheelScrollsAndWithCtrlZooms) {
    Open(2);
    // The mouse is put over the page area before the wheel turns. One notch towards the user,
    // -120, moves the position by 20, from 100 to 120; a notch the other way with Ctrl held gives
    // zoom 1.1.
    TPoint p = window->Preview()->PageArea()->ClientToScreen({100, 100});
    platform::testing::MoveMouse(p.X, p.Y);
    window->Preview()->PageArea()->SetScrollY(100);
    platform::testing::TurnWheel(-120);
    Pump();
    EXPECT_EQ(window->Preview()->PageArea()->ScrollY(), 120);
    platform::testing::PressKey(platform::VK_CONTROL);
    platform::testing::TurnWheel(120);
    platform::testing::ReleaseKey(platform::VK_CONTROL);
    Pump();
    EXPECT_DOUBLE_EQ(window->Preview()->Zoom(), 1.1);
}

TEST_F(PreviewWindow, MinimisingAModalPreviewMinimisesTheApplicationAndComingBackRestoresIt) {
    Open(2);
    TForm other(nullptr);
    // Maximised, so that a restore which simply made each form normal would fail below.
    other.SetWindowState(TWindowState::wsMaximized);
    other.Show();
    Pump();
    platform::SendMessage(window->Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    Pump();
    EXPECT_TRUE(Application->Minimized());
    EXPECT_EQ(other.WindowState(), TWindowState::wsMinimized);
    EXPECT_EQ(window->WindowState(), TWindowState::wsMinimized);

    // A first parameter of 1 means the application is being activated, as when the user comes back
    // to it.
    platform::SendMessage(window->Handle(), platform::WM_ACTIVATEAPP, 1, 0);
    Pump();
    EXPECT_FALSE(Application->Minimized());
    EXPECT_EQ(other.WindowState(), TWindowState::wsMaximized) << "each form gets the state it had";
    EXPECT_EQ(window->WindowState(), TWindowState::wsNormal);
}

TEST_F(PreviewWindow, APreviewThatIsNotModalOrIsAChildLeavesTheApplicationAlone) {
    // The second case is modal but an MDI child, and being a child decides. The options are set
    // after Open, so minimising must go by what the report holds at that moment.
    struct Case {
        bool mdiChild, modal;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        Open(1);
        prepared->report.PreviewOptions().MDIChild = c.mdiChild;
        prepared->report.PreviewOptions().Modal = c.modal;
        TForm other(nullptr);
        other.Show();
        Pump();
        platform::SendMessage(window->Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
        Pump();
        EXPECT_FALSE(Application->Minimized()) << c.mdiChild << c.modal;
        EXPECT_EQ(other.WindowState(), TWindowState::wsNormal) << c.mdiChild << c.modal;
        // Coming back with the application not minimised changes nothing.
        platform::SendMessage(window->Handle(), platform::WM_ACTIVATEAPP, 1, 0);
        EXPECT_EQ(other.WindowState(), TWindowState::wsNormal);
    }
}

}  // namespace

namespace {

// The zoom list drops as wide as the box asks, so its longest items show
// whole, and as high as its rows; the box draws its own items.
TEST_F(PreviewWindow, TheZoomListDropsAtItsOwnWidthWithEveryItemWhole) {
    Open(2);
    TrpComboBox& box = *window->ZoomCB;
    EXPECT_NE(platform::GetWindowLongPtr(box.Handle(), platform::GWL_STYLE) & platform::CBS_OWNERDRAWFIXED, 0);
    // Were the box as wide as its list, a list that merely took the box's width would pass too.
    ASSERT_LT(box.Width(), box.ListWidth);
    ClickAt(&box, box.Width() - 5, box.Height() / 2);
    Pump();
    ASSERT_TRUE(box.DroppedDown());
    ASSERT_NE(box.ListWindow(), nullptr);
    platform::RECT shown{};
    platform::GetWindowRect(box.ListWindow()->Handle(), &shown);
    EXPECT_EQ(shown.right - shown.left, box.ListWidth);
    EXPECT_EQ(shown.bottom - shown.top, box.DropDownHeight());
    platform::RECT client{};
    // Item texts are held against the client area, since the window rectangle compared above takes
    // in any border.
    platform::GetClientRect(box.ListWindow()->Handle(), &client);
    TMeasureCanvas measure;
    measure.SetFont(box.Font());
    for (int i = 0; i < box.Items().Count(); ++i)
        EXPECT_LT(measure.TextWidth(box.Items().Item(i)), client.right - client.left) << box.Items().Item(i);
    Key(platform::VK_ESCAPE);
    EXPECT_FALSE(box.DroppedDown());
}

}  // namespace
