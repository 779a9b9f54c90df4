#include "skin/forms/hints/HintTemplates.h"

#include "skin/forms/hints/SkAlphaHints.h"

#include "skin/core/pixels/AlphaRects.h"

#include <algorithm>

namespace {

// Set while a change of borders is being told: a handler that sets borders
// in turn is not told again.
bool tellingBorders = false;

}  // namespace

int TxBordersSizes::Get(Side side) const { return std::max(0, values_[side]); }

void TxBordersSizes::Set(Side side, int value, int imageWidth, int imageHeight) {
    // The opposite side gives way so that the two never cover the whole image.
    const bool vertical = side == Top || side == Bottom;
    const int extent = vertical ? imageHeight : imageWidth;
    const Side opposite = vertical ? (side == Top ? Bottom : Top) : (side == Left ? Right : Left);
    values_[side] = std::min(value, extent - 1);
    values_[opposite] = std::min(values_[opposite], extent - values_[side] - 1);
}

TxHintImage& TxHintImage::operator=(const TxHintImage& other) {
    if (this == &other) return *this;
    image_.reset();
    if (other.image_) {
        image_ = std::make_unique<TBitmap>();
        image_->Assign(other.image_.get());
    }
    ClientMargins = other.ClientMargins;
    drawModes_ = other.drawModes_;
    BordersWidths = other.BordersWidths;
    return *this;
}

void TxHintImage::Changed() const {
    if (template_ && template_->Collection()) template_->Collection()->Changed();
}

void TxHintImage::BordersChanged() const {
    if (tellingBorders) return;
    tellingBorders = true;
    Changed();
    tellingBorders = false;
}

void TxHintImage::SetBorder(TxBordersSizes::Side side, int value) {
    BordersWidths.Set(side, value, ImageWidth(), ImageHeight());
    BordersChanged();
}

void TxHintImage::SetMargin(TxBordersSizes::Side side, int value) {
    ClientMargins.Set(side, value, ImageWidth(), ImageHeight());
    BordersChanged();
}

void TxHintImage::SetBorderDrawMode(TxBorderDrawModes::Side side, TxBorderDrawMode mode) {
    TxBorderDrawMode* const modes[] = {&drawModes_.Top, &drawModes_.Left, &drawModes_.Bottom, &drawModes_.Right,
                                       &drawModes_.Center};
    *modes[side] = mode;
    Changed();
}

int TxHintImage::ImageWidth() const { return image_ ? image_->Width() : 0; }
int TxHintImage::ImageHeight() const { return image_ ? image_->Height() : 0; }

void TxHintImage::SetImage(const TBitmap& picture) {
    image_ = std::make_unique<TBitmap>();
    image_->Assign(&picture);
    image_->SetPixelFormat(TPixelFormat::pf32bit);
    if (image_->Width() <= 0 || image_->Height() <= 0) image_.reset();
    ResetBorders();
    if (image_) PremultiplyBitmap(*image_);
    Changed();
}

void TxHintImage::ResetBorders() {
    const int halfWidth = (ImageWidth() - 1) / 2, halfHeight = (ImageHeight() - 1) / 2;
    for (TxBordersSizes* sizes : {&BordersWidths, &ClientMargins}) {
        sizes->Store(TxBordersSizes::Left, halfWidth);
        sizes->Store(TxBordersSizes::Right, halfWidth);
        sizes->Store(TxBordersSizes::Top, halfHeight);
        sizes->Store(TxBordersSizes::Bottom, halfHeight);
    }
}

TxHintTemplate& TxHintTemplate::operator=(const TxHintTemplate& other) {
    if (this == &other) return *this;
    ImageDefault = other.ImageDefault;
    Img_LeftBottom = other.Img_LeftBottom;
    Img_RightBottom = other.Img_RightBottom;
    Img_RightTop = other.Img_RightTop;
    Font.Assign(&other.Font);
    Name = other.Name;
    return *this;
}

void TxHintTemplate::LinkImages() {
    for (TxHintImage* image : {&ImageDefault, &Img_LeftBottom, &Img_RightBottom, &Img_RightTop}) image->template_ = this;
}

void TxHintTemplate::SetFont(const TFont& font) {
    Font.Assign(&font);
    if (collection_) collection_->Changed();
}

const TxHintImage& TxHintTemplate::ImageFor(THintPlacement placement) const {
    const TxHintImage* chosen = &ImageDefault;
    switch (placement) {
        case THintPlacement::RightBelow: break;
        case THintPlacement::RightAbove: chosen = &Img_LeftBottom; break;
        case THintPlacement::LeftBelow: chosen = &Img_RightTop; break;
        case THintPlacement::LeftAbove: chosen = &Img_RightBottom; break;
    }
    return chosen->Empty() ? ImageDefault : *chosen;
}

TxHintTemplate& TxHintTemplates::Add() {
    items_.push_back(std::make_unique<TxHintTemplate>());
    items_.back()->collection_ = this;
    return *items_.back();
}

template <class Range>
void TxHintTemplates::AssignCopies(const Range& templates) {
    std::vector<std::unique_ptr<TxHintTemplate>> copies;
    for (const auto& source : templates) {
        copies.push_back(std::make_unique<TxHintTemplate>(source));
        copies.back()->collection_ = this;
    }
    items_ = std::move(copies);
}

TxHintTemplates& TxHintTemplates::operator=(const TxHintTemplates& other) {
    if (this == &other) return *this;
    std::vector<TxHintTemplate> copies;
    for (const auto& item : other.items_) copies.push_back(*item);
    AssignCopies(copies);
    return *this;
}

TxHintTemplates& TxHintTemplates::operator=(const std::vector<TxHintTemplate>& templates) {
    AssignCopies(templates);
    return *this;
}

TxHintTemplates& TxHintTemplates::operator=(std::initializer_list<TxHintTemplate> templates) {
    AssignCopies(templates);
    return *this;
}

void TxHintTemplates::Changed() const {
    if (owner_) owner_->Changed();
}
