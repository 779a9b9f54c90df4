// The skinned combo box on a skinned form: its closed look in each state
// against an image composed from the skin's pieces, the dropped list's
// frame, items and scroll bar in the skin, the list wrapper's life, and a
// read-only combo that opens and picks nothing.

#include "SkinnedControlFixture.h"
#include "tests/support/ColorPixels.h"
#include "tests/support/PixelDifferences.h"

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/combos/SkComboBox.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/forms/scrollbars/ScrollWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/MeasureCanvas.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/ComboBoxEditMessages.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>
#include <vector>

namespace {

// Reads the scan line as 32-bit values, so the bitmap must be pf32bit and x and y must lie inside
// it; nothing here checks either. It returns a reference, which lets Pixels write through it as
// well as read. The top byte is alpha, so callers comparing with a plain colour mask the value
// with 0xFFFFFF first.
std::uint32_t& SkComboAt(TBitmap& bitmap, int x, int y) {
    return static_cast<std::uint32_t*>(bitmap.ScanLine(y))[x];
}

// The tests here share one course: add a combo, show the form, change its state by message, key or
// click, let Settle run, then read the window with Pixels. What was read is compared with
// Composed, with the combo's own cache, or with a colour at a chosen point.
class SkComboBoxTest : public SkinnedControlTest {
protected:
    // The items are named from 1 while indexes count from 0, so "Канал 4" is index 3; tests that
    // type a text and check ItemIndex rest on this. Each combo gets the same place, so a test
    // adding two this way must move or delete one before it clicks or looks at pixels.
    TSkComboBox* AddCombo(int items) {
        auto* combo = Add<TSkComboBox>(20, 20, 150, 24);
        combo->SetStyle(TComboBoxStyle::csDropDownList);
        for (int i = 0; i < items; ++i) combo->AddItem("Канал " + std::to_string(i + 1));
        return combo;
    }
    // The window's pixels, alpha set.
    static std::unique_ptr<TBitmap> Pixels(platform::HWND window) {
        // The bitmap takes the size of the whole window, frame included, and not of its client
        // area. Points read from it therefore count from the window's outer corner, which is why
        // rows of a list with a one-pixel frame start at y = 1 in the tests.
        platform::RECT r{};
        platform::GetWindowRect(window, &r);
        const Shot shot(window);
        auto bitmap = std::make_unique<TBitmap>(r.right - r.left, r.bottom - r.top, TPixelFormat::pf32bit);
        for (int y = 0; y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x) SkComboAt(*bitmap, x, y) = shot(x, y) | 0xFF000000u;
        return bitmap;
    }
    // The closed combo as the skin's pieces make it: the section in `state`
    // over what lies behind, and the arrow's frame `arrowFrame` centred in the button.
    std::unique_ptr<TBitmap> Composed(TBitmap& behind, TSkComboBox& combo, int state, int arrowFrame) {
        // The pieces come from a fresh record set up with the same manager and not from the
        // combo's SkinData, so a mistake in the combo's own state can't also appear in the
        // expected image. The manager and the section are set before ResolveIndexes, which has
        // nothing to look up without them.
        TSkCommonData pieces(nullptr, false);
        pieces.SetSkinManager(&manager);
        pieces.SetSkinSection("COMBOBOX");
        pieces.ResolveIndexes();
        auto image = std::make_unique<TBitmap>(combo.Width(), combo.Height(), TPixelFormat::pf32bit);
        PaintControlSkin(pieces, MakeParentCache(&behind, 0, 0), state, true, *image, {0, 0},
                         TRect(0, 0, combo.Width(), combo.Height()));
        const int glyph = manager.Skin().StdIndexes.ComboGlyph;
        EXPECT_TRUE(manager.Skin().MaskIndexValid(glyph));
        // The expectation above reports a missing arrow glyph but doesn't stop the function, so
        // this return keeps the index from reaching into Masks. An ASSERT can't be used here,
        // because it returns without a value and this function returns an image.
        if (!manager.Skin().MaskIndexValid(glyph)) return image;
        const TSkMaskData& mask = manager.Skin().Masks[static_cast<std::size_t>(glyph)];
        const TRect button = combo.ButtonRect();
        // The arrow is centred across the button but down the combo's whole height. With a button
        // 18 wide starting at 130 and a frame 8 wide, the left edge is 130 + (18 - 8) / 2 = 135.
        // The image is passed as its own background, so the section must already be painted for
        // the arrow to lie over it.
        DrawMaskFrame(*image, {button.Left + (button.Width() - MaskFrameWidth(mask)) / 2,
                               (combo.Height() - MaskFrameHeight(mask)) / 2},
                      arrowFrame, MakeParentCache(image.get(), 0, 0), mask, kMaskFrameNormal);
        return image;
    }
    // Compares without a label, for pairs where a difference may be the wanted result. The size
    // comes from the first bitmap, so the second must be at least as large.
    static int CountDifferent(TBitmap& a, TBitmap& b) {
        return CountPixelDifferences(a.Width(), a.Height(), BitmapPixels(a), BitmapPixels(b), {{}, 0, {}, 0});
    }
    // The size comes from the expected image, so a larger shown window is compared only over that
    // area. The label goes along with the comparison to tell the states of one test apart.
    static int Differences(TBitmap& shown, TBitmap& expected, const char* what) {
        return CountPixelDifferences(expected.Width(), expected.Height(), BitmapPixels(shown), BitmapPixels(expected),
                                     {{}, 0, what, 4});
    }
    // SendMessage returns once the window has handled the message, so its direct effects can be
    // checked at once. Painting may still be waiting, which is why tests call Settle before they
    // read pixels.
    static platform::LRESULT Send(TWinControl* c, platform::UINT msg, platform::WPARAM w = 0, platform::LPARAM l = 0) {
        return platform::SendMessage(c->Handle(), msg, w, l);
    }
};

TEST_F(SkComboBoxTest, TheClosedComboIsItsSectionAndTheArrowOfItsStateInEachState) {
    auto* combo = AddCombo(3);
    ShowForm();
    // Taken once, before the combo enters any of the states, and used as the background of each
    // composed image.
    std::unique_ptr<TBitmap> behind = FormPixelsBehind(*combo);

    struct Case {
        const char* What;
        std::function<void()> Enter;
        int SectionState;
        int ArrowFrame;
        std::function<void()> Leave;
    };
    // Each case names the section state and the arrow frame that Composed must use, with a way in
    // and a way out so the next case starts from rest. The two numbers differ for the dropped
    // combo: its section stays in state 0 while its arrow takes frame 2.
    const std::vector<Case> cases = {
        {"normal", [] {}, 0, 0, [] {}},
        {"hot", [&] { combo->Perform(CM_MOUSEENTER, 0, 0); }, 1, 1, [&] { combo->Perform(CM_MOUSELEAVE, 0, 0); }},
        {"dropped", [&] { Send(combo, platform::CB_SHOWDROPDOWN, 1); }, 0, 2,
         [&] { Send(combo, platform::CB_SHOWDROPDOWN, 0); }},
    };
    // The pictures outlive the loop because the hot one, at index 1, is compared with the normal
    // one at index 0 afterwards, and the normal one again with the focused look. Adding or
    // reordering cases moves these indexes.
    std::vector<std::unique_ptr<TBitmap>> shown;
    for (const Case& c : cases) {
        c.Enter();
        Settle();
        shown.push_back(Pixels(combo->Handle()));
        std::unique_ptr<TBitmap> expected = Composed(*behind, *combo, c.SectionState, c.ArrowFrame);
        EXPECT_EQ(Differences(*shown.back(), *expected, c.What), 0) << c.What;
        c.Leave();
        Settle();
    }
    // The hot arrow is not the normal one.
    EXPECT_GT(CountDifferent(*shown[1], *shown[0]), 0) << "hot against normal";

    // Focused, the drop-down list's edit area shows the selection's colour.
    combo->SetFocus();
    Settle();
    std::unique_ptr<TBitmap> focused = Pixels(combo->Handle());
    const int selection = manager.FindSectionIndex("SELECTION");
    ASSERT_GE(selection, 0);
    // The section's colour may be a system colour, so ColorToRGB resolves it first. RgbToPixel
    // then turns the red-low order of a TColor into the blue-low order of a bitmap pixel; without
    // it red and blue would be swapped in the comparison.
    const auto selectionColor =
        static_cast<std::uint32_t>(ColorToRGB(static_cast<TColor>(manager.Skin().GeneralData[static_cast<std::size_t>(selection)].Color)));
    EXPECT_EQ(SkComboAt(*focused, 5, combo->Height() / 2) & 0xFFFFFFu, RgbToPixel(selectionColor));
    // The same point in the unfocused picture must have another colour. This ties the selection's
    // colour to the focus and not to the combo's ordinary face.
    EXPECT_NE(SkComboAt(*shown[0], 5, combo->Height() / 2) & 0xFFFFFFu, RgbToPixel(selectionColor));
}

TEST_F(SkComboBoxTest, TheDroppedListHasTheSkinsFrameItsItemsAndASkinnedBar) {
    auto* combo = AddCombo(30);
    // Thirty items with eight rows shown make the list scroll, which the bar checks below need.
    // Picking item 0 puts the selected row at the top, where its position is known.
    combo->DropDownCount = 8;
    combo->SetItemIndex(0);
    ShowForm();
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    ASSERT_NE(combo->ListWindow(), nullptr);
    const platform::HWND list = combo->ListWindow()->Handle();
    EXPECT_EQ(combo->ListHandle(), list) << "taken when the list first asked for its colours";
    ASSERT_NE(combo->ListWrapper(), nullptr);
    // DropDownShown is the combo's own note that its list is down, and is checked apart from
    // DroppedDown. The two can disagree: a command from the list clears this one while the list
    // has not yet been told to close.
    EXPECT_TRUE(combo->DropDownShown());

    std::unique_ptr<TBitmap> shown = Pixels(list);
    const int w = shown->Width(), h = shown->Height();
    const std::uint32_t edge = RgbToPixel(static_cast<std::uint32_t>(manager.SkinData().BorderColor));
    // The expected picture is the border colour at each point, and EdgeStrips limits the
    // comparison to the outermost line of pixels. The items inside are therefore not held against
    // the border colour.
    EXPECT_EQ(CountPixelDifferences(w, h, BitmapPixels(*shown), [edge](int, int) { return edge; },
                                    {EdgeStrips(w, h, 1), 0, "the frame is one line of the skin's border colour"}),
              0);

    // The chosen item in the selection's colour, the others on the skin's list colour.
    const int row = combo->ItemHeight();
    const std::uint32_t selection = RgbToPixel(SelectionColor(manager.Skin(), true));
    const std::uint32_t listColor = RgbToPixel(GlobalHotColor(manager.Skin()));
    // Right of the texts, left of the bar.
    const int x = 100;
    // Rows start at y = 1, below the frame, and the point is the middle of a row. With rows 18
    // high, item 0 is read at 1 + 9 = 10 and item 2 at 1 + 36 + 9 = 46.
    EXPECT_EQ(SkComboAt(*shown, x, 1 + row / 2) & 0xFFFFFFu, selection);
    EXPECT_EQ(SkComboAt(*shown, x, 1 + 2 * row + row / 2) & 0xFFFFFFu, listColor);

    // Thirty items in eight rows: the skinned bar stands beside them.
    TxScrollWnd& wrapper = *combo->ListWrapper();
    ASSERT_NE(wrapper.VertBar, nullptr);
    EXPECT_TRUE(wrapper.VertBar->BarVisible);
    platform::RECT window{};
    platform::GetWindowRect(list, &window);
    // The bar's rectangle is compared with the window's and used for a click without conversion,
    // so it is in screen coordinates. The 1 on either side leaves room for the frame line.
    const TRect bar = wrapper.VertBarRect();
    EXPECT_GT(bar.Height(), 0);
    EXPECT_LE(bar.Right, window.right - 1) << "inside the frame";
    EXPECT_GE(bar.Top, window.top + 1);
    // A click on the bar scrolls and picks nothing.
    platform::testing::Click(bar.Left + bar.Width() / 2, bar.Bottom - 3);
    Settle();
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 0);
    // The click lands three pixels above the bar's lower end, so the first visible row must have
    // moved down from 0. Together with the unchanged ItemIndex and the list still open, this shows
    // the click was taken as scrolling and not as a choice.
    EXPECT_GT(platform::SendMessage(list, platform::LB_GETTOPINDEX, 0, 0), 0);
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
    Settle();
    EXPECT_FALSE(combo->DropDownShown());
}

TEST_F(SkComboBoxTest, WithoutTheSkinTheListLosesItsWrapperAndKeepsAPlainBorderAndTheComboTheSystemColours) {
    auto* combo = AddCombo(3);
    ShowForm();
    // Opening the list once makes it ask for its colours, and that is when the combo takes its
    // handle and wraps it. Without this step there would be no wrapper for the switch-off to
    // remove.
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
    ASSERT_NE(combo->ListWrapper(), nullptr);
    ASSERT_NE(combo->Color(), clWindow);
    // The handle is kept in a local because ListHandle gives null once the skin is off, while the
    // window itself lives on. The style and pixel checks below need that window.
    const platform::HWND list = combo->ListHandle();
    manager.SetActive(false);
    Settle();
    EXPECT_EQ(combo->ListWrapper(), nullptr);
    EXPECT_EQ(combo->ListHandle(), nullptr);
    EXPECT_EQ(combo->Color(), clWindow);
    EXPECT_EQ(combo->Font()->Color(), clWindowText);
    // The style is read from the window left behind after the wrapper has gone. It must have a
    // thin border and no sizing frame.
    const auto style = platform::GetWindowLongPtr(list, platform::GWL_STYLE);
    EXPECT_NE(style & platform::WS_BORDER, 0);
    EXPECT_EQ(style & platform::WS_THICKFRAME, 0);
    // Plain again: the chosen item in the system's highlight.
    combo->SetItemIndex(1);
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    std::unique_ptr<TBitmap> shown = Pixels(list);
    const int row = combo->ItemHeight();
    // Item 1 is the second row, so its middle is one row and a half below the one-pixel border.
    // The system's highlight is resolved to real RGB before it is compared, since clHighlight is
    // only a reference to a system colour.
    EXPECT_EQ(SkComboAt(*shown, 100, 1 + row + row / 2) & 0xFFFFFFu,
              RgbToPixel(static_cast<std::uint32_t>(ColorToRGB(clHighlight))));
    EXPECT_EQ(combo->ListWrapper(), nullptr) << "no wrapper while unskinned";
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
}

TEST_F(SkComboBoxTest, AHandlerDrawsItsItemsInItemCoordinates) {
    auto* combo = AddCombo(4);
    combo->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    std::vector<int> drawn;
    // The handler fills exactly the rectangle it is given, blue for even indexes and red for odd
    // ones. A rectangle with the wrong origin would put the colour in another row or outside the
    // picture, and the check of each row's middle below would find it.
    combo->OnDrawItem = [combo, &drawn](TWinControl*, int index, TRect r, TOwnerDrawState) {
        drawn.push_back(index);
        combo->Canvas()->Brush()->SetColor(index % 2 ? clRed : clBlue);
        combo->Canvas()->FillRect(r);
    };
    ShowForm();
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    EXPECT_FALSE(drawn.empty());
    std::unique_ptr<TBitmap> shown = Pixels(combo->ListHandle());
    const int row = combo->ItemHeight();
    // The expected values are in pixel order, with red in the high byte: 0xFF0000 is the clRed of
    // items 1 and 3, and 0x0000FF the clBlue of items 0 and 2.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(SkComboAt(*shown, 10, 1 + i * row + row / 2) & 0xFFFFFFu, i % 2 ? 0xFF0000u : 0x0000FFu) << i;
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
}

TEST_F(SkComboBoxTest, AReadOnlyComboTakesTheFocusButOpensAndPicksNothing) {
    auto* combo = AddCombo(5);
    combo->SetItemIndex(2);
    combo->SetReadOnly(true);
    int doubleClicks = 0;
    combo->OnDblClick = [&doubleClicks](TObject*) { ++doubleClicks; };
    ShowForm();
    TPoint at = combo->ClientToScreen({20, 10});
    platform::testing::Click(at.X, at.Y);
    Settle();
    EXPECT_EQ(platform::GetFocus(), combo->Handle());
    EXPECT_FALSE(combo->DroppedDown()) << "a click only focuses";
    // F4 would open the list and the arrows and End would move the choice in a writable combo.
    // Starting from index 2 of five leaves room in both directions, so a move either way would
    // show in ItemIndex.
    for (platform::UINT key : {platform::VK_F4, platform::VK_DOWN, platform::VK_UP, platform::VK_END,
                               static_cast<platform::UINT>('K')}) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
        Settle();
        EXPECT_FALSE(combo->DroppedDown()) << key;
        EXPECT_EQ(combo->ItemIndex(), 2) << key;
    }
    // Sent straight to the window, not clicked, so the result doesn't depend on double-click
    // timing. Being read-only stops the choice from changing but not this event.
    Send(combo, platform::WM_LBUTTONDBLCLK, 0, 0);
    EXPECT_EQ(doubleClicks, 1);
    // The counterpart of the loop: Down moves the choice from 2 to 3 once the combo is writable.
    // It proves that the keys do reach the combo, so the loop did not pass merely because they
    // went nowhere.
    combo->SetReadOnly(false);
    platform::testing::PressKey(platform::VK_DOWN);
    platform::testing::ReleaseKey(platform::VK_DOWN);
    Settle();
    EXPECT_EQ(combo->ItemIndex(), 3) << "the same key works once writable";
}

TEST_F(SkComboBoxTest, AnEditableComboTypesInItsEditLineAndItsListClosesByKey) {
    auto* combo = AddCombo(5);
    combo->SetStyle(TComboBoxStyle::csDropDown);
    ShowForm();
    const platform::HWND edit = combo->EditHandle();
    ASSERT_NE(edit, nullptr);
    // A click on the text goes into the edit line, beside the skin's button.
    TPoint at = combo->ClientToScreen({20, combo->Height() / 2});
    platform::testing::Click(at.X, at.Y);
    Settle();
    EXPECT_EQ(platform::GetFocus(), edit);
    EXPECT_TRUE(combo->Focused());
    platform::RECT r{};
    platform::GetWindowRect(edit, &r);
    // The edit line must end at least three pixels short of the button, or it would cover part of
    // the skin's picture of it.
    EXPECT_LE(r.right - r.left, combo->ButtonRect().Left - 3);
    // Typing the whole text of an item also selects it: "Канал 4" is the fourth item, so the index
    // becomes 3.
    platform::testing::TypeText("Канал 4");
    Settle();
    EXPECT_EQ(combo->ItemIndex(), 3);
    struct Case {
        platform::UINT modifier, key;
    } cases[] = {{0, platform::VK_F4}, {platform::VK_MENU, platform::VK_DOWN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A modifier of 0 means the key is pressed alone. Otherwise the modifier goes down first
        // and comes up last, so that Down arrives as Alt+Down, which opens the list, and not as a
        // plain Down, which would move the choice.
        if (c.modifier) platform::testing::PressKey(c.modifier);
        platform::testing::PressKey(c.key);
        platform::testing::ReleaseKey(c.key);
        if (c.modifier) platform::testing::ReleaseKey(c.modifier);
        Settle();
        ASSERT_TRUE(combo->DroppedDown());
        platform::testing::PressKey(platform::VK_ESCAPE);
        platform::testing::ReleaseKey(platform::VK_ESCAPE);
        Settle();
        EXPECT_FALSE(combo->DroppedDown());
        // The list's window outlives the closing and is only hidden, so its handle can still be
        // asked about here.
        EXPECT_FALSE(platform::IsWindowVisible(combo->ListWindow()->Handle()));
    }
}

TEST_F(SkComboBoxTest, AReadOnlyEditableComboKeepsItsTextWhateverKeyEditsIt) {
    auto* combo = AddCombo(5);
    combo->SetStyle(TComboBoxStyle::csDropDown);
    combo->SetItemIndex(1);
    combo->SetReadOnly(true);
    ShowForm();
    combo->SetFocus();
    Settle();
    ASSERT_EQ(platform::GetFocus(), combo->EditHandle());
    struct Case {
        platform::UINT modifier, key;
    } cases[] = {{0, platform::VK_DELETE}, {0, platform::VK_BACK}, {platform::VK_SHIFT, platform::VK_INSERT},
                 {platform::VK_CONTROL, 'X'}, {0, 'Q'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Selects the first three characters anew before each key, so Delete, Backspace, cutting,
        // pasting and typing would each have something to remove or replace. With nothing selected
        // at the start of the line, Backspace would leave the text alone even in a writable combo.
        platform::SendMessage(combo->Handle(), platform::CB_SETEDITSEL, 0, platform::MAKELPARAM(0, 3));
        if (c.modifier) platform::testing::PressKey(c.modifier);
        platform::testing::PressKey(c.key);
        platform::testing::ReleaseKey(c.key);
        if (c.modifier) platform::testing::ReleaseKey(c.modifier);
        Settle();
        EXPECT_EQ(combo->Text(), "Канал 2");
    }
    combo->SetReadOnly(false);
    // Positions count characters and not bytes: 0 to 6 covers the five letters of "Канал" and the
    // space, which take 11 bytes in UTF-8. Deleting them leaves "2".
    platform::SendMessage(combo->Handle(), platform::CB_SETEDITSEL, 0, platform::MAKELPARAM(0, 6));
    platform::testing::PressKey(platform::VK_DELETE);
    platform::testing::ReleaseKey(platform::VK_DELETE);
    Settle();
    EXPECT_EQ(combo->Text(), "2") << "the same key edits once writable";
}

// Read-only, the edit line's key presses and releases reach none of the
// combo's key events, and its editing commands change nothing; copying
// still works. Writable, the same keys reach them.
TEST_F(SkComboBoxTest, AReadOnlyEditableComboTellsNoKeyOfItsEditLine) {
    auto* combo = AddCombo(5);
    // This second combo is there to receive the focus when Tab is pressed at the end.
    auto* next = Add<TSkComboBox>(20, 200, 150, 24);
    combo->SetStyle(TComboBoxStyle::csDropDown);
    combo->SetItemIndex(1);
    ShowForm();
    combo->SetFocus();
    Settle();
    ASSERT_EQ(platform::GetFocus(), combo->EditHandle());
    int downs = 0, ups = 0;
    combo->OnKeyDown = [&](TObject*, platform::WORD&, TShiftState) { ++downs; };
    combo->OnKeyUp = [&](TObject*, platform::WORD&, TShiftState) { ++ups; };
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        combo->SetReadOnly(readOnly);
        // Both counters start again for each mode. Three keys go down and up, so the writable pass
        // must count 3 and 3 where the read-only pass counts none.
        downs = ups = 0;
        for (const platform::UINT key : {platform::VK_DELETE, platform::VK_F2, platform::VK_RETURN}) {
            platform::testing::PressKey(key);
            platform::testing::ReleaseKey(key);
        }
        Settle();
        EXPECT_EQ(downs, readOnly ? 0 : 3);
        EXPECT_EQ(ups, readOnly ? 0 : 3);
    }
    combo->SetReadOnly(true);
    // The writable pass let Delete through to the edit line, so the text is set again before the
    // commands are tried. The selection set next gives WM_CLEAR and WM_CUT something to take away.
    combo->SetText("Канал 2");
    platform::SendMessage(combo->Handle(), platform::CB_SETEDITSEL, 0, platform::MAKELPARAM(0, 6));
    // These go directly to the edit window and not through the keyboard, so refusing keys alone
    // would not be enough to keep the text.
    for (const platform::UINT command : {platform::WM_CLEAR, platform::WM_CUT, platform::WM_PASTE})
        platform::SendMessage(combo->EditHandle(), command, 0, 0);
    Settle();
    EXPECT_EQ(combo->Text(), "Канал 2");
    // Tab still moves on: the form takes it before the combo's own keys.
    platform::testing::PressKey(platform::VK_TAB);
    platform::testing::ReleaseKey(platform::VK_TAB);
    Settle();
    EXPECT_TRUE(next->Focused());
}

}  // namespace

namespace {

TEST_F(SkComboBoxTest, ASimpleCombosListBelowItsEditLineIsSkinnedAsTheDroppedOneIs) {
    auto* combo = Add<TSkComboBox>(20, 20, 150, 130);
    combo->SetStyle(TComboBoxStyle::csSimple);
    for (int i = 0; i < 20; ++i) combo->AddItem("Канал " + std::to_string(i + 1));
    combo->SetItemIndex(1);
    ShowForm();
    // A simple combo shows its list without being dropped, so list, handle and wrapper must exist
    // as soon as the form is shown, while DroppedDown stays false.
    ASSERT_NE(combo->ListWindow(), nullptr);
    const platform::HWND list = combo->ListWindow()->Handle();
    EXPECT_EQ(combo->ListHandle(), list) << "taken when the list first asked for its colours";
    ASSERT_NE(combo->ListWrapper(), nullptr);
    EXPECT_FALSE(combo->DroppedDown());
    // The edit line's cache only: the list's place is the list's, and the edit window lies above it.
    EXPECT_EQ(combo->SkinData()->CacheBitmap->Height(), combo->ItemHeight() + 8);
    platform::RECT editWindow{}, listWindow{};
    platform::GetWindowRect(combo->EditHandle(), &editWindow);
    platform::GetWindowRect(list, &listWindow);
    EXPECT_LE(editWindow.bottom, listWindow.top);
    EXPECT_EQ(combo->Text(), "Канал 2");

    TxScrollWnd& wrapper = *combo->ListWrapper();
    ASSERT_NE(wrapper.VertBar, nullptr);
    EXPECT_TRUE(wrapper.VertBar->BarVisible) << "twenty items do not fit";
    platform::RECT window{};
    platform::GetWindowRect(list, &window);
    const TRect bar = wrapper.VertBarRect();
    EXPECT_GT(bar.Height(), 0);
    EXPECT_LE(bar.Right, window.right);

    // The chosen item in the selection's colour, the others on the skin's list colour.
    platform::RECT client{};
    platform::GetClientRect(list, &client);
    platform::POINT origin{0, 0};
    platform::ClientToScreen(list, &origin);
    // Shot counts from the window's corner but rows count from the client area, so dx and dy carry
    // the width of whatever frame lies between them. The rows read are item 1, the chosen one, and
    // item 3.
    const int dx = origin.x - window.left, dy = origin.y - window.top, row = combo->ItemHeight();
    const Shot shot(list);
    EXPECT_EQ(shot(dx + 100, dy + row + row / 2), RgbToPixel(SelectionColor(manager.Skin(), true)));
    EXPECT_EQ(shot(dx + 100, dy + 3 * row + row / 2), RgbToPixel(GlobalHotColor(manager.Skin())));

    // Keys pick and the list follows; a click on a row picks it.
    combo->SetFocus();
    Settle();
    platform::testing::PressKey(platform::VK_DOWN);
    platform::testing::ReleaseKey(platform::VK_DOWN);
    Settle();
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(platform::SendMessage(list, platform::LB_GETCURSEL, 0, 0), 2);
    // Click takes screen coordinates, so the row is counted from the client origin and not from
    // the shot's corner. Four whole rows and a half down is item 4, "Канал 5", provided the list
    // is still at its top, as it is after one step from item 1 to 2.
    platform::testing::Click(origin.x + 30, origin.y + 4 * row + row / 2);
    Settle();
    EXPECT_EQ(combo->ItemIndex(), 4);
    EXPECT_EQ(combo->Text(), "Канал 5");
    EXPECT_FALSE(combo->DroppedDown());
}

}  // namespace

namespace {

TEST_F(SkComboBoxTest, ANewStyleBringsANewListWindowAndTheWrapperFollowsIt) {
    auto* combo = AddCombo(30);
    ShowForm();
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
    Settle();
    const platform::HWND first = combo->ListHandle();
    ASSERT_NE(first, nullptr);
    // The style change discards the list window wrapped so far. The list has to be dropped again
    // before the checks, because the combo takes a list's handle when that list first asks for its
    // colours.
    combo->SetStyle(TComboBoxStyle::csDropDown);
    Settle();
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    ASSERT_NE(combo->ListWindow(), nullptr);
    const platform::HWND second = combo->ListWindow()->Handle();
    EXPECT_EQ(combo->ListHandle(), second);
    ASSERT_NE(combo->ListWrapper(), nullptr);
    // The wrapper must be bound to the new window. One still holding the first handle would skin a
    // window that is no longer the combo's list.
    EXPECT_EQ(combo->ListWrapper()->WindowHandle, second);
    // The new list wears the skin's frame.
    platform::RECT r{};
    platform::GetWindowRect(second, &r);
    const std::uint32_t edge = RgbToPixel(static_cast<std::uint32_t>(manager.SkinData().BorderColor));
    EXPECT_EQ(Shot(second)(0, (r.bottom - r.top) / 2), edge);
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
}

}  // namespace

namespace {

// The glows asked for and freed, in place of the effects' windows.
std::vector<std::string> skComboGlowCalls;

}  // namespace

TEST_F(SkComboBoxTest, TheMouseComingOnLightsTheSectionsGlowAndLeavingPutsEveryGlowOut) {
    UseClassicSkinWithOptions("COMBOBOX", {{"GLOW", "2"}});
    const TSkGlowFunctions effects = SkinGlowFunctions();
    // The glow functions are shared by the whole program, so the saved set is put back on leaving
    // the test, also when it ends early. Otherwise later tests would call the lambdas below.
    ScopeExit restore([&] { SetSkinGlowFunctions(effects); });
    constexpr int kGlow = 7;
    skComboGlowCalls.clear();
    SetSkinGlowFunctions({[](const TRect&, const TRect&, const std::string& section, TSkinManager*, platform::HWND,
                             int, const std::string&) {
                              skComboGlowCalls.push_back("create " + section);
                              return kGlow;
                          },
                          [](std::int32_t& index) {
                              // A negative index means no glow is lit. Setting it to -1 after
                              // freeing makes a second release of the same index record nothing,
                              // so "free 7" can appear just once.
                              if (index < 0) return;
                              skComboGlowCalls.push_back("free " + std::to_string(index));
                              index = -1;
                          },
                          [] { skComboGlowCalls.push_back("free all"); }, nullptr});
    auto* combo = AddCombo(3);
    ShowForm();
    combo->Perform(CM_MOUSEENTER, 0, 0);
    Settle();
    EXPECT_EQ(combo->SkinData()->GlowIndex, kGlow);
    EXPECT_EQ(skComboGlowCalls, (std::vector<std::string>{"create COMBOBOX"}));
    skComboGlowCalls.clear();
    combo->Perform(CM_MOUSELEAVE, 0, 0);
    Settle();
    EXPECT_EQ(combo->SkinData()->GlowIndex, -1);
    // The order counts: the combo's own glow is freed first, which resets its GlowIndex, and then
    // the call that puts out the rest follows.
    EXPECT_EQ(skComboGlowCalls, (std::vector<std::string>{"free 7", "free all"}));
}

// A command reaching the combo while its list is down (a child's
// notification) ends the pressed arrow at once, as the list's closing does.
TEST_F(SkComboBoxTest, ACommandWhileTheListIsDownGivesTheArrowItsRestingLook) {
    auto* combo = AddCombo(3);
    ShowForm();
    std::unique_ptr<TBitmap> behind = FormPixelsBehind(*combo);
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    ASSERT_TRUE(combo->DropDownShown());
    TComboListWindow* list = combo->ListWindow();
    ASSERT_NE(list, nullptr);
    // In WM_COMMAND the low word is the control's id, here 0, the high word is the notification,
    // and the last parameter is the window that sent it. The message is made up here, so the
    // list's choice does not really change.
    Send(combo, platform::WM_COMMAND, platform::MAKEWPARAM(0, platform::LBN_SELCHANGE),
         reinterpret_cast<platform::LPARAM>(list->Handle()));
    EXPECT_FALSE(combo->DropDownShown());
    // The expected look is the resting one, state 0 with arrow frame 0, although the list is told
    // to close only at the end of the test. The command alone must have brought the arrow back.
    std::unique_ptr<TBitmap> expected = Composed(*behind, *combo, 0, 0);
    EXPECT_EQ(Differences(*Pixels(combo->Handle()), *expected, "after the command"), 0);
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
}

TEST_F(SkComboBoxTest, AReadOnlyComboTakesNoCommandOfItsChildren) {
    auto* combo = AddCombo(3);
    ShowForm();
    Send(combo, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    ASSERT_TRUE(combo->DropDownShown());
    TComboListWindow* list = combo->ListWindow();
    ASSERT_NE(list, nullptr);
    // Made read-only after the list is down, since a read-only combo wouldn't open for the user.
    // The same command is then sent in both modes, so the different outcome can come only from the
    // mode.
    combo->SetReadOnly(true);
    Send(combo, platform::WM_COMMAND, platform::MAKEWPARAM(0, platform::LBN_SELCHANGE),
         reinterpret_cast<platform::LPARAM>(list->Handle()));
    EXPECT_TRUE(combo->DropDownShown()) << "swallowed while read-only";
    combo->SetReadOnly(false);
    Send(combo, platform::WM_COMMAND, platform::MAKEWPARAM(0, platform::LBN_SELCHANGE),
         reinterpret_cast<platform::LPARAM>(list->Handle()));
    EXPECT_FALSE(combo->DropDownShown());
    Send(combo, platform::CB_SHOWDROPDOWN, 0);
}

// The edit line of an editable combo stays blank while the combo is idle,
// disabled or read-only, so the skin's picture of it (text, disabled look)
// shows there; being edited, it paints itself.
// While an animation holds painting back, a frame request paints the
// combo from its cache; otherwise it paints nothing.
TEST_F(SkComboBoxTest, AFrameRequestDuringAnAnimationPaintsTheCache) {
    auto* combo = AddCombo(3);
    combo->SetItemIndex(1);
    ShowForm();
    Settle();
    TBitmap& cache = *combo->SkinData()->CacheBitmap;
    // Paints the window green directly on its own DC, without invalidating it, so nothing asks for
    // a repaint and the green stays until the combo paints over it. The brush and the DC are given
    // back on each call.
    const auto scribble = [&] {
        const platform::HDC dc = platform::GetWindowDC(combo->Handle());
        platform::RECT all{0, 0, combo->Width(), combo->Height()};
        const platform::HBRUSH brush = platform::CreateSolidBrush(0x00FF00);
        platform::FillRect(dc, &all, brush);
        platform::DeleteObject(brush);
        platform::ReleaseDC(combo->Handle(), dc);
    };
    for (const bool animating : {false, true}) {
        SCOPED_TRACE(animating ? "animating" : "at rest");
        scribble();
        AnimationRunning = animating;
        // A region value of 1 means the whole window. The flag is raised only around this message,
        // because it is global and would otherwise affect the reading of the pixels and later
        // tests.
        Send(combo, platform::WM_NCPAINT, 1);
        AnimationRunning = false;
        std::unique_ptr<TBitmap> shown = Pixels(combo->Handle());
        // Both outcomes are measured against the cache. At rest more than half the pixels must
        // still differ, 1800 of 3600 for a cache of 150 by 24; a looser test than a full count
        // allows for cache pixels that happen to match the green.
        const int differing = CountDifferent(*shown, cache);
        if (animating)
            EXPECT_EQ(differing, 0);
        else
            EXPECT_GT(differing, cache.Width() * cache.Height() / 2) << "nothing painted";
    }
}

TEST_F(SkComboBoxTest, TheEditLineShowsTheSkinsPictureUnlessItIsBeingEdited) {
    auto* combo = AddCombo(3);
    combo->SetStyle(TComboBoxStyle::csDropDown);
    combo->SetItemIndex(1);
    auto* other = AddCombo(1);
    // Moves the second combo clear of the first, which has the same place. It is there to hold the
    // focus while the first is idle or disabled.
    other->SetTop(70);
    ShowForm();
    const struct {
        const char* what;
        bool focused, enabled, readOnly, painted;
    } cases[] = {
        {"idle", false, true, false, false},
        {"disabled", false, false, false, false},
        {"read-only and focused", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        combo->SetEnabled(c.enabled);
        combo->SetReadOnly(c.readOnly);
        (c.focused ? static_cast<TWinControl*>(combo) : other)->SetFocus();
        // Marks the cached picture as out of date, so it is drawn again for the state just set.
        // RedrawWindow then repaints at once and includes the child windows; without that flag the
        // edit line could keep the look of the previous case.
        combo->SkinData()->BgDirty = true;
        combo->Invalidate();
        platform::RedrawWindow(combo->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN | platform::RDW_UPDATENOW);
        Settle();
        const std::unique_ptr<TBitmap> shown = Pixels(combo->Handle());
        TBitmap& cache = *combo->SkinData()->CacheBitmap;
        // The edit line's window, in the combo's window.
        const platform::HWND line = platform::GetWindow(combo->Handle(), platform::GW_CHILD);
        ASSERT_NE(line, nullptr);
        platform::RECT outer{}, inner{};
        platform::GetWindowRect(combo->Handle(), &outer);
        platform::GetWindowRect(line, &inner);
        // Both window rectangles are in screen coordinates, so subtracting the combo's corner
        // gives the edit line's place within the shot and the cache.
        const TRect edit(inner.left - outer.left, inner.top - outer.top, inner.right - outer.left,
                         inner.bottom - outer.top);
        // Only pixels inside the edit line's rectangle are compared. If the edit window painted
        // its own text or background there, the shown pixels would depart from the cache.
        const int differing = CountPixelDifferences(
            cache.Width(), cache.Height(), BitmapPixels(*shown), BitmapPixels(cache),
            {[&](int x, int y) { return edit.Contains({x, y}); }, 0, c.what, 3});
        EXPECT_EQ(differing, 0);
    }
    combo->SetEnabled(true);
    combo->SetReadOnly(false);
}

namespace {

// Form data carries a skinned combo's items and the item picked among them;
// the edit line's limit, set by name, holds what the user types.
TEST_F(SkComboBoxTest, ItemsAndTheEditLinesLimitSetByNameReachFormDataAndTheUser) {
    auto* combo = AddCombo(0);
    // The items are reached through the published property, as form data would reach them, and the
    // count read from the combo itself below shows that this is its real list and not a copy.
    TStrings* items = dynamic_cast<TStrings*>(GetObjectProp(*combo, "Items"));
    ASSERT_NE(items, nullptr);
    items->Add("Высота");
    items->Add("Скорость");
    SetOrdProp(*combo, "ItemIndex", 1);
    SetOrdProp(*combo, "MaxLength", 4);
    EXPECT_EQ(combo->Items().Count(), 2);

    TMemoryStream stream;
    stream.WriteComponent(combo);
    // Writing leaves the position at the end of the stream, so it must go back to the start before
    // the copy can be read.
    stream.SetPosition(0);
    auto* copy = AddCombo(0);
    stream.ReadComponent(copy);
    ASSERT_EQ(copy->Items().Count(), 2);
    EXPECT_EQ(copy->Items().Item(0), "Высота");
    EXPECT_EQ(copy->Items().Item(1), "Скорость");
    EXPECT_EQ(copy->ItemIndex(), 1);
    EXPECT_EQ(copy->MaxLength(), 4);
    delete copy;  // it lies over the first

    combo->SetStyle(TComboBoxStyle::csDropDown);
    combo->SetText("");
    ShowForm();
    TPoint at = combo->ClientToScreen({20, combo->Height() / 2});
    platform::testing::Click(at.X, at.Y);
    Settle();
    // Seven characters are typed and the limit of 4 lets in "Кана". The limit counts characters:
    // in UTF-8 these four letters take eight bytes.
    platform::testing::TypeText("Канал 4");
    Settle();
    EXPECT_EQ(combo->Text(), "Кана");
}

}  // namespace

// During an animation the combo prints only into the animation's own
// picture; any other DC it is handed keeps what it holds.
TEST_F(SkComboBoxTest, DuringAnAnimationTheComboPrintsOnlyIntoTheAnimationsPicture) {
    auto* combo = AddCombo(3);
    combo->SetItemIndex(1);
    ShowForm();
    Settle();
    TBitmap& cache = *combo->SkinData()->CacheBitmap;
    // Pure green has the same value in TColor order and in pixel order, so one constant serves
    // both for filling the target and for counting what is left of the fill.
    constexpr std::uint32_t kMarked = 0x00FF00;
    for (const bool animationsOwn : {false, true}) {
        SCOPED_TRACE(animationsOwn ? "the animation's picture" : "another DC");
        TBitmap target(cache.Width(), cache.Height(), TPixelFormat::pf32bit);
        target.Canvas()->Brush()->SetColor(static_cast<TColor>(kMarked));
        target.Canvas()->FillRect({0, 0, target.Width(), target.Height()});
        const platform::HDC dc = target.Canvas()->Handle();
        // The combo tells the animation's picture by this DC. The loop hands over the same kind of
        // target both times and changes only this field, which is cleared afterwards because the
        // DC goes away with the target.
        combo->SkinData()->PrintTarget = animationsOwn ? dc : nullptr;
        AnimationRunning = true;
        Send(combo, platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(dc));
        AnimationRunning = false;
        combo->SkinData()->PrintTarget = nullptr;
        int fromCache = 0;
        int marked = 0;
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x) {
                const std::uint32_t shown = SkComboAt(target, x, y) & 0xFFFFFFu;
                // Each comparison adds 1 or 0. Either sum must reach the full pixel count, so a
                // partly painted target fails in both cases.
                fromCache += shown == (SkComboAt(cache, x, y) & 0xFFFFFFu);
                marked += shown == kMarked;
            }
        if (animationsOwn)
            EXPECT_EQ(fromCache, target.Width() * target.Height());
        else
            EXPECT_EQ(marked, target.Width() * target.Height());
    }
}

namespace {

// A combo box holding a choice without the focus, in the dark skin, as the
// main form's chart analysis box stands in its group box: its choice is
// drawn on the box's own dark face, not on a light box of its own.
TEST_F(SkinnedControlTest, ADarkSkinsComboShowsItsChoiceOnItsDarkFaceWithoutTheFocus) {
    UseDarkSkin();
    auto* group = Add<TSkGroupBox>(8, 8, 300, 100);
    // The form owns the combo and frees it, while the group box is its parent on screen, so its
    // background comes from the group and not from the form.
    auto* combo = new TSkComboBox(form.get());
    combo->SetParent(group);
    combo->SetBounds(120, 40, 150, 22);
    combo->Items().Add("   Высоты");
    combo->Items().Add("   Ускорения");
    auto* other = Add<TSkButton>(8, 120, 100, 24);
    ShowForm();
    // The combo has the focus while the item is picked and loses it afterwards. The checks thus
    // also catch a focused look that is left behind in the edit line.
    combo->SetFocus();
    combo->SetItemIndex(0);
    Settle();
    other->SetFocus();
    Settle();
    ASSERT_FALSE(combo->Focused());
    ASSERT_EQ(combo->Text(), "   Высоты");
    // The edit line shows the box's picture of its text.
    const platform::HWND line = combo->EditHandle();
    ASSERT_NE(line, nullptr);
    platform::RECT area{};
    platform::GetClientRect(line, &area);
    const FaceAndInk shown = FaceAndInkIn(line, TRect(area));
    EXPECT_LT(Luminance(shown.Face), 0.2) << std::hex << "the box's face is dark, not " << shown.Face;
    EXPECT_GT(shown.InkPixels, 20) << "the choice shows";
    EXPECT_GE(shown.Contrast, 4.5) << "the choice stands out from the box";
    // The spaces the choice starts with lie on the face, not on a box behind the text.
    const Shot shot(line);
    // The texts start with three spaces, so the first six columns of the edit line should hold no
    // ink. A pixel there that differs from the face would show a separate background drawn behind
    // the text.
    int offFace = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.left + 6; ++x) offFace += shot(x, y) != shown.Face;
    EXPECT_EQ(offFace, 0) << std::hex << "behind the text: " << shot(area.left + 2, area.bottom / 2);
}

}  // namespace

// Scaling notes its factors, scales the combo and makes its window again;
// a text item's height is the letter "A"'s scaled by every factor so far,
// an owner-draw item keeps the inherited height. Factors of 1 change nothing.
TEST_F(SkComboBoxTest, ScalingNotesItsFactorsAndScalesTheItemHeight) {
    TSkComboBox* combo = AddCombo(3);
    combo->Font()->SetHeight(-12);
    ShowForm();
    const platform::HWND before = combo->Handle();
    // Measures with the font the combo has at the moment of the call. After scaling, the result is
    // already the height in the larger font, and the expected item height multiplies that by the
    // noted factors once more.
    auto letter = [&] {
        TMeasureCanvas canvas;
        canvas.SetFont(combo->Font());
        return canvas.TextHeight("A");
    };
    combo->ScaleBy(1, 1);
    EXPECT_EQ(combo->Handle(), before) << "nothing to scale";
    EXPECT_EQ(combo->ScaleNumerator(), 1);
    EXPECT_EQ(combo->ScaleDenominator(), 1);
    EXPECT_EQ(combo->ItemHeight(), letter() + 2);
    combo->ScaleBy(3, 2);
    combo->ScaleBy(4, 3);
    // The factors are multiplied and not reduced: 3 * 4 = 12 over 2 * 3 = 6, a scale of 2. Width
    // goes from 150 through 225 to 300 and the font height from -12 through -18 to -24.
    EXPECT_EQ(combo->ScaleNumerator(), 12);
    EXPECT_EQ(combo->ScaleDenominator(), 6);
    EXPECT_EQ(combo->Width(), 300);
    EXPECT_EQ(combo->Font()->Height(), -24);
    EXPECT_EQ(combo->ItemHeight(), letter() * 2 + 2);
    EXPECT_NE(combo->Handle(), before) << "the window is made again";
    combo->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    TMeasureCanvas plain;
    plain.SetFont(combo->Font());
    // An owner-draw item takes the height of "Ay" in the current font plus 2, with no further
    // scaling by 12 / 6.
    EXPECT_EQ(combo->ItemHeight(), plain.TextHeight("Ay") + 2);
}

// The mode form data or a script gives by name: the skinned combo's edit
// line takes no composed text while it has the focus, and still takes what
// is typed; an ordinary skinned combo beside it takes composed text again.
TEST_F(SkComboBoxTest, AComboWhoseImeModeIsDisableTurnsTheInputMethodOffInItsEditLine) {
    auto* noIme = AddCombo(5);
    noIme->SetStyle(TComboBoxStyle::csDropDown);
    SetEnumProp(*noIme, "ImeMode", "imDisable");
    SetStrProp(*noIme, "ImeName", "Японский");
    auto* ordinary = Add<TSkComboBox>(20, 80, 150, 24);
    ordinary->SetStyle(TComboBoxStyle::csDropDown);
    ShowForm();
    // The ordinary combo comes both before and after the one with the input method off. The last
    // step shows that turning it off for one edit line doesn't stay in force when the focus moves
    // on.
    const struct Step {
        TSkComboBox* combo;
        bool composes;
    } steps[] = {{ordinary, true}, {noIme, false}, {ordinary, true}};
    for (const Step& step : steps) {
        const TPoint at = step.combo->ClientToScreen({20, step.combo->Height() / 2});
        platform::testing::Click(at.X, at.Y);
        Settle();
        ASSERT_EQ(platform::GetFocus(), step.combo->EditHandle());
        EXPECT_EQ(platform::testing::DisplayedInputMethod().window, step.combo->EditHandle());
        EXPECT_EQ(platform::testing::DisplayedInputMethod().TakesComposedText(), step.composes)
            << (step.combo == noIme ? "imDisable" : "imDontCare");
    }
    noIme->SetFocus();
    Settle();
    // Plain typing must still arrive with the input method off, and the finished text "Канал 2"
    // selects index 1.
    platform::testing::TypeText("Канал 2");
    Settle();
    EXPECT_EQ(noIme->ItemIndex(), 1);
    // The name set at the start must read back unchanged, even though the mode keeps composed text
    // out.
    EXPECT_EQ(GetStrProp(*noIme, "ImeName"), "Японский");
}
