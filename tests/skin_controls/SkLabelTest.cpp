// Skinned labels: text colour from the skin, the disabled mix over the
// parent's background, skin removal, the guarded font changes, the section
// behind the text and the bound label's skinned label.

#include "SkinnedControlFixture.h"

#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/labels/SkEditLabel.h"
#include "skin/controls/labels/SkLabel.h"

#include "skin/core/boundlabel/BoundLabel.h"

#include "ui/controls/Panels.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Colors.h"

#include <cstdlib>

#include "platform/window/Placement.h"

namespace {

// Builds labels on a test form, shows the form, and checks either the labels' properties or the
// pixels of a window snapshot. A label's rectangle is in client coordinates of its parent, while a
// snapshot counts from the window's corner, so pixel checks add the offset from
// ClientOriginInWindow. Text is judged by the darkest pixel found, because the edges of letters
// are blended with the background. Label settings are made before the snapshot, and the tests that
// touch the global painting flag or locale put it back, as later tests share both.
constexpr TColor clWindowTextColor = static_cast<TColor>(0xFF000008);

class SkLabelTest : public SkinnedControlTest {
protected:
    // The form is passed as owner even when the label sits on a panel, so the parent decides only
    // where the label stands and is drawn.
    TSkLabel* AddLabel(TWinControl* parent, int left, int top, const std::string& caption) {
        auto* label = new TSkLabel(form.get());
        label->SetParent(parent);
        label->SetLeft(left);
        label->SetTop(top);
        label->SetCaption(caption);
        return label;
    }
    // The darkest pixel of a control's rectangle in its parent window (full ink coverage).
    static std::uint32_t DarkestIn(TWinControl* parent, const TRect& r) {
        // The label paints on its parent's surface, so the snapshot is of the parent's window and
        // the label's bounds are looked up inside it.
        const Shot shot(parent->Handle());
        const TPoint origin = ClientOriginInWindow(parent);
        // The search starts from white, so an empty rectangle or one with nothing darker gives
        // 0xFFFFFF. The right-to-left test relies on this to recognise a half without text.
        std::uint32_t darkest = 0xFFFFFF;
        int darkestSum = 3 * 255;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const std::uint32_t p = shot(origin.X + x, origin.Y + y);
                const int sum = static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
                // Brightness is the plain sum of the three channels, so 0x999999 counts as 3 x 153
                // = 459 and wins over white at 765. On a tie the pixel found first stays.
                if (sum < darkestSum) darkestSum = sum, darkest = p;
            }
        return darkest;
    }
    static TPoint ClientOriginInWindow(TWinControl* control) {
        platform::RECT window{};
        platform::GetWindowRect(control->Handle(), &window);
        const TPoint client = control->ClientToScreen({0, 0});
        // Both points are in screen coordinates, so their difference is the width of the frame: a
        // client origin at 108,130 in a window at 100,100 gives 8,30.
        return {client.X - window.left, client.Y - window.top};
    }
};

TEST_F(SkLabelTest, ADisabledLabelMixesFortyPercentOfItsColourIntoTheParentsBackground) {
    auto* panel = Add<TPanel>(20, 20, 300, 120);
    // White and no bevel make the background a known 255 in each channel, which the expected mix
    // is worked out from.
    panel->SetColor(clWhite);
    panel->SetBevelOuter(TPanelBevel::bvNone);
    struct Case {
        bool enabled;
        std::uint32_t ink;
    } cases[] = {{true, 0x000000}, {false, 0x999999}};  // 0.4 x 0 + 0.6 x 255 = 153
    std::vector<TSkLabel*> labels;
    int top = 10;
    for (const Case& c : cases) {
        TSkLabel* label = AddLabel(panel, 10, top, "ШЖШ");
        // With the skin's colour left on, the black set on the next line would be replaced and the
        // expected inks would not hold.
        label->SetUseSkinColor(false);
        label->Font()->SetColor(clBlack);
        // Large bold strokes are wide enough to hold pixels wholly covered by ink; thin text could
        // consist of blended edges alone and never reach the exact colour.
        label->Font()->SetSize(28);
        label->Font()->SetStyle(TFontStyles{TFontStyle::fsBold});
        label->SetEnabled(c.enabled);
        labels.push_back(label);
        top += 50;
    }
    ShowForm();
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(DarkestIn(panel, labels[i]->BoundsRect()), cases[i].ink) << (cases[i].enabled ? "enabled" : "disabled");
}

TEST_F(SkLabelTest, TheSkinGivesTheTextColourUnlessTheLabelKeepsItsOwn) {
    TSkLabel* skinned = AddLabel(form.get(), 10, 10, "Скорость");
    TSkLabel* own = AddLabel(form.get(), 10, 40, "Ускорение");
    skinned->Font()->SetColor(clRed);
    own->Font()->SetColor(clRed);
    own->SetUseSkinColor(false);
    ShowForm();
    EXPECT_NE(skinned->Font()->Color(), clRed);
    // A changed colour is not enough: the skin must not hand the label KeyColorValue either.
    EXPECT_NE(static_cast<std::uint32_t>(skinned->Font()->Color()), KeyColorValue);
    EXPECT_EQ(own->Font()->Color(), clRed);
}

// On a plain panel: a skinned form gives all its own labels window text when its skin goes.
TEST_F(SkLabelTest, RemovingTheSkinReturnsSkinColouredLabelsToWindowText) {
    auto* panel = Add<TPanel>(20, 20, 300, 120);
    TSkLabel* skinned = AddLabel(panel, 10, 10, "Скорость");
    TSkLabel* own = AddLabel(panel, 10, 40, "Ускорение");
    // This label never has its skin colour setting touched, so it shows that the base class
    // follows the skin by default.
    auto* custom = new TSkCustomLabel(form.get());
    custom->SetParent(panel);
    custom->SetCaption("Высота");
    own->SetUseSkinColor(false);
    own->Font()->SetColor(clRed);
    custom->Font()->SetColor(clRed);
    ShowForm();
    manager.SetActive(false);
    Settle();
    EXPECT_EQ(skinned->Font()->Color(), clWindowTextColor);
    EXPECT_EQ(custom->Font()->Color(), clWindowTextColor);
    EXPECT_EQ(own->Font()->Color(), clRed);
}

TEST_F(SkLabelTest, AFontChangeMadeWhilePaintingNeitherResizesNorInvalidates) {
    TSkLabel* label = AddLabel(form.get(), 10, 10, "Давление");
    ShowForm();
    struct Case {
        bool painting;
        int size;
        // The second size differs from the first because the font already holds 30 after the first
        // turn; setting 30 again would be no change and could not resize the label.
        bool resized;
    } cases[] = {{true, 30, false}, {false, 31, true}};
    for (const Case& c : cases) {
        const int width = label->Width();
        LabelPainting = c.painting;
        label->Font()->SetSize(c.size);
        // The flag is global, so it is cleared at once, before the expectation and before any
        // other label changes its font.
        LabelPainting = false;
        EXPECT_EQ(label->Width() != width, c.resized) << c.size;
    }
}

TEST_F(SkLabelTest, MouseEnterAndLeaveAreTold) {
    TSkLabel* label = AddLabel(form.get(), 10, 10, "Метка");
    std::vector<std::string> told;
    label->OnMouseEnter = [&](TObject*) { told.push_back("enter"); };
    label->OnMouseLeave = [&](TObject*) { told.push_back("leave"); };
    ShowForm();
    label->Perform(CM_MOUSEENTER, 0, 0);
    label->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(told, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(SkLabelTest, ASkinSectionIsPaintedBehindTheTextAndAMissingOneIsNot) {
    struct Case {
        const char* section;
        bool painted;
    } cases[] = {{"EDIT", true}, {"NO SUCH SECTION", false}, {"", false}};
    const TSkGeneralData& edit =
        manager.Skin().GeneralData.at(static_cast<std::size_t>(manager.FindSectionIndex("EDIT")));
    const auto c = static_cast<std::uint32_t>(edit.Color);
    // The skin colour keeps red in the low byte while a snapshot pixel keeps it in the high one,
    // so the outer bytes change places: 0x112233 becomes 0x332211.
    const std::uint32_t editRgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    std::vector<TSkLabel*> labels;
    int top = 10;
    for (const Case& k : cases) {
        TSkLabel* label = AddLabel(form.get(), 10, top, "Т");
        // An automatically sized label would shrink to its single letter, and the probe 60 pixels
        // from its left would then fall outside it.
        label->SetAutoSize(false);
        label->SetBounds(10, top, 80, 30);
        label->SetSkinSection(k.section);
        labels.push_back(label);
        top += 40;
    }
    ShowForm();
    const Shot shot(form->Handle());
    const TPoint origin = ClientOriginInWindow(form.get());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Right of the one letter, inside the label.
        const std::uint32_t p = shot(origin.X + labels[i]->Left() + 60, origin.Y + labels[i]->Top() + 15);
        // The low and high bytes may each differ by 2 from the section's colour, which leaves room
        // for small variations in the painted section.
        const bool nearSection = std::abs(static_cast<int>(p & 0xFF) - static_cast<int>(editRgb & 0xFF)) <= 2 &&
                                 std::abs(static_cast<int>((p >> 16) & 0xFF) - static_cast<int>((editRgb >> 16) & 0xFF)) <= 2;
        EXPECT_EQ(nearSection, cases[i].painted) << cases[i].section << ' ' << std::hex << p;
    }
}

TEST_F(SkLabelTest, ASkinnedEditsBoundLabelIsASkinnedLabelThatMayGoFirst) {
    auto* edit = Add<TSkEdit>(120, 30, 140, 24);
    edit->BoundLabel()->SetActive(true);
    auto* label = dynamic_cast<TSkEditLabel*>(edit->BoundLabel()->LabelControl());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->BoundLabel, edit->BoundLabel());
    edit->BoundLabel()->SetUseSkinColor(false);
    EXPECT_FALSE(label->UseSkinColor());
    EXPECT_FALSE(edit->BoundLabel()->UseSkinColor());
    // The label is destroyed directly, behind the edit's back. The bound label must notice and
    // report itself inactive instead of keeping a pointer to a dead control.
    delete label;
    EXPECT_FALSE(edit->BoundLabel()->Active());
}

}  // namespace

// A disabled label read right to left under such a locale draws its text
// from the right edge, as its format is mirrored.
TEST_F(SkLabelTest, ADisabledLabelReadRightToLeftStartsAtTheRight) {
    // The locale flag is global; the guard resets it on any way out of the test, so that later
    // tests lay out their text left to right.
    const ScopeExit restore([] { SysLocale.MiddleEast = false; });
    constexpr int kWidth = 240;
    auto* panel = Add<TPanel>(20, 20, 300, 120);
    panel->SetColor(clWhite);
    panel->SetBevelOuter(TPanelBevel::bvNone);
    TSkLabel* label = AddLabel(panel, 10, 10, "ШЖ");
    // The width must stay at 240: a label as wide as its text would look the same aligned to
    // either side.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, kWidth, 30);
    label->SetUseSkinColor(false);
    label->Font()->SetColor(clBlack);
    label->SetEnabled(false);
    ShowForm();
    const struct {
        bool middleEast;
        TBiDiMode mode;
        bool atRight;
    } cases[] = {
        {false, TBiDiMode::bdRightToLeft, false},
        {true, TBiDiMode::bdLeftToRight, false},
        {true, TBiDiMode::bdRightToLeft, true},
    };
    for (const auto& c : cases) {
        SysLocale.MiddleEast = c.middleEast;
        label->SetBiDiMode(c.mode);
        label->Invalidate();
        Settle();
        const TRect r = label->BoundsRect();
        const TRect leftHalf(r.Left, r.Top, r.Left + kWidth / 2, r.Bottom);
        const TRect rightHalf(r.Left + kWidth / 2, r.Top, r.Right, r.Bottom);
        const std::uint32_t white = 0xFFFFFF;
        // The halves meet at 10 + 120 = 130. One must stay wholly white and the other must hold
        // ink, so text in the middle would fail as well as text on the wrong side.
        EXPECT_EQ(DarkestIn(panel, c.atRight ? leftHalf : rightHalf), white)
            << "middle east " << c.middleEast << " mode " << int(c.mode);
        EXPECT_NE(DarkestIn(panel, c.atRight ? rightHalf : leftHalf), white)
            << "middle east " << c.middleEast << " mode " << int(c.mode);
    }
}
