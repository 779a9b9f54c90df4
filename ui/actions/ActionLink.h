#pragma once
// What a client (a control, a menu item) keeps of the action it follows:
// changes of the action reach the client through OnChange, and the link
// unlinks itself when it goes, so an action never calls into a freed client.

#include "ui/core/Events.h"

class TBasicAction;
class TComponent;
class TCustomAction;

class TActionLink {
public:
    explicit TActionLink(TObject* client) : client_(client) {}
    ~TActionLink();
    TActionLink(const TActionLink&) = delete;
    TActionLink& operator=(const TActionLink&) = delete;

    TObject* Client() const { return client_; }
    TBasicAction* Action() const { return action_; }
    void SetAction(TBasicAction* action);
    // The action, when it has a caption, a state and an image.
    TCustomAction* CustomAction() const;

    // Each change of the action; the sender is the action.
    TNotifyEvent OnChange;

    // Runs the action with the component as its ActionComponent meanwhile;
    // false without an action or when it did not run.
    bool Execute(TComponent* component = nullptr);
    bool Update();

private:
    friend class TBasicAction;
    void Change();
    void ActionGone() { action_ = nullptr; }

    TObject* client_;
    TBasicAction* action_ = nullptr;
};
