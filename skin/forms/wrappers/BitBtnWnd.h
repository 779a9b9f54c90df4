#pragma once
// Bit buttons: the push-button wrapper with the glyph of a TBitBtn (or the
// bitmap of a bare button) laid out beside the caption.

#include "skin/forms/wrappers/BtnWnd.h"

class TBitBtn;

class TxBitBtnWnd : public TxBtnWnd {
public:
    using TxBtnWnd::TxBtnWnd;

    void DrawGlyph() override;
    TPoint GlyphSize() override;
    TRect CaptionBounds() override;
    int CaptionWidthLimit() override;
    // Where the glyph goes in the window; empty without one.
    TRect GlyphRect();

private:
    TBitBtn* OwnerBitBtn() const;
    platform::HBITMAP BareBitmap() const;
};
