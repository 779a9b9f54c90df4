#pragma once
// The layered window that draws a form's extended borders and shadow
// around it. The metrics and the form image only ask it these few things;
// the window itself is made by whoever registers a maker (none: forms are
// drawn without extended borders).

#include "ui/core/Types.h"

#include "platform/window/WindowMessages.h"

#include <functional>
#include <memory>

class TForm;
class TSkinManager;
class TSkinProvider;

class TxBorderForm {
public:
    virtual ~TxBorderForm() = default;
    // The form window it surrounds.
    virtual platform::HWND OwnerHandle() const = 0;
    // The owner's caption height with the skin's sizes (true) or the system's.
    virtual int OwnerCaptionHeight(bool useExt) const = 0;
    // The manager of its skin data; none when it has lost it.
    virtual TSkinManager* SkinManager() const = 0;
    // Shows the owner's image again, at a constant alpha.
    virtual void UpdateBorderWindow(bool repaint, int alpha) = 0;
    // Shows the owner's image as it is now where the window stands, at the
    // alpha it had: the glows over the window stay. Nothing while held.
    virtual void ShowOwnerImage() {}
    // Its layered window; none until an update makes it (and for a border
    // form that draws none of its own).
    virtual platform::HWND LayeredWindow() const { return nullptr; }
    // Frees the layered window; the next update makes it again.
    virtual void FreeLayeredWindow() {}
    // Gives the layered window the region for a new owner size (0, 0: its
    // current size).
    virtual void ApplyRegion(int /*newWidth*/, int /*newHeight*/) {}
    // The hit code over its frame, title and shadow at a screen point; -1
    // for none.
    virtual int HitCodeAt(platform::POINT /*screen*/) const { return -1; }
    // The screen point of the form image's top-left corner, which its
    // window shows; false while it shows none.
    virtual bool ImageOrigin(platform::POINT& /*origin*/) const { return false; }
    // Held, its updates do nothing: an animation shows its own frames on it.
    virtual void SetFreeze(bool /*on*/) {}
    // Where its window went last while it was moved; (-1, -1) none.
    virtual platform::POINT LastMovePosition() const { return {-1, -1}; }
    virtual void ForgetMovePosition() {}
    // Where the owner window goes for its window standing at `topLeft`.
    virtual platform::POINT OwnerPositionFor(platform::POINT topLeft) const { return topLeft; }
    // The form's bounds before its stretch that way by a double click on a
    // side border; empty for a border form that stretches nothing.
    virtual TRect StretchedFrom(bool /*horizontal*/) const { return {}; }
    // The form of its layered window as it is now; none while it has none.
    virtual TForm* WindowForm() const { return nullptr; }
    // Its window for an animation to show pictures on, without region; none
    // when it draws no window of its own.
    virtual TForm* CoverForm() { return nullptr; }
    // Its window given up (it makes a new one when next updated).
    virtual std::unique_ptr<TForm> ReleaseCover();
};

using TxBorderFormMaker = std::function<std::unique_ptr<TxBorderForm>(TSkinProvider& provider)>;
void SetBorderFormMaker(TxBorderFormMaker maker);
const TxBorderFormMaker& BorderFormMaker();
