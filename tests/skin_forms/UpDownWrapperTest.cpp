// The up-down wrapper: which half is hot or pressed under the mouse, the
// skin's arrows drawn in each half's state, and the section it falls back to.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/UpDownWnd.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/adapter/WrapperKinds.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/controls/UpDown.h"

#include "platform/window/Input.h"
#include "platform/window/WindowMessages.h"

namespace {

// These tests put a real spin control on a form, wrap it, move the mouse, and then read both the
// wrapper's state fields and the pixels in the window. Wrapped makes the control, then its skin
// data, then the wrapper that paints from that data. MouseAt moves the pointer and forces a paint,
// so states and pixels read afterwards belong to that position. ExpectArrow joins the two by
// comparing the window with the glyph frame numbered like the state. The last test gets its
// wrapper from the adapter instead of from Wrapped.
constexpr int kSpinWidth = 16, kSpinHeight = 24;
// Glyph pixels of this colour are see-through, so the window shows the button face there and
// ExpectArrow leaves them out.
constexpr std::uint32_t kArrowKey = 0xFF00FF;

class UpDownWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 300, 200);
    }
    void TearDown() override {
        // Both go before the base TearDown, since the wrapper was handed the address of the data
        // and of the fixture's manager.
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    // The control is 16 x 24 upright and 24 x 16 across. A test may call this twice: the earlier
    // control stays on the form but loses its wrapper, and the fields then refer to the new one.
    TUpDown* Wrapped(const std::string& section, TUDOrientation orientation = TUDOrientation::udVertical) {
        auto* spin = new TUpDown(form);
        spin->SetOrientation(orientation);
        spin->SetBounds(40, 30, orientation == TUDOrientation::udVertical ? kSpinWidth : kSpinHeight,
                        orientation == TUDOrientation::udVertical ? kSpinHeight : kSpinWidth);
        spin->SetParent(form);
        Settle();
        // A wrapper made before goes before the data it paints from.
        wrapper.reset();
        data = std::make_unique<TSkCommonData>(spin, true);
        wrapper = MakeWrapper<TxSpinWnd>(false, spin->Handle(), section, &manager, data.get());
        // The window was there before its wrapper, so it has to paint once more to show the skin.
        spin->Invalidate();
        Settle();
        return spin;
    }
    // The point counts from the control's client corner and may lie outside it, which is how a
    // test takes the mouse away.
    void MouseAt(TUpDown& spin, int x, int y) {
        const TPoint p = spin.ClientToScreen({x, y});
        platform::testing::MoveMouse(p.X, p.Y);
        // Sent directly, the paint happens even when the move alone invalidated nothing.
        platform::SendMessage(spin.Handle(), platform::WM_PAINT, 0, 0);
        Settle();
    }
    // Every opaque pixel of the arrow's frame shows centred in the half; the pixels compared.
    int ExpectArrow(TUpDown& spin, int arrow, const TRect& half, int frame) {
        const TSkinContent& skin = manager.Skin();
        const int index = skin.StdIndexes.ScrollButtons[static_cast<std::size_t>(arrow)].Glyph;
        EXPECT_TRUE(skin.MaskIndexValid(index));
        // A bad index must not reach Masks below; the 0 also fails the caller's own check.
        if (!skin.MaskIndexValid(index)) return 0;
        const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(index)];
        const TBitmap* picture = skin.PictureOf(mask);
        const int w = MaskFrameWidth(mask), h = MaskFrameHeight(mask);
        // Integer division rounds the margin down: a glyph 7 wide in a half 16 wide starts (16 -
        // 7) / 2 = 4 pixels in.
        const int left = half.Left + (half.Width() - w) / 2, top = half.Top + (half.Height() - h) / 2;
        int compared = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Frames lie side by side in the mask's picture, so with a width of 7 frame 2
                // starts 14 pixels right of SourceRect.left.
                const std::uint32_t want = Rgb(*picture, mask.SourceRect.left + frame * w + x, mask.SourceRect.top + y);
                if (want == kArrowKey) continue;
                ++compared;
                const std::uint32_t got = platform::testing::WindowPixel(spin.Handle(), left + x, top + y) & 0xFFFFFFu;
                if (got != want) {
                    ADD_FAILURE() << "arrow " << arrow << " frame " << frame << " differs at " << x << "," << y;
                    // One wrong pixel is reported, not a whole shifted arrow's worth.
                    return compared;
                }
            }
        return compared;
    }

    TForm* form = nullptr;
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxSpinWnd> wrapper;
};

}  // namespace

TEST_F(UpDownWrapperTest, HalvesShareTheMiddleLineOfAnOddSize) {
    TUpDown* spin = Wrapped("SPEEDBUTTON_SMALL");
    spin->SetBounds(40, 30, kSpinWidth, 25);
    wrapper->ReservedColumns = 2;
    Settle();
    MouseAt(*spin, 200, 200);
    EXPECT_EQ(wrapper->FirstHalf(), TRect(2, 0, kSpinWidth, 13));
    EXPECT_EQ(wrapper->SecondHalf(), TRect(2, 12, kSpinWidth, 25));
    // This wrapper is a new one, so the 2 reserved columns set above are gone and the first half
    // starts at 0.
    TUpDown* across = Wrapped("SPEEDBUTTON_SMALL", TUDOrientation::udHorizontal);
    across->SetBounds(40, 30, 25, kSpinWidth);
    Settle();
    MouseAt(*across, 200, 200);
    EXPECT_FALSE(wrapper->IsVertical());
    EXPECT_EQ(wrapper->FirstHalf(), TRect(0, 0, 13, kSpinWidth));
    EXPECT_EQ(wrapper->SecondHalf(), TRect(12, 0, 25, kSpinWidth));
}

TEST_F(UpDownWrapperTest, TheHalfUnderTheMouseIsHotAndPressedWhileHeld) {
    TUpDown* spin = Wrapped("SPEEDBUTTON_SMALL");
    const struct {
        int x, y;
        bool held;
        int first, second;
    } cases[] = {
        {8, 4, false, 1, 0}, {8, 20, false, 0, 1}, {8, 4, true, 2, 0}, {8, 20, true, 0, 2}, {100, 100, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The held button is set on the wrapper itself; no button message is sent. State 0 is
        // normal, 1 hot and 2 pressed.
        wrapper->LeftButtonDown = c.held;
        MouseAt(*spin, c.x, c.y);
        EXPECT_EQ(wrapper->FirstState, c.first) << c.x << "," << c.y << " held " << c.held;
        EXPECT_EQ(wrapper->SecondState, c.second) << c.x << "," << c.y << " held " << c.held;
        EXPECT_GT(ExpectArrow(*spin, 0, wrapper->FirstHalf(), c.first), 3);
        EXPECT_GT(ExpectArrow(*spin, 1, wrapper->SecondHalf(), c.second), 3);
    }
    wrapper->LeftButtonDown = false;
}

TEST_F(UpDownWrapperTest, HorizontalControlsTakeTheLeftAndRightArrows) {
    TUpDown* spin = Wrapped("SPEEDBUTTON_SMALL", TUDOrientation::udHorizontal);
    // On a control 24 wide, x = 20 falls in the right half.
    MouseAt(*spin, 20, 8);
    EXPECT_EQ(wrapper->FirstState, 0);
    EXPECT_EQ(wrapper->SecondState, 1);
    EXPECT_GT(ExpectArrow(*spin, 2, wrapper->FirstHalf(), 0), 3);
    EXPECT_GT(ExpectArrow(*spin, 3, wrapper->SecondHalf(), 1), 3);
}

TEST_F(UpDownWrapperTest, ReservedColumnsShowWhatLiesBehindTheControl) {
    TUpDown* spin = Wrapped("SPEEDBUTTON_SMALL");
    MouseAt(*spin, 200, 200);
    // A row without reserved columns as the control: the skinned halves start at the edge.
    const struct {
        int reserved;
        bool behind;
    } rows[] = {{0, false}, {2, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reserved);
        wrapper->ReservedColumns = row.reserved;
        MouseAt(*spin, 200, 200);
        TBitmap expected(kSpinWidth, kSpinHeight, TPixelFormat::pf32bit);
        // The expected strip is the parent's picture at the control's own place on the form, 2 x
        // 24 = 48 pixels.
        PutParentBackground(expected, TRect(0, 0, 2, kSpinHeight), WindowParentCache(spin->Handle()),
                            TPoint{spin->Left(), spin->Top()});
        int same = 0;
        for (int y = 0; y < kSpinHeight; ++y)
            for (int x = 0; x < 2; ++x)
                same += (platform::testing::WindowPixel(spin->Handle(), x, y) & 0xFFFFFFu) == Rgb(expected, x, y);
        if (row.behind)
            EXPECT_EQ(same, 2 * kSpinHeight);
        else
            EXPECT_LT(same, 2 * kSpinHeight);
    }
}

TEST_F(UpDownWrapperTest, TheMouseMakesTheControlHotUnlessTheManagerIsBeingDesigned) {
    TUpDown* spin = Wrapped("SPEEDBUTTON_SMALL");
    const TPoint inside = spin->ClientToScreen({4, 4});
    for (const bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "designed" : "running");
        platform::testing::MoveMouse(0, 0);
        Settle();
        // Each pass starts with the mouse elsewhere and no hot window, so a result left by the
        // pass before cannot count.
        manager.SetHotWindow(nullptr);
        manager.SetComponentStateItem(TComponentStateItem::csDesigning, designing);
        platform::testing::MoveMouse(inside.X + 1, inside.Y);
        platform::testing::MoveMouse(inside.X, inside.Y);
        Settle();
        EXPECT_EQ(manager.HotWindow() == spin->Handle(), !designing);
        manager.SetComponentStateItem(TComponentStateItem::csDesigning, false);
    }
}

TEST_F(UpDownWrapperTest, AMissingSectionFallsBackToTheButtonSection) {
    Wrapped("NO SUCH SECTION");
    EXPECT_EQ(data->SkinSection(), "BUTTON");
    EXPECT_EQ(data->SectionIndex, manager.Skin().FindSectionIndex("BUTTON"));
}

TEST_F(UpDownWrapperTest, UpDownsListedForTheAdapterGetThisWrapper) {
    RegisterWindowWrapperMakers();
    // The class name has to be listed before Loaded and before the adapter collects the form's
    // controls.
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::UpDownBtn), "TUpDown");
    manager.Loaded();
    TForm& other = NewForm(TFormBorderStyle::bsSizeable, 300, 200);
    auto* spin = new TUpDown(&other);
    spin->SetParent(&other);
    spin->SetBounds(20, 20, kSpinWidth, kSpinHeight);
    other.Show();
    Settle();
    TxCtrlAdapter adapter(*lastProvider);
    adapter.AddAllItems();
    Settle();
    // Looked up by window handle, this is the adapter's wrapper; the fixture's own wrapper field
    // stays null in this test.
    auto* wrapped = dynamic_cast<TxSpinWnd*>(GetWndWrapper(spin->Handle()));
    ASSERT_NE(wrapped, nullptr);
    MouseAt(*spin, 8, 20);
    EXPECT_EQ(wrapped->SecondState, 1);
    EXPECT_GT(ExpectArrow(*spin, 1, wrapped->SecondHalf(), 1), 3);
}
