// Sizes of skinned menu items: popup items from their text, glyph and the
// menus' spacing; main-menu items from their caption and glyph.

#include "skin/forms/menus/MenuItemText.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/menus/MnuWnd.h"

#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/ImageList.h"
#include "ui/menus/Menus.h"

#include "platform/window/SystemMetrics.h"

#include <algorithm>

namespace {

// PopupWidth adds the padding to every item it measures, but the gap only between two columns,
// never after the last one.
constexpr int kColumnPadding = 12;
constexpr int kColumnGap = 4;
constexpr int kMainGlyphGap = 6;
constexpr int kDividerHeight = 2;

// The items of the popup that holds `item`, shown ones only.
std::vector<TMenuItem*> VisibleSiblings(TMenuItem& item) {
    // An item without a parent stands alone in its list, whether shown or not. With a parent, the
    // list may be empty if none of its items is shown.
    std::vector<TMenuItem*> items;
    TMenuItem* parent = item.Parent();
    if (!parent) return {&item};
    for (int i = 0; i < parent->Count(); ++i)
        if (parent->Items(i)->Shown()) items.push_back(parent->Items(i));
    return items;
}

}  // namespace

// The item's own bitmap decides first, then the parent's submenu images, then the menu's images.
// The image index is not looked at, so an item without an image still reserves the list's size and
// its caption starts level with its neighbours'.
TxGlyphSize MenuGlyphSize(TMenuItem& item) {
    if (item.HasBitmap() && !item.Bitmap()->Empty()) return {item.Bitmap()->Width(), item.Bitmap()->Height()};
    TCustomImageList* images = item.Parent() ? item.Parent()->SubMenuImages() : nullptr;
    if (!images && item.Menu()) images = item.Menu()->Images();
    if (images) return {images->Width(), images->Height()};
    return {};
}

// MeasurePopupItem and DrawItemTexts both choose their font here, so text is drawn in the font it
// was measured in. Measuring passes an empty state, so a handler that changes the font's size by
// state would draw text that does not match the measured size.
void TSkinableMenus::SelectItemFont(TCanvas& canvas, TMenuItem& item, TOwnerDrawState state, bool& customColor) {
    canvas.SetFont(MenuFontOverride ? MenuFontOverride : Screen->MenuFont());
    if (TCustomForm* form = OwnerFormOf(item)) canvas.Font()->SetCharset(form->Font()->Charset());
    if (item.Default()) canvas.Font()->SetStyle({TFontStyle::fsBold});
    // Taken after the default font is set up, so that only a colour set by the handler counts.
    // Setting the same colour again reads as no change, and the text keeps the skin's colours.
    const TColor before = canvas.Font()->Color();
    if (manager_.OnGetPopupItemData) {
        manager_.OnGetPopupItemData(&item, state, canvas.Font());
        // Its font is taken again, whatever it changed.
        TFont chosen;
        chosen.Assign(canvas.Font());
        canvas.SetFont(&chosen);
    }
    customColor = canvas.Font()->Color() != before;
}

// Measures with the font already in the canvas and selects none itself. MeasurePopupItem selects
// it just before the call; PopupHeight does not, so its caller must have prepared the canvas.
int TSkinableMenus::ItemHeight(TCanvas& canvas, TMenuItem& item) {
    const TSkMenuItemType type = MenuItemTypeOf(item);
    if (type == TSkMenuItemType::smDivider) return kDividerHeight;
    const bool caption = type == TSkMenuItemType::smCaption;
    const int textHeight = MeasureItemText(canvas, caption ? item.Caption() : PopupItemText(item), !caption).Height();
    // Captions are drawn without a glyph, so only other items grow to fit one. With text 15 high,
    // a glyph of 16 and a Margin of 2, the item is 16 + 4 + 2 = 22 high.
    const int height = caption ? textHeight : std::max(textHeight, MenuGlyphSize(item).Height);
    return height + 2 * Margin + 2;
}

void TSkinableMenus::MeasurePopupItem(TObject* sender, TCanvas* canvas, int& width, int& height) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    // On these early returns width and height keep the values the caller gave them.
    if (!item || !canvas || item->ComponentState().Contains(TComponentStateItem::csDestroying)) return;
    MenuShown = true;
    const TxMenuInfo* info = FindMenuInfo(item, 0, nullptr, 0);
    const TSkMenuItemType type = MenuItemTypeOf(*item);
    // A popup may be measured before it has a record. The extra line is then asked for through the
    // popup's first item, and its pending width is used below in place of the record's.
    if (!info) QueryExtraLine(item->Parent() && item->Parent()->Count() > 0 ? item->Parent()->Items(0) : item);
    bool customColor = false;
    SelectItemFont(*canvas, *item, {}, customColor);
    std::string text;
    if (type == TSkMenuItemType::smCaption) text = "-" + item->Caption() + "-";
    else if (type == TSkMenuItemType::smNormal) text = PopupItemText(*item);
    const int textWidth = MeasureItemText(*canvas, text, type == TSkMenuItemType::smNormal).Width();
    // With a glyph of 16, text of 80, Margin 2 and Spacing 8 this gives 32 + 80 + 6 + 8 = 126.
    // DrawItemTexts starts the caption at 16 + 4 + 8 = 28, which leaves it 98 pixels. A divider
    // has empty text and counts only the fixed parts.
    width = 2 * MenuGlyphSize(*item).Width + textWidth + 3 * Margin + Spacing;
    // The extra line stands beside the first column only, so items of later columns must not be
    // widened by it.
    if (InFirstColumn(*item)) width += info ? ExtraLineWidth(info) : PendingExtraLineWidth();
    height = ItemHeight(*canvas, *item);
}

int TSkinableMenus::PopupWidth(TCanvas& canvas, TMenuItem& item) {
    int total = 0, column = 0;
    for (TMenuItem* sibling : VisibleSiblings(item)) {
        // A break closes the column before it. The test for column > 0 keeps a break on the very
        // first item from adding an empty column. Columns measured 100 and 80 wide give 112 + 4 +
        // 92 = 208.
        if (sibling->Break() != TMenuBreak::mbNone && column > 0) {
            total += column + kColumnGap;
            column = 0;
        }
        int width = 0, height = 0;
        MeasurePopupItem(sibling, &canvas, width, height);
        column = std::max(column, width + kColumnPadding);
    }
    return total + column;
}

int TSkinableMenus::PopupHeight(TCanvas& canvas, TMenuItem& item) {
    int tallest = 0, column = 0;
    for (TMenuItem* sibling : VisibleSiblings(item)) {
        // Each break starts again from the top, and the popup is as high as its tallest column:
        // heights 22, 2, 22 and, after a break, 22 give 46.
        if (sibling->Break() != TMenuBreak::mbNone) column = 0;
        column += ItemHeight(canvas, *sibling);
        tallest = std::max(tallest, column);
    }
    return tallest;
}

void TSkinableMenus::MeasureMainMenuItem(TObject* sender, TCanvas* canvas, int& width, int& height) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item || !canvas) return;
    height = platform::GetSystemMetrics(platform::SM_CYMENU) - 1;
    canvas->SetFont(MenuFontOverride ? MenuFontOverride : Screen->MenuFont());
    std::string caption = item->Caption();
    // The accelerator mark takes no room when drawn, so "&File" is measured as "File".
    std::erase(caption, '&');
    width = canvas->TextWidth(caption);
    // The glyph the line paints: the Bitmap before the image list's.
    TCustomImageList* images = item->ImagesOf();
    if (item->HasBitmap() && !item->Bitmap()->Empty())
        width += item->Bitmap()->Width() + kMainGlyphGap;
    else if (images && item->ImageIndex() >= 0)
        width += images->Width() + kMainGlyphGap;
}
