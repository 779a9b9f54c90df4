// A frame on a skinned form: the control adapter gives it a frame adapter,
// which paints it from its section, answers the skin command for it and
// lets it go back to its own look when the skin is removed.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/adapter/FrameAdapter.h"
#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/services/ControlAdapter.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/library/SkinStrings.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/controls/Frame.h"
#include "ui/controls/Panels.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Canvas.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <vector>

namespace {

constexpr TColor kFrameOwnColor = static_cast<TColor>(0x0000C0);  // a red no skin paints

// Swaps the red and blue bytes, since a TColor holds red in its low byte and a bitmap pixel holds
// blue there. For example 0x0000C0 becomes 0xC00000. The top byte is dropped, so compare the
// result only with pixels that have theirs masked off too.
std::uint32_t AsFramePixel(std::uint32_t colorRef) {
    return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

// Sets up a shown form with a panel and a frame that overlap, and lets the control adapter place
// the frame's adapter rather than making one by hand. Tests talk to the frame through its window
// with Command, look at its pixels with FramePixel, and read from the reached list which messages
// got past the adapter to the frame's own procedure.
class FrameAdapterTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        // Registered before the form exists, so that the adapter maker is in place by the time the
        // form and its controls are skinned.
        RegisterControlAdapter();
        form = &NewForm(TFormBorderStyle::bsSizeable, 420, 320, "Фреймы");
        // The panel covers 10..160 by 10..130 of the form and the frame starts at 20,20, so the
        // two overlap. The test that removes the skin relies on this.
        sibling = new TPanel(form);
        sibling->SetParent(form);
        sibling->SetBounds(10, 10, 150, 120);
        frame = new TFrame(form);
        frame->SetColor(kFrameOwnColor);
        frame->SetBounds(20, 20, 200, 150);
        // The frame's own procedure, seen from behind the adapter.
        TFrame* spied = frame;
        // Installed before the frame gets a parent and a window, and so before its adapter: the
        // adapter's hook then lies outside this one, and a message it answers itself never gets
        // here. The saved procedure is held by value and called for each message, so the frame
        // behaves as usual.
        auto own = frame->WindowProc;
        frame->WindowProc = [this, own, spied](TMessage& m) {
            if (spied == frame) reached.push_back(m.Msg);
            own(m);
        };
        frame->SetParent(form);
        form->Show();
        Settle();
    }

    // The forms go first, while the maker is still registered. The maker is then cleared because
    // it is shared by the whole program and would otherwise reach the tests that follow.
    void TearDown() override {
        FormSkinTest::TearDown();
        SetControlAdapterMaker(nullptr);
    }

    // The adapter is a component owned by its frame, so it is looked up among the frame's
    // components. Gives the first one found, or null when the frame has none.
    TSkFrameAdapter* Adapter() const {
        for (int i = 0; i < frame->ComponentCount(); ++i)
            if (auto* adapter = dynamic_cast<TSkFrameAdapter*>(frame->Components(i))) return adapter;
        return nullptr;
    }
    // The mask drops the top byte, which makes the value comparable with that of AsFramePixel.
    std::uint32_t FramePixel(int x, int y) const { return platform::testing::WindowPixel(frame->Handle(), x, y) & 0xFFFFFFu; }
    // Goes through the window with SendMessage, so the command passes the adapter's hook as a real
    // one would, and the answer is ready on return.
    platform::LRESULT Command(std::uint16_t command, platform::LPARAM lParam = 0) const {
        return platform::SendMessage(frame->Handle(), SkinCommandMsg, MakeSkinWParam(command), lParam);
    }
    bool Reached(platform::UINT msg) const { return std::find(reached.begin(), reached.end(), msg) != reached.end(); }
    // RDW_UPDATENOW has the erase and paint done before the call returns; without it a pixel read
    // next could still be the old one.
    void Redraw() const {
        platform::RedrawWindow(frame->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW |
                                   platform::RDW_ALLCHILDREN);
        Settle();
    }

    TForm* form = nullptr;
    TPanel* sibling = nullptr;
    TFrame* frame = nullptr;
    // Message numbers in order of arrival. Settling and painting add to it as well, so a test
    // clears it right before the message it asks about.
    std::vector<platform::UINT> reached;
};

TEST_F(FrameAdapterTest, TheControlAdapterGivesTheFrameAnAdapterThatPaintsItsSection) {
    TSkFrameAdapter* adapter = Adapter();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->Frame(), frame);
    const TSkCommonData& data = *adapter->SkinData();
    EXPECT_EQ(data.SkinSection(), "GROUPBOX");
    EXPECT_EQ(data.ControlKind, TSkFrameAdapter::Kind);
    EXPECT_EQ(data.OwnerCtrl, frame);
    ASSERT_TRUE(data.HasSkin(true));
    EXPECT_EQ(data.SectionIndex, manager.FindSectionIndex("GROUPBOX"));
    EXPECT_EQ(Command(ScIsSkinned), 1);

    // The middle of the frame shows the section, not the frame's own colour.
    Redraw();
    // The frame is 200 by 150, so 100,75 is its centre, away from any border the section draws.
    const std::uint32_t middle = FramePixel(100, 75);
    EXPECT_NE(middle, AsFramePixel(static_cast<std::uint32_t>(kFrameOwnColor)));
    // A section that does not need its parent is expected to show its plain state 0 colour here.
    // One that does has no colour known beforehand, so the adapter's cache bitmap at the same
    // point serves as the reference.
    if (!data.NeedsParentState()) {
        EXPECT_EQ(middle, AsFramePixel(data.GetStateColor(0)));
    } else {
        ASSERT_NE(data.CacheBitmap, nullptr);
        EXPECT_EQ(middle, Rgb(*data.CacheBitmap, 100, 75));
    }

    // A second walk of the control adapter leaves the one adapter in place.
    Command(ScRefresh, reinterpret_cast<platform::LPARAM>(&manager));
    platform::SendMessage(form->Handle(), SkinCommandMsg, MakeSkinWParam(ScChildCreated), 0);
    Settle();
    // Counted by hand because Adapter() stops at the first match and would not notice a second
    // one.
    int adapters = 0;
    for (int i = 0; i < frame->ComponentCount(); ++i)
        if (dynamic_cast<TSkFrameAdapter*>(frame->Components(i))) ++adapters;
    EXPECT_EQ(adapters, 1);
}

TEST_F(FrameAdapterTest, SkinCommandsAreAnsweredForTheFrame) {
    TSkFrameAdapter& adapter = *Adapter();
    const TSkCommonData& data = *adapter.SkinData();

    TxSectionInfo info;
    // The index comes back in the structure passed by pointer; the answer itself is 0.
    EXPECT_EQ(Command(ScGetSectionIndex, reinterpret_cast<platform::LPARAM>(&info)), 0);
    EXPECT_EQ(info.SectionIndex, data.SectionIndex);

    const TSkGeneralData& section = Section("GROUPBOX");
    const auto color = static_cast<std::uint32_t>(Command(ScGetBackgroundColor));
    // When the look depends on the parent there is no single colour to give, and the key colour
    // says so. The section's own colour is expected only when it is fully opaque, that is with
    // Transparency 0.
    if (data.NeedsParentState()) {
        EXPECT_EQ(color, KeyColorValue);
    } else if (section.Transparency == 0) {
        EXPECT_EQ(color, ColorToRGB(static_cast<TColor>(section.Color)));
    }
    // The conditional covers the whole of the "or" before it. With a gradient and image share of 0
    // and 0 the answer is 1 only if the background follows the parent; a share of 0 and 30 gives 1
    // in either case.
    EXPECT_EQ(Command(ScBackgroundVaries),
              section.GradientPercent + section.ImagePercent > 0 || data.BackgroundFollowsParent() ? 1 : 0);

    // A child asking for the background under it while painting waits is told so.
    TSkParentBgInfo waiting;
    platform::SendMessage(frame->Handle(), SkinCommandMsg, MakeSkinWParam(ScSetDeferPaint, 1), 0);
    EXPECT_TRUE(data.DeferPaint);
    Command(ScGetParentBackground, reinterpret_cast<platform::LPARAM>(&waiting));
    EXPECT_EQ(waiting.Kind, bgNotReady);
    platform::SendMessage(frame->Handle(), SkinCommandMsg, MakeSkinWParam(ScSetDeferPaint, 0), 0);
    // A fresh structure, so the kind left by the first request cannot pass for an answer to the
    // second. Ruling out bgNoAnswer as well shows that the adapter replied.
    TSkParentBgInfo ready;
    Command(ScGetParentBackground, reinterpret_cast<platform::LPARAM>(&ready));
    EXPECT_NE(ready.Kind, bgNotReady);
    EXPECT_NE(ready.Kind, bgNoAnswer);
}

TEST_F(FrameAdapterTest, SkinnedItKeepsThePaintingFromTheFramesOwnProcedure) {
    struct Case {
        platform::UINT msg;
        bool reachesWhenSkinned;
    };
    // With the skin on, the adapter keeps non-client painting and skin commands to itself and
    // passes on what is not its business, such as a text change. With the skin off, all three must
    // arrive.
    const Case cases[] = {{platform::WM_NCPAINT, false}, {SkinCommandMsg, false}, {platform::WM_SETTEXT, true}};
    // Each message needs its own arguments: WM_SETTEXT must carry a valid string pointer, and a
    // WM_NCPAINT with wParam 1 asks for the whole window frame.
    auto send = [this](platform::UINT msg) {
        if (msg == SkinCommandMsg) platform::SendMessage(frame->Handle(), msg, MakeSkinWParam(ScBackgroundDirty), 0);
        else if (msg == platform::WM_SETTEXT)
            platform::SendMessage(frame->Handle(), msg, 0, reinterpret_cast<platform::LPARAM>(""));
        else platform::SendMessage(frame->Handle(), msg, 1, 0);
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that only the message just sent can satisfy the check.
        reached.clear();
        send(c.msg);
        EXPECT_EQ(Reached(c.msg), c.reachesWhenSkinned) << c.msg;
    }
    manager.SetActive(false);
    Settle();
    for (const Case& c : cases) {
        reached.clear();
        send(c.msg);
        EXPECT_TRUE(Reached(c.msg)) << c.msg;
    }
    // Still known as skinnable, and answering its own colour.
    EXPECT_EQ(Command(ScIsSkinned), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(Command(ScGetBackgroundColor)), ColorToRGB(kFrameOwnColor));
}

// While a form or dialog animation runs the frame's erase is answered and
// paints nothing; otherwise it paints the frame into the DC it is given.
TEST_F(FrameAdapterTest, WhileAnAnimationRunsTheEraseLeavesTheDCAlone) {
    // The three channels differ, so a mix-up of red and blue would show: the TColor 0x563412 is
    // the pixel 0x123456.
    constexpr TColor kMarker = static_cast<TColor>(0x00563412);
    const std::uint32_t markerPixel = AsFramePixel(0x00563412);
    // The flag is global. The guard puts it back even if the test is left early by an exception.
    const ScopeExit stopped([] { AnimationRunning = false; });
    for (const bool animating : {false, true}) {
        SCOPED_TRACE(animating ? "animating" : "still");
        TBitmap picture(frame->Width(), frame->Height(), TPixelFormat::pf32bit);
        picture.Canvas()->Brush()->SetColor(kMarker);
        picture.Canvas()->FillRect(TRect(0, 0, picture.Width(), picture.Height()));
        AnimationRunning = animating;
        // WM_ERASEBKGND carries the target DC in wParam, so the erase goes into this bitmap and
        // the screen plays no part.
        const platform::LRESULT answer = platform::SendMessage(
            frame->Handle(), platform::WM_ERASEBKGND, reinterpret_cast<platform::WPARAM>(picture.Canvas()->Handle()), 0);
        AnimationRunning = false;
        EXPECT_EQ(answer, 1);
        // The answer is 1 in both rounds, so only the pixel tells them apart: the marker has to
        // survive while animating and be painted over otherwise.
        EXPECT_EQ(Rgb(picture, 100, 75) == markerPixel, animating);
    }
}

TEST_F(FrameAdapterTest, RemovingTheSkinBringsTheFrameUpInItsOwnColour) {
    // The panel made first lies above the frame.
    platform::SetWindowPos(sibling->Handle(), platform::HWND_TOP, 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE);
    // GW_CHILD gives the topmost child. The test means something only if the panel really is on
    // top before the skin goes.
    ASSERT_EQ(platform::GetWindow(form->Handle(), platform::GW_CHILD), sibling->Handle());
    manager.SetActive(false);
    Settle();
    EXPECT_EQ(platform::GetWindow(form->Handle(), platform::GW_CHILD), frame->Handle());
    EXPECT_FALSE(Adapter()->SkinData()->HasSkin());
    // This point of the frame is 120,95 on the form, inside the panel's rectangle, so the colour
    // is read at a place the panel covered before the frame was raised.
    EXPECT_EQ(FramePixel(100, 75), AsFramePixel(static_cast<std::uint32_t>(ColorToRGB(kFrameOwnColor))));

    // The skin back: the section again.
    manager.SetActive(true);
    Settle();
    Redraw();
    EXPECT_TRUE(Adapter()->SkinData()->HasSkin(true));
    EXPECT_NE(FramePixel(100, 75), AsFramePixel(static_cast<std::uint32_t>(ColorToRGB(kFrameOwnColor))));
}

TEST_F(FrameAdapterTest, AFrameWhoseChildrenReachPastItGetsSkinnedBars) {
    TSkFrameAdapter& adapter = *Adapter();
    auto* far = new TPanel(frame);
    far->SetParent(frame);
    // The panel ends at 400 + 40 = 440, far below the frame's height of 150, which makes the frame
    // show its vertical scroll bar. Its right edge at 60 still fits, so no horizontal bar is
    // needed.
    far->SetBounds(10, 400, 50, 40);
    Settle();
    ASSERT_TRUE(frame->VertScrollBar()->IsScrollBarVisible());
    // The bar appeared after the adapter had been set up; the refresh lets it wrap the bar now.
    Command(ScRefresh, reinterpret_cast<platform::LPARAM>(&manager));
    Settle();
    TxScrollWnd* bars = adapter.ScrollWrapper();
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(bars->VertBar, nullptr);
    EXPECT_TRUE(bars->VertBar->BarVisible);
    EXPECT_EQ(GetWndWrapper(frame->Handle()), bars);

    manager.SetActive(false);
    Settle();
    // Both ways to the wrapper must be empty, the adapter's pointer and the lookup by window, or
    // one of them would still lead to the removed bars.
    EXPECT_EQ(adapter.ScrollWrapper(), nullptr);
    EXPECT_EQ(GetWndWrapper(frame->Handle()), nullptr);
}

TEST_F(FrameAdapterTest, FreedWithItsFrameOrAloneItLeavesTheFrameWorking) {
    TSkFrameAdapter* adapter = Adapter();
    // Deleting the adapter alone has to unhook it: the non-client paint it used to keep now
    // reaches the frame's own procedure, and nobody answers that the frame is skinned.
    delete adapter;
    reached.clear();
    platform::SendMessage(frame->Handle(), platform::WM_NCPAINT, 1, 0);
    EXPECT_TRUE(Reached(platform::WM_NCPAINT));
    EXPECT_NE(Command(ScIsSkinned), 1);

    // Placed again, with skinned bars, and freed with its frame.
    auto* again = new TSkFrameAdapter(frame);
    EXPECT_EQ(again->SkinData()->SkinSection(), "GROUPBOX");
    EXPECT_EQ(Command(ScIsSkinned), 1);
    auto* far = new TPanel(frame);
    far->SetParent(frame);
    far->SetBounds(10, 400, 50, 40);
    Command(ScRefresh, reinterpret_cast<platform::LPARAM>(&manager));
    Settle();
    ASSERT_NE(again->ScrollWrapper(), nullptr);
    // The frame owns the adapter and takes it along while the scroll bars are still wrapped, the
    // harder order of release.
    delete frame;
    // The fixture's pointer is cleared because its target is gone; Settle then lets any messages
    // still queued run.
    frame = nullptr;
    Settle();
    EXPECT_TRUE(platform::IsWindow(form->Handle()));
}

// Kept outside the test because the replacement hook captures nothing and needs somewhere to
// write.
std::vector<TPopupMenu*> frameHookedPopups;

// Read from form data, the adapter is loaded before its frame has a window:
// it hooks the frame's popup menus then as it does on a frame that has one.
TEST_F(FrameAdapterTest, LoadedHooksTheFramesPopupMenusWithOrWithoutItsWindow) {
    manager.SetSkinnedPopups(true);
    const TSkFormServices saved = SkinFormServices();
    // The services are shared by the whole program, so the saved set is put back however the test
    // ends.
    ScopeExit restore([&saved] { SetSkinFormServices(saved); });
    TSkFormServices services = saved;
    services.HookPopupMenu = [](TSkinManager&, TPopupMenu& menu, bool on) {
        // Only hooking is noted. The unhooking calls that may come when the frame is freed do not
        // count.
        if (on) frameHookedPopups.push_back(&menu);
    };
    SetSkinFormServices(services);
    struct Row {
        const char* name;
        bool window;
    };
    const Row rows[] = {{"a frame with its window", true}, {"a frame not made yet", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        frameHookedPopups.clear();
        auto* loaded = new TFrame(form);
        loaded->SetBounds(240, 20, 150, 100);
        auto* popup = new TPopupMenu(loaded);
        if (row.window) {
            loaded->SetParent(form);
            loaded->HandleNeeded();
        }
        // Makes sure the row is what it claims to be: without a parent and HandleNeeded the frame
        // must have no window yet.
        ASSERT_EQ(loaded->HandleAllocated(), row.window);
        auto* adapter = new TSkFrameAdapter(loaded);
        adapter->Loaded();
        // Exactly one: a menu missed and a menu hooked twice both fail.
        EXPECT_EQ(std::count(frameHookedPopups.begin(), frameHookedPopups.end(), popup), 1);
        delete loaded;
    }
}

// The form the designer shows a frame on, known by its class name.
class TFrameHostForm : public TPanel {
    DECLARE_CLASS_INFO
public:
    using TPanel::TPanel;
};

// The host is otherwise an ordinary panel, so the class name given here is all that sets it apart
// from the plain panel in the test below.
const TClassInfo& TFrameHostForm::StaticClass() {
    static const TClassInfo info = TPublished<TFrameHostForm>("TFrameHostForm", TPanel::StaticClass()).Build();
    return info;
}

// A frame shown in the designer gives its host the skin's background
// colour with a new skin or a refresh and the button face when the skin
// goes; a host of any other class keeps its own colour.
TEST_F(FrameAdapterTest, ADesignedFrameColoursItsDesignHost) {
    const auto skinColour = static_cast<TColor>(GlobalBackColor(manager.Skin()));
    // If the two colours were equal, a host that was recoloured could not be told from one left
    // alone.
    ASSERT_NE(skinColour, kFrameOwnColor);
    for (const bool designHost : {true, false}) {
        SCOPED_TRACE(designHost ? "design host" : "panel");
        TPanel* host = designHost ? new TFrameHostForm(form) : new TPanel(form);
        host->SetBounds(230, 10, 180, 150);
        host->SetColor(kFrameOwnColor);
        host->SetParent(form);
        auto* designed = new TFrame(form);
        designed->SetComponentStateItem(TComponentStateItem::csDesigning, true);
        designed->SetBounds(5, 5, 100, 100);
        designed->SetParent(host);
        Settle();
        auto* adapter = new TSkFrameAdapter(designed);
        const auto send = [&](std::uint16_t command) {
            designed->Perform(SkinCommandMsg, MakeSkinWParam(command), reinterpret_cast<platform::LPARAM>(&manager));
        };
        // The order makes each step visible on a design host: own red, skin colour, button face,
        // skin colour again. The plain panel must stay red through all three.
        const struct {
            std::uint16_t command;
            TColor designed;
        } steps[] = {{ScNewSkin, skinColour}, {ScRemoveSkin, static_cast<TColor>(0xFF00000F)}, {ScRefresh, skinColour}};
        for (const auto& step : steps) {
            send(step.command);
            EXPECT_EQ(host->Color(), designHost ? step.designed : kFrameOwnColor) << step.command;
        }
        // Released from the inside out, adapter before frame and frame before host, so that
        // nothing is deleted twice and the next round starts with a clean form.
        delete adapter;
        delete designed;
        delete host;
        Settle();
    }
}

// Needs no skin, hence no fixture: the constructor itself must refuse an owner that is not a
// frame.
TEST(FrameAdapterPlacement, OnlyAFrameTakesTheAdapter) {
    TForm form(nullptr);
    try {
        TSkFrameAdapter adapter(&form);
        FAIL() << "placed on a form";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), SkinString(skin_strings::FrameAdapterPlacement));
        // The literal pins the wording, which the comparison with the string table alone would let
        // change unnoticed.
        EXPECT_EQ(e.Message(), "Компонент TSkFrameAdapter должен быть положен на соответствующий фрейм");
    }
    // The refused adapter must not stay behind in the owner's component list, where it would be a
    // dangling pointer.
    EXPECT_EQ(form.ComponentCount(), 0);
}

}  // namespace
