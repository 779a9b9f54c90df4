#pragma once
// An action with what its clients show: caption, hint, image, and whether
// they are enabled, checked and visible. A disabled action does not run.

#include "ui/actions/ContainedAction.h"

#include <string>

class TCustomAction : public TContainedAction {
    DECLARE_CLASS_INFO
public:
    explicit TCustomAction(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    // In the action list's Images; -1 none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);

    // OnUpdate first, so that it may still disable the action; then
    // OnExecute when the action is enabled.
    bool Execute() override;

private:
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    std::string hint_;
    int imageIndex_ = -1;
    bool visible_ = true;
};

// The action as forms hold it.
class TAction : public TCustomAction {
    DECLARE_CLASS_INFO
public:
    explicit TAction(TComponent* owner) : TCustomAction(owner) {}
};
