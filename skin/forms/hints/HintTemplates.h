#pragma once
// Hint templates: a 32-bit picture cut into nine pieces by its border widths
// and stretched or tiled around the text, the text kept inside its client
// margins, one picture per side of the point the hint stands at. The
// templates of a hint component tell it of each change made through their
// setters (TxHintTemplates::Changed), so that a program can follow them.

#include "skin/core/masks/BorderMask.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/GraphicsObjects.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class TSkAlphaHints;
class TxHintImage;
class TxHintTemplate;
class TxHintTemplates;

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
    // Indexed Top 0, Left 1, Bottom 2, Right 3, Center 4.
    enum Side { TopSide = 0, LeftSide = 1, BottomSide = 2, RightSide = 3, CenterSide = 4 };
    TxBorderDrawMode Top = dmStretch, Left = dmStretch, Bottom = dmStretch, Right = dmStretch, Center = dmStretch;
};

class TxHintImage {
public:
    TxHintImage() = default;
    // A copy belongs to no template until one takes it.
    TxHintImage(const TxHintImage& other) { *this = other; }
    TxHintImage& operator=(const TxHintImage& other);

    // A 32-bit picture with straight alpha: kept premultiplied, with borders
    // and margins reset to half the picture's size. Tells the templates' component.
    void SetImage(const TBitmap& picture);
    // Null when empty.
    TBitmap* Image() const { return image_.get(); }
    bool Empty() const { return !image_; }
    int ImageWidth() const;
    int ImageHeight() const;

    // Kept inside the picture (see TxBordersSizes::Set), then told.
    void SetBorder(TxBordersSizes::Side side, int value);
    void SetMargin(TxBordersSizes::Side side, int value);
    const TxBorderDrawModes& BorderDrawModes() const { return drawModes_; }
    void SetBorderDrawMode(TxBorderDrawModes::Side side, TxBorderDrawMode mode);

    TxBordersSizes BordersWidths;
    TxBordersSizes ClientMargins;

private:
    friend class TxHintTemplate;
    void ResetBorders();
    // The component of the collection the image's template is in hears of the change.
    void Changed() const;
    void BordersChanged() const;
    std::unique_ptr<TBitmap> image_;
    TxBorderDrawModes drawModes_;
    TxHintTemplate* template_ = nullptr;
};

// Which picture a hint uses beside its point.
enum class THintPlacement { RightBelow = 0, RightAbove = 1, LeftBelow = 2, LeftAbove = 3 };

class TxHintTemplate {
public:
    TxHintTemplate() { LinkImages(); }
    explicit TxHintTemplate(std::string name) : Name(std::move(name)) { LinkImages(); }
    // A copy belongs to no collection until one takes it.
    TxHintTemplate(const TxHintTemplate& other) {
        LinkImages();
        *this = other;
    }
    TxHintTemplate& operator=(const TxHintTemplate& other);

    // The picture for the placement: its own when not empty, else ImageDefault.
    const TxHintImage& ImageFor(THintPlacement placement) const;
    // Assigns the font, then tells the collection's component.
    void SetFont(const TFont& font);
    // The collection holding the template; none for a template of its own.
    TxHintTemplates* Collection() const { return collection_; }

    TxHintImage ImageDefault;
    TxHintImage Img_LeftBottom;   // right of and above the point
    TxHintImage Img_RightBottom;  // left of and above the point
    TxHintImage Img_RightTop;     // left of and below the point
    TFont Font;
    std::string Name;

private:
    friend class TxHintTemplates;
    void LinkImages();
    TxHintTemplates* collection_ = nullptr;
};

// The templates of a hint component, in order; copies of the templates
// given are kept, each knowing its collection.
class TxHintTemplates {
public:
    explicit TxHintTemplates(TSkAlphaHints* owner = nullptr) : owner_(owner) {}
    TxHintTemplates(const TxHintTemplates&) = delete;
    // Cleared, then a copy of each template added.
    TxHintTemplates& operator=(const TxHintTemplates& other);
    TxHintTemplates& operator=(const std::vector<TxHintTemplate>& templates);
    TxHintTemplates& operator=(std::initializer_list<TxHintTemplate> templates);

    TxHintTemplate& Add();
    void Clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }
    TxHintTemplate& operator[](std::size_t index) { return *items_[index]; }
    const TxHintTemplate& operator[](std::size_t index) const { return *items_[index]; }
    TSkAlphaHints* Owner() const { return owner_; }
    // A template of the collection changed: the owner hears of it.
    void Changed() const;

private:
    template <class Range>
    void AssignCopies(const Range& templates);

    TSkAlphaHints* owner_;
    std::vector<std::unique_ptr<TxHintTemplate>> items_;
};
