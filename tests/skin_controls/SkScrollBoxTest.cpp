/*
 * Drives a skinned scroll box through real window messages and simulated mouse input, then checks
 * its scroll position, its painting and the wrapper that skins its scroll bars. Most tests build
 * the same scene with AddBox, a box holding a panel taller than itself, and show the form before
 * sending anything. A recording subclass notes the clip box of each client paint, which lets the
 * tests tell a partial redraw from a full one. The wheel tests put the focus on an edit outside
 * the box, so that a turn has to find the box by another way than the focus.
 */
#include "SkinnedControlFixture.h"

#include "skin/controls/scrollbox/SkScrollBox.h"

#include "skin/forms/scrollbars/ScrollWnd.h"

#include "skin/core/manager/SkinCommands.h"

#include "ui/controls/CustomEdit.h"
#include "ui/controls/Panels.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ScrollBars.h"

#include <vector>

namespace {

// Remembers the clip box of every client paint.
class TRecordingScrollBox : public TSkScrollBox {
public:
    using TSkScrollBox::TSkScrollBox;
    // The clip is read before the inherited painting, which might change it. A null context still
    // adds an empty rectangle, so Clips has one entry per call.
    void PaintToDC(platform::HDC dc) override {
        platform::RECT box{};
        if (dc) platform::GetClipBox(dc, &box);
        Clips.push_back(box);
        TSkScrollBox::PaintToDC(dc);
    }
    std::vector<platform::RECT> Clips;
};

class SkScrollBoxTest : public SkinnedControlTest {
protected:
    // The panel is 600 high in a box of 150, which gives the vertical bar something to scroll. It
    // is only 150 wide in a box of 200, so a strip at the right stays for the box itself to paint.
    TRecordingScrollBox* AddBox() {
        box = Add<TRecordingScrollBox>(10, 10, 200, 150);
        tall = new TPanel(form.get());
        tall->SetParent(box);
        tall->SetBounds(0, 0, 150, 600);
        return box;
    }
    TRecordingScrollBox* box = nullptr;
    TPanel* tall = nullptr;
};

// The box gets no parent here, so these are the values its constructor leaves. The frame follows
// the border style, 2 for bsSingle and 0 for bsNone.
TEST_F(SkScrollBoxTest, ConstructedAsTheSkinnedScrollBoxIsMeantToBe) {
    auto* fresh = new TSkScrollBox(form.get());
    EXPECT_EQ(fresh->SkinData()->ControlKind, TSkScrollBox::Kind);
    EXPECT_EQ(fresh->SkinData()->SkinSection(), "PANEL_LOW");
    EXPECT_EQ(fresh->Width(), 185);
    EXPECT_EQ(fresh->Height(), 41);
    EXPECT_TRUE(fresh->AutoScroll());
    EXPECT_FALSE(fresh->AutoMouseWheel());
    EXPECT_EQ(fresh->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(fresh->FrameSize(), 2);
    fresh->SetBorderStyle(TBorderStyle::bsNone);
    EXPECT_EQ(fresh->FrameSize(), 0);
}

// The wrapper the box holds must be the very one registered for its window handle.
TEST_F(SkScrollBoxTest, ASkinnedBoxGetsTheScrollWrapperAndAnswersAsSkinned) {
    AddBox();
    ShowForm();
    EXPECT_EQ(platform::SendMessage(box->Handle(), SkinCommandMsg, MakeSkinWParam(ScIsSkinned), 0), 1);
    ASSERT_NE(box->ScrollWrapper, nullptr);
    EXPECT_EQ(GetWndWrapper(box->Handle()), box->ScrollWrapper.get());
}

// The first drag goes from 0 to 30, so TrackStartPos is -30 and a strip of at most 30 rows opens
// at the bottom. The second goes back from 30 to 10, giving 20 and a strip of at most 20 rows at
// the top.
TEST_F(SkScrollBoxTest, APlainBoxDraggedByItsThumbRedrawsOnlyTheUncoveredStrip) {
    AddBox();
    box->VertScrollBar()->Tracking = true;
    ShowForm();
    ASSERT_FALSE(box->SkinData()->NeedsParentState());
    struct Case {
        int to;
        bool bottom;  // where the uncovered strip lies
    } cases[] = {{30, true}, {10, false}};
    int from = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Paints from showing the form or from the drag before must not count for this one.
        box->Clips.clear();
        SendScrollMessage(box->Handle(), platform::WM_VSCROLL, platform::SB_THUMBTRACK, c.to);
        ASSERT_EQ(box->VertScrollBar()->Position(), c.to);
        EXPECT_EQ(box->TrackStartPos, from - c.to);
        ASSERT_FALSE(box->Clips.empty());
        const platform::RECT clip = box->Clips.back();
        const int moved = std::abs(c.to - from);
        EXPECT_LE(clip.bottom - clip.top, moved);
        EXPECT_EQ(clip.right, box->ClientWidth());  // beside the child, which paints itself
        if (c.bottom) EXPECT_EQ(clip.bottom, box->ClientHeight());
        else EXPECT_EQ(clip.top, 0);
        from = c.to;
    }
}

// The origin 5, 7 has two different values, neither of them zero, so that a reset or swapped
// origin would show. The bitmap is 20 larger each way to leave room for the shift.
TEST_F(SkScrollBoxTest, PrintingGivesTheCallersContextBackWithItsOrigin) {
    AddBox();
    ShowForm();
    TBitmap picture(box->Width() + 20, box->Height() + 20, TPixelFormat::pf32bit);
    platform::HDC dc = picture.Canvas()->Handle();
    platform::SetViewportOrgEx(dc, 5, 7, nullptr);
    platform::SendMessage(box->Handle(), platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(dc),
                          platform::PRF_NONCLIENT | platform::PRF_CLIENT);
    platform::POINT origin{};
    platform::GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 5);
    EXPECT_EQ(origin.y, 7);
    // Shows that the client part was really painted, since an origin left alone by a print that
    // did nothing would prove little.
    EXPECT_FALSE(box->Clips.empty());
}

TEST_F(SkScrollBoxTest, TheWheelScrollsTheBoxByIncrementsWhenTheActiveControlLeavesIt) {
    AddBox();
    auto* edit = Add<TEdit>(220, 10, 100, 24);
    box->SetAutoMouseWheel(true);
    ShowForm();
    edit->SetFocus();
    Settle();
    // Starting at 40 leaves room for the upward notch, which from 0 could not move the box.
    box->VertScrollBar()->SetPosition(40);
    const int step = box->VertScrollBar()->Increment;
    // The cases build on each other and must keep their order: 120 is one notch up and takes off
    // one step, then -240 is two notches down and adds two, ending one step past 40.
    struct Case {
        int delta;
        int expected;
    } cases[] = {{120, 40 - step}, {-240, 40 - step + 2 * step}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        // The delta travels as a 16-bit word in the high half of the parameter, so -240 is sent as
        // 65296 and read back as signed.
        platform::SendMessage(box->Handle(), platform::WM_MOUSEWHEEL,
                              platform::MAKEWPARAM(0, static_cast<platform::WORD>(c.delta)), 0);
        EXPECT_EQ(box->VertScrollBar()->Position(), c.expected);
    }
}

// A box already offered the turn on its way up is not asked again: its
// handlers hear each turn once, enabled or not.
TEST_F(SkScrollBoxTest, ABoxThatLetsATurnGoHearsItOnce) {
    AddBox();
    auto* inside = new TEdit(form.get());
    inside->SetParent(box);
    inside->SetBounds(10, 10, 100, 24);
    auto* focused = Add<TEdit>(220, 10, 100, 24);
    box->SetAutoMouseWheel(false);
    int heard = 0;
    // The handler only counts and leaves its bool argument untouched, so the turn stays unhandled
    // and is free to travel on.
    box->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool&) { ++heard; };
    ShowForm();
    focused->SetFocus();
    Settle();
    ASSERT_NE(box->ScrollWrapper, nullptr);
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled box" : "disabled box");
        box->SetEnabled(enabled);
        // Cleared for each round, so that the count covers this single turn and not the one
        // before.
        heard = 0;
        const TPoint at = inside->ClientToScreen({5, 5});
        platform::testing::MoveMouse(at.X, at.Y);
        platform::testing::TurnWheel(-120);
        Settle();
        EXPECT_EQ(heard, 1);
    }
}

// The platform gives a wheel over a disabled window to its parent, and over
// a disabled box to the form: the form hands it to the skinned box under the pointer.
TEST_F(SkScrollBoxTest, AWheelNoControlTakesGoesToTheSkinnedBoxUnderThePointer) {
    AddBox();
    auto* disabled = new TEdit(form.get());
    disabled->SetParent(box);
    disabled->SetBounds(10, 10, 100, 24);
    // Being disabled, this edit does not get the wheel itself, which is what sends the turn on to
    // its parent.
    disabled->SetEnabled(false);
    auto* focused = Add<TEdit>(220, 10, 100, 24);
    auto* outside = Add<TEdit>(220, 60, 100, 24);
    box->SetAutoMouseWheel(true);
    ShowForm();
    focused->SetFocus();
    Settle();
    ASSERT_NE(box->ScrollWrapper, nullptr);
    const int step = box->VertScrollBar()->Increment;
    struct Case {
        const char* name;
        TWinControl* under;
        bool boxEnabled;
        int expected;  // the box's position after one notch down from 0
    } cases[] = {
        {"over a disabled edit in the box", disabled, true, step},
        {"over an edit outside the box", outside, true, 0},
        {"over the disabled box", disabled, false, step},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the enabled state and the position are set anew in each round, so the expected
        // value is counted from 0 whatever the round before did.
        box->SetEnabled(c.boxEnabled);
        box->VertScrollBar()->SetPosition(0);
        const TPoint at = c.under->ClientToScreen({5, 5});
        platform::testing::MoveMouse(at.X, at.Y);
        platform::testing::TurnWheel(-120);
        Settle();
        EXPECT_EQ(box->VertScrollBar()->Position(), c.expected);
    }
}

}  // namespace

namespace {

// Inside its outline the dark skin's scroll box shows the face it shows
// within: no line of another colour runs along its sides and bottom.
TEST_F(SkScrollBoxTest, TheDarkSkinsBoxHasItsInnerFaceRightUpToItsOutline) {
    // The box is empty, so its centre at 100, 75 shows the plain face. The pixels compared with it
    // are 1, 75 and 198, 75 at the sides and 100, 148 at the bottom, each one pixel in from the
    // edge.
    UseDarkSkin();
    auto* plain = Add<TSkScrollBox>(10, 10, 200, 150);
    ShowForm();
    const Shot shot(plain->Handle());
    const int w = plain->Width(), h = plain->Height();
    const std::uint32_t face = shot(w / 2, h / 2);
    // Just inside the outline at the sides and the bottom (the top is shaded on purpose).
    for (const auto& [x, y] : {std::pair{1, h / 2}, std::pair{w - 2, h / 2}, std::pair{w / 2, h - 2}})
        EXPECT_EQ(shot(x, y), face) << std::hex << x << "," << y << ": " << shot(x, y) << " beside " << face;
}

}  // namespace
