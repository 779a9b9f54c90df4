#pragma once
// The brushes skinned dialogs answer their background requests with: one
// brush a colour, made at the first request and kept, however many
// requests come (a brush per request would pile up for the process's life).

#include "platform/gdi/GdiTypes.h"

#include <cstdint>

// `colour` as 0x00BBGGRR.
platform::HBRUSH DialogBrushOf(std::uint32_t colour);
// Brushes made so far.
int DialogBrushCount();
