/*
 * Looks brushes up in one shared map by the colour's low 24 bits, making those that are missing.
 */
#include "skin/forms/dialogs/DialogBrushes.h"

#include "platform/gdi/PensBrushes.h"

#include <map>

namespace {

std::map<std::uint32_t, platform::HBRUSH>& DialogBrushTable() {
    static std::map<std::uint32_t, platform::HBRUSH> table;
    return table;
}

}  // namespace

platform::HBRUSH DialogBrushOf(std::uint32_t colour) {
    platform::HBRUSH& brush = DialogBrushTable()[colour & 0xFFFFFFu];
    // A failed creation leaves null stored, so the next request tries again.
    if (!brush) brush = platform::CreateSolidBrush(colour & 0xFFFFFFu);
    return brush;
}

int DialogBrushCount() { return static_cast<int>(DialogBrushTable().size()); }
