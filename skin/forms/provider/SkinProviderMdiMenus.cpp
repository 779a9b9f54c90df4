// The MDI form's menus: the documents listed in its window menu as the menu
// opens, and the cover that keeps a maximized document's buttons on the
// menu line as they were drawn while the menu loop runs.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/mdi/MDIIconsCover.h"
#include "skin/forms/mdi/MDIProviders.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/graphics/Bitmap.h"
#include "ui/menus/Menus.h"

#include "platform/gdi/Blits.h"
#include "platform/menus/Menus.h"
#include "platform/window/MdiClient.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

namespace {

// The tag bit of the window menu's document items; the low bits hold the document's index.
constexpr std::intptr_t kWindowListItemTag = 0x200;

int MdiIconsCoverHeight() { return platform::GetSystemMetrics(platform::SM_CYMENU) + 3; }

bool MdiFormWithMaximizedChild(TCustomForm* form) {
    if (!form || form->FormStyle() != TFormStyle::fsMDIForm || !form->HandleAllocated()) return false;
    return platform::MaximizedMDIChildOf(form->Handle()) != nullptr;
}

}  // namespace

void TSkinProvider::FreeCaptionGlows() {
    for (auto& glow : captionGlow_) glow.reset();
}

bool TSkinProvider::BehindMaximizedMdiChild() const {
    TCustomForm* form = Form();
    if (form->FormStyle() != TFormStyle::fsMDIChild || !form->HandleAllocated()) return false;
    const platform::HWND client = platform::GetParent(form->Handle());
    if (!client) return false;
    platform::BOOL zoomed = platform::FALSE;
    const auto active = reinterpret_cast<platform::HWND>(
        platform::SendMessage(client, platform::WM_MDIGETACTIVE, 0, reinterpret_cast<platform::LPARAM>(&zoomed)));
    return zoomed && active && active != form->Handle();
}

bool TSkinProvider::WindowMenuPopup(TMessage& message) {
    const auto popup = reinterpret_cast<platform::HMENU>(message.WParam);
    // The window's own system menu offers no sizing here.
    if (platform::HIWORD(static_cast<platform::DWORD>(message.LParam)))
        platform::EnableMenuItem(popup, platform::SC_SIZE, platform::MF_BYCOMMAND | platform::MF_GRAYED);
    TCustomForm* form = Form();
    TMenuItem* windowMenu = form->WindowMenu();
    if (!windowMenu) return false;
    for (int i = windowMenu->Count() - 1; i >= 0; --i)
        if (windowMenu->Items(i)->Tag() & kWindowListItemTag) windowMenu->Delete(i);
    if (form->FormStyle() != TFormStyle::fsMDIForm || form->MDIChildCount() == 0 || popup != windowMenu->Handle())
        return false;
    if (windowMenu->Count() == 0 || !windowMenu->Items(windowMenu->Count() - 1)->IsLine()) {
        auto* line = new TMenuItem(windowMenu);  // owned by the window menu
        line->SetCaption("-");
        windowMenu->Add(line);
    }
    const TCustomForm* active = form->ActiveMDIChild();
    for (int i = 0; i < form->MDIChildCount(); ++i) {
        TCustomForm* child = form->MDIChildren(i);
        if (!child || !child->Visible()) continue;
        auto* item = new TMenuItem(windowMenu);  // owned by the window menu
        item->SetCaption(child->Caption());
        item->SetTag(i | kWindowListItemTag);
        item->SetChecked(child == active);
        item->OnClick = [this](TObject* sender) { WindowListClick(sender); };
        windowMenu->Add(item);
    }
    // The client's own list goes from the open menu: the items above list the documents.
    for (int position = platform::GetMenuItemCount(popup) - 1; position >= 0; --position) {
        platform::MENUITEMINFOA info;
        info.fMask = platform::MIIM_DATA;
        if (platform::GetMenuItemInfoA(popup, static_cast<platform::UINT>(position), platform::TRUE, &info) &&
            info.dwItemData == 0)
            platform::DeleteMenu(popup, static_cast<platform::UINT>(position), platform::MF_BYPOSITION);
    }
    message.Result = 0;
    return true;
}

void TSkinProvider::WindowListClick(TObject* sender) {
    const auto* item = dynamic_cast<const TMenuItem*>(sender);
    TCustomForm* form = Form();
    if (!item || !form->ClientHandle()) return;
    const int index = static_cast<int>(item->Tag() & ~kWindowListItemTag);
    if (index >= form->MDIChildCount()) return;
    if (TCustomForm* child = form->MDIChildren(index); child && child->HandleAllocated())
        platform::SendMessage(form->ClientHandle(), platform::WM_MDIACTIVATE,
                              reinterpret_cast<platform::WPARAM>(child->Handle()), 0);
}

void TSkinProvider::EnterMdiMenuLoop(TMessage& message) {
    TCustomForm* form = Form();
    if (!InMenuLoop && MdiFormWithMaximizedChild(form)) {
        InMenuLoop = true;
        TSkMDIIconsCover& cover = MDIIconsCover([this](TCanvas& canvas) { PaintMDIIcons(canvas); });
        platform::RECT window{};
        platform::GetWindowRect(form->Handle(), &window);
        const int frame = OuterFrameWidth(false);
        platform::SetWindowPos(cover.Handle(), nullptr, window.right - frame - kMDIIconsCoverWidth,
                               window.top + frame + platform::GetSystemMetrics(platform::SM_CYCAPTION),
                               kMDIIconsCoverWidth, MdiIconsCoverHeight(),
                               platform::SWP_SHOWWINDOW | platform::SWP_NOACTIVATE | platform::SWP_NOREDRAW);
        // Placed without a redraw of what lies under it, the cover still paints itself at once.
        platform::InvalidateRect(cover.Handle(), nullptr, platform::FALSE);
        platform::UpdateWindow(cover.Handle());
    }
    CallPrevious(message);
}

void TSkinProvider::ExitMdiMenuLoop(TMessage& message) {
    InMenuLoop = false;
    FreeMDIIconsCover();
    CallPrevious(message);
}

void TSkinProvider::PaintMDIIcons(TCanvas& canvas) {
    TSkMDIIconsCover* cover = ExistingMDIIconsCover();
    TCustomForm* form = Form();
    if (!cover || !cover->HandleAllocated() || !skinData_->CacheBitmap || !form->HandleAllocated()) return;
    // The image under the cover's place: what the menu line showed there.
    platform::RECT under{}, window{};
    platform::GetWindowRect(cover->Handle(), &under);
    platform::GetWindowRect(form->Handle(), &window);
    const TRect shadow = ShadowSize();
    platform::BitBlt(canvas.Handle(), 0, 0, kMDIIconsCoverWidth, MdiIconsCoverHeight(),
                     skinData_->CacheBitmap->Canvas()->Handle(), under.left - window.left + shadow.Left,
                     under.top - window.top + shadow.Top, platform::SRCCOPY);
}
