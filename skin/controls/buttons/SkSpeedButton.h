#pragma once
// The skinned speed button: a windowless button painted from a cached
// image of its section ("SPEEDBUTTON") onto its canvas, with tool-bar
// styles (check, drop-down with a 16-pixel arrow strip opening its menu,
// separator, divider), a glyph or an image of an image list, caption
// alignment and offset, groups as the plain speed button has them, and
// looks that cross-fade. Without a skin it paints the plain speed button's
// face, with its caption and glyph laid out as under the skin.

#include "skin/controls/buttons/SkBitBtn.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/effects/FadeTimers.h"
#include "skin/core/pixels/DisabledLook.h"
#include "skin/forms/glyphs/GlyphButton.h"

#include "ui/actions/ActionLink.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/TextAlignment.h"
#include "ui/controls/ToolBar.h"
#include "ui/graphics/ImageList.h"

#include <memory>

class TPopupMenu;

class TSkSpeedButton : public TSpeedButton, public TSkGlyphButton {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 92;
    // The drop-down style's arrow strip.
    static constexpr int DropDownWidth = 16;

    explicit TSkSpeedButton(TComponent* owner);
    ~TSkSpeedButton() override;

    TSkCtrlSkinData* SkinData() const { return skinData_.get(); }
    TSkDisabledKind DisabledKind() const { return disabledKind_; }
    void SetDisabledKind(TSkDisabledKind value);
    TToolButtonStyle ButtonStyle() const { return buttonStyle_; }
    // The drop-down style adds its strip to the width, leaving it takes it away.
    void SetButtonStyle(TToolButtonStyle value);
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* value);
    int Blend() const { return blend_; }
    void SetBlend(int value);
    bool Grayed() const { return grayed_; }
    void SetGrayed(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);
    bool Reflected() const { return reflected_; }
    void SetReflected(bool value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    bool DrawOverBorder() const { return drawOverBorder_; }
    void SetDrawOverBorder(bool value);
    int TextOffset() const { return textOffset_; }
    void SetTextOffset(int value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TAlignment value);
    int DisabledGlyphKind() const { return disabledGlyphKind_; }
    void SetDisabledGlyphKind(int value);

    TBmpPaintEvent OnPaint;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TxAnimatEvents AnimatEvents{TxAnimatEvent::aeGlobalDef};

    // The action the button follows; freed, it leaves the button without one.
    TBasicAction* Action() const { return actionLink_.Action(); }
    void SetAction(TBasicAction* action);
    // OnClick, or else the action.
    void Click() override;

    // 2 pressed (held or down), 1 hot, else 0.
    virtual int CurrentState() const;
    virtual TRect CaptionBounds();
    virtual TRect GlyphRect() const;
    TSkGlyphButtonProps GlyphProps() const override;
    bool MenuShowing() const { return menuShowing_; }

    void Loaded() override;
    // A new layout or margin makes the picture anew.
    void Invalidate() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    // The action changed, or was just given (checking defaults while it loads).
    virtual void ActionChange(TObject* sender, bool checkDefaults);
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // False while the parent's background is not ready.
    virtual bool RebuildCache();
    // The picture a running cross-fade shows now; none without one.
    TBitmap* FadePicture() const;

private:
    bool SkinCommandStage(TMessage& message);
    void OpaqueWhenSkinned();
    // The button's own repaint: its picture, or the fade's step, put straight
    // on the parent's window; nothing while neither can be seen.
    void Redraw();
    bool HasClickHandler() const { return OnClick || Action(); }
    void ChangeState(bool quick, bool allowed);
    void StartAnimation(bool quick);
    void StopAnimation();
    void Enter();
    void Leave();
    void OpenDropDown();
    // Hints go off at a press and come back at the release, one suspension
    // for all speed buttons: a press whose release never came leaves the
    // hints to the next release of any of them.
    static void SuspendHints();
    static void GiveHintsBack();
    void StyleChanged();
    // As StyleChanged, for what changes only the image (blend, grey, image).
    void ImageChanged();
    bool HasImage() const;
    TPoint GlyphSize() const;
    TPoint CaptionSize();
    int DropWidth() const { return buttonStyle_ == TToolButtonStyle::tbsDropDown ? DropDownWidth : 0; }
    int MarginOffset() const { return Margin() < 0 ? 0 : Margin() + 3; }
    void DrawCaption(TCanvas& canvas);
    // The look without the skin: the plain button's face with the caption
    // and glyph at the skinned look's places, but for the separator
    // (nothing), the divider (a line down the middle) and the drop-down
    // style (its strip a face of its own, with the arrow).
    void PaintUnskinned();
    void PaintUnskinnedDropDownStrip(bool pushed);
    void PaintDropDownStrip(TBitmap& cache, const TSkParentCache& parent, int state);
    // Opaque graphic siblings with a corner on the button painted over its
    // picture, so that they stay visible when the button paints on its own.
    void PaintOverlappingSiblings(TCanvas& canvas);
    // The cache made anew with those siblings in it (not for a copy of the
    // button); false while the parent's background is not ready.
    bool RebuildPicture();

    std::unique_ptr<TSkCtrlSkinData> skinData_;
    std::unique_ptr<TSkAnimTimer> animation_;
    TSkDisabledKind disabledKind_ = dkBlended;
    TToolButtonStyle buttonStyle_ = TToolButtonStyle::tbsButton;
    TPopupMenu* dropdownMenu_ = nullptr;
    int blend_ = 0;
    bool grayed_ = false;
    int imageIndex_ = -1;
    TCustomImageList* images_ = nullptr;
    TChangeLink imagesLink_;
    TActionLink actionLink_{static_cast<TObject*>(this)};
    bool reflected_ = false;
    bool showCaption_ = true;
    bool drawOverBorder_ = true;
    int textOffset_ = 0;
    TAlignment alignment_ = TAlignment::taCenter;
    TAlignment textAlignment_ = TAlignment::taCenter;
    int disabledGlyphKind_ = dgBlended;
    bool menuShowing_ = false;
    bool downAtPaint_ = false;
    TButtonLayout layoutAtInvalidate_ = TButtonLayout::blGlyphLeft;
    int marginAtInvalidate_ = -1;
    int glyphCountAtPaint_ = 0;
    int spacingAtPaint_ = 0;
};
