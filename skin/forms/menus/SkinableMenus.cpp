/*
 * Puts the skin's owner-draw handlers on the application's menu items and takes them off again. A
 * change of the skin's active state runs from UpdateMenus through SetActive to ApplyActive, which
 * walks the component tree from Application and sorts what it finds into main menus, popup menus
 * and loose items. The handlers are small functors that carry the TSkinableMenus they belong to,
 * so unhooking can leave foreign handlers alone. hookedItems_ mirrors which items carry such a
 * handler, which is why the hooking code calls TrackHooks after it changes an item's events.
 */
#include "skin/forms/menus/SkinableMenus.h"

#include "skin/core/manager/SkinManager.h"

#include "ui/controls/TextAlignment.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Application.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

namespace {

constexpr int kDefaultSkinBorder = 3;
const char* const kMainMenuSection = "MAINMENU";
const char* const kBordersMask = "BORDERSMASK";

// The handlers are these functors, so an item's event can be told as this
// object's own when it is unhooked.

struct PopupDrawHook {
    TSkinableMenus* menus;
    void operator()(TObject* sender, TCanvas* canvas, TRect rect, TOwnerDrawState state) const {
        menus->DrawPopupItem(sender, canvas, rect, state);
    }
};
struct PopupMeasureHook {
    TSkinableMenus* menus;
    void operator()(TObject* sender, TCanvas* canvas, int& width, int& height) const {
        menus->MeasurePopupItem(sender, canvas, width, height);
    }
};
struct MainDrawHook {
    TSkinableMenus* menus;
    void operator()(TObject* sender, TCanvas* canvas, TRect rect, TOwnerDrawState state) const {
        menus->DrawMainMenuItem(sender, canvas, rect, state);
    }
};
struct MainMeasureHook {
    TSkinableMenus* menus;
    void operator()(TObject* sender, TCanvas* canvas, int& width, int& height) const {
        menus->MeasureMainMenuItem(sender, canvas, width, height);
    }
};

// True when the event holds a functor of type Hook made for these very menus. target() gives null
// for an empty event or one holding another type, so a form's own handler fails the test, and so
// does a hook of another TSkinableMenus.
template <typename Hook, typename Event>
bool IsOwnHook(const Event& event, const TSkinableMenus* menus) {
    const Hook* hook = event.template target<Hook>();
    return hook && hook->menus == menus;
}

// Takes away whichever of the menus' own handlers the item has.
void UnhookItem(TMenuItem& item, const TSkinableMenus* menus) {
    if (IsOwnHook<PopupDrawHook>(item.OnAdvancedDrawItem, menus) || IsOwnHook<MainDrawHook>(item.OnAdvancedDrawItem, menus))
        item.OnAdvancedDrawItem = nullptr;
    if (IsOwnHook<PopupMeasureHook>(item.OnMeasureItem, menus) || IsOwnHook<MainMeasureHook>(item.OnMeasureItem, menus))
        item.OnMeasureItem = nullptr;
}

// Hooking fills empty events alone, so an item that already has a handler of its own keeps it and
// may end up with one of the two hooks. Unhooking clears just the popup hooks; main-menu hooks
// stay.
void HookPopupItem(TMenuItem& item, TSkinableMenus* menus, bool on) {
    if (on) {
        if (!item.OnAdvancedDrawItem) item.OnAdvancedDrawItem = PopupDrawHook{menus};
        if (!item.OnMeasureItem) item.OnMeasureItem = PopupMeasureHook{menus};
        menus->TrackHooks(item);
        return;
    }
    if (IsOwnHook<PopupDrawHook>(item.OnAdvancedDrawItem, menus)) item.OnAdvancedDrawItem = nullptr;
    if (IsOwnHook<PopupMeasureHook>(item.OnMeasureItem, menus)) item.OnMeasureItem = nullptr;
    menus->TrackHooks(item);
}

// Hooks everything beneath the item at any depth, but not the item itself, so a popup's invisible
// root can be passed in.
void HookPopupTree(TMenuItem& item, TSkinableMenus* menus, bool on) {
    for (int i = 0; i < item.Count(); ++i) {
        HookPopupItem(*item.Items(i), menus, on);
        HookPopupTree(*item.Items(i), menus, on);
    }
}

// A top item hangs directly under the menu's root item, which has no parent itself. An item in a
// submenu fails because its parent has a parent, and a popup's first level fails on the menu's
// type.
bool IsMainMenuTopItem(const TMenuItem& item) {
    const TMenuItem* parent = item.Parent();
    return parent && !parent->Parent() && dynamic_cast<TMainMenu*>(parent->Menu());
}

}  // namespace

const TClassInfo& TSkinableMenus::StaticClass() {
    using M = TSkinableMenus;
    // Built once, on the first call. The trailing numbers repeat the initial values of the fields
    // in the class (Margin 2, BorderWidth 3, Spacing 8), so change both together.
    static const TClassInfo info =
        TPublished<M>("TSkinableMenus", TComponent::StaticClass())
            .Integer("Margin", [](const M& m) { return m.Margin; }, [](M& m, int v) { m.Margin = v; }, 2)
            .Enumeration("Alignment", AlignmentInfo(), [](const M& m) { return m.Alignment; },
                         [](M& m, std::int64_t v) { m.Alignment = static_cast<TAlignment>(v); },
                         static_cast<std::int64_t>(TAlignment::taLeftJustify))
            .Integer("BevelWidth", [](const M& m) { return m.BevelWidth; }, [](M& m, int v) { m.BevelWidth = v; }, 0)
            .Integer("BorderWidth", [](const M& m) { return m.BorderWidth; }, [](M& m, int v) { m.BorderWidth = v; },
                     3)
            .Object("CaptionFont", &TFont::StaticClass, &M::CaptionFont,
                    [](M& m, TObject* font) { m.CaptionFont()->Assign(dynamic_cast<TPersistent*>(font)); })
            .Integer("SkinBorderWidth", &M::SkinBorderWidth, &M::SetSkinBorderWidth)
            .Integer("Spacing", [](const M& m) { return m.Spacing; }, [](M& m, int v) { m.Spacing = v; }, 8)
            .Event("OnDrawItem", &M::OnDrawItem, &M::OnDrawItem)
            .Build();
    return info;
}

// The manager becomes the owner and is also kept as a reference, so it must not be null and must
// outlive the menus.
TSkinableMenus::TSkinableMenus(TSkinManager* manager) : TComponent(manager), manager_(*manager) {}

TSkinableMenus::~TSkinableMenus() {
    if (active_) {
        // Cleared first, because ApplyActive reads the flag and would otherwise hook everything
        // again.
        active_ = false;
        ApplyActive();
    }
    // Items of forms the walk does not reach, and menus hooked one by one,
    // keep no handler of these menus.
    for (TComponent* component : hookedItems_) {
        RemoveFreeNotification(component);
        // UnhookItem is used here rather than the Hook functions because those call TrackHooks,
        // which would erase from the set while this loop walks it.
        if (auto* item = dynamic_cast<TMenuItem*>(component)) UnhookItem(*item, this);
    }
}

void TSkinableMenus::TrackHooks(TMenuItem& item) {
    TComponent* component = &item;
    const bool hooked = IsOwnHook<PopupDrawHook>(item.OnAdvancedDrawItem, this) ||
                        IsOwnHook<PopupMeasureHook>(item.OnMeasureItem, this) ||
                        IsOwnHook<MainDrawHook>(item.OnAdvancedDrawItem, this) ||
                        IsOwnHook<MainMeasureHook>(item.OnMeasureItem, this);
    // Nothing to do when the set already agrees with the item. This keeps one free notification
    // per hooked item, asked for on entry and withdrawn on leaving, however often the item is
    // hooked.
    if (hooked == (hookedItems_.count(component) != 0)) return;
    if (hooked) {
        hookedItems_.insert(component);
        component->FreeNotification(this);
    } else {
        hookedItems_.erase(component);
        RemoveFreeNotification(component);
    }
}

void TSkinableMenus::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // The pointer serves as a mere key here, so a component on its way out is not touched and one
    // that was not in the set does no harm.
    if (operation == TOperation::opRemove) hookedItems_.erase(component);
}

TSkMenuItemType MenuItemTypeOf(const TMenuItem& item) {
    const std::string& caption = item.Caption();
    // A lone "-" must be tested before the caption form, whose first and last character would be
    // the same dash. "--" has two characters and counts as a caption item, while "-Open" is a
    // normal one.
    if (caption == "-") return TSkMenuItemType::smDivider;
    if (caption.size() > 1 && caption.front() == '-' && caption.back() == '-') return TSkMenuItemType::smCaption;
    return TSkMenuItemType::smNormal;
}

int TSkinableMenus::SkinBorderWidth() const {
    // Any value from 0 up counts as measured, so the mask is looked up again after a negative
    // value has been stored.
    if (skinBorderWidth_ >= 0) return skinBorderWidth_;
    const int section = manager_.FindSectionIndex(kMainMenuSection);
    const int mask = section < 0 ? -1 : manager_.Skin().FindOwnMaskIndex(kMainMenuSection, kBordersMask);
    if (mask < 0) {
        skinBorderWidth_ = 0;
    } else {
        const int width = manager_.Skin().Masks.at(static_cast<std::size_t>(mask)).BorderSize;
        skinBorderWidth_ = width > 0 ? width : kDefaultSkinBorder;
    }
    return skinBorderWidth_;
}

void TSkinableMenus::SetActive(bool value) {
    // An unchanged value does no work. To hook menus that were added while the state stayed the
    // same, call ApplyActive directly.
    if (value == active_) return;
    active_ = value;
    ApplyActive();
}

void TSkinableMenus::UpdateMenus() { SetActive(manager_.SkinData().IsActive); }

void TSkinableMenus::ApplyActive() {
    if (manager_.ComponentState().Contains(TComponentStateItem::csDesigning) || !Application) return;
    // Main menus follow Active alone; popups also need the manager's SkinnedPopups. When inactive
    // both are false, and the walk unhooks.
    HookOwnedMenus(*Application, active_, active_ && manager_.SkinnedPopups());
}

void TSkinableMenus::HookOwnedMenus(TComponent& owner, bool mainOn, bool popupsOn) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* component = owner.Components(i);
        if (auto* main = dynamic_cast<TMainMenu*>(component)) {
            HookMainMenu(*main, mainOn);
            // HookMenuItems works on the children of what it gets, so the top items keep their
            // main-menu hooks and their submenus get popup hooks.
            for (int k = 0; k < main->Items()->Count(); ++k) HookMenuItems(*main->Items()->Items(k), popupsOn);
        } else if (auto* popup = dynamic_cast<TPopupMenu*>(component)) {
            HookPopupMenu(*popup, popupsOn);
        } else if (auto* item = dynamic_cast<TMenuItem*>(component); item && !dynamic_cast<TMainMenu*>(item->Menu())) {
            // Items that are components of their owner are met here as well as through their
            // popup. Hooking twice changes nothing. Items of a main menu are left to the branch
            // above, while an item without a menu is let through.
            HookMenuItems(*item, popupsOn);
        }
        HookOwnedMenus(*component, mainOn, popupsOn);
    }
}

void TSkinableMenus::HookPopupMenu(TPopupMenu& menu, bool on) {
    // Owner draw needs SkinnedPopups too, whereas the items below are hooked by the argument
    // alone.
    menu.SetOwnerDraw(on && manager_.SkinnedPopups());
    if (on)
        menu.MenuAnimation.Include(TMenuAnimations::maNone);
    else
        menu.MenuAnimation.Exclude(TMenuAnimations::maNone);
    HookPopupTree(*menu.Items(), this, on);
}

void TSkinableMenus::HookMenuItems(TMenuItem& item, bool on) {
    for (int i = 0; i < item.Count(); ++i) {
        TMenuItem& child = *item.Items(i);
        // A main menu's top item must not get popup hooks when hooking, as it is drawn by the
        // main-menu handlers. When unhooking it is passed on like the others.
        if (!(on && IsMainMenuTopItem(child))) HookPopupItem(child, this, on);
        HookMenuItems(child, on);
    }
}

void TSkinableMenus::HookMainMenu(TMainMenu& menu, bool on) {
    TMenuItem& items = *menu.Items();
    for (int i = 0; i < items.Count(); ++i) {
        TMenuItem& item = *items.Items(i);
        if (on) {
            if (!manager_.SkinData().IsActive) continue;
            // Leaves the menu as it was, its owner-draw setting included.
            if (!manager_.SkinnedPopups()) return;
            // Here handlers already present are replaced, unlike in HookPopupItem.
            item.OnAdvancedDrawItem = MainDrawHook{this};
            item.OnMeasureItem = MainMeasureHook{this};
        } else {
            if (IsOwnHook<MainDrawHook>(item.OnAdvancedDrawItem, this)) item.OnAdvancedDrawItem = nullptr;
            if (IsOwnHook<MainMeasureHook>(item.OnMeasureItem, this)) item.OnMeasureItem = nullptr;
        }
        TrackHooks(item);
    }
    // A menu being destroyed or without items keeps its owner-draw setting.
    if (!menu.ComponentState().Contains(TComponentStateItem::csDestroying) && items.Count() > 0) menu.SetOwnerDraw(on);
}

void TSkinableMenus::HookMainMenuItem(TMenuItem& item, bool on) {
    if (!on) {
        HookPopupItem(item, this, false);
        if (IsOwnHook<MainDrawHook>(item.OnAdvancedDrawItem, this)) item.OnAdvancedDrawItem = nullptr;
        if (IsOwnHook<MainMeasureHook>(item.OnMeasureItem, this)) item.OnMeasureItem = nullptr;
        // HookPopupItem has tracked the item already, but at that point a main-menu hook could
        // still be on it, so the set is brought up to date once more.
        TrackHooks(item);
    } else if (IsMainMenuTopItem(item)) {
        item.OnAdvancedDrawItem = MainDrawHook{this};
        item.OnMeasureItem = MainMeasureHook{this};
        TrackHooks(item);
    } else if (manager_.SkinnedPopups()) {
        HookPopupItem(item, this, true);
    }
}
