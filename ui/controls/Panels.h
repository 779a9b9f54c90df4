#pragma once
// Containers: the panel (bevels, a caption in the middle, its colour) and
// the group box (a frame with the caption in its top edge; the children's
// area starts below the caption).

#include "ui/controls/CustomEdit.h"
#include "ui/controls/TextAlignment.h"
#include "ui/forms/CustomControl.h"

using TPanelBevel = TBevelCut;

class TCustomPanel : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    explicit TCustomPanel(TComponent* owner);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel value);
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    // bsSingle frames the panel's window; the window is made again for a change.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    // Inside the bevels and the border width: where aligned children go.
    TRect ClientRect() const override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    // The border width is room kept clear inside the bevels, round the
    // caption and the aligned children, not a band of the frame.
    int FrameBorderWidth() const override { return 0; }
    void BorderWidthChanged() override;

private:
    int BevelSize() const;

    TPanelBevel bevelOuter_ = TPanelBevel::bvRaised;
    TPanelBevel bevelInner_ = TPanelBevel::bvNone;
    int bevelWidth_ = 1;
    TAlignment alignment_ = TAlignment::taCenter;
    TBorderStyle borderStyle_ = TBorderStyle::bsNone;
};

class TPanel : public TCustomPanel {
    DECLARE_CLASS_INFO
public:
    using TCustomPanel::TCustomPanel;
};

class TGroupBox : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    explicit TGroupBox(TComponent* owner);
    // Below the caption, inside the frame.
    TRect ClientRect() const override;

protected:
    void Paint() override;
    void WndProc(TMessage& message) override;

private:
    int CaptionHeight() const;
};
