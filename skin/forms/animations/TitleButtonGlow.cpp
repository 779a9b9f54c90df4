/*
 * Runs the fade of a title button's hot or pressed look, one animation object for each glowing
 * button, linked both ways with it. The start functions either turn the animation the button
 * already has or make a new one. From then on timer ticks move a step counter up or down, and each
 * step becomes an alpha for one cached picture. That picture goes to a cover window or, through
 * the host's repaint of the button, into the title. When the fade out reaches step 0 the picture
 * and window are freed, but the object stays linked for the next start.
 */
#include "skin/forms/animations/TitleButtonGlow.h"

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/provider/TitleButtons.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/animation/CoverWindows.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"
#include "platform/gdi/AlphaBlending.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

constexpr int kGlowFullAlpha = 255;

// The skin's glow picture of a hot minimize, maximize or close button and
// how far it stands out beyond the button; none for other buttons.
struct TitleGlowPicture {
    const TSkMaskData* Mask = nullptr;
    int Margin = 0;
};

TitleGlowPicture TitleGlowPictureOf(const TSkinManager& manager, const TitleButtonData& button, int buttonMask) {
    const TSkinContent& skin = manager.Skin();
    const TSkinData& data = manager.SkinData();
    const int margin = button.HitCode == kHitClose      ? data.CloseIconGlowMargin
                       : button.HitCode == kHitMaximize ? data.MaxIconGlowMargin
                       : button.HitCode == kHitMinimize ? data.MinIconGlowMargin
                                                        : 0;
    // A margin of 0 means that the skin has no glow for this button, and a button with any other
    // hit code gets 0 too. The caller then falls back to the button's own mask.
    if (margin == 0 || !skin.MaskIndexValid(buttonMask)) return {};
    // The glow is looked up by the button mask's own key with a suffix, so it follows whichever
    // mask the host shows for the button.
    const std::string key = skin.Masks[static_cast<std::size_t>(buttonMask)].Key + "GLOW0";
    const int glow = skin.StdIndexes.GlobalMask(key);
    if (!skin.MaskIndexValid(glow)) return {};
    return {&skin.Masks[static_cast<std::size_t>(glow)], margin};
}

// A form's provider as the host of its buttons' glows.
class TxProviderGlowHost final : public TxGlowHost {
public:
    explicit TxProviderGlowHost(TSkinProvider& provider) : provider_(provider) {}
    platform::HWND GlowHostWindow() const override { return provider_.Form()->Handle(); }
    platform::HWND GlowHostTitleWindow() const override {
        const TxBorderForm* border = provider_.BorderWindow();
        const platform::HWND layered = border ? border->LayeredWindow() : nullptr;
        // With a border window the title is shown there, so a glow stacked over the form's own
        // window could lie under the title it belongs to.
        return layered ? layered : GlowHostWindow();
    }
    TPoint GlowHostOrigin() const override { return provider_.FormOrigin(); }
    TSkinManager* GlowHostSkinManager() const override { return provider_.SkinData().SkinManager(); }
    int GlowHostButtonMask(const TitleButtonData& button) const override { return provider_.ShownButtonMask(button); }
    void GlowHostPaintButton(TitleButtonData& button) override { provider_.RepaintTitleButtonStep(button); }
    TBitmap* GlowHostGlyph(const TitleButtonData& button) const override {
        const TSkTitleButton* user = provider_.TitleButtons().ButtonOf(button);
        return user ? user->Glyph() : nullptr;
    }

private:
    TSkinProvider& provider_;
};

// Turns a running glow; false when the button has none.
bool TitleGlowTurnRunning(TitleButtonData& button, int state, int steps, bool fadeIn) {
    TxSBAnimation* running = button.Animation;
    if (!running) return false;
    // A fade out leaves the target state as it is, so Running() stays true and the picture still
    // counts as hot or pressed until Tick has taken the last step away.
    if (fadeIn) running->TargetState = state;
    // Tick sets Steps to -1 once a glow is held, so the count must be given again before a fade
    // out. With 10 steps the held glow has Step 10, and the next ticks show 225, 200 and so on
    // down to 0.
    running->Steps = steps;
    running->FadingIn = fadeIn;
    running->SetEnabled(true);
    if (state == kStatePressed) running->RestartPressed();
    return true;
}

}  // namespace

int TxGlowHost::GlowHostButtonMask(const TitleButtonData& button) const { return button.ButtonMaskIndex; }

const TClassInfo& TxSBAnimation::StaticClass() {
    static const TClassInfo info = TPublished<TxSBAnimation>("TxSBAnimation", TTimer::StaticClass()).Build();
    return info;
}

TxSBAnimation::TxSBAnimation(TComponent* owner, TSkinProvider& provider, TitleButtonData& button)
    : TxSBAnimation(owner, std::make_unique<TxProviderGlowHost>(provider), button) {}

// The members are set up in the order of their declaration, so the own host is in place before
// host_ is bound to it. Swapping the two declarations would bind the reference through an empty
// pointer.
TxSBAnimation::TxSBAnimation(TComponent* owner, std::unique_ptr<TxGlowHost> ownHost, TitleButtonData& button)
    : TTimer(owner), providerHost_(std::move(ownHost)), host_(*providerHost_), button_(button) {
    LinkToButton();
}

TxSBAnimation::TxSBAnimation(TComponent* owner, TxGlowHost& host, TitleButtonData& button)
    : TTimer(owner), host_(host), button_(button) {
    LinkToButton();
}

void TxSBAnimation::LinkToButton() {
    // Asked of the display as the glow starts: a window made now goes on
    // the visual this answer stands for.
    paintsIntoTitle_ = !platform::DisplayBlendsLayeredWindows();
    // No tick may come before SetState has chosen a state and a first step; it enables the timer
    // itself.
    SetEnabled(false);
    SetInterval(kIntervalMs);
    OnTimer = [this](TObject*) { Tick(); };
    button_.Animation = this;
}

// The link is cleared only while it still points here, so an animation that has taken this one's
// place on the button keeps its link.
TxSBAnimation::~TxSBAnimation() {
    if (button_.Animation == this) button_.Animation = nullptr;
}

// The button's rectangle in screen coordinates, or for a hot glow that of the glow picture. The
// margin only moves the top left corner; the size comes from the mask's frame. A button at 10 to
// 40 with a margin of 5 and a frame 40 wide gives 5 to 45, before the origin is added.
TRect TxSBAnimation::GlowRect() const {
    const TPoint origin = host_.GlowHostOrigin();
    TRect r = button_.Rect;
    r.Left += origin.X, r.Right += origin.X, r.Top += origin.Y, r.Bottom += origin.Y;
    TSkinManager* manager = host_.GlowHostSkinManager();
    if (manager && TargetState == kStateHot && manager->Effects().AllowGlowing() && !paintsIntoTitle_)
        if (const TitleGlowPicture glow = TitleGlowPictureOf(*manager, button_, host_.GlowHostButtonMask(button_));
            glow.Mask) {
            r.Left -= glow.Margin, r.Top -= glow.Margin;
            r.Right = r.Left + MaskFrameWidth(*glow.Mask);
            r.Bottom = r.Top + MaskFrameHeight(*glow.Mask);
        }
    return r;
}

void TxSBAnimation::MakeImage() {
    const TRect r = GlowRect();
    // An empty button rectangle still gets a bitmap of one pixel, so that the drawing below has
    // something to draw on.
    image_ = NewBlackBitmap32(std::max(r.Width(), 1), std::max(r.Height(), 1));
    TSkinManager* manager = host_.GlowHostSkinManager();
    if (!manager) return;
    const TSkinContent& skin = manager->Skin();
    const int buttonMask = host_.GlowHostButtonMask(button_);
    // Painted into the title, the step is the button's own look: a glow
    // standing out beyond the button would stay on the title round it.
    const TitleGlowPicture glow = TargetState == kStateHot && manager->Effects().AllowGlowing() && !paintsIntoTitle_
                                      ? TitleGlowPictureOf(*manager, button_, buttonMask)
                                      : TitleGlowPicture{};
    if (glow.Mask) {
        DrawMaskFrame(*image_, {0, 0}, 0, DefaultParentCache, *glow.Mask, kMaskFrameNormal);
    } else if (skin.MaskIndexValid(buttonMask)) {
        // The target is -1 while nothing runs, which is no frame of the mask, so it is taken as
        // the normal frame 0.
        DrawMaskFrame(*image_, {0, 0}, std::max(TargetState, 0), MakeParentCache(image_.get(), 0, 0),
                      skin.Masks[static_cast<std::size_t>(buttonMask)], kMaskFrameNormal);
    }
    if (TBitmap* glyph = host_.GlowHostGlyph(button_))
        PaintButtonGlyph(*image_, *glyph, TRect(0, 0, image_->Width(), image_->Height()), TargetState == kStatePressed);
    // Last, after mask and glyph: blending with AC_SRC_ALPHA expects colours already multiplied by
    // their alpha.
    PremultiplyBitmap(*image_);
}

void TxSBAnimation::BlendStepInto(TBitmap& image, const TPoint& at) {
    // Alpha 0 is the step before a fade in or after a fade out; the button's normal look then
    // stays untouched and no picture is made for it.
    if (shownAlpha_ <= 0) return;
    if (!image_) MakeImage();
    platform::BLENDFUNCTION blend{platform::AC_SRC_OVER, 0, static_cast<platform::BYTE>(shownAlpha_),
                                  platform::AC_SRC_ALPHA};
    platform::AlphaBlend(image.Canvas()->Handle(), at.X, at.Y, image_->Width(), image_->Height(),
                         image_->Canvas()->Handle(), 0, 0, image_->Width(), image_->Height(), blend);
}

void TxSBAnimation::ShowFrame(int alpha) {
    if (paintsIntoTitle_) {
        // Stored before the host paints, since that painting calls back into BlendStepInto, which
        // reads this value.
        shownAlpha_ = std::clamp(alpha, 0, kGlowFullAlpha);
        host_.GlowHostPaintButton(button_);
        return;
    }
    if (!image_) MakeImage();
    const TRect r = GlowRect();
    const platform::HWND title = host_.GlowHostTitleWindow();
    if (!window_) {
        window_ = MakeCoverForm(r, IsTopmost(title), title);
        const platform::HWND glow = window_->Handle();
        // The mouse goes through to the title under it.
        platform::SetWindowLong(glow, platform::GWL_EXSTYLE,
                                platform::GetWindowLong(glow, platform::GWL_EXSTYLE) |
                                    static_cast<platform::LONG>(platform::WS_EX_TRANSPARENT));
    }
    shownAlpha_ = std::clamp(alpha, 0, kGlowFullAlpha);
    // The cached picture may differ in width from the present rectangle, so it is centred across
    // it: a picture 40 wide over a width of 50 starts 5 pixels in.
    const int left = r.Left + (r.Width() - image_->Width()) / 2;
    // The picture before the show: a desktop window made for a window that
    // has its picture goes on the visual that shows its alpha as it is,
    // not cut at half opacity, and so fades in from the first step.
    ShowLayeredPicture(window_->Handle(), *image_, static_cast<std::uint8_t>(shownAlpha_));
    ShowCoverAt(*window_, TRect(left, r.Top, left + image_->Width(), r.Top + image_->Height()), WindowBefore(title));
}

void TxSBAnimation::RestartPressed() {
    // The counter goes straight to its end, so a later fade out starts from the full look. The old
    // picture is freed first, because ShowFrame would otherwise reuse the hot one.
    Step = Steps;
    FreeGlow();
    ShowFrame(kGlowFullAlpha);
}

void TxSBAnimation::FreeGlow() {
    window_.reset();
    image_.reset();
    shownAlpha_ = 0;
}

// Steps must be set before this call, as the first alpha and the choice to run the timer both come
// from it. With 10 steps the first alpha is 255 / 10 = 25; with one step it is the full 255.
void TxSBAnimation::SetState(int state, bool fadeIn) {
    if (state == TargetState) return;
    TargetState = state;
    const int firstAlpha = std::min(kGlowFullAlpha / std::max(Steps, 1), kGlowFullAlpha);
    if (state == kStateHot || state == kStatePressed) {
        if (state == kStatePressed) FreeGlow();
        FadingIn = fadeIn;
        Step = 1;
        if (!window_ && !paintsIntoTitle_ && Steps > 1) {
            // The window made and shown clear a step ahead: a desktop
            // window shows only once the desktop has mapped it, and the
            // first steps would go while it does.
            ShowFrame(0);
        } else {
            ShowFrame(firstAlpha);
            // The first step has just been shown, so the next tick goes on with the second. After
            // the clear frame above, Step stays 1 and the tick shows the first.
            Step = 2;
        }
    } else {
        FadingIn = false;
        Step = std::max(Step - 1, 0);
        ShowFrame(firstAlpha);
    }
    // A change of one step is complete already and needs no ticks.
    SetEnabled(Steps > 1);
}

bool TxSBAnimation::MouseStillOnButton() const {
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    // The button's rectangle is relative to the host's image, so the cursor's screen position is
    // brought there before the test.
    const TPoint origin = host_.GlowHostOrigin();
    return button_.Rect.Contains(TPoint{cursor.x - origin.X, cursor.y - origin.Y});
}

// A fade in of 10 steps shows 25, 50 and so on up to 225, then the full 255 rather than 250. After
// that the same timer only watches the mouse, until the title turns the glow round or the mouse
// has left.
void TxSBAnimation::Tick() {
    const int stepAlpha = kGlowFullAlpha / std::max(Steps, 1);
    if (FadingIn) {
        if (Steps > 0 && Step < Steps) {
            ShowFrame(std::clamp(stepAlpha * Step, 0, kGlowFullAlpha));
            ++Step;
        } else if (Steps > 0) {
            ShowFrame(kGlowFullAlpha);
            // Marks the glow as held: both branches above need a positive count, so later ticks go
            // to the mouse test.
            Steps = -1;
        } else if (!MouseStillOnButton()) {
            // Held until the mouse has gone: the title hears that it left.
            SetEnabled(false);
            // Posted, not sent, so the host handles it after this tick has returned. The timer is
            // stopped first, so the message goes out once.
            platform::PostMessage(host_.GlowHostWindow(), platform::WM_MOUSELEAVE, 0, 0);
        }
        return;
    }
    if (Step > 0) {
        --Step;
        ShowFrame(std::clamp(stepAlpha * Step, 0, kGlowFullAlpha));
    }
    if (Step <= 0) {
        // Back to idle, so that Running() is false and a later SetState to the same state is not
        // taken as unchanged.
        TargetState = -1;
        SetEnabled(false);
        FreeGlow();
    }
}

void StartButtonAnimation(TitleButtonData& button, int state, int steps, TSkinProvider& provider, bool fadeIn) {
    if (TitleGlowTurnRunning(button, state, steps, fadeIn)) return;
    // Nothing glows yet, so nothing fades out.
    if (state == kStateNormal || !provider.Form() || !provider.Form()->HandleAllocated()) return;
    // The provider is the owner and the button holds the link, so the pointer need not be kept
    // here.
    auto* made = new TxSBAnimation(&provider, provider, button);
    made->Steps = steps;
    made->SetState(state, fadeIn);
}

void StartButtonAnimation(TitleButtonData& button, int state, int steps, TxGlowHost& host, bool fadeIn) {
    if (TitleGlowTurnRunning(button, state, steps, fadeIn)) return;
    if (state == kStateNormal || !host.GlowHostWindow()) return;
    // Made without an owner: the host reaches it through the button's link and must delete it.
    auto* made = new TxSBAnimation(nullptr, host, button);
    made->Steps = steps;
    made->SetState(state, fadeIn);
}
