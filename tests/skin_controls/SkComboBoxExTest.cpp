// The skinned extended combo box on a skinned form: its closed look against
// the skin's pieces with the chosen item's image in its place, the button
// left out on request, the dropped list's frame, indents, images and
// selection in the skin, and a read-only box that tells and changes nothing.

#include "tests/support/ColorPixels.h"
#include "SkinnedControlFixture.h"
#include "tests/support/PixelDifferences.h"

#include "skin/controls/comboex/SkComboBoxEx.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

#include "platform/window/ComboBoxRowMessages.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>
#include <vector>

namespace {

// Pixel order, red in the high byte, as bitmap rows and shots hold it. This is not TColor order,
// where red is the low byte.
constexpr std::uint32_t kExRed = 0x00FF0000u;
constexpr std::uint32_t kExBlue = 0x000000FFu;
constexpr int kExImage = 10;

class SkComboBoxExTest : public SkinnedControlTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the image list is owned by the form.
        SkinnedControlTest::SetUp();
        images = new TImageList(form.get());
        images->SetSize(kExImage, kExImage);
        // Plain opaque squares, red at index 0 and blue at index 1, so that a shot tells by colour
        // alone which image was drawn and where.
        images->AddPixels(TPixels(kExImage * kExImage, 0xFF000000u | kExRed));
        images->AddPixels(TPixels(kExImage * kExImage, 0xFF000000u | kExBlue));
    }
    // Fills a box with four items that show red normally and blue as the selected image, each
    // indented by its own index, and chooses item 0. The caller shows the form afterwards.
    TSkComboBoxEx* AddBox(TComboBoxExStyle style, int top = 20) {
        auto* box = Add<TSkComboBoxEx>(20, top, 170, 24);
        box->SetStyle(style);
        box->SetImages(images);
        for (int i = 0; i < 4; ++i) {
            TComboExItem item;
            item.Caption = "Папка " + std::to_string(i);
            item.ImageIndex = 0;
            item.SelectedImageIndex = 1;
            item.Indent = i;
            box->AddItemEx(item);
        }
        box->SetItemIndex(0);
        return box;
    }
    // The closed box as the skin's pieces make it: the section over what
    // lies behind and, with `arrow`, the arrow's normal frame centred in the button.
    std::unique_ptr<TBitmap> Composed(TBitmap& behind, TSkComboBoxEx& box, bool arrow) {
        TSkCommonData pieces(nullptr, false);
        pieces.SetSkinManager(&manager);
        pieces.SetSkinSection("COMBOBOX");
        // The indexes are looked up for the manager and section set just above, so this must
        // follow both and precede the painting.
        pieces.ResolveIndexes();
        auto image = std::make_unique<TBitmap>(box.Width(), box.Height(), TPixelFormat::pf32bit);
        PaintControlSkin(pieces, MakeParentCache(&behind, 0, 0), 0, true, *image, {0, 0},
                         TRect(0, 0, box.Width(), box.Height()));
        const int glyph = manager.Skin().StdIndexes.ComboGlyph;
        // Without the arrow, or when the skin has no valid one, the section alone is the expected
        // picture.
        if (!arrow || !manager.Skin().MaskIndexValid(glyph)) return image;
        const TSkMaskData& mask = manager.Skin().Masks[static_cast<std::size_t>(glyph)];
        const TRect button = box.ButtonRect();
        // Half of the spare room goes before the arrow: one 9 pixels wide in a button of 17 would
        // start 4 pixels in. The image serves as its own background, so transparent parts of the
        // arrow show the section painted before it.
        DrawMaskFrame(*image, {button.Left + (button.Width() - MaskFrameWidth(mask)) / 2,
                               (box.Height() - MaskFrameHeight(mask)) / 2},
                      0, MakeParentCache(image.get(), 0, 0), mask, kMaskFrameNormal);
        return image;
    }
    // The rectangle of a window's pixels equal to `pixel`; empty when none is.
    static TRect Extent(platform::HWND window, std::uint32_t pixel) {
        platform::RECT r{};
        platform::GetWindowRect(window, &r);
        const Shot shot(window);
        // Starts inside out, so the first match sets all four sides. Right and Bottom are
        // exclusive: a single match at (5, 7) gives (5, 7, 6, 8). Right is still -1 when nothing
        // matched.
        TRect found{1 << 20, 1 << 20, -1, -1};
        for (int y = 0; y < r.bottom - r.top; ++y)
            for (int x = 0; x < r.right - r.left; ++x)
                if (shot(x, y) == pixel) {
                    found.Left = std::min(found.Left, x);
                    found.Top = std::min(found.Top, y);
                    found.Right = std::max(found.Right, x + 1);
                    found.Bottom = std::max(found.Bottom, y + 1);
                }
        return found.Right < 0 ? TRect{} : found;
    }
    static platform::LRESULT Send(TWinControl* c, platform::UINT msg, platform::WPARAM w = 0, platform::LPARAM l = 0) {
        return platform::SendMessage(c->Handle(), msg, w, l);
    }
    TImageList* images = nullptr;
};

TEST_F(SkComboBoxExTest, TheClosedBoxIsItsSectionAndArrowWithTheChosenItemsSelectedImageInPlace) {
    auto* box = AddBox(TComboBoxExStyle::csExDropDownList);
    ShowForm();
    ASSERT_NE(box->InnerCombo(), nullptr);
    EXPECT_EQ(box->InnerCombo(), box->Combo().Handle());
    std::unique_ptr<TBitmap> behind = FormPixelsBehind(*box);
    std::unique_ptr<TBitmap> expected = Composed(*behind, *box, true);
    const TRect button = box->ButtonRect();
    EXPECT_EQ(button.Width(), platform::GetSystemMetrics(platform::SM_CXVSCROLL));
    // Only the three-pixel frame and the button are compared, since the text and the image between
    // them are not part of the composed picture.
    const PixelChoice frame = EdgeStrips(box->Width(), box->Height(), 3);
    EXPECT_EQ(CountPixelDifferences(box->Width(), box->Height(), ShownPixels(box->InnerCombo()), BitmapPixels(*expected),
                                    {[&](int x, int y) { return frame(x, y) || button.Contains({x, y}); }, 0,
                                     "frame and button"}),
              0);
    // The edit area: its text rectangle starts at 3, the image two pixels in,
    // centred in the rectangle's height.
    const int textHeight = box->Height() - 6;
    const TRect image = Extent(box->InnerCombo(), kExBlue);
    EXPECT_EQ(image, TRect(5, 3 + (textHeight - kExImage) / 2, 5 + kExImage, 3 + (textHeight - kExImage) / 2 + kExImage));
    EXPECT_TRUE(Extent(box->InnerCombo(), kExRed).IsEmpty()) << "the edit area shows the selected image";
}

TEST_F(SkComboBoxExTest, WithoutItsButtonTheBoxShowsNoArrowAndItsTextReachesTheFrame) {
    auto* box = AddBox(TComboBoxExStyle::csExDropDownList);
    ShowForm();
    // Kept from before the button goes, because ButtonRect has no width afterwards and this is the
    // area where an arrow left behind would show.
    const TRect withButton = box->ButtonRect();
    std::unique_ptr<TBitmap> behind = FormPixelsBehind(*box);
    box->SetShowButton(false);
    Settle();
    EXPECT_EQ(box->ButtonRect().Width(), 0);
    // The empty rectangle sits at the inner edge of the right frame, which lets the text area run
    // up to there.
    EXPECT_EQ(box->ButtonRect().Left, box->Width() - 2);
    std::unique_ptr<TBitmap> bare = Composed(*behind, *box, false);
    EXPECT_EQ(CountPixelDifferences(box->Width(), box->Height(), ShownPixels(box->InnerCombo()), BitmapPixels(*bare),
                                    {[&](int x, int y) { return withButton.Contains({x, y}); }, 0, "no button"}),
              0);
}

TEST_F(SkComboBoxExTest, TheDroppedListIsFramedAndIndentsItsItemsImagesByTenPixelsAStep) {
    auto* box = AddBox(TComboBoxExStyle::csExDropDownList);
    ShowForm();
    Send(box, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    EXPECT_TRUE(box->DropDownShown());
    ASSERT_NE(box->ListWrapper(), nullptr);
    const platform::HWND list = box->ListHandle();
    EXPECT_EQ(list, box->Combo().ListWindow()->Handle());
    platform::RECT r{};
    platform::GetWindowRect(list, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const std::uint32_t edge = RgbToPixel(static_cast<std::uint32_t>(manager.SkinData().BorderColor));
    // The skin's border colour must fill the outermost pixel all round, with no pixel differing.
    EXPECT_EQ(CountPixelDifferences(w, h, ShownPixels(list), [edge](int, int) { return edge; },
                                    {EdgeStrips(w, h, 1), 0, "the list's frame"}),
              0);
    const int row = box->ItemHeight();
    const Shot shot(list);
    for (int i = 0; i < 4; ++i) {
        // The middle of row i, below the one-pixel frame.
        const int y = 1 + i * row + row / 2;
        int first = -1;
        for (int x = 0; x < w && first < 0; ++x)
            if (shot(x, y) == kExRed) first = x;
        // One pixel of frame, two of gap, then ten for each indent step: 3, 13, 23 and 33. Item 0
        // is the chosen one and is still found by red, so the list draws the normal image where
        // the closed box draws the selected one.
        EXPECT_EQ(first, 1 + 2 + 10 * i) << "item " << i;
    }
    Send(box, platform::CB_SHOWDROPDOWN, 0);
    Settle();
    EXPECT_FALSE(box->DropDownShown());
}

TEST_F(SkComboBoxExTest, ADropDownBoxMarksOnlyTheChosenItemsTextAndADropDownListTheWholeRow) {
    const std::uint32_t listColor = RgbToPixel(GlobalHotColor(manager.Skin()));
    struct Case {
        TComboBoxExStyle style;
        bool wholeRow;
    } cases[] = {{TComboBoxExStyle::csExDropDown, false}, {TComboBoxExStyle::csExDropDownList, true}};
    int top = 20;
    for (const Case& c : cases) {
        // Each style gets a box of its own, the second 40 pixels lower so that the two do not
        // overlap.
        auto* box = AddBox(c.style, top);
        top += 40;
        ShowForm();
        Send(box, platform::CB_SHOWDROPDOWN, 1);
        Settle();
        ASSERT_TRUE(box->DroppedDown());
        const platform::HWND list = box->ListHandle();
        ASSERT_NE(list, nullptr);
        const int row = box->ItemHeight(), y = 1 + row / 2;
        const Shot shot(list);
        // Right of the text and left of the frame; the second row is not chosen.
        EXPECT_EQ(shot(130, y) != listColor, c.wholeRow);
        EXPECT_EQ(shot(130, y + row), listColor);
        // Beside the image, under the text's start, the selection shows in both.
        EXPECT_NE(shot(1 + 2 + kExImage + 3, 1 + 1), listColor);
        Send(box, platform::CB_SHOWDROPDOWN, 0);
        Settle();
    }
}

TEST_F(SkComboBoxExTest, WithoutTheSkinTheListLosesItsWrapperAndTheBoxTakesTheSystemColours) {
    auto* box = AddBox(TComboBoxExStyle::csExDropDownList);
    auto* own = AddBox(TComboBoxExStyle::csExDropDownList, 60);
    // The second box keeps the program's colours, as a counterpart to the first, which must give
    // its own up.
    own->SkinData()->SetCustomColor(true);
    for (TSkComboBoxEx* b : {box, own}) {
        b->SetColor(clYellow);
        b->Font()->SetColor(clRed);
    }
    ShowForm();
    // The list is dropped and closed once so that its wrapper exists before the skin is taken
    // away.
    Send(box, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    Send(box, platform::CB_SHOWDROPDOWN, 0);
    Settle();
    ASSERT_NE(box->ListWrapper(), nullptr);
    // The skin must have replaced nothing with the system colours yet, or the checks after the
    // switch would hold without any change.
    ASSERT_NE(box->Color(), clWindow);
    ASSERT_NE(box->Font()->Color(), clWindowText);
    // Fetched now, because ListHandle returns null once the wrapper is gone while the style of the
    // window is still to be read.
    const platform::HWND list = box->ListHandle();
    manager.SetActive(false);
    Settle();
    EXPECT_EQ(box->ListWrapper(), nullptr);
    EXPECT_EQ(box->ListHandle(), nullptr);
    EXPECT_EQ(platform::GetWindowLongPtr(list, platform::GWL_STYLE) & platform::WS_THICKFRAME, 0);
    EXPECT_EQ(box->Color(), clWindow);
    EXPECT_EQ(box->Font()->Color(), clWindowText);
    EXPECT_EQ(own->Color(), clYellow) << "a colour of the program's own stays";
}

TEST_F(SkComboBoxExTest, AReadOnlyBoxNeitherChangesNorTellsItsParent) {
    auto* box = AddBox(TComboBoxExStyle::csExDropDownList);
    box->SetReadOnly(true);
    ShowForm();
    std::vector<platform::WORD> codes;
    auto previous = form->WindowProc;
    form->WindowProc = [&](TMessage& m) {
        // Keeps just the notifications that name this box as their sender; the code is in the high
        // word of WParam.
        if (m.Msg == platform::WM_COMMAND && reinterpret_cast<platform::HWND>(m.LParam) == box->Handle())
            codes.push_back(platform::HIWORD(static_cast<platform::DWORD>(m.WParam)));
        previous(m);
    };
    // Twenty pixels in is well inside the text area and away from the button.
    const TPoint middle = box->ClientToScreen({20, box->Height() / 2});
    platform::testing::Click(middle.X, middle.Y);
    Settle();
    EXPECT_TRUE(box->Focused()) << "a click focuses";
    EXPECT_FALSE(box->DroppedDown()) << "and opens nothing";
    // Keys that would move the selection or open the list of a box that can be changed.
    for (platform::UINT key : {platform::VK_DOWN, platform::VK_END, platform::VK_F4}) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
        Settle();
    }
    // All the captions begin with this letter, so a search by typing would move from item 0 to the
    // next match.
    platform::testing::TypeText("П");
    Settle();
    EXPECT_EQ(box->ItemIndex(), 0);
    // A change the inner combo reports is not passed on.
    Send(&box->Combo(), platform::CB_SETCURSEL, 2);
    platform::SendMessage(box->Handle(), platform::WM_COMMAND,
                          platform::MAKEWPARAM(1, platform::CBN_SELCHANGE),
                          reinterpret_cast<platform::LPARAM>(box->InnerCombo()));
    Settle();
    // Other codes, such as those about focus, may reach the parent; a change or a drop-down may
    // not.
    for (platform::WORD code : codes)
        EXPECT_TRUE(code != platform::CBN_SELCHANGE && code != platform::CBN_DROPDOWN) << code;
    // The hook refers to locals of this test, so it must be gone before they are.
    form->WindowProc = previous;
}

}  // namespace

namespace {

// The glows asked for and freed, in place of the effects' windows.
std::vector<std::string> skComboExGlowCalls;

}  // namespace

// The mouse coming onto the box lights its section's glow, leaving puts it out.
TEST_F(SkComboBoxExTest, TheMouseComingOnLightsTheGlowAndLeavingPutsItOut) {
    UseClassicSkinWithOptions("COMBOBOX", {{"GLOW", "2"}});
    const TSkGlowFunctions effects = SkinGlowFunctions();
    // The glow functions are shared by the whole program, so the real ones come back even if the
    // test stops early.
    ScopeExit restore([&] { SetSkinGlowFunctions(effects); });
    constexpr int kGlow = 7;
    skComboExGlowCalls.clear();
    // These lambdas capture nothing: they note their calls in the vector at namespace scope, and
    // kGlow can be returned because it is a constant.
    SetSkinGlowFunctions({[](const TRect&, const TRect&, const std::string& section, TSkinManager*, platform::HWND,
                             int, const std::string&) {
                              skComboExGlowCalls.push_back("create " + section);
                              return kGlow;
                          },
                          [](std::int32_t& index) {
                              // A negative index means no glow is held, so such a call is not
                              // noted. After a real one the index is set to -1, which is what
                              // GlowIndex must read after the mouse has left.
                              if (index < 0) return;
                              skComboExGlowCalls.push_back("free " + std::to_string(index));
                              index = -1;
                          },
                          [] { skComboExGlowCalls.push_back("free all"); }, nullptr});
    TSkComboBoxEx* box = AddBox(TComboBoxExStyle::csExDropDownList);
    ShowForm();
    box->Perform(CM_MOUSEENTER, 0, 0);
    Settle();
    EXPECT_EQ(box->SkinData()->GlowIndex, kGlow);
    EXPECT_EQ(skComboExGlowCalls, (std::vector<std::string>{"create COMBOBOX"}));
    skComboExGlowCalls.clear();
    // The pointer itself is moved to the corner before the leave message, so that its position
    // agrees with what the box is told.
    platform::testing::MoveMouse(0, 0);
    box->Perform(CM_MOUSELEAVE, 0, 0);
    Settle();
    EXPECT_EQ(box->SkinData()->GlowIndex, -1);
    EXPECT_EQ(skComboExGlowCalls, (std::vector<std::string>{"free 7"}));
}

// A new item height makes the box build its picture again.
// A disabled editable box's edit line shows the cached disabled look, as
// the rest of the box does, not the plain grey of a disabled edit.
TEST_F(SkComboBoxExTest, ADisabledEditableBoxsEditLineShowsTheCache) {
    TSkComboBoxEx* box = AddBox(TComboBoxExStyle::csExDropDown);
    ShowForm();
    box->SetEnabled(false);
    Settle();
    // Invalidates the box with its children and paints them within the call, so the edit line, a
    // window of its own, is up to date in the shot.
    platform::RedrawWindow(box->Handle(), nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN | platform::RDW_UPDATENOW);
    Settle();
    // An editable combo holds its edit line as a child window; a pure drop-down list would have
    // none.
    const platform::HWND line = platform::GetWindow(box->Combo().Handle(), platform::GW_CHILD);
    ASSERT_NE(line, nullptr);
    platform::RECT outer{}, inner{};
    platform::GetWindowRect(box->Handle(), &outer);
    platform::GetWindowRect(line, &inner);
    // Both rectangles are in screen coordinates, so subtracting the box's corner gives the edit
    // line's place in the box, and with it in the cache bitmap.
    const TRect edit(inner.left - outer.left, inner.top - outer.top, inner.right - outer.left, inner.bottom - outer.top);
    ASSERT_FALSE(edit.IsEmpty());
    TBitmap& cache = *box->SkinData()->CacheBitmap;
    const Shot shot(box->Handle());
    const int differing = CountPixelDifferences(
        cache.Width(), cache.Height(), [&](int x, int y) { return shot(x, y); },
        [&](int x, int y) { return static_cast<std::uint32_t*>(cache.ScanLine(y))[x] & 0xFFFFFFu; },
        {[&](int x, int y) { return edit.Contains({x, y}); }, 0, "edit line", 3});
    EXPECT_EQ(differing, 0);
}

TEST_F(SkComboBoxExTest, ANewItemHeightMarksThePictureForRebuilding) {
    TSkComboBoxEx* box = AddBox(TComboBoxExStyle::csExDropDownList);
    ShowForm();
    // The picture must be up to date first, or the flag below would say nothing about the message.
    ASSERT_FALSE(box->SkinData()->BgDirty);
    // An index of -1 addresses the closed box's own field rather than the list's rows. The flag is
    // read right after, before a queued paint can run.
    box->Perform(platform::CB_SETITEMHEIGHT, static_cast<platform::WPARAM>(-1), 20);
    EXPECT_TRUE(box->SkinData()->BgDirty);
}

// The extended box leaves the application query unanswered, skinned or
// not, where the skinned combo box answers it either way.
TEST_F(SkComboBoxExTest, TheApplicationQueryIsLeftUnanswered) {
    auto* box = AddBox(TComboBoxExStyle::csExDropDownList);
    auto* combo = Add<TSkComboBox>(20, 80, 170, 24);
    ShowForm();
    const auto application = reinterpret_cast<platform::LRESULT>(Application);
    struct Case {
        TWinControl* control;
        bool skinned;
        platform::LRESULT answer;
    };
    // The extended box must answer 0 in both states, while the ordinary combo, asked without the
    // skin, returns the application object.
    for (const Case c : {Case{box, true, 0}, Case{box, false, 0}, Case{combo, false, application}}) {
        SCOPED_TRACE(std::string(c.control == box ? "extended" : "plain combo") + (c.skinned ? " skinned" : " unskinned"));
        manager.SetActive(c.skinned);
        Settle();
        EXPECT_EQ(Send(c.control, SkinCommandMsg, MakeSkinWParam(ScGetApplication)), c.answer);
        // This query is answered with 1 in each case, even with the skin off, so a 0 above is a
        // query left unanswered and not a message that went astray.
        EXPECT_EQ(Send(c.control, SkinCommandMsg, MakeSkinWParam(ScIsSkinned)), 1);
    }
}
