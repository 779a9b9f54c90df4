#pragma once
// The window of a report's dialog page: it refuses to close until the page
// routes its close question, tells OnModify when the user has moved or sized
// it, and keeps arrow and Tab keys for its controls.

#include "ui/forms/Form.h"

class TrpDialogForm : public TForm {
    DECLARE_CLASS_INFO
public:
    // The owner's Tag while a thread-safe report makes the window.
    static constexpr std::intptr_t kThreadSafeTag = 318;

    // The window itself has no owner; the owner's Tag only decides the
    // thread-safe flag.
    explicit TrpDialogForm(TComponent* owner);

    bool ThreadSafe() const { return threadSafe_; }
    TNotifyEvent OnModify;

    void WndProc(TMessage& message) override;

private:
    bool threadSafe_;
};
