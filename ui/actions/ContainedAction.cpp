/*
 * Adds list membership and a category to an action; SetActionList() is the one place that changes
 * membership, updating both the list and the action.
 */
#include "ui/actions/ContainedAction.h"

#include "ui/actions/ActionList.h"

#include "ui/core/PublishedProperties.h"

const TClassInfo& TContainedAction::StaticClass() {
    static const TClassInfo info = TPublished<TContainedAction>("TContainedAction", TBasicAction::StaticClass())
                                       .String("Category", &TContainedAction::Category, &TContainedAction::SetCategory)
                                       .Build();
    return info;
}

TContainedAction::TContainedAction(TComponent* owner) : TBasicAction(owner) {}

// Leaving the list here keeps it from holding a freed action, and lets the list's destructor loop
// finish.
TContainedAction::~TContainedAction() { SetActionList(nullptr); }

void TContainedAction::SetActionList(TCustomActionList* list) {
    if (actionList_ == list) return;
    // The old list is left before the new one is joined, so an action is never in two.
    if (actionList_) actionList_->RemoveAction(this);
    actionList_ = list;
    if (actionList_) actionList_->AddAction(this);
}

int TContainedAction::Index() const { return actionList_ ? actionList_->IndexOf(this) : -1; }
