/*
 * Keeps the manager's settings and turns each change into the reload, broadcast or event it needs.
 * The first manager made becomes the default and, outside the designer, hooks the application
 * window; its destructor undoes both. Form data writes through the published setters, then Loaded
 * fills empty names and announces the skin. Setters store the new value before they reload or
 * broadcast, because that work reads the members. The callback tables for dialogs and forms are
 * shared by all managers.
 */
#include "skin/core/manager/SkinManager.h"

#include "skin/core/adjust/DefaultShadowPictures.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/options/SkinOptions.h"
#include "skin/core/startup/MainWindowHook.h"

#include "ui/core/FloatFormatting.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include <algorithm>

// Not an owning pointer: the constructor sets it when it is null, SetIsDefault moves it, and the
// destructor of the manager it points to clears it.
TSkinManager* DefaultSkinManager = nullptr;
std::uint8_t SkinLoadInProgress = 0;
std::uint8_t SkinBroadcastInProgress = 0;

namespace {

// Relative to the program's folder.
constexpr const char* kDefaultSkinDirectory = "Skins";
// The section that paints the icon column of menus.
constexpr const char* kIcoLineSection = "ICOLINE";

const TEnumInfo& SkinningRuleInfo() {
    static const TEnumInfo info("TxSkinningRule", {"srStdForms", "srStdDialogs", "srThirdParty"});
    return info;
}

// The answers the manager gives from the skin and the library take a write
// from form data or a script and keep their own value.
void IgnoreWrite(TSkinManager&, const std::string&) {}

// A local static is made on first use, so services can be registered during static initialization
// in any order.
TSkFormServices& FormServices() {
    static TSkFormServices services;
    return services;
}

TSkDialogHook& DialogHook() {
    static TSkDialogHook hook;
    return hook;
}

}  // namespace

// The whole table is replaced: an entry left null in `hook` drops the callback registered before.
void SetSkinDialogHook(const TSkDialogHook& hook) { DialogHook() = hook; }
const TSkDialogHook& SkinDialogHook() { return DialogHook(); }
void SetSkinFormServices(const TSkFormServices& services) { FormServices() = services; }
const TSkFormServices& SkinFormServices() { return FormServices(); }

// Sub-objects without a setter are handed out by address and filled in place. Writing
// SkinningRules or an event only stores it, while properties with a setter run that setter's side
// effects, also while form data is read.
const TClassInfo& TSkinManager::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkinManager>("TSkinManager", TComponent::StaticClass())
            .Object("Effects", &TxSkinEffects::StaticClass, [](TSkinManager& m) { return &m.effects_; }, nullptr)
            .Boolean("ExtendedBorders", &TSkinManager::ExtendedBorders, &TSkinManager::SetExtendedBorders, false)
            .Boolean("SkinnedPopups", &TSkinManager::SkinnedPopups, &TSkinManager::SetSkinnedPopups, true)
            .Object("AnimEffects", &TxAnimEffects::StaticClass, [](TSkinManager& m) { return &m.animEffects_; },
                    nullptr)
            .Boolean("IsDefault", &TSkinManager::IsDefault, &TSkinManager::SetIsDefault, true)
            .Boolean("Active", &TSkinManager::Active, &TSkinManager::SetActive, true)
            .Object("CommonSections", &TStringList::StaticClass,
                    [](TSkinManager& m) { return &m.commonSections_; },
                    [](TSkinManager& m, TObject* lines) { m.SetCommonSections(dynamic_cast<TStrings*>(lines)); })
            .Integer("Saturation", &TSkinManager::Saturation, &TSkinManager::SetSaturation, 0)
            .Integer("HueOffset", &TSkinManager::HueOffset, &TSkinManager::SetHueOffset, 0)
            .Object("InternalSkins", &TSkStoredSkins::StaticClass,
                    [](TSkinManager& m) { return &m.internalSkins_; },
                    // the stored skins keep theirs: their assignment takes nothing
                    [](TSkinManager& m, TObject* skins) { m.internalSkins_.Assign(dynamic_cast<TPersistent*>(skins)); })
            .Object("MenuSupport", &TxMenuSupport::StaticClass, [](TSkinManager& m) { return &m.menuSupport_; },
                    nullptr)
            .String("SkinDirectory", &TSkinManager::SkinDirectory, &TSkinManager::SetSkinDirectory)
            .String("SkinName", &TSkinManager::SkinName, &TSkinManager::SetSkinName)
            .String("SkinInfo", &TSkinManager::SkinInfo, &IgnoreWrite)
            .Stored([](const TSkinManager&) { return false; })
            .Set("SkinningRules", SkinningRuleInfo(), &TSkinManager::SkinningRules, &TSkinManager::SkinningRules,
                 TxSkinningRules{TxSkinningRule::srStdForms, TxSkinningRule::srStdDialogs,
                                 TxSkinningRule::srThirdParty}
                     .Mask())
            .Object("ThirdParty", &ThirdPartyList::StaticClass, [](TSkinManager& m) { return &m.thirdParty_; },
                    nullptr)
            .String("Version", &TSkinManager::Version, &IgnoreWrite)
            .Stored([](const TSkinManager&) { return false; })
            .Event("OnActivate", &TSkinManager::OnActivate, &TSkinManager::OnActivate)
            .Event("OnAfterChange", &TSkinManager::OnAfterChange, &TSkinManager::OnAfterChange)
            .Event("OnBeforeChange", &TSkinManager::OnBeforeChange, &TSkinManager::OnBeforeChange)
            .Event("OnDeactivate", &TSkinManager::OnDeactivate, &TSkinManager::OnDeactivate)
            .Event("OnGetMenuExtraLineData", &TSkinManager::OnGetMenuExtraLineData,
                   &TSkinManager::OnGetMenuExtraLineData)
            .Event("OnGetPopupItemData", &TSkinManager::OnGetPopupItemData, &TSkinManager::OnGetPopupItemData)
            .Event("OnSysDlgInit", &TSkinManager::OnSysDlgInit, &TSkinManager::OnSysDlgInit)
            .Event("OnSkinListChanged", &TSkinManager::OnSkinListChanged, &TSkinManager::OnSkinListChanged)
            .Build();
    return info;
}

TSkinManager::TSkinManager(TComponent* owner) : TComponent(owner) {
    effects_.Manager = this;
    DefaultShadows = LibraryDefaultShadows();
    animEffects_.SetManager(this);
    commonSections_.SetCaseSensitive(true);
    // Later managers leave the default alone and get no application hook.
    if (!DefaultSkinManager) {
        DefaultSkinManager = this;
        // In the designer the application window belongs to the design tool, so it is not hooked.
        const bool designing = owner && owner->ComponentState().Contains(TComponentStateItem::csDesigning);
        if (Application && !designing)
            applicationHook_ = Application->HookMainWindow([this](TMessage& m) { return MainWindowHook(*this, m); });
    }
    UpdateThirdLists(thirdParty_, thirdLists_, false);
    skinDirectory_ = kDefaultSkinDirectory;
}

TSkinManager::~TSkinManager() {
    // Skin data told of the removal below lets go of a manager that is going away.
    Destroying();
    // An already inactive manager returns at once here, so removal and OnDeactivate do not happen
    // twice.
    SetActive(false);
    RemoveDialogHook();
    SetExtendedBorders(false);
    // A hook left behind would call a freed manager.
    if (applicationHook_ && Application) Application->UnhookMainWindow(applicationHook_);
    // No other manager is promoted; the pointer stays null until one is constructed or
    // SetIsDefault is called.
    if (DefaultSkinManager == this) DefaultSkinManager = nullptr;
    StoreThirdLists(thirdParty_, thirdLists_);
}

void TSkinManager::Loaded() {
    TComponent::Loaded();
    if (skinDirectory_.empty()) skinDirectory_ = kDefaultSkinDirectory;
    if (menuSupport_.IcoLineSkin.empty()) menuSupport_.IcoLineSkin = kIcoLineSection;
    // Repeats the constructor's pass, since form data may have changed thirdParty_ in between.
    UpdateThirdLists(thirdParty_, thirdLists_, false);
    if (active_ && !skinName_.empty()) BroadcastNewSkin(false);
    // Fires for an active manager even when no skin is named.
    if (active_) FireEvent(OnActivate, this);
}

void TSkinManager::SetActive(bool value) {
    if (value == active_) return;
    active_ = value;
    if (value) {
        // The argument is a reference to the member itself, so SetSkinName must work when both are
        // the same string.
        SetSkinName(skinName_);
        return;
    }
    // While form data loads there is no removal broadcast, but OnDeactivate still fires.
    if (!IsLoading()) BroadcastSkinRemoval();
    FireEvent(OnDeactivate, this);
}

void TSkinManager::SetSkinnedPopups(bool value) {
    if (value == skinnedPopups_) return;
    skinnedPopups_ = value;
    // Only switching on updates the menus here; switching off just stores the value.
    if (value && !ComponentState().Contains(TComponentStateItem::csDesigning) && IsDefault())
        if (auto update = SkinFormServices().UpdateMenus) update(*this);
}

// Can read false after true was stored; the setter compares with the stored value, so storing true
// again does nothing.
bool TSkinManager::ExtendedBorders() const { return extendedBorders_ && LayeredWindowsAvailable(); }

void TSkinManager::SetExtendedBorders(bool value) {
    if (value == extendedBorders_) return;
    extendedBorders_ = value;
    // Without an active skin the value is only stored.
    if (!data_.IsActive) return;
    // Passes ExtendedBorders() rather than `value`, so the templates follow what the system can
    // show.
    UpdateShadowTemplates(skin_, data_, active_, ExtendedBorders(), DefaultShadows, shadows_);
    ReloadSkin();
}

void TSkinManager::SetHueOffset(int value) {
    if (value == hueOffset_) return;
    // No range is enforced here: 400 is kept as 400.
    hueOffset_ = value;
    if (active_) ReloadSkin();
}

void TSkinManager::SetSaturation(int value) {
    if (value == saturation_) return;
    saturation_ = value;
    if (active_) ReloadSkin();
}

void TSkinManager::SetCommonSections(const TStrings* lines) {
    commonSections_.Assign(lines);
    // The blanks must go before SetSkinName applies the sections. There is no test for equal
    // lines, so each assignment applies the skin name again.
    StripCommonSectionBlanks(commonSections_);
    SetSkinName(skinName_);
}

void TSkinManager::SetSkinDirectory(const std::string& value) {
    if (value == skinDirectory_) return;
    skinDirectory_ = value;
    // AbsoluteSkinFolder works from skinDirectory_, so the member is set first. The current skin
    // is not reloaded; listeners only learn that the list changed.
    data_.SkinFolder = AbsoluteSkinFolder();
    FireEvent(OnSkinListChanged, this);
}

std::string TSkinManager::SkinInfo() const {
    if (!active_ || skin_.GeneralData.empty()) return "N/A";
    std::string text = FloatToStr(data_.Version);
    // FloatToStr writes the local separator: where that is a comma, 5.3 comes as "5,3" and leaves
    // as "5.3".
    std::replace(text.begin(), text.end(), DecimalSeparator, '.');
    return text;
}

void TSkinManager::SetIsDefault(bool value) {
    // False never gives the role up: it is ignored while a default exists, and with none this
    // manager takes the role.
    if (!value && DefaultSkinManager) return;
    DefaultSkinManager = this;
    // The new default announces its own state, so an inactive one takes the skin off the forms.
    if (active_) BroadcastNewSkin(true);
    else BroadcastSkinRemoval();
}

void TSkinManager::EndDeferUpdates(bool repaint, bool animated) {
    // Cleared before ReapplySkin, which would otherwise still find updates deferred.
    deferUpdates_ = false;
    TxSkinChanging& changing = *animEffects_.SkinChanging();
    const bool wasActive = changing.Active;
    if (!animated) changing.Active = false;
    // Restores the setting even if ReapplySkin throws. With Active true and `animated` false, it
    // is false during the call and true afterwards. A change a handler makes to it meanwhile is
    // overwritten.
    ScopeExit restore([&] { changing.Active = wasActive; });
    ReapplySkin(repaint);
}
