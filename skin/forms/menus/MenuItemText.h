#pragma once
// What the skinned menu painters read off an item: its text with the
// shortcut, the rectangle DrawText needs for it, its owner form and column.

#include "ui/core/Types.h"

#include <string>

class TCanvas;
class TCustomForm;
class TMenuItem;

// The popup window's own frame: its items stand this far inside the popup's
// picture, which covers the whole window, whatever frame the painter repaints.
constexpr int kPopupWindowFrame = 3;

// The caption followed directly by the shortcut's text, when there is one.
std::string PopupItemText(const TMenuItem& item);
// DT_CALCRECT with word breaks and tabs from (0, 0, 800, 0) for normal
// items, (0, 0, 1, 0) for the others.
TRect MeasureItemText(TCanvas& canvas, const std::string& text, bool normalItem);
// The first form in the owner chain of the item's menu.
TCustomForm* OwnerFormOf(const TMenuItem& item);
// A Middle-East locale and an owner form that reads from the right: the
// item's menu is laid out from the right.
bool ReadsRightToLeft(const TMenuItem& item);
// Neither the item nor a sibling before it starts a new column.
bool InFirstColumn(const TMenuItem& item);
