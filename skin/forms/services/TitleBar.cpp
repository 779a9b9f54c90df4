/*
 * Announces a new title bar to its owner, if any.
 */
#include "skin/forms/services/TitleBar.h"

TSkTitleBar::TSkTitleBar(TComponent* owner) : TComponent(owner) {
    if (owner) owner->Notification(this, TOperation::opInsert);
}
