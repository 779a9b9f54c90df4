// The skinned check box and radio button on a skinned form: the glyph
// against the skin's check and radio images in each state, the user's
// clicks and Space against ReadOnly, sibling radio buttons, sizing and
// skin changes.

#include "SkinnedControlFixture.h"

#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/checks/SkRadioButton.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/effects/FadeTimers.h"

#include "ui/graphics/Bitmap.h"

#include "platform/system/Clock.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include "ui/core/ScopeGuards.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/forms/Control.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Skin pictures mark their see-through pixels with this value. ExpectGlyph masks a pixel to its
// low 24 bits and skips it when it equals this. Red and blue are the same here, so the value reads
// alike in RGB and BGR order.
constexpr std::uint32_t kKey = 0xFF00FF;

// Packs a client point as mouse messages carry it: y in the high word, x in the low one, so (5, 5)
// gives 0x00050005. x is not masked, so a negative x would spill into y's half; the tests pass
// only small positive numbers.
platform::LPARAM SkCheckBoxAt(int x, int y) { return static_cast<platform::LPARAM>((y << 16) | x); }

// Sends the press and the release straight to the control's window at (5, 5), so neither the real
// pointer nor the control's place on the form matters. The release carries no MK_LBUTTON, as the
// button is up by then. Repainting is left to the caller, which calls Settle before looking at
// pixels.
void Click(TWinControl& c) {
    platform::SendMessage(c.Handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, SkCheckBoxAt(5, 5));
    platform::SendMessage(c.Handle(), platform::WM_LBUTTONUP, 0, SkCheckBoxAt(5, 5));
}

// The key messages go to the control's handle and not through the focused window, so a test can
// press Space on a control while the focus rests elsewhere. The toggle is looked for after the key
// comes up, which is why both messages are needed.
void Space(TWinControl& c) {
    platform::SendMessage(c.Handle(), platform::WM_KEYDOWN, platform::VK_SPACE, 0);
    platform::SendMessage(c.Handle(), platform::WM_KEYUP, platform::VK_SPACE, 0);
}

}  // namespace

class SkCheckBoxTest : public SkinnedControlTest {
protected:
    // Shown with the focus on a plain box aside, so that the skinned ones are not hot.
    void ShowUnfocused() {
        // This box lies to the right of and below the places where the tests put their own
        // controls, so it covers none of them. The form is shown before SetFocus because a window
        // has to be visible to take the focus, and Settle then lets the painting finish before a
        // test reads pixels.
        auto* sink = Add<TCheckBox>(300, 200, 20, 20);
        ShowForm();
        sink->SetFocus();
        Settle();
    }
    // The internal skin with a "CHECKBOX" section that fades in `iterations` steps.
    void UseFadingCheckBoxSkin(int iterations) {
        // The step count goes into the skin section as text, like the other option. The tests work
        // out from the same number how many clock intervals they must let pass before a fade has
        // surely ended.
        UseClassicSkinWithOptions("CHECKBOX", {{"FADINGENABLED", "1"}, {"FADINGITERATIONS", std::to_string(iterations)}});
    }
    // On that skin, a captioned check box at the top of the form.
    TSkCheckBox* AddFadingCheckBox(int iterations) {
        // The skin is put in place before the box is created, so the box never lives on a skin
        // without fading. The form is not shown here: the caller adds its other controls and then
        // calls ShowUnfocused.
        UseFadingCheckBoxSkin(iterations);
        auto* box = Add<TSkCheckBox>(20, 20, 120, 20);
        box->SetCaption("Запись");
        return box;
    }
    // Finds an image of the current skin by name. A missing name is reported by the expectation,
    // which does not stop the test; the at() below then throws on the bad index instead of reading
    // outside the list. The result refers into the manager's skin, so fetch it anew after changing
    // the skin.
    const TSkMaskData& Mask(const std::string& name) const {
        const TSkinContent& skin = manager.Skin();
        const int index = skin.StdIndexes.GlobalMask(name);
        EXPECT_TRUE(skin.MaskIndexValid(index)) << name;
        return skin.Masks.at(static_cast<std::size_t>(index));
    }
    // The first and last rows, right of the glyph, whose pixels differ from the control's top-right pixel.
    struct Ink {
        // Both stay -1 when no row differs. A caller has to check top first: with nothing drawn,
        // bottom - top + 1 is 1, which would pass for a very low line of text.
        int top = -1, bottom = -1;
    };
    // Looks at the part right of the glyph, row by row, and takes the top-right pixel as the paper
    // colour. This needs an even background and a caption that does not reach that corner;
    // otherwise nearly the whole area would count as ink.
    static Ink InkRight(const Shot& shot, const TRect& glyph, int width, int height) {
        Ink ink;
        const std::uint32_t paper = shot(width - 1, 0);
        for (int y = 0; y < height; ++y)
            for (int x = glyph.Right + 1; x < width; ++x)
                if (shot(x, y) != paper) {
                    // Only the first differing row sets top, while bottom moves on with each later
                    // one. One differing pixel settles a row, hence the break.
                    if (ink.top < 0) ink.top = y;
                    ink.bottom = y;
                    break;
                }
        return ink;
    }
    // Every pixel of the image's frame that is not key-coloured, compared
    // with the control's glyph on the screen; the count of those compared.
    int ExpectGlyph(TWinControl& control, const TRect& at, const std::string& name, int frame) {
        // The rectangle is in the control's client coordinates and must have the size of one
        // frame, not of the whole strip. Callers also check that the returned count is above zero,
        // because a frame made only of key-coloured pixels would compare nothing and report no
        // difference.
        const TSkMaskData& mask = Mask(name);
        TBitmap* picture = manager.Skin().PictureOf(mask);
        const int w = MaskFrameWidth(mask), h = MaskFrameHeight(mask);
        EXPECT_EQ(at.Width(), w);
        EXPECT_EQ(at.Height(), h);
        // One shot serves the whole comparison, so a repaint still waiting at this point would be
        // missed. Callers run Settle first.
        const Shot shot(control.Handle());
        int compared = 0, differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Frames lie side by side from the left edge of SourceRect. With a left edge of 10
                // and frames 13 wide, pixel x = 3 of frame 2 is read at 10 + 2 * 13 + 3 = 39.
                const int sx = mask.SourceRect.left + frame * w + x, sy = mask.SourceRect.top + y;
                // The row is read as 32-bit pixels and the top byte is dropped, so that only the
                // colour is compared with the key and with the screen.
                const std::uint32_t want = static_cast<std::uint32_t*>(picture->ScanLine(sy))[sx] & 0xFFFFFFu;
                if (want == kKey) continue;
                ++compared;
                const std::uint32_t got = shot(at.Left + x, at.Top + y);
                // The counter moves only when a pixel differs, and only the first four differences
                // are printed. A wholly wrong glyph thus gives four readable failures instead of
                // hundreds, while the loop still runs to the end and the returned count stays
                // complete.
                if (got != want && differing++ < 4)
                    ADD_FAILURE() << name << " frame " << frame << " (" << x << ", " << y << ") " << std::hex << got
                                  << " expected " << want;
            }
        return compared;
    }
};

// Walks one box through state, hover and press and checks both the frame number it reports and the
// pixels it shows. Frame 0 is the normal look, 1 the hot one and 2 the pressed one, in the image
// that belongs to the state.
TEST_F(SkCheckBoxTest, GlyphShowsTheSkinsImageFrameForEachState) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    box->SetCaption("Датчик");
    box->AllowGrayed = true;
    // A plain box that takes the focus after each case. A press may leave the focus on the skinned
    // box, and a focused box looks hot, which would spoil the next case that expects frame 0.
    auto* other = Add<TCheckBox>(20, 80, 150, 24);
    ShowUnfocused();

    struct Case {
        TCheckBoxState state;
        bool hot, pressed;
        const char* mask;
        int frame;
    };
    const Case cases[] = {
        {TCheckBoxState::cbUnchecked, false, false, "BOXUNCHECKED", 0},
        {TCheckBoxState::cbChecked, false, false, "BOXCHECKED", 0},
        {TCheckBoxState::cbGrayed, false, false, "BOXGRAYED", 0},
        {TCheckBoxState::cbChecked, true, false, "BOXCHECKED", 1},
        {TCheckBoxState::cbUnchecked, true, false, "BOXUNCHECKED", 1},
        {TCheckBoxState::cbGrayed, true, true, "BOXGRAYED", 2},
        {TCheckBoxState::cbUnchecked, true, true, "BOXUNCHECKED", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " frame " + std::to_string(c.frame));
        box->SetState(c.state);
        // The hover flag is written directly instead of sending an enter message, so nothing
        // repaints the box by itself. The Invalidate below is what brings the new look onto the
        // screen.
        box->SkinData()->MouseInside = c.hot;
        if (c.pressed) platform::SendMessage(box->Handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, SkCheckBoxAt(5, 5));
        box->Invalidate();
        Settle();
        EXPECT_EQ(box->GlyphFrame(), c.frame);
        EXPECT_GT(ExpectGlyph(*box, box->CheckRect(), c.mask, c.frame), 0);
        if (c.pressed) {
            // Released outside: no toggle, the press ends.
            platform::SendMessage(box->Handle(), platform::WM_MOUSEMOVE, platform::MK_LBUTTON, SkCheckBoxAt(500, 5));
            platform::SendMessage(box->Handle(), platform::WM_LBUTTONUP, 0, SkCheckBoxAt(500, 5));
            // The move to x = 500 is far beyond the box, so the release there must not count as a
            // click. Without this way out the press would toggle the state and the next case would
            // begin with a button still held.
            EXPECT_EQ(box->State(), c.state);
        }
        other->SetFocus();
        Settle();
    }
}

// The hover flag is forced on, yet both the reported frame and the pixels must be those of the
// normal look. ReadOnly is set after the form is shown, so it has to work on a box that has
// already been painted.
TEST_F(SkCheckBoxTest, ReadOnlyNeverShowsTheHotFrame) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    ShowUnfocused();
    box->ReadOnly = true;
    box->SkinData()->MouseInside = true;
    box->Invalidate();
    Settle();
    EXPECT_EQ(box->GlyphFrame(), 0);
    EXPECT_GT(ExpectGlyph(*box, box->CheckRect(), "BOXUNCHECKED", 0), 0);
}

// The same pixel comparison for the radio images. Setting Checked from code has to repaint the
// button by itself: the test only settles and never calls Invalidate.
TEST_F(SkCheckBoxTest, RadioButtonShowsTheRadioImages) {
    auto* radio = Add<TSkRadioButton>(20, 20, 150, 24);
    radio->SetCaption("Период 1");
    ShowUnfocused();
    EXPECT_GT(ExpectGlyph(*radio, radio->CheckRect(), "RADIOUNCHECKED", 0), 0);
    radio->SetChecked(true);
    Settle();
    EXPECT_GT(ExpectGlyph(*radio, radio->CheckRect(), "RADIOCHECKED", 0), 0);
}

// Sends each row to one box, first skinned and then plain, and counts the events. An accepted
// input tells OnClick and OnValueChanged once each; an input refused by ReadOnly leaves the state
// alone and tells neither.
TEST_F(SkCheckBoxTest, ClickAndSpaceToggleUnlessReadOnly) {
    struct Case {
        bool allowGrayed, readOnly, space;
        TCheckBoxState from, to;
    };
    using S = TCheckBoxState;
    // Without the grayed state the box goes back and forth between unchecked and checked. With it
    // the round is unchecked, grayed, checked, unchecked. The last rows are read-only and must end
    // where they began.
    const Case cases[] = {
        {false, false, false, S::cbUnchecked, S::cbChecked},  {false, false, true, S::cbChecked, S::cbUnchecked},
        {true, false, false, S::cbUnchecked, S::cbGrayed},    {true, false, true, S::cbGrayed, S::cbChecked},
        {true, false, false, S::cbChecked, S::cbUnchecked},   {false, true, false, S::cbUnchecked, S::cbUnchecked},
        {false, true, true, S::cbChecked, S::cbChecked},      {true, true, false, S::cbGrayed, S::cbGrayed},
    };
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    ShowUnfocused();
    int clicks = 0, changes = 0, downs = 0, keys = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->OnValueChanged() = [&](TObject*) { ++changes; };
    box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    box->OnKeyDown = [&](TObject*, platform::WORD&, TShiftState) { ++keys; };
    // Without the skin the plain box still keeps a read-only value; only the
    // skinned one also keeps the mouse and key events from it.
    for (const bool skinned : {true, false}) {
        manager.SetActive(skinned);
        Settle();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + (c.space ? " space" : " click") +
                         (c.readOnly ? " read-only" : "") + (c.allowGrayed ? " grayed allowed" : "") +
                         (skinned ? " skinned" : " plain"));
            box->ReadOnly = false;
            box->AllowGrayed = c.allowGrayed;
            box->SetState(c.from);
            // Zeroed after SetState, because a change made by code is told through OnValueChanged
            // too and would otherwise be counted as the user's.
            clicks = changes = downs = keys = 0;
            box->ReadOnly = c.readOnly;
            c.space ? Space(*box) : Click(*box);
            Settle();
            EXPECT_EQ(box->State(), c.to);
            // A row whose two states are equal is a read-only one, so the expected number of
            // events follows from the row itself: 1 for a change, 0 for none.
            const int toggled = c.from != c.to ? 1 : 0;
            EXPECT_EQ(clicks, toggled);
            EXPECT_EQ(changes, toggled);
            if (skinned) {
                EXPECT_EQ(c.space ? keys : downs, c.readOnly ? 0 : 1);
            }
        }
    }
}

// The skinned box and radio button tell of a double click unless read-only;
// the plain ones take it as one more press.
TEST_F(SkCheckBoxTest, ASkinnedBoxThatMayChangeTellsOfADoubleClick) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    auto* radio = Add<TSkRadioButton>(20, 60, 150, 24);
    ShowUnfocused();
    const struct {
        bool skinned, readOnly;
        // How often OnDblClick is expected. It is 1 only for a skinned control that may be
        // changed; the plain row shows that the event belongs to the skinned behaviour and is not
        // told without the skin.
        int doubleClicks;
    } cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    // The casts give both pointers one type, which a braced list needs for the loop to deduce its
    // element. They also let the same body serve both kinds of control through their common base.
    for (TCustomCheckBox* control : {static_cast<TCustomCheckBox*>(box), static_cast<TCustomCheckBox*>(radio)}) {
        int doubleClicks = 0;
        control->OnDblClick = [&](TObject* sender) {
            EXPECT_EQ(sender, control);
            ++doubleClicks;
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(control == box ? "box" : "radio") + (c.skinned ? " skinned" : " plain") +
                         (c.readOnly ? " read-only" : ""));
            manager.SetActive(c.skinned);
            Settle();
            control->ReadOnly = c.readOnly;
            doubleClicks = 0;
            // A double click arrives as press, release, double-click message, release: the
            // double-click message stands in for the second press. The full sequence is sent so
            // that the control sees what a real mouse would produce.
            Click(*control);
            platform::SendMessage(control->Handle(), platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, SkCheckBoxAt(5, 5));
            platform::SendMessage(control->Handle(), platform::WM_LBUTTONUP, 0, SkCheckBoxAt(5, 5));
            Settle();
            EXPECT_EQ(doubleClicks, c.doubleClicks);
        }
        control->ReadOnly = false;
    }
}

// Without the skin a double click is one more press, but not on a read-only
// box or radio button: it never reaches the plain control.
TEST_F(SkCheckBoxTest, APlainReadOnlySwitchTakesNoDoubleClickAsAPress) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    auto* radio = Add<TSkRadioButton>(20, 60, 150, 24);
    ShowUnfocused();
    manager.SetActive(false);
    Settle();
    for (TCustomCheckBox* control : {static_cast<TCustomCheckBox*>(box), static_cast<TCustomCheckBox*>(radio)}) {
        int downs = 0;
        control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(control == box ? "box" : "radio") + (readOnly ? " read-only" : ""));
            control->ReadOnly = readOnly;
            downs = 0;
            // The double-click message is sent without a click before it, so the count shows only
            // what this message does. On a changeable control it is one press; on a read-only one
            // it must give none.
            platform::SendMessage(control->Handle(), platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON,
                                  SkCheckBoxAt(5, 5));
            platform::SendMessage(control->Handle(), platform::WM_LBUTTONUP, 0, SkCheckBoxAt(5, 5));
            Settle();
            EXPECT_EQ(downs, readOnly ? 0 : 1);
            // After the release no window may hold the mouse. A press that was half taken, by a
            // read-only control for instance, would show here as a capture left behind.
            EXPECT_EQ(platform::GetCapture(), nullptr);
        }
        control->ReadOnly = false;
        // The handler refers to the counter of this loop pass, which is about to go out of scope,
        // while the control lives on with the form. Dropping the handler keeps a later press from
        // writing through a dead reference.
        control->OnMouseDown = nullptr;
    }
}

// A read-only radio button is not checked by a click or by Space, with the
// skin or without it, and tells nobody; one that may be changed is checked.
TEST_F(SkCheckBoxTest, AReadOnlyRadioButtonStaysUncheckedWithAndWithoutTheSkin) {
    auto* radio = Add<TSkRadioButton>(20, 20, 150, 24);
    // This sibling in the same parent starts out checked. The read-only cases run first, so they
    // meet a group with another button checked; the first click that is accepted moves the check
    // to the button under test, and the sibling is not checked again afterwards.
    Add<TSkRadioButton>(20, 60, 150, 24)->SetChecked(true);
    ShowUnfocused();
    int clicks = 0, changes = 0;
    radio->OnClick = [&](TObject*) { ++clicks; };
    radio->OnValueChanged() = [&](TObject*) { ++changes; };
    for (const bool skinned : {true, false}) {
        manager.SetActive(skinned);
        Settle();
        for (const bool readOnly : {true, false})
            for (const bool space : {false, true}) {
                SCOPED_TRACE(std::string(skinned ? "skinned" : "plain") + (readOnly ? " read-only" : "") +
                             (space ? " space" : " click"));
                radio->ReadOnly = false;
                radio->SetChecked(false);
                // Zeroed after the button has been unchecked, since that step is itself a change
                // whenever the case before left it checked.
                clicks = changes = 0;
                radio->ReadOnly = readOnly;
                space ? Space(*radio) : Click(*radio);
                Settle();
                EXPECT_EQ(radio->Checked(), !readOnly);
                EXPECT_EQ(clicks, readOnly ? 0 : 1);
                EXPECT_EQ(changes, readOnly ? 0 : 1);
            }
    }
}

// ReadOnly holds back the user, not the program. SetChecked and BM_SETCHECK both change a
// read-only box and tell OnValueChanged, while setting the value it already has tells nothing: the
// count goes 1, 1, 2.
TEST_F(SkCheckBoxTest, CodeStillSetsAReadOnlyBoxAndSameValueTellsNothing) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    ShowUnfocused();
    box->ReadOnly = true;
    int changes = 0;
    box->OnValueChanged() = [&](TObject*) { ++changes; };
    box->SetChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(changes, 1);
    box->SetChecked(true);
    EXPECT_EQ(changes, 1);
    // The window message takes the same path as code: it gets past ReadOnly and raises the change
    // event, so a program that talks to the window by handle keeps the box in step.
    platform::SendMessage(box->Handle(), platform::BM_SETCHECK, platform::BST_UNCHECKED, 0);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(changes, 2);
    Settle();
    EXPECT_GT(ExpectGlyph(*box, box->CheckRect(), "BOXUNCHECKED", 0), 0);
}

TEST_F(SkCheckBoxTest, CheckingARadioButtonUnchecksItsSiblingsInTheirOrder) {
    // All four handlers write to this one log, so it records the order in which the buttons tell
    // of their changes, not just how many there were.
    std::vector<std::string> log;
    std::vector<TSkRadioButton*> radios;
    for (int i = 0; i < 4; ++i) {
        auto* r = Add<TSkRadioButton>(20, 20 + 26 * i, 150, 24);
        r->SetCaption("Период " + std::to_string(i));
        // The log is captured by reference, but the button and its number by value, because both
        // are loop variables that are gone when the handler runs. The sign is read inside the
        // handler, so it shows the value after the change.
        r->OnValueChanged() = [&log, r, i](TObject*) { log.push_back(std::to_string(i) + (r->Checked() ? "+" : "-")); };
        radios.push_back(r);
    }
    ShowUnfocused();
    radios[3]->SetChecked(true);
    EXPECT_EQ(log, (std::vector<std::string>{"3+"}));
    log.clear();
    Click(*radios[1]);
    Settle();
    // The button that loses the check tells first, then the one that gains it. Handlers that look
    // at the group therefore see the old choice already withdrawn.
    EXPECT_EQ(log, (std::vector<std::string>{"3-", "1+"}));
    log.clear();
    radios[1]->ReadOnly = true;
    radios[0]->ReadOnly = true;
    Click(*radios[0]);
    Space(*radios[2]);
    Settle();
    // Button 1 holds the check. The click on read-only button 0 does nothing; Space on button 2
    // checks it and unchecks button 1, although that one is read-only too. ReadOnly stops the user
    // from acting on a button, not the group from clearing it.
    EXPECT_EQ(log, (std::vector<std::string>{"1-", "2+"}));
    EXPECT_FALSE(radios[0]->Checked());
    EXPECT_GT(ExpectGlyph(*radios[2], radios[2]->CheckRect(), "RADIOCHECKED", 0), 0);
    EXPECT_GT(ExpectGlyph(*radios[1], radios[1]->CheckRect(), "RADIOUNCHECKED", 0), 0);
}

// The bounds given when the controls are added are meant to be overruled. The empty box shrinks
// from 150 by 40 to its glyph and margins, and the captioned one grows from 10 by 10 to hold its
// text.
TEST_F(SkCheckBoxTest, AutoSizeFitsGlyphMarginsAndCaption) {
    auto* empty = Add<TSkCheckBox>(20, 20, 150, 40);
    auto* captioned = Add<TSkCheckBox>(20, 80, 10, 10);
    captioned->SetCaption("Включить запись");
    ShowUnfocused();
    const TSkMaskData& mask = Mask("BOXCHECKED");
    const int w = MaskFrameWidth(mask), h = MaskFrameHeight(mask);
    EXPECT_EQ(empty->Width(), w + 2 * 2);
    // For a glyph of 13 by 13 the empty box would be 13 + 4 = 17 wide and max(13, 4) + 2 = 15
    // high. The larger of the two heights keeps the box from collapsing under a very low image.
    EXPECT_EQ(empty->Height(), std::max(h, 2 * 2) + 2);
    // Nothing is drawn on this bitmap. It only lends a canvas to measure the text, and needs the
    // control's own font for the numbers to agree with what the control worked out. WordWrap and
    // the caption tests measure the same way.
    TBitmap measure(1, 1, TPixelFormat::pf32bit);
    measure.Canvas()->SetFont(captioned->Font());
    const platform::SIZE text = measure.Canvas()->TextExtent("Включить запись");
    EXPECT_EQ(captioned->Width(), w + 4 + text.cx + 8);
    // Only a lower bound, because a tall glyph may ask for more height than the text does.
    EXPECT_GE(captioned->Height(), text.cy + 4);
}

// With the skin menu's "Нет" (no skin named, skinning off) a box or radio
// button placed in code as the program's windows place theirs takes its
// caption's width and 20, and its caption's height and 4 but at least 20,
// whatever bounds the program gave it; each new caption or font resizes it,
// and without AutoSize the program's bounds stay.
TEST_F(SkCheckBoxTest, WithoutASkinTheSizeFollowsTheCaptionAndTheFont) {
    // The size the program asks for. None of the fitted sizes may come from it, and it counts only
    // at the end of the test, once AutoSize is off.
    constexpr int kPlacedWidth = 276, kPlacedHeight = 20;
    manager.SetSkinName("  ");
    manager.SetActive(false);
    auto* box = PlaceControl<TSkCheckBox>(form.get(), "skCheckBox1", 12, 12, kPlacedWidth, kPlacedHeight);
    box->SetCaption("Отображать маркеры событий");
    auto* radio = PlaceControl<TSkRadioButton>(form.get(), "skRadioButton1", 12, 60, kPlacedWidth, kPlacedHeight);
    radio->SetCaption("Загрузить данные полностью");
    ShowUnfocused();
    // A settings sheet's row added to the shown window: captioned, then given its bounds.
    auto* row = new TSkCheckBox(form.get());
    // This box gets its caption first and its bounds last, the reverse of the two above. The
    // fitted size must win in both orders, so SetBounds may not leave the 276 in place.
    row->SetParent(form.get());
    row->SetCaption("Задействован");
    row->SetBounds(12, 108, kPlacedWidth, kPlacedHeight);
    // Each row changes the caption or the font size of the row before it.
    struct Case {
        const char* caption;
        int fontSize;
    };
    // The rows change the caption alone, the font alone, or both, so each trigger has to resize
    // the control on its own. The empty captions check the smallest size: no text width leaves 0 +
    // 20 = 20.
    const Case cases[] = {
        {"Отображать маркеры событий", 8}, {"Да", 8}, {"Да", 20}, {"Загрузить данные полностью", 20},
        {"", 20}, {"", 8}, {"Загрузить c:", 8},
    };
    // Works out the expected size afresh from the control's present caption and font. A text of
    // 120 by 13 gives 140 by max(17, 20) = 20; with a larger font and a text 30 high the height
    // becomes 34.
    const auto expectFitted = [](const TControl& control) {
        SCOPED_TRACE(control.ClassName() + " \"" + control.Caption() + "\" " + std::to_string(control.Font()->Size()));
        TBitmap measure(1, 1, TPixelFormat::pf32bit);
        measure.Canvas()->SetFont(control.Font());
        const platform::SIZE text = measure.Canvas()->TextExtent(control.Caption());
        EXPECT_EQ(control.Width(), text.cx + 20);
        EXPECT_EQ(control.Height(), std::max(text.cy + 4, 20));
    };
    // The element type is spelled out because the list mixes two classes. The first check inside
    // runs before any change, so the size right after placing is covered as well.
    for (TControl* control : std::initializer_list<TControl*>{row, box, radio}) {
        expectFitted(*control);
        for (const Case& c : cases) {
            control->SetText(c.caption);
            control->Font()->SetSize(c.fontSize);
            Settle();
            expectFitted(*control);
        }
    }
    // AutoSize has to go off before the bounds are set, or they would be fitted to the caption at
    // once. The caption and the font are then changed again to show that neither moves the bounds
    // any more.
    box->SetAutoSize(false);
    box->SetBounds(12, 12, kPlacedWidth, kPlacedHeight);
    box->SetCaption("Отображать окно результата");
    box->Font()->SetSize(20);
    Settle();
    EXPECT_EQ(box->Width(), kPlacedWidth);
    EXPECT_EQ(box->Height(), kPlacedHeight);
}

// AutoSize is off so that the width stays 150; the glyph's right edge then lies at 150 - 5 = 145.
// The pixels are compared too, so the rectangle the box reports is also the place where it draws.
TEST_F(SkCheckBoxTest, LeftJustifiedPutsTheGlyphAtTheRightEdge) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    box->SetAutoSize(false);
    box->Alignment = TAlignment::taLeftJustify;
    box->SetMargin(5);
    box->SetChecked(true);
    ShowUnfocused();
    const TRect g = box->CheckRect();
    EXPECT_EQ(g.Right, 150 - 5);
    EXPECT_GT(ExpectGlyph(*box, g, "BOXCHECKED", 0), 0);
}

// Compares the box's whole picture with the skin on and off, then switches the skin on again and
// looks for the skin's image once more. The rectangle is asked for anew at the end, since the box
// may have been resized in between.
TEST_F(SkCheckBoxTest, RemovingTheSkinGivesThePlainBoxAndANewSkinTheImagesAgain) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    box->SetChecked(true);
    ShowUnfocused();
    const TRect g = box->CheckRect();
    EXPECT_GT(ExpectGlyph(*box, g, "BOXCHECKED", 0), 0);
    std::vector<std::uint32_t> skinned;
    {
        const Shot shot(box->Handle());
        for (int y = 0; y < box->Height(); ++y)
            for (int x = 0; x < box->Width(); ++x) skinned.push_back(shot(x, y));
    }
    manager.SetActive(false);
    Settle();
    std::vector<std::uint32_t> plain;
    {
        const Shot shot(box->Handle());
        for (int y = 0; y < box->Height(); ++y)
            for (int x = 0; x < box->Width(); ++x) plain.push_back(shot(x, y));
    }
    EXPECT_NE(plain, skinned);
    manager.SetActive(true);
    Settle();
    EXPECT_GT(ExpectGlyph(*box, box->CheckRect(), "BOXCHECKED", 0), 0);
}

TEST_F(SkCheckBoxTest, SeeThroughSectionShowsWhatTheFormAnswersLiesBehind) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    // With no caption an auto-sized control would shrink to its glyph and margins. Keeping the 150
    // leaves room at the right edge where only the background shows, which is where the two points
    // are read.
    box->SetAutoSize(false);
    auto* radio = Add<TSkRadioButton>(20, 60, 150, 24);
    radio->SetAutoSize(false);
    ShowUnfocused();
    for (TWinControl* c : {static_cast<TWinControl*>(box), static_cast<TWinControl*>(radio)}) {
        TSkParentBgInfo info;
        QueryControlBackground(info, form.get(), false);
        // The form's answer is in the form's coordinates. Moving it by the control's Left and Top
        // lets the points below, which are in the control's own coordinates, be looked up
        // directly.
        const TSkParentCache behind = MovedParentCache(ParentCacheFromBgInfo(info), c->Left(), c->Top());
        const Shot shot(c->Handle());
        // Right of the glyph and of any caption: only the background.
        for (const TPoint p : {TPoint{c->Width() - 2, 2}, TPoint{c->Width() - 2, c->Height() - 2}}) {
            std::uint32_t want = 0;
            // The answer is either a picture or a single colour. A pixel found in the picture is
            // used as it is apart from its top byte; otherwise the colour is turned into the
            // shot's order.
            if (ParentPixelAt(behind, p.X, p.Y, want)) {
                want &= 0xFFFFFFu;
            } else {  // a colour answer: BGR
                const auto c = static_cast<std::uint32_t>(ColorToRGB(static_cast<TColor>(behind.Color)));
                // Swaps red and blue to get 0xRRGGBB: the colour 0x302010 becomes 0x102030. The c
                // used here is the colour from the line above, which hides the loop's control of
                // that name inside this branch.
                want = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
            }
            EXPECT_EQ(shot(p.X, p.Y), want) << std::hex << shot(p.X, p.Y) << " " << want;
        }
    }
}

// Two boxes alike in size and caption, differing only in WordWrap. The height of the ink right of
// the glyph tells them apart: at most one line of text for the first, more than one for the
// second.
TEST_F(SkCheckBoxTest, WordWrapBreaksTheCaptionOverLinesOnlyWhenSet) {
    const std::string caption = "Длинная подпись, которая переносится на вторую строку";
    auto* one = Add<TSkCheckBox>(20, 20, 200, 48);
    auto* two = Add<TSkCheckBox>(20, 80, 200, 48);
    for (TSkCheckBox* b : {one, two}) {
        b->SetAutoSize(false);
        b->SetCaption(caption);
    }
    two->SetWordWrap(true);
    ShowUnfocused();
    TBitmap measure(1, 1, TPixelFormat::pf32bit);
    measure.Canvas()->SetFont(one->Font());
    const int line = measure.Canvas()->TextHeight(caption);
    const Ink single = InkRight(Shot(one->Handle()), one->CheckRect(), one->Width(), one->Height());
    const Ink wrapped = InkRight(Shot(two->Handle()), two->CheckRect(), two->Width(), two->Height());
    // Without ink both rows are -1 and the height would come out as 1, which passes the
    // single-line check below. Hence the test stops here when no caption was drawn.
    ASSERT_GE(single.top, 0);
    ASSERT_GE(wrapped.top, 0);
    EXPECT_LE(single.bottom - single.top + 1, line);
    EXPECT_GT(wrapped.bottom - wrapped.top + 1, line);
}

TEST_F(SkCheckBoxTest, FocusFrameAroundTheCaptionFollowsShowFocus) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    box->SetAutoSize(false);
    box->SetCaption("Запись");
    ShowUnfocused();
    // Counts the black pixels right of the glyph. The caption may be black itself, so the number
    // means nothing alone; it is compared with the count taken before the box had the focus.
    const auto blackPixels = [&] {
        const Shot shot(box->Handle());
        int n = 0;
        for (int y = 0; y < box->Height(); ++y)
            for (int x = box->CheckRect().Right; x < box->Width(); ++x) n += shot(x, y) == 0 ? 1 : 0;
        return n;
    };
    const int unfocused = blackPixels();
    box->SetFocus();
    Settle();
    const int focused = blackPixels();
    EXPECT_GT(focused, unfocused);
    box->SetShowFocus(false);
    Settle();
    // The box still has the focus here. Getting back exactly the first count shows that the frame
    // is gone and the caption has stayed as it was.
    EXPECT_EQ(blackPixels(), unfocused);
}

// A read-only control hides the press from its handlers, but the two classes differ at the
// release: the radio button passes it on with its position, the check box keeps silent. Neither is
// checked by the click.
TEST_F(SkCheckBoxTest, AReadOnlyRadioButtonStillTellsOfTheReleaseAndACheckBoxDoesNot) {
    auto* radio = Add<TSkRadioButton>(20, 20, 150, 24);
    auto* box = Add<TSkCheckBox>(20, 60, 150, 24);
    ShowUnfocused();
    struct Seen {
        // The -1 can not be mistaken for a told position, since the click lands at x = 5.
        int downs = 0, ups = 0, upX = -1;
    };
    Seen radioSeen, boxSeen;
    // The handlers keep references to the records, so these must stay alive for as long as
    // messages are sent to the controls. Both records live until the end of the test.
    auto watch = [](TControl& c, Seen& seen) {
        c.OnMouseDown = [&seen](TObject*, TMouseButton, TShiftState, int, int) { ++seen.downs; };
        c.OnMouseUp = [&seen](TObject*, TMouseButton, TShiftState, int x, int) {
            ++seen.ups;
            seen.upX = x;
        };
    };
    watch(*radio, radioSeen);
    watch(*box, boxSeen);
    radio->ReadOnly = true;
    box->ReadOnly = true;
    Click(*radio);
    Click(*box);
    Settle();
    EXPECT_FALSE(radio->Checked());
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(radioSeen.downs, 0);
    EXPECT_EQ(radioSeen.ups, 1);
    EXPECT_EQ(radioSeen.upX, 5);
    EXPECT_EQ(boxSeen.downs, 0);
    EXPECT_EQ(boxSeen.ups, 0);
}

namespace {

// A strip of solid frames side by side, each `size` square, in pixel values 0xRRGGBB.
std::unique_ptr<TBitmap> SolidStrip(const std::vector<std::uint32_t>& frames, int size, int width = 0) {
    // A width of 0 means one square per frame, so three frames of 16 give 48 by 16. A given width
    // makes a strip whose width does not fit its frames, as the test for a single wide frame
    // needs.
    auto strip = std::make_unique<TBitmap>(width ? width : size * static_cast<int>(frames.size()), size,
                                           TPixelFormat::pf24bit);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::uint32_t v = frames[i];
        // Turns 0xRRGGBB into the canvas's BGR order: 0xC02020 becomes 0x2020C0. The last shift is
        // not masked, so the top byte of the value has to be zero.
        strip->Canvas()->Brush()->SetColor(static_cast<TColor>(((v & 0xFF) << 16) | (v & 0xFF00) | (v >> 16)));
        const int left = static_cast<int>(i) * size;
        // The last frame is filled up to the strip's real right edge. A single frame on a strip 40
        // wide thus covers columns 0 to 39 and not only the first 16, leaving no unpainted rest.
        strip->Canvas()->FillRect({left, 0, i + 1 == frames.size() ? strip->Width() : left + size, size});
    }
    return strip;
}

// Four different solid colours, so that one pixel is enough to tell which frame was drawn. None of
// them is the key colour.
constexpr std::uint32_t kNormalFrame = 0xC02020, kHotFrame = 0x20C020, kPressedFrame = 0x2020C0, kOffGlyph = 0xD0D020;

}  // namespace

TEST_F(SkCheckBoxTest, TheUsersGlyphStripsGiveOneFramePerLook) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    box->SetCaption("Своя картинка");
    // The strip is a temporary that is gone at the end of this statement, so the looks checked
    // later rest on the box holding no pointer to it. The checked state gets three frames here and
    // the unchecked state only one.
    box->SetGlyphChecked(SolidStrip({kNormalFrame, kHotFrame, kPressedFrame}, 16).get());
    box->SetGlyphUnChecked(SolidStrip({kOffGlyph}, 16).get());
    ShowUnfocused();
    struct Case {
        const char* name;
        bool checked, hot, pressed;
        std::uint32_t shown;
    };
    const Case cases[] = {
        {"unchecked: its one frame", false, false, false, kOffGlyph},
        {"checked", true, false, false, kNormalFrame},
        {"checked and hot", true, true, false, kHotFrame},
        {"checked and pressed", true, true, true, kPressedFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetChecked(c.checked);
        box->SkinData()->MouseInside = c.hot;
        if (c.pressed) platform::SendMessage(box->Handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, SkCheckBoxAt(5, 5));
        box->Invalidate();
        Settle();
        const TRect g = box->CheckRect();
        // The glyph must be 16 wide, one frame and not the strip's 48. Its two opposite corners
        // are read below, so a frame cut off or shifted into its neighbour would show.
        EXPECT_EQ(g.Width(), 16);
        EXPECT_EQ(g.Height(), 16);
        EXPECT_EQ(g.Left, box->Margin());
        const Shot shot(box->Handle());
        EXPECT_EQ(shot(g.Left, g.Top), c.shown);
        EXPECT_EQ(shot(g.Right - 1, g.Bottom - 1), c.shown);
        if (c.pressed) {
            // The release outside ends the press without a click, so the checked state is still
            // the table's own when the loop ends.
            platform::SendMessage(box->Handle(), platform::WM_MOUSEMOVE, platform::MK_LBUTTON, SkCheckBoxAt(500, 5));
            platform::SendMessage(box->Handle(), platform::WM_LBUTTONUP, 0, SkCheckBoxAt(500, 5));
        }
    }
    // A strip whose width is no multiple of its height is one frame, drawn whole.
    box->SetGlyphChecked(SolidStrip({kNormalFrame}, 16, 40).get());
    box->SetChecked(true);
    Settle();
    // The strip is 40 by 16, and 40 / 16 leaves a rest of 8, so it is not split into looks. The
    // box takes the full 40 as the glyph's width.
    EXPECT_EQ(box->CheckRect().Width(), 40);
    EXPECT_EQ(Shot(box->Handle())(box->CheckRect().Right - 1, box->CheckRect().Top), kNormalFrame);
    // An empty glyph for a state leaves that state to the skin's image.
    box->SetGlyphUnChecked(nullptr);
    box->SetChecked(false);
    // The last row of the table left the hover flag set, so it is cleared by hand. The frame
    // compared below is still the one the box reports, as the press may have left the focus on it.
    box->SkinData()->MouseInside = false;
    box->Invalidate();
    Settle();
    EXPECT_GT(ExpectGlyph(*box, box->CheckRect(), "BOXUNCHECKED", box->GlyphFrame()), 0);
}

TEST_F(SkCheckBoxTest, AnImageListGivesTheGlyphByItsTwoIndexes) {
    TImageList images(nullptr);
    images.SetSize(16, 16);
    images.Add(SolidStrip({kOffGlyph}, 16).get(), nullptr);
    images.Add(SolidStrip({kNormalFrame}, 16).get(), nullptr);
    TImageList strips(nullptr);
    // One picture of this list holds three frames, 48 by 16. It is split by the same rule as a
    // glyph strip, which is why the glyph is expected to be 16 wide after the lists are exchanged.
    strips.SetSize(48, 16);
    strips.Add(SolidStrip({kNormalFrame, kHotFrame, kPressedFrame}, 16).get(), nullptr);
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    box->SetImages(&images);
    // The indexes follow the order of the Add calls above: 0 is the unchecked picture and 1 the
    // checked one.
    box->SetImgChecked(1);
    box->SetImgUnchecked(0);
    ShowUnfocused();
    // Settles first, so the tests may change the box and ask at once. It reads the middle of the
    // glyph, as far as possible from its edges.
    auto glyphPixel = [&] {
        Settle();
        const TRect g = box->CheckRect();
        return Shot(box->Handle())(g.Left + g.Width() / 2, g.Top + g.Height() / 2);
    };
    EXPECT_EQ(box->CheckRect().Width(), 16);
    EXPECT_EQ(glyphPixel(), kOffGlyph);
    box->SetChecked(true);
    EXPECT_EQ(glyphPixel(), kNormalFrame);
    // A negative index draws nothing and gives the skin back its mode.
    box->SetImgUnchecked(-1);
    box->SetChecked(false);
    Settle();
    EXPECT_GT(ExpectGlyph(*box, box->CheckRect(), "BOXUNCHECKED", box->GlyphFrame()), 0);
    // A strip list: one frame per look.
    box->SetImages(&strips);
    box->SetImgChecked(0);
    box->SetImgUnchecked(0);
    box->SetChecked(true);
    EXPECT_EQ(box->CheckRect().Width(), 16);
    EXPECT_EQ(glyphPixel(), kNormalFrame);
    box->SkinData()->MouseInside = true;
    box->Invalidate();
    EXPECT_EQ(glyphPixel(), kHotFrame);
    // The lists are locals of this test, while the box belongs to the form and outlives them.
    // Letting go of the list here keeps the box from reaching for it afterwards.
    box->SetImages(nullptr);
}

// Looks the properties up in the class information and needs no form or window. The radio button
// shares the glyph strips but must not offer an image list.
TEST_F(SkCheckBoxTest, TheGlyphPropertiesAreStored) {
    const TClassInfo& box = TSkCheckBox::StaticClass();
    for (const char* name : {"GlyphChecked", "GlyphUnChecked", "Images", "ImgChecked", "ImgUnchecked"})
        EXPECT_NE(box.FindProperty(name), nullptr) << name;
    const TClassInfo& radio = TSkRadioButton::StaticClass();
    EXPECT_NE(radio.FindProperty("GlyphChecked"), nullptr);
    EXPECT_EQ(radio.FindProperty("Images"), nullptr);
}

// With a section that fades, the mouse coming onto a check box or a radio
// button cross-fades it to the hot look on the clock; skin command 16 ends a
// fade at once, showing the new look, and so does losing the focus.
TEST_F(SkCheckBoxTest, TheLookFadesToHotOnTheClockAndCommandSixteenEndsTheFade) {
    // Puts the test on a clock that moves only through AdvanceClock, so a fade goes exactly as far
    // as the test lets it, however slow the machine is. It is set up before any control can start
    // a timer.
    const platform::testing::VirtualClockScope clock;
    auto* box = AddFadingCheckBox(6);
    auto* radio = Add<TSkRadioButton>(20, 60, 120, 20);
    radio->SetCaption("Период");
    ShowUnfocused();
    const auto picture = [](TWinControl& c) {
        const Shot shot(c.Handle());
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) pixels.push_back(shot(x, y));
        return pixels;
    };
    for (TWinControl* control : std::initializer_list<TWinControl*>{box, radio}) {
        SCOPED_TRACE(control->ClassName());
        const std::vector<std::uint32_t> normal = picture(*control);
        // Performed on the control directly, which starts the fade without moving the pointer. The
        // leave message further down is given the same way.
        control->Perform(CM_MOUSEENTER, 0, 0);
        std::vector<std::vector<std::uint32_t>> steps;
        // Ten intervals for a fade of six steps, so the last picture is sure to be the settled hot
        // look.
        for (int step = 0; step < 10; ++step) {
            platform::testing::AdvanceClock(kFadeIntervalMs);
            Settle();
            steps.push_back(picture(*control));
        }
        const std::vector<std::uint32_t> hot = steps.back();
        ASSERT_NE(hot, normal);
        int between = 0;
        // Counts the pictures that are neither the old look nor the new one. A jump straight to
        // the hot look would have none.
        for (const auto& shown : steps) between += shown != normal && shown != hot ? 1 : 0;
        EXPECT_GT(between, 0) << "a jump, not a cross-fade";

        // Back towards normal; command 16 shows the normal look at once.
        control->Perform(CM_MOUSELEAVE, 0, 0);
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
        // One interval after leaving, the picture is still on its way back. This shows that a fade
        // is running at all, so the check after the command proves that the command ended it: the
        // clock does not move in between.
        EXPECT_NE(picture(*control), normal);
        control->Perform(SkinCommandMsg, MakeSkinWParam(ScStopFading), 0);
        Settle();
        EXPECT_EQ(picture(*control), normal);
    }
}

namespace {

// The columns where two shots of the same size differ: the first and the last, -1 when none.
std::pair<int, int> DifferingColumns(platform::HWND a, platform::HWND b, int width, int height) {
    // Scans column by column over all rows and stops at the first difference in a column. Scanning
    // upwards, the first hit is kept and the last is overwritten, so one pass finds both edges.
    const auto one = platform::testing::WindowPixels(a), two = platform::testing::WindowPixels(b);
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if ((one->Get(x, y) & 0xFFFFFFu) != (two->Get(x, y) & 0xFFFFFFu)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace

// Right to left, the glyph and the caption change sides, and the caption is
// placed from the side of its glyph; an empty twin tells the caption's ink.
TEST_F(SkCheckBoxTest, RightToLeftMirrorsTheGlyphAndTheCaption) {
    // The flag is global to the program. The guard sets it back even when an ASSERT leaves the
    // test early, so later tests do not run mirrored.
    const ScopeExit restore([] { SysLocale.MiddleEast = false; });
    struct Case {
        bool rightToLeft;
        TAlignment alignment;
        bool glyphLeft;
    };
    // Reading direction and alignment each swap the sides, so together they cancel out: right to
    // left with left-justified puts the glyph back on the left.
    const Case cases[] = {
        {false, TAlignment::taRightJustify, true},
        {true, TAlignment::taRightJustify, false},
        {false, TAlignment::taLeftJustify, false},
        {true, TAlignment::taLeftJustify, true},
    };
    constexpr int kWidth = 200, kHeight = 24, kMargin = 3, kGap = 4;
    ShowUnfocused();
    for (const bool radio : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(radio ? "radio" : "check box") + (c.rightToLeft ? " right to left" : "") +
                         (c.alignment == TAlignment::taLeftJustify ? " left-justified" : ""));
            SysLocale.MiddleEast = c.rightToLeft;
            std::vector<TCustomCheckBox*> pair;
            // Builds two controls that differ only in the caption, which goes to the first.
            // Whatever differs between their pictures is then the caption's ink, as long as the
            // form looks the same behind both.
            for (int i = 0; i < 2; ++i) {
                TCustomCheckBox* box = radio ? static_cast<TCustomCheckBox*>(Add<TSkRadioButton>(20, 20 + 40 * i, kWidth, kHeight))
                                             : Add<TSkCheckBox>(20, 20 + 40 * i, kWidth, kHeight);
                box->SetBiDiMode(c.rightToLeft ? TBiDiMode::bdRightToLeft : TBiDiMode::bdLeftToRight);
                box->Alignment = c.alignment;
                pair.push_back(box);
            }
            pair[0]->SetCaption("Запись");
            // A generic lambda, because it is called on the two concrete classes and not on their
            // common base. The bounds are set again after AutoSize is off, since the control may
            // already have shrunk to fit.
            const auto set = [&](auto* b) {
                b->SetAutoSize(false);
                b->SetMargin(kMargin);
                b->SetBounds(20, b->Top(), kWidth, kHeight);
            };
            for (TCustomCheckBox* b : pair) {
                if (auto* box = dynamic_cast<TSkCheckBox*>(b)) set(box);
                if (auto* r = dynamic_cast<TSkRadioButton*>(b)) set(r);
            }
            Settle();
            const TRect g = radio ? dynamic_cast<TSkRadioButton*>(pair[0])->CheckRect()
                                  : dynamic_cast<TSkCheckBox*>(pair[0])->CheckRect();
            if (c.glyphLeft)
                EXPECT_EQ(g.Left, kMargin);
            else
                EXPECT_EQ(g.Right, kWidth - kMargin);
            const auto [first, last] = DifferingColumns(pair[0]->Handle(), pair[1]->Handle(), kWidth, kHeight);
            ASSERT_GE(first, 0) << "no caption drawn";
            if (c.glyphLeft) {
                EXPECT_GE(first, g.Right) << "the caption over the glyph";
            } else {
                EXPECT_LT(last, g.Left) << "the caption over the glyph";
            }
            // Beside its glyph when right-justified, at the far edge when left-justified.
            const bool besideGlyph = c.alignment == TAlignment::taRightJustify;
            // With a glyph 13 wide at the left, columns 3 to 15, the caption beside it should
            // start near 16 + 4 = 20, and one at the far edge should end near 200 - 3 - 1 = 196.
            // Mirrored, these become 184 - 4 - 1 = 179 and 3.
            const int expectedEdge = besideGlyph ? (c.glyphLeft ? g.Right + kGap : g.Left - kGap - 1)
                                                 : (c.glyphLeft ? kWidth - kMargin - 1 : kMargin);
            // Picks the caption's edge that is tied to a fixed place. It is the left edge when the
            // caption stands right of its glyph and beside it, or lies at the far left; in the
            // other two cases it is the right edge.
            const int edge = c.glyphLeft == besideGlyph ? first : last;
            // A letter's ink does not begin exactly where its cell does, hence the few pixels of
            // tolerance.
            EXPECT_NEAR(edge, expectedEdge, 3);
            // The controls stay on the form until it is destroyed, and the next case puts its pair
            // in the same places. Hiding them keeps the old pair from lying over the new one.
            for (TCustomCheckBox* b : pair) b->SetVisible(false);
        }
    }
}

namespace {

// Reads the window as it stands, without settling, so a caller can also catch the picture right
// after a change, before any clock step. The top byte is dropped so that two pictures differ only
// by colour.
std::vector<std::uint32_t> ShownPicture(TWinControl& c) {
    const auto shown = platform::testing::WindowPixels(c.Handle());
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) pixels.push_back(shown->Get(x, y) & 0xFFFFFFu);
    return pixels;
}

// Window messages a control hears, noted in front of its own procedure.
class MessageSpy {
public:
    // Puts its own procedure in front of the window's. The static pointer is set first because
    // that procedure finds the spy through it, and a message may come as soon as it is installed.
    // Only one spy may exist at a time, and its window must outlive it.
    MessageSpy(platform::HWND window, std::vector<platform::UINT> kept) : window_(window), kept_(std::move(kept)) {
        current = this;
        previous_ = reinterpret_cast<platform::WNDPROC>(
            platform::SetWindowLongPtr(window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&Procedure)));
    }
    ~MessageSpy() {
        // The old procedure goes back before the pointer is cleared; the other way round, a
        // message in between would be handled through a null pointer.
        platform::SetWindowLongPtr(window_, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(previous_));
        current = nullptr;
    }
    // A copy would restore the window's procedure a second time and clear the shared pointer while
    // the other spy still needs it.
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;
    std::vector<std::pair<platform::UINT, platform::WPARAM>> seen;

private:
    // Notes a message before passing it on. Messages sent from within its handling are therefore
    // listed after it, which is what lets a test say that the focus message came first and the
    // redraw switches followed.
    static platform::LRESULT Procedure(platform::HWND w, platform::UINT m, platform::WPARAM wp, platform::LPARAM lp) {
        MessageSpy& spy = *current;
        if (std::find(spy.kept_.begin(), spy.kept_.end(), m) != spy.kept_.end()) spy.seen.emplace_back(m, wp);
        return platform::CallWindowProc(spy.previous_, w, m, wp, lp);
    }
    static inline MessageSpy* current = nullptr;
    platform::HWND window_;
    std::vector<platform::UINT> kept_;
    platform::WNDPROC previous_ = nullptr;
};

}  // namespace

// A change by the keyboard or by code, and a radio button's BM_SETCHECK,
// cross-fade in half the section's steps: pictures between the old look and
// the new one show on the clock, and the new look stays at the end.
TEST_F(SkCheckBoxTest, KeyboardAndCodeChangesFadeInHalfTheSteps) {
    const platform::testing::VirtualClockScope clock;
    constexpr int kIterations = 6;
    auto* box = AddFadingCheckBox(kIterations);
    auto* radio = Add<TSkRadioButton>(20, 60, 120, 20);
    radio->SetCaption("Период");
    auto* sibling = Add<TSkRadioButton>(20, 100, 120, 20);
    ShowUnfocused();
    struct Case {
        // The preparation runs and settles before the picture called "before" is taken, and only
        // then comes the change. Whatever the preparation alters on the screen is thus not taken
        // for a part of the fade.
        const char* name;
        TWinControl* control;
        std::function<void()> prepare, change;
    };
    const auto nothing = [] {};
    const Case cases[] = {
        {"check box by code", box, nothing, [&] { box->SetChecked(!box->Checked()); }},
        // The focus and the pressed look show before the key comes up.
        {"check box by Space", box,
         [&] {
             box->SetFocus();
             Settle();
             platform::SendMessage(box->Handle(), platform::WM_KEYDOWN, platform::VK_SPACE, 0);
         },
         [&] { platform::SendMessage(box->Handle(), platform::WM_KEYUP, platform::VK_SPACE, 0); }},
        {"radio button by BM_SETCHECK", radio, nothing,
         [&] {
             // Sends the opposite of the present value, so the case makes a real change whatever
             // the cases before it left behind.
             platform::SendMessage(radio->Handle(), platform::BM_SETCHECK,
                                   radio->Checked() ? platform::BST_UNCHECKED : platform::BST_CHECKED, 0);
         }},
        {"radio button by code", radio, nothing, [&] { radio->SetChecked(!radio->Checked()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        Settle();
        const std::vector<std::uint32_t> before = ShownPicture(*c.control);
        c.change();
        // The first picture is taken directly after the change, with neither Settle nor a clock
        // step. The following ones come one interval apart, so an index in the list equals the
        // number of intervals passed.
        std::vector<std::vector<std::uint32_t>> steps{ShownPicture(*c.control)};
        for (int step = 0; step < kIterations + 2; ++step) {
            platform::testing::AdvanceClock(kFadeIntervalMs);
            Settle();
            steps.push_back(ShownPicture(*c.control));
        }
        const std::vector<std::uint32_t>& after = steps.back();
        ASSERT_NE(after, before);
        int between = 0, lastChange = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            between += steps[i] != before && steps[i] != after ? 1 : 0;
            // Remembers the last interval at which the picture still changed, that is, the length
            // of the fade in steps.
            if (i > 0 && steps[i] != steps[i - 1]) lastChange = static_cast<int>(i);
        }
        EXPECT_GT(between, 0) << "a jump, not a cross-fade";
        // For 6 iterations the limit is 6 / 2 + 1 = 4, one interval more than half the steps. A
        // fade that took all six would still be changing at step 6 and fail.
        EXPECT_LE(lastChange, kIterations / 2 + 1) << "more than half the steps";
        // Takes the focus away again, as the case with Space needed it on the box. The next case
        // then starts from an unfocused control.
        sibling->SetFocus();
        Settle();
    }
}

// Getting the focus moves a fade under way on by one step at once; losing
// it stops the fade with the control's redrawing switched off around the
// platform's own handling.
TEST_F(SkCheckBoxTest, FocusStepsARunningFadeAndItsLossIsHandledWithRedrawingOff) {
    const platform::testing::VirtualClockScope clock;
    // Ten steps, so that after one interval the fade still has most of its way to go when the
    // focus arrives.
    auto* box = AddFadingCheckBox(10);
    auto* sibling = Add<TSkCheckBox>(20, 60, 120, 20);
    ShowUnfocused();
    box->Perform(CM_MOUSEENTER, 0, 0);
    platform::testing::AdvanceClock(kFadeIntervalMs);
    Settle();
    const std::vector<std::uint32_t> oneStep = ShownPicture(*box);
    box->SetFocus();
    Settle();
    // The clock has not moved since the last picture, so the change comes from the arrival of the
    // focus and not from a timer.
    EXPECT_NE(ShownPicture(*box), oneStep) << "the focus did not move the fade on";

    // Installed only after the box got the focus, so the list holds nothing but what its loss
    // brings about.
    MessageSpy spy(box->Handle(), {platform::WM_KILLFOCUS, platform::WM_SETREDRAW});
    sibling->SetFocus();
    Settle();
    // Off, then on again, for the focus message and the form's exit alike.
    ASSERT_FALSE(spy.seen.empty());
    EXPECT_EQ(spy.seen.front().first, platform::WM_KILLFOCUS);
    std::vector<platform::WPARAM> redraws;
    for (const auto& [message, wParam] : spy.seen)
        if (message == platform::WM_SETREDRAW) redraws.push_back(wParam);
    ASSERT_GE(redraws.size(), 2u);
    ASSERT_EQ(redraws.size() % 2, 0u);
    // Even places must switch redrawing off and odd ones on again: 0, 1, 0, 1. With the even count
    // checked above, each switch-off has its partner and the sequence ends with redrawing on.
    for (std::size_t i = 0; i < redraws.size(); ++i) EXPECT_EQ(redraws[i], i % 2 == 0 ? 0u : 1u) << i;
    // Switching redrawing off takes the visible flag from a window on this platform, and switching
    // it on gives it back. A wrong pairing could leave the box hidden, which is checked here.
    EXPECT_TRUE(platform::IsWindowVisible(box->Handle()));
}

// A check box made wider while a fade runs: the fade's frames are of the old
// size, so the release of Space or of the mouse button stops it and the new
// size shows its settled look at once.
TEST_F(SkCheckBoxTest, AReleaseStopsAFadeLeftOverFromAnotherWidth) {
    const platform::testing::VirtualClockScope clock;
    constexpr int kIterations = 10;
    constexpr int kWider = 40;
    UseFadingCheckBoxSkin(kIterations);
    auto* box = Add<TSkCheckBox>(20, 20, 120, 20);
    // Without this the box would go back to its fitted width and SetWidth could not make the
    // running fade's frames out of date.
    box->SetAutoSize(false);
    box->SetCaption("Запись");
    ShowUnfocused();
    struct Case {
        const char* name;
        platform::UINT message;
        platform::WPARAM wParam;
    };
    for (const Case c : {Case{"Space up", platform::WM_KEYUP, platform::VK_SPACE},
                         Case{"mouse up", platform::WM_LBUTTONUP, 0}}) {
        SCOPED_TRACE(c.name);
        box->Perform(CM_MOUSEENTER, 0, 0);
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
        // The fade has done one of its ten steps, so it is still running when the width changes.
        // The box grows by 40 in each case, from 120 to 160 and then to 200.
        box->SetWidth(box->Width() + kWider);
        platform::SendMessage(box->Handle(), c.message, c.wParam, platform::MakePointParam(5, 5));
        Settle();
        const std::vector<std::uint32_t> released = ShownPicture(*box);
        // Twelve intervals are more than the ten steps of the fade. If the release had not ended
        // it, the picture would change somewhere in this loop and differ from the one taken right
        // after the release.
        for (int step = 0; step < kIterations + 2; ++step) {
            platform::testing::AdvanceClock(kFadeIntervalMs);
            Settle();
        }
        EXPECT_EQ(ShownPicture(*box), released) << "the fade went on after the release";
        // Clears up for the next case: the leave message ends the hover, and the stop command ends
        // at once any fade back to normal that it starts.
        box->Perform(CM_MOUSELEAVE, 0, 0);
        box->Perform(SkinCommandMsg, MakeSkinWParam(ScStopFading), 0);
        Settle();
    }
}

// A skinned double click is told as a double click only: the press it also
// is goes on as a press, but no OnMouseDown tells of it.
TEST_F(SkCheckBoxTest, ASkinnedDoubleClickIsToldAsADoubleClickNotAsAMouseDown) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    auto* radio = Add<TSkRadioButton>(20, 60, 150, 24);
    ShowUnfocused();
    for (TCustomCheckBox* control : {static_cast<TCustomCheckBox*>(box), static_cast<TCustomCheckBox*>(radio)}) {
        SCOPED_TRACE(control == box ? "box" : "radio");
        int downs = 0, doubles = 0;
        control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
        control->OnDblClick = [&](TObject*) { ++doubles; };
        Click(*control);
        ASSERT_EQ(downs, 1);
        platform::SendMessage(control->Handle(), platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, SkCheckBoxAt(5, 5));
        platform::SendMessage(control->Handle(), platform::WM_LBUTTONUP, 0, SkCheckBoxAt(5, 5));
        Settle();
        EXPECT_EQ(doubles, 1);
        // Still 1, the press of the first click. The double-click message has acted as a press
        // without being told as one.
        EXPECT_EQ(downs, 1);
        // The double click's press toggled the box the first click had checked.
        if (control == box) {
            // The box was toggled twice, to checked by the click and back by the double click. The
            // radio button is left out because pressing it again does not uncheck it.
            EXPECT_FALSE(box->Checked());
        }
        // The handler is the control's again for the next press.
        Click(*control);
        EXPECT_EQ(downs, 2);
    }
}

// Leaving the control ends a press under way: Space released after the
// pointer left changes nothing, skinned; without the skin the plain control
// keeps its own rule (the press lives until the key comes up).
TEST_F(SkCheckBoxTest, APressOfSpaceEndsWhenThePointerLeavesTheSkinnedControl) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    auto* radio = Add<TSkRadioButton>(20, 60, 150, 24);
    ShowUnfocused();
    struct Case {
        bool skinned, leave;
        bool toggles;
    };
    // Skinned, the press survives only while the pointer stays, so leaving makes the release do
    // nothing. The third row leaves as well, but without the skin, and there the release still
    // checks the control.
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, true, true}}) {
        manager.SetActive(c.skinned);
        Settle();
        for (TCustomCheckBox* control : {static_cast<TCustomCheckBox*>(box), static_cast<TCustomCheckBox*>(radio)}) {
            SCOPED_TRACE(std::string(control == box ? "box" : "radio") + (c.skinned ? " skinned" : " plain") +
                         (c.leave ? " left" : " stayed"));
            box->SetChecked(false);
            radio->SetChecked(false);
            Settle();
            control->Perform(CM_MOUSEENTER, 0, 0);
            platform::SendMessage(control->Handle(), platform::WM_KEYDOWN, platform::VK_SPACE, 0);
            Settle();
            if (c.leave) control->Perform(CM_MOUSELEAVE, 0, 0);
            Settle();
            if (c.skinned) {
                // While Space is held the glyph shows the pressed frame 2; after the pointer has
                // left it is back at 0. The drawn look and the outcome of the release must agree.
                EXPECT_EQ(control == box ? box->GlyphFrame() : radio->GlyphFrame(), c.leave ? 0 : 2)
                    << "the glyph's look while Space is held";
            }
            platform::SendMessage(control->Handle(), platform::WM_KEYUP, platform::VK_SPACE, 0);
            Settle();
            EXPECT_EQ(control->Checked(), c.toggles);
            control->Perform(CM_MOUSELEAVE, 0, 0);
        }
    }
}

// BM_SETCHECK on a skinned check box: 0 unchecks, 1 checks, any other value grays.
TEST_F(SkCheckBoxTest, ASkinnedCheckBoxGraysForAnyCheckValueButZeroAndOne) {
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    ShowUnfocused();
    using S = TCheckBoxState;
    // Each row starts from the state the row before it left, and 0 or 1 comes between the graying
    // values so that each of them makes a real change. The test never turns AllowGrayed on, so
    // graying by message does not wait for it.
    const std::pair<platform::WPARAM, S> cases[] = {{1, S::cbChecked}, {0, S::cbUnchecked}, {2, S::cbGrayed},
                                                    {0, S::cbUnchecked}, {3, S::cbGrayed}, {1, S::cbChecked},
                                                    {7, S::cbGrayed}};
    for (const auto& [value, state] : cases) {
        SCOPED_TRACE(value);
        platform::SendMessage(box->Handle(), platform::BM_SETCHECK, value, 0);
        Settle();
        EXPECT_EQ(box->State(), state);
    }
}

// A radio button has no grayed state: BM_SETCHECK with a value other than 0
// or 1 leaves it as it was, with and without the skin.
TEST_F(SkCheckBoxTest, ARadioButtonTakesOnlyZeroAndOneFromACheckValue) {
    auto* radio = Add<TSkRadioButton>(20, 60, 150, 24);
    ShowUnfocused();
    struct Case {
        bool skinned;
        platform::WPARAM value;
        bool checked;
    };
    // The values that must be ignored come once after a 1 and, skinned, once after a 0, so the
    // button has to keep either state. With 1, 2, 0, 3 the expected course is checked, checked,
    // unchecked, unchecked.
    for (const Case c : {Case{true, 1, true}, Case{true, 2, true}, Case{true, 0, false}, Case{true, 3, false},
                         Case{false, 1, true}, Case{false, 2, true}, Case{false, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.value) + (c.skinned ? " skinned" : " plain"));
        manager.SetActive(c.skinned);
        Settle();
        platform::SendMessage(radio->Handle(), platform::BM_SETCHECK, c.value, 0);
        Settle();
        EXPECT_EQ(radio->Checked(), c.checked);
        // The window's own answer must match Checked, for callers that ask by message and not
        // through the object.
        EXPECT_EQ(platform::SendMessage(radio->Handle(), platform::BM_GETCHECK, 0, 0),
                  static_cast<platform::LRESULT>(c.checked ? platform::BST_CHECKED : platform::BST_UNCHECKED));
    }
}

// BM_SETCHECK on a skinned radio button sets Checked as code does: checking
// one unchecks its siblings, and each tells of its own change.
TEST_F(SkCheckBoxTest, ACheckValueCheckingASkinnedRadioButtonUnchecksItsSiblings) {
    auto* first = Add<TSkRadioButton>(20, 20, 150, 24);
    auto* second = Add<TSkRadioButton>(20, 60, 150, 24);
    ShowUnfocused();
    int firstChanges = 0, secondChanges = 0, secondClicks = 0;
    first->OnValueChanged() = [&](TObject*) { ++firstChanges; };
    second->OnValueChanged() = [&](TObject*) { ++secondChanges; };
    second->OnClick = [&](TObject*) { ++secondClicks; };
    struct Case {
        bool secondStartsChecked;
        platform::WPARAM value;
        bool first, second;
        int firstChanges, secondChanges, secondClicks;
    };
    // A 0 sent to a button that is unchecked already does nothing and leaves its checked sibling
    // alone. A 1 moves the check over, with one change told by each and a click by the second. A 0
    // sent to the checked one is a change without a click.
    for (const Case c : {Case{false, 0, true, false, 0, 0, 0}, Case{false, 1, false, true, 1, 1, 1},
                         Case{true, 0, false, false, 0, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.value) + (c.secondStartsChecked ? " to the checked one" : " to the other"));
        (c.secondStartsChecked ? second : first)->SetChecked(true);
        Settle();
        // Zeroed after the starting button has been checked, since that step may already have told
        // of changes on both.
        firstChanges = secondChanges = secondClicks = 0;
        platform::SendMessage(second->Handle(), platform::BM_SETCHECK, c.value, 0);
        Settle();
        EXPECT_EQ(first->Checked(), c.first);
        EXPECT_EQ(second->Checked(), c.second);
        EXPECT_EQ(firstChanges, c.firstChanges);
        EXPECT_EQ(secondChanges, c.secondChanges);
        EXPECT_EQ(secondClicks, c.secondClicks);
    }
}

namespace {

// A check box that answers for itself whether the user may change it.
class TLockedCheckBox : public TSkCheckBox {
public:
    using TSkCheckBox::TSkCheckBox;
    // Answers true whatever the stored flag holds, and the test never sets that flag on this box.
    // Code can still change the value, as the test does when it unchecks the box before each case.
    bool IsReadOnly() const override { return true; }
};

}  // namespace

// Whether the user may change a box is asked of the box, so a kind of box
// may keep itself read-only whatever its stored flag says.
TEST_F(SkCheckBoxTest, ABoxThatAnswersReadOnlyKeepsItsValueAndItsNormalLook) {
    auto* locked = Add<TLockedCheckBox>(20, 20, 150, 24);
    auto* open = Add<TSkCheckBox>(20, 60, 150, 24);
    ShowUnfocused();
    for (const bool skinned : {true, false})
        for (TSkCheckBox* box : {static_cast<TSkCheckBox*>(open), static_cast<TSkCheckBox*>(locked)}) {
            const bool changes = box == open;
            SCOPED_TRACE(std::string(changes ? "open" : "locked") + (skinned ? " skinned" : " plain"));
            manager.SetActive(skinned);
            Settle();
            box->SetChecked(false);
            box->Perform(CM_MOUSEENTER, 0, 0);
            Settle();
            if (skinned) {
                EXPECT_EQ(box->GlyphFrame(), changes ? 1 : 0) << "hot only when it may change";
            }
            // Three inputs, an odd number on purpose: the open box goes to checked, unchecked and
            // checked again, so it ends changed, while the locked one must still be unchecked. An
            // even number would end alike for both.
            Click(*box);
            Space(*box);
            Click(*box);
            Settle();
            EXPECT_EQ(box->Checked(), changes);
            box->Perform(CM_MOUSELEAVE, 0, 0);
        }
}

namespace {

// A radio button that a click of the mouse may not check.
class TKeyOnlyRadioButton : public TSkRadioButton {
public:
    using TSkRadioButton::TSkRadioButton;
    // Bears on the release of the mouse only. The test shows that Space still checks such a button
    // and that OnMouseUp is still told.
    bool CanCheckByClick() const override { return false; }
};

}  // namespace

// A skinned radio button checked by a release of the mouse only when it says
// it may be; Space checks it either way, and the release is still told.
TEST_F(SkCheckBoxTest, ARadioButtonThatMayNotBeCheckedByClickIsCheckedBySpaceOnly) {
    auto* keyOnly = Add<TKeyOnlyRadioButton>(20, 20, 150, 24);
    auto* plain = Add<TSkRadioButton>(200, 20, 150, 24);
    ShowUnfocused();
    struct Case {
        TSkRadioButton* radio;
        bool space;
        bool checked;
    };
    for (const Case c : {Case{plain, false, true}, Case{keyOnly, false, false}, Case{keyOnly, true, true}}) {
        SCOPED_TRACE(std::string(c.radio == plain ? "plain" : "key only") + (c.space ? " space" : " click"));
        c.radio->SetChecked(false);
        int ups = 0;
        c.radio->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
        c.space ? Space(*c.radio) : Click(*c.radio);
        Settle();
        EXPECT_EQ(c.radio->Checked(), c.checked);
        // A release is told even when it checked nothing, while Space sends no mouse message and
        // so tells none.
        EXPECT_EQ(ups, c.space ? 0 : 1);
        EXPECT_EQ(c.radio->GlyphFrame() == 2, false) << "no press left behind";
        // The handler refers to the counter of this loop pass, so it is dropped before that
        // counter goes out of scope.
        c.radio->OnMouseUp = nullptr;
    }
}

// An auto-sized radio button never wraps: its next repaint turns WordWrap off.
TEST_F(SkCheckBoxTest, AnAutoSizedRadioButtonTurnsWordWrapOffWhenRepainted) {
    auto* radio = Add<TSkRadioButton>(20, 60, 150, 24);
    auto* box = Add<TSkCheckBox>(20, 20, 150, 24);
    ShowUnfocused();
    struct Case {
        TWinControl* control;
        bool autoSize, wrapsAfter;
    };
    // The three rows show that both conditions are needed: a radio button that is auto-sized loses
    // WordWrap, one that is not keeps it, and a check box keeps it even when auto-sized.
    for (const Case c : {Case{radio, true, false}, Case{radio, false, true}, Case{box, true, true}}) {
        SCOPED_TRACE(std::string(c.control == radio ? "radio" : "box") + (c.autoSize ? " auto-sized" : ""));
        if (c.control == radio) {
            radio->SetAutoSize(c.autoSize);
            radio->SetWordWrap(true);
        } else {
            box->SetAutoSize(c.autoSize);
            box->SetWordWrap(true);
        }
        // The repaint is the step under test: WordWrap is turned off while the radio button is
        // painted, so the value is read only after Settle.
        c.control->Invalidate();
        Settle();
        EXPECT_EQ(c.control == radio ? radio->WordWrap() : box->WordWrap(), c.wrapsAfter);
    }
}
