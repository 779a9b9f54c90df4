/*
 * Gives a control a caption label that stands beside, above or below it. TSkBoundLabel keeps
 * caption, layout, indent and width limit itself, so they can be set before there is a label;
 * SetActive makes the label, copies the control's state to it and places it through AlignLabel.
 * Label and bound label point at each other through TSkBoundLabelLink, and whichever goes first
 * clears the other's pointer. The label class can be replaced through SetLabelMaker.
 */
#include "skin/core/boundlabel/BoundLabel.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/utils/SkinProperties.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/WinControl.h"

#include <algorithm>
#include <climits>

namespace {

// The label stands this much further left than its indent says.
constexpr int kLeftGap = 4;
// With sclLeftTop the label's top lies this far below the control's: 103 for a control at 100.
constexpr int kLeftTopDrop = 3;

// Text is pushed towards the edge the label is placed by, so it stays there when the label is
// wider than its text. sclTopLeft, sclLeftTop and sclBottomLeft take the default.
TAlignment AlignmentFor(TSkCaptionLayout layout) {
    switch (layout) {
        case TSkCaptionLayout::sclLeft:
        case TSkCaptionLayout::sclTopRight:
        case TSkCaptionLayout::sclBottomRight: return TAlignment::taRightJustify;
        case TSkCaptionLayout::sclTopCenter:
        case TSkCaptionLayout::sclBottomCenter: return TAlignment::taCenter;
        default: return TAlignment::taLeftJustify;
    }
}

}  // namespace

const TClassInfo& TSkPlainEditLabel::StaticClass() {
    static const TClassInfo info = TPublished<TSkPlainEditLabel>("TSkPlainEditLabel", TLabel::StaticClass()).Build();
    return info;
}

// The control owns the label and may delete it first; clearing the pointer keeps SetActive from
// deleting it a second time.
TSkBoundLabelLink::~TSkBoundLabelLink() {
    if (BoundLabel) BoundLabel->labelControl_ = nullptr;
}

namespace {

// Reached by name, because a label from another maker may publish this property while its static
// type here is just TLabel.
constexpr const char* kUseSkinColor = "UseSkinColor";

TLabel* MakePlainLabel(TComponent* owner, TSkBoundLabel* boundLabel) { return new TSkPlainEditLabel(owner, boundLabel); }

// A static inside the function is set up on first use, so SetLabelMaker works even during the
// start-up of other static objects.
TSkBoundLabel::TLabelMaker& LabelMaker() {
    static TSkBoundLabel::TLabelMaker maker = MakePlainLabel;
    return maker;
}

// Null both for no label and for a label whose class does not derive from the link.
TSkBoundLabelLink* LinkOf(TLabel* label) { return dynamic_cast<TSkBoundLabelLink*>(label); }

}  // namespace

// Null brings the plain label back. Labels already made stay as they are.
void TSkBoundLabel::SetLabelMaker(TLabelMaker maker) { LabelMaker() = maker ? maker : MakePlainLabel; }

const TEnumInfo& TSkCaptionLayoutInfo() {
    static const TEnumInfo info("TSkCaptionLayout", {"sclLeft", "sclTopLeft", "sclTopCenter", "sclTopRight",
                                                     "sclLeftTop", "sclBottomLeft", "sclBottomCenter", "sclBottomRight"});
    return info;
}

// Caption before Active: a label made while the form loads shows the stored text.
const TClassInfo& TSkBoundLabel::StaticClass() {
    using B = TSkBoundLabel;
    static const TClassInfo info =
        TPublished<B>("TSkBoundLabel", TPersistent::StaticClass())
            .Integer("MaxWidth", &B::MaxWidth, &B::SetMaxWidth, 0)
            .String("Caption", &B::Caption, &B::SetCaption)
            .Enumeration("Layout", TSkCaptionLayoutInfo(), &B::Layout, &B::SetLayout, 0)
            .Integer("Indent", &B::Indent, &B::SetIndent, 0)
            .Boolean("Active", &B::Active, &B::SetActive, false)
            .Object("Font", &TFont::StaticClass, &B::Font, &B::SetFont)
            .Boolean("UseSkinColor", &B::UseSkinColor, &B::SetUseSkinColor, true)
            .Build();
    return info;
}

TSkBoundLabel::TSkBoundLabel(TSkCommonData* ownerSkinData) : ownerSkinData_(ownerSkinData) {}

// Deletes the label along with its bound label.
TSkBoundLabel::~TSkBoundLabel() { SetActive(false); }

TControl* TSkBoundLabel::Control() const { return ownerSkinData_ ? ownerSkinData_->OwnerCtrl : nullptr; }

// Switching on again makes no second label but takes the control's parent, name, visibility and
// enabled state afresh. Without a control the call acts as switching off, whatever the value.
void TSkBoundLabel::SetActive(bool value) {
    TControl* control = Control();
    if (!value || !control) {
        // Unlinked before the delete, so that the label's destructor does not reach back into this
        // object.
        if (TSkBoundLabelLink* link = LinkOf(labelControl_)) link->BoundLabel = nullptr;
        delete labelControl_;
        labelControl_ = nullptr;
        return;
    }
    // An active label takes the control's state again.
    if (!labelControl_) labelControl_ = LabelMaker()(control, this);
    // Hidden while it is set up, so it is not seen in a wrong place or with an old caption.
    labelControl_->Hide();
    labelControl_->SetParent(control->Parent());
    labelControl_->FocusControl = dynamic_cast<TWinControl*>(control);
    labelControl_->SetAlignment(AlignmentFor(layout_));
    labelControl_->SetName(control->Name() + "Label");
    // An empty caption is replaced for good by the control's name, so Caption returns that name
    // from then on.
    if (caption_.empty()) caption_ = control->Name();
    labelControl_->SetCaption(caption_);
    // Has to come before AlignLabel, which leaves an invisible label alone. In the designer the
    // label shows even for a hidden control.
    labelControl_->SetVisible(control->Visible() || Designing(control));
    labelControl_->SetEnabled(control->Enabled());
    labelControl_->SetAutoSize(true);
    AlignLabel();
}

// The text is kept even without a label, and SetActive hands it on later; layout, indent and width
// limit work the same way.
void TSkBoundLabel::SetCaption(const std::string& value) {
    caption_ = value;
    if (!labelControl_) return;
    labelControl_->SetCaption(value);
    AlignLabel();
}

void TSkBoundLabel::SetLayout(TSkCaptionLayout value) {
    layout_ = value;
    if (!labelControl_) return;
    labelControl_->SetAlignment(AlignmentFor(value));
    AlignLabel();
}

void TSkBoundLabel::SetIndent(int value) {
    indent_ = value;
    if (labelControl_) AlignLabel();
}

void TSkBoundLabel::SetMaxWidth(int value) {
    maxWidth_ = value;
    if (labelControl_) AlignLabel();
}

TFont* TSkBoundLabel::Font() { return labelControl_ ? labelControl_->Font() : &font_; }

void TSkBoundLabel::SetFont(const TFont* font) {
    if (!labelControl_) return;
    labelControl_->SetFont(font);
    labelControl_->SetParent(Control()->Parent());
    AlignLabel();
}

// True is also the published default, so a label without the property reads as unchanged; setting
// it on such a label does nothing.
bool TSkBoundLabel::UseSkinColor() const {
    if (!labelControl_ || !HasProperty(*labelControl_, kUseSkinColor)) return true;
    return GetOrdinalProperty(*labelControl_, kUseSkinColor) != 0;
}

void TSkBoundLabel::SetUseSkinColor(bool value) {
    if (labelControl_ && HasProperty(*labelControl_, kUseSkinColor))
        SetOrdinalProperty(*labelControl_, kUseSkinColor, value ? 1 : 0);
}

namespace {

// A place reckoned with an indent of up to two thousand million pixels either
// way, held where the label's far edge still fits an int.
int HeldPlace(long long place, int extent) {
    // A place of 3000000000 for a label 50 wide is held at 2147483597, so place plus width is just
    // INT_MAX.
    return static_cast<int>(std::clamp<long long>(place, INT_MIN, static_cast<long long>(INT_MAX) - extent));
}

}  // namespace

// For a control at 100, 50 sized 120 by 24, a label of 40 by 16 and indent 2: left is 54, centre
// 140, right 180, above 32, below 76 and middle 54. The indent does not move the label sideways in
// the top and bottom layouts.
void TSkBoundLabel::AlignLabel() {
    TControl* c = Control();
    TLabel* l = labelControl_;
    if (!l || !l->Visible() || !c) return;
    // The limit goes first, because it can change the label's width and height, which are read
    // below.
    l->Constraints()->MaxWidth = maxWidth_;
    l->Constraints()->Changed();
    // An aligned label would be moved by its parent whatever its bounds; this also undoes the
    // alLeft of an earlier sclLeft layout.
    l->SetAlign(TAlign::alNone);
    // Reckoned in long long, so a huge indent cannot overflow before HeldPlace limits the result.
    const long long cLeft = c->Left(), cTop = c->Top(), width = l->Width(), height = l->Height();
    const int left = HeldPlace(cLeft - width - indent_ - kLeftGap, l->Width());
    const int centre = HeldPlace(cLeft + (c->Width() - width) / 2, l->Width());
    const int right = HeldPlace(cLeft + c->Width() - width, l->Width());
    const int above = HeldPlace(cTop - height - indent_, l->Height());
    const int below = HeldPlace(cTop + c->Height() + indent_, l->Height());
    const int middle = HeldPlace(cTop + (c->Height() - height) / 2, l->Height());
    switch (layout_) {
        case TSkCaptionLayout::sclLeft:
            l->SetBounds(left, middle, l->Width(), l->Height());
            // A control aligned to the left is placed by its parent, so the label joins that
            // alignment, with its bounds already set to the control's left.
            if (c->Align() == TAlign::alLeft) l->SetAlign(TAlign::alLeft);
            break;
        case TSkCaptionLayout::sclTopLeft: l->SetBounds(c->Left(), above, l->Width(), l->Height()); break;
        case TSkCaptionLayout::sclTopCenter: l->SetBounds(centre, above, l->Width(), l->Height()); break;
        case TSkCaptionLayout::sclTopRight: l->SetBounds(right, above, l->Width(), l->Height()); break;
        case TSkCaptionLayout::sclLeftTop:
            l->SetBounds(left, HeldPlace(cTop + kLeftTopDrop, l->Height()), l->Width(), l->Height());
            break;
        case TSkCaptionLayout::sclBottomLeft: l->SetBounds(c->Left(), below, l->Width(), l->Height()); break;
        case TSkCaptionLayout::sclBottomCenter: l->SetBounds(centre, below, l->Width(), l->Height()); break;
        case TSkCaptionLayout::sclBottomRight: l->SetBounds(right, below, l->Width(), l->Height()); break;
    }
    l->SetParent(c->Parent());
    // With a limit of 100 the text wraps once the label is 96 or wider. A limit of 0 leaves word
    // wrap as it was. The cast keeps a limit near INT_MIN from overflowing.
    if (maxWidth_ != 0) l->SetWordWrap(l->Width() >= static_cast<long long>(maxWidth_) - kLeftGap);
}
