/*
 * Keeps a set of actions, which it frees, and a pointer to an image list, which it does not.
 * Actions enter and leave through TContainedAction::SetActionList(), which keeps the vector and
 * the action's own list pointer in step.
 */
#include "ui/actions/ActionList.h"

#include "ui/actions/ContainedAction.h"

#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/ImageList.h"

#include <algorithm>

const TClassInfo& TCustomActionList::StaticClass() {
    static const TClassInfo info = TPublished<TCustomActionList>("TCustomActionList", TComponent::StaticClass()).Build();
    return info;
}

const TClassInfo& TActionList::StaticClass() {
    static const TClassInfo info = TPublished<TActionList>("TActionList", TCustomActionList::StaticClass()).Build();
    return info;
}

TCustomActionList::TCustomActionList(TComponent* owner) : TComponent(owner) {}

// The loop ends because ~TContainedAction() calls SetActionList(nullptr), and that erases the
// action through RemoveAction().
TCustomActionList::~TCustomActionList() {
    // Each action leaves the list as it goes.
    while (!actions_.empty()) delete actions_.back();
}

TContainedAction* TCustomActionList::Actions(int index) const {
    if (index < 0 || index >= ActionCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return actions_[static_cast<std::size_t>(index)];
}

int TCustomActionList::IndexOf(const TContainedAction* action) const {
    const auto at = std::find(actions_.begin(), actions_.end(), action);
    return at == actions_.end() ? -1 : static_cast<int>(at - actions_.begin());
}

// The old image list is told to forget this one before the new one is asked to report its end.
void TCustomActionList::SetImages(TCustomImageList* images) {
    if (images_ == images) return;
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
}

void TCustomActionList::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Without this, images_ would dangle once the image list is freed.
    if (operation == TOperation::opRemove && component && component == images_) images_ = nullptr;
}

// No check for duplicates here: SetActionList() returns early when the action is already in this
// list.
void TCustomActionList::AddAction(TContainedAction* action) { actions_.push_back(action); }

void TCustomActionList::RemoveAction(TContainedAction* action) { std::erase(actions_, action); }
