#pragma once
// What the settings sheet shows of the single-stage window, as data: each
// value row with the edit it copies, and each option with the check mark
// and the memos it greys when off.

#include <vector>

struct TSheetValueRow {
    const char* Label;  // right-aligned text memo before the value
    const char* Value;  // the value memo
    const char* Edit;   // the window's spin edit the value comes from
    const char* Unit;   // placed just after the value's text
};

struct TSheetOption {
    const char* Box;   // the window's option check box
    const char* Mark;  // the filled square shown while the option is on
    // Black while the option is on, grey while it is off.
    std::vector<const char*> Follow;
    // Black only while this option and `Also` are both on.
    const char* Also;
    std::vector<const char*> FollowBoth;
    // Grey while the option is off; left as earlier options set them while on.
    std::vector<const char*> GreyWhenOff;
};

// The 26 rows in the sheet's order.
const std::vector<TSheetValueRow>& SheetValueRows();
// The options in the order they are applied: a later one may grey memos an
// earlier one left black.
const std::vector<TSheetOption>& SheetOptions();
// Every object name the fill touches, for checking a template before use.
std::vector<const char*> SheetObjectNames();
