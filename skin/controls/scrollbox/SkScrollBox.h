#pragma once
// The skinned scroll box: its border painted from its section ("PANEL_LOW")
// in the non-client area, its client behind the children from the section
// (through a cache when the look depends on the parent), its bars skinned
// by a scrolling wrapper; a plain one scrolled by a dragged thumb redraws
// only the strip the scroll uncovered. It can hand wheel turns to the
// form's active control first.

#include "skin/controls/common/SkinnedControl.h"

#include "ui/controls/ScrollBox.h"
#include "ui/forms/CustomControl.h"
#include "ui/core/Events.h"

#include "platform/gdi/GdiTypes.h"

#include <functional>
#include <memory>

class TBitmap;
class TxScrollWnd;

using TSkPaintEvent = std::function<void(TBitmap* ControlBmp)>;

class TSkScrollBox : public TScrollBox {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 58;

    explicit TSkScrollBox(TComponent* owner);
    ~TSkScrollBox() override;

    TSkCommonData* SkinData() const { return parts_.SkinData.get(); }
    bool AutoMouseWheel() const { return autoMouseWheel_; }
    void SetAutoMouseWheel(bool value) { autoMouseWheel_ = value; }
    TControlCanvas* Canvas() const { return canvas_.get(); }
    // The border's width on each side.
    int FrameSize() const;

    TSkPaintEvent OnPaint;
    TNotifyEvent OnBeforeScroll;
    TNotifyEvent OnAfterScroll;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // The wrapper of the skinned bars; null while unskinned.
    std::unique_ptr<TxScrollWnd> ScrollWrapper;
    // The bar's position when a scroll began; after it, the distance scrolled.
    int TrackStartPos = 0;

    virtual void RebuildCache();
    // `dc` in client coordinates; null: the window's own.
    virtual void PaintToDC(platform::HDC dc);

    void Loaded() override;
    void SetParent(TWinControl* parent) override;
    void WndProc(TMessage& message) override;

protected:
    void PaintWindow(platform::HDC) override {}
    bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
    void ScrolledBy(int dx, int dy) override;

private:
    bool SkinCommandStage(TMessage& message);
    bool SkinnedStage(TMessage& message);
    void AfterInherited(const TMessage& message);
    void BeforeScroll(const TMessage& message);
    void AfterScroll(const TMessage& message);
    TControlScrollBar* BarOf(const TMessage& message);
    void PaintCached(platform::HDC dc);
    void PaintDirect(platform::HDC dc);
    void PaintNonClient();
    void EraseBackground(TMessage& message);
    void Print(TMessage& message);
    void PaintClientMessage(TMessage& message);
    bool PlainLook() const;

    TSkControlParts parts_;
    std::unique_ptr<TControlCanvas> canvas_;
    bool autoMouseWheel_ = false;
};
