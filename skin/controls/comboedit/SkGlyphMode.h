#pragma once
// The glyph of a combo edit's button: an image of a list chosen for the
// normal, hot and pressed state, or, when no valid image is named, the
// combo edit's default glyph from the standard glyphs.

#include "ui/core/Persistent.h"

#include <string>

class TCustomImageList;
class TSkCustomComboEdit;
class TSkEditButton;

class TSkGlyphMode : public TPersistent {
    DECLARE_CLASS_INFO
public:
    explicit TSkGlyphMode(TSkCustomComboEdit& owner);

    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int ImageIndexHot() const { return imageIndexHot_; }
    void SetImageIndexHot(int value);
    int ImageIndexPressed() const { return imageIndexPressed_; }
    void SetImageIndexPressed(int value);
    // Forwarded to the button while it is ready.
    int Blend() const;
    void SetBlend(int value);
    bool Grayed() const;
    void SetGrayed(bool value);
    std::string Hint() const;
    void SetHint(const std::string& value);
    TSkEditButton* GlyphButton() const;

    // Images is set and ImageIndex names one of its images.
    bool OwnImagesValid() const;
    // Images when valid, else the standard glyphs.
    TCustomImageList* ImagesInUse() const;
    // The image index for a button state (0 normal, 1 hot, 2 pressed).
    int IndexForState(int state) const;
    // Frames side by side: the width in heights when it is a multiple of it.
    int FrameCount() const;
    // 0 when the button carries no glyph.
    int GlyphWidth() const;
    int GlyphHeight() const;
    // The button sized to the glyph (plus two) and repainted.
    void UpdateButton();

private:
    void SetIndex(int& field, int value);
    bool ButtonReady() const;

    TSkCustomComboEdit& owner_;
    TCustomImageList* images_ = nullptr;
    int imageIndex_ = -1;
    int imageIndexHot_ = -1;
    int imageIndexPressed_ = -1;
};
