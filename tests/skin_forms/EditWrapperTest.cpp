/*
 * Drives real edits, memos and list boxes through the skinning adapter and checks their colours,
 * frames, scroll bars and caches. The fixture builds one form with the three controls and lets the
 * adapter wrap them; tests then change a control or send it a platform message and compare the
 * wrapper's state or the pixels with an expected result. Expected frames are composed separately
 * from the skin's EDIT section, while disabled and list box looks are read from the wrapper's
 * cache bitmap. Where an update has to be immediate, the check comes before Settle, which would
 * otherwise give a later paint the chance to do the work.
 */
#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/support/PixelDifferences.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/adapter/WrapperKinds.h"
#include "skin/forms/wrappers/EditWnd.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/controls/CustomEdit.h"
#include "ui/controls/ListBox.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr int kEditFrame = 2;  // the client edge

// Shared form with one edit, one memo and one list box, all wrapped as edits. Tests fetch the
// wrapper through WrapperOf and assert it is not null before using it.
class EditWrapperTest : public FormSkinTest {
protected:
    // The order matters: the wrapper makers and the class list are in place before the adapter
    // looks for controls, and the controls are parented and shown before AddAllItems so that there
    // are windows to wrap.
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterWindowWrapperMakers();
        form = &NewForm(TFormBorderStyle::bsSizeable, 420, 320);
        // Class names are separated by newlines. TListBox is listed under the edit kind too, which
        // is why the list tests can expect a TxEditWnd for a list box.
        manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Edit), "TEdit\nTMemo\nTListBox");
        manager.Loaded();
        edit = new TEdit(form);
        edit->SetBounds(10, 10, 150, 24);
        edit->SetText("Порт");
        edit->SetParent(form);
        memo = new TMemo(form);
        memo->SetBounds(10, 50, 250, 150);
        memo->SetScrollBars(TScrollStyle::ssVertical);
        memo->SetParent(form);
        // Forty rows are far more than a memo 150 pixels high can show, so its vertical bar has a
        // real range to scroll.
        for (int line = 0; line < 40; ++line) memo->Lines()->Add("Строка журнала " + std::to_string(line));
        list = new TListBox(form);
        list->SetBounds(270, 10, 120, 100);
        list->SetParent(form);
        form->Show();
        Settle();
        adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
        adapter->AddAllItems();
        Settle();
    }
    // The adapter is built on the provider the base fixture holds, so it goes first, while the
    // form and the provider are still there.
    void TearDown() override {
        adapter.reset();
        FormSkinTest::TearDown();
    }
    // Gives null both for a window without a wrapper and for one whose wrapper is of another type.
    // It looks the wrapper up by the current handle, so a window made anew needs a fresh call.
    TxEditWnd* WrapperOf(TWinControl* c) { return dynamic_cast<TxEditWnd*>(GetWndWrapper(c->Handle())); }

    // The control's frame as the EDIT section's border mask makes it over the form's background.
    std::unique_ptr<TBitmap> ComposeFrame(TWinControl& c, int state) {
        // Starts from the skin data rather than from the wrapper's own cache, so a wrapper that
        // draws the wrong frame cannot agree with itself.
        const TSkGeneralData& section = Section("EDIT");
        const TSkMaskData& mask = manager.Skin().Masks.at(static_cast<std::size_t>(section.BorderMaskIndex));
        TSkParentBgInfo info;
        QueryControlBackground(info, form, false);
        // Shifts the form's background by the control's position: for the edit at (10, 10), pixel
        // (0, 0) of the picture has the form's pixel (10, 10) behind it.
        const TSkParentCache behind = MovedParentCache(ParentCacheFromBgInfo(info), c.Left(), c.Top());
        auto picture = std::make_unique<TBitmap>(c.Width(), c.Height(), TPixelFormat::pf32bit);
        // The fill comes before the mask, which is drawn over it. State 0 takes the section's
        // normal colour, any other state the hot one.
        FillColor(*picture, TRect(0, 0, c.Width(), c.Height()),
                  static_cast<std::uint32_t>(state ? section.HotColor : section.Color));
        DrawBorderMask(*picture, TRect(0, 0, c.Width(), c.Height()), state, mask, behind, true);
        return picture;
    }
    // Pixels of the frame strips that differ from `expected`.
    static int FrameDifferences(TWinControl& c, const TBitmap& expected) {
        // Only the strips along the edges are compared, since the inside holds text, a caret or a
        // scroll bar that the composed picture lacks.
        return CountPixelDifferences(c.Width(), c.Height(), ShownPixels(c.Handle()), BitmapPixels(expected),
                                     {EdgeStrips(c.Width(), c.Height(), kEditFrame)});
    }

    // The controls are created with the form as their owner, so these plain pointers free nothing;
    // only the adapter is held by the fixture itself.
    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TMemo* memo = nullptr;
    TListBox* list = nullptr;
    std::unique_ptr<TxCtrlAdapter> adapter;
};

// Edit and memo share one section and one kind, and differ here only in SingleLine. The colours
// are read from the controls themselves, because the skin sets them there.
TEST_F(EditWrapperTest, ListedEditsAndMemosGetTheEditWrapperOnTheSkinsColours) {
    const TSkGeneralData& section = Section("EDIT");
    struct Case {
        const char* what;
        TWinControl* control;
        bool singleLine;
    } cases[] = {{"edit", edit, true}, {"memo", memo, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TxEditWnd* wrapper = WrapperOf(c.control);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->SkinData->SkinSection(), "EDIT");
        EXPECT_EQ(wrapper->SkinData->ControlKind, 231);
        EXPECT_EQ(wrapper->SingleLine, c.singleLine);
        EXPECT_EQ(c.control->Color(), static_cast<TColor>(section.Color));
        EXPECT_EQ(c.control->Font()->Color(), static_cast<TColor>(section.FontColor[0]));
    }
}

TEST_F(EditWrapperTest, UnhookingGivesTheControlItsOwnColoursBack) {
    memo->SetColor(clYellow);  // wrapped: the skin takes it over at the next paint
    TxEditWnd* wrapper = WrapperOf(edit);
    ASSERT_NE(wrapper, nullptr);
    const TColor skinned = edit->Color();
    // Without this check the test would prove nothing: a control that was never recoloured would
    // also show clWindow after the unhook.
    ASSERT_NE(skinned, clWindow);
    wrapper->Unhook(true);
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_EQ(edit->Font()->Color(), clWindowText);
    // The lookup by handle has to come back empty as well, so the wrapper pointer taken above is
    // not used again after Unhook.
    EXPECT_EQ(GetWndWrapper(edit->Handle()), nullptr);
}

TEST_F(EditWrapperTest, FrameStripsAreTheEditSectionsMaskInTheFocusState) {
    struct Case {
        const char* what;
        bool focused;
        int state;
    } cases[] = {{"normal", false, 0}, {"focused", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Focus has to go to some other control for the normal case, so the memo takes it; the
        // edit then draws state 0, and state 1 once it has the focus itself.
        if (c.focused) edit->SetFocus();
        else memo->SetFocus();
        Settle();
        // RDW_FRAME together with RDW_INVALIDATE asks for the non-client area too, and
        // RDW_UPDATENOW has it painted before the call returns. Invalidating the client area alone
        // would leave the frame as it was.
        platform::RedrawWindow(edit->Handle(), nullptr, nullptr,
                               platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
        Settle();
        auto expected = ComposeFrame(*edit, c.state);
        EXPECT_EQ(FrameDifferences(*edit, *expected), 0);
    }
}

TEST_F(EditWrapperTest, TheMemosBarIsSkinnedAndFollowsReplacedTextAtOnce) {
    TxEditWnd* wrapper = WrapperOf(memo);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_TRUE(wrapper->VertBar && wrapper->VertBar->BarVisible);
    // The system bar's room is the wrapper's: the bar is hit as a scroll bar.
    const TRect bar = wrapper->VertBarRect();
    // The point lies 2 pixels right of and 30 below the bar's top-left corner, packed with x in
    // the low word and y in the high one. The rectangle goes in unconverted, in the screen
    // coordinates that WM_NCHITTEST works with.
    const platform::LRESULT hit = platform::SendMessage(
        memo->Handle(), platform::WM_NCHITTEST, 0,
        platform::MAKELPARAM(static_cast<platform::WORD>(bar.Left + 2), static_cast<platform::WORD>(bar.Top + 30)));
    EXPECT_EQ(hit, platform::HTVSCROLL);
    const int maxBefore = wrapper->VertBar->Info.nMax;
    ASSERT_GT(maxBefore, 0);
    std::string more;
    // Each added row begins with its line break, so the first one does not run on from the memo's
    // last line.
    for (int line = 0; line < 30; ++line) more += "\nещё строка";
    memo->SetSelStart(static_cast<int>(memo->Text().size()));
    // No Settle follows: the wrapper has to refresh its copy of the scroll data while it handles
    // this message.
    platform::SendMessage(memo->Handle(), platform::EM_REPLACESEL, 0, reinterpret_cast<platform::LPARAM>(more.c_str()));
    platform::SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = platform::SIF_ALL;
    platform::GetScrollInfo(memo->Handle(), platform::SB_VERT, &info);
    // Thirty line breaks add thirty rows, and the bound leaves one row of slack: a maximum of 40
    // before has to become at least 69. It shows that the system's bar really grew before the
    // wrapper's copy is compared with it.
    ASSERT_GE(info.nMax, maxBefore + 29);
    EXPECT_EQ(wrapper->VertBar->Info.nMax, info.nMax);
    EXPECT_EQ(wrapper->VertBar->Info.nPos, info.nPos);
}

TEST_F(EditWrapperTest, PrintingPutsTheSkinnedFrameOverTheControlsOwnAndKeepsTheOrigin) {
    auto picture = std::make_unique<TBitmap>(edit->Width(), edit->Height(), TPixelFormat::pf32bit);
    platform::HDC dc = picture->Canvas()->Handle();
    // A known origin to start from, so that any shift the wrapper makes while printing and does
    // not undo shows up below.
    platform::SetViewportOrgEx(dc, 0, 0, nullptr);
    platform::SendMessage(edit->Handle(), platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(dc),
                          platform::PRF_NONCLIENT | platform::PRF_CLIENT | platform::PRF_ERASEBKGND);
    // Starts at a value the test does not expect, so a query that fills in nothing cannot pass for
    // an origin of (0, 0).
    platform::POINT origin{-1, -1};
    platform::GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    auto expected = ComposeFrame(*edit, 0);
    const int height = edit->Height();
    // Compares whole rows at the top and bottom only: for a height of 24 these are rows 0, 1, 22
    // and 23. The side strips are left out.
    EXPECT_EQ(CountPixelDifferences(edit->Width(), height, BitmapPixels(*picture), BitmapPixels(*expected),
                                    {[height](int, int y) { return y < kEditFrame || y >= height - kEditFrame; }}),
              0);
}

}  // namespace

namespace {

// The wrapper goes on drawing into its own cache bitmap, so a look that is to be compared later
// has to be copied out first.
std::unique_ptr<TBitmap> CopyOf(const TBitmap& bitmap) {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(&bitmap);
    return copy;
}

// Walks the size of the first bitmap, so both are expected to be equally large. The result is a
// count of pixels, 0 meaning that they look the same.
int Differences(const TBitmap& a, const TBitmap& b) {
    return CountPixelDifferences(a.Width(), a.Height(), BitmapPixels(a), BitmapPixels(b), {{}, 0, {}, 0});
}

}  // namespace

// A disabled one-line edit shows its cache whole: the skinned frame and its
// text, drawn into the cache in the edit's font, one password character a letter.
TEST_F(EditWrapperTest, ADisabledEditShowsItsCacheWholeWithItsTextInIt) {
    TxEditWnd* wrapper = WrapperOf(edit);
    ASSERT_NE(wrapper, nullptr);
    // Enables the edit, changes it and disables it again, so each look is drawn from a fresh
    // change to disabled. It also checks that the window shows exactly the cache before returning
    // a copy of it.
    const auto disabledCache = [&](const std::string& text, char32_t password) {
        edit->SetEnabled(true);
        edit->SetPasswordChar(password);
        edit->SetText(text);
        edit->SetEnabled(false);
        Settle();
        EXPECT_EQ(CountPixelDifferences(edit->Width(), edit->Height(), ShownPixels(edit->Handle()),
                                        BitmapPixels(*wrapper->SkinData->CacheBitmap), {{}, 0, text}),
                  0);
        return CopyOf(*wrapper->SkinData->CacheBitmap);
    };
    const auto plain = disabledCache("Порт", 0);
    const auto empty = disabledCache("", 0);
    // The word has four letters but takes eight bytes in UTF-8. Masking by bytes would draw eight
    // stars and differ from the four typed out in the next case.
    const auto hidden = disabledCache("Порт", U'*');
    const auto stars = disabledCache("****", 0);
    EXPECT_GT(Differences(*plain, *empty), 0) << "the text is in the cache";
    EXPECT_GT(Differences(*hidden, *plain), 0) << "a password is not shown";
    EXPECT_EQ(Differences(*hidden, *stars), 0) << "one password character a letter";
}

// A framed edit's text stands in a pixel for each bevel line its bevel kind
// draws, in the disabled look as well.
TEST_F(EditWrapperTest, ADisabledEditsTextStandsInAPixelForEachBevelLine) {
    ASSERT_NE(WrapperOf(edit), nullptr);
    const auto cacheWith = [&](const std::string& text) {
        edit->SetEnabled(true);
        edit->SetText(text);
        edit->SetEnabled(false);
        Settle();
        // Looks the wrapper up on each call, because the case that changes Ctl3D replaces the
        // window and with it the wrapper.
        return CopyOf(*WrapperOf(edit)->SkinData->CacheBitmap);
    };
    // The top-left corner of the text's ink in the cache.
    const auto textCorner = [&] {
        // Drawing the same edit once empty and once with text leaves the ink as the only
        // difference, so the frame and background need no special handling.
        const auto blank = cacheWith("");
        const auto written = cacheWith("Порт");
        const PixelSource without = BitmapPixels(*blank), with = BitmapPixels(*written);
        // Begins past the far edge, so a corner still equal to the width means that no ink was
        // found; the assertion on plain relies on this.
        TPoint corner{edit->Width(), edit->Height()};
        for (int y = 0; y < edit->Height(); ++y)
            for (int x = 0; x < edit->Width(); ++x)
                if (without(x, y) != with(x, y)) {
                    // Leftmost and topmost are taken separately, so the corner is that of the
                    // ink's bounding box and need not be an inked pixel itself.
                    corner.X = std::min(corner.X, x);
                    corner.Y = std::min(corner.Y, y);
                }
        return corner;
    };
    const TPoint plain = textCorner();
    ASSERT_LT(plain.X, edit->Width());
    const struct Case {
        const char* name;
        TBevelKind kind;
        TBevelCut inner, outer;
        // Shift of the text against the edit before any bevel was set, the same on both axes. With
        // plain ink at (5, 6), two lines put it at (7, 8) and -1 puts it at (4, 5).
        int lines;
        bool ctl3D = true;
    } cases[] = {
        {"flat, both lines", TBevelKind::bkFlat, TBevelCut::bvRaised, TBevelCut::bvLowered, 2},
        {"soft, the outer line alone", TBevelKind::bkSoft, TBevelCut::bvNone, TBevelCut::bvLowered, 1},
        {"no kind, no line drawn", TBevelKind::bkNone, TBevelCut::bvRaised, TBevelCut::bvLowered, 0},
        // Drawn flat, the edge has no 3D pixel: a pixel less in.
        {"no 3D pixel", TBevelKind::bkNone, TBevelCut::bvRaised, TBevelCut::bvLowered, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (edit->Ctl3D() != c.ctl3D) {
            // The other border look makes the window anew: its wrapper too.
            edit->SetCtl3D(c.ctl3D);
            // Wraps the new window; without this the next lookup by handle would find no wrapper
            // and cacheWith would go through a null pointer.
            adapter->AddAllItems();
        }
        edit->SetBevelKind(c.kind);
        edit->SetBevelInner(c.inner);
        edit->SetBevelOuter(c.outer);
        const TPoint corner = textCorner();
        EXPECT_EQ(corner.X, plain.X + c.lines);
        EXPECT_EQ(corner.Y, plain.Y + c.lines);
    }
}

// A list box without a border gets its section's background alone: its
// cache's edges look like its middle, where a framed one has the border
// mask's frame.
TEST_F(EditWrapperTest, AListWithoutABorderGetsItsSectionsBackgroundAlone) {
    // Created after the fixture's adapter has gone over the form, so it has to be handed over
    // through AddNewItem.
    auto* bare = new TListBox(form);
    bare->SetBorderStyle(TBorderStyle::bsNone);
    bare->SetBounds(270, 150, 120, 100);
    bare->SetParent(form);
    adapter->AddNewItem(bare);
    Settle();
    const struct Case {
        const char* name;
        TListBox* list;
        bool framed;
    } cases[] = {{"framed", list, true}, {"without a border", bare, false}};
    // The edge strips less their corners, which the section's background may round off.
    constexpr int kCorner = 4;
    // In a list of 120 by 100 this keeps the two-pixel strips but drops the 4 by 4 squares at the
    // four corners. The top strip, for one, is checked from x = 4 to x = 115.
    const auto alongTheEdges = [](int width, int height) -> PixelChoice {
        const PixelChoice strips = EdgeStrips(width, height, kEditFrame);
        return [=](int x, int y) {
            const bool corner = (x < kCorner || x >= width - kCorner) && (y < kCorner || y >= height - kCorner);
            return strips(x, y) && !corner;
        };
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TxEditWnd* wrapper = WrapperOf(c.list);
        ASSERT_NE(wrapper, nullptr);
        ASSERT_TRUE(wrapper->SkinData->CacheBitmap);
        const TBitmap& cache = *wrapper->SkinData->CacheBitmap;
        ASSERT_EQ(cache.Width(), c.list->Width());
        // The pixel at the centre stands for the section's background. Edge pixels that differ
        // from it count as frame, so a bare list has to give 0 and a framed one more than 0.
        const std::uint32_t middle = BitmapPixels(cache)(cache.Width() / 2, cache.Height() / 2);
        const int frame = CountPixelDifferences(cache.Width(), cache.Height(), BitmapPixels(cache),
                                                [middle](int, int) { return middle; },
                                                {alongTheEdges(cache.Width(), cache.Height()), 0, c.name,
                                                 c.framed ? 0 : 3});
        EXPECT_EQ(frame > 0, c.framed) << frame << " frame pixels";
    }
}

TEST_F(EditWrapperTest, TextSetWhileDisabledShowsAtOnce) {
    TxEditWnd* wrapper = WrapperOf(edit);
    ASSERT_NE(wrapper, nullptr);
    edit->SetEnabled(false);
    Settle();
    // Copied after the edit is already disabled and settled, so the later difference comes from
    // the new text and not from the change to disabled.
    const auto before = CopyOf(*wrapper->SkinData->CacheBitmap);
    edit->SetText("Скорость");
    Settle();
    EXPECT_GT(Differences(*before, *wrapper->SkinData->CacheBitmap), 0);
    EXPECT_EQ(CountPixelDifferences(edit->Width(), edit->Height(), ShownPixels(edit->Handle()),
                                    BitmapPixels(*wrapper->SkinData->CacheBitmap)),
              0);
}

TEST_F(EditWrapperTest, AnEmptyListHasNoTopItem) {
    ASSERT_NE(WrapperOf(list), nullptr);
    // An empty list answers -1 rather than 0, so a caller can tell it from a list whose first row
    // is at the top, as it is after the next line.
    EXPECT_EQ(platform::SendMessage(list->Handle(), platform::LB_GETTOPINDEX, 0, 0), -1);
    list->AddItem("Канал 1");
    EXPECT_EQ(platform::SendMessage(list->Handle(), platform::LB_GETTOPINDEX, 0, 0), 0);
}

// Scrolled down, the wrapped list answers the row it shows at its top.
TEST_F(EditWrapperTest, AScrolledListAnswersItsRealTopItem) {
    ASSERT_NE(WrapperOf(list), nullptr);
    for (int i = 0; i < 20; ++i) list->AddItem("Канал " + std::to_string(i));
    // Picking row 17 of 20 scrolls the list to bring that row into view. The assertion below makes
    // sure of it, as a top row of 0 would match even an answer that ignores scrolling.
    list->SetItemIndex(17);
    Settle();
    ASSERT_GT(list->TopIndex(), 0);
    EXPECT_EQ(platform::SendMessage(list->Handle(), platform::LB_GETTOPINDEX, 0, 0), list->TopIndex());
    EXPECT_EQ(platform::SendMessage(list->Handle(), platform::LB_GETCOUNT, 0, 0), 20);
}

// The messages that change a list's rows or its place bring the skinned bars' state up to date at once.
TEST_F(EditWrapperTest, ListChangesBringTheBarsStateUpToDate) {
    TxEditWnd* wrapper = WrapperOf(list);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(wrapper->VertBar, nullptr);
    for (int i = 0; i < 20; ++i) list->AddItem("Канал " + std::to_string(i));
    Settle();
    const std::string row = "Канал";
    // Points into row, which therefore has to outlive the loop that sends the messages.
    const auto text = reinterpret_cast<platform::LPARAM>(row.c_str());
    // The cases build on each other. Twenty rows become 21 and then 22, so 21 is the last valid
    // index and picking it scrolls down; setting the top to row 3 then scrolls back up. Reordering
    // them could leave a message with nothing to move.
    const struct {
        const char* what;
        platform::UINT message;
        platform::WPARAM wParam;
        platform::LPARAM lParam;
    } cases[] = {{"add", platform::LB_ADDSTRING, 0, text},
                 {"insert", platform::LB_INSERTSTRING, 0, text},
                 {"pick", platform::LB_SETCURSEL, 21, 0},
                 {"top", platform::LB_SETTOPINDEX, 3, 0}};
    const auto listBar = [this] {
        platform::SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = platform::SIF_ALL;
        platform::GetScrollInfo(list->Handle(), platform::SB_VERT, &info);
        return info;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::SCROLLINFO before = listBar();
        platform::SendMessage(list->Handle(), c.message, c.wParam, c.lParam);
        const platform::SCROLLINFO after = listBar();
        // The list's own bar has to change first, otherwise a wrapper that missed the message
        // would still hold matching numbers.
        ASSERT_TRUE(after.nPos != before.nPos || after.nMax != before.nMax) << "the list's own bar moved";
        EXPECT_EQ(wrapper->VertBar->Info.nPos, after.nPos);
        EXPECT_EQ(wrapper->VertBar->Info.nMax, after.nMax);
    }
}

namespace {

constexpr platform::COLORREF kSpoilt = 0x00123456;
// The same colour with its bytes the other way round: a COLORREF keeps red in the lowest byte, so
// 0x00123456 is red 0x56, green 0x34 and blue 0x12, which pixels read as RGB give as 0x563412.
constexpr std::uint32_t kSpoiltRgb = 0x563412;

// Something draws over the whole window, frame included.
void Spoil(TWinControl& c) {
    // A window DC reaches the non-client area as well, with (0, 0) at the window's own corner. A
    // client DC could not overwrite the frame.
    const platform::HDC dc = platform::GetWindowDC(c.Handle());
    const platform::HBRUSH brush = platform::CreateSolidBrush(kSpoilt);
    const platform::RECT all{0, 0, c.Width(), c.Height()};
    platform::FillRect(dc, &all, brush);
    platform::DeleteObject(brush);
    platform::ReleaseDC(c.Handle(), dc);
}

// Counts the frame pixels that still have the fill colour, so 0 means the whole frame was drawn
// over since Spoil.
int SpoiltFramePixels(TWinControl& c) {
    const PixelSource shown = ShownPixels(c.Handle());
    int spoilt = 0;
    const PixelChoice frame = EdgeStrips(c.Width(), c.Height(), kEditFrame);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (frame(x, y) && shown(x, y) == kSpoiltRgb) ++spoilt;
    return spoilt;
}

}  // namespace

// What changes the frame repaints it at once, not at the next paint.
TEST_F(EditWrapperTest, ARefreshOrAnEnabledChangeRepaintsTheFrameAtOnce) {
    ASSERT_NE(WrapperOf(memo), nullptr);
    // The order counts: enabling is a real change only because the case before it left the memo
    // disabled.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"refresh", [&] { SendSkinCommand(memo, ScRefresh, reinterpret_cast<platform::LPARAM>(&manager)); }},
        {"disabled", [&] { memo->SetEnabled(false); }},
        {"enabled", [&] { memo->SetEnabled(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spoil(*memo);
        ASSERT_GT(SpoiltFramePixels(*memo), 0);
        c.change();
        // Checked before Settle, so a repaint that is merely queued does not count. The Settle
        // after it clears pending paints before the next case spoils the frame again.
        EXPECT_EQ(SpoiltFramePixels(*memo), 0);
        Settle();
    }
}

TEST_F(EditWrapperTest, ScrollMessagesBringTheBarsAlong) {
    TxEditWnd* wrapper = WrapperOf(memo);
    ASSERT_NE(wrapper, nullptr);
    platform::SendMessage(memo->Handle(), platform::WM_VSCROLL, platform::SB_PAGEDOWN, 0);
    platform::SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = platform::SIF_ALL;
    platform::GetScrollInfo(memo->Handle(), platform::SB_VERT, &info);
    // One page down has to move the memo off its first row; at position 0 a bar that was never
    // updated would match too.
    ASSERT_GT(info.nPos, 0);
    EXPECT_EQ(wrapper->VertBar->Info.nPos, info.nPos);
}

TEST_F(EditWrapperTest, AResizedMemosFrameIsRebuiltAtItsNewSize) {
    // Narrower by 10 and taller by 40 than in SetUp, so a frame kept from the old size would have
    // its right and bottom edges in the wrong place.
    memo->SetBounds(10, 50, 240, 190);
    Settle();
    auto expected = ComposeFrame(*memo, 0);
    EXPECT_EQ(FrameDifferences(*memo, *expected), 0);
}

namespace {

// A border mask of two frames six pixels square with corners of two: the
// normal frame holds no key pixel, the hot one at its top-left corner only.
TSkMaskData HotKeyedMask() {
    // The picture is 12 by 6, with the normal frame in columns 0 to 5 and the hot one in columns 6
    // to 11. The key pixel at (6, 0) is thus the hot frame's own (0, 0).
    constexpr int kSide = 6;
    auto picture = NewBitmap32(2 * kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < 2 * kSide; ++x) WritePixel32(*picture, x, y, 0xFF102030u);
    WritePixel32(*picture, kSide, 0, KeyColorValue);
    TSkMaskData mask;
    mask.Section = "EDIT";
    mask.Key = "BORDERSMASK";
    // Ownership passes from the unique pointer to the mask, and copies of the mask then share the
    // one bitmap.
    mask.Image = std::shared_ptr<TBitmap>(picture.release());
    mask.SourceRect = {0, 0, 2 * kSide, kSide};
    mask.FrameCount = 2;
    mask.BorderLeft = mask.BorderTop = mask.BorderRight = mask.BorderBottom = 2;
    return mask;
}

}  // namespace

// The parent shows through the key pixels of the frame drawn, the hot one
// too when the normal frame has none, also for a window no control owns.
TEST_F(EditWrapperTest, TheKeyPixelsOfTheFrameDrawnShowTheParentAlsoForABareWindow) {
    auto& skin = const_cast<TSkinContent&>(manager.Skin());
    skin.Masks.push_back(HotKeyedMask());
    // Appending leaves the indexes of the skin's own masks as they were; the new mask is simply
    // the last one.
    const int maskIndex = static_cast<int>(skin.Masks.size()) - 1;
    // A window class name can be registered only once in a process, so the static keeps the first
    // result when the test is run again.
    static const bool registered = [] {
        platform::WNDCLASS windowClass{};
        windowClass.lpfnWndProc = &platform::DefWindowProc;
        windowClass.lpszClassName = "BareFramedWindow";
        return platform::RegisterClass(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    const platform::HWND bare = platform::CreateWindowEx(0, "BareFramedWindow", "", platform::WS_CHILD | platform::WS_VISIBLE, 10,
                                                         230, 80, 24, form->Handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    auto wrapper = MakeWrapper<TxEditWnd>(true, bare, "EDIT", &manager, nullptr);
    const std::pair<const char*, TxEditWnd*> windows[] = {{"a bare window", wrapper.get()}, {"an edit", WrapperOf(edit)}};
    constexpr std::uint32_t kFill = 0xFF445566u;
    for (const auto& [name, wrapped] : windows) {
        ASSERT_NE(wrapped, nullptr) << name;
        // Makes sure the two cases really differ: the bare window has no owner control, the edit
        // has one.
        ASSERT_EQ(wrapped->SkinData->OwnerCtrl == nullptr, wrapped == wrapper.get()) << name;
        wrapped->SkinData->BorderMaskIndex = maskIndex;
        for (const int state : {0, 1}) {
            SCOPED_TRACE(std::string(name) + (state ? ", hot" : ", normal"));
            TBitmap& cache = *wrapped->SkinData->CacheBitmap;
            platform::RECT box{};
            platform::GetWindowRect(wrapped->WindowHandle, &box);
            // The size comes from the window rectangle, since the bare window has no control to
            // ask for it.
            cache.SetSize(box.right - box.left, box.bottom - box.top);
            // One known colour everywhere, laid down again for each state, so any pixel that
            // differs afterwards was put there by the call below.
            for (int y = 0; y < cache.Height(); ++y)
                for (int x = 0; x < cache.Width(); ++x) WritePixel32(cache, x, y, kFill);
            FillCornersFromParent(*wrapped->SkinData, state, *wrapped);
            // The normal frame has no key pixel, so the corner keeps the fill; in the hot state
            // (0, 0) falls on the key pixel and takes the parent's colour. Its neighbour and the
            // pixel at the right corner, x = 78 in a window 80 wide, keep the fill in both states.
            EXPECT_EQ(ReadPixel32(cache, 0, 0) != kFill, state == 1);
            EXPECT_EQ(ReadPixel32(cache, 1, 0), kFill);
            EXPECT_EQ(ReadPixel32(cache, cache.Width() - 2, 0), kFill);
        }
    }
    // The wrapper goes before the window it is attached to, so it never holds a handle that has
    // been destroyed.
    wrapper.reset();
    platform::DestroyWindow(bare);
}
