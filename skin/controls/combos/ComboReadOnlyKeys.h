#pragma once
// What a read-only skinned combo box lets through of the keyboard.

#include "ui/forms/Messages.h"

// Whether F4, which opens the list, is swallowed with the other keys.
enum class TComboF4 { Swallowed, PassesOn };

// A read-only combo swallows every character and the key presses of space
// to the arrows, 9 and the letters. False for any other message.
bool ComboReadOnlySwallowsKey(const TMessage& message, TComboF4 f4);

// What a read-only combo keeps from its edit line: every key message but a
// system key press or character, and every editing command but copying.
bool ComboReadOnlyEditSwallows(const TMessage& message);
