#pragma once
// Hint templates: a 32-bit picture cut into nine pieces by its border widths
// and stretched or tiled around the text, the text kept inside its client
// margins, one picture per side of the point the hint stands at. The
// templates are a published collection of the hint component, so form data
// carries them, pictures included; the program's code fills them as well.
// The component hears of each change made through their setters
// (TxHintTemplates::NotifyOwner), so that a program can follow them.

#include "skin/core/masks/BorderMask.h"
#include "skin/core/png/PngGraphic.h"

#include "ui/core/Collection.h"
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

// Four widths, indexed Top 0, Left 1, Bottom 2, Right 3. Setting one keeps
// it and its opposite side inside the image it belongs to (at least one
// pixel of the middle stays) and tells the image; a stored negative value
// reads as 0.
class TxBordersSizes : public TPersistent {
    DECLARE_CLASS_INFO
public:
    enum Side { Top = 0, Left = 1, Bottom = 2, Right = 3 };
    explicit TxBordersSizes(TxHintImage* image = nullptr) : image_(image) {}
    int Get(Side side) const;
    void Set(Side side, int value);
    // Stored as given, without clamping or telling.
    void Store(Side side, int value) { values_[side] = value; }
    TSkBorderWidths Widths() const { return {Get(Left), Get(Top), Get(Right), Get(Bottom)}; }
    // Top, Left, Bottom and Right in turn through Set.
    void Assign(const TPersistent* source) override;

private:
    TxHintImage* image_;
    std::array<int, 4> values_{};
};

// How each side and the centre of a picture fill their place, indexed
// Top 0, Left 1, Bottom 2, Right 3, Center 4.
class TxBorderDrawModes : public TPersistent {
    DECLARE_CLASS_INFO
public:
    enum Side { TopSide = 0, LeftSide = 1, BottomSide = 2, RightSide = 3, CenterSide = 4 };
    explicit TxBorderDrawModes(TxHintImage* image = nullptr) : image_(image) {}
    TxBorderDrawMode Get(Side side) const { return modes_[side]; }
    // Stored, then the image tells its template's collection.
    void Set(Side side, TxBorderDrawMode mode);
    void Assign(const TPersistent* source) override;

private:
    TxHintImage* image_;
    std::array<TxBorderDrawMode, 5> modes_{dmStretch, dmStretch, dmStretch, dmStretch, dmStretch};
};

class TxHintImage : public TPersistent {
    DECLARE_CLASS_INFO
public:
    explicit TxHintImage(TxHintTemplate* owner = nullptr);
    TxHintImage(const TxHintImage& other) : TxHintImage() { Assign(&other); }
    TxHintImage& operator=(const TxHintImage& other) {
        Assign(&other);
        return *this;
    }
    // The picture as it is (borders and margins kept), then ClientMargins,
    // BorderDrawModes and BordersWidths.
    void Assign(const TPersistent* source) override;

    // A 32-bit picture with straight alpha: kept premultiplied, with borders
    // and margins reset to half the picture's size. Tells the templates' component.
    void SetImage(const TBitmap& picture);
    // Null when empty.
    TPNGGraphic* Image() const { return Empty() ? nullptr : image_.get(); }
    bool Empty() const { return image_->Empty(); }
    int ImageWidth() const;
    int ImageHeight() const;

    // Kept inside the picture (see TxBordersSizes::Set), then told.
    void SetBorder(TxBordersSizes::Side side, int value) { BordersWidths.Set(side, value); }
    void SetMargin(TxBordersSizes::Side side, int value) { ClientMargins.Set(side, value); }
    const TxBorderDrawModes& BorderDrawModes() const { return drawModes_; }
    void SetBorderDrawMode(TxBorderDrawModes::Side side, TxBorderDrawMode mode) { drawModes_.Set(side, mode); }

    TxBordersSizes BordersWidths{this};
    TxBordersSizes ClientMargins{this};

private:
    friend class TxHintTemplate;
    friend class TxBordersSizes;
    friend class TxBorderDrawModes;
    void ResetBorders();
    // The component of the collection the image's template is in hears of the change.
    void Changed() const;
    void BordersChanged() const;
    // Always there: form data reads the picture into it.
    std::unique_ptr<TPNGGraphic> image_ = std::make_unique<TPNGGraphic>();
    TxBorderDrawModes drawModes_{this};
    TxHintTemplate* template_;
};

// Which picture a hint uses beside its point.
enum class THintPlacement { RightBelow = 0, RightAbove = 1, LeftBelow = 2, LeftAbove = 3 };

class TxHintTemplate : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    // Made by its collection (Add, reading form data), or of its own with none.
    explicit TxHintTemplate(TCollection* collection = nullptr);
    explicit TxHintTemplate(std::string name);
    // A copy belongs to no collection until one takes it.
    TxHintTemplate(const TxHintTemplate& other) : TxHintTemplate() { Assign(&other); }
    TxHintTemplate& operator=(const TxHintTemplate& other) {
        Assign(&other);
        return *this;
    }
    // The four pictures, then Font and Name.
    void Assign(const TPersistent* source) override;

    // The picture for the placement: its own when not empty, else ImageDefault.
    const TxHintImage& ImageFor(THintPlacement placement) const;
    // Assigns the font, then tells the collection's component.
    void SetFont(const TFont& font);
    // The collection holding the template; none for a template of its own.
    TxHintTemplates* Templates() const;

    TxHintImage ImageDefault{this};
    TxHintImage Img_LeftBottom{this};   // right of and above the point
    TxHintImage Img_RightBottom{this};  // left of and above the point
    TxHintImage Img_RightTop{this};     // left of and below the point
    TFont Font;
    std::string Name;
};

// The templates of a hint component, in order; copies of the templates
// given are kept, each knowing its collection.
class TxHintTemplates : public TCollection {
    DECLARE_CLASS_INFO
public:
    explicit TxHintTemplates(TSkAlphaHints* owner = nullptr);
    // Cleared, then a copy of each template added.
    TxHintTemplates& operator=(const TxHintTemplates& other) {
        if (this != &other) Assign(&other);
        return *this;
    }
    TxHintTemplates& operator=(const std::vector<TxHintTemplate>& templates);
    TxHintTemplates& operator=(std::initializer_list<TxHintTemplate> templates);

    TxHintTemplate& Add() { return static_cast<TxHintTemplate&>(*TCollection::Add()); }
    std::size_t size() const { return static_cast<std::size_t>(Count()); }
    TxHintTemplate& operator[](std::size_t index) const {
        return static_cast<TxHintTemplate&>(*Items(static_cast<int>(index)));
    }
    // A template of the collection changed: the owner hears of it.
    void NotifyOwner() const;

private:
    template <class Range>
    void AssignCopies(const Range& templates);
};
