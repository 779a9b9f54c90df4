#pragma once
// Push buttons: a bare "button" window of a system dialog or a listed
// button control, painted whole from its section into the cache and copied
// to the window; the control never paints itself while wrapped.

#include "skin/forms/wrappers/MainWnd.h"

class TxBtnWnd : public TxMainWnd {
public:
    // An empty section: "BUTTON".
    TxBtnWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);
    void WndProc(TMessage& message) override;

    // 2 pressed, 0 disabled, 1 hot, focused or the default button, else 0.
    int CurrentState();

    virtual void DrawCaption();
    virtual void DrawGlyph() {}
    virtual TPoint GlyphSize() { return TPoint{0, 0}; }
    virtual void WriteText(TRect rect, unsigned flags);
    virtual TRect CaptionBounds();
    virtual int CaptionWidthLimit();
    virtual TPoint CaptionSize();
    virtual void PrepareCache();

protected:
    bool Pressed() const;
    void Repaint();

private:
    void PaintButton(TMessage& message);
    // Runs the base with the window's redraw off, then repaints.
    void QuietlyThenRepaint(TMessage& message);
};
