// The skinned up-down control: each arrow part against the scroll-button
// section and its arrow composed over the form's background, in each state;
// hover and press tracking with the limits; clicks and auto-repeat.

#include "SkinnedControlFixture.h"

#include "skin/controls/updown/SkUpDown.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/DisabledLook.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/system/Clock.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"

#include <vector>

namespace {

using PS = TSkUpDownPartState;

// Checks the control by pixel comparison. ComposePart builds the picture a part should show from
// the skin's own painting routines, Differences counts the pixels where the window departs from
// it, and Hover puts the pointer where a state is wanted. A test passes the state number itself: 0
// for normal, 1 for hot, 2 for pressed.
class SkUpDownTest : public SkinnedControlTest {
protected:
    // Position 5 lies between the limits 0 and 10, so both parts can step until a test moves it.
    // At the default height each part is 12 pixels high.
    TSkUpDown* MakeUpDown(int height = 24) {
        auto* ud = Add<TSkUpDown>(120, 40, 16, height);
        ud->SetMax(10);
        ud->SetPosition(5);
        return ud;
    }
    // A part as the section and the standard arrow make it, `offset` into the control.
    std::unique_ptr<TBitmap> ComposePart(TSkUpDown& ud, const char* sectionName, TRect part, int state,
                                         bool disabled, const char* arrowSection = nullptr) {
        const TSkinContent& skin = manager.Skin();
        const int index = skin.FindSectionIndex(sectionName);
        // The format must stay 32 bits a pixel, because Differences reads the scan lines as 32-bit
        // values.
        auto picture = std::make_unique<TBitmap>(part.Width(), part.Height(), TPixelFormat::pf32bit);
        TSkParentBgInfo info;
        QueryControlBackground(info, form.get(), false);
        const TSkParentCache behind = ParentCacheFromBgInfo(info);
        // The part's corner in the form's coordinates, which the background lookup needs. For the
        // bottom part of the default control this is (120, 40 + 12), so what shows through comes
        // from the right spot of the form.
        const TPoint place{ud.Left() + part.Left, ud.Top() + part.Top};
        const std::string name = sectionName;
        PaintSection(index, name, behind, skin.FindPatternIndex(index, name, "PATTERN"),
                     skin.FindPatternIndex(index, name, "HOTPATTERN"), &manager, *picture, place,
                     TRect(0, 0, part.Width(), part.Height()), state, true);
        const std::string arrowName = arrowSection ? arrowSection : sectionName;
        // A mask that isn't found, with a negative index, becomes a huge unsigned value here, and
        // at() then throws instead of reading outside the list.
        const TSkMaskData& arrow = skin.Masks.at(static_cast<std::size_t>(
            skin.FindMaskIndex(skin.FindSectionIndex(arrowName), arrowName, "GLYPHMASK")));
        // The arrow is centred and blended over the picture as painted so far, so the section has
        // to be painted first. Its frame follows the same state number as the section.
        DrawMaskFrame(*picture,
                      TPoint{(part.Width() - MaskFrameWidth(arrow)) / 2, (part.Height() - MaskFrameHeight(arrow)) / 2},
                      state, MakeParentCache(picture.get(), 0, 0), arrow, kMaskFrameNormal);
        // The disabled look comes last because it blends the finished part, arrow included, with
        // the form's background.
        if (disabled) ApplyDisabledKind(*picture, dkBlended, ColorToRGB(ud.Color()), place, behind);
        return picture;
    }
    // Every pixel of the part on screen equals the composed one; the count of differing pixels.
    int Differences(TSkUpDown& ud, const char* sectionName, TRect part, int state, bool disabled = false,
                    const char* arrowSection = nullptr) {
        // Lets pending messages and repaints finish, so a property set just before the call is
        // already on screen when the shot is taken.
        Settle();
        auto expected = ComposePart(ud, sectionName, part, state, disabled, arrowSection);
        Shot shot(ud.Handle());
        int wrong = 0;
        for (int y = 0; y < part.Height(); ++y)
            for (int x = 0; x < part.Width(); ++x)
                if (shot(part.Left + x, part.Top + y) !=
                    (static_cast<std::uint32_t*>(expected->ScanLine(y))[x] & 0xFFFFFFu))
                    ++wrong;
        return wrong;
    }
    // Takes client coordinates, which may lie outside the control: y 40 is below a control 24 high
    // and serves to take the pointer off it.
    void Hover(TSkUpDown& ud, int x, int y) {
        const TPoint p = ud.ClientToScreen({x, y});
        platform::testing::MoveMouse(p.X, p.Y);
        Settle();
    }
};

TEST_F(SkUpDownTest, EachPartShowsItsSectionAndArrowInTheMouseState) {
    auto* ud = MakeUpDown(25);  // odd: the top part 12 pixels, the bottom 13
    ShowForm();
    const TRect top(0, 0, 16, 12), bottom(0, 12, 16, 25);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNTOP", top, 0), 0);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNBOTTOM", bottom, 0), 0);

    Hover(*ud, 8, 3);
    ASSERT_EQ(ud->PartState(), PS::psFirstHot);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNTOP", top, 1), 0);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNBOTTOM", bottom, 0), 0);
    // The hot look is not the normal one, else the checks above prove nothing.
    EXPECT_GT(Differences(*ud, "SCROLLBTNTOP", top, 0), 0);

    // y 20 falls in the bottom part, which runs from 12 to 25. The press that follows lands
    // wherever the pointer was left.
    Hover(*ud, 8, 20);
    platform::testing::PressMouse(0);
    Settle();
    ASSERT_EQ(ud->PartState(), PS::psSecondPressed);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNBOTTOM", bottom, 2), 0);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNTOP", top, 0), 0);
    EXPECT_GT(Differences(*ud, "SCROLLBTNBOTTOM", bottom, 1), 0);
    // The pointer hasn't moved, so letting go returns the part to hot and not to normal.
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_EQ(ud->PartState(), PS::psSecondHot);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNBOTTOM", bottom, 1), 0);
}

TEST_F(SkUpDownTest, APartAtItsLimitAndADisabledControlWearTheDisabledLook) {
    auto* ud = MakeUpDown();
    // 10 is the maximum, so the top part, which steps up, has nowhere to go while the bottom one
    // still has.
    ud->SetPosition(10);
    ShowForm();
    const TRect top(0, 0, 16, 12), bottom(0, 12, 16, 24);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNTOP", top, 0, true), 0);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNBOTTOM", bottom, 0, false), 0);
    // Guards the first check: if the disabled look equalled the normal one, that check would pass
    // without showing anything.
    EXPECT_GT(Differences(*ud, "SCROLLBTNTOP", top, 0, false), 0);

    // The position is still 10; with this property off the part at its limit is drawn as normal.
    // Disabling the whole control below greys both parts all the same.
    ud->SetShowInaccessibility(false);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNTOP", top, 0, false), 0);

    ud->SetEnabled(false);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNTOP", top, 0, true), 0);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNBOTTOM", bottom, 0, true), 0);
}

TEST_F(SkUpDownTest, PrintingGivesTheScreenImage) {
    auto* ud = MakeUpDown();
    ShowForm();
    // The hot state makes the two parts differ, so the printed image has to carry the mouse state
    // too.
    Hover(*ud, 8, 3);
    TBitmap printed(ud->Width(), ud->Height(), TPixelFormat::pf32bit);
    platform::SendMessage(ud->Handle(), platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(printed.Canvas()->Handle()),
                          0);
    Shot shot(ud->Handle());
    int wrong = 0;
    for (int y = 0; y < ud->Height(); ++y)
        for (int x = 0; x < ud->Width(); ++x)
            if (shot(x, y) != (static_cast<std::uint32_t*>(printed.ScanLine(y))[x] & 0xFFFFFFu)) ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST_F(SkUpDownTest, HoverLightsOnlyAPartThatCanStillStep) {
    // y picks the part: 3 is in the top one, 20 in the bottom one. At position 10 the top part
    // stays unlit, but lights again once showInaccessibility is false.
    struct Case {
        int position;
        bool showInaccessibility;
        int y;
        PS expected;
    } cases[] = {
        {5, true, 3, PS::psFirstHot},   {5, true, 20, PS::psSecondHot}, {10, true, 3, PS::psNone},
        {10, true, 20, PS::psSecondHot}, {0, true, 20, PS::psNone},      {0, true, 3, PS::psFirstHot},
        {10, false, 3, PS::psFirstHot}, {0, false, 20, PS::psSecondHot},
    };
    auto* ud = MakeUpDown();
    ShowForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " y " << c.y);
        Hover(*ud, 8, 40);  // off the control: the state starts from none
        ASSERT_EQ(ud->PartState(), PS::psNone);
        ud->SetPosition(c.position);
        ud->SetShowInaccessibility(c.showInaccessibility);
        Hover(*ud, 8, c.y);
        EXPECT_EQ(ud->PartState(), c.expected);
    }
}

TEST_F(SkUpDownTest, HoldingAPartStepsThenRepeatsAndEndsDisabledAtTheLimit) {
    // Time moves only through AdvanceClock, which lets the test stop one millisecond short of the
    // first repeat. The scope comes before the control so that it covers the whole press.
    platform::testing::VirtualClockScope clock;
    auto* ud = MakeUpDown();
    ud->SetPosition(6);
    std::vector<short> seen;
    // Records each proposed value and leaves the bool untouched, so no step is refused.
    ud->OnChangingEx = [&](TObject*, bool&, short value, TUpDownDirection) { seen.push_back(value); };
    ShowForm();
    Hover(*ud, 8, 3);
    platform::testing::PressMouse(0);
    Settle();
    EXPECT_TRUE(ud->MouseHeld());
    EXPECT_EQ(ud->PartState(), PS::psFirstPressed);
    EXPECT_EQ(ud->Position(), 7);
    // The press itself stepped from 6 to 7. The first repeat is due after 400 ms, so 399 changes
    // nothing and one more gives 8.
    platform::testing::AdvanceClock(399);
    Settle();
    EXPECT_EQ(ud->Position(), 7);
    platform::testing::AdvanceClock(1);
    Settle();
    EXPECT_EQ(ud->Position(), 8);
    // Later repeats come every 100 ms. These four propose 9, 10, 10 and 10: the handler is still
    // called at the limit, with the value held at the maximum.
    for (int i = 0; i < 4; ++i) {
        platform::testing::AdvanceClock(100);
        Settle();
    }
    EXPECT_EQ(ud->Position(), 10);
    EXPECT_EQ(seen, (std::vector<short>{7, 8, 9, 10, 10, 10}));
    // At the limit the pressed look stays until the mouse moves.
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_FALSE(ud->MouseHeld());
    EXPECT_EQ(ud->PartState(), PS::psFirstPressed);
    // One pixel within the same part is enough to work the state out again, and a part at its
    // limit gets none.
    Hover(*ud, 9, 4);
    EXPECT_EQ(ud->PartState(), PS::psNone);
    Hover(*ud, 8, 40);
    EXPECT_EQ(ud->PartState(), PS::psNone);
}

}  // namespace

// Laid out across, the left part is the first (its limit Min) and the right
// part the second (its limit Max); each shows its own section.
TEST_F(SkUpDownTest, AHorizontalControlShowsItsLeftAndRightParts) {
    auto* ud = Add<TSkUpDown>(120, 40, 33, 16);  // odd: the left part 16 pixels, the right 17
    ud->SetOrientation(TUDOrientation::udHorizontal);
    ud->SetMax(10);
    ud->SetPosition(10);
    ShowForm();
    const TRect left(0, 0, 16, 16), right(16, 0, 33, 16);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNLEFT", left, 0), 0);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNRIGHT", right, 0, true), 0);  // at Max
    // x 27 is in the right part, which can't step beyond 10 and so doesn't light up.
    Hover(*ud, 27, 8);
    EXPECT_EQ(ud->PartState(), PS::psNone);
    Hover(*ud, 5, 8);
    ASSERT_EQ(ud->PartState(), PS::psFirstHot);
    EXPECT_EQ(Differences(*ud, "SCROLLBTNLEFT", left, 1), 0);
}

// A named section paints both parts; the arrows stay the standard ones.
TEST_F(SkUpDownTest, AButtonSkinPaintsBothPartsInItsSection) {
    auto* ud = MakeUpDown();
    ud->SetButtonSkin("BUTTON");
    ShowForm();
    const TRect top(0, 0, 16, 12), bottom(0, 12, 16, 24);
    // The face comes from the named section and the arrow mask from the standard one, hence the
    // two section names.
    EXPECT_EQ(Differences(*ud, "BUTTON", top, 0, false, "SCROLLBTNTOP"), 0);
    EXPECT_EQ(Differences(*ud, "BUTTON", bottom, 0, false, "SCROLLBTNBOTTOM"), 0);
    EXPECT_GT(Differences(*ud, "SCROLLBTNBOTTOM", bottom, 0), 0);  // the two looks differ
    ud->SetButtonSkin("NO SUCH SECTION");  // a name the skin lacks: the standard sections
    EXPECT_EQ(Differences(*ud, "SCROLLBTNBOTTOM", bottom, 0), 0);
}
