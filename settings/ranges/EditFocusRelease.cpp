/*
 * Watches the application's messages for left presses and moves the focus off a decimal spin edit
 * in each registered window. The first registration puts the shared handler in front of the
 * application's own, which is still called after it; removing the last registration puts the old
 * one back.
 */
#include "settings/ranges/EditFocusRelease.h"

#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "ui/controls/ButtonControl.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct TRelease {
    TCustomForm* Window;
    TWinControl* Target;
};

std::vector<TRelease>& Releases() {
    static std::vector<TRelease> releases;
    return releases;
}

// The application's handler from before the first registration.
TMessageEvent& Beneath() {
    static TMessageEvent beneath;
    return beneath;
}

// Check boxes and buttons are both button controls.
bool KeepsFocus(const TWinControl* control) {
    return dynamic_cast<const TSkDecimalSpinEdit*>(control) || dynamic_cast<const TButtonControl*>(control);
}

void ReleaseEditFocus(platform::MSG& msg, bool& handled) {
    const bool leftPress = msg.message == platform::WM_LBUTTONDOWN || msg.message == platform::WM_LBUTTONDBLCLK;
    if (leftPress && !KeepsFocus(TWinControl::FindControl(msg.hwnd))) {
        // Walks a copy, since a focus change can run handlers that register or unregister a window
        // and so alter the list.
        for (const TRelease& release : std::vector<TRelease>(Releases())) {
            const bool typing = dynamic_cast<TSkDecimalSpinEdit*>(release.Window->ActiveControl()) != nullptr;
            // Focused only where its window is the active one: a click in
            // another window leaves that window active.
            if (typing && release.Target->CanFocus()) release.Window->SetActiveControl(release.Target);
        }
    }
    if (Beneath()) Beneath()(msg, handled);
}

}  // namespace

void RegisterEditFocusRelease(TCustomForm* window, TWinControl* target) {
    // Registering a window again replaces its entry. If it was the only one, the old handler is
    // back in place before it is saved again, so Beneath never holds ReleaseEditFocus and cannot
    // call itself.
    UnregisterEditFocusRelease(window);
    if (Releases().empty()) {
        Beneath() = std::move(Application->OnMessage);
        Application->OnMessage = ReleaseEditFocus;
    }
    Releases().push_back({window, target});
}

void UnregisterEditFocusRelease(TCustomForm* window) {
    std::vector<TRelease>& releases = Releases();
    const auto gone = std::remove_if(releases.begin(), releases.end(), [window](const TRelease& r) { return r.Window == window; });
    // Without this return, a call for an unknown window on an empty list would overwrite the
    // application's handler.
    if (gone == releases.end()) return;
    releases.erase(gone, releases.end());
    if (releases.empty()) Application->OnMessage = std::move(Beneath());
}
