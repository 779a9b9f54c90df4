/*
 * Checks which windows a skin command reaches and what happens to forms while a skin is being
 * changed. A fixture shows one skinned form with nested recording controls and adds it to the
 * process-wide list of skinned forms. Each test then broadcasts a command, takes snapshots, or
 * freezes and unfreezes the forms, and reads the counts and marks left behind. Freezing shows in
 * window visibility and paint counts, and animation in a replaced pause function that only counts
 * its calls. The list, the animation flag, the pause function and the dialog hook outlive a test,
 * so whoever changes them has to put them back.
 */
#include "SkinnedTestWindows.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/broadcast/SkinnedForms.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Painting.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Focus.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A skinned form holding an unskinned panel, in it a skinned panel and a
// graphic control, and in the skinned panel one more panel.
class SkinBroadcast : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    SkinBroadcast() {
        form->Manager = &manager;
        // The snapshot test depends on this size: its picture must be 300 by 200, and its pixel at
        // 150, 100 is the centre.
        form->SetBounds(40, 40, 300, 200);
        outer->SetParent(form.get());
        outer->SetBounds(10, 10, 200, 150);
        inner->SetParent(outer);
        inner->SetBounds(5, 5, 120, 90);
        innermost->SetParent(inner);
        innermost->SetBounds(5, 5, 40, 30);
        graphic->SetParent(outer);
        graphic->SetBounds(130, 5, 20, 20);
        form->Show();
        AddSkinnedForm(form.get());
        // Delivers what showing the form left in the queue, so the tests start from a settled
        // form.
        platform::testing::PumpMessages();
    }
    // Both the list and the flag are global. Resetting them here, even after a failed test, keeps
    // one test from seeing the form or the unfinished animation of another.
    ~SkinBroadcast() override {
        ClearSkinnedForms();
        SkinChangeAnimating = false;
    }
    // Every window of the form paints once more after an invalidation.
    void ExpectAllRepaint() {
        // Earlier paints must not count, so the counters start from zero before anything is
        // invalidated.
        for (TReceived* r : {&form->got, &outer->got, &inner->got, &innermost->got}) r->paints = 0;
        // The call marks the form and, through RDW_ALLCHILDREN, the nested panels as well. The
        // paints arrive while the messages are pumped. One window may be painted more than once,
        // hence the checks for at least 1 and not for exactly 1.
        platform::RedrawWindow(form->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN | platform::RDW_ERASE);
        platform::testing::PumpMessages();
        EXPECT_TRUE(platform::IsWindowVisible(form->Handle()));
        EXPECT_GE(form->got.paints, 1);
        EXPECT_GE(outer->got.paints, 1);
        EXPECT_GE(inner->got.paints, 1);
        EXPECT_GE(innermost->got.paints, 1);
    }

    // The manager is declared before the form that points to it, so it is destroyed after it. The
    // form in turn comes before the controls because their constructors take it as owner. The raw
    // pointers are not deleted here.
    TSkinManager manager{nullptr};
    std::unique_ptr<TSkinnedTestForm> form = std::make_unique<TSkinnedTestForm>(Application);
    TRecordingPanel* outer = new TRecordingPanel(form.get(), false);
    TRecordingPanel* inner = new TRecordingPanel(form.get(), true);
    TRecordingPanel* innermost = new TRecordingPanel(form.get(), false);
    TRecordingGraphic* graphic = new TRecordingGraphic(form.get());
};

TEST_F(SkinBroadcast, ReachesEveryFormOnceAndSkinnedControlsByTheirWindow) {
    // This form is not put into the skinned list, so its child can get the command only by way of
    // the application's forms. The fixture's form belongs to the application too, and its count of
    // exactly 1 shows that it is not served by both routes.
    TForm plain(Application);
    auto* plainChild = new TRecordingGraphic(&plain);
    plainChild->SetParent(&plain);
    plain.HandleNeeded();
    // The command is packed into the wParam, from which SkinCommandOf reads it back, and the
    // lParam carries the manager as a pointer.
    TMessage message{SkinCommandMsg, MakeSkinWParam(ScNewSkin), reinterpret_cast<platform::LPARAM>(&manager), 0};
    SendToAllForms(message);
    EXPECT_EQ(form->got.Count(ScNewSkin), 1) << "a skinned form is reached through the list only";
    EXPECT_EQ(inner->got.Count(ScNewSkin), 1);
    EXPECT_EQ(graphic->got.Count(ScNewSkin), 1);
    EXPECT_EQ(plainChild->got.Count(ScNewSkin), 1);
    // An unskinned windowed control passes the message to its children only;
    // a skinned one takes it for its own children.
    EXPECT_EQ(outer->got.Count(ScNewSkin), 0);
    EXPECT_EQ(innermost->got.Count(ScNewSkin), 0);
}

// A standard dialog the window-creation hook skinned: a bare window that
// notes the skin commands it gets.
std::vector<std::uint16_t> dialogCommands;

// Notes the command in a variable of the whole file, because a plain window procedure has no
// object to keep it in. Tests therefore clear dialogCommands before they send. The message is
// still passed on after being noted.
platform::LRESULT RecordingDialogProc(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                      platform::LPARAM lParam) {
    if (msg == SkinCommandMsg) dialogCommands.push_back(SkinCommandOf(wParam));
    return platform::DefWindowProc(window, msg, wParam, lParam);
}

// The window class is registered once per process, in the initializer of a static, since
// registering the same name again would fail. The window is a popup without a parent, so no form
// can reach it as a child. The caller has to destroy it.
platform::HWND MakeHookedDialog() {
    static const bool registered = [] {
        platform::WNDCLASS windowClass;
        windowClass.lpfnWndProc = RecordingDialogProc;
        windowClass.lpszClassName = "Velzar.SkinBroadcast.Dialog";
        return platform::RegisterClass(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    return platform::CreateWindowEx(0, "Velzar.SkinBroadcast.Dialog", "", platform::WS_POPUP | platform::WS_VISIBLE,
                                    0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
}

// The MDI client's own procedure, behind the recording one.
platform::WNDPROC mdiClientProcedure = nullptr;

// Works only once mdiClientProcedure holds the replaced procedure. SetWindowLongPtr returns it in
// the same statement that installs this one, so no message arrives in between.
platform::LRESULT RecordingMdiClientProc(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                         platform::LPARAM lParam) {
    if (msg == SkinCommandMsg) dialogCommands.push_back(SkinCommandOf(wParam));
    return platform::CallWindowProc(mdiClientProcedure, window, msg, wParam, lParam);
}

TEST_F(SkinBroadcast, AnMdiFramesClientWindowGetsTheMessageToo) {
    TForm frame(Application);
    // The style is set before the handle is created, so that the frame's window is made with an
    // MDI client from the start.
    frame.SetFormStyle(TFormStyle::fsMDIForm);
    frame.HandleNeeded();
    const platform::HWND client = frame.ClientHandle();
    ASSERT_NE(client, nullptr);
    mdiClientProcedure = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
        client, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&RecordingMdiClientProc)));
    dialogCommands.clear();
    TMessage message{SkinCommandMsg, MakeSkinWParam(ScRefresh), reinterpret_cast<platform::LPARAM>(&manager), 0};
    SendToAllForms(message);
    EXPECT_EQ(std::count(dialogCommands.begin(), dialogCommands.end(), ScRefresh), 1);
    // The client gets its own procedure back before the frame is destroyed at the end of the test,
    // so the messages of its teardown no longer pass through the recorder.
    platform::SetWindowLongPtr(client, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(mdiClientProcedure));
}

TEST_F(SkinBroadcast, TheManagersChangeReachesGraphicControlsAndHookedDialogs) {
    // Static, because the lambdas below capture nothing and can still name it.
    static platform::HWND dialog = nullptr;
    dialog = MakeHookedDialog();
    // Runs at the end of the test whatever the checks found. The hook goes first, so that no
    // broadcast can be handed the handle of a destroyed window.
    ScopeExit forget([] {
        SetSkinDialogHook({});
        platform::DestroyWindow(dialog);
    });
    TSkDialogHook hook;
    hook.VisibleDialogs = [] { return std::vector<platform::HWND>{dialog}; };
    SetSkinDialogHook(hook);
    dialogCommands.clear();
    manager.BroadcastNewSkin(false);
    EXPECT_EQ(graphic->got.Count(ScNewSkin), 1);
    EXPECT_EQ(form->got.Count(ScNewSkin), 1);
    EXPECT_EQ(std::count(dialogCommands.begin(), dialogCommands.end(), ScNewSkin), 1);
    // Nothing is cleared before the second broadcast: the commands are counted separately, so the
    // ScNewSkin noted above does not disturb the count of ScRemoveSkin.
    manager.BroadcastSkinRemoval();
    EXPECT_EQ(graphic->got.Count(ScRemoveSkin), 1);
    EXPECT_EQ(std::count(dialogCommands.begin(), dialogCommands.end(), ScRemoveSkin), 1);
}

TEST_F(SkinBroadcast, TheSnapshotPicturesAFormWithABorderWindow) {
    SnapshotForms(manager);
    EXPECT_TRUE(form->InAnimation);
    EXPECT_FALSE(form->SnapshotTaken) << "no border window, no picture";
    EXPECT_EQ(form->CoverSnapshot, nullptr);
    // The first call has left this mark set although it took no picture. It is cleared so that the
    // second call starts from the same state, with the border window as the only difference.
    form->InAnimation = false;
    form->borderWindow = true;
    SnapshotForms(manager);
    EXPECT_TRUE(form->SnapshotTaken);
    ASSERT_NE(form->CoverSnapshot, nullptr);
    EXPECT_EQ(form->CoverSnapshot->Width(), 300);
    EXPECT_EQ(form->CoverSnapshot->Height(), 200);
    EXPECT_EQ(ReadPixel32(*form->CoverSnapshot, 150, 100), form->pixel_);
    // A later snapshot replaces the picture.
    form->pixel_ = 0xFF102030u;
    // InAnimation is still set from the call before, and the picture must be taken again all the
    // same. The new colour differs in each channel, so a mix-up of red and blue would show.
    SnapshotForms(manager);
    EXPECT_EQ(ReadPixel32(*form->CoverSnapshot, 0, 0), 0xFF102030u);
}

TEST_F(SkinBroadcast, RemovalMovesTheLastFormIntoThePlace) {
    TSkinnedTestForm second(nullptr), third(nullptr);
    AddSkinnedForm(&second);
    AddSkinnedForm(&third);
    // The list is form, second, third. Removing the first entry puts the last one into its place,
    // which gives third, second: the order of the list is not kept. Removing the same form once
    // more changes nothing.
    RemoveSkinnedForm(form.get());
    EXPECT_EQ(SkinnedForms(), (std::vector<TCustomForm*>{&third, &second}));
    RemoveSkinnedForm(form.get());
    EXPECT_EQ(SkinnedForms().size(), 2u);
}

// One way through a freeze: whether the animation is asked for, and whether an exception leaves
// the scope before its end.
struct BracketCase {
    const char* name;
    bool animate;
    bool throwInside;
};

class FreezeBracket : public SkinBroadcast, public ::testing::WithParamInterface<BracketCase> {};

TEST_P(FreezeBracket, EveryFrozenFormPaintsAgainAfterTheChange) {
    const BracketCase& c = GetParam();
    // This time yields the 2 steps, and with them the 3 pauses, that are expected below.
    manager.AnimEffects().SkinChanging()->Time = 24;
    int pauses = 0;
    TAnimationPause old = SetAnimationPause([&](unsigned) { ++pauses; });
    try {
        // The scope lives inside the try block, so its destructor has unfrozen the forms by the
        // time the handler or the checks after it run, with or without an exception.
        TSkFreezeScope frozen(manager, c.animate);
        EXPECT_TRUE(form->Frozen);
        EXPECT_TRUE(SkinChangeAnimating);
        EXPECT_FALSE(platform::IsWindowVisible(form->Handle())) << "frozen forms do not paint";
        form->got.paints = 0;
        // The invalidation would bring a paint to a visible form. Here it must bring none, since
        // freezing has taken the window's visibility away.
        platform::InvalidateRect(form->Handle(), nullptr, 1);
        platform::testing::PumpMessages();
        EXPECT_EQ(form->got.paints, 0);
        TMessage message{SkinCommandMsg, MakeSkinWParam(ScNewSkin), reinterpret_cast<platform::LPARAM>(&manager), 0};
        SendToAllForms(message);
        // Thrown only after the broadcast, so the inner panel has its one command in the failing
        // case too.
        if (c.throwInside) throw Exception("Скин не прочитан");
    } catch (const Exception&) {
    }
    // Put back only after the scope has ended, because the pauses come while it unfreezes.
    // Restored any earlier, the function would leave them uncounted.
    SetAnimationPause(std::move(old));
    EXPECT_FALSE(form->Frozen) << c.name;
    EXPECT_FALSE(form->InAnimation);
    EXPECT_FALSE(SkinChangeAnimating);
    EXPECT_EQ(inner->got.Count(ScNewSkin), 1);
    // Animated only when asked for and nothing went wrong: 2 steps, 3 passes.
    EXPECT_EQ(pauses, c.animate && !c.throwInside ? 3 : 0) << c.name;
    ExpectAllRepaint();
}

INSTANTIATE_TEST_SUITE_P(Cases, FreezeBracket,
                         ::testing::Values(BracketCase{"plain", false, false},
                                           BracketCase{"animated", true, false},
                                           BracketCase{"failed load", true, true}));

TEST_F(SkinBroadcast, AMinimizedFormIsUnfrozenWithoutAnimation) {
    // Long enough for an animation to pause, so a count of zero comes from the minimized state and
    // not from a time too short for a step.
    manager.AnimEffects().SkinChanging()->Time = 120;
    int pauses = 0;
    TAnimationPause old = SetAnimationPause([&](unsigned) { ++pauses; });
    FreezeForms(manager);
    ASSERT_TRUE(form->Frozen);
    form->SetWindowState(TWindowState::wsMinimized);
    UnfreezeForms(manager, true);
    SetAnimationPause(std::move(old));
    EXPECT_FALSE(form->Frozen);
    EXPECT_EQ(pauses, 0);
    // The form is restored first, as a minimized one would not paint its panels for the check that
    // follows.
    form->SetWindowState(TWindowState::wsNormal);
    ExpectAllRepaint();
}

TEST_F(SkinBroadcast, AFormLeavingTheListWhileFrozenPaintsAgain) {
    FreezeForms(manager);
    ASSERT_FALSE(platform::IsWindowVisible(form->Handle()));
    // No UnfreezeForms follows in this test: leaving the list must by itself make the form visible
    // and let it paint again.
    RemoveSkinnedForm(form.get());
    EXPECT_FALSE(form->Frozen);
    ExpectAllRepaint();
}

TEST_F(SkinBroadcast, FormsOfAnotherManagerStayAsTheyAre) {
    TSkinManager other(nullptr);
    // Forms are picked by their manager. The fixture's form points to a different one, so it stays
    // visible although it is in the list.
    FreezeForms(other);
    EXPECT_FALSE(form->Frozen);
    EXPECT_TRUE(platform::IsWindowVisible(form->Handle()));
}

// A form with a border window shows its picture there while frozen, and the
// border window takes the new skin's region and look once it paints again.
TEST_F(SkinBroadcast, TheBorderWindowCoversTheFrozenFormAndFollowsTheNewSkin) {
    form->borderWindow = true;
    form->AlphaBlendValue = 200;
    // The picture has to exist before the freeze puts it on the border window. The 200 in the
    // recorded step is the form's AlphaBlendValue.
    SnapshotForms(manager);
    FreezeForms(manager);
    EXPECT_EQ(form->borderSteps, (std::vector<std::string>{"cover 200", "region"}));
    form->borderSteps.clear();
    UnfreezeForms(manager, false);
    EXPECT_EQ(form->borderSteps, (std::vector<std::string>{"region", "repaint"}));
    form->borderSteps.clear();
    form->DrawNonClientArea = false;
    // The steps are cleared once before this pair of calls, so the expected list holds both. The
    // freeze adds the cover and the region as before, and the unfreeze adds neither region nor
    // repaint.
    FreezeForms(manager);
    UnfreezeForms(manager, false);
    EXPECT_EQ(form->borderSteps, (std::vector<std::string>{"cover 200", "region"}))
        << "a form drawing no frame leaves its border window as it is afterwards";
}

// A maximized form whose new skin has another title height is maximized
// anew; it stays visible and the window that was active stays so.
TEST_F(SkinBroadcast, AMaximizedFormOfANewTitleHeightIsMaximizedAnew) {
    TSkinnedTestForm other(Application);
    other.Manager = &manager;
    other.SetBounds(400, 40, 100, 100);
    other.Show();
    form->borderWindow = true;
    form->maximizedTitleHeight = 34;
    form->SetWindowState(TWindowState::wsMaximized);
    platform::testing::PumpMessages();
    // Maximizing a window normally activates it. With another form active beforehand, the check
    // below can tell whether the activation was left alone.
    platform::SetActiveWindow(other.Handle());
    // Counts the placements of one complete change, including those that arrive only when the
    // messages are pumped.
    const auto placementsOfAChange = [&] {
        form->got.placements = 0;
        FreezeForms(manager);
        UnfreezeForms(manager, true);
        platform::testing::PumpMessages();
        return form->got.placements;
    };
    const int anew = placementsOfAChange();
    EXPECT_TRUE(platform::IsWindowVisible(form->Handle()));
    EXPECT_TRUE(platform::IsZoomed(form->Handle()));
    EXPECT_EQ(platform::GetActiveWindow(), other.Handle());
    // The same height again: the form stays where it is.
    EXPECT_GT(anew, placementsOfAChange()) << "shown maximized again";
}

}  // namespace
