/*
 * Keeps the properties and the normal, hot or pressed state of a title-bar item and passes changes
 * on to its bar. Most setters store a value and, if it differs, call ItemChanged, which measures
 * the item again when asked, drops the fade's pictures and has the bar repaint. Nothing is
 * measured or painted while the form is loading or being destroyed; the value is only stored.
 * CurrentState combines the stored state with Down and an open menu, so code that needs the look
 * must ask it and not state_.
 */
#include "skin/forms/titlebar/TitleBarItem.h"

#include "skin/forms/titlebar/ItemAnimation.h"
#include "skin/forms/titlebar/TitleBar.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Form.h"
#include "ui/forms/HintWindow.h"
#include "ui/graphics/Bitmap.h"
#include "ui/menus/PopupMenu.h"

#include <cstdint>

namespace {

const TEnumInfo& ItemStyleInfo() {
    // The list carries names only, so its order has to follow the values of TxBtnStyle.
    static const TEnumInfo info("TxBtnStyle", {"bsButton", "bsMenu", "bsTab", "bsSpacing", "bsInfo"});
    return info;
}

const TEnumInfo& ItemAlignInfo() {
    static const TEnumInfo info("TxItemAlign", {"tbaLeft", "tbaRight", "tbaCenter", "tbaCenterInSpace"});
    return info;
}

}  // namespace

const TClassInfo& TxTitleBarItem::StaticClass() {
    static const TClassInfo info =
        TPublished<TxTitleBarItem>("TxTitleBarItem", TCollectionItem::StaticClass())
            .String("Name", &TxTitleBarItem::Name, &TxTitleBarItem::Name)
            .Object("Glyph", &TBitmap::StaticClass, &TxTitleBarItem::Glyph, &TxTitleBarItem::SetGlyph)
            .Boolean("Enabled", &TxTitleBarItem::Enabled, &TxTitleBarItem::Enabled, true)
            .String("Hint", &TxTitleBarItem::Hint, &TxTitleBarItem::Hint)
            .Boolean("Visible", &TxTitleBarItem::Visible, &TxTitleBarItem::SetVisible, true)
            .String("Caption", &TxTitleBarItem::Caption, &TxTitleBarItem::SetCaption)
            .Integer("NumGlyphs", &TxTitleBarItem::NumGlyphs, &TxTitleBarItem::SetNumGlyphs, 1)
            .Integer("ImageIndex", &TxTitleBarItem::ImageIndex, &TxTitleBarItem::SetImageIndex, -1)
            .Enumeration("Style", ItemStyleInfo(), &TxTitleBarItem::Style, &TxTitleBarItem::SetStyle,
                         static_cast<std::int64_t>(TxBtnStyle::bsButton))
            .Enumeration("Align", ItemAlignInfo(), &TxTitleBarItem::Align, &TxTitleBarItem::SetAlign,
                         static_cast<std::int64_t>(TxItemAlign::tbaLeft))
            .Event("OnMouseUp", &TxTitleBarItem::OnMouseUp, &TxTitleBarItem::OnMouseUp)
            .Event("OnMouseDown", &TxTitleBarItem::OnMouseDown, &TxTitleBarItem::OnMouseDown)
            .Event("OnMouseLeave", &TxTitleBarItem::OnMouseLeave, &TxTitleBarItem::OnMouseLeave)
            .Event("OnMouseEnter", &TxTitleBarItem::OnMouseEnter, &TxTitleBarItem::OnMouseEnter)
            .Integer("Height", &TxTitleBarItem::Height, &TxTitleBarItem::SetHeight, 18)
            .Integer("Width", &TxTitleBarItem::Width, &TxTitleBarItem::SetWidth, 22)
            .Boolean("AutoSize", &TxTitleBarItem::AutoSize, &TxTitleBarItem::SetAutoSize, true)
            .Object("DropdownMenu", &TPopupMenu::StaticClass, &TxTitleBarItem::DropdownMenu,
                    &TxTitleBarItem::SetDropdownMenu)
            .Integer("Spacing", &TxTitleBarItem::Spacing, &TxTitleBarItem::SetSpacing, 4)
            .Object("FontData", &TxFontData::StaticClass, [](TxTitleBarItem& item) { return &item.FontData(); },
                    nullptr)
            .Boolean("ShowHint", &TxTitleBarItem::ShowHint, &TxTitleBarItem::ShowHint, false)
            .Event("OnClick", &TxTitleBarItem::OnClick, &TxTitleBarItem::OnClick)
            .String("SkinSection", &TxTitleBarItem::SkinSection, &TxTitleBarItem::SetSkinSection)
            .Integer("HotImageIndex", &TxTitleBarItem::HotImageIndex, &TxTitleBarItem::SetHotImageIndex, -1)
            .Integer("DisabledImageIndex", &TxTitleBarItem::DisabledImageIndex,
                     &TxTitleBarItem::SetDisabledImageIndex, -1)
            .Integer("PressedImageIndex", &TxTitleBarItem::PressedImageIndex, &TxTitleBarItem::SetPressedImageIndex,
                     -1)
            .Boolean("Down", &TxTitleBarItem::Down, &TxTitleBarItem::SetDown, false)
            // its place in the collection, which the stream keeps by order
            .Integer("Index", &TxTitleBarItem::Index, &TxTitleBarItem::SetIndex)
            .Stored([](const TxTitleBarItem&) { return false; })
            .Build();
    return info;
}

TxTitleBarItem::TxTitleBarItem(TCollection* collection)
    : TCollectionItem(nullptr), glyph_(std::make_unique<TBitmap>()), fontData_(std::make_unique<TxFontData>()) {
    // The form's window exists before the item, so the font data has a window to tell.
    if (auto* items = dynamic_cast<TxTitleItems*>(collection); items && items->Bar() && items->Bar()->Form()) {
        TCustomForm* form = items->Bar()->Form();
        if (!form->IsDestroying()) fontData_->NotifyWindow = form->Handle();
    }
    // The base was given no collection, so the item joins only now, when its glyph and font data
    // exist. Until here TitleBar() finds no bar, which is why the code above casts the parameter
    // instead.
    SetCollection(collection);
    if (Name.empty()) Name = "TxTitleBarItem";
}

TxTitleBarItem::~TxTitleBarItem() {
    // The fade holds a reference to this item. Members are destroyed in reverse order of
    // declaration, so without this reset the fade would still exist after glyph_ and fontData_
    // were gone.
    Animation.reset();
    hintWindow_.reset();
}

TSkTitleBar* TxTitleBarItem::TitleBar() const {
    const auto* items = dynamic_cast<const TxTitleItems*>(Collection());
    // Null for an item in no collection or in one of another type; callers have to test for it.
    return items ? items->Bar() : nullptr;
}

bool TxTitleBarItem::FormUsable() const {
    const TSkTitleBar* bar = TitleBar();
    return bar && bar->Form() && !bar->Form()->IsLoading() && !bar->Form()->IsDestroying();
}

void TxTitleBarItem::ItemChanged(bool resize) {
    // This test also guarantees that TitleBar() is not null below. Measuring comes before
    // UpdateBar so that the repaint finds the new size; with AutoSize off the width and height
    // stay as set.
    if (!FormUsable()) return;
    if (resize && autoSize_) ComputeContentSize(false);
    if (Animation) Animation->DropPictures();
    TitleBar()->UpdateBar();
}

void TxTitleBarItem::SetDropdownMenu(TPopupMenu* menu) {
    dropdownMenu_ = menu;
    // The bar hears of the menu's end whoever owns it, and forgets it then.
    if (TSkTitleBar* bar = TitleBar(); bar && menu) menu->FreeNotification(bar);
}

void TxTitleBarItem::SetGlyph(const TBitmap* glyph) {
    // The item keeps its own bitmap and takes over the content, so the caller's glyph stays the
    // caller's. There is no test for an equal picture: each call repaints.
    glyph_->Assign(glyph);
    ItemChanged(true);
}

namespace {

// Stores a new value and reports whether it changed.
template <typename T>
bool StoreTitleItemValue(T& field, const T& value) {
    // An unchanged value ends here, which saves the setters a new measuring and a synchronous
    // repaint of the title.
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

void TxTitleBarItem::SetVisible(bool value) {
    if (StoreTitleItemValue(visible_, value)) ItemChanged(true);
}
void TxTitleBarItem::SetCaption(const std::string& value) {
    if (StoreTitleItemValue(caption_, value)) ItemChanged(true);
}
void TxTitleBarItem::SetNumGlyphs(int value) {
    if (StoreTitleItemValue(numGlyphs_, value)) ItemChanged(true);
}
void TxTitleBarItem::SetStyle(TxBtnStyle value) {
    if (StoreTitleItemValue(style_, value)) ItemChanged(true);
}
void TxTitleBarItem::SetAlign(TxItemAlign value) {
    if (StoreTitleItemValue(align_, value)) ItemChanged(true);
}
void TxTitleBarItem::SetWidth(int value) {
    if (StoreTitleItemValue(width_, value)) ItemChanged(true);
}
void TxTitleBarItem::SetHeight(int value) {
    if (StoreTitleItemValue(height_, value)) ItemChanged(true);
}
void TxTitleBarItem::SetAutoSize(bool value) {
    if (StoreTitleItemValue(autoSize_, value)) ItemChanged(true);
}
void TxTitleBarItem::SetSpacing(int value) {
    if (StoreTitleItemValue(spacing_, value)) ItemChanged(true);
}
void TxTitleBarItem::SetGroupIndex(int value) {
    // The group has no part in the item's size, so a repaint without measuring is enough.
    if (StoreTitleItemValue(groupIndex_, value)) Repaint();
}

void TxTitleBarItem::SetSkinSection(const std::string& value) {
    if (!StoreTitleItemValue(skinSection_, value)) return;
    // Called before the repaint, so that a handler can update what it keeps for the section first.
    // An empty std::function would throw if called, hence the test.
    if (SectionChanged) SectionChanged(*this);
    Repaint();
}

void TxTitleBarItem::LeavePressedForImageChange() {
    // Only the stored state is let go. While Down is set or the menu is open, CurrentState still
    // answers pressed. The setters call this before comparing, so it happens even when the index
    // stays the same.
    if (CurrentState() == kItemPressed) SetState(kItemNormal);
}

void TxTitleBarItem::SetImageIndex(int value) {
    LeavePressedForImageChange();
    if (StoreTitleItemValue(imageIndex_, value)) ItemChanged(true);
}
void TxTitleBarItem::SetHotImageIndex(int value) {
    LeavePressedForImageChange();
    // Unlike ImageIndex, the hot, pressed and disabled indexes do not cause the item to be
    // measured again.
    if (StoreTitleItemValue(hotImageIndex_, value)) Repaint();
}
void TxTitleBarItem::SetPressedImageIndex(int value) {
    LeavePressedForImageChange();
    if (StoreTitleItemValue(pressedImageIndex_, value)) Repaint();
}
void TxTitleBarItem::SetDisabledImageIndex(int value) {
    LeavePressedForImageChange();
    if (StoreTitleItemValue(disabledImageIndex_, value)) Repaint();
}

void TxTitleBarItem::SetDown(bool value) {
    if (value == down_) return;
    down_ = value;
    // The stored state follows Down, so releasing it leaves the item normal rather than hot,
    // unless an open menu still holds it pressed.
    SetState(value ? kItemPressed : kItemNormal);
    Repaint();
}

// The condition groups as (menuShown_ || down_), so either one overrides state_.
int TxTitleBarItem::CurrentState() const { return menuShown_ || down_ ? kItemPressed : state_; }

void TxTitleBarItem::SetState(int state) {
    if (state == state_) return;
    // While the menu is open a different state is stored as pressed: with state_ hot,
    // SetState(kItemNormal) stores 2, not 0. Nothing is repainted here; that is left to the
    // caller.
    state_ = menuShown_ ? kItemPressed : state;
}

void TxTitleBarItem::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TxTitleBarItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // The fields are written directly, not through the setters, so copying neither measures nor
    // repaints. A caller that wants the result shown has to call ItemChanged.
    autoSize_ = other->autoSize_;
    align_ = other->align_;
    caption_ = other->caption_;
    Enabled = other->Enabled;
    glyph_->Assign(other->glyph_.get());
    groupIndex_ = other->groupIndex_;
    Hint = other->Hint;
    imageIndex_ = other->imageIndex_;
    Name = other->Name;
    numGlyphs_ = other->numGlyphs_;
    style_ = other->style_;
    visible_ = other->visible_;
    OnMouseDown = other->OnMouseDown;
    OnMouseUp = other->OnMouseUp;
}

const TClassInfo& TxTitleItems::StaticClass() {
    static const TClassInfo info = TPublished<TxTitleItems>("TxTitleItems", TCollection::StaticClass()).Build();
    return info;
}

// The item class given here makes the static casts in Items() and Add() valid. The bar is still
// being constructed when it creates this collection, so its pointer may be stored but not yet
// used; bar_ is what TitleBar() returns later.
TxTitleItems::TxTitleItems(TSkTitleBar* bar) : TCollection(TxTitleBarItem::StaticClass(), bar), bar_(bar) {}
