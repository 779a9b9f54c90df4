#pragma once
// The wrapper of a scroll box: skinned scroll bars as any scrolling window,
// and the box's frame and client background painted from its section, with
// the children painted over that background and told of skin changes.

#include "skin/forms/scrollbars/ScrollWnd.h"

class TxScrollBoxWnd : public TxScrollWnd {
public:
    using TxScrollWnd::TxScrollWnd;
    void WndProc(TMessage& message) override;

    void PaintBoxCache();
    // The client background around the children, into dc or the window's DC.
    void PaintBoxClient(platform::HDC dc);
    // The frame and the bars; a given dc is taken as the client's, and is
    // handed back with its origin and state as they came.
    void PaintBoxFrame(platform::HDC dc);

private:
    bool PaintsItself() const;
    void PaintNonClient(TMessage& message);
};
