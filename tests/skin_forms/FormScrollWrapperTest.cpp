// A form that scrolls, skinned as the program skins its forms (through the
// window-creation hook): its own bars get a scrolling wrapper for as long as
// it is skinned, and the frame's metrics leave the bars' room out.

#include "BorderWindowsOn.h"
#include "FormSkinFixture.h"

#include "skin/forms/borders/BorderFormWindow.h"
#include "skin/forms/hook/FormHook.h"
#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/services/ControlAdapter.h"
#include "skin/forms/services/TitleIconPainter.h"

#include "skin/core/manager/SkinCommands.h"

#include "ui/controls/Panels.h"
#include "ui/forms/Messages.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Runs forms through the registered skinning hook, so they get their provider without the test
// making one, and follows the wrapper around their scroll bars. A panel placed inside or beyond
// the client area decides which bars a form needs. The tests compare the provider's metrics with
// the real window, and switch the skin and its frame off and on to see the wrapper go and return.
// They also probe the border window's shape, a form without auto-scroll, and a child window made
// late. Messages are mostly pumped until none are left before the state is read.
class FormScrollWrapper : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        // Read before RegisterFormSkinning, so that TearDown can put back the hook that was there
        // before this test.
        saved = SkinDialogHook();
        RegisterFormSkinning();
    }
    void TearDown() override {
        // The base class destroys the forms first, while the hook and services they were skinned
        // with are still registered. Clearing those afterwards keeps them from reaching later
        // tests.
        FormSkinTest::TearDown();
        SetSkinDialogHook(saved);
        SetTitleIconPainter(nullptr);
        SetControlAdapterMaker(nullptr);
    }
    // A form built in code with one panel at (left, top); shown unless asked not to.
    TForm& FormWithPanelAt(int left, int top, bool show = true) {
        forms.push_back(std::make_unique<TForm>(nullptr));
        TForm& form = *forms.back();
        form.SetCaption("Прокрутка");
        form.SetBounds(60, 40, 300, 220);
        auto* panel = new TPanel(&form);
        panel->SetBounds(left, top, 80, 40);
        panel->SetParent(&form);
        // A caller that passes false can still change the form before its window is shown, and
        // must then call Show and Settle itself.
        if (show) {
            form.Show();
            Settle();
        }
        return form;
    }
    // Where the client area's top-left lies in the window.
    static TPoint ClientCorner(TForm& form) {
        // Client point (0, 0) turned into screen coordinates, less the window's own corner, gives
        // the room the frame takes at the left and at the top. This is measured from the window,
        // independently of the provider.
        platform::POINT origin{0, 0};
        platform::ClientToScreen(form.Handle(), &origin);
        platform::RECT window{};
        platform::GetWindowRect(form.Handle(), &window);
        return {origin.x - window.left, origin.y - window.top};
    }
    static bool WrapperShows(TSkinProvider& provider, int kind) {
        const TxScrollWnd* wrapper = provider.ScrollWrapper();
        // A wrapper may still be there but already unhooked, so its presence alone doesn't count.
        // Without a wrapper the answer is false.
        return wrapper && !wrapper->Unhooked && wrapper->BarByKind(kind)->BarVisible;
    }
    TSkDialogHook saved;
};

TEST_F(FormScrollWrapper, TheBarsAreSkinnedAndTheFrameLeavesTheirRoomOut) {
    TForm& plain = FormWithPanelAt(10, 10);
    TSkinProvider& plainProvider = Provider(plain);
    // The form without bars sets the reference values; the assertions below first make sure that
    // the provider agrees with the real window there.
    const int top = plainProvider.NonClientTop();
    const TPoint corner = ClientCorner(plain);
    ASSERT_EQ(plainProvider.ClientOffsetX(), corner.X);
    ASSERT_EQ(plainProvider.ClientOffsetY(), corner.Y);
    ASSERT_FALSE(WrapperShows(plainProvider, kVertBar) || WrapperShows(plainProvider, kHorzBar));
    // The form is 300 by 220. A panel with its top at 400 lies past the bottom and calls for the
    // vertical bar; one with its left at 500 lies past the right edge and calls for the horizontal
    // bar.
    struct Case {
        const char* what;
        int left, top;
        bool horz, vert;
    } cases[] = {
        {"below the client", 10, 400, false, true},
        {"right of it", 500, 10, true, false},
        {"beyond both", 500, 400, true, true},
    };
    for (const Case& c : cases) {
        TForm& form = FormWithPanelAt(c.left, c.top);
        TSkinProvider& provider = Provider(form);
        ASSERT_NE(provider.ScrollWrapper(), nullptr) << c.what;
        EXPECT_EQ(WrapperShows(provider, kHorzBar), c.horz) << c.what;
        EXPECT_EQ(WrapperShows(provider, kVertBar), c.vert) << c.what;
        EXPECT_EQ(provider.ScrollBarShows(), true) << c.what;
        // A bar at the bottom or the right moves nothing above or left of the client.
        EXPECT_EQ(ClientCorner(form), corner) << c.what;
        EXPECT_EQ(provider.ClientOffsetX(), corner.X) << c.what;
        EXPECT_EQ(provider.ClientOffsetY(), corner.Y) << c.what;
        EXPECT_EQ(provider.NonClientTop(), top) << c.what;
        // The room reported for a bar must be positive exactly when that bar shows, so a hidden
        // bar may not reserve any.
        EXPECT_EQ(provider.ShownVertBarWidth() > 0, c.vert) << c.what;
        EXPECT_EQ(provider.ShownHorzBarHeight() > 0, c.horz) << c.what;
    }
}

TEST_F(FormScrollWrapper, TheWrapperLivesWhileTheFormIsSkinnedAndScrolls) {
    TForm& form = FormWithPanelAt(10, 400);
    TSkinProvider& provider = Provider(form);
    ASSERT_NE(provider.ScrollWrapper(), nullptr) << "made as the form shows";
    // Asks the provider anew on each call, since the steps below may remove the wrapper or make
    // another; a pointer kept from before could be stale.
    auto held = [&] { return provider.ScrollWrapper() && !provider.ScrollWrapper()->Unhooked; };
    // The steps build on one another: each starts from the state the one before it left, so their
    // order matters.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool wrapped;
    } steps[] = {
        {"the skin removed", [&] { manager.SetActive(false); }, false},
        {"the skin back, the form activated",
         [&] {
             manager.SetActive(true);
             platform::SendMessage(form.Handle(), platform::WM_ACTIVATE, platform::WA_ACTIVE, 0);
         },
         true},
        {"the frame left to the system", [&] { provider.SetDrawNonClientArea(false); }, false},
        {"the frame the skin's again", [&] { provider.SetDrawNonClientArea(true); }, true},
        {"a refresh without the skin's frame",
         [&] {
             provider.SetDrawNonClientArea(false);
             platform::SendMessage(form.Handle(), SkinCommandMsg, MakeSkinWParam(ScRefresh),
                                   reinterpret_cast<platform::LPARAM>(&manager));
         },
         false},
        {"a refresh with it",
         [&] {
             // Sets the field directly instead of calling the setter, which brings the wrapper
             // back by itself in an earlier step. Here the refresh has to do it.
             provider.DrawNonClientArea = true;
             platform::SendMessage(form.Handle(), SkinCommandMsg, MakeSkinWParam(ScRefresh),
                                   reinterpret_cast<platform::LPARAM>(&manager));
         },
         true},
    };
    for (const Step& s : steps) {
        s.act();
        Settle();
        EXPECT_EQ(held(), s.wrapped) << s.what;
        EXPECT_EQ(WrapperShows(provider, kVertBar), s.wrapped) << s.what;
    }
    // The wrapper goes before its provider, which hands the form its own
    // procedure back: the form keeps scrolling by its bar.
    delete &provider;
    // The provider reference is dangling from here on, so what follows goes through the form only.
    Settle();
    EXPECT_EQ(ProviderOf(&form), nullptr);
    // One line down from position 0 must move the bar by exactly one increment.
    platform::SendMessage(form.Handle(), platform::WM_VSCROLL, platform::SB_LINEDOWN, 0);
    EXPECT_EQ(form.VertScrollBar()->Position(), form.VertScrollBar()->Increment);
}

// The border window paints the frame around the form's own window; its
// shape leaves a hole where that window shows, bars and all.
TEST_F(FormScrollWrapper, TheBorderWindowLeavesTheBarsShowing) {
    const auto borders = BorderWindowsOn(manager);
    TForm& form = FormWithPanelAt(500, 400);
    TSkinProvider& provider = Provider(form);
    auto* border = dynamic_cast<TxBorderFormWindow*>(provider.BorderWindow());
    ASSERT_NE(border, nullptr);
    ASSERT_GT(provider.ShownVertBarWidth(), 0);
    ASSERT_GT(provider.ShownHorzBarHeight(), 0);
    // The test owns this region and deletes it after the last case.
    const platform::HRGN region = border->MakeRegion(0, 0);
    ASSERT_NE(region, nullptr);
    const int left = provider.ClientOffsetX(), top = provider.ClientOffsetY();
    // These are the first column and row past the client. With left 4 and a client width of 280,
    // right is 284, where the vertical bar begins; half of a bar 16 wide further on, 292 is in its
    // middle.
    const int right = left + form.ClientWidth(), bottom = top + form.ClientHeight();
    const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    struct Case {
        const char* what;
        int x, y;
        bool covered;
    } cases[] = {
        {"the frame left of the client", left - 1, middleY, true},
        {"the client", middleX, middleY, false},
        {"the vertical bar", right + provider.ShownVertBarWidth() / 2, middleY, false},
        {"the horizontal bar", middleX, bottom + provider.ShownHorzBarHeight() / 2, false},
        {"the box between them", right + 1, bottom + 1, false},
    };
    // A point inside the region belongs to the border window. Only the frame point may be covered;
    // the client, both bars and the box where they meet must fall in the hole.
    for (const Case& c : cases)
        EXPECT_EQ(platform::PtInRegion(region, c.x, c.y) != 0, c.covered) << c.what;
    platform::DeleteObject(region);
}

TEST_F(FormScrollWrapper, AFormThatDoesNotAutoScrollGetsNoWrapper) {
    TForm& form = FormWithPanelAt(10, 10, false);
    // Turned off before the first show, so the form never shows with auto-scroll on.
    form.SetAutoScroll(false);
    form.Show();
    Settle();
    EXPECT_EQ(Provider(form).ScrollWrapper(), nullptr);
    // Activation is a moment at which a missing wrapper can be made, as the test of the wrapper's
    // life relies on, so its absence is checked again afterwards.
    platform::SendMessage(form.Handle(), platform::WM_ACTIVATE, platform::WA_ACTIVE, 0);
    Settle();
    EXPECT_EQ(Provider(form).ScrollWrapper(), nullptr);
}

TEST_F(FormScrollWrapper, AChildWindowMadeHasTheBarsReadAgain) {
    TForm& form = FormWithPanelAt(10, 400);
    TSkinProvider& provider = Provider(form);
    ASSERT_NE(provider.ScrollWrapper(), nullptr);
    // Scrolled by the program: the wrapper still holds the old place.
    form.VertScrollBar()->SetPosition(30);
    // The window's bar is at 30 while the wrapper's copy still says 0. Without this difference,
    // the 30 expected at the end would not prove a new reading.
    ASSERT_EQ(platform::GetScrollPos(form.Handle(), platform::SB_VERT), 30);
    ASSERT_EQ(provider.ScrollWrapper()->VertBar->Info.nPos, 0);
    auto* late = new TPanel(&form);
    late->SetBounds(10, 10, 40, 20);
    late->SetParent(&form);
    // Creates the panel's window at once. No messages are pumped before the check, so the wrapper
    // must read the bars during the creation itself.
    late->HandleNeeded();
    EXPECT_EQ(provider.ScrollWrapper()->VertBar->Info.nPos, 30) << "read again as the child's window was made";
}

}  // namespace
