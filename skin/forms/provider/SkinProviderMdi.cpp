// The provider's side of multiple documents: the MDI form's client skinner.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/mdi/MDIForm.h"
#include "skin/forms/mdi/MDIProviders.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"

void TSkinProvider::SetMDIClientSkinner(bool on) {
    if (!on) {
        mdiClientSkinner_.reset();
        return;
    }
    // A client window made again meanwhile answers to no wrapper.
    if (mdiClientSkinner_ && mdiClientSkinner_->Form() &&
        !SkinCommandAnswered(mdiClientSkinner_->Form()->ClientHandle(), ScIsSkinned))
        mdiClientSkinner_.reset();
    if (mdiClientSkinner_) {
        mdiClientSkinner_->ConnectClient();
        return;
    }
    MDIParentProvider = this;
    mdiClientSkinner_ = std::make_unique<TSkMDIForm>(this);
    mdiClientSkinner_->ConnectClient();
}
