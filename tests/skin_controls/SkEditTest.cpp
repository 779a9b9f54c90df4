// The skinned edit on a skinned form: its frame against the EDIT section's
// border mask in each state, its client painted from the cache, skin
// changes, deferred painting, printing and its bound label.

#include "SkinnedControlFixture.h"
#include "tests/support/PixelDifferences.h"

#include "skin/controls/edits/SkEdit.h"

#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"

#include <vector>

namespace {

// Rows and columns counted in from each side of the window. ClientPixels leaves them out and
// FrameDifferences compares them, so the two helpers split an edit between them without overlap.
constexpr int kFrame = 2;  // the edit's client edge

// The row is read as one 32-bit value per pixel, so the bitmap must be pf32bit, and x and y must
// lie inside it since nothing checks them.
std::uint32_t& SkEditAt(TBitmap& bitmap, int x, int y) { return static_cast<std::uint32_t*>(bitmap.ScanLine(y))[x]; }

// The disabled look: `percent` of the image over the background, channel by channel.
std::uint32_t DisabledMix(std::uint32_t image, std::uint32_t background, int percent) {
    // The top byte stays zero, because the shifts cover just the three colour channels.
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        // Signed values, because the image may be darker than the background. With image 200,
        // background 100 and 40 percent the channel is 100 + 100 * 40 / 100 = 140; with the two
        // swapped it is 200 - 40 = 160.
        const int i = static_cast<int>((image >> shift) & 0xFF), b = static_cast<int>((background >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(b + (i - b) * percent / 100) << shift;
    }
    return out;
}

// Over a parent's picture the image keeps 40 %, over a plain colour half.
constexpr int kOverPicturePercent = 40, kOverColorPercent = 50;

class SkEditTest : public SkinnedControlTest {
protected:
    // Looked up anew on each call, so a helper run after a skin change reads the section of the
    // skin then in place. An index outside the list makes at() throw instead of reading past the
    // end.
    const TSkGeneralData& EditSection() const {
        return manager.Skin().GeneralData.at(static_cast<std::size_t>(manager.FindSectionIndex("EDIT")));
    }
    // Goes through the section's own mask index, so the frame is composed from the mask that the
    // section names in the present skin.
    const TSkMaskData& EditMask() const {
        return manager.Skin().Masks.at(static_cast<std::size_t>(EditSection().BorderMaskIndex));
    }
    // The background the form gives behind the edit, as the skin painters take it.
    TSkParentCache BackgroundBehind(TSkEdit& edit) {
        // Cleared first, so that an answer for an earlier edit cannot linger in a field that this
        // query leaves alone.
        info_ = TSkParentBgInfo{};
        QueryControlBackground(info_, form.get(), false);
        // The form answers in its own coordinates. Moving the cache by the edit's place makes (0,
        // 0) the edit's top left corner, which is how ComposeFrame and BackgroundPixel address it;
        // this holds for an edit that sits directly on the form.
        return MovedParentCache(ParentCacheFromBgInfo(info_), edit.Left(), edit.Top());
    }
    // Takes the pixel from the parent's picture if there is one at that place, otherwise the plain
    // colour with its red and blue bytes swapped: 0x123456 becomes 0x563412, the order in which
    // bitmap pixels are held.
    std::uint32_t BackgroundPixel(const TSkParentCache& behind, int x, int y) const {
        std::uint32_t pixel = 0;
        if (ParentPixelAt(behind, x, y, pixel)) return pixel & 0xFFFFFFu;
        const std::uint32_t c = behind.Color;  // a colour answer: BGR
        return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    // The edit's frame as the EDIT section's pieces make it over the form's background.
    std::unique_ptr<TBitmap> ComposeFrame(TSkEdit& edit, int state) {
        // The fill comes first and the mask is drawn over it. The inside therefore keeps the plain
        // section colour, which lets the same picture stand for a whole edit without text.
        const int width = edit.Width(), height = edit.Height();
        auto picture = std::make_unique<TBitmap>(width, height, TPixelFormat::pf32bit);
        const TSkGeneralData& s = EditSection();
        // State 0 takes the normal colour, any other state the hot one; the same number then picks
        // the state of the mask.
        FillColor(*picture, TRect(0, 0, width, height), static_cast<std::uint32_t>(state ? s.HotColor : s.Color));
        DrawBorderMask(*picture, TRect(0, 0, width, height), state, EditMask(), BackgroundBehind(edit), true);
        return picture;
    }
    // Every pixel of the frame strips compared; the count of those that differ.
    int FrameDifferences(TSkEdit& edit, TBitmap& expected, bool disabled) {
        // The expected side is built lazily: a function gives the composed pixel, and for a
        // disabled edit first mixes it with the form's background at the same place.
        const TSkParentCache behind = BackgroundBehind(edit);
        const PixelSource composed = BitmapPixels(expected);
        const PixelSource want = [&](int x, int y) {
            // The share of the image depends on what lies behind: a ready parent bitmap gives 40
            // percent, anything else 50.
            const std::uint32_t pixel = composed(x, y);
            return disabled ? DisabledMix(pixel, BackgroundPixel(behind, x, y),
                                          behind.Ready && behind.Bitmap ? kOverPicturePercent : kOverColorPercent)
                            : pixel;
        };
        // The comparison is limited to the edge strips, so text in the client cannot count as a
        // difference in the frame.
        return CountPixelDifferences(edit.Width(), edit.Height(), ShownPixels(edit.Handle()), want,
                                     {EdgeStrips(edit.Width(), edit.Height(), kFrame), disabled ? 2 : 0, {}, 4});
    }
    // The pixels inside the frame, row by row. A 140 by 24 edit gives 136 * 20 = 2720 values, so
    // edits of equal size can be compared as whole vectors wherever they stand.
    std::vector<std::uint32_t> ClientPixels(TSkEdit& edit) {
        const Shot shot(edit.Handle());
        std::vector<std::uint32_t> out;
        for (int y = kFrame; y < edit.Height() - kFrame; ++y)
            for (int x = kFrame; x < edit.Width() - kFrame; ++x) out.push_back(shot(x, y));
        return out;
    }

    // Written by each call of BackgroundBehind; it holds the answer for the latest edit asked
    // about.
    TSkParentBgInfo info_;
};

// One look of the edit and the frame expected for it. The state is the one given to ComposeFrame;
// being disabled is no state of its own but a mix laid over the composed picture.
struct FrameCase {
    const char* name;
    bool focused;
    bool disabled;
    int state;
};

class SkEditFrame : public SkEditTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SkEditFrame, StripsAreTheEditSectionsMaskInTheControlsState) {
    const FrameCase& c = GetParam();
    UseClassicSkinWithStates("EDIT", 2);  // focus shows in the frame
    auto* edit = Add<TSkEdit>(40, 30, 140, 24);
    auto* other = Add<TSkEdit>(40, 90, 140, 24);
    edit->SetText("Высота");
    ShowForm();
    if (c.focused) {
        edit->SetFocus();
    } else {
        // Another edit takes the focus, so the edit under test is surely without it.
        other->SetFocus();
    }
    if (c.disabled) edit->SetEnabled(false);
    Settle();
    auto expected = ComposeFrame(*edit, c.state);
    // The normal and hot frames differ in their edge colour: the check can tell them apart.
    auto otherState = ComposeFrame(*edit, 1 - c.state);
    // If both frames looked alike here, an edit painted in the wrong state would still pass.
    // Column 70, row 1 lies in the top strip, clear of the corners.
    ASSERT_NE(SkEditAt(*expected, edit->Width() / 2, 1), SkEditAt(*otherState, edit->Width() / 2, 1));
    EXPECT_EQ(FrameDifferences(*edit, *expected, c.disabled), 0) << c.name;
}

// The disabled case expects state 0, since the disabled look is mixed from the normal frame.
const FrameCase kFrameCases[] = {
    {"normal", false, false, 0},
    {"focused", true, false, 1},
    {"disabled", false, true, 0},
};
// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(States, SkEditFrame, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkEditTest, LosingFocusBringsBackTheNormalFrameAndTheCachedText) {
    UseClassicSkinWithStates("EDIT", 2);
    auto* edit = Add<TSkEdit>(40, 30, 140, 24);
    auto* other = Add<TSkEdit>(40, 90, 140, 24);
    ShowForm();
    edit->SetFocus();
    Settle();
    // Without this the checks below would also pass for an edit that had never gained the focus.
    ASSERT_TRUE(edit->SkinData()->HasFocus);
    other->SetFocus();
    Settle();
    EXPECT_FALSE(edit->SkinData()->HasFocus);
    EXPECT_FALSE(edit->SkinData()->MouseInside);
    auto normal = ComposeFrame(*edit, 0);
    EXPECT_EQ(FrameDifferences(*edit, *normal, false), 0);
}

TEST_F(SkEditTest, CachedTextShowsThePasswordCharacterOncePerCharacterAndNothingWhenEmpty) {
    auto* secret = Add<TSkEdit>(40, 30, 140, 24);
    auto* plain = Add<TSkEdit>(40, 70, 140, 24);
    auto* empty = Add<TSkEdit>(40, 110, 140, 24);
    auto* focus = Add<TSkEdit>(40, 150, 140, 24);
    secret->SetPasswordChar(U'*');
    // Four letters but eight bytes in UTF-8, so a password character shown per byte would give
    // eight stars and not match the plain edit's four.
    secret->SetText("ключ");
    plain->SetText("****");
    ShowForm();
    // The focus goes to a fourth edit, so that the three compared ones all show their unfocused
    // look.
    focus->SetFocus();
    Settle();
    EXPECT_EQ(ClientPixels(*secret), ClientPixels(*plain));
    // The empty edit is the section's picture alone, client included.
    auto bare = ComposeFrame(*empty, 0);
    EXPECT_EQ(CountPixelDifferences(empty->Width(), empty->Height(), ShownPixels(empty->Handle()), BitmapPixels(*bare)),
              0);
    // Guards the first comparison: two edits that both showed no text would be equal too.
    EXPECT_NE(ClientPixels(*plain), ClientPixels(*empty));
}

TEST_F(SkEditTest, RemovingTheSkinGivesTheStandardFrameAndColoursAndANewSkinTakesThemAgain) {
    auto* edit = Add<TSkEdit>(40, 30, 140, 24);
    auto* focus = Add<TSkEdit>(40, 90, 140, 24);
    ShowForm();
    focus->SetFocus();
    Settle();
    // Composed while the skin is active, because the helpers read the manager's present skin. The
    // picture is kept for the check after the skin returns.
    auto skinned = ComposeFrame(*edit, 0);

    manager.SetActive(false);
    Settle();
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_EQ(Shot(edit->Handle())(0, 0), platform::PixelFromColor(platform::GetSysColor(platform::COLOR_BTNSHADOW)));
    // The mask drops the top byte of the composed pixel, which would otherwise make the values
    // differ whatever the colours.
    EXPECT_NE(Shot(edit->Handle())(edit->Width() / 2, 0), SkEditAt(*skinned, edit->Width() / 2, 0) & 0xFFFFFFu);

    manager.SetActive(true);
    Settle();
    EXPECT_EQ(FrameDifferences(*edit, *skinned, false), 0);
}

TEST_F(SkEditTest, RefreshFromAnotherManagerLeavesTheEditAlone) {
    auto* edit = Add<TSkEdit>(40, 30, 140, 24);
    ShowForm();
    // A manager that the edit does not belong to; its address is the sender named in the message.
    TSkinManager second{nullptr};
    struct Case {
        TSkinManager* sender;
        bool dirtied;
    } cases[] = {{&second, false}, {&manager, true}};
    for (const Case& c : cases) {
        // Any pending paint is done first, so the flag cleared next starts from a settled window.
        platform::UpdateWindow(edit->Handle());
        edit->SkinData()->BgDirty = false;
        // SendMessage returns after the edit has handled the command, so the flag is read before a
        // queued repaint could clear it again.
        platform::SendMessage(edit->Handle(), SkinCommandMsg, MakeSkinWParam(ScRefresh),
                              reinterpret_cast<platform::LPARAM>(c.sender));
        EXPECT_EQ(edit->SkinData()->BgDirty, c.dirtied) << (c.sender == &manager ? "own" : "other");
        Settle();
    }
}

TEST_F(SkEditTest, PaintingWaitsForTheParentUntilItSaysItHasUpdated) {
    auto* edit = Add<TSkEdit>(40, 30, 140, 24);
    auto* focus = Add<TSkEdit>(40, 90, 140, 24);
    edit->SetText("А");
    ShowForm();
    focus->SetFocus();
    Settle();
    const auto before = ClientPixels(*edit);
    edit->SkinData()->DeferPaint = true;
    // The new text would normally show once the queue has run. With painting deferred the window
    // must still hold the old pixels, and the flag must stay set until the parent's message comes.
    edit->SetText("Б");
    Settle();
    EXPECT_EQ(ClientPixels(*edit), before);
    EXPECT_TRUE(edit->SkinData()->DeferPaint);
    platform::SendMessage(edit->Handle(), SkinCommandMsg, MakeSkinWParam(ScParentUpdated), 0);
    Settle();
    EXPECT_FALSE(edit->SkinData()->DeferPaint);
    // The new text shows without another change to the edit, so the parent's message alone brought
    // the paint.
    EXPECT_NE(ClientPixels(*edit), before);
}

TEST_F(SkEditTest, AnEditReachingPastItsParentRebuildsItsCacheOnEveryPaint) {
    auto* inside = Add<TSkEdit>(40, 30, 140, 24);
    // Starts 60 pixels before the form's right edge and is 140 wide, so 80 pixels lie outside the
    // parent.
    auto* past = Add<TSkEdit>(form->ClientWidth() - 60, 30, 140, 24);
    auto* focus = Add<TSkEdit>(40, 90, 140, 24);
    ShowForm();
    focus->SetFocus();
    Settle();
    for (TSkEdit* edit : {inside, past}) {
        // RDW_UPDATENOW paints before the call returns, so PartlyHidden is read after a fresh
        // paint.
        platform::RedrawWindow(edit->Handle(), nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
        EXPECT_EQ(edit->SkinData()->PartlyHidden, edit == past);
    }
}

TEST_F(SkEditTest, PrintingGivesFrameAndSkinnedClientAndLeavesTheContextAsItWas) {
    auto* edit = Add<TSkEdit>(40, 30, 140, 24);
    auto* focus = Add<TSkEdit>(40, 90, 140, 24);
    edit->SetText("Давление");
    ShowForm();
    focus->SetFocus();
    Settle();
    // As large as the whole window, not just its client, because the print includes the frame.
    TBitmap printed(edit->Width(), edit->Height(), TPixelFormat::pf32bit);
    platform::HDC dc = printed.Canvas()->Handle();
    platform::POINT origin{};
    platform::SendMessage(edit->Handle(), platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(dc),
                          platform::PRF_NONCLIENT | platform::PRF_CLIENT | platform::PRF_ERASEBKGND |
                              platform::PRF_CHILDREN);
    // Painting the client means shifting the origin past the frame; a shift left in place would
    // show here as an origin other than (0, 0).
    platform::GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(CountPixelDifferences(edit->Width(), edit->Height(), BitmapPixels(printed), ShownPixels(edit->Handle())),
              0);
}

TEST_F(SkEditTest, BoundLabelFollowsTheEditsPlaceVisibilityEnabledStateAndReadingOrder) {
    auto* edit = Add<TSkEdit>(120, 30, 140, 24);
    edit->SetName("edAltitude");
    edit->BoundLabel()->SetCaption("Высота");
    edit->BoundLabel()->SetActive(true);
    ShowForm();
    // The label is made by the bound label once it is active. The pointer is kept to the end of
    // the test, so the later checks follow one and the same label.
    TLabel* label = edit->BoundLabel()->LabelControl();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), form.get());
    EXPECT_LT(label->Left() + label->Width(), edit->Left());

    edit->SetBounds(160, 60, 140, 24);
    Settle();
    EXPECT_LT(label->Left() + label->Width(), 160);
    // Together with the line before, the label's right edge must lie from 151 to 159: close to the
    // edit but not touching it.
    EXPECT_GT(label->Left() + label->Width(), 160 - 10);
    // The two vertical checks ask that the label share at least one row with the edit, which
    // covers rows 60 to 83.
    EXPECT_GT(label->Top(), 60 - label->Height());
    EXPECT_LT(label->Top(), 60 + 24);

    // The label is disabled exactly in the cases whose kind contains dkBlended; dkGrayed alone
    // leaves it enabled.
    struct Case {
        TSkDisabledKind kind;
        bool labelEnabled;
    } cases[] = {{0, true}, {dkBlended, false}, {dkGrayed, true}, {dkBlended | dkGrayed, false}};
    for (const Case& c : cases) {
        // Enabled again first, so that disabling below is a real change made under the new kind.
        edit->SetEnabled(true);
        edit->SetDisabledKind(c.kind);
        edit->SetEnabled(false);
        EXPECT_EQ(label->Enabled(), c.labelEnabled) << int(c.kind);
    }
    edit->SetEnabled(true);
    // The last case left the label disabled, so this shows that it follows the edit back.
    EXPECT_TRUE(label->Enabled());

    edit->SetVisible(false);
    EXPECT_FALSE(label->Visible());
    edit->SetVisible(true);
    EXPECT_TRUE(label->Visible());

    // Left-to-right comes last, so the label must also return from the right-to-left modes.
    for (const TBiDiMode mode : {TBiDiMode::bdRightToLeft, TBiDiMode::bdRightToLeftReadingOnly, TBiDiMode::bdLeftToRight}) {
        edit->SetBiDiMode(mode);
        EXPECT_EQ(label->BiDiMode(), mode) << static_cast<int>(mode);
    }
}

TEST_F(SkEditTest, TheEditPublishesItsSkinDataAndDisabledKind) {
    // Made without owner or parent, so the values are those the constructor sets.
    TSkEdit edit(nullptr);
    EXPECT_EQ(edit.SkinData()->SkinSection(), "EDIT");
    EXPECT_EQ(edit.SkinData()->ControlKind, TSkEdit::Kind);
    EXPECT_EQ(edit.DisabledKind(), dkBlended);
    const TPropInfo* kind = TSkEdit::StaticClass().FindProperty("DisabledKind");
    ASSERT_NE(kind, nullptr);
    // Asserted before the value is read, since reading an empty optional is undefined.
    ASSERT_TRUE(kind->Default.has_value());
    EXPECT_EQ(*kind->Default, 1);
}

}  // namespace

// Under a locale that reads right to left, an edit whose BiDiMode is not
// left-to-right shows its cached text against the right edge of the frame.
TEST_F(SkEditTest, TheCachedTextReadsFromTheRightEdgeUnderARightToLeftLocale) {
    // SysLocale is global, so it is put back even when a failed ASSERT leaves the test early;
    // otherwise later tests would run under the changed locale.
    const ScopeExit restore([] { SysLocale.MiddleEast = false; });
    const struct {
        bool middleEast;
        TBiDiMode mode;
        bool fromTheRight;
    } cases[] = {
        {false, TBiDiMode::bdRightToLeft, false},
        {true, TBiDiMode::bdLeftToRight, false},
        {true, TBiDiMode::bdRightToLeft, true},
        {true, TBiDiMode::bdRightToLeftReadingOnly, true},
    };
    auto* edit = Add<TSkEdit>(40, 30, 160, 24);
    auto* focus = Add<TSkEdit>(40, 70, 140, 24);
    ShowForm();
    focus->SetFocus();
    Settle();
    const auto pixels = [edit] {
        const Shot shot(edit->Handle());
        std::vector<std::uint32_t> all;
        for (int y = 0; y < edit->Height(); ++y)
            for (int x = 0; x < edit->Width(); ++x) all.push_back(shot(x, y));
        return all;
    };
    // Taken before the text is set, as the reference against which ink is found.
    const std::vector<std::uint32_t> empty = pixels();
    edit->SetText("ABC");
    for (const auto& c : cases) {
        SysLocale.MiddleEast = c.middleEast;
        edit->SetBiDiMode(c.mode);
        // The cache is marked stale by hand, so the repaint draws the text anew under the changed
        // locale as well as the changed mode.
        edit->SkinData()->BgDirty = true;
        edit->Repaint();
        Settle();
        // The columns that differ from the empty edit hold the text's ink.
        const std::vector<std::uint32_t> shown = pixels();
        // The columns run from left to right: the first with ink sets both values, later ones move
        // last alone. One differing pixel is enough for a column, hence the break.
        int first = -1, last = -1;
        for (int x = 0; x < edit->Width(); ++x)
            for (int y = 0; y < edit->Height(); ++y) {
                const auto at = static_cast<std::size_t>(y * edit->Width() + x);
                if (shown[at] != empty[at]) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        ASSERT_GE(first, 0) << "no text shown";
        // In the 160 wide edit, near the right means last is at least 149, and near the left means
        // first is at most 11. Both are checked, so the text must reach one edge and stay away
        // from the other.
        const bool nearRight = edit->Width() - last < 12, nearLeft = first < 12;
        EXPECT_EQ(nearRight, c.fromTheRight) << c.middleEast << " " << static_cast<int>(c.mode);
        EXPECT_EQ(nearLeft, !c.fromTheRight) << c.middleEast << " " << static_cast<int>(c.mode);
    }
}

// A frame paint of a borderless edit copies strips a pixel per bevel wide
// from its cache, whatever the bevel kind: the default raised and lowered
// bevels give two.
TEST_F(SkEditTest, ABorderlessEditsFramePaintCopiesAPixelPerBevel) {
    // The strip count is the number of the two bevels that are not bvNone.
    const struct {
        TPanelBevel inner, outer;
        int strips;
    } cases[] = {{TPanelBevel::bvRaised, TPanelBevel::bvLowered, 2},
                 {TPanelBevel::bvNone, TPanelBevel::bvLowered, 1},
                 {TPanelBevel::bvNone, TPanelBevel::bvNone, 0}};
    auto* edit = Add<TSkEdit>(40, 30, 160, 24);
    // Without a border the client starts at the window's corner, so the columns painted through
    // GetDC are the same ones that Shot reads.
    edit->SetBorderStyle(TBorderStyle::bsNone);
    auto* focus = Add<TSkEdit>(40, 70, 140, 24);
    ShowForm();
    focus->SetFocus();
    for (const auto& c : cases) {
        edit->SetBevelInner(c.inner);
        edit->SetBevelOuter(c.outer);
        Settle();
        // The colour that the cache gave at mid height, read before it is painted over; the copied
        // strips must bring it back.
        const std::uint32_t cached = Shot(edit->Handle())(0, edit->Height() / 2);
        // Something else over the client's left columns, then the frame paint.
        const platform::HDC dc = platform::GetDC(edit->Handle());
        const platform::RECT left{0, 0, 4, edit->Height()};
        platform::HBRUSH red = platform::CreateSolidBrush(platform::RGB(255, 0, 0));
        // Painted straight onto the window, past the edit and its cache. What is still red after
        // the frame paint was not copied.
        platform::FillRect(dc, &left, red);
        platform::DeleteObject(red);
        platform::ReleaseDC(edit->Handle(), dc);
        // A region parameter of 1 asks for the whole frame to be painted.
        platform::SendMessage(edit->Handle(), platform::WM_NCPAINT, 1, 0);
        const Shot shot(edit->Handle());
        // With one bevel, column 0 must show the cached colour again and columns 1 to 3 stay red;
        // with none, all four stay red.
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(shot(x, edit->Height() / 2), x < c.strips ? cached : 0xFF0000u)
                << "column " << x << " of " << c.strips;
    }
}

// A bordered edit's cached text keeps a pixel per bevel further in when a
// bevel kind is set; without one the bevels take no room.
TEST_F(SkEditTest, ABevelKindKeepsTheCachedTextAPixelPerBevelFurtherIn) {
    auto* edit = Add<TSkEdit>(40, 30, 160, 24);
    auto* focus = Add<TSkEdit>(40, 70, 140, 24);
    ShowForm();
    focus->SetFocus();
    Settle();
    const auto pixels = [edit] {
        const Shot shot(edit->Handle());
        std::vector<std::uint32_t> all;
        for (int y = 0; y < edit->Height(); ++y)
            for (int x = 0; x < edit->Width(); ++x) all.push_back(shot(x, y));
        return all;
    };
    // Taken once, before text and bevels, and used as the reference by every later firstInk call.
    const std::vector<std::uint32_t> empty = pixels();
    edit->SetText("WWW");
    // Rebuilds the cache, repaints and returns the leftmost column that differs from the empty
    // edit, or -1 if none does.
    auto firstInk = [&] {
        edit->SkinData()->BgDirty = true;
        edit->Repaint();
        Settle();
        const std::vector<std::uint32_t> shown = pixels();
        for (int x = 0; x < edit->Width(); ++x)
            for (int y = 0; y < edit->Height(); ++y)
                if (shown[static_cast<std::size_t>(y * edit->Width() + x)] !=
                    empty[static_cast<std::size_t>(y * edit->Width() + x)])
                    return x;
        return -1;
    };
    const int plain = firstInk();
    // With -1 as the base, the sums below would compare against a column that does not exist.
    ASSERT_GE(plain, 0);
    edit->SetBevelKind(TBevelKind::bkFlat);
    EXPECT_EQ(firstInk(), plain + 2) << "the default two bevels";
    // The outer bevel alone remains, so the text moves back by one pixel.
    edit->SetBevelInner(TPanelBevel::bvNone);
    EXPECT_EQ(firstInk(), plain + 1);
    // Both bevels are set again but the kind is gone, which shows that the kind decides whether
    // they count at all.
    edit->SetBevelKind(TBevelKind::bkNone);
    edit->SetBevelInner(TPanelBevel::bvRaised);
    EXPECT_EQ(firstInk(), plain) << "no kind, no room";
}
