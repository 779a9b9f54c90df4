#pragma once
// The companion of an MDI form's skin provider: it wraps the form's client
// window with a TxMDIWnd while the provider's skin is active, removes the
// wrapper otherwise, and lets the wrapper ask for the form's frame again.

#include "skin/forms/mdi/MDIWnd.h"

#include "ui/core/Persistent.h"

#include <memory>

class TCustomForm;
class TSkinProvider;

class TSkMDIForm : public TPersistent {
public:
    // Makes sure the form's window (and with it the client window) exists.
    explicit TSkMDIForm(TSkinProvider* provider);
    ~TSkMDIForm() override;
    TSkMDIForm(const TSkMDIForm&) = delete;
    TSkMDIForm& operator=(const TSkMDIForm&) = delete;

    // Wraps the client unless a wrapper exists or the form is being designed.
    void ConnectClient();
    // A new wrapper in place of any old one while the provider is skinned; none otherwise.
    void HookClient();
    void UnhookClient();
    // The provider paints the form's frame and menu line again.
    void RepaintProviderFrame();

    TCustomForm* Form() const { return form_; }
    TxMDIWnd* Wrapper() const { return wrapper_.get(); }
    TSkinProvider* Provider() const { return provider_; }

private:
    TCustomForm* form_ = nullptr;
    std::unique_ptr<TxMDIWnd> wrapper_;
    TSkinProvider* provider_ = nullptr;
};
