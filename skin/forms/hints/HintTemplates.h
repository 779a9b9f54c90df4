#pragma once
// Hint templates: a 32-bit picture cut into nine pieces by its border widths
// and stretched or tiled around the text, the text kept inside its client
// margins, one picture per side of the point the hint stands at.

#include "skin/core/masks/BorderMask.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/GraphicsObjects.h"

#include <array>
#include <memory>
#include <string>

class TxHintImage;

// Four widths, indexed Top 0, Left 1, Bottom 2, Right 3. Setting one through
// Set keeps it and its opposite side inside the image (at least one pixel of
// the middle stays); a stored negative value reads as 0.
class TxBordersSizes {
public:
    enum Side { Top = 0, Left = 1, Bottom = 2, Right = 3 };
    int Get(Side side) const;
    void Set(Side side, int value, int imageWidth, int imageHeight);
    // Stored as given, without clamping.
    void Store(Side side, int value) { values_[side] = value; }
    TSkBorderWidths Widths() const { return {Get(Left), Get(Top), Get(Right), Get(Bottom)}; }

private:
    std::array<int, 4> values_{};
};

struct TxBorderDrawModes {
    TxBorderDrawMode Top = dmStretch, Left = dmStretch, Bottom = dmStretch, Right = dmStretch, Center = dmStretch;
};

class TxHintImage {
public:
    TxHintImage() = default;
    TxHintImage(const TxHintImage& other) { *this = other; }
    TxHintImage& operator=(const TxHintImage& other);

    // A 32-bit picture with straight alpha: kept premultiplied, with borders
    // and margins reset to half the picture's size.
    void SetImage(const TBitmap& picture);
    // Null when empty.
    TBitmap* Image() const { return image_.get(); }
    bool Empty() const { return !image_; }
    int ImageWidth() const;
    int ImageHeight() const;

    void SetBorder(TxBordersSizes::Side side, int value) {
        BordersWidths.Set(side, value, ImageWidth(), ImageHeight());
    }
    void SetMargin(TxBordersSizes::Side side, int value) {
        ClientMargins.Set(side, value, ImageWidth(), ImageHeight());
    }

    TxBordersSizes BordersWidths;
    TxBordersSizes ClientMargins;
    TxBorderDrawModes BorderDrawModes;

private:
    void ResetBorders();
    std::unique_ptr<TBitmap> image_;
};

// Which picture a hint uses beside its point.
enum class THintPlacement { RightBelow = 0, RightAbove = 1, LeftBelow = 2, LeftAbove = 3 };

class TxHintTemplate {
public:
    TxHintTemplate() = default;
    explicit TxHintTemplate(std::string name) : Name(std::move(name)) {}
    TxHintTemplate(const TxHintTemplate& other) { *this = other; }
    TxHintTemplate& operator=(const TxHintTemplate& other);

    // The picture for the placement: its own when not empty, else ImageDefault.
    const TxHintImage& ImageFor(THintPlacement placement) const;

    TxHintImage ImageDefault;
    TxHintImage Img_LeftBottom;   // right of and above the point
    TxHintImage Img_RightBottom;  // left of and above the point
    TxHintImage Img_RightTop;     // left of and below the point
    TFont Font;
    std::string Name;
};
