#pragma once
// The status bar along the bottom of its form: one simple text, or panels
// side by side, an owner-drawn panel painted by OnDrawPanel, and a size grip
// in the corner that sizes the form. Its window answers SB_ISSIMPLE,
// SB_GETPARTS and SB_GETRECT, which the skinned look reads.

#include "ui/controls/StatusPanels.h"
#include "ui/forms/CustomControl.h"

#include <functional>

class TStatusBar;
using TDrawPanelEvent = std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

class TStatusBar : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    explicit TStatusBar(TComponent* owner);
    TStatusPanels* Panels() { return &panels_; }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& text);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool value);
    // The margin inside the bar's edges.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    // Where part `index` lies, as SB_GETRECT tells it; the whole bar inside its margin without panels.
    TRect PartRect(int index);
    // The size grip's square in the bottom-right corner; empty without a grip.
    TRect GripRect() const;

    TDrawPanelEvent OnDrawPanel;

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;

private:
    void PaintText(const TRect& r, const std::string& text, TAlignment alignment);
    void PaintGrip();
    int PartCount() const { return panels_.Count() > 0 ? panels_.Count() : 1; }

    TStatusPanels panels_;
    bool simplePanel_ = false;
    bool sizeGrip_ = true;
    int borderWidth_ = 0;
    std::string simpleText_;
};
