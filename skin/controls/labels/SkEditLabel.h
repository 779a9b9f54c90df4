#pragma once
// The skinned label a skinned edit-type control's bound label shows beside it.

#include "skin/controls/labels/SkLabel.h"

#include "skin/core/boundlabel/BoundLabel.h"

class TSkEditLabel : public TSkLabel, public TSkBoundLabelLink {
    DECLARE_CLASS_INFO
public:
    // The owner is the edit control.
    TSkEditLabel(TComponent* owner, TSkBoundLabel* boundLabel) : TSkLabel(owner), TSkBoundLabelLink(boundLabel) {}
};

// Makes bound labels show skinned edit labels from now on.
void UseSkinnedEditLabels();
