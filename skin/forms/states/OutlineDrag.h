#pragma once
// The outline drag of a form with the border resize mode: an inverted
// rectangle on the desktop follows the mouse and the form is moved or
// sized once, at the release. One drag at a time in the process.

#include "ui/core/Types.h"

#include "platform/gdi/GdiTypes.h"

class TSkinProvider;

struct TxOutlineDrag {
    TSkinProvider* Owner = nullptr;  // the provider whose form is dragged
    bool Starting = false;           // a press is starting a drag
    bool Dragging = false;           // the outline is on the screen
    bool Moving = false;             // a move, else a size
    bool FirstMove = false;          // no mouse move seen since the start
    int Edge = 0;                    // the border hit code a size started on
    platform::HDC DesktopDc = nullptr;
    int SavedDc = 0;
    TRect Bounds;        // the outline in screen coordinates
    TPoint LastPoint;    // the mouse point the outline was last moved from
    int MinWidth = 0, MinHeight = 0;
};

TxOutlineDrag& OutlineDrag();
