#pragma once
// The skinned push button: while a skin is active it paints itself from a
// cached image of its skin section ("BUTTON" by default) in one of four
// looks (normal, hot, pressed, default), with its caption and an image per
// look from an image list, as a push button, a command link or a split
// button; mouse entering, leaving, pressing and releasing fade between
// looks when the section fades. Without a skin it paints as a plain button.

#include "skin/controls/buttons/ButtonLayout.h"
#include "skin/controls/buttons/ImageMargins.h"
#include "skin/controls/buttons/SkPushButton.h"

#include "ui/controls/Button.h"

#include <memory>
#include <string>

class TPopupMenu;

class TSkButton : public TSkPushButton<TButton> {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 93;
    explicit TSkButton(TComponent* owner);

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

    TImageAlignment ImageAlignment() const { return imageAlignment_; }
    void SetImageAlignment(TImageAlignment value);
    TImageMargins* ImageMargins() const { return imageMargins_.get(); }
    void SetImageMargins(TImageMargins* value) { imageMargins_->Assign(value); }
    // The image of each look; -1 none.
    enum ImageLook { ilNormal, ilHot, ilPressed, ilSelected, ilDisabled };
    int ImageIndexOf(ImageLook look) const { return imageIndexes_[look]; }
    void SetImageIndexOf(ImageLook look, int value);

    // The look's image, else ImageIndex; only while Images is assigned.
    int CurrentImageIndex() const;
    TRect GlyphRect() const;
    TSkGlyphButtonProps GlyphProps() const override;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The text format of the caption: by the style and WordWrap, reading
    // right to left when the button does.
    unsigned CaptionFormat() const;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // Follows the action's Enabled whether or not the button still had its own.
    void ActionChange(TObject* sender, bool checkDefaults) override;
    void PaintContent(const TRect& r) override;
    // On `canvas`, or (none) on the cache.
    virtual void DrawCaption(TCanvas* canvas);
    virtual TRect CaptionBounds();
    virtual void DrawGlyph();
    bool RebuildCache() override;
    TSkPictureKey PictureKey() const override;

private:
    bool HasImage() const;
    TSkButtonLayout Layout() const;
    TPoint CaptionSize();
    void DrawSplitMark(TCanvas& canvas, TColor color);

    TButtonStyle style_ = TButtonStyle::bsPushButton;
    int contentMargin_ = 6;
    std::string commandLinkHint_;
    bool wordWrap_ = true;
    TPopupMenu* dropDownMenu_ = nullptr;
    TImageAlignment imageAlignment_ = TImageAlignment::iaLeft;
    int imageIndexes_[5] = {-1, -1, -1, -1, -1};
    std::unique_ptr<TImageMargins> imageMargins_;
};
