#pragma once
// The glow of a system or user title button: a layered window over the
// button showing its hot or pressed look, faded in on 12 ms steps, held
// while the mouse stays on the button and faded out when it goes back to
// normal. The window never takes the mouse or the activation. Where the
// desktop cannot blend a layered window (it would cut the glow at half and
// show no step), each step is blended over the button's normal look in
// the title itself instead.

#include "ui/core/Types.h"
#include "ui/forms/Timer.h"

#include "platform/window/WindowMessages.h"

#include <memory>

class TBitmap;
class TForm;
class TSkinManager;
class TSkinProvider;
struct TitleButtonData;

// The window whose title buttons glow: a skinned form or a skinned dialog.
class TxGlowHost {
public:
    virtual ~TxGlowHost() = default;
    virtual platform::HWND GlowHostWindow() const = 0;
    // The window the glows lie right above: the border window, which shows
    // the title, when the host has one, else the host's own.
    virtual platform::HWND GlowHostTitleWindow() const { return GlowHostWindow(); }
    // The screen point of the image that the buttons' rectangles lie in.
    virtual TPoint GlowHostOrigin() const = 0;
    virtual TSkinManager* GlowHostSkinManager() const = 0;
    // Paints the button again in place, in the title image and on the
    // window that shows the title: a glow painted into the title shows its
    // step so (TxSBAnimation::BlendStepInto).
    virtual void GlowHostPaintButton(TitleButtonData& button) = 0;
    // The mask a button shows on its glow: its own unless the host says otherwise.
    virtual int GlowHostButtonMask(const TitleButtonData& button) const;
    // The glyph a user button shows on its glow; none for the others.
    virtual TBitmap* GlowHostGlyph(const TitleButtonData&) const { return nullptr; }
};

class TxSBAnimation : public TTimer {
    DECLARE_CLASS_INFO
public:
    static constexpr unsigned kIntervalMs = 12;
    // Steps of a fade to hot and back to normal; a press shows at once.
    static constexpr int kHotSteps = 10, kPressedSteps = 1;

    TxSBAnimation(TComponent* owner, TSkinProvider& provider, TitleButtonData& button);
    TxSBAnimation(TComponent* owner, TxGlowHost& host, TitleButtonData& button);
    // Unlinks itself from its button.
    ~TxSBAnimation() override;

    // Toward `state` (1 hot, 2 pressed, 0 normal); unchanged does nothing.
    void SetState(int state, bool fadeIn);
    void Tick();
    // The pressed look made anew and shown whole.
    void RestartPressed();

    int TargetState = -1;
    // A fade in, a held glow or a fade out: the button below keeps its
    // normal look meanwhile.
    bool Running() const { return TargetState >= 0; }
    int Steps = 0;
    int Step = 0;
    bool FadingIn = false;

    TForm* GlowWindow() const { return window_.get(); }
    // No window: the steps are painted into the title.
    bool PaintsIntoTitle() const { return paintsIntoTitle_; }
    // The step shown blended over what `image` holds at `at`, the button's
    // place in it; the host's painting of the button calls it while a glow
    // painted into the title runs.
    void BlendStepInto(TBitmap& image, const TPoint& at);
    // The glow's screen rectangle and the alpha of the frame shown last.
    TRect GlowRect() const;
    int ShownAlpha() const { return shownAlpha_; }

private:
    TxSBAnimation(TComponent* owner, std::unique_ptr<TxGlowHost> ownHost, TitleButtonData& button);
    void LinkToButton();
    void ShowFrame(int alpha);
    void MakeImage();
    void FreeGlow();
    bool MouseStillOnButton() const;

    std::unique_ptr<TxGlowHost> providerHost_;  // set when made for a form's provider
    TxGlowHost& host_;
    TitleButtonData& button_;
    std::unique_ptr<TForm> window_;
    std::unique_ptr<TBitmap> image_;
    int shownAlpha_ = 0;
    bool paintsIntoTitle_ = false;
};

// Starts or turns the button's glow toward `state` with `steps` steps.
void StartButtonAnimation(TitleButtonData& button, int state, int steps, TSkinProvider& provider, bool fadeIn);
// The same for a host that frees the glows itself (they have no owner).
void StartButtonAnimation(TitleButtonData& button, int state, int steps, TxGlowHost& host, bool fadeIn);
