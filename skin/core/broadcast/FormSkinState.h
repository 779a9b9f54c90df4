#pragma once
// What the skin change and the form animations read and write of a form's
// skinning: the form skin provider derives from this and answers skin
// command 4 with a pointer to it.

#include "ui/core/Types.h"

#include <cstdint>
#include <memory>

class TBitmap;
class TCustomForm;
class TForm;
class TSkinManager;

enum class TxAnimEvent { aeShowing, aeHiding, aeSkinChanging };

class TSkFormSkinState {
public:
    explicit TSkFormSkinState(TCustomForm* form) : form_(form) {}
    virtual ~TSkFormSkinState() = default;
    TSkFormSkinState(const TSkFormSkinState&) = delete;
    TSkFormSkinState& operator=(const TSkFormSkinState&) = delete;

    TCustomForm* Form() const { return form_; }
    // The manager the form is skinned by; none: the default one.
    TSkinManager* Manager = nullptr;
    TSkinManager* UsedManager() const;

    bool InAnimation = false;
    bool SnapshotTaken = false;
    bool Frozen = false;
    bool DrawNonClientArea = true;
    // The form's own switch for its show, hide and close animations.
    bool AllowAnimation = true;
    // The form's constant alpha, 255 when it does not blend.
    std::uint8_t AlphaBlendValue = 255;
    // A picture of the whole form taken before a skin change.
    std::unique_ptr<TBitmap> CoverSnapshot;
    // The main form was hidden by the close animation and waits to be restored.
    bool MarkedHidden = false;

    // A new 32-bit picture of the whole painted form with alpha 255; none
    // while the form cannot be painted.
    virtual std::unique_ptr<TBitmap> MakeFormBitmap() = 0;
    // Rebuilds the form's window region after a change of skin.
    virtual void UpdateRegion() {}
    virtual void AfterAnimation(TxAnimEvent) {}
    // The extended-border (shadow) window beside the form, when it has one.
    virtual bool HasBorderWindow() const { return false; }
    // The border window closed for good (a minimize without animation).
    virtual void FreeBorderWindow() {}
    // The border window's own window as the cover of a show animation (made
    // when missing, without region), `origin` the screen point where the
    // form's picture stands; none without a border window.
    virtual TForm* BorderCover(TPoint& /*origin*/) { return nullptr; }
    // The border window's own window handed to a hide animation, which frees it.
    virtual std::unique_ptr<TForm> ReleaseBorderCover() { return nullptr; }
    // The border window shows the cover snapshot at `alpha` while the form is frozen.
    virtual void ShowCoverOnBorderWindow(std::uint8_t /*alpha*/) {}
    // The border window's region for the form's current size.
    virtual void UpdateBorderRegion() {}
    // The border window painted again from the form, opaque.
    virtual void RepaintBorderWindow() {}
    // The title height of the form maximized.
    virtual int MaximizedTitleHeight() const { return 0; }
    // The animated minimize and restore of the main form; a restore that
    // does not start answers false and the form is restored plainly.
    virtual void StartMinimizing() {}
    virtual bool StartRestoring() { return false; }
    // The taskbar's thumbnail (at most width x height) and live preview of the main form.
    virtual void SetIconicThumbnail(int /*width*/, int /*height*/) {}
    virtual void SetLivePreviewBitmap() {}

private:
    TCustomForm* form_;
};

// The state a form's window gives for skin command 4, none when it is not skinned.
TSkFormSkinState* FormSkinStateOf(TCustomForm* form);
// The same for a window (skin command 4), none when it has no provider.
TSkFormSkinState* WindowSkinStateOf(platform::HWND window);
