/*
 * Publishes the four caption margins and sends each change through one setter, which stores the
 * value and invalidates the owning box.
 */
#include "skin/controls/groups/SkMargin.h"
#include "skin/controls/groups/SkGroupBox.h"

#include "ui/core/PublishedProperties.h"

// The defaults repeat the initial values of the fields, 2 at the sides and 0 above and below, so
// both places have to change together.
const TClassInfo& TSkMargin::StaticClass() {
    static const TClassInfo info = TPublished<TSkMargin>("TSkMargin", TPersistent::StaticClass())
                                       .Integer("Left", &TSkMargin::Left, &TSkMargin::SetLeft, kDefaultSide)
                                       .Integer("Top", &TSkMargin::Top, &TSkMargin::SetTop, 0)
                                       .Integer("Right", &TSkMargin::Right, &TSkMargin::SetRight, kDefaultSide)
                                       .Integer("Bottom", &TSkMargin::Bottom, &TSkMargin::SetBottom, 0)
                                       .Build();
    return info;
}

// Stored, then always repainted: a box being loaded paints once it is done.
void TSkMargin::Set(int& field, int value) {
    // Stored first, because the repaint reads the margins through CaptionArea.
    field = value;
    if (!owner_.ComponentState().Contains(TComponentStateItem::csLoading)) owner_.SkinData()->InvalidateOwner(false);
}
