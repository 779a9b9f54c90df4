#pragma once
// The extended-borders window of a skinned form: a borderless, layered,
// never-activated window owned by the form and kept just behind it, showing
// the whole form image with the skin's wider frame, taller title and
// shadow. The form itself is clipped to its client area, so the user sees
// this window's frame around it. The window also takes the mouse over the
// frame, title and shadow: it answers hit codes, sizing cursors and the
// title buttons' hot states and hands presses to the form; a press on the
// shadow falls through to the window below.

#include "skin/forms/borders/LayeredBorderWindow.h"

#include "ui/core/Types.h"
#include "ui/forms/Messages.h"

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

class TBitmap;
class TForm;
class TSkinProvider;

class TxBorderFormWindow final : public TxLayeredBorderWindow {
public:
    explicit TxBorderFormWindow(TSkinProvider& owner);
    ~TxBorderFormWindow() override;
    TxBorderFormWindow(const TxBorderFormWindow&) = delete;
    TxBorderFormWindow& operator=(const TxBorderFormWindow&) = delete;

    // TxBorderForm
    platform::HWND OwnerHandle() const override;
    int OwnerCaptionHeight(bool useExt) const override;
    TSkinManager* SkinManager() const override;
    void UpdateBorderWindow(bool repaint, int alpha) override;
    void ShowOwnerImage() override;
    void ApplyRegion(int newWidth, int newHeight) override;
    int HitCodeAt(platform::POINT screen) const override { return BorderHitTest(screen); }
    bool ImageOrigin(platform::POINT& origin) const override;
    void SetFreeze(bool on) override { Freeze = on; }
    platform::POINT LastMovePosition() const override { return LastMovePos; }
    void ForgetMovePosition() override { LastMovePos = {-1, -1}; }
    platform::POINT OwnerPositionFor(platform::POINT topLeft) const override;

    // The hit code at a screen point, -1 for none.
    int BorderHitTest(platform::POINT screen) const;
    // True for a point (relative to the layered window) on the shadow,
    // outside the sizing border.
    bool PointOutside(platform::POINT point);
    // The region again after the mouse cut through it.
    void RestoreRegion();
    // Where the form window's top-left corner lies in the image.
    int FormOffsetX() const;
    int FormOffsetY() const;
    TRect ShadowSize() const;
    // The layered window's region: the whole window less the form's
    // content; none without a layered window.
    platform::HRGN MakeRegion(int newWidth, int newHeight) const;

    // The manager's shadow picture for the look the form image was last built
    // in; the manager owns it, and the next rebuild after a skin change takes
    // the new one.
    TBitmap* ShadowImage = nullptr;
    bool Freeze = false;
    bool CuttingRegion = false;
    bool RegionPending = false;
    // Where the layered window went last while it was moved; (-1, -1) none.
    platform::POINT LastMovePos{-1, -1};

    TRect StretchedFrom(bool horizontal) const override { return horizontal ? stretchedFromX_ : stretchedFromY_; }
private:
    void BorderWndProc(TMessage& message) override;
    // During a blended move the window snaps to its monitor's usable area.
    void SnapMovingPosition(platform::WINDOWPOS& position);
    void FollowPositionChanged(TMessage& message);
    // The main form hides: its picture stays on this window for the hide animation.
    void HandleShowWindow(TMessage& message);
    void TakeWholePicture();
    void HandleLeftButtonDown(TMessage& message, int code);
    bool StartsBlendedMove() const;
    bool UpdateCursor();
    void CutPixelUnderMouse(platform::POINT point);
    void HandleDoubleClick(int code, platform::POINT screen);
    void ToggleMaximized();
    void StretchOrGiveBack(bool horizontal);
    int SysFrameWidth() const;
    TRect SizingRect() const;
    bool OwnerMaximized() const;

    TSkinProvider& owner_;
    TRect stretchedFromX_, stretchedFromY_;  // the form's bounds before a stretch
    bool restacking_ = false;
    std::uint8_t shownAlpha_ = 255;  // the constant alpha the image was shown with last
};

// Forms given extended borders get this window.
void RegisterBorderWindows();
