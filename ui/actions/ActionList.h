#pragma once
// A list of actions with the image list their images come from. Freed,
// the list frees its actions with it.

#include "ui/core/Component.h"

#include <vector>

class TContainedAction;
class TCustomImageList;

class TCustomActionList : public TComponent {
    DECLARE_CLASS_INFO
public:
    explicit TCustomActionList(TComponent* owner);
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    // Raises EListError for an index out of range.
    TContainedAction* Actions(int index) const;
    int IndexOf(const TContainedAction* action) const;

    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);

    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TContainedAction;
    void AddAction(TContainedAction* action);
    void RemoveAction(TContainedAction* action);

    std::vector<TContainedAction*> actions_;
    TCustomImageList* images_ = nullptr;
};

class TActionList : public TCustomActionList {
    DECLARE_CLASS_INFO
public:
    explicit TActionList(TComponent* owner) : TCustomActionList(owner) {}
};
