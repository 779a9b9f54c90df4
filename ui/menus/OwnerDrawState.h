#pragma once
// What an owner-drawn item (list, combo box, menu) is told of its state.

#include "ui/core/Set.h"

#include <functional>

class TWinControl;

enum class TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight,
                                 odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

// Asks an owner-drawn row's height (Index the item's, -1 a combo's edit area), Height starting from the common one.
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;
