#pragma once
// The hidden window that holds the controls of dialog controls while they
// have neither a dialog page nor a parent control. One per process, made on
// first use, never shown.

#include "ui/forms/Form.h"

class TParentForm : public TForm {
    DECLARE_CLASS_INFO
public:
    // The control given as the first parameter gets its window made or
    // destroyed.
    static constexpr platform::UINT kMakeControlHandle = platform::WM_USER + 1;
    static constexpr platform::UINT kDestroyControlHandle = platform::WM_USER + 2;

    using TForm::TForm;
    void WndProc(TMessage& message) override;
};

TParentForm& HiddenParentForm();
// Takes every control off the hidden window, the first remaining one each time.
void ReleaseParentedControls();
// The library's end: the controls released, then the window freed.
void FreeHiddenParentForm();
