/*
 * Hint templates are kept here as published collection items, each with a font and images that
 * carry their own borders, margins and draw modes. A change travels from image to template to
 * collection and on to the owning hint component; where a link is missing, it stops quietly.
 * Borders depend on the picture: setting one resets them, so widths must be set after it, and from
 * then on a widened side makes the opposite one give way. The class tables let stored data go
 * through the same setters, so their publishing order matters as well.
 */
#include "skin/forms/hints/HintTemplates.h"

#include "skin/forms/hints/SkAlphaHints.h"

#include "skin/core/pixels/AlphaRects.h"

#include "ui/core/PublishedProperties.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Set while a change of borders is being told: a handler that sets borders
// in turn is not told again.
bool tellingBorders = false;

const TEnumInfo& BorderDrawModeInfo() {
    static const TEnumInfo info("TxBorderDrawMode", {"dmRepeat", "dmStretch"});
    return info;
}

}  // namespace

const TClassInfo& TxBordersSizes::StaticClass() {
    using B = TxBordersSizes;
    static const TClassInfo info = [] {
        TPublished<B> published("TxBordersSizes", TPersistent::StaticClass());
        // The setters run in this order when sides are read in turn, so on a conflict Bottom wins
        // over Top and Right over Left. Each lambda copies its side because the table outlives
        // this loop.
        const std::pair<const char*, Side> sides[] = {{"Top", Top}, {"Left", Left}, {"Bottom", Bottom}, {"Right", Right}};
        for (const auto& [name, bound] : sides)
            published.Integer(name, [side = bound](const B& b) { return b.Get(side); },
                              [side = bound](B& b, std::int64_t v) { b.Set(side, static_cast<int>(v)); }, 0);
        return published.Build();
    }();
    return info;
}

// Stored widths may be negative, for instance -1 after a set on an empty picture; readers see 0
// instead.
int TxBordersSizes::Get(Side side) const { return std::max(0, values_[side]); }

// Without an image the value is stored unchecked and nobody is told. With one, take a picture 32
// wide whose Right is 15: setting Left to 20 leaves room for 32 - 20 - 1 = 11, so Right drops to
// 11 and one pixel stays uncovered.
void TxBordersSizes::Set(Side side, int value) {
    if (!image_) {
        values_[side] = value;
        return;
    }
    // The opposite side gives way so that the two never cover the whole image.
    const bool vertical = side == Top || side == Bottom;
    const int extent = vertical ? image_->ImageHeight() : image_->ImageWidth();
    const Side opposite = vertical ? (side == Top ? Bottom : Top) : (side == Left ? Right : Left);
    values_[side] = std::min(value, extent - 1);
    // Widened: a stored width near INT_MIN leaves room past any int.
    const std::int64_t room = std::int64_t{extent} - values_[side] - 1;
    values_[opposite] = static_cast<int>(std::min<std::int64_t>(values_[opposite], room));
    image_->BordersChanged();
}

void TxBordersSizes::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TxBordersSizes*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Goes through Set, so the widths are fitted to this object's own picture, not the source's,
    // and each side may send a notification.
    for (Side side : {Top, Left, Bottom, Right}) Set(side, other->values_[side]);
}

const TClassInfo& TxBorderDrawModes::StaticClass() {
    using M = TxBorderDrawModes;
    static const TClassInfo info = [] {
        TPublished<M> published("TxBorderDrawModes", TPersistent::StaticClass());
        const std::pair<const char*, Side> sides[] = {
            {"Top", TopSide}, {"Left", LeftSide}, {"Bottom", BottomSide}, {"Right", RightSide}, {"Center", CenterSide}};
        for (const auto& [name, bound] : sides)
            published.Enumeration(name, BorderDrawModeInfo(), [side = bound](const M& m) { return m.modes_[side]; },
                                  [side = bound](M& m, std::int64_t v) { m.Set(side, static_cast<TxBorderDrawMode>(v)); },
                                  dmStretch);
        return published.Build();
    }();
    return info;
}

// Tells the owner even when the mode is unchanged; copying all modes therefore tells it once per
// side.
void TxBorderDrawModes::Set(Side side, TxBorderDrawMode mode) {
    modes_[side] = mode;
    if (image_) image_->Changed();
}

void TxBorderDrawModes::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TxBorderDrawModes*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    for (Side side : {TopSide, LeftSide, BottomSide, RightSide, CenterSide}) Set(side, other->modes_[side]);
}

const TClassInfo& TxHintImage::StaticClass() {
    using I = TxHintImage;
    // The picture comes first: reading the borders keeps them inside it.
    static const TClassInfo info =
        TPublished<I>("TxHintImage", TPersistent::StaticClass())
            .Object("Image", &TPNGGraphic::StaticClass, [](I& i) { return i.image_.get(); },
                    [](I& i, TObject* v) {
                        if (auto* picture = dynamic_cast<TBitmap*>(v)) i.SetImage(*picture);
                    })
            .Object("BordersWidths", &TxBordersSizes::StaticClass, [](I& i) { return &i.BordersWidths; },
                    [](I& i, TObject* v) { i.BordersWidths.Assign(dynamic_cast<TPersistent*>(v)); })
            .Object("ClientMargins", &TxBordersSizes::StaticClass, [](I& i) { return &i.ClientMargins; },
                    [](I& i, TObject* v) { i.ClientMargins.Assign(dynamic_cast<TPersistent*>(v)); })
            .Object("BorderDrawModes", &TxBorderDrawModes::StaticClass, [](I& i) { return &i.drawModes_; }, nullptr)
            // Stored for whoever reads the data; reading them changes nothing.
            .Integer("ImageWidth", &I::ImageWidth, [](I&, std::int64_t) {})
            .Integer("ImageHeight", &I::ImageHeight, [](I&, std::int64_t) {})
            .Build();
    return info;
}

TxHintImage::TxHintImage(TxHintTemplate* owner) : template_(owner) {}

void TxHintImage::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TxHintImage*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this) return;
    // Copied directly instead of through SetImage, because the source picture is already
    // premultiplied. A second pass would darken translucent pixels: 200 at alpha 128 is stored as
    // about 100 and would become about 50. The picture goes first so that the border widths below
    // are limited by the new size.
    image_->Assign(other->image_.get());
    ClientMargins.Assign(&other->ClientMargins);
    drawModes_.Assign(&other->drawModes_);
    BordersWidths.Assign(&other->BordersWidths);
}

void TxHintImage::Changed() const {
    if (template_ && template_->Templates()) template_->Templates()->NotifyOwner();
}

// The flag is shared by all images, so while one border change is being told, border changes on
// other images are stored but not told either.
void TxHintImage::BordersChanged() const {
    if (tellingBorders) return;
    tellingBorders = true;
    Changed();
    tellingBorders = false;
}

int TxHintImage::ImageWidth() const { return Empty() ? 0 : image_->Width(); }
int TxHintImage::ImageHeight() const { return Empty() ? 0 : image_->Height(); }

// Expects straight alpha, as DrawBalloonPicture delivers, and keeps a premultiplied copy; the
// caller's bitmap is untouched. Passing a picture taken from another template image would
// premultiply it twice, so use Assign for that.
void TxHintImage::SetImage(const TBitmap& picture) {
    image_->Assign(&picture);
    if (!Empty()) {
        // Premultiplying works on 32-bit pixels with an alpha channel, so the conversion has to
        // come before it.
        image_->SetPixelFormat(TPixelFormat::pf32bit);
        PremultiplyBitmap(*image_);
    }
    // Widths that suited the former picture may not fit this one. Callers that want their own
    // borders set them afterwards, as MakeBalloonTemplate does.
    ResetBorders();
    Changed();
}

void TxHintImage::ResetBorders() {
    // Subtracting 1 first keeps at least one middle pixel: 33 gives 16 and 16, while 32 gives 15
    // and 15 with two left. An empty picture gives -1 / 2, which truncates to 0.
    const int halfWidth = (ImageWidth() - 1) / 2, halfHeight = (ImageHeight() - 1) / 2;
    for (TxBordersSizes* sizes : {&BordersWidths, &ClientMargins}) {
        sizes->Store(TxBordersSizes::Left, halfWidth);
        sizes->Store(TxBordersSizes::Right, halfWidth);
        sizes->Store(TxBordersSizes::Top, halfHeight);
        sizes->Store(TxBordersSizes::Bottom, halfHeight);
    }
}

const TClassInfo& TxHintTemplate::StaticClass() {
    using T = TxHintTemplate;
    static const TClassInfo info = [] {
        TPublished<T> published("TxHintTemplate", TCollectionItem::StaticClass());
        // Member pointers let one loop publish all four images. Their setter copies into the
        // existing image rather than replacing it, so the image keeps its link to this template.
        const std::pair<const char*, TxHintImage T::*> images[] = {{"ImageDefault", &T::ImageDefault},
                                                                   {"Img_LeftBottom", &T::Img_LeftBottom},
                                                                   {"Img_RightBottom", &T::Img_RightBottom},
                                                                   {"Img_RightTop", &T::Img_RightTop}};
        for (const auto& [name, member] : images)
            published.Object(name, &TxHintImage::StaticClass, [image = member](T& t) { return &(t.*image); },
                             [image = member](T& t, TObject* v) { (t.*image).Assign(dynamic_cast<TPersistent*>(v)); });
        return published
            .Object("Font", &TFont::StaticClass, [](T& t) { return &t.Font; },
                    [](T& t, TObject* v) {
                        if (auto* font = dynamic_cast<TFont*>(v)) t.SetFont(*font);
                    })
            .String("Name", [](const T& t) { return t.Name; }, [](T& t, const std::string& v) { t.Name = v; })
            .Build();
    }();
    return info;
}

TxHintTemplate::TxHintTemplate(TCollection* collection) : TCollectionItem(collection) {}

// Belongs to no collection, so changes to such a template notify nobody until it is copied into
// one.
TxHintTemplate::TxHintTemplate(std::string name) : TCollectionItem(nullptr), Name(std::move(name)) {}

void TxHintTemplate::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TxHintTemplate*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    if (other == this) return;
    ImageDefault = other->ImageDefault;
    Img_LeftBottom = other->Img_LeftBottom;
    Img_RightBottom = other->Img_RightBottom;
    Img_RightTop = other->Img_RightTop;
    // Assigned directly, since SetFont would also tell the owner.
    Font.Assign(&other->Font);
    Name = other->Name;
}

// Null for a template outside a collection or in one of another kind; callers have to check.
TxHintTemplates* TxHintTemplate::Templates() const { return dynamic_cast<TxHintTemplates*>(Collection()); }

void TxHintTemplate::SetFont(const TFont& font) {
    Font.Assign(&font);
    if (TxHintTemplates* templates = Templates()) templates->NotifyOwner();
}

// An image's name gives the hint's corner that lies toward the point: a hint right of and above
// the point touches it with its left bottom corner, so RightAbove takes Img_LeftBottom. The
// default image serves RightBelow and stands in for any empty one, but may be empty itself.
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

const TClassInfo& TxHintTemplates::StaticClass() {
    static const TClassInfo info = TPublished<TxHintTemplates>("TxHintTemplates", TCollection::StaticClass()).Build();
    return info;
}

TxHintTemplates::TxHintTemplates(TSkAlphaHints* owner)
    : TCollection(TxHintTemplate::StaticClass(), owner) {}

// Clears the collection before copying, so references to its former items are invalid afterwards.
// The new items are copies owned by the collection, and the caller's templates stay independent of
// them.
template <class Range>
void TxHintTemplates::AssignCopies(const Range& templates) {
    BeginUpdate();
    Clear();
    for (const TxHintTemplate& source : templates) Add().Assign(&source);
    EndUpdate();
}

TxHintTemplates& TxHintTemplates::operator=(const std::vector<TxHintTemplate>& templates) {
    AssignCopies(templates);
    return *this;
}

TxHintTemplates& TxHintTemplates::operator=(std::initializer_list<TxHintTemplate> templates) {
    AssignCopies(templates);
    return *this;
}

// Does not look at the collection's update count, so a change made between BeginUpdate and
// EndUpdate still reaches the owner at once. An owner that is null or of another class is skipped.
void TxHintTemplates::NotifyOwner() const {
    if (auto* owner = dynamic_cast<TSkAlphaHints*>(GetOwner())) owner->Changed();
}
