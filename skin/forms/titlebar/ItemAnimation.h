#pragma once
// The fade of a title-bar item between its states: the item's picture in
// its new state is shown in a small layered window exactly over the item
// and faded in (or out) in steps by a timer. A completed fade-in keeps the
// timer running to see the mouse leave the item.

#include "ui/core/Types.h"
#include "ui/forms/Timer.h"

#include "platform/window/WindowMessages.h"

#include <memory>

class TBitmap;
class TCustomForm;
class TForm;
class TxTitleBarItem;

// The provider's fades take ten steps, 12 ms apart.
constexpr int kItemFadeSteps = 10;
constexpr unsigned kItemFadeIntervalMs = 12;

class TxItemAnimation : public TTimer {
public:
    explicit TxItemAnimation(TxTitleBarItem& item);
    ~TxItemAnimation() override;

    void ChangeState(int state, bool fadeIn);
    void AnimationTick();
    void ShowStep(int alpha);
    TRect ItemScreenRect() const;
    void MakeLayerWindow();
    void MakeStateImage();
    void CheckMouseLeave();
    // An item changed its look: its pictures are made again.
    void DropPictures();

    // 255 div the step count, never below 0.
    int StepAlpha() const;

    platform::HWND FormWindow = nullptr;
    TxTitleBarItem& Item;
    int Counter = 0;
    int AnimState = -1;  // -1 finished, 0 normal, 1 hot, 2 pressed
    bool FadingIn = false;
    int StepCount = 0;   // -1 once a fade-in completed
    std::unique_ptr<TForm> LayerWindow;
    std::unique_ptr<TForm> OldLayerWindow;
    std::unique_ptr<TBitmap> StateImage;
    // The alpha of the last step shown, -1 before any.
    int ShownAlpha = -1;

private:
    platform::HWND PlacementWindow() const;
};

// Starts or turns the item's fade toward its current state; `externalForm`
// is the form the item shows on instead of the bar's own.
void StartItemAnimation(TxTitleBarItem& item, int steps, TCustomForm* externalForm, bool fadeIn);
