#pragma once
// The stored properties the skinned edits (plain, mask and memo) add to
// their platform classes: the skin data, the disabled look and the bound label.

#include "skin/controls/common/SkinnedControl.h"
#include "skin/core/boundlabel/BoundLabel.h"

#include "ui/core/PublishedProperties.h"

template <class C>
TPublished<C>& PublishSkinnedEditParts(TPublished<C>&& published) {
    return published.Object("SkinData", &TSkCtrlSkinData::StaticClass, &C::SkinData, nullptr)
        .Set("DisabledKind", DisabledKindInfo(), &C::DisabledKind, &C::SetDisabledKind, kDefaultDisabledKind)
        .Object("BoundLabel", &TSkBoundLabel::StaticClass, &C::BoundLabel, nullptr);
}
