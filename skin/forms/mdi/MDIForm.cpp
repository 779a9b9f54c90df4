/*
 * Keeps at most one wrapper around the client window of an MDI form. ConnectClient leaves an
 * existing wrapper alone, while a direct call of HookClient replaces it, or just removes it when
 * the skin or the client window is missing.
 */
#include "skin/forms/mdi/MDIForm.h"

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/forms/Form.h"

namespace {

// The wrapper's own skin data takes this section; it paints nothing of it.
constexpr const char* kMdiWrapperSection = "CHECKBOX";

}  // namespace

TSkMDIForm::TSkMDIForm(TSkinProvider* provider) : provider_(provider) {
    if (provider_ && provider_->Form()) {
        form_ = provider_->Form();
        form_->HandleNeeded();
    }
}

TSkMDIForm::~TSkMDIForm() { UnhookClient(); }

void TSkMDIForm::ConnectClient() {
    if (!form_ || wrapper_ || form_->ComponentState().Contains(TComponentStateItem::csDesigning)) return;
    HookClient();
}

void TSkMDIForm::HookClient() {
    if (!provider_ || !form_ || !provider_->SkinData().HasSkin() || !form_->ClientHandle()) {
        UnhookClient();
        return;
    }
    // Assignment alone would build the new wrapper while the old one still held the window.
    UnhookClient();
    wrapper_ = MakeWrapper<TxMDIWnd>(true, form_->ClientHandle(), kMdiWrapperSection,
                                     provider_->SkinData().SkinManager(), nullptr);
    // Until FormSkinData is set, the wrapper leaves ordinary messages to its base class.
    wrapper_->ParentForm = form_;
    wrapper_->FormSkinData = &provider_->SkinData();
    wrapper_->FormProvider = provider_;
}

void TSkMDIForm::UnhookClient() { wrapper_.reset(); }

void TSkMDIForm::RepaintProviderFrame() {
    if (provider_) provider_->InvalidateNonClient();
}
