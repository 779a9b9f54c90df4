#pragma once
// The window of a report's dialog page. It refuses to close until the page
// routes its close question; it tells the page when the user has moved or
// sized it, and keeps the arrow and Tab keys for its controls.

#include "ui/forms/Form.h"

class TrpDialogForm : public TForm {
    DECLARE_CLASS_INFO
public:
    // An owner tagged so marks the form made for another thread.
    static constexpr std::intptr_t ThreadSafeOwnerTag = 318;

    // The window itself has no owner; the owner only tells the thread-safe case.
    explicit TrpDialogForm(TComponent* owner);

    bool ThreadSafe() const { return threadSafe_; }
    TNotifyEvent OnModify;

protected:
    void WndProc(TMessage& message) override;

private:
    bool threadSafe_ = false;
};
