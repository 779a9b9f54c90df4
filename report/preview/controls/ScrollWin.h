#pragma once
// A window with two scroll bars over integer positions: the pages and the
// thumbnails of the preview are drawn on it. A position is kept inside
// 0 .. range - view; derived windows hear of each change.

#include "ui/controls/CustomEdit.h"
#include "ui/forms/CustomControl.h"

class TrpScrollWin : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    explicit TrpScrollWin(TComponent* owner);

    int ScrollX() const { return scrollX_; }
    void SetScrollX(int value);
    int ScrollY() const { return scrollY_; }
    void SetScrollY(int value);
    int RangeX() const { return rangeX_; }
    void SetRangeX(int value);
    int RangeY() const { return rangeY_; }
    void SetRangeY(int value);
    int ViewX() const { return viewX_; }
    void SetViewX(int value);
    int ViewY() const { return viewY_; }
    void SetViewY(int value);
    int LineScroll = 1;
    int PageScroll = 10;
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    void Dispatch(TMessage& message) override;

protected:
    virtual void ScrollXChanged() {}
    virtual void ScrollYChanged() {}
    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;
    void Paint() override;

private:
    void ApplyRange(bool vertical);
    void ScrollMessage(bool vertical, platform::WORD code, int thumbPos);

    int scrollX_ = 0, scrollY_ = 0;
    int rangeX_ = 0, rangeY_ = 0;
    int viewX_ = 0, viewY_ = 0;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};
