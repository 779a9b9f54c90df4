#pragma once
// Keeps a skinned control's window wrapped while it has a skin: a wrapper
// that came off its window is let go and another made; without a skin the
// wrapper comes off. Wrappers go as TxMainWnd::Release lets them, so one
// whose own message is still running is freed when that message returns.

#include "skin/core/controldata/SkCommonData.h"
#include "skin/forms/scrollbars/ScrollWnd.h"

#include "ui/forms/WinControl.h"

#include <memory>

template <class Wrapper>
void UpdateSkinnedWrapper(TSkCommonData& skinData, std::unique_ptr<Wrapper>& wrapper) {
    auto* owner = dynamic_cast<TWinControl*>(skinData.OwnerCtrl);
    if (!owner) return;
    if (skinData.HasSkin()) {
        if (wrapper && wrapper->Unhooked) ReleaseWrapper(wrapper);
        if (!wrapper)
            wrapper = MakeWrapper<Wrapper>(true, owner->Handle(), skinData.SkinSection(), skinData.SkinManager(),
                                           &skinData);
        return;
    }
    if (!wrapper) return;
    wrapper->Unhook(true);
    ReleaseWrapper(wrapper);
}
