#pragma once
// What the default skin manager does with the messages of the
// application's main window: the close animation of the main form when
// the program ends, the minimize and restore of the main form while a skin
// is active, the swallowed theme change, the redraw of every form when the
// application is activated, the borders of skinned popup menus and, while
// that switch is on, the taskbar's thumbnail and preview of the main form.
// Answers whether it handled the message.

#include "ui/forms/Messages.h"

class TSkinManager;

bool MainWindowHook(TSkinManager& manager, TMessage& message);
