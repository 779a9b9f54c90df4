#pragma once
// The window-creation hook's road for forms: a top-level form the hook
// sees being made or activated gets a TxProvider, which attaches a form
// skin provider to it. The form owns both.

#include "ui/core/Component.h"

#include "platform/window/WindowMessages.h"

class TCustomForm;
class TSkinProvider;

class TxProvider : public TComponent {
    DECLARE_CLASS_INFO
public:
    explicit TxProvider(TComponent* owner);
    ~TxProvider() override;

    void AttachForm(TCustomForm* form);
    TSkinProvider* FormProvider() const { return formProvider_; }

private:
    TSkinProvider* formProvider_ = nullptr;
};

// Decides whether a new or activated top-level window is skinned; true
// when it was taken (or will be, once its form has loaded).
bool TryHookWindow(platform::HWND window);
// Registers the form road with the skin manager's window-creation hook, the
// title-icon painter and the control adapter; the program calls it once at
// start, before its first window.
void RegisterFormSkinning();
// The hook's providers alive now, in the order they were made.
int HookProviderCount();
