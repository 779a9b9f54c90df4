#pragma once
// A form's title-bar component: items shown inside the skinned title
// between the title icon and the title buttons. The provider gives it its
// area when it lays out the title, keeps the caption out of it and asks it
// to arrange its items there; the items themselves belong to it.

#include "ui/core/Component.h"
#include "ui/core/Types.h"

class TSkTitleBar : public TComponent {
public:
    // Told to its owner's components again once it is one: the insertion
    // notice of the component constructor comes before it is a title bar.
    explicit TSkTitleBar(TComponent* owner);

    // The form's caption is drawn beside the items.
    bool ShowCaption = true;
    // Kept free at the left and right of the bar area, inside it.
    int LeftMargin = 0;
    int RightMargin = 0;

    // Set by the provider's title layout, in form-image coordinates.
    TRect BarRect;
    int BarCenterY = 0;
    // Where the title ends at the right, buttons included.
    int FullRight = 0;

    // Places the items inside BarRect.
    virtual void ArrangeItems() = 0;
};
