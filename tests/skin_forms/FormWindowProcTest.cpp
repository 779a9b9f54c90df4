// The skinned form's window procedure as a form built in code meets it: the
// picture of the whole form, the show animation, controls placed after the
// form shows, and the skin commands a skinned form keeps to itself.

#include "FormSkinFixture.h"

#include "skin/forms/adapter/AdapterMakers.h"
#include "skin/forms/adapter/CtrlAdapter.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/animation/FormAnimations.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/startup/StartupSwitches.h"

#include "ui/controls/Button.h"
#include "ui/controls/Panels.h"
#include "ui/forms/Application.h"

#include "platform/menus/MenuTracking.h"
#include "platform/system/Clock.h"
#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <functional>
#include <vector>

namespace {

// TColor keeps red in its low byte, while the pixels read back in these tests are 0xRRGGBB. The
// same red is therefore written 0x0000FF here and expected as 0xFF0000 in the picture.
constexpr TColor kPanelColour = static_cast<TColor>(0x0000FF);  // red
// Client coordinates and size of the panel, shared by its placement and by the pixel loops. At 120
// by 60 the comparison covers 7200 pixels.
constexpr int kPanelLeft = 20, kPanelTop = 16, kProcPanelWidth = 120, kProcPanelHeight = 60;

using FormWindowProc = FormSkinTest;

// The picture the fade, the minimize flight and the border window's freeze
// show is the form as it stands on the screen, its child windows included.
TEST_F(FormWindowProc, TheFormsPictureShowsItsChildWindowsAsTheScreenDoes) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 220, "Снимок");
    auto* panel = new TPanel(&form);
    // The panel gets its parent, bounds and colour before Show, so it is already a child window of
    // the form when the form first appears.
    panel->SetParent(&form);
    panel->SetBounds(kPanelLeft, kPanelTop, kProcPanelWidth, kProcPanelHeight);
    panel->SetColor(kPanelColour);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    // The picture is taken after Settle, with the form at rest, and the caller owns the bitmap.
    // The screen pixels are read next with nothing changed in between, so the two can be compared
    // pixel for pixel.
    const std::unique_ptr<TBitmap> picture = p.MakeFormBitmap();
    ASSERT_NE(picture, nullptr);
    const auto screen = platform::testing::WindowPixels(form.Handle());
    ASSERT_NE(screen, nullptr);
    int differing = 0;
    for (int y = 0; y < kProcPanelHeight; ++y)
        for (int x = 0; x < kProcPanelWidth; ++x) {
            // The panel's place is given in client coordinates, but both images start at the
            // window's top left corner, frame and title included. The client offset turns one into
            // the other: panel pixel (0, 0) lies at offset + 20 across and offset + 16 down.
            const int fx = p.ClientOffsetX() + kPanelLeft + x, fy = p.ClientOffsetY() + kPanelTop + y;
            // Each mismatch adds 1, so a failure reports one total and not thousands of separate
            // lines. The mask drops the top byte of the screen pixel, leaving only the colour to
            // compare.
            differing += Rgb(*picture, fx, fy) != (screen->Get(fx, fy) & 0xFFFFFFu);
        }
    EXPECT_EQ(differing, 0) << "of " << kProcPanelWidth * kProcPanelHeight << " panel pixels";
    // Equality alone would also hold if the panel were absent from both images. This pixel, 5 in
    // from the panel's left edge and 30 down, proves that the panel's own red is there.
    EXPECT_EQ(Rgb(*picture, p.ClientOffsetX() + kPanelLeft + 5, p.ClientOffsetY() + kPanelTop + 30), 0xFF0000u);
}

// Runs animations without real waiting. The pause between passes of a show is replaced by a
// counter, while a hide fade is stepped by hand through the virtual clock. The tests set the
// effect times on the shared manager before the form is shown or hidden, because that is when the
// values matter.
class ShowAnimation : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        // The replacement ignores the length of the wait it is asked for and only counts the call,
        // so a show animation runs straight through. The former pause comes back as the result and
        // is kept for TearDown.
        oldPause = SetAnimationPause([this](unsigned) { ++passes; });
    }
    void TearDown() override {
        // The counting pause captures this fixture, so it must be taken out before the fixture is
        // destroyed. It goes before the base teardown, which then runs with the former pause in
        // place.
        SetAnimationPause(std::move(oldPause));
        FormSkinTest::TearDown();
    }
    // Hides fade over 48 ms and shows come at once.
    void FadeHidesOnly() {
        // Call this before the form is shown: with no show animation in the way, the hide fade is
        // the only one such a test meets.
        manager.AnimEffects().FormShow()->Time = 0;
        manager.AnimEffects().FormHide()->Active = true;
        manager.AnimEffects().FormHide()->Time = kHideFadeMs;
        manager.AnimEffects().FormHide()->Mode = TxAnimType::atFading;
    }
    // Steps the virtual clock through the hide fade, with a few steps to spare.
    void RunHideFade() {
        // The 48 ms fade spans four steps of 12 ms, and the limit of 8 leaves four to spare. The
        // limit also ends the loop if the fade never finishes, so a caller has to check the
        // outcome itself. The calling test must hold a VirtualClockScope, since the steps move
        // that clock.
        for (int tick = 0; tick < 8 && HideTimer().Animating(); ++tick) {
            platform::testing::AdvanceClock(kHideStepMs);
            Settle();
        }
    }
    static constexpr int kHideFadeMs = 48;
    static constexpr int kHideStepMs = 12;
    TAnimationPause oldPause;
    int passes = 0;
};

// FormShow with 100 ms: eight steps of 12 ms, nine passes of the cover,
// then the form is itself again, its children redrawing and not layered.
TEST_F(ShowAnimation, ShowingAFormRunsTheShowAnimationAndTellsItsEnd) {
    manager.AnimEffects().FormShow()->Active = true;
    manager.AnimEffects().FormShow()->Time = 100;
    manager.AnimEffects().FormShow()->Mode = TxAnimType::atFading;
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Показ");
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 90, 24);
    std::vector<TxAnimEvent> heard;
    // The handler is attached before Show because the whole animation is over once Settle returns;
    // one attached later would hear nothing.
    lastProvider->OnAfterAnimation = [&heard](TxAnimEvent event) { heard.push_back(event); };
    form.Show();
    Settle();
    EXPECT_EQ(heard, std::vector<TxAnimEvent>{TxAnimEvent::aeShowing});
    // The count comes from the pause that SetUp installed. A change to the step length or to the
    // number of passes shows here: 8 steps of 12 ms make 96 of the 100 ms, and the passes number
    // one more than the steps.
    EXPECT_EQ(passes, 9);
    TSkinProvider& p = Provider(form);
    EXPECT_FALSE(p.ShowAnimating);
    EXPECT_FALSE(p.InAnimation());
    EXPECT_FALSE(p.SkinData().DeferPaint);
    EXPECT_EQ(platform::GetWindowLong(form.Handle(), platform::GWL_EXSTYLE) &
                  static_cast<platform::LONG>(platform::WS_EX_LAYERED),
              0);
    // The style bit is read directly because turning a window's redraw off clears WS_VISIBLE. A
    // button left without the bit would mean that its redraw was never turned back on after the
    // animation.
    EXPECT_NE(platform::GetWindowLong(button->Handle(), platform::GWL_STYLE) &
                  static_cast<platform::LONG>(platform::WS_VISIBLE),
              0);
}

// Either switch is enough to stop the animation. The time stays at 100 ms in both rows, so the
// missing animation cannot be put down to a zero duration.
TEST_F(ShowAnimation, WithoutAllowAnimationOrFormShowTheFormJustShows) {
    manager.AnimEffects().FormShow()->Time = 100;
    struct Case {
        const char* what;
        bool allow;
        bool active;
    };
    // Each row turns off one switch and leaves the other on, so that neither can hide a failure of
    // the other.
    for (const Case& c : {Case{"AllowAnimation off", false, true}, Case{"FormShow inactive", true, false}}) {
        manager.AnimEffects().FormShow()->Active = c.active;
        // The counter belongs to the fixture and would otherwise carry passes over from the
        // previous row.
        passes = 0;
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200, c.what);
        lastProvider->AllowAnimation = c.allow;
        int heard = 0;
        lastProvider->OnAfterAnimation = [&heard](TxAnimEvent) { ++heard; };
        form.Show();
        Settle();
        EXPECT_EQ(heard, 0) << c.what;
        EXPECT_EQ(passes, 0) << c.what;
        EXPECT_TRUE(platform::IsWindowVisible(form.Handle())) << c.what;
    }
}

// A wrapper with no behaviour of its own, which always reports itself alive. The tests only need
// to know which controls a wrapper was requested for, so the maker can hand this one out for any
// button.
struct StandInWrapper : TSkAdapterWrapper {
    bool Destroyed() const override { return false; }
};

// Hidden, the form is gone at once and its picture fades on the hide timer.
TEST_F(ShowAnimation, HidingAFormFadesItsPictureAndTellsTheEnd) {
    // The virtual clock is in force before the hide starts, so the fade cannot run on by itself
    // between Hide and the checks on the cover.
    const platform::testing::VirtualClockScope clock;
    FadeHidesOnly();
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Скрытие");
    std::vector<TxAnimEvent> heard;
    Provider(form).OnAfterAnimation = [&heard](TxAnimEvent event) { heard.push_back(event); };
    form.Hide();
    EXPECT_FALSE(platform::IsWindowVisible(form.Handle()));
    // No clock step has been taken yet, so this catches the fade at its start: the form's window
    // is already hidden while the cover stands at the same bounds, its alpha already below 255.
    ASSERT_TRUE(HideTimer().Animating());
    TForm* cover = HideTimer().Cover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(WindowBounds(cover->Handle()), WindowBounds(form.Handle()));
    EXPECT_LT(HideTimer().ConstantAlpha(), 255);
    RunHideFade();
    EXPECT_FALSE(HideTimer().Animating());
    // Exactly one event is expected, and only after the fade has run out. The handler was attached
    // after the form was shown, so nothing from the show can appear in the list.
    EXPECT_EQ(heard, std::vector<TxAnimEvent>{TxAnimEvent::aeHiding});
}

// The picture the hide fade shows stands in the form's place before the
// form's window goes, so the screen never shows what lay behind the form.
TEST_F(ShowAnimation, AHiddenFormsPictureStandsInItsPlaceBeforeItsWindowGoes) {
    const platform::testing::VirtualClockScope clock;
    FadeHidesOnly();
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Скрытие");
    TSkinProvider& p = Provider(form);
    const TRect bounds = WindowBounds(form.Handle());
    // A point in window coordinates at mid width, 150 for this 300 wide form, and halfway down the
    // title. Its colour is read while the form still shows and later identifies the form's picture
    // on another window; bounds alone would also match a blank cover.
    const platform::POINT inTitle{bounds.Width() / 2, p.TitleBottom / 2};
    const std::uint32_t titlePixel = platform::testing::WindowPixel(form.Handle(), inTitle.x, inTitle.y) & 0xFFFFFFu;
    // The shown windows standing exactly where the form stands, when its window has gone.
    std::vector<std::uint32_t> standingIn;
    bool gone = false;
    auto previous = p.PreviousWindowProc;
    // The check runs inside the form's own message handling, because by the time Hide returns a
    // brief gap would no longer be visible. The previous procedure is called first, and only the
    // position change that hides the window is examined.
    p.PreviousWindowProc = [&, previous](TMessage& m) {
        previous(m);
        if (m.Msg != platform::WM_WINDOWPOSCHANGED ||
            !(reinterpret_cast<const platform::WINDOWPOS*>(m.LParam)->flags & platform::SWP_HIDEWINDOW))
            return;
        gone = !platform::IsWindowVisible(form.Handle());
        // Walks the top-level windows from the top of the z-order down. The form itself is
        // skipped, and only visible windows with exactly the form's former bounds are recorded.
        for (platform::HWND w = platform::GetTopWindow(nullptr); w; w = platform::GetWindow(w, platform::GW_HWNDNEXT))
            if (w != form.Handle() && platform::IsWindowVisible(w) && WindowBounds(w) == bounds)
                standingIn.push_back(platform::testing::WindowPixel(w, inTitle.x, inTitle.y) & 0xFFFFFFu);
    };
    form.Hide();
    // The watcher holds references to this test's locals, so it is removed as soon as the hide has
    // been observed.
    p.PreviousWindowProc = previous;
    ASSERT_TRUE(gone);
    // One entry is required: an empty list would mean a gap on the screen at the moment the window
    // went, and a second entry would mean another window in the same place. The value shows that
    // the window carries the form's title.
    EXPECT_EQ(standingIn, std::vector<std::uint32_t>{titlePixel});
    ASSERT_TRUE(HideTimer().Animating());
    EXPECT_EQ(WindowBounds(HideTimer().Cover()->Handle()), bounds);
    RunHideFade();
    EXPECT_FALSE(HideTimer().Animating());
}

// A form the skin no longer has a section for is skinned no more, yet it
// fades as it hides as a skinned form does, and is left unlayered.
TEST_F(ShowAnimation, AFormLeftUnskinnedFadesAsItHidesToo) {
    const platform::testing::VirtualClockScope clock;
    FadeHidesOnly();
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Без обложки");
    TSkinProvider& provider = Provider(form);
    // The form is shown with its skin first and loses its section afterwards, so the provider is
    // still attached to it when the hide comes.
    provider.SkinData().SetSkinSection("NO SUCH SECTION");
    ASSERT_FALSE(provider.SkinData().HasSkin(true));
    std::vector<TxAnimEvent> heard;
    provider.OnAfterAnimation = [&heard](TxAnimEvent event) { heard.push_back(event); };
    form.Hide();
    EXPECT_FALSE(platform::IsWindowVisible(form.Handle()));
    ASSERT_TRUE(HideTimer().Animating());
    TForm* cover = HideTimer().Cover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(WindowBounds(cover->Handle()), WindowBounds(form.Handle()));
    // These two checks come while the fade is still running: the form itself must already be free
    // of the suppression flag and the layered style, since the fade is carried by the cover.
    EXPECT_FALSE(provider.SuppressAnimation);
    EXPECT_FALSE(platform::GetWindowLong(form.Handle(), platform::GWL_EXSTYLE) &
                 static_cast<platform::LONG>(platform::WS_EX_LAYERED));
    RunHideFade();
    EXPECT_EQ(heard, std::vector<TxAnimEvent>{TxAnimEvent::aeHiding});
}

// A control placed on a shown form is skinned as the ones it was built with.
class ControlsAfterShow : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterControlAdapter();
        SetAdapterWrapperMaker(TSkThirdKind::Button, [this](const TSkWrapperRequest& r) {
            wrapped.push_back(&r.Control);
            return std::make_unique<StandInWrapper>();
        });
    }
    void TearDown() override {
        // Both makers are cleared before the base teardown, so that nothing done there can reach
        // this fixture's list through them.
        SetAdapterWrapperMaker(TSkThirdKind::Button, nullptr);
        SetControlAdapterMaker(nullptr);
        FormSkinTest::TearDown();
    }
    bool Wrapped(TWinControl* control) const {
        // Compares addresses only and does not touch the controls.
        return std::find(wrapped.begin(), wrapped.end(), control) != wrapped.end();
    }
    std::vector<TWinControl*> wrapped;
};

TEST_F(ControlsAfterShow, AButtonPutOnTheFormOrOnItsPanelAfterShowIsWrapped) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Позже");
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 60, 200, 80);
    auto* onForm = new TButton(&form);
    onForm->SetParent(&form);
    onForm->SetBounds(10, 10, 90, 24);
    Settle();
    EXPECT_TRUE(Wrapped(onForm));
    // Owned by the form but parented to the panel, which was itself added after the form was
    // shown. This covers a control one level down, where watching the form's direct children alone
    // would not be enough.
    auto* onPanel = new TButton(&form);
    onPanel->SetParent(panel);
    onPanel->SetBounds(10, 10, 90, 24);
    Settle();
    EXPECT_TRUE(Wrapped(onPanel));
}

// A skinned form keeps every skin command to itself; 61 tells where its
// client area starts in its image.
TEST_F(FormWindowProc, SkinCommandsStopAtTheSkinnedFormAndItAnswersItsClientOffset) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Команды");
    TSkinProvider& p = Provider(form);
    std::vector<int> reached;
    auto previous = p.PreviousWindowProc;
    // Stands where the form's own procedure would be called and records the skin commands that get
    // that far. Other messages pass through unrecorded.
    p.PreviousWindowProc = [&reached, previous](TMessage& m) {
        if (m.Msg == SkinCommandMsg) reached.push_back(SkinCommandOf(m.WParam));
        previous(m);
    };
    for (int command : {5, 8, 9, 10, 11, 14, 16, 17, 18, 19, 20, 21, 22, 23, 26, 29, 30, 31, 33, 35, 37, 38, 51, 52,
                        62, 99})
        platform::SendMessage(form.Handle(), SkinCommandMsg, MakeSkinWParam(static_cast<std::uint16_t>(command)), 0);
    EXPECT_EQ(reached, std::vector<int>{});
    // One result carries both offsets, and the two helpers take it apart.
    const platform::LRESULT offset = SendSkinCommandToWnd(form.Handle(), ScGetClientOffset, 0);
    EXPECT_EQ(ClientOffsetX(offset), p.ClientOffsetX());
    EXPECT_EQ(ClientOffsetY(offset), p.ClientOffsetY());
    // Rules out an answer of zero that would agree with a zero from the provider: the title puts
    // the client area below the top of the image.
    EXPECT_GT(ClientOffsetY(offset), 0);
}

}  // namespace

// The form procedure's list: a message or skin command in, whether the
// form's own procedure still sees it, and what the provider did.
TEST_F(FormWindowProc, EachListedMessageHasItsEffect) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Список");
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    // CM_MOUSEENTER names the child concerned in lParam, and zero there means the form itself. The
    // two mouse-enter rows differ only in this value.
    const auto child = reinterpret_cast<platform::LPARAM>(panel);
    TSkinProvider& p = Provider(form);
    const platform::HWND window = form.Handle();
    bool reached = false;
    platform::UINT watched = 0;
    auto previous = p.PreviousWindowProc;
    // Only the message of the current row sets the flag, because handling it may send others
    // through the same procedure.
    p.PreviousWindowProc = [&reached, &watched, previous](TMessage& m) {
        if (m.Msg == watched) reached = true;
        previous(m);
    };
    auto command = [](TSkinCommand code, std::uint16_t argument = 0) { return MakeSkinWParam(code, argument); };
    using Check = std::function<void(TSkinProvider&, platform::LRESULT)>;
    using Setup = std::function<void(TSkinProvider&)>;
    // One row holds a message, the state to set up before it, whether it should reach the form's
    // own procedure, and a check given the provider and the message's result.
    struct Case {
        const char* what;
        platform::UINT msg;
        platform::WPARAM wParam;
        platform::LPARAM lParam;
        Setup before;
        bool reachesPrevious;
        Check expect;
    };
    const Setup nothing = [](TSkinProvider&) {};
    // The rows share one form and provider, and what one row changes stays for the next. A row
    // that depends on a starting value must therefore set it in its setup, as the parent-updated
    // row does by turning DeferPaint on before expecting it off.
    const std::vector<Case> cases = {
        {"7 skinned?", SkinCommandMsg, command(ScIsSkinned), 0, nothing, false,
         [](TSkinProvider&, platform::LRESULT r) { EXPECT_EQ(r, 1); }},
        {"4 the provider", SkinCommandMsg, command(ScGetProvider), 0, nothing, false,
         [](TSkinProvider& q, platform::LRESULT r) {
             // The result is a pointer to the TSkFormSkinState base, whose address may differ from
             // that of the whole provider. The cast converts the provider's address before the two
             // are compared.
             EXPECT_EQ(reinterpret_cast<TSkFormSkinState*>(r), static_cast<TSkFormSkinState*>(&q));
         }},
        {"60 the application", SkinCommandMsg, command(ScGetApplication), 0, nothing, false,
         [](TSkinProvider&, platform::LRESULT r) { EXPECT_EQ(reinterpret_cast<TApplication*>(r), Application); }},
        {"36 the paint state", SkinCommandMsg, command(ScPlainBackground), 0, nothing, false,
         [](TSkinProvider& q, platform::LRESULT r) { EXPECT_EQ(r, q.SkinData().PaintState); }},
        {"17 background dirty", SkinCommandMsg, command(ScBackgroundDirty), 0,
         [](TSkinProvider& q) { q.SkinData().BgDirty = false; }, false,
         [](TSkinProvider& q, platform::LRESULT) { EXPECT_TRUE(q.SkinData().BgDirty); }},
        {"8 defer on", SkinCommandMsg, command(ScSetDeferPaint, 1), 0, nothing, false,
         [](TSkinProvider& q, platform::LRESULT) { EXPECT_TRUE(q.SkinData().DeferPaint); }},
        {"10 waiting for the parent", SkinCommandMsg, command(ScIsPaintDeferred), 0,
         [](TSkinProvider& q) { q.SkinData().DeferPaint = true; }, false,
         [](TSkinProvider& q, platform::LRESULT r) { EXPECT_EQ(r, q.SkinData().PlainBackground() != 1 ? 1 : 0); }},
        {"6 parent updated", SkinCommandMsg, command(ScParentUpdated), 0,
         [](TSkinProvider& q) { q.SkinData().DeferPaint = true; }, false,
         [](TSkinProvider& q, platform::LRESULT) { EXPECT_FALSE(q.SkinData().DeferPaint); }},
        {"30 the mouse left", SkinCommandMsg, command(ScMouseLeave), 0,
         [](TSkinProvider& q) { q.HotElement = kHitClose, q.TitleButtonPressed = true; }, false,
         [](TSkinProvider& q, platform::LRESULT) {
             EXPECT_EQ(q.HotElement, 0);
             EXPECT_FALSE(q.TitleButtonPressed);
         }},
        {"an unknown command", SkinCommandMsg, command(static_cast<TSkinCommand>(99)), 0, nothing, false,
         [](TSkinProvider&, platform::LRESULT r) { EXPECT_EQ(r, 0); }},
        {"redraw off", platform::WM_SETREDRAW, 0, 0, [](TSkinProvider& q) { q.RedrawLock = 0; }, true,
         [](TSkinProvider& q, platform::LRESULT) { EXPECT_EQ(q.RedrawLock, 1); }},
        {"redraw on without off", platform::WM_SETREDRAW, 1, 0, [](TSkinProvider& q) { q.RedrawLock = 0; }, true,
         [](TSkinProvider& q, platform::LRESULT) { EXPECT_EQ(q.RedrawLock, 0); }},
        {"menu changed", CM_MENUCHANGED, 0, 0,
         [](TSkinProvider& q) { q.MenuLines = 1, q.MenuLineDirty = false; }, true,
         [](TSkinProvider& q, platform::LRESULT) {
             // The setup put 1 here, so finding -1 shows that the message itself discarded the
             // stored count. The setup also cleared MenuLineDirty, for the same reason.
             EXPECT_EQ(q.MenuLines, -1);
             EXPECT_TRUE(q.MenuLineDirty);
             EXPECT_TRUE(q.SkinData().BgDirty);
         }},
        {"made floating", CM_FLOAT, 0, 0, [](TSkinProvider& q) { q.MenuLines = 1; }, true,
         [](TSkinProvider& q, platform::LRESULT) { EXPECT_EQ(q.MenuLines, -1); }},
        {"setting changed", platform::WM_SETTINGCHANGE, 0, 0, [](TSkinProvider& q) { q.SkinData().BgDirty = false; },
         true, [](TSkinProvider& q, platform::LRESULT) { EXPECT_TRUE(q.SkinData().BgDirty); }},
        {"activated", platform::WM_ACTIVATE, 1, 0, [](TSkinProvider& q) { q.MenuLines = 1; }, true,
         [](TSkinProvider& q, platform::LRESULT) { EXPECT_EQ(q.MenuLines, -1); }},
        {"the menu loop idles", platform::WM_ENTERIDLE, platform::MSGF_MENU, 0, nothing, false,
         [](TSkinProvider&, platform::LRESULT r) { EXPECT_EQ(r, 0); }},
        {"the editor asks whether the form lives", kEditorMessage, 4, 0, nothing, false,
         [](TSkinProvider&, platform::LRESULT r) { EXPECT_EQ(r, 1); }},
        {"the editor offers a window", kEditorMessage, kEditorOffersWindow, 0, nothing, true,
         [](TSkinProvider&, platform::LRESULT) {}},
        {"the editor's other requests", kEditorMessage, 9, 0, nothing, false,
         [](TSkinProvider&, platform::LRESULT r) { EXPECT_EQ(r, 0); }},
        {"right button down on the caption", platform::WM_NCRBUTTONDOWN, platform::HTCAPTION, 0, nothing, false,
         [](TSkinProvider&, platform::LRESULT r) { EXPECT_EQ(r, 0); }},
        {"right button down on the border", platform::WM_NCRBUTTONDOWN, platform::HTLEFT, 0, nothing, true,
         [](TSkinProvider&, platform::LRESULT) {}},
        {"print the client", platform::WM_PRINTCLIENT, 0, 0, nothing, false, [](TSkinProvider&, platform::LRESULT) {}},
        {"the mouse enters", CM_MOUSEENTER, 0, 0, [this](TSkinProvider&) { manager.SetHotWindow(nullptr); }, true,
         [this, window](TSkinProvider&, platform::LRESULT) { EXPECT_EQ(manager.HotWindow(), window); }},
        {"the mouse enters a child", CM_MOUSEENTER, 0, child, [this](TSkinProvider&) { manager.SetHotWindow(nullptr); },
         true, [this](TSkinProvider&, platform::LRESULT) { EXPECT_EQ(manager.HotWindow(), nullptr); }},
        {"the mouse moves in the client", platform::WM_MOUSEMOVE, 0, platform::MakePointParam(20, 20),
         [this, window](TSkinProvider&) { manager.SetHotWindow(window); }, true,
         [this](TSkinProvider&, platform::LRESULT) { EXPECT_EQ(manager.HotWindow(), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setup runs before the flag is cleared, so messages that it causes are not taken for
        // the row's own.
        c.before(p);
        watched = c.msg;
        reached = false;
        // SendMessage returns only when the message has been handled, so the checks see the state
        // just as the message left it. Settle comes after them, since work done there could change
        // flags such as BgDirty; it also finishes what is pending before the next row.
        const platform::LRESULT result = platform::SendMessage(window, c.msg, c.wParam, c.lParam);
        EXPECT_EQ(reached, c.reachesPrevious);
        c.expect(p, result);
        Settle();
    }
}

// An unskinned form lets the commands it does not answer in every state reach its own procedure.
TEST_F(FormWindowProc, AnUnskinnedFormPassesCommandsOnButAnswersTheCommonOnes) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Без скина");
    TSkinProvider& p = Provider(form);
    // The provider stays in place and only its section name stops matching, which makes the form
    // unskinned without detaching anything.
    p.SkinData().SetSkinSection("NO SUCH SECTION");
    p.SkinData().ResolveIndexes();
    ASSERT_FALSE(p.SkinData().HasSkin());
    std::vector<int> reached;
    auto previous = p.PreviousWindowProc;
    p.PreviousWindowProc = [&reached, previous](TMessage& m) {
        if (m.Msg == SkinCommandMsg) reached.push_back(SkinCommandOf(m.WParam));
        previous(m);
    };
    for (TSkinCommand code : {ScIsSkinned, ScBackgroundDirty, ScMouseLeave, ScGetClientOffset})
        platform::SendMessage(form.Handle(), SkinCommandMsg, MakeSkinWParam(code), 0);
    // Of the four commands sent, the provider answers ScIsSkinned and ScGetClientOffset itself.
    // The other two arrive at the form's procedure in the order they were sent.
    EXPECT_EQ(reached, (std::vector<int>{ScBackgroundDirty, ScMouseLeave}));
    // The answer stays 1 although HasSkin is false, so a sender cannot use this command to learn
    // whether the form's section exists.
    EXPECT_EQ(SendSkinCommandToWnd(form.Handle(), ScIsSkinned, 0), 1);
}
