#pragma once
// A settings window's values in and out of its controls, by control name:
// a spin edit carries its number, a check box 1 or 0, a list of output keys
// (where the window has them) its choice. Loading holds every
// check box's click handler back until all values are in, so no handler
// sees a half-loaded window; the handlers come back on every path.

#include "settings/files/SettingsFileFormat.h"
#include "ui/core/Events.h"
#include "ui/core/ScopeGuards.h"

#include <utility>
#include <vector>

// `fields` is any range of entries with a `Control` name; `window` answers
// SpinEdit(name) and CheckBox(name), and ComboBox(name) where it has lists.
template <class Window, class Fields>
TSettingsValues ReadControlValues(const Window& window, const Fields& fields) {
    TSettingsValues values;
    for (const auto& field : fields) {
        if (const auto* edit = window.SpinEdit(field.Control))
            values[field.Control] = edit->Value();
        else if (const auto* box = window.CheckBox(field.Control))
            values[field.Control] = box->Checked() ? 1 : 0;
        else if constexpr (requires { window.ComboBox(""); })
            values[field.Control] = window.ComboBox(field.Control)->ItemIndex();
    }
    return values;
}

template <class Window>
void LoadControlValues(const Window& window, const TSettingsValues& values) {
    using CheckBoxPointer = decltype(window.CheckBox(""));
    std::vector<std::pair<CheckBoxPointer, TNotifyEvent>> heldBack;
    ScopeExit restore([&heldBack] {
        for (auto& [box, onClick] : heldBack) box->OnClick = std::move(onClick);
    });
    for (const auto& [control, value] : values) {
        if (auto* edit = window.SpinEdit(control.c_str())) {
            edit->SetValue(value);
            continue;
        }
        if constexpr (requires { window.ComboBox(""); })
            if (auto* keys = window.ComboBox(control.c_str())) {
                keys->SetItemIndex(int(value));
                continue;
            }
        CheckBoxPointer box = window.CheckBox(control.c_str());
        heldBack.emplace_back(box, std::move(box->OnClick));
        box->OnClick = nullptr;
        box->SetChecked(value != 0);
    }
}
