#pragma once
// The splitter: a thin bar aligned to a side of its parent, beside a control
// aligned to the same side. Dragging it with the left button resizes that
// control as the mouse goes; neither the control nor the room left on the
// other side of the bar gets smaller than MinSize. OnMoved tells that a
// drag changed the size. It starts aligned left, DefaultWidth wide; aligned
// to the top or bottom it is given its height.

#include "ui/forms/CustomControl.h"

class TSplitter : public TGraphicControl {
    DECLARE_CLASS_INFO
public:
    static constexpr int DefaultWidth = 3;
    static constexpr int DefaultMinSize = 30;

    explicit TSplitter(TComponent* owner);

    int MinSize() const { return minSize_; }
    // At least 1.
    void SetMinSize(int value);
    // The control the bar resizes now: the visible sibling aligned to the
    // same side whose edge touches the bar; none when there is no such one.
    TControl* ResizedControl() const;

    TNotifyEvent OnMoved;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint() override;

private:
    bool Horizontal() const;
    // The mouse along the bar's axis, in the parent's client coordinates.
    int ParentPosition(int x, int y) const;
    // The largest size the control may take, leaving MinSize beyond the bar.
    int MaxSize(const TControl& control) const;
    int SizeOf(const TControl& control) const;
    void ResizeControl(TControl& control, int size);
    void UpdateCursor();

    int minSize_ = DefaultMinSize;
    TControl* dragged_ = nullptr;
    int downPosition_ = 0;
    int startSize_ = 0;
};
