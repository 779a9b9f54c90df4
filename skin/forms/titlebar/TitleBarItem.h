#pragma once
// One item of a form's title bar: a button, a button with a drop-down menu,
// a tab, a spacer or an information field, with an image, a caption, a
// hint and mouse events. The form's provider lays it out, paints it and
// hands it the mouse; the item keeps its own state and size.

#include "skin/forms/titlebar/FontData.h"

#include "ui/core/Collection.h"
#include "ui/core/Events.h"
#include "ui/forms/Control.h"

#include <functional>
#include <memory>
#include <string>

class TBitmap;
class TCustomForm;
class THintWindow;
class TPopupMenu;
class TSkTitleBar;
class TxItemAnimation;

enum class TxItemAlign { tbaLeft, tbaRight, tbaCenter, tbaCenterInSpace };
enum class TxBtnStyle { bsButton, bsMenu, bsTab, bsSpacing, bsInfo };

// Item states.
constexpr int kItemNormal = 0, kItemHot = 1, kItemPressed = 2;

class TxTitleBarItem;
// Paints an item into a 32-bit bitmap; `forAnimation` when the picture is
// the fade's state image rather than the form image.
using TxItemDrawHandler = std::function<void(TxTitleBarItem& item, const TRect& rect, TBitmap& bitmap, bool forAnimation)>;

// What the provider keeps per item: the skin section it paints from.
struct TxItemSkinData {
    std::string SectionName;
    int SectionIndex = -1;
    int BorderMaskIndex = -1;
};

class TxTitleBarItem : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    explicit TxTitleBarItem(TCollection* collection);
    ~TxTitleBarItem() override;

    // The bar the item belongs to, none outside a title bar's collection.
    TSkTitleBar* TitleBar() const;

    std::string Name;
    bool Enabled = true;
    std::string Hint;
    bool ShowHint = false;
    TMouseEvent OnMouseDown, OnMouseUp;
    TNotifyEvent OnMouseEnter, OnMouseLeave, OnClick;

    // The menu a button drops down; its bar forgets it when it is freed.
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* menu);
    // Setters that change the size lay the bar out again.
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(const TBitmap* glyph);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    TxBtnStyle Style() const { return style_; }
    void SetStyle(TxBtnStyle value);
    TxItemAlign Align() const { return align_; }
    void SetAlign(TxItemAlign value);
    int Width() const { return width_; }
    void SetWidth(int value);
    int Height() const { return height_; }
    void SetHeight(int value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    // Tabs of one group are exclusive.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    const std::string& SkinSection() const { return skinSection_; }
    // Tells SectionChanged, then repaints.
    void SetSkinSection(const std::string& value);
    // Any image index set while the item shows pressed lets it go normal first.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int HotImageIndex() const { return hotImageIndex_; }
    void SetHotImageIndex(int value);
    int PressedImageIndex() const { return pressedImageIndex_; }
    void SetPressedImageIndex(int value);
    int DisabledImageIndex() const { return disabledImageIndex_; }
    void SetDisabledImageIndex(int value);
    bool Down() const { return down_; }
    void SetDown(bool value);
    TxFontData& FontData() const { return *fontData_; }

    // Pressed while its menu is open or while Down, else the stored state.
    int CurrentState() const;
    void SetState(int state);
    bool Pressing() const { return pressing_; }
    bool MenuShown() const { return menuShown_; }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void Click();
    // A press let go outside the item: over, without a click.
    void CancelPress() { pressing_ = false; }
    void ShowItemHint();
    void HideItemHint();
    THintWindow* HintWindow() const { return hintWindow_.get(); }

    void ComputeContentSize(bool keepSize);
    void PrepareUsedFont();
    int MenuArrowExtra() const { return style_ == TxBtnStyle::bsMenu ? 4 : 0; }
    int ContentWidth() const { return contentWidth_; }
    int ContentHeight() const { return contentHeight_; }
    // Recomputes the size (with `resize` and AutoSize), drops the fade's
    // pictures and asks the form to paint its title again.
    void ItemChanged(bool resize);

    // Set by the provider.
    TRect ItemRect;  // form-window coordinates
    int SkinIndex = -1;
    TxItemDrawHandler DrawHandler;
    std::function<void(TxTitleBarItem& item)> SectionChanged;
    std::unique_ptr<TxItemSkinData> SkinData;
    // The form the item is shown on instead of the bar's own (a border window's form).
    TCustomForm* ExternalForm = nullptr;

    // The running fade; the item frees it.
    std::unique_ptr<TxItemAnimation> Animation;

    std::string DisplayName() const override { return Name; }
    // Copies the look and the mouse events, not the state.
    void Assign(const TPersistent* source) override;

private:
    TPopupMenu* dropdownMenu_ = nullptr;
    bool FormUsable() const;
    void Repaint() { ItemChanged(false); }
    void LeavePressedForImageChange();
    void RunDropdownMenu();

    std::unique_ptr<TBitmap> glyph_;
    std::unique_ptr<TxFontData> fontData_;
    bool visible_ = true;
    std::string caption_;
    int groupIndex_ = 0;
    int numGlyphs_ = 1;
    int imageIndex_ = -1, hotImageIndex_ = -1, pressedImageIndex_ = -1, disabledImageIndex_ = -1;
    TxBtnStyle style_ = TxBtnStyle::bsButton;
    TxItemAlign align_ = TxItemAlign::tbaLeft;
    int height_ = 18;
    int width_ = 22;
    bool autoSize_ = true;
    int spacing_ = 4;
    std::string skinSection_;
    bool down_ = false;
    int state_ = kItemNormal;
    bool pressing_ = false;
    bool menuShown_ = false;
    int contentWidth_ = 0, contentHeight_ = 0;
    std::unique_ptr<THintWindow> hintWindow_;
};

class TxTitleItems : public TCollection {
    DECLARE_CLASS_INFO
public:
    explicit TxTitleItems(TSkTitleBar* bar);

    TxTitleBarItem& Items(int index) const { return static_cast<TxTitleBarItem&>(*TCollection::Items(index)); }
    TxTitleBarItem& Add() { return static_cast<TxTitleBarItem&>(*TCollection::Add()); }
    TSkTitleBar* Bar() const { return bar_; }

private:
    TSkTitleBar* bar_;
};
