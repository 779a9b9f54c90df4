/*
 * Shares non-owning pointers among the form providers and repaints the MDI form through the
 * parent's provider. RefreshMDIParent marks the cached background and menu line as stale before it
 * asks for a redraw, so the paint that follows can rebuild them. A provider must be passed to
 * ForgetMDIProvider before it is gone, or the pointers would dangle.
 */
#include "skin/forms/mdi/MDIProviders.h"

#include "skin/forms/mdi/MDIForm.h"
#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/forms/Form.h"

#include "platform/window/Painting.h"

TSkinProvider* MDIParentProvider = nullptr;
TSkinProvider* ActiveMDIChildProvider = nullptr;
bool MDIChildMaximized = false;

void RefreshMDIParent(bool updateNow) {
    TSkinProvider* parent = MDIParentProvider;
    if (!parent || !parent->Form() || !parent->Form()->HandleAllocated()) return;
    TCustomForm* form = parent->Form();
    // Zero adds no flag, and the invalid parts then wait for ordinary paint messages.
    const platform::UINT now = updateNow ? platform::RDW_UPDATENOW : 0;
    if (!parent->DrawNonClientArea) {
        platform::RedrawWindow(form->Handle(), nullptr, nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE | now);
        return;
    }
    TSkCommonData& data = parent->SkinData();
    data.BeginSkinUpdate();
    if (TSkMDIForm* skinner = parent->MDIClientSkinner()) skinner->RepaintProviderFrame();
    data.BgDirty = true;
    parent->FreeCaptionGlows();
    parent->MenuLineDirty = true;
    parent->MenuLines = -1;
    data.EndSkinUpdate(false);
    if (platform::HWND client = form->ClientHandle())
        platform::RedrawWindow(client, nullptr, nullptr,
                               platform::RDW_FRAME | platform::RDW_ERASE | platform::RDW_INTERNALPAINT |
                                   platform::RDW_INVALIDATE | now);
    platform::RedrawWindow(form->Handle(), nullptr, nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE);
    if (updateNow && parent->BorderWindow()) parent->BorderWindow()->UpdateBorderWindow(true, 255);
}

// Each pointer is compared first, so the end of one provider leaves references to another intact.
void ForgetMDIProvider(const TSkinProvider* provider) {
    if (MDIParentProvider == provider) MDIParentProvider = nullptr;
    if (ActiveMDIChildProvider == provider) ActiveMDIChildProvider = nullptr;
}
