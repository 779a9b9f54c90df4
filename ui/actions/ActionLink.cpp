/*
 * Ties one client to at most one action: SetAction() registers the link with the new action after
 * leaving the old one, and the destructor unregisters it.
 */
#include "ui/actions/ActionLink.h"

#include "ui/actions/BasicAction.h"
#include "ui/actions/CustomAction.h"

TActionLink::~TActionLink() {
    if (action_) action_->UnRegisterChanges(this);
}

void TActionLink::SetAction(TBasicAction* action) {
    if (action_ == action) return;
    if (action_) action_->UnRegisterChanges(this);
    action_ = action;
    if (action_) action_->RegisterChanges(this);
}

TCustomAction* TActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(action_); }

// An action freed by its own handler calls ActionGone(), which nulls action_; the test after the
// run relies on that.
bool TActionLink::Execute(TComponent* component) {
    if (!action_) return false;
    action_->SetActionComponent(component);
    const bool ran = action_->Execute();
    // The handler may have freed the action; then there is nothing to reset.
    if (action_) action_->SetActionComponent(nullptr);
    return ran;
}

bool TActionLink::Update() { return action_ && action_->Update(); }

void TActionLink::Change() { FireEvent(OnChange, static_cast<TObject*>(action_)); }
