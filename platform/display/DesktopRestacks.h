#pragma once
// Whether the X server restacked a top-level window holding one of ours
// since the screen's stacking was last read. The order read alone can hide
// restacks: one window raised, then the other back over it, leave it as it
// was, while ours changed meanwhile (a click raises a window in ours before
// the window manager's own raise comes), so the last raise would go unseen.

#include <map>

namespace platform {

class DesktopRestacks {
public:
    // The stacking just read: each top-level window holding one of ours and
    // the top-level window right below it (0 at the bottom).
    void Read(std::map<unsigned long, unsigned long> belowOfHolder);
    // The X server reported `window` right above `below`: a restack when it
    // stood above another before (a move or a size keeps it in its place).
    void Reported(unsigned long window, unsigned long below);
    // A holder of ours was restacked since the last reading.
    bool Restacked() const { return restacked_; }

private:
    std::map<unsigned long, unsigned long> below_;
    bool restacked_ = false;
};

}  // namespace platform
