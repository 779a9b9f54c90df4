#pragma once
// The extended-borders window of a skinned dialog: a layered window owned
// by the dialog and kept just behind it, showing the dialog's whole image
// with the skin's wider frame, taller title and shadow, while the dialog's
// own window is cut down to its client area. The mouse over its frame and
// title goes to the dialog as presses on its own frame would.

#include "skin/forms/borders/LayeredBorderWindow.h"

#include "ui/core/Types.h"
#include "ui/forms/Messages.h"

#include <functional>
#include <memory>

class TBitmap;
class TForm;
class TxDialogWnd;

class TxDialogBorderWindow final : public TxLayeredBorderWindow {
public:
    explicit TxDialogBorderWindow(TxDialogWnd& dialog);
    ~TxDialogBorderWindow() override;
    TxDialogBorderWindow(const TxDialogBorderWindow&) = delete;
    TxDialogBorderWindow& operator=(const TxDialogBorderWindow&) = delete;

    platform::HWND OwnerHandle() const override;
    int OwnerCaptionHeight(bool useExt) const override;
    TSkinManager* SkinManager() const override;
    // Places the window round the dialog; with `repaint` (or a new size, or
    // a background to paint again) it shows the dialog's image anew.
    void UpdateBorderWindow(bool repaint, int alpha) override;
    // Everything but the dialog's client area, which its own window shows.
    void ApplyRegion(int newWidth, int newHeight) override;
    int HitCodeAt(platform::POINT screen) const override;
    bool ImageOrigin(platform::POINT& origin) const override;

    // Set while the window must not change (an update in progress).
    bool Freeze = false;
    // True while its window answers a message (a press it handed to the
    // dialog may be what ends the borders).
    bool InMessage() const { return messageDepth_ > 0; }

private:
    void BorderWndProc(TMessage& message) override;
    // The dialog's client as it shows now, opaque, into its place in the image.
    void TakeOwnerClient(TBitmap& image) const;
    // The code the dialog answers for a point of the border window; -1 for the shadow.
    int DialogCodeAt(platform::POINT screen) const;

    TxDialogWnd& dialog_;
    int messageDepth_ = 0;
};

// Posted to a dialog whose border window went while answering a message:
// the dialog frees it then.
platform::UINT DialogBorderReleaseMessage();
