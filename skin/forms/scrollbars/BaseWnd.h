#pragma once
// The scrolling wrapper of a window whose client area the skin paints as a
// whole (edits, lists, grids, trees, combo boxes): its frame follows what
// changes it at once, its cache is rebuilt at a new size, and the bars
// follow the window's own scrolling.

#include "skin/forms/scrollbars/ScrollWnd.h"

class TxBaseWnd : public TxScrollWnd {
public:
    using TxScrollWnd::TxScrollWnd;

    void WndProc(TMessage& message) override;

private:
    void AfterScrollMessage(const TMessage& message);
};
