#pragma once
// The size grip of a system dialog (a scroll bar window with SBS_SIZEGRIP):
// the skin's grip image over the parent's background, and every point of
// it sizes the window from its bottom-right corner.

#include "skin/forms/wrappers/MainWnd.h"

class TxSizerWnd : public TxMainWnd {
public:
    using TxMainWnd::TxMainWnd;
    void WndProc(TMessage& message) override;

private:
    void PaintSizer();
};
