/*
 * Creates, on demand, one layered form owned by the skinned form's window and routes its messages
 * to BorderWndProc. The form is held until it is freed or released to a caller, after which the
 * next request builds a new one. The cover methods also drop the window region, so the picture
 * fills the whole rectangle, including the part over the owner's content.
 */
#include "skin/forms/borders/LayeredBorderWindow.h"

#include "ui/forms/Form.h"

#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <cstdint>

namespace {

// Auxiliary windows of the skinning carry this tag and are left alone by it.
constexpr std::intptr_t kAuxiliaryTag = -98;
constexpr platform::DWORD kBorderExStyle =
    platform::WS_EX_LAYERED | platform::WS_EX_TOOLWINDOW | platform::WS_EX_NOACTIVATE;

}  // namespace

TxLayeredBorderWindow::TxLayeredBorderWindow() = default;
TxLayeredBorderWindow::~TxLayeredBorderWindow() = default;

platform::HWND TxLayeredBorderWindow::LayeredWindow() const {
    return layeredForm_ && layeredForm_->HandleAllocated() ? layeredForm_->Handle() : nullptr;
}

void TxLayeredBorderWindow::FreeLayeredWindow() { layeredForm_.reset(); }

// Null if no form exists yet and the owner has no handle.
TForm* TxLayeredBorderWindow::LayeredForm() {
    CreateBorderWindow();
    return layeredForm_.get();
}

TForm* TxLayeredBorderWindow::CoverForm() {
    TForm* form = LayeredForm();
    if (form && form->HandleAllocated()) platform::SetWindowRgn(form->Handle(), nullptr, platform::FALSE);
    return form;
}

// Unlike CoverForm, this never creates a window: without a handle it returns null and any form
// stays held here.
std::unique_ptr<TForm> TxLayeredBorderWindow::ReleaseCover() {
    const platform::HWND window = LayeredWindow();
    if (!window) return nullptr;
    platform::SetWindowRgn(window, nullptr, platform::FALSE);
    return ReleaseLayeredForm();
}

std::unique_ptr<TForm> TxLayeredBorderWindow::ReleaseLayeredForm() {
    if (!layeredForm_) return nullptr;
    // The hook captures this object, so it must come off before the form can outlive it.
    layeredForm_->WindowProc = savedWndProc_;
    // Windows destroys owned windows together with their owner; clearing the owner lets the
    // released form survive it.
    if (layeredForm_->HandleAllocated()) platform::SetWindowLongPtr(layeredForm_->Handle(), platform::GWL_HWNDPARENT, 0);
    return std::move(layeredForm_);
}

void TxLayeredBorderWindow::CreateBorderWindow() {
    const platform::HWND owner = OwnerHandle();
    if (!owner || layeredForm_) return;
    layeredForm_ = std::make_unique<TForm>(nullptr);
    layeredForm_->SetTag(kAuxiliaryTag);
    layeredForm_->SetBorderStyle(TFormBorderStyle::bsNone);
    const platform::HWND window = layeredForm_->Handle();
    // Replaces the whole extended style rather than adding bits.
    platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, kBorderExStyle);
    platform::SetWindowLongPtr(window, platform::GWL_HWNDPARENT, reinterpret_cast<platform::LONG_PTR>(owner));
    savedWndProc_ = layeredForm_->WindowProc;
    layeredForm_->WindowProc = [this](TMessage& message) { BorderWndProc(message); };
}
