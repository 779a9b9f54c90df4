#pragma once
// The wrapper of a window that scrolls: it takes the room of the system
// scroll bars out of the non-client area itself, paints skinned bars there,
// answers hit tests for them and turns the mouse on them into the window's
// own WM_HSCROLL and WM_VSCROLL, so the window scrolls as it always did.

#include "skin/forms/scrollbars/ScrollBar.h"
#include "skin/forms/wrappers/MainWnd.h"

#include <memory>

class TSkCommonData;

class TxScrollWnd : public TxMainWnd {
public:
    using TxMainWnd::TxMainWnd;

    void WndProc(TMessage& message) override;

    // Bar rectangles on the screen; false for another kind.
    TRect HorzBarRect() const;
    TRect VertBarRect() const;
    bool BarRectByKind(int kind, TRect& rect) const;
    TxScrollBar* BarByKind(int kind) const;
    bool HasSizeGrip(const TRect& cornerRect) const;
    // Both bars and the box between them, into dc or the window's DC.
    platform::LRESULT PaintScrollBars(platform::HDC dc);
    // Re-reads both bars' scroll information; repaints them with `repaint`.
    void UpdateScrolls(bool repaint);
    void NCCalcSize(TMessage& message);
    void NCHitTest(TMessage& message);
    void StyleChanged(TMessage& message);

    // The mouse on the bars (ScrollWndMouse.cpp): true when consumed.
    bool NCMouseMove(TMessage& message);
    bool NCLButtonDown(TMessage& message);
    bool MouseMove(TMessage& message);
    bool LButtonUp(TMessage& message);
    bool Timer(TMessage& message);

    // Gives the window its procedure back and frees the bars.
    void Unhook(bool frameChange);

    std::unique_ptr<TxScrollBar> HorzBar;
    std::unique_ptr<TxScrollBar> VertBar;
    bool DraggingSlider = false;
    bool LeftScrollBar = false;
    int LeftEdge = 0, RightEdge = 0, TopEdge = 0, BottomEdge = 0;
    bool SelfChange = false;

protected:
    void Attach(bool repaint) override;
    void Detach(bool frameChange) override { Unhook(frameChange); }
    // The list of a dropped combo: a button let go on its bar is the list's alone.
    virtual bool IsDroppedComboList() const { return false; }
    // Skin commands and messages of the scrolling wrapper; false passes on.
    bool HandleScrollMessage(TMessage& message);

private:
    void DragSlider(platform::POINT cursor);
    void PaintDraggedBar(int sliderStart);
    void RepaintBar(int kind, int pressedPart);
    // A window leaving while the mouse holds or highlights one of its bars
    // takes the shared mouse state with it.
    void ForgetMouse();

    // Where the dragged slider was last painted (screen coordinates along the bar).
    int draggedSliderStart_ = 0;
};

// A skin command's lParam names the wrapper's own manager.
bool FromOwnManager(const TxMainWnd& wrapper, platform::LPARAM lParam);
// Gives the skin data's owner control a scrolling wrapper while it is
// skinned, and takes it away (the system bars back) when it is not.
void UpdateScrollWnd(TSkCommonData& skinData, std::unique_ptr<TxScrollWnd>& wrapper);
// Detaches the wrapper; with `freeWrapper` also frees it.
void RemoveWndHook(bool freeWrapper, bool frameChange, std::unique_ptr<TxScrollWnd>& wrapper);
// Skin command 25 to the top-level ancestor; its answer.
platform::LRESULT RequestTopWindowSkinning(platform::HWND handle);
// One scroll message as the system sends it, between skin commands 51 and 52.
void SendScrollMessage(platform::HWND handle, platform::UINT msg, int code, int pos);
