#pragma once
// The skinned group box: its frame painted from its section ("GROUPBOX")
// with the top edge running through the middle of the caption, the caption
// over a strip of the parent's background (on the "CHECKBOX" section, or on
// its own `CaptionSkin`), and the skin commands handed to its children.

#include "skin/controls/common/SkinnedControl.h"
#include "skin/controls/groups/SkMargin.h"

#include "ui/controls/Panels.h"

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>

// Where the caption sits along the top edge (the bound labels have their own TSkCaptionLayout).
enum class TSkGroupCaptionLayout : std::uint8_t { clTopLeft, clTopCenter, clTopRight };

class TSkGroupBox : public TGroupBox {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 74;
    // Room between the control's side and a caption placed by its text.
    static constexpr int CaptionIndent = 6;

    explicit TSkGroupBox(TComponent* owner);
    ~TSkGroupBox() override;

    TSkCommonData* SkinData() const { return parts_.SkinData.get(); }
    TSkGroupCaptionLayout CaptionLayout() const { return captionLayout_; }
    void SetCaptionLayout(TSkGroupCaptionLayout value);
    TSkMargin* CaptionMargin() const { return captionMargin_.get(); }
    int CaptionYOffset() const { return captionYOffset_; }
    void SetCaptionYOffset(int value);
    const std::string& CaptionSkin() const { return captionSkin_; }
    void SetCaptionSkin(const std::string& value);
    int CaptionWidth() const { return captionWidth_; }
    void SetCaptionWidth(int value);

    // One line of the caption's font and two pixels.
    int CaptionHeight() const;
    // Where the caption and its background go, in control coordinates.
    TRect CaptionArea() const;
    // The caption's DrawText format: right-to-left reading added under such a locale.
    unsigned CaptionFormat() const;
    // The client area moves with CaptionYOffset.
    TRect ClientRect() const override;

    void Loaded() override;
    void WndProc(TMessage& message) override;

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;

private:
    bool Destroying() const { return ComponentState().Contains(TComponentStateItem::csDestroying); }
    bool SkinCommandStage(TMessage& message);
    bool SkinnedStage(TMessage& message);
    void PaintFromMessage(TMessage& message);
    void PaintToDC(platform::HDC dc);
    bool RebuildCache();
    void PaintCaption(const TRect& area);
    void PaintCaptionOnSection(const TRect& area);
    void PaintCaptionOverParent(const TRect& area);

    TSkControlParts parts_;
    std::unique_ptr<TSkMargin> captionMargin_;
    TSkGroupCaptionLayout captionLayout_ = TSkGroupCaptionLayout::clTopLeft;
    int captionYOffset_ = 0;
    int captionWidth_ = 0;
    std::string captionSkin_;
};
