#pragma once
// A column header's items in display order, as the skinned list views
// paint and hit-test them; and the scroll buttons' arrow a sorted column
// shows beside its text.

#include "ui/core/Types.h"

#include "platform/window/WindowMessages.h"

class TSkinManager;
struct TSkMaskData;

// Answer of HeaderColumnAt over no column.
inline constexpr int kNoHeaderColumn = -2;

int HeaderItemCount(platform::HWND header);
// The rectangle, in header coordinates, of the item shown at display
// `position`: with full dragging the order array names the item there.
TRect HeaderColumnRect(platform::HWND header, int position);
// The item (column index) under a screen point, kNoHeaderColumn over none.
int HeaderColumnAt(platform::HWND header, TPoint screenPoint);
// The "GLYPHMASK" of "SCROLLBTNBOTTOM" for HDF_SORTDOWN, of "SCROLLBTNTOP"
// for HDF_SORTUP; null for an unsorted column or a skin without it.
const TSkMaskData* HeaderSortArrow(TSkinManager* manager, int format);
