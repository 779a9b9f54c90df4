// The skinned push button on a skinned form: each look against the BUTTON
// section's pieces, clicks by mouse and keyboard, fades on the stepped
// clock, skin changes and the layout of caption and image.

#include "SkinnedControlFixture.h"

#include "skin/controls/buttons/SkButton.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Bitmap.h"

#include "platform/text/DrawText.h"
#include "platform/system/Clock.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// Reads a scan line as 32-bit pixels, so the bitmap must be pf32bit and the point inside it. The
// top byte is dropped to make the value comparable with a Shot.
std::uint32_t SkButtonAt(TBitmap& bitmap, int x, int y) { return static_cast<std::uint32_t*>(bitmap.ScanLine(y))[x] & 0xFFFFFFu; }

// Compose builds the picture the skin data calls for and Differences holds the window against it,
// so expected looks come from the skin in use. The input helpers go through the mouse and keyboard
// and call Settle after each step.
class SkButtonTest : public SkinnedControlTest {
protected:
    // The button's picture as the section's background and border mask make it in `state`.
    std::unique_ptr<TBitmap> Compose(TSkButton& button, int state) {
        TSkParentBgInfo info;
        QueryControlBackground(info, form.get(), false);
        const TSkParentCache behind = ParentCacheFromBgInfo(info);
        const int width = button.Width(), height = button.Height();
        auto picture = std::make_unique<TBitmap>(width, height, TPixelFormat::pf32bit);
        const TRect whole(0, 0, width, height);
        // The section's background goes first and the border mask over it. This call takes the
        // form's cache together with the button's position, while the mask below needs a cache
        // already moved to the button.
        PaintControlBackground(*button.SkinData(), behind, state, *picture, {button.Left(), button.Top()}, whole);
        const TSkGeneralData& section =
            manager.Skin().GeneralData.at(static_cast<std::size_t>(manager.FindSectionIndex("BUTTON")));
        const TSkMaskData& mask = manager.Skin().Masks.at(static_cast<std::size_t>(section.BorderMaskIndex));
        DrawBorderMask(*picture, whole, state, mask, MovedParentCache(behind, button.Left(), button.Top()), true);
        return picture;
    }
    // Returns the full number of differing pixels but reports only the first four: with 10
    // differences there are 4 messages and the result is 10. Each message already fails the test.
    // The expected bitmap must be at least as large as the button.
    int Differences(TSkButton& button, TBitmap& expected) {
        const Shot shot(button.Handle());
        int differing = 0;
        for (int y = 0; y < button.Height(); ++y)
            for (int x = 0; x < button.Width(); ++x)
                if (shot(x, y) != SkButtonAt(expected, x, y) && differing++ < 4)
                    ADD_FAILURE() << "(" << x << ", " << y << ") " << std::hex << shot(x, y) << " expected "
                                  << SkButtonAt(expected, x, y);
        return differing;
    }
    // A button without caption or fades, so every pixel is the section's.
    TSkButton* PlainButton(int left = 40, int top = 40) {
        auto* button = Add<TSkButton>(left, top, 100, 30);
        // With no animated events a change of look is complete after Settle, so a shot does not
        // catch a fade half way.
        button->AnimatEvents = TxAnimatEvents{};
        return button;
    }
    // Takes the point in the control's client coordinates and converts it, because the mouse is
    // moved in screen coordinates.
    void MouseTo(TControl& control, int x, int y) {
        const TPoint p = control.ClientToScreen({x, y});
        platform::testing::MoveMouse(p.X, p.Y);
        Settle();
    }
    void ClickOn(TControl& control, int x, int y) {
        MouseTo(control, x, y);
        platform::testing::PressMouse(0);
        Settle();
        platform::testing::ReleaseMouse(0);
        Settle();
    }
    // Names no control: the key goes to whatever has the keyboard focus, so the caller has to set
    // that first.
    void Key(platform::UINT key) {
        platform::testing::PressKey(key);
        Settle();
        platform::testing::ReleaseKey(key);
        Settle();
    }
};

// How a test brings the button into a look. The look cases and the image cases share these, each
// with its own switch.
enum class Setup { Idle, Hovered, Focused, Pushed, Down, Default };

// Keeps the button's logical look apart from the section frame painted for it. A default button
// has look 3, but a three-state section has frames 0 to 2 only, and frame 1 is the one expected.
struct LookCase {
    const char* name;
    int sectionStates;  // 0: the skin's own (3)
    Setup setup;
    int look;          // CurrentState
    int sectionState;  // the state painted
};

class SkButtonLook : public SkButtonTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(SkButtonLook, EveryPixelIsTheSectionsPictureInTheStateOfTheLook) {
    const LookCase& c = GetParam();
    // Has to come before the pictures are composed, since Compose reads the section from the skin
    // that is loaded at that moment.
    if (c.sectionStates) UseClassicSkinWithStates("BUTTON", c.sectionStates);
    auto* button = PlainButton();
    auto* other = PlainButton(40, 120);
    ShowForm();
    // The focus goes to the other button and the mouse to a bare spot of the form, because either
    // one on the tested button would make it hot.
    other->SetFocus();
    MouseTo(*form, 5, 5);
    switch (c.setup) {
        case Setup::Idle: break;
        case Setup::Hovered: MouseTo(*button, 50, 15); break;
        case Setup::Focused: button->SetFocus(); break;
        // Sets the window's pushed state directly, with no mouse or key held, so nothing has to be
        // released afterwards.
        case Setup::Pushed: platform::SendMessage(button->Handle(), platform::BM_SETSTATE, 1, 0); break;
        case Setup::Down: button->SetDown(true); break;
        case Setup::Default: button->SetDefault(true); break;
    }
    Settle();
    EXPECT_EQ(button->CurrentState(), c.look);
    auto expected = Compose(*button, c.sectionState);
    // The section's states look different in the middle: the check can tell them apart.
    for (int other = 0; other < 3; ++other)
        if (other != c.sectionState && (c.sectionStates == 0 || other < c.sectionStates)) {
            // If two frames shared the middle colour, a wrong state could pass unseen. Only states
            // the section has are composed: with 2 states and frame 1 expected, just frame 0 is
            // compared.
            ASSERT_NE(SkButtonAt(*Compose(*button, other), 50, 15), SkButtonAt(*expected, 50, 15)) << other;
        }
    EXPECT_EQ(Differences(*button, *expected), 0) << c.name;
}

// The rows that matter most are those where look and frame differ: pushed, look 2, takes frame 1
// when the section has only two states, and default, look 3, takes frame 1 with two states or
// three.
INSTANTIATE_TEST_SUITE_P(
    States, SkButtonLook,
    ::testing::Values(LookCase{"normal", 0, Setup::Idle, 0, 0}, LookCase{"hot under the mouse", 0, Setup::Hovered, 1, 1},
                      LookCase{"hot while focused", 0, Setup::Focused, 1, 1},
                      LookCase{"pushed", 0, Setup::Pushed, 2, 2}, LookCase{"held down", 0, Setup::Down, 2, 2},
                      LookCase{"default in three states", 0, Setup::Default, 3, 1},
                      LookCase{"pushed in two states", 2, Setup::Pushed, 2, 1},
                      LookCase{"default in two states", 2, Setup::Default, 3, 1}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the spaces go: "held down"
        // becomes "held_down".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(SkButtonTest, ADisabledButtonIsNeitherTheNormalNorTheHotPicture) {
    auto* button = PlainButton();
    ShowForm();
    button->SetEnabled(false);
    Settle();
    const Shot shot(button->Handle());
    // Only the middle pixel is compared and no exact disabled colour is expected. It just must not
    // be mistaken for either enabled look.
    EXPECT_NE(shot(50, 15), SkButtonAt(*Compose(*button, 0), 50, 15));
    EXPECT_NE(shot(50, 15), SkButtonAt(*Compose(*button, 1), 50, 15));
}

// What the form hears of WM_COMMAND, in front of its own procedure.
struct CommandSpy {
    // Static because a window procedure gets no object pointer. One spy therefore serves one
    // window at a time.
    static inline platform::WNDPROC previous = nullptr;
    static inline int clicked = 0;
    static platform::LRESULT Procedure(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
        // BN_CLICKED is 0, which a menu command also has in its high word. The non-zero lParam,
        // the control's handle, is what tells a button's click from a menu's.
        if (msg == platform::WM_COMMAND && lParam != 0 && platform::HIWORD(wParam) == platform::BN_CLICKED) ++clicked;
        // Passed on in each case, as the form still has to act on the command for the button's
        // click to follow.
        return platform::CallWindowProc(previous, window, msg, wParam, lParam);
    }
    static void Install(platform::HWND window) {
        clicked = 0;
        // When the spy is already in place it must not be installed again: the previous procedure
        // would then be the spy itself, and each message would call it without end. The count is
        // reset before this check, so a second pass starts from 0.
        if (platform::GetWindowLongPtr(window, platform::GWLP_WNDPROC) == reinterpret_cast<platform::LONG_PTR>(&Procedure))
            return;
        previous = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
            window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&Procedure)));
    }
};

TEST_F(SkButtonTest, EachClickSpaceAndEnterIsOneClickWithAndWithoutTheSkin) {
    for (bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        if (!skinned) manager.SetActive(false);
        // A new button for each pass, so its counters start at 0 with the skin and again without
        // it.
        auto* button = Add<TSkButton>(40, 40, 100, 30);
        button->SetCaption("Записать");
        int clicks = 0, ups = 0;
        button->OnClick = [&](TObject*) { ++clicks; };
        button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
        ShowForm();
        CommandSpy::Install(form->Handle());
        button->SetFocus();
        Settle();
        ClickOn(*button, 50, 15);
        // The counts run on through the three inputs: 1 after the mouse, 2 after Space, 3 after
        // Enter.
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(ups, 1);
        Key(platform::VK_SPACE);
        EXPECT_EQ(clicks, 2);
        Key(platform::VK_RETURN);
        EXPECT_EQ(clicks, 3);
        EXPECT_EQ(CommandSpy::clicked, 2);  // Enter is the form's key, not a click of the window
        // Released and focused: hot, not left pushed.
        EXPECT_EQ(button->CurrentState(), TSkButton::lkHot);
        // Deleted inside the pass, as the next one puts its button at the same place and the
        // handlers refer to this pass's counters.
        delete button;
        Settle();
    }
}
// A button that keeps the centre pixel of each fade step it is shown.
class TStepRecordingButton : public TSkButton {
public:
    using TSkButton::TSkButton;
    std::vector<std::uint32_t> steps;
    void WndProc(TMessage& m) override {
        // The frame's bitmap comes as a pointer in LParam. Its centre colour is copied at once,
        // before the base class handles the message, so the bitmap need not outlive it.
        if (SkinCommandIn(m) == ScShowFadeFrame)
            steps.push_back(SkButtonAt(*reinterpret_cast<TBitmap*>(m.LParam), Width() / 2, Height() / 2));
        TSkButton::WndProc(m);
    }
};

TEST_F(SkButtonTest, TheLookFadesFromNormalToHotOverTheSectionsSteps) {
    // Time moves only when the test advances it, so the fade takes the same steps however slow the
    // machine is.
    const platform::testing::VirtualClockScope clock;
    auto* button = Add<TStepRecordingButton>(40, 40, 100, 30);
    button->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseEnter};
    auto* focused = PlainButton(40, 120);  // keeps the focus, so only the mouse makes the button hot
    ShowForm();
    focused->SetFocus();
    MouseTo(*form, 5, 5);
    // Both ends of the fade are composed from the skin, and the assertion below makes sure they
    // differ, or no step between them could be recognised.
    const std::uint32_t normal = SkButtonAt(*Compose(*button, 0), 50, 15), hot = SkButtonAt(*Compose(*button, 1), 50, 15);
    ASSERT_NE(normal, hot);
    MouseTo(*button, 50, 15);
    for (int step = 0; step < 10; ++step) {
        // One fade interval at a time, with Settle in between to let the button show that step.
        // Ten intervals must suffice, since the last recorded step has to be the hot look.
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
    }
    const auto& steps = button->steps;
    // At least two steps are needed for the first to be a mixture and the last the final look.
    ASSERT_GE(steps.size(), 2u);
    // Each step lies further from the normal look, the last one is the hot look.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(std::abs(int(steps[i] & 0xFF) - int(hot & 0xFF)), std::abs(int(steps[i - 1] & 0xFF) - int(hot & 0xFF)));
    EXPECT_NE(steps.front(), normal);
    EXPECT_NE(steps.front(), hot);
    EXPECT_EQ(steps.back(), hot);
    // The steps were recorded on their way in. This checks that the window itself ends on the hot
    // picture.
    EXPECT_EQ(Shot(button->Handle())(50, 15), hot);
}

TEST_F(SkButtonTest, ANewSkinRepaintsTheButtonInItsSections) {
    auto* button = PlainButton();
    button->SetDefault(true);
    ShowForm();
    ASSERT_EQ(Differences(*button, *Compose(*button, 1)), 0);
    // The default look used frame 1 until now. A section with a single state has only frame 0, so
    // the same button must be repainted from that one.
    UseClassicSkinWithStates("BUTTON", 1);
    Settle();
    EXPECT_EQ(Differences(*button, *Compose(*button, 0)), 0);
    // Skinned or not, the button says it is a skinned control.
    manager.SetActive(false);
    Settle();
    EXPECT_EQ(SendSkinCommandTo(button, ScIsSkinned), 1);
}

// A caption that fits the button is one line from the first paint on, not
// only once an earlier paint has left the font in the cache's context.
class TCaptionBoundsButton : public TSkButton {
public:
    using TSkButton::CaptionBounds;
    using TSkButton::TSkButton;
};

TEST_F(SkButtonTest, ACaptionThatFitsIsOneLineFromTheFirstMeasure) {
    auto* button = Add<TCaptionBoundsButton>(10, 10, 230, 28);
    button->SetCaption("Вычитать настройки из контроллера");
    // The size of this bitmap does not matter. It only supplies a canvas that measures text in the
    // button's font, apart from the button's own cache.
    TBitmap probe(8, 8, TPixelFormat::pf32bit);
    TCanvas& measure = *probe.Canvas();
    measure.SetFont(button->Font());
    const int lineHeight = measure.TextHeight("Вычитать");
    // The check makes sense only if the text really fits: it must be narrower than 230 - 20 = 210
    // pixels, or a second line would be right.
    ASSERT_LT(measure.TextWidth(button->Caption()), button->Width() - 20);
    // Measured before the form is shown and so before a first paint. The same call after ShowForm
    // must give the same rectangle.
    const TRect first = button->CaptionBounds();
    // Two lines would be at least twice the line height, so anything below that is one line, with
    // room for a little padding.
    EXPECT_LT(first.Height(), 2 * lineHeight);
    ShowForm();
    EXPECT_EQ(button->CaptionBounds(), first);
}

TEST_F(SkButtonTest, AReleaseWithoutItsPressIsNotTheButtons) {
    auto* button = PlainButton();
    int ups = 0, clicks = 0;
    button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    button->OnClick = [&](TObject*) { ++clicks; };
    ShowForm();
    // Sent straight to the window without a press before it, as when the mouse went down somewhere
    // else and came up over the button.
    platform::SendMessage(button->Handle(), platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(50, 15));
    Settle();
    EXPECT_EQ(ups, 0);
    ClickOn(*button, 50, 15);
    EXPECT_EQ(ups, 1);
    // The total covers the stray release too: had that raised a click, this would be 2.
    EXPECT_EQ(clicks, 1);
}

TEST_F(SkButtonTest, HintsComeBackAfterAPressWhoseHandlerThrows) {
    auto* button = PlainButton();
    Application->ShowHint = true;
    // Starts as true so that a handler that never ran fails the check at the end instead of
    // passing it.
    bool hintsDuringPress = true;
    button->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        hintsDuringPress = Application->ShowHint;
        throw std::runtime_error("отказ");
    };
    ShowForm();
    MouseTo(*button, 50, 15);
    platform::testing::PressMouse(0);
    // The press is handled inside Settle, so that is where an exception from the handler can come
    // out. The release stays outside the try and is sent either way, so the mouse button is not
    // left down.
    try {
        Settle();
    } catch (const std::exception&) {
    }
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_FALSE(hintsDuringPress);
    EXPECT_TRUE(Application->ShowHint);
}

// Pairs a layout with the two rectangles it must give. An empty glyph rectangle stands for no
// image.
struct LayoutCase {
    const char* name;
    TSkButtonLayout layout;
    TRect caption;  // for a 40 x 14 caption
    TRect glyph;
};

// Builds a layout 100 wide with four margins that are not all alike, so a mixed-up side shows in
// the numbers. The image size is filled in even without an image, which proves that HasImage alone
// decides.
TSkButtonLayout Make(TButtonStyle style, TImageAlignment alignment, bool image, int height = 30, bool pressed = false) {
    TSkButtonLayout l;
    l.Width = 100;
    l.Height = height;
    l.Style = style;
    l.Alignment = alignment;
    l.HasImage = image;
    l.ImageWidth = l.ImageHeight = 16;
    l.MarginLeft = 2;
    l.MarginRight = 3;
    l.MarginTop = 1;
    l.MarginBottom = 2;
    l.Pressed = pressed;
    return l;
}

TEST(SkButtonLayout, CaptionAndImageFollowStyleAndAlignment) {
    using S = TButtonStyle;
    using A = TImageAlignment;
    // Without an image the caption box is 42 wide for a 40 wide text, and (100 - 42) / 2 = 29 is
    // its left edge. The split button moves it 8 to the left, as if 16 pixels were taken off the
    // right. With the image on the left, the glyph ends at 24 and the caption starts at 27. The
    // command link asks for the image on the right, yet the glyph stays at 8.
    const LayoutCase cases[] = {
        {"centred without image", Make(S::bsPushButton, A::iaLeft, false), {29, 8, 71, 22}, {}},
        {"pressed moves by one", Make(S::bsPushButton, A::iaLeft, false, 30, true), {30, 9, 72, 23}, {}},
        {"split strip kept out", Make(S::bsSplitButton, A::iaLeft, false), {21, 8, 63, 22}, {}},
        {"image left", Make(S::bsPushButton, A::iaLeft, true), {27, 8, 94, 22}, {8, 7, 24, 23}},
        {"image right", Make(S::bsPushButton, A::iaRight, true), {6, 8, 73, 22}, {75, 7, 91, 23}},
        {"image top", Make(S::bsPushButton, A::iaTop, true, 60), {6, 34, 94, 48}, {42, 7, 58, 23}},
        {"image bottom", Make(S::bsPushButton, A::iaBottom, true, 60), {6, 11, 94, 25}, {42, 36, 58, 52}},
        {"image centred", Make(S::bsPushButton, A::iaCenter, true), {29, 8, 71, 22}, {42, 7, 58, 23}},
        {"command link without image", Make(S::bsCommandLink, A::iaLeft, false), {49, 6, 94, 20}, {}},
        {"command link with image", Make(S::bsCommandLink, A::iaRight, true), {33, 6, 94, 20}, {8, 6, 24, 22}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The text size is passed in, so the arithmetic is tested without font, window or skin.
        EXPECT_EQ(c.layout.CaptionBounds(40, 14), c.caption);
        EXPECT_EQ(c.layout.GlyphRect(), c.glyph);
    }
}

// One index for each kind of image. Both -1 and an index past the end of the list mean that the
// look has no image of its own.
struct ImageCase {
    const char* name;
    int image, hot, pressed, selected, disabled;
    Setup setup;
    bool enabled;
    int shown;  // -1: no image at all
};

TEST_F(SkButtonTest, EachLookTakesItsOwnImageOrFallsBackToTheNormalOne) {
    TImageList list(form.get());
    list.SetSize(16, 16);
    for (int i = 0; i < 3; ++i) {
        TBitmap picture(16, 16, TPixelFormat::pf32bit);
        list.Add(&picture, nullptr);
    }
    // The cases rely on this count: index 2 has to be the last valid one and 5 past the end. The
    // pictures stay blank because only indexes are compared.
    ASSERT_EQ(list.Count(), 3);
    // A focused button with normal 1, hot 0 and selected 5 must show 1: the missing selected image
    // falls back to the normal one, not to the hot one. In the last row the normal index is -1,
    // and the hot image at 0 is not used either.
    const ImageCase cases[] = {
        {"normal", 0, 1, 2, -1, -1, Setup::Idle, true, 0},
        {"hot", 0, 1, 2, -1, -1, Setup::Hovered, true, 1},
        {"pressed", 0, 1, 2, -1, -1, Setup::Pushed, true, 2},
        {"focused, selected past the list", 1, 0, 0, 5, -1, Setup::Focused, true, 1},
        {"focused, selected in the list", 1, 0, 0, 2, -1, Setup::Focused, true, 2},
        {"default takes the selected one", 0, 1, 1, 2, -1, Setup::Default, true, 2},
        {"disabled without its own", 1, 0, 0, 0, -1, Setup::Idle, false, 1},
        {"disabled with its own", 1, 0, 0, 0, 2, Setup::Idle, false, 2},
        {"no normal image: none at all", -1, 0, 0, 0, 0, Setup::Hovered, true, -1},
    };
    auto* other = PlainButton(40, 120);
    auto* button = PlainButton();
    button->SetImages(&list);
    ShowForm();
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use one button, so focus, default, enabled and pushed state and the mouse are
        // put back before each. Otherwise a button pushed in one row would still be pushed in the
        // next.
        other->SetFocus();
        button->SetDefault(false);
        button->SetEnabled(c.enabled);
        platform::SendMessage(button->Handle(), platform::BM_SETSTATE, 0, 0);
        MouseTo(*form, 5, 5);
        button->SetImageIndexOf(TSkButton::ilNormal, c.image);
        button->SetImageIndexOf(TSkButton::ilHot, c.hot);
        button->SetImageIndexOf(TSkButton::ilPressed, c.pressed);
        button->SetImageIndexOf(TSkButton::ilSelected, c.selected);
        button->SetImageIndexOf(TSkButton::ilDisabled, c.disabled);
        switch (c.setup) {
            case Setup::Hovered: MouseTo(*button, 50, 15); break;
            case Setup::Focused: button->SetFocus(); break;
            case Setup::Pushed: platform::SendMessage(button->Handle(), platform::BM_SETSTATE, 1, 0); break;
            case Setup::Default: button->SetDefault(true); break;
            default: break;
        }
        Settle();
        const TSkGlyphButtonProps props = button->GlyphProps();
        // Without an image only the empty rectangle is checked, since the index then has nothing
        // to point at.
        if (c.shown < 0) {
            EXPECT_EQ(button->GlyphRect(), TRect());
        } else {
            EXPECT_EQ(props.ImageIndex, c.shown);
            EXPECT_NE(button->GlyphRect(), TRect());
        }
    }
    // The list is a local that is destroyed at the end of the body, so the button has to let go of
    // it first.
    button->SetImages(nullptr);
}

}  // namespace

// A button that notes the look of each paint made while a release is handled.
class TReleasePaintRecordingButton : public TSkButton {
public:
    using TSkButton::TSkButton;
    // Looks in the order they were painted, taken before the base class paints each one.
    std::vector<int> looksPaintedOnRelease;
    void WndProc(TMessage& m) override {
        if (m.Msg == platform::WM_LBUTTONUP) {
            // The flag is up only while the base class handles the release, so just the paints
            // forced from inside that call are noted. A paint that comes from the queue later
            // finds it down again.
            releasing_ = true;
            TSkButton::WndProc(m);
            releasing_ = false;
            return;
        }
        if (m.Msg == platform::WM_PAINT && releasing_) looksPaintedOnRelease.push_back(CurrentState());
        TSkButton::WndProc(m);
    }

private:
    bool releasing_ = false;
};

TEST_F(SkButtonTest, AReleaseBeforeThePressFadeEndedShowsTheFullPressedLookFirst) {
    const platform::testing::VirtualClockScope clock;
    auto* button = Add<TReleasePaintRecordingButton>(40, 40, 100, 30);
    // Both the press and the release fade, so the release arrives while the press fade is still
    // under way.
    button->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseDown, TxAnimatEvent::aeMouseUp};
    ShowForm();
    button->SetFocus();  // the press moves no focus
    MouseTo(*button, 50, 15);
    platform::testing::PressMouse(0);
    Settle();  // the press fade has started; the clock stands, so it has not ended
    platform::testing::ReleaseMouse(0);
    Settle();
    // A quick click must still show the full pressed look. It is enough that this look was painted
    // at some point during the release.
    EXPECT_NE(std::find(button->looksPaintedOnRelease.begin(), button->looksPaintedOnRelease.end(),
                        TSkButton::lkPressed),
              button->looksPaintedOnRelease.end());
    // The flag is shared by all buttons, so left on it would reach beyond this one.
    EXPECT_FALSE(ForcePressedLook);
    // Once released and the fades run out, the button is hot again.
    for (int step = 0; step < 20; ++step) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
    }
    EXPECT_EQ(button->CurrentState(), TSkButton::lkHot);
    platform::testing::MoveMouse(0, 0);  // off every form, for the tests after
}

// A key press shows the pressed look only while the left mouse button is not
// held somewhere off the button.
TEST_F(SkButtonTest, AKeyPressLooksPressedOnlyWhileTheMouseIsNotHeldElsewhere) {
    auto* button = PlainButton();
    ShowForm();
    button->SetFocus();
    MouseTo(*form, 5, 5);
    // Pressed on a bare spot of the form and held there, while the keyboard focus stays on the
    // button.
    platform::testing::PressMouse(0);
    Settle();
    platform::testing::PressKey(platform::VK_SPACE);
    Settle();
    // Makes sure that Space did push the window. The look below is hot all the same, so it does
    // not follow from the window's state alone.
    ASSERT_TRUE(platform::SendMessage(button->Handle(), platform::BM_GETSTATE, 0, 0) & platform::BST_PUSHED);
    EXPECT_EQ(button->CurrentState(), TSkButton::lkHot);
    platform::testing::ReleaseMouse(0);
    Settle();
    // Space is still down. Letting go of the mouse is enough to bring up the pressed look, without
    // another key press.
    EXPECT_EQ(button->CurrentState(), TSkButton::lkPressed);
    platform::testing::ReleaseKey(platform::VK_SPACE);
    Settle();
    EXPECT_EQ(button->CurrentState(), TSkButton::lkHot);
}

// A press that also brings the keyboard focus onto the button fades into the
// pressed look on the clock, as a press on a focused button does.
TEST_F(SkButtonTest, APressThatFocusesTheButtonStillFadesIntoThePressedLook) {
    const platform::testing::VirtualClockScope clock;
    auto* button = PlainButton();
    auto* other = PlainButton(40, 100);
    // Only the press fades. Moving onto the button makes it hot at once, so the shot taken before
    // the press is the finished hot look.
    button->AnimatEvents = TxAnimatEvents{TxAnimatEvent::aeMouseDown};
    ShowForm();
    other->SetFocus();
    Settle();
    MouseTo(*button, 50, 15);
    Settle();
    const Shot before(button->Handle());
    const std::uint32_t hot = before(50, 3);
    platform::testing::PressMouse(0);
    Settle();  // the clock stands: a fade shows its first step only
    // The press must really have moved the focus here, since that change of focus is what could
    // cut the fade short.
    ASSERT_TRUE(button->Focused());
    const std::uint32_t pressedAtOnce = Shot(button->Handle())(50, 3);
    for (int step = 0; step < 20; ++step) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
    }
    ASSERT_EQ(button->CurrentState(), TSkButton::lkPressed);
    const std::uint32_t pressed = Shot(button->Handle())(50, 3);
    // All samples are taken at the same point, and hot and pressed must differ there. Otherwise
    // the comparison below could not tell a first step from the finished look.
    ASSERT_NE(pressed, hot);
    EXPECT_NE(pressedAtOnce, pressed) << "the pressed look came at once, not through a fade";
    platform::testing::ReleaseMouse(0);
    Settle();
    platform::testing::MoveMouse(0, 0);  // off every form, for the tests after
}

// The caption reads right to left, as the text drawing is told, only for a
// right-to-left button under a right-to-left locale, in every style.
TEST_F(SkButtonTest, TheCaptionReadsRightToLeftOnlyWhenTheButtonDoes) {
    // The locale flag is global, so it is set to false on leaving the test, also when an exception
    // ends it early.
    const ScopeExit restore([] { SysLocale.MiddleEast = false; });
    auto* button = Add<TSkButton>(10, 10, 120, 30);
    // Both conditions are needed: a right-to-left mode without the locale flag gives false, and so
    // does the flag with a left-to-right mode. The reading-only mode counts as right to left here.
    const struct {
        bool middleEast;
        TBiDiMode mode;
        bool rightToLeft;
    } cases[] = {{false, TBiDiMode::bdRightToLeft, false},
                 {true, TBiDiMode::bdLeftToRight, false},
                 {true, TBiDiMode::bdRightToLeft, true},
                 {true, TBiDiMode::bdRightToLeftReadingOnly, true}};
    // Four cases with two styles make eight combinations on one button. The form is never shown,
    // because the format flags can be asked for without a paint.
    for (const auto& c : cases)
        for (const TButtonStyle style : {TButtonStyle::bsPushButton, TButtonStyle::bsCommandLink}) {
            SysLocale.MiddleEast = c.middleEast;
            button->SetBiDiMode(c.mode);
            button->SetStyle(style);
            EXPECT_EQ((button->CaptionFormat() & platform::DT_RTLREADING) != 0, c.rightToLeft)
                << c.middleEast << " " << static_cast<int>(c.mode) << " " << static_cast<int>(style);
            // Tab expansion must stay on in all eight combinations, so adding the reading order
            // may not replace the other flags.
            EXPECT_NE(button->CaptionFormat() & platform::DT_EXPANDTABS, 0u);
        }
}
