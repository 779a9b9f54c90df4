#pragma once
// Takes over a column header window's procedure for a list view's skin:
// every message goes to the handler, which passes what it does not keep to
// the previous procedure. Freed or unhooked, it gives the procedure back
// when nobody has set another over it since, and otherwise stays in the
// chain as a plain pass-through, so a later procedure never calls a
// dangling one. The header's end (WM_NCDESTROY) unhooks it by itself.

#include "ui/forms/Messages.h"

#include "platform/window/WindowMessages.h"

#include <functional>

class THeaderHook {
public:
    using THandler = std::function<void(TMessage& message)>;

    THeaderHook() = default;
    ~THeaderHook();
    THeaderHook(const THeaderHook&) = delete;
    THeaderHook& operator=(const THeaderHook&) = delete;

    // Unhooks a header hooked before, then takes this one over.
    void Hook(platform::HWND header, THandler handler);
    void Unhook();
    platform::HWND Header() const { return header_; }
    bool Hooked() const { return header_ != nullptr; }
    // The message to the procedure the header had before.
    void CallPrevious(TMessage& message) const;

private:
    static platform::LRESULT Procedure(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                       platform::LPARAM lParam);

    platform::HWND header_ = nullptr;
    platform::WNDPROC previous_ = nullptr;
    THandler handler_;
};
