/*
 * Registers a maker function with the bound labels, so that the labels made through it are skinned
 * and owned by the edit control.
 */
#include "skin/controls/labels/SkEditLabel.h"

#include "ui/core/PublishedProperties.h"

const TClassInfo& TSkEditLabel::StaticClass() {
    static const TClassInfo info = TPublished<TSkEditLabel>("TSkEditLabel", TSkLabel::StaticClass()).Build();
    return info;
}

void UseSkinnedEditLabels() {
    TSkBoundLabel::SetLabelMaker(
        [](TComponent* owner, TSkBoundLabel* boundLabel) -> TLabel* { return new TSkEditLabel(owner, boundLabel); });
}
