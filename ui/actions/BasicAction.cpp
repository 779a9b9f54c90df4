/*
 * Runs a command's handlers and passes its changes on to the registered links. The links are not
 * owned: they register and unregister themselves, and the destructor makes those left forget the
 * action.
 */
#include "ui/actions/BasicAction.h"

#include "ui/actions/ActionLink.h"

#include "ui/core/PublishedProperties.h"

#include <algorithm>

const TClassInfo& TBasicAction::StaticClass() {
    static const TClassInfo info = TPublished<TBasicAction>("TBasicAction", TComponent::StaticClass()).Build();
    return info;
}

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

// Each link is popped before it is told; ActionGone() just nulls the link's pointer and does not
// call back into clients_.
TBasicAction::~TBasicAction() {
    while (!clients_.empty()) {
        TActionLink* link = clients_.back();
        clients_.pop_back();
        link->ActionGone();
    }
}

bool TBasicAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::SetActionComponent(TComponent* component) {
    if (actionComponent_ == component) return;
    if (actionComponent_) actionComponent_->RemoveFreeNotification(this);
    actionComponent_ = component;
    if (actionComponent_) actionComponent_->FreeNotification(this);
}

void TBasicAction::RegisterChanges(TActionLink* link) {
    // A link registered twice is kept once, so it hears of each change once.
    if (link && std::find(clients_.begin(), clients_.end(), link) == clients_.end()) clients_.push_back(link);
}

void TBasicAction::UnRegisterChanges(TActionLink* link) { std::erase(clients_, link); }

void TBasicAction::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == actionComponent_) actionComponent_ = nullptr;
}

void TBasicAction::Change() {
    // A copy: a client told of the change may unlink itself or another.
    const std::vector<TActionLink*> clients = clients_;
    // If the first of two links unlinks the second, the copy still holds both, but the search in
    // clients_ skips the second. A link added meanwhile waits for the next change.
    for (TActionLink* link : clients)
        if (std::find(clients_.begin(), clients_.end(), link) != clients_.end()) link->Change();
}
