#pragma once
// The cover over an MDI form's document buttons while its menu loop runs:
// one borderless, never-skinned window of the whole program ("skMDIIcons")
// showing the form's own image of that end of its menu line.

#include "ui/forms/Form.h"

#include <functional>

class TSkMDIIconsCover : public TForm {
public:
    // Owned by the application; hidden until placed.
    TSkMDIIconsCover();
    ~TSkMDIIconsCover() override;

protected:
    // Unmanaged: the desktop never focuses or decorates it.
    void CreateParams(TCreateParams& params) override;
};

constexpr int kMDIIconsCoverWidth = 60;

// The one cover, made on first asking; its painting is `paint`.
TSkMDIIconsCover& MDIIconsCover(std::function<void(TCanvas&)> paint);
// Null while there is none.
TSkMDIIconsCover* ExistingMDIIconsCover();
void FreeMDIIconsCover();
