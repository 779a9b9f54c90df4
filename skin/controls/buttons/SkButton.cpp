#include "skin/controls/buttons/SkButton.h"

#include "skin/controls/buttons/HintsOff.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"

#include <algorithm>

bool ForcePressedLook = false;

namespace {

const TEnumInfo& ButtonStyleInfo() {
    static const TEnumInfo info("TButtonStyle", {"bsPushButton", "bsCommandLink", "bsSplitButton"});
    return info;
}

const TEnumInfo& ImageAlignmentInfo() {
    static const TEnumInfo info("TImageAlignment", {"iaLeft", "iaRight", "iaTop", "iaBottom", "iaCenter"});
    return info;
}

template <TSkButton::ImageLook L>
void SetIndex(TSkButton& b, std::int64_t v) {
    b.SetImageIndexOf(L, static_cast<int>(v));
}
template <TSkButton::ImageLook L>
std::int64_t GetIndex(const TSkButton& b) {
    return b.ImageIndexOf(L);
}

}  // namespace

const TClassInfo& TSkButton::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkButton>("TSkButton", TButton::StaticClass())
            .Object("SkinData", &TSkCtrlSkinData::StaticClass, &TSkButton::SkinData, nullptr)
            .Set("DisabledKind", DisabledKindInfo(), &TSkButton::DisabledKind, &TSkButton::SetDisabledKind,
                 kDefaultDisabledKind)
            .Boolean("ShowFocus", &TSkButton::ShowFocus, &TSkButton::SetShowFocus, true)
            .Boolean("Down", &TSkButton::Down, &TSkButton::SetDown, false)
            .Integer("FocusMargin", &TSkButton::FocusMargin, &TSkButton::SetFocusMargin, 1)
            .String("CommandLinkHint", &TSkButton::CommandLinkHint, &TSkButton::SetCommandLinkHint)
            .Integer("DisabledImageIndex", &GetIndex<ilDisabled>, &SetIndex<ilDisabled>, -1)
            .Integer("HotImageIndex", &GetIndex<ilHot>, &SetIndex<ilHot>, -1)
            .Enumeration("ImageAlignment", ImageAlignmentInfo(), &TSkButton::ImageAlignment,
                         &TSkButton::SetImageAlignment, 0)
            .Integer("ImageIndex", &GetIndex<ilNormal>, &SetIndex<ilNormal>, -1)
            .Object("ImageMargins", &TImageMargins::StaticClass, &TSkButton::ImageMargins,
                    &TSkButton::SetImageMargins)
            .Integer("PressedImageIndex", &GetIndex<ilPressed>, &SetIndex<ilPressed>, -1)
            .Integer("SelectedImageIndex", &GetIndex<ilSelected>, &SetIndex<ilSelected>, -1)
            .Integer("ContentMargin", &TSkButton::ContentMargin, &TSkButton::SetContentMargin, 6)
            .Enumeration("Style", ButtonStyleInfo(), &TSkButton::Style, &TSkButton::SetStyle, 0)
            .Boolean("Reflected", &TSkButton::Reflected, &TSkButton::SetReflected, false)
            .Boolean("WordWrap", &TSkButton::WordWrap, &TSkButton::SetWordWrap, true)
            .Build();
    return info;
}

TSkButton::TSkButton(TComponent* owner)
    : TButton(owner), parts_(*this, Kind, false), imageMargins_(std::make_unique<TImageMargins>()) {
    imagesLink_.OnChange = [this](TObject*) { ImagesChanged(); };
    imageMargins_->OnChange = [this](TObject*) { ImagesChanged(); };
    SkinData()->AfterOwnerLoaded();
}

TSkButton::~TSkButton() {
    if (images_) images_->UnRegisterChanges(&imagesLink_);
    StopFade();
}

void TSkButton::Loaded() {
    TButton::Loaded();
    SkinData()->AfterOwnerLoaded();
}

void TSkButton::Notification(TComponent* component, TOperation operation) {
    TButton::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == images_) SetImages(nullptr);
    else if (component == dropDownMenu_) dropDownMenu_ = nullptr;
}

void TSkButton::Changed() { SkinData()->InvalidateOwner(false); }

void TSkButton::ImagesChanged() {
    if (images_) Changed();
}

void TSkButton::SetDisabledKind(TSkDisabledKind value) {
    if (value == parts_.DisabledKind) return;
    parts_.DisabledKind = value;
    if (!ComponentState().Contains(TComponentStateItem::csLoading)) Changed();
}

void TSkButton::SetDown(bool value) {
    if (value == down_) return;
    down_ = value;
    if (!ComponentState().Contains(TComponentStateItem::csLoading)) Changed();
}

#define SK_BUTTON_SETTER(Name, field, after)  \
    void TSkButton::Set##Name(decltype(field) value) { \
        if (field == value) return;                    \
        field = value;                                 \
        after();                                       \
    }
SK_BUTTON_SETTER(ShowFocus, showFocus_, Changed)
SK_BUTTON_SETTER(Reflected, reflected_, Changed)
SK_BUTTON_SETTER(Style, style_, Changed)
SK_BUTTON_SETTER(ContentMargin, contentMargin_, Changed)
SK_BUTTON_SETTER(WordWrap, wordWrap_, Changed)
SK_BUTTON_SETTER(ImageAlignment, imageAlignment_, ImagesChanged)
#undef SK_BUTTON_SETTER

void TSkButton::SetCommandLinkHint(const std::string& value) {
    if (commandLinkHint_ == value) return;
    commandLinkHint_ = value;
    Changed();
}

void TSkButton::SetDropDownMenu(TPopupMenu* value) {
    if (dropDownMenu_ == value) return;
    dropDownMenu_ = value;
    if (value) value->FreeNotification(this);
}

void TSkButton::SetImageIndexOf(ImageLook look, int value) {
    if (imageIndexes_[look] == value) return;
    imageIndexes_[look] = value;
    ImagesChanged();
}

void TSkButton::SetImages(TCustomImageList* value) {
    if (images_) images_->UnRegisterChanges(&imagesLink_);
    images_ = value;
    if (images_) {
        images_->RegisterChanges(&imagesLink_);
        images_->FreeNotification(this);
    }
    Changed();
}

int TSkButton::CurrentState() const {
    const auto state = HandleAllocated() ? platform::SendMessage(const_cast<TSkButton*>(this)->Handle(), platform::BM_GETSTATE, 0, 0) : 0;
    if ((state & platform::BST_PUSHED) || ForcePressedLook || down_ || menuShowing_) return lkPressed;
    if (!ComponentState().Contains(TComponentStateItem::csDesigning) && SkinData()->InHotState()) return lkHot;
    return Default() ? lkDefault : lkNormal;
}

int TSkButton::SectionState(int look) const {
    const TSkGeneralData* section = SectionData();
    const int states = section ? section->StateCount : 1;
    if (look == lkDefault && states < 4) return std::min(int{lkHot}, states - 1);
    return std::max(0, std::min(look, states - 1));
}

int TSkButton::CurrentImageIndex() const {
    const int state = CurrentState();
    ImageLook look = ilNormal;
    if (!Enabled()) look = ilDisabled;
    else if (state == lkPressed) look = ilPressed;
    else if (Focused() || state == lkDefault) look = ilSelected;
    else if (state == lkHot) look = ilHot;
    const int candidate = imageIndexes_[look];
    return candidate >= 0 && candidate < images_->Count() ? candidate : imageIndexes_[ilNormal];
}

bool TSkButton::HasImage() const {
    return images_ && imageIndexes_[ilNormal] >= 0 && imageIndexes_[ilNormal] < images_->Count();
}

TSkButtonLayout TSkButton::Layout() const {
    TSkButtonLayout l;
    l.Width = Width();
    l.Height = Height();
    l.ContentMargin = contentMargin_;
    l.Style = style_;
    l.Alignment = imageAlignment_;
    l.HasImage = HasImage();
    if (images_) {
        l.ImageWidth = images_->Width();
        l.ImageHeight = images_->Height();
    }
    l.MarginLeft = imageMargins_->Left();
    l.MarginTop = imageMargins_->Top();
    l.MarginRight = imageMargins_->Right();
    l.MarginBottom = imageMargins_->Bottom();
    l.Pressed = CurrentState() == lkPressed;
    return l;
}

const TSkGeneralData* TSkButton::SectionData() const {
    const TSkCtrlSkinData& data = *SkinData();
    if (!data.HasSkin() || data.SectionIndex < 0) return nullptr;
    const auto& sections = data.SkinManager()->Skin().GeneralData;
    return data.SectionIndex < static_cast<int>(sections.size()) ? &sections[static_cast<std::size_t>(data.SectionIndex)]
                                                                : nullptr;
}

TRect TSkButton::GlyphRect() const { return Layout().GlyphRect(); }

TSkGlyphButtonProps TSkButton::GlyphProps() const {
    TSkGlyphButtonProps p;
    p.Kind = TSkGlyphButtonKind::Button;
    p.Images = images_;
    p.ImageIndex = images_ ? CurrentImageIndex() : -1;
    p.SkinData = SkinData();
    p.GlyphRect = GlyphRect();
    p.State = std::min(CurrentState(), int{lkPressed});
    p.Reflected = reflected_;
    p.Grayed = !Enabled();
    return p;
}

void TSkButton::FadeTo(bool quick, TxAnimatEvent event) {
    ChangeStateWithFade(activeFade_, *SkinData(), quick, 1, AnimEventAllowed(event, AnimatEvents, nullptr));
}

void TSkButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (style_ == TButtonStyle::bsSplitButton && dropDownMenu_ && x >= Width() - kSplitStripWidth && x < Width() &&
        y >= 0 && y < Height()) {
        menuShowing_ = true;
        Changed();
        ScopeExit shown([this] {
            menuShowing_ = false;
            Changed();
        });
        const TPoint at = ClientToScreen({0, Height()});
        dropDownMenu_->Popup(at.X, at.Y);
        return;
    }
    TSkCtrlSkinData& data = *SkinData();
    if (data.HasSkin() && Enabled() && !ComponentState().Contains(TComponentStateItem::csDesigning)) {
        data.DeferPaint = false;
        pressSeen_ = true;
        if (button == TMouseButton::mbLeft && !down_) {
            // Hints stay off while the press repaints, and come back even when that throws.
            THintsOff hints;
            data.DeferPaint = data.CalcDeferPaint();
            data.BgDirty = false;
            TButton::MouseDown(button, shift, x, y);
            FadeTo(true, TxAnimatEvent::aeMouseDown);
            return;
        }
    }
    TButton::MouseDown(button, shift, x, y);
}

void TSkButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (ComponentState().Contains(TComponentStateItem::csDestroying)) return;
    TSkCtrlSkinData& data = *SkinData();
    if (data.HasSkin() && Enabled() && !ComponentState().Contains(TComponentStateItem::csDesigning)) {
        // A release without its press (the press went to another window) is not ours.
        if (!pressSeen_) return;
        pressSeen_ = false;
        if (button == TMouseButton::mbLeft) {
            if (activeFade_ && activeFade_->Enabled()) StopFade();
            TButton::MouseUp(button, shift, x, y);
            if (ComponentState().Contains(TComponentStateItem::csDestroying)) return;
            data.DeferPaint = false;
            data.BgDirty = false;
            FadeTo(true, TxAnimatEvent::aeMouseUp);
            return;
        }
    }
    TButton::MouseUp(button, shift, x, y);
}
