// The combo box wrapper the control adapter gives a listed combo box: the
// skin's frame and the button's arrow in each state against an image
// composed from the skin's pieces, the list's own wrapper and its one brush,
// the focus in the combo's edit line, and what stays behind when the skin
// or the combo goes.

#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/support/PixelDifferences.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/adapter/WrapperKinds.h"
#include "skin/forms/scrollbars/ScrollTrackState.h"
#include "skin/forms/wrappers/ComboListWnd.h"
#include "skin/forms/wrappers/ComboWnd.h"
#include "skin/forms/wrappers/LookupComboWnd.h"
#include "skin/forms/wrappers/MainWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/controls/ComboBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/ListBox.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Colors.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <functional>
#include <string>

namespace {

// Width in pixels of the edge strips that Differences compares. The rest of the face, such as the
// text, stays out of the comparison because Compose does not draw it.
constexpr int kComboFrameStrip = 3;

// The skin going as a form's provider takes it: the adapter hears of it, then goes.
class ComboAdapterTest : public FormSkinTest {
protected:
    // The adapter goes before the fixture's own teardown. Left to the member's destructor it would
    // outlive that teardown, although it was built on the provider the fixture handed out. After
    // RemoveSkin the pointer is already null and the reset does nothing.
    void TearDown() override {
        adapter.reset();
        FormSkinTest::TearDown();
    }
    // Needs a live adapter. The manager is switched off first, so the adapter handles the removal
    // message with the skin already inactive. The message goes straight into the adapter's
    // WndProc, with the manager's address as its LPARAM, and only then is the adapter destroyed.
    // Afterwards the tests can look at the bare windows.
    void RemoveSkin() {
        manager.SetActive(false);
        TMessage removal{SkinCommandMsg, MakeSkinWParam(ScRemoveSkin), reinterpret_cast<platform::LPARAM>(&manager), 0};
        adapter->WndProc(removal);
        adapter.reset();
        Settle();
    }
    // Null until the form is shown and its provider exists, and null again after RemoveSkin.
    std::unique_ptr<TxCtrlAdapter> adapter;
};

// A shown form with two wrapped combos and an edit, ready before each test. Combos that a test
// adds later are not covered by the pass over the controls made here, so such a test calls
// AddAllItems again or makes the wrapper itself.
class ComboWrapperTest : public ComboAdapterTest {
protected:
    // The order matters. The makers are registered and the class name TComboBox is listed under
    // the combo kind before Loaded, and the controls are on a shown form before the adapter is
    // built on its provider. AddAllItems comes last, when there are windows for it to wrap.
    void SetUp() override {
        ComboAdapterTest::SetUp();
        RegisterWindowWrapperMakers();
        form = &NewForm(TFormBorderStyle::bsSizeable, 420, 320);
        manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::ComboBox), "TComboBox");
        manager.Loaded();
        list = AddCombo(TComboBoxStyle::csDropDownList, 10);
        editable = AddCombo(TComboBoxStyle::csDropDown, 50);
        other = new TEdit(form);
        other->SetBounds(10, 90, 150, 24);
        other->SetParent(form);
        form->Show();
        Settle();
        adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
        adapter->AddAllItems();
        Settle();
    }
    // Thirty items give the list more rows than it can show, which the scroll bar tests rely on.
    // Index 0 is chosen, so the face shows the item numbered 1. The result has no wrapper yet.
    TComboBox* AddCombo(TComboBoxStyle style, int top) {
        auto* combo = new TComboBox(form);
        combo->SetStyle(style);
        combo->SetBounds(10, top, 160, 24);
        combo->SetParent(form);
        for (int i = 0; i < 30; ++i) combo->AddItem("Канал " + std::to_string(i + 1));
        combo->SetItemIndex(0);
        return combo;
    }
    // The pointer onto the middle of the combo's text, or well below the form.
    static void HoverOver(TComboBox* c, bool inside) {
        // The inside point is in the combo's client and must be converted; the outside one is
        // already a screen point. For a combo of 160 by 24 the inside point is (53, 12), well to
        // the left of the drop button.
        const TPoint p = inside ? c->ClientToScreen({c->Width() / 3, c->Height() / 2}) : TPoint{5, 880};
        platform::testing::MoveMouse(p.X, p.Y);
        Settle();
    }
    // Null both when the window has no wrapper and when its wrapper is of another kind, so one
    // null check in a test covers the two.
    static TxComboBoxWnd* WrapperOf(TComboBox* c) { return dynamic_cast<TxComboBoxWnd*>(GetWndWrapper(c->Handle())); }
    // Sends rather than posts, so the answer comes back at once and the window's wrapper sees the
    // message on its way. The handle is asked for at each call, because a remade control has a new
    // one.
    static platform::LRESULT Send(TWinControl* c, platform::UINT msg, platform::WPARAM w = 0, platform::LPARAM l = 0) {
        return platform::SendMessage(c->Handle(), msg, w, l);
    }

    // The frame of the combo section in `state` over the form's background,
    // with the arrow's frame `arrow` centred in the button.
    std::unique_ptr<TBitmap> Compose(TComboBox& c, TxComboBoxWnd& wrapper, int state, int arrow) {
        // The .at lookups throw on an index outside the mask list, a negative one included, since
        // the cast makes it huge. The caller therefore checks the arrow's mask index before
        // composing.
        const TSkGeneralData& section = Section("COMBOBOX");
        const TSkMaskData& mask = manager.Skin().Masks.at(static_cast<std::size_t>(section.BorderMaskIndex));
        TSkParentBgInfo info;
        QueryControlBackground(info, form, false);
        // The form answers for its own client, so the answer is shifted by the combo's place in
        // it. Without the shift, see-through parts of the mask would show the form's top-left
        // corner instead of what lies behind the combo.
        const TSkParentCache behind = MovedParentCache(ParentCacheFromBgInfo(info), c.Left(), c.Top());
        auto picture = std::make_unique<TBitmap>(c.Width(), c.Height(), TPixelFormat::pf32bit);
        // The hot colour is used only for a nonzero state in a section with more than one state.
        // With state 1 and a StateCount of 1 the ground stays the normal colour.
        FillColor(*picture, TRect(0, 0, c.Width(), c.Height()),
                  static_cast<std::uint32_t>(state && section.StateCount > 1 ? section.HotColor : section.Color));
        DrawBorderMask(*picture, TRect(0, 0, c.Width(), c.Height()), state, mask, behind, true);
        const TSkMaskData& glyph = manager.Skin().Masks.at(static_cast<std::size_t>(manager.Skin().StdIndexes.ComboGlyph));
        const TRect button = wrapper.ButtonRect();
        // Drawn last, with the picture so far as its own backdrop, so that see-through parts of
        // the arrow keep the frame and ground already there. Across, it is centred in the button:
        // one 17 wide at 141 with a glyph 9 wide puts it at 141 + (17 - 9) / 2 = 145. Down, it is
        // centred in the whole combo.
        DrawMaskFrame(*picture, {button.Left + (button.Width() - MaskFrameWidth(glyph)) / 2,
                                 (c.Height() - MaskFrameHeight(glyph)) / 2},
                      arrow, MakeParentCache(picture.get(), 0, 0), glyph, kMaskFrameNormal);
        return picture;
    }
    // Pixels of the frame strips and the button that differ from `expected`.
    static int Differences(TComboBox& c, TxComboBoxWnd& wrapper, const TBitmap& expected) {
        // The button is added to the edge strips because the arrow lies inside the face, out of
        // their reach. A pixel in both areas counts once, and 0 means a full match.
        const TRect button = wrapper.ButtonRect();
        const PixelChoice frame = EdgeStrips(c.Width(), c.Height(), kComboFrameStrip);
        return CountPixelDifferences(c.Width(), c.Height(), ShownPixels(c.Handle()), BitmapPixels(expected),
                                     {[&](int x, int y) { return frame(x, y) || button.Contains({x, y}); }});
    }

    TForm* form = nullptr;
    // The pick-only combo, which has no edit line. Set to null by the test that deletes it.
    TComboBox* list = nullptr;
    // The combo with an edit line, whose window takes the focus in place of the combo's own.
    TComboBox* editable = nullptr;
    // Somewhere to put the focus when no combo should have it.
    TEdit* other = nullptr;
};

// The list's wrapper is made late. Its skin data stands ready from the start, cache bitmap
// included, but ListWrapper stays null until the list window exists and asks the combo for its
// colours, which the first drop brings about.
TEST_F(ComboWrapperTest, ListedCombosGetTheComboWrapperAndTheirListsOneOfTheirOwn) {
    for (TComboBox* c : {list, editable}) {
        TxComboBoxWnd* wrapper = WrapperOf(c);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->SkinData->SkinSection(), "COMBOBOX");
        EXPECT_EQ(wrapper->ListWrapper, nullptr) << "no list wrapper before the list asks";
        ASSERT_NE(wrapper->ListSkinData, nullptr) << "skin data for the list, made with the wrapper";
        EXPECT_NE(wrapper->ListSkinData->CacheBitmap, nullptr);
        EXPECT_NE(wrapper->ListSkinData.get(), wrapper->SkinData);
    }
    TxComboBoxWnd& wrapper = *WrapperOf(list);
    Send(list, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    ASSERT_NE(list->ListWindow(), nullptr);
    const platform::HWND listWindow = list->ListWindow()->Handle();
    EXPECT_EQ(wrapper.ListWnd, listWindow);
    auto* listWrapper = dynamic_cast<TxComboListWnd*>(GetWndWrapper(listWindow));
    ASSERT_NE(listWrapper, nullptr);
    // The wrapper found through the window and the one the combo's wrapper owns must be one
    // object; two would both handle the list's messages.
    EXPECT_EQ(listWrapper, wrapper.ListWrapper.get());
    EXPECT_FALSE(listWrapper->Simple);
    // Taken, the list grew a pixel to measure its frame again; the next drop gives it the combo's width.
    const auto listWidth = [&] {
        platform::RECT r{};
        platform::GetWindowRect(listWindow, &r);
        return r.right - r.left;
    };
    // For a combo 160 wide this is 161 after the first drop and 160 after the second.
    EXPECT_EQ(listWidth(), list->Width() + 1);
    Send(list, platform::CB_SHOWDROPDOWN, 0);
    Send(list, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    EXPECT_EQ(listWidth(), list->Width());

    // Every question gets the one brush of the list section's colour.
    const auto first = Send(list, platform::WM_CTLCOLORLISTBOX, 0, reinterpret_cast<platform::LPARAM>(listWindow));
    // The handle itself is compared over the repeats below, not just its colour: equal colours
    // could still come from a new brush for each question, which would use up GDI objects.
    ASSERT_NE(first, 0);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Send(list, platform::WM_CTLCOLORLISTBOX, 0, reinterpret_cast<platform::LPARAM>(listWindow)), first);
    platform::LOGBRUSH brush{};
    ASSERT_NE(platform::GetObject(reinterpret_cast<platform::HGDIOBJ>(first), sizeof brush, &brush), 0);
    // The list is coloured from the EDIT section, although the combo around it uses COMBOBOX.
    EXPECT_EQ(brush.lbColor, static_cast<platform::COLORREF>(Section("EDIT").Color));
    Send(list, platform::CB_SHOWDROPDOWN, 0);
    Settle();
}

// A hidden combo box of no name keeps its window when asked to make it
// again; a shown one, or one with a name, gets a new one.
TEST_F(ComboWrapperTest, AHiddenUnnamedComboKeepsItsWindowWhenAskedToRemakeIt) {
    list->SetVisible(false);
    Settle();
    // Kept in a variable because Handle() reports the current window, which after a remake is the
    // new one.
    const platform::HWND before = list->Handle();
    ASSERT_NE(WrapperOf(list), nullptr);
    list->Perform(CM_RECREATEWND, 0, 0);
    Settle();
    EXPECT_EQ(list->Handle(), before);
    EXPECT_NE(WrapperOf(list), nullptr);

    // The combo is still hidden, so the name is the only thing that has changed since the request
    // that was ignored.
    list->SetName("Named");
    list->Perform(CM_RECREATEWND, 0, 0);
    Settle();
    EXPECT_NE(list->Handle(), before);
    // This one has no name but is shown, so being visible is enough by itself to get a new window.
    const platform::HWND shown = editable->Handle();
    editable->Perform(CM_RECREATEWND, 0, 0);
    Settle();
    EXPECT_NE(editable->Handle(), shown);
}

TEST_F(ComboWrapperTest, FrameAndArrowAreTheSkinsInTheNormalHotAndDroppedStates) {
    TxComboBoxWnd* wrapper = WrapperOf(list);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_TRUE(manager.Skin().MaskIndexValid(manager.Skin().StdIndexes.ComboGlyph));
    // Focus and pointer both start away from the combo, since either one alone gives it the hot
    // look and would spoil the normal case.
    other->SetFocus();
    HoverOver(list, false);
    // The frame's state and the arrow's frame are separate numbers because they do not move
    // together: a dropped combo has its arrow in frame 2 while its border stays in state 0. Each
    // leave undoes its enter, so that the next case starts from the normal look.
    struct Case {
        const char* what;
        std::function<void()> enter;
        int state, arrow;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"normal", [] {}, 0, 0, [] {}},
        {"hot", [&] { HoverOver(list, true); }, 1, 1, [&] { HoverOver(list, false); }},
        {"focused", [&] { list->SetFocus(); }, 1, 1, [&] { other->SetFocus(); }},
        {"dropped", [&] { Send(list, platform::CB_SHOWDROPDOWN, 1); }, 0, 2,
         [&] { Send(list, platform::CB_SHOWDROPDOWN, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.enter();
        Settle();
        // Forces a full repaint now, so the pixels read below belong to the state just entered and
        // not to an earlier paint.
        platform::RedrawWindow(list->Handle(), nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
        Settle();
        auto expected = Compose(*list, *wrapper, c.state, c.arrow);
        EXPECT_EQ(Differences(*list, *wrapper, *expected), 0);
        c.leave();
        Settle();
    }
}

TEST_F(ComboWrapperTest, TheFocusInTheEditLineKeepsTheComboFocused) {
    TxComboBoxWnd* wrapper = WrapperOf(editable);
    ASSERT_NE(wrapper, nullptr);
    editable->SetFocus();
    Settle();
    // The focused window is the edit line, a child of the combo. A wrapper that compared the focus
    // with the combo's own handle alone would take the combo for unfocused here.
    ASSERT_EQ(platform::GetFocus(), editable->EditHandle());
    EXPECT_TRUE(wrapper->SkinData->HasFocus);
    other->SetFocus();
    Settle();
    EXPECT_FALSE(wrapper->SkinData->HasFocus);
}

// A focused pick-only combo marks its text in the system's highlight, on the
// screen and in a print; when the focus moves on, the mark goes, so that one
// control looks focused.
TEST_F(ComboWrapperTest, APickOnlyComboLosingTheFocusTakesItsSelectionMarkAway) {
    TxComboBoxWnd* wrapper = WrapperOf(list);
    ASSERT_NE(wrapper, nullptr);
    // Resolves a system colour to its value, then swaps red and blue, because a TColor has red in
    // the low byte and a pixel has it in the high one: 0x00D77800 becomes 0x0078D7.
    const auto pixelOf = [](TColor color) {
        const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
        return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
    };
    const std::uint32_t highlight = pixelOf(clHighlight);
    // If the two colours were equal, counting highlight pixels could not tell the mark from the
    // wrapper's own selection colour.
    ASSERT_NE(highlight, pixelOf(wrapper->SelectionColors().Back));
    const auto count = [&](const PixelSource& pixels, std::uint32_t shown) {
        int n = 0;
        for (int y = 0; y < list->Height(); ++y)
            for (int x = 0; x < list->Width(); ++x) n += pixels(x, y) == shown ? 1 : 0;
        return n;
    };
    // Each call prints into a new bitmap, so nothing of an earlier print is counted.
    const auto printed = [&] {
        TBitmap shot(list->Width(), list->Height(), TPixelFormat::pf32bit);
        platform::SendMessage(list->Handle(), platform::WM_PRINT,
                              reinterpret_cast<platform::WPARAM>(shot.Canvas()->Handle()),
                              platform::PRF_CLIENT | platform::PRF_NONCLIENT);
        return count(BitmapPixels(shot), highlight);
    };
    other->SetFocus();
    Settle();
    // The counts without focus are the baseline, not zero, because the skin's own picture may hold
    // a few pixels of the highlight colour.
    const int before = count(ShownPixels(list->Handle()), highlight);
    const int printedBefore = printed();
    // The focus goes once to the edit and once to another skinned combo, whose own change of look
    // must not leave the mark standing here.
    for (TWinControl* next : {static_cast<TWinControl*>(other), static_cast<TWinControl*>(editable)}) {
        SCOPED_TRACE(next->ClassName());
        list->SetFocus();
        Settle();
        // The margin is one pixel per row of the combo, so a single column of highlight would not
        // pass; it takes a filled area. After the focus has moved on, the screen count must return
        // exactly to the baseline.
        EXPECT_GT(count(ShownPixels(list->Handle()), highlight), before + list->Height());
        EXPECT_GT(printed(), printedBefore + list->Height());
        next->SetFocus();
        Settle();
        EXPECT_EQ(count(ShownPixels(list->Handle()), highlight), before);
    }
}

// What the combo draws on its face is left to it, focused or not: an
// owner-drawn pick-only combo keeps its own picture of the chosen item, as
// a plain one keeps its highlighted text.
TEST_F(ComboWrapperTest, AFocusedOwnerDrawnComboKeepsItsOwnFace) {
    // Only the green byte is set, so the colour is the same number with red and blue swapped, and
    // kSwatchPixel needs no conversion.
    constexpr TColor kSwatch = static_cast<TColor>(0x0000C000);
    constexpr std::uint32_t kSwatchPixel = 0x00C000;
    auto* drawn = AddCombo(TComboBoxStyle::csOwnerDrawFixed, 130);
    // Ignores the item's state and fills the whole rectangle, so a difference between the focused
    // and the unfocused face does not come from this handler.
    drawn->OnDrawItem = [drawn](TWinControl*, int, TRect rect, TOwnerDrawState) {
        drawn->Canvas()->Brush()->SetColor(kSwatch);
        drawn->Canvas()->FillRect(rect);
    };
    // The combo was added after SetUp had wrapped the others, so the adapter has to go over the
    // controls again.
    adapter->AddAllItems();
    Settle();
    ASSERT_NE(WrapperOf(drawn), nullptr);
    const auto swatchPixels = [&] {
        const PixelSource pixels = ShownPixels(drawn->Handle());
        int n = 0;
        for (int y = 0; y < drawn->Height(); ++y)
            for (int x = 0; x < drawn->Width(); ++x) n += (pixels(x, y) & 0xFFFFFFu) == kSwatchPixel ? 1 : 0;
        return n;
    };
    other->SetFocus();
    Settle();
    const int unfocused = swatchPixels();
    // More than one full row of swatch shows that the handler's drawing reached the face, which
    // gives the comparison below something to measure.
    EXPECT_GT(unfocused, drawn->Width());
    drawn->SetFocus();
    Settle();
    // The focused face may lose up to a quarter of the swatch, for instance to a focus mark: from
    // 2000 pixels, more than 1500 must remain.
    EXPECT_GT(swatchPixels(), unfocused * 3 / 4);
}

// The combo hears each enter and each leave once: a visit of the pointer
// (onto the edit line, over the drop button, away) and notices sent again
// while the mouse is already in, or already out, alike.
TEST_F(ComboWrapperTest, AComboHearsEachEnterAndLeaveOnce) {
    ASSERT_NE(WrapperOf(editable), nullptr);
    int enters = 0, leaves = 0;
    editable->OnMouseEnter = [&enters](TObject*) { ++enters; };
    editable->OnMouseLeave = [&leaves](TObject*) { ++leaves; };
    // Settles after each move, so that the two moves of a visit are handled as two and not merged
    // into the last position.
    const auto moveTo = [](TPoint p) {
        platform::testing::MoveMouse(p.X, p.Y);
        Settle();
    };
    struct Row {
        const char* what;
        bool repeated;
    };
    for (const Row& row : {Row{"a visit", false}, Row{"notices sent twice", true}}) {
        SCOPED_TRACE(row.what);
        HoverOver(editable, false);
        // Cleared only after the pointer has been moved out, so that a leave caused by that move
        // is not counted in the row.
        enters = leaves = 0;
        if (row.repeated) {
            for (int i = 0; i < 2; ++i) Send(editable, CM_MOUSEENTER);
            EXPECT_EQ(enters, 1);
            for (int i = 0; i < 2; ++i) Send(editable, CM_MOUSELEAVE);
        } else {
            moveTo(editable->ClientToScreen({editable->Width() / 3, editable->Height() / 2}));
            // Four pixels from the right edge lies over the drop button. Going there leaves the
            // edit line's window for the combo's own, which must count neither as a second enter
            // nor as a leave; a leave here would make the final count 2.
            moveTo(editable->ClientToScreen({editable->Width() - 4, editable->Height() / 2}));
            EXPECT_EQ(enters, 1);
            HoverOver(editable, false);
        }
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(leaves, 1);
    }
}

TEST_F(ComboWrapperTest, ASimpleCombosListBelowItsEditLineGetsAListWrapperOfItsOwn) {
    auto* simple = AddCombo(TComboBoxStyle::csSimple, 130);
    // AddCombo makes the control 24 high, which leaves a simple combo no room for its list.
    simple->SetBounds(10, 130, 160, 120);
    Settle();
    adapter->AddAllItems();
    Settle();
    TxComboBoxWnd* wrapper = WrapperOf(simple);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(simple->ListWindow(), nullptr);
    const platform::HWND listWindow = simple->ListWindow()->Handle();
    EXPECT_EQ(wrapper->ListWnd, listWindow) << "taken when the list first asked for its colours";
    ASSERT_NE(wrapper->ListWrapper, nullptr);
    EXPECT_EQ(GetWndWrapper(listWindow), wrapper->ListWrapper.get());
    // The list of a simple combo is on view all the time, so its wrapper arrived without a drop,
    // unlike that of the other styles.
    EXPECT_FALSE(simple->DroppedDown());
    // Thirty items in the rows below the edit line: the skinned bar stands beside them.
    ASSERT_NE(wrapper->ListWrapper->VertBar, nullptr);
    EXPECT_TRUE(wrapper->ListWrapper->VertBar->BarVisible);
}

// Rows of a simple combo below its list, when the list ends above the
// combo's bottom, show the form's background from the list's frame paint;
// the form's own pixels just below the combo check that background.
TEST_F(ComboWrapperTest, ASimpleCombosRowsBelowItsListShowTheFormsBackground) {
    auto* simple = AddCombo(TComboBoxStyle::csSimple, 130);
    simple->SetBounds(10, 130, 160, 120);
    Settle();
    adapter->AddAllItems();
    Settle();
    TxComboBoxWnd* wrapper = WrapperOf(simple);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(wrapper->ListWrapper, nullptr);
    const platform::HWND listWindow = simple->ListWindow()->Handle();
    constexpr int kShortened = 20;
    platform::RECT listRect{};
    platform::GetWindowRect(listWindow, &listRect);
    // Only the height changes: the top-left corner stays, so the list now ends 20 pixels higher
    // and uncovers the combo's last rows.
    platform::SetWindowPos(listWindow, nullptr, 0, 0, listRect.right - listRect.left,
                           listRect.bottom - listRect.top - kShortened,
                           platform::SWP_NOMOVE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    Settle();
    // A region argument of 1 asks for the whole frame to be painted. It is sent directly because
    // the uncovered rows are filled by this paint.
    platform::SendMessage(listWindow, platform::WM_NCPAINT, 1, 0);

    TSkParentBgInfo info;
    QueryWindowBackground(info, form->Handle(), false);
    ASSERT_TRUE(info.Kind == bgBitmap || info.Kind == bgColor);
    // The form's background at a point of its client.
    auto behind = [&](int x, int y) {
        if (info.Kind != bgBitmap) return info.Color & 0xFFFFFFu;
        return BitmapPixels(*info.Bitmap)(x + info.OffsetX, y + info.OffsetY);
    };
    platform::POINT client{0, 0};
    platform::ClientToScreen(form->Handle(), &client);
    platform::RECT formRect{};
    platform::GetWindowRect(form->Handle(), &formRect);
    // Pixels of the form's window are counted from the window's corner and the background from the
    // client's, so this is the distance between them. A window at (100, 100) with its client at
    // (108, 130) gives (8, 30).
    const TPoint clientInWindow{client.x - formRect.left, client.y - formRect.top};

    struct Row {
        const char* name;
        platform::HWND window;
        TPoint origin;  // the window's top-left in the form's client
        TRect area;     // in the window
    };
    // With the combo 160 by 120 at (10, 130), the first area runs from (10, 250) to (170, 256) in
    // the form's client, and the second from (0, 100) to (160, 120) in the combo. The right and
    // bottom edges are left out.
    const int w = simple->Width(), h = simple->Height();
    const Row rows[] = {
        {"the form below the combo", form->Handle(), {0, 0},
         TRect(simple->Left(), simple->Top() + h, simple->Left() + w, simple->Top() + h + 6)},
        {"the combo's rows below its list", simple->Handle(), {simple->Left(), simple->Top()},
         TRect(0, h - kShortened, w, h)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PixelSource shown = ShownPixels(row.window);
        const bool isForm = row.window == form->Handle();
        int differing = 0;
        for (int y = row.area.Top; y < row.area.Bottom; ++y)
            for (int x = row.area.Left; x < row.area.Right; ++x) {
                const std::uint32_t got = isForm ? shown(x + clientInWindow.X, y + clientInWindow.Y) : shown(x, y);
                differing += got == behind(row.origin.X + x, row.origin.Y + y) ? 0 : 1;
            }
        EXPECT_EQ(differing, 0);
    }
}

// A simple combo wrapped in a system dialog frames its edit line in the
// skin's border colour around the window colour; on a form its section
// paints that frame.
TEST_F(ComboWrapperTest, ASimpleCombosEditLineInADialogIsFramedInTheSkinsBorderColour) {
    const auto border = static_cast<std::uint32_t>(manager.SkinData().BorderColor);
    ASSERT_NE(border, 0xFF00FFu);
    auto asPixel = [](std::uint32_t c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); };
    const std::uint32_t window = asPixel(ColorToRGB(clWindow)), line = asPixel(border);
    struct Row {
        const char* name;
        bool dialog;
    };
    const Row rows[] = {{"on a form", false}, {"in a dialog", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* simple = AddCombo(TComboBoxStyle::csSimple, 130);
        simple->SetBounds(10, 130, 160, 120);
        Settle();
        // The flag is shared by the whole program and has to be set while the wrapper is being
        // made, which then keeps the answer in InDialog. It is cleared straight after, and the
        // guard clears it too if the scope is left early, so that later wrappers are not made as
        // dialog ones.
        DialogWrapping = row.dialog;
        ScopeExit plain([] { DialogWrapping = false; });
        TSkCommonData data(simple, true);
        std::unique_ptr<TxComboBoxWnd> wrapper =
            MakeWrapper<TxComboBoxWnd>(false, simple->Handle(), "", &manager, &data);
        DialogWrapping = false;
        ASSERT_EQ(wrapper->InDialog, row.dialog);
        platform::RedrawWindow(simple->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_FRAME |
                                   platform::RDW_UPDATENOW);
        Settle();
        const PixelSource shown = ShownPixels(simple->Handle());
        const int y = 4;  // within the edit line, past the top strip
        // Both pixels must match in the dialog, and on the form at least one must not: the pair is
        // reduced to true or false and compared with the row's flag.
        EXPECT_EQ(shown(0, y) == line && shown(1, y) == window, row.dialog) << std::hex << shown(0, y) << " " << shown(1, y);
        // The wrapper comes off while the combo's window still exists, and the combo goes before
        // the next row puts another in the same place.
        wrapper.reset();
        delete simple;
        Settle();
    }
}

TEST_F(ComboWrapperTest, RemovingTheSkinTakesBothWrappersOffAndGivesTheListAPlainBorder) {
    Send(list, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    // The list has to be dropped once to get its wrapper. Closing it only hides the window, so the
    // handle is still good after the skin has gone.
    const platform::HWND listWindow = list->ListWindow()->Handle();
    ASSERT_NE(GetWndWrapper(listWindow), nullptr);
    Send(list, platform::CB_SHOWDROPDOWN, 0);
    Settle();
    RemoveSkin();
    EXPECT_EQ(GetWndWrapper(list->Handle()), nullptr);
    EXPECT_EQ(GetWndWrapper(editable->Handle()), nullptr);
    EXPECT_EQ(GetWndWrapper(listWindow), nullptr);
    const auto style = platform::GetWindowLongPtr(listWindow, platform::GWL_STYLE);
    EXPECT_TRUE(style & platform::WS_BORDER);
    EXPECT_FALSE(style & platform::WS_THICKFRAME);
    // The plain combo still drops and picks.
    Send(list, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    EXPECT_EQ(Send(list, platform::CB_GETDROPPEDSTATE), 1);
    Send(list, platform::CB_SHOWDROPDOWN, 0);
}

TEST_F(ComboWrapperTest, AComboFreedWhileSkinnedLeavesNoWrapperBehind) {
    Send(list, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    // Both handles and the count are read beforehand, because after the delete the control can no
    // longer be asked.
    const platform::HWND listWindow = list->ListWindow()->Handle();
    const platform::HWND comboWindow = list->Handle();
    const int before = adapter->Count();
    delete list;  // dropped, wrapped, its list wrapped
    list = nullptr;
    Settle();
    EXPECT_FALSE(platform::IsWindow(comboWindow));
    EXPECT_FALSE(platform::IsWindow(listWindow));
    // What the skin sends on still reaches the others, and the freed one's item goes.
    TMessage refresh{SkinCommandMsg, MakeSkinWParam(ScRefresh), reinterpret_cast<platform::LPARAM>(&manager), 0};
    // The refresh goes out before CleanItems, so that an item still listed for the freed combo is
    // met by it. Cleaning first would hide a refresh that reaches into the dead control. The count
    // then drops by exactly one, so the other items were kept.
    adapter->WndProc(refresh);
    adapter->CleanItems();
    EXPECT_EQ(adapter->Count(), before - 1);
    ASSERT_NE(WrapperOf(editable), nullptr);
    RemoveSkin();
    EXPECT_EQ(GetWndWrapper(editable->Handle()), nullptr);
}

// A print of the dropped list gets the skin's frame strips and bar laid over
// it, but not while the list tracks a pick or a skinned bar's part is held:
// the held bar paints itself as it goes.
TEST_F(ComboWrapperTest, AListPrintLeavesTheFrameAloneWhileTrackingOrABarPartIsHeld) {
    Send(list, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    const platform::HWND listWindow = list->ListWindow()->Handle();
    auto* wrapper = dynamic_cast<TxComboListWnd*>(GetWndWrapper(listWindow));
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(wrapper->VertBar, nullptr);
    TRect bar;
    ASSERT_TRUE(wrapper->BarRectByKind(kVertBar, bar));
    platform::RECT window{};
    platform::GetWindowRect(listWindow, &window);
    const int w = window.right - window.left, h = window.bottom - window.top;
    // The bar's end arrow, on the screen and in the list's client.
    const TPoint arrow{(bar.Left + bar.Right) / 2, bar.Bottom - 3};
    // A press on the frame carries screen coordinates, while the button's release carries client
    // ones, so the same point is kept in both forms.
    const platform::LPARAM onScreen = platform::MakePointParam(arrow.X, arrow.Y);
    platform::POINT client{arrow.X, arrow.Y};
    platform::ScreenToClient(listWindow, &client);

    enum class Hold { None, Tracking, BarArrow };
    struct Row {
        const char* name;
        Hold hold;
        bool framed;
    };
    const Row rows[] = {
        {"nothing held", Hold::None, true},
        {"tracking a pick", Hold::Tracking, false},
        {"the bar's arrow held", Hold::BarArrow, false},
    };
    constexpr std::uint32_t kUnprinted = 0x123456;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.hold == Hold::Tracking) platform::SendMessage(listWindow, 0x1AE, 0, 0);
        if (row.hold == Hold::BarArrow)
            platform::SendMessage(listWindow, platform::WM_NCLBUTTONDOWN, platform::HTVSCROLL, onScreen);
        TBitmap shot(w, h, TPixelFormat::pf32bit);
        FillColor(shot, TRect(0, 0, w, h), kUnprinted);
        // Read back through the same reader as the later pixels, so that the comparison does not
        // depend on how the bitmap stores its unused byte.
        const std::uint32_t blank = BitmapPixels(shot)(0, h / 2);
        platform::SendMessage(listWindow, platform::WM_PRINT,
                              reinterpret_cast<platform::WPARAM>(shot.Canvas()->Handle()), platform::PRF_CLIENT);
        const std::uint32_t edge = BitmapPixels(*wrapper->SkinData->CacheBitmap)(0, h / 2);
        // The point is in the leftmost column at half height, inside the frame strip. If the
        // skin's pixel there equalled the fill, the check below could not tell a framed print from
        // an untouched one.
        ASSERT_NE(edge, blank);
        EXPECT_EQ(BitmapPixels(shot)(0, h / 2), row.framed ? edge : blank);
        // The hold is ended after the print, so that the next row starts with nothing held.
        if (row.hold == Hold::Tracking) platform::SendMessage(listWindow, 0x1AF, 0, 0);
        if (row.hold == Hold::BarArrow)
            platform::SendMessage(listWindow, platform::WM_LBUTTONUP, 0, platform::MakePointParam(client.x, client.y));
    }
    Send(list, platform::CB_SHOWDROPDOWN, 0);
}

// A button let go on a dropped list's bar ends there: the list alone has it.
// Let go with nothing held it goes on as ever.
TEST_F(ComboWrapperTest, AButtonLetGoOnADroppedListsBarIsConsumed) {
    Send(list, platform::CB_SHOWDROPDOWN, 1);
    Settle();
    const platform::HWND listWindow = list->ListWindow()->Handle();
    auto* wrapper = dynamic_cast<TxComboListWnd*>(GetWndWrapper(listWindow));
    ASSERT_NE(wrapper, nullptr);
    ASSERT_EQ(wrapper->OwnerControl(), nullptr);
    TRect bar;
    ASSERT_TRUE(wrapper->BarRectByKind(kVertBar, bar));
    const TPoint arrow{(bar.Left + bar.Right) / 2, bar.Bottom - 3};
    platform::POINT client{arrow.X, arrow.Y};
    platform::ScreenToClient(listWindow, &client);
    // Handed directly to LButtonUp instead of being sent, because the return value is what is
    // tested: true ends the message there, false lets it go on. The same message serves both
    // calls, so only the held part differs between them.
    TMessage up{platform::WM_LBUTTONUP, 0, platform::MakePointParam(client.x, client.y), 0};
    EXPECT_FALSE(wrapper->LButtonUp(up)) << "nothing held";
    platform::SendMessage(listWindow, platform::WM_NCLBUTTONDOWN, platform::HTVSCROLL,
                          platform::MakePointParam(arrow.X, arrow.Y));
    ASSERT_NE(ScrollTrackState().HeldPart, kPartNone);
    EXPECT_TRUE(wrapper->LButtonUp(up)) << "the bar's arrow held";
    // The held part lives in state shared by the scroll bars, not in the wrapper. Left set, it
    // would make later releases and prints behave as if the arrow were still down.
    EXPECT_EQ(ScrollTrackState().HeldPart, kPartNone);
    Send(list, platform::CB_SHOWDROPDOWN, 0);
}

// A combo read right to left has its button at the left edge, 2 pixels in,
// as wide as a scroll bar; otherwise at the right edge.
TEST_F(ComboWrapperTest, TheButtonStandsAtTheEdgeTheReadingOrderSays) {
    TxComboBoxWnd* wrapper = WrapperOf(list);
    ASSERT_NE(wrapper, nullptr);
    const int width = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
    const platform::HWND window = list->Handle();
    const auto exStyle = platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE);
    struct Row {
        const char* name;
        bool rightToLeft;
        int left;
    };
    // For a combo 160 wide and a scroll bar of 17, the button runs from 160 - 17 - 2 = 141 to 158
    // left to right, and from 2 to 19 right to left.
    const Row rows[] = {{"left to right", false, list->Width() - width - 2}, {"right to left", true, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE,
                                   row.rightToLeft ? exStyle | platform::WS_EX_RTLREADING : exStyle);
        // Asked for straight after the style change, with no message in between, so the rectangle
        // has to follow the window's present style and not a remembered one.
        const TRect button = wrapper->ButtonRect();
        EXPECT_EQ(button.Left, row.left);
        EXPECT_EQ(button.Width(), width);
        EXPECT_EQ(button.Top, 2);
        EXPECT_EQ(button.Bottom, list->Height() - 2);
    }
    platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, exStyle);
}

// Lists the same class name under the lookup kind, so an ordinary combo gets the lookup wrapper.
// SetUp makes no adapter: a test adds its combos first and then calls Adapt.
class LookupComboWrapperTest : public ComboAdapterTest {
protected:
    void SetUp() override {
        ComboAdapterTest::SetUp();
        RegisterWindowWrapperMakers();
        form = &NewForm(TFormBorderStyle::bsSizeable, 420, 320);
        manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::LookupEdit), "TComboBox");
        manager.Loaded();
    }
    TComboBox* AddCombo(TComboBoxStyle style, int top) {
        auto* combo = new TComboBox(form);
        combo->SetStyle(style);
        combo->SetBounds(10, top, 160, 24);
        combo->SetParent(form);
        return combo;
    }
    // Call once the combos are in place: the form is shown so that its provider exists, and the
    // adapter then wraps what it finds on the form.
    void Adapt() {
        form->Show();
        Settle();
        adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
        adapter->AddAllItems();
        Settle();
    }
    TForm* form = nullptr;
};

TEST_F(LookupComboWrapperTest, OnlyTheDropDownStylesHaveAButton) {
    struct Case {
        TComboBoxStyle style;
        bool button;
    } cases[] = {{TComboBoxStyle::csDropDown, true},
                 {TComboBoxStyle::csDropDownList, true},
                 {TComboBoxStyle::csSimple, false},
                 {TComboBoxStyle::csOwnerDrawFixed, false}};
    std::vector<TComboBox*> combos;
    int top = 10;
    // The top is raised before it is used, so the combos stand at 44, 78, 112 and 146, ten pixels
    // apart at a height of 24.
    for (const Case& c : cases) combos.push_back(AddCombo(c.style, top += 34));
    Adapt();
    for (std::size_t i = 0; i < combos.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].style));
        auto* wrapper = dynamic_cast<TxLookupComboBoxWnd*>(GetWndWrapper(combos[i]->Handle()));
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->HasDropButton, cases[i].button);
        const TRect button = wrapper->ButtonRect();
        EXPECT_EQ(button.Width(), cases[i].button ? platform::GetSystemMetrics(platform::SM_CXVSCROLL) : 0);
        // Holds without a button as well: the rectangle then has no width but keeps its place. At
        // 160 wide with a scroll bar of 17 it is 141 to 158 with a button, and 158 to 158 without.
        EXPECT_EQ(button.Right, combos[i]->Width() - 2);
    }
}

TEST_F(LookupComboWrapperTest, TheListBoxTheComboMakesIsWrappedAndLeftItsOwnColours) {
    TComboBox* combo = AddCombo(TComboBoxStyle::csDropDown, 10);
    Adapt();
    auto* wrapper = dynamic_cast<TxLookupComboBoxWnd*>(GetWndWrapper(combo->Handle()));
    ASSERT_NE(wrapper, nullptr);
    auto* listBox = new TListBox(form);
    listBox->SetBounds(0, 24, 160, 80);
    // The combo, not the form, is the parent, which is how the wrapper comes to know the list box
    // as its drop list. HandleNeeded then makes the window at once, as there is nothing to wrap
    // before it exists.
    listBox->SetParent(combo);
    listBox->HandleNeeded();
    Settle();
    EXPECT_EQ(wrapper->DropList, listBox);
    ASSERT_NE(wrapper->DropListWrapper, nullptr);
    EXPECT_EQ(GetWndWrapper(listBox->Handle()), wrapper->DropListWrapper.get());
    EXPECT_EQ(wrapper->DropListSkinData->SkinSection(), "EDIT");
    // The list's colour question is the control's own: the plain brush of its colour.
    const auto answer = platform::SendMessage(combo->Handle(), platform::WM_CTLCOLORLISTBOX, 0, 0);
    platform::LOGBRUSH brush{};
    ASSERT_NE(platform::GetObject(reinterpret_cast<platform::HGDIOBJ>(answer), sizeof brush, &brush), 0);
    // The opposite of the plain combo wrapper, which answers with the skin's colour for the list.
    EXPECT_EQ(brush.lbColor, ColorToRGB(combo->Color()));
    // The list box is held in DropListWrapper, and asking for the colour has not made a second
    // wrapper in the place the other combos use.
    EXPECT_EQ(wrapper->ListWrapper, nullptr);
    // The skin going takes the list box's wrapper off as well.
    RemoveSkin();
    EXPECT_EQ(GetWndWrapper(listBox->Handle()), nullptr);
    EXPECT_EQ(GetWndWrapper(combo->Handle()), nullptr);
}

}  // namespace
