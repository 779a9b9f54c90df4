/*
 * Keeps a list of the windowed controls that accept docking and carries out the site's side of a
 * dock. SetDockSite enters and removes controls, and FindDockSite searches the list for the best
 * site under a screen point, asking each candidate through GetSiteInfo. DockOver and DoUnDock let
 * events overrule a default yes, while DockDrop moves the client first and tells the handler
 * afterwards.
 */
#include "ui/forms/WinControl.h"

#include <algorithm>
#include <vector>

namespace {

// Every window control that is a dock site now.
std::vector<TWinControl*>& DockSites() {
    static std::vector<TWinControl*> sites;
    return sites;
}

// Multiplied as 64-bit: 50000 by 50000 would overflow an int.
long long RectArea(const TRect& r) { return static_cast<long long>(r.Width()) * r.Height(); }

}  // namespace

void TWinControl::SetDockSite(bool value) {
    if (value == dockSite_) return;
    dockSite_ = value;
    if (value) DockSites().push_back(this);
    else std::erase(DockSites(), this);
}

TWinControl* TWinControl::FindDockSite(TControl* client, TPoint screen) {
    TWinControl* found = nullptr;
    TRect foundRect;
    const auto* clientWindow = dynamic_cast<const TWinControl*>(client);
    for (TWinControl* site : DockSites()) {
        if (!site->IsShowing() || site == client || (clientWindow && clientWindow->ContainsControl(site))) continue;
        const TPoint origin = site->ClientOrigin();
        // Starts as the client area on the screen; GetSiteInfo may change it before the point is
        // tested.
        TRect influence = Bounds(origin.X, origin.Y, site->ClientWidth(), site->ClientHeight());
        if (!site->GetSiteInfo(client, influence, screen) || !influence.Contains(screen)) continue;
        // On equal areas the site that was listed first stays.
        if (!found || RectArea(influence) < RectArea(foundRect)) {
            found = site;
            foundRect = influence;
        }
    }
    return found;
}

bool TWinControl::GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos) {
    bool canDock = true;
    FireEvent(OnGetSiteInfo, this, client, influenceRect, mousePos, canDock);
    return canDock;
}

void TWinControl::DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept) {
    accept = true;
    FireEvent(OnDockOver, this, source, x, y, state, accept);
}

void TWinControl::DockDrop(TDragDockObject* source, int x, int y) {
    TControl* client = source->Control();
    const TRect& r = source->DockRect;
    // DockRect is in screen coordinates, but a child's bounds are relative to its parent.
    const TPoint at = ScreenToClient({r.Left, r.Top});
    client->SetParent(this);
    client->SetBounds(at.X, at.Y, r.Width(), r.Height());
    FireEvent(OnDockDrop, this, source, x, y);
}

bool TWinControl::DoUnDock(TWinControl* newTarget, TControl* client) {
    bool allow = true;
    FireEvent(OnUnDock, this, client, newTarget, allow);
    return allow;
}
