/*
 * Sends window messages and skin commands to a panel inside a gradient panel on a shown form, and
 * checks what the shared message handler changes in their skin data. The main effects followed are
 * focus and hover flags, the background's dirty mark, cache bitmaps, glows and the commands handed
 * down to children. Most messages go through Perform; a few are given straight to
 * HandleCommonMessage so that its return value can be seen. Glow releases are caught by a
 * replacement function and noted in freedGlows, which all the tests share.
 */
#include "SkinControlFixtures.h"

#include "skin/core/controldata/GlowLink.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/library/CoreOptions.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Painting.h"

namespace {

// Filled by the glow function that SetUp installs. It outlives a single test, so SetUp empties it.
std::vector<std::int32_t> freedGlows;

// The panels inside a shown form, so that they have windows.
class CommonMessages : public SkinControlData {
protected:
    void SetUp() override {
        SkinControlData::SetUp();
        parent.SetParent(&form);
        form.Show();
        child.HandleNeeded();
        // Only the release function is supplied. It resets the caller's index to -1, which is how
        // a test sees that a control no longer holds a glow.
        SetSkinGlowFunctions({nullptr, [](std::int32_t& index) {
                                  freedGlows.push_back(index);
                                  index = -1;
                              },
                              nullptr, nullptr});
        // Cleared last, so that glows freed while the form was being shown are not counted in the
        // test.
        freedGlows.clear();
    }
    // The form is a member of this class and is destroyed before the panels of the base class. The
    // parent panel has to leave it first, or it would still be attached to a form that is going
    // away.
    void TearDown() override {
        SetSkinGlowFunctions({});
        parent.SetParent(nullptr);
        SkinControlData::TearDown();
    }
    platform::LRESULT Send(TControl& control, platform::UINT msg, platform::WPARAM wParam = 0,
                           platform::LPARAM lParam = 0) {
        return control.Perform(msg, wParam, lParam);
    }
    TForm form{nullptr};
};

}  // namespace

TEST_F(CommonMessages, FocusIsTakenOnlyByControlsInTheTabOrder) {
    child.Data.SetSkinSection("EDIT");
    // The flag is lowered by hand so that the checks below show which message raised it: the
    // refused focus leaves it down, the accepted one raises it.
    child.Data.BgDirty = false;
    child.SetTabStop(false);
    Send(child, platform::WM_SETFOCUS);
    EXPECT_FALSE(child.Data.HasFocus);
    EXPECT_FALSE(child.Data.BgDirty);
    child.SetTabStop(true);
    Send(child, platform::WM_SETFOCUS);
    EXPECT_TRUE(child.Data.HasFocus);
    EXPECT_TRUE(child.Data.BgDirty);
    Send(child, platform::WM_KILLFOCUS);
    EXPECT_FALSE(child.Data.HasFocus);
    // Both flags are set directly, to show that one enabled-state change clears focus and hover
    // together, without a kill-focus or mouse-leave message.
    child.Data.HasFocus = child.Data.MouseInside = true;
    Send(child, CM_ENABLEDCHANGED);
    EXPECT_FALSE(child.Data.HasFocus);
    EXPECT_FALSE(child.Data.MouseInside);
}

TEST_F(CommonMessages, MouseEnterMakesTheWindowHotUnlessItIsAContainer) {
    struct Case {
        int kind;
        bool inside;
    };
    for (const Case c : {Case{3, true}, Case{93, true}, Case{51, false}, Case{141, false}}) {
        child.Data.SetSkinSection("EDIT");
        child.Data.ControlKind = c.kind;
        child.Data.MouseInside = false;
        // Forgetting the hot window makes each row prove that its own enter message set it, rather
        // than finding the one left by the row before.
        manager.SetHotWindow(nullptr);
        // Straight to the child's data: the class library also tells the parent.
        TMessage enter{CM_MOUSEENTER, 0, reinterpret_cast<platform::LPARAM>(&child), 0};
        // A false return means the message was not consumed, so a window procedure would still
        // pass it to its base class.
        EXPECT_FALSE(HandleCommonMessage(enter, &child.Data));
        EXPECT_EQ(child.Data.MouseInside, c.inside) << c.kind;
        // Kinds 51 and 141 become the hot window too; what they do not get is MouseInside.
        EXPECT_EQ(manager.HotWindow(), child.Handle()) << c.kind;
        child.Data.GlowIndex = 4;
        Send(child, CM_MOUSELEAVE);
        EXPECT_FALSE(child.Data.MouseInside) << c.kind;
    }
    // Kinds 3 and 141 had their glow freed; 93 shows its own glow and 51 has none.
    EXPECT_EQ(freedGlows, (std::vector<std::int32_t>{4}));
    // An unskinned control is left alone.
    child.Data.SetSkinSection("NO SUCH SECTION");
    child.Data.ControlKind = 3;
    Send(child, CM_MOUSEENTER);
    EXPECT_FALSE(child.Data.MouseInside);
}

TEST_F(CommonMessages, HidingDropsTheCachesOfTheControlAndItsChildren) {
    parent.Data.SizeCacheBitmap();
    child.Data.SizeCacheBitmap();
    // Sizing the caches may itself send commands, so the record is emptied just before the message
    // under test.
    child.Commands.clear();
    parent.Data.BgDirty = false;
    Send(parent, CM_VISIBLECHANGED, 0);
    // The bitmap object stays and only its size drops to zero, so later code must check the width
    // and not just the pointer.
    EXPECT_EQ(parent.Data.CacheBitmap->Width(), 0);
    EXPECT_TRUE(parent.Data.BgDirty);
    EXPECT_EQ(child.Commands, (std::vector<std::uint16_t>{ScDropCaches}));
    EXPECT_EQ(child.Data.CacheBitmap->Width(), 0);
    // Showing the control again has to lift a deferred paint, or it would go on holding its
    // painting back.
    parent.Data.DeferPaint = true;
    Send(parent, CM_VISIBLECHANGED, 1);
    EXPECT_FALSE(parent.Data.DeferPaint);
}

TEST_F(CommonMessages, HiddenControlsKeepTheirCachesWhenTheOptionIsOff) {
    ASSERT_TRUE(ReleaseHiddenCaches) << "on from the start";
    ReleaseHiddenCaches = false;
    // The option is global, so it is put back even if the test leaves early; otherwise later tests
    // would run with it off.
    ScopeExit restore([] { ReleaseHiddenCaches = true; });
    parent.Data.SizeCacheBitmap();
    child.Data.SizeCacheBitmap();
    child.Commands.clear();
    parent.Data.BgDirty = false;
    Send(parent, CM_VISIBLECHANGED, 0);
    // The caches keep the panels' widths, 200 and 50, and the child gets no command. The
    // background is still marked dirty below, so that mark does not depend on the option.
    EXPECT_EQ(parent.Data.CacheBitmap->Width(), 200);
    EXPECT_EQ(child.Data.CacheBitmap->Width(), 50);
    EXPECT_TRUE(child.Commands.empty());
    EXPECT_TRUE(parent.Data.BgDirty);
}

TEST_F(CommonMessages, UrgentPaintFollowsCommand9AndEveryElementNamesTheApplication) {
    EXPECT_FALSE(child.Data.UrgentPaint);
    child.Perform(SkinCommandMsg, MakeSkinWParam(ScUrgentPaint, 1), 0);
    EXPECT_TRUE(child.Data.UrgentPaint);
    child.Perform(SkinCommandMsg, MakeSkinWParam(ScUrgentPaint, 0), 0);
    EXPECT_FALSE(child.Data.UrgentPaint);
    EXPECT_EQ(SendSkinCommandToWnd(child.Handle(), ScGetApplication, 0), reinterpret_cast<platform::LRESULT>(Application));
    // Both offsets travel in one result value. The negative one checks that the sign survives
    // packing and unpacking.
    const platform::LRESULT offset = MakeClientOffsetAnswer(-3, 25);
    EXPECT_EQ(ClientOffsetX(offset), -3);
    EXPECT_EQ(ClientOffsetY(offset), 25);
}

TEST_F(CommonMessages, MovesAndSizesMarkTheLookStaleAndFreeTheGlow) {
    // A see-through child follows its parent: a move repaints it.
    child.Data.SetSkinSection("GROUPBOX");
    child.Data.BgDirty = false;
    child.Data.GlowIndex = 2;
    child.Commands.clear();
    Send(child, platform::WM_MOVE);
    EXPECT_TRUE(child.Data.BgDirty);
    EXPECT_EQ(child.Commands, (std::vector<std::uint16_t>{ScBackgroundChanged}));
    // The gradient panel tells its children that their background changed.
    child.Commands.clear();
    // The child's glow 2 was already freed by its move, so this 6 comes second in the list checked
    // below.
    parent.Data.GlowIndex = 6;
    Send(parent, platform::WM_SIZE);
    EXPECT_TRUE(parent.Data.BgDirty);
    EXPECT_EQ(child.Commands, (std::vector<std::uint16_t>{ScBackgroundChanged}));
    EXPECT_EQ(freedGlows, (std::vector<std::int32_t>{2, 6}));
    EXPECT_EQ(parent.Data.GlowIndex, -1);
}

TEST_F(CommonMessages, UiStateIsConsumedOnlyWhenSkinned) {
    TMessage m{platform::WM_UPDATEUISTATE, 0, 0, 0};
    // The section the fixture gives the child is not assumed here: consuming the message must
    // simply agree with HasSkin, whichever way that goes.
    EXPECT_TRUE(HandleCommonMessage(m, &child.Data) == child.Data.HasSkin());
    child.Data.SetSkinSection("EDIT");
    EXPECT_TRUE(HandleCommonMessage(m, &child.Data));
    child.Data.SetSkinSection("NO SUCH SECTION");
    EXPECT_FALSE(HandleCommonMessage(m, &child.Data));
    EXPECT_FALSE(HandleCommonMessage(m, nullptr));
}

TEST_F(CommonMessages, FontSectionLooksThroughSeeThroughParents) {
    const int panel = manager.FindSectionIndex("PANEL");
    // A section's index is the answer only if the section gives its own font. The default of -7
    // cannot be mistaken for a real index or for the usual -1.
    const int expected = manager.Skin().GeneralData.at(std::size_t(panel)).GiveOwnFont ? panel : -7;
    TSkinnedPanel label(nullptr);
    label.SetParent(&child);
    ScopeExit leave([&] { label.SetParent(nullptr); });
    // The child is see-through: its own section is passed over for the panel's.
    child.Data.SetSkinSection("GROUPBOX");
    EXPECT_EQ(FindFontSection(&label, -7, &manager, 0), expected);
    EXPECT_EQ(FindFontSection(&child, -7, &manager, 1), expected);
    // An opaque parent answers itself.
    child.Data.SetSkinSection("BUTTON");
    const int button = manager.FindSectionIndex("BUTTON");
    EXPECT_EQ(FindFontSection(&label, -7, &manager, 0),
              manager.Skin().GeneralData.at(std::size_t(button)).GiveOwnFont ? button : -7);
    // An unskinned parent, or none, gives the default.
    child.Data.SetSkinSection("NO SUCH SECTION");
    EXPECT_EQ(FindFontSection(&label, -7, &manager, 0), -7);
    EXPECT_EQ(FindFontSection(&form, -7, &manager, 0), -7);
    EXPECT_EQ(FindFontSection(nullptr, -7, &manager, 0), -7);
}

namespace {

// A panel that notes the small argument of every command 20 it gets.
class TArgumentNotingPanel : public TSkinnedPanel {
public:
    using TSkinnedPanel::TSkinnedPanel;
    std::vector<std::uint16_t> Arguments;

protected:
    // The argument is noted before the base class handles the command, so it is the one the sender
    // passed.
    void WndProc(TMessage& message) override {
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScBackgroundChanged)
            Arguments.push_back(SkinArgumentOf(message.WParam));
        TSkinnedPanel::WndProc(message);
    }
};

}  // namespace

// Command 20 with argument 1 repaints the receiver at once; a see-through receiver
// passes it on to its children with argument 0, an opaque one does not.
TEST_F(CommonMessages, BackgroundChangeRepaintsNowAndIsPassedOnPlain) {
    TArgumentNotingPanel inner{nullptr};
    inner.SetParent(&child);
    inner.SetBounds(2, 2, 20, 10);
    inner.HandleNeeded();
    struct Row {
        const char* section;
        std::uint16_t argument;
        bool invalidated;
        std::vector<std::uint16_t> passedOn;
    };
    // Argument 1 invalidates the receiver in both sections, but only GROUPBOX passes the command
    // on, as 0. With argument 0, GROUPBOX still passes it on yet is not invalidated itself.
    for (const Row& row : {Row{"BAR", 1, true, {}}, Row{"GROUPBOX", 1, true, {0}}, Row{"GROUPBOX", 0, false, {0}}}) {
        child.Data.SetSkinSection(row.section);
        // Setting the section can leave paint work pending. Running the queue and validating the
        // window empties the update region, so a dirty area found later comes from the command
        // alone.
        Application->ProcessMessages();
        platform::ValidateRect(child.Handle(), nullptr);
        inner.Arguments.clear();
        child.Perform(SkinCommandMsg, MakeSkinWParam(ScBackgroundChanged, row.argument), 0);
        platform::RECT dirty{};
        EXPECT_EQ(platform::GetUpdateRect(child.Handle(), &dirty, false) != 0, row.invalidated)
            << row.section << " " << row.argument;
        EXPECT_EQ(inner.Arguments, row.passedOn) << row.section << " " << row.argument;
    }
    inner.SetParent(nullptr);
}
