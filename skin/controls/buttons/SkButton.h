#pragma once
// The skinned push button: while a skin is active it paints itself from a
// cached image of its skin section ("BUTTON" by default) in one of four
// looks (normal, hot, pressed, default), with its caption and an image per
// look from an image list, as a push button, a command link or a split
// button; mouse entering, leaving, pressing and releasing fade between
// looks when the section fades. Without a skin it paints as a plain button.

#include "skin/controls/buttons/ButtonLayout.h"
#include "skin/controls/buttons/ImageMargins.h"
#include "skin/controls/common/SkinnedControl.h"

#include "skin/core/effects/FadeTimers.h"
#include "skin/forms/glyphs/GlyphButton.h"

#include "ui/controls/Button.h"
#include "ui/graphics/ImageList.h"

#include <memory>
#include <string>

class TPopupMenu;
struct TSkGeneralData;

// A redraw under way shows the pressed look.
extern bool ForcePressedLook;

class TSkButton : public TButton, public TSkGlyphButton {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 93;
    enum Look { lkNormal = 0, lkHot = 1, lkPressed = 2, lkDefault = 3 };

    explicit TSkButton(TComponent* owner);
    ~TSkButton() override;

    TSkCtrlSkinData* SkinData() const { return parts_.SkinData.get(); }
    TSkDisabledKind DisabledKind() const { return parts_.DisabledKind; }
    void SetDisabledKind(TSkDisabledKind value);

    bool Down() const { return down_; }
    void SetDown(bool value);
    int FocusMargin() const { return focusMargin_; }
    void SetFocusMargin(int value) { focusMargin_ = value; }
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool value);
    bool Reflected() const { return reflected_; }
    void SetReflected(bool value);
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle value);
    int ContentMargin() const { return contentMargin_; }
    void SetContentMargin(int value);
    const std::string& CommandLinkHint() const { return commandLinkHint_; }
    void SetCommandLinkHint(const std::string& value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    TPopupMenu* DropDownMenu() const { return dropDownMenu_; }
    void SetDropDownMenu(TPopupMenu* value);

    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);
    TImageAlignment ImageAlignment() const { return imageAlignment_; }
    void SetImageAlignment(TImageAlignment value);
    TImageMargins* ImageMargins() const { return imageMargins_.get(); }
    void SetImageMargins(TImageMargins* value) { imageMargins_->Assign(value); }
    // The image of each look; -1 none.
    enum ImageLook { ilNormal, ilHot, ilPressed, ilSelected, ilDisabled };
    int ImageIndexOf(ImageLook look) const { return imageIndexes_[look]; }
    void SetImageIndexOf(ImageLook look, int value);

    TxAnimatEvents AnimatEvents{TxAnimatEvent::aeGlobalDef};

    // 0 normal, 1 hot, 2 pressed, 3 default.
    int CurrentState() const;
    // The look's image, else ImageIndex; only while Images is assigned.
    int CurrentImageIndex() const;
    TRect GlyphRect() const;
    TSkGlyphButtonProps GlyphProps() const override;

    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void PaintContent(const TRect& r) override;
    // On `canvas`, or (none) on the cache.
    virtual void DrawCaption(TCanvas* canvas);
    virtual TRect CaptionBounds();
    virtual void DrawGlyph();
    // False while the parent's background is not ready.
    bool RebuildCache();

private:
    bool SkinCommandStage(TMessage& message);
    bool SkinnedStage(TMessage& message);
    void AfterInherited(const TMessage& message);
    void PaintWindowFromCache(platform::HDC dc);
    void Changed();
    void ImagesChanged();
    bool HasImage() const;
    TSkButtonLayout Layout() const;
    TPoint CaptionSize();
    // The section's state the cache shows for a look.
    int SectionState(int look) const;
    // Everything the cache's picture depends on besides the skin.
    int LookKey() const;
    const TSkGeneralData* SectionData() const;
    void DrawSplitMark(TCanvas& canvas, TColor color);
    void StopFade() { StopFadeTimer(activeFade_); }
    void FadeTo(bool quick, TxAnimatEvent event);

    TSkControlParts parts_;
    TSkFadeTimer* activeFade_ = nullptr;
    bool pressSeen_ = false;
    bool down_ = false;
    int focusMargin_ = 1;
    bool showFocus_ = true;
    bool reflected_ = false;
    TButtonStyle style_ = TButtonStyle::bsPushButton;
    int contentMargin_ = 6;
    std::string commandLinkHint_;
    bool wordWrap_ = true;
    TPopupMenu* dropDownMenu_ = nullptr;
    bool menuShowing_ = false;
    TChangeLink imagesLink_;
    TCustomImageList* images_ = nullptr;
    TImageAlignment imageAlignment_ = TImageAlignment::iaLeft;
    int imageIndexes_[5] = {-1, -1, -1, -1, -1};
    std::unique_ptr<TImageMargins> imageMargins_;
    // The look the cache was last built in: a new look rebuilds it.
    int cachedLook_ = -1;
};
