#pragma once
// The skinned bit button: a bit button painted from a cached image of its
// section ("BUTTON") in the push button's looks (normal, hot, pressed,
// default), with its glyph of NumGlyphs frames, or an image of an image
// list instead, laid out with the caption by Layout, Margin and Spacing.
// Without a skin it paints as the plain bit button.

#include "skin/controls/common/SkinnedControl.h"

#include "skin/core/effects/FadeTimers.h"
#include "skin/forms/glyphs/GlyphButton.h"

#include "ui/controls/BitBtn.h"
#include "ui/controls/TextAlignment.h"
#include "ui/core/Events.h"
#include "ui/graphics/ImageList.h"

#include <functional>

using TBmpPaintEvent = std::function<void(TObject* Sender, TBitmap* Bmp)>;

class TSkBitBtn : public TBitBtn, public TSkGlyphButton {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 94;
    enum Look { lkNormal = 0, lkHot = 1, lkPressed = 2, lkDefault = 3 };

    explicit TSkBitBtn(TComponent* owner);
    ~TSkBitBtn() override;

    TSkCtrlSkinData* SkinData() const { return parts_.SkinData.get(); }
    TSkDisabledKind DisabledKind() const { return parts_.DisabledKind; }
    void SetDisabledKind(TSkDisabledKind value);

    bool Down() const { return down_; }
    void SetDown(bool value);
    int Blend() const { return blend_; }
    // Kept within 0..100.
    void SetBlend(int value);
    bool Grayed() const { return grayed_; }
    void SetGrayed(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool value);
    bool Reflected() const { return reflected_; }
    void SetReflected(bool value);
    int FocusMargin() const { return focusMargin_; }
    void SetFocusMargin(int value) { focusMargin_ = value; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TAlignment value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    int DisabledGlyphKind() const { return disabledGlyphKind_; }
    void SetDisabledGlyphKind(int value);

    TBmpPaintEvent OnPaint;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TxAnimatEvents AnimatEvents{TxAnimatEvent::aeGlobalDef};

    // 0 normal, 1 hot, 2 pressed, 3 default.
    int CurrentState() const;
    // From the last layout; one pixel lower and righter while pressed,
    // a sixth of its width higher when reflected.
    TRect GlyphRect() const;
    TRect CaptionBox() const { return captionBox_; }
    TSkGlyphButtonProps GlyphProps() const override;

    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool SkinCommandStage(TMessage& message);
    bool SkinnedStage(TMessage& message);
    void AfterInherited(const TMessage& message);
    // False while the parent's background is not ready.
    bool RebuildCache();
    void PaintWindowFromCache(platform::HDC dc);
    void DrawCaption(TCanvas& canvas);
    void DoLayout();
    bool HasImage() const;
    TPoint GlyphSize() const;
    int CaptionWidthLimit() const;
    TPoint CaptionSize();
    int SectionState(int look) const;
    void Changed();
    void StopFade() { StopFadeTimer(activeFade_); }
    void FadeTo(bool quick, TxAnimatEvent event);

    TSkControlParts parts_;
    TSkFadeTimer* activeFade_ = nullptr;
    bool pressSeen_ = false;
    bool down_ = false;
    int blend_ = 0;
    bool grayed_ = false;
    int imageIndex_ = -1;
    TCustomImageList* images_ = nullptr;
    TChangeLink imagesLink_;
    bool showCaption_ = true;
    bool showFocus_ = true;
    bool reflected_ = false;
    int focusMargin_ = 1;
    TAlignment alignment_ = TAlignment::taCenter;
    TAlignment textAlignment_ = TAlignment::taCenter;
    bool wordWrap_ = true;
    int disabledGlyphKind_ = dgBlended;
    TPoint glyphOrigin_;
    TRect captionBox_;
};
