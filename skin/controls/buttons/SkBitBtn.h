#pragma once
// The skinned bit button: a bit button painted from a cached image of its
// section ("BUTTON") in the push button's looks (normal, hot, pressed,
// default), with its glyph of NumGlyphs frames, or an image of an image
// list instead, laid out with the caption by Layout, Margin and Spacing.
// Without a skin it paints as the plain bit button.

#include "skin/controls/buttons/SkPushButton.h"

#include "ui/controls/BitBtn.h"
#include "ui/controls/TextAlignment.h"

#include <functional>

using TBmpPaintEvent = std::function<void(TObject* Sender, TBitmap* Bmp)>;

class TSkBitBtn : public TSkPushButton<TBitBtn> {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 94;
    explicit TSkBitBtn(TComponent* owner);

    int Blend() const { return blend_; }
    // Kept within 0..100.
    void SetBlend(int value);
    bool Grayed() const { return grayed_; }
    void SetGrayed(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TAlignment value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    int DisabledGlyphKind() const { return disabledGlyphKind_; }
    void SetDisabledGlyphKind(int value);
    // The border mask drawn under glyph and caption, else over them.
    bool DrawOverBorder() const { return drawOverBorder_; }
    void SetDrawOverBorder(bool value);
    // Stored and repainted for form data; no drawing reads it.
    int TextOffset() const { return textOffset_; }
    void SetTextOffset(int value);
    // A glyph of one's own repaints the skinned picture.
    void SetGlyph(const TBitmap* glyph);

    TBmpPaintEvent OnPaint;

    // From the last layout; one pixel lower and righter while pressed,
    // a sixth of its width higher when reflected.
    TRect GlyphRect() const;
    TRect CaptionBox() const { return captionBox_; }
    TSkGlyphButtonProps GlyphProps() const override;

    void Loaded() override;

protected:
    // The action list's images and the action's image, where the button has none.
    void ActionChange(TObject* sender, bool checkDefaults) override;
    bool RebuildCache() override;
    // Without the skin: the plain face with the skinned button's layout,
    // caption (whatever ShowCaption says) and glyph or image.
    void PaintContent(const TRect& r) override;
    TSkPictureKey PictureKey() const override;
    bool PassesStrayRelease() const override { return true; }
    bool OwnSkinnedMessage(TMessage& message) override;

private:
    void DrawCaption(TCanvas& canvas);
    // Caption and glyph placed; without the caption the glyph has the room alone.
    void DoLayout(bool withCaption);
    bool HasImage() const;
    TPoint GlyphSize() const;
    int CaptionWidthLimit() const;
    TPoint CaptionSize();

    int blend_ = 0;
    bool grayed_ = false;
    int imageIndex_ = -1;
    bool showCaption_ = true;
    TAlignment alignment_ = TAlignment::taCenter;
    TAlignment textAlignment_ = TAlignment::taCenter;
    bool wordWrap_ = true;
    int disabledGlyphKind_ = dgBlended;
    bool drawOverBorder_ = true;
    int textOffset_ = 0;
    // Bumped by each glyph of one's own.
    int glyphChanges_ = 0;
    TPoint glyphOrigin_;
    TRect captionBox_;
};
