#pragma once
// The wrapper of a scroll-bar control: it paints the whole bar from the
// skin's scroll sections, keeps the hot and pressed look of its parts
// itself and leaves the scrolling to the control: clicks on the arrows and
// the track still reach it, and dragging the slider sets its Position.

#include "skin/forms/wrappers/MainWnd.h"

#include "skin/core/library/SkinConstants.h"

#include "platform/window/ScrollBars.h"

class TScrollBar;

// Parts of the control's bar as SetPartState names them.
constexpr int kSbStartArrow = 0, kSbEndArrow = 1, kSbStartTrack = 2, kSbEndTrack = 3, kSbSlider = 4;
// The smallest slider of a scroll-bar control.
constexpr int kSbMinThumb = 14;

class TxSBWnd : public TxMainWnd {
public:
    TxSBWnd(TScrollBar* control, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);

    void WndProc(TMessage& message) override;

    void SyncFromControl();
    void SetPartState(int part, int state);
    int ThumbLength() const;
    int ThumbCenter() const;
    int PositionFromPoint(int along) const;
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    void MouseMove(TPoint screenPoint);
    void RepaintControl();
    void PaintScrollBarControl(TMessage& message);
    // The pieces' places in the control.
    void CalcRects();

    int StartArrowState = 0, EndArrowState = 0, ThumbState = 0, StartTrackState = 0, EndTrackState = 0;
    platform::SCROLLINFO ScrollMirror;
    int DrawPos = 0;
    TScrollBar* ScrollBarControl = nullptr;
    TRect StartArrowRect, EndArrowRect, StartTrackRect, EndTrackRect, ThumbRect;
    TSkParentCache PieceCache;
    int GrabOffset = 0;
    int LastScrollCode = 0;
    // WM_SETREDRAW(false) minus WM_SETREDRAW(true) seen.
    int RedrawLock = 0;

private:
    bool Vertical() const;
    int ArrowLength() const;
    int BarLength() const;
    double Range() const;
    int& StateOf(int part);
    int HotTestState() const;
    bool ControlEnabled() const;
    TPoint CursorInControl() const;
    // WM_SETREDRAW sent until RedrawLock is `lock`.
    void SetRedrawUntil(int lock);
    void CallPrevWithoutRedraw(TMessage& message);
    // The control takes a new range with its drawing off; the skinned bar is
    // painted now, then the owner's redraw switch is put back.
    void RedrawNewRange(TMessage& message);
    // An arrow's painted rectangle: a skin's own button length from its end.
    TRect PaintedArrowRect(bool end) const;
    // False when the skin has no track for the bar: nothing was painted.
    bool PaintPieces(TBitmap& target);
    // The whole bar composed in the cache and copied to `dc`.
    void PaintComposedBar(platform::HDC dc);
};
