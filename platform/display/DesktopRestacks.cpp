/*
 * Compares each reported neighbour with the last one known and holds a flag until the next reading
 * clears it.
 */
#include "platform/display/DesktopRestacks.h"

#include <utility>

namespace platform {

void DesktopRestacks::Read(std::map<unsigned long, unsigned long> belowOfHolder) {
    below_ = std::move(belowOfHolder);
    restacked_ = false;
}

void DesktopRestacks::Reported(unsigned long window, unsigned long below) {
    auto found = below_.find(window);
    // Windows absent from the last reading are ignored.
    if (found == below_.end() || found->second == below) return;
    found->second = below;
    restacked_ = true;
}

}  // namespace platform
