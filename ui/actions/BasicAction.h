#pragma once
// An action: what a command does (OnExecute) and how its state is brought
// up to date (OnUpdate), shared by every control linked to it. The action
// tells its links of each change and, freed, leaves them without action.

#include "ui/core/Component.h"
#include "ui/core/Events.h"

#include <vector>

class TActionLink;

class TBasicAction : public TComponent {
    DECLARE_CLASS_INFO
public:
    explicit TBasicAction(TComponent* owner);
    ~TBasicAction() override;

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

    // Runs OnExecute; false without one.
    virtual bool Execute();
    // Runs OnUpdate; false without one.
    virtual bool Update();

    // The component whose click runs the action, while it runs.
    TComponent* ActionComponent() const { return actionComponent_; }
    void SetActionComponent(TComponent* component);

    void RegisterChanges(TActionLink* link);
    void UnRegisterChanges(TActionLink* link);
    int ClientCount() const { return static_cast<int>(clients_.size()); }

    void Notification(TComponent* component, TOperation operation) override;

protected:
    // Every linked client is told; one that unlinks meanwhile is not.
    void Change();

private:
    std::vector<TActionLink*> clients_;
    TComponent* actionComponent_ = nullptr;
};
