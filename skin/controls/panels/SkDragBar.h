#pragma once
// A title strip on top of its parent by which the user drags a control
// (its form by default) with the window system's own move loop.

#include "skin/controls/panels/SkPanel.h"

#include "ui/graphics/Colors.h"

class TSkDragBar : public TSkPanel {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 56;
    static constexpr int DefaultHeight = 20;
    // The plain caption's colours while the program is active and inactive,
    // both readable on the bar's own active-caption background.
    static constexpr TColor ActiveTextColor = clCaptionText;
    static constexpr TColor InactiveTextColor = clInactiveCaptionText;

    explicit TSkDragBar(TComponent* owner);

    TControl* DraggedControl() const { return draggedControl_; }
    void SetDraggedControl(TControl* value);

    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void UsePlainColours();

    TControl* draggedControl_ = nullptr;
};
