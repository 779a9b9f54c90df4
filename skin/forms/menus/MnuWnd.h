#pragma once
// The wrapper of an open popup-menu window while skinned menus are shown:
// the menu painter draws the items and the popup's picture; this wrapper
// paints the window's 3-pixel frame from that picture (from the skin's own
// section when there is none yet), fills the background, keeps a popup
// unseen until its frame is painted and then shows it at the menus' alpha.
// The window-creation hook keeps every menu wrapper in MnuArray; when the
// last open popup goes, the array is emptied.

#include "skin/forms/scrollbars/ScrollWnd.h"

#include <memory>
#include <vector>

// Set while a skinned popup menu is open: the menu painter sets it as it
// measures or draws a popup item; cleared when a popup window goes.
extern bool MenuShown;

class TxMnuWnd : public TxScrollWnd {
public:
    using TxScrollWnd::TxScrollWnd;

    void WndProc(TMessage& message) override;
    // The skin section over the whole window into the cache, when its
    // background is dirty: the frame when the popup has no picture yet.
    void PrepareMenuCache();

    // The frame has been painted once.
    bool FramePainted = false;
    // The menu painter has drawn the frame (skin command 14); 0 again after a background erase.
    int BorderDrawn = 0;

private:
    void Destroyed(TMessage& message);
    // Skin command 7, 8 and 14; any other is ignored.
    void SkinCommand(TMessage& message);
    void EraseBackground(TMessage& message);
    void PositionChanging(TMessage& message);
    void PaintFrame(TMessage& message);
};

using TxMnuArray = std::vector<std::unique_ptr<TxMnuWnd>>;
// The wrappers of the popups opened since the array was last emptied.
TxMnuArray& MnuArray();
// Lets every menu wrapper go (one still in its own message once that returns).
void ClearMnuArray();
// Puts a menu wrapper in front of a popup-menu window being made.
void WrapPopupMenuWindow(platform::HWND window);
