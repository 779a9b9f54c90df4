/*
 * Answers the menu painters' questions about a single item: its text, the space that text takes,
 * its owner form, reading direction and column. Nothing is kept between calls, so each answer
 * reflects the item as it stands.
 */
#include "skin/forms/menus/MenuItemText.h"

#include "skin/core/text/TextRoutines.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Canvas.h"
#include "ui/menus/Menus.h"

#include "platform/text/DrawText.h"

namespace {
constexpr int kNormalMeasureWidth = 800;
constexpr unsigned kMenuItemMeasureFormat =
    platform::DT_CALCRECT | platform::DT_NOCLIP | platform::DT_EXPANDTABS | platform::DT_WORDBREAK;
}  // namespace

std::string PopupItemText(const TMenuItem& item) {
    return item.ShortCut() == scNone ? item.Caption() : item.Caption() + ShortCutToText(item.ShortCut());
}

TRect MeasureItemText(TCanvas& canvas, const std::string& text, bool normalItem) {
    // With a width of 1, DT_WORDBREAK breaks at every space and DT_CALCRECT widens the rectangle
    // to the longest word; 800 keeps a caption of ordinary length on one line.
    platform::RECT rect{0, 0, normalItem ? kNormalMeasureWidth : 1, 0};
    platform::DrawTextA(CanvasTextDC(canvas), text.c_str(), static_cast<int>(text.size()), &rect, kMenuItemMeasureFormat);
    return TRect(rect);
}

TCustomForm* OwnerFormOf(const TMenuItem& item) {
    for (TComponent* owner = item.Menu(); owner; owner = owner->Owner())
        if (auto* form = dynamic_cast<TCustomForm*>(owner)) return form;
    return nullptr;
}

bool ReadsRightToLeft(const TMenuItem& item) {
    const TCustomForm* form = OwnerFormOf(item);
    return form && form->UseRightToLeftReading();
}

bool InFirstColumn(const TMenuItem& item) {
    const TMenuItem* parent = item.Parent();
    if (!parent) return item.Break() == TMenuBreak::mbNone;
    // Siblings after the item do not count: with a break on item 3, items 0 to 2 answer true, 3
    // and later ones false.
    for (int i = 0; i < parent->Count(); ++i) {
        const TMenuItem* sibling = parent->Items(i);
        if (sibling->Break() != TMenuBreak::mbNone) return false;
        if (sibling == &item) return true;
    }
    return true;
}
