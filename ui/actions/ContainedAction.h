#pragma once
// An action that belongs to an action list, in a category of its own.

#include "ui/actions/BasicAction.h"

#include <string>

class TCustomActionList;

class TContainedAction : public TBasicAction {
    DECLARE_CLASS_INFO
public:
    explicit TContainedAction(TComponent* owner);
    ~TContainedAction() override;

    TCustomActionList* ActionList() const { return actionList_; }
    // Leaves the list it was in; none is no list.
    void SetActionList(TCustomActionList* list);
    // The position in its list, -1 outside one.
    int Index() const;
    const std::string& Category() const { return category_; }
    void SetCategory(const std::string& value) { category_ = value; }

private:
    TCustomActionList* actionList_ = nullptr;
    std::string category_;
};
