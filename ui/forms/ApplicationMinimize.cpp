/*
 * Minimises the visible forms, noting the state each had, and gives those states back on Restore.
 * Forms already minimised are not noted, so Restore leaves them minimised.
 */
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"

void TApplication::Minimize() {
    if (minimized_) return;
    // Set before the loop, so a second call made from a form's state change returns at once.
    minimized_ = true;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (!form->Visible() || form->WindowState() == TWindowState::wsMinimized) continue;
        minimizedForms_.emplace_back(form, form->WindowState());
        form->SetWindowState(TWindowState::wsMinimized);
    }
}

void TApplication::Restore() {
    if (!minimized_) return;
    minimized_ = false;
    // Taken out first: a form's state change may show or make another.
    auto forms = std::move(minimizedForms_);
    minimizedForms_.clear();
    for (const auto& [form, state] : forms) form->SetWindowState(state);
}
