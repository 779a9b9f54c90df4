#pragma once
// Up-down controls of dialogs and tab rows: the two halves painted as two
// skinned buttons with the skin's arrow images, the half under the mouse
// hot, pressed while the left button is down.

#include "skin/forms/wrappers/MainWnd.h"

class TxSpinWnd : public TxMainWnd {
public:
    TxSpinWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);
    void WndProc(TMessage& message) override;
    // Unless the style has UDS_HORZ.
    virtual bool IsVertical() const;

    // Columns at the left edge of a vertical control kept off the arrow
    // halves: they show the parent's background.
    int ReservedColumns = 0;
    bool LeftButtonDown = false;
    // 0 normal, 1 hot, 2 pressed: the up or left half, the down or right half.
    int FirstState = 0;
    int SecondState = 0;

    // The halves; with an odd size they share the middle line.
    TRect FirstHalf() const;
    TRect SecondHalf() const;

private:
    void PaintSpin(TMessage& message);
    void PrepareSpinCache();
    void PaintHalf(const TRect& half, int state, int arrowMask, const TSkParentCache& parent);
    void Redraw();
    void TrackHot();
};
