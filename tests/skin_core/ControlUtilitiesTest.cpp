/*
 * Checks the helpers that send skin commands to controls, pass messages on to children, find
 * background colours, owners and top windows, and compute text flags. The fixture puts two
 * windowed panels and one graphic control on a form, stacked at the top; each records the commands
 * it gets, and the tests count them. Counts build up within a test, so a later expectation
 * includes the earlier sends. Some tests also switch the globals AnimationRunning and SysLocale
 * and have to put them back.
 */
#include "SkinnedTestWindows.h"

#include "skin/core/ctrlutils/ControlUtilities.h"

#include "ui/controls/Frame.h"
#include "ui/graphics/Colors.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/gdi/SystemColors.h"
#include "platform/text/DrawText.h"
#include "platform/window/Placement.h"

#include <gtest/gtest.h>

namespace {

class ControlUtilities : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    ControlUtilities() {
        form.SetBounds(0, 0, 300, 200);
        for (TControl* c : std::initializer_list<TControl*>{first, second, third}) c->SetParent(&form);
        first->SetAlign(TAlign::alTop);
        first->SetHeight(30);
        second->SetAlign(TAlign::alTop);
        second->SetHeight(20);
        third->SetAlign(TAlign::alTop);
        third->SetHeight(15);
        // Creates the window handles without showing the form. A test that needs showing children
        // calls Show itself.
        form.HandleNeeded();
    }
    TForm form{nullptr};
    // The flag decides how the panel answers ScIsSkinned: first says 1, second says 0.
    TRecordingPanel* first = new TRecordingPanel(&form, true);
    TRecordingPanel* second = new TRecordingPanel(&form, false);
    TRecordingGraphic* third = new TRecordingGraphic(&form);
};

TEST_F(ControlUtilities, SkinCommandsReachWindowedAndGraphicControls) {
    EXPECT_EQ(SendSkinCommandNoParam(first, ScIsSkinned), 1);
    EXPECT_EQ(SendSkinCommandNoParam(second, ScIsSkinned), 0);
    EXPECT_TRUE(SkinCommandAnswered(first->Handle(), ScIsSkinned));
    EXPECT_FALSE(SkinCommandAnswered(second->Handle(), ScIsSkinned));
    SendSkinCommand(third, ScRefresh, 0);
    EXPECT_EQ(third->got.Count(ScRefresh), 1);
    // A null control is allowed and gives 0, the same as a control that does not answer.
    EXPECT_EQ(SendSkinCommand(nullptr, ScIsSkinned, 0), 0);
}

TEST_F(ControlUtilities, ParentUpdatedGoesToShowingChildrenButNotDuringAnAnimation) {
    form.Show();
    // A global, so it is set back right after the call: later sends here and in other tests depend
    // on it being false.
    AnimationRunning = true;
    NotifyChildrenParentUpdated(&form);
    AnimationRunning = false;
    EXPECT_EQ(first->got.Count(ScParentUpdated), 0);
    NotifyChildrenParentUpdated(&form);
    EXPECT_EQ(first->got.Count(ScParentUpdated), 1);
    EXPECT_EQ(second->got.Count(ScParentUpdated), 1);
    EXPECT_EQ(third->got.Count(ScParentUpdated), 0) << "graphic controls are skipped";
    // Walks child windows by handle instead of the control list. The panel gets its second notice,
    // which is why the count is 2.
    NotifyChildWindowsParentUpdated(form.Handle());
    EXPECT_EQ(first->got.Count(ScParentUpdated), 2);
}

TEST_F(ControlUtilities, BroadcastStopsAtAChildBeingDestroyed) {
    // Marks the middle child as being destroyed. The loop over controls ends there, so third gets
    // nothing although nothing is wrong with it; the message is not merely withheld from the
    // marked child.
    second->SetComponentStateItem(TComponentStateItem::csDestroying, true);
    TMessage message{SkinCommandMsg, MakeSkinWParam(ScRefresh), 0, 0};
    BroadcastToChildren(&form, message);
    // Cleared before the broadcast by window handle, which then reaches both panels: first for the
    // second time, second for the first.
    second->SetComponentStateItem(TComponentStateItem::csDestroying, false);
    EXPECT_EQ(first->got.Count(ScRefresh), 1);
    EXPECT_EQ(third->got.Count(ScRefresh), 0);
    BroadcastToChildWindows(form.Handle(), message);
    EXPECT_EQ(first->got.Count(ScRefresh), 2);
    EXPECT_EQ(second->got.Count(ScRefresh), 1);
}

TEST_F(ControlUtilities, SizesColoursOwnersAndAncestors) {
    struct SizeCase {
        TAlign align;
        bool graphic;
        int size;
    };
    // The heights are 30 + 20 + 15 = 65 with the graphic control and 50 without it. An alignment
    // that no child uses adds up to 0.
    for (const SizeCase& c : {SizeCase{TAlign::alTop, true, 65}, SizeCase{TAlign::alTop, false, 50},
                              SizeCase{TAlign::alClient, true, 0}, SizeCase{TAlign::alLeft, true, 0}})
        EXPECT_EQ(AlignedControlsSize(&form, c.align, c.graphic), c.size) << static_cast<int>(c.align);
    second->SetColor(clBtnFace);
    // A system colour constant is resolved to the actual colour, so the result can be used for
    // painting directly.
    EXPECT_EQ(GetControlBgColor(second), platform::GetSysColor(platform::COLOR_BTNFACE));
    // Without a control or window the answer is 0xFF00FF, so a caller gets a colour even for null.
    EXPECT_EQ(GetControlBgColor(nullptr), 0xFF00FFu);
    EXPECT_EQ(GetWindowBgColor(nullptr), 0xFF00FFu);
    EXPECT_EQ(GetOwnerForm(third), &form);
    EXPECT_EQ(TopParentWindow(first->Handle()), form.Handle());
    // A window with no parent is its own top window.
    EXPECT_EQ(TopParentWindow(form.Handle()), form.Handle());
    EXPECT_TRUE(ControlIsReady(first));
    EXPECT_FALSE(ControlIsReady(&form)) << "no parent";
    EXPECT_FALSE(ControlIsReady(nullptr));
}

TEST_F(ControlUtilities, ClientRectInWindowCoordinates) {
    // The single border comes with a caption, which pushes the client area down. In window
    // coordinates its top is therefore above 0, while its width must still match GetClientRect.
    form.SetBorderStyle(TFormBorderStyle::bsSingle);
    platform::RECT client{};
    platform::GetClientRect(form.Handle(), &client);
    const TRect r = GetClientRectInWindow(form.Handle());
    EXPECT_EQ(r.Width(), client.right);
    EXPECT_GT(r.Top, 0) << "below the caption";
}

}  // namespace

namespace {

// A graphic control the skin paints: it answers command 7 and gives its
// skin's background to command 21.
class SkinnedGraphic : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    static constexpr TColor kSkinBackground = 0x3060A0;

protected:
    // Both answers travel back in message.Result, and the base class does not see these two
    // commands.
    void WndProc(TMessage& message) override {
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScIsSkinned) {
            message.Result = 1;
            return;
        }
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScGetBackgroundColor) {
            message.Result = kSkinBackground;
            return;
        }
        TGraphicControl::WndProc(message);
    }
};

TEST_F(ControlUtilities, AGraphicControlTheSkinPaintsGivesItsSkinsBackground) {
    auto* skinned = new SkinnedGraphic(&form);
    skinned->SetParent(&form);
    // Red is the control's own colour and must lose to the colour the skin reports.
    skinned->SetColor(clRed);
    EXPECT_EQ(GetControlBgColor(skinned), static_cast<std::uint32_t>(SkinnedGraphic::kSkinBackground));
    third->SetColor(clBtnFace);
    EXPECT_EQ(GetControlBgColor(third), platform::GetSysColor(platform::COLOR_BTNFACE)) << "not skinned: its own colour";
}

}  // namespace

TEST_F(ControlUtilities, TextAlignFlagsCentreVerticallyExpandTabsAndFollowTheReading) {
    constexpr unsigned kCentredExpanded = platform::DT_VCENTER | platform::DT_EXPANDTABS;
    struct Case {
        bool middleEast;
        TBiDiMode mode;
        TAlignment alignment;
        unsigned flags;
    };
    // Outside a Middle East locale the reading mode is ignored. Inside one, bdRightToLeft swaps
    // left and right, leaves centre alone and adds DT_RTLREADING, while the ReadingOnly and
    // NoAlign modes add the reading flag without swapping.
    const Case cases[] = {
        {false, TBiDiMode::bdRightToLeft, TAlignment::taLeftJustify, platform::DT_LEFT},
        {false, TBiDiMode::bdLeftToRight, TAlignment::taRightJustify, platform::DT_RIGHT},
        {false, TBiDiMode::bdLeftToRight, TAlignment::taCenter, platform::DT_CENTER},
        {true, TBiDiMode::bdLeftToRight, TAlignment::taLeftJustify, platform::DT_LEFT},
        {true, TBiDiMode::bdRightToLeft, TAlignment::taLeftJustify, platform::DT_RIGHT | platform::DT_RTLREADING},
        {true, TBiDiMode::bdRightToLeft, TAlignment::taRightJustify, platform::DT_LEFT | platform::DT_RTLREADING},
        {true, TBiDiMode::bdRightToLeft, TAlignment::taCenter, platform::DT_CENTER | platform::DT_RTLREADING},
        {true, TBiDiMode::bdRightToLeftReadingOnly, TAlignment::taLeftJustify,
         platform::DT_LEFT | platform::DT_RTLREADING},
        {true, TBiDiMode::bdRightToLeftNoAlign, TAlignment::taRightJustify,
         platform::DT_RIGHT | platform::DT_RTLREADING},
    };
    // SysLocale is global and is copied back after the loop. The checks in the loop are EXPECT and
    // not ASSERT, since a failed ASSERT would return before the copy is restored.
    const TSysLocale saved = SysLocale;
    for (const Case& c : cases) {
        SysLocale.MiddleEast = c.middleEast;
        first->SetBiDiMode(c.mode);
        EXPECT_EQ(TextAlignFlags(first, c.alignment), c.flags | kCentredExpanded)
            << c.middleEast << " " << static_cast<int>(c.mode) << " " << static_cast<int>(c.alignment);
    }
    SysLocale = saved;
    first->SetBiDiMode(TBiDiMode::bdLeftToRight);
}

// The owner chain from the control up, the control itself included.
TEST_F(ControlUtilities, OwnerFrameIsTheFirstFrameUpTheOwners) {
    // None of these controls is given a parent, so the search can succeed only through owners.
    auto* frame = new TFrame(&form);
    auto* onFrame = new TPanel(frame);
    auto* onForm = new TPanel(&form);
    struct Row {
        const char* what;
        TControl* control;
        TCustomFrame* frame;
    };
    for (const Row& row : {Row{"owned by the frame", onFrame, frame}, Row{"the frame", frame, frame},
                           Row{"owned by the form", onForm, nullptr}, Row{"none", nullptr, nullptr}})
        EXPECT_EQ(GetOwnerFrame(row.control), row.frame) << row.what;
    // The form stays the owner form of what the frame holds.
    EXPECT_EQ(GetOwnerForm(onFrame), &form);
}
