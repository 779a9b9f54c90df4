// The tool-bar control wrapper: the bar's background from its cache and
// each button from the tool-button section in its state, the hot button
// tracked by the wrapper on bars that are not flat, drop-downs, and the
// handlers it leaves behind when the skin goes.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/ToolBarWndStd.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/adapter/WrapperKinds.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/graphics/ImageList.h"
#include "ui/graphics/Canvas.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/Input.h"
#include "platform/window/Painting.h"

#include <cstdlib>

namespace {

// Window pixel and mask picture are both sampled this many pixels in from the left edge, at half
// height, so like is compared with like. The tolerance holds for one colour channel at a time.
constexpr int kFaceInset = 3, kFaceTolerance = 4;

// A test builds a bar with NewBar, puts the skin on it with Wrap, moves the pointer with MouseOver
// and asks LookOf which mask frame a button shows. One wrapper and its data exist at a time; the
// bar belongs to the test's form.
class ToolBarWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 320, 200);
    }
    void TearDown() override {
        // The wrapper was built with data.get(), so it goes before the data it points to, and both
        // go before the base class takes its own part down.
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    TToolBar* NewBar(bool flat) {
        auto* bar = new TToolBar(form);
        // Flat is set while the bar has no parent yet: changing it on a shown bar makes the window
        // again, which would leave a wrapper on the old one.
        bar->SetFlat(flat);
        bar->SetParent(form);
        for (const char* caption : {"a", "b", "c"}) {
            auto* b = new TToolButton(form);
            b->SetCaption(caption);
            b->SetParent(bar);
        }
        Settle();
        return bar;
    }
    // The old wrapper goes first because assigning data frees what it points to. The forced
    // repaint at the end lets a test read skinned pixels at once. The reference returned is good
    // until the next Wrap or wrapper.reset().
    TxToolBarStdWnd& Wrap(TToolBar* bar) {
        wrapper.reset();
        data = std::make_unique<TSkCommonData>(bar, true);
        wrapper = MakeWrapper<TxToolBarStdWnd>(false, bar->Handle(), "", &manager, data.get());
        Repaint(bar);
        return *wrapper;
    }
    // RDW_UPDATENOW has the erase and the paint done inside the call, so pixels read afterwards
    // are not left from before the change.
    static void Repaint(TToolBar* bar) {
        platform::RedrawWindow(bar->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW);
        Settle();
    }
    // The top byte is cut off and red stands highest, so a clRed pixel reads as 0xFF0000 and
    // compares directly with what Rgb gives.
    static std::uint32_t Pixel(TToolBar* bar, int x, int y) {
        return platform::testing::WindowPixels(bar->Handle())->Get(x, y) & 0xFFFFFFu;
    }
    // A lookup that fails is reported by the expectation, but the test runs on. The clamp then
    // turns a negative index into 0, because cast to size_t it would become a huge number and at()
    // would throw.
    const TSkMaskData& ButtonMask() const {
        const int index = manager.FindMaskIndex(manager.FindSectionIndex("TOOLBUTTON"), "TOOLBUTTON", "BORDERSMASK");
        EXPECT_TRUE(manager.Skin().MaskIndexValid(index));
        return manager.Skin().Masks.at(static_cast<std::size_t>(std::max(index, 0)));
    }
    // The face of a frame of the tool-button mask, a few pixels in from its left edge.
    std::uint32_t FaceOfFrame(int frame) const {
        const TSkMaskData& mask = ButtonMask();
        // Frames lie side by side in the picture. With a left edge of 100 and frames 20 wide,
        // frame 2 is read at 100 + 2 * 20 + 3 = 143.
        return Rgb(*manager.Skin().PictureOf(mask), mask.SourceRect.left + frame * MaskFrameWidth(mask) + kFaceInset,
                   mask.SourceRect.top + MaskFrameHeight(mask) / 2);
    }
    // The frame whose face the button shows; the mask's centre is laid over
    // the bar almost opaque, so a few levels of each channel may differ.
    int LookOf(TToolBar* bar, int index) {
        // Gives the first of frames 0 (normal), 1 (hot) and 2 (pressed) that fits in all three
        // channels, or -1 if none does. A channel of 0x80 fits a wanted 0x84 but not 0x85. The
        // answer is clear only while the frames differ enough, which the first test checks.
        const TRect r = bar->Buttons(index)->BoundsRect();
        const std::uint32_t face = Pixel(bar, r.Left + kFaceInset, (r.Top + r.Bottom) / 2);
        for (int frame = 0; frame < 3; ++frame) {
            const std::uint32_t want = FaceOfFrame(frame);
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs(static_cast<int>((face >> shift) & 0xFF) -
                                        static_cast<int>((want >> shift) & 0xFF)) <= kFaceTolerance;
            if (near) return frame;
        }
        return -1;
    }
    // The pointer ends at the button's centre, turned into screen coordinates because the
    // simulated mouse works in those.
    void MouseOver(TToolBar* bar, int index) {
        const TRect r = bar->Buttons(index)->BoundsRect();
        const TPoint p = bar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        // The pointer may stand there already from before: it moves within the button first.
        platform::testing::MoveMouse(p.X + 1, p.Y);
        platform::testing::MoveMouse(p.X, p.Y);
        Settle();
    }

    TForm* form = nullptr;
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxToolBarStdWnd> wrapper;
};

}  // namespace

TEST_F(ToolBarWrapperTest, ButtonsShowTheToolButtonFrameOfTheirState) {
    // The faces lie far enough apart for the tolerance.
    for (auto [first, second] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 2}}) {
        int apart = 0;
        for (int shift : {0, 8, 16})
            apart = std::max(apart, std::abs(static_cast<int>((FaceOfFrame(first) >> shift) & 0xFF) -
                                             static_cast<int>((FaceOfFrame(second) >> shift) & 0xFF)));
        // A pixel within 4 levels of two frames at once would mean those frames differ by at most
        // 8 in each channel. A difference of 9 or more in one channel therefore leaves LookOf a
        // single answer.
        ASSERT_GT(apart, 2 * kFaceTolerance) << first << " " << second;
    }
    TToolBar* bar = NewBar(false);
    bar->Buttons(1)->SetStyle(TToolButtonStyle::tbsCheck);
    // The check style makes the button stay down without the mouse, so the pressed frame can be
    // seen in a still picture. Both are set before wrapping, so the first skinned paint has them.
    bar->Buttons(1)->SetDown(true);
    TxToolBarStdWnd& w = Wrap(bar);
    EXPECT_EQ(data->SkinSection(), "TOOLBAR");
    EXPECT_EQ(LookOf(bar, 0), 0);
    EXPECT_EQ(LookOf(bar, 1), 2) << "a button held down";
    EXPECT_EQ(LookOf(bar, 2), 0);
    // The bar's own background comes from the cache: the section's colour right of the buttons.
    const TRect last = bar->Buttons(2)->BoundsRect();
    // Window and cache are read at the same coordinates, so this also fails if the cache is laid
    // on the bar with an offset.
    EXPECT_EQ(Pixel(bar, last.Right + 20, last.Top + 5),
              Rgb(*data->CacheBitmap, last.Right + 20, last.Top + 5));
    MouseOver(bar, 2);
    EXPECT_EQ(w.HotIndex, 2);
    EXPECT_EQ(LookOf(bar, 2), 1);
    EXPECT_EQ(LookOf(bar, 0), 0);
    MouseOver(bar, 0);
    EXPECT_EQ(w.HotIndex, 0);
    EXPECT_EQ(LookOf(bar, 0), 1);
    // Only one mouse move lies between the two looks and no Repaint is called, so the wrapper
    // itself has to invalidate the button that was left.
    EXPECT_EQ(LookOf(bar, 2), 0) << "the button left is repainted normal";
}

// A bar that lists its captions beside the images shows each image at the
// button's left, where its caption begins, not centred above it.
TEST_F(ToolBarWrapperTest, AListBarShowsTheImageAtTheLeftOfItsButton) {
    constexpr int kPicture = 16;
    TImageList images(nullptr);
    images.SetSize(kPicture, kPicture);
    TBitmap picture(kPicture, kPicture, TPixelFormat::pf24bit);
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect({0, 0, kPicture, kPicture});
    images.Add(&picture, nullptr);
    TToolBar* bar = NewBar(false);
    bar->SetImages(&images);
    bar->SetShowCaptions(true);
    bar->SetList(true);
    bar->SetButtonWidth(90);
    bar->Buttons(0)->SetImageIndex(0);
    Settle();
    Wrap(bar);
    const TRect r = bar->Buttons(0)->BoundsRect();
    // The button must be wide enough for a centred image to land elsewhere. At the least width
    // allowed, 43, centring would put it at (43 - 16) / 2 = 13, well away from the 5 expected
    // below.
    ASSERT_GT(r.Width(), 2 * kPicture + 10);
    const int top = r.Top + (r.Height() - kPicture) / 2;
    EXPECT_EQ(Pixel(bar, r.Left + 5, top + kPicture / 2), 0xFF0000u) << "the image's first column";
    EXPECT_EQ(Pixel(bar, r.Left + 5 + kPicture - 1, top + kPicture / 2), 0xFF0000u) << "its last column";
    EXPECT_NE(Pixel(bar, r.Left + 5 + kPicture, top + kPicture / 2), 0xFF0000u) << "and no further";
    // The image list is a local of this test, while the bar lives on with the form until TearDown.
    // Taking the list off keeps the bar from holding a pointer to a dead object.
    bar->SetImages(nullptr);
}

// The hot button changes only when the pointer reaches another enabled one. Crossing button 1
// leaves button 0 hot in index and in look, and reaching button 2 moves both.
TEST_F(ToolBarWrapperTest, ADisabledButtonNeverBecomesHot) {
    TToolBar* bar = NewBar(false);
    bar->Buttons(1)->SetEnabled(false);
    TxToolBarStdWnd& w = Wrap(bar);
    MouseOver(bar, 0);
    EXPECT_EQ(w.HotIndex, 0);
    MouseOver(bar, 1);
    EXPECT_EQ(w.HotIndex, 0) << "nothing changes over a disabled button";
    EXPECT_EQ(LookOf(bar, 0), 1);
    MouseOver(bar, 2);
    EXPECT_EQ(w.HotIndex, 2);
    EXPECT_EQ(LookOf(bar, 0), 0);
    EXPECT_EQ(LookOf(bar, 2), 1);
}

// On a flat bar the wrapper's index stays at -1, yet the hot frame is painted, since the state
// comes from the bar's own draw notification. Code that needs the hot button cannot rely on
// HotIndex alone.
TEST_F(ToolBarWrapperTest, AFlatBarKeepsItsOwnHotButton) {
    TToolBar* bar = NewBar(true);
    TxToolBarStdWnd& w = Wrap(bar);
    MouseOver(bar, 1);
    EXPECT_EQ(w.HotIndex, -1);
    Repaint(bar);
    EXPECT_EQ(LookOf(bar, 1), 1) << "the bar tells the button hot itself";
    EXPECT_EQ(LookOf(bar, 0), 0);
}

TEST_F(ToolBarWrapperTest, ClosingADropDownRepaintsItsButtonAndClearsTheHotOne) {
    TToolBar* bar = NewBar(false);
    TToolButton* more = bar->Buttons(1);
    more->SetStyle(TToolButtonStyle::tbsDropDown);
    TPopupMenu menu(form);
    auto* item = new TMenuItem(form);
    item->SetCaption("Печать");
    menu.Items()->Add(item);
    more->SetDropdownMenu(&menu);
    TxToolBarStdWnd& w = Wrap(bar);
    TToolButton* droppedWhileOpen = nullptr;
    // The dropped button is noted while the menu opens, because the field is null again once the
    // menu has closed and could not be checked afterwards.
    menu.OnPopup = [&](TObject*) { droppedWhileOpen = w.DroppedButton; };
    MouseOver(bar, 1);
    // Four pixels in from the right edge falls on the drop-down arrow, not on the button's main
    // part.
    const TPoint arrow = more->ClientToScreen({more->Width() - 4, more->Height() / 2});
    platform::testing::Click(arrow.X, arrow.Y);
    // Escape closes the menu without choosing an item, which ends its modal loop and lets the
    // wrapper clear up.
    platform::testing::PressKey(platform::VK_ESCAPE);
    platform::testing::ReleaseKey(platform::VK_ESCAPE);
    Settle();
    EXPECT_EQ(droppedWhileOpen, more);
    EXPECT_EQ(w.DroppedButton, nullptr);
    EXPECT_EQ(w.HotIndex, -1);
}

TEST_F(ToolBarWrapperTest, RemovingTheSkinEmptiesTheBarsHandlers) {
    TToolBar* bar = NewBar(false);
    bool ownCalled = false;
    bar->OnAdvancedCustomDraw = [&](TToolBar*, const TRect&, TCustomDrawStage, bool&) { ownCalled = true; };
    // Wrap repaints, so a paint has already gone through the handlers by the time ownCalled is
    // checked; a wrapper that called on to the bar's handler would set it.
    Wrap(bar);
    EXPECT_TRUE(bar->OnAdvancedCustomDraw);
    EXPECT_TRUE(bar->OnAdvancedCustomDrawButton);
    EXPECT_FALSE(ownCalled) << "the wrapper's handler took the place of the bar's own";
    // The removal command travels in the message's WParam, with the manager's address in LParam to
    // say whose skin is going.
    TMessage removal{SkinCommandMsg, MakeSkinWParam(ScRemoveSkin), reinterpret_cast<platform::LPARAM>(&manager), 0};
    wrapper->WndProc(removal);
    EXPECT_FALSE(bar->OnAdvancedCustomDraw);
    EXPECT_FALSE(bar->OnAdvancedCustomDrawButton);
    // A wrapper freed before its bar leaves no handler pointing at it.
    Wrap(bar);
    wrapper.reset();
    EXPECT_FALSE(bar->OnAdvancedCustomDraw);
    // With the wrapper freed, this paint would run any handler still holding its address.
    Repaint(bar);
}

TEST_F(ToolBarWrapperTest, AWrapperGoneWithItsWindowLeavesTheBarPaintingPlainly) {
    TToolBar* bar = NewBar(false);
    Wrap(bar);
    ASSERT_EQ(LookOf(bar, 0), 0);
    // A flat bar is made again with a new window: the wrapper is left on the old one and freed.
    bar->SetFlat(true);
    Settle();
    wrapper.reset();
    ASSERT_TRUE(bar->OnAdvancedCustomDraw) << "the wrapper could not tell the handlers were its own";
    // The handler left on the bar runs here after its wrapper is gone, so it must notice that and
    // let the bar paint itself.
    Repaint(bar);
    const std::uint32_t v = ColorToRGB(clBtnFace);
    // ColorToRGB gives red in the lowest byte, while Pixel has it in the highest, so the outer
    // bytes change places: 0x112233 becomes 0x332211.
    const std::uint32_t face = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    const TRect last = bar->Buttons(2)->BoundsRect();
    EXPECT_EQ(Pixel(bar, last.Right + 20, last.Top + 5), face) << "the bar's own fill, not the skin";
}

TEST_F(ToolBarWrapperTest, ToolBarsListedForTheAdapterGetThisWrapper) {
    RegisterWindowWrapperMakers();
    // The class name is entered under the tool-bar kind and Loaded called before the adapter looks
    // at the form, because the adapter picks the wrapper by that list.
    manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::ToolBar), "TToolBar");
    manager.Loaded();
    TForm& other = NewForm(TFormBorderStyle::bsSizeable, 300, 200);
    auto* bar = new TToolBar(&other);
    bar->SetParent(&other);
    auto* b = new TToolButton(&other);
    b->SetParent(bar);
    other.Show();
    Settle();
    TxCtrlAdapter adapter(*lastProvider);
    adapter.AddAllItems();
    Settle();
    // The wrapper is found through the window handle and belongs to the adapter's side, not to the
    // fixture, whose own wrapper stays empty here. The cast gives null for a wrapper of another
    // kind.
    auto* wrapped = dynamic_cast<TxToolBarStdWnd*>(GetWndWrapper(bar->Handle()));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->BarControl, bar);
    Repaint(bar);
    EXPECT_EQ(LookOf(bar, 0), 0);
}
