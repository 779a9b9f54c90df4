/*
 * Publishes the skinned push button's properties and keeps the state behind them: style, margins,
 * drop-down menu and one image index per look. The setters here skip an equal value; those that
 * alter the picture end in Changed or ImagesChanged. Layout gathers the present state into a fresh
 * TSkButtonLayout at each call, and GlyphRect and GlyphProps build on it, so no geometry is stored
 * that could go stale. MouseDown takes presses on the split strip for the menu and leaves the
 * others to the shared button.
 */
#include "skin/controls/buttons/SkButton.h"

#include "ui/actions/CustomAction.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/ImageList.h"
#include "ui/menus/PopupMenu.h"

#include <algorithm>

namespace {

const TEnumInfo& ButtonStyleInfo() {
    static const TEnumInfo info("TButtonStyle", {"bsPushButton", "bsCommandLink", "bsSplitButton"});
    return info;
}

const TEnumInfo& ImageAlignmentInfo() {
    static const TEnumInfo info("TImageAlignment", {"iaLeft", "iaRight", "iaTop", "iaBottom", "iaCenter"});
    return info;
}

// One instance per look gives each image index property a plain function of its own, while all
// five values live in the one imageIndexes_ array. The 64-bit property value is narrowed to int.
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
    // Built once, at the first call, on top of TButton's class info. The defaults given here
    // repeat the initial values of the fields, such as 6 for contentMargin_ and -1 for the image
    // indexes, so change both together.
    static const TClassInfo info =
        TPublished<TSkButton>("TSkButton", TButton::StaticClass())
            .Object("SkinData", &TSkCtrlSkinData::StaticClass, &TSkButton::SkinData, nullptr)
            .Event("OnMouseEnter", &TSkButton::OnMouseEnter, &TSkButton::OnMouseEnter)
            .Event("OnMouseLeave", &TSkButton::OnMouseLeave, &TSkButton::OnMouseLeave)
            .Set("AnimatEvents", AnimatEventsInfo(), &TSkButton::AnimatEvents, &TSkButton::AnimatEvents,
                 kDefaultAnimatEvents)
            .Set("DisabledKind", DisabledKindInfo(), &TSkButton::DisabledKind, &TSkButton::SetDisabledKind,
                 kDefaultDisabledKind)
            .Boolean("ShowFocus", &TSkButton::ShowFocus, &TSkButton::SetShowFocus, true)
            .Boolean("Down", &TSkButton::Down, &TSkButton::SetDown, false)
            .Integer("FocusMargin", &TSkButton::FocusMargin, &TSkButton::SetFocusMargin, 1)
            .String("CommandLinkHint", &TSkButton::CommandLinkHint, &TSkButton::SetCommandLinkHint)
            .Integer("DisabledImageIndex", &GetIndex<ilDisabled>, &SetIndex<ilDisabled>, -1)
            .Object("DropDownMenu", &TPopupMenu::StaticClass, &TSkButton::DropDownMenu, &TSkButton::SetDropDownMenu)
            .Integer("HotImageIndex", &GetIndex<ilHot>, &SetIndex<ilHot>, -1)
            .Object("Images", &TCustomImageList::StaticClass, &TSkButton::Images, &TSkButton::SetImages)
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
    : TSkPushButton<TButton>(owner, Kind), imageMargins_(std::make_unique<TImageMargins>()) {
    // Margins are edited in place, without passing through SetImageMargins, so the object itself
    // has to report a change. The bare this is enough because the button owns the margins object.
    imageMargins_->OnChange = [this](TObject*) { ImagesChanged(); };
    // A button made in code is not read from form data and gets no Loaded call, so the skin data
    // is completed here too; Loaded repeats it once the stored properties are in.
    SkinData()->AfterOwnerLoaded();
}

void TSkButton::ActionChange(TObject* sender, bool checkDefaults) {
    TSkPushButton::ActionChange(sender, checkDefaults);
    // Comes after the shared handling, so the action's Enabled has the last word. A sender that is
    // not a TCustomAction sets nothing here.
    if (auto* action = dynamic_cast<TCustomAction*>(sender)) SetEnabled(action->Enabled());
}

void TSkButton::Loaded() {
    TButton::Loaded();
    SkinData()->AfterOwnerLoaded();
}

void TSkButton::Notification(TComponent* component, TOperation operation) {
    TSkPushButton<TButton>::Notification(component, operation);
    // Drops the pointer when the menu is freed; otherwise MouseDown would call Popup on a dead
    // object.
    if (operation == TOperation::opRemove && component == dropDownMenu_) dropDownMenu_ = nullptr;
}

// Takes the parameter type from the field, so the two cannot drift apart, and runs the given step
// only after a real change.
#define SK_BUTTON_SETTER(Name, field, after)  \
    void TSkButton::Set##Name(decltype(field) value) { \
        if (field == value) return;                    \
        field = value;                                 \
        after();                                       \
    }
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
    // Asks to be told when the menu is freed, which matters when it belongs to another owner than
    // the button. A late notice from a menu replaced since is ignored, as Notification compares
    // with the current one.
    if (value) value->FreeNotification(this);
}

void TSkButton::SetImageIndexOf(ImageLook look, int value) {
    if (imageIndexes_[look] == value) return;
    imageIndexes_[look] = value;
    ImagesChanged();
}

// The order of the tests is the priority: disabled, pressed, focused or default, then hot. A
// focused button under the mouse thus shows the selected image, not the hot one. Images must be
// assigned, since images_ is read without a test.
int TSkButton::CurrentImageIndex() const {
    const int state = CurrentState();
    ImageLook look = ilNormal;
    if (!Enabled()) look = ilDisabled;
    else if (state == lkPressed) look = ilPressed;
    else if (Focused() || state == lkDefault) look = ilSelected;
    else if (state == lkHot) look = ilHot;
    const int candidate = imageIndexes_[look];
    // With 5 images, ImageIndex 2 and PressedImageIndex -1 or 7, a pressed button shows image 2.
    return candidate >= 0 && candidate < images_->Count() ? candidate : imageIndexes_[ilNormal];
}

// Judged by ImageIndex alone: a button with only a HotImageIndex draws no image in any look.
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
    // The look is read at the moment of the call, so a layout taken before a press does not fit
    // the pressed button.
    l.Pressed = CurrentState() == lkPressed;
    return l;
}

TRect TSkButton::GlyphRect() const { return Layout().GlyphRect(); }

TSkGlyphButtonProps TSkButton::GlyphProps() const {
    TSkGlyphButtonProps p;
    p.Kind = TSkGlyphButtonKind::Button;
    p.Images = images_;
    p.ImageIndex = images_ ? CurrentImageIndex() : -1;
    p.SkinData = SkinData();
    p.GlyphRect = GlyphRect();
    // The braces turn the enumerator into an int, as std::min needs two values of one type.
    p.State = std::min(CurrentState(), int{lkPressed});
    p.Reflected = reflected_;
    p.Grayed = !Enabled();
    return p;
}

void TSkButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The strip covers the last kSplitStripWidth pixels, up to x = Width() - 1. A press there
    // returns early and never reaches the shared MouseDown, so it starts no ordinary press.
    if (style_ == TButtonStyle::bsSplitButton && dropDownMenu_ && x >= Width() - kSplitStripWidth && x < Width() &&
        y >= 0 && y < Height()) {
        menuShowing_ = true;
        Changed();
        // Clears the flag when Popup returns and also when it throws, so the button cannot stay in
        // its menu state.
        ScopeExit shown([this] {
            menuShowing_ = false;
            Changed();
        });
        // The menu opens at the button's lower left corner, given in screen coordinates.
        const TPoint at = ClientToScreen({0, Height()});
        dropDownMenu_->Popup(at.X, at.Y);
        return;
    }
    TSkPushButton<TButton>::MouseDown(button, shift, x, y);
}
