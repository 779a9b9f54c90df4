// The skinned title under the mouse: which hit code each point of the
// frame answers, and what hovering, pressing, releasing and double clicking
// the title buttons and caption send to the form.

#include "FormSkinFixture.h"

#include "ui/core/ScopeGuards.h"

#include "platform/window/Focus.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/Painting.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using TitleMouseB = TBorderIcon;
using platform::LRESULT;

// Where a probe stands, from the form's size and its laid-out title.
using ProbeAt = std::function<TPoint(const TSkinProvider&, int width, int height)>;

// Drives skinned titles with hit-test messages and simulated mouse input. The hit tests turn form
// points into screen points through the provider's FormOrigin and compare the answers with a table
// of probes and with the laid-out button rectangles. The mouse tests put a wrapper in the
// provider's PreviousWindowProc that records system commands and drops them, so clicks on close or
// maximize can be counted while the form stays as it was. Button state, hot element, capture and
// window pixels are compared around each step. Some tests add a second wrapper over the first, and
// others hand messages straight to FormWndProc.
TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

struct TitleMouseProbe {
    const char* what;
    // A function and not a fixed point, because the button rectangles are known only once the form
    // has been shown and laid out.
    ProbeAt at;
    LRESULT code;
};

struct HitCase {
    const char* name;
    TFormBorderStyle style;
    TBorderIcons icons;
    bool maximized;
    std::vector<TitleMouseProbe> probes;
};

// A button the title does not lay out has an empty rectangle with no useful centre, so a row may
// only probe buttons its icon set brings.
const ProbeAt kClose = [](const TSkinProvider& p, int, int) { return Centre(p.CloseButton.Rect); };
const ProbeAt kMax = [](const TSkinProvider& p, int, int) { return Centre(p.MaxButton.Rect); };
const ProbeAt kMin = [](const TSkinProvider& p, int, int) { return Centre(p.MinButton.Rect); };
const ProbeAt kHelp = [](const TSkinProvider& p, int, int) { return Centre(p.HelpButton.Rect); };
const ProbeAt kIcon = [](const TSkinProvider& p, int, int) { return Centre(p.TitleIconBounds); };
const ProbeAt kCaptionMiddle = [](const TSkinProvider& p, int w, int) { return TPoint{w / 2, p.TitleCenterY}; };
const ProbeAt kClientMiddle = [](const TSkinProvider&, int w, int h) { return TPoint{w / 2, h / 2}; };
// Edge probes stand one pixel inside the outline: x is 1 on the left and w - 2 on the right, which
// for a width of 420 is 418, with 419 the last column.
const ProbeAt kLeftEdge = [](const TSkinProvider&, int, int h) { return TPoint{1, h / 2}; };
const ProbeAt kRightEdge = [](const TSkinProvider&, int w, int h) { return TPoint{w - 2, h / 2}; };
const ProbeAt kBottomEdge = [](const TSkinProvider&, int w, int h) { return TPoint{w / 2, h - 2}; };
const ProbeAt kBottomRight = [](const TSkinProvider&, int w, int h) { return TPoint{w - 2, h - 2}; };
// One pixel in from both sides lies in the left and the top frame at once, which is what makes the
// answer a diagonal sizing code.
const ProbeAt kTopLeft = [](const TSkinProvider&, int, int) { return TPoint{1, 1}; };
const ProbeAt kTopRight = [](const TSkinProvider&, int w, int) { return TPoint{w - 2, 1}; };
// Between two buttons of a big-button title (the spacing gap) is caption.
const ProbeAt kGapLeftOfClose = [](const TSkinProvider& p, int, int) {
    return TPoint{p.CloseButton.Rect.Left - 1, p.TitleCenterY};
};

// The frame answers by style: the left edge is HTLEFT on a sizeable form but HTBORDER on a
// bsSingle one, which cannot be resized. The maximized row probes no edges, and its restore button
// still answers HTMAXBUTTON, since the code names the button's place and not its current action.
const HitCase kHitCases[] = {
    {"sizeable",
     TFormBorderStyle::bsSizeable,
     {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize},
     false,
     {{"close", kClose, platform::HTCLOSE},
      {"maximize", kMax, platform::HTMAXBUTTON},
      {"minimize", kMin, platform::HTMINBUTTON},
      {"icon", kIcon, platform::HTSYSMENU},
      {"caption", kCaptionMiddle, platform::HTCAPTION},
      {"client", kClientMiddle, platform::HTCLIENT},
      {"left edge", kLeftEdge, platform::HTLEFT},
      {"right edge", kRightEdge, platform::HTRIGHT},
      {"bottom edge", kBottomEdge, platform::HTBOTTOM},
      {"bottom right", kBottomRight, platform::HTBOTTOMRIGHT},
      {"top left", kTopLeft, platform::HTTOPLEFT},
      {"top right", kTopRight, platform::HTTOPRIGHT}}},
    {"maximized",
     TFormBorderStyle::bsSizeable,
     {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize},
     true,
     {{"close", kClose, platform::HTCLOSE},
      {"restore", kMax, platform::HTMAXBUTTON},
      {"minimize", kMin, platform::HTMINBUTTON},
      {"caption", kCaptionMiddle, platform::HTCAPTION},
      {"client", kClientMiddle, platform::HTCLIENT}}},
    {"with help",
     TFormBorderStyle::bsSizeable,
     {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize, TitleMouseB::biHelp},
     false,
     {{"close", kClose, platform::HTCLOSE},
      {"maximize", kMax, platform::HTMAXBUTTON},
      {"minimize", kMin, platform::HTMINBUTTON},
      {"help", kHelp, platform::HTHELP}}},
    // Minimize alone: the system menu offers no maximize, so the title shows
    // none and minimize stands next to close.
    {"minimize only",
     TFormBorderStyle::bsSingle,
     {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize},
     false,
     {{"close", kClose, platform::HTCLOSE},
      {"minimize", kMin, platform::HTMINBUTTON},
      {"next to close", kGapLeftOfClose, platform::HTCAPTION},
      {"caption", kCaptionMiddle, platform::HTCAPTION},
      {"gap", kGapLeftOfClose, platform::HTCAPTION},
      {"left edge", kLeftEdge, platform::HTBORDER},
      {"client", kClientMiddle, platform::HTCLIENT}}},
    {"dialog",
     TFormBorderStyle::bsDialog,
     {TitleMouseB::biSystemMenu},
     false,
     {{"close", kClose, platform::HTCLOSE},
      {"caption", kCaptionMiddle, platform::HTCAPTION},
      {"bottom edge", kBottomEdge, platform::HTBORDER},
      {"client", kClientMiddle, platform::HTCLIENT}}},
    {"tool window",
     TFormBorderStyle::bsToolWindow,
     {TitleMouseB::biSystemMenu},
     false,
     {{"close", kClose, platform::HTCLOSE},
      {"caption", kCaptionMiddle, platform::HTCAPTION},
      {"client", kClientMiddle, platform::HTCLIENT}}},
};

class TitleHitTest : public FormSkinTest, public ::testing::WithParamInterface<HitCase> {
protected:
    // Icons and window state go in before Show, so the layout the probes read is already the one
    // of the row.
    TForm& Shown(const HitCase& c) {
        TForm& form = NewForm(c.style, 420, 260, "Проверка");
        form.SetBorderIcons(c.icons);
        if (c.maximized) form.SetWindowState(TWindowState::wsMaximized);
        form.Show();
        Settle();
        return form;
    }
    // Sends the same question the platform asks when the mouse stands at that point. With the
    // form's origin at (100, 50), the form point (1, 130) is asked for as (101, 180).
    static LRESULT HitAt(TForm& form, TPoint formPoint) {
        const TPoint origin = Provider(form).FormOrigin();
        return platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0,
                                     platform::MakePointParam(origin.X + formPoint.X, origin.Y + formPoint.Y));
    }
};

TEST_P(TitleHitTest, NamedPointsAnswerTheirCodes) {
    const HitCase& c = GetParam();
    TForm& form = Shown(c);
    TSkinProvider& p = Provider(form);
    for (const TitleMouseProbe& probe : c.probes) {
        // The probe is worked out here from the shown form's real size, which for a maximized row
        // is not the 420 by 260 it was created with.
        const TPoint at = probe.at(p, form.Width(), form.Height());
        EXPECT_EQ(HitAt(form, at), probe.code) << probe.what << " at " << at.X << "," << at.Y;
    }
}

// Over the whole title band, a button's code comes exactly from the skin's
// button rectangles: the platform's own caption buttons, laid out elsewhere,
// never show through.
TEST_P(TitleHitTest, ButtonCodesComeOnlyFromTheSkinnedButtons) {
    const HitCase& c = GetParam();
    TForm& form = Shown(c);
    TSkinProvider& p = Provider(form);
    const std::pair<const TitleButtonData*, LRESULT> buttons[] = {
        {&p.CloseButton, platform::HTCLOSE}, {&p.MaxButton, platform::HTMAXBUTTON},
        {&p.MinButton, platform::HTMINBUTTON}, {&p.HelpButton, platform::HTHELP}};
    // The sweep goes 4 pixels past the title, so the first rows below it are also checked for
    // stray button codes.
    const int bottom = p.ClientOffsetY() + 4;
    int inButtons = 0;
    // Steps of 2 and 3 keep the number of messages down, yet a button 21 pixels square still gets
    // at least 70 points.
    for (int y = 0; y < bottom; y += 2) {
        for (int x = 0; x < form.Width(); x += 3) {
            const LRESULT hit = HitAt(form, {x, y});
            // Stands for "no button here". It has to differ from the real hit codes, a few of
            // which are negative, such as HTTRANSPARENT at -1.
            LRESULT expected = -100;
            for (const auto& [button, code] : buttons)
                if (!button->Rect.IsEmpty() && button->Rect.Contains({x, y})) expected = code;
            const bool buttonCode = hit == platform::HTCLOSE || hit == platform::HTMAXBUTTON ||
                                    hit == platform::HTMINBUTTON || hit == platform::HTHELP;
            // Outside the rectangles a button code is an error. Inside them, a point that answers
            // some other kind of code is passed over, and only the code of a different button
            // fails.
            if (expected == -100) {
                EXPECT_FALSE(buttonCode) << "code " << hit << " outside the buttons at " << x << "," << y;
            } else if (buttonCode) {
                EXPECT_EQ(hit, expected) << x << "," << y;
                ++inButtons;
            }
        }
    }
    // Points that give no button code are skipped above, so without this count the sweep could
    // pass with no button answering at all.
    EXPECT_GT(inButtons, 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, TitleHitTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             std::string name = info.param.name;
                             // Spaces are not allowed in GoogleTest names, so "with help" runs as
                             // "with_help".
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// A form whose system commands are written down instead of carried out, so
// a sequence of mouse actions can be compared with what a title bar sends.
class TitleMouseTest : public FormSkinTest {
protected:
    // The wrapper goes in after the form is shown and settled, so the list holds nothing that
    // showing or maximizing sent. System commands stop in it, which keeps the form open and at its
    // size; other messages pass through.
    TForm& TracedForm(TBorderIcons icons, bool maximized = false) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 260, "Проверка");
        form.SetBorderIcons(icons);
        if (maximized) form.SetWindowState(TWindowState::wsMaximized);
        form.Show();
        Settle();
        TSkinProvider& p = Provider(form);
        // Copied before the member is overwritten. A wrapper that called the member instead would
        // call itself without end.
        auto previous = p.PreviousWindowProc;
        p.PreviousWindowProc = [this, previous](TMessage& m) {
            if (m.Msg == platform::WM_SYSCOMMAND) {
                // The system uses the low four bits of the parameter for itself, so they are
                // cleared before comparing: a move started from the caption as 0xF012 is noted as
                // 0xF010.
                commands.push_back(m.WParam & 0xFFF0);
                return;
            }
            previous(m);
        };
        return form;
    }
    static platform::POINT Screen(TForm& form, TPoint formPoint) {
        const TPoint origin = Provider(form).FormOrigin();
        return {origin.X + formPoint.X, origin.Y + formPoint.Y};
    }
    // Takes screen coordinates. Like Press and Release it settles afterwards, so the messages the
    // input causes are handled before a test looks at any state.
    static void MoveTo(platform::POINT at) {
        platform::testing::MoveMouse(at.x, at.y);
        Settle();
    }
    static void Press() {
        platform::testing::PressMouse(0);
        Settle();
    }
    static void Release() {
        platform::testing::ReleaseMouse(0);
        Settle();
    }
    // The window's pixels over a button, row by row.
    static std::vector<std::uint32_t> Look(TForm& form, const TRect& r) {
        // Read from the window and not from the skin's cached image, so anything drawn straight
        // onto the frame shows up as well.
        const auto surface = platform::testing::WindowPixels(form.Handle());
        std::vector<std::uint32_t> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) pixels.push_back(surface->Get(x, y) & 0xFFFFFFu);
        return pixels;
    }
    // Every form traced in a test appends here, so tests that make several forms and compare the
    // list clear it for each round.
    std::vector<platform::WPARAM> commands;
};

struct ButtonCase {
    const char* name;
    TBorderIcons icons;
    int hit;
    // A pointer to member, because the provider exists only after the test has made its form; the
    // test then binds it with p.*c.button.
    TitleButtonData TSkinProvider::*button;
    platform::WPARAM command;
};

// The forms for these rows are shown restored, so the maximize button is expected to send
// SC_MAXIMIZE and not SC_RESTORE.
const ButtonCase kButtons[] = {
    {"close", {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize}, kHitClose, &TSkinProvider::CloseButton,
     platform::SC_CLOSE},
    {"maximize", {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize}, kHitMaximize, &TSkinProvider::MaxButton,
     platform::SC_MAXIMIZE},
    {"minimize", {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize}, kHitMinimize, &TSkinProvider::MinButton,
     platform::SC_MINIMIZE},
    {"help", {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize, TitleMouseB::biHelp}, kHitHelp, &TSkinProvider::HelpButton,
     platform::SC_CONTEXTHELP},
};

class TitleButtonClick : public TitleMouseTest, public ::testing::WithParamInterface<ButtonCase> {};

// Hover lights the button, a press shows it pressed and sends nothing, the
// release over it sends its one command and leaves it normal. Without
// glowing the looks are painted on the button itself.
TEST_P(TitleButtonClick, ClickSendsItsCommandOnceOnRelease) {
    const ButtonCase& c = GetParam();
    manager.Effects().SetAllowGlowing(false);
    // Puts the setting back when the body ends, by whatever way it ends.
    const ScopeExit glowingBack([&] { manager.Effects().SetAllowGlowing(true); });
    TForm& form = TracedForm(c.icons);
    TSkinProvider& p = Provider(form);
    // A reference, so State is read afresh after each action. The rectangle below is a copy, so
    // every look is taken at the same spot.
    TitleButtonData& button = p.*c.button;
    const TRect r = button.Rect;
    const auto normal = Look(form, r);
    // Starting over the client area makes the next move a real entry into the button, wherever the
    // mouse stood before.
    MoveTo(Screen(form, {form.Width() / 2, form.Height() / 2}));
    MoveTo(Screen(form, Centre(r)));
    // State is 1 while the button is lit, 2 while it is held down and 0 when normal.
    EXPECT_EQ(button.State, 1);
    EXPECT_EQ(p.HotElement, c.hit);
    const auto hot = Look(form, r);
    EXPECT_NE(hot, normal) << "hover shows no change";
    Press();
    EXPECT_EQ(button.State, 2);
    EXPECT_TRUE(p.TitleButtonPressed);
    // With the capture held, the release reaches the form even if the mouse has left the window by
    // then.
    EXPECT_EQ(platform::GetCapture(), form.Handle());
    EXPECT_NE(Look(form, r), hot) << "press shows no change";
    EXPECT_TRUE(commands.empty());
    Release();
    EXPECT_EQ(commands, std::vector<platform::WPARAM>{c.command});
    EXPECT_FALSE(p.TitleButtonPressed);
    EXPECT_EQ(platform::GetCapture(), nullptr);
    // The mouse still stands over the button, yet the state is 0 and not 1: the release ends in
    // the normal look, not the lit one.
    EXPECT_EQ(button.State, 0);
    EXPECT_EQ(Look(form, r), normal);
}

// Released away from the window, on another button or on the caption: no command.
TEST_P(TitleButtonClick, ReleaseAwayFromTheButtonSendsNothing) {
    const ButtonCase& c = GetParam();
    TForm& form = TracedForm(c.icons);
    TSkinProvider& p = Provider(form);
    TitleButtonData& button = p.*c.button;
    const auto normal = Look(form, button.Rect);
    // Each row's icon set includes maximize, so there is a second laid-out button to release on:
    // maximize when close is under test, close otherwise.
    const TitleButtonData& other = c.hit == kHitClose ? p.MaxButton : p.CloseButton;
    // The first point is a plain screen position; the other two are form points converted by
    // Screen.
    const platform::POINT away[] = {
        {5, 5}, Screen(form, Centre(other.Rect)), Screen(form, {form.Width() / 3, p.TitleCenterY})};
    for (const platform::POINT at : away) {
        MoveTo(Screen(form, Centre(button.Rect)));
        Press();
        MoveTo(at);
        // Checked before the release: leaving the button undoes the pressed look at once, while
        // the press itself is still pending.
        EXPECT_EQ(button.State, 0) << "still pressed after leaving it";
        Release();
        EXPECT_TRUE(commands.empty()) << "released at " << at.x << "," << at.y;
        EXPECT_FALSE(p.TitleButtonPressed);
        EXPECT_EQ(platform::GetCapture(), nullptr);
        // Compared with the look taken before the first round, so a trace left by any of the three
        // rounds would show.
        EXPECT_EQ(Look(form, button.Rect), normal);
    }
    // One of the rounds let go right on this neighbour, which must end up neither lit nor pressed.
    EXPECT_EQ(other.State, 0);
}

// Leaving while pressed and coming back still completes the click, as on
// a standard title bar.
TEST_P(TitleButtonClick, ComingBackBeforeTheReleaseCompletesTheClick) {
    const ButtonCase& c = GetParam();
    TForm& form = TracedForm(c.icons);
    TSkinProvider& p = Provider(form);
    TitleButtonData& button = p.*c.button;
    MoveTo(Screen(form, Centre(button.Rect)));
    Press();
    MoveTo({5, 5});
    MoveTo(Screen(form, Centre(button.Rect)));
    // Back over the button the state is 2 and not the 1 of a plain hover, so the press has
    // outlived the trip outside.
    EXPECT_EQ(button.State, 2);
    Release();
    EXPECT_EQ(commands, std::vector<platform::WPARAM>{c.command});
}

// These row names hold no spaces, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Buttons, TitleButtonClick, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST_F(TitleMouseTest, LeavingTheButtonTurnsItBackToNormal) {
    TForm& form = TracedForm({TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize});
    TSkinProvider& p = Provider(form);
    const auto normal = Look(form, p.MinButton.Rect);
    MoveTo(Screen(form, Centre(p.MinButton.Rect)));
    // The test stops here if the button never lit, since turning back to normal would then prove
    // nothing.
    ASSERT_EQ(p.MinButton.State, 1);
    MoveTo(Screen(form, Centre(p.MaxButton.Rect)));
    // The mouse goes straight from one button to its neighbour, so a single move has to clear the
    // old one and light the new one.
    EXPECT_EQ(p.MinButton.State, 0);
    EXPECT_EQ(p.MaxButton.State, 1);
    EXPECT_EQ(Look(form, p.MinButton.Rect), normal);
    MoveTo({5, 5});
    EXPECT_EQ(p.MaxButton.State, 0);
    // Zero and negative values both count as no button being hot.
    EXPECT_LE(p.HotElement, 0);
    EXPECT_TRUE(commands.empty());
}

// What a button's command may leave drawn on the frame (on a desktop with
// a context-help mode, the system's own pressed help button) is covered by
// the skin again once the release is handled.
struct ScribbleCase {
    const char* name;
    TBorderIcons icons;
    TitleButtonData TSkinProvider::*button;
    platform::WPARAM command;
    // Where the command draws, in form coordinates.
    ProbeAt spot;
};

// Help draws once on itself and once out on the caption, because repainting only the button would
// cover the first spot and miss the second.
const ScribbleCase kScribbles[] = {
    // The close button's repaint after its command already covers itself.
    {"close_over_itself", {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize},
     &TSkinProvider::CloseButton, platform::SC_CLOSE, kClose},
    {"help_over_itself", {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize, TitleMouseB::biHelp},
     &TSkinProvider::HelpButton, platform::SC_CONTEXTHELP, kHelp},
    {"help_over_the_caption", {TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize, TitleMouseB::biHelp},
     &TSkinProvider::HelpButton, platform::SC_CONTEXTHELP, kCaptionMiddle},
};

class CommandScribble : public TitleMouseTest, public ::testing::WithParamInterface<ScribbleCase> {};

TEST_P(CommandScribble, TheFrameShowsTheSkinAgainAfterTheRelease) {
    const ScribbleCase& c = GetParam();
    manager.Effects().SetAllowGlowing(false);
    // The body can leave early through its ASSERT, and the setting is still put back then.
    const ScopeExit glowingBack([&] { manager.Effects().SetAllowGlowing(true); });
    TForm& form = TracedForm(c.icons);
    TSkinProvider& p = Provider(form);
    const TPoint at = c.spot(p, form.Width(), form.Height());
    // A square of 6 by 6 pixels with exclusive right and bottom edges: around x = 100 it covers 97
    // to 102.
    const TRect spot{at.X - 3, at.Y - 3, at.X + 3, at.Y + 3};
    // Taken before the mouse comes near, so the final comparison asks for the normal look and not
    // the hovered one.
    const auto before = Look(form, spot);
    auto traced = p.PreviousWindowProc;
    p.PreviousWindowProc = [&, traced](TMessage& m) {
        // The recording wrapper runs first so the command is noted. The drawing then happens
        // inside the command's handling, before the release handler goes on to its repaint.
        traced(m);
        if (m.Msg != platform::WM_SYSCOMMAND || (m.WParam & 0xFFF0) != c.command) return;
        // A window DC reaches the title and frame; a client DC would clip the drawing away from
        // them.
        const platform::HDC dc = platform::GetWindowDC(form.Handle());
        const platform::HBRUSH ink = platform::CreateSolidBrush(0x00FF00FF);
        const platform::RECT r{spot.Left, spot.Top, spot.Right, spot.Bottom};
        platform::FillRect(dc, &r, ink);
        platform::DeleteObject(ink);
        platform::ReleaseDC(form.Handle(), dc);
    };
    MoveTo(Screen(form, Centre((p.*c.button).Rect)));
    Press();
    Release();
    // If no command was sent, nothing was drawn either, and the comparison below would pass
    // without testing the repaint.
    ASSERT_EQ(commands, std::vector<platform::WPARAM>{c.command});
    EXPECT_EQ(Look(form, spot), before);
}

INSTANTIATE_TEST_SUITE_P(Buttons, CommandScribble, ::testing::ValuesIn(kScribbles),
                         [](const ::testing::TestParamInfo<ScribbleCase>& info) { return info.param.name; });

// A button stays the hot element while its command runs (a help mode shows
// the help button lit) and lets go of it only once the command is done.
TEST_F(TitleMouseTest, AButtonStaysHotWhileItsCommandRuns) {
    struct Row {
        const char* name;
        TitleButtonData TSkinProvider::*button;
        platform::WPARAM command;
        int code;
    };
    const Row rows[] = {
        {"close", &TSkinProvider::CloseButton, platform::SC_CLOSE, kHitClose},
        {"help", &TSkinProvider::HelpButton, platform::SC_CONTEXTHELP, kHitHelp},
    };
    for (const Row& row : rows) {
        TForm& form = TracedForm({TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize,
                                  TitleMouseB::biHelp});
        TSkinProvider& p = Provider(form);
        // A value none of the buttons has, so a command that never arrives fails the check instead
        // of matching by chance.
        int hotDuringCommand = -2;
        auto traced = p.PreviousWindowProc;
        p.PreviousWindowProc = [&, traced](TMessage& m) {
            if (m.Msg == platform::WM_SYSCOMMAND && (m.WParam & 0xFFF0) == row.command) {
                // Sampled from inside the command, which is the only moment that shows whether the
                // button is let go before or after it.
                hotDuringCommand = p.HotElement;
                // The form stays: only the order of the release is looked at.
                if (row.command == platform::SC_CLOSE) return;
            }
            traced(m);
        };
        MoveTo(Screen(form, Centre((p.*row.button).Rect)));
        Press();
        Release();
        EXPECT_EQ(hotDuringCommand, row.code) << row.name;
        EXPECT_EQ(p.HotElement, 0) << row.name;
        // The inner wrapper refers to locals of this loop round, so the recording one goes back in
        // before they end.
        p.PreviousWindowProc = traced;
    }
}

// A quick pair on a button goes on to the form's own procedure, whose
// default answer comes back as the button's press: the user still gets
// two clicks, two commands.
TEST_F(TitleMouseTest, DoubleClickOnAButtonGoesOnAndStaysTwoClicks) {
    struct Row {
        const char* name;
        TitleButtonData TSkinProvider::*button;
        // The hit code expected in the double-click message's WParam, as opposed to the system
        // command in the next field.
        int code;
        platform::WPARAM command;
    };
    const Row rows[] = {
        {"maximize", &TSkinProvider::MaxButton, kHitMaximize, platform::SC_MAXIMIZE},
        {"minimize", &TSkinProvider::MinButton, platform::HTMINBUTTON, platform::SC_MINIMIZE},
        {"help", &TSkinProvider::HelpButton, kHitHelp, platform::SC_CONTEXTHELP},
    };
    for (const Row& row : rows) {
        // The list still holds the previous row's two commands, and the comparison below wants
        // exactly this row's.
        commands.clear();
        TForm& form = TracedForm({TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize,
                                  TitleMouseB::biHelp});
        TSkinProvider& p = Provider(form);
        std::vector<platform::WPARAM> pairsPassedOn;
        auto traced = p.PreviousWindowProc;
        p.PreviousWindowProc = [&, traced](TMessage& m) {
            // The message is noted and still handed on, since the default answer to it is what
            // brings the second press.
            if (m.Msg == platform::WM_NCLBUTTONDBLCLK) pairsPassedOn.push_back(m.WParam);
            traced(m);
        };
        MoveTo(Screen(form, Centre((p.*row.button).Rect)));
        // Both presses land on the same point with no move between them, so the second arrives as
        // a double click.
        for (int i = 0; i < 2; ++i) {
            Press();
            Release();
        }
        // Exactly one pair is passed on for the two clicks, and it carries the button's own code.
        EXPECT_EQ(pairsPassedOn, std::vector<platform::WPARAM>{static_cast<platform::WPARAM>(row.code)}) << row.name;
        EXPECT_EQ(commands, (std::vector<platform::WPARAM>{row.command, row.command})) << row.name;
        EXPECT_FALSE(p.TitleButtonPressed) << row.name;
        // The wrapper writes to a vector of this round, so it is taken out before that vector goes
        // away.
        p.PreviousWindowProc = traced;
        // The next row makes a form of its own; with this one hidden, the mouse cannot land on the
        // old title.
        form.Hide();
        Settle();
    }
}

TEST_F(TitleMouseTest, DoubleClickOnTheCaptionMaximizesOrRestores) {
    for (const bool maximized : {false, true}) {
        commands.clear();
        TForm& form = TracedForm({TitleMouseB::biSystemMenu, TitleMouseB::biMinimize, TitleMouseB::biMaximize}, maximized);
        TSkinProvider& p = Provider(form);
        // A third of the width, x = 140 for a restored form 420 wide, is on the caption and clear
        // of the buttons at the right.
        MoveTo(Screen(form, {form.Width() / 3, p.TitleCenterY}));
        for (int i = 0; i < 2; ++i) {
            Press();
            Release();
        }
        // The recorded commands are never carried out, so the form keeps its starting state and
        // the expected toggle follows from that alone.
        const platform::WPARAM expected = maximized ? platform::SC_RESTORE : platform::SC_MAXIMIZE;
        // The first press of a restored form starts the platform's move,
        // which sends its own drag command; the double click adds one toggle.
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), expected);
        // Together with the check above: the toggle comes last and only once. On a form that
        // obeys, a second one would undo the first.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), expected), 1);
        form.Hide();
        Settle();
    }
}

// Without the maximize icon the title shows the button, but it neither
// lights nor maximizes.
TEST_F(TitleMouseTest, MaximizeNotAllowedNeverPresses) {
    TForm& form = TracedForm({TitleMouseB::biSystemMenu, TitleMouseB::biMinimize});
    TSkinProvider& p = Provider(form);
    // Handed straight to FormWndProc with the maximize code as its WParam, so the check does not
    // depend on where the mouse or the button is.
    TMessage down{platform::WM_NCLBUTTONDOWN, static_cast<platform::WPARAM>(kHitMaximize), 0, 0};
    p.FormWndProc(down);
    EXPECT_FALSE(p.TitleButtonPressed);
    EXPECT_EQ(p.HotElement, 0);
    EXPECT_EQ(p.MaxButton.State, 0);
    // A press that is refused must not take the mouse either, or later input would keep going to
    // this form.
    EXPECT_EQ(platform::GetCapture(), nullptr);
}

}  // namespace

namespace {

// A form the skin has no section for keeps the system's caption buttons,
// and so their presses and releases go on to the system's own handling.
TEST_F(TitleMouseTest, FormWithoutItsSectionLeavesTheButtonsToTheSystem) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200);
    // Set on the new form's provider before Show, so the form is not shown first with a section
    // the skin does have.
    lastProvider->SkinData().SetSkinSection("NOSUCHFORMSECTION");
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    std::vector<platform::UINT> passed;
    auto formProc = p.PreviousWindowProc;
    // Only notes the messages and hands nothing on, so the system does not start tracking its
    // close button while the test waits.
    p.PreviousWindowProc = [&passed](TMessage& m) { passed.push_back(m.Msg); };
    for (const platform::UINT msg : {platform::WM_NCMOUSEMOVE, platform::WM_NCLBUTTONDOWN, platform::WM_NCLBUTTONUP,
                                     platform::WM_NCLBUTTONDBLCLK}) {
        // All four messages carry the close button's code, the very case a skinned title would
        // handle itself.
        TMessage m{msg, static_cast<platform::WPARAM>(kHitClose), 0, 0};
        p.FormWndProc(m);
    }
    // The real procedure returns before the checks, since the replacement writes to a local vector
    // and the form still needs its messages handled.
    p.PreviousWindowProc = formProc;
    // Each message must come through once and in the order sent, with none swallowed or added by
    // the provider.
    EXPECT_EQ(passed, (std::vector<platform::UINT>{platform::WM_NCMOUSEMOVE, platform::WM_NCLBUTTONDOWN,
                                                   platform::WM_NCLBUTTONUP, platform::WM_NCLBUTTONDBLCLK}));
    // Passing the press on is not enough: the provider must not have noted it as its own, or a
    // later release would be taken for a click.
    EXPECT_FALSE(p.TitleButtonPressed);
    EXPECT_EQ(p.HotElement, 0);
}

}  // namespace
