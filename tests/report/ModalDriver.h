#pragma once
// Acts for the user of a modal window headlessly.

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowMessages.h"
#include "ui/forms/Form.h"

#include <functional>
#include <utility>

// A hidden window that acts for the user once a modal loop runs: the
// steps are posted to it before the dialog is shown.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void()> steps) : steps_(std::move(steps)) {
        window_.WindowProc = [this](TMessage& m) {
            if (m.Msg == kAct) {
                steps_();
                return;
            }
            window_.WndProc(m);
        };
        platform::PostMessage(window_.Handle(), kAct, 0, 0);
    }

private:
    static constexpr platform::UINT kAct = platform::WM_APP + 7;
    TForm window_{nullptr};
    std::function<void()> steps_;
};
