/*
 * Turns bitmaps into premultiplied images of one size, draws them and tells listeners of changes.
 * Bitmaps pass through Cut, which applies a mask or key colour and splits strips; the pieces go
 * into store_, from which DoDraw and GetBitmap read. Methods that alter the images, overlays or
 * background colour end in Changed, which runs Change at once or, between BeginUpdate and
 * EndUpdate, only notes that it is due. Links and lists point at each other, so whichever is
 * destroyed first removes itself from the other.
 */
#include "ui/graphics/ImageList.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/DrawingStylePixels.h"

#include <algorithm>
#include <cstdint>

namespace {

// The names stand in the order of TDrawingStyle's values and carry no numbers, so a value added to
// the enum needs its name at the same place.
const TEnumInfo& DrawingStyleInfo() {
    static const TEnumInfo info("TDrawingStyle", {"dsFocus", "dsSelected", "dsNormal", "dsTransparent"});
    return info;
}

const TEnumInfo& ImageTypeInfo() {
    static const TEnumInfo info("TImageType", {"itImage", "itMask"});
    return info;
}

}  // namespace

// Built on the first call, parent first. The last argument of each value property repeats what a
// new list starts with (16 x 16 from the constructor, the rest from the field initialisers), so
// the two must change together.
const TClassInfo& TCustomImageList::StaticClass() {
    static const TClassInfo info =
        TPublished<TCustomImageList>("TCustomImageList", TComponent::StaticClass())
            .Integer("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth, 16)
            .Integer("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight, 16)
            .Integer("AllocBy", &TCustomImageList::AllocBy, &TCustomImageList::AllocBy, 4)
            .Boolean("Masked", &TCustomImageList::Masked, &TCustomImageList::Masked, true)
            .Boolean("ShareImages", &TCustomImageList::ShareImages, &TCustomImageList::ShareImages, false)
            .Integer("BkColor", &TCustomImageList::BkColor, &TCustomImageList::SetBkColor, clNone)
            .Integer("BlendColor", &TCustomImageList::BlendColor, &TCustomImageList::BlendColor, clNone)
            .Enumeration("DrawingStyle", DrawingStyleInfo(), &TCustomImageList::DrawingStyle,
                         &TCustomImageList::DrawingStyle, static_cast<std::int64_t>(TDrawingStyle::dsNormal))
            .Enumeration("ImageType", ImageTypeInfo(), &TCustomImageList::ImageType, &TCustomImageList::ImageType,
                         static_cast<std::int64_t>(TImageType::itImage))
            .Event("OnChange", &TCustomImageList::OnChange, &TCustomImageList::OnChange)
            .Build();
    return info;
}

const TClassInfo& TImageList::StaticClass() {
    static const TClassInfo info = TPublished<TImageList>("TImageList", TCustomImageList::StaticClass()).Build();
    return info;
}

// Without this the list would later call a link that no longer exists.
TChangeLink::~TChangeLink() {
    if (Sender) Sender->UnRegisterChanges(this);
}

void TChangeLink::Change() { FireEvent(OnChange, Sender); }

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner), store_(16, 16) {}

TCustomImageList::~TCustomImageList() {
    // The links are cut loose, not deleted; with Sender null their destructors do not call back
    // into the list.
    for (TChangeLink* link : links_) link->Sender = nullptr;
}

void TCustomImageList::SetSize(int width, int height) {
    // Setting the present size keeps the images; going on to the store would drop them.
    if (width == Width() && height == Height()) return;
    store_.SetSize(width, height);
    Changed();
}

// Returns no images for a null or empty bitmap, another height, or a width that is not a multiple
// of Width; callers take an empty result as failure. With 16 x 16 images a 48 x 16 bitmap gives
// three, from x0 = 0, 16 and 32.
TCustomImageList::TCutImages TCustomImageList::Cut(TBitmap* image, TBitmap* mask, TColor maskColor) const {
    TCutImages out;
    if (!image || image->Empty() || image->Height() != Height() || image->Width() % Width() != 0) return out;
    // Asked of the bitmap itself, because ReadPixels fills in alpha 255 where there was none and
    // the pixels can no longer tell.
    out.WithoutAlpha = !HasAlphaBytes(*image);
    TRect whole{0, 0, image->Width(), image->Height()};
    TPixels pixels = ReadPixels(*image, whole);
    if (mask && !mask->Empty()) {
        // The mask is read over the image's area. Where it is smaller, ReadPixels gives zeros,
        // which are not white, so the image stays there.
        TPixels cut = ReadPixels(*mask, whole);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if ((cut[i] & 0xFFFFFF) == 0xFFFFFF) pixels[i] = 0;
    } else if (maskColor != clNone) {
        KeyOut(pixels, maskColor == clDefault ? image->TransparentColor() : maskColor);
    }
    // Premultiplying comes last, since keying compares straight colours. In a strip 48 wide, pixel
    // (2, 1) of the second 16-wide image is entry 48 + 16 + 2 = 66.
    for (int x0 = 0; x0 < image->Width(); x0 += Width()) {
        TPixels one;
        one.reserve(static_cast<std::size_t>(Width()) * Height());
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                one.push_back(PremultiplyPixel(pixels[static_cast<std::size_t>(y * image->Width() + x0 + x)]));
        out.Images.push_back(std::move(one));
    }
    return out;
}

int TCustomImageList::Add(TBitmap* image, TBitmap* mask) {
    const TCutImages cut = Cut(image, mask, clNone);
    if (cut.Images.empty()) return -1;
    // Taken before the images go in, so it is the index of the first one; Changed then runs once
    // for the whole strip.
    int first = Count();
    for (const TPixels& one : cut.Images) store_.Add(one, cut.WithoutAlpha);
    Changed();
    return first;
}

int TCustomImageList::AddMasked(TBitmap* image, TColor maskColor) {
    const TCutImages cut = Cut(image, nullptr, maskColor);
    if (cut.Images.empty()) return -1;
    int first = Count();
    for (const TPixels& one : cut.Images) store_.Add(one, cut.WithoutAlpha);
    Changed();
    return first;
}

int TCustomImageList::AddPixels(const TPixels& pixels) {
    TPixels premultiplied(pixels.size());
    std::transform(pixels.begin(), pixels.end(), premultiplied.begin(), PremultiplyPixel);
    // A wrong number of pixels is refused by the store with -1, and then no change is announced.
    int index = store_.Add(premultiplied);
    if (index >= 0) Changed();
    return index;
}

void TCustomImageList::Replace(int index, TBitmap* image, TBitmap* mask) {
    const TCutImages cut = Cut(image, mask, clNone);
    // Only the first image of a strip is used. An index the store refuses changes nothing and
    // announces nothing.
    if (!cut.Images.empty() && store_.Replace(index, cut.Images.front(), cut.WithoutAlpha)) Changed();
}

void TCustomImageList::Insert(int index, TBitmap* image, TBitmap* mask) {
    const TCutImages cut = Cut(image, mask, clNone);
    // An index equal to Count is accepted and puts the image at the end.
    if (!cut.Images.empty() && store_.Insert(index, cut.Images.front(), cut.WithoutAlpha)) Changed();
}

void TCustomImageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    store_.Delete(index);
    Changed();
}

void TCustomImageList::Move(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
    store_.Move(from, to);
    Changed();
}

void TCustomImageList::Clear() {
    if (Count() == 0) return;
    store_.Clear();
    Changed();
}

void TCustomImageList::SetBkColor(TColor color) {
    if (color == bkColor_) return;
    bkColor_ = color;
    Changed();
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) {
    Draw(canvas, x, y, index, DrawingStyle, enabled);
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, TDrawingStyle style, bool enabled) {
    if (!canvas || index < 0 || index >= Count()) return;
    DoDraw(index, canvas, x, y, style, enabled);
}

bool TCustomImageList::Overlay(int index, int overlay) {
    if (overlay < 0 || overlay >= MaxOverlays) return false;
    // The image index is stored unchecked; DrawOverlay compares it with Count when drawing, so an
    // overlay may be named before its image is added.
    overlays_[overlay] = index;
    Changed();
    return true;
}

int TCustomImageList::OverlayImage(int overlay) const {
    return overlay >= 0 && overlay < MaxOverlays ? overlays_[overlay] : -1;
}

void TCustomImageList::DrawOverlay(TCanvas* canvas, int x, int y, int index, int overlay, bool enabled) {
    Draw(canvas, x, y, index, enabled);
    const int image = OverlayImage(overlay);
    if (!canvas || image < 0 || image >= Count()) return;
    // Set directly, because SetBkColor would announce a change in the middle of drawing. The guard
    // puts the colour back even when DoDraw throws.
    const TColor background = bkColor_;
    bkColor_ = clNone;  // the image below shows through
    ScopeExit restore([this, background] { bkColor_ = background; });
    DoDraw(image, canvas, x, y, DrawingStyle, enabled);
}

// Expects a canvas and a valid index, which Draw and DrawOverlay check before calling. The style
// counts only for enabled images.
void TCustomImageList::DoDraw(int index, TCanvas* canvas, int x, int y, TDrawingStyle style, bool enabled) {
    if (bkColor_ != clNone) {
        canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas->Brush()->SetColor(bkColor_);
        canvas->FillRect(Bounds(x, y, Width(), Height()));
    }
    const TPixels& pixels = store_.Pixels(index);
    if (enabled) {
        BlendPixels(*canvas, x, y, Width(), Height(), StyledPixels(pixels, style, BlendColor));
        return;
    }
    // DisabledPixels gives straight colours while the store and BlendPixels work with
    // premultiplied ones, hence a conversion on each side.
    TPixels straight(pixels.size());
    std::transform(pixels.begin(), pixels.end(), straight.begin(), UnpremultiplyPixel);
    TPixels grey = DisabledPixels(straight, Width(), Height());
    std::transform(grey.begin(), grey.end(), grey.begin(), PremultiplyPixel);
    BlendPixels(*canvas, x, y, Width(), Height(), grey);
}

// Rounding makes the way back inexact at low alpha: a channel of 200 at alpha 10 is stored as 8
// and returns as 204.
bool TCustomImageList::GetBitmap(int index, TBitmap* image) const {
    if (!image || index < 0 || index >= Count()) return false;
    const TPixels& pixels = store_.Pixels(index);
    TPixels straight(pixels.size());
    std::transform(pixels.begin(), pixels.end(), straight.begin(), UnpremultiplyPixel);
    WritePixels(*image, Width(), Height(), straight);
    return true;
}

// A link follows one list at a time: registering it here takes it off its former list. A second
// registration does nothing, so one change calls the link once.
void TCustomImageList::RegisterChanges(TChangeLink* link) {
    if (!link || std::find(links_.begin(), links_.end(), link) != links_.end()) return;
    if (link->Sender && link->Sender != this) link->Sender->UnRegisterChanges(link);
    link->Sender = this;
    links_.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
    auto it = std::find(links_.begin(), links_.end(), link);
    // A link of another list is left alone, its Sender included.
    if (it == links_.end()) return;
    links_.erase(it);
    link->Sender = nullptr;
}

void TCustomImageList::EndUpdate() {
    // Updates nest: only the call that brings the count to zero goes on. One EndUpdate too many is
    // ignored, so the count does not drop below zero.
    if (updating_ == 0 || --updating_ > 0) return;
    if (changedWhileUpdating_) {
        // Cleared before Change, so that an update begun by a handler starts with nothing pending.
        changedWhileUpdating_ = false;
        Change();
    }
}

void TCustomImageList::Changed() {
    if (updating_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    Change();
}

void TCustomImageList::Change() {
    FireEvent(OnChange, this);
    // A handler may unregister links: walk a copy.
    std::vector<TChangeLink*> links = links_;
    // Each link is looked up again just before its call, since an earlier handler may have
    // destroyed it. Links added meanwhile wait for the next change.
    for (TChangeLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->Change();
}
