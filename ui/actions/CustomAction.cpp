/*
 * Keeps the state that an action's clients show and publishes it for TAction. Each setter skips an
 * unchanged value, stores a new one and only then calls Change, so whatever runs from there
 * already reads the new state. Execute refreshes the action before it decides whether to run.
 */
#include "ui/actions/CustomAction.h"

#include "ui/core/PublishedProperties.h"

const TClassInfo& TCustomAction::StaticClass() {
    static const TClassInfo info = TPublished<TCustomAction>("TCustomAction", TContainedAction::StaticClass()).Build();
    return info;
}

const TClassInfo& TAction::StaticClass() {
    // The defaults here equal the members' initial values (false, true, -1, true); a change to one
    // side must be made on the other too.
    static const TClassInfo info = TPublished<TAction>("TAction", TCustomAction::StaticClass())
                                       .String("Caption", &TAction::Caption, &TAction::SetCaption)
                                       .Boolean("Checked", &TAction::Checked, &TAction::SetChecked, false)
                                       .Boolean("Enabled", &TAction::Enabled, &TAction::SetEnabled, true)
                                       .String("Hint", &TAction::Hint, &TAction::SetHint)
                                       .Integer("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex, -1)
                                       .Boolean("Visible", &TAction::Visible, &TAction::SetVisible, true)
                                       .Build();
    return info;
}

TCustomAction::TCustomAction(TComponent* owner) : TContainedAction(owner) {}

void TCustomAction::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    caption_ = value;
    Change();
}

void TCustomAction::SetChecked(bool value) {
    if (checked_ == value) return;
    checked_ = value;
    Change();
}

void TCustomAction::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Change();
}

void TCustomAction::SetHint(const std::string& value) {
    if (hint_ == value) return;
    hint_ = value;
    Change();
}

void TCustomAction::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    Change();
}

void TCustomAction::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    Change();
}

bool TCustomAction::Execute() {
    // Update may change enabled_, so the flag is read after it. A disabled action returns false
    // without reaching the inherited Execute.
    Update();
    return enabled_ && TContainedAction::Execute();
}
