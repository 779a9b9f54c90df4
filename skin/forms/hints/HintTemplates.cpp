#include "skin/forms/hints/HintTemplates.h"

#include "skin/core/pixels/AlphaRects.h"

#include <algorithm>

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
    BorderDrawModes = other.BorderDrawModes;
    BordersWidths = other.BordersWidths;
    return *this;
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
