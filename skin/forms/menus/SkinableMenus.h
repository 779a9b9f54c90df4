#pragma once
// The application's menus drawn in the skin through the owner-draw events
// of the menu items: popup items over one cached picture of their popup
// window (background, icon line, extra line, border), and the main menu's
// items into the form's skinned menu line. The skin manager owns one.

#include "skin/core/regions/BitmapRegions.h"

#include "ui/controls/TextAlignment.h"
#include "ui/core/Component.h"
#include "ui/graphics/GraphicsObjects.h"
#include "ui/menus/OwnerDrawState.h"

#include "platform/window/WindowMessages.h"

#include <functional>
#include <memory>
#include <unordered_set>

class TBitmap;
class TCanvas;
class TMainMenu;
class TMenuItem;
class TPopupMenu;
class TSkinManager;
class TSkinProvider;

enum class TSkMenuItemType { smCaption, smDivider, smNormal, smTopLine };
using TSkMenuManagerDrawItemEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect,
                                                       TOwnerDrawState State, TSkMenuItemType ItemType)>;

// "-" a divider, "-Word-" a caption item, anything else a normal item.
TSkMenuItemType MenuItemTypeOf(const TMenuItem& item);

// The cached picture of one open popup, known by the first item of its items.
struct TxMenuInfo {
    TMenuItem* FirstItem = nullptr;
    std::shared_ptr<TBitmap> Bmp;
    platform::HWND Wnd = nullptr;
    bool LineVisible = false;
};

// When set, the font of all menu painting in place of the screen's menu font.
extern TFont* MenuFontOverride;

// What a skinned speed button that drops a menu asks of the menu's first
// painted item (its hints back, the mouse gone from it); run once, then
// forgotten. Empty clears it.
void SetMenuDropHandOff(std::function<void()> handOff);
void RunMenuDropHandOff();

class TSkinableMenus : public TComponent {
    DECLARE_CLASS_INFO
public:
    // Owned by the manager, which frees it.
    explicit TSkinableMenus(TSkinManager* manager);
    ~TSkinableMenus() override;

    int Margin = 2;
    TAlignment Alignment = TAlignment::taLeftJustify;
    int BevelWidth = 0;
    int BorderWidth = 3;
    int Spacing = 8;
    TFont* CaptionFont() { return &captionFont_; }
    // The width of the skin's popup border: "MAINMENU"'s own border mask's,
    // 3 when the mask gives none, 0 without a mask; measured again after
    // the manager stores -1 for a new skin.
    int SkinBorderWidth() const;
    void SetSkinBorderWidth(int value) { skinBorderWidth_ = value; }
    TSkMenuManagerDrawItemEvent OnDrawItem;

    TSkinManager& Manager() const { return manager_; }
    bool Active() const { return active_; }
    void SetActive(bool value);
    // Active as the manager's skin is.
    void UpdateMenus();
    // Hooks or unhooks every menu of the application by Active.
    void ApplyActive();
    // Every menu `owner` owns, and those of what it owns: main menus by
    // `mainOn`, popups and the main menus' submenus by `popupsOn`.
    void HookOwnedMenus(TComponent& owner, bool mainOn, bool popupsOn);
    void HookPopupMenu(TPopupMenu& menu, bool on);
    void HookMenuItems(TMenuItem& item, bool on);
    void HookMainMenu(TMainMenu& menu, bool on);
    void HookMainMenuItem(TMenuItem& item, bool on);
    // Keeps the item among the hooked ones while it has a handler of these
    // menus, so that they can take their handlers away as they go.
    void TrackHooks(TMenuItem& item);
    // Whether `item` is one that has a handler of these menus now: an item
    // freed since is forgotten, so a posted address can be checked by it.
    bool Hooks(const TMenuItem* item) const {
        return hookedItems_.count(const_cast<TComponent*>(static_cast<const TComponent*>(item))) != 0;
    }
    void Notification(TComponent* component, TOperation operation) override;

    // The picture of the popup that holds `item` (built at width x height
    // when missing and a width is given), or of the window when no item is
    // given; null when none.
    const TxMenuInfo* FindMenuInfo(TMenuItem* item, int width, platform::HWND window, int height);
    // The window's shape cut from the picture and its frame copied from it.
    void DrawWndBorder(platform::HWND window, TBitmap& bitmap);
    // Runs of the popup picture cut out of the last popup window shaped.
    const TAOR& RegionParts() const { return regionParts_; }

    // The owner-draw handlers of popup items and main-menu items.
    void MeasurePopupItem(TObject* sender, TCanvas* canvas, int& width, int& height);
    void DrawPopupItem(TObject* sender, TCanvas* canvas, TRect rect, TOwnerDrawState state);
    void MeasureMainMenuItem(TObject* sender, TCanvas* canvas, int& width, int& height);
    void DrawMainMenuItem(TObject* sender, TCanvas* canvas, TRect rect, TOwnerDrawState state);

    int ItemHeight(TCanvas& canvas, TMenuItem& item);
    // The size of a popup whose window is not known yet, from its items.
    int PopupWidth(TCanvas& canvas, TMenuItem& item);
    int PopupHeight(TCanvas& canvas, TMenuItem& item);
    // The extra line's width for the popup of a picture: 0 when it has none.
    int ExtraLineWidth(const TxMenuInfo* info) const;
    // The same for a popup whose picture is not built yet, from the last query.
    int PendingExtraLineWidth() const;

private:
    const TxMenuInfo* MakeMenuInfo(TMenuItem* firstItem, int width, platform::HWND window, int height);
    void QueryExtraLine(TMenuItem* firstItem);
    void PaintExtraLine(TBitmap& bitmap, int height);
    void SelectItemFont(TCanvas& canvas, TMenuItem& item, TOwnerDrawState state, bool& customColor);
    void DrawNormalItem(TMenuItem& item, TCanvas& canvas, const TRect& rect, TOwnerDrawState state,
                        const TxMenuInfo* info, int x0);
    void DrawItemGlyph(TMenuItem& item, TBitmap& bitmap, TOwnerDrawState state, bool hot);
    void DrawItemTexts(TMenuItem& item, TBitmap& bitmap, TOwnerDrawState state, bool hot);
    void AskForPopupFrame(TMenuItem& item);
    void RepaintPopupFrame(TMenuItem& item, const TRect& rect, platform::HWND window, const TxMenuInfo& info,
                           int x0);
    void CoverColumnGaps(TMenuItem& item, TCanvas& canvas, const TRect& rect, const TxMenuInfo& info);
    void DrawDivider(TMenuItem& item, TCanvas& canvas, const TRect& rect, const TxMenuInfo* info);
    void DrawCaptionItem(TMenuItem& item, TCanvas& canvas, const TRect& rect, const TxMenuInfo* info);
    TSkinProvider* ProviderOfMenu(TMenuItem& item) const;

    TSkinManager& manager_;
    bool active_ = false;
    mutable int skinBorderWidth_ = 0;  // measured on first read after a new skin
    TFont captionFont_;
    TAOR regionParts_;
    bool drawingBorder_ = false;
    std::unordered_set<TComponent*> hookedItems_;
};

// The manager's skinned menus, made on first asking.
TSkinableMenus& SkinableMenusOf(TSkinManager& manager);
// Frees every popup picture.
void ClearMenuInfos();
// The glyph size of an item: its own bitmap, else the images of its popup, else 16 x 16.
struct TxGlyphSize {
    int Width = 16;
    int Height = 16;
};
TxGlyphSize MenuGlyphSize(TMenuItem& item);
