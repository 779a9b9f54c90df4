#pragma once
// The glyph button inside a combo edit's right edge: it shows the edit's
// own look behind its glyph and clicks the combo edit's button action.

#include "ui/controls/SpeedButton.h"

class TBitmap;
class TSkCustomComboEdit;

class TSkEditButton : public TSpeedButton {
    DECLARE_CLASS_INFO
public:
    // Until the glyph sets it.
    static constexpr int InitialWidth = 22;

    explicit TSkEditButton(TSkCustomComboEdit& edit);

    // Transparency of the glyph in percent, and the glyph drawn grey.
    int Blend = 0;
    bool Grayed = false;

    // 0 normal, 1 hot, 2 pressed.
    int LookState() const;
    // The button's image into `dc` at `at`.
    void PaintTo(platform::HDC dc, TPoint at);

protected:
    void Paint() override;

private:
    // The edit's look behind the button with the glyph over it.
    void RenderSkinned(TBitmap& look);
    void DrawGlyph(TBitmap& target);

    TSkCustomComboEdit& edit_;
};
