/*
 * Drives a skinned bitmap button in a real form window and checks its layout rectangles, painted
 * pixels, picture rebuilds, clicks and link to an action. AddButton stores the button in a shared
 * field that Click and RingDifferences read, so it has to run first. Most pixel tests change a
 * property, call Repaint and Settle, and only then read the window. Where the normal look matters,
 * a second button takes the focus first, because a focused button is hot. RingDifferences rebuilds
 * the expected border from the skin's own data, so those checks hold no fixed colours.
 */
#include "SkinnedControlFixture.h"

#include "skin/controls/buttons/SkBitBtn.h"

#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/actions/ActionList.h"
#include "ui/actions/CustomAction.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/ImageList.h"

#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"

#include <functional>
#include <stdexcept>

namespace {

using platform::testing::MoveMouse;
using platform::testing::PressMouse;
using platform::testing::ReleaseMouse;

// Only this outer band is compared with the frame, since caption and glyph are drawn further in.
// On a 120 x 40 button that leaves 4800 - 116 * 36 = 624 pixels.
constexpr int kRingWidth = 2;

// Returns a glyph of one colour except for its bottom left pixel. Tests that look for the colour
// sample the centre, well away from that pixel.
std::unique_ptr<TBitmap> SolidGlyph(int width, int height, TColor color) {
    auto glyph = std::make_unique<TBitmap>(width, height, TPixelFormat::pf24bit);
    glyph->Canvas()->Brush()->SetColor(color);
    glyph->Canvas()->FillRect(TRect(0, 0, width, height));
    glyph->Canvas()->SetPixel(0, height - 1, clLime);  // the transparent colour
    return glyph;
}

class SkBitBtnTest : public SkinnedControlTest {
protected:
    // A second call points the field at the new button and leaves the earlier one alone, so a test
    // that needs both must keep its own pointer to the first.
    TSkBitBtn* AddButton() {
        button = Add<TSkBitBtn>(20, 20, 120, 40);
        button->SetCaption("Журнал");
        return button;
    }
    // Clicks through mouse input rather than by calling a method. GetWindowRect gives screen
    // coordinates, so the centre is right wherever the form stands, and the form must already be
    // shown.
    void Click() {
        platform::RECT r{};
        platform::GetWindowRect(button->Handle(), &r);
        MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Settle();
        PressMouse(0);
        Settle();
        ReleaseMouse(0);
        Settle();
    }
    // Outer pixels of the button that differ from the BUTTON section's frame `state`.
    int RingDifferences(int state) {
        // The casts turn a negative index into a huge one, so at() throws instead of reading a
        // wrong section or mask.
        const TSkGeneralData& section =
            manager.Skin().GeneralData.at(static_cast<std::size_t>(manager.FindSectionIndex("BUTTON")));
        const TSkMaskData& mask = manager.Skin().Masks.at(static_cast<std::size_t>(section.BorderMaskIndex));
        TSkParentBgInfo info;
        QueryControlBackground(info, form.get(), false);
        // The background is queried for the form, so it has to be shifted by the button's position
        // before the mask is drawn in the button's own coordinates.
        const TSkParentCache behind = MovedParentCache(ParentCacheFromBgInfo(info), button->Left(), button->Top());
        TBitmap expected(button->Width(), button->Height(), TPixelFormat::pf32bit);
        DrawBorderMask(expected, TRect(0, 0, button->Width(), button->Height()), state, mask, behind, true);
        auto shot = platform::testing::WindowPixels(button->Handle());
        int differing = 0;
        for (int y = 0; y < button->Height(); ++y)
            for (int x = 0; x < button->Width(); ++x) {
                const bool inside = x >= kRingWidth && x < button->Width() - kRingWidth && y >= kRingWidth &&
                                    y < button->Height() - kRingWidth;
                if (inside) continue;
                // The expected bitmap has 32 bits a pixel, so a scan line can be read as whole
                // integers. The top byte is dropped on both sides because only the colour counts.
                const std::uint32_t want =
                    static_cast<const std::uint32_t*>(expected.ScanLine(y))[x] & 0xFFFFFFu;
                if ((shot->Get(x, y) & 0xFFFFFFu) != want) ++differing;
            }
        return differing;
    }
    // The button added last. A test that deletes it and goes on clears or replaces this pointer.
    TSkBitBtn* button = nullptr;
};

TEST_F(SkBitBtnTest, BlendIsKeptWithinAHundredPercent) {
    AddButton();
    struct Case {
        int set;
        int kept;
    } cases[] = {{150, 100}, {120, 100}, {-5, 0}, {40, 40}};
    // One button takes the values in turn, so 40 is set while the blend stands at 0 and must be
    // stored as given, not clamped.
    for (const Case& c : cases) {
        button->SetBlend(c.set);
        EXPECT_EQ(button->Blend(), c.kept) << c.set;
    }
}

TEST_F(SkBitBtnTest, AReflectedGlyphSitsASixthOfItsWidthHigher) {
    AddButton();
    auto glyph = SolidGlyph(24, 24, clRed);
    button->SetGlyph(glyph.get());
    ShowForm();
    const TRect plain = button->GlyphRect();
    button->SetReflected(true);
    // The glyph is 24 wide, and 24 / 6 = 4 pixels up. Only the top moves, so the left edge must
    // stay the same.
    EXPECT_EQ(button->GlyphRect().Top, plain.Top - 4);
    EXPECT_EQ(button->GlyphRect().Left, plain.Left);
}

TEST_F(SkBitBtnTest, TheGlyphIsPaintedWhereTheLayoutPutsIt) {
    AddButton();
    auto glyph = SolidGlyph(16, 16, clRed);
    button->SetGlyph(glyph.get());
    ShowForm();
    for (TButtonLayout layout : {TButtonLayout::blGlyphLeft, TButtonLayout::blGlyphRight, TButtonLayout::blGlyphTop,
                                 TButtonLayout::blGlyphBottom}) {
        SCOPED_TRACE(static_cast<int>(layout));
        button->SetLayout(layout);
        button->Repaint();
        Settle();
        const TRect r = button->GlyphRect();
        // Stops here if the rectangle is not the glyph's full width, because the sample point
        // below would then mean nothing.
        ASSERT_EQ(r.Width(), 16);
        // The centre of a 16 x 16 glyph, clear of the lime pixel at its bottom left. The window
        // pixel holds red in bits 16 to 23, so red reads as 0xFF0000.
        EXPECT_EQ(platform::testing::WindowPixel(button->Handle(), r.Left + 8, r.Top + 8) & 0xFFFFFFu, 0xFF0000u);
        const TRect caption = button->CaptionBox();
        // Two rectangles are apart when one ends at or before the start of the other on either
        // axis. Right and bottom are exclusive, so touching edges count as apart.
        const bool apart = r.Right <= caption.Left || caption.Right <= r.Left || r.Bottom <= caption.Top ||
                           caption.Bottom <= r.Top;
        EXPECT_TRUE(apart);
    }
}

TEST_F(SkBitBtnTest, TheNormalAndDownLooksAreTheButtonSectionsFrames) {
    AddButton();
    // Takes the focus, so that the button under test can show its normal frame, state 0, instead
    // of the hot one.
    auto* other = Add<TSkBitBtn>(20, 100, 120, 40);
    ShowForm();
    other->SetFocus();  // a focused button is hot
    Settle();
    struct Case {
        bool down;
        int state;
    } cases[] = {{false, 0}, {true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        button->SetDown(c.down);
        button->Repaint();
        Settle();
        EXPECT_EQ(button->CurrentState(), c.state);
        // The state number alone could be right while the wrong frame is painted, so the border
        // pixels are checked against the same state.
        EXPECT_EQ(RingDifferences(c.state), 0);
    }
}

TEST_F(SkBitBtnTest, HintsComeBackAfterAPressEvenWhenItsHandlerThrows) {
    AddButton();
    ShowForm();
    // Set explicitly, so that the value to be restored is known to differ from the one expected
    // during the press.
    Application->ShowHint = true;
    bool offDuringPress = false;
    button->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        offDuringPress = !Application->ShowHint;
        // The flag is read before the throw. The exception leaves the press half way, so the hints
        // can only return if they are restored on that path too.
        throw std::runtime_error("handler failed");
    };
    try {
        // Perform hands the message straight to the control, so an exception from the handler can
        // reach the catch below. The test accepts it either coming out or being held back.
        button->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(offDuringPress);
    EXPECT_TRUE(Application->ShowHint);
}

TEST_F(SkBitBtnTest, OneClickIsOneClick) {
    AddButton();
    int clicks = 0;
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    ShowForm();
    Click();
    // Counted over the whole press and release, so a click raised on both would give 2.
    EXPECT_EQ(clicks, 1);
}

TEST_F(SkBitBtnTest, AnImageOfTheListReplacesTheStoredGlyphWhenLoaded) {
    AddButton();
    auto glyph = SolidGlyph(16, 16, clRed);
    button->SetGlyph(glyph.get());
    TImageList images(form.get());
    images.SetSize(16, 16);
    auto picture = SolidGlyph(16, 16, clBlue);
    images.Add(picture.get(), nullptr);
    button->SetImages(&images);
    button->SetImageIndex(0);
    // Called by hand to stand in for the end of form loading, when the list, the index and the
    // stored glyph are all set.
    button->Loaded();
    // Either no glyph object or an empty one will do, as both mean that the stored picture is
    // gone.
    EXPECT_TRUE(!button->Glyph() || button->Glyph()->Empty());
    // The list is a local and is destroyed when the body ends, while the button still exists, so
    // the link has to go first.
    button->SetImages(nullptr);
}

TEST_F(SkBitBtnTest, ThePictureIsBuiltOnceUntilSomethingItShowsChanges) {
    AddButton();
    auto* other = Add<TSkBitBtn>(20, 100, 120, 40);
    auto glyph = SolidGlyph(16, 16, clRed);
    auto second = SolidGlyph(16, 16, clBlue);
    button->SetGlyph(glyph.get());
    ShowForm();
    other->SetFocus();
    Settle();
    // The first paint may build the picture, the second has to reuse it. One paint alone could not
    // tell a cache from a rebuild each time.
    auto paintTwice = [this] {
        for (int n = 0; n < 2; ++n) {
            button->Repaint();
            Settle();
        }
    };
    paintTwice();
    const int built = button->CacheBuilds();
    // Without this the next comparison could pass as 0 == 0 on a button that never counts a build.
    ASSERT_GT(built, 0);
    paintTwice();
    EXPECT_EQ(button->CacheBuilds(), built);
    // The changes pile up on the same button, so each must really differ from the state left by
    // those before it. The focus sits on the other button until its own entry for that reason.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"spacing", [this] { button->SetSpacing(9); }},
        {"layout", [this] { button->SetLayout(TButtonLayout::blGlyphTop); }},
        {"margin", [this] { button->SetMargin(3); }},
        {"glyph", [&] { button->SetGlyph(second.get()); }},
        {"caption", [this] { button->SetCaption("Архив"); }},
        {"text offset", [this] { button->SetTextOffset(2); }},
        {"down", [this] { button->SetDown(true); }},
        {"focus", [this] { button->SetFocus(); }},
        {"disabled", [this] { button->SetEnabled(false); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Read before the change is applied, so a build set off by the setter itself counts as
        // well. Exactly one more is allowed over the change and both paints.
        const int before = button->CacheBuilds();
        c.apply();
        paintTwice();
        EXPECT_EQ(button->CacheBuilds(), before + 1);
    }
}

TEST_F(SkBitBtnTest, TheActionsCaptionStateAndImageReachTheButtonAndRebuildItsPicture) {
    AddButton();
    auto* other = Add<TSkBitBtn>(20, 100, 120, 40);
    auto* images = new TImageList(form.get());
    images->SetSize(16, 16);
    auto blue = SolidGlyph(16, 16, clBlue);
    images->Add(blue.get(), nullptr);
    auto* list = new TActionList(form.get());
    list->SetImages(images);
    auto* action = new TAction(form.get());
    action->SetActionList(list);
    action->SetCaption("Пуск");
    // Linked after the caption and list are set, so the checks below see what the link itself
    // brings over, before later changes of the action are tried.
    button->SetAction(action);
    EXPECT_EQ(button->Caption(), "Пуск");
    EXPECT_EQ(button->Images(), images);
    EXPECT_EQ(button->ImageIndex(), -1);
    ShowForm();
    other->SetFocus();
    Settle();
    auto paintTwice = [this] {
        for (int n = 0; n < 2; ++n) {
            button->Repaint();
            Settle();
        }
    };
    paintTwice();
    struct Change {
        const char* what;
        std::function<void()> apply;
        // Tells whether the property arrived at the button at all, apart from whether the picture
        // was rebuilt for it.
        std::function<bool()> reached;
    } changes[] = {
        {"caption", [&] { action->SetCaption("Стоп"); }, [&] { return button->Caption() == "Стоп"; }},
        {"image", [&] { action->SetImageIndex(0); }, [&] { return button->ImageIndex() == 0; }},
        {"disabled", [&] { action->SetEnabled(false); }, [&] { return !button->Enabled(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const int before = button->CacheBuilds();
        c.apply();
        EXPECT_TRUE(c.reached());
        paintTwice();
        EXPECT_EQ(button->CacheBuilds(), before + 1);
    }
    const TRect glyph = button->GlyphRect();
    Shot shot(button->Handle());
    // The list's blue image, dimmed by the disabled look but still blue.
    const std::uint32_t centre = shot(glyph.Left + 8, glyph.Top + 8);
    // Compares the blue byte with the red one. A grey pixel has both equal and would fail, so a
    // missing or fully greyed image is noticed.
    EXPECT_GT(centre & 0xFFu, (centre >> 16) & 0xFFu);
}

TEST_F(SkBitBtnTest, AButtonFreedBeforeItsActionLeavesTheActionNothingToCall) {
    AddButton();
    auto* action = new TAction(form.get());
    int runs = 0;
    action->OnExecute = [&](TObject*) { ++runs; };
    button->SetAction(action);
    ASSERT_EQ(action->ClientCount(), 1);
    button->Click();
    EXPECT_EQ(runs, 1);
    delete button;
    // The field still held the freed button. It is cleared here and set again by AddButton for the
    // second half.
    button = nullptr;
    EXPECT_EQ(action->ClientCount(), 0);
    action->SetCaption("После");  // reached a freed button if it were still linked
    auto* second = AddButton();
    second->SetAction(action);
    // Now the other order: the action goes first. The button has to forget it, so the click below
    // runs nothing and the count stays at 1 from the first half.
    delete action;
    EXPECT_EQ(second->Action(), nullptr);
    second->Click();
    EXPECT_EQ(runs, 1);
}

TEST_F(SkBitBtnTest, TheBorderMaskCoversAGlyphReachingIntoItOnlyWithoutDrawOverBorder) {
    AddButton();
    button->SetCaption("");
    auto* other = Add<TSkBitBtn>(20, 100, 120, 40);
    // As large as the button, so the glyph reaches into the border ring on all sides. The empty
    // caption leaves it the whole area.
    auto glyph = SolidGlyph(button->Width(), button->Height(), clRed);
    button->SetGlyph(glyph.get());
    ShowForm();
    other->SetFocus();
    Settle();
    struct Case {
        bool overBorder;
        bool frameShows;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overBorder);
        button->SetDrawOverBorder(c.overBorder);
        button->Repaint();
        Settle();
        ASSERT_EQ(button->CurrentState(), 0);
        // With drawing over the border the red glyph must change the ring, so the count is above
        // 0. Without it the ring must match the normal frame exactly.
        EXPECT_EQ(RingDifferences(0) == 0, c.frameShows);
    }
}

// TextOffset is kept for form data and repaints, but moves nothing.
TEST_F(SkBitBtnTest, TextOffsetIsKeptButMovesNothing) {
    AddButton();
    auto* other = Add<TSkBitBtn>(20, 100, 120, 40);
    ShowForm();
    other->SetFocus();
    Settle();
    // Taken before the offset changes, with the focus already moved away, so the offset is the
    // only difference between the two pictures.
    const Shot before(button->Handle());
    button->SetTextOffset(4);
    button->Repaint();
    Settle();
    EXPECT_EQ(button->TextOffset(), 4);
    const Shot after(button->Handle());
    int differing = 0;
    for (int y = 0; y < button->Height(); ++y)
        for (int x = 0; x < button->Width(); ++x) differing += before(x, y) != after(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// Without the skin the button still lays out and draws its image of the
// list and its caption as the skinned one does: the image where the
// layout and Alignment put it.
TEST_F(SkBitBtnTest, WithoutTheSkinTheImageOfTheListIsDrawnWhereTheAlignmentPutsIt) {
    AddButton();
    TImageList images(form.get());
    images.SetSize(16, 16);
    auto picture = SolidGlyph(16, 16, clBlue);
    images.Add(picture.get(), nullptr);
    button->SetImages(&images);
    button->SetImageIndex(0);
    manager.SetActive(false);
    ShowForm();
    // Starts below zero so that the left-justified image may begin at 0. After that each alignment
    // must lie strictly further right than the one before.
    int lastLeft = -1;
    for (const TAlignment alignment : {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        button->SetAlignment(alignment);
        button->Repaint();
        Settle();
        const TRect r = button->GlyphRect();
        ASSERT_EQ(r.Width(), 16);
        EXPECT_GT(r.Left, lastLeft);
        lastLeft = r.Left;
        EXPECT_EQ(platform::testing::WindowPixel(button->Handle(), r.Left + 8, r.Top + 8) & 0xFFFFFFu, 0x0000FFu);
    }
    button->SetImages(nullptr);
}

}  // namespace

// Without its caption the skinned button shows neither caption nor focus
// frame; the plain button still writes its caption.
TEST_F(SkBitBtnTest, ShowCaptionHidesTheSkinnedCaptionOnly) {
    for (const bool skinned : {true, false}) {
        manager.SetActive(skinned);
        AddButton();
        ShowForm();
        button->SetFocus();
        Settle();
        const auto pixels = [&] {
            const Shot shot(button->Handle());
            std::vector<std::uint32_t> all;
            for (int y = 0; y < button->Height(); ++y)
                for (int x = 0; x < button->Width(); ++x) all.push_back(shot(x, y));
            return all;
        };
        const std::vector<std::uint32_t> withCaption = pixels();
        button->SetShowCaption(false);
        button->Repaint();
        Settle();
        const std::vector<std::uint32_t> without = pixels();
        // An empty caption with ShowCaption on gives the picture to compare with: the same focused
        // button with no text to draw.
        button->SetCaption("");
        button->SetShowCaption(true);
        button->Repaint();
        Settle();
        const std::vector<std::uint32_t> empty = pixels();
        EXPECT_NE(withCaption, empty) << skinned;  // the caption shows at all
        // Skinned, hiding the caption must equal the empty picture and differ from the captioned
        // one. Plain, both results are the other way round, because the caption is still written.
        EXPECT_EQ(without == empty, skinned) << skinned;
        EXPECT_EQ(without == withCaption, !skinned) << skinned;
        // Removed so that the next pass can add its own button at the same place under the other
        // skin setting.
        delete button;
    }
}

// What a paint handler draws on the finished picture is what shows.
TEST_F(SkBitBtnTest, APaintHandlerDrawsOverTheFinishedPicture) {
    AddButton();
    int painted = 0;
    button->OnPaint = [&](TObject* sender, TBitmap* bitmap) {
        ++painted;
        EXPECT_EQ(sender, button);
        bitmap->Canvas()->Brush()->SetStyle(TBrushStyle::bsSolid);
        bitmap->Canvas()->Brush()->SetColor(clRed);
        bitmap->Canvas()->FillRect(TRect(10, 10, 20, 20));
    };
    ShowForm();
    Settle();
    EXPECT_GT(painted, 0);
    const Shot shot(button->Handle());
    // The filled square spans 10 to 19 on both axes, so (15, 15) lies inside it and (30, 15)
    // outside. The second check shows that the red stayed within the square.
    EXPECT_EQ(shot(15, 15), 0xFF0000u);
    EXPECT_NE(shot(30, 15), 0xFF0000u);
}
