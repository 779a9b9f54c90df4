/*
 * Keeps one borderless window for the program, made at the first request and given a new paint
 * routine by each request. Its destructor clears the shared pointer, so after deletion by the
 * owner or by FreeMDIIconsCover the next request makes a fresh window.
 */
#include "skin/forms/mdi/MDIIconsCover.h"

#include "ui/forms/Application.h"

#include "platform/window/WindowStyles.h"

namespace {

constexpr std::intptr_t kMDIIconsCoverTag = -98;

TSkMDIIconsCover* mdiIconsCover = nullptr;

}  // namespace

TSkMDIIconsCover::TSkMDIIconsCover() : TForm(Application) {
    SetTag(kMDIIconsCoverTag);
    SetName("skMDIIcons");
    SetBorderStyle(TFormBorderStyle::bsNone);
}

TSkMDIIconsCover::~TSkMDIIconsCover() {
    if (mdiIconsCover == this) mdiIconsCover = nullptr;
}

void TSkMDIIconsCover::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    params.ExStyle |= platform::WS_EX_NOACTIVATE;
}

TSkMDIIconsCover& MDIIconsCover(std::function<void(TCanvas&)> paint) {
    if (!mdiIconsCover) mdiIconsCover = new TSkMDIIconsCover();  // owned by the application
    // Replaces the earlier routine; the canvas comes from the sender, so no window is captured.
    mdiIconsCover->OnPaint = [paint = std::move(paint)](TObject* sender) {
        if (auto* cover = dynamic_cast<TSkMDIIconsCover*>(sender)) paint(*cover->Canvas());
    };
    return *mdiIconsCover;
}

TSkMDIIconsCover* ExistingMDIIconsCover() { return mdiIconsCover; }

void FreeMDIIconsCover() { delete mdiIconsCover; }
